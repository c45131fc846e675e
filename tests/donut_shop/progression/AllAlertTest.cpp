// The shop's popup frame, played on a stand-in screen as the play area (or the map) opens
// it: the boards and close buttons of the sixteen codes, the scale-in by kind, the failed
// popup's pause, the close button and the close path by code, the level titles, the stage
// globals, the upgrade pointer, the banner, touches that go through and the back key.

#include <gtest/gtest.h>

#include <cmath>

#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/input/EventDispatcher.h"
#include "popups/PopupCodes.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

using namespace platform;
using namespace shop_test;

namespace {

// In the board's own coordinates, so a test passes it through onBoard before tapping the screen.
constexpr Vec2 kUsualClose{421, 497};  // the frame's close button, where most popups keep it

// Both coordinates must equal the parked constant exactly. The result splits the code table in
// two: rows whose button must lie on the board, and rows that must ignore a tap where a button
// would usually be.
bool isParked(const ShopPopupCode& row) {
  return row.closeButton.x == kParkedCloseButton.x && row.closeButton.y == kParkedCloseButton.y;
}

// Each test starts a screen through the base fixture, opens a popup on it by code, then drives it
// with taps, waits and frames. popup() is looked up anew after a step that may have removed the
// popup.
class ShopPopupFrame : public ShopFixture {
 protected:
  // A stand-in for the play area's place, with the popup of `code` on it.
  AllAlert* openOnStandIn(int code, Size visible = {1024, 768}) {
    // The visible size has to be in the run before the opener starts, since the popup's scale and
    // centre follow from it.
    ShopRun run;
    run.visible = visible;
    startOpener("PlayArea", run);
    return open(code);
  }
  // Where the close button is drawn now.
  void tapClose() { h().tap(test_support::middleOf(popup()->closeButton())); }
};

// One screen serves the whole table, so each popup is checked as it stands right after opening and
// removed before the next row.
TEST_F(ShopPopupFrame, EveryCodeShowsItsBoardAtTheCentreWithItsCloseButtonOnItOrParkedOffIt) {
  startOpener("PlayArea");
  for (const ShopPopupCode& row : shopPopupCodes()) {
    AllAlert* p = open(row.code);
    ASSERT_NE(p, nullptr) << row.code;
    EXPECT_EQ(AlertNo, row.code);
    EXPECT_EQ(p->getLocalZOrder(), 105);
    EXPECT_EQ(p->getTag(), 999);
    EXPECT_EQ(p->board()->getPictureName(), row.board);
    EXPECT_EQ(p->board()->getPosition(), Vec2(512, 384));
    EXPECT_EQ(p->dimmer()->getPictureName(), "black_screen.png");
    EXPECT_EQ(p->dimmer()->getOpacity(), 150);
    EXPECT_EQ(p->closeButton()->getParent(), p->board());
    // Children are placed relative to the board, so a rectangle from the origin with the board's
    // unscaled size is the right one to test against, whatever scale the board has at this moment.
    const Rect board(Vec2(), p->board()->getContentSize());
    // Comparing the two booleans tests both directions at once: a usable button outside the board
    // fails, and so does a parked one inside it.
    EXPECT_EQ(board.containsPoint(p->closeButton()->getPosition()), !isParked(row))
        << row.code << ": the board is large enough for its close button, and a parked one is off it";
    // Popups that belong to no stage have a null level title. This one check also guards the stage
    // title.
    if (p->levelTitle()) {
      EXPECT_TRUE(board.containsPoint(p->levelTitle()->getPosition())) << row.code;
      EXPECT_TRUE(board.containsPoint(p->stageTitle()->getPosition())) << row.code;
    }
    EXPECT_FALSE(p->upgradeCurtain()->isVisible()) << row.code;
    EXPECT_FALSE(p->upgradeNote()->isVisible()) << row.code;
    Node* banner = p->getChildByTag(500);
    ASSERT_NE(banner, nullptr) << row.code;
    EXPECT_EQ(banner->className(), "MyAds");
    EXPECT_TRUE(AdManage) << "no banner while a shop popup is up";
    // Taken off directly rather than by its close button, because for some codes the close path
    // replaces the screen that the next row still needs.
    p->removeFromParent();
  }
}

TEST_F(ShopPopupFrame, AValueThatIsNoPopupCodeMakesNoPopup) {
  startOpener("PlayArea");
  // 0 is what AlertNo holds when no popup is up, 17 is one more than the number of codes, and -1
  // covers the negative side.
  for (int code : {0, 17, -1}) {
    EXPECT_EQ(open(code), nullptr) << code;
    EXPECT_EQ(popup(), nullptr) << code;
  }
}

// ---- scale-in --------------------------------------------------------------------------------

TEST_F(ShopPopupFrame, TheBoardComesInByItsCodeAndThePopupTakesTouchesOnceItIsIn) {
  // The factors come from the 1024 by 768 design: 1280 / 1024 = 1.25 and 720 / 768 = 0.9375. At
  // the default size both would be 1, and an even scale could not be told from a stretched one.
  const Size wide(1280, 720);  // sx 1.25, sy 0.9375: min and (sx, sy) differ
  const float m = 0.9375f;
  struct Step {
    int frames;  // since the previous step
    float scaleX, scaleY;
    bool touch;
  };
  struct Case {
    int code;
    std::vector<Step> steps;
  };
  // The start popup bounces evenly from 0 to 1.03125, back to 0.84375 and then to 0.9375, twelve
  // frames each. The notes popup grows in one go and fills each axis by its own factor. The pause
  // popup is at full size from the start. Touch comes on with the last step, not during the
  // bounce.
  const Case cases[] = {
      {kStageStartPopup, {{0, 0, 0, false}, {12, 1.1f * m, 1.1f * m, false}, {12, 0.9f * m, 0.9f * m, false},
                          {12, m, m, true}}},
      {kStartNotesPopup, {{0, 0, 0, false}, {18, 1.25f, 0.9375f, true}}},
      {kPausePopup, {{0, m, m, true}}},
  };
  for (const Case& c : cases) {
    AllAlert* p = openOnStandIn(c.code, wide);
    for (const Step& step : c.steps) {
      // The first step of each case has 0 frames, so it reads the state that opening left, before
      // any action has moved.
      h().frames(step.frames);
      EXPECT_NEAR(p->board()->getScaleX(), step.scaleX, 1e-4) << c.code << " after " << step.frames;
      EXPECT_NEAR(p->board()->getScaleY(), step.scaleY, 1e-4) << c.code;
      EXPECT_EQ(p->isTouchOn(), step.touch) << c.code;
    }
  }
}

TEST_F(ShopPopupFrame, TheFailedPopupHoldsTheSceneBeneathStillUntilItsCloseButton) {
  // A popup of another code goes first as the control: its board comes in over a moving stage and
  // the runner keeps going.
  openOnStandIn(kStageDonePopup);
  Layer* stage = screen();
  // A move of ten seconds outlasts every wait in this test, so a stage that stands still can only
  // mean a paused runner.
  stage->runAction(act::moveBy(10, Vec2(100, 0)));
  waitForBoard();
  EXPECT_FALSE(SceneRunner::instance().isPaused()) << "only the failed popup pauses";

  openOnStandIn(kStageFailedPopup);
  // Opening again started a new screen, so the pointer has to be fetched again before it is used.
  stage = screen();
  stage->runAction(act::moveBy(10, Vec2(100, 0)));
  waitForBoard();
  EXPECT_TRUE(SceneRunner::instance().isPaused());
  // Read after the board is in, because the stage may already have moved by then. The checks below
  // compare with this value and not with 0.
  const float x = stage->getPositionX();
  h().wait(2);
  EXPECT_EQ(stage->getPositionX(), x) << "the stage beneath stands still";
  // The scale-in has to be finished before the runner stops, or the board would hang at a size in
  // between.
  EXPECT_EQ(popup()->board()->getNumberOfRunningActions(), 0u);

  tapClose();
  EXPECT_FALSE(SceneRunner::instance().isPaused()) << "the close button resumes the runner first";
  EXPECT_GT(stage->getPositionX(), x);
}

// ---- the close path --------------------------------------------------------------------------

TEST_F(ShopPopupFrame, TheCloseButtonClosesOnceByItsCode) {
  struct Case {
    int code;
    bool toNewMap;  // else the popup is removed and the screen stays
    bool declines;  // a continue offer closed
  };
  // In this table the two stage-end popups lead to a new map, and the two continue offers raise
  // isOutOfTime_Ch_Close. The rest just go away.
  const Case cases[] = {
      {kStageStartPopup, false, false},   {kStageDonePopup, true, false},     {kStageFailedPopup, true, false},
      {kNoLivesPopup, false, false},      {kLivesFullPopup, false, false},    {kDiamondVideoPopup, false, false},
      {kAchievementsPopup, false, false}, {kMoreCustomersPopup, false, true}, {kMoreTimePopup, false, true},
      {kNoMoreJobPopup, false, false},
  };
  for (const Case& c : cases) {
    // Every case gets a fresh screen, since a case that goes to a new map replaces the one it ran
    // on.
    openOnStandIn(c.code);
    Layer* opener = screen();
    waitForBoard();
    // The video flags start true and the out-of-time flag false, so the checks below see what
    // closing did and not leftovers of the previous case.
    isVideoForDiamond = isVideoForLife = true;  // a video asked from this popup
    isOutOfTime_Ch_Close = false;
    (void)h().sounds();

    tapClose();
    EXPECT_TRUE(popup()->isClosing()) << c.code;
    h().wait(0.1);
    // The popup must still exist here, because tapClose asks it where its button is.
    tapClose();  // the latch: a second tap does nothing
    h().wait(0.1);
    EXPECT_EQ(AlertNo, c.code) << c.code << ": still closing";
    // The check above falls about 0.2 s after the first tap, and this wait brings the total to
    // about 0.5 s. AlertNo must be cleared in between, at the end of the closing and not at the
    // tap.
    h().wait(0.3);

    // The latch covers the sound as well: two taps, one play.
    EXPECT_EQ(test_support::matching(h().sounds(), "effect-play playSound.mp3").size(), 1u) << c.code;
    EXPECT_EQ(AlertNo, 0) << c.code;
    EXPECT_FALSE(isVideoForDiamond) << c.code;
    EXPECT_FALSE(isVideoForLife) << c.code;
    EXPECT_EQ(isOutOfTime_Ch_Close, c.declines) << c.code;
    if (c.toNewMap) {
      // The name is already that of the incoming scene while the fade is still running.
      EXPECT_EQ(h().sceneName(), "DonutSelection") << c.code;
      EXPECT_TRUE(SceneRunner::instance().isFading()) << c.code << ": the shop's fade";
    } else {
      EXPECT_EQ(screen(), opener) << c.code;
      EXPECT_EQ(popup(), nullptr) << c.code;
    }
  }
}

TEST_F(ShopPopupFrame, APopupWithoutACloseButtonTakesNoCloseTap) {
  for (const ShopPopupCode& row : shopPopupCodes()) {
    if (!isParked(row)) continue;
    openOnStandIn(row.code);
    waitForBoard();
    h().wait(0.1);
    // The button is parked, so the tap goes to the place where most other popups have theirs.
    h().tap(onBoard(kUsualClose));
    h().wait(0.5);
    ASSERT_NE(popup(), nullptr) << row.code;
    // Half a second is long enough for a close to finish, as the test above shows, so a popup that
    // is still up and not closing never took the tap.
    EXPECT_FALSE(popup()->isClosing()) << row.code;
    EXPECT_EQ(AlertNo, row.code);
  }
}

TEST_F(ShopPopupFrame, TheCloseButtonWaitsWhileTheUpgradePointerShows) {
  openOnStandIn(kStageStartPopup);
  waitForBoard();
  popup()->upgradeCurtain()->setVisible(true);  // as the start popup shows it at level 7
  tapClose();
  h().wait(0.5);
  ASSERT_NE(popup(), nullptr);
  EXPECT_FALSE(popup()->isClosing());
  // The second tap works on the same popup, which shows that the refused one left no latch behind.
  popup()->upgradeCurtain()->setVisible(false);
  tapClose();
  h().wait(0.5);
  EXPECT_EQ(popup(), nullptr);
}

// ---- titles and the stage --------------------------------------------------------------------

TEST_F(ShopPopupFrame, TheStagePopupsNameTheLevelAndStageAndAReplayTheLevelAlone) {
  struct Case {
    int code;
    int storedValue;  // "LevelValue3"
    const char* level;
    bool stageShown;
    float y;
  };
  // The number shown is SubLevelNumber, not the stored value: a stored 3 with stage 2 reads "LEVEL
  // 3 - " and " 2". Stored values 1 to 3 show the stage, while 4 and 6 count as a replay, which
  // drops the dash and hides the stage label.
  const Case cases[] = {
      {kStageStartPopup, 2, "LEVEL 3 - ", true, 517},
      {kStageDonePopup, 3, "LEVEL 3 - ", true, 517},
      {kStageFailedPopup, 1, "LEVEL 3 - ", true, 517},
      {kPausePopup, 2, "LEVEL 3 - ", true, 468},
      {kStageStartPopup, 4, "LEVEL 3", false, 517},
      {kPausePopup, 6, "LEVEL 3", false, 468},
  };
  for (const Case& c : cases) {
    ShopRun run;
    run.store = setInt("LevelValue3", c.storedValue);
    run.globals = [] {
      LevelNumber = 3;
      SubLevelNumber = 2;
    };
    startOpener("PlayArea", run);
    AllAlert* p = open(c.code);
    ASSERT_NE(p->levelTitle(), nullptr) << c.code;
    EXPECT_EQ(p->levelTitle()->getString(), c.level) << c.code;
    EXPECT_EQ(p->levelTitle()->getPosition(), Vec2(220, c.y)) << c.code;
    // The text is set even when the label is hidden, so this holds for the replay cases too.
    EXPECT_EQ(p->stageTitle()->getString(), " 2") << c.code;
    EXPECT_EQ(p->stageTitle()->getPosition(), Vec2(305, c.y)) << c.code;
    EXPECT_EQ(p->stageTitle()->isVisible(), c.stageShown) << c.code;
    EXPECT_EQ(p->levelTitle()->getTextColor(), (Color4B{80, 37, 0, 255}));
    EXPECT_EQ(p->levelTitle()->getFontSize(), 30);
  }
  while (popup()) popup()->removeFromParent();
  // These popups make no titles at all, so code that uses levelTitle() has to allow for null.
  for (int code : {kNoLivesPopup, kStartNotesPopup, kAllLevelsDonePopup}) {
    EXPECT_EQ(open(code)->levelTitle(), nullptr) << code;
    popup()->removeFromParent();
  }
}

TEST_F(ShopPopupFrame, EveryPopupPublishesTheStageItWasOpenedForAndHoldsTheDigitOffsets) {
  ShopRun run;
  run.globals = [] {
    LevelNumber = 10;
    SubLevelNumber = 2;  // coins 145, Timer, Burn
  };
  startOpener("PlayArea", run);
  AllAlert* p = open(kLivesFullPopup);  // a popup that belongs to no stage runs it too
  EXPECT_TRUE(isCoinTarget);
  EXPECT_FALSE(isPlateTarget || isLikeTarget);
  EXPECT_TRUE(isTimer);
  EXPECT_EQ(ConditionNo, 2);
  // Indexed by the number of characters: a text of three moves 32 to the left or 34 to the right.
  // Lengths of 0 and 5 give no offset.
  const int left[] = {0, 15, 25, 32, 39, 0}, right[] = {0, 17, 25, 34, 43, 0};
  for (int characters = 0; characters <= 5; ++characters) {
    EXPECT_EQ(p->leftDigitOffset(characters), left[characters]) << characters;
    EXPECT_EQ(p->rightDigitOffset(characters), right[characters]) << characters;
  }
  // Lengths far outside the table also give 0.
  EXPECT_EQ(p->leftDigitOffset(10), 0);
  EXPECT_EQ(p->rightDigitOffset(-1), 0);

  p->removeFromParent();
  // The previous popup left the coin and timer flags set, so this shows that a level without a row
  // clears them instead of keeping the old stage's.
  LevelNumber = 41;  // no row
  open(kLivesFullPopup);
  EXPECT_FALSE(isCoinTarget || isPlateTarget || isLikeTarget || isTimer);
  EXPECT_EQ(ConditionNo, 0);
}

TEST_F(ShopPopupFrame, TheUpgradePointerIsMadeHiddenAboveTheBoard) {
  // The wide screen tells the two ways of scaling apart: the curtain keeps its shape at the
  // smaller factor, while the note's place is stretched along each axis.
  AllAlert* p = openOnStandIn(kStageStartPopup, Size(1280, 720));
  Sprite* curtain = p->upgradeCurtain();
  EXPECT_EQ(curtain->getPictureName(), "alert_start_black_indication.png");
  EXPECT_EQ(curtain->getParent(), p);
  EXPECT_EQ(curtain->getLocalZOrder(), 10);
  EXPECT_EQ(curtain->getPosition(), Vec2(640, 360));
  EXPECT_FLOAT_EQ(curtain->getScale(), 0.9375f);
  ASSERT_EQ(curtain->getChildrenCount(), 2u);
  // This local hides the harness accessor h() for the rest of the test, so harness calls have to
  // come before it. The children's places are in the curtain's own space, each 256 outside the
  // span from 0 to 1024.
  const float h = curtain->getContentSize().height;
  EXPECT_EQ(curtain->getChildren()[0]->getPosition(), Vec2(-256, h / 2));
  EXPECT_EQ(curtain->getChildren()[1]->getPosition(), Vec2(1280, h / 2));
  Sprite* note = p->upgradeNote();
  EXPECT_EQ(note->getPictureName(), "alert_notes.png");
  // 536 * 1.25 = 670 and 489 * 0.9375 = 458.4375.
  EXPECT_EQ(note->getPosition(), Vec2(536 * 1.25f, 489 * 0.9375f));
  auto* text = dynamic_cast<Label*>(note->getChildren().front());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Upgrading your kitchenware can help you cook faster and earn more money.");
  EXPECT_EQ(text->getPosition(), Vec2(462, 142));
}

// ---- touches, keys, the close signal ---------------------------------------------------------

TEST_F(ShopPopupFrame, TouchesGoThroughToTheScreenBeneathAndTheBackKeyChangesNothing) {
  openOnStandIn(kLivesFullPopup);
  // The listeners capture these counters by reference, so the counters must live as long as
  // touches and keys can arrive.
  int screenTouches = 0, screenKeys = 0;
  auto* touches = MultiTouchListener::create();
  touches->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++screenTouches; };
  EventDispatcher::instance().addListener(touches, screen());
  auto* keys = KeyListener::create();
  keys->onKeyReleased = [&](KeyCode, Event*) { ++screenKeys; };
  EventDispatcher::instance().addListener(keys, screen());
  waitForBoard();

