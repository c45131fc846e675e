#include "carts/nachos/Nachos_Level3.h"

#include <string>

#include "app/ScreenManager.h"
#include "app/SoundSwitch.h"
#include "carts/frame/ScenePage.h"
#include "carts/nachos/NachosCart.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

enum ToolNumber { kPanIn = 1, kPanOut };

// The steps of the oven work, by the part each accepts.
enum Step {
  kDoorToOpen = 0,       // the closed door, tapped
  kPanToOven = 1,        // the table pan, dragged into the oven
  kDoorToClose = 2,      // the open door, tapped
  kSwitchToTurnOn = 3,   // the switch, tapped
  kBaking = 4,           // the countdown, then the switch again
  kDoorToOpenAgain = 5,  // the closed door, tapped
  kPanToTable = 6,       // the baked pan, dragged onto the table
  kDone = 7,
};

constexpr int kAccepted = 10;  // the part the step accepts
constexpr int kRefused = 9;
constexpr uint8_t kSwitchOff = 255;
constexpr uint8_t kSwitchOn = 254;
constexpr int kStartTimer = 8;
constexpr int kShowDoorHand = 6;

constexpr Pos kPanOnTable = design(536, 623);
constexpr Pos kPanInOven = design(515, 211);
constexpr Pos kDropOnTable = design(512, 628);
constexpr Pos kSlideTop = design(558, 602);
constexpr Pos kSlideBottom = design(529, 186);
constexpr Pos kOpenDoorHint = design(513, 80);
constexpr Pos kClosedDoorHint = design(550, 270);
// The oven keeps its proportions about its own middle on a wide screen; so does the hand
// that points at its switch.
constexpr float kOvenCentre = 518;
constexpr Pos kOvenAt = centred(kOvenCentre, 518, 259);
constexpr Pos kSwitchHint = centred(kOvenCentre, 729, 374);

constexpr const char* kTapping[] = {"Indication_Hand_Anim_2.png", "Indication_Hand_Anim_1.png"};
constexpr float kTappingFrame = 0.2f;

// The oven's display: the timer, and the fixed temperature.
struct Reading {
  const char* name;
  const char* text;
  Vec2 at;
};
constexpr Reading kDisplay[] = {
    {"timerLabel", "8", {126, 387}}, {nullptr, "c", {152, 387}}, {nullptr, "200", {212, 386}}, {nullptr, "c", {244, 386}},
};
constexpr const char* kDisplayFont = "DIGITAL-7.TTF";
constexpr float kDisplaySize = 25;
constexpr Color4B kDisplayColour{73, 230, 5, 255};

constexpr Vec2 kMiddle{0.5f, 0.5f};

const carts::SpriteRow kSprites[] = {
    // name              picture                               parent  place              scale        z    shown  anchor   rotation opacity tag
    {"oven",             "oven.png",                           nullptr, kOvenAt,          minScaled()},
    {"ovenPan",          "nachos_screen3_ownpan.png",          "oven", local(290, 151),   {},          0,   false},
    {"bakedOverlay",     "nachos_screen3_backed_ownpan.png",   "oven", local(290, 151),   {},          0,   true,  kMiddle, 0,       0},
    // the steam's place among the parts (its particles are added to it)
    {"steam",            nullptr,                              "oven", local(273, 138),   {},          0,   false, kMiddle, 0,       255,    -1,
     carts::NodeKind::Group},
    {"switchBase",       "oven_knob1.png",                     "oven", local(463, 393)},
    {"switch",           "oven_knob.png",                      "oven", local(465, 386),   {},          0,   true,  kMiddle, 0,       kSwitchOff, kRefused},
    {"switchLight",      "red_light.png",                      "oven", local(291, 384)},
    {"controlPanel",     "control_panel.png",                  "oven", local(180, 385)},
    {"controlPanelFront", "control_panel1.png",                "oven", local(182, 382)},
    {"closedDoor",       "closed_door.png",                    "oven", local(286, 241)},
    {"openDoor",         "open_door1.png",                     "oven", local(284, 52),    {},          0,   false},
    {"bakingDoor",       "closed_door1.png",                   "oven", local(286, 241),   {},          0,   true,  kMiddle, 0,       0},
    // The pan the player drags, both ways, drawn over the oven.
    {"tablePan",         "nachos_screen3_pan1_shadow.png",     nullptr, kPanOnTable,      minScaled(), 0,   true,  kMiddle, 0,       255,    kRefused},
    // Beneath the backdrop: only its box counts (in the oven, then on the table).
    {"dropTarget",       "web_close.png",                      nullptr, design(511, 200), minScaled(), -10},
    {"doorHand",         kTapping[1],                          nullptr, kClosedDoorHint,  minScaled(), 8,   false},
    {"pointerHand",      "Indication_Hand.png",                nullptr, design(399, 632), minScaled(), 10,  false},
    {"slideHand",        "Indication_Hand.png",                nullptr, design(476, 553), minScaled(), 10,  false},
};

