#pragma once
// What a cart scene says about itself: its scene parameters, its places and its tool table.
// The cooking scene frame (carts/frame/CookingScene.h) does everything else.
//
// A scene writes these as constant tables at the top of its file:
//
//   const carts::Tool kTools[] = {
//     // node     step  no.  home              drag     drag offset  probe offset  target
//     {"plate",   0,    1,   design(500, 626), nullptr, {},          {},           "panTarget",
//     //  hints {waiting, held}                            hit {sound, use at, counter, tick, next}
//      {near("plate", -40, 90), near("pan", -40, 90)}, {kPraise, work(520, 450), 1, 1, 2},
//     //  lifted look
//      "burger_screen2_beef_plate1.png"},
//   };
//   const carts::SceneParameters kParameters = {
//       .form = carts::SceneForm::Step,
//       .backdrop = "burger_screen2_bg.png",
//       .interstitial = carts::Interstitial::ChartBoost,
//       .leave = &ScreenManager::onBurger_Level3,
//       .notes = burger::notesSheet(0),
//       .tools = kTools,
//   };

#include <cstdint>
#include <span>

#include "platform/core/Geometry.h"
#include "popups/PopupCodes.h"

namespace carts {

// ---- places -------------------------------------------------------------------------------

// How one coordinate of a place is written: the scene's tables write positions in the
// 1024 x 768 design space multiplied by a scale factor of the screen.
enum class Unit : std::uint8_t {
  None,    // no place at all (an optional place left out)
  Sx,      // x times sx (the design space's x)
  Sy,      // y times sy (the design space's y)
  Min,     // times the min scale
  WorkX,   // times the min scale plus the work-area offset: x of the centred work area
  Pixels,  // as it stands: a position in the parent node's own coordinates
};

// A place on screen as a scene's tables write it. Unless both units are Pixels the place is
// in the scene layer's coordinates (and a node placed there is converted into its parent's).
// With `from` it is relative: the named node's position plus this offset.
struct Pos {
  float x = 0, y = 0;
  Unit ux = Unit::None, uy = Unit::None;
  const char* from = nullptr;

