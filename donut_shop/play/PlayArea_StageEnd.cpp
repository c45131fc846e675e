// The play area's stage end: the stage decided when its last customer has finished (or, in a
// timed stage, by its clock), won or lost against its target; the popup of the outcome, one
// continue offer per stage above level 5, and the failed popup at once for a broken rule.

#include "app/Globals.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

// How long after the decision its popup opens.
constexpr double kDonePopupDelay = 1, kOfferDelay = 1, kBrokenRuleDelay = 0.5;
// The first levels never offer a continue.
constexpr int kLastLevelWithoutOffers = 5;

}  // namespace

void PlayArea::CheckLevelDone() {
  // A decided stage is not decided again; a timed stage is decided by its clock.
  if (isLevelFail || isLevelDone || isTimer) return;
  const int regular = CustomerCount[LevelNumber];
  FC_LOG("LevelDoneCount is %d", doneCount);
  FC_LOG("Level Count is %d", regular);
  if (doneCount != regular && doneCount != regular + addedCustomers) return;
  compareWithTheTarget();
}

void PlayArea::compareWithTheTarget() {
  if (isCoinTarget) achievedValue = TotalLocalCoin;
  DoneTargetValue = achievedValue;
  if (achievedValue >= stageTarget) {
    FC_LOG("Yehhhhh Level Done...:)");
    LevelDoneAction();
  } else {
    FC_LOG("Opsss Level Fail...:(");
    LevelFailAction();
  }
}

void PlayArea::LevelDoneAction() {
  isLevelDone = true;
  juiceTimerBack->setVisible(false);
  mixer->stopAllActions();
  DelayTask(2);
  runAction(act::sequence({act::delay(kDonePopupDelay), act::call([this] {
                             if (donut_shop::isShopPopupUp(this)) return;
                             PauseAction();
                             audio().stopEffect(EffectId(soundply));
                             openShopPopup(this, kStageDonePopup);
                           })}));
  FC_LOG("total coin is %d", TotalCoin);
}

void PlayArea::LevelFailAction() {
  isLevelFail = true;
  runAction(act::sequence({act::delay(kOfferDelay), act::call([this] {
                             if (donut_shop::isShopPopupUp(this)) return;
                             if (!isAddMoreCustomerOrTime && LevelNumber > kLastLevelWithoutOffers) {
                               // One continue offer per stage: more time, or more customers.
                               isAddMoreCustomerOrTime = true;
                               audio().pauseEffect(EffectId(soundply));
                               AlertNo = isTimer ? kMoreTimePopup : kMoreCustomersPopup;
                               PauseAction();
                               openShopPopup(this, AlertNo);
                               return;
                             }
                             audio().stopEffect(EffectId(soundply));
                             openShopPopup(this, kStageFailedPopup);
                           })}));
}

void PlayArea::CallLevelFail() {
  isLevelFail = true;
  DoneTargetValue = isCoinTarget ? TotalLocalCoin : achievedValue;
  runAction(act::sequence({act::delay(kBrokenRuleDelay), act::call([this] {
                             if (donut_shop::isShopPopupUp(this)) return;
                             audio().stopEffect(EffectId(soundply));
                             openShopPopup(this, kStageFailedPopup);
                           })}));
}
