// The lives and video reward popups on the map: the no-lives popup's buttons (a video for a
// life, full lives for 100 diamonds), the lives-full popup, the diamonds-for-a-video popup and
// the video reward it leads to; and which finished video pays what (the shop's video rule).

#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/clock/WallClock.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/frame/VideoOfferSupport.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

using namespace platform;
using namespace shop_test;

namespace {

// Taps through the life and diamond popups of a running map and checks the wallet in the store,
// the globals and the top bar. A video passes through three steps: a popup button asks the host
// for it, the host reports it finished, and on the next frame the map pays, provided the popup
// that asked is still up. The tests drive these steps separately, so that a popup can be closed or
// a leftover key planted between them. Waits matter throughout, because boards slide in and a
// pressed button stays locked while it pulses.
const std::string kNow = "2024-05-10T10:20:00";

class LivesAndRewards : public ShopFixture {
 protected:
  // The map with the wallet prepared, on the clock at kNow, a second in.
  void startTheMap(int lives, int diamonds, StorePreparation more = {}, Size visible = {1024, 768}) {
    // The life stamp is set to the very time the map opens, so no half hour is due and the lives
    // stay as the test gave them.
    ShopRun run;
    run.visible = visible;
    run.store = all({setInt("TotalLife", lives), setInt("TotalDiamond", diamonds), lifeStampAt(kNow), more});
    run.globals = [] { wallClock().setLocal(kNow); };
    startMap(run);
    h().wait(1);
  }
  // The popup a tap on the map's lives box or diamond box opens, its board in.
  AllAlert* tapAndWait(const Node* target) {
    tapNode(target);
    waitForBoard();
    return popup();
  }
  void tapOn(const Node* node) { h().tap(test_support::middleOf(node)); }
  // Counts the requests in the host call log. Tests that expect a request read the log once
  // beforehand, so that earlier calls stay out of the count.
  int videosAsked() { return int(test_support::matching(h().hostCalls(), "host-call loadAdcolony_Reward").size()); }
  // The host's report alone changes nothing on screen; the frame after it is when the map reacts
  // and a popup button can turn grey.
  void videoFinishes() {
    cart_test::hostFinishesVideo();
    h().frames(1);
  }
  // Needs a popup on the map. The half second lets the board leave, so that a video finishing
  // afterwards finds no popup.
  void closePopup() {
    tapOn(popup()->closeButton());
    h().wait(0.5);
  }
  // Greying lowers the opacity to 254, which the eye can't tell from 255, so the exact value is
  // the test for an active button.
  static bool active(const Sprite* button) { return button->getOpacity() == 255; }

