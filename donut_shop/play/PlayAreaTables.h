#pragma once
// The play area's numbers: the customer characters, the counter places, the prices, the
// customer times. Each table stands here once, in the form a reader can hold against the
// shop's design line by line; the play area's files read them and keep no copies.
//
// Positions are design units (1024 x 768, multiplied by sx and sy) unless a table says it is
// in a parent's own units.

#include <array>
#include <string_view>

#include "donut_shop/levels/StageData.h"
#include "platform/core/Geometry.h"

namespace donut_shop::play {

// ---- the customer characters ----------------------------------------------------------------

// The fifteen customer skeletons, "%d_character.json" and "%d_character.atlas" with n.
inline constexpr int kSkeletonCount = 15;

struct SkeletonRow {
  int n;
  int y;                    // design y at which the character stands
  platform::Vec2 boardPos;  // its order board, in the skeleton's own units
};

inline constexpr SkeletonRow kSkeletons[kSkeletonCount] = {
    // n   y     board
    {1,  276, {181, 282}},
    {2,  346, {197, 214}},
    {3,  284, {181, 276}},
    {4,  368, {178, 191}},
    {5,  321, {189, 239}},
    {6,  291, {184, 271}},
    {7,  296, {177, 264}},
    {8,  371, {197, 191}},
    {9,  283, {172, 275}},
    {10, 291, {170, 270}},
    {11, 286, {170, 272}},
    {12, 362, {213, 197}},
    {13, 376, {191, 183}},
    {14, 312, {197, 245}},
    {15, 315, {187, 244}},
};

// Off-screen x of a customer not yet at the counter: the left side, and the right side that
// customers 2 and 4 (and the second extra customer) walk in from.
inline constexpr float kLeftSideX = -500, kRightSideX = 1200;

// ---- the counter ----------------------------------------------------------------------------

// The four places at the counter, 1..4: the x customers 1 to 4 walk to, and where the coin of
// the customer standing there pops up.
inline constexpr int kPlaces = 4;
inline constexpr int kPlaceX[kPlaces + 1] = {0, 0, 767, 267, 512};
inline constexpr platform::Vec2 kCoinPlace[kPlaces + 1] = {{}, {106, 400}, {941, 400}, {357, 430}, {628, 430}};

// ---- customer times -------------------------------------------------------------------------

// Seconds between the first customers' arrivals and a customer's patience, by shop level
// and whether the stage is timed.
constexpr int customerInterval(int level, bool timed) {
  if (level <= 5) return 10;
  if (level <= 10) return timed ? 10 : 8;
  if (level <= 30) return 10;
  return 8;
}
constexpr int customerPatience(int level, bool timed) { return level >= 6 && level <= 10 && !timed ? 28 : 40; }

// Customers beyond the regular ones: none in levels 1 to 5, twelve in a timed stage (they
// keep coming while the clock runs), three otherwise (a continue brings them).
constexpr int extraCustomerCount(int level, bool timed) { return level <= 5 ? 0 : timed ? 12 : 3; }

// ---- prices ---------------------------------------------------------------------------------

// Coins per part of an item, by the part's upgrade level 1 / 2 / 3 (a level outside 1..3
// pays 0).
struct PriceRow {
  std::array<int, 3> byLevel;
  constexpr int at(int level) const { return level >= 1 && level <= 3 ? byLevel[level - 1] : 0; }
};
inline constexpr PriceRow kDonutPrice{{6, 8, 12}};          // by DonutNo
inline constexpr PriceRow kChocoCreamPrice{{4, 6, 10}};     // by CreamNo[1]
inline constexpr PriceRow kStrawCreamPrice{{6, 8, 12}};     // by CreamNo[2]
inline constexpr PriceRow kGrapeCreamPrice{{8, 10, 14}};    // by CreamNo[3]
inline constexpr PriceRow kSprinklePrice{{5, 10, 15}};      // by SprinkleNo
inline constexpr PriceRow kJuicePrice{{8, 12, 20}};         // by JuiceGlassUpgradeNo

// An item's price is the sum of its parts.
enum class Part : unsigned { Donut = 1, Choco = 2, Straw = 4, Grape = 8, Sprinkle = 16, Juice = 32 };
constexpr unsigned operator|(Part a, Part b) { return unsigned(a) | unsigned(b); }
constexpr unsigned operator|(unsigned a, Part b) { return a | unsigned(b); }

struct KindParts {
  std::string_view kind;
  unsigned parts;
};
inline constexpr KindParts kKindParts[] = {
    {"S_D",     unsigned(Part::Donut)},
    {"C_D",     Part::Donut | Part::Choco},
    {"ST_D",    Part::Donut | Part::Straw},
    {"G_D",     Part::Donut | Part::Grape},
    {"SP_D",    Part::Donut | Part::Sprinkle},
    {"SP_CD",   Part::Donut | Part::Choco | Part::Sprinkle},
    {"SP_ST_D", Part::Donut | Part::Straw | Part::Sprinkle},
    {"SP_GD",   Part::Donut | Part::Grape | Part::Sprinkle},
    {"Juice",   unsigned(Part::Juice)},
};

// ---- serving --------------------------------------------------------------------------------

// The picture of a served item as it flies onto its customer's board, by its kind, with the
// upgrade levels its name is filled with.
struct ServedPicture {
  std::string_view kind;
  const char* picture;
  levels::Fill first, second;
};
inline constexpr ServedPicture kServedPictures[] = {
    // kind       picture                      filled in with
    {"S_D",     "normal_%d.png",             levels::Fill::DonutNo,             levels::Fill::None},
    {"C_D",     "normal_donut_C%d.png",      levels::Fill::Cream1,              levels::Fill::None},
    {"ST_D",    "normal_st_C%d.png",         levels::Fill::Cream2,              levels::Fill::None},
    {"G_D",     "normal_grape_C%d.png",      levels::Fill::Cream3,              levels::Fill::None},
    {"SP_D",    "normal_d%d_s%d.png",        levels::Fill::DonutNo,             levels::Fill::SprinkleNo},
    {"SP_CD",   "normal_donut_C%d_S%d.png",  levels::Fill::Cream1,              levels::Fill::SprinkleNo},
    {"SP_ST_D", "normal_st_C%d_S%d.png",     levels::Fill::Cream2,              levels::Fill::SprinkleNo},
    {"SP_GD",   "normal_grape_C%d_S%d.png",  levels::Fill::Cream3,              levels::Fill::SprinkleNo},
    {"Juice",   "juice_%d.png",              levels::Fill::JuiceGlassUpgradeNo, levels::Fill::None},
};

// A customer who leaves with this share of its patience left, or more, gives a like (in a
// like stage).
inline constexpr float kLikePatience = 40;

// ---- achievement counters ---------------------------------------------------------------------

// A task counter the play area raises: its task number ("TaskCount%d", "isTaskDone%d",
// "Alert_Open%d") and the running totals at which its goals are reached; the last is its cap.
struct TaskCounter {
  int task;
  std::array<int, 3> marks;
  constexpr int cap() const { return marks.back(); }
};
inline constexpr TaskCounter kOrdersCompletedTask{11, {100, 600, 1800}};
inline constexpr TaskCounter kLikesTask{12, {40, 160, 440}};
inline constexpr TaskCounter kItemsServedTask{13, {500, 1600, 3600}};
inline constexpr TaskCounter kDonutsServedTask{14, {150, 650, 2450}};
inline constexpr TaskCounter kJuicesServedTask{15, {60, 410, 1110}};

// Task 1 counts the levels opened: a stage won while "WhichLevel" reads `openLevel` moves
// "TaskCount1" from `from` to `to` (at the first milestone from anything but 1).
struct LevelMilestone {
  int openLevel;
  int from;  // 0: any count but `to`
  int to;
};
inline constexpr int kLevelsTask = 1;
inline constexpr LevelMilestone kLevelMilestones[] = {{6, 0, 1}, {16, 1, 2}, {31, 2, 3}};

// ---- the kitchen's capacity -----------------------------------------------------------------

// The most plates, fryer slots, glasses and cream bowls a kitchen holds, whatever the store
// says.
inline constexpr int kMaxPlates = 4, kMaxFryerSlots = 4, kMaxGlasses = 3, kMaxBowls = 3;

}  // namespace donut_shop::play
