#pragma once
// What every cart's end-to-end test stands on: the game launched with every scene registered
// (main/GameScenes.cpp), played through the headless harness at a screen size of the test's
// parameter, from the loading screen, the home screen's intro and Play to the cart selection
// screen's cart; the finger paths and waits a player's play needs; and a photograph of each
// scene in the build folder (screenshots/<cart>/WxH/) for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "carts/frame/CookingScene.h"
#include "main/GameScenes.h"
#include "platform/driver/Harness.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "screens/LevelSelect.h"
#include "screens/Splash.h"
#include "tests/app/KeptHostClass.h"
#include "tests/support/DesignScreen.h"
#include "tests/support/SceneTestSupport.h"

namespace cart_test {

class CartEndToEnd : public ::testing::TestWithParam<platform::Size> {
 protected:
  // A scene switch fades for 0.25 s; a photograph waits until the new scene is all there is.
  static constexpr double kFadeSeconds = 0.3;

  explicit CartEndToEnd(std::string cart) : cart_(std::move(cart)) {}

  void SetUp() override {
    resetGlobals();
    clearSceneRegistry();
    registerGameScenes();
    const platform::Size visible = GetParam();
    screen_.visible = visible;
    shots_ = std::filesystem::path(FC_BINARY_DIR) / "screenshots" / cart_ /
             (std::to_string(int(visible.width)) + "x" + std::to_string(int(visible.height)));
    std::filesystem::remove_all(shots_);
    std::filesystem::create_directories(shots_);
    platform::HeadlessOptions options;
    options.visibleSize = visible;
    options.language = "en";
    options.seed = 3;
    harness_ = std::make_unique<platform::Harness>(options);
  }
  void TearDown() override {
    harness_.reset();
    clearSceneRegistry();
    resetGlobals();
  }

  platform::Harness& h() { return *harness_; }
  float sx() const { return screen_.sx(); }
  float sy() const { return screen_.sy(); }
  float minScale() const { return screen_.minScale(); }
  // The scenes' ways of writing places: (x·sx, y·sy), and (x·min + (sx − min)·c, y·sy) of a
  // group centred about the design x c (the work area: c = 512).
  platform::Vec2 design(float x, float y) const { return screen_.onScreen(platform::Vec2(x, y)); }
  platform::Vec2 centred(float x, float y, float c) const {
    return platform::Vec2(x * minScale() + c * (sx() - minScale()), y * sy());
  }
  platform::Vec2 work(float x, float y) const { return centred(x, y, 512); }

  carts::CookingScene* scene() const { return test_support::runningScreen<carts::CookingScene>(); }
  platform::Node* named(const char* name) const { return scene()->named(name); }
  static platform::Vec2 middleOf(const platform::Node* node) { return test_support::middleOf(node); }

  void photograph(const std::string& name) {
    std::string error;
    const std::string number = (shotCount_ < 9 ? "0" : "") + std::to_string(shotCount_ + 1);
    ++shotCount_;
    EXPECT_TRUE(h().screenshot((shots_ / (number + "_" + name + ".png")).string(), &error)) << error;
  }

  // Frames until the scene of that class runs (false after `limit` seconds).
  bool waitForScene(const std::string& name, double limit = 3) {
    for (int n = 0; n < int(limit * 60); ++n) {
      if (h().sceneName() == name) return true;
      h().frames(1);
    }
    return h().sceneName() == name;
  }
  // Frames until the cooking scene's touch listener is on.
  bool waitForTouch(double limit = 12) {
    for (int n = 0; n < int(limit * 60); ++n) {
      if (scene() && scene()->isTouchOn()) return true;
      h().frames(1);
    }
    return scene() && scene()->isTouchOn();
  }
  // Next shown and touch on: the scene is done.
  bool waitForNext(double limit = 6) {
    for (int n = 0; n < int(limit * 60); ++n) {
      if (scene()->nextButton()->isVisible() && scene()->isTouchOn()) return true;
      h().frames(1);
    }
    return false;
  }
  // Down at the first point, moves along each leg, up at the last.
  void path(const std::vector<platform::Vec2>& points, double legSeconds = 0.3, int steps = 8) {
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
  // Next tapped once the scene is done; the next scene of the cart opens.
  void leaveFor(const char* nextScene) {
    ASSERT_TRUE(waitForNext()) << h().sceneName() << " never offered Next";
    photograph(h().sceneName() + "_done");
    h().tap(middleOf(scene()->nextButton()));
    ASSERT_TRUE(waitForScene(nextScene, 8)) << "Next did not lead to " << nextScene;
    h().wait(kFadeSeconds);
    photograph(nextScene);
  }
  // The last popup layer on the running scene, or null.
  RingAlertExtra* lastPopup() const {
    RingAlertExtra* popup = nullptr;
    for (platform::Node* child : scene()->getChildren()) {
      if (auto* found = dynamic_cast<RingAlertExtra*>(child)) popup = found;
    }
    return popup;
  }

  // From the loading screen through the home screen's intro and Play to the cart selection
  // screen, whose carts are dragged to the left until the cart of `cartTag` is in view; its
  // tap opens `firstScene`.
  void launchToTheCart(int cartTag, const char* firstScene) {
    ASSERT_EQ(h().sceneName(), "LoadingScreen");
    photograph("LoadingScreen");
    ASSERT_TRUE(waitForScene("Splash", 4));
    h().wait(Splash::kIntroSeconds + 0.2);
    Splash* home = test_support::runningScreen<Splash>();
    ASSERT_TRUE(home && home->isIntroFinished());
    photograph("Splash");
    h().tap(middleOf(home->playSprite()));
    ASSERT_TRUE(waitForScene("LevelSelect", 2));
    h().frames(1);
    photograph("LevelSelect");

    LevelSelect* carts = test_support::runningScreen<LevelSelect>();
    platform::ImageButton* cart = carts->cartButton(cartTag);
    const float width = GetParam().width, y = 600 * sy();
    for (int n = 0; n < 20 && middleOf(cart).x > width - 150; ++n) h().drag({width - 24, y}, {100, y}, 0.3, 10);
    ASSERT_GT(middleOf(cart).x, 100);
    ASSERT_LT(middleOf(cart).x, width - 100);
    h().wait(0.3);
    h().tap(middleOf(cart));
    ASSERT_TRUE(waitForScene(firstScene, 2));
    h().wait(kFadeSeconds);
    photograph(firstScene);
  }

 private:
  std::string cart_;
  std::unique_ptr<platform::Harness> harness_;
  test_support::DesignScreen screen_;
  KeptHostClass hostClass_;  // the host configuration the game applies, put back after the test
  std::filesystem::path shots_;
  int shotCount_ = 0;
};

}  // namespace cart_test
