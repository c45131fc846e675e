// The window under a private Xvfb display: the frame the window shows is the frame the
// software renderer drew, and the one the headless run draws at the same moment; the
// mouse, fingers and back keys become the game's input; minimising, restoring and closing
// the window reach the application; the services the window installs.

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SdlTestSupport.h"
#include "XvfbDisplay.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/clock/WallClock.h"
#include "platform/config/Config.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Screenshot.h"
#include "platform/draw/Sprite.h"
#include "platform/driver/Harness.h"
#include "platform/host/HostBridge.h"
#include "platform/host/SystemServices.h"
#include "platform/input/EventDispatcher.h"

// D-Bus keeps a buffer for the session that SDL opens (for screen savers and input methods)
// until the process ends; SDL cannot shut D-Bus down, so LeakSanitizer is told to let it be.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace platform {
namespace {

// Libraries that SDL loads while a window is open and unloads afterwards: the D-Bus library
// and Mesa's software GL driver (which SDL's GL renderer uses under Xvfb). What they keep
// then looks leaked to LeakSanitizer; kept loaded, it stays reachable.
[[maybe_unused]] const bool kLibrariesKept = [] {
  for (const char* lib : {"libdbus-1.so.3", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                          "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
    // RTLD_NODELETE keeps the library mapped after its last handle is closed, so SDL's own
    // unloading later has no effect. The handle returned here is not needed.
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);  // a library that is not there is simply not kept
  }
  // The value has no meaning; it gives the constant something to hold, so that the loop runs
  // during start-up, before any test opens a window.
  return true;
}();

// Tests open the window with this as the visible size, so one window pixel is one game unit and
// conversion just flips y: window row 100 becomes 480 - 100 = 380.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kFrame = 1.0 / 60;
const Vec2 kButton{200, 300};  // centre, visible-size pixels, y up
// With its centre at 200, 300 the button covers x 140 to 260 and y 270 to 330. The touch tests
// press outside that area.
const Size kButtonSize{120, 60};

// What the stand-in game saw.
struct Seen {
  std::vector<std::string> lines;
  int clicks = 0;
  int backgrounds = 0;
  int foregrounds = 0;
  // Hands over the lines and leaves none behind, so each step of a test is compared with its own
  // input alone.
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
};
// Global because the layer's listeners and the application write to it without knowing the
// fixture. SetUp replaces it before each test.
Seen seen;

// Every byte is 255, which makes the picture opaque white, so a sprite's tint shows as the colour
// that was set.
Texture* solidTexture(int width, int height) {
  Image image(width, height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = 255;
  return Texture::createFromImage(image, "white");
}

// A picture with something in every pixel, drawn scaled (bilinear) as the backdrop.
Texture* gradientTexture() {
  Image image(160, 120);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Red runs from 0 to 255 across the width (159 * 255 / 159), green from 0 to 238 down the
      // height, and blue wraps around at 256. Neighbouring pixels differ, so a backdrop drawn out
      // of place or wrongly scaled shows up in a comparison.
      image.setPixel(x, y, Color4B{uint8_t(x * 255 / 159), uint8_t(y * 2), uint8_t((x * y) % 256), 255});
    }
  }
  return Texture::createFromImage(image, "gradient");
}

// Gives lines such as "began 0 100 380": phase, touch id, x, y. Whole coordinates print without
// decimals, and the tests compare the text exactly.
std::string touchLine(const char* phase, const Touch* touch) {
  std::ostringstream line;
  line << phase << ' ' << touch->getId() << ' ' << touch->getLocation().x << ' ' << touch->getLocation().y;
  return line.str();
}

// A backdrop, a button that turns green and tilts when clicked, a square moving every
// frame; every touch and key is written down.
class ClickLayer : public Layer {
 public:
  static ClickLayer* create() { return createObject<ClickLayer>(); }
  std::string className() const override { return "ClickLayer"; }

