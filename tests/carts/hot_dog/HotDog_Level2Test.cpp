// The onion frying, played: opened by the showcase's Next, the eight steps (two fills and
// pours, the onions, the first stir, garlic, paprika, salt, the second stir and two spoonfuls
// on the plate) with the notes rows they tick, the two-stage bowl and spoons, the gauge's
// thresholds counted in moves over the pan, the second stir ended by a release from 90 %, the
// frying sound's cooldown, and Next on to the grilled sausages.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/hot_dog/HotDog_Level2.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/hot_dog/HotDogPlay.h"

using namespace platform;
using namespace hotdog_test;

namespace {

// Plays the scene through finger events alone: openLevel waits until touch is on, playStep
// performs one counted step, and playTo chains steps up to the one a test needs. Results are read
// back from the scene's step counter, picked tool, stir count and sprites. Steps must run in
// counter order, because each uses the tool that the step before it brings in.
class OnionFrying : public OpenedThroughSwitch<HotDog_Level2> {
 protected:
  OnionFrying() : OpenedThroughSwitch(&ScreenManager::onHotDog_Level2, "HotDog_Level2", {"HotDog_Level4"}) {}
  float gauge() const { return node<ProgressBar>("gaugeBar")->getPercentage(); }

 public:
  // Where the finger goes so that the probe of a tool lands on a point: bowls carry it at
  // (−25·min, 20·sy), spice spoons at (−35·min, 0), the stirring spoon at (−50·min, −70·sy).
  Vec2 bowlAt(Vec2 probe) const { return probe + Vec2(25 * minScale(), -20 * sy()); }
  // The finger goes opposite to the probe's offset. At scale 1, a probe wanted at (515, 330) needs
  // the finger at (550, 330).
  Vec2 spiceSpoonAt(Vec2 probe) const { return probe + Vec2(35 * minScale(), 0); }
  // Both axes are offset here: at scale 1 a probe at (515, 330) puts the finger at (565, 400).
  Vec2 stirringSpoonAt(Vec2 probe) const { return probe + Vec2(50 * minScale(), 70 * sy()); }
  Vec2 leftTarget() const { return design(405, 631); }
  Vec2 pan() const { return design(515, 363); }
  Vec2 bigPan() const { return design(515, 330); }  // the pan target after the first stir's pick

 protected:

  void openLevel() {
    waitSinceOpening(kRecipeNoteSeconds + 0.05);
    ASSERT_TRUE(scene()->isTouchOn());
  }
  // The stirring spoon taken and moved over the pan until the gauge holds `count` half-percents
  // (or the stir ends); the finger stays down.
  void stirTo(int count) {
    // The spoon is taken only when no tool is in the hand, so a second call carries on the same
    // stir without another touch down.
    if (scene()->pickedTool() == -1) h().down(middleOf(sprite("stirringSpoon")));
    // The loop ends when the count is reached or the scene drops the tool because the stir is
    // over. The cap of 1000 moves keeps a test from hanging if moves stop counting.
    for (int n = 0; scene()->pickedTool() != -1 && scene()->stirCount() < count && n < 1000; ++n) {
      // Swinging 12 to the left and then 12 to the right makes each event a real change of place
      // while the probe stays near the pan's target.
      h().move(stirringSpoonAt(bigPan() + Vec2(n % 2 == 0 ? -12.0f : 12.0f, 0)));
    }
  }
  // At 200 the stir has already ended by itself and the lift finds no tool in hand; at a lower
  // count the lift is a real release, which SecondStirRelease relies on.
  void stirAndLift(int count) {
    stirTo(count);
    h().up(stirringSpoonAt(bigPan()));
  }

