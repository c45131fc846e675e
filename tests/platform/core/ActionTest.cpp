// Action timing and chaining on the fixed 1/60 s frame.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"

namespace coretest {
namespace {

// Runs actions on a bare node and checks the exact frame on which each one ends, fires its
// callbacks or lets go of its node. Each test starts actions with `runAction`, steps time with
// `frames(n)`, then reads the node's state, its running-action count or `log`. At 60 frames a
// second, a 0.5 s action is due on frame 30, so many tests look one frame early and again on the
// due frame. The fixture holds its own reference to `node`, which must be released before the base
// teardown.
class ActionTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    node = Node::create();
    node->retain();
  }
  void TearDown() override {
    node->release();
    CoreTest::TearDown();
  }
  Node* node = nullptr;
  std::vector<std::string> log;
  // Builds an instant action that logs its label with the frame it ran on, so "a" on frame 30
  // becomes "a@30". One string thus proves both order and timing. `what` is captured by copy
  // because the action runs long after the reference passed in may have gone.
  Action* note(const std::string& what) {
    return act::call([this, what] { log.push_back(what + "@" + std::to_string(runner().getFrameCount())); });
  }
};

// ---- ends exactly, on the frame it is due ----------------------------------------------------

struct EndCase {
  const char* name;
  // Expected from `getDuration()`, in seconds. `frames` is this times 60, but at least 1: 0.25 s
  // gives 15, and 0 s still needs one frame.
  double duration;
  int frames;  // frames after which the action is done
  // A factory rather than a ready action, so that each action is created only after the loop has
  // reset the node.
  std::function<Action*()> make;
  std::function<bool(Node*)> atEnd;  // plain equality on the final value
};

