/*
 * Changes nodes over time by giving each action the frame's seconds and getting back those it did
 * not use. ActionManager::update() steps the running actions; interval actions turn elapsed time
 * into a fraction for update(), instant ones act at once, and composites hand time to their legs.
 * Passing on the leftover keeps chained legs on schedule when a frame overruns one of them.
 * startWithTarget() must precede step(), because it captures the node's starting values. A
 * callback may stop its own action in mid-step, so composites test isStopped() after stepping a
 * leg.
 */
#include "platform/core/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/log/Log.h"

namespace platform {

// The tolerance is a microsecond up to a target of one second and grows with the target beyond
// that: 2e-6 for 2 s. Without it, summed frame times that fall just short would cost an extra
// frame.
bool timeReached(double elapsed, double target) {
  return elapsed >= target - 1e-6 * std::max(1.0, std::fabs(target));
}

// ---- base classes --------------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
  // Clearing both flags makes a finished or stopped action runnable again, which Repeat relies on
  // for each round.
  target_ = target;
  done_ = false;
  stopped_ = false;
}

void Action::stop() {
  stopped_ = true;
  // From here getTarget() is null, which is why the update() methods test it before touching the
  // node.
  target_ = nullptr;
}

IntervalAction::IntervalAction(double duration) {
  // A negative, infinite or NaN duration becomes 0, and such an action finishes on its first step.
  setDuration(std::isfinite(duration) && duration > 0 ? duration : 0);
}

void IntervalAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

// Returns the part of dt left after the end. With a duration of 1 s, 0.9 s elapsed and a step of
// 0.3 s, it returns 0.2 s for the next leg to use.
double IntervalAction::step(double dt) {
  if (isDone() || isStopped()) return dt;
  elapsed_ += dt;
  double duration = getDuration();
  // The zero test also keeps the division below from dividing by zero.
  if (duration <= 0 || timeReached(elapsed_, duration)) {
    markDone();
    update(1.0);
    // The tolerance can end the action slightly early, which would make this difference negative.
    return std::max(0.0, elapsed_ - duration);
  }
  update(elapsed_ / duration);
  return 0;
}

double InstantAction::step(double dt) {
  // This test also protects execute(): several subclasses use the target there without a null
  // check, and stop() clears it.
  if (isDone() || isStopped()) return dt;
  // Marked before executing, so that code called from execute() already sees the action as done.
  markDone();
  execute();
  // An instant action uses no time, so the whole step goes to whatever follows.
  return dt;
}

namespace {

// The caller gets no reference of its own to release. Whatever keeps the action, such as a
// composite or the manager's entry, holds it in a RefPtr.
template <class T, class... Args>
Action* make(Args&&... args) {
  T* action = new T(std::forward<Args>(args)...);
  action->autorelease();
  return action;
}

// Returning the end value itself avoids a rounding error in the final position or scale. A
// negative t is let through, because easeBackIn needs it to overshoot.
float lerp(float from, float to, double t) { return t >= 1.0 ? to : float(from + (to - from) * t); }

uint8_t lerpByte(uint8_t from, uint8_t to, double t) {
  if (t >= 1.0) return to;
  double v = std::round(from + (double(to) - from) * t);
  // An eased t can be negative: easeBackIn gives about -0.088 at half time, so a fade from 0 to
  // 255 computes -22 and is held at 0.
  return uint8_t(std::clamp(v, 0.0, 255.0));
}

// ---- interval actions ----------------------------------------------------------------------

class MoveBy : public IntervalAction {
 public:
  MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
  // The start is read when the action begins, not when it is built, so in a sequence the move
  // continues from where the previous leg left the node, and each round of a repeat moves it
  // further.
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
  }
  void update(double t) override {
    if (!getTarget()) return;
    // The position is computed from the start each time, not added to the current one. Other
    // changes made to the position meanwhile are overwritten, and two moves running on one node do
    // not add up.
    getTarget()->setPosition(t >= 1.0 ? end_ : Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
  }

 protected:
  Vec2 delta_, start_, end_;
};

class MoveTo : public MoveBy {
 public:
  MoveTo(double duration, Vec2 position) : MoveBy(duration, Vec2()), position_(position) {}
  void startWithTarget(Node* target) override {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which sets end_ to the start plus a zero delta.
    end_ = position_;
  }