  bool init() override {
    if (!Layer::init()) return false;
    Sprite* backdrop = Sprite::createWithTexture(gradientTexture());
    backdrop->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    // Both factors are 4 (640 / 160 and 480 / 120), so the backdrop fills the window.
    backdrop->setScale(kWidth / 160.0f, kHeight / 120.0f);
    addChild(backdrop);

    Sprite* button = Sprite::createWithTexture(solidTexture(int(kButtonSize.width), int(kButtonSize.height)));
    button->setPosition(kButton);
    button->setColor(Color3B{220, 30, 30});
    addChild(button, 1);

    Sprite* mover = Sprite::createWithTexture(solidTexture(16, 16));
    mover->setColor(Color3B{30, 30, 220});
    mover->setPosition(20, 60);
    addChild(mover, 2);
    // Moves by 3 for each step, whatever time has passed, so the position depends on the number of
    // frames alone. The comparison with the headless run needs that. The name lets a test
    // unschedule the movement.
    schedule([mover](float) { mover->setPositionX(mover->getPositionX() + 3); }, "move");

    Rect box(kButton.x - kButtonSize.width / 2, kButton.y - kButtonSize.height / 2, kButtonSize.width,
             kButtonSize.height);
    SingleTouchListener* claim = SingleTouchListener::create();
    // Answers whether the touch began inside the button; a touch elsewhere is declined.
    claim->onTouchBegan = [box](Touch* touch, Event*) { return box.containsPoint(touch->getLocation()); };
    claim->onTouchEnded = [box, button](Touch* touch, Event*) {
      // A press that starts on the button but is released outside it is not a click.
      if (!box.containsPoint(touch->getLocation())) return;
      ++seen.clicks;
      button->setColor(Color3B{30, 200, 30});
      // Tilting the 120 x 60 button by 12 degrees makes it span about 130 x 84, so the part that
      // has to be drawn again is larger than the button was before the click.
      button->setRotation(12);
    };
    EventDispatcher::instance().addListener(claim, button);

    MultiTouchListener* all = MultiTouchListener::create();
    // Builds one callback for each phase. Keeping the bare pointer is enough, because the phases
    // passed in are string literals and last for the whole run.
    auto record = [](const char* phase) {
      return [phase](const std::vector<Touch*>& touches, Event*) {
        for (const Touch* touch : touches) seen.lines.push_back(touchLine(phase, touch));
      };
    };
    all->onTouchesBegan = record("began");
    all->onTouchesMoved = record("moved");
    all->onTouchesEnded = record("ended");
    all->onTouchesCancelled = record("cancelled");
    EventDispatcher::instance().addListener(all, this);

    KeyListener* keys = KeyListener::create();
    // Keys other than Back are written down too, so one that gets through by mistake appears in
    // the comparison instead of passing unnoticed.
    keys->onKeyPressed = [](KeyCode key, Event*) {
      seen.lines.push_back(key == KeyCode::Back ? "back-pressed" : "other-pressed");
    };
    keys->onKeyReleased = [](KeyCode key, Event*) {
      seen.lines.push_back(key == KeyCode::Back ? "back-released" : "other-released");
    };
    EventDispatcher::instance().addListener(keys, this);
    return true;
  }
};

class ProbeApplication : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    SceneRunner::instance().runWithScene(sceneWith<ClickLayer>());
    return true;
  }
  void applicationDidEnterBackground() override {
    ++seen.backgrounds;
    // Animation and scheduler are both halted here, and applicationWillEnterForeground has to undo
    // both.
    SceneRunner::instance().stopAnimation();
    SceneRunner::instance().pause();
  }
  void applicationWillEnterForeground() override {
    ++seen.foregrounds;
    SceneRunner::instance().startAnimation();
    SceneRunner::instance().resume();
  }
};

