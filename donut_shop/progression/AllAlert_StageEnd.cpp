// The popups the play area opens while a stage runs or when it ends.
//
// Done (code 2): the stage's picture and coins; continue to a new map (which banks the
// stage), after an interstitial when a level's second stage is won from level 2 on; at the
// third stage a video doubles the coins, then an upgrade button takes the video's place.
//
// Failed (code 3): one life is taken as it opens (never below 0); the result row shows the
// value reached against the count, with a sign under each condition, pulsing for a broken
// one. Once in, the popup holds the stage still (the frame pauses the scene runner); each
// button resumes it first: upgrade, or retry (a new play area while a life is left, else a
// new map that opens the no-lives popup).
//
// Pause (code 12): resume, or quit, which asks first: quitting costs a life.
//
// More customers (13) and more time (14): 50 diamonds or a video continue the stage; the
// close button declines.
//
// Lives and diamonds move by the counter rule. A video button asks by the shop's video rule
// (ShopVideos.h): the done popup pays its own doubling; the continue offers' videos are paid by
// the play area.

#include <algorithm>
#include <string>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/Pictures.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopLabels.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/ShopVideos.h"
#include "donut_shop/progression/StageIcons.h"
#include "donut_shop/progression/WonStage.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

// ---- done ------------------------------------------------------------------------------------
constexpr float kContinueY = 77;                                     // at the board's centre line
constexpr Vec2 kLeftButtonAt{121, 79}, kRightButtonAt{333, 79};      // the third stage's pair
constexpr Vec2 kParkedVideoButton{3330, 790};
constexpr Vec2 kStagePictureAt{238, 268}, kCoinsLabelAt{296, 147};
constexpr float kCoinsFontSize = 27;
constexpr int kInterstitialStage = 2;  // a level's second stage won, from level 2 on

// ---- failed ----------------------------------------------------------------------------------
constexpr Vec2 kFailedUpgradeAt{126, 83}, kRetryAt{339, 83};
constexpr Vec2 kReachedFirst{260, 200}, kCountFirst{3400, 450};
constexpr float kResultFontSize = 30, kFourDigitFontSize = 27;
constexpr int kFourDigits = 4;
constexpr Vec2 kSignOffset{3, -50};  // from its condition icon
constexpr float kSignPulseScale = 0.9f;
constexpr double kSignPulseSeconds = 0.3;

// The result row by the stage's number of conditions; a "/" x of 0 stands at the board's centre.
struct ResultRowLayout {
  Vec2 target;
  Vec2 conditions[2];
  Vec2 slash;
};
constexpr ResultRowLayout kResultRows[3] = {
    {{153, 198}, {}, {267, 198}},
    {{123, 207}, {{351, 207}}, {0, 207}},
    {{88, 205}, {{294, 205}, {365, 205}}, {180, 205}},
};

// ---- pause -----------------------------------------------------------------------------------
constexpr Vec2 kQuitAt{126, 90}, kResumeAt{336, 90};
constexpr Vec2 kLifeLostCancelAt{289, 330};
constexpr float kLifeLostQuitY = 81;

// ---- continue offers -------------------------------------------------------------------------
constexpr Vec2 kDiamondsButtonAt{143, 80}, kOfferVideoAt{412, 80}, kOfferNoteAt{143, 170};
constexpr int kContinuePrice = 50;
constexpr const char* kTooFewDiamonds = "You don't have a enough diamond.";

std::string decimal(int value) { return numberedName("%d", value); }

}  // namespace

Sprite* AllAlert::sign(int k) const { return k >= 1 && k <= int(signs_.size()) ? signs_[k - 1] : nullptr; }

// ---- done ------------------------------------------------------------------------------------

void AllAlert::addStageDone() {
  const float w = board_->getContentSize().width;
  const bool lastStage = SubLevelNumber == 3;
  continueButton_ = addPicture(board_, lastStage ? "alert_done_button2.png" : "alert_done_button1.png",
                               lastStage ? kLeftButtonAt : Vec2(w / 2, kContinueY));
  videoButton_ = addPicture(board_, "alert_done_button3.png", kRightButtonAt);
  videoButton_->setVisible(lastStage);
  upgradeButton_ = addPicture(board_, "alert_done_button4.png", kLeftButtonAt);
  upgradeButton_->setVisible(false);
  stagePicture_ = addPicture(board_, numberedName("alert_done%d.png", SubLevelNumber), kStagePictureAt);
  coinsLabel_ = donut_shop::shopLabel(decimal(TotalLocalCoin), kCoinsFontSize);
  coinsLabel_->setPosition(kCoinsLabelAt);
  board_->addChild(coinsLabel_);
}