 private:
  Vec2 position_;
};

class ScaleTo : public IntervalAction {
 public:
  ScaleTo(double duration, float sx, float sy, bool relative)
      : IntervalAction(duration), x_(sx), y_(sy), relative_(relative) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // A relative scale multiplies the scale found at the start: factor 2 on a node at 0.5 ends at
    // 1, and a second run ends at 2.
    endX_ = relative_ ? startX_ * x_ : x_;
    endY_ = relative_ ? startY_ * y_ : y_;
  }
  void update(double t) override {
    if (getTarget()) getTarget()->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
  }

 private:
  float x_, y_;
  bool relative_;
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// The shorter signed way from `from` to `to`, in (-180, 180].
float shorterWay(float from, float to) {
  // From 350 to 10 the difference is -340, which becomes +20, so the node turns 20 degrees forward
  // and not 340 back.
  double diff = std::fmod(double(to) - from, 360.0);
  if (diff > 180) diff -= 360;
  if (diff <= -180) diff += 360;
  return float(diff);
}

class RotateTo : public IntervalAction {
 public:
  RotateTo(double duration, float x, float y, bool relative)
      : IntervalAction(duration), x_(x), y_(y), relative_(relative) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    startX_ = target->getRotationX();
    startY_ = target->getRotationY();
    // A relative turn keeps its full angle, so 720 makes two whole turns; an absolute one takes
    // the shorter way on each axis.
    if (relative_) {
      endX_ = startX_ + x_;
      endY_ = startY_ + y_;
      diffX_ = x_;
      diffY_ = y_;
    } else {
      endX_ = x_;
      endY_ = y_;
      diffX_ = shorterWay(startX_, x_);
      diffY_ = shorterWay(startY_, y_);
    }
  }
  void update(double t) override {
    Node* target = getTarget();
    if (!target) return;
    // The end angle is set directly because the path may arrive at an equivalent one: a turn from
    // 350 to 10 approaches 370 and then lands on 10.
    if (t >= 1.0) {
      target->setRotationX(endX_);
      target->setRotationY(endY_);
    } else {
      target->setRotationX(float(startX_ + diffX_ * t));
      target->setRotationY(float(startY_ + diffY_ * t));
    }
  }

 private:
  float x_, y_;
  bool relative_;
  float startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0, diffX_ = 0, diffY_ = 0;
};

class FadeTo : public IntervalAction {
 public:
  FadeTo(double duration, uint8_t opacity) : IntervalAction(duration), to_(opacity) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    // The fade starts from the current opacity, so fadeIn() on a node that is already opaque
    // changes nothing visible.
    from_ = target->getOpacity();
  }
  void update(double t) override {
    if (getTarget()) getTarget()->setOpacity(lerpByte(from_, to_, t));
  }

 private:
  uint8_t to_, from_ = 255;
};

