// The bun cutting, played: opened by the grilled sausages' Next (recipe note 4), the plates
// sliding in, three buns each dragged onto the dish, cut by the knife brought over it and laid
// on the serving plate; picks by the bun's stage, the cut started by the probe's first overlap
// whatever the drag, the knife let go without a cut, buns let go short of their targets, and
// Next at (955, 170) on to the toasted buns.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/hot_dog/HotDog_Level5.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/hot_dog/HotDogPlay.h"

using namespace platform;
using namespace hotdog_test;

namespace {

// The drags and waits shared by the tests below. The helpers depend on order: openLevel() first,
// then for the bun in turn landBun() and cutBun(), since the knife is picked only while an uncut
// bun lies on the dish.
class BunCutting : public OpenedThroughSwitch<HotDog_Level5> {
 protected:
  BunCutting() : OpenedThroughSwitch(&ScreenManager::onHotDog_Level5, "HotDog_Level5", {"HotDog_Level6"}) {}
  Sprite* bun(int k) const { return scene()->bun(k); }
  Sprite* knife() const { return sprite("knife"); }
  Vec2 dishTarget() const { return work(515, 335); }
  Vec2 plateTarget() const { return design(345, 635); }
  // Where the finger holds the knife so that its probe (−60·min, +50·sy from the finger) is at a point.
  Vec2 knifeAt(Vec2 probe) const { return probe + Vec2(60 * minScale(), -50 * sy()); }

  // Drags made before touch is on would be lost, so the plates' slide is waited out after the
  // recipe note. A failed ASSERT in this or the next helpers leaves that helper alone; the calling
  // test runs on.
  void openLevel() {
    waitSinceOpening(kRecipeNoteSeconds + 1.55);
    ASSERT_TRUE(scene()->isTouchOn());
  }
  void landBun(int k) {
    path({middleOf(bun(k)), dishTarget()});
    ASSERT_TRUE(waitForTouch(3));
  }
  // Takes no bun number because the knife cuts whichever bun lies on the dish. The drag ends at
  // knifeAt(), not at the dish target itself, since it is the probe that must arrive there, and
  // touch stays off until the stroke has finished.
  void cutBun() {
    path({middleOf(knife()), knifeAt(dishTarget())});
    ASSERT_TRUE(waitForTouch(4));
  }
  void layBun(int k) {
    path({middleOf(bun(k)), plateTarget()});
    ASSERT_TRUE(waitForTouch(3));
  }
};

TEST_F(BunCutting, OpensWithRecipeNoteFourTheStepCounterAtOneAndTheSausagesRowTicked) {
  EXPECT_EQ(LevelNumber, 4);
  expectBuiltWith(false, "loadChartboost");
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  waitSinceOpening(1.4);
  EXPECT_EQ(plays(h().sounds(), "HotDog_vocal_1_4.mp3", false), 1);
  EXPECT_EQ(scene()->stepCounter(), 1);
  EXPECT_EQ(scene()->nextButton()->getPosition(), design(955, 170));
  EXPECT_EQ(scene()->tick(0)->getPositionY(), 440) << "row 1 ticked";
  // A row still to be done keeps its tick far above the screen: 39000 is 100 times a row height of
  // 390, the same factor the toasted buns' opening test expects for row 2.
  EXPECT_EQ(scene()->tick(1)->getPositionY(), 39000) << "row 2 parked";
  // The stack order must match the order of play, since bun 1 is the one to be dragged first.
  EXPECT_GT(bun(1)->getLocalZOrder(), bun(2)->getLocalZOrder());
  EXPECT_GT(bun(2)->getLocalZOrder(), bun(3)->getLocalZOrder()) << "bun 1 on top of the stack";
}

class BunCuttingPlay : public BunCutting, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { open(GetParam()); }
};

