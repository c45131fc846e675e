// The answers to a continue offer, played through the offer's buttons: a video or diamonds
// bring one or three more customers, or ten or thirty more seconds, and the stage is decided
// again, a second loss opening the failed popup; a declined offer compares again at that
// moment; a finished video that no offer asked for changes nothing; 19-2's two extra
// customers; and a won stage that a rule broken before its done popup does not fail.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "tests/app/AppTestSupport.h"
#include "tests/carts/frame/VideoOfferSupport.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

constexpr double kFrame = 1.0 / 60;

class PlayAreaContinues : public PlayFixture {
 protected:
  StageEvents& play(const PlayRun& run) {
    events_ = &watchStage(run);
    return *events_;
  }
  // The stage played with no tap until its continue offer (or another popup) has opened and
  // its board is in.
  void loseUntilTheOffer(int code) {
    const std::string event = "popup " + std::to_string(code);
    ASSERT_TRUE(events_->runUntil(event, 120)) << events_->list();
    events_->run(0.65);
  }
  void tapOn(const Node* node) {
    h().tap(test_support::middleOf(node));
    events_->run(kFrame);
  }
  // The host reports a finished video.
  void videoFinishes() {
    cart_test::hostFinishesVideo();
    events_->run(kFrame);
  }
  int popupCode() const { return popup() ? popup()->builtCode() : 0; }
  float headerBoardY() const { return probe().headerBoard()->getPositionY(); }

  cart_test::HostEntryPointsInstalled entryPoints_;
  StageEvents* events_ = nullptr;
};

// ---- the four answers ----------------------------------------------------------------------

enum class Answer { Video, Diamonds };

struct ContinueCase {
  const char* name;
  StageId stage;
  int offer;
  Answer answer;
  const char* header;
  int customers;  // granted customers (untimed), or
  int seconds;    // granted seconds (timed)
};

class PlayAreaContinueAnswers : public PlayAreaContinues, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(PlayAreaContinueAnswers, GrantWhatTheyPromiseAndTheNextLossOpensTheFailedPopup) {
  const ContinueCase& c = GetParam();
  play(PlayRun{.stage = c.stage});
  loseUntilTheOffer(c.offer);
  const int regular = CustomerCount[c.stage.level];
  EXPECT_TRUE(isLevelFail);
  (void)h().sounds();

  if (c.answer == Answer::Diamonds) {
    tapOn(popup()->diamondsButton());
    EXPECT_EQ(h().settings().getInt("TotalDiamond"), 0);
  } else {
    tapOn(popup()->videoButton());
    EXPECT_EQ(popupCode(), c.offer) << "the offer waits for its video";
    events_->run(1);
    videoFinishes();
    EXPECT_FALSE(h().settings().getBool("V4VC_VideoAdd")) << "the video is taken";
  }
  const double answeredAt = events_->now();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(isLevelFail);
  EXPECT_EQ(probe().headerLeftLabel()->getString(), c.header);
  events_->run(0.1);
  EXPECT_FLOAT_EQ(headerBoardY(), 750 * probe().sy()) << "the header board back at rest within 0.1 s";
  EXPECT_FALSE(probe().customer()[1]->isPaused()) << "the kitchen goes on";
  EXPECT_EQ(test_support::matching(soundActions(h().sounds()), "effect-resume").size(), 1u) << "the fry sound";

  if (c.seconds) {
    EXPECT_FALSE(isCondition1Fail);
    EXPECT_EQ(probe().timeLeft(), c.seconds);
    events_->run(1);
    EXPECT_EQ(probe().timeLeft(), c.seconds - 1) << "one clock, ticking again";
    events_->run(1);
    EXPECT_EQ(probe().timeLeft(), c.seconds - 2) << "never two clocks";
  } else {
    EXPECT_EQ(probe().customersLeft(), c.customers);
    EXPECT_EQ(probe().addedCustomers(), c.customers);
    for (int e = 1; e <= c.customers; ++e) {
      const std::string sent = "sent " + std::to_string(regular + e);
      ASSERT_TRUE(events_->runUntil(sent, Ch_Time + 1)) << events_->list();
      // The first at once, the others a customer interval apart (the tap's own frames go
      // unstamped: the first is seen as it ends).
      EXPECT_NEAR(*events_->when(sent) - answeredAt, (e - 1) * Ch_Time, 4 * kFrame) << sent;
      EXPECT_EQ(probe().customerView(regular + e).place, e);
    }
  }

