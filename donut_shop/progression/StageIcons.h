#pragma once
// What the stage popups (the stage start popup, the start notes, the failed popup) show of a
// stage: its target's icon with its note, and its fail conditions' icons with their notes, in
// the stage's order (a time limit first). All of it comes from the stage table
// (donut_shop/levels/Stages.h); the three popups ask here, so they cannot disagree.
//
//   for (const donut_shop::StageIcon& icon : donut_shop::conditionIcons(LevelNumber, SubLevelNumber))
//     addPicture(board_, numberedName(donut_shop::kPopupIconPicture, icon.number), at);

#include <string>
#include <vector>

namespace donut_shop {

// The icon pictures, filled with an icon's number: the start and failed popups' and the
// start notes'.
inline constexpr const char* kPopupIconPicture = "alert_start_icon%d.png";
inline constexpr const char* kStartNotesIconPicture = "start_icon%d.png";

struct StageIcon {
  int number;        // 1 to 7: Timer 1, coins 2, dishes 3, likes 4, Dustbin 5, Burn 6, Angry 7
  std::string name;  // a condition's name, the node name of its icon ("Timer", "Burn" ...); empty for the target
  std::string note;  // the text of its note bubble
};

// The target of the stage: its kind's icon and note with the count ("Earn 40 coins to
// complete this level."). A pair without a row (levels 41 to 50) shows coins, count 0.
StageIcon targetIcon(int level, int stage);

// The stage's fail conditions in their order, as many as ConditionNo counts; none without a row.
std::vector<StageIcon> conditionIcons(int level, int stage);

}  // namespace donut_shop
