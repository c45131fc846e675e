#include "carts/fries/Level3.h"

#include <array>
#include <string>

#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/fries/FriesCart.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/random/Random.h"

using namespace platform;

namespace {

enum ToolNumber { kPlate = 1, kSalt, kColander };

// The step counter: 0 switch on, 1 plate, 2 salt, 3 and 4 the colander's loads, 5 switch
// off, 6 done.
constexpr int kSwitchOn = 0, kFirstLoad = 3, kSwitchOff = 5, kDone = 6;

constexpr Pos kPlateHome = design(782, 552);
constexpr Pos kSaltHome = design(782, 552);
constexpr Pos kColanderHome = design(898, 651);
constexpr Pos kPanZoneForTheSalt = work(560, 525);
constexpr Pos kPanZoneForTheScoop = work(512, 384);
// The plate stops over the pan here and its chips slide in.
constexpr Pos kPlateOverThePan = work(525, 610);

// Where the hint hand points.
constexpr Pos kAtTheSwitch = design(480, 180);
constexpr Pos kAtThePlate = design(782, 672);
constexpr Pos kAboveTheShaker = design(742, 662);
constexpr Pos kOverThePanForTheSalt = work(560, 625);
constexpr Pos kOverThePan = work(512, 484);
constexpr Pos kAboveTheTray = design(321, 661);
// (898·sx − 90·min, 696·sy): beside the colander waiting at home.
constexpr Pos kAtTheColander = centred(898, 808, 696);

constexpr Vec2 kColanderAnchor{0.85f, 0.85f};
constexpr Vec2 kMiddle{0.5f, 0.5f};

const carts::SpriteRow kSprites[] = {
    detector("trayZone", "detectDiff.png", design(321, 561), screenScaled(2.5f, 2)),
    detector("panZone", "detectDiff.png", design(512, 380), screenScaled(3, 3)),
    detector("probe", "detectSpr_img.png", design(502, 3940)),
    // name          picture                       parent          place                 scale        z  shown
    {"plate",        "screen3_plate.png",          nullptr,        kPlateHome,           minScaled(), 2},
    {"tray",         "screen3_tray.png",           nullptr,        design(331, 538),     minScaled()},
    {"trayFries1",   "screen3_tray_fries.png",     "tray",         local(165, 115),      {},          2, false},
    {"trayFries2",   "screen3_tray_fries.png",     "tray",         local(255, 115),      {},          2, false},
    // Off the right edge until it comes in.
    {"salt",         "screen1_salt1.png",          nullptr,        design(1150, 552),    minScaled(), 4, false},
    {"stove",        "screen3_stove_1.png",        nullptr,        work(512, 245),       minScaled()},
    {"flame",        "screen3_stove_2.png",        "stove",        contentCentre("stove"), {},        0, false},
    {"stoveOverlay", "screen3_stove_4.png",        "stove",        contentCentre("stove")},
    {"switch",       "screen3_stove_off.png",      "stove",        local(230, 36)},
    {"pan",          "screen3_pan_1.png",          nullptr,        work(523, 379),       minScaled()},
    // Everything in the oil group ripples with its wave.
    grid("oilGroup", "pan"),
    {"oil",          "screen3_oil.png",            "oilGroup",     contentCentre("pan")},
    //                                                                                                   (anchor, rotation, opacity)
    {"fryingOverlay", "screen3_frybad.png",        "oil",          local(253, 150),      {},          0, true,  kMiddle, 0, 0},
    {"panFront",     "screen3_pan_2.png",          nullptr,        work(523, 379),       minScaled()},
    // The colander's front covers its load, turning and moving with it.
    // (its tag: 0 empty, 1 loaded)
    {"colanderBack", "screen3_colander1.png",      nullptr,        design(1400, 651),    minScaled(), 4, false, kColanderAnchor, 0, 255, 0},
    {"colanderFries", "screen3_colander_fries.png", "colanderBack", local(130, 80),      {},          0, false},
    {"colanderFront", "screen3_colander1_1.png",   "colanderBack", kNoPlace},
    {"timerFrame",   "loading_bar_back1.png",      nullptr,        design(-50, 287),     minScaled()},
};

// Tools let go short of their target fly back upright in half a second; the frying goes on.
constexpr carts::LetGo kBack = {.sound = carts::kBackToPlace, .stopsEffects = false, .seconds = 0.5, .upright = true};
// The colander's probe: (touch x − 175·min, touch y − 60·sy).
constexpr Pos kColanderProbe{-175, -60, Unit::Min, Unit::Sy};

const Tool kTools[] = {
    // node          step no.        home           drag     drag offset probe offset     target
    {"plate",        1,   kPlate,    kPlateHome,    nullptr, {},         offset(0, -40),  "panZone",
     // hints: waiting, held                     hit: silent, counter 2, DelayTask(1) at the end   lifted  release
     {kAtThePlate, kNoPlace},                    {nullptr, kNoPlace, 2, kNone, 1},                 nullptr, kBack},
    {"salt",         2,   kSalt,     kSaltHome,     nullptr, {},         {},              "panZone",
     // the tick of the salt's row
     {kAboveTheShaker, kOverThePanForTheSalt},   {nullptr, kNoPlace, 3, fries::kSaltRow},          "screen1_salt2.png", kBack},
    // Scooped in the pan first (the scene's rule), poured on the tray; two loads.
    {"colanderBack", 3,   kColander, kColanderHome, nullptr, {},         kColanderProbe,  "trayZone",
     {kAtTheColander, kNoPlace},                 {nullptr, kNoPlace, 4},                           nullptr, kBack},
    {"colanderBack", 4,   kColander, kColanderHome, nullptr, {},         kColanderProbe,  "trayZone",
     {kAtTheColander, kNoPlace},                 {nullptr, kNoPlace, 5},                           nullptr, kBack},
};

const carts::SceneCue kCues[] = {
    {3, "pour.mp3"},
    {4, "whoo_came.mp3"},
    {100, nullptr},  // no greeting
};

const carts::SceneEffect kEffects[] = {
    // The salt falls from the shaker's holes.
    {.code = 5, .particles = "salt_d1.plist", .sound = "pour.mp3", .parent = "salt", .at = local(36, 135),
     .rotation = -180, .globalZ = 0},
};

const carts::TouchLog kTouchLogs[] = {{"nodePump", "plate", false}, {"nodeHandi1", "pan", false}};

const carts::SceneParameters kParameters = {
    .backdrop = fries::kBackdrop,
    .overlay = fries::kTable,
    .overlayAt = fries::kTableAt,
    .leave = &ScreenManager::onLevel4,
    .notes = fries::notesSheet(fries::kRowsOneAndThree),
    .sparkle = "successParticles.plist",
    .hintWaitAfterReturn = 0,
    // The ribbons 2.5 s after the switch-off tap.
    .completion = {2.5},
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

// ---- the chips ----------------------------------------------------------------------------

constexpr int kLayers = 3;
constexpr int kChipsPerLayer = 9;

// Chip j of layer 0 on the plate; layers 1 and 2 lie shifted from it.
constexpr std::array<Vec2, kChipsPerLayer> kOnThePlate = {{
    {274, 91}, {225, 104}, {178, 100}, {137, 93}, {90, 100}, {227, 106}, {106, 107}, {151, 108}, {194, 108},
}};
constexpr std::array<Vec2, kLayers> kLayerShift = {{{0, 0}, {20, -10}, {-20, 10}}};

// Where chip j comes to rest in the pan (the oil group lies on the pan's origin).
constexpr std::array<Vec2, kChipsPerLayer> kInThePan = {{
    {140, 128}, {200, 128}, {260, 128}, {320, 128}, {370, 128}, {140, 170}, {200, 170}, {260, 170}, {370, 170},
}};
// By layer: the shift from the chip's pan point where it lies in the oil (layer 0 slides
// to its point shifted as layer 2 and jumps to its own place in the oil), how far it turns
// on its way, its turn and z in the oil.
struct LayerInThePan {
  Vec2 slideShift;
  float turn;
  Vec2 oilShift;
  float oilRotation;
  int oilZ;
};
constexpr std::array<LayerInThePan, kLayers> kLayersInThePan = {{
    {{15, -15}, 180, {0, 0}, 180, 3},
    {{-15, 15}, 360, {-15, 15}, 360, 2},
    {{15, -15}, 360, {15, -15}, 360, 1},
}};

std::string chipName(const char* where, int layer, int j) {
  return std::string(where) + std::to_string(layer) + "_" + std::to_string(j);
}
std::string chipPicture(int j, int stage = 0) {
  return stage == 0 ? numberedName("screen2_chips_%d.png", j + 1) : numberedName("screen2_chips_%d_%d.png", j + 1, stage);
}

constexpr unsigned kOverAndOver = 4294967295u;

}  // namespace

Level3::Level3() : CookingScene(kParameters) {}

// ---- creation -------------------------------------------------------------------------------

void Level3::addMenuItem() {
  CookingScene::addMenuItem();
  tick(fries::kSaltRow)->setPosition(fries::kNoteRows[fries::kSaltRow].x, 3900);
}

void Level3::addSprites() {
  Node* plate = named("plate");
  for (int layer = 0; layer < kLayers; ++layer) {
    for (int j = 0; j < kChipsPerLayer; ++j) {
      const Vec2 place = kOnThePlate[std::size_t(j)] + kLayerShift[std::size_t(layer)];
      addPicture(plate, chipPicture(j).c_str(), local(place.x, place.y), 1, 0, chipName("plateChip", layer, j).c_str());
    }
  }
  named("trayFries2")->setFlippedX(true);
  const Size size = named("colanderBack")->getContentSize();
  Node* front = named("colanderFront");
  front->setAnchorPoint(kColanderAnchor);
  front->setPosition(size.width * kColanderAnchor.x, size.height * kColanderAnchor.y);

  // The timer fills upwards.
  ProgressBar* timer = ProgressBar::create("loading_line_inside.png");
  timer->setName("timerBar");
  timer->setType(ProgressBar::Type::Bar);
  timer->setBarChangeRate(Vec2(0, 1));
  timer->setMidpoint(Vec2(1, 0));
  timer->setPercentage(0);
  timer->setPosition(20, 155);
  named("timerFrame")->addChild(timer);
}

void Level3::levelOpening() { pointHint(kAtTheSwitch); }

bool Level3::isColanderLoaded() const { return named("colanderBack")->getTag() == 1; }

// ---- the switch -----------------------------------------------------------------------------

void Level3::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  if (!touches.empty() && !isNotesBoardShowing() && (stepCounter() == kSwitchOn || stepCounter() == kSwitchOff)) {
    Node* stove = named("stove");
    if (named("switch")->getBoundingBox().containsPoint(stove->convertToNodeSpace(touches.front()->getLocation()))) {
      if (stepCounter() == kSwitchOn) {
        switchOn();
      } else {
        switchOff();
      }
      return;
    }
  }
  CookingScene::onTouchesBegan(touches, event);
}