  // Played on without a tap, the stage is lost again: the failed popup, never a second offer.
  ASSERT_TRUE(events_->runUntil("popup 3", 120)) << events_->list();
  EXPECT_EQ(popupCode(), kStageFailedPopup);
  if (!c.seconds) {
    EXPECT_EQ(probe().doneCount(), regular + c.customers);
  }
  EXPECT_FALSE(events_->happened("sent " + std::to_string(regular + c.customers + 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Offers, PlayAreaContinueAnswers,
    ::testing::Values(
        ContinueCase{"MoreCustomersForDiamonds", {7, 1}, kMoreCustomersPopup, Answer::Diamonds, "3", 3, 0},
        ContinueCase{"OneCustomerForAVideo", {7, 1}, kMoreCustomersPopup, Answer::Video, "1", 1, 0},
        ContinueCase{"MoreTimeForDiamonds", {7, 3}, kMoreTimePopup, Answer::Diamonds, "30", 0, 30},
        ContinueCase{"TenSecondsForAVideo", {7, 3}, kMoreTimePopup, Answer::Video, "10", 0, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a declined offer ------------------------------------------------------------------------

struct DeclinedCase {
  const char* name;
  int coinsWhileOpen;  // what has landed by the time the offer is closed
  int popup;
};

class PlayAreaDeclinedOffer : public PlayAreaContinues, public ::testing::WithParamInterface<DeclinedCase> {};

TEST_P(PlayAreaDeclinedOffer, ComparesAgainWithTheValuesOfThatMoment) {
  const DeclinedCase& c = GetParam();
  // 6-3, 68 coins: played with no tap, its last customer leaves with nothing earned.
  play(PlayRun{.stage = {6, 3}});
  loseUntilTheOffer(kMoreCustomersPopup);
  TotalLocalCoin = c.coinsWhileOpen;  // coins of customers whose coins were still on their way
  tapOn(popup()->closeButton());
  const std::string opened = "popup " + std::to_string(c.popup);
  ASSERT_TRUE(events_->runUntil(opened, 1.5)) << events_->list();
  EXPECT_EQ(DoneTargetValue, c.coinsWhileOpen);
  EXPECT_EQ(isLevelDone, c.popup == kStageDonePopup);
  EXPECT_EQ(h().settings().getInt("TotalLife"), c.popup == kStageFailedPopup ? 4 : 5);
}

INSTANTIATE_TEST_SUITE_P(Coins, PlayAreaDeclinedOffer,
                         ::testing::Values(DeclinedCase{"TargetReached", 68, kStageDonePopup},
                                           DeclinedCase{"TargetMissed", 67, kStageFailedPopup}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a video no offer asked for --------------------------------------------------------------

enum class Moment { BeforeTheStart, DuringPlay, DonePopupUp, FailedPopupUp, AfterADeclinedOffer };

struct StrayVideoCase {
  const char* name;
  StageId stage;
  Moment moment;
};

class PlayAreaStrayVideo : public PlayAreaContinues, public ::testing::WithParamInterface<StrayVideoCase> {};

TEST_P(PlayAreaStrayVideo, ChangesNothingInThePlayArea) {
  const StrayVideoCase& c = GetParam();
  if (c.moment == Moment::BeforeTheStart) {
    // A cart's video left the key true: the start notes still close and the stage starts.
    startStage(PlayRun{.stage = c.stage, .store = shop_test::setBool("V4VC_VideoAdd", true)});
    StageEvents watched(h());
    events_ = &watched;
    ASSERT_TRUE(events_->runUntil("start", 3.5)) << events_->list();
    EXPECT_NEAR(events_->now(), 0, kFrame);
    EXPECT_EQ(popup(), nullptr);
    ASSERT_TRUE(events_->runUntil("board 1", 1.5)) << events_->list();
    EXPECT_FALSE(events_->happened("sent " + std::to_string(CustomerCount[c.stage.level] + 1)));
    return;
  }
  play(PlayRun{.stage = c.stage});
  switch (c.moment) {
    case Moment::DuringPlay: events_->run(12); break;
    case Moment::DonePopupUp:
      area()->LevelDoneAction();  // as the comparison wins the stage
      ASSERT_TRUE(events_->runUntil("popup 2", 1.5));
      break;
    case Moment::FailedPopupUp: loseUntilTheOffer(kStageFailedPopup); break;
    case Moment::AfterADeclinedOffer:
      loseUntilTheOffer(kMoreCustomersPopup);
      tapOn(popup()->videoButton());
      events_->run(0.3);
      tapOn(popup()->closeButton());
      ASSERT_TRUE(events_->runUntil("popup 3", 1.5)) << events_->list();
      break;
    case Moment::BeforeTheStart: break;
  }
  const int code = popupCode();
  const bool lost = isLevelFail;
  const int sent = probe().entryCount();
  const int left = probe().customersLeft();
  videoFinishes();
  events_->run(2);
  EXPECT_EQ(popupCode(), code) << "the popup stays";
  EXPECT_EQ(isLevelFail, lost);
  EXPECT_EQ(probe().addedCustomers(), 0);
  EXPECT_EQ(probe().customersLeft(), left);
  if (c.moment != Moment::DuringPlay) {
    EXPECT_EQ(probe().entryCount(), sent) << "no customer sent";
  }
  EXPECT_FALSE(events_->happened("sent " + std::to_string(CustomerCount[c.stage.level] + 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PlayAreaStrayVideo,
    ::testing::Values(StrayVideoCase{"BeforeTheStartOfAFirstLevel", {1, 1}, Moment::BeforeTheStart},
                      StrayVideoCase{"BeforeTheStart", {7, 1}, Moment::BeforeTheStart},
                      StrayVideoCase{"DuringPlay", {7, 1}, Moment::DuringPlay},
                      StrayVideoCase{"DuringPlayOfAFirstLevel", {1, 1}, Moment::DuringPlay},
                      StrayVideoCase{"DonePopupUp", {7, 1}, Moment::DonePopupUp},
                      StrayVideoCase{"FailedPopupUp", {1, 1}, Moment::FailedPopupUp},
                      StrayVideoCase{"AfterADeclinedOffer", {7, 1}, Moment::AfterADeclinedOffer}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- 19-2 --------------------------------------------------------------------------------------

TEST_F(PlayAreaContinues, NineteenTwoGrantsItsTwoExtraCustomersWhoHaveOrders) {
  play(PlayRun{.stage = {19, 2}});
  events_->run(2);
  area()->LevelFailAction();  // as the comparison loses the stage
  ASSERT_TRUE(events_->runUntil("popup 13", 1.5)) << events_->list();
  events_->run(0.65);
  tapOn(popup()->diamondsButton());
  const int regular = CustomerCount[19];
  EXPECT_EQ(probe().headerLeftLabel()->getString(), "2");
  EXPECT_EQ(probe().addedCustomers(), 2);
  EXPECT_EQ(probe().customersLeft(), 2);
  ASSERT_TRUE(events_->runUntil("sent " + std::to_string(regular + 2), Ch_Time + 1)) << events_->list();
  events_->run(2 * Ch_Time);
  EXPECT_FALSE(events_->happened("sent " + std::to_string(regular + 3))) << "the third has no order";
  // Played on with no tap, the stage ends (here by its no-angry-customer rule).
  ASSERT_TRUE(events_->runUntil("popup 3", 120)) << events_->list();
}

// ---- a won stage and the rules -------------------------------------------------------------------

TEST_F(PlayAreaContinues, NoRuleFailsAStageOnceItIsWon) {
  // 37-1, no angry customer: customer 1 turns angry 30 s after it reaches the counter.
  play(PlayRun{.stage = {37, 1}});
  ASSERT_TRUE(events_->runUntil("mood 1 3", 30)) << events_->list();
  events_->run(9.5);
  area()->LevelDoneAction();  // as the comparison wins the stage
  ASSERT_TRUE(events_->runUntil("mood 1 4", 1)) << events_->list();
  EXPECT_TRUE(probe().angryRuleBroken()) << "its watcher saw it";
  ASSERT_TRUE(events_->runUntil("popup 2", 1.5)) << events_->list();
  events_->run(1);
  EXPECT_EQ(popupCode(), kStageDonePopup);
  EXPECT_FALSE(isLevelFail);
  EXPECT_EQ(h().settings().getInt("TotalLife"), 5) << "no life taken";
}

}  // namespace
