// The pizza dough scene, played: flour, water, yeast, salt and oil poured into the bowl one
// after another, each ticking its notes row; the spoon filled at the small bowl's station
// and emptied over the bowl; the mixer's entry and four stirring stages, each waiting for a
// move of its own at least half a second after the one before; the mixer clamped into the
// bowl after its entry and left there when let go; Next to the rolling scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/pizza/Pizza_Level2.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/pizza/PizzaPlay.h"

using namespace platform;
using namespace cart_test;
using namespace pizza_test;

namespace {

class DoughPlay : public PizzaFixture {
 protected:
  void start(Size screen) {
    // LevelNumber as the switch to the dough scene leaves it.
    startScene(&Pizza_Level2::createScene, {.foodIndex = 1, .levelNumber = 31}, screen, {"Pizza_Level3"});
  }
  Sprite* spoon() const { return sprite("spoon"); }
  Sprite* mixer() const { return sprite("mixer"); }
  int step() const { return frame()->stepCounter(); }

  // The bowl band's middle, where a probe pours; the station, where the spoon's probe scoops.
  Vec2 bowl() const { return work(515, 409); }
  Vec2 station() const { return design(675, 626); }
  // The finger that puts the spoon's probe (the finger less (60·sx, 40·sy)) on a point.
  Vec2 spoonFinger(Vec2 probe) const { return probe + Vec2(60 * sx(), 40 * sy()); }
  // The finger that puts the mixer's probe (the finger less (90·sx, 240·sy)) on the oil heap,
  // shifted by (dx, dy) design units.
  Vec2 stirFinger(float dx = 0, float dy = 0) const {
    return work(530 + dx, 250 + dy) + Vec2(90 * sx(), 240 * sy());
  }

  void pourFlour() { path({middleOf(sprite("flourPack")), bowl()}); }
  void pourWater() { path({middleOf(sprite("jug")), bowl()}); }
  void pourSpoonful() { path({middleOf(spoon()), spoonFinger(station()), spoonFinger(bowl())}); }
  // Every ingredient up to the one poured at `last` (0 flour ... 4 oil), each once touch is
  // back after the one before.
  void pourUpTo(int last) {
    for (int k = 0; k <= last; ++k) {
      ASSERT_TRUE(waitForTouch());
      if (k == 0) pourFlour();
      if (k == 1) pourWater();
      if (k >= 2) pourSpoonful();
    }
    ASSERT_TRUE(waitForTouch());
  }
  // Holds the mixer and brings its probe over the oil heap, finger down.
  void takeMixerIn() {
    h().down(middleOf(mixer()));
    h().move(stirFinger());
  }
  // Small moves over the oil heap, one a frame, until the step counter reaches `stage`.
  void stirUntil(int stage, double limit = 10) {
    for (int n = 0; n < int(limit * 60) && step() < stage; ++n) h().move(stirFinger(n % 2 ? 10 : -10, 0));
  }
  std::vector<int> ticked() const {
    std::vector<int> rows;
    for (int row = 0; row < 5; ++row) {
      if (frame()->tick(row)->isVisible()) rows.push_back(row);
    }
    return rows;
  }
};

using DoughScene = OnEachScreen<DoughPlay>;
using DoughSceneEdges = OnTheDesignScreen<DoughPlay>;

TEST_P(DoughScene, FiveIngredientsAndTheMixerMakeTheDoughThenNextOpensTheRollingScene) {
  EXPECT_FALSE(AdManage) << "the host banner may show";
  EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 1u);
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(1, SelectedLanguage, 31)), nullptr);
  EXPECT_EQ(frame()->backdrop()->getPictureName(), "scene5_bg.png");
  EXPECT_TRUE(ticked().empty());

  openLevel();
  EXPECT_EQ(sprite("flourPack")->getPosition(), station());
  pourFlour();
  EXPECT_EQ(step(), 1);
  EXPECT_EQ(ticked(), std::vector<int>{0});
  EXPECT_FALSE(frame()->isTouchOn()) << "off until the jug has come";
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(sprite("jug")->getPosition(), station());
  pourWater();
  EXPECT_EQ(ticked(), (std::vector<int>{0, 1}));
  h().wait(4);
  EXPECT_FLOAT_EQ(node<ProgressBar>("waterLevel")->getPercentage(), 0) << "the jug is empty";

  const char* spoonfuls[] = {"yeastSpoonful", "saltSpoonful", "oilSpoonful"};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(waitForTouch());
    EXPECT_EQ(spoon()->getPosition(), design(885, 626));
    pourSpoonful();
    EXPECT_EQ(step(), 3 + k);
    EXPECT_TRUE(sprite(spoonfuls[k])->isVisible());
    EXPECT_EQ(ticked().size(), std::size_t(3 + k));
  }
  EXPECT_EQ(ticked(), (std::vector<int>{0, 1, 2, 3, 4})) << "flour, water, yeast, salt, oil";

  ASSERT_TRUE(waitForTouch());
  h().wait(1);
  EXPECT_EQ(mixer()->getPosition(), design(870, 420));
  takeMixerIn();
  EXPECT_EQ(mixer()->getTag(), 1) << "in the bowl";
  EXPECT_EQ(mixer()->getPictureName(), "pizza_mixer1.png");
  EXPECT_TRUE(node("waveGrid")->isVisible());
  const char* frames[] = {"pizza_flour_ani2.png", "pizza_flour_ani3.png", "pizza_flour_ani4.png",
                          "pizza_flour_ani5.png", "pizza_flour_ani6.png"};
  for (int stage = 10; stage <= 14; ++stage) {
    stirUntil(stage);
    ASSERT_EQ(step(), stage);
    EXPECT_EQ(sprite("doughFrames")->getPictureName(), frames[stage - 10]);
  }
  EXPECT_EQ(frame()->pickedTool(), -1) << "the mixer is dropped";
  EXPECT_FALSE(node<NodeGrid>("waveGrid")->hasActiveEffect()) << "the waves stop";
  h().up(stirFinger());

  MenuItemImage* next = frame()->nextButton();
  h().wait(1.05);
  EXPECT_EQ(mixer()->getPosition(), design(1500, 500)) << "the mixer has left";
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(next->isVisible());
  h().wait(1);
  EXPECT_TRUE(next->isVisible());
  tapNode(next);
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Pizza_Level3");
  EXPECT_EQ(landings()[0].levelNumber, 32) << "the rolling scene's recipe note";
}