  // A member, so it is in place before SetUp runs and stays until the test object is destroyed,
  // which covers the videos finished in between.
  cart_test::HostEntryPointsInstalled entryPoints_;
};

// ---- the no-lives popup ----------------------------------------------------------------------

TEST_F(LivesAndRewards, TheNoLivesPopupsButtonsByLivesAndDiamonds) {
  struct Case {
    int lives, diamonds;
    bool video, diamond;  // active
  };
  // The price is 100 diamonds, so 99 greys the diamond button and exactly 100 leaves it active.
  // All the rows have fewer than five lives, because at five the lives box opens a different
  // popup.
  const Case cases[] = {{0, 250, true, true}, {3, 99, true, false}, {4, 100, true, true}, {3, 0, true, false}};
  for (const Case& c : cases) {
    startTheMap(c.lives, c.diamonds);
    AllAlert* p = tapAndWait(map()->livesHitArea());
    ASSERT_EQ(p->builtCode(), kNoLivesPopup);
    EXPECT_EQ(active(p->lifeVideoButton()), c.video) << c.lives << " " << c.diamonds;
    EXPECT_EQ(active(p->lifeDiamondButton()), c.diamond) << c.lives << " " << c.diamonds;
    EXPECT_EQ(p->lifeVideoButton()->getPictureName(), c.video ? "alert_life_button2.png" : "alert_life_button2_1.png");
    EXPECT_EQ(p->lifeDiamondButton()->getPictureName(),
              c.diamond ? "alert_life_button1.png" : "alert_life_button1_1.png");
    EXPECT_EQ(p->lifeVideoButton()->getPosition(), Vec2(270, 158));
    EXPECT_EQ(p->lifeDiamondButton()->getPosition(), Vec2(270, 74));
    if (!c.diamond) {
      (void)effects();
      tapOn(p->lifeDiamondButton());
      // A press would play the click, so silence shows that the tap was turned away before the
      // press began, not merely that nothing was bought.
      EXPECT_TRUE(effects().empty()) << "a greyed button does nothing";
      EXPECT_EQ(h().settings().getInt("TotalDiamond"), c.diamonds);
    }
  }
}

TEST_F(LivesAndRewards, FullLivesForAHundredDiamondsOnceThenBothButtonsGrey) {
  startTheMap(0, 250);
  AllAlert* p = tapAndWait(map()->livesHitArea());
  // The purchase fills the lives to five whatever they were: 250 diamonds less 100 leave 150, and
  // 0 lives become 5.
  tapOn(p->lifeDiamondButton());
  EXPECT_EQ(h().settings().getInt("TotalDiamond"), 150);
  EXPECT_EQ(h().settings().getInt("TotalLife"), 5);
  EXPECT_EQ(TotalDiamond, 150);
  EXPECT_EQ(TotalLife, 5);
  EXPECT_EQ(map()->livesLabel()->getString(), "5/") << "the top bar shows the purchase";
  EXPECT_EQ(map()->diamondLabel()->getString(), "150");
  ASSERT_EQ(popup(), p) << "the popup stays";
  EXPECT_FALSE(active(p->lifeVideoButton()));
  EXPECT_FALSE(active(p->lifeDiamondButton()));
  EXPECT_EQ(p->lifeDiamondButton()->getPictureName(), "alert_life_button1_1.png");
  // The press pulse lasts 0.2 s and locks the button by itself. Waiting longer makes the grey
  // state the thing that refuses the second tap; 150 diamonds would still have been enough to pay
  // for it.
  h().wait(0.3);
  tapOn(p->lifeDiamondButton());
  tapOn(p->lifeVideoButton());
  EXPECT_EQ(h().settings().getInt("TotalDiamond"), 150) << "a second tap spends nothing";
  EXPECT_EQ(videosAsked(), 0);
}

TEST_F(LivesAndRewards, AVideoForALifeIsPaidByTheMapWhileThePopupStays) {
  startTheMap(4, 50);
  AllAlert* p = tapAndWait(map()->livesHitArea());
  (void)h().hostCalls();
  tapOn(p->lifeVideoButton());
  EXPECT_EQ(videosAsked(), 1);
  EXPECT_TRUE(isVideoForLife);
  // Two seconds without the host's report: asking for the video must not pay the life, only its
  // finish does.
  h().wait(2);
  EXPECT_EQ(TotalLife, 4);
  videoFinishes();
  EXPECT_EQ(TotalLife, 5);
  EXPECT_EQ(h().settings().getInt("TotalLife"), 5);
  EXPECT_EQ(map()->livesLabel()->getString(), "5/");
  // The key is back to false after the payment, so the same video can't be paid again on a later
  // frame.
  EXPECT_FALSE(h().settings().getBool("V4VC_VideoAdd"));
  auto* burst = test_support::firstChildOf<ParticleSystem>(map()->livesBox());
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getFileName(), "finish1.plist");
  ASSERT_EQ(popup(), p) << "the popup stays";
  EXPECT_FALSE(active(p->lifeVideoButton())) << "the fifth life greys it on the next frame";
}

// ---- which video pays what -------------------------------------------------------------------

