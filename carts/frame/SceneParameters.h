#pragma once
// What a cart scene says about itself: its scene parameters and its tables (sprites, tools,
// cues, effects, the showcase's items). The cooking scene frame (carts/frame/CookingScene.h)
// does everything else. Places and scales are written as in carts/frame/Places.h.
//
// A scene writes these as constant tables at the top of its file (see carts/frame/ScenePage.h
// for a whole page), stating only what differs from the defaults below:
//
//   const carts::SpriteRow kSprites[] = {
//       // name    picture                             parent  place             scale
//       detector("panTarget", "detect_hotizontal.png", work(520, 420)),
//       {"pan",    "burger_screen2_nonstick_dish.png", nullptr, work(512, 317),  minScaled()},
//       {"panEgg", "burger_screen2_egg.png",           "pan",   local(200, 280), fixedScale(0.8f),
//        //  z  shown  anchor      rotation opacity
//        0,  false, {0.5, 0.5}, 0,       155},
//   };
//   const carts::Tool kTools[] = {
//     // node     step  no.  home              drag     drag offset  probe offset  target
//     {"plate",   0,    1,   design(500, 626), nullptr, {},          {},           "panTarget",
//     //  hints {waiting, held}                            hit {sound, use at, counter, tick, next}
//      {near("plate", -40, 90), near("pan", -40, 90)}, {kPraise, work(520, 450), 1, 1, 2},
//     //  lifted look
//      "burger_screen2_beef_plate1.png"},
//   };
//   const carts::SceneParameters kParameters = {
//       .backdrop = "burger_screen2_bg.png",
//       .interstitial = carts::Interstitial::ChartBoost,
//       .leave = &ScreenManager::onBurger_Level3,
//       .notes = burger::notesSheet(0),
//       .sprites = kSprites,
//       .opening = {"plate", design(500, 626), 0.5, near("plate", -40, 90)},
//       .tools = kTools,
//   };

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "carts/frame/FrameTables.h"
#include "carts/frame/Places.h"
#include "platform/core/Geometry.h"
#include "popups/PopupCodes.h"

