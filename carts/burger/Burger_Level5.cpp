#include "carts/burger/Burger_Level5.h"

#include <utility>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "carts/frame/FrameTables.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"

using namespace platform;
using carts::design;
using carts::local;
using carts::near;
using carts::offset;
using carts::Pos;
using carts::work;

namespace {

// ---- places -------------------------------------------------------------------------------

// The raw plate's and the serving plate's groups keep the min scale and stay centred on
// x = 695·sx and x = 305·sx: their x is x·min plus the group's offset, 695·(sx − min) or
// 305·(sx − min). Each group's offset is held by an empty node of that name at (offset, 0).
constexpr const char* kRawGroup = "rawPlateGroup";
constexpr const char* kServingGroup = "servingPlateGroup";
constexpr Pos raw(float x, float y) { return {x, y, carts::Unit::Min, carts::Unit::Sy, kRawGroup}; }
constexpr Pos serving(float x, float y) { return {x, y, carts::Unit::Min, carts::Unit::Sy, kServingGroup}; }

constexpr Pos kSpoonHome = work(670, 700);      // the oil spoon's home for the oil steps
constexpr Pos kSpoonOverPan = work(665, 525);   // where it pours
constexpr Pos kSpoonByBowl = work(770, 700);    // where it waits for the refill
constexpr Pos kSpoonGone = work(-500, 700);
constexpr Pos kBowlPlace = work(520, 600);
constexpr Pos kBowlGone = work(-650, 600);
constexpr Pos kSpatulaHome = raw(1000, 516);
constexpr Pos kRawPlateHome = raw(695, 636);
constexpr Pos kServingPlateHome = design(305, 636);
constexpr Pos kFirstPattyTarget = work(512, 300);  // the pan detection sprite at the patty steps
constexpr Pos kNextPattyTarget = work(512, 325);
constexpr Pos kTurnedPattyLanding = work(525, 330);

// Raw patties 0 to 3: parked off stage with the raw plate, and their places on it.
constexpr Pos kRawParked[4] = {raw(1460, 628), raw(1500, 680), raw(1540, 637), raw(1505, 593)};
constexpr Pos kRawPlaces[4] = {raw(655, 628), raw(695, 680), raw(735, 637), raw(700, 593)};
// Fried patties 0 to 3 on the serving plate.
constexpr Pos kFriedPlaces[4] = {serving(265, 628), serving(305, 680), serving(345, 637), serving(310, 593)};
constexpr const char* kRawPattyNames[4] = {"rawPatty0", "rawPatty1", "rawPatty2", "rawPatty3"};

// Hints: at a sprite (its position − 40·min, + 90·min) or at a design point.
constexpr Pos kAtPan = near("pan", -40, 90);
constexpr Pos kAtOilBowl = near("oilBowl", -40, 90);
constexpr Pos kAtServingPlate = near("servingPlate", -40, 90);
constexpr Pos kHintSpoon = design(570, 720);
constexpr Pos kHintSpoonByBowl = design(670, 720);
constexpr Pos kHintRawPatty = design(595, 656);
constexpr Pos kHintSpatula = design(900, 536);
constexpr Pos kHintServingPlate = design(205, 656);

// Where the probe follows the finger: the oil spoon and the raw patties, the spatula.
constexpr Pos kProbeOffset = offset(-150, -100);
constexpr Pos kSpatulaProbe = offset(-240, -90);

// ---- pictures and sounds ------------------------------------------------------------------

constexpr const char* kRawPicture = "burger_screen4_tikki4.png";
constexpr const char* kTurnedPicture = "burger_screen5_tikki1.png";
// The frying pictures of either side, in order; the last one is the side done.
constexpr const char* kSidePictures[5] = {
    "burger_screen5_tikki2.png", "burger_screen5_tikki3.png", "burger_screen5_tikki4.png",
    "burger_screen5_tikki5.png", "burger_screen5_tikki6.png",
};
constexpr const char* kPlatePicture = "burger_screen4_beef_plate.png";
constexpr const char* kBackToPlace = "tool_back_to_place.mp3";
constexpr const char* kPourSound = "pour1.mp3";
constexpr const char* kFrySound = "fry.mp3";
constexpr const char* kFryingParticles = "fry_oil.plist";

// ---- the script's codes ---------------------------------------------------------------------

enum Task { kSpoonReady = 1, kRawPattiesArrive = 2, kOilWaves = 3, kFirstSide = 4, kTurned = 5, kSecondSide = 6,
            kCompletion = 15 };
enum Cue { kCuePour = 4, kCueFry = 5 };
enum Effect { kEffectFrying = 5 };

// Picked-tool values.
enum PickedTool { kFirstPour = 1, kRefill = 2, kSecondPour = 3, kRawPatty = 4, kTurn = 5, kLiftAndLay = 6 };

constexpr int kFirstPattyStep = 3;
constexpr int kPatties = 4;
constexpr int kSidePictureCount = 5;
constexpr unsigned kWaveRepeats = 4294967295u;  // 2³² − 1: without end in practice
constexpr double kReturnSeconds = 0.25;

// ---- the tool table -------------------------------------------------------------------------

// A row per touch-down test, in the order they run. Homes are where a tool let go goes back
// (see onTouchesEnded); the raw patties' homes are their places on the raw plate.
const carts::Tool kTools[] = {
    // node          step  picked tool   home            drag     drag off probe          target
    {"oilSpoon",      0,   kFirstPour,   kSpoonHome,     nullptr, {},      kProbeOffset,   "panTarget",
     //  hints: waiting, held       hit: sound, use at, step counter
     {kHintSpoon, kAtPan},          {nullptr, kSpoonOverPan, 1}},
    {"oilSpoon",      1,   kRefill,      carts::kNoPlace, nullptr, {},     kProbeOffset,   "oilBowlTarget",
     {carts::kNoPlace, kAtOilBowl}, {nullptr, kSpoonHome, 2}},
    {"oilSpoon",      2,   kSecondPour,  kSpoonHome,     nullptr, {},      kProbeOffset,   "panTarget",
     {kHintSpoon, kAtPan},          {nullptr, kSpoonOverPan, 3}},
    {"rawPatty3",     3,   kRawPatty,    kRawPlaces[3],  nullptr, {},      kProbeOffset,   "panTarget",
     {kHintRawPatty, kAtPan},       {nullptr}},
    {"spatula",       4,   kTurn,        kSpatulaHome,   nullptr, {},      kSpatulaProbe, "panPatty",
     {kHintSpatula, kAtPan},        {carts::kPraise}},
    // Lift from the pan, then lay on the serving plate (probeHits); the hit is the lay.
    {"spatula",       5,   kLiftAndLay,  kSpatulaHome,   nullptr, {},      kSpatulaProbe, "servingPlate",
     {kHintSpatula, kAtPan},        {carts::kPraise, carts::kNoPlace, 6}},
    // Patties 2 to 4 (patty counter 1, 2, 3).
    {"rawPatty2",     6,   kRawPatty,    kRawPlaces[2],  nullptr, {},      kProbeOffset,   "panTarget",
     {kHintRawPatty, kAtPan},       {nullptr}},
    {"rawPatty1",     6,   kRawPatty,    kRawPlaces[1],  nullptr, {},      kProbeOffset,   "panTarget",
     {kHintRawPatty, kAtPan},       {nullptr}},
    {"rawPatty0",     6,   kRawPatty,    kRawPlaces[0],  nullptr, {},      kProbeOffset,   "panTarget",
     {kHintRawPatty, kAtPan},       {nullptr}},
};

const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Step,
    .backdrop = "burger_screen2_bg.png",
    .ad = carts::AdCall::ShowAd,
    .houseBanner = true,
    .interstitial = carts::Interstitial::None,
    .leave = &ScreenManager::onBurger_Level6,
    .notes = burger::notesSheet(burger::kRowsTickedByMixing),
    .next = {956, 595},
    .sparkle = "successParticles.plist",
    .hintWaitAfterReturn = 0,
    .tools = kTools,
};

}  // namespace

