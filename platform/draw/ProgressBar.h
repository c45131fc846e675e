#pragma once
// A progress display: shows part of a picture according to a percentage.
//
// Bar type: the shown part is a rectangle of the picture. Along an axis whose change rate
// is 1 it grows with the percentage; along an axis whose rate is 0 the whole picture shows
// (rates between blend the two). The midpoint says where the bar grows from: x 0 from the
// left edge, 1 from the right edge, 0.5 from the middle outwards; y 0 from the bottom, 1
// from the top. So a bar filling from the left is rate (1, 0), midpoint (0, y); one filling
// from the bottom is rate (0, 1), midpoint (x, 0).
//
// Radial type: the picture is revealed by a hand sweeping clockwise from twelve o'clock
// around the midpoint (counter-clockwise when reversed).
//
// The percentage reads back exactly as it was set (clamped to 0..100): a bar stepped by
// 0.5 reaches 50 after exactly 100 steps. The node's content size is its picture's; its
// anchor starts at (0.5, 0.5).

#include <string>

#include "platform/core/Action.h"
#include "platform/core/DrawList.h"
#include "platform/core/Node.h"
#include "platform/draw/Sprite.h"

namespace platform {

class ProgressBar : public Node {
 public:
  enum class Type { Radial, Bar };

  static ProgressBar* create(Sprite* sprite);
  static ProgressBar* create(const std::string& picture);
  bool init(Sprite* sprite);

  std::string className() const override { return "ProgressBar"; }

  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  void setMidpoint(Vec2 midpoint);  // each coordinate clamped to 0..1
  Vec2 getMidpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 rate);  // each coordinate clamped to 0..1
  Vec2 getBarChangeRate() const { return changeRate_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }

  // The picture: a sprite whose texture, rect, tint and opacity the bar shows. The bar keeps
  // the sprite; the content size follows the new picture.
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  // "The picture becomes X": the bar's sprite shows another picture file.
  void setPicture(const std::string& fileName);

  // Bar type: the shown part of the picture in normalised picture space (0..1, y up).
  Rect visibleBarRect() const;
  // Radial type: degrees of the circle revealed, 0..360.
  float sweepDegrees() const { return percentage_ * 3.6f; }

  void draw(DrawList& list, const DrawState& state) override;

  ProgressBar();
  ~ProgressBar() override;

 private:
  void drawRadial(DrawList& list, const DrawState& state, DrawCommand base);

  RefPtr<Sprite> sprite_;
  Type type_ = Type::Radial;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 1};
  bool reverse_ = false;
  float percentage_ = 0;
};

// ---- actions on a progress bar ----------------------------------------------------------
// Both change the percentage linearly over the duration and end exactly on `to`; once done
// they leave the bar's running actions. A target that is not a ProgressBar is left alone.
namespace act {
// From the bar's percentage when the action starts.
Action* progressTo(double duration, float to);
Action* progressFromTo(double duration, float from, float to);
}  // namespace act

}  // namespace platform
