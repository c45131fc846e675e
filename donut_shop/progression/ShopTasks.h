#pragma once
// The donut shop's sixteen achievement tasks, as one table.
//
// Each task counts one kind of progress in its "TaskCount%d" key. Tasks 1 and 11 to 15 are
// tiered: three claims, each with its own goal and price (3, 5, 7 diamonds); the counter is
// cumulative, so its writer marks each goal at the running total (the tier's mark). The
// other ten are claimed once, for 7 diamonds.
//
// The launch fills RunningTaskNo (the first goals) and ClaimCount (the claims) from its own
// tables (app/LaunchTables.cpp, which cannot see the shop); a test holds them to this one.
// The achievements popup raises RunningTaskNo and sets TaskPrice by the tier it shows.
//
// What a row shows is computed from the keys by taskRowView (tier by tier, as the popup
// builds its rows and as a claim moves a tiered task on).

#include <array>
#include <span>
#include <string>

namespace donut_shop {

inline constexpr int kTaskCount = 16;
inline constexpr int kMaxTiers = 3;

struct TaskTier {
  int goal;   // the claim's goal, counted from the end of the tier before
  int price;  // diamonds the claim pays
  int mark;   // the counter's running total at which the writer marks the goal reached
};

struct ShopTask {
  int number;          // N of "TaskCount%d" and of the pictures
  const char* counts;  // what the counter counts
  int tiers;           // 1, or 3 for the tiered tasks
  std::array<TaskTier, kMaxTiers> tier;
};

// Tasks 1 to 16, in order.
std::span<const ShopTask> shopTasks();
// Task n (1..16); task 1 for a number outside the table.
const ShopTask& shopTask(int n);
bool isTieredTask(int n);

// The title picture of task n at a tier (1..3): "alert_achievement%d.png" for the first tier
// and the one-claim tasks, "alert_achievement%d_%d.png" for the later tiers; a tier past
// the last keeps the last tier's picture.
std::string taskTitlePicture(int n, int tier);

// What a task's row shows at a tier (claims made so far, 0..): the count reached towards
// the goal, the goal, the price, the bar's percentage, and whether the goal is reached with
// a claim left to make.
struct TaskRowView {
  int count = 0;
  int goal = 0;
  int price = 0;
  int percent = 0;
  bool reached = false;
  bool allClaimed = false;  // every claim made: the row keeps its claimed look
};

// The stored progress a row is computed from.
struct TaskKeys {
  int taskCount = 0;         // "TaskCount%d"
  int claims = 0;            // "ClamCount%d"
  bool claimedOnce = false;  // "DiamondClam%d": the single claim of a one-claim task is made
  int openLevel = 1;         // "WhichLevel": task 1 counts the levels completed, open level - 1
};

TaskKeys readTaskKeys(int n);

// The row as the popup builds it: task 1 by its levels and "TaskCount1", tasks 11 to 15 by
// their counters less the earlier goals (shown at most at the goal), the one-claim tasks by
// their counter, with the bar at 100 / goal per step. Once every claim is made a tiered task
// shows its last goal reached, with nothing left to claim; its price is then the last
// tier's (the row hides it).
TaskRowView taskRowView(int n, const TaskKeys& keys);
// The row of a tiered task moved to its next tier by a claim: task 1 is reached once
// "TaskCount1" has counted that tier's level.
TaskRowView nextTierView(int n, const TaskKeys& keys);

}  // namespace donut_shop
