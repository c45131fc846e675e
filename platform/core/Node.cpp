/*
 * Keeps the tree of nodes and turns it into transforms and draw calls. Adding a child retains it,
 * stamps it with an arrival number and, in a running tree, enters it; removal undoes this in
 * reverse. Drawing passes a DrawState down from parent to child, each node combining its own
 * transform, opacity and colour with what it is handed. Actions and schedules are not stored here
 * but forwarded to the scene runner's action manager and scheduler with the node as target, so
 * cleanup and the destructor must clear them there.
 */
#include "platform/core/Node.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/core/Action.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/core/Scheduler.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
// One counter for all nodes, raised on each insertion and each z change, so no two siblings share
// a number and ties in z always resolve.
uint64_t gNextArrival = 1;

std::map<int, Node::NodeHook>& destroyHooks() {
  // Never destroyed: nodes held by static objects die after every function-local static.
  static auto* hooks = new std::map<int, Node::NodeHook>();
  return *hooks;
}
// Ids only go up and the map is ordered by id, so hooks run in the order they were added.
int gNextHookId = 1;

// Copies of the child list that keep every child alive while a loop calls out of the node.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& children) {
  return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

// Multiplies two bytes as fractions of 255, rounding to nearest: 3 by 128 gives (384 + 127) / 255
// = 2. A factor of 255 returns the value unchanged, which makes 255 the neutral opacity and white
// the neutral tint.
uint8_t scaleByte(uint8_t value, uint8_t by) { return uint8_t((unsigned(value) * by + 127) / 255); }
}  // namespace

Node::Node() = default;

Node::~Node() {
  if (!destroyHooks().empty()) {
    auto hooks = destroyHooks();  // a hook may remove itself
    for (auto& [id, hook] : hooks) {
      // The derived parts of the object are already destroyed here, so a hook may use the pointer
      // as a key or as a plain Node, but not as its former class. An empty std::function would
      // throw when called, hence the test.
      if (hook) hook(this);
    }
  }
  SceneRunner& runner = SceneRunner::instance();
  runner.getActionManager().removeAllActionsFromTarget(this);
  runner.getScheduler().unscheduleAllForTarget(this);
  std::vector<Node*> children;
  // Emptying the member first means that code reached through a child's release sees a node
  // without children, not a half-released list.
  children.swap(children_);
  for (Node* child : children) {
    // A child that someone else retains outlives this node, so its parent pointer must not be left
    // dangling.
    child->parent_ = nullptr;
    child->release();
  }
}

int Node::addDestroyHook(NodeHook hook) {
  int id = gNextHookId++;
  destroyHooks()[id] = std::move(hook);
  return id;
}

void Node::removeDestroyHook(int id) { destroyHooks().erase(id); }

// ---- tree ----------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ) {
  if (!child) {
    FC_WARN("Node::addChild: null child ignored");
    return;
  }
  if (child == this || child->parent_) {
    FC_WARN("Node::addChild: the child already has a parent; ignored");
    return;
  }
  // A child without a parent can still be the root of this very tree. Linking it below itself
  // would make a cycle, and the loops that climb parent_ would never end.
  for (const Node* p = this; p; p = p->parent_) {
    if (p == child) {
      FC_WARN("Node::addChild: a node cannot become a child of its own descendant; ignored");
      return;
    }
  }
  insertChild(child, localZ);
  // Comes after the insertion so that the child's onEnter can already reach its parent and scene.
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZ, int tag) {
  // Set before the add so that onEnter can see the tag. A child that already has a parent keeps
  // its old tag, because the add will be refused.
  if (child && !child->parent_) child->setTag(tag);
  addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
  if (child && !child->parent_) child->setName(name);
  addChild(child, localZ);
}

void Node::insertChild(Node* child, int localZ) {
  // This is the tree's own reference; removeChild or the destructor gives it back.
  child->retain();
  children_.push_back(child);
  child->parent_ = this;
  child->localZ_ = localZ;
  child->arrival_ = gNextArrival++;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // The child stays alive until this function is done with it.
  RefPtr<Node> keep(child);
  // Exit and cleanup run while the child is still linked, so its overrides can still use
  // getParent().
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // onExit or cleanup may have changed the list.
  it = std::find(children_.begin(), children_.end(), child);
  // If a callback already removed the child, its tree reference is gone too, and going on would
  // release it twice.
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  } else {
    FC_WARN("Node::removeChildByTag: no child with tag %d", tag);
  }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  for (auto& child : retainedCopy(children_)) removeChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
  // The parent may hold the last reference, so this node can be destroyed by the time the call
  // returns; touch no member after it.
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  // Untagged nodes carry kInvalidTag, so searching for it would return an arbitrary untagged
  // child. With duplicate tags the first in list order wins.
  if (tag == kInvalidTag) return nullptr;
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  auto* scene = dynamic_cast<Scene*>(const_cast<Node*>(root));
  // A root that is not a Scene, or a scene that has not been entered, yields null.
  return scene && scene->isRunning() ? scene : nullptr;
}

bool Node::drawsBefore(const Node* x, const Node* y) {
  if (x->localZ_ != y->localZ_) return x->localZ_ < y->localZ_;
  return x->arrival_ < y->arrival_;
}

std::vector<Node*> Node::sortedChildren() const {
  std::vector<Node*> sorted = children_;
  // std::sort is not stable, but unique arrival numbers leave no equal elements among siblings, so
  // the result is fixed.
  std::sort(sorted.begin(), sorted.end(), drawsBefore);
  return sorted;
}

// ---- properties ----------------------------------------------------------------------------

void Node::setPosition(Vec2 p) { position_ = p; }

