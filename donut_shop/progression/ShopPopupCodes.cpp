/*
 * Keeps one constant table of popup rows and hands it out whole, as a span, or one row at a time
 * by code. The lookup searches nothing: it takes the code as a position, which holds because a
 * compile-time check ties each row's code to its place. Nothing here changes at run time, so a row
 * pointer stays valid for the whole run.
 */
#include "donut_shop/progression/ShopPopupCodes.h"

#include <iterator>


namespace {

using enum BoardScaleIn;
constexpr platform::Vec2 kParked = kParkedCloseButton;
constexpr float kTitle = 517, kPauseTitle = 468, kNoTitle = 0;

constexpr ShopPopupCode kCodes[] = {
    // code                  board                         scale-in  close button   title
    {kStageStartPopup,     "alert_start.png",              Bounce,  {421, 497},    kTitle},
    {kStageDonePopup,      "alert_done.png",               Bounce,  {417, 499},    kTitle},
    {kStageFailedPopup,    "alert_failed.png",             Bounce,  {421, 497},    kTitle},
    {kNoLivesPopup,        "alert_life.png",               Bounce,  {477, 526},    kNoTitle},
    {kLivesFullPopup,      "alert_life1.png",              Bounce,  {460, 232},    kNoTitle},
    {kDiamondVideoPopup,   "alert_reward.png",             Bounce,  {417, 476},    kNoTitle},
    {kVideoRewardPopup,    "alert_reward1.png",            Bounce,  kParked,       kNoTitle},
    {kDailySpinPopup,      "spin_2.png",                   Bounce,  kParked,       kNoTitle},
    {kAchievementsPopup,   "alert_achievement.png",        Bounce,  {620, 526},    kNoTitle},
    {kTaskDonePopup,       "alert_achievement_hint.png",   Bounce,  kParked,       kNoTitle},
    {kStartNotesPopup,     "start_note_board.png",         Stretch, kParked,       kNoTitle},
    {kPausePopup,          "alert_pause.png",              AtOnce,  kParked,       kPauseTitle},
    {kMoreCustomersPopup,  "alert_customer_add.png",       Bounce,  {519, 361},    kNoTitle},
    {kMoreTimePopup,       "alert_time_add.png",           Bounce,  {519, 361},    kNoTitle},
    {kNoMoreJobPopup,      "alert_no_more_job.png",        Bounce,  {417, 499},    kNoTitle},
    {kAllLevelsDonePopup,  "alert_reset1.png",             Bounce,  kParked,       kNoTitle},
};

// The lookup by position rests on this: a row swapped or dropped from the middle stops the build
// instead of giving a popup another's board.
static_assert([] {
  for (std::size_t i = 0; i < std::size(kCodes); ++i)
    if (kCodes[i].code != int(i) + 1) return false;
  return true;
}(), "kCodes holds the codes 1 to 16 in order");

}  // namespace

std::span<const ShopPopupCode> shopPopupCodes() { return kCodes; }

const ShopPopupCode* findShopPopupCode(int alertNo) {
  // Turns away 0, which AlertNo holds once a popup has closed, and anything past the last row;
  // code 12 passes and reads index 11, the pause row.
  if (alertNo < 1 || alertNo > int(std::size(kCodes))) return nullptr;
  return &kCodes[alertNo - 1];
}
