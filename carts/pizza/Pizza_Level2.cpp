#include "carts/pizza/Pizza_Level2.h"

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/pizza/PizzaNotes.h"
#include "platform/core/Action.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

// Tool numbers. The mixer has two rows: waiting to enter the bowl, and in the bowl.
enum ToolNumber { kFlour = 1, kWater, kYeast, kSalt, kOil, kMixer, kMixerInBowl };

// The step counter: 0 to 5 the ingredients and the mixer's arrival, 10 to 13 the stirring
// stages, 14 done.
constexpr int kMixerArrives = 5;

// Named places.
constexpr Pos kStation = design(675, 626);               // where the tools wait
constexpr Pos kSpoonHome = design(885, 626);
constexpr Pos kMixerHome = design(870, 420);
constexpr Pos kStationHint{635, 716, Unit::Sx, Unit::Min};  // over a tool at the station
constexpr Pos kMixerHint{830, 450, Unit::Sx, Unit::Min};
constexpr Pos kBowlPoint = near("bowlBack", -40, 150);
constexpr Pos kStationPoint = near("stationTarget", -20, 100);
constexpr Pos kSpoonWaiting = near("spoonHintOrigin", -40, 0);  // (800·sx − 40·min, 716·min)
constexpr Pos kSmallBowlParking = design(1500, 626);
// The stir area: the mixer in the bowl follows the finger only inside it.
constexpr Pos kStirAreaFrom = work(432, 360);
constexpr Pos kStirAreaTo = work(675, 550);

constexpr Vec2 kSpoonTip{5, 10};  // where a spoonful pours from, in the spoon
constexpr double kOffStageX = -300;

const carts::SpriteRow kSprites[] = {
    detector("stationTarget", "detectDiff.png", kStation),
    detector("bowlBand", "detect_hotizontal.png", work(515, 409), screenScaled(1.2f, 2)),
    detector("probe", "detectSpr_img.png", design(502, 3940)),
    group("spoonHintOrigin", {800, 716, Unit::Sx, Unit::Min}),
    // name           picture                    parent       place             scale             z  shown
    {"bowlBack",      "scene1_bowl_back.png",    nullptr,     work(512, 230),   minScaled()},
    {"flourPack",     "pizza_flour_s.png",       nullptr,     work(1500, 630),  minScaled(),      1},
    {"jug",           "pizza_water_s.png",       nullptr,     work(1500, 626),  minScaled(),      1},
    {"flourHeap",     "pizza_bowl_flour.png",    nullptr,     work(512, 260),   fixedScale(0)},
    //                                                                                               (anchor, rotation, opacity)
    {"doughLayer",    "pizza_bowl_flour1.png",   nullptr,     work(512, 260),   minScaled(),      0, true, {0.5f, 0.5f}, 0, 0},
    {"saltHeap",      "pizza_salt.png",          nullptr,     work(580, 235),   fixedScale(0)},
    {"yeastHeap",     "pizza_yeast.png",         nullptr,     work(495, 280),   fixedScale(0)},
    {"oilHeap",       "pizza_oil.png",           nullptr,     work(530, 250),   fixedScale(0)},
    {"bowlFront",     "scene1_bowl_front.png",   nullptr,     work(512, 230),   minScaled()},
    {"smallBowl",     "pizza_oil_bowl.png",      nullptr,     work(1500, 317),  minScaled()},
    {"bowlOil",       "pizza_oil.png",           "smallBowl", local(83, 60),    {},               0, false},
    {"bowlSalt",      "pizza_salt.png",          "smallBowl", local(84, 70),    {},               0, false},
    {"bowlYeast",     "pizza_yeast.png",         "smallBowl", local(84, 70)},
    // The spoon's place is its top-right corner, the mixer's near its top; their tags keep
    // what they hold and how far the stirring is.                                              (anchor, rotation, opacity, tag)
    {"spoon",         "pizza_spoon.png",         nullptr,     work(1710, 317),  minScaled(),      1, true, {1, 1}, 0, 255, 0},
    {"saltSpoonful",  "pizza_spoon_salt.png",    "spoon",     local(23, 20),    {},               0, false},
    {"yeastSpoonful", "pizza_spoon_yeast.png",   "spoon",     local(23, 20),    {},               0, false},
    {"oilSpoonful",   "pizza_spoon_oil.png",     "spoon",     local(23, 20),    {},               0, false},
    {"smallBowlFront", "pizza_oil_bowl1.png",    nullptr,     work(1500, 317),  minScaled()},
    {"mixer",         "pizza_mixer.png",         nullptr,     work(1500, 317),  minScaled(),      1, true, {0.8f, 1}, 0, 255, 0},
    {"waveGrid",      nullptr,                   nullptr,     kNoPlace,         {},               0, false, {0.5f, 0.5f}, 0, 255, -1, carts::NodeKind::Grid},
    {"doughFrames",   "pizza_flour_ani1.png",    "waveGrid",  work(512, 260),   minScaled(),      0, true, {0.5f, 0.5f}, 0, 0},
};

