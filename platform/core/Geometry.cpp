/*
 * Prints points, sizes and rects as text, inverts affine transforms and finds the box around a
 * transformed rect.
 */
#include "platform/core/Geometry.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& out, Vec2 point) { return out << "(" << point.x << ", " << point.y << ")"; }
std::ostream& operator<<(std::ostream& out, Size size) { return out << size.width << "x" << size.height; }
std::ostream& operator<<(std::ostream& out, const Rect& rect) { return out << rect.origin << " " << rect.size; }

AffineTransform AffineTransform::inverted() const {
  // Worked in double so that transforms of deep trees keep their precision.
  double det = double(a) * d - double(b) * c;
  // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse; the NaN
  // fields make ordered comparisons on mapped points false.
  if (det == 0 || !std::isfinite(det)) {
    float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan, nan, nan, nan, nan};
  }
  double inv = 1.0 / det;
  // The last two fields undo the translation: with a = d = 2, b = c = 0 and tx = 10, inv is 0.25
  // and the new tx is -5.
  return {float(d * inv),
          float(-b * inv),
          float(-c * inv),
          float(a * inv),
          float((double(c) * ty - double(d) * tx) * inv),
          float((double(b) * tx - double(a) * ty) * inv)};
}

// Rotation can make any corner the extreme, so all four count; a unit square turned 45° gives a
// box about 1.41 wide.
Rect AffineTransform::applyToRect(const Rect& r) const {
  Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                     apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace platform
