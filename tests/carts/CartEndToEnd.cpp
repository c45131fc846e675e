#include "tests/carts/CartEndToEnd.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "main/GameScenes.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "screens/LevelSelect.h"
#include "screens/Splash.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::middleOf;
using test_support::runningScreen;

namespace cart_test {

namespace {
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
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
  std::filesystem::remove_all(shots_);
  std::filesystem::create_directories(shots_);
  HeadlessOptions options;
  options.visibleSize = visible;
  options.language = "en";
  options.seed = 3;
  harness_ = std::make_unique<Harness>(options);
}

void CartEndToEnd::TearDown() {
  harness_.reset();
  clearSceneRegistry();
  resetGlobals();
}

carts::CookingScene* CartEndToEnd::scene() const { return runningScreen<carts::CookingScene>(); }

RingAlertExtra* CartEndToEnd::popup() const {
  RingAlertExtra* last = nullptr;
  if (!scene()) return nullptr;
  for (Node* child : scene()->getChildren()) {
    if (auto* found = dynamic_cast<RingAlertExtra*>(child)) last = found;
  }
  return last;
}

void CartEndToEnd::photograph(const std::string& name) {
  std::string error;
  EXPECT_TRUE(h().screenshot((shots_ / (twoDigits(++shotCount_) + "_" + name + ".png")).string(), &error)) << error;
}

bool CartEndToEnd::waitForScene(const std::string& name, double limit) {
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
    if (scene()->nextButton()->isVisible() && scene()->isTouchOn()) return true;
    h().frames(1);
  }
  return false;
}

void CartEndToEnd::path(const std::vector<Vec2>& points, double legSeconds, int steps) {
  h().down(points.front());
  const int frames = std::max(1, int(legSeconds * 60 / steps));
  for (std::size_t leg = 1; leg < points.size(); ++leg) {
    for (int i = 1; i <= steps; ++i) {
      h().move(points[leg - 1] + (points[leg] - points[leg - 1]) * (float(i) / float(steps)));
      if (frames > 1) h().frames(frames - 1);
    }
  }
  h().up(points.back());
}

void CartEndToEnd::leaveFor(const char* nextScene) {
  ASSERT_TRUE(waitForNext()) << h().sceneName() << " never offered Next";
  photograph(h().sceneName() + "_done");
  h().tap(middleOf(scene()->nextButton()));
  ASSERT_TRUE(waitForScene(nextScene, 8)) << "Next did not lead to " << nextScene;
  h().wait(kFadeSeconds);
  photograph(nextScene);
}

void CartEndToEnd::launchToTheCart(int tag, const char* firstScene) {
  ASSERT_EQ(h().sceneName(), "LoadingScreen");
  photograph("LoadingScreen");
  ASSERT_TRUE(waitForScene("Splash", 4));
  h().wait(Splash::kIntroSeconds + 0.2);
  Splash* home = runningScreen<Splash>();
  ASSERT_TRUE(home && home->isIntroFinished());
  photograph("Splash");
  h().tap(middleOf(home->playSprite()));
  ASSERT_TRUE(waitForScene("LevelSelect", 2));
  h().frames(1);
  photograph("LevelSelect");

  // The carts are dragged to the left until the cart is in view, then tapped.
  LevelSelect* carts = runningScreen<LevelSelect>();
  ImageButton* cart = carts->cartButton(tag);
  const float width = GetParam().width, y = 600 * sy();
  for (int n = 0; n < 20 && middleOf(cart).x > width - 150; ++n) h().drag({width - 24, y}, {100, y}, 0.3, 10);
  ASSERT_GT(middleOf(cart).x, 100);
  ASSERT_LT(middleOf(cart).x, width - 100);
  h().wait(0.3);
  h().tap(middleOf(cart));
  EXPECT_EQ(FoodIndex, tag);
  ASSERT_TRUE(waitForScene(firstScene, 2));
  h().wait(kFadeSeconds);
  photograph(firstScene);
}

}  // namespace cart_test
