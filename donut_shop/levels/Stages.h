#pragma once
// What the donut shop asks of a stage: its row, its target, its rules and its customers'
// orders, all read from the one stage table that the build compiles from
// donut_shop/levels/stages.txt. The map, the shop's popups and the play area ask here and
// keep no numbers of their own.
//
// A stage is (level, stage): shop levels 1 to 40 have three stages each. Every other pair
// (level 0, levels 41 to 50, stages outside 1 to 3) has no row, and each query says what it
// answers then.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "donut_shop/levels/StageData.h"

namespace donut_shop::levels {

// ---- rows ----------------------------------------------------------------------------------

// The row of the stage, or null without one.
const Stage* findStage(int level, int stage);

// Every row in order, 1-1 to 40-3.
std::span<const Stage> allStages();

// The stage's target count (coins, dishes or likes by its kind); 0 without a row. The
// launch's LevelTarget table holds the same numbers.
int stageTarget(int level, int stage);

// What AllAlert::SetCommonTarget publishes: isCoinTarget, isPlateTarget, isLikeTarget and
// isTimer false and ConditionNo 0, then for a row its kind's flag, its number of conditions
// and isTimer for a timed stage. Writes those five globals and nothing else.
void setStageGlobals(int level, int stage);

// ---- rules ---------------------------------------------------------------------------------

// The rules the stage shows (its conditions without Timer), in their order: that of the
// header's rule icons and of the start notes' rows after a time limit. Two rules only in
// 36-2 (Angry, Dustbin), 36-3 (Angry, Burn) and 38-2 (Burn, Angry). Empty without a row.
std::span<const Condition> stageRules(int level, int stage);

// The number (1 or 2) of the condition in the stage, as the start notes and the failed
// popup count them (a time limit first); 0 when the stage does not have it.
int conditionNumber(int level, int stage, Condition condition);

// Whether breaking the rule (Dustbin, Burn or Angry) fails the stage: the no-waste,
// no-burnt-donut and no-angry-customer stages. The stage's rules, except that in 10-1 an
// angry customer fails nothing although the stage shows the Angry rule.
bool watchesRule(int level, int stage, Condition rule);

// ---- orders --------------------------------------------------------------------------------

// The kitchen's upgrade levels that order pictures are named with (1 to 3 wherever their
// items are ordered), as the play area's globals hold them.
struct Upgrades {
  int DonutNo = 1;
  int JuiceGlassUpgradeNo = 1;
  int CreamNo[4] = {0, 1, 1, 1};  // entries 1 to 3: chocolate, strawberry, grape
  int SprinkleNo = 1;
};

// The upgrade globals as they stand.
Upgrades upgradesFromGlobals();

// The upgrade level that fills a number into a picture's name (0 for Fill::None).
int fill(Fill what, const Upgrades& upgrades);

// What PlayArea::SetCustomerOrder writes for a stage.
struct StageOrders {
  int stageTarget = 0;  // for every pair: the target count, 0 without a row
  bool hasRow = false;  // false: nothing below is set, and the play area keeps what it has
  int customerCount = 0;  // CC, for CustomerCount[level]
  int timeLeft = 0;       // the time limit of a timed stage, else CC
  // Customer k's item count at [k - 1], for every entry k = 1..N: CC regular customers, then
  // the extras (three, two in 19-2, none in levels 1 to 5; twelve in a timed stage).
  std::vector<int> orderSize;
  // The order pictures of the entries in order, item by item; in a timed stage those of the
  // regular customers only (extraOrderThumbs gives the rest).
  std::vector<std::string> orderThumbs;
};
StageOrders stageOrders(int level, int stage, const Upgrades& upgrades);

// What PlayArea::TimeOutExtraCharacter appends in a timed stage of the level: the twenty
// order pictures of the twelve extra customers, from the list of the level's band (1 to 10,
// 11 to 20, 21 to 30, 31 and above; a level below 1 takes the first).
std::vector<std::string> extraOrderThumbs(int level, const Upgrades& upgrades);

// The order picture of an item: "thumb_st_C3_S2.png" for C2S with CreamNo[2] 3 and SprinkleNo 2.
std::string orderPicture(Item item, const Upgrades& upgrades);

// The item kind of an order picture, by its name ("thumb_st_C3_S2.png" is "SP_ST_D"),
// or null for a name of no kind. Every upgrade level from 1 to 3 has its names.
const char* orderPictureKind(std::string_view picture);

}  // namespace donut_shop::levels