void Level3::switchOn() {
  audio().playEffect("fry_ok.mp3");
  TouchStatus(false);
  hideHint();
  named<Sprite>("switch")->setPicture("screen3_stove_on.png");

  Node* oil = named("oil");
  ParticleSystem* bubbles = ParticleSystem::create("fry_oil.plist");
  bubbles->setName("oilBubbles");
  bubbles->setPosition(carts::centreOf(oil));
  bubbles->setVisible(false);
  oil->addChild(bubbles);
  bubbles->runAction(act::sequence({act::delay(1.5), act::show()}));

  named("oilGroup")->runAction(act::sequence({
      act::delay(1.5),
      act::repeat(act::waves3D(16, Size(30, 50), 8, 10), kOverAndOver),
  }));
  auto burning = [] { return act::animate({"screen3_stove_3.png", "screen3_stove_2.png"}, 0.5f); };
  named("flame")->runAction(
      act::sequence({act::delay(0.5), act::show(), burning(), act::repeat(burning(), kOverAndOver)}));

  runAction(act::sequence({
      act::delay(5),
      act::call([this] {
        Node* front = named("panFront");
        DelayParticle(carts::kEffectSparkle, front, carts::centreOf(front));
        onFeedBackSound();
      }),
      callPointHint(kAtThePlate),
      callTouchStatus(true),
  }));
  setStepCounter(1);
}