// The table pan is let go onto the drop target; let go short of it, the scene takes it back.
constexpr carts::LetGo kBack = {carts::Release::ByScene, nullptr, false};
const Tool kTools[] = {
    // node      step       no.     where it waits  drag     off probe target        hints  hit: where it goes
    {"tablePan", kPanToOven,  kPanIn,  kPanOnTable,    nullptr, {}, {},   "dropTarget", {},    {nullptr, kPanInOven},  nullptr, kBack},
    {"tablePan", kPanToTable, kPanOut, kPanInOven,     nullptr, {}, {},   "dropTarget", {},    {nullptr, kPanOnTable}, nullptr, kBack},
};

// The oven point of every move goes to the log.
const carts::TouchLog kTouchLogs[] = {{"temploc loc", "oven", false}};

const carts::SceneParameters kParameters = nachos::stepScene({
    .backdrop = "bg_common.png",
    .overlay = "nachos_screen3_table.png",
    .ad = carts::AdCall::HideAd,
    .interstitial = carts::Interstitial::Admob,
    .leave = &ScreenManager::onNachosLevel4,
    .notes = nachos::notesSheet(nachos::kRowsOfThePan),
    // Ribbons 1 s after the pan is back, Next with a sparkle and a praise voice 1 s later.
    .completion = {.leadIn = 1, .atNext = carts::kEffectSparkle},
    .sprites = kSprites,
    .tools = kTools,
    .touchLogs = kTouchLogs,
});

}  // namespace

Nachos_Level3::Nachos_Level3() : CookingScene(kParameters) {}

void Nachos_Level3::addSprites() {
  Node* oven = named("oven");
  for (const Reading& reading : kDisplay) {
    Label* label = Label::createWithTTF(reading.text, kDisplayFont, kDisplaySize);
    label->setTextColor(kDisplayColour);
    label->setPosition(reading.at);
    if (reading.name) label->setName(reading.name);
    oven->addChild(label, 10);
    if (reading.name) timerLabel_ = label;
  }
  named("steam")->addChild(ParticleSystem::create("kouqi.plist"));
  // The door hand taps from the start; only its visibility changes.
  named("doorHand")->runAction(act::repeatForever(act::animate({kTapping[0], kTapping[1]}, kTappingFrame)));
}

void Nachos_Level3::levelOpening() { HandIndication(); }

// ---- hints -----------------------------------------------------------------------------------

void Nachos_Level3::stopHand(const char* name) {
  Node* hand = named(name);
  hand->stopAllActions();
  hand->setVisible(false);
}

void Nachos_Level3::tappingHand(Vec2 place) {
  Node* hand = named("pointerHand");
  hand->stopAllActions();
  hand->setPosition(place);
  hand->setVisible(true);
  hand->runAction(act::repeatForever(act::animate({kTapping[0], kTapping[1]}, kTappingFrame)));
}

void Nachos_Level3::HandIndication() {
  runAction(act::sequence({act::delay(0.5), callTouchStatus(true)}));
  showHint();
}

void Nachos_Level3::showHint() {
  auto slide = [this](Pos from, Pos to) {
    Node* hand = named("slideHand");
    const Vec2 start = at(from);
    hand->stopAllActions();
    hand->setPosition(start);
    hand->runAction(act::repeatForever(
        act::sequence({act::show(), act::moveTo(1, at(to)), act::hide(), act::place(start), act::delay(0.5)})));
  };
  switch (stepCounter()) {
    case kDoorToOpen:
      named("closedDoor")->setTag(kAccepted);
      DelayTask(kShowDoorHand);
      break;
    case kPanToOven:
      named("tablePan")->setTag(kAccepted);
      slide(kSlideTop, kSlideBottom);
      break;
    case kDoorToClose:
      named("openDoor")->setTag(kAccepted);
      tappingHand(at(kOpenDoorHint));
      break;
    case kSwitchToTurnOn:
    case kBaking:
      named("switch")->setTag(kAccepted);
      tappingHand(at(kSwitchHint));
      break;
    case kDoorToOpenAgain:
      named("closedDoor")->setTag(kAccepted);
      tappingHand(at(kClosedDoorHint));
      break;
    case kPanToTable:
      placeNode(named("dropTarget"), kDropOnTable);
      named("tablePan")->setTag(kAccepted);
      slide(kSlideBottom, kSlideTop);
      break;
    default:
      break;
  }
}

void Nachos_Level3::DelayTask(int code) {
  if (code == kShowDoorHand) named("doorHand")->setVisible(true);
}

// ---- the oven's parts ----------------------------------------------------------------------------

void Nachos_Level3::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  if (!touches.empty() && !isNotesBoardShowing() && tapPart(touches.front()->getLocation())) return;
  CookingScene::onTouchesBegan(touches, event);  // the table pan
}