void AllAlert::tapStageDone(Vec2 inBoard) {
  // 1. Continue: to a new map, which banks the stage and offers the next one.
  if (donut_shop::reaches(continueButton_, inBoard)) {
    donut_shop::pressButton(continueButton_);
    if (LevelNumber > 1 && SubLevelNumber == kInterstitialStage) AdmobHelper::loadAdmob();
    donut_shop::fadeToShopScene("DonutSelection");
    return;
  }
  // 2. The video that doubles the stage's coins.
  if (videoButton_->isVisible() && donut_shop::reaches(videoButton_, inBoard)) {
    donut_shop::pressButton(videoButton_);
    donut_shop::askForVideo(donut_shop::VideoPurpose::CoinDoubling);
    return;
  }
  // 3. Upgrade, once the coins are doubled; the map banks the stage when it opens again.
  if (upgradeButton_->isVisible() && donut_shop::reaches(upgradeButton_, inBoard)) {
    donut_shop::pressButton(upgradeButton_);
    donut_shop::fadeToShopScene("UpgradeScreen");
  }
}

// The every-frame check's answer to the doubling video: only to a video this popup asked for.
void AllAlert::answerCoinDoubling() {
  if (!donut_shop::isVideoDue(donut_shop::VideoPurpose::CoinDoubling, getParent())) return;
  donut_shop::CounterBatch batch;
  donut_shop::grantVideo(batch);
  donut_shop::recordWonStageCoins(batch, TotalLocalCoin * 2);  // the won stage waiting on the map
  batch.commit();
  TotalLocalCoin *= 2;
  coinsLabel_->setString(decimal(TotalLocalCoin));
  videoButton_->setVisible(false);
  videoButton_->setPosition(kParkedVideoButton);
  upgradeButton_->setVisible(true);
  continueButton_->setPosition(kRightButtonAt);
}

// ---- failed ----------------------------------------------------------------------------------

void AllAlert::addStageFailed() {
  // 1. The stage's life, taken as the popup opens, never below 0.
  if (donut_shop::readCounter(donut_shop::lives()) > 0) donut_shop::addToCounter(donut_shop::lives(), -1);
  SetFailTareget();
  upgradeButton_ = addPicture(board_, "alert_failed_button3.png", kFailedUpgradeAt);
  if (donut_shop::readCounter(donut_shop::openLevel()) >= donut_shop::kUpgradesFromLevel)
    upgradeButton_->setPicture("alert_failed_button1.png");
  retryButton_ = addPicture(board_, "alert_failed_button2.png", kRetryAt);
}

void AllAlert::SetFailTareget() {
  const int count = donut_shop::levels::stageTarget(LevelNumber, SubLevelNumber);
  const float w = board_->getContentSize().width;
  // 1.-3. The value reached, red below the count; the "/"; the count, made off the board.
  reachedLabel_ = donut_shop::shopLabel(decimal(DoneTargetValue), kResultFontSize,
                                        DoneTargetValue < count ? donut_shop::kShopRed : donut_shop::kShopBrown);
  reachedLabel_->setPosition(kReachedFirst);
  board_->addChild(reachedLabel_);
  slashLabel_ = donut_shop::shopLabel("/", kResultFontSize);
  slashLabel_->setPosition(w / 2, 205);
  board_->addChild(slashLabel_);
  countLabel_ = donut_shop::shopLabel(decimal(count), kResultFontSize);
  countLabel_->setPosition(kCountFirst);
  board_->addChild(countLabel_);

  // 4. The icons and the "/" by the row's layout.
  const std::vector<donut_shop::StageIcon> conditions = donut_shop::conditionIcons(LevelNumber, SubLevelNumber);
  const std::size_t shown = std::min<std::size_t>(conditions.size(), 2);
  const ResultRowLayout& row = kResultRows[shown];
  for (std::size_t k = 0; k < shown; ++k) {
    Sprite* icon = addPicture(board_, numberedName(donut_shop::kPopupIconPicture, conditions[k].number),
                              row.conditions[k]);
    icon->setName(conditions[k].name);
    conditionIcons_.push_back(icon);
  }
  targetIcon_ = addPicture(board_, numberedName(donut_shop::kPopupIconPicture,
                                                donut_shop::targetIcon(LevelNumber, SubLevelNumber).number),
                           row.target);
  const Vec2 slash(row.slash.x > 0 ? row.slash.x : w / 2, row.slash.y);
  slashLabel_->setPosition(slash);

  // 5. The two numbers beside the "/" by their characters; a four-digit count draws smaller.
  reachedLabel_->setPosition(slash.x - float(leftDigitOffset(reachedLabel_->getStringLength())), slash.y);
  countLabel_->setPosition(slash.x + float(rightDigitOffset(countLabel_->getStringLength())), slash.y);
  if (countLabel_->getStringLength() == kFourDigits)
    for (Label* label : {reachedLabel_, slashLabel_, countLabel_}) label->setFontSize(kFourDigitFontSize);

  // 6., 7. A sign under each condition; a broken one's pulses.
  const bool broken[2] = {isCondition1Fail, isCondition2Fail};
  for (std::size_t k = 0; k < conditionIcons_.size(); ++k) {
    Sprite* sign = addPicture(board_, "alert_failed_sign1.png", conditionIcons_[k]->getPosition() + kSignOffset);
    if (broken[k]) {
      sign->setPicture("alert_failed_sign2.png");
      sign->runAction(act::repeatForever(act::sequence(
          {act::scaleTo(kSignPulseSeconds, kSignPulseScale), act::scaleTo(kSignPulseSeconds, 1)})));
    }
    signs_.push_back(sign);
  }
}