Burger_Level5::Burger_Level5() : CookingScene(kParameters) {}

// ---- creation -----------------------------------------------------------------------------

void Burger_Level5::addSprites() {
  rawOffset_ = 695 * (sx() - minScale());
  servingOffset_ = 305 * (sx() - minScale());
  const float min = minScale();

  for (auto [name, groupOffset] : {std::pair{kRawGroup, rawOffset_}, std::pair{kServingGroup, servingOffset_}}) {
    Node* origin = Node::create();
    origin->setName(name);
    origin->setPosition(groupOffset, 0);
    addChild(origin);
  }

  oilBowlTarget_ = addDetector("detectDiff.png", design(520, 600), "oilBowlTarget");
  panTarget_ = addDetector("detect_hotizontal.png", work(512, 400), "panTarget");
  panTarget_->setScale(2.5f * sx(), 1.5f * sy());
  probe_ = addDetector("detectSpr_img.png", design(502, 3940), "probe");

  addPicture(this, "burger_screen5_gasstove.png", work(512, 320), min, 0, "gasStove");
  pan_ = addPicture(this, "burger_screen5_nonstick.png", work(435, 323), min, 0, "pan");
  servingPlate_ = addPicture(this, kPlatePicture, work(-500, 636), min, 0, "servingPlate");
  rawPlate_ = addPicture(this, kPlatePicture, work(1500, 636), min, 0, "rawPlate");
  for (int k = 0; k < kPatties; ++k) {
    friedPatties_[k] = addPicture(this, kSidePictures[kSidePictureCount - 1], kFriedPlaces[k], 0.75f * min);
    friedPatties_[k]->setTag(0);
    friedPatties_[k]->setVisible(false);
  }
  for (int k = 0; k < kPatties; ++k) {
    rawPatties_[k] = addPicture(this, kRawPicture, kRawParked[k], 0.85f * min, 0, kRawPattyNames[k]);
    rawPatties_[k]->setTag(0);
  }

  spatula_ = addPicture(this, "burger_screen5_spoon.png", work(1700, 323), min, 0, "spatula");
  spatula_->setAnchorPoint(Vec2(1, 1));
  spatulaPatty_ = addPicture(spatula_, kSidePictures[kSidePictureCount - 1], local(70, 80), 0.85f);
  spatulaPatty_->setVisible(false);

  panPattyGrid_ = NodeGrid::create();
  addChild(panPattyGrid_);
  panPatty_ = addPicture(panPattyGrid_, kRawPicture, work(525, 322), min, 0, "panPatty");
  panPatty_->setTag(0);
  panPatty_->setVisible(false);

  oilBowl_ = addPicture(this, "burger_screen5_oil_bowl.png", work(1500, 600), min, 0, "oilBowl");
  oilSpoon_ = addPicture(this, "burger_screen5_oil_bowl1.png", work(1650, 700), min, 0, "oilSpoon");
  oilSpoon_->setTag(0);  // busy mark: 1 from a pour until the spoon is ready again
  oilSpoon_->setAnchorPoint(Vec2(1, 1));
  spoonOil_ = addPicture(oilSpoon_, "burger_screen5_oil_bowl2.png", local(55, 106), 1);
  spoonOil_->setAnchorPoint(Vec2(0.23f, 0.49f));
  const Vec2 streamAt = carts::centreOf(spoonOil_);
  oilStream_ = addPicture(oilSpoon_, "burger_screen5_oil_bowl3.png", local(streamAt.x, streamAt.y), 1);
  oilStream_->setVisible(false);
  oilStream_->runAction(
      act::repeatForever(act::animate({"burger_screen5_oil_bowl3.png", "burger_screen5_oil_bowl4.png"}, 0.1f)));

  panOilGrid_ = NodeGrid::create();
  pan_->addChild(panOilGrid_);
  panOil_ = addPicture(panOilGrid_, "burger_screen5_oil_dish.png", local(370, 198), 0);
}

