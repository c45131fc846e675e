// The play area's stage loop: the every-frame check, where the answers of the popups arrive
// (the stage's start, the continues and a declined offer) and the stage starts; the clock of a timed stage; the pause and resume of the customers and
// the fryer while a popup of the stage's end waits.

#include <algorithm>
#include <vector>

#include "app/Globals.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaLayout.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/ShopVideos.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "popups/PopupCodes.h"

using namespace platform;
using namespace donut_shop::play;

namespace {

constexpr const char* kClockKey = "StartTimer";
constexpr float kClockSeconds = 1;
constexpr double kBoardDropSeconds = 1;
constexpr int kWarningSeconds = 3;
// What a continue grants: a video one customer or ten seconds, diamonds three customers or
// thirty seconds; the header board is back at rest at once.
constexpr int kVideoCustomers = 1, kBoughtCustomers = 3;
constexpr int kVideoSeconds = 10, kBoughtSeconds = 30;
constexpr double kBoardBackSeconds = 0.1;

}  // namespace

void PlayArea::checkSchedule() {
  // 1. A popup of the popup layer has closed.
  if (RingIndex == kRingClosed) {
    RingIndex = 0;
    TouchStatus(true);
  }

  // 2. The start notes have closed: the juicer fills the glasses, and the stage starts, once
  // per scene.
  if (isLevelStart) {
    isLevelStart = false;
    MakeJuice();
    if (!isOneTime) {
      isOneTime = true;
      startTheStage();
    }
  }

  // 3. The juicer refills the empty glasses once the player has served one.
  refillTheGlasses();

  // 4. The video of the continue offer up on the play area has finished: the stage goes on
  // with one more customer, or ten seconds. Only a video that offer asked for counts (the
  // shop's video rule): a cart's video, or one finishing after the offer has gone, changes
  // nothing here, and the key waits for its own reader.
  if (!isCoinDoubleAd && donut_shop::isVideoDue(donut_shop::VideoPurpose::Continue, this)) continueAfterTheVideo();

  // 5. More customers bought with diamonds.
  if (isCustomerAdd_UseDiamond) {
    isCustomerAdd_UseDiamond = false;
    continueTheStage();
    grantCustomers(kBoughtCustomers);
  }

  // 6. More time bought with diamonds.
  if (isTimeFinish) {
    isTimeFinish = false;
    continueTheStage();
    grantTime(kBoughtSeconds);
  }

  // 7. The continue offer declined: the stage is compared again with what it has now (coins
  // that landed while the offer was up count).
  if (isOutOfTime_Ch_Close) {
    isOutOfTime_Ch_Close = false;
    compareWithTheTarget();
  }
}

// ---- continues -------------------------------------------------------------------------------

void PlayArea::continueAfterTheVideo() {
  donut_shop::CounterBatch batch;
  donut_shop::grantVideo(batch);
  batch.commit();
  removeChildByTag(donut_shop::kShopPopupTag);  // the offer
  continueTheStage();
  if (isTimer)
    grantTime(kVideoSeconds);
  else
    grantCustomers(kVideoCustomers);
}

void PlayArea::continueTheStage() {
  isLevelFail = false;
  audio().resumeEffect(EffectId(soundply));
  headerBoard->runAction(act::moveTo(kBoardBackSeconds, Vec2(headerBoardPos.x, kHeaderBoardRestY * sy)));
}

void PlayArea::grantTime(int seconds) {
  isCondition1Fail = false;
  timeLeft = seconds;
  headerLeftLabel->setString(std::to_string(seconds));
  ResumeAction();
  // The clock again: scheduled under its key, it is the same clock, never a second one.
  schedule([this](float) { StartTimer(); }, kClockSeconds, kClockKey);
}

void PlayArea::grantCustomers(int wanted) {
  // The extra customers who have an order (two in 19-2, whose data give its third none:
  // without an order it could never be served nor leave, and the stage would never end).
  const int regular = CustomerCount[LevelNumber];
  int withOrders = 0;
  while (withOrders < extraCustomers && orderSize[SubLevelNumber][regular + withOrders + 1] > 0) ++withOrders;
  const int granted = std::min(wanted, withOrders);
  customersLeft = addedCustomers = granted;
  headerLeftLabel->setString(std::to_string(granted));
  ResumeAction();
  std::vector<Action*> entries;
  for (int e = 1; e <= granted; ++e) {
    if (e > 1) entries.push_back(act::delay(Ch_Time));
    entries.push_back(act::call([this, k = regular + e] { ExtraCharcterEntry(k); }));
  }
  if (!entries.empty()) runAction(act::sequence(entries));
}

void PlayArea::startTheStage() {
  if (isTimer) schedule([this](float) { StartTimer(); }, kClockSeconds, kClockKey);
  if (isFirstTutorialRunning() || isCreamTutorialRunning()) {
    // Only the first customer comes; the tutorial brings the others when it ends, and gives
    // the touch back.
    isGlassTapOn = false;
    TouchStatus(false);
    runAction(act::sequence({act::call([this] { CharcterEntry(1); })}));
    return;
  }
  isGlassTapOn = true;
  runAction(act::sequence({act::call([this] { CharcterEntry(1); }), act::delay(Ch_Time),
                           act::call([this] { CharcterEntry(2); }), act::delay(Ch_Time),
                           act::call([this] { CharcterEntry(3); }), act::delay(Ch_Time),
                           act::call([this] { CharcterEntry(4); })}));
}

// ---- the clock -------------------------------------------------------------------------------

void PlayArea::StartTimer() {
  // The clock stands still under a shop popup, and idles once the time is up.
  if (donut_shop::isShopPopupUp(this)) return;
  if (timeLeft == 0) return;
  if (timeLeft > 0) --timeLeft;
  headerLeftLabel->setString(std::to_string(timeLeft));
  if (timeLeft == kWarningSeconds) dropTheHeaderBoard();
  if (timeLeft != 0 || isLevelFail || isLevelDone) return;
  if (isCoinTarget) achievedValue = TotalLocalCoin;
  DoneTargetValue = achievedValue;
  isCondition1Fail = true;  // the time limit is always the stage's first condition
  compareWithTheTarget();
}

void PlayArea::dropTheHeaderBoard() {
  headerBoard->runAction(act::moveTo(kBoardDropSeconds, Vec2(headerBoardPos.x, kHeaderBoardDroppedY * sy)));
}

// ---- pause and resume ------------------------------------------------------------------------

// What waits for a popup of the stage's end, in its order: each customer's patience bar and
// the customer, then each fryer slot's two timer halves.
template <class F>
void PlayArea::forEachWaitingNode(F&& f) {
  for (int k = 1; k <= customerTotal(); ++k) {
    f(patienceBar[k]);
    f(customer[k]);
  }
  for (int s = 1; s <= fryerSlotCount(); ++s) {
    f(fryTimerFirst[s]);
    f(fryTimerSecond[s]);
  }
}

void PlayArea::PauseAction() {
  forEachWaitingNode([](Node* node) { node->pause(); });
}

void PlayArea::ResumeAction() {
  forEachWaitingNode([](Node* node) { node->resume(); });
}
