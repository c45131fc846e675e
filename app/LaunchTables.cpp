#include "app/LaunchTables.h"

#include <algorithm>
#include <iterator>

#include "app/Globals.h"

namespace {

constexpr const char* kMoodSuffixes[] = {
    "_animation_happy",  // 1
    "_animation_smile",  // 2
    "_animation_sad",    // 3
    "_animation_angry",  // 4
};

// Target count of stages 1, 2 and 3 of shop levels 1 to 40: a copy of the targets of the shop's
// stage file (donut_shop/levels/stages.txt), which this floor cannot include; a test holds the
// two equal, so a change to the file's targets is made here too.
constexpr int kLevelTargets[40][3] = {
    {40, 45, 6},      // 1
    {8, 4, 60},       // 2
    {65, 9, 5},       // 3
    {60, 9, 60},      // 4
    {6, 60, 10},      // 5
    {70, 8, 68},      // 6
    {5, 11, 130},     // 7
    {90, 14, 130},    // 8
    {145, 15, 8},     // 9
    {145, 145, 15},   // 10
    {110, 130, 15},   // 11
    {174, 18, 8},     // 12
    {200, 11, 20},    // 13
    {250, 240, 11},   // 14
    {12, 22, 320},    // 15
    {12, 280, 20},    // 16
    {310, 25, 28},    // 17
    {280, 12, 25},    // 18
    {310, 13, 13},    // 19
    {270, 24, 300},   // 20
    {375, 25, 14},    // 21
    {325, 350, 28},   // 22
    {380, 15, 30},    // 23
    {410, 16, 32},    // 24
    {14, 380, 400},   // 25
    {17, 30, 440},    // 26
    {400, 26, 420},   // 27
    {35, 398, 17},    // 28
    {420, 30, 28},    // 29
    {490, 18, 500},   // 30
    {830, 36, 39},    // 31
    {24, 780, 40},    // 32
    {830, 20, 38},    // 33
    {920, 15, 40},    // 34
    {900, 40, 20},    // 35
    {45, 1200, 1230}, // 36
    {40, 24, 1235},   // 37
    {25, 1000, 27},   // 38
    {45, 24, 1200},   // 39
    {25, 1400, 46},   // 40
};

// Tasks 1 to 16: the first goal, and how many claims each offers.
constexpr int kTaskFirstGoals[16] = {5, 2, 3, 3, 2, 2, 2, 2, 2, 2, 100, 40, 500, 150, 60, 9};
constexpr int kTaskClaims[16] = {3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 1};

// Seconds per fryer upgrade level 1 to 4 and per juicer upgrade level 1 to 3.
constexpr int kDonutCookTimes[4] = {7, 5, 4, 3};
constexpr int kJuiceMakeTimes[3] = {5, 4, 3};

// Entry 0 and every entry past the given values stay 0.
template <std::size_t N, std::size_t M>
void fillFromOne(int (&table)[N], const int (&values)[M]) {
  static_assert(M < N);
  std::fill(std::begin(table), std::end(table), 0);
  std::copy(std::begin(values), std::end(values), table + 1);
}

}  // namespace

void fillAnimationList() {
  AnimationList.clear();
  for (const char* suffix : kMoodSuffixes) AnimationList.emplace_back(suffix);
}

void fillDonutShopTables() {
  for (auto& row : LevelTarget) std::fill(std::begin(row), std::end(row), 0);
  for (int level = 1; level <= 40; ++level)
    for (int stage = 1; stage <= 3; ++stage) LevelTarget[level][stage] = kLevelTargets[level - 1][stage - 1];
  fillFromOne(RunningTaskNo, kTaskFirstGoals);
  fillFromOne(ClaimCount, kTaskClaims);
  fillFromOne(DonutCookTime, kDonutCookTimes);
  fillFromOne(JuiceMakeTime, kJuiceMakeTimes);
}
