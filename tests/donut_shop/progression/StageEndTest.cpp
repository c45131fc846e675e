// The popups at the end of a stage, played on a stand-in for the play area as it opens them:
// the done popup (its layouts by stage, continue and its interstitial, the doubling video and
// its answer), the failed popup (the life it takes, its result row, its pause, retry and
// upgrade), the pause popup's two states, and the continue offers (diamonds and video).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopVideos.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/frame/VideoOfferSupport.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

using namespace platform;
using namespace shop_test;

namespace {

// Drives the popups that end or interrupt a stage through real taps and checks what they leave
// behind in the globals, the stored settings, the host calls, the sounds and the current scene. A
// test describes its run with stage(), hands it to openOnPlayArea() with a popup code, and then
// taps the popup's buttons. The logs of host calls and sounds empty when they are read, so a test
// reads them once before a tap and again after it to see that tap's effects alone. Settings and
// globals are checked side by side where a popup has to keep both in step, as with lives and
// diamonds.
constexpr Color4B kRed{255, 0, 0, 255}, kBrown{80, 37, 0, 255};

class StageEnd : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    registerStandIn("PlayArea");
    registerStandIn("UpgradeScreen");
  }
  // The popup of the code on a stand-in for the play area, opened as the play area opens it
  // (the pause popup on a paused scene runner), its board in.
  AllAlert* openOnPlayArea(int code, const ShopRun& run = {}) {
    startOpener("PlayArea", run);
    // The failed popup pauses the runner by itself and the done popup leaves it running, so
    // pausing here for other codes would hide that difference from the tests.
    if (code == kPausePopup) SceneRunner::instance().pause();
    AllAlert* p = open(code);
    // Taps go to the middle of a button on the screen, so the board has to be at rest before a
    // test aims at one.
    waitForBoard();
    return p;
  }
  // Describes a run of the given stage. The extra globals are set after the level and stage, so a
  // test can add to them or override them, and the store preparation is passed on untouched.
  static ShopRun stage(int level, int stage, std::function<void()> more = {}, StorePreparation store = {}) {
    ShopRun run;
    run.store = store;
    // Captured by value because the function is called after this helper has returned and its
    // parameters are gone.
    run.globals = [=] {
      LevelNumber = level;
      SubLevelNumber = stage;
      // The default is an empty std::function, which tests false; calling it would throw
      // std::bad_function_call.
      if (more) more();
    };
    return run;
  }
  // Sends a touch to the node's place on the screen instead of calling its handler, so a hidden or
  // covered button is tested as a player would meet it.
  void tapOn(const Node* node) { h().tap(test_support::middleOf(node)); }
  // The rewarded videos asked of the host since the last look.
  int videosAsked() { return int(test_support::matching(h().hostCalls(), "host-call loadAdcolony_Reward").size()); }
  // The host reports a finished video; the game takes it on its next frame.
  void videoFinishes() {
    cart_test::hostFinishesVideo();
    h().frames(1);
  }
  // True from the host's report until some screen takes the video. A payment clears the key, so a
  // key still true after a few frames means that nobody claimed it.
  bool finishedVideoWaits() { return h().settings().getBool("V4VC_VideoAdd"); }

  // As a member it is constructed before SetUp runs and lasts until the fixture is destroyed, so
  // the host can report a video at any point of a test.
  cart_test::HostEntryPointsInstalled entryPoints_;
};

// ---- done ------------------------------------------------------------------------------------