// The flour pack and the water jug tip over the bowl: the cue and the effect at their spout,
// for so long, and the next tool's arrival once they have left.
struct Tipping {
  int tool;
  const char* node;
  int cue, effect;
  Vec2 spout;
  double pourSeconds;
  bool stopsSound;  // the pouring sound loops until the pack rights itself
  int next;
};
constexpr Tipping kTippings[] = {
    {kFlour, "flourPack", 7, 3, {5, 165}, 3, true, 1},
    {kWater, "jug", 5, 4, {5, 145}, 4, false, 2},
};
const Tipping* tippingOf(int tool) {
  for (const Tipping& t : kTippings) {
    if (t.tool == tool) return &t;
  }
  return nullptr;
}

// The spoon's three ingredients: its tags while empty and once holding its spoonful, what it
// takes from the small bowl, and how it pours into the big one.
struct Spoonful {
  int tool;
  int emptyTag, holdingTag, tagAfter;
  int spoonZ, frontZ;         // over the bowl's content once filled
  const char* load;           // the spoonful in the spoon
  int sound, effect;          // DelaySound and DelayParticle as it pours
  const char* heap;           // grows in the big bowl
  double heapSeconds;
  double leaveAfter;          // the spoon and the small bowl leave after this
  const char* emptied;        // the small bowl's filling that fades as it leaves
  const char* next;           // and the one it comes back with
  double refillAfter;
};
constexpr Spoonful kSpoonfuls[] = {
    // tool  tags     z     load             cue effect heap         s    leaves  fades        then        at
    {kYeast, 0, 1, 2, 4, 3, "yeastSpoonful", 4,  5,     "yeastHeap", 2.5, 2.5,   "bowlYeast", "bowlSalt", 3.5},
    {kSalt,  2, 3, 4, 5, 4, "saltSpoonful",  4,  6,     "saltHeap",  2,   3,     "bowlSalt",  "bowlOil",  4},
    {kOil,   4, 5, 5, 5, 4, "oilSpoonful",   5,  7,     "oilHeap",   2.5, 2.5,   nullptr,     nullptr,    0},
};
const Spoonful* spoonfulOf(int tool) {
  for (const Spoonful& s : kSpoonfuls) {
    if (s.tool == tool) return &s;
  }
  return nullptr;
}

// Filled at the small bowl's station; while empty its hint shows the station.
constexpr carts::Source spoonSource(const char* load, const char* taken = nullptr) {
  return {"stationTarget", load, taken, 0.8f, nullptr, {kSpoonWaiting, kStationPoint}};
}
constexpr Tool spoonFor(int step, int tool, Pos pourAt, const char* load, const char* taken = nullptr) {
  return {"spoon", step, tool, kSpoonHome, nullptr, {}, offset(-60, -40), "bowlBand",
          {kSpoonWaiting, kBowlPoint}, {nullptr, pourAt, step + 1, step, step + 1}, nullptr, {},
          spoonSource(load, taken)};
}
// The mixer never hits: stirring goes on while it is held. Once in the bowl it stays where
// it is let go.
constexpr Tool mixerRow(int number) {
  const bool inBowl = number == kMixerInBowl;
  return {"mixer", inBowl ? 10 : kMixerArrives, number, inBowl ? kNoPlace : kMixerHome, nullptr, {},
          offset(-90, -240), "oilHeap", {inBowl ? kNoPlace : kMixerHint, inBowl ? kNoPlace : kBowlPoint},
          {nullptr}, nullptr, {inBowl ? carts::Release::Stays : carts::Release::Home}};
}

