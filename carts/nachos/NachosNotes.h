#pragma once
// The nachos cart's notes sheet: eight ingredient rows, each with its tick, the sheet at the
// board's exact centre. The pan scene ticks rows 1 to 6 as its stages end, the cream-and-sauce
// scene rows 7 and 8; the scenes between them open with rows 1 to 6 ticked.

#include <array>
#include <cstdint>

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

}  // namespace nachos
