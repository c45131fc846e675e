#include "carts/burger/Burger_Level5.h"

#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "carts/frame/ScenePage.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

// ---- places -------------------------------------------------------------------------------

// The raw plate's and the serving plate's groups keep the min scale and stay centred on
// x = 695·sx and x = 305·sx.
constexpr Pos raw(float x, float y) { return carts::centred(695, x, y); }
constexpr Pos serving(float x, float y) { return carts::centred(305, x, y); }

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

// Raw patties 0 to 3: their places on the raw plate.
constexpr Pos kRawPlaces[4] = {raw(655, 628), raw(695, 680), raw(735, 637), raw(700, 593)};
constexpr const char* kRawPatties[4] = {"rawPatty0", "rawPatty1", "rawPatty2", "rawPatty3"};
constexpr const char* kFriedPatties[4] = {"friedPatty0", "friedPatty1", "friedPatty2", "friedPatty3"};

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

// ---- pictures -----------------------------------------------------------------------------

constexpr const char* kRawPicture = "burger_screen4_tikki4.png";
constexpr const char* kTurnedPicture = "burger_screen5_tikki1.png";
// The frying pictures of either side, in order; the last one is the side done.
constexpr const char* kSidePictures[] = {
    "burger_screen5_tikki2.png", "burger_screen5_tikki3.png", "burger_screen5_tikki4.png",
    "burger_screen5_tikki5.png", "burger_screen5_tikki6.png",
};
constexpr const char* kFried = "burger_screen5_tikki6.png";
constexpr const char* kPlatePicture = "burger_screen4_beef_plate.png";
constexpr double kSidePictureSeconds = 0.5;

// ---- the script's codes ---------------------------------------------------------------------

enum Task { kSpoonReady = 1, kRawPattiesArrive = 2, kOilWaves = 3, kTurned = 5, kCompletion = 15 };
enum Cue { kCuePour = 4, kCueFry = 5 };
enum Effect { kEffectFrying = 5 };

// Picked-tool values.
enum PickedTool { kFirstPour = 1, kRefill = 2, kSecondPour = 3, kRawPatty = 4, kTurn = 5, kLiftAndLay = 6 };

constexpr int kFirstPattyStep = 3;
constexpr int kPatties = 4;
constexpr unsigned kWaveRepeats = 4294967295u;  // 2³² − 1: without end in practice

// ---- the tables -------------------------------------------------------------------------------

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kTopRight{1, 1};

const carts::SpriteRow kSprites[] = {
    detector("oilBowlTarget", "detectDiff.png", design(520, 600)),
    detector("panTarget", "detect_hotizontal.png", work(512, 400), screenScaled(2.5f, 1.5f)),  // moved down for the patties
    detector("probe", "detectSpr_img.png", design(502, 3940)),  // also hosts the frying timers
    // name            picture                          parent        place                 scale              z  shown  anchor
    {"gasStove",       "burger_screen5_gasstove.png",   nullptr,      work(512, 320),       minScaled()},
    {"pan",            "burger_screen5_nonstick.png",   nullptr,      work(435, 323),       minScaled()},
    {"servingPlate",   kPlatePicture,                   nullptr,      work(-500, 636),      minScaled()},
    {"rawPlate",       kPlatePicture,                   nullptr,      work(1500, 636),      minScaled()},
    {kFriedPatties[0], kFried,                          nullptr,      serving(265, 628),    minScaled(0.75f),  0, false},
    {kFriedPatties[1], kFried,                          nullptr,      serving(305, 680),    minScaled(0.75f),  0, false},
    {kFriedPatties[2], kFried,                          nullptr,      serving(345, 637),    minScaled(0.75f),  0, false},
    {kFriedPatties[3], kFried,                          nullptr,      serving(310, 593),    minScaled(0.75f),  0, false},
    // Off stage with the raw plate until it comes in.
    {kRawPatties[0],   kRawPicture,                     nullptr,      raw(1460, 628),       minScaled(0.85f)},
    {kRawPatties[1],   kRawPicture,                     nullptr,      raw(1500, 680),       minScaled(0.85f)},
    {kRawPatties[2],   kRawPicture,                     nullptr,      raw(1540, 637),       minScaled(0.85f)},
    {kRawPatties[3],   kRawPicture,                     nullptr,      raw(1505, 593),       minScaled(0.85f)},
    {"spatula",        "burger_screen5_spoon.png",      nullptr,      work(1700, 323),      minScaled(),       0, true,  kTopRight},
    {"spatulaPatty",   kFried,                          "spatula",    local(70, 80),        fixedScale(0.85f), 0, false},
    grid("panPattyGrid"),
    {"panPatty",       kRawPicture,                     "panPattyGrid", work(525, 322),     minScaled(),       0, false},
    {"oilBowl",        "burger_screen5_oil_bowl.png",   nullptr,      work(1500, 600),      minScaled()},
    {"oilSpoon",       "burger_screen5_oil_bowl1.png",  nullptr,      work(1650, 700),      minScaled(),       0, true,  kTopRight},
    {"spoonOil",       "burger_screen5_oil_bowl2.png",  "oilSpoon",   local(55, 106),       {},                0, true,  {0.23f, 0.49f}},
    {"oilStream",      "burger_screen5_oil_bowl3.png",  "oilSpoon",   contentCentre("spoonOil"), {},           0, false, kMiddle},
    grid("panOilGrid", "pan"),
    {"panOil",         "burger_screen5_oil_dish.png",   "panOilGrid", local(370, 198),      fixedScale(0)},
};