void Burger_Level5::levelOpening() {
  setTouchListener(false);
  oilBowl_->runAction(act::moveTo(1, at(kBowlPlace)));
  oilSpoon_->runAction(act::sequence({
      act::moveTo(1, at(kSpoonHome)),
      callDelaySound(carts::kCueToolEnters),
      callHint(kHintSpoon),
      callTouchStatus(true),
  }));
}

// ---- the step engine's hooks ----------------------------------------------------------------

bool Burger_Level5::canPick(const carts::Tool& tool) const {
  if (!CookingScene::canPick(tool)) return false;
  // Raw patties are taken in the order 3, 2, 1, 0.
  if (tool.number == kRawPatty) {
    const int next = kPatties - 1 - pattyCounter_;
    return next >= 0 && named(tool.node) == rawPatties_[next];
  }
  return true;
}

void Burger_Level5::onToolPicked(const carts::Tool& tool) {
  if (tool.number == kRawPatty) {
    placeNode(panTarget_, tool.step == kFirstPattyStep ? kFirstPattyTarget : kNextPattyTarget);
  } else if (tool.number == kLiftAndLay && spatulaPatty_->isVisible()) {
    pointHint(kAtServingPlate);  // the patty is already on the spatula
  }
}

bool Burger_Level5::probeHits(const carts::Tool& tool) {
  switch (tool.number) {
    case kFirstPour:
    case kRefill:
    case kSecondPour:
      return oilSpoon_->getTag() == 0 && CookingScene::probeHits(tool);
    case kLiftAndLay:
      if (panPatty_->isVisible() && carts::boxesMeet(probe_, panPatty_)) liftPatty();
      return spatulaPatty_->isVisible() && CookingScene::probeHits(tool);
    default:
      return CookingScene::probeHits(tool);
  }
}