bool Nachos_Level3::tapPart(Vec2 point) {
  Node* oven = named("oven");
  const Vec2 inOven = oven->convertToNodeSpace(point);
  auto accepts = [inOven](Node* part) {
    return part->getTag() == kAccepted && part->getBoundingBox().containsPoint(inOven);
  };
  Node* closedDoor = named("closedDoor");
  Node* openDoor = named("openDoor");
  auto sway = [this](bool open) {
    named("closedDoor")->setVisible(!open);
    named("openDoor")->setVisible(open);
    setStepCounter(stepCounter() + 1);
    runAction(act::sequence({act::delay(1), act::call([this] { HandIndication(); })}));
  };
  if (accepts(closedDoor)) {
    stopHand("doorHand");
    stopHand("pointerHand");
    closedDoor->setTag(kRefused);
    audio().playEffect(kButtonSound);
    sway(true);
    return true;
  }
  if (accepts(openDoor)) {
    openDoor->setTag(kRefused);
    stopHand("pointerHand");
    audio().playEffect(kButtonSound);
    sway(false);
    return true;
  }
  auto* knob = named<Sprite>("switch");
  if (accepts(knob)) {
    audio().playEffect(kButtonSound);
    TouchStatus(false);
    stopHand("pointerHand");
    knob->setTag(kRefused);
    const bool turningOn = knob->getOpacity() == kSwitchOff;
    named<Sprite>("switchLight")->setPicture(turningOn ? "green_light.png" : "red_light.png");
    knob->setOpacity(turningOn ? kSwitchOn : kSwitchOff);
    knob->runAction(
        act::sequence({act::rotateTo(0.3, turningOn ? 180 : 0), act::call([this] { SwitchTapAction(); })}));
    return true;
  }
  return false;
}

void Nachos_Level3::SwitchTapAction() {
  TouchStatus(true);
  auto* light = named<Sprite>("switchLight");
  auto* ovenPan = named<Sprite>("ovenPan");
  Node* overlay = named("bakedOverlay");
  Node* closedDoor = named("closedDoor");
  Node* bakingDoor = named("bakingDoor");
  if (named("switch")->getOpacity() == kSwitchOn) {  // baking starts
    light->setPicture("green_light.png");
    ovenPan->runAction(act::fadeTo(3, 0));
    overlay->runAction(act::fadeTo(3, 255));
    setStepCounter(kBaking);
    schedule([this](float) { TimerMethod(); }, 1, "TimerMethod");
    named("steam")->setVisible(true);
    bakingDoor->runAction(act::fadeTo(3, 255));
    closedDoor->runAction(act::fadeTo(3, 0));
    return;
  }
  // Baking ends: the oven pan itself shows the baked nachos from now on.
  named("steam")->setVisible(false);
  light->setPicture("red_light.png");
  bakingDoor->setOpacity(0);
  closedDoor->setOpacity(255);
  ovenPan->setPicture("nachos_screen3_backed_ownpan.png");
  ovenPan->setOpacity(255);
  overlay->setOpacity(0);
  setStepCounter(kDoorToOpenAgain);
  runAction(act::sequence({act::delay(0.5), act::call([this] { HandIndication(); })}));
}

void Nachos_Level3::TimerMethod() {
  --timer_;
  if (timer_ <= 0) {
    timer_ = 0;
    unschedule("TimerMethod");
    runAction(act::sequence({act::delay(0.5), act::call([this] { HandIndication(); })}));
  }
  timerLabel_->setString(std::to_string(timer_));
  audio().playEffect("Tick.mp3");
}

// ---- the table pan -------------------------------------------------------------------------------

bool Nachos_Level3::canPick(const Tool& tool) const {
  return CookingScene::canPick(tool) && named("tablePan")->getTag() == kAccepted;
}

void Nachos_Level3::onToolPicked(const Tool&) { stopHand("slideHand"); }

void Nachos_Level3::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
  // The baked pan leaves the oven as it is moved.
  if (pickedTool() == kPanOut) {
    named("ovenPan")->setVisible(false);
    named("tablePan")->setVisible(true);
  }
  CookingScene::onTouchesMoved(touches, event);
}

bool Nachos_Level3::probeHits(const Tool&) { return carts::boxesMeet(named("tablePan"), named("dropTarget")); }

void Nachos_Level3::useTool(const Tool& tool) {
  auto* pan = named<Sprite>("tablePan");
  pan->setTag(kRefused);
  if (tool.number == kPanIn) {
    named("ovenPan")->setVisible(true);
    pan->setVisible(false);
    pan->setPicture("nachos_screen3_pan1_backed.png");  // for its way out
    setStepCounter(kDoorToClose);
    runAction(act::sequence({act::delay(1), act::call([this] { HandIndication(); })}));
    return;
  }
  setStepCounter(kDone);
  runCompletion();
}

void Nachos_Level3::returnTool(const Tool& tool, bool byFinger) {
  if (byFinger) TouchStatus(false);
  Node* pan = named("tablePan");
  const bool out = tool.number == kPanOut;
  if (out) named("ovenPan")->runAction(act::sequence({act::delay(0.5), act::show()}));
  // Let go by a finger, the hint turns touch on again; otherwise whoever turned touch off
  // turns it on, and only the hint starts again.
  pan->runAction(act::sequence({
      act::moveTo(0.5, at(tool.home)),
      out ? act::hide() : nullptr,
      act::call([this, byFinger] {
        if (byFinger) {
          HandIndication();
        } else {
          showHint();
        }
      }),
  }));
}
