#pragma once
// Input listeners. A listener is registered for a node (EventDispatcher::addListener) and
// is asked in scene-graph priority: the front-most node, the one drawn last, first.
//
// Rules every listener follows:
//  - Only listeners of nodes in the running scene (running nodes) receive anything.
//  - A disabled listener receives nothing, not even the rest of a touch that is already
//    down; re-enabled while a touch is down, it receives nothing more of that touch.
//  - The node's visibility and paused-ness do not matter (widgets check their own
//    visibility in their began handler).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/Touch.h"

namespace platform {

class EventDispatcher;

class EventListener : public Ref {
 public:
  enum class Kind { MultiTouch, SingleTouch, Key };

  Kind kind() const { return kind_; }
  void setEnabled(bool enabled) {
    if (enabled && !enabled_) ++enableEpoch_;
    enabled_ = enabled;
  }
  bool isEnabled() const { return enabled_; }
  // The node it was registered for; null while unregistered.
  Node* getNode() const { return node_; }
  bool isRegistered() const { return node_ != nullptr; }

 protected:
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  bool enabled_ = true;
  Node* node_ = nullptr;
  EventDispatcher* dispatcher_ = nullptr;
  unsigned enableEpoch_ = 0;  // counts re-enablings: a touch is followed only within one epoch
};

using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;

// The all-at-once listener: every touch that no claiming listener swallowed, grouped per
// platform event. Listeners of several layers all receive the same touch.
class MultiTouchListener : public EventListener {
 public:
  static MultiTouchListener* create() { return static_cast<MultiTouchListener*>((new MultiTouchListener())->autorelease()); }

  TouchesCallback onTouchesBegan;
  TouchesCallback onTouchesMoved;
  TouchesCallback onTouchesEnded;
  TouchesCallback onTouchesCancelled;

 private:
  MultiTouchListener() : EventListener(Kind::MultiTouch) {}
};

// The claiming listener used by menus and widgets: one touch at a time. `onTouchBegan`
// returns true to claim the touch; only the claimer then receives its move, end or cancel.
// A swallowing claimer keeps the touch from every later listener (claiming or all-at-once).
class SingleTouchListener : public EventListener {
 public:
  static SingleTouchListener* create() { return static_cast<SingleTouchListener*>((new SingleTouchListener())->autorelease()); }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  SingleTouchListener() : EventListener(Kind::SingleTouch) {}
  bool swallow_ = false;
};

// Keys, delivered to every key listener (front-most first), also while the scene runner
// is paused. Any key counts as the platform's back key.
class KeyListener : public EventListener {
 public:
  static KeyListener* create() { return static_cast<KeyListener*>((new KeyListener())->autorelease()); }

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  KeyListener() : EventListener(Kind::Key) {}
};

}  // namespace platform
