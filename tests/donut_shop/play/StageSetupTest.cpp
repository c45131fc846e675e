// The play area's set-up of a stage: the customer times and counts by stage, the bowls and
// the sprinkle box a level brings, the prices by upgrade level, and the customers, standing
// off-screen in the order a seed draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;
using shop_test::setInt;

namespace {

// Starts stages from a prepared store and checks what the play area holds right after the set-up.
// The tests call startStage first and only then read the outcome, from the globals, the settings
// and a probe of the play area. Tables of cases cover the values by stage, the grants by level and
// the prices by upgrade level. The plain tests on this empty fixture cover the price sums, the
// customers' line-up and the seeded order.
class StageSetup : public PlayFixture {};

// ---- the stage's values -----------------------------------------------------------------------

struct StageValues {
  StageId stage;
  int chTime, chStayTime, extraCustomers;
  int targetKind;  // 1 coins, 2 dishes, 3 likes
  int stageTarget, customerCount, timeLeft;
};

// Lets a failed case print its stage; it stands in the struct's own namespace so that GoogleTest's
// lookup finds it.
std::ostream& operator<<(std::ostream& out, const StageValues& v) { return out << v.stage; }

class StageSetupValues : public PlayFixture, public ::testing::WithParamInterface<StageValues> {};

TEST_P(StageSetupValues, FollowTheLevelAndTheStageData) {
  const StageValues& v = GetParam();
  startStage(v.stage);
  EXPECT_EQ(Ch_Time, v.chTime);
  EXPECT_EQ(Ch_StayTime, v.chStayTime);
  const PlayAreaProbe p = probe();
  EXPECT_EQ(p.extraCustomers(), v.extraCustomers);
  EXPECT_EQ(p.targetKind(), v.targetKind);
  EXPECT_EQ(p.stageTarget(), v.stageTarget);
  // The count is kept by level, not by stage: 7-1 and 7-3 read the same slot and must find 8 and
  // 10 there.
  EXPECT_EQ(CustomerCount[v.stage.level], v.customerCount);
  EXPECT_EQ(p.customersLeft(), v.customerCount);
  EXPECT_EQ(p.timeLeft(), v.timeLeft);
  // Every customer exists, and only those.
  EXPECT_NE(p.customer()[v.customerCount + v.extraCustomers], nullptr);
  // Customers are numbered from 1, so the last one's index is the total: for 7-3 that is 10 + 12 =
  // 22, and slot 23 must be null.
  EXPECT_EQ(p.customer()[v.customerCount + v.extraCustomers + 1], nullptr);
}

// In these rows the time left equals the customer count when there are 0 or 3 extras, and is a
// number of its own when there are 12: 7-1 has 8 and 8, 7-3 has 10 and 45.
INSTANTIATE_TEST_SUITE_P(Stages, StageSetupValues,
                         ::testing::Values(
                             //          stage    time stay extra kind target  CC time left
                             StageValues{{1, 1},  10, 40,  0,   1,    40,      6,  6},
                             StageValues{{1, 3},  10, 40,  0,   2,    6,       6,  6},
                             StageValues{{2, 2},  10, 40,  0,   3,    4,       6,  6},
                             StageValues{{6, 1},  8,  28,  3,   1,    70,      6,  6},
                             StageValues{{7, 1},  8,  28,  3,   3,    5,       8,  8},
                             StageValues{{7, 3},  10, 40,  12,  1,    130,     10, 45},
                             StageValues{{10, 2}, 10, 40,  12,  1,    145,     10, 40},
                             StageValues{{12, 1}, 10, 40,  12,  1,    174,     10, 46},
                             StageValues{{31, 1}, 8,  40,  3,   1,    830,     22, 22},
                             StageValues{{40, 2}, 8,  40,  12,  1,    1400,    28, 95}),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores here and needs
                           // unique names, so 7-3 becomes Stage7_3 and a stage can have one row
                           // only.
                           return "Stage" + std::to_string(info.param.stage.level) + "_" +
                                  std::to_string(info.param.stage.stage);
                         });

// ---- what a level brings --------------------------------------------------------------------

struct GrantCase {
  const char* name;
  int level;
  int bowlsBefore, sprinklesBefore;
  int bowlsAfter, sprinklesAfter;
};