class TintTo : public IntervalAction {
 public:
  TintTo(double duration, Color3B color) : IntervalAction(duration), to_(color) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    from_ = target->getColor();
  }
  void update(double t) override {
    if (getTarget()) {
      getTarget()->setColor(
          Color3B{lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }
  }

 private:
  Color3B to_, from_;
};

class JumpBy : public IntervalAction {
 public:
  JumpBy(double duration, Vec2 delta, float height, int jumps, bool absolute)
      : IntervalAction(duration), delta_(delta), height_(height), jumps_(std::max(0, jumps)), absolute_(absolute) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
    // For an absolute jump delta_ holds the destination itself, not an offset.
    end_ = absolute_ ? delta_ : start_ + delta_;
  }
  void update(double t) override {
    Node* target = getTarget();
    if (!target) return;
    if (t >= 1.0) {
      target->setPosition(end_);
      return;
    }
    // The fraction within the current hop. With 2 jumps and a height of 100, t = 0.25 gives 0.5
    // and the parabola below reaches its peak of 100. With 0 jumps it stays 0 and the node moves
    // in a straight line.
    double frac = std::fmod(t * jumps_, 1.0);
    // fmod keeps the sign of a negative eased t, which would put the parabola below the path.
    if (frac < 0) frac += 1.0;
    double hop = height_ * 4.0 * frac * (1.0 - frac);
    target->setPosition(float(start_.x + (end_.x - start_.x) * t),
                        float(start_.y + (end_.y - start_.y) * t + hop));
  }

 private:
  Vec2 delta_, start_, end_;
  float height_;
  int jumps_;
  bool absolute_;
};

// Changes nothing on the node; its elapsed time alone holds back the legs that follow it in a
// sequence.
class Delay : public IntervalAction {
 public:
  explicit Delay(double duration) : IntervalAction(duration) {}
};

// ---- instant actions -----------------------------------------------------------------------

class Place : public InstantAction {
 public:
  explicit Place(Vec2 p) : p_(p) {}
  void execute() override { getTarget()->setPosition(p_); }

 private:
  Vec2 p_;
};

class SetVisible : public InstantAction {
 public:
  explicit SetVisible(bool v) : v_(v) {}
  void execute() override { getTarget()->setVisible(v_); }

 private:
  bool v_;
};

class Flip : public InstantAction {
 public:
  Flip(bool x, bool flipped) : x_(x), flipped_(flipped) {}
  void execute() override {
    if (x_) {
      getTarget()->setFlippedX(flipped_);
    } else {
      getTarget()->setFlippedY(flipped_);
    }
  }

 private:
  bool x_, flipped_;
};

class RemoveSelf : public InstantAction {
 public:
  explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
  // Removal may drop the last outside reference to the node; ActionManager::update() holds one of
  // its own until the step is over.
  void execute() override { getTarget()->removeFromParent(cleanup_); }

 private:
  bool cleanup_;
};

class Call : public InstantAction {
 public:
  explicit Call(std::function<void()> f) : f_(std::move(f)) {}
  void execute() override {
    // An empty function is accepted and does nothing. The callback may remove the action that is
    // running it.
    if (f_) f_();
  }

 private:
  std::function<void()> f_;
};

class CallWithNode : public InstantAction {
 public:
  explicit CallWithNode(std::function<void(Node*)> f) : f_(std::move(f)) {}
  void execute() override {
    if (f_) f_(getTarget());
  }

 private:
  std::function<void(Node*)> f_;
};

// ---- composites ----------------------------------------------------------------------------

std::vector<RefPtr<Action>> collect(const std::vector<Action*>& actions) {
  std::vector<RefPtr<Action>> legs;
  for (Action* a : actions) {
    // Null legs are dropped, so a factory that returned null for a null argument can be passed on
    // without a check.
    if (a) legs.emplace_back(a);
  }
  return legs;
}

