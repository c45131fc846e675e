#pragma once
// The UI kit's scroll view: a view of a given size onto a larger inner container.
//
// Geometry. The scroll view's content size is its view (anchor (0, 0): its position is the
// view's bottom-left corner). Children added to the scroll view go into the inner container,
// whose size is at least the view's. Vertically, the view shows the top of the container when
// the container's y is viewHeight − innerHeight and its bottom when the y is 0;
// horizontally the left edge at x 0 and the right edge at x viewWidth − innerWidth. A new
// scroll view, and one whose inner size changes, shows the top-left of its container.
//
// Drawing and hit tests of everything inside are clipped to the view.
//
// Touch. A drag inside the view scrolls the container along the enabled direction(s) once it
// has moved more than kScrollThreshold from where it went down; from then on the touch
// belongs to the scroll: a button under it gets no click. Child buttons hand their touches
// on (interceptTouch), so a drag that starts on a button scrolls as well. With bounce on the
// container can be pulled past its ends (at half speed) and springs back when released
// (0.3 s); without bounce it stops at the ends. A released drag glides on for a moment with
// the speed it had (inertia). A disabled or touch-disabled scroll view neither scrolls nor
// lets its children react; hiding it does the same.
//
// Timed scrolls (scrollToTop / scrollToBottom / scrollToLeft / scrollToRight) move the
// container to that end in the given time: linearly unless attenuated (then easing out),
// landing exactly on the end when the time is up. The time counts from the frame after the
// call (the call's own frame has already had its time). A touch on the view stops a timed
// scroll. Time comes from the scroll view's per-frame schedule, so it stops while the node
// or the scene runner is paused.
//
// The scroll bar, when on, is a thin bar along the right edge (vertical) and the bottom
// edge (horizontal) showing where the view lies in the container.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/ui/Widget.h"

namespace platform {

class ScrollView : public Widget {
 public:
  enum class Direction { None, Vertical, Horizontal, Both };

  // Points of travel before a drag counts as a scroll (world units).
  static constexpr float kScrollThreshold = 10;

  static ScrollView* create() { return createObject<ScrollView>(); }
  bool init() override;
  std::string className() const override { return "ScrollView"; }

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }

  // The view's size; the inner container grows to at least this.
  void setContentSize(Size size) override;
  Size getViewSize() const { return getContentSize(); }

  Node* getInnerContainer() const { return inner_.get(); }
  void setInnerContainerSize(Size size);
  Size getInnerContainerSize() const;
  // Moves the container (no clamping).
  void setInnerContainerPosition(Vec2 position);
  Vec2 getInnerContainerPosition() const;

  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool on) { inertia_ = on; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }

  void scrollToTop(double seconds, bool attenuated);
  void scrollToBottom(double seconds, bool attenuated);
  void scrollToLeft(double seconds, bool attenuated);
  void scrollToRight(double seconds, bool attenuated);
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // Stops a timed scroll, a glide or a spring-back where it stands.
  void stopAutoScroll();
  // A timed scroll, glide or spring-back is under way.
  bool isAutoScrolling() const { return auto_.active; }
  // A drag on the view has passed the threshold and is scrolling now.
  bool isDragScrolling() const { return drag_.active && drag_.scrolling; }

  // The world point lies inside the view (and inside every scroll view above this one).
  bool isPointInView(Vec2 world) const;

  // Children go into the inner container.
  void addChild(Node* child);
  void addChild(Node* child, int localZ);
  void addChild(Node* child, int localZ, int tag);
  void addChild(Node* child, int localZ, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const;

  // A touch held by a widget inside the view, handed on.
  void interceptTouch(TouchPhase phase, Touch* touch);

  // Advances timed scrolls, glides and spring-backs.
  void update(float dt);

  void onEnter() override;
  void onExit() override;
  void visit(DrawList& list, const DrawState& parent) override;
  void draw(DrawList& list, const DrawState& state) override;

  ScrollView();
  ~ScrollView() override;

 protected:
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

 private:
  bool scrollsX() const { return direction_ == Direction::Horizontal || direction_ == Direction::Both; }
  bool scrollsY() const { return direction_ == Direction::Vertical || direction_ == Direction::Both; }
  // The container positions between which it rests (min ≤ max on each axis).
  Vec2 minPosition() const;
  Vec2 maxPosition() const;
  Vec2 clampPosition(Vec2 p) const;
  void startAutoScroll(Vec2 target, double seconds, bool attenuated);
  void beginDrag(Touch* touch);
  void moveDrag(Touch* touch);
  void endDrag();

  RefPtr<Node> inner_;
  Direction direction_ = Direction::Vertical;
  bool bounce_ = false;
  bool inertia_ = true;
  bool scrollBar_ = true;

  struct Drag {
    bool active = false;
    bool scrolling = false;
    int touchId = -1;
    Vec2 start;         // world
    Vec2 velocity;      // container units per second
    Vec2 recentMove;    // container movement since the last frame
    double sinceMove = 0;
  } drag_;
  struct AutoScroll {
    bool active = false;
    bool attenuated = false;
    Vec2 from, to;
    double duration = 0, elapsed = 0;
    double startClock = 0;  // game seconds at the call
    bool firstStep = true;
  } auto_;
};

}  // namespace platform
