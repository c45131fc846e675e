// The icons and notes the stage popups show of a stage, held to the stage table: the same
// conditions, in the same order, as the globals every popup publishes, and the note texts.

#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/progression/StageIcons.h"

namespace {

using donut_shop::StageIcon;
using namespace donut_shop::levels;

// Compares the icons worked out for a stage with two independent sources: the globals that
// setStageGlobals() publishes, for the whole stage table, and literal numbers, names and notes for
// a few chosen stages. The first comparison catches an icon list that drifts from the stage table,
// and the second catches a change in wording or numbering that the globals cannot show.
TEST(StageIcons, EveryStageShowsTheConditionsAndTheTargetItsGlobalsPublish) {
  for (const Stage& stage : allStages()) {
    const std::string what = std::to_string(stage.level) + "-" + std::to_string(stage.stage);
    // Must run before the comparisons, since ConditionNo and the target flags describe the stage
    // set last.
    setStageGlobals(stage.level, stage.stage);
    const std::vector<StageIcon> conditions = donut_shop::conditionIcons(stage.level, stage.stage);
    EXPECT_EQ(int(conditions.size()), ConditionNo) << what;
    // The empty check comes first because front() on an empty vector is undefined. The equality
    // works both ways: a timed stage leads with the timer, and an untimed one does not.
    EXPECT_EQ(!conditions.empty() && conditions.front().name == "Timer", isTimer) << what << ": a time limit first";
    for (std::size_t k = 1; k < conditions.size(); ++k) EXPECT_NE(conditions[k].name, "Timer") << what;
    const int target = donut_shop::targetIcon(stage.level, stage.stage).number;
    // Icon 2 stands for coins, 3 for plates and 4 for likes, and the matching flag must be up
    // exactly when its icon is chosen.
    EXPECT_EQ(target == 2, isCoinTarget) << what;
    EXPECT_EQ(target == 3, isPlateTarget) << what;
    EXPECT_EQ(target == 4, isLikeTarget) << what;
  }
}

TEST(StageIcons, EachIconHasItsNumberNameAndNote) {
  struct Case {
    int level, stage;
    StageIcon target;
    std::vector<StageIcon> conditions;
  };
  // The rows cover all three kinds of target and none, one or two conditions. The last pins 41-1
  // to a target of 0 coins with no condition.
  const Case cases[] = {
      {1, 1, {2, "", "Earn 40 coins to complete this level."}, {}},
      {2, 1, {3, "", "Serve 8 dishes to complete this level."}, {}},
      {2, 2, {4, "", "Collect 4 Likes to complete this level."}, {}},
      {6, 2, {3, "", "Serve 8 dishes to complete this level."},
       {{7, "Angry", "Don\u2019t angry any customers and let nobody leaves."}}},
      {7, 1, {4, "", "Collect 5 Likes to complete this level."}, {{5, "Dustbin", "Don't throw away food."}}},
      {10, 2, {2, "", "Earn 145 coins to complete this level."},
       {{1, "Timer", "Maximun Time of this level."}, {6, "Burn", "Don't burn out food."}}},
      {38, 2, {2, "", "Earn 1000 coins to complete this level."},
       {{6, "Burn", "Don't burn out food."}, {7, "Angry", "Don\u2019t angry any customers and let nobody leaves."}}},
      {41, 1, {2, "", "Earn 0 coins to complete this level."}, {}},
  };
  for (const Case& c : cases) {
    const StageIcon target = donut_shop::targetIcon(c.level, c.stage);
    EXPECT_EQ(target.number, c.target.number) << c.level << "-" << c.stage;
    EXPECT_EQ(target.name, "") << c.level << "-" << c.stage;
    EXPECT_EQ(target.note, c.target.note) << c.level << "-" << c.stage;
    const std::vector<StageIcon> conditions = donut_shop::conditionIcons(c.level, c.stage);
    // Fatal on a mismatch, because the loop below indexes both lists by the same position.
    ASSERT_EQ(conditions.size(), c.conditions.size()) << c.level << "-" << c.stage;
    for (std::size_t k = 0; k < conditions.size(); ++k) {
      EXPECT_EQ(conditions[k].number, c.conditions[k].number) << c.level << "-" << c.stage << " " << k;
      EXPECT_EQ(conditions[k].name, c.conditions[k].name) << c.level << "-" << c.stage << " " << k;
      EXPECT_EQ(conditions[k].note, c.conditions[k].note) << c.level << "-" << c.stage << " " << k;
    }
  }
}

}  // namespace
