#include "carts/burger/Burger_Level3.h"

#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "carts/frame/ScenePage.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

constexpr int kSpoon = 1;
constexpr int kStages = 4;

constexpr Pos kSpoonHome = design(970, 395);
constexpr Pos kSpoonHint = design(870, 415);
constexpr Pos kPanHint = near("pan", -40, 90);

constexpr const char* kSpoonPicture = "burger_screen3_stir.png";
constexpr const char* kSpoonInPan = "burger_screen3_stir1.png";
// The mix after 0 to 4 stages.
constexpr const char* kMixPictures[kStages + 1] = {
    "burger_screen3_beef1.png", "burger_screen3_beef2.png", "burger_screen3_beef3.png",
    "burger_screen3_beef4.png", "burger_screen3_beef5.png",
};

constexpr float kTurnPerMove = 10;   // degrees the mix turns per move over the pan
constexpr uint8_t kStirOpacity = 200;

const carts::SpriteRow kSprites[] = {
    detector("panCentre", "detectDiff.png", design(512, 317)),
    detector("probe", "detectSpr_img.png", design(502, 3940)),
    // name  picture                             parent   place             scale        z  shown  anchor: its
    {"pan",  "burger_screen2_nonstick_dish.png", nullptr, work(512, 317),   minScaled()},
    {"mix",  kMixPictures[0],                    nullptr, work(512, 317),   minScaled()},
    // position is its top-right corner; its tag counts the stages started
    {"spoon", kSpoonPicture,                     nullptr, work(1500, 395),  minScaled(), 0, true,  {1, 1}, 0, 255, 0},
};

// One row per stage: let go before the first stage is done the spoon goes home and the hint
// shows it again; afterwards it stays where it was let go, with no hint.
constexpr Tool spoonAt(int stage) {
  return {"spoon", stage, kSpoon, kSpoonHome, nullptr, {}, offset(-220, -204), "panCentre",
          {stage == 0 ? kSpoonHint : kNoPlace, kPanHint}, {nullptr, kNoPlace, kNone, kNone, kNone}, nullptr,
          {stage == 0 ? carts::Release::Home : carts::Release::Stays}};
}
const Tool kTools[] = {spoonAt(0), spoonAt(1), spoonAt(2), spoonAt(3)};

const carts::SceneParameters kParameters = {
    .backdrop = "burger_screen2_bg.png",
    .interstitial = carts::Interstitial::Admob,
    .leave = &ScreenManager::onBurger_Level4,
    .notes = burger::notesSheet(burger::kRowsTickedByMixing),
    .hintWaitAfterReturn = 0,  // home, and the hint at once
    .sprites = kSprites,
    .opening = {"spoon", kSpoonHome, 0, kSpoonHint},
    .tools = kTools,
};

}  // namespace

Burger_Level3::Burger_Level3() : CookingScene(kParameters) {}

bool Burger_Level3::probeHits(const Tool&) {
  auto* spoon = named<Sprite>("spoon");
  Node* mix = named("mix");
  // The spoon's tip in the pan shows the spoon stirring.
  if (carts::boxesMeet(named("probe"), named("pan")) && spoon->getPictureName() != kSpoonInPan) {
    spoon->setPicture(kSpoonInPan);
  }
  if (!carts::boxesMeet(spoon, named("panCentre"))) return false;
  mix->setRotation(mix->getRotation() + kTurnPerMove);
  // Stage k + 1 starts while k stages are done and k started: at most one per DelayTask.
  const int k = stepCounter();
  if (k < kStages && spoon->getTag() == k) {
    if (k == 0) {
      onFeedBackSound();
      hideHint();
    }
    spoon->setTag(k + 1);
    spoon->runAction(act::sequence({act::delay(1), callDelayTask(k + 1)}));
    mix->runAction(act::sequence({act::delay(0.5), act::fadeTo(0.5, kStirOpacity)}));
  }
  return false;
}

void Burger_Level3::onToolReleased(const Tool&) { named<Sprite>("spoon")->setPicture(kSpoonPicture); }

void Burger_Level3::DelayTask(int n) {
  Sprite* spoon = named<Sprite>("spoon");
  if (n >= 1 && n <= kStages) {
    setStepCounter(n);
    named<Sprite>("mix")->setPicture(kMixPictures[n]);
    named("mix")->runAction(act::fadeTo(0.5, 255));
  }
  switch (n) {
    case 4:  // the spoon is dropped and leaves to the right
      setPickedTool(-1);
      spoon->setPicture(kSpoonPicture);
      spoon->runAction(act::sequence({
          act::delay(0.5),
          act::moveTo(1, Vec2(2000 * sx(), spoon->getPositionY())),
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
