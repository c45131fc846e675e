#include "carts/burger/Burger_Level3.h"

#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using carts::design;
using carts::kNoPlace;
using carts::kNone;
using carts::near;
using carts::offset;
using carts::Pos;
using carts::Tool;
using carts::work;

namespace {

constexpr int kSpoon = 1;
constexpr int kStages = 4;

constexpr Pos kSpoonHome = design(970, 395);
constexpr Pos kSpoonHint = design(870, 415);

constexpr const char* kSpoonPicture = "burger_screen3_stir.png";
constexpr const char* kSpoonInPan = "burger_screen3_stir1.png";
// The mix after 0 to 4 stages.
constexpr const char* kMixPictures[kStages + 1] = {
    "burger_screen3_beef1.png", "burger_screen3_beef2.png", "burger_screen3_beef3.png",
    "burger_screen3_beef4.png", "burger_screen3_beef5.png",
};

constexpr float kTurnPerMove = 10;   // degrees the mix turns per move over the pan
constexpr uint8_t kStirOpacity = 200;

const Tool kTools[] = {
    // node   step no.     home        drag     drag offset probe offset (the spoon's tip)  target
    {"spoon", 0, kSpoon, kSpoonHome, nullptr, {},         offset(-220, -204),             "panCentre",
     // hints: waiting, held            no hit: the stirring rule starts the stages
     {kSpoonHint, near("pan", -40, 90)}, {nullptr, kNoPlace, kNone, kNone, kNone}},
};

const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Step,
    .backdrop = "burger_screen2_bg.png",
    .ad = carts::AdCall::ShowAd,
    .houseBanner = true,
    .interstitial = carts::Interstitial::Admob,
    .leave = &ScreenManager::onBurger_Level4,
    .notes = burger::notesSheet(burger::kRowsTickedByMixing),
    .next = {956, 595},
    .menuZ = 10,
    .hintHand = 6,
    .hintWaitAfterReturn = 0,  // home, and the hint at once
    .tools = kTools,
};

}  // namespace

Burger_Level3::Burger_Level3() : CookingScene(kParameters) {}

void Burger_Level3::addSprites() {
  const float min = minScale();
  panCentre_ = addDetector("detectDiff.png", design(512, 317), "panCentre");
  probe_ = addDetector("detectSpr_img.png", design(502, 3940), "probe");
  pan_ = addPicture(this, "burger_screen2_nonstick_dish.png", work(512, 317), min, 0, "pan");
  mix_ = addPicture(this, kMixPictures[0], work(512, 317), min, 0, "mix");
  spoon_ = addPicture(this, kSpoonPicture, work(1500, 395), min, 0, "spoon");
  spoon_->setAnchorPoint(Vec2(1, 1));  // its position is its top-right corner
  spoon_->setTag(0);
}

void Burger_Level3::levelOpening() {
  setTouchListener(false);
  spoon_->runAction(act::sequence({
      act::moveTo(1, at(kSpoonHome)),
      callDelaySound(3),
      act::call([this] { pointHint(kSpoonHint); }),
      callTouchStatus(true),
  }));
}

bool Burger_Level3::canPick(const Tool&) const { return stepCounter() < kStages; }

bool Burger_Level3::probeHits(const Tool&) {
  // The spoon's tip in the pan shows the spoon stirring.
  if (probe_->getBoundingBox().intersectsRect(pan_->getBoundingBox()) && spoon_->getPictureName() != kSpoonInPan) {
    spoon_->setPicture(kSpoonInPan);
  }
  if (!spoon_->getBoundingBox().intersectsRect(panCentre_->getBoundingBox())) return false;
  mix_->setRotation(mix_->getRotation() + kTurnPerMove);
  // Stage k + 1 starts while k stages are done and k started: at most one per DelayTask.
  const int k = stepCounter();
  if (k < kStages && spoon_->getTag() == k) {
    if (k == 0) {
      onFeedBackSound();
      hideHint();
    }
    spoon_->setTag(k + 1);
    spoon_->runAction(act::sequence({act::delay(1), callDelayTask(k + 1)}));
    mix_->runAction(act::sequence({act::delay(0.5), act::fadeTo(0.5, kStirOpacity)}));
  }
  return false;
}

void Burger_Level3::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
  if (pickedTool() == kSpoon && stepCounter() == 0) {
    // Before the first stage is done the spoon goes home (the step engine's release rule).
    CookingScene::onTouchesEnded(touches, event);
    return;
  }
  if (pickedTool() == kSpoon) {
    // Afterwards it stays where it was let go, and can be taken from there.
    audio().stopAllEffects();
    audio().playEffect("tool_back_to_place.mp3");
    hideHint();
    spoon_->setPicture(kSpoonPicture);
  }
  setPickedTool(-1);
}

void Burger_Level3::TouchStatus(bool on) {
  if (!on && pickedTool() == kSpoon && stepCounter() > 0) {
    // The sound of what turned touch off keeps playing (the step engine's let-go).
    audio().playEffect("tool_back_to_place.mp3");
    hideHint();
    spoon_->setPicture(kSpoonPicture);
    setPickedTool(-1);
  }
  CookingScene::TouchStatus(on);
}

void Burger_Level3::onToolReleased(const Tool&) { spoon_->setPicture(kSpoonPicture); }

void Burger_Level3::DelayTask(int n) {
  if (n >= 1 && n <= kStages) {
    setStepCounter(n);
    mix_->setPicture(kMixPictures[n]);
    mix_->runAction(act::fadeTo(0.5, 255));
  }
  switch (n) {
    case 4:  // the spoon is dropped and leaves to the right
      setPickedTool(-1);
      spoon_->setPicture(kSpoonPicture);
      spoon_->runAction(act::sequence({
          act::delay(0.5),
          act::moveTo(1, Vec2(2000 * sx(), spoon_->getPositionY())),
          callDelayTask(5),
      }));
      break;
    case 5:
      hideHint();
      runCompletion();
      break;
    default:
      break;
  }
}
