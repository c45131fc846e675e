#include "carts/burger/Burger_Level4.h"

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"

using namespace platform;
using carts::design;
using carts::kNoPlace;
using carts::kNone;
using carts::kPraise;
using carts::local;
using carts::near;
using carts::Pos;
using carts::Tool;
using carts::Unit;
using carts::work;

namespace {

// Picked-tool values: a portion carried, the first press, a later press, the finished patty.
constexpr int kPortion = 1;
constexpr int kFirstPress = 2;
constexpr int kLaterPress = 3;
constexpr int kPatty = 4;

constexpr int kPatties = 4;
constexpr int kPressed = 4;    // step counter and tag once the third press has taken effect
constexpr int kDelivered = 5;  // the patty's tag once it lies on the patty plate

constexpr Pos kPattyOnShapingPlate = work(615, 315);
constexpr Pos kPattyBack = design(615, 315);  // where a finished patty let go slides back to
constexpr Pos kPressHint = design(515, 365);
constexpr Pos kBackHint = design(515, 335);
constexpr Pos kPattyReady = work(621, 631);

// The mound by the portion counter: when a portion is taken (null: the mound is hidden) and
// when that portion comes back before reaching the shaping plate.
constexpr const char* kMoundTaken[kPatties] = {
    "burger_screen4_beef_plate2.png", "burger_screen4_beef_plate3.png", "burger_screen4_beef_plate4.png", nullptr};
constexpr const char* kMoundRestored[kPatties] = {
    "burger_screen4_beef_plate1.png", "burger_screen4_beef_plate2.png", "burger_screen4_beef_plate3.png",
    "burger_screen4_beef_plate4.png"};
// The patty unpressed and after one, two and three presses.
constexpr const char* kPattyPictures[kPressed] = {
    "burger_screen4_tikki1.png", "burger_screen4_tikki2.png", "burger_screen4_tikki3.png", "burger_screen4_tikki4.png"};
// The finished patties' places on the patty plate.
constexpr Vec2 kFinishedAt[kPatties] = {{75, 96}, {107, 139}, {140, 113}, {117, 73}};

const Tool kTools[] = {
    // node   step     no.       home         drag     drag off. probe off. target
    {"mound", 0,       kPortion, kNoPlace,    "patty", {},       {},        "shapingTarget",
     // hints: waiting, held                hit: sound, use at, counter, tick, next
     {kNoPlace, near("shapingPlate", -40, 90)}, {kPraise, kPattyOnShapingPlate, 1, kNone, kNone}},
    {"patty", kPressed, kPatty,   kPattyBack,  nullptr, {},       {},        "pattyPlateTarget",
     {kBackHint, near("pattyPlate", -40, 90)},  {kPraise, kNoPlace, kNone, kNone, kNone}},
};

const carts::SceneParameters kParameters = {
    .form = carts::SceneForm::Step,
    .backdrop = "burger_screen2_bg.png",
    .ad = carts::AdCall::ShowAd,
    .houseBanner = true,
    .interstitial = carts::Interstitial::None,
    .leave = &ScreenManager::onBurger_Level5,
    .notes = burger::notesSheet(burger::kRowsTickedByMixing),
    .next = {956, 595},
    .menuZ = 10,
    .hintHand = 6,
    .pickSound = nullptr,      // only taking a portion sounds
    .hintWaitAfterReturn = 0,  // a finished patty slides back and the hint follows at once
    .tools = kTools,
};

}  // namespace

Burger_Level4::Burger_Level4() : CookingScene(kParameters) {}

void Burger_Level4::addSprites() {
  const float min = minScale();
  addDetector("detectDiff.png", design(612, 318), "shapingTarget");
  addDetector("detectDiff.png", work(172, 407), "pattyPlateTarget");
  probe_ = addDetector("detectSpr_img.png", design(502, 3940), "probe");
  mixPlate_ = addPicture(this, "burger_screen4_beef_plate.png", Pos{1500, 630, Unit::Min, Unit::Sy}, min, 0, "mixPlate");
  pattyPlate_ = addPicture(this, "burger_screen4_beef_plate.png", work(172, 407), min, 0, "pattyPlate");
  for (int k = 0; k < kPatties; ++k) {
    finished_[k] = addPicture(pattyPlate_, kPattyPictures[kPressed - 1], local(kFinishedAt[k].x, kFinishedAt[k].y), 0.9f);
    finished_[k]->setVisible(false);
  }
  mound_ = addPicture(this, kMoundRestored[0], Pos{1500, 631, Unit::Min, Unit::Sy}, min, 0, "mound");
  shapingPlate_ = addPicture(this, "burger_screen4_plate.png", work(612, 318), min, 0, "shapingPlate");
  patty_ = addPicture(this, kPattyPictures[0], Pos{621, 631, Unit::Min, Unit::Sy}, 0.5f * min, 0, "patty");
  patty_->setTag(0);
  patty_->setVisible(false);
}

