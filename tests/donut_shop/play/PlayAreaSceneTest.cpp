// The play area as a scene: what its creation leaves (the start notes over a fresh stage, no
// banner, the backdrop), the stage start when the start notes close, the back key's rules and
// the pause it opens.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/LaunchTables.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "popups/MyAds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

class PlayAreaScene : public PlayFixture {};

// Dirties the globals before the scene is created, then checks that creation puts them back.
TEST_F(PlayAreaScene, ItOpensTheStartNotesOverAFreshStageWithNoBanner) {
  // What a stage played before may have left.
  startStage(PlayRun{.stage = {1, 1}, .globals = [] {
                       // The values set here are the opposite of those expected below, so a check
                       // can't pass just because a global already had its starting value.
                       TotalLocalCoin = 55;
                       isLevelDone = isLevelFail = isAddMoreCustomerOrTime = true;
                       isCondition1Fail = isCondition2Fail = true;
                       AdManage = false;
                     }});
  EXPECT_EQ(h().sceneName(), "PlayArea");

  AllAlert* notes = popup();
  // Asserted, not expected, because the lines below go through the pointer.
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->builtCode(), kStartNotesPopup);
  EXPECT_EQ(notes->getLocalZOrder(), 105);
  EXPECT_EQ(AlertNo, 11);

  EXPECT_EQ(TotalLocalCoin, 0);
  EXPECT_FALSE(isLevelDone);
  EXPECT_FALSE(isLevelFail);
  EXPECT_FALSE(isAddMoreCustomerOrTime);
  EXPECT_FALSE(isCondition1Fail);
  EXPECT_FALSE(isCondition2Fail);

  EXPECT_TRUE(AdManage);
  const Node* banner = area()->getChildByTag(MyAds::kTag);
  // The cast gives null both for a missing child and for a child of another class, so one
  // assertion covers both before the pointer is used.
  ASSERT_NE(dynamic_cast<const MyAds*>(banner), nullptr);
  EXPECT_EQ(banner->getLocalZOrder(), 105);

  // Touch and the scheduled check are already on while the start notes are up.
  EXPECT_TRUE(probe().isTouchOn());
  EXPECT_TRUE(area()->isScheduled("checkSchedule"));
}

class PlayAreaBackdrop : public PlayFixture, public ::testing::WithParamInterface<Size> {};

// Compares all four edges with the screen, so a backdrop that is too large fails as well as one
// that leaves a gap.
TEST_P(PlayAreaBackdrop, CoversTheScreen) {
  startStage(PlayRun{.stage = {1, 1}, .visible = GetParam()});
  const SpriteView bg = PlayAreaProbe::look(probe().bg());
  EXPECT_EQ(bg.picture, "bg.png");
  EXPECT_EQ(bg.localZ, 0);
  EXPECT_FLOAT_EQ(bg.worldBox.minX(), 0);
  EXPECT_FLOAT_EQ(bg.worldBox.minY(), 0);
  EXPECT_FLOAT_EQ(bg.worldBox.maxX(), GetParam().width);
  EXPECT_FLOAT_EQ(bg.worldBox.maxY(), GetParam().height);
}

// One 4:3 size and one 16:9 size, so a backdrop scaled by a single factor for both axes can't fit
// both.
INSTANTIATE_TEST_SUITE_P(Sizes, PlayAreaBackdrop, ::testing::Values(Size(1024, 768), Size(1280, 720)),
                         [](const auto& info) {
                           // The casts drop the decimals, since a dot isn't allowed in a test
                           // name; the first size becomes "1024x768".
                           return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

// Takes the player's whole path: tap the node, wait for the board, tap Play, then let the notes
// run out.
TEST_F(PlayAreaScene, NodeOneAndPlayOpenThePlayAreaWhichStartsWhenTheStartNotesClose) {
  // A stage played before left its flags and coins.
  shop_test::ShopRun run;
  run.globals = [] {
    fillAnimationList();
    fillDonutShopTables();
    TotalLocalCoin = 12;
    isLevelDone = isLevelFail = isCondition1Fail = true;
  };
  run.store = shop_test::setBool("isHintDone", true);
  startMap(run);
  h().tap(test_support::middleOf(map()->node(1)));
  ASSERT_NE(popup(), nullptr);
  // The board has to settle first, because the tap below aims at where the play button is at that
  // moment.
  waitForBoard();
  h().tap(test_support::middleOf(popup()->playButton()));
  ASSERT_EQ(h().sceneName(), "PlayArea") << "the play area runs at once, while the map fades out";
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kStartNotesPopup);
  EXPECT_EQ(popup()->getTag(), 999);
  EXPECT_EQ(AlertNo, 11);
  EXPECT_EQ(TotalLocalCoin, 0);
  EXPECT_FALSE(isLevelDone || isLevelFail || isCondition1Fail);

  // The two waits bracket the closing of the notes: the stage hasn't started after 3.1 seconds and
  // has by 3.25. A change to how long the notes stay up must move both.
  h().wait(3.1);
  EXPECT_FALSE(isOneTime) << "nothing starts while the start notes are up";
  h().wait(0.15);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(isLevelStart) << "the play area took the start notes' signal";
  EXPECT_TRUE(isOneTime);
}

TEST_F(PlayAreaScene, TheShopsFadeToThePlayAreaOpensTheStageOfTheMap) {
  // What the start popup's Play and the failed popup's retry do.
  shop_test::ShopRun run;
  // No map node is tapped in this test, so the stage is chosen by setting the globals.
  run.globals = [] {
    LevelNumber = 1;
    SubLevelNumber = 1;
  };
  startMap(run);
  ASSERT_TRUE(donut_shop::fadeToShopScene("PlayArea"));
  h().wait(0.3);
  EXPECT_EQ(h().sceneName(), "PlayArea");
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kStartNotesPopup);
}

