#pragma once
// The headless backend: no window, a virtual clock stepped in 1/60 s frames, injected
// touches and keys, and recording stand-ins for audio, the host and the system services.
// Nothing is drawn unless pixels are asked for (a screenshot, a render texture).
//
// One backend is active at a time; constructing it installs everything, destroying it
// puts the process's services back to their defaults.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Geometry.h"
#include "platform/input/Touch.h"

namespace platform {

class RecordingAudio;
class RecordingHost;
class RecordingSystemServices;

struct HeadlessOptions {
  Size visibleSize{1024, 768};
  std::string dataDirectory;    // writable directory; empty: the per-user default
  std::string assetDirectory;   // empty: the repository's resources/
  std::string language;         // two-letter code; empty: from the environment (LANG)
  std::optional<unsigned> seed; // seeds the random source when given
  bool online = false;          // what the host's connectivity test answers
  std::string configFile;       // configuration file; empty: defaults
};

class HeadlessBackend {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  // Installs the services, the view, the clock mode and the input hook. `ok()` is false
  // when the writable directory or the configuration file could not be used.
  explicit HeadlessBackend(const HeadlessOptions& options = {});
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  const HeadlessOptions& options() const { return options_; }

  // Runs the application's launch handler; false when it fails.
  bool launch(Application& application);
  Application* application() const { return application_; }

  // Runs n frames of 1/60 s; stops early when the application ends. Returns frames run.
  int runFrames(int n);

  // Queues input for the next frame (finger id, visible-size pixels, origin bottom-left).
  void touch(TouchPhase phase, int id, Vec2 location);
  void key(KeyCode key, bool pressed);

  // The application's lifecycle handlers (nothing happens without an application).
  void enterBackground();
  void enterForeground();

  // The game ended the application (through the scene runner or the system services).
  bool ended() const;

  RecordingAudio& audio() { return *audio_; }
  RecordingHost& host() { return *host_; }
  RecordingSystemServices& system() { return *system_; }

 private:
  HeadlessOptions options_;
  std::vector<std::string> errors_;
  Application* application_ = nullptr;
  RecordingAudio* audio_ = nullptr;
  RecordingSystemServices* system_ = nullptr;
  std::unique_ptr<RecordingHost> host_;
};

}  // namespace platform