void Burger_Level4::levelOpening() {
  setTouchListener(false);
  mixPlate_->runAction(act::sequence({
      act::moveTo(1, at(design(619, 630))),
      callDelaySound(3),
      act::call([this] { pointHint(moundHint()); }),
      callTouchStatus(true),
  }));
  mound_->runAction(act::moveTo(1, at(design(621, 631))));
}

Vec2 Burger_Level4::moundHint() const { return Vec2(619 * sx() - 90 * minScale(), 710 * sy()); }

void Burger_Level4::logInPattyPlate() const {
  const Vec2 inDish = pattyPlate_->convertToNodeSpace(touchPoint());
  FC_LOG("nodeDish: X= %f  and  Y=%f", double(inDish.x), double(inDish.y));
}

// ---- touches --------------------------------------------------------------------------------

void Burger_Level4::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  if (touches.empty()) return;
  // Taking a portion or the finished patty: the step engine's tools.
  CookingScene::onTouchesBegan(touches, event);
  logInPattyPlate();
  if (isNotesBoardShowing() || pickedTool() != -1) return;

  // A press: a tap on the patty while the step counter and its tag agree, once per stage.
  const int k = stepCounter();
  if (k < 1 || k >= kPressed || patty_->getTag() != k) return;
  if (!patty_->getBoundingBox().containsPoint(patty_->getParent()->convertToNodeSpace(touchPoint()))) return;
  setPickedTool(k == 1 ? kFirstPress : kLaterPress);
  if (k == 1) hideHint();
  patty_->setTag(k + 1);
  shapingPlate_->runAction(act::sequence({act::delay(0.1), callDelayTask(k)}));
}

void Burger_Level4::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesMoved(touches, event);
  if (!touches.empty()) logInPattyPlate();
}

bool Burger_Level4::canPick(const Tool& tool) const {
  if (tool.number == kPatty) return stepCounter() == kPressed && patty_->getTag() == kPressed;
  return CookingScene::canPick(tool);
}

void Burger_Level4::onToolPicked(const Tool& tool) {
  if (tool.number != kPortion) return;
  audio().playEffect("tool_pick_up.mp3");
  if (const char* left = kMoundTaken[portions_]) {
    mound_->setPicture(left);
  } else {
    mound_->setVisible(false);
  }
  patty_->setPosition(patty_->getParent()->convertToNodeSpace(touchPoint()));
  patty_->setVisible(true);
}

bool Burger_Level4::probeHits(const Tool& tool) {
  if (tool.number == kPortion && patty_->getTag() != 0) return false;
  return CookingScene::probeHits(tool);
}

void Burger_Level4::useTool(const Tool& tool) {
  if (tool.number == kPortion) {
    patty_->setTag(1);
    patty_->runAction(act::scaleTo(0.2, minScale()));
    probe_->runAction(act::sequence({
        act::delay(0.5),
        act::call([this] { pointHint(kPressHint); }),
        callTouchStatus(true),
    }));
    return;
  }
  // The finished patty on the patty plate.
  const int k = portions_;
  if (k >= kPatties) return;
  patty_->setTag(kDelivered);
  patty_->setVisible(false);
  Sprite* laid = finished_[k];
  laid->runAction(act::sequence({
      act::show(),
      act::call([this, laid] { DelayParticle(1, laid, carts::centreOf(laid)); }),
  }));
  if (k < kPatties - 1) {
    mixPlate_->runAction(act::sequence({
        act::delay(0.5),
        act::call([this] {
          pointHint(moundHint());
          settikki();
        }),
        callTouchStatus(true),
    }));
  } else {
    mixPlate_->runAction(act::sequence({act::delay(0.5), callDelayTask(5), callTouchStatus(true)}));
  }
  ++portions_;
}

void Burger_Level4::onToolReleased(const Tool& tool) {
  if (tool.number != kPortion) return;  // the finished patty slides back by the step engine
  // The portion goes back to the mound.
  mound_->setPicture(kMoundRestored[portions_]);
  mound_->setVisible(true);
  patty_->setVisible(false);
  pointHint(moundHint());
}

// ---- the script -----------------------------------------------------------------------------

void Burger_Level4::settikki() {
  setStepCounter(0);
  patty_->setPicture(kPattyPictures[0]);
  placeNode(patty_, kPattyReady);
  patty_->setScale(0.5f * minScale());
  patty_->setTag(0);
  patty_->setVisible(false);
}

void Burger_Level4::DelayTask(int n) {
  if (n >= 1 && n < kPressed) {
    setStepCounter(n + 1);
    patty_->setPicture(kPattyPictures[n]);
    // Already opaque: the fade is a 0.5 s pause before the hint.
    patty_->runAction(act::sequence({act::fadeTo(0.5, 255), act::call([this] { pointHint(kPressHint); })}));
  } else if (n == 5) {
    runCompletion();
  }
}

void Burger_Level4::Next_Wait(int code) {
  if (code == 1) adTypeIndex = 1;  // the next loading popup fills to 99 % for an interstitial
  CookingScene::Next_Wait(code);
}