TEST_F(LivesAndRewards, AFinishedVideoPaysOnlyThePurposeItWasAskedForWhileItsPopupIsUp) {
  enum class From { Lives, Diamonds };
  // Each row combines where the video was asked for, a key left over from elsewhere, and whether
  // the popup was closed before the finish.
  struct Case {
    const char* what;
    From popup;
    bool staleKey;  // "V4VC_VideoAdd" left true by a cart item's video before
    bool ask;       // the popup's video button tapped
    bool closeFirst;
    int lives;      // afterwards, from 3
    bool rewardPopup;
  };
  // From three lives, a paid life video gives 4, and a paid diamond video opens the reward popup
  // with the lives still at 3. A leftover key alone pays neither.
  const Case cases[] = {
      {"a life, finished while popup 4 is up", From::Lives, false, true, false, 4, false},
      {"a life, finished after popup 4 closed", From::Lives, false, true, true, 3, false},
      {"a cart's key under popup 4", From::Lives, true, false, false, 3, false},
      {"a cart's key, then popup 4's video", From::Lives, true, true, false, 4, false},
      {"diamonds, finished while popup 6 is up", From::Diamonds, false, true, false, 3, true},
      {"diamonds, finished after popup 6 closed", From::Diamonds, false, true, true, 3, false},
      {"a cart's key under popup 6", From::Diamonds, true, false, false, 3, false},
      {"a cart's key, then popup 6's video", From::Diamonds, true, true, false, 3, true},
  };
  for (const Case& c : cases) {
    // The leftover key is in the store before the map opens, and the map has already run for a
    // second with it by the time the popup is tapped open.
    startTheMap(3, 50, setBool("V4VC_VideoAdd", c.staleKey));
    AllAlert* p = tapAndWait(c.popup == From::Lives ? map()->livesHitArea() : map()->diamondHitArea());
    (void)h().hostCalls();
    if (c.ask) tapOn(c.popup == From::Lives ? p->lifeVideoButton() : p->videoButton());
    EXPECT_EQ(videosAsked(), c.ask ? 1 : 0) << c.what;
    // Asking resets the key, so a true value seen afterwards belongs to this request and not to an
    // earlier video.
    if (c.ask) {
      EXPECT_FALSE(h().settings().getBool("V4VC_VideoAdd")) << c.what << ": asked with the key false";
    }
    // Closing comes before the finish on purpose: the request is still open with the host when its
    // popup goes away.
    if (c.closeFirst) closePopup();
    if (c.ask) videoFinishes();
    h().wait(0.2);
    EXPECT_EQ(TotalLife, c.lives) << c.what;
    const AllAlert* now = popup();
    // The popup may be gone by now, hence the null check before its code is read.
    EXPECT_EQ(now && now->builtCode() == kVideoRewardPopup, c.rewardPopup) << c.what;
    if (!c.rewardPopup && !c.closeFirst) {
      EXPECT_EQ(now, p) << c.what << ": the popup stays as it was";
    }
  }
}

// ---- the diamonds-for-a-video popup and its reward -------------------------------------------