const Tool kTools[] = {
    // node       step no.     home      drag     drag offset probe offset target
    {"flourPack", 0, kFlour,   kStation, nullptr, {},         {},          "bowlBand",
     // hints: waiting, held      hit: sound, use at, counter, tick, next             lifted look
     {kStationHint, kBowlPoint},  {nullptr, work(655, 480), 1, pizza::kFlourRow, kNone}, "pizza_flour.png"},
    {"jug",       1, kWater,   kStation, nullptr, {},         {},          "bowlBand",
     {kStationHint, kBowlPoint},  {nullptr, work(630, 480), 2, pizza::kWaterRow, kNone}, "pizza_water_s1.png"},
    spoonFor(2, kYeast, work(700, 475), "yeastSpoonful"),
    spoonFor(3, kSalt, work(695, 450), "saltSpoonful"),
    // The oil's filling in the small bowl shrinks as the spoon takes some.
    spoonFor(4, kOil, work(665, 470), "oilSpoonful", "bowlOil"),
    mixerRow(kMixer),
    mixerRow(kMixerInBowl),
};

const carts::SceneCue kCues[] = {
    {4, "add_powder.mp3"},
    {5, "stir the batter.mp3"},
    {7, "add_powder.mp3", true},
};

const carts::SceneEffect kEffects[] = {
    {.code = 3, .particles = "pourSuger.plist", .globalZ = 0, .hideAfter = 3},
    {.code = 4, .particles = "waterjug.plist", .rotation = 32, .globalZ = 0},
    {.code = 5, .particles = "yeast.plist", .globalZ = 0},
    {.code = 6, .particles = "salt.plist", .scale = {1, 0.75f}, .rotation = 30, .globalZ = 0},
    // The oil runs from the spoon as a stream of its own picture.
    {.code = 7, .particles = "waterjug.plist", .scale = {1, 0.75f}, .globalZ = 0,
     .texture = "pizza_spoon_oil.png", .name = "oilStream"},
    // The completion's ribbons.
    {.code = 11, .particles = "ribbon_fall.plist", .sound = "particle.mp3", .parent = "backdrop",
     .at = local(512, 768)},
};

// The stirring stages after the entry: the step and the mixer's tag at which a move over the
// oil heap passes the checkpoint, and the DelayTask it leads to 0.5 s later.
struct Checkpoint {
  int step, tag, task;
};
constexpr Checkpoint kCheckpoints[] = {{10, 1, 8}, {11, 2, 9}, {12, 3, 10}, {13, 4, 11}};
// The dough in the waving bowl at steps 10 to 14.
constexpr const char* kDoughFrames[] = {"pizza_flour_ani2.png", "pizza_flour_ani3.png", "pizza_flour_ani4.png",
                                        "pizza_flour_ani5.png", "pizza_flour_ani6.png"};
constexpr double kStageWait = 0.5;

// The small bowl's visits with the spoon: its pictures and the spoon's z.
struct BowlVisit {
  int task;
  const char* bowl;
  const char* front;
  int spoonZ;
};
constexpr BowlVisit kVisits[] = {
    {2, "pizza_yeast_bowl.png", "pizza_yeast_bowl1.png", 2},
    {3, "pizza_salt_bowl.png", "pizza_salt_bowl1.png", 5},
    {4, "pizza_oil_bowl.png", "pizza_oil_bowl1.png", 5},
};

const carts::SceneParameters kParameters = {
    .backdrop = "scene5_bg.png",
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onPizza_Level3,
    .notes = pizza::notesSheet(pizza::kNoRows),
    .completion = {.ribbons = 11},
    .cooldown = {"stir_1.mp3", 2.14},
    .sprites = kSprites,
    .opening = {"flourPack", kStation, 0.5, kStationHint},
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
};

bool isMixer(const Tool& tool) { return tool.number == kMixer || tool.number == kMixerInBowl; }

}  // namespace

Pizza_Level2::Pizza_Level2() : CookingScene(kParameters) {}

void Pizza_Level2::addSprites() {
  // The water in the jug, which sinks as it pours.
  ProgressBar* water = ProgressBar::create("pizza_water.png");
  water->setName("waterLevel");
  water->setType(ProgressBar::Type::Bar);
  water->setBarChangeRate(Vec2(0, 1));
  water->setMidpoint(Vec2(1, 0));
  water->setPosition(70, 70);
  water->setPercentage(100);
  named("jug")->addChild(water, -1);
}

// ---- the tools ------------------------------------------------------------------------------

bool Pizza_Level2::canPick(const Tool& tool) const {
  if (!isMixer(tool)) return CookingScene::canPick(tool);
  const bool inBowl = named("mixer")->getTag() > 0;
  return inBowl == (tool.number == kMixerInBowl);
}

