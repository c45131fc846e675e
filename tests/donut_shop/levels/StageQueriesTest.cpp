// The stage queries as the shop's popups and play area ask them: the stage globals, the rules,
// the customers' orders and pictures of particular stages, the item kind of a picture, and the
// launch's copy of the targets held to the stage table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/LaunchTables.h"
#include "donut_shop/levels/Stages.h"

namespace {

using namespace donut_shop::levels;
using Names = std::vector<std::string>;

// Compares the stage look-ups with answers written out by hand for chosen level and stage pairs,
// including pairs that have no row. Most tests pass an Upgrades value straight to the queries; the
// stage globals, upgradesFromGlobals and the launch tables go through shared globals, which the
// fixture resets around each test. In the order tests, orderSize says how many pictures each
// customer takes, while the pictures themselves lie in one flat list. For 6-1 that list already
// holds the extra orders; for the timed 7-3 the pictures from extraOrderThumbs must be appended
// before the later customers can be read.
class StageQueries : public ::testing::Test {
 protected:
  // The globals outlive a test, so they are reset before it, to start from known values, and again
  // after it, so that nothing set here reaches the next test in the same process.
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }
};

// The pictures of customer k (from 1) in a list of the stage's entries.
Names picturesOf(const StageOrders& orders, const Names& pictures, int k) {
  std::size_t first = 0;
  for (int i = 0; i < k - 1; ++i) first += orders.orderSize[i];
  return Names(pictures.begin() + first, pictures.begin() + first + orders.orderSize[k - 1]);
}

// The last count names; count may not exceed the size of the list.
Names tail(const Names& names, std::size_t count) { return Names(names.end() - count, names.end()); }

// ---- stage globals -------------------------------------------------------------------------

TEST_F(StageQueries, StageGlobalsOfARowAndOfNoRow) {
  struct Case {
    int level, stage;
    bool coins, dishes, likes, timer;
    // The time limit counts as a condition too: 7-3 has Timer alone and gives 1, 10-2 has Timer
    // and Burn and gives 2.
    int conditions;
  };
  const Case cases[] = {
      {1, 1, true, false, false, false, 0},   // coins 40
      {6, 2, false, true, false, false, 1},   // dishes 8, Angry
      {7, 3, true, false, false, true, 1},    // coins 130, Timer
      {10, 2, true, false, false, true, 2},   // coins 145, Timer, Burn
      {38, 2, true, false, false, false, 2},  // coins 1000, Burn, Angry
      {41, 1, false, false, false, false, 0}, // no row
  };
  for (const Case& c : cases) {
    // Every flag starts true and the count at 7, a value no case expects, so each expected false
    // or 0 has to be written by setStageGlobals. This matters most for 41-1, where a return
    // without clearing would leave the old stage's goals standing.
    isCoinTarget = isPlateTarget = isLikeTarget = isTimer = true;  // whatever came before
    ConditionNo = 7;
    setStageGlobals(c.level, c.stage);
    EXPECT_EQ(isCoinTarget, c.coins) << c.level << "-" << c.stage;
    EXPECT_EQ(isPlateTarget, c.dishes) << c.level << "-" << c.stage;
    EXPECT_EQ(isLikeTarget, c.likes) << c.level << "-" << c.stage;
    EXPECT_EQ(isTimer, c.timer) << c.level << "-" << c.stage;
    EXPECT_EQ(ConditionNo, c.conditions) << c.level << "-" << c.stage;
  }
}

TEST_F(StageQueries, ARowLookedUpAfterAnotherLeavesNothingOfTheFirst) {
  setStageGlobals(10, 2);  // coins, timed, two conditions
  // 2-2 must both clear what 10-2 set (coins, timer, two conditions) and switch on the likes flag,
  // which 10-2 left false.
  setStageGlobals(2, 2);   // likes 4
  EXPECT_FALSE(isCoinTarget);
  EXPECT_FALSE(isPlateTarget);
  EXPECT_TRUE(isLikeTarget);
  EXPECT_FALSE(isTimer);
  EXPECT_EQ(ConditionNo, 0);

  setStageGlobals(40, 1);  // likes 25, Timer, Dustbin
  // The second call finds no row, and must still wipe the likes, the timer and the two conditions
  // of 40-1.
  setStageGlobals(41, 1);
  EXPECT_FALSE(isCoinTarget || isPlateTarget || isLikeTarget || isTimer);
  EXPECT_EQ(ConditionNo, 0);
}

