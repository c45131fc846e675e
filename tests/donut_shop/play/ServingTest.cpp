// Serving, tapped as a player taps: who gets a plate or a glass (the earliest-sent waiting
// customer who wants its kind; a customer still walking in passed over; a plate no one wants
// left full), what each kind pays at two upgrade levels and the picture that flies onto the
// board, and an order completed: its customer leaves, is replaced 2.5 s later and pays.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

constexpr double kFrame = 1.0 / 60;

class PlayAreaServing : public PlayFixture {
 protected:
  // The customers who have a picture named "Done", with its place on their boards.
  std::vector<std::pair<int, int>> servedPictures() const {
    std::vector<std::pair<int, int>> served;
    const PlayAreaProbe p = probe();
    for (int k = 1; k <= p.customerTotal(); ++k)
      for (int j = 1; j <= p.customerView(k).orderSize; ++j)
        if (p.orderThumb()[k][j]->getName() == "Done") served.emplace_back(k, j);
    return served;
  }
};

// ---- who gets an item ----------------------------------------------------------------------

struct ReceiverCase {
  const char* name;
  StageId stage;
  const char* item;  // a plate's kind, or "Juice"
  int servableCustomer;   // the moment of the serve: this customer waits to be served ...
  int walkingCustomer;    // ... or this one has been sent and walks in (0: neither)
  std::vector<std::pair<int, int>> receivers;  // per serve: customer and picture (0, 0: no one)
};

class PlayAreaServingReceivers : public PlayAreaServing, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(PlayAreaServingReceivers, AreTheEarliestSentWaitingCustomersWhoWantTheKind) {
  const ReceiverCase& c = GetParam();
  KitchenHands& hands = playStage(PlayRun{.stage = c.stage, .store = highestKitchen()});
  const bool juice = std::string(c.item) == "Juice";
  // The item ready (a glass, or a plate of the kind), then the moment of the serve.
  auto ready = [&] {
    const int at = juice ? hands.fullGlass() : hands.plateOne(c.item);
    EXPECT_NE(at, 0) << c.item;
    return at;
  };
  int at = ready();
  ASSERT_NE(at, 0);
  ASSERT_TRUE(hands.waitUntil(
      [&] {
        if (c.servableCustomer) return servable(c.servableCustomer);
        const CustomerView walker = probe().customerView(c.walkingCustomer);
        return walker.sentAs != 0 && !walker.servable;
      },
      40));

