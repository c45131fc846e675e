/*
 * Turns a stage's row into icon numbers and note texts through two small tables. Both tables are
 * indexed by casting an enum value, so their rows must stay in the enum's order.
 */
#include "donut_shop/progression/StageIcons.h"

#include "app/Pictures.h"
#include "donut_shop/levels/Stages.h"

namespace donut_shop {

namespace {

using levels::Condition;
using levels::TargetKind;

struct TargetRow {
  int number;
  const char* note;  // %d: the count
};

// By TargetKind.
constexpr TargetRow kTargets[] = {
    {2, "Earn %d coins to complete this level."},
    {3, "Serve %d dishes to complete this level."},
    {4, "Collect %d Likes to complete this level."},
};

// The icon numbers do not follow the row order: the second condition has icon 7, the third icon 5.
struct ConditionRow {
  int number;
  const char* note;
};

// By Condition. The angry customers' note keeps its typographic apostrophe, the others their plain one.
constexpr ConditionRow kConditions[] = {
    {1, "Maximun Time of this level."},
    {7, "Don\u2019t angry any customers and let nobody leaves."},
    {5, "Don't throw away food."},
    {6, "Don't burn out food."},
};

}  // namespace

StageIcon targetIcon(int level, int stage) {
  const levels::Stage* row = levels::findStage(level, stage);
  // Without a row the kind falls back to Coins, so the index stays valid. A coin target of 40
  // gives icon 2 and "Earn 40 coins to complete this level."
  const TargetRow& target = kTargets[std::size_t(row ? row->kind : TargetKind::Coins)];
  return {target.number, {}, numberedName(target.note, levels::stageTarget(level, stage))};
}

std::vector<StageIcon> conditionIcons(int level, int stage) {
  std::vector<StageIcon> icons;
  const levels::Stage* row = levels::findStage(level, stage);
  if (!row) return icons;
  for (Condition condition : row->conditions()) {
    const ConditionRow& c = kConditions[std::size_t(condition)];
    icons.push_back({c.number, std::string(levels::kConditionNames[std::size_t(condition)]), c.note});
  }
  return icons;
}

}  // namespace donut_shop
