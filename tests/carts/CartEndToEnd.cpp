/*
 * Plays a cart from launch to the last screen as a player would, and writes the play down as it
 * goes. launchToTheCart gets from the loading screen to the cart's first scene, leaveFor moves
 * from scene to scene, and homeFromTheLastScreen ends the visit. Each input passes through
 * recorded(), which puts the frames passed since the last line before it, so the script keeps the
 * timing. The steps assert on what they wait for, but a failed assertion leaves only the helper it
 * is in, not the calling test.
 */
#include "tests/carts/CartEndToEnd.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "main/GameScenes.h"
#include "platform/core/SceneRunner.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "screens/LevelSelect.h"
#include "screens/Splash.h"
#include "tests/carts/frame/VideoOfferSupport.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::middleOf;
using test_support::runningScreen;

namespace cart_test {

namespace {
// Pads the photograph numbers so that file names sort in the order taken: 7 gives "07", 12 gives
// "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
uint64_t frameNow() { return SceneRunner::instance().getFrameCount(); }
// A number as the driver script writes it.
std::string number(double value) {
  char text[32];
  // Nine significant digits are enough to bring a float back exactly, while a double such as 0.3
  // is still written as "0.3".
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}
std::string point(Vec2 at) { return number(at.x) + " " + number(at.y); }
}  // namespace

std::string endToEndScreenName(const ::testing::TestParamInfo<Size>& info) {
  return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
}

void CartEndToEnd::SetUp() {
  resetGlobals();
  clearSceneRegistry();
  registerGameScenes();
  const Size visible = GetParam();
  screen_.visible = visible;
  shots_ = std::filesystem::path(FC_BINARY_DIR) / "screenshots" / shotsFolder_ /
           (std::to_string(int(visible.width)) + "x" + std::to_string(int(visible.height)));
  // Emptied first, so photographs from an earlier run do not mix with the new ones.
  std::filesystem::remove_all(shots_);
  std::filesystem::create_directories(shots_);
  HeadlessOptions options;
  options.visibleSize = visible;
  options.language = "en";
  options.seed = 3;
  harness_ = std::make_unique<Harness>(options);
}

void CartEndToEnd::TearDown() {
  // TearDown also runs after a failed test, so the script up to the failure is kept.
  std::ofstream(shots_ / "play.txt") << [this] {
    std::string text;
    for (const std::string& line : script_) text += line + "\n";
    return text;
  }();
  // The game goes before the registry and globals it ran with are cleared.
  harness_.reset();
  clearSceneRegistry();
  resetGlobals();
}

carts::CookingScene* CartEndToEnd::scene() const { return runningScreen<carts::CookingScene>(); }

RingAlertExtra* CartEndToEnd::popup() const {
  RingAlertExtra* last = nullptr;
  if (!scene()) return nullptr;
  for (Node* child : scene()->getChildren()) {
    // No break here: a later child replaces an earlier one, so the last popup wins.
    if (auto* found = dynamic_cast<RingAlertExtra*>(child)) last = found;
  }
  return last;
}

void CartEndToEnd::photograph(const std::string& name) {
  std::string error;
  EXPECT_TRUE(h().screenshot((shots_ / (twoDigits(++shotCount_) + "_" + name + ".png")).string(), &error)) << error;
}

bool CartEndToEnd::waitForScene(const std::string& name, double limit) {
  // Seconds are turned into frames at 60 a second: a limit of 3 gives up to 180 frames, with one
  // more look after the last.
  for (int n = 0; n < int(limit * 60); ++n) {
    if (h().sceneName() == name) return true;
    h().frames(1);
  }
  return h().sceneName() == name;
}

bool CartEndToEnd::waitForTouch(double limit) {
  for (int n = 0; n < int(limit * 60); ++n) {
    if (scene() && scene()->isTouchOn()) return true;
    h().frames(1);
  }
  return scene() && scene()->isTouchOn();
}

bool CartEndToEnd::waitForNext(double limit) {
  for (int n = 0; n < int(limit * 60); ++n) {
    // Needs a cooking scene to be running, as scene() is used without a null test.
    if (scene()->nextButton()->isVisible() && scene()->isTouchOn()) return true;
    h().frames(1);
  }
  return false;
}

void CartEndToEnd::record(const std::string& line) {
  if (script_.empty()) recordedTo_ = frameNow();  // the play starts where it is first written
  // With recordedTo_ at 100 and the current frame at 130, "frames 30" goes in before the line;
  // when no frame has passed, nothing does.
  if (frameNow() > recordedTo_) script_.push_back("frames " + std::to_string(frameNow() - recordedTo_));
  script_.push_back(line);
}

void CartEndToEnd::note(const std::string& line) {
  record(line);
  recordedTo_ = frameNow();
}

void CartEndToEnd::recorded(const std::string& line, const std::function<void()>& input) {
  // Written before the input is made, because an input such as a drag can run frames itself. Those
  // belong to its own line, so recordedTo_ is moved on afterwards and they are not counted again.
  record(line);
  input();
  recordedTo_ = frameNow();
}

void CartEndToEnd::tap(Vec2 at) {
  recorded("tap " + point(at), [&] { h().tap(at); });
}
void CartEndToEnd::down(Vec2 at) {
  recorded("down " + point(at), [&] { h().down(at); });
}
void CartEndToEnd::move(Vec2 to) {
  recorded("move " + point(to), [&] { h().move(to); });
}
void CartEndToEnd::up(Vec2 at) {
  recorded("up " + point(at), [&] { h().up(at); });
}
void CartEndToEnd::drag(Vec2 from, Vec2 to, double seconds, int steps) {
  recorded("drag " + point(from) + " " + point(to) + " " + number(seconds) + " " + std::to_string(steps),
           [&] { h().drag(from, to, seconds, steps); });
}

void CartEndToEnd::path(const std::vector<Vec2>& points, double legSeconds, int steps) {
  // The list must not be empty. A single point gives a down and an up with no move between.
  down(points.front());
  // With the defaults, 0.3 s is 18 frames, and 18 / 8 is cut to 2 frames a step. One is left to
  // the move itself, so the loop adds just one more.
  const int frames = std::max(1, int(legSeconds * 60 / steps));
  for (std::size_t leg = 1; leg < points.size(); ++leg) {
    for (int i = 1; i <= steps; ++i) {
      move(points[leg - 1] + (points[leg] - points[leg - 1]) * (float(i) / float(steps)));
      if (frames > 1) h().frames(frames - 1);
    }
  }
  up(points.back());
}

void CartEndToEnd::leaveFor(const char* nextScene) {
  ASSERT_TRUE(waitForNext()) << h().sceneName() << " never offered Next";
  // Taken before the tap, while the finished scene is still on screen.
  photograph(h().sceneName() + "_done");
  tap(middleOf(scene()->nextButton()));
  ASSERT_TRUE(waitForScene(nextScene, 8)) << "Next did not lead to " << nextScene;
  // The fade is over before the note, so its frames stand in the script ahead of the expect line.
  h().wait(kFadeSeconds);
  note("expect scene " + std::string(nextScene));
  photograph(nextScene);
}

void CartEndToEnd::launchToTheCart(int tag, const char* firstScene) {
  ASSERT_EQ(h().sceneName(), "LoadingScreen");
  note("expect scene LoadingScreen");
  photograph("LoadingScreen");
  ASSERT_TRUE(waitForScene("Splash", 4));
  h().wait(Splash::kIntroSeconds + 0.2);
  Splash* home = runningScreen<Splash>();
  ASSERT_TRUE(home && home->isIntroFinished());
  note("expect scene Splash");
  photograph("Splash");
  tap(middleOf(home->playSprite()));
  ASSERT_TRUE(waitForScene("LevelSelect", 2));
  h().frames(1);
  note("expect scene LevelSelect");
  photograph("LevelSelect");

  // The carts are dragged to the left until the cart is in view, then tapped.
  LevelSelect* carts = runningScreen<LevelSelect>();
  ImageButton* cart = carts->cartButton(tag);
  const float width = GetParam().width, y = 600 * sy();
  // At a width of 1280 each drag goes from 1256 to 100, and dragging stops once the cart's middle
  // is at 1130 or less. The count of 20 ends the loop if the cart never gets there; the assertions
  // below then decide.
  for (int n = 0; n < 20 && middleOf(cart).x > width - 150; ++n) drag({width - 24, y}, {100, y}, 0.3, 10);
  // Its middle well on the screen, where it is tapped (the last cart, the nachos, stops
  // short of that when the backdrop reaches its end).
  ASSERT_GT(middleOf(cart).x, 100);
  ASSERT_LT(middleOf(cart).x, width - 50);
  h().wait(0.3);
  tap(middleOf(cart));
  // Checked straight after the tap, before the wait for the cart's first scene.
  EXPECT_EQ(FoodIndex, tag);
  ASSERT_TRUE(waitForScene(firstScene, 2));
  h().wait(kFadeSeconds);
  note("expect scene " + std::string(firstScene));
  photograph(firstScene);
}

void CartEndToEnd::homeFromTheLastScreen(const std::string& photo) {
  h().wait(0.5);
  // Asserted, because the next line dereferences the popup.
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupLastScreen);
  EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
  h().wait(1.6);  // the card's way in
  photograph(photo);
  platform::Sprite* home = popupButton(popup(), "BT_Home.png");
  ASSERT_NE(home, nullptr);
  tap(middleOf(home));
  ASSERT_TRUE(waitForScene("LevelSelect", 3)) << "Home leads back to the cart selection";
  h().frames(1);
  note("expect scene LevelSelect");
}

}  // namespace cart_test
