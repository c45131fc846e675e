// How a stage played with no tap ends: lost when its last customer has gone or its clock has
// run out (the failed popup in the first levels, a continue offer above them with the
// kitchen paused), at once when an angry customer breaks its rule; won against its target;
// and the clock and the patience standing still under the pause popup.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/SceneRunner.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

constexpr double kFrame = 1.0 / 60;

class PlayAreaStageEnd : public PlayFixture {
 protected:
  // The stage started, watched.
  StageEvents& play(const PlayRun& run) { return watchStage(run); }
  StageEvents& play(StageId stage) { return play(PlayRun{.stage = stage}); }

  // Every customer sent and its patience bar paused, or none of them.
  void expectTheCustomersPaused(bool paused) {
    const PlayAreaProbe p = probe();
    for (int n = 1; n <= p.entryCount(); ++n) {
      const int k = p.entryOrder()[n];
      EXPECT_EQ(p.customer()[k]->isPaused(), paused) << "customer " << k;
      EXPECT_EQ(p.patienceBar()[k]->isPaused(), paused) << "customer " << k;
    }
  }
};

// ---- losses by level and timer ---------------------------------------------------------------

struct LossCase {
  const char* name;
  StageId stage;
  double decidedAt;  // seconds after the start
  int popup;
  bool kitchenPaused;  // the customers and their bars wait for the continue offer's answer
};

class StageLosses : public PlayAreaStageEnd, public ::testing::WithParamInterface<LossCase> {};

