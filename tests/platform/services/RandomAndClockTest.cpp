/*
 * Checks the random generator, the game clock, the wall clock and the queue of tasks for the game
 * thread. All of these are process-wide state that outlives a test, so the tests seed, set, reset
 * or drain them before relying on them, and the wall-clock fixture also puts the time zone back.
 * Time is moved by hand in frame steps, which makes the expected readings exact; only the
 * real-time mode needs a tolerance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "platform/clock/GameClock.h"
#include "platform/clock/WallClock.h"
#include "platform/host/GameThread.h"
#include "platform/random/Random.h"

namespace {

// Mixes three kinds of draw, 150 values in all, so that one comparison shows that the seed governs
// each of them.
std::vector<double> drawSequence() {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(platform::cRandom());
    out.push_back(platform::randomInt(-3, 9));
    out.push_back(platform::randomFloat(2.0f, 4.0f));
  }
  return out;
}

TEST(Random, ASeedRepeatsTheSequence) {
  platform::seedRandom(42);
  auto first = drawSequence();
  platform::seedRandom(42);
  EXPECT_EQ(drawSequence(), first);
  platform::seedRandom(43);
  EXPECT_NE(drawSequence(), first);
}

TEST(Random, ValuesStayInTheirRanges) {
  platform::seedRandom(7);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    int r = platform::cRandom();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, platform::kRandomMax);
    int k = platform::randomInt(0, 6);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 6);
    // Each of the seven values should turn up about 2857 times in 20000 draws, so a missing one
    // means that an end of the range is left out.
    seen.insert(k);
    float f = platform::randomFloat(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    // The float ranges exclude their upper end, unlike the integer range above.
    ASSERT_LT(f, 1.0f);
    float u = platform::random01();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
  EXPECT_EQ(seen.size(), 7u);  // both ends included
  EXPECT_EQ(platform::randomInt(5, 5), 5);
  // Bounds given in reverse are accepted and still yield a value between them.
  int swapped = platform::randomInt(9, 7);
  EXPECT_TRUE(swapped >= 7 && swapped <= 9);
  EXPECT_EQ(platform::randomFloat(3.0f, 3.0f), 3.0f);
  // INT_MAX - INT_MIN does not fit in an int, so the width of the range needs a wider or unsigned
  // type.
  platform::randomInt(INT_MIN, INT_MAX);  // the widest range must not overflow
}

TEST(GameClock, AdvancesByFrameStepsOnly) {
  platform::resetGameClock();
  platform::advanceGameClock(1.0 / 60);
  platform::advanceGameClock(0.5);
  platform::advanceGameClock(-1);  // ignored
  EXPECT_DOUBLE_EQ(platform::gameSeconds(), 1.0 / 60 + 0.5);
  platform::resetGameClock();
  EXPECT_EQ(platform::gameSeconds(), 0.0);
}

class WallClockTest : public ::testing::Test {
 protected:
  WallClockTest() {
    const char* tz = std::getenv("TZ");
    // The value is copied before setenv, which may invalidate the pointer from getenv. The flag
    // tells an unset variable from an empty one, so that the destructor restores the right state.
    if (tz) savedTz_ = tz;
    hadTz_ = tz != nullptr;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  ~WallClockTest() override {
    if (hadTz_) ::setenv("TZ", savedTz_.c_str(), 1); else ::unsetenv("TZ");
    ::tzset();
    platform::wallClock().setMode(platform::WallClock::Mode::RealTime);
    platform::wallClock().set(std::time(nullptr));
  }
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST_F(WallClockTest, ParsesOnlyWholeValidLocalTimes) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"2024-03-05T10:20:30", true}, {"2024-02-29T23:59:59", true}, {"2023-02-29T00:00:00", false},
      {"2024-13-01T00:00:00", false}, {"2024-04-31T00:00:00", false}, {"2024-01-01T24:00:00", false},
      {"2024-01-01T00:60:00", false}, {"2024-01-01 00:00:00", false}, {"2024-01-01T00:00:00Z", false},
      {"2024-1-01T00:00:00", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::parseLocalTime(c.text).has_value(), c.valid) << c.text;
  EXPECT_EQ(platform::formatLocalTime(*platform::parseLocalTime("2024-02-29T23:59:59")), "2024-02-29T23:59:59");
}

TEST_F(WallClockTest, HeadlessClockMovesWithTheGameClockAndTheHarness) {
  auto& clock = platform::wallClock();
  clock.setMode(platform::WallClock::Mode::FollowsGameClock);
  ASSERT_TRUE(clock.setLocal("2024-03-31T23:59:30"));
  EXPECT_FALSE(clock.setLocal("yesterday"));
  // Read after the refused text on purpose: a failed setLocal() must leave the earlier time in
  // place.
  platform::LocalTime t = clock.localNow();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 31);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 30);
  EXPECT_EQ(t.tm.tm_mday, 31);

  // 23:59:30 plus 45 s crosses midnight and the end of the month. Four frames of 0.5 s then add 2
  // s, and going back an hour returns to 23:00:17 on the 31st.
  clock.advance(45);  // clock advance 45
  EXPECT_EQ(platform::formatLocalTime(clock.now()), "2024-04-01T00:00:15");
  for (int frame = 0; frame < 4; ++frame) platform::advanceGameClock(0.5);
  EXPECT_EQ(platform::formatLocalTime(clock.now()), "2024-04-01T00:00:17");
  clock.advance(-3600);
  EXPECT_EQ(clock.localNow().hour, 23);
  EXPECT_EQ(clock.localNow().day, 31);
}

TEST_F(WallClockTest, HeadlessSecondsTickOnTheFrameTheyAreDue) {
  auto& clock = platform::wallClock();
  clock.setMode(platform::WallClock::Mode::FollowsGameClock);
  ASSERT_TRUE(clock.setLocal("2024-03-01T08:30:00"));
  const std::time_t start = clock.now();
  // Two hours of 1/60 s frames: every reading is the whole seconds that have passed, so each
  // second shows on its 60th frame, never a frame late or early.
  int wrong = 0;
  std::string first;
  for (int frame = 1; frame <= 2 * 3600 * 60; ++frame) {
    // 1/60 has no exact binary form, so a plain sum drifts over these 432000 frames; the clock
    // must still turn on the exact frame. Integer division gives the expected second: frame 59
    // yields 0 and frame 60 yields 1.
    platform::advanceGameClock(1.0 / 60);
    const std::time_t expected = start + frame / 60;
    if (clock.now() != expected && wrong++ == 0) {
      first = "frame " + std::to_string(frame) + ": " + platform::formatLocalTime(clock.now());
    }
  }
  EXPECT_EQ(wrong, 0) << "first at " << first;
  // Fractions carry over between calls: 0.25 and 0.75 make one whole second. Taking 0.5 away
  // leaves 7200.5 s, which reads as 7200.
  clock.advance(0.25);
  clock.advance(0.75);
  EXPECT_EQ(clock.now(), start + 2 * 3600 + 1);
  clock.advance(-0.5);
  EXPECT_EQ(clock.now(), start + 2 * 3600);
  platform::resetGameClock();
}

TEST_F(WallClockTest, WindowClockIgnoresTheGameClockButKeepsItsOffset) {
  auto& clock = platform::wallClock();
  clock.setMode(platform::WallClock::Mode::RealTime);
  const std::time_t start = *platform::parseLocalTime("2030-06-01T12:00:00");
  clock.set(start);
  platform::advanceGameClock(3600);
  clock.advance(60);
  // Real time passes too, but by far less than the hour the game clock moved.
  EXPECT_GE(clock.now(), start + 60);
  // Had the clock followed the game's 3600 s, it would read at least start + 3660 and fail here.
  EXPECT_LT(clock.now(), start + 600);
  // Switching modes keeps the reading.
  clock.setMode(platform::WallClock::Mode::FollowsGameClock);
  EXPECT_GE(clock.now(), start + 60);
  EXPECT_LT(clock.now(), start + 600);
  platform::resetGameClock();
}

TEST(GameThreadQueue, TasksRunInOrderOnTheDrainingThreadOnlyWhenDrained) {
  platform::drainGameThreadQueue();
  std::vector<int> order;
  std::thread producer([&order] {
    for (int i = 0; i < 3; ++i) platform::runOnGameThread([&order, i] { order.push_back(i); });
  });
  producer.join();
  EXPECT_TRUE(order.empty());
  // A task queued while draining waits for the next drain.
  platform::runOnGameThread([&order] {
    order.push_back(3);
    platform::runOnGameThread([&order] { order.push_back(4); });
  });
  // Three tasks from the producer and the one queued here make four; the nested task is counted by
  // the next drain.
  EXPECT_EQ(platform::drainGameThreadQueue(), 4u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(platform::isGameThread());
  EXPECT_EQ(platform::drainGameThreadQueue(), 1u);
  EXPECT_EQ(order.back(), 4);
}

}  // namespace