void AllAlert::tapStageFailed(Vec2 inBoard) {
  if (donut_shop::reaches(upgradeButton_, inBoard)) {
    SceneRunner::instance().resume();
    donut_shop::pressButton(upgradeButton_);
    donut_shop::fadeToShopScene("UpgradeScreen");
    return;
  }
  if (donut_shop::reaches(retryButton_, inBoard)) {
    SceneRunner::instance().resume();
    donut_shop::pulseButton(retryButton_);
    if (donut_shop::readCounter(donut_shop::lives()) > 0) {
      isOneTime = false;
      audio().playEffect(donut_shop::kShopButtonSound);
      donut_shop::fadeToShopScene("PlayArea");
    } else {
      isOpenLifeAlert = true;  // the new map opens the no-lives popup
      donut_shop::fadeToShopScene("DonutSelection");
    }
  }
}

// ---- pause -----------------------------------------------------------------------------------

void AllAlert::addPause() {
  quitButton_ = addPicture(board_, "alert_pause_button1.png", kQuitAt);
  resumeButton_ = addPicture(board_, "alert_pause_button2.png", kResumeAt);

  lifeLostBoard_ = addConfirmation("alert_life_lost.png");
  lifeLostCancel_ = addPicture(lifeLostBoard_, "alert_close.png", kLifeLostCancelAt);
  lifeLostQuit_ = addPicture(lifeLostBoard_, "alert_life_lost_button.png",
                             Vec2(lifeLostBoard_->getContentSize().width / 2, kLifeLostQuitY));
}

void AllAlert::tapPause(Vec2 inBoard) {
  const Vec2 inConfirmation = lifeLostBoard_->convertToNodeSpace(board_->convertToWorldSpace(inBoard));
  const bool asking = confirmationDimmer_->isVisible();
  // 1. Quit asks first.
  if (!asking && donut_shop::reaches(quitButton_, inBoard)) {
    audio().playEffect(donut_shop::kShopButtonSound);
    confirmationDimmer_->setVisible(true);
    lifeLostBoard_->setScale(scale_.min);
    return;
  }
  // 2. Resume: the stage and its frying sound go on; the popup leaves without the close path.
  if (!asking && donut_shop::reaches(resumeButton_, inBoard)) {
    RefPtr<AllAlert> keep(this);
    donut_shop::pressButton(resumeButton_);
    SceneRunner::instance().resume();
    audio().resumeEffect(EffectId(soundply));
    removeFromParent();
    return;
  }
  // 3. Quit for a life: back to a new map.
  if (asking && donut_shop::reaches(lifeLostQuit_, inConfirmation)) {
    donut_shop::pressButton(lifeLostQuit_);
    if (donut_shop::readCounter(donut_shop::lives()) > 0) donut_shop::addToCounter(donut_shop::lives(), -1);
    unscheduleAllCallbacks();
    SceneRunner::instance().resume();
    donut_shop::fadeToShopScene("DonutSelection");
    return;
  }
  // 4. Cancel: back to the pause panel.
  if (asking && donut_shop::reaches(lifeLostCancel_, inConfirmation)) {
    audio().playEffect(donut_shop::kShopButtonSound);
    confirmationDimmer_->setVisible(false);
    TouchStatus(true);
    lifeLostBoard_->setScale(0);
  }
}

// ---- continue offers -------------------------------------------------------------------------

void AllAlert::addContinueOffer() {
  diamondsButton_ = addPicture(board_, "alert_customer_add_button1.png", kDiamondsButtonAt);
  noteBubble_ = addNoteBubble(board_, kOfferNoteAt, kTooFewDiamonds);
  videoButton_ = addPicture(board_, "alert_customer_add_button2.png", kOfferVideoAt);
}

void AllAlert::tapContinueOffer(Vec2 inBoard) {
  // 1. 50 diamonds: three more customers (13) or 30 s more (14).
  if (donut_shop::reaches(diamondsButton_, inBoard)) {
    SceneRunner::instance().resume();
    audio().playEffect(donut_shop::kShopButtonSound);
    if (donut_shop::readCounter(donut_shop::diamonds()) < kContinuePrice) {
      showNoteBubble(noteBubble_);
      return;
    }
    RefPtr<AllAlert> keep(this);
    (builtCode() == kMoreCustomersPopup ? isCustomerAdd_UseDiamond : isTimeFinish) = true;
    donut_shop::addToCounter(donut_shop::diamonds(), -kContinuePrice);
    removeFromParent();  // the play area continues; the close path does not run
    return;
  }
  // 2. A video: the play area continues the stage once it has played.
  if (donut_shop::reaches(videoButton_, inBoard)) {
    SceneRunner::instance().resume();
    donut_shop::pressButton(videoButton_);
    donut_shop::askForVideo(donut_shop::VideoPurpose::Continue);
  }
}
