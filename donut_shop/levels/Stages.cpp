/*
 * Answers questions about a stage from the constant tables kStages and kExtraOrderBands. The
 * queries by level and stage go through findStage, which finds the row or gives null, and each
 * turns null into its own empty answer. The table holds item codes, not picture names;
 * orderPicture builds a name by filling the upgrade levels into the code's format. Only
 * setStageGlobals writes globals and only upgradesFromGlobals reads them, so the other functions
 * depend on their arguments and the tables alone.
 */
#include "donut_shop/levels/Stages.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "donut_shop/levels/StageTable.h"

namespace donut_shop::levels {

namespace {

// Stage 10-1 shows the Angry rule (start popup, start notes, failed popup, header), but no
// customer turning angry fails it.
constexpr int kUnwatchedAngryLevel = 10;
constexpr int kUnwatchedAngryStage = 1;

// Both numbers are passed to every format. One with a single %d ignores the second, so
// "thumb_%d.png" needs no call of its own.
std::string pictureName(const ItemCode& code, int first, int second) {
  char name[64];
  std::snprintf(name, sizeof name, code.picture, first, second);
  return name;
}

void appendPictures(std::span<const Order> orders, const Upgrades& upgrades, std::vector<std::string>& pictures) {
  for (const Order& order : orders)
    for (Item item : order.items()) pictures.push_back(orderPicture(item, upgrades));
}

void appendSizes(std::span<const Order> orders, std::vector<int>& sizes) {
  for (const Order& order : orders) sizes.push_back(order.size);
}

// The twelve extra orders of the timed stages of the level: the first band whose levels
// reach it.
std::span<const Order> extraOrders(int level) {
  // The bands follow each other from level 1, so the last level is enough to test: 15 passes over
  // 1 to 10 and stops at 11 to 20.
  for (const ExtraOrderBand& band : kExtraOrderBands)
    if (band.lastLevel == 0 || level <= band.lastLevel) return band.orders;
  return {};
}

}  // namespace

int fill(Fill what, const Upgrades& upgrades) {
  switch (what) {
    case Fill::None: return 0;
    case Fill::DonutNo: return upgrades.DonutNo;
    case Fill::JuiceGlassUpgradeNo: return upgrades.JuiceGlassUpgradeNo;
    case Fill::Cream1: return upgrades.CreamNo[1];
    case Fill::Cream2: return upgrades.CreamNo[2];
    case Fill::Cream3: return upgrades.CreamNo[3];
    case Fill::SprinkleNo: return upgrades.SprinkleNo;
  }
  return 0;
}

const Stage* findStage(int level, int stage) {
  // Without the stage check a bad pair could hit another stage's row: (2, 0) gives index 2, which
  // is 1-3.
  if (level < 1 || level > kLevelCount || stage < 1 || stage > kStagesPerLevel) return nullptr;
  return &kStages[(level - 1) * kStagesPerLevel + stage - 1];  // the table holds every stage in order
}

std::span<const Stage> allStages() { return kStages; }

int stageTarget(int level, int stage) {
  const Stage* row = findStage(level, stage);
  return row ? row->target : 0;
}

void setStageGlobals(int level, int stage) {
  // Cleared before the lookup, so that a pair without a row does not keep the flags of the stage
  // before it.
  isCoinTarget = isPlateTarget = isLikeTarget = isTimer = false;
  ConditionNo = 0;
  const Stage* row = findStage(level, stage);
  if (!row) return;
  isCoinTarget = row->kind == TargetKind::Coins;
  isPlateTarget = row->kind == TargetKind::Dishes;
  isLikeTarget = row->kind == TargetKind::Likes;
  isTimer = row->timed();
  ConditionNo = row->conditionCount;
}

std::span<const Condition> stageRules(int level, int stage) {
  const Stage* row = findStage(level, stage);
  if (!row) return {};
  // The generator accepts Timer only as the first condition, so dropping one entry leaves the
  // rules: "Timer, Burn" gives Burn.
  return row->timed() ? row->conditions().subspan(1) : row->conditions();
}

int conditionNumber(int level, int stage, Condition condition) {
  const Stage* row = findStage(level, stage);
  if (!row) return 0;
  const auto found = std::ranges::find(row->conditions(), condition);
  return found == row->conditions().end() ? 0 : int(found - row->conditions().begin()) + 1;
}

bool watchesRule(int level, int stage, Condition rule) {
  if (rule == Condition::Angry && level == kUnwatchedAngryLevel && stage == kUnwatchedAngryStage) return false;
  return std::ranges::count(stageRules(level, stage), rule) > 0;
}

Upgrades upgradesFromGlobals() {
  return {.DonutNo = DonutNo,
          .JuiceGlassUpgradeNo = JuiceGlassUpgradeNo,
          .CreamNo = {0, CreamNo[1], CreamNo[2], CreamNo[3]},
          .SprinkleNo = SprinkleNo};
}

StageOrders stageOrders(int level, int stage, const Upgrades& upgrades) {
  StageOrders orders;
  orders.stageTarget = stageTarget(level, stage);
  const Stage* row = findStage(level, stage);
  if (!row) return orders;
  orders.hasRow = true;
  orders.customerCount = row->customers;
  orders.timeLeft = row->timed() ? row->timeLimit : row->customers;
  appendSizes(row->regular, orders.orderSize);
  appendPictures(row->regular, upgrades, orders.orderThumbs);
  if (row->timed()) {
    appendSizes(extraOrders(level), orders.orderSize);
  } else {
    appendSizes(row->extra, orders.orderSize);
    appendPictures(row->extra, upgrades, orders.orderThumbs);
  }
  return orders;
}

std::vector<std::string> extraOrderThumbs(int level, const Upgrades& upgrades) {
  std::vector<std::string> pictures;
  appendPictures(extraOrders(level), upgrades, pictures);
  return pictures;
}

std::string orderPicture(Item item, const Upgrades& upgrades) {
  const ItemCode& code = itemCode(item);
  return pictureName(code, fill(code.first, upgrades), fill(code.second, upgrades));
}

// Works backwards by building each possible name and comparing: 3 for each of the five items with
// one number and 9 for each of the four with two, 51 in all. "thumb_st_C3_S2.png" matches at C2S
// with first 3 and second 2.
const char* orderPictureKind(std::string_view picture) {
  constexpr int kLevels = 3;
  for (const ItemCode& code : kItemCodes)
    for (int first = 1; first <= kLevels; ++first)
      for (int second = 1; second <= (code.second == Fill::None ? 1 : kLevels); ++second)
        if (pictureName(code, first, second) == picture) return code.kind;
  return nullptr;
}

}  // namespace donut_shop::levels