TEST_F(StageEnd, TheDonePopupShowsTheStageAndItsButtonsByStage) {
  struct Case {
    int stage;
    const char* continuePicture;
    Vec2 continueAt;
    bool video;
  };
  // Stages 1 and 2 have one button in the middle. Stage 3 moves continue left to x 121 and gives
  // it another picture, which makes room for the video button at x 333.
  const Case cases[] = {
      {1, "alert_done_button1.png", {240, 77}, false},
      {2, "alert_done_button1.png", {240, 77}, false},
      {3, "alert_done_button2.png", {121, 79}, true},
  };
  for (const Case& c : cases) {
    AllAlert* p = openOnPlayArea(kStageDonePopup, stage(4, c.stage, [] { TotalLocalCoin = 64; }));
    EXPECT_EQ(p->continueButton()->getPictureName(), c.continuePicture) << c.stage;
    EXPECT_EQ(p->continueButton()->getPosition(), c.continueAt) << c.stage;
    EXPECT_EQ(p->videoButton()->getPictureName(), "alert_done_button3.png");
    EXPECT_EQ(p->videoButton()->isVisible(), c.video) << c.stage;
    // Checked for all three stages: the video button has its place even where it is hidden.
    EXPECT_EQ(p->videoButton()->getPosition(), Vec2(333, 79));
    EXPECT_FALSE(p->upgradeButton()->isVisible()) << c.stage;
    // The picture follows the stage number, so stage 3 shows alert_done3.png.
    EXPECT_EQ(p->stagePicture()->getPictureName(), "alert_done" + std::to_string(c.stage) + ".png");
    EXPECT_EQ(p->stagePicture()->getPosition(), Vec2(238, 268));
    EXPECT_EQ(p->coinsLabel()->getString(), "64");
    EXPECT_EQ(p->coinsLabel()->getPosition(), Vec2(296, 147));
    EXPECT_EQ(p->coinsLabel()->getFontSize(), 27);
    EXPECT_FALSE(SceneRunner::instance().isPaused()) << "only the failed popup pauses";
  }
}

TEST_F(StageEnd, ContinueLeadsToANewMapAfterAnInterstitialForASecondStageFromLevelTwo) {
  struct Case {
    int level, stage;
    bool interstitial;
  };
  // An interstitial needs both stage 2 and a level of at least 2. 1-2 has the stage without the
  // level, 2-1 and 9-3 have the level without the stage, and 2-2 is the lowest pair that has both.
  const Case cases[] = {{1, 2, false}, {2, 2, true}, {2, 1, false}, {9, 3, false}, {12, 2, true}};
  for (const Case& c : cases) {
    AllAlert* p = openOnPlayArea(kStageDonePopup, stage(c.level, c.stage));
    (void)h().hostCalls();
    (void)effects();
    tapOn(p->continueButton());
    // Kept in a variable because reading the log empties it.
    const std::vector<std::string> calls = h().hostCalls();
    EXPECT_EQ(test_support::matching(calls, "host-call loadAdmob").size(), c.interstitial ? 1u : 0u)
        << c.level << "-" << c.stage;
    // The new scene's name is reported as soon as the fade starts, which is why the name and the
    // running fade can both be checked right after the tap.
    EXPECT_EQ(h().sceneName(), "DonutSelection") << c.level << "-" << c.stage;
    EXPECT_TRUE(SceneRunner::instance().isFading()) << c.level << "-" << c.stage;
    EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"});
  }
}

TEST_F(StageEnd, TheDoublingVideoDoublesTheStagesCoinsOnceAndTheUpgradeButtonTakesItsPlace) {
  AllAlert* p = openOnPlayArea(kStageDonePopup, stage(5, 3, [] { TotalLocalCoin = 70; }));
  (void)h().hostCalls();
  tapOn(p->videoButton());
  EXPECT_EQ(videosAsked(), 1);
  // While the doubling is pending both flags are up. The payment has to clear the two together, or
  // a later video could be taken for this one.
  EXPECT_TRUE(isCoinDoubleAd);
  EXPECT_TRUE(isVideoForDiamond);
  h().wait(0.5);
  EXPECT_EQ(TotalLocalCoin, 70) << "nothing before the video has played";

  // One frame after the report the popup finds the key true and its own purpose pending, so 70
  // coins become 140 and the label is rewritten.
  videoFinishes();
  EXPECT_EQ(TotalLocalCoin, 140);
  EXPECT_EQ(p->coinsLabel()->getString(), "140");
  EXPECT_FALSE(finishedVideoWaits());
  EXPECT_FALSE(isCoinDoubleAd || isVideoForDiamond || isVideoForLife);
  EXPECT_FALSE(p->videoButton()->isVisible());
  // Besides being hidden, the button is moved far off, to ten times its old coordinates of (333,
  // 79).
  EXPECT_EQ(p->videoButton()->getPosition(), Vec2(3330, 790));
  EXPECT_TRUE(p->upgradeButton()->isVisible());
  // The two remaining buttons share the row: upgrade goes to x 121, where continue stood, and
  // continue goes to x 333, where the video button stood.
  EXPECT_EQ(p->upgradeButton()->getPosition(), Vec2(121, 79));
  EXPECT_EQ(p->continueButton()->getPosition(), Vec2(333, 79));

  h().wait(0.5);
  // With no purpose pending any more, this report must neither pay 280 nor have its key cleared,
  // since the video may belong to another screen.
  videoFinishes();  // another video of the game
  EXPECT_EQ(TotalLocalCoin, 140) << "the doubling is paid once";
  EXPECT_TRUE(finishedVideoWaits()) << "left to the screen beneath";

  tapOn(p->upgradeButton());
  EXPECT_EQ(h().sceneName(), "UpgradeScreen");
}

