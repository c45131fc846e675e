/*
 * Checks the tables filled at launch: fillDonutShopTables() writes the global number arrays and
 * fillAnimationList() builds the list of mood suffixes. The number tests first put junk into the
 * arrays, which shows that a fill also zeroes the entries it does not use. The fixture resets the
 * globals around each test because the tables are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "app/Globals.h"
#include "app/LaunchTables.h"

namespace {

class LaunchTables : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }
};

TEST_F(LaunchTables, StageTargetsFillLevels1To40Stages1To3Only) {
  for (auto& row : LevelTarget)
    for (int& cell : row) cell = -1;  // whatever a run left behind
  fillDonutShopTables();
  for (int level = 0; level <= 50; ++level)
    for (int stage = 0; stage < 10; ++stage) {
      // Row 0, rows 41 to 50 and the other stage columns must be zero: LevelTarget[40][3] is 46,
      // but LevelTarget[41][3] is 0.
      const bool used = level >= 1 && level <= 40 && stage >= 1 && stage <= 3;
      if (used)
        EXPECT_GT(LevelTarget[level][stage], 0) << level << "/" << stage;
      else
        EXPECT_EQ(LevelTarget[level][stage], 0) << level << "/" << stage;
    }
  struct Case {
    int level, stage1, stage2, stage3;
  };
  const Case cases[] = {{1, 40, 45, 6}, {2, 8, 4, 60}, {10, 145, 145, 15}, {36, 45, 1200, 1230}, {40, 25, 1400, 46}};
  for (const Case& c : cases) {
    EXPECT_EQ(LevelTarget[c.level][1], c.stage1) << c.level;
    EXPECT_EQ(LevelTarget[c.level][2], c.stage2) << c.level;
    EXPECT_EQ(LevelTarget[c.level][3], c.stage3) << c.level;
  }
}

TEST_F(LaunchTables, OneBasedTablesLeaveEntryZeroAndTheTailEmpty) {
  // Junk goes into entries outside the used ranges, so a fill that skipped them would be caught.
  RunningTaskNo[0] = RunningTaskNo[19] = ClaimCount[0] = DonutCookTime[0] = JuiceMakeTime[4] = 99;
  fillDonutShopTables();
  struct Case {
    const int* table;
    int size;
    int firstUsed, lastUsed, firstValue, lastValue;
  };
  // JuiceMakeTime uses 1 to 3 of its 5 entries, so 0 and 4 must both be zero.
  const Case cases[] = {
      {RunningTaskNo, 20, 1, 16, 5, 9},
      {ClaimCount, 20, 1, 16, 3, 1},
      {DonutCookTime, 5, 1, 4, 7, 3},
      {JuiceMakeTime, 5, 1, 3, 5, 3},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.size; ++i) {
      if (i >= c.firstUsed && i <= c.lastUsed)
        EXPECT_GT(c.table[i], 0) << i;
      else
        EXPECT_EQ(c.table[i], 0) << i;
    }
    EXPECT_EQ(c.table[c.firstUsed], c.firstValue);
    EXPECT_EQ(c.table[c.lastUsed], c.lastValue);
  }
  EXPECT_EQ(RunningTaskNo[13], 500);
  EXPECT_EQ(ClaimCount[11], 3);
  // A better fryer or juicer never takes longer.
  for (int level = 2; level <= 4; ++level) EXPECT_LT(DonutCookTime[level], DonutCookTime[level - 1]);
  for (int level = 2; level <= 3; ++level) EXPECT_LT(JuiceMakeTime[level], JuiceMakeTime[level - 1]);
}

TEST_F(LaunchTables, MoodSuffixesInMoodOrderAndRebuiltNotAppended) {
  const std::vector<std::string> moods = {"_animation_happy", "_animation_smile", "_animation_sad", "_animation_angry"};
  fillAnimationList();
  EXPECT_EQ(AnimationList, moods);
  // Appending without clearing first would give eight entries here.
  fillAnimationList();  // a second launch in the same process
  EXPECT_EQ(AnimationList, moods);
}

}  // namespace
