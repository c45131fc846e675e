#include "carts/burger/Burger_Level4.h"

#include <string>

#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "carts/frame/ScenePage.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"

using namespace platform;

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
// (619·sx − 90·min, 710·sy): above the mound, from the mix plate at home.
constexpr Pos kMoundHint{-90, 80, Unit::Min, Unit::Sy, "mixPlate"};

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
// The finished patties on the patty plate, in the order they are laid.
constexpr const char* kFinished[kPatties] = {"finishedPatty0", "finishedPatty1", "finishedPatty2", "finishedPatty3"};

constexpr Pos offStage(float x, float y) { return {x, y, Unit::Min, Unit::Sy}; }

const carts::SpriteRow kSprites[] = {
    detector("shapingTarget", "detectDiff.png", design(612, 318)),
    detector("pattyPlateTarget", "detectDiff.png", work(172, 407)),
    detector("probe", "detectSpr_img.png", design(502, 3940)),
    // name         picture                           parent        place                scale
    {"mixPlate",    "burger_screen4_beef_plate.png",  nullptr,      offStage(1500, 630), minScaled()},
    {"pattyPlate",  "burger_screen4_beef_plate.png",  nullptr,      work(172, 407),      minScaled()},
    //                                                                                               z  shown
    {kFinished[0],  kPattyPictures[3],                "pattyPlate", local(75, 96),       fixedScale(0.9f), 0, false},
    {kFinished[1],  kPattyPictures[3],                "pattyPlate", local(107, 139),     fixedScale(0.9f), 0, false},
    {kFinished[2],  kPattyPictures[3],                "pattyPlate", local(140, 113),     fixedScale(0.9f), 0, false},
    {kFinished[3],  kPattyPictures[3],                "pattyPlate", local(117, 73),      fixedScale(0.9f), 0, false},
    {"mound",       kMoundRestored[0],                nullptr,      offStage(1500, 631), minScaled()},
    {"shapingPlate", "burger_screen4_plate.png",      nullptr,      work(612, 318),      minScaled()},
    // Drawn above everything else at z 0; its tag is the stage of the patty already started.
    //                                                                                               (anchor, rotation, opacity, tag)
    {"patty",       kPattyPictures[0],                nullptr,      offStage(621, 631),  minScaled(0.5f), 0, false, {0.5f, 0.5f}, 0, 255, 0},
};

const Tool kTools[] = {
    // node   step     no.       home         drag     drag off. probe off. target
    {"mound", 0,       kPortion, kNoPlace,    "patty", {},       {},        "shapingTarget",
     // hints: waiting, held                hit: sound, use at, counter, tick, next
     {kNoPlace, near("shapingPlate", -40, 90)}, {kPraise, kPattyOnShapingPlate, 1, kNone, kNone}},
    {"patty", kPressed, kPatty,   kPattyBack,  nullptr, {},       {},        "pattyPlateTarget",
     {kBackHint, near("pattyPlate", -40, 90)},  {kPraise, kNoPlace, kNone, kNone, kNone}},
};

const carts::TouchLog kTouchLogs[] = {{"nodeDish", "pattyPlate"}};

const carts::SceneParameters kParameters = {
    .backdrop = "burger_screen2_bg.png",
    .leave = &ScreenManager::onBurger_Level5,
    .leaveMarksInterstitial = true,
    .notes = burger::notesSheet(burger::kRowsTickedByMixing),
    .pickSound = nullptr,      // only taking a portion sounds
    .hintWaitAfterReturn = 0,  // a finished patty slides back and the hint follows at once
    .sprites = kSprites,
    .opening = {"mixPlate", design(619, 630), 0, kMoundHint, "mound", design(621, 631)},
    .tools = kTools,
    .touchLogs = kTouchLogs,
};

}  // namespace

Burger_Level4::Burger_Level4() : CookingScene(kParameters) {}

// ---- touches --------------------------------------------------------------------------------

