#include "carts/pizza/Pizza_Level3.h"

#include "carts/frame/ScenePage.h"
#include "carts/pizza/PizzaNotes.h"
#include "carts/pizza/Pizza_Level3_1.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

constexpr int kPin = 1;
constexpr int kRolling = 3;  // the step in which the pin rolls

constexpr int kStrokesToRoll = 15;
constexpr int kMostStrokes = 30;  // the pin can be taken only below this many
constexpr double kStrokeSeconds = 0.3;
constexpr Pos kPinRest = design(512, 595);
constexpr double kFadeSeconds = 0.25;

// The dough's picture as the strokes add up.
struct Rolled {
  int strokes;
  const char* picture;
};
constexpr Rolled kRolled[] = {{5, "pizza_dough2.png"}, {10, "pizza_dough3.png"}, {15, "pizza_dough4.png"}};

const carts::SpriteRow kSprites[] = {
    // name          picture                           parent        place                          scale
    {"flourLayer",   "pizza_flour_powder1.png",        nullptr,      design(522, 291),              screenScaled(),
     // z  shown  anchor        rotation opacity
     0,  true,  {0.5f, 0.5f}, 0,       0},
    {"puff1",        "pizza_flour_powder.png",         nullptr,      design(310, 296),              minScaled(), 0, true, {0.5f, 0.5f}, 0, 0},
    {"puff2",        "pizza_flour_powder.png",         nullptr,      design(454, 384),              minScaled(), 0, true, {0.5f, 0.5f}, 0, 0},
    {"puff3",        "pizza_flour_powder.png",         nullptr,      design(653, 328),              minScaled(), 0, true, {0.5f, 0.5f}, 0, 0},
    {"puff4",        "pizza_flour_powder.png",         nullptr,      design(437, 185),              minScaled(), 0, true, {0.5f, 0.5f}, 0, 0},
    {"puff5",        "pizza_flour_powder.png",         nullptr,      design(593, 226),              minScaled(), 0, true, {0.5f, 0.5f}, 0, 0},
    {"bowlBack",     "pizza_scene1_bowl1.png",         nullptr,      design(-203, 269),             minScaled()},
    {"bowlFront",    "pizza_scene1_bowl_frontt1.png",  nullptr,      design(-203, 269),             minScaled()},
    // Under the bowl front's picture.
    {"bowlDough",    "pizza_bowl_dough.png",           "bowlFront",  contentCentre("bowlFront"),    {},          -1},
    {"blackDish",    "pizza_black_dish.png",           nullptr,      design(1321, 264),             minScaled()},
    grid("doughGrid"),
    {"dough",        "pizza_dough1.png",               "doughGrid",  design(525, 265),              minScaled(), 0, false},
    {"fallingDough", "pizza_bowl_dough.png",           nullptr,      design(327, 502),              minScaled(), 0, false, {0.5f, 0.5f}, 50},
    {"flourSpoon",   "pizza_flour_spoon.png",          nullptr,      design(1172, 355),             minScaled()},
    {"spoonFlour",   "pizza_flour_spoon1.png",         "flourSpoon", local(131, 60)},
    {"pin",          "pizza_roller.png",               nullptr,      design(1312, 595),             minScaled()},
    // Behind the backdrop, never seen: its box is the rolling area.
    {"doughTarget",  "web_close.png",                  nullptr,      design(518, 284),              minScaled(), -10},
    {"pinHand",      "Indication_Hand.png",            nullptr,      design(399, 632),              minScaled(), 10, false, {0.5f, 0.5f}, 210},
};

// Each move also logs the touch in the mixing bowl's coordinates.
const carts::TouchLog kTouchLogs[] = {{"temploc loc", "bowlFront", false}};

// The pin rolls and never hits; let go, the scene takes it back above the dough.
const Tool kTools[] = {
    {"pin", kRolling, kPin, kPinRest, nullptr, {}, {}, "doughTarget", {}, {nullptr}, nullptr,
     {carts::Release::ByScene, nullptr, false}},
};

const carts::SceneParameters kParameters = {
    .backdrop = "scene3_bg.png",
    .ad = carts::AdCall::HideAd,
    .interstitial = carts::Interstitial::Admob,
    .notes = pizza::notesSheet(pizza::kAllRows),
    .next = {921, 200},
    .debugShowsNext = false,  // the scene leaves by its fade
    .menuZ = 14,
    .probe = nullptr,
    .pickSound = "playSound.mp3",
    .cooldown = {"roll_dough.mp3", 2.5},
    .sprites = kSprites,
    .tools = kTools,
    .touchLogs = kTouchLogs,
};

Action* doughWave() { return act::waves3D(60, Size(50, 30), 50, 20); }

}  // namespace

Pizza_Level3::Pizza_Level3() : CookingScene(kParameters) {}

void Pizza_Level3::addSprites() {
  ParticleSystem* stream = ParticleSystem::create("pourFlour.plist");
  stream->setName("flourStream");
  stream->setPosition(13, 27);
  stream->setScale(0.5f);
  stream->setVisible(false);
  named("flourSpoon")->addChild(stream);
}

void Pizza_Level3::levelOpening() {
  runAction(act::call([this] { ToolEntry(); }));
}

// ---- the scripted steps ----------------------------------------------------------------------