// Let go short of its target: the oil spoon comes home with touch on; the spatula comes
// home with the frying sound going on; the oil spoon on its way to the bowl stays where it
// is, with the hint still at the bowl.
constexpr carts::LetGo kSpoonBack = {carts::Release::HomeKeepingTouch};
constexpr carts::LetGo kSpoonLeftBehind = {carts::Release::Stays, nullptr, false};
constexpr carts::LetGo kSpatulaBack = {carts::Release::Home, carts::kBackToPlace, false};
// The lift: the spatula takes the patty from the pan before it can lay it on the plate.
constexpr carts::Source kLift = {"panPatty", "spatulaPatty", nullptr, 0.8f, kPraise, {kHintSpatula, kAtPan}};

// A row per touch-down test, in the order they run. Homes are where a tool let go goes back;
// the raw patties' homes are their places on the raw plate.
const Tool kTools[] = {
    // node       step  picked tool   home           drag     drag off probe          target
    {"oilSpoon",   0,   kFirstPour,   kSpoonHome,    nullptr, {},      kProbeOffset,  "panTarget",
     //  hints: waiting, held       hit: sound, use at, step counter  lifted   release
     {kHintSpoon, kAtPan},          {nullptr, kSpoonOverPan, 1},      nullptr, kSpoonBack},
    {"oilSpoon",   1,   kRefill,      kNoPlace,      nullptr, {},      kProbeOffset,  "oilBowlTarget",
     {kAtOilBowl, kAtOilBowl},      {nullptr, kSpoonHome, 2},         nullptr, kSpoonLeftBehind},
    {"oilSpoon",   2,   kSecondPour,  kSpoonHome,    nullptr, {},      kProbeOffset,  "panTarget",
     {kHintSpoon, kAtPan},          {nullptr, kSpoonOverPan, 3},      nullptr, kSpoonBack},
    {"rawPatty3",  3,   kRawPatty,    kRawPlaces[3], nullptr, {},      kProbeOffset,  "panTarget",
     {kHintRawPatty, kAtPan},       {nullptr}},
    {"spatula",    4,   kTurn,        kSpatulaHome,  nullptr, {},      kSpatulaProbe, "panPatty",
     {kHintSpatula, kAtPan},        {kPraise},                        nullptr, kSpatulaBack},
    //                                                                                      source
    {"spatula",    5,   kLiftAndLay,  kSpatulaHome,  nullptr, {},      kSpatulaProbe, "servingPlate",
     {kHintSpatula, kAtServingPlate}, {kPraise, kNoPlace, 6},         nullptr, kSpatulaBack, kLift},
    // Patties 2 to 4 (patty counter 1, 2, 3).
    {"rawPatty2",  6,   kRawPatty,    kRawPlaces[2], nullptr, {},      kProbeOffset,  "panTarget",
     {kHintRawPatty, kAtPan},       {nullptr}},
    {"rawPatty1",  6,   kRawPatty,    kRawPlaces[1], nullptr, {},      kProbeOffset,  "panTarget",
     {kHintRawPatty, kAtPan},       {nullptr}},
    {"rawPatty0",  6,   kRawPatty,    kRawPlaces[0], nullptr, {},      kProbeOffset,  "panTarget",
     {kHintRawPatty, kAtPan},       {nullptr}},
};