void Burger_Level4::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  if (touches.empty()) return;
  // Taking a portion or the finished patty: the step engine's tools.
  CookingScene::onTouchesBegan(touches, event);
  if (isNotesBoardShowing() || pickedTool() != -1) return;

  // A press: a tap on the patty while the step counter and its tag agree, once per stage.
  Node* patty = named("patty");
  const int k = stepCounter();
  if (k < 1 || k >= kPressed || patty->getTag() != k) return;
  if (!patty->getBoundingBox().containsPoint(patty->getParent()->convertToNodeSpace(touchPoint()))) return;
  setPickedTool(k == 1 ? kFirstPress : kLaterPress);
  if (k == 1) hideHint();
  patty->setTag(k + 1);
  named("shapingPlate")->runAction(act::sequence({act::delay(0.1), callDelayTask(k)}));
}

bool Burger_Level4::canPick(const Tool& tool) const {
  if (tool.number == kPatty) return stepCounter() == kPressed && named("patty")->getTag() == kPressed;
  return CookingScene::canPick(tool);
}

void Burger_Level4::onToolPicked(const Tool& tool) {
  if (tool.number != kPortion) return;
  audio().playEffect("tool_pick_up.mp3");
  auto* mound = named<Sprite>("mound");
  if (const char* left = kMoundTaken[portions_]) {
    mound->setPicture(left);
  } else {
    mound->setVisible(false);
  }
  Node* patty = named("patty");
  patty->setPosition(patty->getParent()->convertToNodeSpace(touchPoint()));
  patty->setVisible(true);
}

bool Burger_Level4::probeHits(const Tool& tool) {
  if (tool.number == kPortion && named("patty")->getTag() != 0) return false;
  return CookingScene::probeHits(tool);
}

void Burger_Level4::useTool(const Tool& tool) {
  Node* patty = named("patty");
  if (tool.number == kPortion) {
    patty->setTag(1);
    patty->runAction(act::scaleTo(0.2, minScale()));
    named("probe")->runAction(act::sequence({act::delay(0.5), callPointHint(kPressHint), callTouchStatus(true)}));
    return;
  }
  // The finished patty on the patty plate.
  const int k = portions_;
  if (k >= kPatties) return;
  patty->setTag(kDelivered);
  patty->setVisible(false);
  Node* laid = named(kFinished[k]);
  laid->runAction(act::sequence({
      act::show(),
      act::call([this, laid] { DelayParticle(carts::kEffectSparkle, laid, carts::centreOf(laid)); }),
  }));
  if (k < kPatties - 1) {
    named("mixPlate")->runAction(act::sequence({
        act::delay(0.5),
        act::call([this] {
          pointHint(kMoundHint);
          settikki();
        }),
        callTouchStatus(true),
    }));
  } else {
    named("mixPlate")->runAction(act::sequence({act::delay(0.5), callDelayTask(5), callTouchStatus(true)}));
  }
  ++portions_;
}

void Burger_Level4::onToolReleased(const Tool& tool) {
  if (tool.number != kPortion) return;  // the finished patty slides back by the step engine
  // The portion goes back to the mound.
  auto* mound = named<Sprite>("mound");
  mound->setPicture(kMoundRestored[portions_]);
  mound->setVisible(true);
  named("patty")->setVisible(false);
  pointHint(kMoundHint);
}

// ---- the script -----------------------------------------------------------------------------

void Burger_Level4::settikki() {
  setStepCounter(0);
  auto* patty = named<Sprite>("patty");
  patty->setPicture(kPattyPictures[0]);
  placeNode(patty, kPattyReady);
  patty->setScale(0.5f * minScale());
  patty->setTag(0);
  patty->setVisible(false);
}

void Burger_Level4::DelayTask(int n) {
  if (n >= 1 && n < kPressed) {
    setStepCounter(n + 1);
    auto* patty = named<Sprite>("patty");
    patty->setPicture(kPattyPictures[n]);
    // Already opaque: the fade is a 0.5 s pause before the hint.
    patty->runAction(act::sequence({act::fadeTo(0.5, 255), callPointHint(kPressHint)}));
  } else if (n == 5) {
    runCompletion();
  }
}