TEST_P(StageLosses, OpenTheirPopupASecondAfterTheDecision) {
  const LossCase& c = GetParam();
  StageEvents& events = play(c.stage);
  ASSERT_TRUE(events.runUntil("lost", c.decidedAt + 1)) << events.list();
  EXPECT_NEAR(*events.when("lost"), c.decidedAt, 2 * kFrame);
  h().sounds();
  const std::string popup = "popup " + std::to_string(c.popup);
  ASSERT_TRUE(events.runUntil(popup, 1.5)) << events.list();
  EXPECT_NEAR(*events.when(popup) - *events.when("lost"), 1, 2 * kFrame);
  EXPECT_EQ(AlertNo, c.popup);
  EXPECT_EQ(DoneTargetValue, 0);
  EXPECT_EQ(h().settings().getInt("TotalLife"), c.popup == kStageFailedPopup ? 4 : 5) << "the failed popup takes a life";
  EXPECT_EQ(isAddMoreCustomerOrTime, c.popup != kStageFailedPopup);
  expectTheCustomersPaused(c.kitchenPaused);
  // The fry sound waits for the answer, or is over.
  EXPECT_EQ(test_support::matching(h().sounds(), c.kitchenPaused ? "effect-pause" : "effect-stop").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageLosses,
                         ::testing::Values(
                             // The sixth customer walks off 96 s after the start.
                             LossCase{"FirstLevelsFail", {1, 1}, 96, kStageFailedPopup, false},
                             LossCase{"MoreCustomersOffered", {7, 1}, 86, kMoreCustomersPopup, true},
                             LossCase{"MoreTimeOffered", {7, 3}, 45, kMoreTimePopup, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayAreaStageEnd, TheHeaderCountsTheCustomersDownAndDropsItsBoardForTheLast) {
  StageEvents& events = play(StageId{1, 1});
  const float restY = probe().headerBoardPos().y;
  ASSERT_TRUE(events.runUntil("left 1", 90));
  EXPECT_EQ(probe().headerBoard()->getPositionY(), restY);
  events.run(1.0 + kFrame);
  EXPECT_FLOAT_EQ(probe().headerBoard()->getPositionY(), 688);
  EXPECT_EQ(probe().headerBoard()->getPositionX(), probe().headerBoardPos().x);
  ASSERT_TRUE(events.runUntil("popup 3", 15));
  EXPECT_EQ(probe().headerLeftLabel()->getString(), "0");
  EXPECT_EQ(probe().customersLeft(), 0);
  EXPECT_EQ(probe().doneCount(), 6);
}

TEST_F(PlayAreaStageEnd, TheClockCountsDownWarnsAtThreeAndDecidesOnceAtZero) {
  StageEvents& events = play(StageId{7, 3});
  for (int left = 44; left >= 0; --left) {
    const std::string event = "left " + std::to_string(left);
    ASSERT_TRUE(events.runUntil(event, 1.1)) << events.list();
    EXPECT_NEAR(*events.when(event), 45 - left, 2 * kFrame);
  }
  EXPECT_NEAR(*events.when("condition 1"), 45, 2 * kFrame);
  EXPECT_NEAR(*events.when("lost"), 45, 2 * kFrame);
  const float restY = probe().headerBoardPos().y;
  EXPECT_FLOAT_EQ(probe().headerBoard()->getPositionY(), 688 * 1.0f) << "dropped over a second from 3 s left";
  EXPECT_LT(688, restY);
  ASSERT_TRUE(events.runUntil("popup 14", 1.1));
  events.run(5);
  EXPECT_EQ(probe().headerLeftLabel()->getString(), "0");
  EXPECT_EQ(probe().timeLeft(), 0);
}

TEST_F(PlayAreaStageEnd, AnAngryCustomerFailsAStageWithTheRuleAsItsMoodTurns) {
  // 6-2: twenty-eight seconds of patience, angry after twenty-one.
  StageEvents& events = play(StageId{6, 2});
  ASSERT_TRUE(events.runUntil("lost", 30)) << events.list();
  EXPECT_NEAR(*events.when("lost"), *events.when("mood 1 4"), kFrame);
  EXPECT_NEAR(*events.when("lost"), 22, 2 * kFrame);
  EXPECT_TRUE(isCondition1Fail);
  EXPECT_FALSE(isCondition2Fail);
  EXPECT_TRUE(probe().angryRuleBroken());
  ASSERT_TRUE(events.runUntil("popup 3", 1));
  EXPECT_NEAR(*events.when("popup 3") - *events.when("lost"), 0.5, 2 * kFrame);
  EXPECT_FALSE(isAddMoreCustomerOrTime) << "a broken rule offers no continue";
}

TEST_F(PlayAreaStageEnd, InTenOneAnAngryCustomerFailsNothing) {
  StageEvents& events = play(StageId{10, 1});
  ASSERT_TRUE(events.runUntil("leaves 1", 40)) << events.list();
  EXPECT_NEAR(*events.when("mood 1 4"), 22, 2 * kFrame);
  events.run(5);
  EXPECT_FALSE(events.happened("lost"));
  EXPECT_FALSE(isCondition1Fail);
  EXPECT_FALSE(probe().angryRuleBroken());
  EXPECT_TRUE(events.happened("sent 5")) << "its place is taken";
}

// ---- won stages ------------------------------------------------------------------------------

struct WinCase {
  const char* name;
  StageId stage;
  int coins;  // what the stage has earned when it is decided
  double decidedAt;
};

class StageWins : public PlayAreaStageEnd, public ::testing::WithParamInterface<WinCase> {};

TEST_P(StageWins, OpenTheDonePopupASecondLaterWithTheKitchenPaused) {
  const WinCase& c = GetParam();
  StageEvents& events = play(c.stage);
  events.run(c.decidedAt - 1);
  TotalLocalCoin = c.coins;  // the coins its customers would have paid
  ASSERT_TRUE(events.runUntil("won", 2)) << events.list();
  EXPECT_NEAR(*events.when("won"), c.decidedAt, 2 * kFrame);
  EXPECT_FALSE(events.happened("lost"));
  EXPECT_EQ(DoneTargetValue, c.coins);
  EXPECT_FALSE(probe().juiceTimerBack()->isVisible());
  ASSERT_TRUE(events.runUntil("popup 2", 1.1));
  EXPECT_NEAR(*events.when("popup 2") - *events.when("won"), 1, 2 * kFrame);
  expectTheCustomersPaused(true);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageWins,
                         ::testing::Values(
                             // The target reached exactly is enough.
                             WinCase{"LastCustomerGone", {1, 1}, 40, 96},
                             WinCase{"TimeUp", {7, 3}, 131, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- popups in the way -----------------------------------------------------------------------

TEST_F(PlayAreaStageEnd, APopupStepDoesNothingWhileAShopPopupIsUp) {
  StageEvents& events = play(StageId{7, 1});
  events.run(2);
  const AllAlert* offer = open(kMoreCustomersPopup);
  area()->CallLevelFail();
  events.run(1);
  EXPECT_EQ(popup(), offer);
  EXPECT_FALSE(events.happened("popup 3"));
}

TEST_F(PlayAreaStageEnd, UnderThePausePopupTheClockThePatienceAndTheMoodsStandStill) {
  StageEvents& events = play(StageId{7, 3});
  events.run(12.5);
  const PlayAreaProbe before = probe();
  const int seconds = before.timeLeft();
  const float patience = before.customerView(1).patience;
  const int mood = before.customerView(1).mood;
  h().pressBack();
  ASSERT_EQ(popup()->builtCode(), kPausePopup);
  events.run(20);
  EXPECT_EQ(probe().timeLeft(), seconds);
  EXPECT_EQ(probe().customerView(1).patience, patience);
  EXPECT_EQ(probe().customerView(1).mood, mood);

  // The pause popup's resume; then all goes on from where it stood.
  h().tap(test_support::middleOf(popup()->resumeButton()));
  ASSERT_EQ(popup(), nullptr);
  events.run(1 - 2.0 / 60);
  EXPECT_EQ(probe().timeLeft(), seconds - 1);
  EXPECT_LT(probe().customerView(1).patience, patience);
  EXPECT_GT(probe().customerView(1).patience, patience - 100.0f * 1.1f / 40);
}

}  // namespace