void Level3::switchOff() {
  audio().stopAllEffects();  // the frying ends
  audio().playEffect("fry_ok.mp3");
  hideHint();
  named<Sprite>("switch")->setPicture("screen3_stove_off.png");
  named("flame")->runAction(act::sequence({
      act::delay(1),
      act::fadeTo(1, 0),
      act::call([this] {
        Node* front = named("panFront");
        DelayParticle(carts::kEffectSparkle, front, carts::centreOf(front));
      }),
  }));
  runCompletion();
  setStepCounter(kDone);
}

// ---- the tools ------------------------------------------------------------------------------

void Level3::onToolPicked(const Tool& tool) {
  switch (tool.number) {
    case kPlate:
      named("plate")->setRotation(-20);
      break;
    case kSalt:
      placeNode(named("panZone"), kPanZoneForTheSalt);
      break;
    case kColander:
      if (isColanderLoaded()) {
        pointHint(kAboveTheTray);
      } else {
        placeNode(named("panZone"), kPanZoneForTheScoop);
        pointHint(kOverThePan);
      }
      named("colanderBack")->runAction(act::rotateTo(0.5, -5));
      break;
    default:
      break;
  }
}

bool Level3::probeHits(const Tool& tool) {
  if (tool.number != kColander) return CookingScene::probeHits(tool);
  Node* probe = named(parameters().probe);
  if (!isColanderLoaded()) {
    if (carts::boxesMeet(probe, named("panZone"))) scoop();
    return false;  // the drag goes on to the tray
  }
  return carts::boxesMeet(probe, named(tool.target));
}

