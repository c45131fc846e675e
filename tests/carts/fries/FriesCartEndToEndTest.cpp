// The fries cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's fries cart, then the fries scenes:
// the showcase, the potato cutting, the frying, the packet choice and the ketchup. Each scene is photographed into the
// build folder (screenshots/fries_cart/WxH/) for a person to look at. At the design size and
// on a wide screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "carts/fries/Level4.h"
#include "carts/fries/Level5.h"
#include "carts/fries/Level6.h"
#include "app/SettingsKeys.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "popups/RingAlertExtra.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::matching;
using test_support::middleOf;

namespace {

const char* const kFriesScenes[] = {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6"};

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
    tap(middleOf(named("handle")));
    EXPECT_EQ(scene()->stepCounter(), 2);
  }

  void fry() {  // Level3: switch on, plate, salt, two colander loads, switch off
    EXPECT_EQ(LevelNumber, 2);
    EXPECT_FALSE(AdManage);
    ASSERT_TRUE(waitForTouch());
    tap(middleOf(named("switch")));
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
    tap(middleOf(named("switch")));
    EXPECT_FALSE(matching(h().sounds(), "effects-stop-all").empty());
  }

  void choosePacket() {  // Level4: design 3, shown at the top of the list once it has come in
    EXPECT_EQ(LevelNumber, 3);
    EXPECT_EQ(matching(h().hostCalls(), "loadAdmob").size(), 1u);
    auto* choice = test_support::runningScreen<Level4>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitForTouch(14));  // the recipe note, the chips' drop and the picker's way in
    h().wait(1.1);  // the list has run up to its first design
    ImageButton* design = choice->picker().thumbnail(1, 3);
    const Rect box = design->getParent()->nodeToWorldTransform().applyToRect(design->getBoundingBox());
    tap(Vec2(box.minX() + 20 * minScale(), box.midY()));  // clear of the more-games button
    EXPECT_EQ(WrapperIndex, 3);
    EXPECT_TRUE(AdManage);
  }

  void ketchup() {  // Level5: the bottle over eight chips' spots
    EXPECT_EQ(LevelNumber, 4);
    auto* sauce = test_support::runningScreen<Level5>();
    ASSERT_NE(sauce, nullptr);
    EXPECT_EQ(sauce->packet().front->getPictureName(), "screen4_packet3.png");
    ASSERT_TRUE(waitForTouch());
    // The nozzle stands 100·min left of and 35·sy above the finger.
    const Vec2 spots[] = {{290, 526}, {330, 569}, {369, 578}, {416, 570}, {477, 586}, {524, 581}, {566, 555}, {613, 549}};
    std::vector<Vec2> way = {middleOf(named("bottle"))};
    for (Vec2 spot : spots) way.push_back(centred(460, spot.x, spot.y) + Vec2(100 * minScale(), -35 * sy()));
    path(way, 0.2, 4);
    EXPECT_TRUE(sauce->isDone());
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(isAddedWobbin[i]) << i;
  }

  // Level6: chips dragged out of the packet and let go, the last ones first (each is the
  // one on top where it is taken).
  void eatChips(Level6* finale, int first, int last) {
    for (int i = first; i >= last; --i) {
      const Vec2 from = middleOf(finale->packet().chips[std::size_t(i)]);
      path({from, from + Vec2(0, 120 * sy())}, 0.1, 3);
      ASSERT_TRUE(waitForTouch(2)) << "chip " << i;
    }
  }

  void serveAndEat() {  // Level6: two servings, then Next
    auto* finale = test_support::runningScreen<Level6>();
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(finale->packet().front->getPictureName(), "screen4_packet3.png");
    for (int i = 0; i < fries::kChips; ++i) {
      EXPECT_FLOAT_EQ(finale->packet().marks[std::size_t(i)]->getScaleY(), i < 8 ? 1 : 0) << "chip " << i;
    }
    ASSERT_NE(popup(), nullptr);
    ASSERT_EQ(popup()->builtCode(), kPopupEatOrServe);
    h().wait(0.6);
    tap(middleOf(popup()->serveButton()));
    ASSERT_TRUE(waitForTouch(5));
    EXPECT_EQ(finale->customer()->getJsonFile(), "Lanvik_boy1_serve.json");
    photograph("Level6_served");

    ASSERT_NO_FATAL_FAILURE(eatChips(finale, 14, 8));
    ASSERT_TRUE(waitForNext(2)) << "Next after the seventh chip";
    ASSERT_NO_FATAL_FAILURE(eatChips(finale, 7, 0));
    EXPECT_EQ(finale->eatenCount(), 16);
    photograph("Level6_eaten");
    // The eat/serve button comes down after the cheer; it brings the next customer.
    for (int n = 0; n < 6 * 60 && !(finale->eatServeButton()->isVisible() && finale->isTouchOn()); ++n) h().frames(1);
    h().wait(1);
    tap(middleOf(finale->eatServeButton()));
    ASSERT_TRUE(waitForTouch(5));
    EXPECT_EQ(indexCharachter, 2);
    EXPECT_TRUE(finale->packet().chips[0]->isVisible()) << "the packet refilled";
    ASSERT_NO_FATAL_FAILURE(eatChips(finale, 14, 8));
    ASSERT_TRUE(waitForNext(2));
    tap(middleOf(finale->nextButton()));
    EXPECT_EQ(indexCharachter, 3);
    h().wait(0.5);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), kPopupLastScreen);
    EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
    EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
    note("# The final popup over the finale: the customer rotation has moved on, the visit is recorded.");
    note("expect scene Level6");
    note("print global AlertIndexEx");
    note("print global indexCharachter");
    note("print setting youLeftAt");
    h().wait(1.6);
    photograph("Level6_final_popup");
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, FriesCartEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(FriesCartEndToEnd, FromLaunchThroughTheSixFriesScenesToTheFinalPopup) {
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
  ASSERT_NO_FATAL_FAILURE(leaveFor("Level4"));
  ASSERT_NO_FATAL_FAILURE(choosePacket());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Level5"));
  ASSERT_NO_FATAL_FAILURE(ketchup());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Level6"));
  EXPECT_EQ(LevelNumber, 4);
  ASSERT_NO_FATAL_FAILURE(serveAndEat());
}

}  // namespace