void Pizza_Level2::layerOverBowl(Node* tool, int toolZ, int frontZ) {
  named("bowlBack")->setLocalZOrder(1);
  for (const char* content : {"doughLayer", "yeastHeap", "saltHeap", "oilHeap"}) named(content)->setLocalZOrder(2);
  tool->setLocalZOrder(toolZ);
  named("bowlFront")->setLocalZOrder(frontZ);
}

void Pizza_Level2::onToolPicked(const Tool& tool) {
  if (isMixer(tool)) layerOverBowl(named("mixer"), 3, 3);
}

void Pizza_Level2::onToolFilled(const Tool& tool) {
  const Spoonful* s = spoonfulOf(tool.number);
  if (!s) return;
  Node* spoon = named("spoon");
  spoon->setTag(s->holdingTag);
  layerOverBowl(spoon, s->spoonZ, s->frontZ);
}

bool Pizza_Level2::inStirArea(Vec2 point) const {
  const Vec2 from = at(kStirAreaFrom), to = at(kStirAreaTo);
  return point.x >= from.x && point.x <= to.x && point.y >= from.y && point.y <= to.y;
}

bool Pizza_Level2::followsFinger(const Tool& tool) const {
  if (tool.number != kMixerInBowl) return true;
  return inStirArea(touchPoint());
}

bool Pizza_Level2::probeHits(const Tool& tool) {
  if (!isMixer(tool)) return CookingScene::probeHits(tool);
  auto* mixer = named<Sprite>("mixer");
  Node* oil = named("oilHeap");
  // The mixer over the bowl sounds, whether or not its beaters reach the dough.
  if (carts::boxesMeet(mixer, oil) && !isSoundCoolingDown()) soapSound(1);
  if (!carts::boxesMeet(named("probe"), oil)) return false;
  if (stepCounter() == kMixerArrives) {
    enterBowl();  // again on every such move until the first stage is reached
    return false;
  }
  for (const Checkpoint& c : kCheckpoints) {
    if (c.step != stepCounter() || c.tag != mixer->getTag()) continue;
    mixer->setPicture("pizza_mixer1.png");
    mixer->setTag(c.tag + 1);
    runAction(act::sequence({act::delay(kStageWait), callDelayTask(c.task)}));
    break;
  }
  return false;
}

void Pizza_Level2::enterBowl() {
  auto* mixer = named<Sprite>("mixer");
  mixer->setPicture("pizza_mixer1.png");
  named("bowlBack")->setLocalZOrder(1);
  named("waveGrid")->setLocalZOrder(2);
  mixer->setLocalZOrder(3);
  named("bowlFront")->setLocalZOrder(4);
  mixer->setTag(1);
  setPickedTool(kMixerInBowl);  // held on as the mixer in the bowl
  hideHint();
  Node* waves = named("waveGrid");
  waves->runAction(act::repeatForever(act::waves3D(10, Size(30, 10), 15, 8)));
  waves->setVisible(true);
  for (const char* content : {"doughLayer", "yeastHeap", "saltHeap", "oilHeap"}) {
    named(content)->runAction(act::fadeTo(1, 0));
  }
  named("doughFrames")->runAction(act::fadeTo(1, 255));
  runAction(act::sequence({act::delay(kStageWait), callDelayTask(7)}));
}