// ---- rules ---------------------------------------------------------------------------------

TEST_F(StageQueries, RulesTheirOrderTheirConditionNumbersAndWhetherTheyAreWatched) {
  using C = Condition;
  struct Case {
    int level, stage;
    std::vector<Condition> rules;
    std::vector<int> numbers;  // of each rule
    int timer;                 // the time limit's condition number
    // Having a number and being watched are separate answers: Angry in 10-1 is condition 1 but is
    // not watched, while in 6-2 it is condition 1 and watched.
    std::vector<bool> watched; // of each rule
  };
  const Case cases[] = {
      {1, 1, {}, {}, 0, {}},
      {6, 2, {C::Angry}, {1}, 0, {true}},
      {7, 3, {}, {}, 1, {}},
      {10, 1, {C::Angry}, {1}, 0, {false}},  // shown, but an angry customer fails nothing
      {10, 2, {C::Burn}, {2}, 1, {true}},
      {36, 2, {C::Angry, C::Dustbin}, {1, 2}, 0, {true, true}},
      {36, 3, {C::Angry, C::Burn}, {1, 2}, 0, {true, true}},
      {38, 2, {C::Burn, C::Angry}, {1, 2}, 0, {true, true}},
      {40, 1, {C::Dustbin}, {2}, 1, {true}},
      {41, 1, {}, {}, 0, {}},
  };
  for (const Case& c : cases) {
    const std::string stage = std::to_string(c.level) + "-" + std::to_string(c.stage);
    // Timer is left out of the rules yet keeps its place in the numbering. In 10-2 the list is
    // just Burn, but Burn's number is 2 because Timer holds 1; likewise Dustbin in 40-1.
    const std::span<const Condition> rules = stageRules(c.level, c.stage);
    EXPECT_EQ(std::vector<Condition>(rules.begin(), rules.end()), c.rules) << stage;
    EXPECT_EQ(conditionNumber(c.level, c.stage, C::Timer), c.timer) << stage;
    // Runs over the expected rules rather than the returned ones, so the indexes stay valid even
    // when the comparison above has failed.
    for (std::size_t i = 0; i < c.rules.size(); ++i) {
      EXPECT_EQ(conditionNumber(c.level, c.stage, c.rules[i]), c.numbers[i]) << stage;
      EXPECT_EQ(watchesRule(c.level, c.stage, c.rules[i]), c.watched[i]) << stage;
    }
    // The other direction: a rule the stage does not have must answer number 0 and not be watched.
    // For 41-1 this covers all three.
    for (Condition rule : {C::Angry, C::Dustbin, C::Burn})
      if (std::ranges::count(c.rules, rule) == 0) {
        EXPECT_EQ(conditionNumber(c.level, c.stage, rule), 0) << stage;
        EXPECT_FALSE(watchesRule(c.level, c.stage, rule)) << stage;
      }
  }
}

// ---- orders --------------------------------------------------------------------------------

TEST_F(StageQueries, Stage1_1WithEveryUpgradeAtLevel1) {
  const StageOrders orders = stageOrders(1, 1, Upgrades{});
  EXPECT_TRUE(orders.hasRow);
  EXPECT_EQ(orders.stageTarget, 40);
  EXPECT_EQ(orders.customerCount, 6);
  // 1-1 has no time limit, and timeLeft here equals its customer count; in the timed 7-3 it is the
  // limit, 45, with 10 customers.
  EXPECT_EQ(orders.timeLeft, 6);
  // The sizes add up to 8, the length of the picture list below. The first customer takes thumb_1
  // and thumb_juice_1, the fourth takes the two thumb_1 pictures at indexes 4 and 5.
  EXPECT_EQ(orders.orderSize, (std::vector<int>{2, 1, 1, 2, 1, 1}));
  EXPECT_EQ(orders.orderThumbs, (Names{"thumb_1.png", "thumb_juice_1.png", "thumb_juice_1.png", "thumb_juice_1.png",
                                       "thumb_1.png", "thumb_1.png", "thumb_juice_1.png", "thumb_1.png"}));
}

