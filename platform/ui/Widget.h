#pragma once
// The UI kit's base: a node that takes touches through its own claiming, swallowing
// listener (registered when it enters a running scene).
//
// A widget reacts to a touch only when
//  - it and every node above it are visible,
//  - it and every widget above it are enabled and touch-enabled (so a disabled or
//    touch-disabled scroll view blocks the buttons in it), and
//  - the touch lies inside its touch area and inside the view of every scroll view above it
//    (a scroll view clips the hit tests of its children as it clips their drawing).
// A widget that does not react does not claim the touch: it goes on to whatever lies beneath.
// Switching a widget off while its touch is down ends that touch for it without a click.

#include <string>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/input/EventListener.h"

namespace platform {

class ScrollView;

class Widget : public Node {
 public:
  std::string className() const override { return "Widget"; }

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }

  // The switches and visibility of this widget and its ancestors, as above.
  bool canReceiveTouch() const;
  // The world point lies in the touch area (content rectangle) and in every ancestor
  // scroll view's view.
  virtual bool hitTest(Vec2 world) const;
  // The nearest scroll view above this node, or null.
  ScrollView* enclosingScrollView() const;

  void onEnter() override;

  Widget();
  ~Widget() override;

 protected:
  // The touch handlers. Began is asked only while canReceiveTouch() holds and returns
  // whether the widget takes the touch; the others follow only for a taken touch. Cancelled
  // ends a taken touch without its effect (the widget was switched off meanwhile, or the
  // platform cancelled the touch).
  virtual bool onTouchBegan(Touch* touch) { return false; }
  virtual void onTouchMoved(Touch* touch) {}
  virtual void onTouchEnded(Touch* touch) {}
  virtual void onTouchCancelled(Touch* touch) {}
  // The touch the widget holds now, or null.
  Touch* heldTouch() const { return held_.get(); }

  RefPtr<SingleTouchListener> listener_;

 private:
  void cancelHeldTouch();

  bool enabled_ = true;
  bool touchEnabled_ = true;
  RefPtr<Touch> held_;
};

namespace ui {
// True when the node and all its ancestors are visible.
bool isShownWithAncestors(const Node* node);
// True when the world point lies in the view of every scroll view above the node.
bool insideClippingAncestors(const Node* node, Vec2 world);
// True when the world point lies in the node's content rectangle (any transform).
bool contentContains(const Node* node, Vec2 world);
}  // namespace ui

}  // namespace platform
