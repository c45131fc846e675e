/*
 * Holds the upgrade table and answers what an item costs, shows and may do at a level. Stored
 * levels pass through shownLevel before they index a price, and the lookups check their own bounds
 * as well. canBuy and purchaseUpgrade apply the same two tests, highest level and coins, so the
 * guide offers a step by the rule that the purchase enforces. purchaseUpgrade reads its values
 * first, gathers every write in one batch and commits last.
 */
#include "donut_shop/progression/UpgradeCatalogue.h"

#include <algorithm>
#include <vector>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/ShopTasks.h"
#include "platform/store/SettingsStore.h"

namespace donut_shop {

namespace {

using platform::SettingValue;
using platform::SettingWrite;

constexpr int kAlways = 0;  // offered from the start: no reveal
// Fills slot 0 of the coin pairs, so that a level indexes them directly.
constexpr ShownValues kNone{};

// No., name, key, first and highest level, offered from "WhichLevel", "UnlockItem%d" of its
// reveal, popup, task, the prices from levels 0 to 4, what the popup shows (the coins at
// levels 1 and 2 of the items that earn coins).
constexpr UpgradeItem kItems[kUpgradeItemCount] = {
  {kDonutPlate,      "Donut Plate",      SettingKeys::NoOfPlate,         1, 4,  1, kAlways, "alert_upgrade_1.png",  4, {0,  300, 1500, 2300, 0}, ValueKind::Level, {}},
  {kDonuts,          "Donuts",           SettingKeys::DonutNo,           1, 3,  1, kAlways, "alert_upgrade_3.png",  6, {0, 1200, 3000,    0, 0}, ValueKind::Coins, {{kNone, { 6,  8}, { 8, 12}}}},
  {kSprinkles,       "Sprinkles",        SettingKeys::SprinkleBoxValue,  0, 3, 31, 1,       "alert_upgrade_3.png", 10, {0, 2000, 3800,    0, 0}, ValueKind::Coins, {{kNone, { 5, 10}, {10, 15}}}},
  {kChocolateCream,  "Chocolate Cream",  SettingKeys::BowlValue1,        1, 3,  6, 2,       "alert_upgrade_3.png",  7, {0,  900, 2000,    0, 0}, ValueKind::Coins, {{kNone, { 4,  6}, { 6, 10}}}},
  {kStrawberryCream, "Strawberry Cream", SettingKeys::BowlValue2,        1, 3, 11, 3,       "alert_upgrade_3.png",  8, {0, 1000, 2200,    0, 0}, ValueKind::Coins, {{kNone, { 6,  8}, { 8, 12}}}},
  {kGrapeCream,      "Grape Cream",      SettingKeys::BowlValue3,        1, 3, 21, 4,       "alert_upgrade_3.png",  9, {0, 1200, 2500,    0, 0}, ValueKind::Coins, {{kNone, { 8, 10}, {10, 14}}}},
  {kDonutFryer,      "Donut Fryer",      SettingKeys::NoOfFrayer,        1, 4,  1, kAlways, "alert_upgrade_2.png",  3, {0,  400, 1400, 2500, 0}, ValueKind::Level, {}},
  {kJuiceGlass,      "Juice Glass",      SettingKeys::NoOfGlassUpgade,   1, 3,  1, kAlways, "alert_upgrade_3.png",  5, {0,  300, 1300,    0, 0}, ValueKind::Coins, {{kNone, { 8, 12}, {12, 20}}}},
  {kJuicer,          "Juicer",           SettingKeys::JuiceMachineValue, 1, 3,  1, kAlways, "alert_upgrade_2.png",  2, {0,  400, 1800,    0, 0}, ValueKind::Level, {}},
};

// Checks the table at compile time, because upgradeItem finds item n at index n - 1 and a price of
// 0 marks the end of a range. Donuts, with highest level 3, must have prices at levels 1 and 2 and
// zeros at 3 and 4. Index 0 is not checked: shownLevel never returns 0.
static_assert([] {
  for (int i = 0; i < kUpgradeItemCount; ++i) {
    const UpgradeItem& item = kItems[i];
    if (item.number != i + 1 || item.highestLevel > kHighestLevels) return false;
    // A price for every level below the highest, none from it on.
    for (int level = 1; level <= kHighestLevels; ++level)
      if ((item.price[std::size_t(level)] > 0) != (level < item.highestLevel)) return false;
    // An item offered later has its reveal key.
    if ((item.offeredFrom > 1) != (item.reveal > 0)) return false;
  }
  return true;
}(), "kItems holds items 1 to 9 in order, each priced up to its highest level");

// The kitchen is complete, item by item, when the plate and the fryer reach level 4, the
// juicer has had its second purchase and every other item reaches level 2.
constexpr int kKitchenTask = 16, kKitchenGoal = 9;

// Takes the level and the task count as they stand after the purchase. The tests use equality, so
// an item counts at one step only: donuts going from 1 to 2 count, from 2 to 3 they do not.
bool completesItsKitchenStep(const UpgradeItem& item, int newLevel, int taskCount) {
  switch (item.number) {
    case kDonutPlate:
    case kDonutFryer: return newLevel == 4;
    case kJuicer: return taskCount == upgradeTaskGoal(item.number);
    default: return newLevel == 2;
  }
}

// The level is the index itself, so slot 0 of the table is not read and the table must reach index
// `entries`. The range test comes before the read.
std::string timeText(const int* table, int entries, int level) {
  return level >= 1 && level <= entries ? std::to_string(table[level]) : std::string();
}

}  // namespace

std::span<const UpgradeItem> upgradeItems() { return kItems; }

const UpgradeItem& upgradeItem(int n) { return n >= 1 && n <= kUpgradeItemCount ? kItems[n - 1] : kItems[0]; }

// The lower bound is at least 1 even where firstLevel is 0. For the sprinkles, a stored 0 becomes
// 1 and a stored 7 becomes 3.
int shownLevel(int n, int storedLevel) {
  const UpgradeItem& item = upgradeItem(n);
  return std::clamp(storedLevel, std::max(item.firstLevel, 1), item.highestLevel);
}

int readShownLevel(int n) { return shownLevel(n, platform::settings().getInt(upgradeItem(n).key)); }

// The upgrade tasks, 2 to 10, are claimed once, so their first tier holds the whole goal.
int upgradeTaskGoal(int n) { return shopTask(upgradeItem(n).task).tier[0].goal; }

bool isFullyUpgraded(int n, int level) { return level >= upgradeItem(n).highestLevel; }

// A result of 0 means that there is nothing to sell, not that the item is free; callers must test
// isFullyUpgraded as well.
int upgradePrice(int n, int level) {
  const UpgradeItem& item = upgradeItem(n);
  return level >= 0 && level <= kHighestLevels ? item.price[std::size_t(level)] : 0;
}

// A Level item gets level + 1 even at its highest, so a fryer at 4 gives 4 and 5, and the time
// text for 5 is empty. A Coins item has pairs for levels 1 and 2 only: donuts give 8 and 12 at
// level 2, and two zeros at 3.
ShownValues shownValues(int n, int level) {
  const UpgradeItem& item = upgradeItem(n);
  if (item.values == ValueKind::Level) return {level, level + 1};
  return level >= 1 && level < int(item.coins.size()) ? item.coins[std::size_t(level)] : ShownValues{};
}

std::string itemPicture(int n, int level) { return numberedName("upgrade_item%d_%d.png", n, level); }

std::string donePopupPicture(int n) { return numberedName("alert_upgrade_done%d.png", n); }

// The launch fills the fryer's times for levels 1 to 4 and the juicer's for 1 to 3.
std::string fryerTimeText(int level) { return timeText(DonutCookTime, 4, level); }
// The bound is the juicer's highest level, so the "next" time of a juicer at 3 comes out empty.
std::string juicerTimeText(int level) { return timeText(JuiceMakeTime, 3, level); }

bool canBuy(int n) {
  const int level = readShownLevel(n);
  // The level test is needed beside the price: at the highest level the price is 0, which any
  // balance of 0 or more would cover.
  return !isFullyUpgraded(n, level) && upgradePrice(n, level) <= readCounter(coins());
}

// The order of the tests gives the fryer priority. With both marks unset and both items at level
// 1, 350 coins miss the fryer's 400 but cover the plate's 300, so the step is Plate; from 400
// coins on it is Fryer.
GuideStep guideStepAt(int level) {
  if (level != kFirstUpgradeLevel) return GuideStep::None;
  platform::SettingsStore& store = platform::settings();
  if (!store.getBool(SettingKeys::isUpgradeFyerIndication) && canBuy(kDonutFryer)) return GuideStep::Fryer;
  if (!store.getBool(SettingKeys::isUpgradePlateIndication) && canBuy(kDonutPlate)) return GuideStep::Plate;
  return GuideStep::None;
}

// Works from the shown level, not the raw key, so sprinkles stored as 0 are charged the level-1
// price and go to 2. A plate at level 2 with 2000 coins pays 1500 and goes to 3.
UpgradePurchase purchaseUpgrade(int n, std::span<const SettingWrite> alsoWrite) {
  const UpgradeItem& item = upgradeItem(n);
  platform::SettingsStore& store = platform::settings();
  const int level = readShownLevel(n);
  const int price = upgradePrice(n, level);
  if (isFullyUpgraded(n, level) || price > readCounter(coins())) return {};

  // 1. The coins; 2. the item's level; 4. its task counter, marked at the goal; 5. the
  // kitchen-complete counter, marked at 9.
  const int newLevel = level + 1;
  // The count includes this purchase, which both the goal test and the juicer's kitchen step rely
  // on.
  const int taskCount = store.getInt(SettingKeys::TaskCount(item.task)) + 1;
  CounterBatch batch;
  batch.add(coins(), -price)
      .write({std::string(item.key.name), SettingValue::integer(newLevel)})
      .write({SettingKeys::TaskCount(item.task), SettingValue::integer(taskCount)});
  // Equality writes the mark only on the purchase that reaches the goal; later purchases raise the
  // counter alone.
  if (taskCount == upgradeTaskGoal(n)) batch.write({SettingKeys::isTaskDone(item.task), SettingValue::integer(1)});
  if (completesItsKitchenStep(item, newLevel, taskCount)) {
    const int kitchen = store.getInt(SettingKeys::TaskCount(kKitchenTask)) + 1;
    batch.write({SettingKeys::TaskCount(kKitchenTask), SettingValue::integer(kitchen)});
    if (kitchen == kKitchenGoal) batch.write({SettingKeys::isTaskDone(kKitchenTask), SettingValue::integer(1)});
  }
  // The caller's writes join before the commit, so the guide's marks depend on the same commit as
  // the purchase.
  for (const SettingWrite& write : alsoWrite) batch.write(write);
  if (!batch.commit()) return {};
  return {.bought = true, .price = price, .newLevel = store.getInt(item.key)};
}

}  // namespace donut_shop
