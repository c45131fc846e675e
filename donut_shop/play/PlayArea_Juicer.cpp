// The play area's juicer: a mixing runs for a time set by the juicer's level, then every empty
// glass slot is filled by a glass flying from the juicer. The stage's start fills every slot;
// once the player has served a glass, the juicer refills by itself whenever a slot is empty
// and it is idle. It is idle exactly while its timer's second half runs no action.

#include "app/Globals.h"
#include "app/Pictures.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaLayout.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using namespace donut_shop::play;

namespace {

constexpr int kMixingFrames = 14;
constexpr float kMixingFrameSeconds = 0.1f;
constexpr double kShakeLegSeconds = 0.01;
// A flying glass's flight, from the juicer to its slot.
constexpr double kFlightSeconds = 0.3;
constexpr float kFlyingGlassGlobalZ = 1;

}  // namespace

double PlayArea::juiceMakingSeconds() const {
  return JuiceGlassNo >= 0 && JuiceGlassNo < int(std::size(JuiceMakeTime)) ? JuiceMakeTime[JuiceGlassNo] : 0;
}

bool PlayArea::isStageDecided() const { return isLevelDone || isLevelFail; }

void PlayArea::startMixing(std::function<void()> atTheEnd) {
  std::vector<std::string> frames;
  for (int frame = 1; frame <= kMixingFrames; ++frame)
    frames.push_back(numberedName("mixer%d_ani_%d.png", JuiceGlassNo, frame));
  mixer->runAction(act::repeatForever(act::animate(frames, kMixingFrameSeconds)));
  mixer->runAction(act::repeatForever(act::sequence({act::scaleTo(kShakeLegSeconds, 0.9f * minScale, minScale),
                                                     act::scaleTo(kShakeLegSeconds, 1.1f * minScale, 0.9f * minScale)})));
  const double half = int(juiceMakingSeconds()) / 2;
  juiceTimerBack->setVisible(true);
  juiceTimerFirst->runAction(act::progressTo(half, 100));
  juiceTimerSecond->runAction(act::sequence({act::delay(half), act::progressTo(half, 100), act::call(std::move(atTheEnd))}));
}

Sprite* PlayArea::addFlyingGlass() {
  Sprite* glass = addToLayer(numberedName("juice_%d.png", JuiceGlassUpgradeNo), kMixerAt, Fit::Min, 0);
  glass->setGlobalZOrder(kFlyingGlassGlobalZ);
  glass->setVisible(false);
  return glass;
}

void PlayArea::flyGlass(Sprite* flying, int slot) {
  flying->runAction(act::sequence({act::show(), act::moveTo(kFlightSeconds, juiceGlass[slot]->getPosition()), act::hide()}));
}

void PlayArea::landGlass(int slot, double after) {
  juiceGlass[slot]->runAction(act::sequence({act::delay(after), act::call([this, slot] {
                                               // Once the stage is decided no glass is filled.
                                               if (isStageDecided()) return;
                                               DelaySound(3);
                                               juiceGlass[slot]->setVisible(true);
                                               DelayTask(2);
                                             })}));
}

void PlayArea::MakeJuice() {
  startMixing([this] {
    onMixerIdle();
    ResetJuiceProgress();
  });
  std::vector<Sprite*> flying;
  for (int j = 1; j <= glassCount(); ++j) flying.push_back(addFlyingGlass());
  const double making = juiceMakingSeconds();
  runAction(act::sequence({act::delay(making), act::call([this, flying] { onJuiceReady(flying); })}));
  for (int j = 1; j <= glassCount(); ++j) landGlass(j, making + kFlightSeconds);
}

void PlayArea::onJuiceReady(const std::vector<Sprite*>& flying) {
  if (isStageDecided()) return;
  for (int j = 1; j <= int(flying.size()); ++j) flyGlass(flying[std::size_t(j - 1)], j);
}

void PlayArea::onMixerIdle() {
  mixer->stopAllActions();
  mixer->setScale(minScale);
  mixer->setPicture(numberedName("mixer%d_3.png", JuiceGlassNo));
}

void PlayArea::ResetJuiceProgress() {
  juiceTimerBack->setVisible(false);
  juiceTimerFirst->setPercentage(0);
  juiceTimerSecond->setPercentage(0);
}

void PlayArea::CheckGlassNo() {
  int empty = 0;
  for (int j = 1; j <= glassCount(); ++j)
    if (!juiceGlass[j]->isVisible()) emptyGlassSlots[++empty] = j;
  std::vector<Sprite*> flying;
  for (int i = 1; i <= empty; ++i) flying.push_back(addFlyingGlass());
  if (isStageDecided()) return;  // the flying glasses stay hidden
  for (int i = 1; i <= empty; ++i) {
    flyGlass(flying[std::size_t(i - 1)], emptyGlassSlots[i]);
    landGlass(emptyGlassSlots[i], kFlightSeconds);
  }
}

void PlayArea::refillTheGlasses() {
  // While the juicer is idle, the empty slots no glass is landing in are counted; a count
  // starts one mixing, which fills every slot empty at its end.
  if (!isJuiceRefillOn || isStageDecided()) return;
  const bool idle = juiceTimerSecond->getNumberOfRunningActions() == 0;
  if (idle && emptyGlassCount == 0) {
    for (int j = 1; j <= glassCount(); ++j)
      if (!juiceGlass[j]->isVisible() && juiceGlass[j]->getNumberOfRunningActions() == 0) ++emptyGlassCount;
  }
  if (idle && emptyGlassCount > 0) {
    emptyGlassCount = 0;
    startMixing([this] {
      onMixerIdle();
      ResetJuiceProgress();
      CheckGlassNo();
    });
  }
}
