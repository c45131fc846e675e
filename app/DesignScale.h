#pragma once
// The design space the game is written in, and the factors that fit it to the visible area.
//
// Every screen, popup, the house banner and the cooking scenes place their pictures in a
// 1024 x 768 design space (the house banner in 768 x 1024 on an upright device), multiplied
// by a factor of the screen:
//   sx, sy      the visible width and height over the design's
//   min         the smaller of the two, for pictures that keep their shape
//   mean        the mean of the two
//   workOffset  half the design width times (sx - min): a scene's work area, scaled by min,
//               stays centred on a screen wider than the design (512·(sx - min) landscape)
// A part of a scene may be centred about another design x C (a cart's table, its packet):
// a design x of X then stands at X·min + (sx - min)·C, so that C itself lands at C·sx.
// A layer makes its value once, as it is made, from the visible area of that moment.

#include "platform/core/Geometry.h"

struct DesignScale {
  static constexpr platform::Size kLandscape{1024, 768};
  static constexpr platform::Size kPortrait{768, 1024};

  platform::Size visibleSize;
  platform::Vec2 origin;  // the visible area's bottom left corner
  float sx = 1, sy = 1, mean = 1, min = 1;
  float workOffset = 0;

  // The factors of a visible area for a design size.
  static DesignScale of(platform::Size visible, platform::Vec2 origin = {}, platform::Size design = kLandscape);
  // The factors of the running view's visible area.
  static DesignScale ofView(platform::Size design = kLandscape);

  // A design point on the screen: (x·sx, y·sy).
  platform::Vec2 point(float x, float y) const { return {x * sx, y * sy}; }
  // An x of the centred work area on the screen: x·min + workOffset.
  float workX(float x) const { return x * min + workOffset; }
  // An x of an area scaled by min and centred about the design x `centre`:
  // x·min + (sx - min)·centre (workX is the area centred about the design's middle).
  float centredX(float x, float centre) const { return x * min + (sx - min) * centre; }
};
