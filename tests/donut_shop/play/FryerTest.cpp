// The fryer's slots, driven as the tray and the plates will drive them: the cooking and
// burning times by fryer level, a slot's states and pictures, the no-burnt-donut rule, the
// first tutorial's donut that never burns, and slots held by the stage's pause.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/Globals.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/play/PlayAreaHand.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;
using shop_test::setInt;

namespace {

constexpr double kFrame = 1.0 / 60;

class Fryer : public PlayFixture {
 protected:
  // The stage started, with the fryer at this level.
  void start(StageId stage, int fryerLevel, bool hintDone = true) {
    // The fryer level goes in with the stored settings the stage starts from, and is not changed
    // on a running stage.
    startStage(PlayRun{.stage = stage, .store = setInt("NoOfFrayer", fryerLevel), .hintDone = hintDone});
    letTheStartNotesClose();
    h().frames(1);
    hand_ = std::make_unique<PlayAreaHand>(area());
  }
  // Usable only after start(), which creates the hand once the play area is there.
  PlayAreaHand& hand() { return *hand_; }

  // The donut's name carries the slot's state: "DonutNotCooked", "DonutCooked" or "DonutBurn".
  // Most of the tests follow the cooking through it.
  std::string slotName(int k) const { return probe().fryerDonut()[k]->getName(); }
  bool named(int k, const std::string& name) const { return slotName(k) == name; }
  std::string picture(int k) const { return probe().fryerDonut()[k]->getPictureName(); }
  // The pictures the slot's donut takes over the next half second (its look of a new stage
  // shows from the next frame).
  std::set<std::string> framesShown(int k) {
    // Takes 30 frames in all, so each call uses up half a second of the slot's cooking or burning
    // time. Callers that measure times have to add it back.
    std::set<std::string> seen;
    h().frames(1);
    for (int frame = 1; frame < 30; ++frame) {
      seen.insert(picture(k));
      h().frames(1);
    }
    return seen;
  }
  // The phase picks the set of timer pictures: 1 while the donut fries, 2 while a cooked one heads
  // for burning. The two dials fill one after the other, each over half of the phase, and are
  // compared within one percentage point.
  void expectTimer(int k, int phase, float first, float second) const {
    const PlayAreaProbe p = probe();
    const std::string n = std::to_string(phase);
    EXPECT_EQ(p.fryTimerBack()[k]->getPictureName(), "timer" + n + "_1.png");
    EXPECT_EQ(p.fryTimerFirst()[k]->getSprite()->getPictureName(), "timer" + n + "_2.png");
    EXPECT_EQ(p.fryTimerSecond()[k]->getSprite()->getPictureName(), "timer" + n + "_3.png");
    EXPECT_EQ(p.fryTimerCover()[k]->getPictureName(), "timer" + n + "_4.png");
    EXPECT_NEAR(p.fryTimerFirst()[k]->getPercentage(), first, 1);
    EXPECT_NEAR(p.fryTimerSecond()[k]->getPercentage(), second, 1);
  }

