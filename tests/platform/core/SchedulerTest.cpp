// Schedules: catch-up, order, re-arming, scheduling during a frame, removal while iterating.

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/Scheduler.h"

namespace coretest {
namespace {

// Drives the scheduler through two bare nodes and counts or logs the callbacks as frames are
// stepped. The nodes are retained in SetUp because create() returns them autoreleased and the
// first frame would free them; TearDown gives them up before the base class resets the runner. Log
// entries have the form label@frame, so one comparison covers both order and timing.
class SchedulerTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    a = Node::create();
    b = Node::create();
    a->retain();
    b->retain();
  }
  void TearDown() override {
    a->release();
    b->release();
    CoreTest::TearDown();
  }
  Node* a = nullptr;
  Node* b = nullptr;
  std::vector<std::string> log;
  ScheduleCallback note(const std::string& what) {
    return [this, what](float) { log.push_back(what + "@" + std::to_string(runner().getFrameCount())); };
  }
};

TEST_F(SchedulerTest, CallsCatchUpWithTheTimeThatPassed) {
  struct Case {
    const char* name;
    // An interval of 0 means once per frame. The repeat value counts the calls after the first, so
    // 2 gives 3 calls and 3 gives 4, after which the key is no longer scheduled.
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    int calls;
    bool stillScheduled;
  } cases[] = {
      {"every frame", 0, kRepeatForever, 0, 60, 60, true},
      {"0.01 s: 100 per second", 0.01f, kRepeatForever, 0, 60, 100, true},
      {"0.01 s over 5 s", 0.01f, kRepeatForever, 0, 300, 500, true},
      {"one frame", float(kFrame), kRepeatForever, 0, 60, 60, true},
      {"half a second", 0.5f, kRepeatForever, 0, 59, 1, true},
      {"after a 1 s delay, 3 calls 0.25 s apart", 0.25f, 2, 1, 120, 3, false},
      {"the delay alone", 0.25f, 2, 1, 59, 0, true},
      {"every frame, 4 calls", 0, 3, 0, 10, 4, false},
  };
  // At 0.01 s a frame of 1/60 s owes more than one call, so some frames call twice: 60 frames make
  // 100 calls and 300 make exactly 500, without drift.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    a->schedule([&](float) { ++calls; }, c.interval, c.repeat, c.delay, "k");
    frames(c.frames);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(a->isScheduled("k"), c.stillScheduled);
    // Frees the key for the next case, which would otherwise only re-arm it, and drops a callback
    // that refers to the local counter.
    a->unscheduleAllCallbacks();
  }
}

TEST_F(SchedulerTest, OneShotAfterItsDelay) {
  a->scheduleOnce(note("once"), 0.5f, "once");
  frames(29);
  EXPECT_TRUE(log.empty());
  // Running on to frame 60 shows that the callback does not repeat.
  frames(31);
  EXPECT_EQ(log, (std::vector<std::string>{"once@30"}));
  EXPECT_FALSE(a->isScheduled("once"));
}

TEST_F(SchedulerTest, TargetsRunInTheOrderTheyFirstScheduled) {
  a->schedule(note("screen.check"), "check");
  b->schedule(note("popup.check"), "check");
  // Callbacks are grouped by target: a came first, so even its key added after b's runs ahead of
  // b.
  a->schedule(note("screen.other"), "other");
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"screen.check@1", "screen.other@1", "popup.check@1"}));
}

TEST_F(SchedulerTest, SchedulingAnArmedKeyReArmsIt) {
  int calls = 0;
  a->schedule([&](float) { ++calls; }, 1.0f, "k");
  frames(30);
  // A second schedule of the key neither adds a callback nor restarts its phase.
  a->schedule([&](float) { calls += 100; }, 1.0f, "k");
  frames(30);
  EXPECT_EQ(calls, 1);
  // A new interval applies from the phase the timer is in.
  frames(10);
  // The timer last fired at frame 60 and is now 10 frames into its phase. Half a second is 30
  // frames, so it fires at frame 90: not after 19 more frames, but after 20.
  a->schedule([](float) {}, 0.5f, "k");
  frames(19);
  EXPECT_EQ(calls, 1);
  frames(1);
  // The count rises by one although the new callback is empty, so the original callback is still
  // the one being called.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(runner().getScheduler().count(), 1u);
}

TEST_F(SchedulerTest, ScheduledDuringAFrameFirstFiresInALaterFrame) {
  // From inside another callback.
  a->scheduleOnce(
      [&](float) {
        // Armed while frame 1 is iterating; firing in that same frame would log @1 instead of @2.
        b->scheduleOnce(note("from a callback"), 0, "late");
        b->schedule(note("per frame"), "every");
      },
      0, "first");
  // From the input phase of a frame.
  runner().setInputPhase([&] {
    // Armed while the frame count reads 3, the one-shot is not called until it reads 4.
    if (runner().getFrameCount() == 3) a->scheduleOnce(note("from input"), 0, "input");
  });
  frames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"from a callback@2", "per frame@2", "per frame@3", "per frame@4",
                                           "from input@4"}));
}

TEST_F(SchedulerTest, UnschedulingWhileIteratingIsSafe) {
  bool destroyed = false;
  RefPtr<Node> holder(Node::create());
  Watched* doomed = Watched::create(&destroyed);
  holder->addChild(doomed);

  a->schedule(
      [&](float) {
        log.push_back("a");
        a->unschedule("self");  // itself
        b->unschedule("b");     // a later one of this frame
        holder->removeAllChildren();  // destroys a node whose callback is still to come
      },
      "self");
  // b and doomed schedule after a, so both callbacks are still ahead in the pass when a's callback
  // removes them.
  b->schedule(note("b"), "b");
  doomed->schedule(note("doomed"), "d");
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(runner().getScheduler().count(), 0u);
}

TEST_F(SchedulerTest, ACallbackMayScheduleItsOwnKeyAgain) {
  int calls = 0;
  std::function<void(float)> again = [&](float) {
    ++calls;
    // The one-shot arms its own key while it is still being called, and finishing the call must
    // not wipe the new entry. Each round takes 6 frames, so 60 frames give 10 calls.
    a->scheduleOnce(again, 0.1f, "again");
  };
  a->scheduleOnce(again, 0.1f, "again");
  frames(60);
  EXPECT_EQ(calls, 10);
}

TEST_F(SchedulerTest, PausedNodesKeepTheirPhase) {
  int calls = 0;
  a->schedule([&](float) { ++calls; }, 0.5f, "k");
  frames(20);
  a->pause();
  frames(100);
  EXPECT_EQ(calls, 0);
  a->resume();
  // The timer had run 20 of its 30 frames before the pause. Nine more are not enough and the tenth
  // fires it, so the 100 paused frames count for nothing.
  frames(9);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace coretest
