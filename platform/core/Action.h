#pragma once
// Actions: timed changes of a node (move, scale, rotate, fade, ...) and their combinations
// (sequence, spawn, repeat), run by the action manager once per frame.
//
// Timing. Time is kept in double seconds. An action is stepped with the frame's delta and
// reports the part of it that it did not need once it finished; sequences, repeats and
// spawns hand that leftover to the next leg, so every instant step that falls due within a
// frame runs in that frame, in order. A leg reaching its end gets update(1) exactly: a move
// lands exactly on its target.
//
// Order. Actions of all nodes update in the order they were started; when two actions
// change the same property of one node in a frame, the one started later wins.
//
// Adding an action type (progress bars, frame animations, grid effects). Derive from
// IntervalAction, pass the duration to its constructor, and override:
//
//   class ProgressTo : public IntervalAction {
//    public:
//     ProgressTo(double duration, float to) : IntervalAction(duration), to_(to) {}
//     void startWithTarget(Node* target) override {
//       IntervalAction::startWithTarget(target);   // first: binds the target, resets time
//       from_ = static_cast<ProgressBar*>(target)->getPercentage();
//     }
//     void update(double t) override {             // t in [0, 1]; exactly 1 at the end
//       static_cast<ProgressBar*>(getTarget())->setPercentage(from_ + (to_ - from_) * float(t));
//     }
//    private:
//     float from_ = 0, to_;
//   };
//   // factory: return static_cast<Action*>((new ProgressTo(d, to))->autorelease());
//
// update(t) may also be called with t outside [0, 1] by an easing wrapper (easeBackIn
// dips below 0); interpolate linearly there. An instant action derives from InstantAction
// and overrides execute().

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace platform {

// True when `elapsed` has reached `target`, forgiving the rounding of summed frame steps
// and of float durations (1 µs per second of target, at least 1 µs).
bool timeReached(double elapsed, double target);

class Action : public Ref {
 public:
  // Binds the action to its target and puts it at its start. Called when a node runs the
  // action, and by a composite each time one of its legs (re)starts.
  virtual void startWithTarget(Node* target);
  // Advances by dt seconds. Returns the part of dt not needed: 0 while still running, the
  // rest of dt once the action finished during this step (all of dt for an instant action).
  virtual double step(double dt) = 0;
  // Detaches the action from its target; a stopped action does nothing more (a stopped
  // sequence runs none of its remaining legs, even within the step that stopped it).
  virtual void stop();

  bool isDone() const { return done_; }
  bool isStopped() const { return stopped_; }
  Node* getTarget() const { return target_; }
  // Seconds from start to end (repeats: legs × count; forever: infinity).
  double getDuration() const { return duration_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  void setDuration(double seconds) { duration_ = seconds; }
  void markDone() { done_ = true; }

 private:
  Node* target_ = nullptr;
  double duration_ = 0;
  bool done_ = false;
  bool stopped_ = false;
  int tag_ = kInvalidTag;
};

// An action that runs over a duration and is driven by update(t), t from 0 to 1.
class IntervalAction : public Action {
 public:
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  // Sets the target to the state at fraction t of the action (see the file comment).
  virtual void update(double t) {}
  double getElapsed() const { return elapsed_; }

 protected:
  explicit IntervalAction(double duration);

 private:
  double elapsed_ = 0;
};

// An action that does its one thing on its first step and is done at once.
class InstantAction : public Action {
 public:
  double step(double dt) override;

 protected:
  InstantAction() = default;
  virtual void execute() = 0;
};

// Runs every node's actions. One instance, owned by the scene runner.
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target (retains it until it is done or removed). An action
  // already running is left alone.
  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(const Node* target);
  // Removes the first (oldest) action of the target with the tag.
  void removeActionByTag(int tag, const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  // Every action not yet done, of every node.
  std::size_t getNumberOfRunningActions() const;

  // Steps every action of a node that is not paused, in the order the actions were started.
  // Actions started during the update first step in the next one. Targets and actions are
  // retained during the update, so a node removed in its own callback stays valid.
  void update(double dt);
  // Drops every action (tests).
  void clear();

 private:
  struct Entry;
  void compact();
  std::vector<std::unique_ptr<Entry>> entries_;
  int updating_ = 0;
};

// ---- factories ---------------------------------------------------------------------------
// Each returns a new autoreleased action; a node retains it when it runs it.
namespace act {

Action* moveTo(double duration, Vec2 position);
Action* moveBy(double duration, Vec2 delta);
Action* scaleTo(double duration, float scale);
Action* scaleTo(double duration, float scaleX, float scaleY);
Action* scaleBy(double duration, float factor);
Action* scaleBy(double duration, float factorX, float factorY);
// Rotate-to takes the shorter way round and ends exactly on the given angle.
Action* rotateTo(double duration, float degrees);
Action* rotateTo(double duration, float degreesX, float degreesY);
Action* rotateBy(double duration, float degrees);
Action* rotateBy(double duration, float degreesX, float degreesY);
Action* fadeTo(double duration, uint8_t opacity);
Action* fadeIn(double duration);   // to 255
Action* fadeOut(double duration);  // to 0
Action* tintTo(double duration, Color3B color);
Action* tintTo(double duration, uint8_t r, uint8_t g, uint8_t b);
// `jumps` hops of the given height while moving to the point / by the offset.
Action* jumpTo(double duration, Vec2 position, float height, int jumps);
Action* jumpBy(double duration, Vec2 delta, float height, int jumps);

Action* place(Vec2 position);
Action* show();
Action* hide();
Action* flipX(bool flipped);
Action* flipY(bool flipped);
// Removes the target from its parent (with cleanup by default: its actions stop).
Action* removeSelf(bool cleanup = true);
Action* delay(double duration);
Action* call(std::function<void()> function);
Action* callWithNode(std::function<void(Node*)> function);  // gets the target

// Null entries are skipped.
Action* sequence(std::initializer_list<Action*> actions);
Action* sequence(const std::vector<Action*>& actions);
// Legs run side by side; the spawn ends with its longest leg.
Action* spawn(std::initializer_list<Action*> actions);
Action* spawn(const std::vector<Action*>& actions);
// Runs the action `times` times in a row (0: done at once). Up to 4294967295.
Action* repeat(Action* action, unsigned times);
Action* repeatForever(Action* action);
// Easing curves around an interval action (move, scale, rotate, fade, tint, jump, delay,
// or a drawing helper's own). Around a sequence, spawn or repeat the action runs unchanged.
Action* easeBackIn(Action* action);
Action* easeIn(Action* action, float rate);
Action* easeOut(Action* action, float rate);
Action* easeInOut(Action* action, float rate);
// Plays the action `rate` times as fast.
Action* speed(Action* action, float rate);

}  // namespace act
}  // namespace platform