// Runs its legs one after another. Each leg starts when its turn comes, so it reads the node as
// the earlier legs left it.
class Sequence : public Action {
 public:
  explicit Sequence(std::vector<RefPtr<Action>> legs) : legs_(std::move(legs)) {
    double total = 0;
    for (auto& leg : legs_) total += leg->getDuration();
    setDuration(total);
  }
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    index_ = 0;
    legStarted_ = false;
  }
  double step(double dt) override {
    if (isDone() || isStopped()) return dt;
    double remaining = dt;
    while (index_ < legs_.size()) {
      Action* leg = legs_[index_].get();
      if (!legStarted_) {
        leg->startWithTarget(getTarget());
        legStarted_ = true;
      }
      // One step can finish several legs: 0.25 s over legs of 0.1, 0.1 and 1 s leaves 0.15, then
      // 0.05, and the third leg begins with 0.05 s elapsed.
      remaining = leg->step(remaining);
      // The leg may have stopped this whole sequence, and no further leg may start then.
      if (isStopped()) return 0;
      if (!leg->isDone()) return 0;
      ++index_;
      legStarted_ = false;
    }
    // An empty sequence arrives here on its first step and returns all its time.
    markDone();
    return remaining;
  }
  void stop() override {
    // Earlier legs are finished and later ones not yet started, so the current leg alone needs
    // stopping.
    if (legStarted_ && index_ < legs_.size()) legs_[index_]->stop();
    Action::stop();
  }

 private:
  std::vector<RefPtr<Action>> legs_;
  std::size_t index_ = 0;
  bool legStarted_ = false;
};

// Starts its legs together and ends with the last of them.
class Spawn : public Action {
 public:
  explicit Spawn(std::vector<RefPtr<Action>> legs) : legs_(std::move(legs)) {
    double longest = 0;
    for (auto& leg : legs_) longest = std::max(longest, leg->getDuration());
    setDuration(longest);
  }
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    for (auto& leg : legs_) leg->startWithTarget(target);
  }
  double step(double dt) override {
    if (isDone() || isStopped()) return dt;
    double leftover = dt;
    bool all = true;
    for (auto& leg : legs_) {
      if (leg->isDone()) continue;
      // Each leg gets the full step, as they run side by side, not in turn.
      double rest = leg->step(dt);
      if (isStopped()) return 0;
      if (leg->isDone()) {
        // The slowest leg decides what is left: a step of 0.3 s over legs of 0.1 and 0.2 s leaves
        // 0.2 and 0.1, and 0.1 is returned.
        leftover = std::min(leftover, rest);
      } else {
        all = false;
      }
    }
    if (!all) return 0;
    markDone();
    return leftover;
  }
  void stop() override {
    for (auto& leg : legs_) {
      if (!leg->isDone()) leg->stop();
    }
    Action::stop();
  }

 private:
  std::vector<RefPtr<Action>> legs_;
};

// Zero-length rounds a repeat runs within one step before it waits for the next frame
// (a repeat of instant actions must not hang the frame).
constexpr unsigned kMaxEmptyRoundsPerStep = 10000;

class Repeat : public Action {
 public:
  Repeat(Action* inner, unsigned times, bool forever) : inner_(inner), times_(times), forever_(forever) {
    // A repeat without end reports an infinite duration, which also makes the total of a sequence
    // or spawn that contains it infinite.
    setDuration(forever ? std::numeric_limits<double>::infinity() : inner->getDuration() * double(times));
  }
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    rounds_ = 0;
    innerStarted_ = false;
  }
  double step(double dt) override {
    if (isDone() || isStopped()) return dt;
    // Zero rounds finish without starting the inner action at all.
    if (!forever_ && times_ == 0) {
      markDone();
      return dt;
    }
    double remaining = dt;
    unsigned empty = 0;
    for (;;) {
      if (!innerStarted_) {
        // Each round starts the inner action afresh, so a relative move adds its delta again every
        // time.
        inner_->startWithTarget(getTarget());
        innerStarted_ = true;
      }
      double before = remaining;
      remaining = inner_->step(remaining);
      if (isStopped()) return 0;
      if (!inner_->isDone()) return 0;
      innerStarted_ = false;
      if (!forever_) {
        ++rounds_;
        if (rounds_ >= times_) {
          markDone();
          return remaining;
        }
      }
      // A round that used no time counts as empty. An endless repeat waits for the next frame
      // after one such round, while 25000 rounds of an instant action take three steps: 10000,
      // 10000 and 5000. The time left in an interrupted step is dropped.
      if (remaining >= before && ++empty >= (forever_ ? 1u : kMaxEmptyRoundsPerStep)) return 0;
    }
  }
  void stop() override {
    if (innerStarted_) inner_->stop();
    Action::stop();
  }

 private:
  RefPtr<Action> inner_;
  unsigned times_;
  bool forever_;
  unsigned rounds_ = 0;
  bool innerStarted_ = false;
};