TEST_F(StageEnd, TheShopsVideoRulePaysAVideoOnlyToThePurposeItWasAskedFor) {
  struct Case {
    const char* what;
    bool keyBefore;      // "V4VC_VideoAdd" true before the popup opens (another video's)
    bool tapVideo;       // the doubling video asked
    bool leaveFirst;     // the popup goes (continue) before the video finishes
    int asksOfTheHost;   // loadAdcolony_Reward calls
    int coins;           // TotalLocalCoin after the video finished
  };
  // The key alone says that some video has finished, not whose it was. Only a finished video
  // together with a purpose still pending doubles the 40 coins to 80; the second row lacks the
  // request and the fourth has lost its purpose by the time the video ends.
  const Case cases[] = {
      {"asked, then finished", false, true, false, 1, 80},
      {"a key left by another video, not asked", true, false, false, 0, 40},
      {"a key left by another video, then asked", true, true, false, 1, 80},
      {"asked, finished after the popup went", false, true, true, 1, 40},
  };
  for (const Case& c : cases) {
    AllAlert* p = openOnPlayArea(kStageDonePopup,
                                 stage(3, 3, [] { TotalLocalCoin = 40; }, setBool("V4VC_VideoAdd", c.keyBefore)));
    // Gives the popup several frames in which it could wrongly take a key that was true before it
    // opened.
    h().wait(0.2);
    EXPECT_EQ(TotalLocalCoin, 40) << c.what << ": a key left true pays no doubling";
    (void)h().hostCalls();
    if (c.tapVideo) tapOn(p->videoButton());
    // Asking has to clear a leftover key first; otherwise the next frame would see a true key with
    // the new purpose pending and pay before the video had played.
    if (c.tapVideo && c.keyBefore) {
      EXPECT_FALSE(finishedVideoWaits()) << c.what << ": the stale key is cleared";
    }
    EXPECT_EQ(videosAsked(), c.asksOfTheHost) << c.what;
    // Leaving through continue drops the purpose while the host is still playing the video, so the
    // report that follows finds nothing to pay and the coins stay at 40.
    if (c.leaveFirst) {
      tapOn(p->continueButton());
      EXPECT_FALSE(isCoinDoubleAd || isVideoForDiamond) << c.what << ": the popup's purpose went with it";
    }
    // Rows without a request get no report; for them the key left over from before is the thing
    // under test.
    if (c.tapVideo) videoFinishes();
    h().frames(2);
    EXPECT_EQ(TotalLocalCoin, c.coins) << c.what;
  }
}

TEST_F(StageEnd, ADoublingVideoTappedAgainWhileItsFinishedVideoWaitsAsksForNothing) {
  AllAlert* p = openOnPlayArea(kStageDonePopup, stage(3, 3, [] { TotalLocalCoin = 40; }));
  tapOn(p->videoButton());
  (void)h().hostCalls();
  // The video finished, not yet paid (as between the host's call and the popup's next check).
  h().settings().setBool("V4VC_VideoAdd", true);
  // Called directly so that no frame passes between setting the key and asking. Here the purpose
  // is still pending, so the true key is this popup's own finished video: it must be kept and not
  // cleared as a leftover, and no second video is requested.
  EXPECT_FALSE(donut_shop::askForVideo(donut_shop::VideoPurpose::CoinDoubling));
  EXPECT_EQ(videosAsked(), 0);
  EXPECT_TRUE(finishedVideoWaits());
  // The popup's next check takes the waiting video and doubles 40 to 80, which shows that the
  // refused request lost nothing.
  h().frames(1);
  EXPECT_EQ(TotalLocalCoin, 80);
}

