// A won stage: what the play area writes when it is decided (the next level opened by a
// level's third stage won the first time, the campaign's end, task 1's milestones), and what
// the map makes of it once the done popup's continue has led there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

class PlayAreaWonStage : public PlayFixture {
 protected:
  // The stage started from the progress, then won as the comparison wins it.
  void win(StageId stage, const shop_test::StorePreparation& progress, int coins = 0) {
    startStage(PlayRun{.stage = stage, .store = progress});
    letTheStartNotesClose();
    h().frames(1);
    TotalLocalCoin = coins;
    h().settings().clearWriteLog();
    area()->LevelDoneAction();
  }
  int setting(const std::string& key) { return h().settings().getInt(key); }
  // The progress keys the win wrote, in order (the record of the win aside).
  std::vector<std::string> writtenProgress() {
    std::vector<std::string> keys;
    for (const SettingWrite& w : h().settings().writeLog())
      if (!w.key.starts_with("WonStage")) keys.push_back(w.key);
    return keys;
  }
};

// ---- the level's progress --------------------------------------------------------------------

struct ProgressCase {
  const char* name;
  StageId stage;
  int whichLevel;
  int levelValue;  // the won level's "LevelValue%d" when the stage starts
  // What the win writes.
  int whichLevelAfter;
  int levelValueAfter;
  bool allLevelsDone;
  // What the map makes of it: the won level's value, and the popup it opens.
  int levelValueOnTheMap;
  int mapPopup;
};

class PlayAreaWonStageProgress : public PlayAreaWonStage, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(PlayAreaWonStageProgress, OpensTheNextLevelOnceAndTheMapTakesTheStageOn) {
  const ProgressCase& c = GetParam();
  const int level = c.stage.level;
  win(c.stage, shop_test::progress(c.whichLevel, {{level, c.levelValue}}), 40);
  EXPECT_EQ(setting("WhichLevel"), c.whichLevelAfter);
  EXPECT_EQ(OpenLevelNumber, c.whichLevelAfter) << "the mirror read back";
  EXPECT_EQ(setting("LevelValue" + std::to_string(level)), c.levelValueAfter);
  EXPECT_EQ(h().settings().getBool("isAllLevelDone"), c.allLevelsDone);
  if (c.whichLevelAfter != c.whichLevel) {
    EXPECT_EQ(setting("LevelValue" + std::to_string(c.whichLevelAfter)), 1) << "open at its first stage";
  } else {
    EXPECT_TRUE(writtenProgress().empty()) << "no progress written";
  }

  // The done popup 1 s later; its continue leads to the map, which banks the stage.
  h().wait(1 + 0.65);
  ASSERT_NE(popup(), nullptr);
  ASSERT_EQ(popup()->builtCode(), kStageDonePopup);
  tapNode(popup()->continueButton());
  h().wait(3);
  ASSERT_EQ(h().sceneName(), "DonutSelection");
  EXPECT_EQ(setting("LevelValue" + std::to_string(level)), c.levelValueOnTheMap);
  EXPECT_EQ(setting("WhichLevel"), c.whichLevelAfter);
  EXPECT_EQ(setting("TotalCoin"), 40);
  EXPECT_EQ(setting("TotalDiamond"), 50 + 2 * c.stage.stage);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), c.mapPopup);
}

INSTANTIATE_TEST_SUITE_P(
    Wins, PlayAreaWonStageProgress,
    ::testing::Values(
        //            name                 stage    which value  which' value' all    map value, popup
        ProgressCase{"FirstStage",         {1, 1},  1,  1,       1,  1,      false, 2, kStageStartPopup},
        ProgressCase{"ThirdStage",         {1, 3},  1,  3,       2,  3,      false, 4, kStageStartPopup},
        ProgressCase{"ReplayableLevel",    {7, 3},  7,  3,       8,  4,      false, 5, kStageStartPopup},
        ProgressCase{"ReplayOfAFinishedLevel", {7, 3}, 12, 5,    12, 5,      false, 6, kStageStartPopup},
        ProgressCase{"LastLevel",          {40, 3}, 40, 3,       41, 3,      true,  3, kAllLevelsDonePopup}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- task 1 -----------------------------------------------------------------------------------

struct MilestoneCase {
  const char* name;
  StageId stage;
  int whichLevel;
  int levelValue;
  int countBefore;
  int countAfter;  // "TaskCount1"
  bool marked;     // "isTaskDone1" 1 and "Alert_Open1" false written
  bool noticeAgain;  // isAlertOpen[1] cleared
};

class PlayAreaWonStageMilestones : public PlayAreaWonStage, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(PlayAreaWonStageMilestones, CountTheLevelsOpenedOnceEach) {
  const MilestoneCase& c = GetParam();
  isAlertOpen[1] = true;
  win(c.stage, shop_test::all({shop_test::progress(c.whichLevel, {{c.stage.level, c.levelValue}}),
                               shop_test::setInt("TaskCount1", c.countBefore), shop_test::setInt("isTaskDone1", 0),
                               shop_test::setBool("Alert_Open1", true)}));
  EXPECT_EQ(setting("TaskCount1"), c.countAfter);
  const auto done = h().settings().valueOf("isTaskDone1");
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->type, SettingType::Int);
  EXPECT_EQ(done->number, c.marked ? 1 : 0);
  EXPECT_EQ(h().settings().getBool("Alert_Open1"), !c.marked);
  EXPECT_EQ(isAlertOpen[1], !c.noticeAgain);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PlayAreaWonStageMilestones,
    ::testing::Values(
        //             name                  stage    which value before after marked again
        MilestoneCase{"SixOpen",             {6, 1},  6,  1,    0,     1,    true,  false},
        MilestoneCase{"SixOpenCountedOnce",  {6, 2},  6,  2,    1,     1,    false, false},
        MilestoneCase{"TheWinThatOpensSix",  {5, 3},  5,  3,    0,     1,    true,  false},
        MilestoneCase{"SixteenOpen",         {16, 1}, 16, 1,    1,     2,    true,  true},
        MilestoneCase{"SixteenWithoutSix",   {16, 1}, 16, 1,    0,     0,    false, false},
        MilestoneCase{"ThirtyOneOpen",       {31, 2}, 31, 2,    2,     3,    true,  true},
        MilestoneCase{"NoMilestone",         {7, 1},  7,  1,    0,     0,    false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