  constexpr bool isSet() const { return ux != Unit::None; }
  constexpr bool isLocal() const { return ux == Unit::Pixels && uy == Unit::Pixels; }
};

// (x·sx, y·sy): the common design position.
constexpr Pos design(float x, float y) { return {x, y, Unit::Sx, Unit::Sy}; }
// (x·min + offset, y·sy): a place in the work area that stays centred on wide screens.
constexpr Pos work(float x, float y) { return {x, y, Unit::WorkX, Unit::Sy}; }
// (x, y) in the parent's own coordinates, unscaled.
constexpr Pos local(float x, float y) { return {x, y, Unit::Pixels, Unit::Pixels}; }
// The named node's position plus (dx·min, dy·min): the hint places of the step scenes.
constexpr Pos near(const char* node, float dx, float dy) { return {dx, dy, Unit::Min, Unit::Min, node}; }
// An offset from the touch point, (dx·sx, dy·sy).
constexpr Pos offset(float dx, float dy) { return {dx, dy, Unit::Sx, Unit::Sy}; }
// No place: the optional place is left out (no hint hand, no jump).
inline constexpr Pos kNoPlace{};

// ---- the step engine's tool table --------------------------------------------------------

// Hit sound meaning "a random praise voice" (the frame's onFeedBackSound). Told apart by
// its text: a literal's address may differ from one file to the next.
inline constexpr char kPraise[] = "praise";
// A counter, tick or script code the hit leaves alone.
inline constexpr int kNone = -1;

// What happens when the probe of a held tool meets its target.
struct Hit {
  const char* sound = kPraise;  // kPraise, a sound file, or null for none
  Pos useAt = kNoPlace;         // where the drag node jumps (kNoPlace: it stays)
  int counter = kNone;          // the step counter's new value (kNone: the script sets it)
  int tick = kNone;             // the notes row whose tick is shown (kNone: none)
  int next = kNone;             // the DelayTask code the use animation ends with
};

// Where the hint hand points (rotated 180°, bobbing) for a tool; kNoPlace hides it.
struct Hints {
  Pos waiting = kNoPlace;  // while the tool waits (after a release)
  Pos held = kNoPlace;     // while the tool is held
};

// One row of a step scene's tool table. Nodes are named by Node::setName in addSprites().
struct Tool {
  const char* node = nullptr;    // the node touched; its box is tested in its parent's space
  int step = 0;                  // the step counter value at which it can be picked
  int number = 0;                // the picked-tool value it sets
  Pos home = kNoPlace;           // where the drag node waits and returns when released
  const char* drag = nullptr;    // the node that follows the finger (null: the touched node)
  Pos dragOffset = {};           // the drag node's place from the touch point (offset())
  Pos probeOffset = {};          // the probe's place from the touch point (offset())
  const char* target = nullptr;  // the detection sprite the probe must meet
  Hints hints = {};
  Hit hit = {};
  const char* lifted = nullptr;  // the touched sprite's picture while held (its own comes back)
};

// ---- scene parameters --------------------------------------------------------------------

// The three forms of the frame.
enum class SceneForm : std::uint8_t {
  Showcase,  // a cart's first scene: the ingredients show, no recipe note
  Step,      // a middle scene: recipe note first, then drag-and-drop steps
  Finale,    // the last scene: the eat-and-serve table, no notes board
};

enum class AdCall : std::uint8_t { ShowAd, HideAd };
enum class Interstitial : std::uint8_t { None, ChartBoost, Admob };

// Where Home, Sound and any further side button stop when the side menu slides out:
// slot k (Home 1, Sound 2, ...) at ((68 + 110k)·sx, 695·sy), or at (68·sx + 110k·min, 695·sy)
// in the carts that keep the buttons' spacing in proportion.
enum class SideMenuStops : std::uint8_t { Design, KeepProportions };

// How a notes row that is not ticked keeps its tick out of sight.
enum class TickOff : std::uint8_t {
  Hidden,  // the tick is at its row, hidden
  Parked,  // the tick is shown, parked below the sheet at 100 times its row's y
};

// Where the showcase's story girl walks.
enum class StoryGirlPlace : std::uint8_t {
  InScene,       // in the scene at the notes board's z: seen with the board open or closed
  OnNotesBoard,  // in the notes board layer at z 1: seen only while the board shows
};

// The notes board's sheet: the cart's ingredient list with one tick per row.
struct NotesSheet {
  const char* picture = nullptr;  // printf form with SelectedLanguage; null: no notes board
  float offsetY = -10;            // the sheet's centre below (negative) the board's centre
  std::span<const platform::Vec2> rows = {};  // each row's tick, in the sheet's picture
  std::uint32_t tickedAtStart = 0;            // bit r set: row r starts ticked
  TickOff off = TickOff::Hidden;
};

// The completion sequence (Next with ribbons, a firework and a praise voice).
struct Completion {
  double leadIn = 0;  // seconds before the ribbons
  int ribbons = 4;    // the effect played on the backdrop
  int atNext = 2;     // the effect played at the middle of Next
};

// The sound cooldown of scenes that sound a tool while it moves.
struct Cooldown {
  const char* sound = nullptr;
  double seconds = 0;
};

struct SceneParameters {
  SceneForm form = SceneForm::Step;
  const char* backdrop = nullptr;      // full screen, scaled sx by sy
  const char* overlay = nullptr;       // a second full-screen picture right after it
  Pos overlayAt = design(512, 384);
  bool dust = true;                    // "backDustyParticles.plist" on the backdrop
  AdCall ad = AdCall::ShowAd;
  bool writesAdManage = true;          // AdManage follows the ad call
  bool houseBanner = true;             // MyAds at z 105, tag 500
  Interstitial interstitial = Interstitial::None;
  bool interstitialBeforeBanner = false;
  void (*leave)() = nullptr;           // what Next_Wait(nextCode) opens
  int nextCode = 1;                    // the Next_Wait code that Next's tap ends with
  int startPopup = kPopupRecipeNote;   // what Next_Wait(2) opens at z 55
  NotesSheet notes = {};
  bool notesButton = true;             // the Notes button (the board can open)
  SideMenuStops sideMenu = SideMenuStops::Design;
  platform::Vec2 next = {956, 595};    // the Next button, design position
  bool debugShowsNext = true;          // isDebug shows Next from the start
  int menuZ = 10;
  bool soundChecking = true;           // the sound switch is applied on creation
  bool backKey = true;                 // the back key opens the exit popup
  int hintHand = 6;                    // the hint hand the tool table uses
  const char* probe = "probe";         // the detection sprite that follows the finger
  float swayDistance = 60;             // ArrowMove mode 1: how far, in swayUnit
  Unit swayUnit = Unit::Sx;            //   Sx, Min or Pixels
  double swayLeg = 0.3;                //   seconds per leg
  const char* sparkle = "successSparkle_small.plist";  // effect 1
  const char* pickSound = "tool_pick_up.mp3";          // null: a pick is silent
  double hintWaitAfterReturn = 0.25;  // a released tool home: seconds before the hint points again
  Completion completion = {};
  Cooldown cooldown = {};
  StoryGirlPlace storyGirl = StoryGirlPlace::InScene;
  std::span<const Tool> tools = {};
};

}  // namespace carts