TEST_F(StageQueries, Stage6_1HasThreeExtraEntriesAfterItsSixCustomers) {
  const StageOrders orders = stageOrders(6, 1, Upgrades{});
  // customerCount covers the regular customers only, so it stays 6 while orderSize has 6 + 3 = 9
  // entries.
  EXPECT_EQ(orders.customerCount, 6);
  EXPECT_EQ(orders.orderSize.size(), 9u);
  EXPECT_EQ(orders.orderThumbs.size(), 15u);
  // C1+D, J, C1+C1
  EXPECT_EQ(tail(orders.orderThumbs, 5), (Names{"thumb_donut_C1.png", "thumb_1.png", "thumb_juice_1.png",
                                                "thumb_donut_C1.png", "thumb_donut_C1.png"}));
}

TEST_F(StageQueries, Stage7_3IsTimedAndTakesTheFirstBandList) {
  const StageOrders orders = stageOrders(7, 3, Upgrades{});
  EXPECT_EQ(orders.timeLeft, 45);
  EXPECT_EQ(orders.customerCount, 10);
  // Ten regular customers and twelve from the band list. The sizes of all 22 are here although
  // orderThumbs stops after the tenth, so the two lists do not cover the same customers. Fatal on
  // failure, since the next check steps ten entries in.
  ASSERT_EQ(orders.orderSize.size(), 22u);
  EXPECT_EQ(std::vector<int>(orders.orderSize.begin() + 10, orders.orderSize.end()),
            (std::vector<int>{2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2}));
  EXPECT_EQ(orders.orderThumbs.size(), 18u);  // the regular customers' only

  Names all = orders.orderThumbs;
  // The band list's 20 pictures follow the 18 regular ones, giving 38. The order of joining
  // matters: customer 11 must begin at index 18, and customer 22 ends on the last two.
  for (const std::string& picture : extraOrderThumbs(7, Upgrades{})) all.push_back(picture);
  ASSERT_EQ(all.size(), 38u);
  EXPECT_EQ(Names(all.begin() + 18, all.begin() + 23),
            (Names{"thumb_donut_C1.png", "thumb_juice_1.png", "thumb_1.png", "thumb_donut_C1.png", "thumb_juice_1.png"}));
  EXPECT_EQ(picturesOf(orders, all, 11), (Names{"thumb_donut_C1.png", "thumb_juice_1.png"}));
  EXPECT_EQ(picturesOf(orders, all, 12), (Names{"thumb_1.png"}));
  EXPECT_EQ(picturesOf(orders, all, 22), (Names{"thumb_juice_1.png", "thumb_juice_1.png"}));
}

TEST_F(StageQueries, Stage19_2HasTwoExtraEntries) {
  const StageOrders orders = stageOrders(19, 2, Upgrades{});
  EXPECT_EQ(orders.customerCount, 15);
  EXPECT_EQ(orders.orderSize.size(), 17u);
  EXPECT_EQ(orders.orderThumbs.size(), 36u);
}

