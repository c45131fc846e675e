// The design scale: the factors of the 1024 x 768 design on screens of other shapes, and where
// a design point, a work-area x and an x centred about another design x land on them.

#include <gtest/gtest.h>

#include <ostream>

#include "app/DesignScale.h"

namespace {

using platform::Size;
using platform::Vec2;

struct ScaleCase {
  Size visible;
  Size design;
  float sx, sy, mean, min, workOffset;
  Vec2 designPoint, onScreen;  // a design point and where it lands
  float workX, workOnScreen;   // a work-area x and where it lands
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& c) {
  return out << c.visible.width << "x" << c.visible.height << " for " << c.design.width << "x"
             << c.design.height;
}

class DesignScaleOf : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DesignScaleOf, GivesTheFactorsAndPlacesPoints) {
  const ScaleCase& c = GetParam();
  const DesignScale scale = DesignScale::of(c.visible, Vec2(3, 4), c.design);
  EXPECT_EQ(scale.visibleSize, c.visible);
  EXPECT_EQ(scale.origin, Vec2(3, 4));
  EXPECT_FLOAT_EQ(scale.sx, c.sx);
  EXPECT_FLOAT_EQ(scale.sy, c.sy);
  EXPECT_FLOAT_EQ(scale.mean, c.mean);
  EXPECT_FLOAT_EQ(scale.min, c.min);
  EXPECT_FLOAT_EQ(scale.workOffset, c.workOffset);
  const Vec2 point = scale.point(c.designPoint.x, c.designPoint.y);
  EXPECT_FLOAT_EQ(point.x, c.onScreen.x);
  EXPECT_FLOAT_EQ(point.y, c.onScreen.y);
  EXPECT_FLOAT_EQ(scale.workX(c.workX), c.workOnScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DesignScaleOf,
    ::testing::Values(
        // The design's own size: every factor 1, nothing to centre.
        ScaleCase{{1024, 768}, DesignScale::kLandscape, 1, 1, 1, 1, 0, {512, 384}, {512, 384}, 100, 100},
        // Wide and low: min is sy, the work area moves right by 512·(1.25 − 0.9375).
        ScaleCase{{1280, 720}, DesignScale::kLandscape, 1.25f, 0.9375f, 1.09375f, 0.9375f, 160, {1024, 768},
                  {1280, 720}, 512, 640},
        // Twice as wide: the work area, unscaled, is centred in it.
        ScaleCase{{2048, 768}, DesignScale::kLandscape, 2, 1, 1.5f, 1, 512, {100, 50}, {200, 50}, 0, 512},
        // Narrow and tall: min is sx, and no offset.
        ScaleCase{{768, 1024}, DesignScale::kLandscape, 0.75f, 4.0f / 3, 25.0f / 24, 0.75f, 0, {1024, 768},
                  {768, 1024}, 512, 384},
        // The upright banner's design on an upright device.
        ScaleCase{{768, 1024}, DesignScale::kPortrait, 1, 1, 1, 1, 0, {384, 973}, {384, 973}, 10, 10}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) {
      const ScaleCase& c = info.param;
      return std::to_string(int(c.visible.width)) + "x" + std::to_string(int(c.visible.height)) +
             (c.design == DesignScale::kPortrait ? "Portrait" : "Landscape");
    });

// An area centred about C keeps C where the design puts it (C·sx) and the rest at min about
// it; on the design's own screen every x is its design x.
TEST(DesignScaleCentredX, KeepsTheCentreAtItsDesignPlace) {
  const DesignScale wide = DesignScale::of(Size(1280, 720));
  const DesignScale design = DesignScale::of(Size(1024, 768));
  for (float centre : {425.0f, 460.0f, 512.0f, 754.0f}) {
    SCOPED_TRACE(centre);
    EXPECT_FLOAT_EQ(wide.centredX(centre, centre), centre * 1.25f);
    EXPECT_FLOAT_EQ(wide.centredX(centre + 100, centre), centre * 1.25f + 100 * 0.9375f);
    EXPECT_FLOAT_EQ(design.centredX(397, centre), 397);
  }
  EXPECT_FLOAT_EQ(wide.centredX(397, 512), wide.workX(397)) << "the work area is centred about the middle";
}

}  // namespace