// ---- failed ----------------------------------------------------------------------------------

TEST_F(StageEnd, TheFailedPopupTakesOneLifeAsItOpensNeverBelowNothing) {
  struct Case {
    int before, after;
  };
  // The last row is the lower bound: with no life left the count stays at 0 and does not become
  // -1.
  const Case cases[] = {{5, 4}, {3, 2}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    openOnPlayArea(kStageFailedPopup, stage(9, 1, {}, setInt("TotalLife", c.before)));
    // The stored count and the global are both compared, because a popup that changed just one of
    // them would leave the two disagreeing.
    EXPECT_EQ(h().settings().getInt("TotalLife"), c.after) << c.before;
    EXPECT_EQ(TotalLife, c.after) << c.before;
    // A second of further frames shows that the life is taken on opening and not again while the
    // popup stays up.
    h().wait(1);
    EXPECT_EQ(h().settings().getInt("TotalLife"), c.after) << c.before << ": once";
  }
}

TEST_F(StageEnd, TheFailedPopupsResultRowShowsTheValueReachedAgainstTheCount) {
  struct Case {
    const char* what;
    int level, stage;
    int reached;
    bool condition1Failed, condition2Failed;
    const char* count;
    Color4B reachedColour;
    float fontSize;
    Vec2 slash;
    const char* target;
    Vec2 targetAt;
    std::vector<std::pair<const char*, Vec2>> conditions;
    std::vector<const char*> signs;  // by condition
  };
  // The number of conditions picks the layout: the slash stands at x 267 with none, 240 with one
  // and 180 with two. The reached value is red below the count, as 999 of 1200, and brown once it
  // gets there, as 52 of 40. A four-digit count brings the font from 30 down to 27. Sign 1 marks a
  // condition kept and sign 2 a broken one.
  const Case cases[] = {
      {"45 of 145, the time out", 9, 1, 45, true, false, "145", kRed, 30, {240, 207}, "alert_start_icon2.png",
       {123, 207}, {{"alert_start_icon1.png", {351, 207}}}, {"alert_failed_sign2.png"}},
      {"no condition, the target reached", 1, 1, 52, false, false, "40", kBrown, 30, {267, 198},
       "alert_start_icon2.png", {153, 198}, {}, {}},
      {"two conditions, the second broken", 10, 2, 150, false, true, "145", kBrown, 30, {180, 205},
       "alert_start_icon2.png", {88, 205},
       {{"alert_start_icon1.png", {294, 205}}, {"alert_start_icon6.png", {365, 205}}},
       {"alert_failed_sign1.png", "alert_failed_sign2.png"}},
      {"a four-digit count", 36, 2, 999, false, false, "1200", kRed, 27, {180, 205}, "alert_start_icon2.png",
       {88, 205}, {{"alert_start_icon7.png", {294, 205}}, {"alert_start_icon5.png", {365, 205}}},
       {"alert_failed_sign1.png", "alert_failed_sign1.png"}},
      {"dishes, a rule broken", 12, 3, 3, true, false, "8", kRed, 30, {240, 207}, "alert_start_icon4.png",
       {123, 207}, {{"alert_start_icon5.png", {351, 207}}}, {"alert_failed_sign2.png"}},
  };
  for (const Case& c : cases) {
    // The capture by reference holds because the table row outlives the opening of the popup in
    // this pass of the loop.
    AllAlert* p = openOnPlayArea(kStageFailedPopup, stage(c.level, c.stage, [&c] {
                                   DoneTargetValue = c.reached;
                                   isCondition1Fail = c.condition1Failed;
                                   isCondition2Fail = c.condition2Failed;
                                 }));
    const std::string reached = std::to_string(c.reached);
    // Distances from the slash, indexed by the number of digits, so entry 0 is a filler and five
    // digits would run past the end. For 45 of 145 with the slash at 240, the reached value stands
    // at 240 - 25 = 215 and the count at 240 + 34 = 274.
    const float left[] = {0, 15, 25, 32, 39}, right[] = {0, 17, 25, 34, 43};
    EXPECT_EQ(p->slashLabel()->getString(), "/") << c.what;
    EXPECT_EQ(p->slashLabel()->getPosition(), c.slash) << c.what;
    EXPECT_EQ(p->reachedLabel()->getString(), reached) << c.what;
    EXPECT_EQ(p->reachedLabel()->getPosition(), Vec2(c.slash.x - left[reached.size()], c.slash.y)) << c.what;
    EXPECT_EQ(p->reachedLabel()->getTextColor(), c.reachedColour) << c.what;
    EXPECT_EQ(p->countLabel()->getString(), c.count) << c.what;
    EXPECT_EQ(p->countLabel()->getPosition(), Vec2(c.slash.x + right[std::string(c.count).size()], c.slash.y))
        << c.what;
    EXPECT_EQ(p->countLabel()->getTextColor(), kBrown) << c.what;
    for (const Label* label : {p->reachedLabel(), p->slashLabel(), p->countLabel()})
      EXPECT_EQ(label->getFontSize(), c.fontSize) << c.what;
    EXPECT_EQ(p->targetIcon()->getPictureName(), c.target) << c.what;
    EXPECT_EQ(p->targetIcon()->getPosition(), c.targetAt) << c.what;
    // Conditions are numbered from 1, so a null one past the last shows that the popup made no
    // extra icon.
    ASSERT_EQ(p->conditionIcon(int(c.conditions.size()) + 1), nullptr) << c.what;
    for (std::size_t k = 0; k < c.conditions.size(); ++k) {
      const Sprite* icon = p->conditionIcon(int(k) + 1);
      // Fatal on null, since the lines after it use the pointer.
      ASSERT_NE(icon, nullptr) << c.what;
      EXPECT_EQ(icon->getPictureName(), c.conditions[k].first) << c.what;
      EXPECT_EQ(icon->getPosition(), c.conditions[k].second) << c.what;
      const Sprite* sign = p->sign(int(k) + 1);
      ASSERT_NE(sign, nullptr) << c.what;
      EXPECT_EQ(sign->getPictureName(), c.signs[k]) << c.what << ", sign " << k + 1;
      // A sign hangs from its icon's place: an icon at (351, 207) has its sign at (354, 157).
      EXPECT_EQ(sign->getPosition(), icon->getPosition() + Vec2(3, -50)) << c.what;
    }
    EXPECT_EQ(p->sign(int(c.conditions.size()) + 1), nullptr) << c.what;
  }
}

