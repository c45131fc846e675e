#pragma once
// The donut shop's kitchen upgrades, as one table: the nine items the upgrade screen sells
// level by level for coins, the key that holds each item's level, its range, the shop level
// it is offered from, its prices, the two numbers its popup shows and the achievement task
// its purchases count for.
//
// The levels live in the settings store only; the play area reads the same keys when a stage
// starts. A level read from the store outside an item's range is taken as the nearest level
// of the range (above the highest: fully upgraded), so that no table is read past its end;
// the key itself is left as it is until a purchase. The sprinkles' key stays 0 until the play
// area enters shop level 31; the screen shows and sells them as level 1 throughout (the
// level-1 picture, 2000 coins, 5 and 10), and their first purchase takes the key to 2.
//
// A purchase (purchaseUpgrade) is one transaction of the store: the coins, the item's new
// level, its task counter and, at the task's goal, its mark; and the kitchen-complete counter
// "TaskCount16" with its mark at 9. It buys nothing when the item is fully upgraded or its
// price is above the coins.

#include <array>
#include <span>
#include <string>

#include "app/SettingsKeys.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/store/SettingsStore.h"

namespace donut_shop {

inline constexpr int kUpgradeItemCount = 9;
inline constexpr int kHighestLevels = 4;  // the plate and the fryer go to 4, the others to 3

// The items by their number, as every table and picture numbers them.
enum UpgradeItemNumber : int {
  kDonutPlate = 1,
  kDonuts = 2,
  kSprinkles = 3,
  kChocolateCream = 4,
  kStrawberryCream = 5,
  kGrapeCream = 6,
  kDonutFryer = 7,
  kJuiceGlass = 8,
  kJuicer = 9,
};

// The two numbers an item's popup shows side by side: its effect now and after the purchase.
struct ShownValues {
  int current = 0;
  int next = 0;
  bool operator==(const ShownValues&) const = default;
};

// What an item's popup shows beside its numbers.
enum class ValueKind {
  Level,  // the item's level and the next (the plate, the fryer, the juicer)
  Coins,  // the coins the play area pays for the item at this level and the next
};

struct UpgradeItem {
  int number;
  const char* name;          // the popup's name label
  SettingKey key;            // holds the item's level
  int firstLevel;            // the first-run level (0 for the sprinkles: none yet)
  int highestLevel;
  int offeredFrom;           // "WhichLevel" from which the item is offered; 1 = always
  int reveal;                // "UnlockItem%d" that records its reveal was shown; 0: offered from the start
  const char* popupPicture;  // its popup's board
  int task;                  // the achievement task its purchases count for
  // The coins that raise the item from a level (index) to the next; 0 beyond its range.
  std::array<int, kHighestLevels + 1> price;
  ValueKind values;
  // For ValueKind::Coins, the numbers at levels 1 and 2; none elsewhere.
  std::array<ShownValues, 3> coins;
};

// Items 1 to 9, in order.
std::span<const UpgradeItem> upgradeItems();
// Item n (1..9); item 1 for a number outside the table.
const UpgradeItem& upgradeItem(int n);

// The level the screen shows and sells an item at, from the level stored in its key: within
// the item's range, the sprinkles' 0 as 1.
int shownLevel(int n, int storedLevel);
// The item's level as the screen takes it, read from its key.
int readShownLevel(int n);
bool isFullyUpgraded(int n, int level);
// The purchases of the item that reach its task's goal (the task table's).
int upgradeTaskGoal(int n);
// The coins the next purchase charges at a level: 0 at the highest (and outside the range).
int upgradePrice(int n, int level);
// The numbers the item's popup shows at a level (both 0 where the table has none).
ShownValues shownValues(int n, int level);
// The item's picture at a level: "upgrade_item%d_%d.png".
std::string itemPicture(int n, int level);
// The picture of the item's fully-upgraded popup: "alert_upgrade_done%d.png".
std::string donePopupPicture(int n);

// The cook time of the fryer (DonutCookTime) or the mixing time of the juicer (JuiceMakeTime)
// at a level, as its popup's label shows it: empty for a level past the table (the fryer's
// level 5), never read outside it.
std::string fryerTimeText(int level);
std::string juicerTimeText(int level);

// ---- the guided first upgrade --------------------------------------------------------------
// At shop level 7 the start popup points at Upgrade and the upgrade screen guides the first
// purchases: the fryer, then the plate. A step runs only while it can be done, its item below
// its highest level and its price at most the coins: a fryer step that cannot be done passes
// to the plate's; when neither can, the guide waits until one can.

inline constexpr int kFirstUpgradeLevel = kUpgradesFromLevel;

enum class GuideStep { None, Fryer, Plate };

// Whether the item is below its highest level and its price at most the coins.
bool canBuy(int n);
// The step of the guide at a shop level: the fryer's while "isUpgradeFyerIndication" is false,
// then the plate's while "isUpgradePlateIndication" is false, each only while it can be done;
// None at another level.
GuideStep guideStepAt(int level);

// What a purchase did.
struct UpgradePurchase {
  bool bought = false;
  int price = 0;     // coins taken
  int newLevel = 0;  // the item's level read back from its key
};

// The purchase of item n, as one transaction, by the counter rule (the coins' mirror read
// back). It buys nothing (bought false, nothing written) when the item is fully upgraded, its
// price is above the coins, or the store cannot write.
// `alsoWrite` joins the same transaction (the guide's marks).
UpgradePurchase purchaseUpgrade(int n, std::span<const platform::SettingWrite> alsoWrite = {});

}  // namespace donut_shop
