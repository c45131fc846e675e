// The upgrade catalogue: prices and shown numbers over items and levels, the times of the
// fryer's and the juicer's popups, and what one purchase writes (coins, the item's level, its
// task counter and mark, the kitchen-complete counter), all or nothing.

#include "donut_shop/progression/UpgradeCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/LaunchTables.h"
#include "donut_shop/progression/ShopTasks.h"
#include "platform/store/SettingsStore.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

using namespace platform;
using namespace shop_test;
using donut_shop::ShownValues;

namespace {

// Each row sends the stored level through shownLevel first, and the price, the numbers and the
// full flag are asked for the level that comes out. A plate stored at 9 is shown at 4, so its
// price is 0 and it counts as full.
TEST(ShopUpgradeCatalogue, PricesAndShownNumbersByItemAndStoredLevel) {
  struct Case {
    int item;
    // The level as the settings hold it, which may lie below or above what the item has.
    int stored;
    int shown;  // the level the screen takes
    int price;
    // The numbers for this level and the next. A full item does not have to give zeros: the donuts
    // at 3 give {0, 0}, but the plate at 4 still gives {4, 5}.
    ShownValues values;
    bool full;
  };
  const Case cases[] = {
      {donut_shop::kDonutPlate, 1, 1, 300, {1, 2}, false},
      {donut_shop::kDonutPlate, 3, 3, 2300, {3, 4}, false},
      {donut_shop::kDonutPlate, 4, 4, 0, {4, 5}, true},
      {donut_shop::kDonuts, 1, 1, 1200, {6, 8}, false},
      {donut_shop::kDonuts, 2, 2, 3000, {8, 12}, false},
      {donut_shop::kDonuts, 3, 3, 0, {0, 0}, true},
      {donut_shop::kSprinkles, 0, 1, 2000, {5, 10}, false},  // none yet: sold as level 1
      {donut_shop::kSprinkles, 2, 2, 3800, {10, 15}, false},
      {donut_shop::kChocolateCream, 1, 1, 900, {4, 6}, false},
      {donut_shop::kChocolateCream, 2, 2, 2000, {6, 10}, false},
      {donut_shop::kStrawberryCream, 1, 1, 1000, {6, 8}, false},
      {donut_shop::kStrawberryCream, 2, 2, 2200, {8, 12}, false},
      {donut_shop::kGrapeCream, 1, 1, 1200, {8, 10}, false},
      {donut_shop::kGrapeCream, 2, 2, 2500, {10, 14}, false},
      {donut_shop::kDonutFryer, 1, 1, 400, {1, 2}, false},
      {donut_shop::kDonutFryer, 3, 3, 2500, {3, 4}, false},
      {donut_shop::kDonutFryer, 4, 4, 0, {4, 5}, true},
      {donut_shop::kJuiceGlass, 1, 1, 300, {8, 12}, false},
      {donut_shop::kJuiceGlass, 2, 2, 1300, {12, 20}, false},
      {donut_shop::kJuicer, 2, 2, 1800, {2, 3}, false},
      {donut_shop::kJuicer, 3, 3, 0, {3, 4}, true},
      // Levels outside the range: the nearest level of the range.
      {donut_shop::kDonutPlate, 9, 4, 0, {4, 5}, true},
      {donut_shop::kDonuts, -2, 1, 1200, {6, 8}, false},
      {donut_shop::kJuicer, 0, 1, 400, {1, 2}, false},
  };
  // One loop checks four functions per row, so the text in `what` is needed to tell which item and
  // stored level failed.
  for (const Case& c : cases) {
    const std::string what = "item " + std::to_string(c.item) + " stored at " + std::to_string(c.stored);
    const int level = donut_shop::shownLevel(c.item, c.stored);
    EXPECT_EQ(level, c.shown) << what;
    EXPECT_EQ(donut_shop::upgradePrice(c.item, level), c.price) << what;
    EXPECT_EQ(donut_shop::shownValues(c.item, level), c.values) << what;
    EXPECT_EQ(donut_shop::isFullyUpgraded(c.item, level), c.full) << what;
  }
}

// Ties three facts of an item together: its task, that task's goal and its number of levels. The
// first level goes through shownLevel before the subtraction, so sprinkles, sold as level 1 when
// none are stored, need two purchases to reach 3, not three.
TEST(ShopUpgradeCatalogue, EachItemCountsForItsTaskAndIsPricedUpToItsHighestLevel) {
  // Both arrays are indexed by item number. Items start at 1, so the 0 at the front is only
  // padding; the plate, item 1, counts for task 4 with a goal of 3.
  const int tasks[] = {0, 4, 6, 10, 7, 8, 9, 3, 5, 2};
  const int goals[] = {0, 3, 2, 2, 2, 2, 2, 3, 2, 2};
  for (const donut_shop::UpgradeItem& item : donut_shop::upgradeItems()) {
    EXPECT_EQ(item.task, tasks[item.number]) << item.number;
    EXPECT_EQ(donut_shop::upgradeTaskGoal(item.number), goals[item.number]) << item.number;
    // One purchase per level from the first the screen sells at: as many as the task's goal.
    EXPECT_EQ(item.highestLevel - donut_shop::shownLevel(item.number, item.firstLevel), goals[item.number])
        << item.number;
    // The picture's name is built from the item's number and the level, as in
    // "upgrade_item7_4.png" for the fryer at 4.
    EXPECT_EQ(donut_shop::itemPicture(item.number, item.highestLevel),
              numberedName("upgrade_item%d_", item.number) + std::to_string(item.highestLevel) + ".png");
  }
}

// The times are read from tables that have to be filled first. A level with no entry gives an
// empty text, which the popup of a full item relies on when it asks for the time one level
// further.
TEST(ShopUpgradeCatalogue, TheFryersAndTheJuicersTimesAreEmptyPastTheirTables) {
  fillDonutShopTables();
  // The position in the list is the level. The fryer's last time, "3", belongs to level 4, so
  // level 5 is already empty; the juicer's last belongs to level 3.
  const std::vector<std::string> fryer = {"", "7", "5", "4", "3", ""};
  const std::vector<std::string> juicer = {"", "5", "4", "3", ""};
  for (int level = 0; level < int(fryer.size()); ++level) EXPECT_EQ(donut_shop::fryerTimeText(level), fryer[level]) << level;
  for (int level = 0; level < int(juicer.size()); ++level)
    EXPECT_EQ(donut_shop::juicerTimeText(level), juicer[level]) << level;
  // Far outside the table on both sides, the answer is the same empty text as just past its end.
  EXPECT_EQ(donut_shop::fryerTimeText(1000), "");
  EXPECT_EQ(donut_shop::fryerTimeText(-1), "");
  // Tests in one process share the globals, so they are put back after the fill above.
  resetGlobals();
}

// ---- purchases -------------------------------------------------------------------------------

class ShopUpgradePurchase : public ShopFixture {
 protected:
  // Starts the game afresh on the given store. The tests that loop over cases call it once per
  // row, so that no coins, levels or counters carry over from the row before.
  void startWithStore(StorePreparation store) {
    ShopRun run;
    run.store = std::move(store);
    startOpener("StandIn", run);
  }
  // Reads the settings themselves, not the globals that mirror them, so a check on it proves that
  // the value was written.
  int stored(const std::string& name) { return h().settings().getInt(name); }
};

// Each row makes one purchase on its own store, then compares everything that purchase may touch,
// including the counters that must stay as they were.
TEST_F(ShopUpgradePurchase, WritesTheCoinsTheLevelAndTheTaskCounters) {
  struct Case {
    const char* what;
    StorePreparation store;
    int item;
    // Also fixes the expected price, which is the stored coins before the purchase less this
    // number.
    int coinsAfter;
    int levelAfter;
    int taskCountAfter;
    // True when this purchase brings the counter to the task's goal: the donuts' goal is 2, so
    // going from 1 to 2 sets the mark and going from 0 to 1 does not.
    bool taskMarked;
    // An item adds 1 here a single time, on reaching a level of its own: 4 for the plate and the
    // fryer, 3 for the juicer, 2 for the others. The donuts going from 2 to 3 therefore leave it
    // at 1.
    int kitchenAfter;  // "TaskCount16"
    bool kitchenMarked;
  };
  const Case cases[] = {
      {"the donuts from 1", setInt("TotalCoin", 1200), donut_shop::kDonuts, 0, 2, 1, false, 1, false},
      {"the donuts from 2",
       all({setInt("TotalCoin", 5000), setInt("DonutNo", 2), setInt("TaskCount6", 1), setInt("TaskCount16", 1)}),
       donut_shop::kDonuts, 2000, 3, 2, true, 1, false},
      {"the plate from 1", setInt("TotalCoin", 300), donut_shop::kDonutPlate, 0, 2, 1, false, 0, false},
      {"the plate to 4", all({setInt("TotalCoin", 2300), setInt("NoOfPlate", 3), setInt("TaskCount4", 2)}),
       donut_shop::kDonutPlate, 0, 4, 3, true, 1, false},
      {"the fryer to 4", all({setInt("TotalCoin", 3000), setInt("NoOfFrayer", 3), setInt("TaskCount3", 2)}),
       donut_shop::kDonutFryer, 500, 4, 3, true, 1, false},
      {"the juicer's first", setInt("TotalCoin", 400), donut_shop::kJuicer, 0, 2, 1, false, 0, false},
      {"the juicer's second",
       all({setInt("TotalCoin", 1800), setInt("JuiceMachineValue", 2), setInt("TaskCount2", 1)}),
       donut_shop::kJuicer, 0, 3, 2, true, 1, false},
      {"the sprinkles before any", setInt("TotalCoin", 2500), donut_shop::kSprinkles, 500, 2, 1, false, 1, false},
      {"the glass completes the kitchen",
       all({setInt("TotalCoin", 300), setInt("TaskCount16", 8)}), donut_shop::kJuiceGlass, 0, 2, 1, false, 9, true},
      {"the grape cream at its second", all({setInt("TotalCoin", 2500), setInt("BowlValue3", 2),
                                              setInt("TaskCount9", 1), setInt("TaskCount16", 4)}),
       donut_shop::kGrapeCream, 0, 3, 2, true, 4, false},
  };
  for (const Case& c : cases) {
    startWithStore(c.store);
    const donut_shop::UpgradeItem& item = donut_shop::upgradeItem(c.item);
    // Has to be read before the purchase changes the coins. For the fryer to 4 it gives 3000 - 500
    // = 2500.
    const int price = stored("TotalCoin") - c.coinsAfter;
    const donut_shop::UpgradePurchase bought = donut_shop::purchaseUpgrade(c.item);
    EXPECT_TRUE(bought.bought) << c.what;
    EXPECT_EQ(bought.price, price) << c.what;
    EXPECT_EQ(bought.newLevel, c.levelAfter) << c.what;
    EXPECT_EQ(stored("TotalCoin"), c.coinsAfter) << c.what;
    EXPECT_EQ(TotalCoin, c.coinsAfter) << c.what << ": the mirror read back";
    // The item's own key is used, so the level is checked under the name that the catalogue writes
    // to.
    EXPECT_EQ(stored(std::string(item.key.name)), c.levelAfter) << c.what;
    EXPECT_EQ(stored(numberedName("TaskCount%d", item.task)), c.taskCountAfter) << c.what;
    EXPECT_EQ(stored(numberedName("isTaskDone%d", item.task)), c.taskMarked ? 1 : 0) << c.what;
    EXPECT_EQ(stored("TaskCount16"), c.kitchenAfter) << c.what;
    EXPECT_EQ(stored("isTaskDone16"), c.kitchenMarked ? 1 : 0) << c.what;
  }
}

// Covers both reasons for a refusal: a price above the coins (1199 against 1200) and an item at
// its highest level, whatever the coins. A plate stored at 7 is taken as level 4 and refused too.
TEST_F(ShopUpgradePurchase, BuysNothingAboveTheCoinsOrAtTheHighestLevel) {
  struct Case {
    const char* what;
    StorePreparation store;
    int item;
  };
  const Case cases[] = {
      {"one coin short", setInt("TotalCoin", 1199), donut_shop::kDonuts},
      {"the fryer at 4", all({setInt("TotalCoin", 9000), setInt("NoOfFrayer", 4)}), donut_shop::kDonutFryer},
      {"the juicer at 3", all({setInt("TotalCoin", 9000), setInt("JuiceMachineValue", 3)}), donut_shop::kJuicer},
      {"a plate stored past its highest", all({setInt("TotalCoin", 9000), setInt("NoOfPlate", 7)}),
       donut_shop::kDonutPlate},
  };
  for (const Case& c : cases) {
    startWithStore(c.store);
    // Drops the writes made while starting, so that what the log holds afterwards comes from the
    // purchase.
    h().settings().clearWriteLog();
    EXPECT_FALSE(donut_shop::purchaseUpgrade(c.item).bought) << c.what;
    EXPECT_TRUE(h().settings().writeLog().empty()) << c.what << ": nothing written";
  }
}

// The whole log is compared, so an extra write, a missing one or another order fails. The juicer's
// first purchase reaches neither its task's goal nor its kitchen step, which is why no mark and no
// "TaskCount16" appear.
TEST_F(ShopUpgradePurchase, IsOneTransactionInTheCatalogueOrder) {
  startWithStore(all({setInt("TotalCoin", 400), setInt("JuiceMachineValue", 1)}));
  h().settings().clearWriteLog();
  ASSERT_TRUE(donut_shop::purchaseUpgrade(donut_shop::kJuicer).bought);
  const std::vector<SettingWrite> want = {
      {"TotalCoin", SettingValue::integer(0)},
      {"JuiceMachineValue", SettingValue::integer(2)},
      {"TaskCount2", SettingValue::integer(1)},
  };
  EXPECT_EQ(h().settings().writeLog(), want);
}

// Buys each item until it is refused. That takes 20 purchases, yet the kitchen counter ends at 9,
// because each item adds to it once.
TEST_F(ShopUpgradePurchase, TheKitchenIsCompleteOnceEveryItemHasPassedItsStep) {
  // All the purchases together cost 32000, so the coins never run out and each loop below stops at
  // the item's highest level.
  startWithStore(all({setInt("TotalCoin", 100000), setInt("WhichLevel", 31)}));
  // Every purchase up to the highest level of each item.
  int purchases = 0;
  for (const donut_shop::UpgradeItem& item : donut_shop::upgradeItems())
    while (donut_shop::purchaseUpgrade(item.number).bought) ++purchases;
  EXPECT_EQ(purchases, 3 + 2 + 2 + 2 + 2 + 2 + 3 + 2 + 2);
  EXPECT_EQ(stored("TaskCount16"), 9);
  EXPECT_EQ(stored("isTaskDone16"), 1);
  for (const donut_shop::UpgradeItem& item : donut_shop::upgradeItems()) {
    EXPECT_EQ(stored(std::string(item.key.name)), item.highestLevel) << item.number;
    EXPECT_EQ(stored(numberedName("TaskCount%d", item.task)), donut_shop::upgradeTaskGoal(item.number)) << item.number;
    EXPECT_EQ(stored(numberedName("isTaskDone%d", item.task)), 1) << item.number;
  }
  // The prices are grouped by item in the catalogue's order, one term per level bought; 68000
  // coins are left.
  EXPECT_EQ(stored("TotalCoin"), 100000 - (300 + 1500 + 2300) - (1200 + 3000) - (2000 + 3800) - (900 + 2000) -
                                     (1000 + 2200) - (1200 + 2500) - (400 + 1400 + 2500) - (300 + 1300) - (400 + 1800));
}

// Shows that the kitchen can be complete before the items are: six of them are bought once, to
// level 2, and could still go to 3. The juicer needs 3 to count, not 2.
TEST_F(ShopUpgradePurchase, TheKitchenCountsNineWhenThePlateAndFryerAreAtFourAndTheOthersAtTwo) {
  startWithStore(all({setInt("TotalCoin", 100000), setInt("WhichLevel", 31)}));
  for (int n = 1; n <= donut_shop::kUpgradeItemCount; ++n) {
    ASSERT_TRUE(donut_shop::purchaseUpgrade(n).bought) << n;
    // These three count for the kitchen at a level above 2, so they are bought on until refused;
    // one purchase is enough for the rest.
    if (n == donut_shop::kDonutPlate || n == donut_shop::kDonutFryer || n == donut_shop::kJuicer)
      while (donut_shop::purchaseUpgrade(n).bought) {
      }
  }
  EXPECT_EQ(stored("NoOfPlate"), 4);
  EXPECT_EQ(stored("NoOfFrayer"), 4);
  EXPECT_EQ(stored("JuiceMachineValue"), 3);
  // The donuts stand for the items bought once: they have counted although a level is still to be
  // had.
  EXPECT_EQ(stored("DonutNo"), 2);
  EXPECT_EQ(stored("TaskCount16"), 9);
  EXPECT_EQ(stored("isTaskDone16"), 1);
}

}  // namespace
