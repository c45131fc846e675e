#pragma once
// Touch and key dispatch.
//
// Listeners are registered for a node and asked in scene-graph priority: the front-most
// node (drawn last: higher global z, then later in the tree's drawing order) first; the
// listeners of one node in the order they were registered.
//
// A touch-down goes first to the claiming listeners (SingleTouchListener), front-most
// first: each enabled one is asked in turn; one that answers true claims the touch and,
// when it swallows, no later listener sees the touch at all. Then every all-at-once
// listener (MultiTouchListener) receives the touches that were not swallowed, each listener
// once per platform event with the touches meant for it. The rest of a touch (move, end,
// cancel) goes only to the listeners that received its start and are still enabled,
// registered and running: a disabled listener receives nothing, and one re-enabled while
// the touch is down receives nothing more of it.
//
// Only listeners of running nodes in the given scene's tree receive anything. A node's
// visibility and paused-ness do not matter; neither does the scene runner's pause (touches
// and keys are delivered while it is paused).
//
// While input is blocked (the scene runner's fade), nothing is delivered: queued touches
// and keys are dropped, touches down when the block is seen are lost for their listeners
// (no further event of them arrives, not even a cancel) and touches that start during the
// block stay undelivered until they end.
//
// Keys go to every enabled key listener, front-most first (no listener swallows; a
// listener may stop propagation with Event::stopPropagation, which ends the delivery of
// any event to later listeners).
//
// Injected input: platform events posted between frames (from any thread) are delivered,
// in order, at the start of the next frame, when the scene runner calls runInputPhase().
//
// Game thread only, except post().

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/input/EventListener.h"
#include "platform/input/Touch.h"

namespace platform {

class Node;

struct TouchPoint {
  int id = 0;
  Vec2 location;  // GL coordinates
};

// One event as the platform reports it.
struct InputEvent {
  enum class Kind { Touch, KeyPressed, KeyReleased };
  Kind kind = Kind::Touch;
  TouchPhase phase = TouchPhase::Began;  // touch events
  std::vector<TouchPoint> touches;       // touch events: one or more fingers
  KeyCode key = KeyCode::None;           // key events

  static InputEvent touch(TouchPhase phase, int id, Vec2 location) {
    return InputEvent{Kind::Touch, phase, {TouchPoint{id, location}}, KeyCode::None};
  }
  static InputEvent keyPressed(KeyCode key) { return InputEvent{Kind::KeyPressed, TouchPhase::Began, {}, key}; }
  static InputEvent keyReleased(KeyCode key) { return InputEvent{Kind::KeyReleased, TouchPhase::Began, {}, key}; }
};

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The process's dispatcher (the scene runner's).
  static EventDispatcher& instance();

  // Registers the listener for the node (the dispatcher retains the listener). A listener
  // is registered once: a second registration is ignored with a warning.
  void addListener(EventListener* listener, Node* node);
  // Same, under the name the layers use.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    addListener(listener, node);
  }
  void removeListener(EventListener* listener);
  // The node's own listeners, not its children's.
  void removeListenersForNode(Node* node);
  void removeAllListeners();
  std::vector<EventListener*> listenersForNode(Node* node) const;
  std::size_t listenerCount() const;

  // Delivers one event at once to the listeners of `scene`'s tree.
  void dispatch(const InputEvent& event, Node* scene, bool inputBlocked = false);

  // Queues an event for the next input phase. Any thread.
  void post(InputEvent event);
  std::size_t pendingEvents() const;
  // The frame's input phase: delivers every event queued before the call, in order.
  void runInputPhase(Node* scene, bool inputBlocked);

  // Touches now down (delivered or lost).
  std::size_t activeTouchCount() const { return active_.size(); }
  // Forgets the touches that are down and the queued events; listeners stay.
  void resetInput();

 private:
  struct Participant {
    RefPtr<EventListener> listener;
    unsigned epoch = 0;  // the listener's enable epoch when it joined the touch
  };
  struct ActiveTouch {
    RefPtr<Touch> touch;
    std::vector<Participant> claimers;   // claiming listeners, in the order they claimed
    std::vector<Participant> receivers;  // all-at-once listeners that received its start
    bool swallowed = false;
    bool lost = false;  // blocked: nothing more of it is delivered
  };
  struct Ordered;

  Ordered orderedListeners(Node* scene) const;
  void dispatchTouches(const InputEvent& event, Node* scene);
  void dispatchKey(const InputEvent& event, Node* scene);
  void loseActiveTouches();
  void unregister(EventListener* listener);

  std::vector<RefPtr<EventListener>> listeners_;
  std::unordered_map<Node*, std::vector<EventListener*>> byNode_;
  std::unordered_map<int, ActiveTouch> active_;

  mutable std::mutex queueMutex_;
  std::vector<InputEvent> queue_;
};

// Drops the node's listeners from every dispatcher. Installed as a node destroy hook, so
// that no listener outlives its node. A node that is only removed from the tree (cleaned
// up or not) keeps its listeners; they receive nothing while the node is not running.
void forgetNodeListeners(Node* node);

// The input hook of the scene runner: the process dispatcher's input phase, called at the
// start of every frame with the running scene and whether a fade blocks input.
void runInputPhase(Node* runningScene, bool inputBlocked);

// Makes the scene runner call runInputPhase at the start of every frame (with its running
// scene and its fade's input block). Every backend calls it once when it starts.
void installInputPhase();

}  // namespace platform