void Node::setLocalZOrder(int z) {
  // Setting the same z must not renew the arrival number, or the node would jump in front of its
  // equals.
  if (z == localZ_) return;
  localZ_ = z;
  // Like a new arrival at its new z: it goes after the siblings already there.
  arrival_ = gNextArrival++;
}

// ---- geometry ------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
  // Clockwise-positive degrees, turned into the counter-clockwise radians of the maths.
  double rx = -double(rotationX_) * std::numbers::pi / 180.0;
  double ry = -double(rotationY_) * std::numbers::pi / 180.0;
  double cx = std::cos(rx), sx = std::sin(rx);
  double cy = std::cos(ry), sy = std::sin(ry);
  Vec2 anchor = getAnchorPointInPoints();
  double x = position_.x, y = position_.y;
  // Here the position means the bottom-left corner, so it is moved to the anchor. With position
  // (0, 0), size 100x50, anchor (0.5, 0.5) and scale 2, x becomes 50, then 50 - 2 * 50 = -50
  // below: the node grows around its centre.
  if (ignoreAnchor_) {
    x += anchor.x;
    y += anchor.y;
  }
  // Columns: where the node's x and y axes point in the parent.
  double a = cy * scaleX_, b = sy * scaleX_;
  double c = -sx * scaleY_, d = cx * scaleY_;
  // The anchor maps to the position.
  x -= a * anchor.x + c * anchor.y;
  y -= b * anchor.x + d * anchor.y;
  return {float(a), float(b), float(c), float(d), float(x), float(y)};
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each ancestor multiplies from the left, so the node's own transform applies first and the
  // root's last. Nothing is cached: each call climbs the whole chain.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

// A zero scale on the node or an ancestor makes this NaN, and comparisons with the converted
// points are then false.
AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) {
    FC_WARN("Node::runAction: null action ignored");
    return nullptr;
  }
  SceneRunner::instance().getActionManager().addAction(action, this);
  return action;
}

void Node::stopAllActions() { SceneRunner::instance().getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
  // An action running on another node is left alone.
  if (action && action->getTarget() == this) SceneRunner::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { SceneRunner::instance().getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
  return SceneRunner::instance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
  return SceneRunner::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- schedules -----------------------------------------------------------------------------

void Node::schedule(const ScheduleCallback& callback, const std::string& key) {
  SceneRunner::instance().getScheduler().schedule(this, key, callback, 0, kRepeatForever, 0);
}

void Node::schedule(const ScheduleCallback& callback, float interval, const std::string& key) {
  SceneRunner::instance().getScheduler().schedule(this, key, callback, interval, kRepeatForever, 0);
}

void Node::schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  SceneRunner::instance().getScheduler().schedule(this, key, callback, interval, repeat, delay);
}

void Node::scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key) {
  SceneRunner::instance().getScheduler().scheduleOnce(this, key, callback, delay);
}

void Node::unschedule(const std::string& key) { SceneRunner::instance().getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { SceneRunner::instance().getScheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
  return SceneRunner::instance().getScheduler().isScheduled(this, key);
}

// Only the flag changes: nothing is removed from the action manager or scheduler, and children
// keep their own flags.
void Node::pause() { paused_ = true; }

void Node::resume() { paused_ = false; }

// ---- life ----------------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the loop so that a child added by some onEnter is entered by addChild; the copy
  // does not contain it. The tests below skip children that were moved away or already entered
  // meanwhile.
  running_ = true;
  for (auto& child : retainedCopy(children_)) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  for (auto& child : retainedCopy(children_)) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
  // Cleared last, so getScene() still works in the children's onExit.
  running_ = false;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (auto& child : retainedCopy(children_)) child->cleanup();
}

// ---- drawing -------------------------------------------------------------------------------

DrawState Node::childState(const DrawState& parent) const {
  DrawState state;
  state.world = parent.world * nodeToParentTransform();
  state.opacity = scaleByte(opacity_, parent.opacity);
  state.color = Color3B{scaleByte(color_.r, parent.color.r), scaleByte(color_.g, parent.color.g),
                        scaleByte(color_.b, parent.color.b)};
  state.clipped = parent.clipped;
  state.clip = parent.clip;
  // Not combined with the parent's: a child left at 0 under a node at 5 is drawn at 0.
  state.globalZ = globalZ_;
  return state;
}

DrawState Node::stateForChildren(const DrawState& own) const {
  DrawState down = own;
  // 255 and white are neutral in childState. With own opacity 128, a child at 200 shows 200
  // without cascading and 100 with it.
  if (!cascadeOpacity_) down.opacity = 255;
  if (!cascadeColor_) down.color = colors::white;
  return down;
}

void Node::visit(DrawList& list, const DrawState& parent) {
  if (!visible_) return;
  visitWithState(list, childState(parent));
}

void Node::visitWithState(DrawList& list, const DrawState& own) {
  DrawState down = stateForChildren(own);
  // Relies on sorted input: the first loop stops at the first z that is not negative. For z -1, 0,
  // 2 the order is -1, this node, 0, 2. The node draws with its own state, the children with the
  // one handed down.
  auto visitInOrder = [&](const std::vector<Node*>& ordered) {
    std::size_t i = 0;
    for (; i < ordered.size() && ordered[i]->localZ_ < 0; ++i) ordered[i]->visit(list, down);
    draw(list, own);
    for (; i < ordered.size(); ++i) ordered[i]->visit(list, down);
  };
  // Children usually are in drawing order already: then no sorted copy is made (a frame
  // allocates nothing for its visit).
  if (std::is_sorted(children_.begin(), children_.end(), drawsBefore)) {
    // The live list is walked in place, so drawing must not add or remove children.
    visitInOrder(children_);
  } else {
    visitInOrder(sortedChildren());
  }
}

}  // namespace platform