  std::vector<std::pair<int, int>> served;
  for (const auto& [k, j] : c.receivers) {
    SCOPED_TRACE("serve " + std::to_string(served.size() + 1));
    if (!at) at = ready();
    ASSERT_NE(at, 0);
    const int coinsBefore = k ? probe().coinValue()[k] : 0;
    if (juice) {
      hands.serveGlass(at);
      EXPECT_EQ(probe().glassView(at).full, k == 0) << "an item no one wants stays where it is";
    } else {
      hands.servePlate(at);
      EXPECT_EQ(probe().plateView(at).full, k == 0) << "an item no one wants stays where it is";
    }
    at = 0;
    if (k) {
      served.emplace_back(k, j);
      EXPECT_GT(probe().coinValue()[k], coinsBefore);
    }
    EXPECT_EQ(servedPictures(), served);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, PlayAreaServingReceivers,
    ::testing::Values(
        // 1-2: J+J D D ...: customers 2 and 3 both want a plain donut; 2 came first.
        ReceiverCase{"EarliestSentFirst", {1, 2}, "S_D", 3, 0, {{2, 1}, {3, 1}}},
        // The only customer who wants it is still walking in; customer 1 wants juice.
        ReceiverCase{"WalkingInPassedOver", {1, 2}, "S_D", 0, 2, {{0, 0}}},
        // 2-1: D J+J ...: both of customer 2's juices, picture by picture.
        ReceiverCase{"TwoOfAKindInOneOrder", {2, 1}, "Juice", 2, 0, {{2, 1}, {2, 2}}},
        // 6-1: C1 C1+D ...: a plain donut while only customer 1, who wants cream, waits.
        ReceiverCase{"NoOneWantsTheKind", {6, 1}, "S_D", 1, 0, {{0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what each kind pays ---------------------------------------------------------------------

struct PriceCase {
  const char* name;
  StageId stage;
  int customer;  // the first customer to want the kind
  const char* kind;
  int kitchen;   // every part's upgrade level
  int price;
  const char* picture;  // what flies onto the board
};

class PlayAreaServingPrices : public PlayAreaServing, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PlayAreaServingPrices, AKindPaysItsPartsAtTheirLevelsAndFliesAsItsPicture) {
  const PriceCase& c = GetParam();
  // Every part at the level, with the three bowls.
  KitchenHands& hands = playStage(PlayRun{
      .stage = c.stage, .store = shop_test::all({kitchenAt(c.kitchen), shop_test::setInt("NoOfBowl", 3)})});
  const bool juice = std::string(c.kind) == "Juice";
  const int plate = juice ? 0 : hands.plateOne(c.kind);
  ASSERT_TRUE(juice || plate != 0);
  ASSERT_TRUE(hands.waitUntil([&] { return servable(c.customer); }, 40));
  int glass = 0;
  if (juice) {
    glass = hands.fullGlass();
    ASSERT_NE(glass, 0);
  }
  hands.tapOn(juice ? probe().juiceGlass()[glass] : probe().plateDonut()[plate]);
  // The item has been handed over when its pop ends; its picture is on its way to the board.
  ASSERT_TRUE(hands.waitUntil([&] { return probe().customerView(c.customer).served == 1; }, 0.2));
  EXPECT_EQ(probe().coinValue()[c.customer], c.price);
  if (!juice) {
    EXPECT_EQ(probe().servedPicture(), c.picture);
  }
  const Node* flying = nullptr;
  for (const Node* child : probe().orderBoard()[c.customer]->getChildren())
    if (const auto* s = dynamic_cast<const Sprite*>(child); s && s->getPictureName() == c.picture) flying = s;
  ASSERT_NE(flying, nullptr) << c.picture;
  EXPECT_EQ(flying->getGlobalZOrder(), 1) << "drawn above everything";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlayAreaServingPrices,
    ::testing::Values(
        PriceCase{"PlainLevel1", {1, 1}, 1, "S_D", 1, 6, "normal_1.png"},
        PriceCase{"PlainLevel3", {1, 1}, 1, "S_D", 3, 12, "normal_3.png"},
        PriceCase{"JuiceLevel1", {1, 2}, 1, "Juice", 1, 8, "juice_1.png"},
        PriceCase{"JuiceLevel3", {1, 2}, 1, "Juice", 3, 20, "juice_3.png"},
        PriceCase{"ChocolateLevel1", {6, 1}, 1, "C_D", 1, 6 + 4, "normal_donut_C1.png"},
        PriceCase{"ChocolateLevel3", {6, 1}, 1, "C_D", 3, 12 + 10, "normal_donut_C3.png"},
        PriceCase{"StrawberryLevel1", {11, 2}, 1, "ST_D", 1, 6 + 6, "normal_st_C1.png"},
        PriceCase{"StrawberryLevel3", {11, 2}, 1, "ST_D", 3, 12 + 12, "normal_st_C3.png"},
        PriceCase{"GrapeLevel1", {21, 1}, 1, "G_D", 1, 6 + 8, "normal_grape_C1.png"},
        PriceCase{"GrapeLevel3", {21, 1}, 1, "G_D", 3, 12 + 14, "normal_grape_C3.png"},
        PriceCase{"SprinkledLevel1", {31, 1}, 1, "SP_D", 1, 6 + 5, "normal_d1_s1.png"},
        PriceCase{"SprinkledLevel3", {31, 1}, 1, "SP_D", 3, 12 + 15, "normal_d3_s3.png"},
        PriceCase{"SprinkledChocolateLevel1", {31, 1}, 4, "SP_CD", 1, 6 + 4 + 5, "normal_donut_C1_S1.png"},
        PriceCase{"SprinkledChocolateLevel3", {31, 1}, 4, "SP_CD", 3, 12 + 10 + 15, "normal_donut_C3_S3.png"},
        PriceCase{"SprinkledStrawberryLevel1", {34, 2}, 3, "SP_ST_D", 1, 6 + 6 + 5, "normal_st_C1_S1.png"},
        PriceCase{"SprinkledStrawberryLevel3", {34, 2}, 3, "SP_ST_D", 3, 12 + 12 + 15, "normal_st_C3_S3.png"},
        PriceCase{"SprinkledGrapeLevel1", {32, 3}, 4, "SP_GD", 1, 6 + 8 + 5, "normal_grape_C1_S1.png"},
        PriceCase{"SprinkledGrapeLevel3", {32, 3}, 4, "SP_GD", 3, 12 + 14 + 15, "normal_grape_C3_S3.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- an order completed ----------------------------------------------------------------------

TEST_F(PlayAreaServing, TheLastItemSendsTheCustomerOffAndItsReplacementComesTwoAndAHalfSecondsLater) {
  // 1-1: customer 1 orders D+J.
  KitchenHands& hands = playStage(PlayRun{.stage = {1, 1}, .store = highestKitchen()});
  const int plate = hands.plateOne();
  ASSERT_TRUE(hands.waitUntil([&] { return servable(1); }, 2));
  hands.servePlate(plate);
  EXPECT_FALSE(probe().customerView(1).completed) << "one item of two";
  EXPECT_EQ(probe().customerView(1).unserved, std::vector<std::string>{"Juice"});
  h().wait(3);  // the patience goes on
  const int glass = hands.fullGlass();
  ASSERT_NE(glass, 0);
  h().tap(PlayAreaProbe::look(probe().juiceGlass()[glass]).centre());
  ASSERT_TRUE(hands.waitUntil([&] { return probe().customerView(1).completed; }, 0.2));
  const CustomerView done = probe().customerView(1);
  EXPECT_EQ(done.served, 2);
  EXPECT_FALSE(done.servable) << "its patience has stopped";
  EXPECT_LT(done.patience, 100);
  EXPECT_EQ(h().settings().getInt("TaskCount11"), 1);

  StageEvents events(h());
  ASSERT_TRUE(events.runUntil("sent 5", 3)) << events.list();
  EXPECT_NEAR(*events.when("sent 5"), 2.5, 2 * kFrame);
  EXPECT_NEAR(*events.when("leaves 1"), 0.5, 2 * kFrame);
  EXPECT_EQ(probe().customerView(5).place, 1);
  EXPECT_EQ(probe().customerView(1).patience, done.patience) << "the bar keeps what it showed";
  EXPECT_EQ(probe().orderBoard()[1]->getScale(), 0);
  EXPECT_FALSE(probe().customerView(1).visible) << "gone off to the left";
  EXPECT_LT(probe().customer()[1]->getPositionX(), 0);
  events.run(5);
  EXPECT_FALSE(events.happened("sent 6")) << "replaced once";
}

}  // namespace