TEST_F(LivesAndRewards, TheVideoRewardPaysFiveDiamondsOnceAndStartsTheVideoPause) {
  // The second size has scale factors of 1.25 across and 0.9375 up, which tells a scaled landing
  // point from a fixed one: (785, 760) becomes (981.25, 712.5).
  for (const Size visible : {Size(1024, 768), Size(1280, 720)}) {
    startTheMap(5, 50, {}, visible);
    const float sx = visible.width / 1024, sy = visible.height / 768;
    AllAlert* six = tapAndWait(map()->videoButton());
    ASSERT_EQ(six->builtCode(), kDiamondVideoPopup);
    EXPECT_TRUE(active(six->videoButton())) << "no pause before the first reward";
    tapOn(six->videoButton());
    videoFinishes();
    EXPECT_TRUE(h().settings().getBool("DisplayAdTime")) << "the pause applies from the first reward";
    EXPECT_FALSE(h().settings().getBool("ShowVideoForDiamond"));
    AllAlert* seven = popup();
    ASSERT_NE(seven, nullptr);
    ASSERT_EQ(seven->builtCode(), kVideoRewardPopup);
    EXPECT_EQ(seven->collectButton()->getPosition(), Vec2(230, 67));
    waitForBoard();

    // Moved ten minutes on from the opening time, so a stamp of minute 30 can only come from the
    // collect and not from the popup's opening.
    wallClock().setLocal("2024-05-10T10:30:00");
    tapOn(seven->collectButton());
    tapOn(seven->collectButton());
    // The first two taps fall close together; this wait outlasts the button's pulse, so the third
    // one meets a button that is no longer locked by a running action.
    h().wait(0.3);
    tapOn(seven->collectButton());
    EXPECT_EQ(h().settings().getInt("StoreMinForVideoAd"), 30) << "the video stamp is the collect's";
    EXPECT_EQ(h().settings().getString("StoreTimeForVideoAd"),
              std::to_string((long long)*parseLocalTime("2024-05-10T10:30:00")));
    ParticleSystem* prize = seven->prizeParticle();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getScaleY(), -1);
    h().wait(0.7);  // the collect and 1 s
    EXPECT_EQ(prize->getPosition(), Vec2(785 * sx, 760 * sy)) << visible.width;
    // 50 diamonds and the reward of 5. The popup is still up at this moment, so the banking does
    // not wait for it to leave.
    EXPECT_EQ(h().settings().getInt("TotalDiamond"), 55) << visible.width << ": banked by the map as it lands";
    EXPECT_EQ(map()->diamondLabel()->getString(), "55");
    ASSERT_EQ(popup(), seven);
    h().wait(1.2);  // about 2.3 s
    ASSERT_EQ(popup(), seven);
    h().wait(0.2);  // about 2.5 s
    EXPECT_EQ(popup(), nullptr) << "gone 2.4 s after the collect";
    // The close button's path would have set AlertNo back to 0; this popup removes itself and
    // leaves its own code there.
    EXPECT_EQ(AlertNo, kVideoRewardPopup) << "without the close path";
    h().wait(1);
    EXPECT_EQ(h().settings().getInt("TotalDiamond"), 55) << "paid once";

    // The next popup 6 counts the pause from the collect: 15:00 less the 3 s since.
    AllAlert* next = tapAndWait(map()->diamondHitArea());
    EXPECT_FALSE(active(next->videoButton()));
    EXPECT_EQ(next->minutesLabel()->getString(), "14:");
  }
}

// Here the popup doesn't bank the reward itself: it leaves the amount in DiamonAddNo for the
// screen beneath, and the prize flies to a different point than on the map.
TEST_F(LivesAndRewards, TheVideoRewardOnTheUpgradeScreenFliesToItsDiamondBox) {
  ShopRun run;
  run.globals = [] {
    wallClock().setLocal(kNow);
    isUpgrageScreen = true;  // as the upgrade screen's init leaves it
  };
  startOpener("UpgradeScreen", run);
  AllAlert* seven = open(kVideoRewardPopup);
  waitForBoard();
  tapOn(seven->collectButton());
  EXPECT_EQ(Delay_Value, 1) << "its diamond label follows a second after the banking";
  // Just past the one second flight, so the prize has landed when its position is read.
  h().wait(1.05);
  EXPECT_EQ(seven->prizeParticle()->getPosition(), Vec2(600, 760));
  EXPECT_EQ(DiamonAddNo, 5) << "for the upgrade screen to bank";
}

TEST_F(LivesAndRewards, TheLivesFullPopupsOkLeavesWithoutTheClosePath) {
  startTheMap(5, 50);
  AllAlert* p = tapAndWait(map()->livesHitArea());
  ASSERT_EQ(p->builtCode(), kLivesFullPopup);
  EXPECT_EQ(p->okButton()->getPosition(), Vec2(250, 73));
  tapOn(p->okButton());
  // The second tap comes while the first is still being acted on, and must neither restart the
  // exit nor delay it: the popup is gone about 0.7 s after the first.
  h().wait(0.15);
  tapOn(p->okButton());
  h().wait(0.35);
  ASSERT_EQ(popup(), p) << "the board is still on its way out at 0.5 s";
  h().wait(0.2);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(AlertNo, kLivesFullPopup);
  // Although the close path is skipped, the map must take touches again, or the player would be
  // stuck on it.
  EXPECT_TRUE(map()->isTouchOn());
}

}  // namespace
