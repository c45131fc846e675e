// From launch to a cart, played as a player would: the loading screen, the home screen's
// intro, Play, the cart selection screen's drag, a cart tap, and back home.

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "main/GameScenes.h"
#include "platform/driver/Harness.h"
#include "platform/ui/ImageButton.h"
#include "screens/LevelSelect.h"
#include "screens/Splash.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScreenTestSupport.h"

using namespace platform;
using namespace screen_test;

namespace {

// The whole game's scenes, as the program registers them.
class HomeToCarts : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    registerGameScenes();
  }
};

HeadlessOptions english() {
  HeadlessOptions options;
  options.language = "en";
  return options;
}

TEST_F(HomeToCarts, FromLaunchThroughTheIntroAndPlayToTheBurgerCart) {
  Harness h(english());
  AppDelegate app;
  registerStandIn("Burger_Level1");  // until the burger cart is in the build
  ASSERT_TRUE(h.start(app.application()));

  EXPECT_EQ(h.sceneName(), "LoadingScreen");
  h.wait(3.6);
  ASSERT_EQ(h.sceneName(), "Splash");

  // The intro takes no tap.
  h.wait(6);
  h.tap({512, 340});
  h.wait(1.5);
  EXPECT_EQ(h.sceneName(), "Splash");

  h.wait(6.5);  // the intro has played
  Splash* home = runningScreen<Splash>();
  ASSERT_TRUE(home && home->isIntroFinished());
  h.tap(onScreen(home->playSprite()));
  h.wait(0.9);
  EXPECT_EQ(h.sceneName(), "Splash");
  h.wait(0.15);
  ASSERT_EQ(h.sceneName(), "LevelSelect");
  EXPECT_EQ(LevelNumber, 0);

  // A drag to the left scrolls the carts until the burger cart is in view.
  LevelSelect* carts = runningScreen<LevelSelect>();
  ImageButton* burger = carts->cartButton(2);
  const float startX = onScreen(burger).x;
  h.drag({1000, 600}, {100, 600}, 1.0, 90);
  EXPECT_FLOAT_EQ(onScreen(burger).x, startX - 90 * 20) << "90 move events, 20 pixels each";
  ASSERT_GT(onScreen(burger).x, 100);
  ASSERT_LT(onScreen(burger).x, 924);

  h.tap(onScreen(burger));
  EXPECT_EQ(FoodIndex, 2);
  EXPECT_EQ(LevelNumber, 21);
  h.wait(1.15);
  EXPECT_EQ(h.sceneName(), "LevelSelect");
  h.wait(0.1);
  EXPECT_EQ(h.sceneName(), "Burger_Level1");
  ASSERT_EQ(standInCreations().size(), 1u);
  EXPECT_EQ(standInCreations().front().levelNumber, 21);
  EXPECT_EQ(standInCreations().front().indexScene, 1);
}

// The splash picture's 3 s, then the home screen, made as the 0.5 s fade begins, plays its
// 13.5 s intro during and after the fade: a player can first use it 16.5 s after launch.
TEST_F(HomeToCarts, TheHomeScreenTakesTouchesSixteenAndAHalfSecondsAfterLaunch) {
  Harness h(english());
  AppDelegate app;
  ASSERT_TRUE(h.start(app.application()));
  h.wait(3.05);
  Splash* home = runningScreen<Splash>();
  ASSERT_NE(home, nullptr);
  h.wait(16.45 - 3.05);
  EXPECT_FALSE(home->isTouchOn());
  h.pressBack();
  EXPECT_EQ(AlertIndexEx, 0) << "no exit popup during the intro";
  h.wait(0.1);
  EXPECT_TRUE(home->isIntroFinished());
  EXPECT_TRUE(home->isTouchOn());
  h.tap(onScreen(home->playSprite()));
  h.wait(1.05);
  EXPECT_EQ(h.sceneName(), "LevelSelect") << "about 17.6 s after launch";
}

TEST_F(HomeToCarts, TheBackKeyReturnsFromTheCartsToAHomeScreenThatAsksForAnInterstitial) {
  Harness h(english());
  AppDelegate app;
  ASSERT_TRUE(h.start(app.application()));
  h.wait(3.6 + Splash::kIntroSeconds);
  EXPECT_EQ(countOf(h.hostCalls(), "loadChartboost"), 0u) << "the first visit tries the poster";
  h.tap(onScreen(runningScreen<Splash>()->playSprite()));
  h.wait(1.1);
  ASSERT_EQ(h.sceneName(), "LevelSelect");

  h.pressBack();
  h.wait(0.3);
  ASSERT_EQ(h.sceneName(), "Splash");
  EXPECT_EQ(indexScene, 0);
  EXPECT_EQ(countOf(h.hostCalls(), "host-call loadChartboost"), 1u) << "the second visit";
  EXPECT_FALSE(runningScreen<Splash>()->isIntroFinished()) << "every visit plays the intro";
}

}  // namespace
