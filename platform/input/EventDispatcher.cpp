/*
 * Takes input events posted from several threads and delivers them on the frame's thread to
 * listeners attached to nodes, front-most first. Events wait in a locked queue until runInputPhase
 * swaps them out and passes them one by one to dispatch, which splits touches from keys. Each
 * delivery works on a snapshot of the scene's listeners and checks their state again before
 * calling them, because callbacks may remove or disable listeners. What must survive between
 * events of one finger, such as its claimers and receivers, is kept in active_ under the touch id.
 */
#include "platform/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Node.h"
#include "platform/core/SceneRunner.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// Left to the end of the process: nodes may be destroyed during static destruction.
std::vector<EventDispatcher*>& liveDispatchers() {
  static auto* dispatchers = new std::vector<EventDispatcher*>();
  return *dispatchers;
}

// The nodes of the tree in drawing order: negative-z children, the node, the others.
// Invisible subtrees are included: visibility does not matter for listeners.
void collectInDrawingOrder(Node* node, std::vector<Node*>& out) {
  std::vector<Node*> children = node->sortedChildren();
  std::size_t i = 0;
  // Relies on the children being sorted by z. With z values -1, 0 and 2, the subtree of -1 comes
  // out first, then the node itself, then the subtrees of 0 and 2.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    collectInDrawingOrder(children[i], out);
  }
  out.push_back(node);
  for (; i < children.size(); ++i) collectInDrawingOrder(children[i], out);
}

}  // namespace

// The listeners of one scene as they stood when an event's delivery began. The references keep a
// listener alive if a callback removes it, and one added by a callback is not in the set, so it
// waits for the next event.
struct EventDispatcher::Ordered {
  std::vector<RefPtr<EventListener>> listeners;  // front-most first
  std::unordered_set<const EventListener*> inScene;

  // Asked right before delivery, not when the snapshot is taken. Registration is tested first
  // because getNode() is null for an unregistered listener.
  bool eligible(const EventListener* listener) const {
    return listener->isRegistered() && listener->isEnabled() && inScene.count(listener) > 0 &&
           listener->getNode()->isRunning();
  }
};

EventDispatcher::EventDispatcher() {
  // Every node's destructor drops the node's listeners, so that no listener outlives its node.
  static const int kDestroyHook = Node::addDestroyHook(&forgetNodeListeners);
  (void)kDestroyHook;
  liveDispatchers().push_back(this);
}

EventDispatcher::~EventDispatcher() {
  auto& live = liveDispatchers();
  // Leaves the list first: releasing listeners below may destroy nodes, and their destroy hook
  // must not reach a dispatcher that is going away.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  removeAllListeners();
}

EventDispatcher& EventDispatcher::instance() {
  static EventDispatcher* dispatcher = new EventDispatcher();  // lives to the end of the process
  return *dispatcher;
}

void EventDispatcher::addListener(EventListener* listener, Node* node) {
  if (!listener || !node) {
    FC_WARN("EventDispatcher: a listener needs a listener and a node");
    return;
  }
  // The node is stored in the listener itself, so this also refuses one that is registered with
  // another dispatcher.
  if (listener->isRegistered()) {
    FC_WARN("EventDispatcher: listener already registered; ignored");
    return;
  }
  listener->node_ = node;
  listener->dispatcher_ = this;
  // listeners_ owns the reference while byNode_ holds plain pointers, so every removal has to
  // update both.
  listeners_.emplace_back(listener);
  byNode_[node].push_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
  // The node is the key to the list, so this lookup has to come before node_ is cleared.
  auto found = byNode_.find(listener->node_);
  if (found != byNode_.end()) {
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    if (list.empty()) byNode_.erase(found);
  }
  listener->node_ = nullptr;
  listener->dispatcher_ = nullptr;
}

void EventDispatcher::removeListener(EventListener* listener) {
  if (!listener || listener->dispatcher_ != this) return;
  RefPtr<EventListener> keep(listener);  // the list may hold the last reference
  unregister(listener);
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), keep), listeners_.end());
}