const carts::SceneCue kCues[] = {
    {kCuePour, "pour1.mp3", true},
    {kCueFry, "fry.mp3", true},
};

const carts::SceneEffect kEffects[] = {
    // The frying particles, silent, on the node and at the point given; the end hides them.
    {.code = kEffectFrying, .particles = "fry_oil.plist", .z = 1, .name = "fryingParticles"},
};

const carts::TouchLog kTouchLogs[] = {{"nodeDish", "rawPlate"}};

const carts::SceneParameters kParameters = {
    .backdrop = "burger_screen2_bg.png",
    .leave = &ScreenManager::onBurger_Level6,
    .leaveMarksInterstitial = true,
    .notes = burger::notesSheet(burger::kRowsTickedByMixing),
    .sparkle = "successParticles.plist",
    .hintWaitAfterReturn = 0,
    .sprites = kSprites,
    .opening = {"oilSpoon", kSpoonHome, 0, kHintSpoon, "oilBowl", kBowlPlace},
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

}  // namespace

Burger_Level5::Burger_Level5() : CookingScene(kParameters) {}

void Burger_Level5::addSprites() {
  named("oilStream")->runAction(
      act::repeatForever(act::animate({"burger_screen5_oil_bowl3.png", "burger_screen5_oil_bowl4.png"}, 0.1f)));
}

// ---- the step engine's hooks ----------------------------------------------------------------

bool Burger_Level5::canPick(const Tool& tool) const {
  if (!CookingScene::canPick(tool)) return false;
  if (tool.number != kRawPatty) return true;
  const int next = kPatties - 1 - pattyCounter_;
  return next >= 0 && named(tool.node) == named(kRawPatties[next]);
}

void Burger_Level5::onToolPicked(const Tool& tool) {
  if (tool.number == kRawPatty) {
    placeNode(named("panTarget"), tool.step == kFirstPattyStep ? kFirstPattyTarget : kNextPattyTarget);
  }
}

void Burger_Level5::onToolFilled(const Tool&) {
  named("panPatty")->setVisible(false);
  named("spatulaPatty")->runAction(
      act::sequence({callDelaySound(carts::kCueStopEffects), callPointHint(kHintServingPlate)}));
}