void Burger_Level5::useTool(const carts::Tool& tool) {
  switch (tool.number) {
    case kFirstPour:
    case kSecondPour:
      pour();
      break;
    case kRefill:  // the spoon is already back home, full
      spoonOil_->setScale(1);
      spoonOil_->setVisible(true);
      oilSpoon_->runAction(act::sequence({callHint(kHintSpoon), callTouchStatus(true)}));
      break;
    case kRawPatty:
      dropPatty();
      break;
    case kTurn:
      turnPatty();
      break;
    case kLiftAndLay:
      layPatty();
      break;
    default:
      break;
  }
}

void Burger_Level5::pour() {
  ++pourCounter_;
  FC_LOG("i= %d", pourCounter_);
  oilSpoon_->setTag(1);
  oilStream_->runAction(act::sequence({
      act::delay(0.2), act::show(), callDelaySound(kCuePour), act::delay(2), callDelaySound(carts::kCueStopEffects),
      act::hide(),
  }));
  spoonOil_->runAction(act::sequence({
      act::delay(0.5), act::spawn({act::scaleTo(2.3, 0), act::moveTo(2.3, Vec2(65, 116))}), act::hide(),
  }));
  if (pourCounter_ == 1) {
    panOil_->runAction(act::sequence({act::delay(0.5), act::scaleTo(2, 0.75f)}));
    oilSpoon_->runAction(act::sequence({
        act::delay(2.3), act::moveTo(1, at(kSpoonByBowl)), callHint(kHintSpoonByBowl), callDelayTask(kSpoonReady),
        callTouchStatus(true),
    }));
    return;
  }
  panOil_->runAction(act::sequence({
      act::delay(0.5), callDelayTask(kOilWaves), act::scaleTo(2, 1),
      act::call([this] { DelayParticle(kEffectFrying, panOil_, carts::centreOf(panOil_)); }),
  }));
  oilSpoon_->runAction(act::sequence({
      act::delay(2.3),
      act::call([this] { DelayParticle(carts::kEffectSparkle, panOil_, carts::centreOf(panOil_)); }),
      act::moveTo(0.5, at(kSpoonByBowl)),
      act::moveTo(1, at(kSpoonGone)),
      act::delay(0.5),
      callDelayTask(kRawPattiesArrive),
      act::delay(0.5),
      callTouchStatus(true),
  }));
  oilBowl_->runAction(act::sequence({act::delay(2.8), act::moveTo(1, at(kBowlGone))}));
}

