/*
 * Runs nodes' timed callbacks from a list of groups, one per target, each holding its timers in
 * call order. schedule adds a timer stamped with the current frame number, update adds the delta
 * to the timers it may run and calls those that are due through fire, and dropping a timer only
 * clears its alive flag. compact frees the dead ones, at once or, if an update is running, when
 * that update ends.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Action.h"

namespace platform {

// elapsed counts towards delay while delayPending is set, then towards interval. A timer with
// alive false is skipped by lookups and stays in memory until compact.
struct Scheduler::Timer {
  std::string key;
  ScheduleCallback callback;
  double interval = 0;  // 0: every frame
  unsigned repeat = kRepeatForever;
  double delay = 0;
  bool delayPending = false;
  double elapsed = 0;
  unsigned fired = 0;
  uint64_t addedFrame = 0;
  bool alive = true;
};

struct Scheduler::Group {
  Node* target = nullptr;  // not retained: a node's destructor unschedules its callbacks
  std::vector<std::unique_ptr<Timer>> timers;
};

namespace {
// NaN, infinite and negative times become 0: every frame for an interval, none for a delay.
double sanitize(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }
}  // namespace

Scheduler::Scheduler() = default;
// Defined here, where Timer and Group are complete, as unique_ptr needs to delete them.
Scheduler::~Scheduler() = default;

Scheduler::Group* Scheduler::findGroup(const Node* target) const {
  for (auto& g : groups_) {
    if (g->target == target) return g.get();
  }
  return nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) const {
  Group* g = findGroup(target);
  if (!g) return nullptr;
  for (auto& t : g->timers) {
    if (t->alive && t->key == key) return t.get();
  }
  return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, ScheduleCallback callback, double interval,
                         unsigned repeat, double delay) {
  if (!callback) return;
  if (Timer* existing = findTimer(target, key)) {
    existing->interval = sanitize(interval);  // re-armed: same phase, same callback
    return;
  }
  Group* g = findGroup(target);
  if (!g) {
    groups_.push_back(std::make_unique<Group>());
    g = groups_.back().get();
    g->target = target;
  }
  auto t = std::make_unique<Timer>();
  t->key = key;
  t->callback = std::move(callback);
  t->interval = sanitize(interval);
  t->repeat = repeat;
  t->delay = sanitize(delay);
  t->delayPending = t->delay > 0;
  t->addedFrame = frame_;
  g->timers.push_back(std::move(t));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
  if (Timer* t = findTimer(target, key)) {
    t->alive = false;
    compact();
  }
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
  Group* g = findGroup(target);
  if (!g) return;
  for (auto& t : g->timers) t->alive = false;
  compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return findTimer(target, key) != nullptr;
}

std::size_t Scheduler::count() const {
  std::size_t n = 0;
  for (auto& g : groups_) {
    for (auto& t : g->timers) n += t->alive ? 1 : 0;
  }
  return n;
}

void Scheduler::beginFrame() { ++frame_; }

// repeat counts the calls after the first: with repeat 2 the third call makes fired 3, and the
// timer is done.
void Scheduler::fire(Timer& timer, float argument) {
  ++timer.fired;
  // A finished timer is gone before its last call, so the callback may schedule its key anew.
  if (timer.repeat != kRepeatForever && timer.fired > timer.repeat) timer.alive = false;
  ScheduleCallback callback = timer.callback;  // the timer may be re-armed or dropped meanwhile
  callback(argument);
}

void Scheduler::update(double dt) {
  // While updating_ is above 0 compact returns at once, so the indices and the g and t pointers
  // stay valid when callbacks unschedule. Adding may move the vectors' storage, but not the
  // objects their unique_ptrs own.
  ++updating_;
  // Groups and timers added during the update are not visited (they were added this frame).
  const std::size_t groupCount = groups_.size();
  for (std::size_t gi = 0; gi < groupCount; ++gi) {
    Group* g = groups_[gi].get();
    const std::size_t timerCount = g->timers.size();
    for (std::size_t ti = 0; ti < timerCount; ++ti) {
      Timer* t = g->timers[ti].get();
      // alive comes first: a target destroyed earlier in this update leaves only dead timers here,
      // and its pointer must not be followed.
      if (!t->alive || t->addedFrame == frame_) continue;
      if (g->target && g->target->isPaused()) continue;
      // A callback may release its own target, which is still read after the call.
      RefPtr<Node> keep(g->target);
      auto stillDue = [&] { return t->alive && !(g->target && g->target->isPaused()); };

      t->elapsed += dt;
      bool firedDelay = false;
      if (t->delayPending) {
        if (!timeReached(t->elapsed, t->delay)) continue;
        t->delayPending = false;
        // With delay 0.5, interval 0.2 and 0.75 elapsed, the delay call leaves 0.25, so one
        // interval call follows in the same frame and about 0.05 stays for the next.
        t->elapsed = std::max(0.0, t->elapsed - t->delay);
        firedDelay = true;
        fire(*t, float(t->delay));
        if (!stillDue()) continue;
      }
      if (t->interval <= 0) {
        if (!firedDelay) fire(*t, float(dt));
        t->elapsed = 0;
        continue;
      }
      while (timeReached(t->elapsed, t->interval)) {
        t->elapsed = std::max(0.0, t->elapsed - t->interval);
        fire(*t, float(t->interval));
        if (!stillDue()) break;
      }
    }
  }
  --updating_;
  compact();
}

void Scheduler::compact() {
  if (updating_) return;
  // Dropped callbacks are destroyed only once the lists are whole again: their captures
  // may hold the last reference to a node, whose destructor comes back here.
  std::vector<std::unique_ptr<Timer>> droppedTimers;
  std::vector<std::unique_ptr<Group>> droppedGroups;
  std::vector<std::unique_ptr<Group>> keptGroups;
  for (auto& g : groups_) {
    std::vector<std::unique_ptr<Timer>> kept;
    // Moving in list order keeps the call order; a group left empty loses its place.
    for (auto& t : g->timers) (t->alive ? kept : droppedTimers).push_back(std::move(t));
    g->timers.swap(kept);
    (g->timers.empty() ? droppedGroups : keptGroups).push_back(std::move(g));
  }
  groups_.swap(keptGroups);
}

void Scheduler::clear() {
  for (auto& g : groups_) {
    for (auto& t : g->timers) t->alive = false;
  }
  compact();
}

}  // namespace platform
