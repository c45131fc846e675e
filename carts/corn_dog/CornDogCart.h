#pragma once
// What the corn dog cart's scenes share: the backdrop, the side menu that keeps the buttons'
// spacing in proportion, the notes sheet (seven ingredient rows, each tick hidden until its
// ingredient is in the bowl), the sparkle and fireworks that draw above the whole scene, and
// the pictures that carry the chosen stick from the stick scene to the later ones.

#include <array>
#include <cstdint>
#include <span>

#include "app/Celebrations.h"
#include "carts/frame/CookingScene.h"
#include "carts/frame/FrameTables.h"
#include "carts/frame/Places.h"
#include "carts/frame/SceneParameters.h"
#include "carts/frame/VideoItemPicker.h"

namespace platform {
class Sprite;
class Texture;
}  // namespace platform

namespace corndog {

inline constexpr const char* kBackdrop = "bg_common.png";
// The table of the step scenes, over the backdrop (the showcase has a table of its own).
inline constexpr const char* kTable = "corndog_screen2_table.png";
inline constexpr carts::Pos kTableAt = carts::design(512, 333);

// Home and Sound slide out to (68·sx + 110·min, 695·sy) and (68·sx + 220·min, 695·sy).
inline constexpr carts::SideMenuStops kSideMenu = carts::SideMenuStops::KeepProportions;

// The ticks of rows 1 to 7, from the top of the sheet's picture.
inline constexpr std::array<platform::Vec2, 7> kNoteRows = {{
    {98, 447}, {98, 395}, {98, 345}, {98, 295}, {98, 245}, {98, 194}, {98, 143},
}};

// The notes rows, by the ingredient each ticks.
enum NoteRow { kCornflourRow = 1, kFlourRow, kEggsRow, kSaltRow, kOilRow, kMilkRow, kSugarRow };

// The tick of notes row r (1 to 7), as showTick counts them.
constexpr int tickOf(int row) { return row - 1; }
inline constexpr std::uint32_t kNoRows = 0;
inline constexpr std::uint32_t kAllRows = 0x7Fu;

// The sheet 50 below the board's middle, with the rows of `ticked` (bit r: tick r) ticked.
constexpr carts::NotesSheet notesSheet(std::uint32_t ticked = kNoRows) {
  return carts::NotesSheet{"corndog_notes_%d.png", -50, kNoteRows, ticked, carts::TickOff::Hidden};
}

// Effect 1, the scene's sparkle, drawn above the whole scene (popups included).
constexpr carts::SceneEffect sparkle(const char* particles) {
  return {.code = carts::kEffectSparkle, .particles = particles, .sound = kEffectSound};
}
// Effect 2, one of the five fireworks at random, drawn above the whole scene.
inline constexpr carts::SceneEffect kFireworks = {
    .code = carts::kEffectFirework, .particles = kFireworkFile, .drawnFrom = kFireworkCount, .sound = kEffectSound};

// The stick chosen in the stick scene (CornDog_StickIndex), as the later scenes draw it.
inline constexpr const char* kStickPicture = "screen3_stick%d.png";
inline constexpr const char* kMirroredStickPicture = "screen3_stick_FlipX%d.png";

// (x·sx + dx·min, y·sy): a place beside the tools' corner on the right, shifted by min units.
// It is the place centred about the design x `x` of the design x x + dx.
constexpr carts::Pos sxPlusMin(float x, float dx, float y, carts::Unit uy = carts::Unit::Sy) {
  return {x + dx, y, carts::Unit::Centred, uy, nullptr, x};
}

// ---- the tool entries of the step scenes ---------------------------------------------------
// Each entry slides pieces in or out (0.7 s moves unless said, each after its wait) and brings one tool in
// with a companion (the frame's entrance, 0.7 s, the whoosh as it starts), after which the
// hand points at it and touch comes on. An entry that brings no tool only whooshes.

struct Slide {
  const char* node = nullptr;
  carts::Pos to = carts::kNoPlace;
  double wait = 0;
  double seconds = 0.7;
};
struct ToolEntryRow {
  std::array<Slide, 3> slides;
  carts::Entrance arriving;
};
constexpr Slide slide(const char* node, carts::Pos to, double wait = 0, double seconds = 0.7) {
  return {node, to, wait, seconds};
}
constexpr carts::Entrance entering(const char* node, carts::Pos home, double wait, carts::Pos hint,
                                   const char* alongside = nullptr, carts::Pos alongsideTo = carts::kNoPlace,
                                   bool hintSways = false) {
  return {.node = node, .home = home, .wait = wait, .hint = hint, .alongside = alongside, .alongsideTo = alongsideTo,
          .seconds = 0.7, .cueAtStart = true, .hintSways = hintSways};
}
constexpr ToolEntryRow entry(carts::Entrance arriving, Slide a = {}, Slide b = {}, Slide c = {}) {
  return {{a, b, c}, arriving};
}
// The slides of an entry (of the scene's layer children), each after its wait.
void runSlides(const carts::CookingScene& scene, std::span<const Slide> slides);

// ---- the toppings ------------------------------------------------------------------------------
// The ten toppings of the moulds and of the garnish: tag k at (70, 1050 − 100·k) of a list
// 1000 high, the odd ones behind the rewarded videos 62 to 66 in both scenes, so that a
// topping unlocked in one is unlocked in the other.
inline constexpr carts::LockedItem kToppingLocks[] = {{1, 62}, {3, 63}, {5, 64}, {7, 65}, {9, 66}};
inline constexpr carts::PickerPage kToppingPage = {
    nullptr, "corndog_screen4_topping_thumb%d.png", 10, 0, kToppingLocks, 1000, 950, 100, 70};

// The corn dog's dish picture: the sauces and garnish, written by the garnish scene and shown
// by the sauce dip and the finale.
inline constexpr const char* kDishPicture = "bakedDogGarnished.png";

// ---- the dish of the sauce dip and the finale ------------------------------------------------
// A plate, the table bottle beside it, and two corn dogs: each its baked coating ("coating1",
// "coating2") on the chosen stick, under the dish picture ("picture1", "picture2", both of one
// texture, not scaled by the screen since the picture has the screen's size), all turned 80°
// anticlockwise. The table bottle ("tableBottle") holds its sauce ("tableSauce") under its
// front ("tableFront"). The finale's stands 100 design units lower than the sauce dip's (its
// bottle 110).

// The bottle picture of sauce k (CornDog_SauceIndex).
inline constexpr const char* kSaucePicture = "corndog_screen5_souce%d.png";

struct DishPlace {
  float lowerBy = 0;         // design units below the sauce dip's places
  float bottleY = 353;       // the table bottle's design y (the finale's stands 110 lower)
  int z = 0;                 // of every piece in the scene
  int sauce = 1;             // the table bottle's sauce
  bool bottleShown = false;  // the sauce dip shows its bottle once the first one lands
};
// The dish's pieces added to the scene in drawing order, centred about 512.
void addDish(carts::CookingScene& scene, const DishPlace& place, platform::Texture* picture);
// A bottle of sauce k (its back picture, the sauce and the front), scaled by min, added to the
// scene at z; the table's bottle names its pieces.
platform::Sprite* addSauceBottle(carts::CookingScene& scene, int sauce, platform::Vec2 at, int z, bool table = false);

}  // namespace corndog