void Pizza_Level3::ToolEntry() {
  strokes_ = 0;
  setStepCounter(stepCounter() + 1);
  auto next = [this] { return act::call([this] { ToolEntry(); }); };
  switch (stepCounter()) {
    case 1: {  // the flour spoon lands twice and dusts the board
      const Vec2 over = at(design(572, 355));
      named("flourSpoon")->runAction(act::sequence({
          act::moveTo(1, over),
          act::jumpTo(0.5, over, 20, 1),
          act::call([this] { SpoonAction(); }),
          act::jumpTo(0.5, over, 20, 1),
          act::moveTo(0.5, at(design(1172, 355))),
          next(),
      }));
      named("flourStream")->runAction(act::sequence({act::delay(1.2), act::show(), act::delay(0.5), act::hide()}));
      break;
    }
    case 2:  // the mixing bowl tips the dough out
      for (const char* part : {"bowlBack", "bowlFront"}) {
        named(part)->runAction(act::sequence({
            act::moveTo(1, at(design(203, 269))),
            act::spawn({act::moveTo(1, at(design(253, 463))), act::rotateTo(0.5, 50)}),
            act::delay(2),
            act::spawn({act::moveTo(0.5, at(design(203, 269))), act::rotateTo(0.2, 0)}),
            act::moveTo(0.5, at(design(-203, 269))),
        }));
      }
      named("bowlDough")->runAction(act::sequence({act::delay(2), act::moveTo(0.5, Vec2(212, 235)), act::hide()}));
      named("fallingDough")->runAction(act::sequence({
          act::delay(2.5),
          act::show(),
          act::moveTo(0.5, at(design(519, 290))),
          act::spawn({act::rotateTo(0, 0), callDelaySound(carts::kCueToolEnters)}),
          act::hide(),
      }));
      named("dough")->runAction(act::sequence({act::delay(3), act::show(), act::delay(2), next()}));
      break;
    case 3:  // the pin comes in
      named("pin")->runAction(act::sequence({act::moveTo(1, at(kPinRest)), act::call([this] { HandIndication(); })}));
      break;
    case 4:  // the rolled dough onto the black dish, which waves, then the fade
      named("dough")->runAction(act::sequence(
          {act::moveTo(0.5, at(design(522, 591))), act::delay(1), act::moveTo(0.5, at(design(522, 261)))}));
      named("blackDish")->runAction(act::moveTo(1, at(design(521, 264))));
      named("doughGrid")->runAction(act::sequence({act::delay(2), doughWave()}));
      runAction(act::sequence({act::delay(3), act::call([this] { DoneAction(); })}));
      break;
    default:
      break;
  }
}

void Pizza_Level3::SpoonAction() {
  for (const char* puff : {"puff1", "puff2", "puff3", "puff4", "puff5"}) {
    named(puff)->runAction(act::sequence({act::fadeTo(1, 255), act::fadeTo(1, 0)}));
  }
  named("flourLayer")->runAction(act::sequence({act::delay(0.5), act::fadeTo(1, 255)}));
}

void Pizza_Level3::HandIndication() {
  runAction(act::sequence({act::delay(0.2), callTouchStatus(true)}));
  if (stepCounter() == kRolling) showPinHint();
}

void Pizza_Level3::showPinHint() {
  Node* hand = named("pinHand");
  const Vec2 place = at(design(509, 675));
  hand->stopAllActions();
  hand->setPosition(place);
  hand->setVisible(true);
  hand->runAction(act::repeatForever(
      act::sequence({act::moveTo(0.5, place + Vec2(0, 20 * sy())), act::moveTo(0.5, place)})));
}

void Pizza_Level3::DoneAction() {
  named("doughGrid")->stopAllActions();
  // Straight to the next scene: it writes its own LevelNumber.
  SceneRunner::instance().replaceScene(Pizza_Level3_1::createScene(), kFadeSeconds);
}

// ---- the rolling pin -------------------------------------------------------------------------

bool Pizza_Level3::canPick(const Tool& tool) const { return CookingScene::canPick(tool) && strokes_ < kMostStrokes; }

void Pizza_Level3::onToolPicked(const Tool&) {
  named("pinHand")->stopAllActions();
  named("pinHand")->setVisible(false);
}

bool Pizza_Level3::probeHits(const Tool&) {
  // A stroke: the pin over the dough while the backdrop's stroke cooldown is not running.
  Node* backdrop = this->backdrop();
  if (!carts::boxesMeet(named("pin"), named("doughTarget")) || backdrop->getNumberOfRunningActions() > 0) {
    return false;
  }
  if (!isSoundCoolingDown()) soapSound(1);
  named("doughGrid")->runAction(doughWave());  // the earlier waves keep running
  backdrop->runAction(act::delay(kStrokeSeconds));
  ++strokes_;
  FC_LOG("count is %d", strokes_);
  for (const Rolled& rolled : kRolled) {
    if (rolled.strokes == strokes_) named<Sprite>("dough")->setPicture(rolled.picture);
  }
  if (strokes_ == kStrokesToRoll) finishRolling();
  return false;
}

void Pizza_Level3::finishRolling() {
  audio().stopAllEffects();
  setPickedTool(-1);  // later moves of the same touch do nothing
  named("doughGrid")->stopAllActions();
  named("flourLayer")->setOpacity(0);
  for (const char* puff : {"puff1", "puff2", "puff3", "puff4", "puff5"}) named(puff)->setOpacity(0);
  named("pin")->runAction(act::sequence({act::moveTo(1, at(design(1312, 241))), act::call([this] { ToolEntry(); })}));
}

void Pizza_Level3::returnTool(const Tool&, bool byFinger) {
  // Let go by the finger, touch is off until the pin is back; let go because touch went off,
  // whoever turned it off turns it on again.
  if (byFinger) {
    TouchStatus(false);
    audio().stopAllEffects();
  }
  named("doughGrid")->stopAllActions();
  named("pin")->runAction(act::sequence({
      act::moveTo(1, at(kPinRest)),
      act::call([this, byFinger] { byFinger ? HandIndication() : showPinHint(); }),
  }));
}
