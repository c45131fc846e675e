#pragma once
// What the fries cart's scenes share of the frame: the backdrop with its table, and the
// notes sheet: four rows (potatoes, oil, salt, ketchup), each with its tick at x 106 of the
// sheet's picture. A row not done yet keeps its tick shown but parked far below the sheet,
// at 100 times its row's height, where it is never seen.

#include <array>
#include <cstdint>

#include "carts/frame/SceneParameters.h"

namespace fries {

// The backdrop of the showcase and the step scenes (but the ketchup scene's), and the table
// drawn over it.
inline constexpr const char* kBackdrop = "bg_common.png";
inline constexpr const char* kTable = "screen1_table.png";
inline constexpr carts::Pos kTableAt = carts::design(512, 301);

// Tick positions of rows 1 to 4 (indices 0 to 3) in the sheet's picture.
inline constexpr std::array<platform::Vec2, 4> kNoteRows = {{{106, 448}, {106, 390}, {106, 334}, {106, 275}}};

// The rows (bit r: row r + 1) the scenes before the frying scene's salt have done, and
// those the packet scenes start with.
inline constexpr std::uint32_t kRowsOneAndThree = 0b0101u;
inline constexpr std::uint32_t kRowsOneToThree = 0b0111u;
// The notes rows a scene ticks during its play (indices of kNoteRows).
inline constexpr int kSaltRow = 1;
inline constexpr int kKetchupRow = 3;

// The sheet with the rows of `ticked` ticked at the start; 100 units below the board's middle.
constexpr carts::NotesSheet notesSheet(std::uint32_t ticked) {
  return carts::NotesSheet{"fries_notes_%d.png", -100, kNoteRows, ticked, carts::TickOff::Parked};
}

}  // namespace fries
