/*
 * Decides through the parent chain whether a node may react to a touch, and follows the single
 * touch a widget has taken until it ends. The listener callbacks set in the constructor compare
 * each later touch with held_ before the virtual handlers see it. The base does not test the
 * position itself; that is left to an onTouchBegan override, with hitTest for the purpose.
 */
#include "platform/ui/Widget.h"

#include "platform/input/EventDispatcher.h"
#include "platform/ui/ScrollView.h"

namespace platform {
namespace ui {

bool isShownWithAncestors(const Node* node) {
  for (const Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool insideClippingAncestors(const Node* node, Vec2 world) {
  // Starts at the parent: a scroll view is not clipped by its own view.
  for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
    if (auto* view = dynamic_cast<const ScrollView*>(n); view && !view->isPointInView(world)) return false;
  }
  return true;
}

bool contentContains(const Node* node, Vec2 world) {
  Vec2 local = node->convertToNodeSpace(world);
  Size size = node->getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace ui

Widget::Widget() : listener_(SingleTouchListener::create()) {
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* touch, Event*) {
    // A second finger is refused while one is held. held_ is set only after onTouchBegan accepts,
    // so heldTouch() is still null inside that handler.
    if (held_ || !canReceiveTouch()) return false;
    if (!onTouchBegan(touch)) return false;
    held_ = touch;
    return true;
  };
  auto follow = [this](Touch* touch, bool ending, auto&& handler) {
    if (held_.get() != touch) return;
    RefPtr<Widget> keepAlive(this);  // a handler may remove the widget
    // An ancestor switched off or hidden does not cancel this widget's touch at once; the next
    // move or end finds out here and turns it into a cancel.
    if (!canReceiveTouch()) {
      cancelHeldTouch();
      return;
    }
    // Released before the handler runs, so a handler that disables the widget does not also
    // receive a cancel for the same touch.
    if (ending) held_.reset();
    handler(touch);
  };
  listener_->onTouchMoved = [this, follow](Touch* touch, Event*) {
    follow(touch, false, [this](Touch* t) { onTouchMoved(t); });
  };
  listener_->onTouchEnded = [this, follow](Touch* touch, Event*) {
    follow(touch, true, [this](Touch* t) { onTouchEnded(t); });
  };
  listener_->onTouchCancelled = [this](Touch* touch, Event*) {
    if (held_.get() == touch) cancelHeldTouch();
  };
}

Widget::~Widget() = default;

void Widget::cancelHeldTouch() {
  // Emptying held_ first makes a nested call find nothing to cancel, while the local reference
  // keeps the touch alive for the handler.
  RefPtr<Touch> touch = std::move(held_);
  held_.reset();
  if (touch) onTouchCancelled(touch.get());
}

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) cancelHeldTouch();
}

void Widget::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (!enabled) cancelHeldTouch();
}

bool Widget::canReceiveTouch() const {
  if (!ui::isShownWithAncestors(this)) return false;
  for (const Node* n = this; n; n = n->getParent()) {
    if (auto* widget = dynamic_cast<const Widget*>(n)) {
      if (!widget->isEnabled() || !widget->isTouchEnabled()) return false;
    }
  }
  return true;
}

bool Widget::hitTest(Vec2 world) const {
  return ui::contentContains(this, world) && ui::insideClippingAncestors(this, world);
}

ScrollView* Widget::enclosingScrollView() const {
  for (Node* n = getParent(); n; n = n->getParent()) {
    if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
  }
  return nullptr;
}

void Widget::onEnter() {
  Node::onEnter();
  if (!listener_->isRegistered()) EventDispatcher::instance().addListener(listener_.get(), this);
}

}  // namespace platform
