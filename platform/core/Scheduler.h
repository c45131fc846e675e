#pragma once
// Timed callbacks of nodes: every frame, at an interval, or once after a delay.
// One instance, owned by the scene runner; Node::schedule... forwards to it.
//
// Rules:
//  - A callback is known by (target, key). Scheduling a key that is already scheduled only
//    sets its interval (it keeps its callback, phase, count and delay); it never adds one.
//  - Per-frame callbacks get the frame's delta; interval callbacks get their interval
//    (the delay for the first call after a delay). An interval shorter than the frame fires
//    as many times as time has passed (0.01 s: 100 calls per game second).
//  - Order within a frame: targets in the order they first scheduled something (a target
//    whose callbacks were all unscheduled starts over at the end), then each target's
//    callbacks in the order they were first scheduled.
//  - A callback scheduled during a frame (during input, or from another callback) first
//    fires in a later frame.
//  - Callbacks of paused nodes do not run and their time stands still.
//  - Unscheduling (oneself, others, everything of a node) from inside a callback is safe.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Node.h"

namespace platform {

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // interval 0: every frame. The callback runs `repeat + 1` times (kRepeatForever: until
  // unscheduled), the first time `delay` seconds after scheduling (or one interval after
  // scheduling when delay is 0). A null target is allowed (never paused).
  void schedule(Node* target, const std::string& key, ScheduleCallback callback, double interval,
                unsigned repeat = kRepeatForever, double delay = 0);
  void scheduleOnce(Node* target, const std::string& key, ScheduleCallback callback, double delay) {
    schedule(target, key, std::move(callback), 0, 0, delay);
  }
  void unschedule(const Node* target, const std::string& key);
  void unscheduleAllForTarget(const Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  // Live callbacks of every target.
  std::size_t count() const;

  // Called by the runner at the start of each frame, before input: callbacks scheduled
  // from now on wait for the next frame.
  void beginFrame();
  void update(double dt);
  // Drops everything (tests).
  void clear();

 private:
  struct Timer;
  struct Group;
  Group* findGroup(const Node* target) const;
  Timer* findTimer(const Node* target, const std::string& key) const;
  void compact();
  void fire(Timer& timer, float argument);

  std::vector<std::unique_ptr<Group>> groups_;
  uint64_t frame_ = 0;
  int updating_ = 0;
};

}  // namespace platform