void Burger_Level5::dropPatty() {
  panPatty_->setVisible(true);
  if (Sprite* dropped = rawPatty(kPatties - 1 - pattyCounter_)) dropped->setVisible(false);
  panPattyGrid_->stopAllActions();
  panPattyGrid_->runAction(act::repeat(act::waves3D(10, Size(5, 50), 15, 5), kWaveRepeats));
  probe_->runAction(act::sequence({
      act::delay(1.5), callDelaySound(kCueFry),
      act::repeat(act::sequence({act::delay(0.5), callDelayTask(kFirstSide)}), kSidePictureCount),
  }));
}

void Burger_Level5::turnPatty() {
  spatula_->runAction(act::sequence({
      act::moveTo(0.5, Vec2(1700 * sx(), spatula_->getPositionY())), act::delay(0.2), callDelayTask(kTurned),
  }));
  panPatty_->runAction(act::spawn({
      act::rotateTo(1.5, 180, 0),
      act::jumpTo(1.5, at(kTurnedPattyLanding), 150 * sy(), 1),
  }));
  probe_->runAction(act::sequence({
      act::delay(2), callDelayTask(kSecondSide),
      act::repeat(act::sequence({act::delay(0.5), callDelayTask(kSecondSide)}), kSidePictureCount - 1),
  }));
}

void Burger_Level5::liftPatty() {
  onFeedBackSound();
  hideHint();
  spatulaPatty_->setVisible(true);
  panPatty_->setVisible(false);
  spatulaPatty_->runAction(act::sequence({callDelaySound(carts::kCueStopEffects), callHint(kHintServingPlate)}));
}

void Burger_Level5::layPatty() {
  spatulaPatty_->setVisible(false);
  if (Sprite* fried = friedPatty(pattyCounter_)) fried->setVisible(true);
  spatula_->runAction(act::sequence({
      act::moveTo(0.5, Vec2(1700 * sx(), spatula_->getPositionY())),
      callHint(kHintRawPatty),
      act::call([this] { settikki(); }),
      callTouchStatus(true),
  }));
}

void Burger_Level5::settikki() {
  ++pattyCounter_;
  if (pattyCounter_ < kPatties) {
    firstSideFrames_ = 0;
    secondSideFrames_ = 0;
    panPatty_->setPicture(kRawPicture);
    panPatty_->setRotation(0);
    return;
  }
  if (pattyCounter_ == kPatties) {
    hideHint();
    spatulaPatty_->runAction(act::sequence({act::delay(0.5), callDelayTask(kCompletion)}));
    if (fryingParticles_) fryingParticles_->setVisible(false);
  }
}

// ---- touch ----------------------------------------------------------------------------------

void Burger_Level5::logOnRawPlate() const {
  const Vec2 onPlate = rawPlate_->convertToNodeSpace(touchPoint());
  FC_LOG("nodeDish: X= %f  and  Y=%f", double(onPlate.x), double(onPlate.y));
}

void Burger_Level5::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesBegan(touches, event);
  if (!touches.empty()) logOnRawPlate();
}

void Burger_Level5::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesMoved(touches, event);
  if (!touches.empty()) logOnRawPlate();
}

// A tool let go short of its target, by picked tool (no wait between the return and the hint):
//
//   oil spoon pouring (1, 3)    all effects stop, "tool_back_to_place.mp3", touch stays on;
//                               home in 0.25 s, hint, touch on
//   oil spoon refilling (2)     nothing: it stays where it was let go, the hint at the bowl
//   raw patty (4)               the frame's release rule: all effects stop, the sound, touch
//                               off; to its place on the raw plate in 0.25 s, hint, touch on
//   spatula (5, 6)              the sound (the frying goes on), touch off; home in 0.25 s with
//                               any patty it carries, hint, touch on
void Burger_Level5::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
  switch (pickedTool()) {
    case kFirstPour:
    case kSecondPour:
      setPickedTool(-1);
      audio().stopAllEffects();
      audio().playEffect(kBackToPlace);
      sendHome(oilSpoon_, kSpoonHome, kHintSpoon, false);
      break;
    case kRefill:
      setPickedTool(-1);
      break;
    case kTurn:
    case kLiftAndLay:
      setPickedTool(-1);
      audio().playEffect(kBackToPlace);
      sendHome(spatula_, kSpatulaHome, kHintSpatula, true);
      break;
    default:
      break;
  }
  CookingScene::onTouchesEnded(touches, event);
}

