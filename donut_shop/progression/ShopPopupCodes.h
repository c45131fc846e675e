#pragma once
// The donut shop's popup codes: the values of AlertNo, each one popup of AllAlert, and what
// the popup frame builds for it (its board, how the board scales in, where its close button
// stands, its level title).
//
// An opener (the map, the play area, the upgrade screen) first knows that no shop popup is up
// (no child with tag 999), sets AlertNo and adds a new AllAlert as its child at z 105 with
// tag 999 (openShopPopup, AllAlert.h, does the last two steps). The popup answers only
// through the mailbox flags and counters of ShopState.h; AlertNo keeps the code while it is
// open and its close path writes 0.

#include <span>

#include "platform/core/Geometry.h"

// ---- AlertNo -------------------------------------------------------------------------------
inline constexpr int kStageStartPopup = 1;      // map: an open node, a new job, the next stage after a win
inline constexpr int kStageDonePopup = 2;       // play area: the stage is won
inline constexpr int kStageFailedPopup = 3;     // play area: the stage is lost
inline constexpr int kNoLivesPopup = 4;         // map: lives box below 5 lives, a node with no life left
inline constexpr int kLivesFullPopup = 5;       // map: lives box with 5 lives
inline constexpr int kDiamondVideoPopup = 6;    // map: diamond box, video button; upgrade screen
inline constexpr int kVideoRewardPopup = 7;     // a diamond video has finished
inline constexpr int kDailySpinPopup = 8;       // map: spin button
inline constexpr int kAchievementsPopup = 9;    // map: achievements button
inline constexpr int kTaskDonePopup = 10;       // map: a task reached its goal
inline constexpr int kStartNotesPopup = 11;     // play area, when it opens
inline constexpr int kPausePopup = 12;          // play area: pause button, back key
inline constexpr int kMoreCustomersPopup = 13;  // play area: first miss above level 5, no timer
inline constexpr int kMoreTimePopup = 14;       // the same in a timed stage
inline constexpr int kNoMoreJobPopup = 15;      // map: a finished level that cannot be replayed
inline constexpr int kAllLevelsDonePopup = 16;  // map: the campaign is over

// How the board comes in (from scale 0), after which the popup takes touches.
enum class BoardScaleIn {
  Bounce,   // 1.1, 0.9 and 1 times min in 0.2 s each, then the failed popup pauses the scene
  Stretch,  // to (sx, sy) in 0.3 s: the start notes cover the kitchen's width
  AtOnce,   // min at once: the pause popup opens on a paused scene, where no action runs
};

// A close button parked here is off the board: that popup has no close button.
inline constexpr platform::Vec2 kParkedCloseButton{4600, 2320};

struct ShopPopupCode {
  int code;
  const char* board;
  BoardScaleIn scaleIn;
  platform::Vec2 closeButton;  // on the board
  float titleY;                // "LEVEL %d - " and " %d" at this height on the board; 0: no title
};

// Every code, 1 to 16, in order.
std::span<const ShopPopupCode> shopPopupCodes();
// The code's row, or null for a value no popup has.
const ShopPopupCode* findShopPopupCode(int alertNo);
