// The play area's fryer: a slot's donut fries for a time set by the fryer's level, is cooked,
// and left in the fryer burns 12 s later. A slot's state is its donut's visibility and name;
// its timeline is one action sequence on the second half of its timer, so that stopping or
// pausing that node stops or pauses the slot.

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/play/PlayArea.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"

using namespace platform;

namespace {

constexpr float kFrameSeconds = 0.1f;
constexpr double kBobSeconds = 1;
constexpr float kBobHeight = 5;
// Each half of the burning timer, at every fryer level.
constexpr double kBurnHalfSeconds = 6;

// The two timer pictures sets: back, first half, second half, cover.
struct TimerPictures {
  const char* back;
  const char* first;
  const char* second;
  const char* cover;
};
constexpr TimerPictures kCookingTimer{"timer1_1.png", "timer1_2.png", "timer1_3.png", "timer1_4.png"};
constexpr TimerPictures kBurningTimer{"timer2_1.png", "timer2_2.png", "timer2_3.png", "timer2_4.png"};

// A slot's timer in a phase's pictures with both halves empty; `cancel` stops what they run.
void showTimer(Sprite* back, ProgressBar* first, ProgressBar* second, Sprite* cover, const TimerPictures& pictures,
               bool cancel) {
  back->setPicture(pictures.back);
  cover->setPicture(pictures.cover);
  for (const auto& [half, picture] : {std::pair{first, pictures.first}, std::pair{second, pictures.second}}) {
    if (cancel) half->stopAllActions();
    half->setPercentage(0);
    half->setPicture(picture);
  }
}

}  // namespace

int PlayArea::halfCookingSeconds() const {
  const int cookTime = FryerNo >= 0 && FryerNo < int(std::size(DonutCookTime)) ? DonutCookTime[FryerNo] : 0;
  return cookTime / 2;
}

void PlayArea::FryAnimation(int stage, int k) {
  Sprite* donut = fryerDonut[k];
  donut->stopAllActions();
  donut->setPosition(fryerSlotPos[k]);
  const std::vector<std::string> frames = {numberedName("donut%d_%d_1.png", DonutNo, stage),
                                           numberedName("donut%d_%d_2.png", DonutNo, stage)};
  donut->runAction(act::repeatForever(act::animate(frames, kFrameSeconds)));
  donut->runAction(act::repeatForever(act::sequence({act::moveTo(kBobSeconds, fryerSlotPos[k] + Vec2(0, kBobHeight)),
                                                     act::moveTo(kBobSeconds, fryerSlotPos[k])})));
}

void PlayArea::MakeDonut(int k) {
  const double h = halfCookingSeconds();
  fryTimerFirst[k]->runAction(act::progressTo(h, 100));
  fryTimerSecond[k]->runAction(act::sequence({act::delay(h), act::progressTo(h, 100),
                                              act::call([this, k] { onDonutCooked(k); }),
                                              act::call([this, k] { BurnDonut(k); })}));
}

void PlayArea::BurnDonut(int k) {
  // No donut burns before the first tutorial is done.
  if (!settings().getBool(SettingKeys::isHintDone)) return;
  fryTimerFirst[k]->runAction(act::progressTo(kBurnHalfSeconds, 100));
  fryTimerSecond[k]->runAction(act::sequence({act::delay(kBurnHalfSeconds), act::progressTo(kBurnHalfSeconds, 100),
                                              act::call([this, k] { onDonutBurnt(k); }),
                                              act::call([this, k] { onBurnTimerEnd(k); })}));
}

void PlayArea::SetNormalDonutProgress(int k) {
  // Stopping the halves cancels whatever cooking or burning was still to come.
  showTimer(fryTimerBack[k], fryTimerFirst[k], fryTimerSecond[k], fryTimerCover[k], kCookingTimer, true);
}

void PlayArea::SetBurnDonutProgress(int k) {
  showTimer(fryTimerBack[k], fryTimerFirst[k], fryTimerSecond[k], fryTimerCover[k], kBurningTimer, false);
}

void PlayArea::onDonutCooked(int k) {
  FryAnimation(2, k);
  fryerDonut[k]->setName("DonutCooked");
  audio().playEffect("tikki.mp3");
  if (!settings().getBool(SettingKeys::isHintDone)) {
    // The first tutorial's next step: the cooked donut is to be tapped; it never burns.
    notesLabel->setString("Tap on fry donut.");
    notesBoard->setVisible(true);
    blackOverlay->setPicture("black_2.png");
    fryTimerBack[k]->setVisible(false);
    SetNormalDonutProgress(k);
    return;
  }
  SetBurnDonutProgress(k);
}

void PlayArea::onDonutBurnt(int k) {
  burnSmoke[k]->setVisible(true);
  FryAnimation(3, k);
  fryerDonut[k]->setName("DonutBurn");
  using donut_shop::levels::Condition;
  if (donut_shop::levels::watchesRule(LevelNumber, SubLevelNumber, Condition::Burn)) {
    burnRuleBroken = true;
    SetFailCondition();
    CallLevelFail();
  }
}

void PlayArea::onBurnTimerEnd(int k) {
  fryTimerBack[k]->setVisible(false);
  SetNormalDonutProgress(k);
}
