#pragma once
// The nachos cart's values, once: its notes sheet (eight ingredient rows, each with its tick,
// the sheet at the board's exact centre; the pan scene ticks rows 1 to 6 as its stages end,
// the cream-and-sauce scene rows 7 and 8, and the scenes between them open with rows 1 to 6
// ticked), and what its step scenes share.

#include <array>
#include <cstdint>

#include "app/SoundSwitch.h"
#include "carts/frame/SceneParameters.h"

namespace nachos {

// Tick positions of rows 1 to 8 (top to bottom) in the sheet's picture.
inline constexpr std::array<platform::Vec2, 8> kNoteRows = {{
    {103, 447}, {103, 399}, {103, 351}, {103, 305}, {103, 256}, {103, 208}, {103, 159}, {103, 113},
}};

// The tick of sheet row r (1 to 8, as the recipe counts them).
constexpr int row(int r) { return r - 1; }

// Rows 1 to 6, ticked by the pan scene.
inline constexpr std::uint32_t kRowsOfThePan = 0x3Fu;

// The sheet with the ticks of `ticked` (bit r − 1: row r) shown at the start.
constexpr carts::NotesSheet notesSheet(std::uint32_t ticked) {
  return carts::NotesSheet{"nachos_notes_%d.png", 0, kNoteRows, ticked, carts::TickOff::Hidden};
}

// A step scene of the cart: its Next hides as soon as it is pressed, it points with hands of
// its own (none of the frame's), and taking a tool sounds like a button.
constexpr carts::SceneParameters stepScene(carts::SceneParameters parameters) {
  parameters.nextHidesOnPress = true;
  parameters.hintHand = carts::kNone;
  parameters.pickSound = kButtonSound;
  return parameters;
}

}  // namespace nachos