void Burger_Level5::sendHome(Node* tool, const Pos& home, const Pos& hint, bool touchOff) {
  hideHint();
  if (touchOff) TouchStatus(false);
  tool->runAction(act::sequence({act::moveTo(kReturnSeconds, at(home)), callHint(hint), callTouchStatus(true)}));
}

// ---- hints ----------------------------------------------------------------------------------

Action* Burger_Level5::callHint(const Pos& place) {
  return act::call([this, place] { pointHint(place); });
}

// ---- the numbered dispatchers ---------------------------------------------------------------

void Burger_Level5::DelayTask(int n) {
  switch (n) {
    case kSpoonReady:
      oilSpoon_->setTag(0);
      spoonOil_->setScale(0);
      spoonOil_->setPosition(55, 106);
      break;
    case kRawPattiesArrive:
      for (int k = 0; k < kPatties; ++k) rawPatties_[k]->runAction(act::moveTo(1, at(kRawPlaces[k])));
      rawPlate_->runAction(act::sequence({act::moveTo(1, at(kRawPlateHome)), callHint(kHintRawPatty)}));
      break;
    case kOilWaves:
      panOilGrid_->runAction(act::repeat(act::waves3D(16, Size(30, 50), 8, 5), kWaveRepeats));
      break;
    case kFirstSide:
      if (firstSideFrames_ < kSidePictureCount) {
        panPatty_->setPicture(kSidePictures[firstSideFrames_]);
        if (firstSideFrames_ == 0) panPatty_->setScale(0.85f * minScale());
        if (firstSideFrames_ == kSidePictureCount - 1) {
          spatula_->runAction(act::sequence({
              act::moveTo(1, at(kSpatulaHome)), callHint(kHintSpatula), callTouchStatus(true),
          }));
          setStepCounter(4);
        }
      }
      ++firstSideFrames_;
      break;
    case kTurned:
      panPatty_->setPicture(kTurnedPicture);
      break;
    case kSecondSide:
      if (secondSideFrames_ < kSidePictureCount) {
        panPatty_->setPicture(kSidePictures[secondSideFrames_]);
        if (secondSideFrames_ == kSidePictureCount - 1) {
          spatula_->runAction(act::sequence({
              act::moveTo(1, at(kSpatulaHome)), callHint(kHintSpatula), act::delay(0.5), callTouchStatus(true),
          }));
          servingPlate_->runAction(act::sequence({act::delay(1), act::moveTo(0.5, at(kServingPlateHome))}));
          setStepCounter(5);
        }
      }
      ++secondSideFrames_;
      break;
    case kCompletion:
      runCompletion();
      break;
    default:
      break;
  }
}

void Burger_Level5::DelaySound(int n) {
  switch (n) {
    case carts::kCueBoardOpens:
    case carts::kCueBoardCloses:
    case carts::kCueToolEnters:
    case carts::kCueStopEffects:
      CookingScene::DelaySound(n);
      break;
    case kCuePour:
      audio().playEffect(kPourSound, true);
      break;
    case kCueFry:
      audio().playEffect(kFrySound, true);
      break;
    default:
      break;
  }
}

void Burger_Level5::DelayParticle(int n, Node* parent, Vec2 place) {
  if (n == kEffectFrying) {
    if (!parent) return;
    fryingParticles_ = ParticleSystem::create(kFryingParticles);
    fryingParticles_->setPosition(place);
    fryingParticles_->setGlobalZOrder(1);
    parent->addChild(fryingParticles_, 1);
    return;
  }
  CookingScene::DelayParticle(n, parent, place);  // 1 to 4; other codes do nothing
}

void Burger_Level5::Next_Wait(int code) {
  if (code == 1) adTypeIndex = 1;
  if (code == 1 || code == 2) CookingScene::Next_Wait(code);
}