void Burger_Level5::useTool(const Tool& tool) {
  switch (tool.number) {
    case kFirstPour:
    case kSecondPour:
      pour();
      break;
    case kRefill: {  // the spoon is already back home, full
      Node* spoonOil = named("spoonOil");
      spoonOil->setScale(1);
      spoonOil->setVisible(true);
      named("oilSpoon")->runAction(act::sequence({callPointHint(kHintSpoon), callTouchStatus(true)}));
      break;
    }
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
  Node* oilSpoon = named("oilSpoon");
  Node* panOil = named("panOil");
  named("oilStream")->runAction(act::sequence({
      act::delay(0.2), act::show(), callDelaySound(kCuePour), act::delay(2), callDelaySound(carts::kCueStopEffects),
      act::hide(),
  }));
  named("spoonOil")->runAction(act::sequence({
      act::delay(0.5), act::spawn({act::scaleTo(2.3, 0), act::moveTo(2.3, Vec2(65, 116))}), act::hide(),
  }));
  if (pourCounter_ == 1) {
    panOil->runAction(act::sequence({act::delay(0.5), act::scaleTo(2, 0.75f)}));
    oilSpoon->runAction(act::sequence({
        act::delay(2.3), act::moveTo(1, at(kSpoonByBowl)), callPointHint(kHintSpoonByBowl), callDelayTask(kSpoonReady),
        callTouchStatus(true),
    }));
    return;
  }
  panOil->runAction(act::sequence({
      act::delay(0.5), callDelayTask(kOilWaves), act::scaleTo(2, 1),
      act::call([this, panOil] { DelayParticle(kEffectFrying, panOil, carts::centreOf(panOil)); }),
  }));
  oilSpoon->runAction(act::sequence({
      act::delay(2.3),
      act::call([this, panOil] { DelayParticle(carts::kEffectSparkle, panOil, carts::centreOf(panOil)); }),
      act::moveTo(0.5, at(kSpoonByBowl)),
      act::moveTo(1, at(kSpoonGone)),
      act::delay(0.5),
      callDelayTask(kRawPattiesArrive),
      act::delay(0.5),
      callTouchStatus(true),
  }));
  named("oilBowl")->runAction(act::sequence({act::delay(2.8), act::moveTo(1, at(kBowlGone))}));
}

void Burger_Level5::dropPatty() {
  auto* panPatty = named<Sprite>("panPatty");
  panPatty->setVisible(true);
  if (Node* dropped = named(kRawPatties[kPatties - 1 - pattyCounter_])) dropped->setVisible(false);
  Node* grid = named("panPattyGrid");
  grid->stopAllActions();
  grid->runAction(act::repeat(act::waves3D(10, Size(5, 50), 15, 5), kWaveRepeats));
  // The first side fries: a picture every 0.5 s from 2 s after the drop (the first one also
  // shrinks the patty), then the spatula comes for the turn.
  named("probe")->runAction(act::sequence({
      act::delay(1.5),
      callDelaySound(kCueFry),
      showPictures(panPatty, kSidePictures, kSidePictureSeconds,
                   [this, panPatty](int k) {
                     if (k == 0) panPatty->setScale(0.85f * minScale());
                   }),
      act::call([this] {
        named("spatula")->runAction(
            act::sequence({act::moveTo(1, at(kSpatulaHome)), callPointHint(kHintSpatula), callTouchStatus(true)}));
        setStepCounter(4);
      }),
  }));
}

void Burger_Level5::turnPatty() {
  Node* spatula = named("spatula");
  auto* panPatty = named<Sprite>("panPatty");
  spatula->runAction(act::sequence({
      act::moveTo(0.5, Vec2(1700 * sx(), spatula->getPositionY())), act::delay(0.2), callDelayTask(kTurned),
  }));
  panPatty->runAction(act::spawn({
      act::rotateTo(1.5, 180, 0),
      act::jumpTo(1.5, at(kTurnedPattyLanding), 150 * sy(), 1),
  }));
  // The second side fries: a picture every 0.5 s from 2 s after the turn, then the spatula
  // comes for the lift and the serving plate comes in.
  named("probe")->runAction(act::sequence({
      act::delay(1.5),
      showPictures(panPatty, kSidePictures, kSidePictureSeconds),
      act::call([this] {
        named("spatula")->runAction(act::sequence({
            act::moveTo(1, at(kSpatulaHome)), callPointHint(kHintSpatula), act::delay(0.5), callTouchStatus(true),
        }));
        named("servingPlate")->runAction(act::sequence({act::delay(1), act::moveTo(0.5, at(kServingPlateHome))}));
        setStepCounter(5);
      }),
  }));
}

void Burger_Level5::layPatty() {
  Node* spatula = named("spatula");
  named("spatulaPatty")->setVisible(false);
  if (Node* fried = named(kFriedPatties[pattyCounter_])) fried->setVisible(true);
  spatula->runAction(act::sequence({
      act::moveTo(0.5, Vec2(1700 * sx(), spatula->getPositionY())),
      callPointHint(kHintRawPatty),
      act::call([this] { settikki(); }),
      callTouchStatus(true),
  }));
}

void Burger_Level5::settikki() {
  ++pattyCounter_;
  auto* panPatty = named<Sprite>("panPatty");
  if (pattyCounter_ < kPatties) {
    panPatty->setPicture(kRawPicture);
    panPatty->setRotation(0);
    return;
  }
  if (pattyCounter_ == kPatties) {
    hideHint();
    named("spatulaPatty")->runAction(act::sequence({act::delay(0.5), callDelayTask(kCompletion)}));
    if (Node* frying = named("fryingParticles")) frying->setVisible(false);
  }
}

// ---- the numbered script --------------------------------------------------------------------

void Burger_Level5::DelayTask(int n) {
  switch (n) {
    case kSpoonReady: {  // the spoon is empty and ready for the refill
      Node* spoonOil = named("spoonOil");
      spoonOil->setScale(0);
      spoonOil->setPosition(55, 106);
      break;
    }
    case kRawPattiesArrive:
      for (int k = 0; k < kPatties; ++k) named(kRawPatties[k])->runAction(act::moveTo(1, at(kRawPlaces[k])));
      named("rawPlate")->runAction(act::sequence({act::moveTo(1, at(kRawPlateHome)), callPointHint(kHintRawPatty)}));
      break;
    case kOilWaves:
      named("panOilGrid")->runAction(act::repeat(act::waves3D(16, Size(30, 50), 8, 5), kWaveRepeats));
      break;
    case kTurned:
      named<Sprite>("panPatty")->setPicture(kTurnedPicture);
      break;
    case kCompletion:
      runCompletion();
      break;
    default:
      break;
  }
}