class Speed : public Action {
 public:
  // A zero, negative or non-finite rate falls back to 1, which also keeps the divisions by rate_
  // valid.
  Speed(Action* inner, float rate) : inner_(inner), rate_(rate > 0 && std::isfinite(rate) ? rate : 1.0) {
    setDuration(inner->getDuration() / rate_);
  }
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
  }
  double step(double dt) override {
    if (isDone() || isStopped()) return dt;
    // Time is scaled on the way in and scaled back on the way out. At rate 2 a 1 s action given
    // 0.6 s receives 1.2 s, leaves 0.2 s and returns 0.1 s.
    double rest = inner_->step(dt * rate_);
    if (isStopped()) return 0;
    if (!inner_->isDone()) return 0;
    markDone();
    return rest / rate_;
  }
  void stop() override {
    if (!inner_->isDone()) inner_->stop();
    Action::stop();
  }

 private:
  RefPtr<Action> inner_;
  double rate_;
};

enum class Curve { BackIn, In, Out, InOut };

// Runs the clock itself and drives the inner action through update() alone. The inner step() is
// not called, so the inner action does not become done by itself.
class Ease : public IntervalAction {
 public:
  Ease(IntervalAction* inner, Curve curve, float rate)
      : IntervalAction(inner->getDuration()), inner_(inner), curve_(curve), rate_(rate) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
  }
  // Exactly 1 is passed at the end, so the inner action takes its exact end value whatever the
  // curve computes.
  void update(double t) override { inner_->update(t >= 1.0 ? 1.0 : ease(t)); }
  void stop() override {
    inner_->stop();
    IntervalAction::stop();
  }

 private:
  double ease(double t) const {
    switch (curve_) {
      case Curve::BackIn: {
        const double s = 1.70158;
        // Negative until t is about 0.63, so the motion first backs away from its goal. The rate
        // plays no part in this curve.
        return t * t * ((s + 1) * t - s);
      }
      case Curve::In:
        return std::pow(t, rate_);
      case Curve::Out:
        return std::pow(t, 1.0 / rate_);
      case Curve::InOut: {
        // Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75
        // gives 0.875.
        double u = t * 2;
        return u < 1 ? 0.5 * std::pow(u, rate_) : 1.0 - 0.5 * std::pow(2 - u, rate_);
      }
    }
    return t;
  }
  RefPtr<IntervalAction> inner_;
  Curve curve_;
  double rate_;
};

// Sequences, spawns, repeats and speed changes derive from Action directly, so they cannot be
// eased as a whole; ease their legs instead.
Action* makeEase(Action* action, Curve curve, float rate) {
  if (!action) return nullptr;
  auto* interval = dynamic_cast<IntervalAction*>(action);
  if (!interval) {
    FC_WARN("easing needs an interval action; the action runs without easing");
    return action;
  }
  return make<Ease>(interval, curve, rate);
}

}  // namespace

// ---- factories -----------------------------------------------------------------------------