// ---- the back key ------------------------------------------------------------------------------

struct BackKeyCase {
  // Becomes the end of the test's name, so it must be unique among the cases and made of letters,
  // digits or underscores.
  const char* name;
  int level;
  bool hintDone;
  bool creamHintDone;
  // False leaves the start notes up when the back key is pressed.
  bool afterTheStartNotes;
  // The expected outcome, which picks the branch the test takes.
  bool pauses;
};

class PlayAreaBackKey : public PlayFixture, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(PlayAreaBackKey, PausesOnlyWithNoPopupUpAndNoTutorialRunning) {
  const BackKeyCase& c = GetParam();
  startStage(PlayRun{.stage = {c.level, 1}, .hintDone = c.hintDone, .creamHintDone = c.creamHintDone});
  if (c.afterTheStartNotes) letTheStartNotesClose();
  // The result is dropped on purpose: the call empties the record of sounds, so what is read after
  // the back key comes from that key alone.
  effects();
  const AllAlert* before = popup();

  h().pressBack();
  const std::vector<std::string> played = soundActions(h().sounds());
  // Compares the popup with the one from before the key, which fits both kinds of refusal: the
  // start notes must still be the same object, and with no popup up there must still be none.
  if (!c.pauses) {
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(SceneRunner::instance().isPaused());
    EXPECT_EQ(popup(), before);
    return;
  }
  // The button sound, then the fry sound's effect (none yet: id 0) paused.
  EXPECT_EQ(played, (std::vector<std::string>{"effect-play playSound.mp3 0", "effect-pause 0"}));
  EXPECT_TRUE(SceneRunner::instance().isPaused());
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPausePopup);
  EXPECT_EQ(AlertNo, 12);

  // A second back key with the pause popup up opens nothing more.
  const AllAlert* pause = popup();
  // Comparing pointers catches a second pause popup that replaces the first, which a check of the
  // code alone would miss. The sounds were already taken above, so an empty list means this press
  // was silent.
  h().pressBack();
  EXPECT_EQ(popup(), pause);
  EXPECT_TRUE(effects().empty());
}

// The cases differ in few settings so that a failure points at one rule. StartNotesUp has both
// tutorials done, leaving the popup as the reason for the refusal. An undone first tutorial
// refuses on level 1 and on level 12, while an undone cream tutorial refuses on level 6 but not on
// level 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayAreaBackKey,
    ::testing::Values(BackKeyCase{"StartNotesUp", 3, true, true, false, false},
                      BackKeyCase{"FirstTutorialNotDone", 1, false, true, true, false},
                      BackKeyCase{"FirstTutorialNotDoneElsewhere", 12, false, true, true, false},
                      BackKeyCase{"CreamTutorialRunning", 6, true, false, true, false},
                      BackKeyCase{"CreamTutorialNotDoneElsewhere", 7, true, false, true, true},
                      BackKeyCase{"TutorialsDone", 1, true, true, true, true},
                      BackKeyCase{"CreamTutorialDone", 6, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through pause, resume and pause again, to show that the resume leaves nothing behind that
// blocks the next back key.
TEST_F(PlayAreaScene, ThePauseHoldsTheSceneUntilItsResumeAndThenTheKitchenAnswersAtOnce) {
  startStage(StageId{3, 1});
  letTheStartNotesClose();
  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  ASSERT_TRUE(SceneRunner::instance().isPaused());

  // The pause popup's resume: the runner and the fry sound resumed, the popup gone.
  h().tap(test_support::middleOf(popup()->resumeButton()));
  // Gives the popup time to go before the checks below.
  h().wait(0.3);
  ASSERT_EQ(popup(), nullptr);
  EXPECT_FALSE(SceneRunner::instance().isPaused());
  EXPECT_TRUE(probe().isTouchOn()) << "the pause leaves the play area's touch on";
  // Pressed with no further wait, which is what "at once" in the test's name means.
  h().pressBack();
  ASSERT_NE(popup(), nullptr) << "the play area answers again at once";
  EXPECT_EQ(popup()->builtCode(), kPausePopup);
}

}  // namespace