  // One step as a player plays it (the counter's value before it), to when touch is back.
  void playStep(int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    switch (step) {
      case 0:  // the two fills and pours
        // The counter stays at 0 after the first pour and moves on with the second, so both belong
        // to one step.
        for (int pour = 0; pour < 2; ++pour) {
          path({middleOf(sprite("pouringBowl")), bowlAt(leftTarget()), bowlAt(pan())});
          ASSERT_TRUE(waitForTouch());
        }
        break;
      case 1:
        path({middleOf(sprite("onionBowl")), bowlAt(pan())});
        break;
      case 2:
      case 6:
        // 200 counts are 100 % of the gauge. The same number serves both stirs because the count
        // starts from zero again for the second.
        stirAndLift(200);
        break;
      case 3:
        path({middleOf(sprite("garlicBowl")), bowlAt(bigPan())});
        break;
      case 4:
        // The spoon has to pass the left target first to be filled; carried straight to the pan it
        // would do nothing.
        path({middleOf(sprite("paprikaSpoon")), spiceSpoonAt(leftTarget()), spiceSpoonAt(bigPan())});
        break;
      case 5:
        path({middleOf(sprite("saltSpoon")), spiceSpoonAt(leftTarget()), spiceSpoonAt(bigPan())});
        break;
      default:  // two spoonfuls
        for (int spoonful = 0; spoonful < 2; ++spoonful) {
          path({middleOf(sprite("stirringSpoon")), stirringSpoonAt(design(515, 330)),
                stirringSpoonAt(design(510, 632))});
          if (spoonful == 0) {
            ASSERT_TRUE(waitForTouch());
          }
        }
        // Leaves before the shared wait for touch: the second spoonful completes the scene, and
        // the play test times the completion from this moment.
        return;
    }
    ASSERT_TRUE(waitForTouch());
    // The paprika bowl turns touch on as it leaves, 0.5 s before the salt spoon is in.
    if (step == 4) h().wait(0.55);
  }
  // An ASSERT inside a helper returns from that helper only, so each step is wrapped to stop here
  // too. Checking the counter after each step pins a failure to the step that caused it.
  void playTo(int step) {
    openLevel();
    for (int s = 0; s < step; ++s) {
      ASSERT_NO_FATAL_FAILURE(playStep(s));
      ASSERT_EQ(scene()->stepCounter(), s + 1);
    }
  }
  // Rows are numbered from 1 as on the notes, ticks from 0. A row not yet ticked has its tick
  // parked at 100 times its height, for example 44000 for 440.
  float tickY(int row) const { return scene()->tick(row - 1)->getPositionY(); }
};

// ---- the whole play ---------------------------------------------------------------------------

class OnionFryingPlay : public OnionFrying, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { open(GetParam()); }
};

