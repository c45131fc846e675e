/*
 * Runs the HTTP client against a small web server in the same process and checks what callbacks
 * receive, which requests fail and when a callback must stay silent. The fixture gives each test
 * its own server and client. Finished responses reach their callbacks through the shared
 * game-thread queue, so a test sees no result until some thread drains that queue; the fixture's
 * pump loop does this on the test's own thread. Tests that need a request still on the wire ask
 * for the stalling route and release it later.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/clock/GameClock.h"
#include "platform/host/GameThread.h"
#include "platform/net/HttpClient.h"

namespace {

using platform::HttpClient;
using platform::HttpClientOptions;
using platform::HttpOwner;
using platform::HttpResponse;

// A local web server on 127.0.0.1 with an ephemeral port.
class LocalServer {
 public:
  // Routes are registered before the listening thread starts. Binding comes first too, so the port
  // is known before url() can be called. The wait for is_running() keeps a very short test from
  // calling stop() before the server has begun to listen.
  LocalServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    // Holds the answer until releaseStalls() or for five seconds. The fixture's total time-out of
    // 400 ms is far shorter, so there the client gives up first.
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(64 * 1024, 'x'), "application/octet-stream");
    });
    // Sends 8 chunks of 8 KiB, 64 KiB in all, without a Content-Length. The client can notice that
    // its cap is passed only while it is receiving.
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
        std::string chunk(8 * 1024, 'y');
        for (int i = 0; i < 8; ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      // Announces 1000 bytes, sends a few and closes the connection.
      res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        // Returning false after these 14 bytes makes httplib drop the connection, so the client
        // sees 986 bytes fewer than announced.
        sink.write("only the start", 14);
        return false;
      });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Stalled handlers are released first: the listening thread ends only after its handlers do, so
  // join() could otherwise wait out the five seconds.
  ~LocalServer() {
    releaseStalls();
    server_.stop();
    thread_.join();
  }
  // The flag changes under the mutex so that a handler between its check and its wait cannot miss
  // the notification. It is never set back, so later stall requests on this server answer at once.
  void releaseStalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    release_ = true;
    released_.notify_all();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() {
    platform::drainGameThreadQueue();  // nothing left from other tests
    HttpClientOptions options;
    options.connectTimeoutMs = 2000;
    // These limits are tied to the routes: 400 ms ends a stall long before its five seconds, and
    // 32 KiB is half of the 64 KiB bodies.
    options.totalTimeoutMs = 400;
    options.maxBodyBytes = 32 * 1024;
    client = std::make_unique<HttpClient>(options);
  }

  // Drains the game-thread queue until `done` holds or the client has nothing in flight.
  void pumpUntil(const std::function<bool()>& done) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The 20-second limit turns a callback that never comes into a failed check in the test
    // instead of a hang.
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      platform::drainGameThreadQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Makes the asynchronous get() look synchronous: the callback stores a copy of the response and
  // the pump loop drains the queue until it is there. The result is empty if no callback came in
  // time, so callers assert on it before reading it.
  std::optional<HttpResponse> fetch(const std::string& url, const std::string& tag = {}, std::size_t maxBody = 0) {
    std::optional<HttpResponse> result;
    client->get(url, [&result](const HttpResponse& r) { result = r; }, tag, nullptr, maxBody);
    pumpUntil([&] { return result.has_value(); });
    return result;
  }

  // Declared before the client, so it is destroyed after it and the client never outlives the
  // server it talks to.
  LocalServer server;
  std::unique_ptr<HttpClient> client;
};

TEST_F(HttpClientTest, ResponsesCarrySuccessCodeErrorAndBody) {
  struct Case {
    const char* path;
    bool succeeded;
    long code;
    std::string body;
    bool errorText;
  } cases[] = {
      {"/ok", true, 200, "hello", false},
      {"/missing", false, 404, "not here", true},
      {"/stall", false, 0, "", true},          // the total time-out
      {"/big", false, 0, "", true},            // over the body cap, announced by its length
      {"/big-chunked", false, 0, "", true},    // over the body cap, without a length
      {"/cut", false, 0, "", true},            // the server closes before the whole body came
  };
  for (const Case& c : cases) {
    auto response = fetch(server.url(c.path), "GET test1");
    ASSERT_TRUE(response) << c.path;
    EXPECT_EQ(response->succeeded, c.succeeded) << c.path;
    // A zero in the table means that the code is not checked: an oversized or cut body fails only
    // after the server has sent its status line.
    if (c.code) {
      EXPECT_EQ(response->responseCode, c.code) << c.path;
    }
    // A transfer that breaks off must hand over no partial body: the cut route delivers 14 bytes,
    // yet an empty body is expected. A 404 is a complete answer and keeps its body.
    EXPECT_EQ(std::string(response->body.begin(), response->body.end()), c.body) << c.path;
    EXPECT_EQ(!response->errorText.empty(), c.errorText) << c.path << ": " << response->errorText;
    EXPECT_EQ(response->tag, "GET test1");
    EXPECT_EQ(response->url, server.url(c.path));
  }
  EXPECT_EQ(client->inFlight(), 0u);
}

// The lower of the two caps decides, and a body of exactly the cap passes: "hello" has 5 bytes, so
// 5 succeeds and 4 fails. With a cap of 1 MiB the 64 KiB body still fails on the client's 32 KiB.
TEST_F(HttpClientTest, ARequestsOwnBodyCapHoldsBelowTheClientsCap) {
  // The client's cap is 32 KiB.
  struct Case {
    const char* path;
    std::size_t cap;
    bool succeeded;
  } cases[] = {
      {"/ok", 5, true},               // exactly the cap
      {"/ok", 4, false},
      {"/big", 1024, false},          // announced by its length
      {"/big-chunked", 1024, false},  // without a length
      {"/big", 1 << 20, false},       // a larger cap of its own does not lift the client's
  };
  for (const Case& c : cases) {
    auto response = fetch(server.url(c.path), {}, c.cap);
    ASSERT_TRUE(response) << c.path << " " << c.cap;
    EXPECT_EQ(response->succeeded, c.succeeded) << c.path << " " << c.cap << ": " << response->errorText;
  }
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedAndRecorded) {
  platform::resetGameClock();
  platform::advanceGameClock(1.25);
  client->takeRecordedLines();
  // A refused address must still get its callback, with a failure, so that a caller waiting for an
  // answer is not left hanging.
  auto refused = fetch("file:///etc/passwd");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->succeeded);
  EXPECT_TRUE(refused->body.empty());
  auto ok = fetch(server.url("/ok"));
  ASSERT_TRUE(ok);
  // The clock stands at 1.25 s, printed with three decimals. The refused request leaves no line,
  // and taking the lines empties the record.
  std::vector<std::string> expected = {"http 1.250 GET " + server.url("/ok")};
  EXPECT_EQ(client->takeRecordedLines(), expected);
  EXPECT_TRUE(client->takeRecordedLines().empty());
  platform::resetGameClock();
}

TEST_F(HttpClientTest, AReleasedOwnerGetsNoCallback) {
  client->setOptions({2000, 5000, 1 << 20, 5});
  int called = 0;
  int otherCalled = 0;
  {
    // Released while its request is still on the wire.
    auto owner = std::make_unique<HttpOwner>();
    client->get(server.url("/stall"), [&called](const HttpResponse&) { ++called; }, {}, owner.get());
    client->get(server.url("/ok"), [&otherCalled](const HttpResponse&) { ++otherCalled; });
    // Only the stalled request belongs to this owner; the other one was made without an owner and
    // must still call back.
    owner.reset();
    server.releaseStalls();
  }
  {
    // Released while its response already waits in the game-thread queue.
    HttpOwner owner;
    client->get(server.url("/ok"), [&called](const HttpResponse&) { ++called; }, {}, &owner);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Nothing has been drained since the first request, so responses pile up in the queue. Waiting
    // for two of them lets cancel() meet a response that has already been queued.
    while (platform::pendingGameThreadTasks() < 2 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    owner.cancel();
    pumpUntil([&] { return client->inFlight() == 0; });
  }
  EXPECT_EQ(called, 0);
  EXPECT_EQ(otherCalled, 1);
  EXPECT_EQ(client->inFlight(), 0u);

  // A cancelled owner can ask again.
  HttpOwner owner;
  // Cancelling applies to the requests made before it, so the one that follows must call back.
  owner.cancel();
  client->get(server.url("/ok"), [&called](const HttpResponse&) { ++called; }, {}, &owner);
  pumpUntil([&] { return called > 0; });
  EXPECT_EQ(called, 1);
}

TEST_F(HttpClientTest, CallbacksRunOnTheThreadThatDrainsTheQueue) {
  std::atomic<bool> stop{false};
  std::thread::id gameThread, callbackThread;
  // 0 means no answer yet, 1 success and 2 failure, so a failed request ends the wait as well. It
  // is set after the callback's thread id is stored.
  std::atomic<int> done{0};
  std::thread game([&] {
    gameThread = std::this_thread::get_id();
    while (!stop) {
      platform::drainGameThreadQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  client->get(server.url("/ok"), [&](const HttpResponse& r) {
    callbackThread = std::this_thread::get_id();
    done = r.succeeded ? 1 : 2;
  });
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  stop = true;
  // The join must come before the ids are compared: gameThread is a plain variable, written by the
  // other thread.
  game.join();
  EXPECT_EQ(done.load(), 1);
  EXPECT_EQ(callbackThread, gameThread);
  EXPECT_NE(callbackThread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, NoCallbackRunsAfterTheClientIsDestroyed) {
  int called = 0;
  client->get(server.url("/ok"), [&called](const HttpResponse&) { ++called; });
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (platform::pendingGameThreadTasks() == 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The client is now destroyed with one response waiting in the queue and one request stalled on
  // the wire; neither callback may run, even when the queue is drained afterwards.
  client->get(server.url("/stall"), [&called](const HttpResponse&) { ++called; });
  client.reset();
  server.releaseStalls();
  platform::drainGameThreadQueue();
  EXPECT_EQ(called, 0);
}

}  // namespace