// Pixels that differ between two pictures, with the first one named.
std::string differences(const Image& a, const Image& b) {
  // Has to come first: the loop below reads both pictures at the coordinates of the first.
  if (a.width != b.width || a.height != b.height) {
    return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
           std::to_string(b.width) + "x" + std::to_string(b.height);
  }
  long count = 0;
  std::string first;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      Color4B p = a.pixel(x, y), q = b.pixel(x, y);
      if (p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) continue;
      // The count goes up for each differing pixel, while the text is made for the first one
      // alone. Channels are printed as int, since a byte would come out as a character.
      if (count++ == 0) {
        std::ostringstream text;
        text << " first at (" << x << "," << y << "): " << int(p.r) << "," << int(p.g) << "," << int(p.b) << ","
             << int(p.a) << " vs " << int(q.r) << "," << int(q.g) << "," << int(q.b) << "," << int(q.a);
        first = text.str();
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ;" + first;
}

class SdlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    // One display serves the whole suite. If it cannot start, display_ stays null and the reason
    // is kept, and SetUp then skips each test instead of failing it.
    display_ = new sdl_test::XvfbDisplay();
    if (!display_->start(skipReason_)) {
      delete display_;
      display_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    if (!display_) GTEST_SKIP() << "the window tests need an X display: " << skipReason_;
    // Reached only when a display exists, because GTEST_SKIP returns from SetUp.
    seen = Seen{};
  }

  std::unique_ptr<SdlWindow> openWindow(std::optional<bool> online = {}) {
    // The seed is the one the headless run uses, so both draw the same game. Data goes to a
    // temporary folder, and an absent online value leaves connectivity to the configuration.
    WindowOptions options;
    options.visibleSize = Size(kWidth, kHeight);
    options.dataDirectory = data_.path();
    options.seed = 7;
    options.online = online;
    auto window = std::make_unique<SdlWindow>(options);
    EXPECT_TRUE(window->ok()) << (window->errors().empty() ? "" : window->errors().front());
    // The X pointer out of the window, so that only the test's own events move the mouse.
    SDL_WarpMouseGlobal(0, 0);
    // Takes in the motion that the warp may have caused before any game is there to see it.
    window->pumpEvents();
    return window;
  }

  // Opens the window with the stand-in game launched.
  std::unique_ptr<SdlWindow> openGame() {
    auto window = openWindow();
    // A window that failed to open is returned without a game; the caller's own check of ok() then
    // ends the test. The application belongs to the fixture, so it outlives the window a test
    // holds.
    if (window->ok()) {
      EXPECT_TRUE(window->launch(application_));
    }
    return window;
  }

  // Pushes one event and runs the frame that delivers it.
  void deliver(SdlWindow& window, SDL_Event event) {
    // SDL copies the event into its queue, so the address of a parameter is enough. pumpEvents
    // then collects it, and the step passes it on to the game.
    SDL_PushEvent(&event);
    window.pumpEvents();
    window.stepFrame(kFrame);
  }
  SDL_Event mouse(SdlWindow& window, Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                  Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union and motion and button events are laid out differently, so just the part
    // that fits the type is filled in.
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = SDL_GetWindowID(window.window());
      event.motion.which = which;
      event.motion.x = x;
      event.motion.y = y;
      event.motion.state = SDL_GetMouseState(nullptr, nullptr);
    } else {
      event.button.windowID = SDL_GetWindowID(window.window());
      event.button.which = which;
      event.button.button = button;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
    }
    return event;
  }
  // SDL gives finger positions as fractions of the window with y down. In this window 0.5, 0.25 is
  // pixel 320, 120, which the game sees as 320, 360.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  // SDL repeats the key-down event while a key is held and marks the copies with the repeat flag,
  // which a test can set here.
  static SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    return event;
  }
  static SDL_Event windowEvent(SdlWindow& window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window.window());
    event.window.event = what;
    return event;
  }

  static sdl_test::XvfbDisplay* display_;
  static std::string skipReason_;
  sdl_test::TempDirectory data_;
  ProbeApplication application_;
};

sdl_test::XvfbDisplay* SdlWindowTest::display_ = nullptr;
std::string SdlWindowTest::skipReason_;

