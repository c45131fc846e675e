// The funnel cake cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's funnel cake cart, then the showcase
// and the batter (flour, soda, salt, sugar, the two eggs, the milk and seven stirs), to the
// batter's Next. Each scene is photographed into the build folder
// (screenshots/funnel_cake_cart/WxH/) for a person to look at. At the design size and on a
// wide screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "platform/draw/Sprite.h"
#include "popups/PopupCodes.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::matching;
using test_support::middleOf;

namespace {

const char* const kFunnelCakeScenes[] = {"FunnelCake_Level1", "FunnelCake_Level2"};

class FunnelCakeCartEndToEnd : public cart_test::CartEndToEnd {
 protected:
  FunnelCakeCartEndToEnd() : CartEndToEnd("funnel_cake_cart") {}

  Vec2 at(const char* node) const { return middleOf(named(node)); }
  // The rows (1 to 7) of the notes sheet whose ticks show.
  std::vector<int> tickedRows() const {
    std::vector<int> rows;
    for (int r = 1; r <= 7; ++r) {
      if (scene()->tick(r - 1)->isVisible()) rows.push_back(r);
    }
    return rows;
  }

  // ---- the funnel cake scenes, as their pictures and hints ask -------------------------------

  void showcase() {  // FunnelCake_Level1: nothing to do but wait for Next
    EXPECT_EQ(LevelNumber, 61) << "the cart's code";
    EXPECT_EQ(indexScene, 1);
    EXPECT_FALSE(AdManage);
    h().wait(1.5);
    photograph("FunnelCake_Level1_show");
  }

  void makeTheBatter() {  // FunnelCake_Level2: seven ingredients, then the mixer
    EXPECT_EQ(LevelNumber, 1);
    EXPECT_FALSE(AdManage);
    EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 1u);
    EXPECT_EQ(AlertIndexEx, kPopupRecipeNote);
    const Vec2 bowl = work(515, 485);
    for (const char* tool : {"flour", "soda", "salt", "sugar", "egg1", "egg2", "milk"}) {
      SCOPED_TRACE(tool);
      ASSERT_TRUE(waitForTouch());
      path({at(tool), bowl});
      if (std::string(tool) == "sugar") {
        h().wait(1);
        photograph("FunnelCake_Level2_sugar");
      }
    }
    EXPECT_EQ(tickedRows(), (std::vector<int>{1, 2, 3, 4, 6, 7}));
    ASSERT_TRUE(waitForTouch());
    path({at("mixer"), work(600, 400)});  // the beaters' tip into the bowl
    ASSERT_TRUE(waitForTouch());
    // Stirring: the beaters' tip over the bowl's middle, a stir every half second.
    const Vec2 stir = work(520, 335) + Vec2(75 * sx(), 100 * sy());
    h().down(at("mixer"));
    for (int n = 0; n < 7; ++n) {
      h().move(stir + Vec2(n % 2 ? 6.0f : -6.0f, 0));
      h().wait(0.55);
      if (n == 3) photograph("FunnelCake_Level2_stirring");
    }
    h().up(stir);
    EXPECT_EQ(scene()->stepCounter(), 7);
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, FunnelCakeCartEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(FunnelCakeCartEndToEnd, FromLaunchThroughTheShowcaseAndTheBatter) {
  AppDelegate app;
  ASSERT_TRUE(h().start(app.application()));
  for (const char* name : kFunnelCakeScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheCart(7, "FunnelCake_Level1"));
  ASSERT_NO_FATAL_FAILURE(showcase());
  ASSERT_NO_FATAL_FAILURE(leaveFor("FunnelCake_Level2"));
  ASSERT_NO_FATAL_FAILURE(makeTheBatter());
  ASSERT_TRUE(waitForNext());
  photograph("FunnelCake_Level2_done");
}

}  // namespace