namespace carts {

// ---- the sprite table ---------------------------------------------------------------------

// What a row of the sprite table makes.
enum class NodeKind : std::uint8_t {
  Picture,  // a sprite of the row's picture
  Grid,     // a grid node (NodeGrid) whose children a 3D-wave effect can ripple
  Group,    // an empty node that only holds a place (the origin of a group of places)
  Gauge,    // a bar-type progress display of the picture that fills from the bottom up, at 0 %
};

// One node of a scene, made before addSprites() in table order (later rows drawn over
// earlier ones at the same z). The scene, its script and its tests reach it by name.
struct SpriteRow {
  const char* name = nullptr;     // null: a node nothing refers to
  const char* picture = nullptr;  // Picture rows: the file
  const char* parent = nullptr;   // null: the scene layer; otherwise a node named above it (or
                                  // the frame's "backdrop")
  Pos at = kNoPlace;              // kNoPlace: (0, 0) in the parent
  Scale scale = {};
  int z = 0;
  bool shown = true;
  platform::Vec2 anchor = {0.5f, 0.5f};
  float rotation = 0;
  std::uint8_t opacity = 255;
  int tag = -1;                   // the node's tag (where the scene's own rules read one)
  NodeKind kind = NodeKind::Picture;
};

// A detection sprite: hidden, at z 11, scaled sx by sy (times `scale`); only its box counts.
constexpr SpriteRow detector(const char* name, const char* picture, const Pos& at, Scale scale = screenScaled()) {
  return {name, picture, nullptr, at, scale, 11, false};
}
// A grid node at (0, 0) in the parent, for children that a 3D wave ripples.
constexpr SpriteRow grid(const char* name, const char* parent = nullptr) {
  return {name, nullptr, parent, kNoPlace, {}, 0, true, {0.5f, 0.5f}, 0, 255, -1, NodeKind::Grid};
}
// An empty node at the place: the origin that a group's places are written from.
constexpr SpriteRow group(const char* name, const Pos& at) {
  return {name, nullptr, nullptr, at, {}, 0, true, {0.5f, 0.5f}, 0, 255, -1, NodeKind::Group};
}
// A gauge of the picture in the parent, at 0 %.
constexpr SpriteRow gauge(const char* name, const char* picture, const char* parent, const Pos& at) {
  return {name, picture, parent, at, {}, 0, true, {0.5f, 0.5f}, 0, 255, -1, NodeKind::Gauge};
}

// ---- the step engine's tool table --------------------------------------------------------

// Hit sound meaning "a random praise voice" (the frame's onFeedBackSound). Told apart by
// its text: a literal's address may differ from one file to the next.
inline constexpr char kPraise[] = "praise";
// A counter, tick or script code the hit leaves alone.
inline constexpr int kNone = -1;
// The sound of a tool let go short of its target.
inline constexpr const char* kBackToPlace = "tool_back_to_place.mp3";
// A scale a tool's way home leaves as it is.
inline constexpr float kKeepScale = -1;

// What happens when the probe of a held tool meets its target.
struct Hit {
  const char* sound = kPraise;  // kPraise, a sound file, or null for none
  Pos useAt = kNoPlace;         // where the drag node jumps (kNoPlace: it stays)
  int counter = kNone;          // the step counter's new value (kNone: the script sets it)
  int tick = kNone;             // the notes row whose tick is shown (kNone: none)
  int next = kNone;             // the DelayTask code the use animation ends with
  bool keepsMenu = false;       // only the touch listener goes off: the menu stays usable
};

// How the hint hand is turned where it points: over, pointing down (the common way), or
// upright, pointing up at what it shows.
enum class HintTurn : std::uint8_t { Over, Upright };
inline constexpr HintTurn kHintTurnedOver = HintTurn::Over;
inline constexpr HintTurn kHintUpright = HintTurn::Upright;
// The hand's rotation in degrees.
constexpr float hintRotation(HintTurn turn) { return turn == HintTurn::Over ? 180 : 0; }

// Where the hint hand points (bobbing) for a tool; kNoPlace hides it.
struct Hints {
  Pos waiting = kNoPlace;  // while the tool waits (after a release)
  Pos held = kNoPlace;     // while the tool is held (turned over)
  HintTurn waitingTurn = kHintTurnedOver;  // how the hand is turned at `waiting`
  bool waitingSways = false;  // the hand sways from side to side there (ArrowMove mode 1)
  bool heldSways = false;     //   in place of bobbing
};

// Where a tool let go short of its target goes.
enum class Release : std::uint8_t {
  Home,              // touch off; the drag node back home in 0.25 s; after the scene's
                     // hintWaitAfterReturn the hint at hints.waiting; touch on
  HomeKeepingTouch,  // the same with touch left on meanwhile
  Stays,             // it stays where it was let go and can be taken from there; touch is
                     // left alone; the hint hand points at hints.waiting, or hides without one
  ByScene,           // the scene takes it back itself (CookingScene::returnTool); the frame
                     // leaves the tool, the hint hand and touch alone
};

// The release rule of a tool: where it goes, what sounds. Also when touch goes off while the
// tool is held (a popup, the notes board, a menu button under another finger): then the
// effects are never stopped and touch is not turned back on.
struct LetGo {
  Release rule = Release::Home;
  const char* sound = kBackToPlace;  // null: silent
  bool stopsEffects = true;          // every effect stops first (a looping sound too)
  // The way home (Home and HomeKeepingTouch):
  double seconds = 0.25;             // how long it takes
  bool fromPick = false;             // home is where the drag node was when it was picked
  float scale = kKeepScale;          // the drag node's scale on arrival (kKeepScale: kept)
  double scaleSeconds = 0;           //   reached in this time (0: the way's time)
  bool upright = false;              // it turns back to 0° on the way
};

// A two-stage tool is filled at its source before it is used at its target (a spoon that
// takes salt from the bowl, then empties it over the pan). While the empty tool is held the
// probe meeting the source fills it and the drag goes on; only a filled tool meets its
// target; the hit uses the load up. The frame keeps the filled state (isFilled).
struct Source {
  const char* node = nullptr;     // the node the probe must meet (null: a one-stage tool)
  const char* shows = nullptr;    // a sprite shown as the tool fills (its load)
  const char* shrinks = nullptr;  // a sprite scaled to shrinkTo as the tool fills (what it took)
  float shrinkTo = 0.8f;
  const char* sound = kPraise;    // as the tool fills: kPraise, a file, or null
  Hints empty = {};               // the hints while the tool is empty (the row's own hints
                                  // hold once it is filled)
};

// One row of a step scene's tool table. A tool used at several steps has a row per step
// (the same node and number); while it is held, the row of the step now reached holds (a
// stage completed mid-drag changes its release).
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
  LetGo release = {};
  Source source = {};
  bool pickStopsEffects = false;  // every effect stops before the pick sound (a loop ends)
};