TEST_F(SdlWindowTest, TheWindowShowsTheRenderersFrameAndTheHeadlessRunDrawsTheSame) {
  // Picture rows count from the top and the game's y from the bottom, so the button's centre at y
  // 300 lies in row 480 - 300 = 180. The mouse events use the same row.
  const int buttonX = int(kButton.x), buttonRow = kHeight - int(kButton.y);
  Image before, after;
  {
    auto window = openGame();
    ASSERT_TRUE(window->ok());
    for (int i = 0; i < 10; ++i) window->stepFrame(kFrame);
    // Fills the picture with what the window shows; lastDrawnFrame is the renderer's own frame, so
    // the two are obtained separately before they are compared.
    window->drawFrame(&before);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(differences(before, window->lastDrawnFrame()), "");

    deliver(*window, mouse(*window, SDL_MOUSEBUTTONDOWN, buttonX, buttonRow));
    deliver(*window, mouse(*window, SDL_MOUSEBUTTONUP, buttonX, buttonRow));
    for (int i = 0; i < 5; ++i) window->stepFrame(kFrame);
    window->drawFrame(&after);  // only the changed parts are drawn again and sent to the window
    EXPECT_EQ(differences(after, window->lastDrawnFrame()), "");
    EXPECT_EQ(seen.clicks, 1);
  }

  // The centre is sampled because the tilted button still covers it. The limits leave some room
  // around the tints 220, 30, 30 and 30, 200, 30.
  Color4B red = before.pixel(buttonX, buttonRow), green = after.pixel(buttonX, buttonRow);
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 60);
  EXPECT_GT(green.g, 180);
  EXPECT_LT(green.r, 60);

  // The window was destroyed at the end of the block above, so it and the harness do not use the
  // one SceneRunner at the same time.
  HeadlessOptions options;
  options.visibleSize = Size(kWidth, kHeight);
  options.seed = 7;
  Harness harness(options);
  ProbeApplication application;
  ASSERT_TRUE(harness.start(application));
  // The window ran 10 steps, one for the press, one for the release and 5 more. The headless run
  // has to come to the same total, or the moving square would stand 3 pixels off for each step of
  // difference.
  harness.frames(10);
  harness.tap(kButton);
  harness.frames(5);
  EXPECT_EQ(differences(after, captureScreen()), "");
}

// A frame is uploaded and shown only when some pixel changed or the window lost what it
// showed; otherwise the loop just keeps its pace.
TEST(SdlWindowFrames, OnlyAChangedFrameOrLostContentsIsPresented) {
  struct Case {
    // A PixelRect holds two corners, the second one exclusive: 3, 3, 3, 9 has width 3 - 3 = 0 and
    // so no pixels, while 10, 10, 12, 11 has two. One rectangle with pixels is enough to present
    // the frame.
    std::vector<PixelRect> damage;
    bool contentsLost;
    bool presented;
  };
  const Case cases[] = {
      {{}, false, false},
      {{PixelRect{3, 3, 3, 9}}, false, false},  // a rectangle with no pixels
      {{}, true, true},
      {{PixelRect{0, 0, 640, 480}}, false, true},
      {{PixelRect{3, 3, 3, 9}, PixelRect{10, 10, 12, 11}}, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdlWindow::presentsFrame(c.damage, c.contentsLost), c.presented)
        << c.damage.size() << " rectangles, contents lost " << c.contentsLost;
  }
}

TEST_F(SdlWindowTest, AStillSceneIsShownOnceAndAgainOnlyWhenSomethingChanges) {
  auto window = openGame();
  ASSERT_TRUE(window->ok());
  SceneRunner::instance().getRunningScene()->getLayer()->unschedule("move");  // nothing moves now
  // One step and one draw bring the window up to date after the movement is removed; the count
  // taken next is the base for the checks below.
  window->stepFrame(kFrame);
  window->drawFrame();
  const long shown = window->presentedFrames();
  EXPECT_GE(shown, 1);
  for (int i = 0; i < 10; ++i) {
    window->stepFrame(kFrame);
    window->drawFrame();
  }
  EXPECT_EQ(window->presentedFrames(), shown) << "a frame that changed nothing was shown again";

  // Nothing in the scene changes here, so the one extra presentation comes from the exposure
  // alone.
  deliver(*window, windowEvent(*window, SDL_WINDOWEVENT_EXPOSED));
  window->drawFrame();
  EXPECT_EQ(window->presentedFrames(), shown + 1) << "the window lost what it showed";

  const int buttonX = int(kButton.x), buttonRow = kHeight - int(kButton.y);
  // Press and release take two steps but are followed by a single draw, hence one more
  // presentation and not two.
  deliver(*window, mouse(*window, SDL_MOUSEBUTTONDOWN, buttonX, buttonRow));
  deliver(*window, mouse(*window, SDL_MOUSEBUTTONUP, buttonX, buttonRow));
  window->drawFrame();
  EXPECT_EQ(window->presentedFrames(), shown + 2) << "the clicked button changed colour";
  Image now;
  window->drawFrame(&now);
  EXPECT_GT(now.pixel(buttonX, buttonRow).g, 180);
}