TEST_F(StageQueries, TimedStagesTakeTheListOfTheirLevelBand) {
  const Upgrades upgrades;
  // The bands meet between 10 and 11, 20 and 21, and somewhere from 22 to 31; two levels inside
  // one band give equal lists.
  EXPECT_EQ(extraOrderThumbs(12, upgrades), extraOrderThumbs(20, upgrades));  // 12-1, 20-2
  EXPECT_NE(extraOrderThumbs(10, upgrades), extraOrderThumbs(11, upgrades));
  const Names third = extraOrderThumbs(21, upgrades);  // 21-2
  ASSERT_EQ(third.size(), 20u);
  EXPECT_NE(third, extraOrderThumbs(20, upgrades));
  EXPECT_NE(third, extraOrderThumbs(31, upgrades));
  // Four pictures end in the middle of the third order: C3+J gives two, D one, and C2+J only its
  // first.
  EXPECT_EQ(Names(third.begin(), third.begin() + 4),
            (Names{"thumb_grape_C1.png", "thumb_juice_1.png", "thumb_1.png", "thumb_st_C1.png"}));  // C3+J D C2+J
  // Levels outside the table are held to the nearest band instead of giving an empty list: 0
  // answers as 1, and 50 as 31.
  EXPECT_EQ(extraOrderThumbs(0, upgrades), extraOrderThumbs(1, upgrades));
  EXPECT_EQ(extraOrderThumbs(50, upgrades), extraOrderThumbs(31, upgrades));
}

TEST_F(StageQueries, Stage40_2NamesItsPicturesByTheUpgrades) {
  Upgrades upgrades;
  // Item C1 takes its level from CreamNo[1]. With that at 2 and the sprinkles at 3, C1S becomes
  // thumb_donut_C2_S3.png: the C2 in the file name is the level, not item C2. The juice stays at
  // level 1.
  upgrades.CreamNo[1] = 2;
  upgrades.SprinkleNo = 3;
  const StageOrders orders = stageOrders(40, 2, upgrades);
  ASSERT_EQ(orders.customerCount, 28);
  Names all = orders.orderThumbs;
  for (const std::string& picture : extraOrderThumbs(40, upgrades)) all.push_back(picture);
  EXPECT_EQ(all.size(), 71u);
  // Customer 29 is the first after the 28 regular ones, so this reads the first order of the band
  // list.
  EXPECT_EQ(picturesOf(orders, all, 29), (Names{"thumb_donut_C2_S3.png", "thumb_juice_1.png"}));  // C1S+J
}

TEST_F(StageQueries, CreamLevelComesBeforeSprinkleLevelInAPictureName) {
  Upgrades upgrades;
  upgrades.CreamNo[2] = 3;
  upgrades.SprinkleNo = 2;
  // The expected counts come from the row itself, so edits to the orders of 31-1 do not break the
  // test as long as both items still occur. The row must exist, as the pointer is used unchecked.
  const Stage& row = *findStage(31, 1);
  int strawberry = 0, sprinkledStrawberry = 0;
  for (auto orders : {row.regular, row.extra})
    for (const Order& order : orders)
      for (Item item : order.items()) {
        strawberry += item == Item::C2;
        sprinkledStrawberry += item == Item::C2S;
      }
  // Without these two, a row lacking the items would let the counts below agree at 0 and prove
  // nothing.
  ASSERT_GT(strawberry, 0);
  ASSERT_GT(sprinkledStrawberry, 0);
  const Names pictures = stageOrders(31, 1, upgrades).orderThumbs;
  EXPECT_EQ(std::ranges::count(pictures, "thumb_st_C3.png"), strawberry);
  EXPECT_EQ(std::ranges::count(pictures, "thumb_st_C3_S2.png"), sprinkledStrawberry);
  EXPECT_EQ(orderPicture(Item::DS, Upgrades{.DonutNo = 3, .SprinkleNo = 1}), "thumb_d3_s1.png");
}

TEST_F(StageQueries, APairWithoutARowGivesOnlyTheTarget) {
  struct Case {
    int level, stage;
  };
  // Covers a level past the last one, level 0, and stages just below and above the range 1 to 3 of
  // a level that does exist.
  for (const Case& c : {Case{41, 1}, Case{50, 3}, Case{0, 1}, Case{12, 0}, Case{12, 4}}) {
    const StageOrders orders = stageOrders(c.level, c.stage, Upgrades{});
    EXPECT_FALSE(orders.hasRow) << c.level << "-" << c.stage;
    EXPECT_EQ(orders.stageTarget, 0) << c.level << "-" << c.stage;
    EXPECT_EQ(orders.customerCount, 0);
    EXPECT_EQ(orders.timeLeft, 0);
    EXPECT_TRUE(orders.orderSize.empty());
    EXPECT_TRUE(orders.orderThumbs.empty());
  }
}