void EventDispatcher::removeListenersForNode(Node* node) {
  auto found = byNode_.find(node);
  if (found == byNode_.end()) return;
  // A copy, because removeListener shrinks the stored list and erases the map entry along with its
  // last listener.
  std::vector<EventListener*> list = found->second;
  for (EventListener* listener : list) removeListener(listener);
}

void EventDispatcher::removeAllListeners() {
  std::vector<RefPtr<EventListener>> all;
  // The references are released only when this local goes out of scope, after both containers are
  // empty, so code run by a listener's destruction finds consistent state.
  all.swap(listeners_);
  for (auto& listener : all) {
    listener->node_ = nullptr;
    listener->dispatcher_ = nullptr;
  }
  byNode_.clear();
}

std::vector<EventListener*> EventDispatcher::listenersForNode(Node* node) const {
  auto found = byNode_.find(node);
  return found == byNode_.end() ? std::vector<EventListener*>{} : found->second;
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

EventDispatcher::Ordered EventDispatcher::orderedListeners(Node* scene) const {
  Ordered ordered;
  if (!scene || byNode_.empty()) return ordered;
  std::vector<Node*> nodes;
  collectInDrawingOrder(scene, nodes);
  // A higher global z draws above everything of a lower one, whatever the tree says.
  std::stable_sort(nodes.begin(), nodes.end(), [](Node* a, Node* b) {
    return a->getGlobalZOrder() < b->getGlobalZOrder();
  });
  // Walks from the last drawn to the first. Nodes A, B, C in tree order with global z 0, 1, 0 sort
  // to A, C, B and are asked as B, C, A. Listeners of one node still go forward, in registration
  // order.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    auto found = byNode_.find(*node);
    if (found == byNode_.end()) continue;
    for (EventListener* listener : found->second) {
      ordered.listeners.emplace_back(listener);
      ordered.inScene.insert(listener);
    }
  }
  return ordered;
}

void EventDispatcher::dispatch(const InputEvent& event, Node* scene, bool inputBlocked) {
  if (inputBlocked) {
    loseActiveTouches();
    if (event.kind != InputEvent::Kind::Touch) return;
    // Remember touches that start now, so that their end after the block is not delivered.
    for (const TouchPoint& point : event.touches) {
      if (event.phase == TouchPhase::Began) {
        if (active_.count(point.id)) continue;
        ActiveTouch lost;
        lost.touch = RefPtr<Touch>::adopt(new Touch(point.id, point.location));
        lost.lost = true;
        active_.emplace(point.id, std::move(lost));
      } else if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
        // Frees the id, so that the finger's next touch after the block starts afresh.
        active_.erase(point.id);
      }
    }
    return;
  }
  if (event.kind == InputEvent::Kind::Touch) {
    dispatchTouches(event, scene);
  } else {
    dispatchKey(event, scene);
  }
}

void EventDispatcher::loseActiveTouches() {
  // The entries stay in the map, so the finger still counts as down and another start under its id
  // is ignored until it ends.
  for (auto& [id, active] : active_) {
    active.lost = true;
    active.claimers.clear();
    active.receivers.clear();
  }
}