  std::unique_ptr<PlayAreaHand> hand_;
};

// ---- times by fryer level ---------------------------------------------------------------------

struct FryerLevelCase {
  int level;
  double cooked;  // seconds after MakeDonut
};

class FryerLevels : public Fryer, public ::testing::WithParamInterface<FryerLevelCase> {};

TEST_P(FryerLevels, CookInTheirTimeAndBurnTwelveSecondsLater) {
  const FryerLevelCase& c = GetParam();
  start({1, 2}, c.level);
  // A fryer of level n has a slot n, so each case also shows that the slot gained at its level
  // works.
  const int slot = c.level;  // the last slot of the fryer
  hand().dropDonut(slot);
  // Reads off the sounds made so far, so that the single one counted below belongs to the cooking.
  h().sounds();
  EXPECT_EQ(framesShown(slot), (std::set<std::string>{"donut1_1_1.png", "donut1_1_2.png"})) << "frying";
  const std::optional<double> cooked = secondsUntil([&] { return named(slot, "DonutCooked"); }, 10);
  ASSERT_TRUE(cooked.has_value());
  // The half second is what framesShown used before this wait began: a level 1 donut is seen
  // cooked about 5.5 s into the wait, which makes 6.
  EXPECT_NEAR(*cooked + 0.5, c.cooked, 2 * kFrame);
  EXPECT_EQ(test_support::matching(h().sounds(), "tikki.mp3").size(), 1u);
  expectTimer(slot, 2, 0, 0);
  EXPECT_TRUE(probe().fryTimerBack()[slot]->isVisible());
  EXPECT_EQ(framesShown(slot), (std::set<std::string>{"donut1_2_1.png", "donut1_2_2.png"})) << "cooked";

  // With the half second of framesShown this is 6 s after cooking, the middle of the 12 s to
  // burning: the first dial is full and the second has yet to start.
  h().wait(6 - 0.5);
  expectTimer(slot, 2, 100, 0);
  const std::optional<double> burnt = secondsUntil([&] { return named(slot, "DonutBurn"); }, 8);
  ASSERT_TRUE(burnt.has_value());
  // Six seconds had already passed when this wait began.
  EXPECT_NEAR(*burnt + 6, 12, 2 * kFrame);
  EXPECT_TRUE(probe().burnSmoke()[slot]->isVisible());
  EXPECT_FALSE(probe().fryTimerBack()[slot]->isVisible());
  // The timer is hidden by now, but it must already be back in its frying look and at zero for the
  // next donut.
  expectTimer(slot, 1, 0, 0);
  EXPECT_EQ(framesShown(slot), (std::set<std::string>{"donut1_3_1.png", "donut1_3_2.png"})) << "burnt";
  EXPECT_FALSE(isLevelFail) << "1-2 has no burnt-donut rule";
}

// Levels 2 and 3 cook equally fast and differ here only in the slot they use.
INSTANTIATE_TEST_SUITE_P(Levels, FryerLevels,
                         ::testing::Values(FryerLevelCase{1, 6}, FryerLevelCase{2, 4}, FryerLevelCase{3, 4},
                                           FryerLevelCase{4, 2}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// ---- a slot's states ---------------------------------------------------------------------------

TEST_F(Fryer, ADonutMovedOutJustBeforeItBurnsNeverBurnsAndTheSlotStartsAfresh) {
  start({1, 2}, 4);
  hand().dropDonut(1);
  ASSERT_TRUE(secondsUntil([&] { return named(1, "DonutCooked"); }, 3));
  // Leaves 0.1 s of the 12 before burning. The 3 s wait after the slot is emptied runs past that
  // moment, so a burn still pending would show.
  h().wait(11.9);
  hand().emptySlot(1);
  h().wait(3);
  EXPECT_EQ(slotName(1), "DonutNotCooked");
  EXPECT_FALSE(probe().burnSmoke()[1]->isVisible());
  EXPECT_FALSE(probe().fryTimerSecond()[1]->getNumberOfRunningActions());

  hand().dropDonut(1);
  expectTimer(1, 1, 0, 0);
  h().wait(0.5);
  // At level 4 cooking takes 2 s and the first dial covers the first of them, so after half a
  // second it stands near 50 %. A dial that had not restarted would fall short of 40.
  EXPECT_GT(probe().fryTimerFirst()[1]->getPercentage(), 40) << "the cooking has begun at 0 %";
  EXPECT_EQ(slotName(1), "DonutNotCooked") << "frying";
}

TEST_F(Fryer, ADonutInASlotThatHeldABurntOneFriesBeforeItIsCooked) {
  start({1, 2}, 4);
  hand().dropDonut(2);
  // Cooking and burning take 2 + 12 = 14 s at this level, so 15 is enough.
  ASSERT_TRUE(secondsUntil([&] { return named(2, "DonutBurn"); }, 15));
  hand().emptySlot(2);
  hand().dropDonut(2);
  // The checks at 1.9 s and 2.1 s lie on either side of the 2 s cooking time. A state left over
  // from the burnt donut would show at the first.
  h().wait(1.9);
  EXPECT_EQ(slotName(2), "DonutNotCooked");
  EXPECT_FALSE(probe().burnSmoke()[2]->isVisible());
  h().wait(0.2);
  EXPECT_EQ(slotName(2), "DonutCooked");
}

// ---- the burnt-donut rule -----------------------------------------------------------------------

TEST_F(Fryer, TheFirstBurntDonutFailsAStageWithTheRule) {
  start({10, 2}, 4);  // timed, its burnt-donut rule is condition 2
  hand().dropDonut(1);
  const std::optional<double> burnt = secondsUntil([&] { return named(1, "DonutBurn"); }, 15);
  ASSERT_TRUE(burnt.has_value());
  EXPECT_TRUE(isLevelFail);
  // The timer is always condition 1 of a timed stage, so the burn rule sets the second flag and
  // must leave the first alone.
  EXPECT_TRUE(isCondition2Fail);
  EXPECT_FALSE(isCondition1Fail);
  EXPECT_TRUE(probe().burnRuleBroken());
  const std::optional<double> failed = secondsUntil([&] { return popup() != nullptr; }, 1);
  ASSERT_TRUE(failed.has_value());
  // The failure is flagged at the burn itself, while the popup follows half a second later.
  EXPECT_NEAR(*failed, 0.5, 2 * kFrame);
  EXPECT_EQ(popup()->builtCode(), kStageFailedPopup);
}

TEST_F(Fryer, ElsewhereABurntDonutCostsOnlyTheDonut) {
  start({10, 1}, 4);
  hand().dropDonut(1);
  ASSERT_TRUE(secondsUntil([&] { return named(1, "DonutBurn"); }, 15));
  // Twice the half second a failed popup takes to open, so its absence means that none is coming.
  h().wait(1);
  EXPECT_FALSE(isLevelFail);
  EXPECT_FALSE(isCondition1Fail || isCondition2Fail);
  EXPECT_EQ(popup(), nullptr);
}

// ---- the first tutorial ------------------------------------------------------------------------

TEST_F(Fryer, TheFirstTutorialsCookedDonutNeverBurnsAndAsksToBeTapped) {
  start({1, 1}, 1, /*hintDone=*/false);
  hand().dropDonut(1);
  ASSERT_TRUE(secondsUntil([&] { return named(1, "DonutCooked"); }, 7));
  const PlayAreaProbe p = probe();
  EXPECT_EQ(p.notesLabel()->getString(), "Tap on fry donut.");
  EXPECT_TRUE(p.notesBoard()->isVisible());
  EXPECT_EQ(p.blackOverlay()->getPictureName(), "black_2.png");
  EXPECT_FALSE(p.fryTimerBack()[1]->isVisible());
  // Elsewhere a cooked donut moves the timer on to phase 2. Here it goes back to phase 1 and is
  // hidden, as no burning follows.
  expectTimer(1, 1, 0, 0);
  // Well past the 12 s in which a cooked donut burns in ordinary play.
  h().wait(30);
  EXPECT_EQ(slotName(1), "DonutCooked");
  EXPECT_FALSE(probe().burnSmoke()[1]->isVisible());
}

// ---- the stage's pause -----------------------------------------------------------------------

TEST_F(Fryer, PausedSlotsNeitherCookNorBurnWhileTheirFramesGoOn) {
  start({1, 2}, 1);  // six seconds of cooking
  hand().dropDonut(1);
  h().wait(1);
  area()->PauseAction();
  h().wait(20);
  EXPECT_EQ(slotName(1), "");
  EXPECT_EQ(framesShown(1).size(), 2u) << "the donut's frames go on";
  area()->ResumeAction();
  const std::optional<double> cooked = secondsUntil([&] { return named(1, "DonutCooked"); }, 6);
  ASSERT_TRUE(cooked.has_value());
  // One of the six seconds was spent before the pause, so five remain. The 20.5 s spent paused,
  // framesShown included, must not count.
  EXPECT_NEAR(*cooked, 6 - 1, 2 * kFrame) << "the cooking goes on where it stood";

  // Eleven of the twelve seconds to burning are used before the second pause, so the burn has to
  // come about 1 s after the resume, within the 1.1 s allowed below.
  h().wait(11);
  area()->PauseAction();
  h().wait(20);
  EXPECT_EQ(slotName(1), "DonutCooked") << "nor does it burn";
  area()->ResumeAction();
  EXPECT_TRUE(secondsUntil([&] { return named(1, "DonutBurn"); }, 1.1));
}

}  // namespace