TEST_F(StageQueries, UpgradesAreReadFromTheGlobals) {
  DonutNo = 2;
  JuiceGlassUpgradeNo = 3;
  // The three creams get different values, so an index shifted by one or two entries swapped would
  // show. SprinkleNo is 0 to show that the copy does not raise it to 1.
  CreamNo[1] = 1;
  CreamNo[2] = 2;
  CreamNo[3] = 3;
  SprinkleNo = 0;
  const Upgrades upgrades = upgradesFromGlobals();
  EXPECT_EQ(upgrades.DonutNo, 2);
  EXPECT_EQ(upgrades.JuiceGlassUpgradeNo, 3);
  EXPECT_EQ(upgrades.CreamNo[1], 1);
  EXPECT_EQ(upgrades.CreamNo[2], 2);
  EXPECT_EQ(upgrades.CreamNo[3], 3);
  EXPECT_EQ(upgrades.SprinkleNo, 0);
}

// ---- item kinds ----------------------------------------------------------------------------

TEST_F(StageQueries, ItemKindOfAnOrderPicture) {
  struct Case {
    const char* picture;
    // The kind follows the picture's flavour and sprinkles, not its level. Levels run from 1 to 3,
    // so thumb_4, thumb_0 and S0 have no kind, and the match is case-sensitive.
    const char* kind;  // null: no kind
  };
  const Case cases[] = {
      {"thumb_st_C3_S2.png", "SP_ST_D"}, {"thumb_1.png", "S_D"},          {"thumb_juice_3.png", "Juice"},
      {"thumb_donut_C2.png", "C_D"},     {"thumb_grape_C1.png", "G_D"},   {"thumb_d2_s3.png", "SP_D"},
      {"thumb_donut_C1_S3.png", "SP_CD"}, {"thumb_grape_C3_S1.png", "SP_GD"},
      {"thumb_4.png", nullptr},          {"thumb_st_C3_S0.png", nullptr}, {"thumb_0.png", nullptr},
      {"juice_1.png", nullptr},          {"thumb_1.PNG", nullptr},        {"", nullptr},
  };
  for (const Case& c : cases) {
    const char* kind = orderPictureKind(c.picture);
    if (c.kind)
      EXPECT_STREQ(kind, c.kind) << c.picture;
    else
      EXPECT_EQ(kind, nullptr) << c.picture;
  }
}

TEST_F(StageQueries, EveryPictureAnOrderCanShowHasItsItemsKind) {
  for (const ItemCode& code : kItemCodes)
    for (int first = 1; first <= 3; ++first)
      for (int sprinkle = 1; sprinkle <= 3; ++sprinkle) {
        // One number serves as donut, juice and cream level together, since a picture without
        // sprinkles uses one of them; with three sprinkle levels this makes nine combinations for
        // each item code.
        const Upgrades upgrades{.DonutNo = first,
                                .JuiceGlassUpgradeNo = first,
                                .CreamNo = {0, first, first, first},
                                .SprinkleNo = sprinkle};
        const std::string picture = orderPicture(code.item, upgrades);
        EXPECT_STREQ(orderPictureKind(picture), code.kind) << picture;
      }
}

// ---- the launch's copy of the targets ------------------------------------------------------

TEST_F(StageQueries, LaunchTargetsAreTheStageTablesForEveryEntry) {
  fillDonutShopTables();
  // Goes past the stages that exist, to level 50 and stage 9, so cells without a row must agree
  // with stageTarget as well.
  for (int level = 0; level <= 50; ++level)
    for (int stage = 0; stage < 10; ++stage)
      EXPECT_EQ(LevelTarget[level][stage], stageTarget(level, stage)) << "LevelTarget[" << level << "][" << stage << "]";
}

}  // namespace
