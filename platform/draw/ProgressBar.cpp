#include "platform/draw/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

AffineTransform translation(float x, float y) {
  AffineTransform t;
  t.tx = x;
  t.ty = y;
  return t;
}

// The columns a radial bar is cut into; each shows one vertical run of the picture.
constexpr int kRadialColumns = 64;

class ProgressFromTo : public IntervalAction {
 public:
  ProgressFromTo(double duration, bool fromCurrent, float from, float to)
      : IntervalAction(duration), fromCurrent_(fromCurrent), from_(from), to_(to) {}
  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    bar_ = dynamic_cast<ProgressBar*>(target);
    if (bar_ && fromCurrent_) from_ = bar_->getPercentage();
  }
  void update(double t) override {
    if (!bar_) return;
    // The end is set as given, so that it reads back exactly.
    bar_->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * float(t));
  }

 private:
  bool fromCurrent_;
  float from_, to_;
  ProgressBar* bar_ = nullptr;
};

}  // namespace

ProgressBar::ProgressBar() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
ProgressBar::~ProgressBar() = default;

ProgressBar* ProgressBar::create(Sprite* sprite) { return createObject<ProgressBar>(sprite); }

ProgressBar* ProgressBar::create(const std::string& picture) {
  return createObject<ProgressBar>(Sprite::create(picture));
}

bool ProgressBar::init(Sprite* sprite) {
  setSprite(sprite);
  return true;
}

void ProgressBar::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressBar::setPicture(const std::string& fileName) {
  if (!sprite_) {
    setSprite(Sprite::create(fileName));
    return;
  }
  sprite_->setPicture(fileName);
  setContentSize(sprite_->getContentSize());
}

void ProgressBar::setMidpoint(Vec2 midpoint) { midpoint_ = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressBar::setBarChangeRate(Vec2 rate) { changeRate_ = Vec2(clamp01(rate.x), clamp01(rate.y)); }

void ProgressBar::setPercentage(float percentage) {
  if (std::isnan(percentage)) return;
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressBar::visibleBarRect() const {
  float alpha = percentage_ / 100.0f;
  auto span = [&](float rate, float mid) {
    if (reverse_) mid = 1 - mid;
    float length = (1 - rate) + rate * alpha;  // the whole axis when it does not change
    float low = mid - length * mid;
    return std::pair<float, float>(low, low + length);
  };
  auto [x0, x1] = span(changeRate_.x, midpoint_.x);
  auto [y0, y1] = span(changeRate_.y, midpoint_.y);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressBar::draw(DrawList& list, const DrawState& state) {
  if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
  Size size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return;

  DrawCommand base = DrawList::fromState(state);
  base.texture = sprite_->getTexture();
  base.blend = sprite_->getBlendMode();
  Color3B tint = sprite_->getColor();
  base.color.r = uint8_t(base.color.r * tint.r / 255);
  base.color.g = uint8_t(base.color.g * tint.g / 255);
  base.color.b = uint8_t(base.color.b * tint.b / 255);
  base.color.a = uint8_t(base.color.a * sprite_->getOpacity() / 255);

  if (type_ == Type::Radial) {
    drawRadial(list, state, std::move(base));
    return;
  }
  Rect part = visibleBarRect();
  if (part.size.width <= 0 || part.size.height <= 0) return;
  const Rect& texels = sprite_->getTextureRect();
  base.sourceRect = Rect(texels.origin.x + part.minX() * texels.size.width,
                         texels.origin.y + (1 - part.maxY()) * texels.size.height,
                         part.size.width * texels.size.width, part.size.height * texels.size.height);
  base.quadSize = Size(part.size.width * size.width, part.size.height * size.height);
  base.transform = state.world * translation(part.minX() * size.width, part.minY() * size.height);
  list.add(std::move(base));
}

// The revealed region is cut into vertical columns; within one column the region is a
// single run of y (the hand's angle changes monotonically along a vertical line), so each
// column is one quad of the picture. Picture space: (0,0)-(1,1), y up.
void ProgressBar::drawRadial(DrawList& list, const DrawState& state, DrawCommand base) {
  const float sweep = std::min(percentage_, 100.0f) / 100.0f * 2 * std::numbers::pi_v<float>;
  const float pi = std::numbers::pi_v<float>;
  const Size size = getContentSize();
  const Rect& texels = sprite_->getTextureRect();
  const Vec2 centre(midpoint_.x * size.width, midpoint_.y * size.height);
  const float huge = 1e9f;

  for (int column = 0; column < kRadialColumns; ++column) {
    float u0 = float(column) / kRadialColumns, u1 = float(column + 1) / kRadialColumns;
    float dx = (u0 + u1) / 2 * size.width - centre.x;
    if (reverse_) dx = -dx;  // counter-clockwise is the mirror image
    if (dx == 0) dx = 1e-4f;
    // The run of dy (relative to the centre) whose clockwise angle from up is within sweep.
    float low = -huge, high = huge;
    if (sweep >= 2 * pi) {
      // everything
    } else if (dx > 0) {
      // angle falls from pi (far below) to 0 (far above)
      if (sweep <= 0) continue;
      if (sweep < pi) low = dx * std::cos(sweep) / std::sin(sweep);
    } else {
      // angle rises from pi (far below) to 2 pi (far above): shown below the boundary
      if (sweep <= pi) continue;
      float rest = 2 * pi - sweep;  // the hidden part, measured back from twelve o'clock
      high = -dx * std::cos(rest) / std::sin(rest);
    }
    float y0 = std::max(low + centre.y, 0.0f), y1 = std::min(high + centre.y, size.height);
    if (y1 <= y0) continue;
    float v0 = y0 / size.height, v1 = y1 / size.height;
    DrawCommand quad = base;
    quad.sourceRect = Rect(texels.origin.x + u0 * texels.size.width, texels.origin.y + (1 - v1) * texels.size.height,
                           (u1 - u0) * texels.size.width, (v1 - v0) * texels.size.height);
    quad.quadSize = Size((u1 - u0) * size.width, y1 - y0);
    quad.transform = state.world * translation(u0 * size.width, y0);
    list.add(std::move(quad));
  }
}

namespace act {

Action* progressTo(double duration, float to) {
  return static_cast<Action*>((new ProgressFromTo(duration, true, 0, to))->autorelease());
}

Action* progressFromTo(double duration, float from, float to) {
  return static_cast<Action*>((new ProgressFromTo(duration, false, from, to))->autorelease());
}

}  // namespace act
}  // namespace platform
