#pragma once
// What the web document tests stand on: a real web server on 127.0.0.1 (cpp-httplib) whose
// answers each test sets, pictures made on the spot, and frame pumping until the game has
// had its responses.
//
// The game's HTTP client works in real time while the headless frames run in game time, so
// a test runs frames until what it waits for has happened or nothing is left in flight,
// within a bound of wall-clock seconds (a bound against hanging, not a measured time).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Geometry.h"
#include "tests/support/SceneTestSupport.h"

namespace httplib {
class Server;
}

namespace platform {
class Harness;
}

namespace web_test {

// The paths of the maker's three documents.
inline constexpr const char* kFeaturedGamePath = "/webservice/api/singlegame/20";
inline constexpr const char* kPosterPath = "/webservice/api/banner/20";
inline constexpr const char* kMoreGamesPath = "/webservice/api/moregames/20";

class LocalWebServer {
 public:
  LocalWebServer();  // listening on an ephemeral port of 127.0.0.1
  ~LocalWebServer();
  LocalWebServer(const LocalWebServer&) = delete;
  LocalWebServer& operator=(const LocalWebServer&) = delete;

  // What GET `path` answers from now on (any other path: 404).
  void serve(const std::string& path, std::string body, int status = 200,
             const std::string& contentType = "application/octet-stream");
  // GET `path` waits (at most 20 s) until release() before it answers what serve() set.
  void stall(const std::string& path);
  // The stalled answers go out; later requests are answered at once.
  void release();

  // "http://127.0.0.1:PORT": the web-service host the game is configured with.
  std::string host() const;
  std::string url(const std::string& path) const { return host() + path; }
  // GETs received for the path.
  int hits(const std::string& path) const;

 private:
  struct Answer {
    std::string body;
    int status = 200;
    std::string contentType;
    bool stalled = false;
  };
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::map<std::string, Answer> answers_;
  std::map<std::string, int> hits_;
};

// A PNG picture of the size in one colour.
std::string pngPicture(int width, int height, platform::Color4B colour);

// Points the game at the server: the web-service host, the host's connectivity answer true,
// host calls going to the recording host.
void goOnline(platform::Harness& harness, const LocalWebServer& server);
void goOnline(platform::Harness& harness, const std::string& host);

// Runs frames until `done` holds (true) or 15 s of wall-clock time have passed (false).
bool pumpUntil(platform::Harness& harness, const std::function<bool()>& done);
// Runs frames until no request is in flight and nothing waits for the game thread, then
// one frame more; false when that did not happen within 15 s.
bool settle(platform::Harness& harness);

// The recorded lines that contain `part`.
using test_support::matching;

}  // namespace web_test