void Pizza_Level2::useTool(const Tool& tool) {
  const Vec2 offStage(float(kOffStageX) * sx(), 480 * sy());
  if (const Tipping* t = tippingOf(tool.number)) {
    Node* pack = named(t->node);
    pack->runAction(act::sequence({
        act::delay(0.5),
        act::rotateTo(0.3, -30),
        callDelaySound(t->cue),
        act::call([this, pack, t] { DelayParticle(t->effect, pack, t->spout); }),
        act::delay(t->pourSeconds),
        t->stopsSound ? callDelaySound(carts::kCueStopEffects) : nullptr,
        act::rotateTo(0.3, 0),
        act::moveTo(0.5, offStage),
        callDelayTask(t->next),
    }));
    Node* flour = named("flourHeap");
    if (tool.number == kFlour) {
      flour->runAction(act::sequence({act::delay(0.9), act::scaleTo(3, minScale())}));
    } else {  // the water turns the flour into dough, and sinks in the jug
      flour->runAction(act::sequence({act::delay(0.9), act::fadeTo(3, 0)}));
      named("doughLayer")->runAction(act::sequence({act::delay(0.9), act::fadeTo(3, 255)}));
      named("waterLevel")->runAction(act::sequence({act::delay(0.8), act::progressFromTo(3, 100, 0)}));
    }
    return;
  }
  const Spoonful* s = spoonfulOf(tool.number);
  if (!s) return;
  Node* spoon = named("spoon");
  spoon->setTag(s->tagAfter);
  named(s->load)->runAction(act::sequence({
      callDelaySound(s->sound),
      act::call([this, spoon, s] { DelayParticle(s->effect, spoon, kSpoonTip); }),
      act::spawn({act::scaleTo(2.5, 0), act::moveTo(2.5, kSpoonTip)}),
  }));
  named(s->heap)->runAction(act::scaleTo(s->heapSeconds, 0.5f * minScale()));
  const Vec2 spoonOut(float(kOffStageX) * sx(), spoon->getPositionY());
  spoon->runAction(act::sequence({
      act::delay(s->leaveAfter),
      tool.number == kOil ? callDelayTask(6) : nullptr,
      act::moveTo(1, spoonOut),
      act::place(at(design(1710, 626))),
      act::delay(0.5),
      callDelayTask(tool.hit.next),
  }));
  for (const char* part : {"smallBowl", "smallBowlFront"}) {
    named(part)->runAction(act::sequence({
        act::delay(s->leaveAfter),
        act::moveTo(1, at(design(float(kOffStageX), 626))),
        act::place(at(kSmallBowlParking)),
    }));
  }
  if (s->emptied) {
    named(s->emptied)->runAction(act::sequence({act::delay(s->refillAfter), act::fadeTo(0.1, 0)}));
    named(s->next)->runAction(act::sequence({act::delay(s->refillAfter), act::show()}));
  }
}

// ---- the script ---------------------------------------------------------------------------

void Pizza_Level2::DelayTask(int n) {
  for (const BowlVisit& visit : kVisits) {
    if (visit.task != n) continue;
    named<Sprite>("smallBowl")->setPicture(visit.bowl);
    named<Sprite>("smallBowlFront")->setPicture(visit.front);
    runEntrance({"smallBowl", kStation, 0, kSpoonWaiting, "smallBowlFront", kStation});
    Node* spoon = named("spoon");
    spoon->runAction(act::moveTo(1, at(kSpoonHome)));
    named("smallBowl")->setLocalZOrder(0);
    named("smallBowlFront")->setLocalZOrder(0);
    spoon->setLocalZOrder(visit.spoonZ);
    return;
  }
  if (n >= 7 && n <= 11) {
    setStepCounter(10 + (n - 7));
    named<Sprite>("doughFrames")->setPicture(kDoughFrames[n - 7]);
  }
  switch (n) {
    case 1:
      runEntrance({"jug", kStation, 0, kStationHint});
      break;
    case 5:
      named("mixer")->runAction(act::sequence({act::moveTo(1, at(kMixerHome)), callPointHint(kMixerHint)}));
      TouchStatus(true);
      break;
    case 6:
      if (Node* stream = named("oilStream")) stream->setVisible(false);
      break;
    case 11: {
      auto* mixer = named<Sprite>("mixer");
      mixer->setPicture("pizza_mixer.png");
      named("waveGrid")->stopAllActions();  // the waves stop; the dough stays shown
      hideHint();
      setPickedTool(-1);  // dropped where it is, before touch goes off
      TouchStatus(false);
      mixer->runAction(act::sequence({act::moveTo(1, at(design(1500, 500))), callDelayTask(15)}));
      break;
    }
    case 15:
      runCompletion();
      break;
    default:
      break;
  }
}

void Pizza_Level2::checkSchedule() {
  CookingScene::checkSchedule();
  Node* mixer = named("mixer");
  if (mixer->getTag() != 1) return;
  // Right after its entry the mixer is pulled back inside the bowl.
  const Vec2 low = at(kStirAreaFrom), high = at(kStirAreaTo);
  Vec2 p = mixer->getPosition();
  if (p.x < low.x) p.x = at(work(433, 0)).x;
  if (p.x > high.x) p.x = at(work(674, 0)).x;
  if (p.y < low.y) p.y = 365 * sy();
  if (p.y > high.y) p.y = 549 * sy();
  mixer->setPosition(p);
}