namespace act {

Action* moveTo(double duration, Vec2 position) { return make<MoveTo>(duration, position); }
Action* moveBy(double duration, Vec2 delta) { return make<MoveBy>(duration, delta); }
Action* scaleTo(double duration, float scale) { return make<ScaleTo>(duration, scale, scale, false); }
Action* scaleTo(double duration, float scaleX, float scaleY) { return make<ScaleTo>(duration, scaleX, scaleY, false); }
Action* scaleBy(double duration, float factor) { return make<ScaleTo>(duration, factor, factor, true); }
Action* scaleBy(double duration, float factorX, float factorY) {
  return make<ScaleTo>(duration, factorX, factorY, true);
}
Action* rotateTo(double duration, float degrees) { return make<RotateTo>(duration, degrees, degrees, false); }
Action* rotateTo(double duration, float degreesX, float degreesY) {
  return make<RotateTo>(duration, degreesX, degreesY, false);
}
Action* rotateBy(double duration, float degrees) { return make<RotateTo>(duration, degrees, degrees, true); }
Action* rotateBy(double duration, float degreesX, float degreesY) {
  return make<RotateTo>(duration, degreesX, degreesY, true);
}
Action* fadeTo(double duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }
Action* fadeIn(double duration) { return make<FadeTo>(duration, uint8_t(255)); }
Action* fadeOut(double duration) { return make<FadeTo>(duration, uint8_t(0)); }
Action* tintTo(double duration, Color3B color) { return make<TintTo>(duration, color); }
Action* tintTo(double duration, uint8_t r, uint8_t g, uint8_t b) { return make<TintTo>(duration, Color3B{r, g, b}); }
// The true flag makes the same class treat the vector as a destination; jumpBy() passes false for
// an offset.
Action* jumpTo(double duration, Vec2 position, float height, int jumps) {
  return make<JumpBy>(duration, position, height, jumps, true);
}
Action* jumpBy(double duration, Vec2 delta, float height, int jumps) {
  return make<JumpBy>(duration, delta, height, jumps, false);
}

Action* place(Vec2 position) { return make<Place>(position); }
Action* show() { return make<SetVisible>(true); }
Action* hide() { return make<SetVisible>(false); }
Action* flipX(bool flipped) { return make<Flip>(true, flipped); }
Action* flipY(bool flipped) { return make<Flip>(false, flipped); }
Action* removeSelf(bool cleanup) { return make<RemoveSelf>(cleanup); }
Action* delay(double duration) { return make<Delay>(duration); }
Action* call(std::function<void()> function) { return make<Call>(std::move(function)); }
Action* callWithNode(std::function<void(Node*)> function) { return make<CallWithNode>(std::move(function)); }

Action* sequence(std::initializer_list<Action*> actions) { return sequence(std::vector<Action*>(actions)); }
Action* sequence(const std::vector<Action*>& actions) { return make<Sequence>(collect(actions)); }
Action* spawn(std::initializer_list<Action*> actions) { return spawn(std::vector<Action*>(actions)); }
Action* spawn(const std::vector<Action*>& actions) { return make<Spawn>(collect(actions)); }

Action* repeat(Action* action, unsigned times) {
  // Null is handed on, so a null action nested in repeat(), speed() or an easing simply disappears
  // from the enclosing sequence or spawn.
  if (!action) return nullptr;
  return make<Repeat>(action, times, false);
}
Action* repeatForever(Action* action) {
  if (!action) return nullptr;
  // The count of 0 is not consulted when the repeat is endless.
  return make<Repeat>(action, 0u, true);
}
Action* easeBackIn(Action* action) { return makeEase(action, Curve::BackIn, 1); }
Action* easeIn(Action* action, float rate) { return makeEase(action, Curve::In, rate); }
Action* easeOut(Action* action, float rate) { return makeEase(action, Curve::Out, rate); }
Action* easeInOut(Action* action, float rate) { return makeEase(action, Curve::InOut, rate); }
Action* speed(Action* action, float rate) {
  if (!action) return nullptr;
  return make<Speed>(action, rate);
}

}  // namespace act

// ---- the action manager --------------------------------------------------------------------

struct ActionManager::Entry {
  RefPtr<Action> action;
  Node* target = nullptr;  // not retained between frames: a node's destructor removes its entries
  bool alive = true;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  // Starting an action again would reset its progress, so one that is already running is refused,
  // even for a different node.
  for (auto& e : entries_) {
    if (e->alive && e->action.get() == action) {
      FC_WARN("ActionManager: the action is already running; ignored");
      return;
    }
  }
  auto entry = std::make_unique<Entry>();
  entry->action = action;
  entry->target = target;
  // Starting values are captured now, but the first step comes with an update that begins after
  // this call.
  action->startWithTarget(target);
  entries_.push_back(std::move(entry));
}

