// The map's life clock played over the wall clock: the lives due since the life stamp, the
// stamp it moves, the stamp of an older store without its date, the clock set back, and the
// clock standing still while the no-lives popup counts.

#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/clock/WallClock.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

using namespace platform;
using namespace shop_test;

namespace {

// Opens the shop map over a prepared store and wall clock, runs a frame, and checks how many lives
// came in and where the life stamp ended up. The grant is the number of whole half hours from the
// stamp to now, and the lives stop at five. The starting time goes in through the run's globals
// hook; later steps move the wall clock by hand and run a frame for the map to notice. The last
// tests cover the no-lives popup, which counts down from the same stamp.
constexpr const char* kDay = "2024-05-10T";
constexpr const char* kDayBefore = "2024-05-09T";
constexpr const char* kDayAfter = "2024-05-11T";

// Dereferences the parse result unchecked, so the text must be a complete date and time such as
// "2024-05-10T10:50:00".
std::time_t at(const std::string& when) { return *parseLocalTime(when); }

class LifeClock : public ShopFixture {
 protected:
  // The stamp's instant as the store holds it now.
  std::string storedInstant() { return h().settings().getString("StoreTimeForLife"); }
  // The stamp is stored twice, as an instant in decimal seconds and as local hour, minute and
  // second. All four keys are derived here from one instant, so a stamp whose parts disagree
  // fails.
  void expectStamp(std::time_t when, const std::string& what) {
    const LocalTime local = toLocalTime(when);
    EXPECT_EQ(storedInstant(), std::to_string((long long)when)) << what;
    EXPECT_EQ(h().settings().getInt("StoreHourForLife"), local.hour) << what;
    EXPECT_EQ(h().settings().getInt("StoreMinForLife"), local.minute) << what;
    EXPECT_EQ(h().settings().getInt("StoreSecForLife"), local.second) << what;
  }
  // The stored key, the global and the top bar must agree. The label carries a trailing slash, so
  // four lives read "4/".
  void expectLives(int lives, const std::string& what) {
    EXPECT_EQ(h().settings().getInt("TotalLife"), lives) << what;
    EXPECT_EQ(TotalLife, lives) << what;
    EXPECT_EQ(map()->livesLabel()->getString(), std::to_string(lives) + "/") << what;
  }
};

TEST_F(LifeClock, TheMapGivesALifeForEveryHalfHourSinceTheStampAndMovesItWithEachGrant) {
  struct Case {
    const char* what;
    StorePreparation stamp;
    int lives;
    std::string now;
    int livesAfter;
    std::string stampAfter;  // empty: where it was
  };
  const std::string day = kDay;
  // The rows trace whole half hours. 10:20 to 10:49 is 29 minutes and gives nothing, while 10:50
  // gives one. 09:05 to 10:40 is 95 minutes, so three lives come and the odd 5 minutes are
  // dropped, because the stamp moves to now. 22:10 to 01:20 is 190 minutes, six half hours, held
  // at five lives. A stamp later than now grants nothing and is moved back to now.
  const Case cases[] = {
      {"10:20, four lives, at 10:49", lifeStampAt(day + "10:20:00"), 4, day + "10:49:00", 4, ""},
      {"10:20, four lives, at 10:50", lifeStampAt(day + "10:20:00"), 4, day + "10:50:00", 5, day + "10:50:00"},
      {"10:50, three lives, at 11:10", lifeStampAt(day + "10:50:00"), 3, day + "11:10:00", 3, ""},
      {"10:50, three lives, at 11:20", lifeStampAt(day + "10:50:00"), 3, day + "11:20:00", 4, day + "11:20:00"},
      {"10:50, three lives, at 11:50: an hour is two", lifeStampAt(day + "10:50:00"), 3, day + "11:50:00", 5,
       day + "11:50:00"},
      {"23:40, two lives, at 00:15", lifeStampAt(kDayBefore + std::string("23:40:00")), 2, day + "00:15:00", 3,
       day + "00:15:00"},
      {"22:10, none, at 01:20", lifeStampAt(kDayBefore + std::string("22:10:00")), 0, day + "01:20:00", 5,
       day + "01:20:00"},
      {"09:05, one, at 10:40", lifeStampAt(day + "09:05:00"), 1, day + "10:40:00", 4, day + "10:40:00"},
      {"10:00, none, at 10:20 the next day", lifeStampAt(day + "10:00:00"), 0, kDayAfter + std::string("10:20:00"), 5,
       kDayAfter + std::string("10:20:00")},
      {"the clock set back an hour", lifeStampAt(day + "10:30:00"), 2, day + "09:30:00", 2, day + "09:30:00"},
      {"a stamp of 00:30 is kept", lifeStampAt(day + "00:30:00"), 3, day + "00:45:00", 3, ""},
      {"full lives, stamp 10:00, a stage lost at 10:45", lifeStampAt(day + "10:00:00"), 4, day + "10:45:00", 5,
       day + "10:45:00"},
      {"full lives leave the stamp", lifeStampAt(day + "10:00:00"), 5, day + "12:00:00", 5, ""},
      {"an older store: 23:40 without its date, at 00:15", lifeStampClock(23, 40, 0), 2, day + "00:15:00", 3,
       day + "00:15:00"},
      {"an older store: 10:50 without its date, at 10:20", lifeStampClock(10, 50, 0), 2, day + "10:20:00", 2,
       day + "10:20:00"},
      {"no stamp yet: the map stamps its opening", {}, 3, day + "00:20:00", 3, day + "00:20:00"},
  };
  for (const Case& c : cases) {
    ShopRun run;
    run.store = all({c.stamp, setInt("TotalLife", c.lives)});
    // The lambda refers to the row itself, which outlives the start of the map.
    run.globals = [&c] { wallClock().setLocal(c.now); };
    startMap(run);
    // Read before the frame that does the granting, so the rows that keep their stamp are compared
    // with what the store held until then.
    const std::string before = storedInstant();
    h().frames(1);
    expectLives(c.livesAfter, c.what);
    if (c.stampAfter.empty()) {
      EXPECT_EQ(storedInstant(), before) << c.what << ": the stamp stays";
    } else {
      expectStamp(at(c.stampAfter), c.what);
    }
    // A further second of frames shows that the grant is not repeated: the moved stamp leaves no
    // half hour due.
    h().wait(1);
    expectLives(c.livesAfter, std::string(c.what) + ", a second later");
  }
}

// Lives are granted at 11:20 and again at 11:50. Had the stamp stayed at 10:50, the half hour
// already paid would still be due on the following frames.
TEST_F(LifeClock, TheNextHalfHourCountsFromTheLastGrant) {
  ShopRun run;
  run.store = all({lifeStampAt(std::string(kDay) + "10:50:00"), setInt("TotalLife", 2)});
  run.globals = [] { wallClock().setLocal(std::string(kDay) + "11:10:00"); };
  startMap(run);
  h().frames(1);
  expectLives(2, "at 11:10");
  wallClock().advance(10 * 60);  // 11:20
  h().frames(1);
  expectLives(3, "at 11:20");
  // Ten seconds short of the half hour, to pin the boundary from below before the next step
  // reaches it.
  wallClock().advance(29 * 60 + 50);  // 11:49:50
  h().frames(1);
  expectLives(3, "at 11:49:50, not yet half an hour since 11:20");
  wallClock().advance(10);
  h().frames(1);
  expectLives(4, "at 11:50");
}

TEST_F(LifeClock, ALifeFromTheClockWritesTheStampAndTheLivesTogether) {
  ShopRun run;
  run.store = all({lifeStampAt(std::string(kDay) + "10:20:00"), setInt("TotalLife", 3)});
  run.globals = [] { wallClock().setLocal(std::string(kDay) + "10:50:00"); };
  startMap(run);
  // Cleared after the map has started, so the log holds just the writes of the frame that grants
  // the life.
  h().settings().clearWriteLog();
  h().frames(1);
  const std::vector<SettingWrite> writes = h().settings().writeLog();
  // Fatal on a mismatch, because the checks below index into the log up to position 4.
  ASSERT_EQ(writes.size(), 5u) << "one transaction";
  EXPECT_EQ(writes[0].key, "StoreHourForLife");
  EXPECT_EQ(writes[3].key, "StoreTimeForLife");
  EXPECT_EQ(writes[4], (SettingWrite{"TotalLife", SettingValue::integer(4)})) << "the stamp first, then the lives";
}

TEST_F(LifeClock, WhileTheNoLivesPopupCountsTheMapsClockStandsStill) {
  ShopRun run;
  run.store = all({lifeStampAt(std::string(kDay) + "10:00:00"), setInt("TotalLife", 3)});
  run.globals = [] { wallClock().setLocal(std::string(kDay) + "10:29:50"); };
  startMap(run);
  // Run before the popup opens, so the map's clock has already looked at 10:29:50 and found
  // nothing due.
  h().frames(1);
  tapNode(map()->livesHitArea());
  ASSERT_NE(popup(), nullptr);
  ASSERT_EQ(popup()->builtCode(), kNoLivesPopup);
  // 29 minutes 50 seconds have gone since the 10:00 stamp, which leaves 10 seconds of the half
  // hour.
  EXPECT_EQ(popup()->secondsLabel()->getString(), "10");
  wallClock().advance(40 * 60);  // 11:09:50: seventy minutes since the stamp
  h().wait(1.5);
  // Seventy minutes hold two half hours, so a running map clock would have taken three lives to
  // five; the popup's countdown takes them to four.
  expectLives(4, "the popup's countdown gives its one life; the map's clock would have given two");
}

TEST_F(LifeClock, ANoLivesPopupOpenedForARetryComesAfterTheLivesDue) {
  ShopRun run;
  run.store = all({lifeStampAt(std::string(kDay) + "10:00:00"), setInt("TotalLife", 0)});
  run.globals = [] {
    wallClock().setLocal(std::string(kDay) + "12:05:00");
    isOpenLifeAlert = true;  // as the failed popup's retry leaves it
  };
  startMap(run);
  // One frame does both steps, and their order matters: the grant has to come first, since the
  // map's clock stops once the popup is up.
  h().frames(1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kNoLivesPopup);
  expectLives(4, "four half hours since the stamp");
  // 125 minutes paid four lives and moved the stamp to 12:05, so the popup starts a full half hour
  // rather than the 25 minutes left of the old one.
  EXPECT_EQ(popup()->minutesLabel()->getString(), "30:");
}

}  // namespace
