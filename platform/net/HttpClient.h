#pragma once
// The HTTP client: GET requests performed on a worker thread (libcurl), each response
// delivered to its callback on the game thread through the game-thread queue.
//
// Only http:// and https:// addresses are fetched (also for redirects); anything else fails
// at once with an error text. Every request has a connect time-out, a total time-out and a
// cap on the body size (HttpClientOptions). A response "succeeded" when the transfer
// completed and the status code is 2xx. A request may ask for a lower cap of its own.
//
// Owners: a layer that asks for documents holds an HttpOwner; when the owner is destroyed
// (or cancel() is called) its requests still waiting are dropped and no callback of its
// requests runs afterwards, whatever the worker is doing.
//
// Every request sent is recorded with the virtual game time: driver line
// "http TIME GET URL" (TIME three decimals), taken with takeRecordedLines().

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct HttpResponse {
  bool succeeded = false;
  long responseCode = 0;  // 0 when no HTTP answer arrived
  std::string errorText;  // empty on success
  std::vector<char> body;
  std::string url;
  std::string tag;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpClientOptions {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
  int maxRedirects = 5;
};

// A token an object holds for the lifetime of its requests. Not copyable; destroy or
// cancel() it on the game thread.
class HttpOwner {
 public:
  HttpOwner();
  ~HttpOwner();
  HttpOwner(const HttpOwner&) = delete;
  HttpOwner& operator=(const HttpOwner&) = delete;
  // Drops every pending request of this owner; later requests made with it work again.
  void cancel();

 private:
  friend class HttpClient;
  std::shared_ptr<std::atomic<std::uint64_t>> generation_;
};

class HttpClient {
 public:
  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();  // cancels every transfer and joins the worker; no callback runs afterwards
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void setOptions(const HttpClientOptions& options);  // for later requests
  HttpClientOptions options() const;

  // Sends a GET; `callback` runs on the game thread once (unless its owner is gone).
  // `maxBodyBytes` (when not 0) caps this body below the options' cap.
  void get(const std::string& url, HttpCallback callback, const std::string& tag = {},
           const HttpOwner* owner = nullptr, std::size_t maxBodyBytes = 0);

  // Requests sent and not yet delivered to the game-thread queue.
  std::size_t inFlight() const;

  // The "http TIME GET URL" lines since the last take.
  std::vector<std::string> takeRecordedLines();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The game's client (created on first use).
HttpClient& httpClient();

}  // namespace platform