class StageSetupGrants : public PlayFixture, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(StageSetupGrants, AreWrittenBeforeTheKitchenIsRead) {
  const GrantCase& c = GetParam();
  startStage(PlayRun{.stage = {c.level, 1},
                     .store = shop_test::all({setInt("NoOfBowl", c.bowlsBefore),
                                              setInt("SprinkleBoxValue", c.sprinklesBefore)})});
  EXPECT_EQ(h().settings().getInt(SettingKeys::NoOfBowl), c.bowlsAfter);
  EXPECT_EQ(h().settings().getInt(SettingKeys::SprinkleBoxValue), c.sprinklesAfter);
  // The globals must hold the counts after the grant. Read too early, level 6 from 0 bowls would
  // leave BowlNo at 0 while the store says 1.
  EXPECT_EQ(BowlNo, c.bowlsAfter);
  EXPECT_EQ(SprinkleNo, c.sprinklesAfter);
  EXPECT_EQ(probe().sprinklePrice(), donut_shop::play::kSprinklePrice.at(c.sprinklesAfter));
}

// In these rows a bowl goes only to a player who is exactly one short: level 11 turns 1 into 2 but
// leaves 0 at 0, and level 6 leaves 3 at 3. The sprinkle box of level 31 turns 0 into 1, and a 2
// stays.
INSTANTIATE_TEST_SUITE_P(Levels, StageSetupGrants,
                         ::testing::Values(
                             //                                level bowls sprinkles -> bowls sprinkles
                             GrantCase{"Level6BringsTheFirstBowl",        6,  0, 0,  1, 0},
                             GrantCase{"Level6ReplayedKeepsItsBowl",      6,  1, 0,  1, 0},
                             GrantCase{"Level6KeepsBoughtBowls",          6,  3, 2,  3, 2},
                             GrantCase{"Level11BringsTheSecond",          11, 1, 0,  2, 0},
                             GrantCase{"Level11WithNoBowlKeepsNone",      11, 0, 0,  0, 0},
                             GrantCase{"Level21BringsTheThird",           21, 2, 0,  3, 0},
                             GrantCase{"Level21WithOneBowlKeepsOne",      21, 1, 0,  1, 0},
                             GrantCase{"Level31BringsTheSprinkleBox",     31, 3, 0,  3, 1},
                             GrantCase{"Level31KeepsABetterSprinkleBox",  31, 3, 2,  3, 2},
                             GrantCase{"Level5BringsNothing",             5,  0, 0,  0, 0},
                             GrantCase{"Level32BringsNothing",            32, 3, 0,  3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- prices -------------------------------------------------------------------------------

struct PriceCase {
  int upgradeLevel;  // every upgrade key at this level
  int donut, choco, straw, grape, sprinkle, juice;
};

class StageSetupPrices : public PlayFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(StageSetupPrices, FollowEachPartsUpgradeLevel) {
  const PriceCase& c = GetParam();
  // Level 32 grants nothing, so the upgrade levels reach the prices unchanged; level 31 would
  // raise a sprinkle level of 0 to 1 and spoil the first row.
  startStage(PlayRun{.stage = {32, 1}, .store = kitchenAt(c.upgradeLevel)});
  const PlayAreaProbe p = probe();
  EXPECT_EQ(p.donutPrice(), c.donut);
  EXPECT_EQ(p.chocoCreamPrice(), c.choco);
  EXPECT_EQ(p.strawCreamPrice(), c.straw);
  EXPECT_EQ(p.grapeCreamPrice(), c.grape);
  EXPECT_EQ(p.sprinklePrice(), c.sprinkle);
  EXPECT_EQ(p.juicePrice(), c.juice);
}

// Levels 1 to 3 have prices; the rows for 0 and 4 hold the edges on either side, where each part
// must cost 0.
INSTANTIATE_TEST_SUITE_P(UpgradeLevels, StageSetupPrices,
                         ::testing::Values(
                             //        level donut choco straw grape sprinkle juice
                             PriceCase{0,    0,    0,    0,    0,    0,       0},
                             PriceCase{1,    6,    4,    6,    8,    5,       8},
                             PriceCase{2,    8,    6,    8,    10,   10,      12},
                             PriceCase{3,    12,   10,   12,   14,   15,      20},
                             PriceCase{4,    0,    0,    0,    0,    0,       0}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.upgradeLevel); });

TEST_F(StageSetup, AnItemPaysTheSumOfItsParts) {
  // Each part at its own level, so that a part read from the wrong key shows.
  startStage(PlayRun{.stage = {32, 1},
                     .store = shop_test::all({setInt("DonutNo", 2), setInt("BowlValue1", 3), setInt("BowlValue2", 1),
                                              setInt("BowlValue3", 2), setInt("SprinkleBoxValue", 3),
                                              setInt("NoOfGlassUpgade", 1)})});
  // With the levels above, the donut is worth 8, the creams 10, 6 and 10, the sprinkles 15 and the
  // juice 8, so SP_ST_D comes to 8 + 6 + 15 = 29.
  const struct {
    const char* kind;
    int price;
  } cases[] = {
      {"S_D", 8},           {"C_D", 8 + 10},      {"ST_D", 8 + 6},          {"G_D", 8 + 10},
      {"SP_D", 8 + 15},     {"SP_CD", 8 + 10 + 15}, {"SP_ST_D", 8 + 6 + 15}, {"SP_GD", 8 + 10 + 15},
      {"Juice", 8},         {"Done", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(area()->itemPrice(c.kind), c.price) << c.kind;
}

// ---- the customers ----------------------------------------------------------------------------

TEST_F(StageSetup, TheCustomersStandOffScreenOnTheirSidesInTheDrawnOrder) {
  startStage(PlayRun{.stage = {7, 3}, .visible = {1280, 720}});  // 10 regular customers and 12 extras
  const PlayAreaProbe p = probe();
  const int total = p.customerTotal();
  ASSERT_EQ(total, 22);
  // Positions are given for a 1024 by 768 screen, so x is scaled by 1.25 and y by 0.9375. The
  // starting places 1200 and -500 become 1500 and -625, both outside the visible width of 1280.
  const float sx = 1280.0f / 1024, sy = 720.0f / 768;

  for (int k = 1; k <= total; ++k) {
    SCOPED_TRACE("customer " + std::to_string(k));
    const CustomerView c = p.customerView(k);
    ASSERT_TRUE(c.exists);
    // Fifteen characters serve 22 customers, so the drawn order is gone through again: customer 16
    // takes index 0 and customer 22 index 6.
    EXPECT_EQ(c.skeleton, p.secondGroup()[(k - 1) % 15]);
    EXPECT_EQ(c.jsonFile, std::to_string(c.skeleton) + "_character.json");
    // The regular customers fill 1 to 10, so 10 + 2 is the second of the extras.
    const bool fromTheRight = k == 2 || k == 4 || k == 10 + 2;
    EXPECT_FLOAT_EQ(c.position.x, (fromTheRight ? 1200 : -500) * sx);
    EXPECT_FLOAT_EQ(c.position.y, donut_shop::play::kSkeletons[c.skeleton - 1].y * sy);
    EXPECT_FLOAT_EQ(p.customer()[k]->getScale(), sy) << "the smaller scale factor";
    // With 22 customers the first gets 23 and the last gets 2.
    EXPECT_EQ(c.z, total + 2 - k) << "customer 1 in front, customer N behind";
    EXPECT_EQ(c.animation, std::to_string(c.skeleton) + "_animation_happy");
    EXPECT_TRUE(c.animationLoops);
    EXPECT_EQ(c.mood, 0);
  }
  // Customer 16 comes back as customer 1, and any fifteen in a row are the fifteen characters.
  EXPECT_EQ(p.customerView(16).skeleton, p.customerView(1).skeleton);
  // With 22 customers the runs start at 1 to 8. Fifteen different whole numbers with 1 as the
  // least and 15 as the greatest can only be 1 to 15.
  for (int first = 1; first + 14 <= total; ++first) {
    std::set<int> skeletons;
    for (int k = first; k < first + 15; ++k) skeletons.insert(p.customerView(k).skeleton);
    EXPECT_EQ(skeletons.size(), 15u) << "from customer " << first;
    EXPECT_EQ(*skeletons.begin(), 1);
    EXPECT_EQ(*skeletons.rbegin(), 15);
  }
}

TEST_F(StageSetup, OneSeedDrawsOneCustomerOrder) {
  // Each call starts the stage anew, so equal orders come from the seed and not from one set-up
  // read twice.
  auto drawnOrder = [this](unsigned seed) {
    startStage(PlayRun{.stage = {1, 1}, .seed = seed});
    return probe().secondGroup();
  };
  const auto first = drawnOrder(7);
  EXPECT_EQ(drawnOrder(7), first);
  auto sorted = first;
  std::ranges::sort(sorted);
  // Once sorted, the numbers must be exactly 1 to 15, which rules out a repeat or a gap.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(sorted[i], i + 1);
  EXPECT_EQ(probe().firstGroupCount(), 15);
}

}  // namespace
