#include "carts/pizza/Pizza_Level5.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/pizza/PizzaDishPicture.h"
#include "carts/pizza/PizzaNotes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"

using namespace platform;

namespace {

constexpr int kCutter = 1;
constexpr int kCutSound = 3;

const carts::SpriteRow kSprites[] = {
    // Hidden: the box the cutter's wheel must reach, and the wheel itself.
    detector("cutTarget", "detectDiff.png", work(400, 260), screenScaled(2, 2)),
    detector("probe", "detectSpr_img.png", design(502, 3940)),
    // name          picture                  parent   place              scale         z  shown  anchor
    {"plate",        "pizza_oven_plate.png",  nullptr, work(512, 260),    minScaled()},
    {"secondPlate",  "pizza_oven_plate0.png", nullptr, work(512, 260)},
    {"pizza",        nullptr,                 nullptr, work(512, 260)},  // the dish picture
    // The cutter's place is its top-right corner, the second cutter's its bottom-right one.
    {"cutter",       "pizza_cutter1.png",     nullptr, design(1400, 359), minScaled(),  0, true,  {1, 1}},
    {"secondCutter", "pizza_cutter2.png",     nullptr, work(687, 291),    minScaled(),  0, false, {1, 0}},
};

// The cutter's wheel stands 190·min left of and below the finger. Dropped short, the scene
// takes it back to where it was taken.
constexpr Pos kWheel{-190, -190, Unit::Min, Unit::Min};
const Tool kTools[] = {
    {"cutter", 0, kCutter, kNoPlace, nullptr, {}, kWheel, "cutTarget", {kNoPlace, near("cutTarget", 0, 100)},
     {nullptr, work(439, 454), 1}, nullptr, {carts::Release::ByScene, nullptr, false}},
};

// The cutting loops from the first pass to the end of the second.
const carts::SceneCue kCues[] = {{kCutSound, "cut.mp3", true}};

const carts::SceneParameters kParameters = {
    .backdrop = "scene5_bg.png",
    .ad = carts::AdCall::HideAd,
    .notes = pizza::notesSheet(pizza::kAllRows),
    .next = {945, 145},
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
};

}  // namespace

Pizza_Level5::Pizza_Level5() : CookingScene(kParameters) {}

void Pizza_Level5::addSprites() {
  // The dish picture whole, between the plates and the cutters.
  Texture* picture = pizza::readDishPicture(minScale());
  auto* pizza = named<Sprite>("pizza");
  pizza->setTexture(picture);
  pizza->setTextureRect(Rect(0, 0, float(picture->pixelWidth()), float(picture->pixelHeight())));
}

void Pizza_Level5::levelOpening() {
  named("cutter")->runAction(act::sequence({act::moveTo(0.75, at(work(963, 359))), callPointHint(work(915, 390))}));
}

// ---- the cutter -----------------------------------------------------------------------------

void Pizza_Level5::onToolPicked(const Tool&) { cutterHome_ = named("cutter")->getPosition(); }

void Pizza_Level5::useTool(const Tool&) {
  // One pass across the pizza, then the second cutter down through it.
  named("cutter")->runAction(act::sequence({callDelaySound(kCutSound), act::moveTo(2, at(work(835, 461))), act::hide()}));
  named("secondCutter")->runAction(act::sequence({
      act::delay(2),
      act::show(),
      act::moveTo(2, at(work(688, -60))),
      callDelaySound(carts::kCueStopEffects),
      act::call([this] { setPizzaCutting(); }),
      act::moveTo(0.5, at(work(688, -300))),
  }));
}

void Pizza_Level5::returnTool(const Tool&, bool byFinger) {
  // Let go by the finger it sounds and touch waits for it; let go because touch went off,
  // whoever turned touch off turns it on again.
  if (byFinger) {
    audio().playEffect(carts::kBackToPlace);
    TouchStatus(false);
  }
  hideHint();
  named("cutter")->runAction(act::sequence({
      act::moveTo(0.25, cutterHome_),
      act::delay(0.25),
      callPointHint(work(925, 380)),
      byFinger ? callTouchStatus(true) : nullptr,
  }));
}

void Pizza_Level5::setPizzaCutting() {
  Node* pizza = named("pizza");
  pizza->runAction(act::sequence({
      act::call([this, pizza] { DelayParticle(carts::kEffectSparkle, pizza, carts::centreOf(pizza)); }),
      act::call([this] { onFeedBackSound(); }),
      callTouchStatus(true),
      callDelayTask(5),
  }));
}

// ---- the script -----------------------------------------------------------------------------

void Pizza_Level5::DelayTask(int n) {
  if (n == 5) runCompletion();
}

void Pizza_Level5::Next_Wait(int code) {
  switch (code) {
    case 1: {  // the plates slide out; the pizza stays
      Node* plate = named("plate");
      const float y = plate->getPositionY();
      plate->runAction(act::moveTo(0.75, Vec2(-500, y)));
      named("secondPlate")->runAction(
          act::sequence({act::moveTo(0.75, Vec2(-500, y)), act::delay(0.5), callNextWait(3)}));
      break;
    }
    case 3:
      ScreenManager::onPizza_Level6();
      break;
    default:
      CookingScene::Next_Wait(code);
      break;
  }
}
