// Payment, tapped as a player taps: a coin stage's customer pays through its coin 0.9 s after
// its order is complete and the header follows by integer percent; a dish stage counts every
// item as it is served and pays at once; a like stage's like at 40 % of the patience or more;
// the shop's task counters at their marks and caps; and an angry customer paying for the
// part of its order it was served.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

constexpr double kFrame = 1.0 / 60;

class PlayAreaPayment : public PlayFixture {
 protected:
  // An item of the kind ("S_D" or "Juice") made ready for customer k: the plate or glass to
  // tap once customer k waits (and `tapWhen` holds).
  const Node* readyFor(int k, const std::string& kind, const std::function<bool()>& tapWhen = {}) {
    const Node* item = nullptr;
    if (kind != "Juice") {
      const int plate = hands().plateOne(kind);
      EXPECT_NE(plate, 0) << kind;
      if (plate) item = probe().plateDonut()[plate];
    }
    const bool ready = hands().waitUntil(
        [&] {
          for (int j = 1; j <= probe().glassCount() && !item; ++j)
            if (probe().glassView(j).full) item = probe().juiceGlass()[j];
          return item && servable(k) && (!tapWhen || tapWhen());
        },
        60);
    EXPECT_TRUE(ready) << "customer " << k << " waiting for " << kind;
    return ready ? item : nullptr;
  }
  // The item served to customer k, its pop over.
  void serveTo(int k, const std::string& kind, const std::function<bool()>& tapWhen = {}) {
    const Node* item = readyFor(k, kind, tapWhen);
    ASSERT_NE(item, nullptr);
    hands().tapOn(item);
    h().wait(0.25);
    ASSERT_FALSE(item->isVisible()) << "customer " << k << " took the " << kind;
  }
  void serveADonutTo(int k, const std::function<bool()>& tapWhen = {}) { serveTo(k, "S_D", tapWhen); }
  void serveAJuiceTo(int k) { serveTo(k, "Juice"); }
  // Frames run until the condition holds, at most `limit`; -1 when it did not.
  long framesUntil(const std::function<bool()>& holds, long limit) {
    for (long frame = 0; frame <= limit; ++frame) {
      if (holds()) return frame;
      h().frames(1);
    }
    return -1;
  }
  std::string headerNumber() const { return probe().achievedLabel()->getString(); }
  float headerNumberOffset() const {
    return probe().slashLabel()->getPositionX() - probe().achievedLabel()->getPositionX();
  }
  int setting(const std::string& key) { return h().settings().getInt(key); }

};

// ---- coins -----------------------------------------------------------------------------------

struct CoinCase {
  const char* name;
  StageId stage;
  int paidBefore;  // what earlier customers had paid
  int paid;        // customer 1's order at the highest kitchen
  const char* header;
  int percent;
  float offset;  // the number's place left of the slash, by its digits
};

class PlayAreaPaymentCoins : public PlayAreaPayment, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(PlayAreaPaymentCoins, LandOnTheHeaderThroughTheCoinNineTenthsOfASecondAfterTheOrder) {
  const CoinCase& c = GetParam();
  playStage(PlayRun{.stage = c.stage, .store = highestKitchen()});
  TotalLocalCoin = c.paidBefore;
  // Every item of customer 1's order but the last served; the last one tapped.
  const std::vector<std::string> order = probe().customerView(1).unserved;
  ASSERT_FALSE(order.empty());
  for (std::size_t i = 0; i + 1 < order.size(); ++i) serveTo(1, order[i]);
  const Node* last = readyFor(1, order.back());
  ASSERT_NE(last, nullptr);
  hands().tapOn(last);
  ASSERT_GE(framesUntil([&] { return probe().customerView(1).completed; }, 30), 0);
  EXPECT_EQ(TotalLocalCoin, c.paidBefore) << "not before its coin lands";
  (void)h().sounds();

