// The pizza cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's pizza cart, then the showcase, the
// dough, the rolling with its direct fade into the oil, sauce and cheese scene, and that
// scene's Next. Each scene is photographed into the build folder (screenshots/pizza_cart/WxH/).
// At the design size and on a wide screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "carts/pizza/Pizza_Level3_1.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/ui/Menu.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/carts/CartTestSupport.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::middleOf;

namespace {

const char* const kPizzaScenes[] = {"Pizza_Level1", "Pizza_Level2", "Pizza_Level3", "Pizza_Level3_1"};

class PizzaCartEndToEnd : public cart_test::CartEndToEnd {
 protected:
  PizzaCartEndToEnd() : CartEndToEnd("pizza_cart") {}

  int step() const { return scene()->stepCounter(); }

  // Pizza_Level2: flour, water, three spoonfuls, then the mixer stirs until it leaves.
  void makeDough() {
    const Vec2 bowl = work(515, 409);
    auto spoonFinger = [this](Vec2 probe) { return probe + Vec2(60 * sx(), 40 * sy()); };
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE("ingredient " + std::to_string(k));
      ASSERT_TRUE(waitForTouch());
      if (k < 2) {
        path({middleOf(named(k == 0 ? "flourPack" : "jug")), bowl});
      } else {
        path({middleOf(named("spoon")), spoonFinger(design(675, 626)), spoonFinger(bowl)});
      }
      ASSERT_EQ(step(), k + 1);
    }
    ASSERT_TRUE(waitForTouch());
    h().wait(1);
    const Vec2 stir = work(530, 250) + Vec2(90 * sx(), 240 * sy());
    h().down(middleOf(named("mixer")));
    for (int n = 0; n < 900 && step() < 14; ++n) h().move(stir + Vec2(n % 2 ? 10.f : -10.f, 0));
    h().up(stir);
    ASSERT_EQ(step(), 14);
  }

  // Pizza_Level3: the pin rolled over the dough until its 15th stroke, then the fade.
  void rollDough() {
    for (int n = 0; n < 20 * 60 && step() < 3; ++n) h().frames(1);
    ASSERT_TRUE(waitForTouch());
    photograph("Pizza_Level3_pin");
    h().down(middleOf(named("pin")));
    for (int n = 0; n < 600 && scene()->pickedTool() != -1; ++n) h().move(design(n % 2 ? 548.f : 488.f, 284));
    h().up(design(518, 284));
    ASSERT_EQ(step(), 3);
    ASSERT_TRUE(TextureCache::instance().contains("pizza_flour_spoon.png"));
    ASSERT_TRUE(waitForScene("Pizza_Level3_1", 6)) << "the rolled dough fades into the oil scene";
    EXPECT_TRUE(SceneRunner::instance().isFading());
    EXPECT_EQ(LevelNumber, 33);
    EXPECT_EQ(indexScene, 1);
    EXPECT_TRUE(TextureCache::instance().contains("pizza_flour_spoon.png")) << "nothing purged";
    h().wait(kFadeSeconds);
    photograph("Pizza_Level3_1");
  }

  // Pizza_Level3_1: oil and sauce over all 56 points, the grater and the cheese.
  void topWithOilSauceAndCheese() {
    auto* oil = test_support::runningScreen<Pizza_Level3_1>();
    ASSERT_NE(oil, nullptr);
    for (int coat = 1; coat <= 2; ++coat) {
      SCOPED_TRACE("coat " + std::to_string(coat));
      ASSERT_TRUE(waitForTouch());
      ASSERT_EQ(step(), coat);
      h().down(middleOf(named("applier")));
      const Vec2 trail((coat == 1 ? 20 : 40) * sx(), 30 * sy());
      for (Sprite* point : oil->coveragePoints()) h().move(point->getPosition() + trail);
      if (coat == 1) photograph("Pizza_Level3_1_oil");
      h().up(oil->coveragePoints().back()->getPosition() + trail);
    }
    ASSERT_TRUE(waitForTouch());
    ASSERT_EQ(step(), 3);
    path({middleOf(named("grater")), design(610, 333)});
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("cheeseBlock")), design(610, 333)});
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, PizzaCartEndToEnd, ::testing::ValuesIn(cart_test::kScreens), cart_test::screenName);

TEST_P(PizzaCartEndToEnd, FromLaunchThroughTheDoughTheRollingAndTheToppingOfThePizza) {
  AppDelegate app;
  ASSERT_TRUE(h().start(app.application()));
  for (const char* name : kPizzaScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheCart(1, "Pizza_Level1"));
  EXPECT_EQ(FoodIndex, 1);
  EXPECT_EQ(LevelNumber, 31);
  ASSERT_NO_FATAL_FAILURE(leaveFor("Pizza_Level2"));
  EXPECT_EQ(LevelNumber, 31);
  ASSERT_NO_FATAL_FAILURE(makeDough());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Pizza_Level3"));
  EXPECT_EQ(LevelNumber, 32);
  ASSERT_NO_FATAL_FAILURE(rollDough());
  ASSERT_NO_FATAL_FAILURE(topWithOilSauceAndCheese());
  ASSERT_TRUE(waitForNext(20)) << "the cheese is grated and Next offered";
  photograph("Pizza_Level3_1_done");
  h().tap(middleOf(scene()->nextButton()));
  h().wait(0.5);
  EXPECT_EQ(LevelNumber, isSceneRegistered("Pizza_Level4") ? 34 : 33) << "Next opens the toppings scene once it exists";
}

}  // namespace