void EventDispatcher::dispatchTouches(const InputEvent& event, Node* scene) {
  const TouchPhase phase = event.phase;
  // The touches of this event that are delivered, in the event's order.
  std::vector<int> ids;
  std::vector<Touch*> touches;
  for (const TouchPoint& point : event.touches) {
    if (std::find(ids.begin(), ids.end(), point.id) != ids.end()) continue;  // twice in one event
    auto found = active_.find(point.id);
    if (phase == TouchPhase::Began) {
      if (found != active_.end()) {
        FC_WARN("EventDispatcher: touch %d is already down; its new start is ignored", point.id);
        continue;
      }
      ActiveTouch fresh;
      fresh.touch = RefPtr<Touch>::adopt(new Touch(point.id, point.location));
      found = active_.emplace(point.id, std::move(fresh)).first;
    } else {
      if (found == active_.end()) continue;  // never started (or already ended)
      // Moved before any callback runs, and for an end or cancel too: from (10, 10) to (14, 10),
      // listeners read a delta of (4, 0).
      found->second.touch->moveTo(point.location);
      if (found->second.lost) {
        // A lost touch is never delivered, but its end or cancel still has to free the id.
        if (phase != TouchPhase::Moved) active_.erase(found);
        continue;
      }
    }
    ids.push_back(point.id);
    touches.push_back(found->second.touch.get());
  }
  if (ids.empty()) return;

  // Keep the touches alive through the callbacks, whatever the listeners do.
  std::vector<RefPtr<Touch>> keep(touches.begin(), touches.end());
  // One snapshot serves both passes below, so the order stays fixed even if a callback rearranges
  // the tree.
  Ordered ordered = orderedListeners(scene);
  EventTouch ev(phase, touches);

  // The epoch catches a listener that was switched off and on again between events: it joined at 0
  // and is now at 1, so it is enabled but no longer follows this touch.
  auto stillFollows = [&](const Participant& p) {
    return ordered.eligible(p.listener.get()) && p.listener->enableEpoch_ == p.epoch;
  };
  auto call = [&](EventListener* listener, auto&& body) {
    ev.setCurrentTarget(listener->getNode());
    body();
    ev.setCurrentTarget(nullptr);
  };

  // Claiming listeners, one touch at a time.
  for (std::size_t k = 0; k < ids.size() && !ev.isStopped(); ++k) {
    auto found = active_.find(ids[k]);
    if (found == active_.end()) continue;
    ActiveTouch& active = found->second;
    Touch* touch = touches[k];
    if (phase == TouchPhase::Began) {
      for (auto& listener : ordered.listeners) {
        if (ev.isStopped()) break;
        if (listener->kind() != EventListener::Kind::SingleTouch || !ordered.eligible(listener.get())) continue;
        auto* single = static_cast<SingleTouchListener*>(listener.get());
        // Without a began handler a listener cannot claim, so its move, end and cancel handlers
        // are not called either.
        if (!single->onTouchBegan) continue;
        bool claimed = false;
        call(single, [&] { claimed = single->onTouchBegan(touch, &ev); });
        // The callback may have ended or removed things: look the touch up again.
        auto again = active_.find(ids[k]);
        if (again == active_.end()) break;
        if (!claimed) continue;
        // The epoch is read after the callback, so a listener that switches itself off and on
        // inside its began handler still follows the touch.
        again->second.claimers.push_back({listener, listener->enableEpoch_});
        // A claimer that does not swallow lets the search go on, so one touch can have several
        // claimers.
        if (single->isSwallowTouches()) {
          again->second.swallowed = true;
          break;
        }
      }
    } else {
      // A copy, because a callback may call resetInput or dispatch again and so destroy or change
      // the stored list.
      std::vector<Participant> claimers = active.claimers;
      for (const Participant& p : claimers) {
        if (ev.isStopped()) break;
        if (!stillFollows(p)) continue;
        auto* single = static_cast<SingleTouchListener*>(p.listener.get());
        const auto& callback = phase == TouchPhase::Moved   ? single->onTouchMoved
                               : phase == TouchPhase::Ended ? single->onTouchEnded
                                                            : single->onTouchCancelled;
        if (callback) call(single, [&] { callback(touch, &ev); });
      }
    }
  }

  // All-at-once listeners: each gets the touches of this event meant for it.
  for (auto& listener : ordered.listeners) {
    if (ev.isStopped()) break;
    if (listener->kind() != EventListener::Kind::MultiTouch) continue;
    auto* multi = static_cast<MultiTouchListener*>(listener.get());
    std::vector<Touch*> mine;
    for (std::size_t k = 0; k < ids.size(); ++k) {
      auto found = active_.find(ids[k]);
      // The pointer is compared as well as the id: a callback may have ended this touch and
      // started another under the same id.
      if (found == active_.end() || found->second.touch.get() != touches[k]) continue;
      ActiveTouch& active = found->second;
      if (phase == TouchPhase::Began) {
        if (active.swallowed || active.lost || !ordered.eligible(multi)) continue;
        // Recorded whether or not onTouchesBegan is set, so a listener with only a move or end
        // handler still gets those, unlike a claiming listener.
        active.receivers.push_back({listener, listener->enableEpoch_});
        mine.push_back(touches[k]);
      } else {
        auto p = std::find_if(active.receivers.begin(), active.receivers.end(),
                              [&](const Participant& r) { return r.listener.get() == multi; });
        if (p == active.receivers.end()) continue;
        if (!stillFollows(*p)) {
          active.receivers.erase(p);  // left the touch for good
          continue;
        }
        mine.push_back(touches[k]);
      }
    }
    // If fingers 1 and 2 go down together and 1 is swallowed, the callback gets only 2, while the
    // event's getTouches() lists both.
    if (mine.empty()) continue;
    const TouchesCallback& callback = phase == TouchPhase::Began   ? multi->onTouchesBegan
                                      : phase == TouchPhase::Moved ? multi->onTouchesMoved
                                      : phase == TouchPhase::Ended ? multi->onTouchesEnded
                                                                   : multi->onTouchesCancelled;
    if (callback) call(multi, [&] { callback(mine, &ev); });
  }

  // Claimers that stopped following are dropped for good as well.
  for (std::size_t k = 0; k < ids.size(); ++k) {
    auto found = active_.find(ids[k]);
    if (found == active_.end() || found->second.touch.get() != touches[k]) continue;
    // Erased only after both passes, which need the entry to find their listeners, and also when
    // propagation was stopped, so the id cannot stay occupied.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
      active_.erase(found);
      continue;
    }
    auto& claimers = found->second.claimers;
    // Running is not tested here: a claimer whose node is out of the running scene misses events
    // but keeps its claim, whereas a receiver in that state is dropped during the pass above.
    claimers.erase(std::remove_if(claimers.begin(), claimers.end(),
                                  [&](const Participant& p) {
                                    return !p.listener->isRegistered() || !p.listener->isEnabled() ||
                                           p.listener->enableEpoch_ != p.epoch;
                                  }),
                   claimers.end());
  }
}

