#pragma once
// Points, sizes, rectangles, colours and 2D affine transforms.
// Coordinates follow the screen's GL convention: origin bottom-left, y up.
// Rotations are in degrees, clockwise positive.

#include <cmath>
#include <cstdint>
#include <iosfwd>

namespace platform {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr float minX() const { return origin.x; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float midX() const { return origin.x + size.width / 2; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midY() const { return origin.y + size.height / 2; }
  // Edges count as inside.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  constexpr bool intersectsRect(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  // True when the circle touches or overlaps the rectangle.
  bool intersectsCircle(Vec2 center, float radius) const {
    float cx = std::fmax(minX(), std::fmin(center.x, maxX()));
    float cy = std::fmax(minY(), std::fmin(center.y, maxY()));
    float dx = center.x - cx, dy = center.y - cy;
    return dx * dx + dy * dy <= radius * radius;
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};
struct Color4B {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color4B&) const = default;
};
struct Color4F {
  float r = 0, g = 0, b = 0, a = 0;
};
namespace colors {
constexpr Color3B white{255, 255, 255};
constexpr Color3B black{0, 0, 0};
}  // namespace colors

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static constexpr AffineTransform identity() { return {}; }
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (this * o)(p) = this(o(p)).
  constexpr AffineTransform operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float determinant() const { return a * d - b * c; }
  // The inverse; a singular transform (scale 0) inverts to one that maps everything to NaN,
  // so that no point converted into a collapsed node can hit anything.
  AffineTransform inverted() const;
  // Axis-aligned bounds of a transformed rectangle.
  Rect applyToRect(const Rect& r) const;
};

// As logs and test failures show them: "(x, y)", "WxH", "(x, y) WxH".
std::ostream& operator<<(std::ostream& out, Vec2 point);
std::ostream& operator<<(std::ostream& out, Size size);
std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace platform
