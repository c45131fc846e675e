// The rectangle helpers the scenes hit-test with: point in rectangle, rectangle against
// rectangle, rectangle against circle. Edges and touching shapes count as inside.

#include <gtest/gtest.h>

#include "platform/core/Geometry.h"

namespace platform {
namespace {

// Checks the rectangle predicates against one fixed box, using tables of named cases that are
// looped over so a failure prints the case's name. The values sit on the border or just past it,
// because that is where an inclusive comparison differs from a strict one. The box is constant, so
// the tests share no state and can run in any order.
const Rect kBox(100, 50, 40, 20);  // x 100..140, y 50..70

TEST(Geometry, PointInRectangle) {
  struct Case {
    const char* name;
    Vec2 point;
    bool inside;
  } cases[] = {
      {"centre", {120, 60}, true},         {"bottom-left corner", {100, 50}, true},
      {"top-right corner", {140, 70}, true}, {"just left", {99.99f, 60}, false},
      {"just above", {120, 70.01f}, false}, {"far away", {-500, 900}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(kBox.containsPoint(c.point), c.inside) << c.name;
  // An empty rectangle at the origin must not take in a point beyond it.
  EXPECT_FALSE(Rect(0, 0, 0, 0).containsPoint(Vec2(1, 1)));
}

TEST(Geometry, RectangleAgainstRectangle) {
  struct Case {
    const char* name;
    Rect other;
    bool meets;
  } cases[] = {
      {"overlapping a corner", {130, 65, 50, 50}, true},
      {"inside", {110, 55, 5, 5}, true},
      {"around it", {0, 0, 500, 500}, true},
      {"touching the right edge", {140, 50, 10, 10}, true},
      {"a gap to the right", {140.5f, 50, 10, 10}, false},
      {"below it", {100, 0, 40, 49}, false},
      {"beside it in x, level in y", {0, 50, 99, 20}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kBox.intersectsRect(c.other), c.meets) << c.name;
    // The test must be symmetric, so each pair is also asked in reverse; "inside" and "around it"
    // would expose a check that looks only at one rectangle's corners.
    EXPECT_EQ(c.other.intersectsRect(kBox), c.meets) << c.name << " (the other way round)";
  }
}

TEST(Geometry, RectangleAgainstCircle) {
  // Radii as the scenes use them: 10 and 20 scaled by the screen.
  struct Case {
    // For the corner cases the nearest point of the box is (140, 70), so the distance from (155,
    // 85) is the root of 15² + 15², or 21.21. Radius 20 exceeds 15 on each axis and would pass a
    // check against the circle's bounding square, yet it must miss.
    const char* name;
    Vec2 centre;
    float radius;
    bool meets;
  } cases[] = {
      {"centre inside", {120, 60}, 1, true},
      {"beside the left edge, reaching it", {90, 60}, 10, true},
      {"beside the left edge, short of it", {89, 60}, 10, false},
      {"off a corner, reaching it diagonally", {155, 85}, 21.3f, true},  // distance 21.21
      {"off a corner, short of it", {155, 85}, 21.1f, false},
      {"off a corner within its square but not its circle", {155, 85}, 20, false},
      {"above, within reach", {120, 89}, 20, true},
      {"a large circle around the whole box", {120, 60}, 500, true},
  };
  for (const Case& c : cases) EXPECT_EQ(kBox.intersectsCircle(c.centre, c.radius), c.meets) << c.name;
}

}  // namespace
}  // namespace platform