// The frames run before the next one is drawn, by how late the window is: a machine that
// takes 100 ms to draw a frame still runs the game's six frames of it, so that the game's
// timings stay the wall clock's; only a stall longer than a quarter of a second loses time.
TEST(SdlWindowPacing, FramesDueFollowTheWallClockUpToAQuarterOfASecond) {
  struct Case {
    double behind;  // seconds past the time the next frame was due
    int due;
  };
  // From the due time on, the result is the whole frames behind plus one: 0.055 s is 3.3 frames,
  // so 4 are due, and 0.105 s is 6.3, so 7. Before the due time it is 0. The limit is 0.25 x 60 =
  // 15, which already applies at exactly 0.25 s, where the sum would be 16.
  const Case cases[] = {
      {-0.004, 0}, {0, 1},     {kFrame * 0.9, 1}, {kFrame * 1.1, 2}, {0.055, 4},
      {0.105, 7},  {0.205, 13}, {0.25, 15},       {1.0, 15},         {60.0, 15},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlWindow::framesDue(c.behind, kFrame), c.due) << c.behind << " s behind";
}

TEST_F(SdlWindowTest, AOneShotScheduledDuringInputWaitsUntilThatFrameHasBeenDrawn) {
  auto window = openGame();
  ASSERT_TRUE(window->ok());
  Layer* layer = SceneRunner::instance().getRunningScene()->getLayer();
  int fired = 0;
  MultiTouchListener* touches = MultiTouchListener::create();
  touches->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
    // With a delay of 0 the one-shot is due at the very next step, so the test turns on whether
    // the frame is drawn before that step.
    layer->scheduleOnce([&](float) { ++fired; }, 0, "afterTheTouch");
  };
  EventDispatcher::instance().addListener(touches, layer);

  // Behind by four frames when the click arrives: the catch-up ends with the frame that
  // took the click, that frame is drawn, and only then does the one-shot fire.
  SDL_Event down = mouse(*window, SDL_MOUSEBUTTONDOWN, 50, 50);
  // Not sent through deliver, which would run a frame of its own; here the click has to be waiting
  // when the catch-up starts.
  SDL_PushEvent(&down);
  window->pumpEvents();
  EXPECT_EQ(window->stepDueFrames(4, kFrame), 1);
  EXPECT_EQ(fired, 0);
  window->drawFrame();
  // The first of these steps fires the one-shot and the other three must not fire it again, so the
  // count ends at exactly 1.
  EXPECT_EQ(window->stepDueFrames(4, kFrame), 4) << "without input the catch-up runs every due frame";
  EXPECT_EQ(fired, 1);
  deliver(*window, mouse(*window, SDL_MOUSEBUTTONUP, 50, 50));
}