TEST_P(BunCuttingPlay, ThreeBunsLandedCutAndLaidCompleteTheSceneAndNextOpensTheToastedBuns) {
  openLevel();
  expectNear(sprite("bunPlate")->getPosition(), design(740, 635), "the bun plate in");
  expectNear(sprite("servingPlate")->getPosition(), design(345, 635), "the serving plate in");
  EXPECT_TRUE(handPointsAt(design(680, 725)));
  // Places in the serving plate's own coordinates, because a laid bun becomes its child; they need
  // no screen scaling.
  const Vec2 laidAt[] = {{148, 168}, {151, 125}, {153, 95}};
  const float laidScale[] = {0.67f, 0.67f, 0.65f};
  double laid = 0;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("bun " + std::to_string(k));
    landBun(k);
    EXPECT_EQ(bun(k)->getParent(), sprite("dish"));
    // The tag holds the bun's stage: 1 uncut on the dish, 2 cut, 3 laid on the serving plate.
    EXPECT_EQ(bun(k)->getTag(), 1);
    expectNear(bun(k)->getPosition(), Vec2(sprite("dish")->getContentSize().width / 2, 195), "at the dish's middle");
    expectNear(knife()->getPosition(), work(905, 305), "the knife beside the dish");
    EXPECT_TRUE(node("bunOverlay")->isVisible());
    EXPECT_EQ(node("bunOverlay")->getGlobalZOrder(), 1);

    // Empties the sound log, so that the counts below cover this cut and not the landing before
    // it.
    h().sounds();
    cutBun();
    const std::vector<std::string> cutting = h().sounds();
    EXPECT_EQ(plays(cutting, "maker_knife_cut.mp3", true), 1);
    EXPECT_GE(stops(cutting), 1);
    EXPECT_EQ(bun(k)->getTag(), 2);
    EXPECT_EQ(bun(k)->getPictureName(), "hotdog_screen5_bread3.png");
    // The knife rests 45 lower than the 305 it takes when a bun lands, so the next pass of the
    // loop also checks that it returns to its place beside the dish.
    expectNear(knife()->getPosition(), work(905, 260), "the knife at rest after the cut");
    EXPECT_FLOAT_EQ(knife()->getRotation(), 0);
    EXPECT_FALSE(knife()->isFlippedX());
    EXPECT_EQ(node("bunOverlay"), nullptr) << "the overlay went 2 s after the cut started";
    EXPECT_TRUE(handPointsAt(work(515, 335 + 160)));

    // No wait follows this drag: the drop time, the new parent, the tag and the counter are read
    // at the drop itself, before the bun has settled at its place.
    path({middleOf(bun(k)), plateTarget()});
    laid = now();
    EXPECT_EQ(bun(k)->getParent(), sprite("servingPlate"));
    EXPECT_EQ(bun(k)->getTag(), 3);
    // The counter opens at 1, so laying bun k leaves k + 1, and 4 after the third.
    EXPECT_EQ(scene()->stepCounter(), k + 1);
    h().wait(1.05);
    expectNear(bun(k)->getPosition(), laidAt[k - 1], "on the serving plate");
    EXPECT_FLOAT_EQ(bun(k)->getScale(), laidScale[k - 1]);
    // After the third bun there is no further turn to wait for, and a wait here could run past the
    // start of the ribbons timed below.
    if (k < 3) {
      ASSERT_TRUE(waitForTouch(1));
    }
  }
  // The completion 1.5 s after the third lay; Next 1 s later.
  for (int n = 0; n < 120 && cart_test::particlesOf(scene()->backdrop(), "ribbon_fall.plist") == 0; ++n) h().frames(1);
  // The wait after the third lay used 1.05 s of the 1.5, so the loop steps through about the last
  // 0.45 s, frame by frame to catch the start closely.
  EXPECT_NEAR(now() - laid, 1.5, 0.1);
  h().wait(1.02);
  expectNear(sprite("bunPlate")->getPosition(), design(1200, 635), "the empty bun plate has gone");
  EXPECT_EQ(scene()->nextButton()->getPosition(), design(955, 170));
  expectNextLeadsTo("HotDog_Level6", 5);
}