INSTANTIATE_TEST_SUITE_P(Screens, DoughScene, ::testing::ValuesIn(kScreens), screenName);

// ---- the spoon ------------------------------------------------------------------------------

struct SpoonCase {
  const char* name;
  int last;                      // the ingredient poured before (1 water, 2 yeast, 3 salt)
  int emptyTag, holdingTag, tagAfter;
  const char* spoonful;
  Vec2 pourAt;                   // where the spoon stands as it pours (about 512)
  int spoonZ, frontZ;            // over the bowl once filled
};
void PrintTo(const SpoonCase& c, std::ostream* out) { *out << c.name; }

class SpoonByTag : public DoughPlay, public ::testing::WithParamInterface<SpoonCase> {
 protected:
  void SetUp() override { start(Size(1024, 768)); }
};

TEST_P(SpoonByTag, EmptyItDoesNothingOverTheBowlFullItIsNotRefilledAndItPoursWhereItsTagSays) {
  const SpoonCase& c = GetParam();
  openLevel();
  pourUpTo(c.last);
  ASSERT_EQ(spoon()->getTag(), c.emptyTag);

  // Empty over the bowl: nothing; still held, the hint at the station.
  h().down(middleOf(spoon()));
  EXPECT_TRUE(handPointsAt(frame()->at(carts::near("stationTarget", -20, 100))));
  h().move(spoonFinger(bowl()));
  EXPECT_EQ(step(), c.last + 1);
  EXPECT_EQ(frame()->pickedTool(), c.last + 2);
  EXPECT_EQ(spoon()->getTag(), c.emptyTag);

  // Filled at the station: its spoonful, its tag, over the bowl's content.
  h().move(spoonFinger(station()));
  EXPECT_EQ(spoon()->getTag(), c.holdingTag);
  EXPECT_TRUE(sprite(c.spoonful)->isVisible());
  EXPECT_EQ(spoon()->getLocalZOrder(), c.spoonZ);
  EXPECT_EQ(node("bowlFront")->getLocalZOrder(), c.frontZ);
  EXPECT_EQ(node("bowlBack")->getLocalZOrder(), 1);

  // Let go, it goes home with its spoonful; taken again the hint shows the bowl, and the
  // station does not fill it again (which would hide the hint).
  h().up(spoonFinger(station()));
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(spoon()->getPosition(), design(885, 626));
  EXPECT_TRUE(sprite(c.spoonful)->isVisible());
  h().down(middleOf(spoon()));
  const Vec2 bowlPoint = frame()->at(carts::near("bowlBack", -40, 150));
  EXPECT_TRUE(handPointsAt(bowlPoint));
  h().move(spoonFinger(station()));
  EXPECT_TRUE(handPointsAt(bowlPoint)) << "not refilled";

  h().move(spoonFinger(bowl()));
  EXPECT_EQ(spoon()->getTag(), c.tagAfter);
  EXPECT_EQ(spoon()->getPosition(), work(c.pourAt.x, c.pourAt.y));
  EXPECT_EQ(step(), c.last + 2);
  EXPECT_TRUE(frame()->tick(c.last + 1)->isVisible());
  EXPECT_FALSE(frame()->isTouchOn());
  h().up(spoonFinger(bowl()));
}

