#pragma once
// The scene-graph node: a tree of children with a transform, visibility, opacity and
// z-order, running actions and schedules.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

class Action;
class DrawList;
class Scene;

constexpr int kInvalidTag = -1;

// What a parent hands down while the tree is drawn.
struct DrawState {
  AffineTransform world;        // node space -> world (visible-area) space
  uint8_t opacity = 255;        // displayed opacity (the node's own, times its parent's when cascading)
  Color3B color = colors::white;  // displayed tint
  bool clipped = false;         // true inside a clipping node (scroll view)
  Rect clip;                    // world-space clip rectangle when clipped
  float globalZ = 0;            // the node's global z-order
};

using ScheduleCallback = std::function<void(float)>;

// Repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

class Node : public Ref {
 public:
  static Node* create() { return createObject<Node>(); }
  virtual bool init() { return true; }

  // Class name as the game knows it (the driver's `print scene` / `print tree`).
  virtual std::string className() const { return "Node"; }

  // ---- tree ----------------------------------------------------------------------------
  void addChild(Node* child);                  // at the child's own z (0 for a new node), keeps its tag
  void addChild(Node* child, int localZ);
  void addChild(Node* child, int localZ, int tag);
  void addChild(Node* child, int localZ, const std::string& name);
  // With cleanup the child's (and its descendants') actions and schedules are stopped.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // The scene this node is in, or null when it is not in a running tree.
  Scene* getScene() const;

  // ---- properties ----------------------------------------------------------------------
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(x, position_.y); }
  void setPositionY(float y) { setPosition(position_.x, y); }

  // (0, 0) bottom-left, (0.5, 0.5) centre. Nodes start at (0, 0); sprites, labels and
  // other content nodes at (0.5, 0.5).
  void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  }
  // When on, the position is that of the bottom-left corner while scale and rotation still
  // turn around the anchor (layers and scenes).
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, clockwise positive. Separate x and y angles skew like the engine's rotation skew.
  void setRotation(float degrees) { rotationX_ = rotationY_ = degrees; }
  float getRotation() const { return rotationX_; }
  void setRotationX(float degrees) { rotationX_ = degrees; }
  void setRotationY(float degrees) { rotationY_ = degrees; }
  float getRotationX() const { return rotationX_; }
  float getRotationY() const { return rotationY_; }

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  // 0..255; reads back exactly what was set. Children are affected only with cascading on.
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setColor(Color3B color) { color_ = color; }
  Color3B getColor() const { return color_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZ_; }
  // Draws above every node of a lower global z, whatever the tree says.
  void setGlobalZOrder(float z) { globalZ_ = z; }
  float getGlobalZOrder() const { return globalZ_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  virtual void setContentSize(Size size) { contentSize_ = size; }
  Size getContentSize() const { return contentSize_; }

  // Content flipped around its centre (sprites and particle systems honour it).
  virtual void setFlippedX(bool f) { flippedX_ = f; }
  virtual void setFlippedY(bool f) { flippedY_ = f; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  // ---- geometry ------------------------------------------------------------------------
  // The node's own content rectangle (not its children), transformed into the parent's
  // space and made axis-aligned, whatever the visibility.
  Rect getBoundingBox() const;
  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;

  // ---- actions -------------------------------------------------------------------------
  // The node runs the action (retaining it) and returns it.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  // Actions not yet done; a sequence counts as one until its last step.
  std::size_t getNumberOfRunningActions() const;

  // ---- schedules -----------------------------------------------------------------------
  // A callback is known by its key: scheduling a key that is already scheduled only re-arms
  // its interval (it keeps its phase); it never adds a second callback.
  void schedule(const ScheduleCallback& callback, const std::string& key);  // every frame
  void schedule(const ScheduleCallback& callback, float interval, const std::string& key);
  void schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;

  // Stops and restarts this node's own actions and schedules (and skeleton animation), not
  // its children's.
  virtual void pause();
  virtual void resume();
  bool isPaused() const { return paused_; }

  // ---- life ----------------------------------------------------------------------------
  // Called when the node joins / leaves a running scene (recursively).
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops actions and schedules of this node and its descendants.
  virtual void cleanup();

  // ---- drawing -------------------------------------------------------------------------
  // Draws the subtree: children of negative z, the node itself, then the rest, in z order
  // (children of equal z in the order they were added). Skips invisible subtrees.
  virtual void visit(DrawList& list, const DrawState& parent);
  // Draws the node's own content. The base node draws nothing.
  virtual void draw(DrawList& list, const DrawState& state) {}

  // Children sorted by local z, then by order of arrival (a z change counts as a new arrival).
  std::vector<Node*> sortedChildren() const;
  // Drawing order of two siblings: lower local z first, then the one added first.
  static bool drawsBefore(const Node* x, const Node* y);

  // ---- hooks ---------------------------------------------------------------------------
  // Called from every node's destructor, for subsystems that keep plain node pointers
  // (the event dispatcher drops the node's listeners). Returns an id for removal.
  using NodeHook = std::function<void(Node*)>;
  static int addDestroyHook(NodeHook hook);
  static void removeDestroyHook(int id);

  Node();
  ~Node() override;

 protected:
  // The DrawState of this node, given its parent's.
  DrawState childState(const DrawState& parent) const;
  // What this node hands down to its children, given its own state (opacity and colour
  // are handed down only when cascading).
  DrawState stateForChildren(const DrawState& own) const;
  // visit() without the visibility test, from the node's own state: children of negative
  // z, draw(), the rest. Clipping nodes call it with their clip set in `own`.
  void visitWithState(DrawList& list, const DrawState& own);

 private:
  friend class Scene;
  void setParent(Node* parent) { parent_ = parent; }
  void insertChild(Node* child, int localZ);

  std::vector<Node*> children_;  // retained
  Node* parent_ = nullptr;
  Vec2 position_;
  Vec2 anchor_;
  bool ignoreAnchor_ = false;
  float scaleX_ = 1, scaleY_ = 1;
  float rotationX_ = 0, rotationY_ = 0;
  Size contentSize_;
  bool visible_ = true;
  bool flippedX_ = false, flippedY_ = false;
  uint8_t opacity_ = 255;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  Color3B color_ = colors::white;
  int localZ_ = 0;
  uint64_t arrival_ = 0;
  float globalZ_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  bool running_ = false;
  bool paused_ = false;
};

}  // namespace platform