void EventDispatcher::dispatchKey(const InputEvent& event, Node* scene) {
  const bool pressed = event.kind == InputEvent::Kind::KeyPressed;
  Ordered ordered = orderedListeners(scene);
  EventKeyboard ev(event.key, pressed);
  // Keys keep no state between events: a release goes to whoever is eligible now, whether or not
  // it saw the press.
  for (auto& listener : ordered.listeners) {
    if (ev.isStopped()) break;
    if (listener->kind() != EventListener::Kind::Key || !ordered.eligible(listener.get())) continue;
    auto* key = static_cast<KeyListener*>(listener.get());
    const auto& callback = pressed ? key->onKeyPressed : key->onKeyReleased;
    if (!callback) continue;
    ev.setCurrentTarget(key->getNode());
    callback(event.key, &ev);
    ev.setCurrentTarget(nullptr);
  }
}

void EventDispatcher::post(InputEvent event) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(event));
}

std::size_t EventDispatcher::pendingEvents() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return queue_.size();
}

void EventDispatcher::runInputPhase(Node* scene, bool inputBlocked) {
  std::vector<InputEvent> events;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Swapped out so that callbacks run unlocked and may call post(); what they post waits for the
    // next phase.
    events.swap(queue_);
  }
  // Needed even when the queue is empty: a block seen in a frame without events must still lose
  // the touches that are down.
  if (inputBlocked) loseActiveTouches();
  // A callback may replace the running scene; this holds it until the last queued event is
  // delivered.
  RefPtr<Node> keepScene(scene);
  for (const InputEvent& event : events) dispatch(event, scene, inputBlocked);
}

void EventDispatcher::resetInput() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
  }
  // A finger still down afterwards is unknown, so its moves and end are ignored until it touches
  // down again.
  active_.clear();
}

void forgetNodeListeners(Node* node) {
  for (EventDispatcher* dispatcher : liveDispatchers()) dispatcher->removeListenersForNode(node);
}

void runInputPhase(Node* runningScene, bool inputBlocked) {
  EventDispatcher::instance().runInputPhase(runningScene, inputBlocked);
}

}  // namespace platform

namespace platform {

void installInputPhase() {
  SceneRunner::instance().setInputPhase([] {
    // Scene and block are read anew in each call, so scene changes and fades are followed without
    // installing again.
    SceneRunner& runner = SceneRunner::instance();
    runInputPhase(runner.getRunningScene(), runner.isInputBlocked());
  });
}

}  // namespace platform