TEST_F(SdlWindowTest, TheMouseIsOneTouchAndEachFingerATouchOfItsOwn) {
  struct Step {
    SDL_Event event;
    std::vector<std::string> expected;
  };
  auto window = openGame();
  ASSERT_TRUE(window->ok());
  SdlWindow& w = *window;
  // The steps build on each other, so their order matters. The mouse is touch 0 and fingers take
  // the lowest free id from 1 up: finger 71 gets 1 and finger 72 gets 2, and once 71 is lifted,
  // finger 73 gets 1 again. Motion without a held button gives nothing, and so does a finger that
  // is no longer down.
  const Step steps[] = {
      {mouse(w, SDL_MOUSEMOTION, 10, 10), {}},
      {mouse(w, SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT), {}},
      {mouse(w, SDL_MOUSEBUTTONDOWN, 100, 100), {"began 0 100 380"}},
      {mouse(w, SDL_MOUSEBUTTONDOWN, 100, 100), {}},  // already down
      {mouse(w, SDL_MOUSEMOTION, 110, 120), {"moved 0 110 360"}},
      {mouse(w, SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_RIGHT), {}},
      {mouse(w, SDL_MOUSEBUTTONUP, 110, 120), {"ended 0 110 360"}},
      {mouse(w, SDL_MOUSEMOTION, 50, 50), {}},
      {mouse(w, SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},  // a finger's echo
      {finger(SDL_FINGERDOWN, 71, 0.25f, 0.5f), {"began 1 160 240"}},
      {finger(SDL_FINGERDOWN, 72, 0.5f, 0.25f), {"began 2 320 360"}},
      {finger(SDL_FINGERMOTION, 71, 0.5f, 0.5f), {"moved 1 320 240"}},
      {finger(SDL_FINGERUP, 71, 0.5f, 0.5f), {"ended 1 320 240"}},
      {finger(SDL_FINGERMOTION, 71, 0.1f, 0.1f), {}},  // gone
      {finger(SDL_FINGERDOWN, 73, 0.0f, 0.0f), {"began 1 0 480"}},  // the free id again
      {finger(SDL_FINGERUP, 72, 1.0f, 1.0f), {"ended 2 640 0"}},
      {finger(SDL_FINGERUP, 73, 0.0f, 0.0f), {"ended 1 0 480"}},
  };
  // Drops anything written down during launch, so that the first step is compared with its own
  // lines.
  seen.take();
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    deliver(w, steps[i].event);
    EXPECT_EQ(seen.take(), steps[i].expected) << "step " << i;
  }
}

TEST_F(SdlWindowTest, EscapeAndBackspaceAreTheBackKey) {
  struct Case {
    SDL_Event event;
    std::vector<std::string> expected;
  };
  // Each case starts from the keys as the one before left them: the repeat is sent while Escape is
  // still down. Keys that are not Back must leave no line at all, not even "other-pressed".
  const Case cases[] = {
      {key(SDL_KEYDOWN, SDLK_ESCAPE), {"back-pressed"}},
      {key(SDL_KEYDOWN, SDLK_ESCAPE, true), {}},  // held down: no repeats
      {key(SDL_KEYUP, SDLK_ESCAPE), {"back-released"}},
      {key(SDL_KEYDOWN, SDLK_BACKSPACE), {"back-pressed"}},
      {key(SDL_KEYUP, SDLK_BACKSPACE), {"back-released"}},
      {key(SDL_KEYDOWN, SDLK_a), {}},
      {key(SDL_KEYDOWN, SDLK_RETURN), {}},
  };
  auto window = openGame();
  ASSERT_TRUE(window->ok());
  seen.take();
  for (const Case& c : cases) {
    deliver(*window, c.event);
    EXPECT_EQ(seen.take(), c.expected) << SDL_GetKeyName(c.event.key.keysym.sym);
  }
}