  h().tap(onBoard(Vec2(100, 100)));
  // The popup reads the touch without swallowing it, so both the screen and the popup have it
  // after one tap.
  EXPECT_EQ(screenTouches, 1);
  EXPECT_EQ(popup()->lastTouchPoint(), Vec2(100, 100)) << "the popup has the touch in its board's space";
  h().pressBack();
  h().wait(0.5);
  EXPECT_EQ(screenKeys, 1) << "the screen decides about the back key";
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(AlertNo, kLivesFullPopup);
}

TEST_F(ShopPopupFrame, AGeneralPopupClosingAboveGivesThePopupItsTouchBack) {
  AllAlert* p = openOnStandIn(kLivesFullPopup);
  waitForBoard();
  // Touch is switched off by hand, in place of a general popup that has opened above this one.
  p->TouchStatus(false);
  RingIndex = kRingClosed;
  h().frames(1);
  // The signal is used up: the popup puts it back to 0 in the frame where it takes its touch back,
  // so it acts once.
  EXPECT_EQ(RingIndex, 0);
  EXPECT_TRUE(p->isTouchOn());
}

TEST_F(ShopPopupFrame, DelaySoundPlaysTheCoinsOrStopsTheEffects) {
  AllAlert* p = openOnStandIn(kLivesFullPopup);
  (void)h().sounds();
  p->DelaySound(1);
  // A value that is neither 1 nor 2 does nothing, which is why three calls leave two actions.
  p->DelaySound(99);
  p->DelaySound(2);
  const std::vector<std::string> actions = soundActions(h().sounds());
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0], "effect-play score_coin_star.mp3 0");
  EXPECT_EQ(actions[1], "effects-stop-all");
}

}  // namespace
