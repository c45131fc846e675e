/*
 * Runs the game in an SDL window, from opening the display to the paced frame loop and the orderly
 * shutdown. The constructor opens the window, starts the run and installs audio, system services
 * and host; launch() must follow before run(). In the loop, SDL events become posted input or
 * lifecycle calls, the scene runner steps the frames that are due, and drawFrame() copies the
 * changed rectangles from the software target through a streaming texture to the window. Event
 * handling, stepping and drawing share background_, closed_ and contentsLost_, which decide
 * whether frames run, when the loop ends and whether an unchanged picture is shown again. The
 * destructor takes things down in a fixed order.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

#include "platform/backend/sdl/DesktopHost.h"
#include "platform/backend/sdl/DesktopSystemServices.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/clock/GameClock.h"
#include "platform/backend/common/RunStart.h"
#include "platform/clock/WallClock.h"
#include "platform/config/Config.h"
#include "platform/core/SceneRunner.h"
#include "platform/files/Files.h"
#include "platform/host/SystemServices.h"
#include "platform/input/EventDispatcher.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/store/SettingsStore.h"

namespace platform {
namespace {

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

// The static asks SDL for the number once, so each wake event carries the same type. handleEvent
// ignores that type; its arrival alone is what gets the loop out of its wait.
Uint32 wakeEventType() {
  static Uint32 type = SDL_RegisterEvents(1);
  return type;
}

}  // namespace

WindowOptions WindowOptions::from(const HeadlessOptions& run, std::optional<bool> online) {
  WindowOptions options;
  options.visibleSize = run.visibleSize;
  options.dataDirectory = run.dataDirectory;
  options.assetDirectory = run.assetDirectory;
  options.language = run.language;
  options.seed = run.seed;
  options.online = online;
  options.configFile = run.configFile;
  return options;
}

std::optional<bool> connectivityOption(int argc, const char* const* argv) {
  std::optional<bool> online;
  // Starts at 1 to skip the program name. Later options overwrite earlier ones, so "--online
  // --offline" gives false.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--online") == 0) online = true;
    if (std::strcmp(argv[i], "--offline") == 0) online = false;
  }
  return online;
}

SdlWindow::SdlWindow(const WindowOptions& options) : options_(options), frameRenderer_(RenderOptions{}) {
  // Rounded to whole pixels and kept at 1 or more, because neither a window nor a texture can have
  // a zero side.
  width_ = std::max(1, static_cast<int>(std::lround(options_.visibleSize.width)));
  height_ = std::max(1, static_cast<int>(std::lround(options_.visibleSize.height)));

  // SDL turns touches into mouse events too; the game gets each finger once, as a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool chosen = requested && *requested;
  // With no driver asked for, a missing display is found here, before SDL can start a driver that
  // shows nothing. An explicit SDL_VIDEODRIVER skips this check and the one after the start, so an
  // off-screen driver can still be chosen on purpose.
  if (!chosen) {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) {
      noDisplay_ = true;
      errors_.push_back("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
      return;
    }
    // Only DISPLAY is set at this point, so SDL is held to X11 and does not try other drivers.
    if (!(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    noDisplay_ = true;
    errors_.push_back(std::string("no display (") + SDL_GetError() + ")");
    return;
  }
  // Set only after a successful start, so the destructor gives back just what was taken.
  videoStarted_ = true;
  // SDL falls back to drawing off screen when no display answers: nobody would see the game.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!chosen && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    noDisplay_ = true;
    errors_.push_back(std::string("no display (only SDL's ") + driver + " driver started)");
    return;
  }
  FC_LOG("window: drawing through SDL's %s video driver", driver ? driver : "unknown");
  createWindow();
  if (!ok()) return;

  // Errors from the start do not stop the constructor: the services are still installed, ok()
  // turns false, and the destructor undoes everything through its host_ branch. Without a given
  // seed, a random one makes each run different.
  errors_ = startRun({.dataDirectory = options_.dataDirectory,
                      .assetDirectory = options_.assetDirectory,
                      .language = options_.language,
                      .configFile = options_.configFile,
                      .seed = options_.seed.value_or(std::random_device{}()),
                      .wallClock = WallClock::Mode::RealTime});

  auto audio = std::make_unique<SdlAudio>();
  // Ownership moves to the installed service; audio_ is a plain pointer for the accessor and is
  // good only while that service stays installed. system_ works the same way.
  audio_ = audio.get();
  installAudio(std::move(audio));
  auto system = std::make_unique<DesktopSystemServices>();
  system->setWindow(window_);
  system_ = system.get();
  installSystemServices(std::move(system));
  host_ = std::make_unique<DesktopHost>();
  host_->install(config().get(config_keys::kHostActivityClass));
  // An explicit --online or --offline wins; otherwise the game counts as connected when a
  // web-service host is configured.
  host_->setConnected(options_.online.value_or(!config().get(config_keys::kWebServiceHost).empty()));

  // Ending the application from any thread wakes the loop.
  setApplicationEndHook([] {
    SDL_Event wake{};
    wake.type = wakeEventType();
    SDL_PushEvent(&wake);
  });

  SceneRunner& runner = SceneRunner::instance();
  runner.setOpenGLView(GLView::create(options_.title, Size(float(width_), float(height_))));
  installInputPhase();
}

void SdlWindow::createWindow() {
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    noDisplay_ = true;
    errors_.push_back(std::string("cannot open a window (") + SDL_GetError() + ")");
    return;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  // The first attempt takes whatever renderer SDL prefers; the software one is the fallback for
  // machines where that fails.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    errors_.push_back(std::string("cannot draw into the window (") + SDL_GetError() + ")");
    return;
  }
  // A larger window shows the frame scaled, with bars; the game keeps its visible size.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) FC_LOG("window: presenting through SDL's %s renderer", info.name);
  // SDL also converts mouse positions to this logical size, so input stays in the game's pixels
  // when the window is resized.
  SDL_RenderSetLogicalSize(renderer_, width_, height_);
  // The renderer's pixels are premultiplied a8r8g8b8 words: SDL's ARGB8888, opaque.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  if (!texture_) {
    errors_.push_back(std::string("cannot make the frame texture (") + SDL_GetError() + ")");
    return;
  }
  // The frame is already complete and opaque, so it is copied as it is rather than blended with
  // the cleared background.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  target_ = std::make_unique<RenderTarget>(width_, height_);
  target_->clear(Color4F{0, 0, 0, 1});
}

SdlWindow::~SdlWindow() {
  // host_ is set only once the constructor has reached the services. After an earlier failure it
  // is null, and only the SDL objects below need freeing.
  if (host_) {
    resetScenesAndInput();  // scenes go while the services still listen
    // Both the input phase and the end hook are replaced by empty functions before the services
    // go, so neither is called during the rest of the shutdown.
    SceneRunner::instance().setInputPhase({});
    setApplicationEndHook({});
    host_->uninstall();
    host_.reset();
    installSystemServices(nullptr);
    installAudio(nullptr);
    closeSettings();
    clearApplicationEndRequest();
  }
  // Freed in the reverse order of creation: the texture belongs to the renderer, and the renderer
  // to the window.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // the last part of SDL in use: free all of it
}

bool SdlWindow::launch(Application& application) {
  // Stored before the launch handler runs, so that lifecycle changes can reach the application
  // from then on.
  application_ = &application;
  if (!application.applicationDidFinishLaunching()) {
    FC_ERROR("window: the application did not finish launching");
    return false;
  }
  return true;
}

bool SdlWindow::ended() const {
  // Three independent ways to end: the window was closed, the scene runner finished, or the
  // application asked for it.
  return closed_ || SceneRunner::instance().hasEnded() || applicationEndRequested();
}

// ---- input -----------------------------------------------------------------------------

Vec2 SdlWindow::fromWindowPixels(int x, int y) const {
  // SDL counts y downwards from the top, the game upwards from the bottom: in a window 768 high, y
  // 0 becomes 768 and y 700 becomes 68.
  return Vec2(static_cast<float>(x), static_cast<float>(height_ - y));
}

Vec2 SdlWindow::fromFinger(float x, float y) const {
  // Finger positions arrive as fractions of the window, so (0.5, 0.25) at 1024 by 768 becomes
  // (512, 576), with y turned over as for the mouse.
  return Vec2(x * static_cast<float>(width_), (1.0f - y) * static_cast<float>(height_));
}

void SdlWindow::touch(TouchPhase phase, int id, Vec2 location) {
  // touchesDown_ holds exactly the touches that have begun and not ended, which gives
  // cancelTouches() its list and finger ids their free numbers.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    touchesDown_.erase(id);
  } else {
    touchesDown_[id] = location;
  }
  EventDispatcher::instance().post(InputEvent::touch(phase, id, location));
}

void SdlWindow::cancelTouches() {
  // Works on a copy, because touch() erases each cancelled id from touchesDown_ during the loop.
  std::vector<std::pair<int, Vec2>> down(touchesDown_.begin(), touchesDown_.end());
  for (const auto& [id, at] : down) touch(TouchPhase::Cancelled, id, at);
  // With these cleared, later moves and releases of a finger or button still held are ignored, so
  // the game gets no Ended after a Cancelled.
  fingers_.clear();
  mouseDown_ = false;
  // Delivered now, with whatever input was still waiting: the frames stop in the background.
  if (!down.empty()) {
    SceneRunner& runner = SceneRunner::instance();
    runInputPhase(runner.getRunningScene(), runner.isInputBlocked());
  }
}

void SdlWindow::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          enterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          contentsLost_ = true;
          // An exposed or shown event can arrive while the window is still minimised, so the flag
          // is checked before the game is brought back.
          if (background_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)) enterForeground();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          contentsLost_ = true;
          break;
        default:
          break;
      }
      return;
    case SDL_APP_DIDENTERBACKGROUND:
      enterBackground();
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      return;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL made from touches are dropped, since the finger events already
      // report them. While the button counts as held, a second press is ignored, so touch 0 never
      // begins twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) return;
      if (background_) return;
      mouseDown_ = true;
      touch(TouchPhase::Began, 0, fromWindowPixels(event.button.x, event.button.y));
      return;
    case SDL_MOUSEMOTION:
      // Movement without the button held is no touch, so hovering sends nothing to the game.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
      touch(TouchPhase::Moved, 0, fromWindowPixels(event.motion.x, event.motion.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
      mouseDown_ = false;
      touch(TouchPhase::Ended, 0, fromWindowPixels(event.button.x, event.button.y));
      return;
    case SDL_FINGERDOWN: {
      if (background_ || fingers_.count(event.tfinger.fingerId)) return;
      int id = 1;  // the smallest touch id no finger holds (0 is the mouse)
      while (touchesDown_.count(id)) ++id;
      fingers_[event.tfinger.fingerId] = id;
      touch(TouchPhase::Began, id, fromFinger(event.tfinger.x, event.tfinger.y));
      return;
    }
    case SDL_FINGERMOTION: {
      auto found = fingers_.find(event.tfinger.fingerId);
      if (found == fingers_.end()) return;
      touch(TouchPhase::Moved, found->second, fromFinger(event.tfinger.x, event.tfinger.y));
      return;
    }
    case SDL_FINGERUP: {
      auto found = fingers_.find(event.tfinger.fingerId);
      if (found == fingers_.end()) return;
      int id = found->second;
      // Erased before the touch is ended, so the same SDL finger can come down again as a new
      // touch.
      fingers_.erase(found);
      touch(TouchPhase::Ended, id, fromFinger(event.tfinger.x, event.tfinger.y));
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Automatic repeats are dropped, so holding the key counts as one press.
      if (!isBackKey(event.key.keysym.sym) || event.key.repeat || background_) return;
      EventDispatcher::instance().post(event.type == SDL_KEYDOWN ? InputEvent::keyPressed(KeyCode::Back)
                                                                 : InputEvent::keyReleased(KeyCode::Back));
      return;
    default:
      return;
  }
}

void SdlWindow::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

// ---- lifecycle ---------------------------------------------------------------------------

void SdlWindow::enterBackground() {
  // Minimising can be reported by both a window event and an application event; this check lets
  // the application hear of it once.
  if (background_) return;
  background_ = true;
  // Comes before the application's handler, so the game has seen its touches cancelled by the time
  // it is told about the background.
  cancelTouches();
  if (application_) application_->applicationDidEnterBackground();
}

void SdlWindow::enterForeground() {
  if (!background_) return;
  background_ = false;
  frameRenderer_.invalidate();
  if (application_) application_->applicationWillEnterForeground();
}

// ---- frames ------------------------------------------------------------------------------

void SdlWindow::stepFrame(double dt) { SceneRunner::instance().stepFrame(dt); }

// At an interval of 1/60 s, 0 s behind gives 1 frame, 0.04 s gives floor(2.4) + 1 = 3, and a full
// second gives 61, cut to 15.
int SdlWindow::framesDue(double behindSeconds, double interval) {
  if (behindSeconds < 0 || interval <= 0) return 0;
  const double frames = std::floor(behindSeconds / interval) + 1;
  // Compared as a double before the conversion, since a very long delay could give a count too
  // large for an int.
  return frames >= kMaxCatchUpFrames ? kMaxCatchUpFrames : int(frames);
}

int SdlWindow::stepDueFrames(int due, double interval) {
  int run = 0;
  while (run < due && !ended()) {
    // Asked before the step, because the step is what takes the waiting events. If 3 frames are
    // due and input is waiting, 1 runs and the other 2 stay due for the next round.
    const bool input = EventDispatcher::instance().pendingEvents() > 0;
    stepFrame(interval);
    ++run;
    if (input) break;  // the frame that took the input is drawn before the next one runs
  }
  return run;
}

bool SdlWindow::presentsFrame(const std::vector<PixelRect>& damage, bool contentsLost) {
  // Empty rectangles do not count as damage, so a list holding nothing else leaves the window
  // alone.
  return contentsLost || std::any_of(damage.begin(), damage.end(), [](const PixelRect& r) { return !r.empty(); });
}

void SdlWindow::drawFrame(Image* shown) {
  if (!texture_) return;
  frame_.clear();
  SceneRunner::instance().draw(frame_);
  // The target keeps its pixels between frames, so only the rectangles returned here differ from
  // what the texture holds.
  const std::vector<PixelRect>& damage = frameRenderer_.renderFrame(frame_, *target_);
  if (!presentsFrame(damage, contentsLost_ || shown)) return;
  // The pitch is the byte length of a whole target row, at 4 bytes a pixel, not of the rectangle:
  // it leads from one row of the rectangle to the next.
  const int pitch = target_->strideWords() * 4;
  for (const PixelRect& rect : damage) {
    if (rect.empty()) continue;
    SDL_Rect area{rect.x0, rect.y0, rect.width(), rect.height()};
    const uint32_t* first = target_->data() + std::size_t(rect.y0) * target_->strideWords() + rect.x0;
    SDL_UpdateTexture(texture_, &area, first, pitch);
  }
  // The whole texture is drawn again even for small damage, because SDL does not promise to keep
  // the back buffer after a present. The black clear also fills the bars around a scaled frame.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  if (shown) {
    *shown = Image(width_, height_);
    SDL_Rect all{0, 0, width_, height_};
    // Read before the present, since the back buffer is undefined afterwards. If reading fails,
    // the caller gets an empty image and the frame is still shown.
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, shown->pixels.data(), width_ * 4) != 0) {
      FC_WARN("window: cannot read the frame back (%s)", SDL_GetError());
      *shown = Image();
    }
  }
  SDL_RenderPresent(renderer_);
  contentsLost_ = false;
  ++presentedFrames_;
}

Image SdlWindow::lastDrawnFrame() const { return target_ ? target_->toImage() : Image(); }

int SdlWindow::run() {
  using Clock = std::chrono::steady_clock;
  SceneRunner& runner = SceneRunner::instance();
  // The time the next frame is due; frame counts and sleeps are both measured from it.
  Clock::time_point next = Clock::now();
  while (true) {
    pumpEvents();
    if (ended()) break;
    if (background_ || !runner.isAnimating()) {
      // Nothing moves: wait for the window to come back (or anything else to happen).
      SDL_Event event;
      // The timeout makes the loop look at the end and animation state at least about every 100
      // ms, even when no event comes.
      if (SDL_WaitEventTimeout(&event, 100)) handleEvent(event);
      // Restarting the frame clock keeps the idle time from being caught up as a burst of frames.
      next = Clock::now();
      continue;
    }
    // A zero or negative interval would give no due frames and no sleep, so 1/60 s takes its
    // place.
    const double interval = runner.getAnimationInterval() > 0 ? runner.getAnimationInterval() : 1.0 / 60;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    const int due = framesDue(std::chrono::duration<double>(Clock::now() - next).count(), interval);
    const int frames = stepDueFrames(due, interval);
    // Moves on by the frames that really ran rather than to the present time, so small delays do
    // not add up and frames held back by input stay due.
    next += step * frames;
    if (ended()) break;
    // At 1/60 s the limit is 0.25 s. After a stall of 1 s, 15 frames run, about 0.75 s is still
    // owed, and that rest is dropped.
    if (Clock::now() - next > step * kMaxCatchUpFrames) next = Clock::now();  // too far behind: drop time
    if (frames > 0) drawFrame();
    // Returns at once when that time has already passed, so a slow machine goes straight on to
    // catching up.
    std::this_thread::sleep_until(next);
  }
  return 0;
}

int runWindow(const WindowOptions& options, Application& application) {
  SdlWindow window(options);
  // Tested before ok(), because a missing display also fills errors() and would otherwise get the
  // general message instead of the advice on how to run without one.
  if (window.noDisplay()) {
    std::fprintf(stderr,
                 "foodcarts: no display to open a window on; run 'xvfb-run scripts/play', or play headless with "
                 "'foodcarts --headless --script FILE'\n");
    return 1;
  }
  if (!window.ok()) {
    for (const std::string& error : window.errors()) std::fprintf(stderr, "foodcarts: %s\n", error.c_str());
    return 1;
  }
  if (!window.launch(application)) {
    std::fprintf(stderr, "foodcarts: the game did not start\n");
    return 1;
  }
  return window.run();
}

}  // namespace platform