TEST_F(SdlWindowTest, MinimisingAndRestoringAreBackgroundAndForeground) {
  auto window = openGame();
  ASSERT_TRUE(window->ok());
  SdlWindow& w = *window;
  // Held on purpose, so that minimising finds a touch that has begun and not ended.
  deliver(w, mouse(w, SDL_MOUSEBUTTONDOWN, 100, 100));
  seen.take();

  deliver(w, windowEvent(w, SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_EQ(seen.backgrounds, 1);
  EXPECT_TRUE(w.inBackground());
  EXPECT_EQ(seen.take(), std::vector<std::string>{"cancelled 0 100 380"}) << "the held touch ends with the window";
  // A second notice must not be counted again. The release and the Escape sent now are dropped and
  // not saved up, which the check after restoring confirms.
  deliver(w, windowEvent(w, SDL_WINDOWEVENT_MINIMIZED));
  deliver(w, mouse(w, SDL_MOUSEBUTTONUP, 100, 100));
  deliver(w, key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_EQ(seen.backgrounds, 1);
  EXPECT_EQ(seen.foregrounds, 0);

  deliver(w, windowEvent(w, SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(seen.foregrounds, 1);
  EXPECT_FALSE(w.inBackground());
  EXPECT_TRUE(seen.take().empty()) << "nothing pressed in the background arrives afterwards";
  // Restoring a window that is already in the foreground must not resume the game a second time.
  deliver(w, windowEvent(w, SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(seen.foregrounds, 1);
}

TEST_F(SdlWindowTest, ClosingTheWindowOrEndingTheGameEndsTheRun) {
  struct Case {
    const char* name;
    std::function<void(SdlWindow&)> end;
  };
  const Case cases[] = {
      {"window closed", [](SdlWindow& w) { SDL_Event e = windowEvent(w, SDL_WINDOWEVENT_CLOSE); SDL_PushEvent(&e); }},
      {"quit", [](SdlWindow&) { SDL_Event e{}; e.type = SDL_QUIT; SDL_PushEvent(&e); }},
      {"game ended the runner", [](SdlWindow&) { SceneRunner::instance().end(); }},
      {"host ended the application from its thread",
       [](SdlWindow&) { std::thread([] { requestApplicationEnd(); }).join(); }},
  };
  for (const Case& c : cases) {
    // A fresh window for each case also shows that a new game can start after the shared
    // SceneRunner was ended by an earlier one.
    auto window = openGame();
    ASSERT_TRUE(window->ok());
    EXPECT_FALSE(window->ended()) << c.name;
    c.end(*window);
    // The request was made before run begins, so run has to notice it from the queue or the state
    // it finds. If it missed one, it would not return and the test would hang here.
    EXPECT_EQ(window->run(), 0) << c.name;  // returns instead of running on
    EXPECT_TRUE(window->ended()) << c.name;
  }
}

TEST_F(SdlWindowTest, TheWindowInstallsRealTimeSoundAndTheDesktopHost) {
  struct Case {
    std::optional<bool> online;
    std::string webService;
    bool connected;
  };
  // An online value decides by itself: false stays offline although a web service is configured.
  // Without one, the configured service decides.
  const Case cases[] = {
      {true, "", true},
      {false, "https://service.example.com", false},
      {std::nullopt, "", false},
      {std::nullopt, "https://service.example.com", true},
  };
  for (const Case& c : cases) {
    std::string configFile = data_.file("config.txt");
    { std::ofstream(configFile) << "webservice.host = " << c.webService << "\n"; }
    WindowOptions options;
    options.visibleSize = Size(kWidth, kHeight);
    options.dataDirectory = data_.path();
    options.configFile = configFile;
    options.online = c.online;
    // No game is launched here; constructing the window is enough to install its services.
    SdlWindow window(options);
    ASSERT_TRUE(window.ok());
    // The signature "()Z" stands for a method without arguments that returns a boolean. Comparing
    // with an optional keeps a missing answer apart from false.
    EXPECT_EQ(HostBridge::callStatic(config().get(config_keys::kHostActivityClass), "isConnected", "()Z"),
              std::optional<bool>(c.connected))
        << c.webService;
    EXPECT_EQ(wallClock().mode(), WallClock::Mode::RealTime);
    // Compares addresses, so the global player has to be the window's own object and not just one
    // like it.
    EXPECT_EQ(&audio(), &window.audio());
    EXPECT_TRUE(window.audio().hasDevice());
    EXPECT_EQ(SceneRunner::instance().getVisibleSize().width, kWidth);
  }
  EXPECT_FALSE(HostBridge::hasMethod(config().get(config_keys::kHostActivityClass), "isConnected", "()Z"))
      << "the host goes with the window";
}

TEST(ConnectivityOptionTest, TheLastOfOnlineAndOfflineCounts) {
  struct Case {
    std::vector<const char*> argv;
    std::optional<bool> expected;
  };
  // The first entry is the program's name. In the last case --size and its value are passed over,
  // and the later --offline replaces --online. With neither option the result is nullopt, which is
  // different from false and leaves the decision to the configuration.
  const Case cases[] = {
      {{"foodcarts"}, std::nullopt},
      {{"foodcarts", "--online"}, true},
      {{"foodcarts", "--offline"}, false},
      {{"foodcarts", "--online", "--size", "800x600", "--offline"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(connectivityOption(int(c.argv.size()), c.argv.data()), c.expected);
  }
}

}  // namespace
}  // namespace platform