void Level3::scoop() {
  onFeedBackSound();
  pointHint(kAboveTheTray);
  named("colanderFries")->setVisible(true);
  if (stepCounter() == kFirstLoad) {  // 13 chips: layer 0, and chips 0 to 3 of layer 1
    hideChips(0, 0, kChipsPerLayer);
    hideChips(1, 0, 4);
  } else {  // the other 14
    hideChips(2, 0, kChipsPerLayer);
    hideChips(1, 4, kChipsPerLayer);
  }
  named("colanderBack")->setTag(1);
}

void Level3::hideChips(int layer, int first, int last) {
  for (int j = first; j < last; ++j) {
    if (Node* chip = named(chipName("oilChip", layer, j).c_str())) chip->setVisible(false);
  }
}

void Level3::useTool(const Tool& tool) {
  switch (tool.number) {
    case kPlate:
      named("plate")->runAction(act::sequence({
          act::spawn({act::moveTo(1, at(kPlateOverThePan)), act::rotateTo(1, 0)}),
          callDelayTask(tool.hit.next),
      }));
      named("fryingOverlay")->runAction(act::sequence({act::delay(6), act::fadeTo(2.5, 255)}));
      break;
    case kSalt: {
      audio().playEffect("fry.mp3", true);  // until the stove is off (or Home, Next)
      named("salt")->runAction(act::sequence({
          act::spawn({act::moveTo(0.75, at(design(660, 545))), act::rotateTo(0.5, -120)}),
          act::moveTo(0.1, at(design(580, 520))),
          act::moveTo(0.15, at(design(660, 545))),
          act::call([this] { DelayParticle(5, nullptr, Vec2()); }),
          callDelayTask(6),
          act::delay(1.5),
          callDelayTask(4),
      }));
      Node* frame = named("timerFrame");
      frame->runAction(act::sequence({
          act::delay(4),
          act::moveTo(0.5, Vec2(50 * sx(), frame->getPositionY())),
          act::delay(4),
          act::hide(),
      }));
      named("timerBar")->runAction(act::sequence({
          act::delay(4.4),
          act::progressFromTo(4, 0, 100),
          act::call([this] {
            Node* pan = named("pan");
            DelayParticle(carts::kEffectSparkle, pan, carts::centreOf(pan));
          }),
          callTouchStatus(true),
          act::delay(1.5),
          callPointHint(kAtTheColander),
      }));
      break;
    }
    case kColander: {
      // The pour: the load goes onto the tray, then the colander waits beside it (first
      // load) or leaves (second).
      const bool first = tool.step == kFirstLoad;
      named("colanderBack")->setTag(0);
      named("colanderFries")->runAction(act::sequence({act::delay(1.05), act::hide()}));
      std::vector<Action*> pour = {
          act::moveTo(0.5, at(design(490, 695))),
          act::rotateTo(0.25, first ? -15 : -10),
          act::rotateTo(0.5, 0),
      };
      if (!first) pour.push_back(act::moveTo(0.5, at(design(1400, 651))));
      pour.push_back(callTouchStatus(true));
      pour.push_back(callPointHint(first ? kOverThePan : kAtTheSwitch));
      named("colanderBack")->runAction(act::sequence(pour));
      Node* fries = named(first ? "trayFries1" : "trayFries2");
      fries->runAction(act::sequence({
          act::delay(1.25),
          act::show(),
          act::call([this, fries] {
            DelayParticle(carts::kEffectSparkle, fries, carts::centreOf(fries));
            onFeedBackSound();
          }),
      }));
      break;
    }
    default:
      break;
  }
}

