#pragma once
// Where the play area's pictures stand: the header, the customers' boards and coins, the
// counter with its plates, the tray, the sprinkle box, the fryer, the cream bowls, the juicer
// with its glasses, the dustbin and the tutorial overlay.
//
// A layer child stands at a design position (1024 x 768, times sx and sy); a child of another
// picture at a position in that picture's own units (the parent's scale applies). Entries of
// the tables by plate, slot, glass or bowl are indexed from 1.

#include "platform/core/Geometry.h"

namespace donut_shop::play {

using platform::Vec2;

// How a layer child is scaled: by the smaller scale factor, or stretched to sx by sy.
enum class Fit { Min, Stretch };

// A picture parked here (design units) is off the screen.
inline constexpr Vec2 kOffScreen{4260, 900};

// ---- header (layer children) ----------------------------------------------------------------

inline constexpr Vec2 kPauseButtonAt{958, 712};
inline constexpr Vec2 kHeaderBoardAt{336, 750};
inline constexpr Vec2 kHeaderPanelParked{5120, 7000};
inline constexpr int kHeaderBoardZ = 39, kHeaderPanelZ = 40;

// The panel's place by its picture, and the board's x at rest: its design distance to the
// panel's centre scaled by min, as the panel is. The board rests at y 750 and drops to 688 to
// warn of the last customer or the last seconds.
struct HeaderPlacement {
  const char* panel;
  Vec2 at;
  float boardX;
};
inline constexpr HeaderPlacement kHeaderPlacements[] = {
    {"header_1.png", {574, 733}, 336},
    {"header_2.png", {534, 736}, 296},
    {"header_3.png", {520, 733}, 286},
};
inline constexpr float kHeaderBoardRestY = 750, kHeaderBoardDroppedY = 688;

// On the panel, in its own units.
inline constexpr Vec2 kTargetBarAt{331, 44};
inline constexpr Vec2 kOneRuleIconAt{528, 38};
inline constexpr Vec2 kTwoRuleIconsAt[2] = {{526, 40}, {584, 41}};
inline constexpr Vec2 kLeftIconAt{38, 43};  // the customers' or the clock's icon
inline constexpr Vec2 kTargetIconAt{184, 45};
inline constexpr Vec2 kLeftLabelAt{100, 41};
inline constexpr Vec2 kSlashLabelAt{324, 44};
// How far left of the slash the value reached stands, and how far right the target, by the
// number of characters of its text (1 to 4).
inline constexpr int kAchievedLabelOffsets[5] = {0, 15, 25, 32, 39};
inline constexpr int kTargetLabelOffsets[5] = {0, 17, 25, 34, 43};
inline constexpr float kHeaderFontSize = 30;

// ---- customers ------------------------------------------------------------------------------

// On the order board.
inline constexpr Vec2 kPatienceBarAt{27, 86};
inline constexpr float kLikeIconX = 24, kLikeIconBelowMiddle = 28;
// The order pictures by the number of items ordered (1 to 3) and the item (1 to 3).
inline constexpr Vec2 kOrderPictureAt[4][4] = {
    {},
    {{}, {61, 84}},
    {{}, {61, 111}, {61, 50}},
    {{}, {61, 131}, {61, 80}, {61, 32}},
};
// A coin waits off the screen until its customer pays.
inline constexpr Vec2 kCoinParked{100, 8569};
inline constexpr int kCoinZ = 52;

// Where a dish (a layer child) and a like (on the header panel, in its own units) set off for
// the header from a customer at counter place 1..4; where they land.
inline constexpr Vec2 kDishFrom[5] = {{}, {186, 562}, {971, 562}, {456, 562}, {703, 562}};
inline constexpr Vec2 kDishTo{438, 744};
inline constexpr Vec2 kLikeFrom[5] = {{}, {-80, -170}, {680, -167}, {204, -168}, {414, -166}};
inline constexpr Vec2 kLikeTo{184, 45};
// A paid coin's trail flies off the top of the screen, at its middle.
inline constexpr Vec2 kCoinTrailTo{512, 800};
inline constexpr int kCoinTrailZ = 50;

// ---- counter and plates ---------------------------------------------------------------------

inline constexpr Vec2 kCounterAt{512, 384};
inline constexpr int kTableBackZ = 50, kTableTopZ = 51;
inline constexpr Vec2 kPlateTableAt{537, 292};
inline constexpr int kPlateTableZ = 51;
// On the plate table; plates 3 and 4 stand in the back row, smaller.
inline constexpr Vec2 kPlatePos[5] = {{}, {92, 88}, {250, 88}, {102, 186}, {236, 186}};
inline constexpr float kPlateScale[5] = {0, 1, 1, 0.85f, 0.85f};
// A plate's bin button, beside the donut's top right: this far right of and above its centre.
inline constexpr Vec2 kBinButtonFromCentre{50, 50};
inline constexpr Vec2 kDonutBaseAt{245, 106};
inline constexpr int kDonutBaseZ = 50;
inline constexpr Vec2 kSprinkleBoxAt{781, 359};
inline constexpr Vec2 kSprinkleBoxParked{7810, 3590};  // while no sprinkles are bought
inline constexpr int kSprinkleBoxZ = 51;

// ---- fryer ----------------------------------------------------------------------------------

inline constexpr Vec2 kFryerAt{247, 294};
inline constexpr int kFryerZ = 51;
inline constexpr int kFryerLayers = 6;
// Layers that cover the slots not yet bought: each hidden once the fryer level passes `below`.
struct FryerCover {
  int layer;
  int below;
};
inline constexpr FryerCover kFryerCovers[] = {{5, 1}, {3, 2}, {2, 3}};
// On the fryer: the slots, the front two drawn over the fryer's middle layers.
inline constexpr Vec2 kFryerSlotPos[5] = {{}, {188, 100}, {84, 108}, {128, 180}, {220, 177}};
inline constexpr int kFryerSlotZ[5] = {0, 5, 5, 3, 3};
// On a slot's donut, from its centre: the two-half timer, the smoke of a burnt donut and the fire.
inline constexpr Vec2 kTimerFromCentre{30, 20};
inline constexpr Vec2 kSmokeFromCentre{0, 10};
inline constexpr Vec2 kFireFromCentre{0, -20};
inline constexpr float kSmokeScale = 0.6f, kFireScale = 0.4f;

// ---- cream bowls, juicer and glasses --------------------------------------------------------

struct BowlPlace {
  const char* picture;  // "%d": the cream's upgrade level
  Vec2 at;
};
inline constexpr BowlPlace kCreamBowls[4] = {
    {},
    {"choco_cream_bowl_%d.png", {426, 90}},
    {"straw_cream_bowl_%d.png", {534, 90}},
    {"grape_cream_bowl_%d.png", {641, 90}},
};
inline constexpr int kBowlZ = 50;
inline constexpr Vec2 kMixerAt{863, 91};
inline constexpr int kMixerZ = 50;
inline constexpr Vec2 kGlassTableAt{837, 245};
inline constexpr int kGlassTableZ = 51, kGlassZ = 51;
// The glasses' places by the number of glasses (1 to 3).
inline constexpr Vec2 kGlassPlaces[4][4] = {
    {},
    {{}, {829, 292}},
    {{}, {772, 285}, {877, 294}},
    {{}, {754, 282}, {829, 292}, {900, 299}},
};

// ---- dustbin and tutorial overlay -----------------------------------------------------------

inline constexpr Vec2 kDustbinAt{66, 93};
inline constexpr int kDustbinZ = 50;
inline constexpr Vec2 kDustbinPos{68, 144};  // where thrown-away food flies
inline constexpr Vec2 kOverlayAt{512, 384};
inline constexpr Vec2 kNotesBoardAt{512, 500};
inline constexpr Vec2 kNotesLabelAt{465, 140};  // on the board
inline constexpr float kOverlayGlobalZ = 2, kNotesGlobalZ = 3;
inline constexpr float kNotesFontSize = 30;

inline constexpr const char* kFont = "Arial_Rounded_MT_Bold.ttf";

}  // namespace donut_shop::play