INSTANTIATE_TEST_SUITE_P(Screens, BunCuttingPlay, ::testing::ValuesIn(kScreens), screenName);

// ---- picks by the bun's stage -----------------------------------------------------------------

TEST_F(BunCutting, TheBunAndTheKnifePickOnlyAtTheirStage) {
  openLevel();
  struct Stage {
    const char* name;
    bool bunPicks, knifePicks;
  };
  const Stage stages[] = {{"on the bun plate", true, false}, {"uncut on the dish", false, true}, {"cut", true, false}};
  // One scene goes through all three stages: each pass checks the picks first, then lands or cuts
  // bun 1 to reach the next stage. The waits between touches let touch come back before the next
  // one is tried.
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(stages[s].name);
    EXPECT_EQ(touchPicks(bun(1)), stages[s].bunPicks);
    ASSERT_TRUE(waitForTouch(2));
    EXPECT_EQ(touchPicks(knife()), stages[s].knifePicks);
    ASSERT_TRUE(waitForTouch(2));
    EXPECT_FALSE(touchPicks(bun(2))) << "never the next bun of the stack";
    ASSERT_TRUE(waitForTouch(2));
    if (s == 0) landBun(1);
    if (s == 1) cutBun();
  }
}

// ---- the cut --------------------------------------------------------------------------------------

struct CutDrag {
  const char* name;
  Vec2 from;  // where the knife's probe starts, as a design offset from the dish target
  int moves;  // straight on to the dish target and beyond, as far again
};
// GoogleTest finds this by argument lookup and prints the drag's name in place of the struct's raw
// bytes.
void PrintTo(const CutDrag& c, std::ostream* out) { *out << c.name; }

class CutStart : public BunCutting, public ::testing::WithParamInterface<CutDrag> {};

TEST_P(CutStart, TheFirstMoveThatBringsTheProbeOverTheDishTargetStartsTheWholeCut) {
  const CutDrag& c = GetParam();
  openLevel();
  landBun(1);
  const Vec2 start = dishTarget() + Vec2(c.from.x * sx(), c.from.y * sy());
  const Vec2 end = dishTarget() - Vec2(c.from.x * sx(), c.from.y * sy());
  h().down(middleOf(knife()));
  ASSERT_EQ(scene()->pickedTool(), 3);
  ASSERT_NE(bun(1)->getChildByTag(501), nullptr) << "the cut line";
  h().move(knifeAt(start));
  ASSERT_EQ(scene()->pickedTool(), 3) << "the probe starts away from the dish";
  int cutAt = -1;
  for (int i = 1; i <= c.moves; ++i) {
    // Equal steps from start to its mirror point. FastFromTheRight covers 800 in 4 moves of 200
    // and meets the target at move 2. FromAbove has 25 moves, so none meets it exactly: move 12
    // leaves the probe 8.8 above and move 13 8.8 below, and the overlap must still count.
    h().move(knifeAt(start + (end - start) * (float(i) / float(c.moves))));
    if (cutAt < 0 && scene()->pickedTool() == -1) {
      cutAt = i;
      // The knife leaves the finger for a fixed starting point, whichever side the drag came from.
      // The moves that remain and the release must not disturb the stroke.
      expectNear(knife()->getPosition(), work(786, 284), "the stroke starts (one frame of it done)", 5);
      EXPECT_EQ(bun(1)->getChildByTag(501), nullptr);
      EXPECT_FALSE(scene()->isTouchOn());
    }
  }
  h().up(knifeAt(end));
  ASSERT_GT(cutAt, 0) << "no cut";
  // The stage changes when the cut starts, while the cut picture is checked after touch has
  // returned.
  EXPECT_EQ(bun(1)->getTag(), 2);
  ASSERT_TRUE(waitForTouch(3));
  EXPECT_EQ(bun(1)->getPictureName(), "hotdog_screen5_bread3.png");
  expectNear(knife()->getPosition(), work(905, 260), "the stroke ends where it always does");
}