// ---- the script -------------------------------------------------------------------------------

void Level3::changeOrder(Sprite* chip) {
  dropped_.emplace_back(chip);
  for (std::size_t i = 0; i < dropped_.size(); ++i) dropped_[i]->setLocalZOrder(int(i));
  if ((cRandom() & 3) == 3) DelaySound(4);
}

void Level3::DelayTask(int n) {
  switch (n) {
    case 1: {  // the chips slide from the plate into the pan, behind its front
      Node* plate = named("plate");
      Node* pan = named("pan");
      plate->setLocalZOrder(1);
      pan->setLocalZOrder(2);
      named("panFront")->setLocalZOrder(2);
      const Vec2 corner = at(near("plate", -125, -93.5f));
      // Layer 2 slides first, layer 0 last; chip 0 to 8 within each.
      int k = 0;
      for (int layer = kLayers - 1; layer >= 0; --layer) {
        const LayerInThePan& way = kLayersInThePan[std::size_t(layer)];
        for (int j = 0; j < kChipsPerLayer; ++j, ++k) {
          Node* onPlate = named(chipName("plateChip", layer, j).c_str());
          const Size size = onPlate->getContentSize();
          const Vec2 q = corner + onPlate->getPosition() - Vec2(size.width / 2, size.height / 2);
          onPlate->removeFromParent();
          Sprite* chip = addPicture(pan, chipPicture(j).c_str(), kNoPlace, 1, 1, chipName("panChip", layer, j).c_str());
          chip->setPosition(pan->convertToNodeSpace(convertToWorldSpace(q)) + Vec2(-40, 65));
          const bool last = layer == 0 && j == kChipsPerLayer - 1;
          chip->runAction(act::sequence({
              act::delay(1.0 + 0.1 * k),
              act::call([this, chip] { changeOrder(chip); }),
              act::spawn({act::moveTo(0.5, kInThePan[std::size_t(j)] + way.slideShift), act::rotateBy(0.25, way.turn)}),
              // One call: DelayTask(3) takes this chip out of the pan, which ends its actions.
              last ? act::call([this] {
                TouchStatus(true);
                DelayTask(3);
                DelayTask(5);
                onFeedBackSound();
              })
                   : nullptr,
          }));
        }
      }
      plate->runAction(act::sequence({act::delay(4.1), act::hide()}));
      break;
    }
    case 3: {  // into the oil, where they ripple; the salt comes in
      Node* pan = named("pan");
      Node* oil = named("oilGroup");
      for (int layer = 0; layer < kLayers; ++layer) {
        const LayerInThePan& way = kLayersInThePan[std::size_t(layer)];
        for (int j = 0; j < kChipsPerLayer; ++j) {
          if (Node* chip = pan->getChildByName(chipName("panChip", layer, j))) chip->removeFromParent();
          const Vec2 place = kInThePan[std::size_t(j)] + way.oilShift;
          Sprite* chip = addPicture(oil, chipPicture(j).c_str(), local(place.x, place.y), 1, way.oilZ,
                                    chipName("oilChip", layer, j).c_str());
          chip->setRotation(way.oilRotation);
        }
      }
      TouchStatus(false);
      named("salt")->runAction(act::sequence({
          act::show(),
          act::moveTo(1, at(kSaltHome)),
          callPointHint(kAboveTheShaker),
          callTouchStatus(true),
      }));
      break;
    }
    case 4: {  // the shaker goes; the colander comes in 6 s later
      Node* salt = named("salt");
      salt->stopAllActions();
      salt->setVisible(false);
      named("colanderBack")->runAction(
          act::sequence({act::delay(6), act::show(), act::moveTo(0.5, at(kColanderHome))}));
      break;
    }
    case 5:
    case 6:
      for (int layer = 0; layer < kLayers; ++layer) {
        for (int j = 0; j < kChipsPerLayer; ++j) {
          if (Sprite* chip = named<Sprite>(chipName("oilChip", layer, j).c_str())) chip->setPicture(chipPicture(j, n - 4));
        }
      }
      break;
    default:
      break;
  }
}
