/*
 * Moves an inner container behind a fixed view, driven either by a drag or by a timed scroll.
 * Touches on the view itself and touches handed on by child widgets meet in beginDrag, moveDrag
 * and endDrag. Starting a drag stops the timed scroll, and ending one may start a new one as a
 * spring-back or a glide. The per-frame update measures the drag's speed and advances the timed
 * scroll. Drawing narrows the clip to the view and works out the bars from the container's
 * position.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/clock/GameClock.h"
#include "platform/core/Action.h"
#include "platform/core/DrawList.h"
#include "platform/draw/Texture.h"

namespace platform {
namespace {

constexpr const char* kScheduleKey = "ScrollView::update";
constexpr double kSpringBackSeconds = 0.3;
constexpr double kGlideSeconds = 0.5;
constexpr float kGlideMinSpeed = 60;  // container units per second
constexpr float kBarThickness = 4;
constexpr Color4B kBarColor{128, 128, 128, 160};

Rect intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  // Rectangles that do not meet give a zero size instead of a negative one.
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() {
  setAnchorPoint(Vec2(0, 0));
  inner_ = Node::create();
  // The qualified call is needed: this class's own addChild would put the container into itself.
  Node::addChild(inner_.get());
  return true;
}

// ---- geometry -------------------------------------------------------------------------------

void ScrollView::setContentSize(Size size) {
  Node::setContentSize(size);
  // The size can be set before init() has made the container. Afterwards the container is grown to
  // the new view if needed and goes back to its top-left corner.
  if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
  Size view = getContentSize();
  // With a view 200 high, asking for 500 puts y at -300, while asking for 150 gives a height of
  // 200 and y 0.
  size.width = std::max(size.width, view.width);
  size.height = std::max(size.height, view.height);
  inner_->setContentSize(size);
  // Show the top-left corner.
  inner_->setPosition(0, view.height - size.height);
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }
void ScrollView::setInnerContainerPosition(Vec2 position) { inner_->setPosition(position); }
Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

Vec2 ScrollView::minPosition() const {
  Size view = getContentSize(), inner = inner_->getContentSize();
  // The cap at 0 keeps the minimum from passing maxPosition(), as std::clamp in clampPosition
  // requires.
  return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::maxPosition() const { return Vec2(0, 0); }

Vec2 ScrollView::clampPosition(Vec2 p) const {
  Vec2 lo = minPosition(), hi = maxPosition();
  return Vec2(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y));
}

bool ScrollView::isPointInView(Vec2 world) const {
  return ui::contentContains(this, world) && ui::insideClippingAncestors(this, world);
}

// ---- children -------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZ) { inner_->addChild(child, localZ); }
void ScrollView::addChild(Node* child, int localZ, int tag) { inner_->addChild(child, localZ, tag); }
void ScrollView::addChild(Node* child, int localZ, const std::string& name) { inner_->addChild(child, localZ, name); }

void ScrollView::removeChild(Node* child, bool cleanup) {
  // The container's children are removed from it, and other nodes go to the base class. A request
  // to remove the container itself is ignored, because the rest of the class uses inner_ without a
  // null check.
  if (child && child->getParent() == inner_.get()) {
    inner_->removeChild(child, cleanup);
  } else if (child != inner_.get()) {
    Node::removeChild(child, cleanup);
  }
}

void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }
Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
const std::vector<Node*>& ScrollView::getChildren() const { return inner_->getChildren(); }

// ---- timed scrolls --------------------------------------------------------------------------

void ScrollView::startAutoScroll(Vec2 target, double seconds, bool attenuated) {
  // Starting afresh drops a scroll already under way and sets firstStep again for update().
  auto_ = AutoScroll{};
  auto_.from = inner_->getPosition();
  auto_.to = target;
  auto_.attenuated = attenuated;
  auto_.startClock = gameSeconds();
  // Written as a negation so that NaN jumps straight to the target too, as zero and negative times
  // do. The scroll is left inactive.
  if (!(seconds > 0)) {
    inner_->setPosition(target);
    return;
  }
  auto_.active = true;
  auto_.duration = seconds;
}

void ScrollView::scrollToTop(double seconds, bool attenuated) {
  startAutoScroll(Vec2(inner_->getPositionX(), minPosition().y), seconds, attenuated);
}
void ScrollView::scrollToBottom(double seconds, bool attenuated) {
  startAutoScroll(Vec2(inner_->getPositionX(), maxPosition().y), seconds, attenuated);
}
void ScrollView::scrollToLeft(double seconds, bool attenuated) {
  startAutoScroll(Vec2(maxPosition().x, inner_->getPositionY()), seconds, attenuated);
}
void ScrollView::scrollToRight(double seconds, bool attenuated) {
  startAutoScroll(Vec2(minPosition().x, inner_->getPositionY()), seconds, attenuated);
}
void ScrollView::jumpToTop() { scrollToTop(0, false); }
void ScrollView::jumpToBottom() { scrollToBottom(0, false); }
void ScrollView::jumpToLeft() { scrollToLeft(0, false); }
void ScrollView::jumpToRight() { scrollToRight(0, false); }

void ScrollView::stopAutoScroll() { auto_.active = false; }

void ScrollView::update(float dt) {
  // Also turns away a NaN or zero dt, which would spoil the division below.
  if (isPaused() || !(dt > 0)) return;
  if (drag_.active) {
    // The drag's speed, smoothed over frames, for the glide after release.
    Vec2 now = drag_.recentMove / dt;
    // Half old, half new: a steady 100 units per second from rest reads 50, 75, 87.5 over three
    // frames. A finger held still halves the speed with each update, so a pause before release
    // weakens the glide.
    drag_.velocity = drag_.velocity * 0.5f + now * 0.5f;
    drag_.recentMove = Vec2();
  }
  if (!auto_.active) return;
  double step = dt;
  if (auto_.firstStep) {
    // The frame of the call had already counted its time when the call came.
    step = std::clamp(gameSeconds() - auto_.startClock, 0.0, double(dt));
    auto_.firstStep = false;
  }
  auto_.elapsed += step;
  // Sets the target itself instead of an interpolated point, so rounding cannot leave the
  // container slightly off the end.
  if (timeReached(auto_.elapsed, auto_.duration)) {
    inner_->setPosition(auto_.to);
    auto_.active = false;
    return;
  }
  double t = auto_.elapsed / auto_.duration;
  // Cubic ease-out, fast at first: half the time covers 1 - 0.5³ = 0.875 of the way.
  if (auto_.attenuated) t = 1 - std::pow(1 - t, 3);
  inner_->setPosition(auto_.from + (auto_.to - auto_.from) * float(t));
}

// ---- touch ----------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch) {
  if (!isPointInView(touch->getLocation())) return false;
  beginDrag(touch);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) { moveDrag(touch); }
void ScrollView::onTouchEnded(Touch*) { endDrag(); }
void ScrollView::onTouchCancelled(Touch*) { endDrag(); }

void ScrollView::interceptTouch(TouchPhase phase, Touch* touch) {
  if (!touch) return;
  switch (phase) {
    case TouchPhase::Began:
      if (canReceiveTouch()) beginDrag(touch);
      break;
    case TouchPhase::Moved:
      // Phases of a touch other than the one that began the drag are ignored, so a second finger
      // cannot move or end it.
      if (drag_.active && drag_.touchId == touch->getId()) {
        if (canReceiveTouch()) {
          moveDrag(touch);
        } else {
          // A view disabled or hidden in mid-drag ends the drag here, which still lets the
          // container spring back to its range.
          endDrag();
        }
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (drag_.active && drag_.touchId == touch->getId()) endDrag();
      break;
  }
}

void ScrollView::beginDrag(Touch* touch) {
  // Touching down catches a moving container where it stands. If that is past an end, endDrag
  // springs it back even when the finger did not move.
  stopAutoScroll();
  drag_ = Drag{};
  drag_.active = true;
  drag_.touchId = touch->getId();
  drag_.start = touch->getLocation();
}

void ScrollView::moveDrag(Touch* touch) {
  if (!drag_.active) return;
  if (!drag_.scrolling) {
    // A distance of exactly 10 is still no scroll. The step that passes the threshold moves the
    // container from the touch's previous point, not from the start, so the distance already
    // travelled causes no jump.
    if (touch->getLocation().distance(drag_.start) <= kScrollThreshold) return;
    drag_.scrolling = true;
  }
  // Both points are converted because the container moves in the view's own units, which differ
  // from world units when the view is scaled.
  Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
  if (!scrollsX()) delta.x = 0;
  if (!scrollsY()) delta.y = 0;
  Vec2 from = inner_->getPosition();
  Vec2 to = from + delta;
  if (bounce_) {
    // Past an end the container follows at half speed.
    Vec2 lo = minPosition(), hi = maxPosition();
    // The whole step is halved when either its start or its end lies outside. With a range of -300
    // to 0, a pull of 20 from -5 would end at 15, so it ends at 5 instead.
    auto resist = [](float start, float end, float lo, float hi) {
      bool outside = start < lo || start > hi || end < lo || end > hi;
      return outside ? start + (end - start) * 0.5f : end;
    };
    to = Vec2(resist(from.x, to.x, lo.x, hi.x), resist(from.y, to.y, lo.y, hi.y));
  } else {
    to = clampPosition(to);
  }
  inner_->setPosition(to);
  // Adds the movement after resistance or clamping, so the glide speed is that of the container
  // and not of the finger.
  drag_.recentMove += to - from;
}

void ScrollView::endDrag() {
  if (!drag_.active) return;
  bool scrolled = drag_.scrolling;
  Vec2 velocity = drag_.velocity;
  // The needed values are copied first, since this clears them and makes isDragScrolling() false.
  drag_ = Drag{};
  Vec2 here = inner_->getPosition();
  Vec2 rest = clampPosition(here);
  // Being past an end takes precedence over gliding, and it does not depend on whether the touch
  // passed the threshold.
  if (!(rest == here)) {
    startAutoScroll(rest, kSpringBackSeconds, true);
  } else if (scrolled && inertia_ && velocity.length() > kGlideMinSpeed) {
    // The glide covers speed times 0.25 s: 400 units per second gives 100 units. Clamping the
    // target makes it stop at an end, even with bounce on.
    Vec2 target = clampPosition(here + velocity * float(kGlideSeconds / 2));
    if (!(target == here)) startAutoScroll(target, kGlideSeconds, true);
  }
}

// ---- life and drawing -----------------------------------------------------------------------

void ScrollView::onEnter() {
  Widget::onEnter();
  schedule([this](float dt) { update(dt); }, kScheduleKey);
}

void ScrollView::onExit() {
  unschedule(kScheduleKey);
  // A drag cut off by leaving gets no spring-back or glide. A timed scroll keeps its state and
  // goes on when the view enters again.
  drag_ = Drag{};
  Widget::onExit();
}

void ScrollView::visit(DrawList& list, const DrawState& parent) {
  if (!isVisible()) return;
  DrawState own = childState(parent);
  Size view = getContentSize();
  Rect clip = own.world.applyToRect(Rect(0, 0, view.width, view.height));
  // Inside another clipped node the two areas are intersected, so a nested view cannot draw
  // outside the outer one.
  own.clip = own.clipped ? intersection(own.clip, clip) : clip;
  own.clipped = true;
  visitWithState(list, own);
}

void ScrollView::draw(DrawList& list, const DrawState& state) {
  if (!scrollBar_) return;
  Size view = getContentSize(), inner = inner_->getContentSize();
  Vec2 position = inner_->getPosition();
  auto bar = [&](Rect r) {
    DrawCommand command = DrawList::fromState(state);
    command.texture = nullptr;
    command.quadSize = r.size;
    AffineTransform offset;
    offset.tx = r.origin.x;
    offset.ty = r.origin.y;
    command.transform = state.world * offset;
    // The bar fades with the view: at opacity 128 its alpha is 160 * 128 / 255, cut to 80.
    command.color = Color4B{kBarColor.r, kBarColor.g, kBarColor.b,
                            uint8_t(kBarColor.a * state.opacity / 255)};
    command.globalZ = state.globalZ;
    list.add(std::move(command));
  };
  // The strict size test also keeps the divisor below from being zero.
  if (scrollsY() && inner.height > view.height) {
    // The bar takes the same share of the view as the view does of the container: 200 of 800 gives
    // a length of 50.
    float length = view.height * view.height / inner.height;
    // position.y runs from view − inner (top shown) to 0 (bottom shown).
    float shownFromBottom = -position.y / (inner.height - view.height);
    // In that example y -600 gives 1 and puts the bar at 150, the top. The clamp holds it inside
    // the view while the container is pulled past an end.
    float y = std::clamp(shownFromBottom, 0.0f, 1.0f) * (view.height - length);
    bar(Rect(view.width - kBarThickness, y, kBarThickness, length));
  }
  if (scrollsX() && inner.width > view.width) {
    float length = view.width * view.width / inner.width;
    // The position runs from 0 at the left edge to view - inner at the right, so the negated share
    // grows as the view moves right.
    float shown = -position.x / (inner.width - view.width);
    float x = std::clamp(shown, 0.0f, 1.0f) * (view.width - length);
    bar(Rect(x, 0, length, kBarThickness));
  }
}

}  // namespace platform