INSTANTIATE_TEST_SUITE_P(Drags, CutStart,
                         ::testing::Values(CutDrag{"FastFromTheRight", {400, 0}, 4}, CutDrag{"SlowFromTheRight", {400, 0}, 60},
                                           CutDrag{"FromBelow", {0, -200}, 10}, CutDrag{"FromAbove", {30, 220}, 25}),
                         [](const ::testing::TestParamInfo<CutDrag>& info) { return info.param.name; });

// ---- let go short of the target ---------------------------------------------------------------

TEST_F(BunCutting, AKnifeLetGoWithoutACutStaysWhereItWasLetGoAndTakesAFreshLineWhenPickedAgain) {
  openLevel();
  landBun(1);
  const Vec2 letGo = design(800, 550);
  path({middleOf(knife()), letGo});
  // Exact equality, as the knife does not slide home the way a bun does; the second check after
  // 0.5 s would catch a delayed return.
  EXPECT_EQ(knife()->getPosition(), letGo);
  EXPECT_EQ(bun(1)->getChildByTag(501), nullptr) << "the line goes with the knife";
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(handPointsAt(letGo + Vec2(-25 * minScale(), 60 * sy())));
  h().wait(0.5);
  EXPECT_EQ(knife()->getPosition(), letGo);
  h().down(middleOf(knife()));
  int lines = 0;
  // Counts the children because getChildByTag() returns a single match and would hide a second
  // line left over from the first pick.
  for (Node* child : bun(1)->getChildren()) lines += child->getTag() == 501 ? 1 : 0;
  EXPECT_EQ(lines, 1);
  h().move(knifeAt(dishTarget()));
  EXPECT_EQ(bun(1)->getTag(), 2) << "cut from where it was left";
}

TEST_F(BunCutting, AnUncutBunLetGoOffTheDishGoesBackToTheStackSmallerAndACutOneBackToTheDish) {
  openLevel();
  // Measured in the bun plate's coordinates, so the comparison below holds only once the bun is
  // that plate's child again.
  const Vec2 home = bun(1)->getPosition();
  h().down(middleOf(bun(1)));
  EXPECT_EQ(bun(1)->getPictureName(), "hotdog_screen5_bread0.png") << "lifted";
  h().move(design(700, 500));
  h().up(design(700, 500));
  h().wait(1.05);
  EXPECT_EQ(bun(1)->getParent(), sprite("bunPlate"));
  expectNear(bun(1)->getPosition(), home, "back on the stack");
  EXPECT_FLOAT_EQ(bun(1)->getScale(), 0.65f);
  EXPECT_EQ(bun(1)->getPictureName(), "hotdog_screen5_bread1.png");
  EXPECT_TRUE(handPointsAt(Vec2(740 * sx() - 46 * minScale(), 725 * sy())));

  landBun(1);
  cutBun();
  const Vec2 onDish = bun(1)->getPosition();
  h().down(middleOf(bun(1)));
  h().move(dishTarget());
  // The overlap that lands an uncut bun must be ignored at stage 2, or the cut bun would be
  // dropped from the finger here.
  EXPECT_EQ(scene()->pickedTool(), 2) << "a cut bun over the dish does not land again";
  h().move(design(650, 560));
  h().up(design(650, 560));
  h().wait(0.55);
  EXPECT_EQ(bun(1)->getParent(), sprite("dish"));
  expectNear(bun(1)->getPosition(), onDish, "back on the dish");
  EXPECT_FLOAT_EQ(bun(1)->getScale(), 1);
  EXPECT_EQ(bun(1)->getGlobalZOrder(), 1);
  EXPECT_TRUE(handPointsAt(work(515, 495)));
}

}  // namespace
