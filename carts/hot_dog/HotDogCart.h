#pragma once
// What the hot dog cart's scenes share: the notes sheet (seven ingredient rows, each with its
// tick, parked far below the sheet until its row is done), the sparkle that ends a step, the
// step scenes' gauge, and the ways the scenes write their hint places.

#include <array>
#include <cstdint>
#include <vector>

#include "carts/frame/Places.h"
#include "carts/frame/SceneParameters.h"

namespace carts {
class CookingScene;
}
namespace platform {
class Action;
class Node;
class Sprite;
}  // namespace platform

namespace hotdog {

// The ticks of rows 1 to 7, in the sheet's picture.
inline constexpr std::array<platform::Vec2, 7> kNoteRows = {{
    {106, 440}, {106, 390}, {106, 339}, {106, 288}, {106, 239}, {106, 189}, {106, 138},
}};

// The tick of notes row r (1 to 7), as showTick and the ticked rows count them.
constexpr int tickOf(int row) { return row - 1; }
constexpr std::uint32_t rowBit(int row) { return 1u << tickOf(row); }

// The rows the onion frying ticks (3 to 7), and with them the grilled sausages' row 1.
inline constexpr std::uint32_t kRowsAfterOnions = rowBit(3) | rowBit(4) | rowBit(5) | rowBit(6) | rowBit(7);
inline constexpr std::uint32_t kRowsAfterSausages = kRowsAfterOnions | rowBit(1);
inline constexpr std::uint32_t kAllRows = kRowsAfterSausages | rowBit(2);

// The sheet at the board's middle with the rows of `ticked` ticked at the start.
constexpr carts::NotesSheet notesSheet(std::uint32_t ticked) {
  return carts::NotesSheet{"hotdog_notes_%d.png", 0, kNoteRows, ticked, carts::TickOff::Parked};
}

// The plates the cart's food waits on and is laid on.
inline constexpr const char* kPlatePicture = "hotdog_screen3_plate.png";

// The sparkle of effect 1 in every hot dog step scene.
inline constexpr const char* kSparkle = "successParticles.plist";

// The gauge the step scenes fill as a cooking or a stir goes on: its frame at the screen's left
// edge and the bar inside it.
inline constexpr carts::SpriteRow kGaugeFrame = {"gaugeBack", "loading_bar_back1.png", nullptr, carts::design(-50, 287),
                                                 carts::minScaled()};
inline constexpr carts::SpriteRow kGaugeBar =
    carts::gauge("gaugeBar", "loading_line_inside.png", "gaugeBack", carts::local(20, 155));

// The named node's position moved up by dy·sy.
constexpr carts::Pos above(const char* node, float dy) {
  return {0, dy, carts::Unit::Sx, carts::Unit::Sy, node};
}
// The named node's position moved by dx·min across and dy·sy up.
constexpr carts::Pos beside(const char* node, float dx, float dy) {
  return {dx, dy, carts::Unit::Min, carts::Unit::Sy, node};
}

// A carried item enters another parent (a sausage from the raw plate into the pan, from the pan
// onto the serving plate): the item's sprite of that name goes, and a new one of the picture
// and scale, with the same name and the stage as its tag, takes its place in the new parent
// where the finger is.
platform::Sprite* moveIntoParent(carts::CookingScene& scene, const char* name, platform::Node* parent,
                                 const char* picture, float scale, int stage);

// An action that plays the scene's effect (DelayParticle) on the node at its picture's middle.
platform::Action* effectOn(carts::CookingScene& scene, int effect, platform::Node* node);

// How an item laid on the serving plate settles, as the first actions of its sequence: in 1 s
// to its place in the plate's picture while it shrinks to its scale in 0.75 s; then the
// sparkle on it and a praise voice.
std::vector<platform::Action*> settleOnPlate(carts::CookingScene& scene, platform::Sprite* laid, platform::Vec2 place,
                                             float scale);

}  // namespace hotdog
