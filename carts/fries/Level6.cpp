#include "carts/fries/Level6.h"

#include <string>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "carts/frame/ScenePage.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace {

// The finale: the table, no dish canvas (the packet is the dish), the customer's eating or
// serving by the popup's answer, everything about the packet's line x = 460.
const carts::FinaleParameters kFinale = {
    .table = "table_eat_serve.png",
    .halo = false,
    .choice = carts::MealChoice::ByAnswer,
    .canvas = false,
    .centre = fries::kPacketCentre,
};

constexpr fries::PacketPlace kOnTheTable = {.backY = 198, .scale = 0.6f, .backZ = 3, .frontZ = 3};

// The sparkle of an eaten chip, without a sound; the ribbons of the completion, taken away
// again half a second later.
const carts::SceneEffect kEffects[] = {
    {.code = 1, .particles = "successParticles.plist", .globalZ = 0},
    {.code = 4, .particles = "ribbon_fall.plist", .sound = "particle.mp3", .parent = "backdrop",
     .at = local(512, 768), .removeAfter = 0.5},
};
const carts::SceneCue kCues[] = {{5, "eat_sound_effect.mp3", true}};

carts::SceneParameters sceneParameters() {
  carts::SceneParameters p = carts::finaleScene({.soundChecking = false, .debugShowsNext = true});
  p.effects = kEffects;
  p.cues = kCues;
  p.completion = {.leadIn = 0.5, .touchOn = false};  // an eaten chip gives touch back
  return p;
}

constexpr int kChipsToNext = 7;  // the chip of a serving that brings Next (h = 6 before it)
constexpr int kServing = 15;     // the chip that ends a serving
constexpr int kServingOver = 16;
// The scene's tag once the final popup is open: no more picks.
constexpr int kFinalPopupOpen = 10;
constexpr unsigned kOverAndOver = 4294967295u;
constexpr const char* kEatingSound = "eat_sound_effect.mp3";

}  // namespace

Level6::Level6() : ServeFinale(sceneParameters(), kFinale) {}

void Level6::addDish() {
  if (WrapperIndex < 1) WrapperIndex = 1;
  packet_ = fries::addPacket(*this, kOnTheTable, WrapperIndex, fries::Marks::AsCovered);
}

void Level6::GeneratingRenderTexture() { fries::refillPacket(packet_, fries::Marks::AsCovered); }

void Level6::levelOpening() {
  playing_ = true;
  ServeFinale::levelOpening();
}

void Level6::customerArrived() { DelaySound(6); }

// ---- the swipe hint -------------------------------------------------------------------------

void Level6::swipeHint(double wait) {
  Sprite* hand = hintHand(parameters().hintHand);
  hand->stopAllActions();
  if (wait > 0) hand->setVisible(false);
  hand->runAction(act::sequence({
      wait > 0 ? act::delay(wait) : nullptr,
      act::repeat(act::sequence({act::show(), act::place(at(fries::packet(456, 268))),
                                 act::moveTo(0.75, at(fries::packet(500, 466)))}),
                  kOverAndOver),
  }));
}

void Level6::stopSwipeHint() { hideHint(); }

void Level6::DelaySound(int code) {
  switch (code) {
    case 6:
      swipeHint(0);
      break;
    case 11:
      eatingSound_ = audio().playEffect(kEatingSound, true);
      break;
    case 98:
      audio().stopEffect(eatingSound_);
      break;
    default:
      ServeFinale::DelaySound(code);
      break;
  }
}

// ---- the chips --------------------------------------------------------------------------------

void Level6::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  if (touches.empty()) return;
  // The frame keeps the touch point; the finale's bites are not this scene's.
  CookingScene::onTouchesBegan(touches, event);
  const Vec2 point = touchPoint();
  FC_LOG("Began: X= %f  and  Y=%f", double(point.x), double(point.y));
  if (!playing_ || eaten_ >= kServing) return;
  const Vec2 inPacket = packet_.back->convertToNodeSpace(point);
  // Every chip is tested: the last one under the finger is taken, with a sound for each.
  for (int i = 0; i < fries::kChips; ++i) {
    Sprite* chip = packet_.chips[std::size_t(i)];
    if (chip->getBoundingBox().containsPoint(inPacket) && chip->isVisible() && getTag() != kFinalPopupOpen) {
      stopSwipeHint();
      picked_ = i;
      audio().playEffect("tool_pick_up.mp3");
    }
  }
}

void Level6::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
  if (touches.empty()) return;
  CookingScene::onTouchesMoved(touches, event);  // keeps and logs the touch point
  if (!playing_ || eaten_ >= kServing || picked_ < 0) return;
  dragged_ = true;
  Sprite* chip = packet_.chips[std::size_t(picked_)];
  // Drawn over everything of the scene while it is out of the packet.
  chip->setGlobalZOrder(1);
  packet_.marks[std::size_t(picked_)]->setGlobalZOrder(1);
  chip->setPosition(packet_.back->convertToNodeSpace(touchPoint()));
}

void Level6::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesEnded(touches, event);  // keeps the touch point
  if (playing_ && dragged_ && eaten_ < kServing) {
    if (picked_ >= 0) eat(picked_);
    picked_ = -1;  // only the release of a drag lets go of a picked chip
  } else if (eatServeButton()->isVisible() && carts::worldBox(eatServeButton()).containsPoint(touchPoint())) {
    serveAgain();
    eaten_ = 0;
  }
  if (eaten_ == kServing) {
    eaten_ = kServingOver;
    stopSwipeHint();
    endMeal();
  }
}

void Level6::eat(int i) {
  dragged_ = false;
  Sprite* chip = packet_.chips[std::size_t(i)];
  const int k = chip->getTag();
  std::vector<std::string> frames = {numberedName("french_fries%d_2.png", k)};
  if (k != 2) frames.push_back(numberedName("french_fries%d_3.png", k));

  TouchStatus(false);
  int hidden = 0;
  for (Sprite* other : packet_.chips) hidden += other->isVisible() ? 0 : 1;
  ++eaten_;
  packet_.marks[std::size_t(i)]->setVisible(false);
  if (hidden < fries::kChips) swipeHint(1);

  // The first six of a serving each loop the eating sound until all effects stop; from the
  // seventh on one kept sound is stopped by itself.
  const bool early = hidden < kChipsToNext - 1;
  chip->runAction(act::sequence({
      act::call([this, chip] { DelayParticle(carts::kEffectSparkle, chip, carts::centreOf(chip)); }),
      callDelaySound(early ? 5 : 11),
      act::animate(frames, 0.5f),
      callDelaySound(early ? carts::kCueStopEffects : 98),
      act::hide(),
      callTouchStatus(true),
  }));
  if (!early && !nextButton()->isVisible()) runCompletion();
  if (isReady() && index_Eat_Serve == 2) charachterAnimation(2);
}

// ---- the final popup ----------------------------------------------------------------------------

void Level6::Next_Wait(int code) {
  ServeFinale::Next_Wait(code);
  if (code == 3) setTag(kFinalPopupOpen);
}
