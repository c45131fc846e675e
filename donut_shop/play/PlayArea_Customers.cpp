// The play area's customers at the counter: how they come (the first four, each leaving
// customer's replacement, the extras a continue brings), their patience and moods, and the
// angry leave of a customer whose patience ran out.

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "platform/core/Action.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"

using namespace platform;
using namespace donut_shop::play;

namespace {

constexpr double kWalkSeconds = 1, kWalkOffSeconds = 2;
constexpr double kBoardUpSeconds = 0.1, kBoardDownSeconds = 0.5;
// An angry customer's place is taken this long after it starts to walk off.
constexpr double kAngryReplacementDelay = 4;
constexpr int kAngryMood = 4;

}  // namespace

// ---- the kitchen tutorials as the customers see them -------------------------------------------

bool PlayArea::isFirstTutorialRunning() const {
  return LevelNumber == 1 && !settings().getBool(SettingKeys::isHintDone);
}

bool PlayArea::isCreamTutorialRunning() const {
  return LevelNumber == 6 && !settings().getBool(SettingKeys::isCreamHintDone);
}

// ---- arrival -------------------------------------------------------------------------------

Vec2 PlayArea::standingPoint(int k, float designX) const {
  return Vec2(designX * sx, float(skeletonY[customerSkeleton[k]]) * sy);
}

void PlayArea::walkToTheCounter(int k, float designX, bool withMoods) {
  const Vec2 to = standingPoint(k, designX);
  customer[k]->runAction(act::sequence({act::moveTo(kWalkSeconds, to), act::place(to),
                                        act::call([this, k] { StartProgress(k); }),
                                        withMoods ? act::call([this, k] { PlayAnimation(k); }) : nullptr}));
}

void PlayArea::sendToTheCounter(int k) {
  ++entryCount;
  entryOrder[entryCount] = k;
}

void PlayArea::CharcterEntry(int k) {
  TouchStatus(true);
  sendToTheCounter(k);
  if (isFirstTutorialRunning()) {
    walkToTheCounter(k, float(customerX[k]), false);
    blackOverlay->runAction(act::sequence({act::delay(1), act::show()}));
    notesBoard->runAction(act::sequence({act::delay(1), act::show()}));
    customer[k]->setAnimation(0, moodAnimation(customerSkeleton[k], 1), true);
  } else if (isCreamTutorialRunning()) {
    walkToTheCounter(k, float(customerX[k]), false);
    customer[k]->setAnimation(0, moodAnimation(customerSkeleton[k], 1), true);
  } else {
    walkToTheCounter(k, float(customerX[k]), true);
  }
}

void PlayArea::EnterNewChracter(int k) {
  // Replacements go on up to the regular customers, through the extras in a timed stage,
  // and never once the stage is lost.
  const int limit = CustomerCount[LevelNumber] + (isTimer ? extraCustomers : 0);
  if (lastCustomer >= limit || isLevelFail) return;
  const int n = ++lastCustomer;
  sendToTheCounter(n);
  customerX[n] = customerX[k];
  coin[n]->setPosition(coin[k]->getPosition());
  // Every replacement comes from the left.
  customer[n]->stopAllActions();
  customer[n]->setPosition(kLeftSideX * sx, float(skeletonY[customerSkeleton[n]]) * sy);
  walkToTheCounter(n, float(customerX[k]), true);
}

void PlayArea::ExtraCharcterEntry(int k) {
  sendToTheCounter(k);
  const int place = ++extraEntered;
  walkToTheCounter(k, float(customerX[place]), true);
}

// ---- patience and moods --------------------------------------------------------------------

int PlayArea::moodSeconds() const { return Ch_StayTime / 4; }

void PlayArea::StartProgress(int k) {
  orderBoard[k]->runAction(act::scaleTo(kBoardUpSeconds, 1));
  if (isFirstTutorialRunning() || isCreamTutorialRunning()) {
    // The tutorial's customer waits, full of patience, until it is served; the running bar
    // is what makes it servable.
    patienceBar[k]->runAction(
        act::repeatForever(act::sequence({act::scaleTo(1, 1), act::scaleTo(1, 1)})));
    return;
  }
  patienceBar[k]->runAction(act::progressTo(Ch_StayTime, 0));
}

void PlayArea::PlayAnimation(int k) {
  const int mood = ++moodStage[k];
  customer[k]->setAnimation(0, moodAnimation(customerSkeleton[k], mood), false);
  if (mood == kAngryMood && servedCount[k] != orderSize[SubLevelNumber][k]) leaveAngry(k);
  if (mood < kAngryMood)
    customer[k]->runAction(act::sequence({act::delay(moodSeconds()), act::call([this, k] { PlayAnimation(k); })}));
}

void PlayArea::leaveAngry(int k) {
  using donut_shop::levels::Condition;
  // In a no-angry-customer stage the stage fails now, as the mood turns angry.
  if (donut_shop::levels::watchesRule(LevelNumber, SubLevelNumber, Condition::Angry)) {
    angryRuleBroken = true;
    SetFailCondition();
    CallLevelFail();
  }
  const double q = moodSeconds();
  customer[k]->stopAllActions();
  customer[k]->runAction(act::sequence({act::delay(q), act::call([this, k] { onCustomerLeftAngry(k); }),
                                        act::moveTo(kWalkOffSeconds, standingPoint(k, kLeftSideX)), act::hide()}));
  orderBoard[k]->runAction(act::sequence({act::delay(q), act::scaleTo(kBoardDownSeconds, 0)}));
  // Its place is taken, unless its order was completed meanwhile (serving sends the one
  // replacement then).
  runAction(act::sequence({act::delay(q + kAngryReplacementDelay), act::call([this, k] {
                             if (!orderCompleted[k]) EnterNewChracter(k);
                           })}));
}

void PlayArea::onCustomerLeftAngry(int k) {
  // A timed stage counts no one; a customer counts once.
  if (isTimer) return;
  if (customersLeft <= 0 || orderCompleted[k]) return;
  FC_LOG("Method done number in play method is %d", k);
  // It pays for what it was served: through its coin in a coin stage, at once otherwise.
  if (coinValue[k] > 0 && isCoinTarget) {
    CoinAction(k);
    return;
  }
  payAtOnce(k);
}