// A tool's entrance: after `wait` the node moves to `home` in `seconds` (a companion
// alongside, in the same time), then the entrance cue, the hint at `hint`, and touch on. As
// a scene's level opening the touch listener is off while it runs.
struct Entrance {
  const char* node = nullptr;
  Pos home = kNoPlace;
  double wait = 0;
  Pos hint = kNoPlace;
  const char* alongside = nullptr;
  Pos alongsideTo = kNoPlace;
  double seconds = 1;                // the move's length
  int cue = kCueToolEnters;          // DelaySound code (kNone: silent)
  bool cueAtStart = false;           // the cue sounds as the entrance starts, not on arrival
  HintTurn hintTurn = kHintTurnedOver;  // how the hand is turned at `hint`
  bool hintSways = false;            // the hand sways at `hint` (ArrowMove mode 1) in place of bobbing
};

// ---- the showcase -------------------------------------------------------------------------

// One of a showcase's ingredients: it pops in from scale 0 at its design position and, with
// a final picture, takes it when its pop-in ends.
struct ShowcaseItem {
  const char* picture = nullptr;
  platform::Vec2 at = {};
  const char* finalPicture = nullptr;
};

// The items an idle pulse draws from, both ends included.
struct ItemRange {
  int first = 0;
  int last = 6;
};

enum class IdlePulse : std::uint8_t {
  None,
  // updateLines: from 0.5 s after the scene opens, every 1.5 s, an item of the range (the C
  // library's random source) scales to 0.95·min in 0.5 s, then to 1.05·min in 0.5 s, and
  // stays so until it is picked again.
  UpdateLines,
  // RandomScale: from the completion, every 1.5 s (the first 1.5 s after it), an item of the
  // range (the engine's random integer) scales to 0.9·min in 0.7 s and back in 0.7 s.
  RandomScale,
};

// The show of a cart's first scene. Item k waits 0.2·k s and pops to the min scale in 0.2 s;
// "whoo_came.mp3" starts at once for every odd k; the completion (DelayTask(2)) follows
// 0.5 s after the last item started. The story girl walks in, greets (DelayTask(3)) and
// walks out; the greeting voice (cue 100) plays at 1.7 s.
struct Showcase {
  std::span<const ShowcaseItem> items = {};
  IdlePulse pulse = IdlePulse::RandomScale;
  ItemRange pulseItems = {};
  bool storyGirl = true;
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
  // The sheet's centre at this place in the board picture's own coordinates, in place of
  // the board's centre moved by offsetY.
  std::optional<platform::Vec2> at = {};
};

// The completion sequence (Next with ribbons, a firework and a praise voice).
struct Completion {
  double leadIn = 0;    // seconds before the ribbons
  int ribbons = 4;      // the effect played on the backdrop
  int atNext = 2;       // the effect played at the middle of Next
  bool touchOn = true;  // touch goes on as Next shows (false: left as the scene has it)
};

