/*
 * Turns the stored task counters into what a task's row shows: count, goal, price, percent, and
 * whether the tier is reached or everything claimed. readTaskKeys gathers a task's stored values
 * once; taskRowView and nextTierView then work on that snapshot and the constant table without
 * touching the store. The number of claims picks the tier, counted from 0, and the earlier tier's
 * mark is taken off so that progress is counted within the tier. The two views differ in how they
 * judge task 1 and one-claim tasks.
 */
#include "donut_shop/progression/ShopTasks.h"

#include <algorithm>
#include <iterator>

#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "platform/store/SettingsStore.h"

namespace donut_shop {

namespace {

// A single tier has nothing before it, so its mark equals its goal; in tiered tasks a mark is the
// running sum of goals, as 100, 600 and 1800 for goals 100, 500 and 1200.
constexpr TaskTier once(int goal) { return {goal, 7, goal}; }

// N, what it counts, tiers: goal (price) and the counter's mark of each.
constexpr ShopTask kTasks[kTaskCount] = {
    {1, "shop levels completed", 3, {{{5, 3, 5}, {10, 5, 15}, {15, 7, 30}}}},
    {2, "juicer upgrades", 1, {once(2)}},
    {3, "donut fryer upgrades", 1, {once(3)}},
    {4, "donut plate upgrades", 1, {once(3)}},
    {5, "juice glass upgrades", 1, {once(2)}},
    {6, "donuts upgrades", 1, {once(2)}},
    {7, "chocolate cream upgrades", 1, {once(2)}},
    {8, "strawberry cream upgrades", 1, {once(2)}},
    {9, "grape cream upgrades", 1, {once(2)}},
    {10, "sprinkles upgrades", 1, {once(2)}},
    {11, "customers whose whole order was served", 3, {{{100, 3, 100}, {500, 5, 600}, {1200, 7, 1800}}}},
    {12, "likes", 3, {{{40, 3, 40}, {120, 5, 160}, {280, 7, 440}}}},
    {13, "items served, donuts and juices", 3, {{{500, 3, 500}, {1100, 5, 1600}, {2000, 7, 3600}}}},
    {14, "donuts served", 3, {{{150, 3, 150}, {500, 5, 650}, {1800, 7, 2450}}}},
    {15, "juices served", 3, {{{60, 3, 60}, {350, 5, 410}, {700, 7, 1110}}}},
    {16, "kitchen items completed, one step per item", 1, {once(9)}},
};

static_assert([] {
  for (int i = 0; i < kTaskCount; ++i)
    if (kTasks[i].number != i + 1) return false;
  return true;
}(), "kTasks holds tasks 1 to 16 in order");

// Multiplying first keeps the integer division from losing the whole result: 7 of 40 gives 17,
// where 7 / 40 would be 0.
int percentOf(int count, int goal) { return goal > 0 ? count * 100 / goal : 0; }

// Task 1 at a tier: the levels completed since the earlier goals, or the goal once reached.
TaskRowView levelsView(const ShopTask& task, int claims, int openLevel, bool reached) {
  const TaskTier& tier = task.tier[claims];
  TaskRowView view{.goal = tier.goal, .price = tier.price};
  const int completedBefore = claims > 0 ? task.tier[claims - 1].mark : 0;
  view.reached = reached;
  // The open level itself is not completed yet, hence the 1: at level 12 with one claim, 12 - 1 -
  // 5 gives 6 of 10, or 60 percent.
  view.count = reached ? tier.goal : openLevel - 1 - completedBefore;
  view.percent = reached ? 100 : percentOf(view.count, tier.goal);
  return view;
}

// Tasks 11 to 15 at a tier: the counter less the earlier goals, at most the goal.
TaskRowView cumulativeView(const ShopTask& task, int claims, int taskCount) {
  const TaskTier& tier = task.tier[claims];
  TaskRowView view{.goal = tier.goal, .price = tier.price};
  const int countedBefore = claims > 0 ? task.tier[claims - 1].mark : 0;
  view.count = taskCount - countedBefore;
  // With one claim on task 11, a counter of 350 shows 250 of 500; from 600 on it stays at 500, so
  // the percent cannot pass 100.
  if (view.count >= tier.goal) {
    view.count = tier.goal;
    view.reached = true;
  }
  view.percent = percentOf(view.count, tier.goal);
  return view;
}

TaskRowView allClaimedView(const ShopTask& task) {
  const TaskTier& last = task.tier[task.tiers - 1];
  return {.count = last.goal, .goal = last.goal, .price = last.price, .percent = 100, .allClaimed = true};
}

}  // namespace

std::span<const ShopTask> shopTasks() { return kTasks; }

// A number outside 1 to 16 falls back to task 1, so the reference is valid for any n.
const ShopTask& shopTask(int n) { return n >= 1 && n <= kTaskCount ? kTasks[n - 1] : kTasks[0]; }

bool isTieredTask(int n) { return shopTask(n).tiers > 1; }

std::string taskTitlePicture(int n, int tier) {
  // Tiers count from 1 here, unlike claims, and a tier past the last shows the last picture.
  const int shown = std::clamp(tier, 1, shopTask(n).tiers);
  if (shown == 1) return numberedName("alert_achievement%d.png", n);
  return numberedName("alert_achievement%d_%d.png", n, shown);
}

TaskKeys readTaskKeys(int n) {
  platform::SettingsStore& s = platform::settings();
  return {.taskCount = s.getInt(SettingKeys::TaskCount(n)),
          .claims = s.getInt(SettingKeys::ClamCount(n)),
          .claimedOnce = s.getInt(SettingKeys::DiamondClam(n)) != 0,
          .openLevel = s.getInt(SettingKeys::WhichLevel)};
}

TaskRowView taskRowView(int n, const TaskKeys& keys) {
  const ShopTask& task = shopTask(n);
  const int claims = std::max(keys.claims, 0);
  if (claims >= task.tiers) {
    if (task.tiers > 1) return allClaimedView(task);
    // A one-claim task claimed: its counter as it stands, full at the goal.
  }
  if (task.tiers == 1) {
    const int goal = task.tier[0].goal;
    TaskRowView view{.count = keys.taskCount, .goal = goal, .price = task.tier[0].price};
    // The division comes first, so a goal of 3 steps through 33 and 66; the goal gets its own 100
    // because 33 * 3 would stop at 99.
    view.percent = keys.taskCount == goal ? 100 : (100 / goal) * keys.taskCount;
    view.reached = keys.taskCount == goal && !keys.claimedOnce;
    view.allClaimed = claims >= task.tiers;
    return view;
  }
  if (n == 1) {
    // The levels' milestones: "WhichLevel" 6, then "TaskCount1" 2 past level 15, 3 past 30.
    const bool reached = claims == 0   ? keys.openLevel >= 6
                         : claims == 1 ? keys.taskCount >= 2 && keys.openLevel > 15
                                       : keys.taskCount == 3 && keys.openLevel > 30;
    return levelsView(task, claims, keys.openLevel, reached);
  }
  return cumulativeView(task, claims, keys.taskCount);
}

TaskRowView nextTierView(int n, const TaskKeys& keys) {
  const ShopTask& task = shopTask(n);
  const int claims = std::max(keys.claims, 0);
  // A claimed one-claim task ends here too, whereas taskRowView goes on showing its counter.
  if (claims >= task.tiers) return allClaimedView(task);
  // Task 1 is judged by its counter alone here, without the open level: after one claim, a count
  // of 2 is enough.
  if (n == 1) return levelsView(task, claims, keys.openLevel, keys.taskCount >= claims + 1);
  return cumulativeView(task, claims, keys.taskCount);
}

}  // namespace donut_shop
