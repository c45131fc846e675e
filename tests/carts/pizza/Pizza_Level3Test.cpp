// The pizza rolling scene, played: the flour spoon and the mixing bowl bring the dough, the
// pin rolls it flat in 15 strokes counted at most once per 0.3 s however fast the finger goes
// (and not at all while it stays still), the strokes add up across releases, and the rolled
// dough goes onto the black dish; 3 s later the scene fades straight into the oil, sauce and
// cheese scene, which writes its own LevelNumber, with no texture purged and indexScene kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/pizza/Pizza_Level3.h"
#include "carts/pizza/Pizza_Level3_1.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/pizza/PizzaPlay.h"

using namespace platform;
using namespace cart_test;
using namespace pizza_test;

namespace {

// From the note's close: step 1 (2.5 s), step 2 (5 s), the pin's entrance (1 s), touch 0.2 s later.
constexpr double kPinReady = 6.25 + 2.5 + 5 + 1 + 0.25;

class RollingPlay : public PizzaFixture {
 protected:
  void start(Size screen) {
    // LevelNumber as the switch to the rolling scene leaves it.
    startScene(&Pizza_Level3::createScene, {.foodIndex = 1, .levelNumber = 32}, screen);
  }
  Pizza_Level3* scene() const { return dynamic_cast<Pizza_Level3*>(frame()); }
  Sprite* pin() const { return sprite("pin"); }
  Sprite* dough() const { return sprite("dough"); }
  Vec2 overDough(float dx = 0) const { return design(518 + dx, 284); }
  void waitForPin() {
    waitUntil(kPinReady);
    ASSERT_TRUE(waitForTouch());
    ASSERT_EQ(scene()->stepCounter(), 3);
  }
  // The pin taken and rolled back and forth over the dough, one move a frame, for `seconds`
  // (the finger stays down).
  void roll(double seconds) {
    for (int n = 0; n < int(seconds * 60) && scene()->pickedTool() != -1; ++n) h().move(overDough(n % 2 ? 30 : -30));
  }
  void takePin() {
    h().down(middleOf(pin()));
    ASSERT_EQ(scene()->pickedTool(), 1);
    h().move(overDough());
  }
};

using RollingScene = OnEachScreen<RollingPlay>;
using RollingSceneEdges = OnTheDesignScreen<RollingPlay>;

TEST_P(RollingScene, FlourDoughFifteenStrokesTheDishThenTheFadeToTheOilScene) {
  EXPECT_TRUE(AdManage);
  EXPECT_EQ(matching(h().hostCalls(), "loadAdmob").size(), 1u);
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(1, SelectedLanguage, 32)), nullptr);
  for (int row = 0; row < 5; ++row) EXPECT_TRUE(scene()->tick(row)->isVisible());

  waitUntil(6.25 + 1.3);
  EXPECT_EQ(scene()->stepCounter(), 1);
  EXPECT_TRUE(node("flourStream")->isVisible()) << "flour pours from the spoon";
  waitUntil(6.25 + 2.5 + 3.1);
  EXPECT_EQ(scene()->stepCounter(), 2);
  EXPECT_TRUE(dough()->isVisible()) << "the dough is on the board";
  waitForPin();
  EXPECT_EQ(pin()->getPosition(), design(512, 595));
  EXPECT_TRUE(node("pinHand")->isVisible());

  h().sounds();
  takePin();
  EXPECT_FALSE(node("pinHand")->isVisible());
  roll(6);
  EXPECT_EQ(scene()->strokes(), 15);
  EXPECT_EQ(scene()->pickedTool(), -1) << "the 15th stroke ends the rolling, the finger still down";
  EXPECT_EQ(dough()->getPictureName(), "pizza_dough4.png");
  EXPECT_FALSE(node<NodeGrid>("doughGrid")->hasActiveEffect()) << "the waves end";
  const std::vector<std::string> played = effectsPlayed(h().sounds());
  EXPECT_EQ(count(played, "roll_dough.mp3"), 2) << "at most once per 2.5 s over 4.5 s of strokes";
  h().up(overDough());

  h().wait(1.05);
  EXPECT_EQ(scene()->stepCounter(), 4);
  EXPECT_EQ(pin()->getPosition(), design(1312, 241));
  h().wait(2);
  EXPECT_EQ(node("blackDish")->getPosition(), design(521, 264));
  EXPECT_EQ(dough()->getPosition(), design(522, 261)) << "on the dish";
  EXPECT_TRUE(TextureCache::instance().contains("pizza_flour_spoon.png"));
  const int levelBefore = LevelNumber;

  h().wait(0.95);  // 3 s after step 4 began
  EXPECT_TRUE(SceneRunner::instance().isFading());
  ASSERT_NE(dynamic_cast<Pizza_Level3_1*>(frame()), nullptr) << "the oil, sauce and cheese scene runs";
  EXPECT_EQ(levelBefore, 32);
  EXPECT_EQ(LevelNumber, 33) << "written by the oil scene itself for its recipe note";
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(1, SelectedLanguage, 33)), nullptr);
  EXPECT_EQ(indexScene, 1);
  EXPECT_TRUE(TextureCache::instance().contains("pizza_flour_spoon.png")) << "no purge on the direct fade";
  EXPECT_TRUE(landings().empty()) << "no scene switch";
  EXPECT_FALSE(scene() && scene()->nextButton()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, RollingScene, ::testing::ValuesIn(kScreens), screenName);

TEST_F(RollingSceneEdges, StrokesCountAtMostOncePer0Point3SecondsAndNeverWhileTheFingerStaysStill) {
  waitForPin();
  takePin();
  ASSERT_EQ(scene()->strokes(), 1) << "the first move over the dough";
  h().frames(60);  // held still on the dough
  EXPECT_EQ(scene()->strokes(), 1);
  // Fast moves, one a frame, for 1.2 s: a stroke now and every 0.3 s.
  roll(1.2);
  EXPECT_EQ(scene()->strokes(), 5);
  EXPECT_EQ(dough()->getPictureName(), "pizza_dough2.png");
  EXPECT_GT(node<NodeGrid>("doughGrid")->getWaves().size(), 1u) << "each stroke waves the dough anew";
  h().up(overDough());
}

TEST_F(RollingSceneEdges, StrokesAddUpAcrossReleases) {
  waitForPin();
  takePin();
  roll(1.85);
  ASSERT_EQ(scene()->strokes(), 7);
  h().sounds();
  h().up(overDough());
  EXPECT_EQ(matching(h().sounds(), "effects-stop-all").size(), 1u) << "the roll sound stops";
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_FALSE(node<NodeGrid>("doughGrid")->hasActiveEffect());
  h().wait(1);
  EXPECT_EQ(pin()->getPosition(), design(512, 595)) << "back above the dough";
  ASSERT_TRUE(waitForTouch(0.3));
  EXPECT_TRUE(node("pinHand")->isVisible());
  EXPECT_EQ(scene()->strokes(), 7);
  EXPECT_EQ(dough()->getPictureName(), "pizza_dough2.png");

  h().wait(0.3);  // the stroke cooldown of the last stroke is long over
  takePin();
  EXPECT_EQ(scene()->strokes(), 8) << "it continues from 7";
  roll(4);
  EXPECT_EQ(scene()->strokes(), 15);
  h().up(overDough());
}

TEST_F(RollingSceneEdges, APinNotTakenOnItsBoxNeverMoves) {
  waitForPin();
  h().down(overDough());
  h().move(overDough(40));
  EXPECT_EQ(pin()->getPosition(), design(512, 595));
  EXPECT_EQ(scene()->strokes(), 0);
  h().up(overDough(40));
}

}  // namespace
