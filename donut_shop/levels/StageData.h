#pragma once
// The shapes of the donut shop's stage data: what a line of donut_shop/levels/stages.txt
// says, as the build compiles it into a constant table (the generated StageTable.h), and the
// item codes, conditions and target kinds that the file writes by name.
//
// Read the table through the queries of donut_shop/levels/Stages.h.

#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

namespace donut_shop::levels {

// ---- item codes ----------------------------------------------------------------------------

// An ordered item, by the code the stage file writes (the enumerators are the codes).
enum class Item : std::uint8_t { D, J, C1, C2, C3, DS, C1S, C2S, C3S };

// The kitchen upgrade that fills a number into an order picture's name.
enum class Fill : std::uint8_t { None, DonutNo, JuiceGlassUpgradeNo, Cream1, Cream2, Cream3, SprinkleNo };

struct ItemCode {
  Item item;
  std::string_view code;  // as the stage file writes it
  const char* picture;    // the order picture's name, a printf format of one or two numbers
  Fill first, second;     // what fills them, in the format's order
  const char* kind;       // the item kind: the node name of its order picture and plate
};

// The item kinds, in the order in which a picture's name is matched to its kind.
inline constexpr ItemCode kItemCodes[] = {
    //  item      code   order picture               filled in with                              kind
    {Item::D,   "D",   "thumb_%d.png",             Fill::DonutNo,             Fill::None,       "S_D"},
    {Item::J,   "J",   "thumb_juice_%d.png",       Fill::JuiceGlassUpgradeNo, Fill::None,       "Juice"},
    {Item::C1,  "C1",  "thumb_donut_C%d.png",      Fill::Cream1,              Fill::None,       "C_D"},
    {Item::C2,  "C2",  "thumb_st_C%d.png",         Fill::Cream2,              Fill::None,       "ST_D"},
    {Item::C3,  "C3",  "thumb_grape_C%d.png",      Fill::Cream3,              Fill::None,       "G_D"},
    {Item::DS,  "DS",  "thumb_d%d_s%d.png",        Fill::DonutNo,             Fill::SprinkleNo, "SP_D"},
    {Item::C1S, "C1S", "thumb_donut_C%d_S%d.png",  Fill::Cream1,              Fill::SprinkleNo, "SP_CD"},
    {Item::C2S, "C2S", "thumb_st_C%d_S%d.png",     Fill::Cream2,              Fill::SprinkleNo, "SP_ST_D"},
    {Item::C3S, "C3S", "thumb_grape_C%d_S%d.png",  Fill::Cream3,              Fill::SprinkleNo, "SP_GD"},
};

static_assert([] {
  for (std::size_t i = 0; i < std::size(kItemCodes); ++i)
    if (kItemCodes[i].item != Item(i)) return false;
  return true;
}(), "kItemCodes is in the order of Item");

constexpr const ItemCode& itemCode(Item item) { return kItemCodes[std::size_t(item)]; }

// ---- targets and conditions ----------------------------------------------------------------

enum class TargetKind : std::uint8_t { Coins, Dishes, Likes };
inline constexpr std::string_view kTargetKindNames[] = {"coins", "dishes", "likes"};

// A fail condition by its name in the stage file, which is also the node name of its icon on
// the start popup. A timed stage always has Timer first; the other three are the rules.
enum class Condition : std::uint8_t { Timer, Angry, Dustbin, Burn };
inline constexpr std::string_view kConditionNames[] = {"Timer", "Angry", "Dustbin", "Burn"};

// ---- rows ----------------------------------------------------------------------------------

// One customer's order: one to three items in board order.
struct Order {
  std::array<Item, 3> slots;
  std::uint8_t size;

  constexpr std::span<const Item> items() const { return {slots.data(), size}; }
};

// One stage, a line of the stage file.
struct Stage {
  int level;  // 1..40
  int stage;  // 1..3
  TargetKind kind;
  int target;  // how many coins, dishes or likes
  std::array<Condition, 2> conditionSlots;
  std::uint8_t conditionCount;
  int customers;  // CC, the regular customers
  int timeLimit;  // seconds in a timed stage, 0 otherwise
  std::span<const Order> regular;  // customers 1 to CC
  std::span<const Order> extra;    // an untimed stage's extra customers; empty in a timed stage

  constexpr std::span<const Condition> conditions() const { return {conditionSlots.data(), conditionCount}; }
  constexpr bool timed() const { return timeLimit > 0; }
};

// The twelve extra customers' orders of the timed stages of levels first..last.
struct ExtraOrderBand {
  int firstLevel;
  int lastLevel;  // 0: no end ("and above")
  std::span<const Order> orders;
};

}  // namespace donut_shop::levels
