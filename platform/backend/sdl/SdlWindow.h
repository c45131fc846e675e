#pragma once
// The window backend: the game in a desktop window, played with the mouse (or a touch
// screen), with sound.
//
// Each frame: SDL's events become the game's input (the mouse is touch 0 while a button is
// held, each finger of a touch screen a touch of its own, Escape and Backspace the back
// key), the scene runner steps one frame of the frame interval (1/60 s), the software
// renderer draws what changed and the window shows it. A frame in which no pixel changed
// is neither uploaded nor shown (a still screen costs next to nothing); the loop keeps its
// pace all the same. Minimising the window sends the
// application to the background, restoring it brings it back; closing the window ends the
// application. The wall clock follows real time; audio goes through SDL2_mixer, host calls
// to the desktop host, message boxes and web pages to the desktop.
//
// The game code is the same as under the headless driver; only this backend knows SDL.
// One backend (window or headless) is active at a time.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Geometry.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/Texture.h"
#include "platform/input/Touch.h"

namespace platform {

class SdlAudio;
class DesktopHost;
class DesktopSystemServices;

struct WindowOptions {
  Size visibleSize{1024, 768};  // the window's size and the game's visible size
  std::string dataDirectory;    // writable directory; empty: the per-user default
  std::string assetDirectory;   // empty: the repository's resources/
  std::string language;         // two-letter code; empty: from the environment
  std::optional<unsigned> seed; // seeds the random source when given
  std::optional<bool> online;   // connectivity; empty: online when a web-service host is configured
  std::string configFile;       // configuration file; empty: defaults
  std::string title = "Food Carts";

  // The run options the program parsed, with the connectivity option as given (if any).
  static WindowOptions from(const HeadlessOptions& run, std::optional<bool> online);
};

// Which of --online / --offline was given last on the command line (empty: neither).
std::optional<bool> connectivityOption(int argc, const char* const* argv);

class SdlWindow {
 public:
  // Opens the window and installs the services. `ok()` is false when there is no display
  // or the data directory or configuration file could not be used (see errors()).
  explicit SdlWindow(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return errors_.empty(); }
  // True when the failure was that no display could be opened.
  bool noDisplay() const { return noDisplay_; }
  const std::vector<std::string>& errors() const { return errors_; }

  // Runs the application's launch handler; false when it fails.
  bool launch(Application& application);

  // Runs the window until the application ends: frames paced at the frame interval.
  // Returns the program's exit code.
  int run();

  // ---- one step at a time (run() is made of these) ------------------------------------
  // Turns every pending SDL event into input, lifecycle calls or the end.
  void pumpEvents();
  void handleEvent(const SDL_Event& event);
  // One frame of the scene runner.
  void stepFrame(double dt);
  // The frames at most run before one is drawn: a quarter of a second, so that the game's
  // clock keeps to the wall clock even on a machine that draws only a few frames a second
  // (an intro of 13.5 s takes 13.5 s). Further behind than that, the time is given up.
  static constexpr int kMaxCatchUpFrames = 15;
  // How many frames of `interval` are due when the frame clock is `behindSeconds` past the
  // time the next frame was due (negative: not yet due, none): one, and one more for each
  // whole interval since, at most kMaxCatchUpFrames.
  static int framesDue(double behindSeconds, double interval);
  // Runs up to `due` frames of `interval` (catching up after a stall), but stops after a
  // frame that delivered input, so that what the input started (a one-shot it scheduled)
  // waits until that frame has been drawn. Returns the frames run.
  int stepDueFrames(int due, double interval);
  // Draws the running scene and shows it, when it changed or the window lost what it showed.
  // When `shown` is given the frame is shown in any case, and `shown` receives the pixels
  // the window's renderer is about to present (RGBA, rows top to bottom).
  void drawFrame(Image* shown = nullptr);
  // Whether a drawn frame is uploaded and presented: when the renderer redrew some pixels
  // (`damage`, the rectangles it redrew) or the window lost its contents (exposed, resized).
  static bool presentsFrame(const std::vector<PixelRect>& damage, bool contentsLost);
  // Frames presented since the window opened.
  long presentedFrames() const { return presentedFrames_; }
  // The last frame the software renderer drew, as a picture.
  Image lastDrawnFrame() const;

  bool ended() const;
  bool inBackground() const { return background_; }
  SDL_Window* window() const { return window_; }
  SdlAudio& audio() { return *audio_; }
  DesktopHost& host() { return *host_; }
  DesktopSystemServices& system() { return *system_; }

 private:
  void createWindow();
  void enterBackground();
  void enterForeground();
  void touch(TouchPhase phase, int id, Vec2 location);
  void cancelTouches();
  Vec2 fromWindowPixels(int x, int y) const;
  Vec2 fromFinger(float x, float y) const;

  WindowOptions options_;
  std::vector<std::string> errors_;
  bool noDisplay_ = false;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<RenderTarget> target_;
  FrameRenderer frameRenderer_;
  DrawList frame_;             // kept from frame to frame for its room
  bool contentsLost_ = true;   // nothing shown yet
  long presentedFrames_ = 0;

  Application* application_ = nullptr;
  SdlAudio* audio_ = nullptr;
  DesktopSystemServices* system_ = nullptr;
  std::unique_ptr<DesktopHost> host_;

  bool closed_ = false;
  bool background_ = false;
  bool mouseDown_ = false;
  std::unordered_map<SDL_FingerID, int> fingers_;  // SDL finger -> the game's touch id
  std::unordered_map<int, Vec2> touchesDown_;      // touch id -> last location
};

// Opens the window, launches the application and runs it until it ends. Without a display
// it prints one line naming the ways on and returns 1.
int runWindow(const WindowOptions& options, Application& application);

}  // namespace platform