// Safe to call from an action's callback: during an update the entry is marked dead here and
// compact() leaves the list alone.
void ActionManager::removeAction(Action* action) {
  for (auto& e : entries_) {
    if (e->alive && e->action.get() == action) {
      e->alive = false;
      e->action->stop();
      break;
    }
  }
  compact();
}

// Compares addresses and does not touch the node, as the call may come from the node's destructor.
void ActionManager::removeAllActionsFromTarget(const Node* target) {
  bool any = false;
  for (auto& e : entries_) {
    if (e->alive && e->target == target) {
      e->alive = false;
      e->action->stop();
      any = true;
    }
  }
  if (any) compact();
}

// Stops at the first match, so other actions with the same tag on this node keep running.
void ActionManager::removeActionByTag(int tag, const Node* target) {
  if (tag == kInvalidTag) return;
  for (auto& e : entries_) {
    if (e->alive && e->target == target && e->action->getTag() == tag) {
      e->alive = false;
      e->action->stop();
      break;
    }
  }
  compact();
}

// The pointer is borrowed; a caller that keeps it must retain the action.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (tag == kInvalidTag) return nullptr;
  for (auto& e : entries_) {
    if (e->alive && e->target == target && e->action->getTag() == tag) return e->action.get();
  }
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  std::size_t n = 0;
  for (auto& e : entries_) {
    // An action in its last step is done while its entry is still alive, so a callback that asks
    // for the count does not find itself included.
    if (e->alive && e->target == target && !e->action->isDone()) ++n;
  }
  return n;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
  std::size_t n = 0;
  for (auto& e : entries_) {
    if (e->alive && !e->action->isDone()) ++n;
  }
  return n;
}

void ActionManager::update(double dt) {
  // Holds back compact() for the whole walk; being a counter, it also covers an update called from
  // within another.
  ++updating_;
  // Only the actions present now; those started meanwhile wait for the next frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Entries live on the heap, so this pointer survives when a callback adds an action and the
    // vector reallocates.
    Entry* e = entries_[i].get();
    // The alive test must come first, because the target of a dead entry may already be destroyed.
    if (!e->alive || e->target->isPaused()) continue;
    // A callback may drop the last reference to the node or the action. Both are held until this
    // round ends, so step() does not run on a destroyed object.
    RefPtr<Node> keepTarget(e->target);
    RefPtr<Action> keepAction(e->action);
    e->action->step(dt);
    // The entry pointer stays valid: entries are only erased outside updates.
    if (e->alive && e->action->isDone()) {
      e->alive = false;
      e->action->stop();
    }
  }
  --updating_;
  compact();
}

void ActionManager::compact() {
  // The outermost update() calls this again when it ends, so entries marked meanwhile are dropped
  // then.
  if (updating_) return;
  // The dropped entries are released only once the list is whole again: releasing an
  // action may destroy nodes, whose destructors come back here.
  std::vector<std::unique_ptr<Entry>> dropped;
  std::vector<std::unique_ptr<Entry>> kept;
  kept.reserve(entries_.size());
  for (auto& e : entries_) (e->alive ? kept : dropped).push_back(std::move(e));
  // After the swap entries_ holds just the live entries, in their old order, before the dropped
  // ones are destroyed at the end of the function.
  entries_.swap(kept);
}

// During an update this marks and stops the entries, and the running loop then skips those it has
// not reached.
void ActionManager::clear() {
  for (auto& e : entries_) {
    if (e->alive) {
      e->alive = false;
      e->action->stop();
    }
  }
  compact();
}

}  // namespace platform
