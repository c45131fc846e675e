#pragma once
// The pizza cart's notes sheet: five ingredient rows (flour, water, yeast, salt, oil), each
// with its tick. The dough scene ticks them one by one; the scenes after it start with all
// five ticked.

#include <array>
#include <cstdint>

#include "carts/frame/SceneParameters.h"

namespace pizza {

// Tick positions of rows 0 to 4 in the sheet's picture, from the top.
inline constexpr std::array<platform::Vec2, 5> kNoteRows = {{
    {97, 440}, {96, 390}, {97, 341}, {95, 287}, {97, 242},
}};

inline constexpr std::uint32_t kNoRows = 0;
inline constexpr std::uint32_t kAllRows = 0x1Fu;

// The notes rows, in the order the dough scene ticks them.
enum NoteRow { kFlourRow, kWaterRow, kYeastRow, kSaltRow, kOilRow };

// The sheet with the rows of `ticked` (bit r: row r) ticked at the start, its centre at
// (238, 192) on the board.
constexpr carts::NotesSheet notesSheet(std::uint32_t ticked) {
  return {.picture = "pizza_notes_%d.png", .rows = kNoteRows, .tickedAtStart = ticked, .at = platform::Vec2(238, 192)};
}

}  // namespace pizza