// Runs on each of the listed screen sizes. The checks between steps look at what a step leaves
// behind, chiefly the next tool in place and the row just ticked, before the next step changes it.
TEST_P(OnionFryingPlay, EightStepsFryTheOnionsTickFiveRowsAndNextOpensTheGrilledSausages) {
  EXPECT_EQ(LevelNumber, 1);
  expectBuiltWith(false, "loadChartboost");
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  waitSinceOpening(1.4);
  EXPECT_EQ(plays(h().sounds(), "HotDog_vocal_1_1.mp3", false), 1) << "recipe note 1";
  openLevel();
  EXPECT_TRUE(handPointsAt(Vec2(599 * sx() - 40 * minScale(), 584 * sy() + 90 * minScale())));

  playStep(0);
  EXPECT_FLOAT_EQ(sprite("panOil")->getScale(), 1);
  EXPECT_EQ(sprite("panOil")->getTag(), 2);
  EXPECT_NE(sprite("pan")->getChildByTag(101), nullptr) << "the oil fume";
  EXPECT_FALSE(sprite("pouringBowl")->isVisible());
  expectNear(sprite("onionBowl")->getPosition(), design(429, 630), "the onion bowl in");
  EXPECT_EQ(tickY(7), 138);

  playStep(1);
  for (int k = 1; k <= 32; ++k) EXPECT_TRUE(node(("bit" + std::to_string(k)).c_str())->isVisible());
  // Bits 1 and 17 share the target (85, 234); bit 1 ends at 85 + 10 and 234 − 10.
  expectNear(sprite("bit1")->getPosition(), Vec2(95, 224), "bit 1 flew 10 right and 10 down of its target");
  expectNear(sprite("bit17")->getPosition(), Vec2(85, 234), "bit 17 on its target");
  expectNear(sprite("stirringSpoon")->getPosition(), work(873, 311), "the stirring spoon beside the pan");
  EXPECT_EQ(tickY(3), 339);

  playStep(2);
  EXPECT_EQ(sprite("slice1")->getPictureName(), "onion_fry3.png");
  EXPECT_EQ(sprite("bit6")->getPictureName(), "onion_fry3_2.png");
  expectNear(sprite("garlicBowl")->getPosition(), design(429, 630), "the garlic bowl in");
  playStep(3);
  EXPECT_EQ(sprite("panGarlic")->getOpacity(), 255);
  EXPECT_EQ(tickY(4), 288);
  playStep(4);
  EXPECT_EQ(sprite("panPaprika")->getOpacity(), 255);
  EXPECT_EQ(tickY(5), 239);
  playStep(5);
  EXPECT_EQ(sprite("panSalt")->getOpacity(), 255);
  EXPECT_EQ(tickY(6), 189);
  // The gauge must be empty again before the second stir, or its thresholds would come too early.
  EXPECT_EQ(gauge(), 0);
  playStep(6);
  h().wait(1.3);  // the pan's last change, from 90 %, takes 2 s
  EXPECT_EQ(sprite("friedOnions")->getOpacity(), 255);
  EXPECT_EQ(sprite("panOil")->getOpacity(), 0);
  expectNear(sprite("plate")->getPosition(), design(510, 632), "the plate in");
  playStep(7);
  // Taken right after the last release, as the zero point for the ribbons' 0.75 s.
  const double laid = now();
  h().wait(0.3);
  EXPECT_FLOAT_EQ(sprite("platedOnions")->getScale(), 0.9f);
  EXPECT_FLOAT_EQ(sprite("friedOnions")->getScale(), 0) << "the pan is empty";
  EXPECT_EQ(sprite("pan")->getChildByTag(101), nullptr) << "the fume went with the first spoonful";

  for (int row = 3; row <= 7; ++row) EXPECT_EQ(tickY(row), scene()->parameters().notes.rows[std::size_t(row - 1)].y);
  EXPECT_EQ(tickY(1), 44000) << "row 1 is the grilled sausages'";
  EXPECT_EQ(tickY(2), 39000);

  // The spoon leaves in 0.75 s; then the completion: ribbons, and Next 1 s later.
  for (int n = 0; n < 120 && cart_test::particlesOf(scene()->backdrop(), "ribbon_fall.plist") == 0; ++n) h().frames(1);
  // The loop above advances one frame at a time, so this time is at most about a frame late, well
  // within the 0.05 s allowed below.
  const double ribbons = now();
  EXPECT_NEAR(ribbons - laid, 0.75, 0.05);
  waitUntil(ribbons + 0.95);
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  waitUntil(ribbons + 1.02);
  ASSERT_TRUE(scene()->nextButton()->isVisible()) << "1 s after the completion starts";
  expectNextLeadsTo("HotDog_Level4", 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, OnionFryingPlay, ::testing::ValuesIn(kScreens), screenName);

// ---- two-stage tools ----------------------------------------------------------------------------

struct TwoStageCase {
  const char* name;
  int step;             // the tool's step
  const char* tool;
  // Chooses the probe offset that suits the tool. The helpers it can point to are public because
  // the case list names them outside the class.
  Vec2 (OnionFrying::*finger)(Vec2) const;
  Vec2 source, target;  // design points its probe fills at and is used at
};
// Lets GoogleTest show a case by its name in messages instead of dumping the bytes of the struct.
void PrintTo(const TwoStageCase& c, std::ostream* out) { *out << c.name; }

class TwoStageTool : public OnionFrying, public ::testing::WithParamInterface<TwoStageCase> {
 protected:
  Vec2 fingerFor(Vec2 designPoint) const { return (this->*GetParam().finger)(design(designPoint.x, designPoint.y)); }
};

// Picks the tool up three times: empty to the target, filled and let go elsewhere, then still
// filled to the target. The last trip skips the source, so it works only if the load survived the
// way home.
TEST_P(TwoStageTool, EmptyItDoesNothingAtItsTargetFullItTakesNoMoreAndLetGoItKeepsItsLoad) {
  const TwoStageCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(playTo(c.step));
  Node* tool = node(c.tool);
  const Vec2 home = tool->getPosition();

  // Empty over the target: nothing; it stays in the hand.
  h().down(middleOf(tool));
  h().move(fingerFor(c.target));
  EXPECT_EQ(scene()->stepCounter(), c.step);
  EXPECT_NE(scene()->pickedTool(), -1);
  EXPECT_FALSE(scene()->isFilled(c.tool));
  h().up(fingerFor(c.target));
  ASSERT_TRUE(waitForTouch(2));

  // Filled at the source, over it again, then let go away from the target.
  h().down(middleOf(tool));
  h().move(fingerFor(c.source));
  EXPECT_TRUE(scene()->isFilled(c.tool));
  // Discards the sounds so far, so that the count below covers the release alone.
  h().sounds();
  // Leaving the source by 3 and coming back gives the full tool a second chance to fill.
  h().move(fingerFor(c.source) + Vec2(3, 0));
  h().move(fingerFor(c.source));
  EXPECT_TRUE(scene()->isFilled(c.tool)) << "a full tool takes no more";
  EXPECT_EQ(scene()->stepCounter(), c.step);
  h().up(design(700, 500));
  EXPECT_EQ(plays(h().sounds(), "tool_back_to_place.mp3", false), 1);
  ASSERT_TRUE(waitForTouch(2));
  expectNear(tool->getPosition(), home, "back home");
  EXPECT_TRUE(scene()->isFilled(c.tool)) << "home still filled";
  EXPECT_TRUE(handPointsAt(home + Vec2(-40 * minScale(), 90 * sy())));

  // Filled, at the target: used.
  path({middleOf(tool), fingerFor(c.target)});
  // A first pour leaves the pouring bowl's step at 0, while one use of a spoon ends its step:
  // paprika goes from 4 to 5.
  EXPECT_EQ(scene()->stepCounter(), c.step == 0 ? 0 : c.step + 1);
  EXPECT_FALSE(scene()->isFilled(c.tool));
}

INSTANTIATE_TEST_SUITE_P(
    Tools, TwoStageTool,
    ::testing::Values(TwoStageCase{"PouringBowl", 0, "pouringBowl", &OnionFrying::bowlAt, {405, 631}, {515, 363}},
                      TwoStageCase{"PaprikaSpoon", 4, "paprikaSpoon", &OnionFrying::spiceSpoonAt, {405, 631}, {515, 330}},
                      TwoStageCase{"SaltSpoon", 5, "saltSpoon", &OnionFrying::spiceSpoonAt, {405, 631}, {515, 330}}),
    [](const ::testing::TestParamInfo<TwoStageCase>& info) { return info.param.name; });

TEST_F(OnionFrying, OnlyASecondFillAndPourBringTheFullPanTheFumeAndTheOnionBowl) {
  openLevel();
  path({middleOf(sprite("pouringBowl")), bowlAt(leftTarget()), bowlAt(pan())});
  ASSERT_TRUE(waitForTouch());
  EXPECT_FLOAT_EQ(sprite("panOil")->getScale(), 0.75f);
  EXPECT_EQ(scene()->stepCounter(), 0);
  EXPECT_FALSE(scene()->isFilled("pouringBowl")) << "the bowl is empty after a pour";
  EXPECT_EQ(sprite("pan")->getChildByTag(101), nullptr);
  expectNear(sprite("pouringBowl")->getPosition(), design(599, 584), "home again");
  // The path leaves out the left target, so the bowl reaches the pan empty.
  path({middleOf(sprite("pouringBowl")), bowlAt(pan())});
  EXPECT_FLOAT_EQ(sprite("panOil")->getScale(), 0.75f) << "an empty bowl pours nothing";
  ASSERT_TRUE(waitForTouch());
  expectNear(sprite("onionBowl")->getPosition(), design(1200, 630), "the onion bowl still waits");
}

// ---- the stirs ----------------------------------------------------------------------------------

struct GaugeCase {
  const char* name;
  int step;      // 2 the first stir, 6 the second
  // Each counted move is worth half a percent, so 140 moves stand for 70 %.
  int moves;     // counted moves over the pan
  const char* slices;
  // Whether the stir ends by count alone, while the finger is still down.
  bool ended;
};
void PrintTo(const GaugeCase& c, std::ostream* out) { *out << c.name; }

class StirGauge : public OnionFrying, public ::testing::WithParamInterface<GaugeCase> {};

// Uses stirTo without a lift, so a step that moves on at 200 does so because of the count and not
// because of a release.
TEST_P(StirGauge, EachMoveOverThePanAddsHalfAPercentAndThePanChangesAtItsExactCounts) {
  const GaugeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(playTo(c.step));
  stirTo(c.moves);
  EXPECT_EQ(scene()->stirCount(), c.moves);
  EXPECT_FLOAT_EQ(gauge(), float(c.moves) / 2);
  EXPECT_EQ(sprite("slice3")->getPictureName(), c.slices);
  EXPECT_EQ(scene()->stepCounter(), c.ended ? c.step + 1 : c.step);
  EXPECT_EQ(scene()->pickedTool() == -1, c.ended);
  if (c.step == 6) {
    // At exactly 140 the fade may have begun without the opacity having dropped yet, so a running
    // action counts as fading too.
    EXPECT_EQ(sprite("panOil")->getNumberOfRunningActions() > 0 || sprite("panOil")->getOpacity() < 255,
              c.moves >= 140) << "the pan oil fades from 70 %";
  }
}

// Cases sit on both sides of a threshold: 99 and 100, 199 and 200, 139 and 140. The first stir
// changes the picture at 50 and 100 %, the second at 70 %.
INSTANTIATE_TEST_SUITE_P(
    Counts, StirGauge,
    ::testing::Values(GaugeCase{"First99", 2, 99, "onion_fry1.png", false},
                      GaugeCase{"First100", 2, 100, "onion_fry2.png", false},
                      GaugeCase{"First199", 2, 199, "onion_fry2.png", false},
                      GaugeCase{"First200", 2, 200, "onion_fry3.png", true},
                      GaugeCase{"Second139", 6, 139, "onion_fry3.png", false},
                      GaugeCase{"Second140", 6, 140, "onion_fry4.png", false},
                      GaugeCase{"Second200", 6, 200, "onion_fry4.png", true}),
    [](const ::testing::TestParamInfo<GaugeCase>& info) { return info.param.name; });

TEST_F(OnionFrying, AFirstStirLetGoLeavesTheSpoonAndTheGaugeAndTheNextPickGoesOnFromThere) {
  ASSERT_NO_FATAL_FAILURE(playTo(2));
  stirTo(70);
  // Far enough above the pan that the move there adds nothing: the gauge still reads 35 after 70
  // counted moves.
  const Vec2 letGo = stirringSpoonAt(bigPan()) + Vec2(0, 150);
  h().move(letGo);
  h().sounds();
  h().up(letGo);
  const std::vector<std::string> released = h().sounds();
  EXPECT_GE(stops(released), 1) << "the frying sound stops";
  EXPECT_EQ(plays(released, "tool_back_to_place.mp3", false), 1);
  EXPECT_EQ(sprite("stirringSpoon")->getPosition(), letGo) << "it stays where it was let go";
  EXPECT_FLOAT_EQ(gauge(), 35);
  EXPECT_TRUE(handPointsAt(letGo + Vec2(0, 100 * sy())));
  // Takes the spoon from where it lies, since stirTo touches the sprite's current middle.
  stirAndLift(200);
  EXPECT_EQ(scene()->stepCounter(), 3) << "130 more moves end it";
}

class SecondStirRelease : public OnionFrying, public ::testing::WithParamInterface<int> {};

// 179 moves give 89.5 % and 180 give 90 %. Neither reaches the 200 that ends a stir by itself, so
// the release alone decides.
TEST_P(SecondStirRelease, LetGoFrom90PercentTheSecondStirEnds) {
  const int moves = GetParam();
  ASSERT_NO_FATAL_FAILURE(playTo(6));
  stirAndLift(moves);
  const bool ends = moves >= 180;
  EXPECT_EQ(scene()->stepCounter(), ends ? 7 : 6);
  ASSERT_TRUE(waitForTouch(2));
  if (ends) {
    expectNear(sprite("stirringSpoon")->getPosition(), work(873, 311), "back beside the pan");
    EXPECT_TRUE(handPointsAt(work(873, 411)));
    h().wait(0.3);
    expectNear(sprite("plate")->getPosition(), design(510, 632), "the plate comes");
  } else {
    EXPECT_FLOAT_EQ(gauge(), 89.5f);
    EXPECT_FALSE(sprite("plate")->isVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(Gauge, SecondStirRelease, ::testing::Values(179, 180),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // GoogleTest names cannot hold a decimal point or a percent sign, so
                           // the values are spelled out.
                           return info.param == 179 ? std::string("At89Point5") : std::string("At90");
                         });

TEST_F(OnionFrying, TheFryingSoundStartsAtMostOnceIn0Point6SecondsWhileStirring) {
  ASSERT_NO_FATAL_FAILURE(playTo(2));
  h().sounds();
  h().down(middleOf(sprite("stirringSpoon")));
  std::vector<double> starts;
  // 150 moves stay below the 200 that would end the stir, so the sound's starts are all measured
  // within one stir.
  for (int n = 0; n < 150; ++n) {
    h().move(stirringSpoonAt(bigPan() + Vec2(n % 2 == 0 ? -12.0f : 12.0f, 0)));
    // Sounds are read after each move, which ties a start to the clock time of the move that
    // caused it.
    if (plays(h().sounds(), "fry.mp3", false) > 0) starts.push_back(now());
  }
  // Three starts give at least two gaps; with fewer than two starts the loop below would check
  // nothing.
  ASSERT_GE(starts.size(), 3u);
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 0.6 - 1e-9);
  // The spoon is still in the hand, so this goes on from the present count up to 200.
  stirAndLift(200);
  EXPECT_GE(stops(h().sounds()), 1) << "the end of the stir stops it";
}

}  // namespace