INSTANTIATE_TEST_SUITE_P(
    Ingredients, SpoonByTag,
    ::testing::Values(SpoonCase{"Yeast", 1, 0, 1, 2, "yeastSpoonful", {700, 475}, 4, 3},
                      SpoonCase{"Salt", 2, 2, 3, 4, "saltSpoonful", {695, 450}, 5, 4},
                      SpoonCase{"Oil", 3, 4, 5, 5, "oilSpoonful", {665, 470}, 5, 4}),
    [](const ::testing::TestParamInfo<SpoonCase>& info) { return info.param.name; });

// ---- the mixer ------------------------------------------------------------------------------

TEST_F(DoughSceneEdges, EachStirringStageWaitsHalfASecondAndAMoveOfItsOwn) {
  openLevel();
  pourUpTo(4);
  h().wait(1);
  h().sounds();
  takeMixerIn();
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "stir_1.mp3"), 1);
  // The entry repeats on every move until the first stage is reached.
  for (int n = 0; n < 10; ++n) h().move(stirFinger(n % 2 ? 5 : -5, 0));
  EXPECT_EQ(step(), 5);
  EXPECT_GT(node<NodeGrid>("waveGrid")->getWaves().size(), 1u);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "stir_1.mp3"), 0) << "the stir cools down for 2.14 s";

  // Held still, the finger advances nothing beyond the stage already begun.
  h().wait(3);
  EXPECT_EQ(step(), 10);
  EXPECT_EQ(mixer()->getTag(), 1);
  // One move passes a checkpoint; the next stage comes 0.5 s later and needs a move again.
  h().move(stirFinger(5, 0));
  EXPECT_EQ(mixer()->getTag(), 2);
  h().wait(0.5 - 2.0 / 60);
  EXPECT_EQ(step(), 10);
  h().wait(2.0 / 60);
  EXPECT_EQ(step(), 11);
  h().wait(2);
  EXPECT_EQ(step(), 11);
  EXPECT_EQ(mixer()->getTag(), 2);

  // Let go in the bowl it stays there, and is taken again where it is.
  const Vec2 at = mixer()->getPosition();
  h().sounds();
  h().up(stirFinger(5, 0));
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  h().wait(1);
  EXPECT_EQ(mixer()->getPosition(), at);
  EXPECT_TRUE(frame()->isTouchOn());
  h().down(middleOf(mixer()));
  stirUntil(12);
  EXPECT_EQ(step(), 12);
}

TEST_F(DoughSceneEdges, TheMixerOverTheBowlWithoutItsProbeOnTheOilHeapOnlySounds) {
  openLevel();
  pourUpTo(4);
  h().wait(1);
  h().sounds();
  h().down(middleOf(mixer()));
  // The probe 100 left of the heap's middle: the mixer's own box still meets the heap.
  const Vec2 beside = stirFinger(-100, 0);
  h().move(beside);
  ASSERT_TRUE(carts::boxesMeet(mixer(), node("oilHeap")));
  ASSERT_FALSE(carts::boxesMeet(node("probe"), node("oilHeap")));
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "stir_1.mp3"), 1);
  for (int n = 0; n < 180; ++n) h().move(beside + Vec2(float(n % 2), 0));
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "stir_1.mp3"), 1) << "once in 3 s: 2.14 s apart";
  EXPECT_EQ(step(), 5);
  EXPECT_EQ(mixer()->getTag(), 0);

  // Let go before its entry it goes home.
  h().up(beside);
  h().wait(0.6);
  EXPECT_EQ(mixer()->getPosition(), design(870, 420));
}

TEST_F(DoughSceneEdges, AfterItsEntryTheMixerIsPulledIntoTheStirAreaAndFollowsOnlyInsideIt) {
  openLevel();
  pourUpTo(4);
  h().wait(1);
  h().down(middleOf(mixer()));
  // The probe at the heap's right edge puts the finger right of the stir area.
  const Vec2 right = stirFinger(58, 0);
  ASSERT_GT(right.x, work(675, 0).x);
  h().move(right);
  ASSERT_EQ(mixer()->getTag(), 1);
  h().frames(1);
  EXPECT_FLOAT_EQ(mixer()->getPositionX(), work(674, 0).x) << "clamped";
  EXPECT_FLOAT_EQ(mixer()->getPositionY(), right.y);

  const Vec2 kept = mixer()->getPosition();
  h().move(design(900, 700));
  EXPECT_EQ(mixer()->getPosition(), kept) << "outside the stir area it stays";
  h().move(work(600, 400));
  EXPECT_EQ(mixer()->getPosition(), work(600, 400)) << "inside it follows";
}

}  // namespace
