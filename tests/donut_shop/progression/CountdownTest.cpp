// The countdowns of the no-lives popup (to the next life) and the diamonds-for-a-video popup
// (the video pause), played over the wall clock: the count from the stamp, its labels, the
// heart, the zero and the restart, and the popup closed before the restart.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/clock/WallClock.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

using namespace platform;
using namespace shop_test;

namespace {

// Each is completed with a time of day. Two days in a row make it possible to place a stamp before
// midnight.
const std::string kDay = "2024-05-10T", kDayBefore = "2024-05-09T";

// The video pause applies: a diamond video was rewarded and its pause has not run out.
StorePreparation videoPauseApplies() { return all({setBool("DisplayAdTime", true), setBool("ShowVideoForDiamond", false)}); }

// The wall clock is set before the popup opens, and waiting then moves it on. Expected times can
// therefore be worked out by hand from the stamp and the starting time.
class Countdown : public ShopFixture {
 protected:
  // The popup on a stand-in for the map (whose own life clock stays out of the way).
  AllAlert* openAt(int code, StorePreparation store, const std::string& now) {
    ShopRun run;
    run.store = store;
    // The popup works out its count from the clock when it opens, so the clock has to be set along
    // with the other globals and not afterwards.
    run.globals = [now] { wallClock().setLocal(now); };
    startOpener("DonutSelection", run);
    return open(code);
  }
  // The colon belongs to the minutes label and the space is added here, so half an hour reads "30:
  // 00".
  static std::string shown(const AllAlert* p) {
    return p->minutesLabel()->getString() + " " + p->secondsLabel()->getString();
  }
};

TEST_F(Countdown, TheCountShowsTheTimeLeftSinceTheStamp) {
  struct Case {
    const char* what;
    int code;
    StorePreparation store;
    std::string now;
    const char* atOpening;
    const char* aSecondLater;
  };
  // A life takes 30 minutes and the video pause 15. From 10:05:30 to 10:20:10 is 14:40, which
  // leaves 0:20. From 23:50 to 00:05 is 15 minutes, not a negative span. A stamp 30 minutes ahead
  // would give an hour and is held at the half hour. In the last case the stamp alone would leave
  // ten minutes, but without a pause the count is zero.
  const Case cases[] = {
      {"a life stamp of now", kNoLivesPopup, lifeStampAt(kDay + "10:00:20"), kDay + "10:00:20", "30: 00", "29: 59"},
      {"a video stamp of 10:05:30 at 10:20:10", kDiamondVideoPopup, all({videoStampAt(kDay + "10:05:30"), videoPauseApplies()}),
       kDay + "10:20:10", "00: 20", "00: 19"},
      {"a life stamp of 10:50 at 11:05", kNoLivesPopup, lifeStampAt(kDay + "10:50:00"), kDay + "11:05:00", "15: 00",
       "14: 59"},
      {"a life stamp of 10:30 at 11:00 is over", kNoLivesPopup, lifeStampAt(kDay + "10:30:00"), kDay + "11:00:00",
       "00: 00", "00: 00"},
      {"a life stamp of 23:50 at 00:05", kNoLivesPopup, lifeStampAt(kDayBefore + "23:50:00"), kDay + "00:05:00",
       "15: 00", "14: 59"},
      {"a life stamp of the day before is over", kNoLivesPopup, lifeStampAt(kDayBefore + "10:50:00"),
       kDay + "11:05:00", "00: 00", "00: 00"},
      {"a video stamp of the day before is over", kDiamondVideoPopup,
       all({videoStampAt(kDayBefore + "10:10:00"), videoPauseApplies()}), kDay + "10:20:00", "00: 00", "00: 00"},
      {"an older store's video stamp without its date", kDiamondVideoPopup,
       all({videoStampClock(10, 5, 30), videoPauseApplies()}), kDay + "10:20:10", "00: 20", "00: 19"},
      {"a life stamp ahead of the clock counts no more than the half hour", kNoLivesPopup,
       lifeStampAt(kDay + "11:00:00"), kDay + "10:30:00", "30: 00", "29: 59"},
      {"no video pause yet", kDiamondVideoPopup, videoStampAt(kDay + "10:15:00"), kDay + "10:20:00", "00: 00", "00: 00"},
  };
  for (const Case& c : cases) {
    AllAlert* p = openAt(c.code, c.store, c.now);
    EXPECT_EQ(shown(p), c.atOpening) << c.what;
    // One second is less than the three after which a finished lives count starts again, so a
    // count that is over must still read zero here.
    h().wait(1);
    EXPECT_EQ(shown(p), c.aSecondLater) << c.what;
  }
}

TEST_F(Countdown, TheLabelsStandOnTheBoardInTheShopsBrown) {
  struct Case {
    int code;
    Vec2 minutes, seconds;
  };
  for (const Case& c : {Case{kNoLivesPopup, {246, 433}, {288, 433}}, Case{kDiamondVideoPopup, {206, 372}, {248, 372}}}) {
    // Both popups get a life stamp, because only the labels' places and looks are checked and not
    // the count.
    AllAlert* p = openAt(c.code, lifeStampAt(kDay + "10:00:00"), kDay + "10:05:00");
    for (const Label* label : {p->minutesLabel(), p->secondsLabel()}) {
      EXPECT_EQ(label->getParent(), p->board()) << c.code;
      EXPECT_EQ(label->getFontSize(), 30) << c.code;
      EXPECT_EQ(label->getTextColor(), (Color4B{80, 37, 0, 255})) << c.code;
    }
    EXPECT_EQ(p->minutesLabel()->getPosition(), c.minutes) << c.code;
    EXPECT_EQ(p->secondsLabel()->getPosition(), c.seconds) << c.code;
  }
}

TEST_F(Countdown, TenMinutesCountDownSecondBySecondWithoutANegativeOrASixty) {
  AllAlert* p = openAt(kDiamondVideoPopup, all({videoStampAt(kDay + "10:05:00"), videoPauseApplies()}),
                       kDay + "10:10:00");
  EXPECT_EQ(shown(p), "10: 00");
  // Five of the fifteen minutes are gone, so 600 seconds remain.
  int expected = 600;
  // Runs five seconds past zero, where the count has to stay at zero and not turn negative.
  for (int second = 1; second <= 605; ++second) {
    h().wait(1);
    expected = std::max(0, expected - 1);
    int minutes = -1, seconds = -1;
    ASSERT_EQ(std::sscanf(shown(p).c_str(), "%d: %d", &minutes, &seconds), 2) << second;
    ASSERT_GE(minutes, 0) << second;
    ASSERT_GE(seconds, 0) << second;
    ASSERT_LT(seconds, 60) << second;
    ASSERT_EQ(minutes * 60 + seconds, expected) << second << ": " << shown(p);
    // Parsing takes "5" and "05" for the same number, so the leading zero needs a check of its
    // own.
    ASSERT_EQ(p->secondsLabel()->getString().size(), 2u) << second;
  }
}

TEST_F(Countdown, TheVideoPauseEndsAtZeroWithTheVideoButtonActive) {
  AllAlert* p = openAt(kDiamondVideoPopup, all({videoStampAt(kDay + "10:05:30"), videoPauseApplies()}),
                       kDay + "10:20:10");
  EXPECT_EQ(p->videoButton()->getPictureName(), "alert_reward_button1.png");
  // The waiting button differs from the active one by its picture and by a single step of opacity,
  // 254 against 255, so the comparison must be exact.
  EXPECT_EQ(p->videoButton()->getOpacity(), 254);
  EXPECT_EQ(p->videoButton()->getPosition(), Vec2(230, 76));
  // Twenty seconds were left at opening. After nineteen the button must still wait, and the
  // twentieth turns it active.
  h().wait(19);
  EXPECT_EQ(p->videoButton()->getOpacity(), 254);
  EXPECT_FALSE(h().settings().getBool("ShowVideoForDiamond"));
  h().wait(1);
  EXPECT_EQ(shown(p), "00: 00");
  EXPECT_EQ(p->videoButton()->getPictureName(), "alert_reward_button.png");
  EXPECT_EQ(p->videoButton()->getOpacity(), 255);
  // The end of the pause is also written to the store, so it still counts when the popup is opened
  // again.
  EXPECT_TRUE(h().settings().getBool("ShowVideoForDiamond"));
}

TEST_F(Countdown, WithoutAPauseTheVideoButtonIsActiveAndTheKeysStay) {
  struct Case {
    bool displayAdTime, showVideoForDiamond;
  };
  // A pause applies only with DisplayAdTime true and ShowVideoForDiamond false. These are the
  // other three combinations.
  for (const Case& c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
    AllAlert* p = openAt(kDiamondVideoPopup,
                         all({videoStampAt(kDay + "10:15:00"), setBool("DisplayAdTime", c.displayAdTime),
                              setBool("ShowVideoForDiamond", c.showVideoForDiamond)}),
                         kDay + "10:20:00");
    EXPECT_EQ(p->videoButton()->getOpacity(), 255) << c.displayAdTime << c.showVideoForDiamond;
    EXPECT_EQ(shown(p), "00: 00");
    // With both keys false, the count reads zero but no pause has ended, so opening the popup must
    // not write true.
    EXPECT_EQ(h().settings().getBool("ShowVideoForDiamond"), c.showVideoForDiamond)
        << "the first video's pause is not ended before it began";
  }
}

TEST_F(Countdown, TheHeartStandsAtTheHalfHourGoneByAndFillsToNinetyEight) {
  struct Case {
    int secondsLeft;
    float atOpening;
    float aMinuteLater;
  };
  // At opening the heart goes by whole minutes gone: 1741 seconds left is 59 gone and still 3,
  // while 1740 is a full minute and 6. While open it gains a little over 3 a minute. From 96 that
  // would pass 98, so it stops there, and 100 is kept for a count that reaches zero.
  const Case cases[] = {{1800, 3, 6.3f}, {1780, 3, 6.3f}, {1741, 3, 6.3f}, {1740, 6, 9.3f},
                        {900, 53, 56.1f}, {90, 96, 98}, {60, 100, 100}};
  for (const Case& c : cases) {
    const std::time_t now = *parseLocalTime(kDay + "10:40:00");
    // The stamp is worked out backwards from the seconds left: for 900 it lies 900 seconds before
    // 10:40:00, at 10:25:00.
    AllAlert* p = openAt(kNoLivesPopup, lifeStampAt(formatLocalTime(now - (1800 - c.secondsLeft))), formatLocalTime(now));
    const ProgressBar* heart = p->heart();
    EXPECT_EQ(heart->getPercentage(), c.atOpening) << c.secondsLeft;
    EXPECT_EQ(heart->getParent(), p->board());
    EXPECT_EQ(heart->getPosition(), Vec2(263, 328));
    EXPECT_EQ(heart->getBarChangeRate(), Vec2(0, 1)) << "a bar along y";
    EXPECT_EQ(heart->getMidpoint().y, 0) << "filling from the bottom";
    h().wait(60);
    // The heart fills in small steps, so the value after a minute is only compared to within half
    // a point.
    EXPECT_NEAR(heart->getPercentage(), c.aMinuteLater, 0.5) << c.secondsLeft;
  }
}

// ---- the zero of the lives countdown -----------------------------------------------------

class LivesCountdownZero : public Countdown {
 protected:
  // The map with three lives and the no-lives popup open three seconds before its zero.
  AllAlert* openThreeSecondsBeforeTheZero() {
    ShopRun run;
    // Three lives leave room for the one that is due. With all five the clock would have nothing
    // to add.
    run.store = all({lifeStampAt(kDay + "10:00:00"), setInt("TotalLife", 3)});
    run.globals = [] { wallClock().setLocal(kDay + "10:29:57"); };
    startMap(run);
    h().frames(1);
    tapNode(map()->livesHitArea());
    return popup();
  }
  std::string lifeStamp() { return h().settings().getString("StoreTimeForLife"); }
  // The store keeps the stamp as text, in seconds, so a local time is brought into the same form
  // before comparing.
  static std::string instantOf(const std::string& when) { return std::to_string((long long)*parseLocalTime(when)); }
};

TEST_F(LivesCountdownZero, AtZeroTheHeartFillsTheMapAddsALifeAndThreeSecondsLaterTheCountRestarts) {
  AllAlert* p = openThreeSecondsBeforeTheZero();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(shown(p), "00: 03");
  // Stops just short of 10:30:00, so that the next wait of 0.1 s crosses it and shows the life
  // arriving at the zero and not earlier.
  h().wait(2.95);
  EXPECT_EQ(TotalLife, 3);
  h().wait(0.1);  // 10:30:00
  EXPECT_EQ(shown(p), "00: 00");
  EXPECT_EQ(p->heart()->getPercentage(), 100);
  EXPECT_EQ(TotalLife, 4) << "the map takes the life on the frame after the zero";
  EXPECT_EQ(h().settings().getInt("TotalLife"), 4);
  EXPECT_EQ(map()->livesLabel()->getString(), "4/");
  // The popup raises both flags at the zero, and the map lowers them when it takes the life. If
  // they stayed up, a later frame could add another.
  EXPECT_FALSE(isVideoForLife || isAutoLifeAdd);
  auto* burst = test_support::firstChildOf<ParticleSystem>(map()->livesBox());
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getFileName(), "finish1.plist");
  EXPECT_EQ(burst->getPosition(), Vec2(119, 33));
  EXPECT_EQ(lifeStamp(), instantOf(kDay + "10:30:00")) << "the half hour is paid: the stamp moves";
  // The same object as before: the zero neither closes nor rebuilds the popup.
  ASSERT_EQ(popup(), p) << "the popup stays";

