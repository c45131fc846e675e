// The play area's stage end: the stage decided when its last customer has finished (or, in a
// timed stage, by its clock), won or lost against its target; the popup of the outcome, one
// continue offer per stage above level 5, and the failed popup at once for a broken rule.

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/WonStage.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

using namespace platform;
using namespace donut_shop::play;

namespace {

// How long after the decision its popup opens.
constexpr double kDonePopupDelay = 1, kOfferDelay = 1, kBrokenRuleDelay = 0.5;
// The first levels never offer a continue.
constexpr int kLastLevelWithoutOffers = 5;
// The campaign's last level with stages.
constexpr int kLastLevel = 40;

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
  writeTheWin();
  FC_LOG("total coin is %d", TotalCoin);
}

void PlayArea::writeTheWin() {
  const int level = LevelNumber;
  donut_shop::CounterBatch batch;
  // A level's third stage won the first time opens the next level at its first stage; a
  // replayable level is finished at once (the map takes it on from 4); the last level ends
  // the campaign.
  int open = donut_shop::readCounter(donut_shop::openLevel());
  if (SubLevelNumber == 3 && donut_shop::readCounter(donut_shop::levelValue(level)) == 3) {
    if (level == kLastLevel)
      batch.write({std::string(SettingKeys::isAllLevelDone.name), SettingValue::boolean(true)});
    batch.set(donut_shop::openLevel(), ++open);
    batch.set(donut_shop::levelValue(open), 1);
    if (donut_shop::isReplayableLevel(level)) batch.set(donut_shop::levelValue(level), 4);
  }
  // Task 1's milestones, by the level open after the win.
  const int task = settings().getInt(SettingKeys::TaskCount(kLevelsTask));
  for (const LevelMilestone& milestone : kLevelMilestones) {
    if (open != milestone.openLevel) continue;
    if (milestone.from == 0 ? task == milestone.to : task != milestone.from) break;
    batch.write({SettingKeys::TaskCount(kLevelsTask), SettingValue::integer(milestone.to)})
        .write({SettingKeys::isTaskDone(kLevelsTask), SettingValue::integer(1)})
        .write({SettingKeys::Alert_Open(kLevelsTask), SettingValue::boolean(false)});
    // The notice of its next goal may show in this run too.
    if (milestone.from != 0) isAlertOpen[kLevelsTask] = false;
    break;
  }
  // The win itself, until the map banks it: an app killed before then, or a way back to the
  // map through other screens, keeps it.
  donut_shop::recordWonStage(batch, {level, SubLevelNumber, TotalLocalCoin});
  batch.commit();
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
  // A won stage waits for its done popup: no rule broken in that second fails it.
  if (isLevelDone) return;
  isLevelFail = true;
  DoneTargetValue = isCoinTarget ? TotalLocalCoin : achievedValue;
  runAction(act::sequence({act::delay(kBrokenRuleDelay), act::call([this] {
                             if (donut_shop::isShopPopupUp(this)) return;
                             audio().stopEffect(EffectId(soundply));
                             openShopPopup(this, kStageFailedPopup);
                           })}));
}
