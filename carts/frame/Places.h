#pragma once
// Places and scales as a cart scene's tables write them: positions in the 1024 x 768 design
// space times a scale factor of the screen, positions inside a parent sprite, places beside
// a named node. The frame turns them into points (CookingScene::at, placeNode).
//
// Centred places: a group of pictures scaled by the min scale keeps its shape and stays
// centred about a vertical line x = C of the design on a screen wider than 4:3. A design x of
// X then stands at X·min + (sx − min)·C, so that C itself lands at C·sx; y stays Y·sy. On a
// 4:3 screen a centred place is the design place. The work area is the group centred on the
// design's middle: work(x, y) is centred(512, x, y).

#include <cstdint>

#include "platform/core/Geometry.h"

namespace carts {

// How one coordinate of a place (or one axis of a scale) is written.
enum class Unit : std::uint8_t {
  None,       // no place at all (an optional place left out)
  Sx,         // x times sx (the design space's x)
  Sy,         // y times sy (the design space's y)
  Min,        // times the min scale
  Centred,    // an x of a group scaled by the min scale, centred about Pos::centre:
              // x·min + (sx − min)·centre
  Content,    // times the content size of the node named by `from` (a place in that picture)
  Pixels,     // as it stands: a position in the parent node's own coordinates
};

// A place on screen as a scene's tables write it. Unless both units are Pixels (or Content)
// the place is in the scene layer's coordinates (and a node placed there is converted into
// its parent's). With `from` it is relative: the named node's position plus this offset
// (with Content units: a point of the named node's picture, not added to its position).
struct Pos {
  float x = 0, y = 0;
  Unit ux = Unit::None, uy = Unit::None;
  const char* from = nullptr;
  float centre = 512;  // with Unit::Centred: the design x the group is centred about

  constexpr bool isSet() const { return ux != Unit::None; }
  constexpr bool isLocal() const {
    auto inParent = [](Unit u) { return u == Unit::Pixels || u == Unit::Content; };
    return inParent(ux) && inParent(uy);
  }
};

// (x·sx, y·sy): the common design position.
constexpr Pos design(float x, float y) { return {x, y, Unit::Sx, Unit::Sy}; }
// (x·min + (sx − min)·c, y·sy): a place of a group centred about the design x c.
constexpr Pos centred(float c, float x, float y) { return {x, y, Unit::Centred, Unit::Sy, nullptr, c}; }
// A place of the work area, the group centred on the design's middle.
constexpr Pos work(float x, float y) { return centred(512, x, y); }
// (x, y) in the parent's own coordinates, unscaled.
constexpr Pos local(float x, float y) { return {x, y, Unit::Pixels, Unit::Pixels}; }
// The named node's position plus (dx·min, dy·min): the hint places of the step scenes.
constexpr Pos near(const char* node, float dx, float dy) { return {dx, dy, Unit::Min, Unit::Min, node}; }
// An offset from the touch point, (dx·sx, dy·sy).
constexpr Pos offset(float dx, float dy) { return {dx, dy, Unit::Sx, Unit::Sy}; }
// The middle of the named node's picture, as a place inside a parent (a child drawn over the
// middle of its parent, or of a sibling of the same size).
constexpr Pos contentCentre(const char* node) { return {0.5f, 0.5f, Unit::Content, Unit::Content, node}; }
// No place: the optional place is left out (no hint hand, no jump).
inline constexpr Pos kNoPlace{};

// A node's scale as a scene's tables write it: a factor on each axis, each times a scale
// factor of the screen (Min, Sx, Sy) or as it stands (Pixels: a child that takes its
// parent's scale).
struct Scale {
  float x = 1, y = 1;
  Unit ux = Unit::Pixels, uy = Unit::Pixels;
};

// k times the min scale: how the scenes' pictures keep their proportions.
constexpr Scale minScaled(float k = 1) { return {k, k, Unit::Min, Unit::Min}; }
// kx·sx by ky·sy: full-screen pictures and the detection sprites.
constexpr Scale screenScaled(float kx = 1, float ky = 1) { return {kx, ky, Unit::Sx, Unit::Sy}; }
// k as it stands (a child inside its parent's scale).
constexpr Scale fixedScale(float k) { return {k, k}; }

}  // namespace carts
