// The fries cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's fries cart, then the fries scenes:
// the showcase, the potato cutting and the frying. Each scene is photographed into the
// build folder (screenshots/fries_cart/WxH/) for a person to look at. At the design size and
// on a wide screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::matching;
using test_support::middleOf;

namespace {

const char* const kFriesScenes[] = {"Level1", "Level2", "Level3"};

class FriesCartEndToEnd : public cart_test::CartEndToEnd {
 protected:
  FriesCartEndToEnd() : CartEndToEnd("fries_cart") {}

  void launchToTheFriesCart() {
    ASSERT_NO_FATAL_FAILURE(launchToTheCart(3, "Level1"));
    EXPECT_EQ(LevelNumber, 1);
  }

  // ---- the fries scenes, as their pictures and hints ask -------------------------------------

  void cut() {  // Level2: both potatoes into the cutter, the handle pressed
    EXPECT_EQ(LevelNumber, 1);
    EXPECT_TRUE(AdManage);
    EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 1u);
    EXPECT_EQ(AlertIndexEx, kPopupRecipeNote);
    ASSERT_TRUE(waitForTouch());
    const Vec2 opening = work(511, 340);
    path({middleOf(named("potatoA")), opening});
    path({middleOf(named("potatoB")), opening});
    ASSERT_TRUE(waitForTouch());
    EXPECT_EQ(named("cutterPotato1")->getPosition(), Vec2(119, 322));
    h().tap(middleOf(named("handle")));
    EXPECT_EQ(scene()->stepCounter(), 2);
  }

  void fry() {  // Level3: switch on, plate, salt, two colander loads, switch off
    EXPECT_EQ(LevelNumber, 2);
    EXPECT_FALSE(AdManage);
    ASSERT_TRUE(waitForTouch());
    h().tap(middleOf(named("switch")));
    ASSERT_TRUE(waitForTouch());
    h().sounds();
    path({middleOf(named("plate")), design(512, 420)});
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("salt")), work(560, 525)});
    EXPECT_FALSE(matching(h().sounds(), "effect-play fry.mp3 1").empty());
    photograph("Level3_frying");
    // The colander's probe stands 175·min left of and 60·sy below the finger.
    auto finger = [this](Vec2 probe) { return probe + Vec2(175 * minScale(), 60 * sy()); };
    for (int load = 0; load < 2; ++load) {
      ASSERT_TRUE(waitForTouch()) << "load " << load;
      h().wait(0.7);  // the colander comes in after touch is back
      path({middleOf(named("colanderBack")), finger(work(512, 384)), finger(design(321, 561))});
    }
    ASSERT_TRUE(waitForTouch());
    EXPECT_TRUE(named("trayFries2")->isVisible());
    h().tap(middleOf(named("switch")));
    EXPECT_FALSE(matching(h().sounds(), "effects-stop-all").empty());
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, FriesCartEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(FriesCartEndToEnd, FromLaunchThroughTheFriesScenes) {
  AppDelegate app;
  ASSERT_TRUE(h().start(app.application()));
  for (const char* name : kFriesScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheFriesCart());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Level2"));  // the showcase offers Next when its show is over
  ASSERT_NO_FATAL_FAILURE(cut());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Level3"));
  ASSERT_NO_FATAL_FAILURE(fry());
  ASSERT_TRUE(waitForNext());
  photograph("Level3_done");
}

}  // namespace
