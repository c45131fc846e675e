/*
 * Gives the tests a real HTTP server and the means to run game frames until its answers have
 * arrived. Requests are handled on the server's threads while the test sets answers and reads
 * counts from its own, so the answers, hit counts and release flag are shared under one mutex. A
 * test serves its answers, calls goOnline, and then pumps frames with pumpUntil or settle.
 */
#include "tests/app/WebTestSupport.h"

#include <httplib.h>

#include <chrono>

#include "app/AdmobHelper.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/config/Config.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Harness.h"
#include "platform/host/GameThread.h"
#include "platform/host/RecordingHost.h"
#include "platform/net/HttpClient.h"

namespace web_test {

LocalWebServer::LocalWebServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted before the answer is looked up, so stalled requests and those that end in 404 count
    // too.
    ++hits_[request.path];
    auto found = answers_.find(request.path);
    if (found == answers_.end()) {
      response.status = 404;
      response.set_content("not here", "text/plain");
      return;
    }
    if (found->second.stalled) {
      // The wait gives up the mutex, so the test can still call serve(), hits() and release()
      // meanwhile.
      released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
    }
    // Read after the wait: a body served during the stall is the one that goes out.
    Answer answer = answers_[request.path];
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType);
  });
  server_->set_keep_alive_max_count(1);  // one answer per connection: stop() never waits on an idle one
  // Bound before the thread starts, so port_ is set when host() is first called.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalWebServer::~LocalWebServer() {
  // Released first, or a stalled handler could hold up the shutdown for its full 20 seconds.
  release();
  server_->stop();
  thread_.join();
}

void LocalWebServer::serve(const std::string& path, std::string body, int status, const std::string& contentType) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An existing entry keeps its stalled flag, so stall() and serve() may come in either order.
  Answer& answer = answers_[path];
  answer.body = std::move(body);
  answer.status = status;
  answer.contentType = contentType;
}

void LocalWebServer::stall(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A path never served gets an entry here and then answers 200 with an empty body, not 404.
  answers_[path].stalled = true;
  release_ = false;
}

void LocalWebServer::release() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The cleared flags let later requests through; release_ wakes those already waiting.
  for (auto& [path, answer] : answers_) answer.stalled = false;
  release_ = true;
  released_.notify_all();
}

std::string LocalWebServer::host() const { return "http://127.0.0.1:" + std::to_string(port_); }

int LocalWebServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = hits_.find(path);
  return found == hits_.end() ? 0 : found->second;
}

std::string pngPicture(int width, int height, platform::Color4B colour) {
  platform::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, colour);
  auto bytes = image.encode(platform::ImageFormat::PNG);
  // A failed encoding gives an empty string.
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

void goOnline(platform::Harness& harness, const LocalWebServer& server) { goOnline(harness, server.host()); }

void goOnline(platform::Harness& harness, const std::string& host) {
  platform::config().set(platform::config_keys::kWebServiceHost, host);
  applyHostConfiguration();
  harness.backend().host().setConnected(true);
}

bool pumpUntil(platform::Harness& harness, const std::function<bool()>& done) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // The condition is tested before the clock, so one that already holds runs no frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    harness.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool settle(platform::Harness& harness) {
  // Both must be zero, since a finished request may still have its result queued for the game
  // thread.
  bool quiet = pumpUntil(harness, [] {
    return platform::httpClient().inFlight() == 0 && platform::pendingGameThreadTasks() == 0;
  });
  harness.frames(1);
  return quiet;
}

}  // namespace web_test
