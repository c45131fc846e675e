// The popups of the campaign's ends: the no-more-job popup (code 15), opened by a finished
// level that cannot be played again, whose button sends the player to the highest open level;
// and the all-levels-done popup (16), opened once stage 3 of level 40 is won and by every map
// from then on, which leaves to the cart selection screen or, confirmed, resets the campaign.
//
// The all-levels-done popup has no close button: it is left by its two buttons, each of which
// replaces the scene. Its reset asks first, over a dimmer; cancel writes nothing.

#include "app/Globals.h"
#include "app/Pictures.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/CampaignReset.h"
#include "donut_shop/progression/ShopButtons.h"
#include "platform/audio/AudioBackend.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

constexpr float kFindAJobY = 71;
constexpr Vec2 kResetAt{136, 74}, kLeaveAt{326, 74};
constexpr Vec2 kConfirmAt{181, 90}, kCancelAt{375, 90};

}  // namespace

// ---- no more job ---------------------------------------------------------------------------

void AllAlert::addNoMoreJob() {
  findAJobButton_ = addPicture(board_, "alert_no_more_job_button.png",
                               Vec2(board_->getContentSize().width / 2, kFindAJobY));
}

// The find-a-job button: the map opens the start popup of the highest open level.
void AllAlert::tapNoMoreJob(Vec2 inBoard) {
  if (!donut_shop::reaches(findAJobButton_, inBoard)) return;
  donut_shop::pressButton(findAJobButton_);
  isFindNewJob = true;
  RefPtr<AllAlert> keep(this);
  removeFromParent();  // without the close path: AlertNo keeps its code
}

// ---- all levels done -----------------------------------------------------------------------

void AllAlert::addAllLevelsDone() {
  resetButton_ = addPicture(board_, "alert_reset_button1.png", kResetAt);
  leaveButton_ = addPicture(board_, "alert_reset_button2.png", kLeaveAt);

  resetConfirmation_ = addConfirmation("alert_reset2.png");
  confirmButton_ = addPicture(resetConfirmation_, "alert_reset_button1.png", kConfirmAt);
  cancelButton_ = addPicture(resetConfirmation_, "alert_reset_button2.png", kCancelAt);
}

void AllAlert::tapAllLevelsDone(Vec2 inBoard) {
  if (!confirmationDimmer_->isVisible()) {
    // 1. Reset asks first.
    if (donut_shop::reaches(resetButton_, inBoard)) {
      donut_shop::pressButton(resetButton_);
      confirmationDimmer_->setVisible(true);
      resetConfirmation_->setScale(scale_.min);
      return;
    }
    // 2. Leave, once, to the cart selection screen.
    if (!donut_shop::isUsed(leaveButton_) && donut_shop::reaches(leaveButton_, inBoard)) {
      donut_shop::markUsed(leaveButton_);
      donut_shop::pressButton(leaveButton_);
      donut_shop::fadeToShopScene("LevelSelect");
    }
    return;
  }
  const Vec2 inConfirmation = resetConfirmation_->convertToNodeSpace(board_->convertToWorldSpace(inBoard));
  // 3. Confirmed, once: the campaign starts over on a new map.
  if (!donut_shop::isUsed(confirmButton_) && donut_shop::reaches(confirmButton_, inConfirmation)) {
    donut_shop::markUsed(confirmButton_);
    donut_shop::pressButton(confirmButton_);
    ResetAction();
    return;
  }
  // 4. Cancel: back to the popup, nothing written.
  if (donut_shop::reaches(cancelButton_, inConfirmation)) {
    audio().playEffect(donut_shop::kShopButtonSound);
    confirmationDimmer_->setVisible(false);
    TouchStatus(true);
    resetConfirmation_->setScale(0);
  }
}

void AllAlert::ResetAction() {
  if (!donut_shop::resetTheCampaign()) FC_WARN("AllAlert: the campaign could not be reset; nothing was written");
  donut_shop::fadeToShopScene("DonutSelection");
}
