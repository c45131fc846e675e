// The play area's stage loop: the every-frame check, where the answers of the popups arrive
// and the stage starts; the clock of a timed stage; the pause and resume of the customers and
// the fryer while a popup of the stage's end waits.

#include "app/Globals.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaLayout.h"
#include "donut_shop/progression/ShopState.h"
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