  // 2.95 + 0.1 + 2.9 makes 5.95 s since opening, just before 10:30:03. The next 0.1 s crosses the
  // restart.
  h().wait(2.9);
  EXPECT_EQ(shown(p), "00: 00");
  h().wait(0.1);  // 10:30:03
  EXPECT_EQ(shown(p), "30: 00");
  // The stamp moves a second time, by the three seconds that the popup stood at zero, so the new
  // half hour runs from the restart.
  EXPECT_EQ(lifeStamp(), instantOf(kDay + "10:30:03"));
  EXPECT_NEAR(p->heart()->getPercentage(), 3, 0.1);
  h().wait(1);
  EXPECT_EQ(shown(p), "29: 59");
  // The restart pays nothing: one half hour, one life.
  EXPECT_EQ(TotalLife, 4);
}

TEST_F(LivesCountdownZero, ThePopupClosedBeforeTheRestartLeavesNoSecondLifeForTheSameHalfHour) {
  AllAlert* p = openThreeSecondsBeforeTheZero();
  h().wait(4);  // 10:30:01: the life handed over, the restart 2 s ahead
  EXPECT_EQ(TotalLife, 4);
  h().tap(test_support::middleOf(p->closeButton()));
  h().wait(0.5);
  ASSERT_EQ(popup(), nullptr);
  // Goes well past the moment at which the open popup would have restarted the count.
  h().wait(5);
  EXPECT_EQ(TotalLife, 4) << "the map's clock does not pay the same half hour again";
  // The clock is moved without playing the frames in between, and a single frame then lets the map
  // notice. The stamp is still the one from the zero, 10:30:00, so just before 11:00:00 nothing is
  // due.
  wallClock().advance(29 * 60);  // about 10:59:06
  h().frames(1);
  EXPECT_EQ(TotalLife, 4);
  wallClock().advance(60);  // about 11:00:06
  h().frames(1);
  EXPECT_EQ(TotalLife, 5) << "the next half hour, from the zero";
}

TEST_F(LivesCountdownZero, APopupOpenedWithItsCountOverHandsTheLifeOverAtOnce) {
  AllAlert* p = openAt(kNoLivesPopup, lifeStampAt(kDay + "09:00:00"), kDay + "10:00:00");
  EXPECT_EQ(shown(p), "00: 00");
  EXPECT_TRUE(isVideoForLife && isAutoLifeAdd) << "for the map's next frame";
  EXPECT_EQ(p->heart()->getPercentage(), 100);
  // An hour has gone since the stamp, and the new one is the time of opening, not 09:30:00, so the
  // second half hour is not carried over.
  EXPECT_EQ(lifeStamp(), instantOf(kDay + "10:00:00"));
  // The restart comes three seconds after the zero, which here is the opening itself.
  h().wait(3.05);
  EXPECT_EQ(shown(p), "30: 00");
}

}  // namespace
