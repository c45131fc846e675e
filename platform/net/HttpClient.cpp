/*
 * Performs GETs on one worker thread that drives a curl multi handle, and hands the results to the
 * game thread. get() queues a Job under the mutex and wakes the worker; run() makes it a Transfer
 * through start(), drives curl, and passes ended transfers to finish(), which builds the response
 * for deliver(). Cancellation rests on generation numbers: a Job keeps the number its owner had at
 * the request and counts as cancelled once the two differ.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <list>
#include <mutex>
#include <thread>

#include "platform/clock/GameClock.h"
#include "platform/host/GameThread.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Generations start at 0 and rise by one per cancel(), so no job carries this value and storing it
// cancels them all.
constexpr std::uint64_t kOwnerGone = std::numeric_limits<std::uint64_t>::max();

bool hasWebScheme(const std::string& url) {
  auto startsWith = [&url](const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

struct Job {
  std::string url;
  std::string tag;
  HttpCallback callback;
  std::shared_ptr<std::atomic<std::uint64_t>> owner;  // null: no owner
  std::uint64_t ownerGeneration = 0;
  std::size_t maxBody = 0;  // 0: the options' cap

  bool ownerCancelled() const { return owner && owner->load() != ownerGeneration; }
};

struct Transfer {
  Job job;
  CURL* easy = nullptr;
  std::vector<char> body;
  std::size_t maxBody = 0;
  bool oversized = false;
  char error[CURL_ERROR_SIZE] = {};
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  // The cap is inclusive: with a cap of 100 and 60 bytes held, a chunk of 40 is kept and one of 41
  // ends the transfer.
  if (transfer->body.size() + bytes > transfer->maxBody) {
    transfer->oversized = true;
    return 0;  // makes curl stop with a write error
  }
  if (transfer->body.empty()) {
    // A body whose length is announced takes its memory once (a growing one would take
    // about twice its size on the way).
    curl_off_t announced = -1;
    curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // The length is -1 when the server names none, and otherwise only what the server says, so it
    // is checked against the cap before memory is reserved.
    if (announced > 0 && std::size_t(announced) <= transfer->maxBody) transfer->body.reserve(std::size_t(announced));
  }
  transfer->body.insert(transfer->body.end(), data, data + bytes);
  return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A transfer whose owner is gone stops early.
  return static_cast<Transfer*>(user)->job.ownerCancelled() ? 1 : 0;
}

}  // namespace

// --- HttpOwner --------------------------------------------------------------------------------

HttpOwner::HttpOwner() : generation_(std::make_shared<std::atomic<std::uint64_t>>(0)) {}
HttpOwner::~HttpOwner() { generation_->store(kOwnerGone); }
// Jobs made earlier keep the old number and so count as cancelled, while later ones copy the new
// number and run.
void HttpOwner::cancel() { generation_->fetch_add(1); }

// --- HttpClient -------------------------------------------------------------------------------

struct HttpClient::Impl {
  mutable std::mutex mutex;
  HttpClientOptions options;
  std::deque<Job> queued;
  std::vector<std::string> recorded;
  // Counts a request from get() until its game-thread task runs or it is dropped; each path that
  // ends a request while the client lives subtracts once.
  std::atomic<std::size_t> inFlight{0};
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  bool stopping = false;
  CURLM* multi = nullptr;
  std::thread worker;

  void run();
  void start(Job job, std::list<Transfer>& active, const HttpClientOptions& options);
  void finish(Transfer& transfer, CURLcode result);
  void deliver(Job job, HttpResponse response);
};

HttpClient::HttpClient(HttpClientOptions options) : impl_(std::make_unique<Impl>()) {
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->options = options;
  impl_->multi = curl_multi_init();
  impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

HttpClient::~HttpClient() {
  // Cleared first, so responses already waiting for the game thread find it false and run no
  // callback.
  impl_->alive->store(false);
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopping = true;
  }
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
  // Done after the join, because the worker uses the multi handle until run() returns.
  curl_multi_cleanup(impl_->multi);
}

void HttpClient::setOptions(const HttpClientOptions& options) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->options = options;
}

HttpClientOptions HttpClient::options() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->options;
}

void HttpClient::get(const std::string& url, HttpCallback callback, const std::string& tag, const HttpOwner* owner,
                     std::size_t maxBodyBytes) {
  Job job{url, tag, std::move(callback), nullptr, 0, maxBodyBytes};
  if (owner) {
    job.owner = owner->generation_;
    job.ownerGeneration = owner->generation_->load();
  }
  // Raised before the job can reach the worker, which could otherwise subtract first and wrap the
  // unsigned count.
  impl_->inFlight.fetch_add(1);
  // A refused address is reported through the same delivery path, but is neither recorded nor
  // queued.
  if (!hasWebScheme(url)) {
    FC_WARN("http: refused a request to an address that is not http or https");
    HttpResponse response;
    response.errorText = "only http and https addresses are fetched";
    response.url = url;
    response.tag = tag;
    impl_->deliver(std::move(job), std::move(response));
    return;
  }
  {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", gameSeconds());
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->recorded.push_back(std::string("http ") + time + " GET " + url);
    impl_->queued.push_back(std::move(job));
  }
  curl_multi_wakeup(impl_->multi);
}

std::size_t HttpClient::inFlight() const { return impl_->inFlight.load(); }

std::vector<std::string> HttpClient::takeRecordedLines() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  std::vector<std::string> taken;
  taken.swap(impl_->recorded);
  return taken;
}

void HttpClient::Impl::deliver(Job job, HttpResponse response) {
  if (job.ownerCancelled()) {
    inFlight.fetch_sub(1);
    return;
  }
  // The client's liveness and the owner are tested again on the game thread: either may
  // have gone between now and the drain.
  runOnGameThread([this, alive = this->alive, job = std::move(job), response = std::move(response)]() {
    // The task holds its own reference to the flag, so the flag can still be read once the client
    // is gone; this test must precede any use of the client's members.
    if (!alive->load()) return;
    inFlight.fetch_sub(1);
    if (job.ownerCancelled() || !job.callback) return;
    job.callback(response);
  });
}

void HttpClient::Impl::start(Job job, std::list<Transfer>& active, const HttpClientOptions& opts) {
  if (job.ownerCancelled()) {
    inFlight.fetch_sub(1);
    return;
  }
  Transfer& t = active.emplace_back();
  t.job = std::move(job);
  // A request can lower the cap but not raise it: with 8388608 in the options, 1000 gives 1000,
  // while 0 or 9000000 gives 8388608.
  t.maxBody = t.job.maxBody ? std::min(t.job.maxBody, opts.maxBodyBytes) : opts.maxBodyBytes;
  t.easy = curl_easy_init();
  if (!t.easy) {
    HttpResponse response;
    response.errorText = "cannot create a transfer";
    response.url = t.job.url;
    response.tag = t.job.tag;
    deliver(std::move(t.job), std::move(response));
    active.pop_back();
    return;
  }
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.job.url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its time-outs, which do not suit a process with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With a count of 0 or less redirects are not followed, and the 3xx answer itself ends as an
  // unsuccessful response.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, opts.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(opts.maxRedirects));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, opts.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, opts.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  // Without this curl would not call onProgress(), and a cancelled transfer would run on to its
  // end.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "foodcarts");
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_multi_add_handle(multi, e);
}

void HttpClient::Impl::finish(Transfer& t, CURLcode result) {
  HttpResponse response;
  response.url = t.job.url;
  response.tag = t.job.tag;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
  if (result == CURLE_OK) {
    // A 404 is CURLE_OK to curl but fails here, with "HTTP status 404" as its text and its body
    // still passed on.
    response.succeeded = response.responseCode >= 200 && response.responseCode < 300;
    if (!response.succeeded) response.errorText = "HTTP status " + std::to_string(response.responseCode);
    response.body = std::move(t.body);
  } else if (t.oversized || result == CURLE_FILESIZE_EXCEEDED) {
    response.errorText = "the response body is larger than " + std::to_string(t.maxBody) + " bytes";
  } else {
    response.errorText = t.error[0] ? t.error : curl_easy_strerror(result);
  }
  deliver(std::move(t.job), std::move(response));
}

void HttpClient::Impl::run() {
  std::list<Transfer> active;  // stable addresses: curl keeps pointers into each Transfer
  for (;;) {
    std::deque<Job> incoming;
    HttpClientOptions opts;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (stopping) break;
      // The queue is swapped out so that the curl calls below run without the mutex and do not
      // hold up get().
      incoming.swap(queued);
      // Copied on each pass, so a queued request starts under the options in force then, not those
      // at the time of get().
      opts = options;
    }
    for (Job& job : incoming) start(std::move(job), active, opts);

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
      // Copied out first: the message is no longer valid once its handle is removed.
      CURLcode result = message->data.result;
      curl_multi_remove_handle(multi, t->easy);
      if (result == CURLE_ABORTED_BY_CALLBACK && t->job.ownerCancelled()) {
        inFlight.fetch_sub(1);  // its owner is gone: nobody to tell
      } else {
        finish(*t, result);
      }
      // The handle holds pointers into the Transfer, so it is freed before the list node.
      curl_easy_cleanup(t->easy);
      active.remove_if([t](const Transfer& x) { return &x == t; });
    }
    // A wakeup sent before this call makes it return at once, so a job queued since the swap does
    // not wait.
    curl_multi_poll(multi, nullptr, 0, 200, nullptr);
  }
  for (Transfer& t : active) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
  }
}

HttpClient& httpClient() {
  static HttpClient client;
  return client;
}

}  // namespace platform
