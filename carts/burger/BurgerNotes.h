#pragma once
// The burger cart's notes sheet: nine ingredient rows, each with its tick. Rows a scene has
// not done yet keep their ticks hidden.

#include <array>
#include <cstdint>

#include "carts/frame/SceneParameters.h"

namespace burger {

// Tick positions of rows 0 to 8 in the sheet's picture.
inline constexpr std::array<platform::Vec2, 9> kNoteRows = {{
    {98, 454}, {99, 409}, {97, 364}, {96, 317}, {96, 272}, {96, 229}, {96, 183}, {99, 140}, {95, 92},
}};

// The rows the mixing scene ticks (1 to 8): the scenes after it start with them ticked.
inline constexpr std::uint32_t kRowsTickedByMixing = 0x1FEu;

// The sheet with the rows of `ticked` (bit r: row r) ticked at the start.
constexpr carts::NotesSheet notesSheet(std::uint32_t ticked) {
  return carts::NotesSheet{"burger_notes_%d.png", -10, kNoteRows, ticked, carts::TickOff::Hidden};
}

}  // namespace burger