TEST_F(StageEnd, ABrokenConditionsSignPulsesWhileTheOthersStandStill) {
  AllAlert* p = openOnPlayArea(kStageFailedPopup, stage(10, 2, [] { isCondition1Fail = true; }));
  // The count of running actions tells the pulsing sign from the still one even while the paused
  // runner keeps both from moving.
  EXPECT_EQ(p->sign(1)->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(p->sign(2)->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(SceneRunner::instance().isPaused()) << "the stage beneath, and the pulse, stand still";
  // Without this the pulse would not advance and the scale would stay where it was.
  SceneRunner::instance().resume();  // as a button does
  // Frames 9 and 27 lie evenly on either side of frame 18, so an equal scale at both means the
  // pulse turned in between. Frame 63 comes 36 frames after frame 27 and has the same scale again,
  // which shows that it repeats.
  h().frames(9);
  EXPECT_NEAR(p->sign(1)->getScale(), 0.95f, 0.01f);
  h().frames(18);
  EXPECT_NEAR(p->sign(1)->getScale(), 0.95f, 0.01f) << "on its way back";
  h().frames(36);
  EXPECT_NEAR(p->sign(1)->getScale(), 0.95f, 0.01f) << "for ever";
  EXPECT_EQ(p->sign(2)->getScale(), 1);
}

TEST_F(StageEnd, TheFailedPopupHoldsTheStageStillUntilAButtonResumesIt) {
  struct Case {
    const char* what;
    int lives;  // before the popup took its life
    bool retry;  // else upgrade
    const char* scene;
    bool openLifeAlert;
    bool oneTime;  // isOneTime afterwards: a retry starts the customers anew, and so does a new map
  };
  // The lives are those before the popup opens. Of 3 lives 2 remain and retry plays again; of 1
  // life none remains, and retry leads to the map instead. Upgrade does not depend on lives, so it
  // goes ahead with none.
  const Case cases[] = {
      {"retry with a life left", 3, true, "PlayArea", false, false},
      {"retry with none", 1, true, "DonutSelection", true, false},
      {"upgrade", 1, false, "UpgradeScreen", false, true},
  };
  for (const Case& c : cases) {
    // isOneTime starts true so that a way out which clears it can be told from upgrade, which
    // leaves it alone.
    AllAlert* p = openOnPlayArea(kStageFailedPopup, stage(4, 2, [] { isOneTime = true; }, setInt("TotalLife", c.lives)));
    Layer* playArea = screen();
    // If the opener were still running, this action would carry it 10 units along in the second
    // waited below.
    playArea->runAction(act::moveBy(10, Vec2(100, 0)));
    h().frames(1);
    EXPECT_TRUE(SceneRunner::instance().isPaused()) << c.what;
    const float x = playArea->getPositionX();
    h().wait(1);
    EXPECT_EQ(playArea->getPositionX(), x) << c.what << ": the opener's actions stand still";

    tapOn(c.retry ? p->retryButton() : p->upgradeButton());
    // One scene runner serves the old scene and the new, so the button has to lift the pause
    // itself or the next scene would begin paused.
    EXPECT_FALSE(SceneRunner::instance().isPaused()) << c.what;
    EXPECT_EQ(h().sceneName(), c.scene) << c.what;
    EXPECT_TRUE(SceneRunner::instance().isFading()) << c.what;
    EXPECT_EQ(isOneTime, c.oneTime) << c.what;
    // The flag is already false when it can be looked at here, so the proof that retry raised it
    // is the popup that the new map has opened.
    if (c.openLifeAlert) {  // isOpenLifeAlert, taken by the new map on its first frame
      ASSERT_NE(popup(), nullptr) << c.what;
      EXPECT_EQ(popup()->builtCode(), kNoLivesPopup) << c.what << ": the new map opens the no-lives popup";
      EXPECT_FALSE(isOpenLifeAlert) << c.what;
    } else {
      EXPECT_EQ(popup(), nullptr) << c.what;
    }
  }
}

TEST_F(StageEnd, TheFailedPopupsUpgradeButtonTakesItsKitchenPictureFromLevelSeven) {
  // 6 and 7 are the two sides of the limit. The stage played is 6-1 in both passes, so the picture
  // follows the campaign's progress and not the stage that failed.
  for (int whichLevel : {6, 7}) {
    AllAlert* p = openOnPlayArea(kStageFailedPopup, stage(6, 1, {}, progress(whichLevel, {})));
    EXPECT_EQ(p->upgradeButton()->getPictureName(),
              whichLevel > 6 ? "alert_failed_button1.png" : "alert_failed_button3.png");
    EXPECT_EQ(p->upgradeButton()->getPosition(), Vec2(126, 83));
    EXPECT_EQ(p->retryButton()->getPosition(), Vec2(339, 83));
  }
}

// ---- pause -----------------------------------------------------------------------------------

TEST_F(StageEnd, ThePauseAsksBeforeQuittingAndCancelSpendsNothing) {
  AllAlert* p = openOnPlayArea(kPausePopup, stage(4, 2));
  EXPECT_FALSE(p->confirmationDimmer()->isVisible());
  // The confirmation board exists from the start at scale 0; quit and cancel just switch it and
  // the dimmer between two states.
  EXPECT_EQ(p->lifeLostBoard()->getScale(), 0);
  EXPECT_EQ(p->lifeLostBoard()->getLocalZOrder(), 11);
  EXPECT_EQ(p->levelTitle()->getPosition().y, 468);

  tapOn(p->quitButton());
  EXPECT_TRUE(p->confirmationDimmer()->isVisible());
  EXPECT_EQ(p->lifeLostBoard()->getScale(), 1);
  // The resume button is still in its place, but the confirmation must swallow the touch: the
  // runner stays paused and the same popup stays up.
  tapOn(p->resumeButton());  // under the confirmation: nothing
  EXPECT_TRUE(SceneRunner::instance().isPaused());
  ASSERT_EQ(popup(), p);

  tapOn(p->lifeLostCancelButton());
  EXPECT_FALSE(p->confirmationDimmer()->isVisible());
  EXPECT_EQ(p->lifeLostBoard()->getScale(), 0);
  // Cancelling has to give the popup its touches back, or the pause could no longer be left.
  EXPECT_TRUE(p->isTouchOn());
  EXPECT_EQ(h().settings().getInt("TotalLife"), 5);
  EXPECT_EQ(h().sceneName(), "PlayArea");
  ASSERT_EQ(popup(), p);
}

TEST_F(StageEnd, QuitForALifeTakesOneNeverBelowNothingAndLeadsToANewMap) {
  for (int lives : {3, 0}) {
    AllAlert* p = openOnPlayArea(kPausePopup, stage(4, 2, {}, setInt("TotalLife", lives)));
    // The first tap only brings up the confirmation; the life is spent by the second, on the
    // confirmation's own quit button. Starting from 3 leaves 2, and starting from 0 leaves 0.
    tapOn(p->quitButton());
    tapOn(p->lifeLostQuitButton());
    EXPECT_EQ(h().settings().getInt("TotalLife"), lives > 0 ? lives - 1 : 0) << lives;
    EXPECT_EQ(TotalLife, lives > 0 ? lives - 1 : 0) << lives;
    EXPECT_FALSE(SceneRunner::instance().isPaused()) << lives;
    EXPECT_EQ(h().sceneName(), "DonutSelection") << lives;
    EXPECT_TRUE(SceneRunner::instance().isFading()) << lives;
  }
}

TEST_F(StageEnd, ResumeGoesOnWithTheStageAndItsFryingSound) {
  // soundply holds the id of the sound to go on with; 7 is an arbitrary value that has to come
  // back in the resume call.
  AllAlert* p = openOnPlayArea(kPausePopup, stage(4, 2, [] { soundply = 7; }));
  (void)h().sounds();
  tapOn(p->resumeButton());
  EXPECT_FALSE(SceneRunner::instance().isPaused());
  EXPECT_EQ(popup(), nullptr);
  // Resume removes the popup without going through its closing, so AlertNo still holds the pause
  // code afterwards.
  EXPECT_EQ(AlertNo, kPausePopup) << "no close path";
  const std::vector<std::string> actions = soundActions(h().sounds());
  // The order counts as well: the click is played first, then the held sound goes on.
  EXPECT_EQ(actions, (std::vector<std::string>{"effect-play playSound.mp3 0", "effect-resume 7"}));
  EXPECT_EQ(h().settings().getInt("TotalLife"), 5);
  EXPECT_EQ(h().sceneName(), "PlayArea");
}

// ---- the continue offers ---------------------------------------------------------------------

TEST_F(StageEnd, AContinueCostsFiftyDiamondsAndWithFewerOnlyShowsTheNote) {
  struct Case {
    int code;
    int diamonds;
    bool paid;
  };
  // 49, 50 and 51 surround the price: 49 is refused and left whole, 50 is enough and leaves 0, and
  // 51 leaves 1.
  const Case cases[] = {{kMoreCustomersPopup, 49, false}, {kMoreCustomersPopup, 50, true},
                        {kMoreCustomersPopup, 51, true},  {kMoreTimePopup, 49, false},
                        {kMoreTimePopup, 50, true}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.code) + " with " + std::to_string(c.diamonds);
    // Both flags are lowered before each row, because a paid row raises one of them and the next
    // row must not find it still up.
    AllAlert* p = openOnPlayArea(c.code, stage(8, 1, [] { isCustomerAdd_UseDiamond = isTimeFinish = false; },
                                                setInt("TotalDiamond", c.diamonds)));
    EXPECT_EQ(p->diamondsButton()->getPosition(), Vec2(143, 80));
    EXPECT_EQ(p->videoButton()->getPosition(), Vec2(412, 80));
    EXPECT_EQ(p->closeButton()->getPosition(), Vec2(519, 361));
    tapOn(p->diamondsButton());
    EXPECT_EQ(h().settings().getInt("TotalDiamond"), c.paid ? c.diamonds - 50 : c.diamonds) << what;
    EXPECT_EQ(TotalDiamond, c.paid ? c.diamonds - 50 : c.diamonds) << what;
    // A payment raises the flag of its own offer and leaves the other down: more customers sets
    // this one, more time sets isTimeFinish.
    EXPECT_EQ(isCustomerAdd_UseDiamond, c.paid && c.code == kMoreCustomersPopup) << what;
    EXPECT_EQ(isTimeFinish, c.paid && c.code == kMoreTimePopup) << what;
    EXPECT_EQ(popup() == nullptr, c.paid) << what;
    EXPECT_EQ(AlertNo, c.code) << what << ": no close path";
    EXPECT_FALSE(isOutOfTime_Ch_Close) << what;
    // A paid offer has already gone, so the pointer must not be used beyond this point.
    if (c.paid) continue;
    Sprite* note = p->noteBubble();
    EXPECT_EQ(note->getPosition(), Vec2(143, 170));
    EXPECT_EQ(dynamic_cast<Label*>(note->getChildren().front())->getString(), "You don't have a enough diamond.");
    // The note is fully grown after 0.25 s and has shrunk away again by 2.35 s.
    h().wait(0.25);
    EXPECT_EQ(note->getScale(), 1) << what;
    h().wait(2.1);
    EXPECT_EQ(note->getScale(), 0) << what;
  }
}

TEST_F(StageEnd, AContinueOffersVideoAsksOnceAndLeavesNoPurposeOnceTheOfferIsGone) {
  struct Case {
    const char* what;
    bool keyBefore;  // left true by another video
    bool payWithDiamonds;  // else the close button
  };
  // Both ways out of the offer are tried, the close button and the payment, since either has to
  // drop the pending purpose. The paid row needs the run to start with at least 50 diamonds.
  const Case cases[] = {
      {"asked, then closed", false, false},
      {"a stale key, asked, then closed", true, false},
      {"asked, then paid with diamonds", false, true},
  };
  for (const Case& c : cases) {
    AllAlert* p = openOnPlayArea(kMoreCustomersPopup, stage(8, 1, {}, setBool("V4VC_VideoAdd", c.keyBefore)));
    (void)h().hostCalls();
    tapOn(p->videoButton());
    EXPECT_EQ(videosAsked(), 1) << c.what;
    // For the row with a leftover key this shows that the request cleared it; the other row had
    // none to clear.
    EXPECT_FALSE(finishedVideoWaits()) << c.what;
    EXPECT_TRUE(donut_shop::isVideoPending(donut_shop::VideoPurpose::Continue)) << c.what;
    h().wait(0.3);
    tapOn(c.payWithDiamonds ? p->diamondsButton() : p->closeButton());
    h().wait(0.5);
    ASSERT_EQ(popup(), nullptr) << c.what;
    EXPECT_FALSE(isVideoForDiamond || isVideoForLife || isCoinDoubleAd) << c.what;
    videoFinishes();
    // The key is true again after the report, but without a pending purpose the video is not due,
    // so the play area would not grant a continue for an offer that is gone.
    EXPECT_FALSE(donut_shop::isVideoDue(donut_shop::VideoPurpose::Continue, screen())) << c.what;
  }
}

TEST_F(StageEnd, TheContinueOffersVideoIsDueToThePlayAreaOnlyWhileTheOfferIsUp) {
  AllAlert* p = openOnPlayArea(kMoreTimePopup, stage(9, 1));
  tapOn(p->videoButton());
  EXPECT_FALSE(donut_shop::isVideoDue(donut_shop::VideoPurpose::Continue, screen())) << "not finished yet";
  videoFinishes();
  EXPECT_TRUE(donut_shop::isVideoDue(donut_shop::VideoPurpose::Continue, screen()));
  // A finished video is due to the one purpose it was asked for, so neither the diamonds nor the
  // doubling may claim it.
  EXPECT_FALSE(donut_shop::isVideoDue(donut_shop::VideoPurpose::Diamonds, screen())) << "asked by 14, not by 6";
  EXPECT_FALSE(donut_shop::isVideoDue(donut_shop::VideoPurpose::CoinDoubling, screen()));
  h().wait(0.5);
  EXPECT_TRUE(finishedVideoWaits()) << "the offer leaves the video to the play area";
  ASSERT_EQ(popup(), p);
}

}  // namespace