  long shown = -1;
  const long landed = framesUntil(
      [&] {
        if (shown < 0 && probe().coin()[1]->getScaleY() > 0) shown = 0;
        return TotalLocalCoin != c.paidBefore;
      },
      90);
  ASSERT_GE(landed, 0) << "the coins never landed";
  EXPECT_EQ(TotalLocalCoin, c.paidBefore + c.paid);
  EXPECT_EQ(shown, 0) << "the coin popped up at the customer's place";
  EXPECT_NEAR(double(landed) / 60, 0.9, 1.5 * kFrame) << "0.9 s after the order was complete";
  EXPECT_EQ(headerNumber(), c.header);
  EXPECT_EQ(probe().targetPercent(), c.percent);
  EXPECT_FLOAT_EQ(probe().targetBar()->getPercentage(), float(std::min(c.percent, 100))) << "a full bar past the target";
  EXPECT_FLOAT_EQ(headerNumberOffset(), c.offset);
  const std::vector<std::string> sounds = soundActions(h().sounds());
  EXPECT_EQ(test_support::matching(sounds, "coin_in.mp3").size(), 1u);
  EXPECT_EQ(test_support::matching(sounds, "score_coin_star.mp3").size(), 1u);
  EXPECT_EQ(probe().customersLeft(), CustomerCount[c.stage.level] - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, PlayAreaPaymentCoins,
    ::testing::Values(
        // 1-1: D+J, 12 + 20 coins, of 40.
        CoinCase{"FirstCoins", {1, 1}, 0, 32, "32", 80, 25},
        // 11-1: D, 12 coins, of 110: 95 shows 86 %.
        CoinCase{"TruncatedPercent", {11, 1}, 83, 12, "95", 86, 25},
        // Past the target the bar is given the percentage as it is.
        CoinCase{"PastTheTarget", {1, 1}, 90, 32, "122", 305, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- dishes ------------------------------------------------------------------------------------

TEST_F(PlayAreaPayment, ADishStageCountsEveryItemAsItIsServedAndPaysAtOnce) {
  // 1-3, six dishes: D J D+J ...
  playStage(PlayRun{.stage = {1, 3}, .store = highestKitchen()});
  serveADonutTo(1);
  EXPECT_EQ(probe().achievedValue(), 1) << "counted at once";
  EXPECT_EQ(TotalLocalCoin, 12) << "paid at once";
  EXPECT_EQ(probe().coin()[1]->getScaleY(), 0) << "without a coin";
  EXPECT_EQ(headerNumber(), "0") << "until its dish lands";
  const auto dish = std::ranges::find_if(area()->getChildren(), [](const Node* n) {
    const auto* s = dynamic_cast<const Sprite*>(n);
    return s && s->getPictureName() == "header_target_2.png" && s->getGlobalZOrder() == 1;
  });
  ASSERT_NE(dish, area()->getChildren().end()) << "a dish flies into the header";
  h().wait(0.3 - 0.11 + kFrame);
  EXPECT_EQ(headerNumber(), "1");
  EXPECT_EQ(probe().targetPercent(), 16);
  EXPECT_FLOAT_EQ(headerNumberOffset(), 15);
  EXPECT_EQ(probe().customersLeft(), 5);
  EXPECT_EQ(probe().doneCount(), 1);

  // Customer 5, D+J, customer 1's replacement: two dishes, one for each item.
  serveADonutTo(5);
  EXPECT_EQ(probe().achievedValue(), 2);
  serveAJuiceTo(5);
  EXPECT_EQ(probe().achievedValue(), 3);
  h().wait(0.3);
  EXPECT_EQ(headerNumber(), "3");
  EXPECT_EQ(setting("TaskCount12"), 0) << "no likes in a dish stage";
}

// ---- likes -----------------------------------------------------------------------------------

struct LikeCase {
  const char* name;
  StageId stage;
  float tapAtPatience;  // the plate is tapped once the bar is at or below this
  bool like;
};

class PlayAreaPaymentLikes : public PlayAreaPayment, public ::testing::WithParamInterface<LikeCase> {};

TEST_P(PlayAreaPaymentLikes, ComeFromOrdersCompletedWithFortyPercentOfThePatienceLeft) {
  const LikeCase& c = GetParam();
  // Customer 1 orders one plain donut in each of these stages.
  playStage(PlayRun{.stage = c.stage, .store = highestKitchen()});
  serveADonutTo(1, [&] { return probe().customerView(1).patience <= c.tapAtPatience; });
  const float patience = probe().customerView(1).patience;  // the bar keeps what it showed
  if (isLikeTarget) {
    EXPECT_EQ(patience >= donut_shop::play::kLikePatience, c.like) << "patience " << patience;
  }
  EXPECT_EQ(probe().achievedValue(), c.like ? 1 : (isPlateTarget ? 1 : 0));
  EXPECT_EQ(setting("TaskCount12"), c.like ? 1 : 0);
  h().wait(0.3);
  if (isLikeTarget) {
    EXPECT_EQ(probe().likeIcon()[1]->isVisible(), !c.like);
    EXPECT_EQ(headerNumber(), c.like ? "1" : "0");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patience, PlayAreaPaymentLikes,
    ::testing::Values(
        // 2-2, four likes: D J ... The bar falls 2.5 % a second; the serve lands 0.11 s after
        // the tap.
        LikeCase{"FullPatience", {2, 2}, 100, true},
        LikeCase{"JustAboveForty", {2, 2}, 40.4f, true},
        LikeCase{"JustBelowForty", {2, 2}, 40.2f, false},
        LikeCase{"DishStageNone", {1, 3}, 100, false},
        LikeCase{"CoinStageNone", {2, 3}, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the task counters -----------------------------------------------------------------------

struct CounterCase {
  const char* name;
  std::array<int, 5> before;  // TaskCount11 to TaskCount15
  std::array<int, 5> after;
  std::array<bool, 5> marked;  // "isTaskDone%d" 1 and "Alert_Open%d" false written
};

class PlayAreaPaymentCounters : public PlayAreaPayment, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(PlayAreaPaymentCounters, CountUpToTheirCapsAndMarkEachGoal) {
  const CounterCase& c = GetParam();
  // 2-2: customer 2 a juice, then customer 1 a donut (both waiting, with more than 40 % of
  // their patience): two orders, two likes, two items, one donut, one juice.
  playStage(PlayRun{.stage = {2, 2}, .store = [&](SettingsStore& s) {
                  highestKitchen()(s);
                  for (int n = 0; n < 5; ++n) {
                    s.setInt("TaskCount" + std::to_string(11 + n), c.before[n]);
                    s.setInt("isTaskDone" + std::to_string(11 + n), 0);  // claimed
                    s.setBool("Alert_Open" + std::to_string(11 + n), true);
                  }
                }});
  serveAJuiceTo(2);
  serveADonutTo(1);
  for (int n = 0; n < 5; ++n) {
    const int task = 11 + n;
    SCOPED_TRACE("task " + std::to_string(task));
    EXPECT_EQ(setting("TaskCount" + std::to_string(task)), c.after[n]);
    const auto done = h().settings().valueOf("isTaskDone" + std::to_string(task));
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->type, SettingType::Int) << "written as an int";
    EXPECT_EQ(done->number, c.marked[n] ? 1 : 0);
    EXPECT_EQ(h().settings().getBool("Alert_Open" + std::to_string(task)), !c.marked[n]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, PlayAreaPaymentCounters,
    ::testing::Values(
        //            name            orders likes items donuts juices
        CounterCase{"FirstGoals",     {99, 39, 499, 149, 59},      {101, 41, 501, 150, 60},     {true, true, true, true, true}},
        CounterCase{"BetweenGoals",   {100, 40, 500, 150, 60},     {102, 42, 502, 151, 61},     {false, false, false, false, false}},
        CounterCase{"SecondGoals",    {599, 159, 1599, 649, 409},  {601, 161, 1601, 650, 410},  {true, true, true, true, true}},
        CounterCase{"ReachTheCaps",   {1799, 439, 3599, 2449, 1109}, {1800, 440, 3600, 2450, 1110}, {true, true, true, true, true}},
        // A counter at its cap stays there and marks its last goal again.
        CounterCase{"AtTheCaps",      {1800, 440, 3600, 2450, 1110}, {1800, 440, 3600, 2450, 1110}, {true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- an angry customer's part of an order --------------------------------------------------------

struct AngryPayCase {
  const char* name;
  StageId stage;
  int customer;
  bool juice;  // the one item served: a juice, else a plain donut
  int price;
  bool throughItsCoin;
  int dishes;  // the dish target after the leave
};

class PlayAreaPaymentAngry : public PlayAreaPayment, public ::testing::WithParamInterface<AngryPayCase> {};

TEST_P(PlayAreaPaymentAngry, CustomersPayForThePartOfTheOrderTheyWereServed) {
  const AngryPayCase& c = GetParam();
  playStage(PlayRun{.stage = c.stage, .store = highestKitchen()});
  serveTo(c.customer, c.juice ? "Juice" : "S_D");
  EXPECT_FALSE(probe().customerView(c.customer).completed);
  const int before = TotalLocalCoin;
  const int left = probe().customersLeft();

  StageEvents events(h());
  ASSERT_TRUE(events.runUntil("leaves " + std::to_string(c.customer), 45)) << events.list();
  EXPECT_EQ(probe().customersLeft(), left - 1);
  EXPECT_EQ(TotalLocalCoin, before + (c.throughItsCoin ? 0 : c.price)) << "at once without a coin";
  events.run(0.95);
  EXPECT_EQ(TotalLocalCoin, before + c.price);
  EXPECT_EQ(probe().achievedValue(), c.dishes) << "the dish target does not move";
  EXPECT_EQ(probe().coin()[c.customer]->getScaleY() > 0, c.throughItsCoin);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, PlayAreaPaymentAngry,
    ::testing::Values(
        // 1-1: customer 1 D+J, served its donut.
        AngryPayCase{"CoinStage", {1, 1}, 1, false, 12, true, 0},
        // 5-3, dishes: customer 1 J+J, served one juice.
        AngryPayCase{"DishStage", {5, 3}, 1, true, 20, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