// Each case is checked twice: still running one frame before it is due, then finished with its
// exact final value on the due frame. The 0.1f case matters because the float widens to slightly
// more than 0.1, yet must still end on frame 6 and not slip to frame 7. With speed 2, a 1 s move
// must report 0.5 s and end on frame 30.
TEST_F(ActionTest, IntervalActionsEndExactlyOnTheirFrame) {
  const Vec2 target(123.456f, -78.9f);
  const std::vector<EndCase> cases = {
      {"moveTo 1 s", 1.0, 60, [&] { return act::moveTo(1.0, target); },
       [&](Node* n) { return n->getPosition() == target; }},
      {"moveTo 0.25 s", 0.25, 15, [&] { return act::moveTo(0.25, target); },
       [&](Node* n) { return n->getPosition() == target; }},
      {"moveTo 0.1 s (float duration)", 0.1f, 6, [&] { return act::moveTo(0.1f, target); },
       [&](Node* n) { return n->getPosition() == target; }},
      {"moveTo 0 s", 0.0, 1, [&] { return act::moveTo(0, target); },
       [&](Node* n) { return n->getPosition() == target; }},
      {"moveBy 2.5 s", 2.5, 150, [] { return act::moveBy(2.5, Vec2(10.1f, 0.3f)); },
       [](Node* n) { return n->getPosition() == Vec2(5, 5) + Vec2(10.1f, 0.3f); }},
      {"scaleTo x/y", 0.5, 30, [] { return act::scaleTo(0.5, 0.95f, 1.05f); },
       [](Node* n) { return n->getScaleX() == 0.95f && n->getScaleY() == 1.05f; }},
      {"scaleBy", 0.5, 30, [] { return act::scaleBy(0.5, 3.0f); },
       [](Node* n) { return n->getScaleX() == 6.0f && n->getScaleY() == 6.0f; }},
      {"rotateBy", 1.0 / 3, 20, [] { return act::rotateBy(1.0 / 3, 33.3f); },
       [](Node* n) { return n->getRotation() == 10.0f + 33.3f; }},
      {"rotateTo 0 s", 0.0, 1, [] { return act::rotateTo(0, -90); }, [](Node* n) { return n->getRotation() == -90; }},
      {"rotateTo x/y", 0.2, 12, [] { return act::rotateTo(0.2, 30.5f, -12.25f); },
       [](Node* n) { return n->getRotationX() == 30.5f && n->getRotationY() == -12.25f; }},
      {"fadeTo", 0.3, 18, [] { return act::fadeTo(0.3, 77); }, [](Node* n) { return n->getOpacity() == 77; }},
      {"fadeTo 254 is not 255", 0.5, 30, [] { return act::fadeTo(0.5, 254); },
       [](Node* n) { return n->getOpacity() == 254; }},
      {"fadeOut", 0.3, 18, [] { return act::fadeOut(0.3); }, [](Node* n) { return n->getOpacity() == 0; }},
      {"tintTo", 0.5, 30, [] { return act::tintTo(0.5, 10, 20, 30); },
       [](Node* n) { return n->getColor() == Color3B{10, 20, 30}; }},
      {"jumpTo", 0.5, 30, [&] { return act::jumpTo(0.5, target, 40, 3); },
       [&](Node* n) { return n->getPosition() == target; }},
      {"jumpBy", 0.5, 30, [] { return act::jumpBy(0.5, Vec2(7, 0), 40, 2); },
       [](Node* n) { return n->getPosition() == Vec2(12, 5); }},
      {"jump in place", 0.4, 24, [] { return act::jumpBy(0.4, Vec2(0, 0), 30, 1); },
       [](Node* n) { return n->getPosition() == Vec2(5, 5); }},
      {"easeBackIn around a move", 1.0, 60, [&] { return act::easeBackIn(act::moveTo(1.0, target)); },
       [&](Node* n) { return n->getPosition() == target; }},
      {"speed 2 around a 1 s move", 0.5, 30, [&] { return act::speed(act::moveTo(1.0, target), 2); },
       [&](Node* n) { return n->getPosition() == target; }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The relative cases depend on these start values: `scaleBy` 3 from 2 ends at 6, `rotateBy`
    // 33.3 starts from 10, and `jumpBy` (7, 0) goes from (5, 5) to (12, 5). Change one and the
    // matching `atEnd` must change too.
    node->stopAllActions();
    node->setPosition(5, 5);
    node->setScale(2);
    node->setRotation(10);
    node->setOpacity(200);
    RefPtr<Action> a(node->runAction(c.make()));
    EXPECT_DOUBLE_EQ(a->getDuration(), c.duration);
    // For a zero-length action this steps no frames, so the checks below also show that
    // `runAction` alone doesn't finish it.
    frames(c.frames - 1);
    EXPECT_FALSE(a->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_TRUE(c.atEnd(node));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

// The turn is reduced to at most half a circle before it is run. From 350 to 10 the plain
// difference is -340, which becomes +20, so halfway is 360. From 720 to 90, -630 becomes +90, so
// halfway is 765.
TEST_F(ActionTest, RotateToTakesTheShorterWay) {
  struct Case {
    float from, to, halfway;
  } cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {-170, 170, -180}, {720, 90, 765}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    node->setRotation(c.from);
    node->runAction(act::rotateTo(1.0, c.to));
    frames(30);
    EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3);
    frames(30);
    // The rotation must read as the requested angle, not an equivalent one: 350 turned by +20
    // reaches 370 but has to end as 10.
    EXPECT_EQ(node->getRotation(), c.to);
  }
}

TEST_F(ActionTest, EaseBackInFirstPullsBack) {
  node->setPosition(0, 0);
  node->runAction(act::easeBackIn(act::moveTo(1.0, Vec2(100, 0))));
  // A quarter of the way through, the eased progress is still below zero, which puts x on the far
  // side of the start.
  frames(15);
  EXPECT_LT(node->getPositionX(), 0);  // backs away before it goes
}

// ---- chaining ------------------------------------------------------------------------------

TEST_F(ActionTest, InstantStepsDueInOneFrameRunInThatFrameInOrder) {
  node->runAction(act::sequence({act::delay(0.5), note("a"), act::place(Vec2(9, 9)), note("b"), act::delay(0),
                                 act::callWithNode([this](Node* n) {
                                   // Logs "c" only if `place` has already moved the node, so it
                                   // checks the order of effects as well as of calls. It follows
                                   // `delay(0)`, which must not cost a frame of its own.
                                   log.push_back(n == node && n->getPosition() == Vec2(9, 9) ? "c" : "wrong");
                                 })}));
  frames(29);
  EXPECT_TRUE(log.empty());
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@30", "c"}));
}

TEST_F(ActionTest, LeftoverTimeCarriesThroughASequence) {
  // Four half-frame legs take two frames, not four.
  node->runAction(act::sequence({act::delay(kFrame / 2), act::delay(kFrame / 2), act::delay(kFrame / 2),
                                 act::delay(kFrame / 2), note("end")}));
  // A move ending mid-frame hands the rest of the frame to the next move.
  Node* other = Node::create();
  node->addChild(other);
  other->runAction(act::sequence({act::moveTo(kFrame * 1.5, Vec2(30, 0)), act::moveBy(kFrame, Vec2(0, 60))}));
  frames(2);
  // Four halves of a frame add up to two, so the call is due on frame 2. If each leg were rounded
  // up to a whole frame, it would come on frame 4.
  EXPECT_EQ(log, (std::vector<std::string>{"end@2"}));
  EXPECT_EQ(other->getPositionX(), 30);
  EXPECT_NEAR(other->getPositionY(), 30, 1e-3);  // half of the second move
}

TEST_F(ActionTest, SpawnEndsWithItsLongestLeg) {
  node->setPosition(0, 0);
  // The legs start together and the duration is the longest of 0.5, 1.0 and 0. The instant leg
  // fires on frame 1, and the finished move stays at x = 50 while the fade runs on.
  Action* spawn = node->runAction(act::spawn({act::moveTo(0.5, Vec2(50, 0)), act::fadeTo(1.0, 0), note("now")}));
  EXPECT_DOUBLE_EQ(spawn->getDuration(), 1.0);
  frames(30);
  EXPECT_EQ(node->getPositionX(), 50);
  EXPECT_EQ(log, (std::vector<std::string>{"now@1"}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(30);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceCountsAsOneRunningActionUntilItsLastStep) {
  std::vector<std::size_t> seen;
  // Counts from inside the last step, where the sequence must still be listed as running. It drops
  // out only once that step has returned.
  node->runAction(act::sequence({act::moveBy(0.25, Vec2(1, 0)), act::delay(0.25), act::call([&] {
                                   seen.push_back(node->getNumberOfRunningActions());
                                 })}));
  node->runAction(act::delay(0.1));
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  // The 0.1 s delay ends on frame 6, leaving just the sequence. The next 19 frames reach frame 29,
  // one short of its 0.5 s.
  frames(10);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(19);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(1);
  EXPECT_EQ(seen, (std::vector<std::size_t>{1}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TheMoveStartedLaterWinsWhileBothRun) {
  node->setPosition(0, 0);
  node->runAction(act::moveTo(1.0, Vec2(100, 0)));
  node->runAction(act::moveTo(1.0, Vec2(0, 100)));
  // Both moves write the whole position every frame, in the order they were started. Halfway, the
  // first sets (50, 0) and the second overwrites it with (0, 50), so x reads 0 and the two aren't
  // blended.
  frames(30);
  EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
  EXPECT_NEAR(node->getPositionY(), 50, 1e-4);
  frames(30);
  EXPECT_EQ(node->getPosition(), Vec2(0, 100));
}

TEST_F(ActionTest, StopAllActionsDropsPendingCalls) {
  node->runAction(act::sequence({act::delay(0.5), note("late")}));
  // A sequence that stops its own node's actions runs none of its remaining steps, even
  // those due in the same frame.
  node->runAction(act::sequence({note("first"), act::call([this] { node->stopAllActions(); }), note("never")}));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first@1"}));
  // Goes well past frame 30, when "late" would have fired had its sequence survived.
  frames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"first@1"}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Covers the ends of the count range. Zero rounds finish without calling the leg, and instant
// rounds all run in a single frame. At the largest 32-bit count, adding one would wrap to 0 and
// end the repeat early, so it must still be running after 100 rounds.
TEST_F(ActionTest, RepeatCounts) {
  struct Case {
    const char* name;
    unsigned times;
    double legDuration;
    int frames;
    int calls;
    bool done;
  } cases[] = {
      {"zero times: done at once", 0, 0.5, 1, 0, true},
      {"instant leg five times: all in one frame", 5, 0, 1, 5, true},
      {"three half-second rounds", 3, 0.5, 90, 3, true},
      {"three half-second rounds, one frame short", 3, 0.5, 89, 2, false},
      {"2^32 - 1 rounds: no wrap-around", 4294967295u, kFrame, 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    Action* leg = c.legDuration > 0 ? act::sequence({act::delay(c.legDuration), act::call([&] { ++calls; })})
                                    : act::call([&] { ++calls; });
    RefPtr<Action> r(node->runAction(act::repeat(leg, c.times)));  // kept to look at it once done
    EXPECT_DOUBLE_EQ(r->getDuration(), double(c.times) * c.legDuration);
    frames(c.frames);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(r->isDone(), c.done);
    // The unfinished repeats hold a reference to this round's `calls`, so they have to be stopped
    // before it goes out of scope.
    node->stopAllActions();
  }
}

// An endless repeat of a zero-length leg never uses up the frame's time, so it is held to one
// round per frame. A finite repeat of an instant leg instead runs all its rounds at once.
TEST_F(ActionTest, RepeatForeverOfInstantStepsRunsOncePerFrame) {
  int calls = 0;
  node->runAction(act::repeatForever(act::call([&] { ++calls; })));
  frames(3);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, ActionsByTag) {
  Action* a = act::delay(1);
  a->setTag(7);
  node->runAction(a);
  node->runAction(act::delay(1));
  EXPECT_EQ(node->getActionByTag(7), a);
  EXPECT_EQ(node->getActionByTag(8), nullptr);
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  // Only the tagged delay was stopped. The lookups work without stepping a frame, so starting and
  // stopping show at once.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ShowHideFlipPlace) {
  node->runAction(act::sequence({act::hide(), act::flipX(true), act::flipY(true), act::place(Vec2(3, 4))}));
  frames(1);
  EXPECT_FALSE(node->isVisible());
  EXPECT_TRUE(node->isFlippedX());
  EXPECT_TRUE(node->isFlippedY());
  EXPECT_EQ(node->getPosition(), Vec2(3, 4));
  node->runAction(act::show());
  frames(1);
  EXPECT_TRUE(node->isVisible());
}

// ---- lifetime ------------------------------------------------------------------------------

TEST_F(ActionTest, NodeRemovedInItsOwnCallbackStaysValidUntilTheUpdateReturns) {
  bool destroyed = false;
  Watched* child = Watched::create(&destroyed);
  node->addChild(child);
  // Removal with `false` leaves the child's actions in place, so the next step still runs in the
  // same frame with the same node. The child is destroyed only later, by the time `frames`
  // returns.
  child->runAction(act::sequence({act::delay(0.1), act::callWithNode([&](Node* self) {
                                    self->removeFromParent(false);  // the parent held the last reference
                                    EXPECT_FALSE(destroyed);
                                    self->setPosition(1, 2);  // still a live node
                                    log.push_back("removed");
                                  }),
                                  act::callWithNode([&](Node* self) { log.push_back(self == child ? "next" : "?"); })}));
  frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"removed", "next"}));
  EXPECT_TRUE(destroyed);
  // Asked of the manager because the child, whose own count would otherwise be read, no longer
  // exists.
  EXPECT_EQ(runner().getActionManager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfEndsTheSequence) {
  bool destroyed = false;
  Watched* child = Watched::create(&destroyed);
  node->addChild(child);
  // Unlike `removeFromParent(false)` in the test above, `removeSelf` also cuts off the steps after
  // it. The delay of 0.05 s puts the removal on frame 3.
  child->runAction(act::sequence({act::delay(0.05), act::removeSelf(), note("after removal")}));
  frames(3);
  EXPECT_EQ(node->getChildrenCount(), 0u);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(log.empty());
}

TEST_F(ActionTest, ActionStartedDuringTheActionUpdateStartsNextFrame) {
  Node* other = Node::create();
  node->addChild(other);
  // The new move lasts exactly one frame. If it were updated in the frame that started it, x would
  // already be 10 after the first step, not 0.
  node->runAction(act::call([&] { other->runAction(act::moveBy(kFrame, Vec2(10, 0))); }));
  frames(1);
  EXPECT_EQ(other->getPositionX(), 0);
  frames(1);
  EXPECT_EQ(other->getPositionX(), 10);
}

}  // namespace
}  // namespace coretest