// Where one run of the completion shows itself, when it is not on Next and the backdrop (a
// scene whose backdrop is hidden in a later phase, a scene with a second Next).
struct CompletionPlace {
  const char* button = nullptr;     // the named menu item enabled and shown (null: Next)
  const char* ribbonsOn = nullptr;  // the named node the ribbons fall on (null: the backdrop)
};

// The sound cooldown of scenes that sound a tool while it moves.
struct Cooldown {
  const char* sound = nullptr;
  double seconds = 0;
};

// A diagnostic line that a scene's touches write besides the frame's "Move: X= %f  and  Y=%f":
// the touch in the named node's own coordinates under the label ("nodeDish" writes
// "nodeDish: X= %f  and  Y=%f"), on every move and, with `onDown`, on every touch down.
struct TouchLog {
  const char* label = nullptr;
  const char* node = nullptr;
  bool onDown = true;
};

struct SceneParameters {
  SceneForm form = SceneForm::Step;
  const char* backdrop = nullptr;      // full screen, scaled sx by sy; named "backdrop"
  const char* overlay = nullptr;       // a second full-screen picture right after it
  Pos overlayAt = design(512, 384);
  bool dust = true;                    // "backDustyParticles.plist" on the backdrop
  AdCall ad = AdCall::ShowAd;
  bool writesAdManage = true;          // AdManage follows the ad call
  bool houseBanner = true;             // MyAds at z 105, tag 500
  Interstitial interstitial = Interstitial::None;
  bool interstitialBeforeBanner = false;
  void (*leave)() = nullptr;           // what Next_Wait(nextCode) opens
  bool leaveMarksInterstitial = false; // Next_Wait(nextCode) first sets adTypeIndex to 1, so
                                       // that the next loading popup fills to 99 %
  int nextCode = 1;                    // the Next_Wait code that Next's tap ends with
  int startPopup = kPopupRecipeNote;   // what Next_Wait(2) opens at z 55
  NotesSheet notes = {};
  bool notesButton = true;             // the Notes button (the board can open)
  SideMenuStops sideMenu = SideMenuStops::Design;
  platform::Vec2 next = {956, 595};    // the Next button, design position
  bool debugShowsNext = true;          // isDebug shows Next from the start
  bool nextHidesOnPress = false;       // a press hides and disables Next at once (its pulse
                                       // still runs before it leaves)
  int menuZ = 10;
  bool soundChecking = true;           // the sound switch is applied on creation
  bool backKey = true;                 // the back key opens the exit popup
  int hintHand = 6;                    // the hint hand the tool table uses
  const char* probe = "probe";         // the detection sprite that follows the finger
  float swayDistance = 60;             // ArrowMove mode 1: how far, in swayUnit
  Unit swayUnit = Unit::Sx;            //   Sx, Min or Pixels
  double swayLeg = 0.3;                //   seconds per leg
  std::array<double, 4> swayLegs = {}; //   or, when any is set, each leg's own seconds
                                       //   (to the left, back, to the right, back)
  const char* sparkle = "successSparkle_small.plist";  // effect 1
  const char* pickSound = "tool_pick_up.mp3";          // null: a pick is silent
  double hintWaitAfterReturn = 0.25;  // a released tool home: seconds before the hint points again
  Completion completion = {};
  Cooldown cooldown = {};
  StoryGirlPlace storyGirl = StoryGirlPlace::InScene;
  Showcase showcase = {};              // the show of the Showcase form
  std::span<const SpriteRow> sprites = {};
  Entrance opening = {};               // the level opening (a step scene's first close signal)
  std::span<const Tool> tools = {};
  std::span<const SceneCue> cues = {};
  std::span<const SceneEffect> effects = {};
  std::span<const TouchLog> touchLogs = {};
};

}  // namespace carts
