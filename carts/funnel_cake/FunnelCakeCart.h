#pragma once
// The funnel cake cart's values, once: its notes sheet (seven ingredient rows, each with its
// tick hidden until the batter scene puts that ingredient in; the sheet 50 below the board's
// centre), its two backdrops, and its dish picture: the decorated cake that the decorating
// scene saves and the finale shows.

#include <array>
#include <cstdint>

#include "carts/frame/DishPicture.h"
#include "carts/frame/SceneParameters.h"

namespace funnel_cake {

// Tick positions of rows 1 to 7 (top to bottom) in the sheet's picture.
inline constexpr std::array<platform::Vec2, 7> kNoteRows = {{
    {98, 447}, {98, 395}, {98, 345}, {98, 295}, {98, 245}, {98, 194}, {98, 143},
}};

// The tick of sheet row r (1 to 7, as the recipe counts them).
constexpr int row(int r) { return r - 1; }

inline constexpr std::uint32_t kNoRows = 0;
inline constexpr std::uint32_t kAllRows = 0x7Fu;

// The sheet with the ticks of `ticked` (bit r − 1: row r) shown at the start.
constexpr carts::NotesSheet notesSheet(std::uint32_t ticked) {
  return {.picture = "funnelcake_notes_%d.png", .offsetY = -50, .rows = kNoteRows, .tickedAtStart = ticked,
          .off = carts::TickOff::Hidden};
}

// The cart's own backdrop; the showcase and the frying scene lay it over the common one.
inline constexpr const char* kCartBackdrop = "funnel_cake_bg.png";
inline constexpr const char* kCommonBackdrop = "bg_common.png";

// The dish picture (the pizza cart writes a picture of the same name: the last one saved
// is the one shown).
inline constexpr const char* kDishPicture = "GeneratedRenderTexture.png";
// The fried cake that the decorating scene decorates.
inline constexpr const char* kCakePicture = "funnel_cake5.png";
// The dish picture's size in pixels: the cake's at the min scale, and a quarter more on the
// right and on top for what hangs over its edges.
inline platform::Size dishPictureSize(float minScale) { return carts::dishPictureSizeOf(kCakePicture, minScale, 1.25f); }

}  // namespace funnel_cake
