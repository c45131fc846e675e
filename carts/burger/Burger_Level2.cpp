#include "carts/burger/Burger_Level2.h"

#include "app/ScreenManager.h"
#include "carts/burger/BurgerNotes.h"
#include "carts/frame/ScenePage.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

// Tool numbers: the step plus one.
enum ToolNumber { kBeef = 1, kEgg, kGarlic, kMilk, kOnion, kPepper, kSalt, kSauce };

// Named places.
constexpr Pos kCarrierHome = design(500, 626);
constexpr Pos kMilkHome = design(500, 635);
constexpr Pos kPepperHome = design(680, 630);
constexpr Pos kSaltHome = design(675, 610);
constexpr Pos kSauceHome = design(680, 550);
constexpr Pos kParking = design(1200, 626);
constexpr Pos kWaitingHint{460, 716, Unit::Sx, Unit::Min};
constexpr Pos kPanHint = near("pan", -40, 90);
constexpr Pos kPlateHint = near("plate", -40, 90);
constexpr Pos kPanTargetAt = work(520, 420);
constexpr Pos kPanTargetForEgg = work(520, 460);

constexpr double kExitSeconds = 0.5;
constexpr Vec2 kMiddle{0.5f, 0.5f};

const carts::SpriteRow kSprites[] = {
    detector("bowlTarget", "detectDiff.png", design(500, 626)),
    detector("panTarget", "detect_hotizontal.png", kPanTargetAt),
    detector("probe", "detectSpr_img.png", design(502, 3940)),
    // name        picture                              parent         place                  scale             z  shown
    {"pan",        "burger_screen2_nonstick_dish.png",  nullptr,       work(512, 317),        minScaled()},
    {"panBeef",    "burger_screen2_beef.png",           "pan",         local(196.5f, 196.5f), {},               0, false},
    // (anchor, rotation, opacity)
    {"panEgg",     "burger_screen2_egg.png",            "pan",         local(200, 280),       fixedScale(0.8f), 0, false, kMiddle, 0, 155},
    {"panGarlic",  "burger_screen2_garlic_dish.png",    "pan",         local(154, 235),       fixedScale(0)},
    {"panMilk",    "burger_screen2_milk_dish.png",      "pan",         local(225, 260),       fixedScale(0)},
    {"panOnion",   "burger_screen2_onion_dish.png",     "pan",         local(200, 270),       fixedScale(0)},
    {"panPepper",  "burger_screen2_pepper_dish.png",    "pan",         local(204, 202),       fixedScale(0)},
    {"panSalt",    "burger_screen2_salt_dish.png",      "pan",         local(235, 169),       fixedScale(0)},
    {"panSauce",   "burger_screen2_sauce_dish.png",     "pan",         local(212, 126),       fixedScale(0)},
    {"plate",      "burger_screen2_beef_plate.png",     nullptr,       kParking,              minScaled()},
    {"plateBeef",  "burger_screen2_beef.png",           "plate",       local(90, 90),         fixedScale(0.5f)},
    {"eggBowl",    "burger_screen2_egg_bowl1.png",      "plate",       local(112, 110),       {},               0, false},
    {"bowlGarlic", "burger_screen2_garlic.png",         "plate",       local(90, 90),         {},               0, false},
    {"bowlOnion",  "burger_screen2_onion.png",          "plate",       local(90, 90),         {},               0, false},
    {"bowlPepper", "burger_screen2_pepper.png",         "plate",       local(90, 90),         {},               0, false},
    {"pepperSpoon", "burger_screen2_pepper_spoon.png",  nullptr,       design(1200, 620),     minScaled()},
    {"pepperLoad", "burger_screen2_pepper_spoon1.png",  "pepperSpoon", local(75, 63),         {},               0, false},
    {"bowlSalt",   "burger_screen2_salt.png",           "plate",       local(84, 85),         {},               0, false},
    {"saltSpoon",  "burger_screen2_salt_spoon.png",     nullptr,       design(1200, 620),     minScaled()},
    {"saltLoad",   "burger_screen2_salt_spoon1.png",    "saltSpoon",   local(88.5f, 40.5f),   {},               0, false},
    {"bowlSauce",  "burger_screen2_sauce.png",          "plate",       local(90, 73),         {},               0, false},
    {"sauceSpoon", "burger_screen2_sauce_spoon.png",    nullptr,       design(1200, 626),     minScaled()},
    {"sauceLoad",  "burger_screen2_sauce_spoon1.png",   "sauceSpoon",  local(89, 105),        {},               0, false},
    {"sauceDrip",  "burger_screen2_sauce_spoon2.png",   "sauceSpoon",  local(89, 105),        {},               0, false},
    {"milkJug",    "burger_screen2_milk.png",           nullptr,       design(1200, 626),     minScaled()},
    {"pouringJug", "burger_screen2_milk1.png",          nullptr,       design(650, 490),      minScaled(),      0, false},
    {"milkStream", "burger_screen2_milk3.png",          "pouringJug",  local(108, 136),       {},               0, false},
    {"jugMilk",    "burger_screen2_milk2.png",          "pouringJug",  local(108, 136)},
};

// A spoon is filled at the bowl (its load shows, the bowl's content shrinks) before it
// empties over the pan; while empty the hint shows the plate, once full the pan.
constexpr carts::Source spoonSource(const char* load, const char* bowl) {
  return {"bowlTarget", load, bowl, 0.8f, kPraise, {kWaitingHint, kPlateHint}};
}

const Tool kTools[] = {
    // node         step no.      home          drag     drag offset        probe offset        target
    {"plate",       0, kBeef,   kCarrierHome, nullptr, {},                {},                 "panTarget",
     // hints: waiting, held     hit: sound, use at, counter, tick, next   lifted picture
     {kWaitingHint, kPanHint},   {kPraise, work(520, 450), 1, 1, 2},       "burger_screen2_beef_plate1.png"},
    {"eggBowl",     1, kEgg,    local(112, 110), nullptr, {},             {},                 "panTarget",
     {kWaitingHint, kNoPlace},   {"egg.mp3", kNoPlace, 2, 6, 3}},
    {"plate",       2, kGarlic, kCarrierHome, nullptr, {},                {},                 "panTarget",
     {kWaitingHint, kPanHint},   {kPraise, work(635, 465), 3, 3, 4},       "burger_screen2_garlic_bowl1.png"},
    {"milkJug",     3, kMilk,   kMilkHome,    nullptr, {},                {},                 "panTarget",
     {kWaitingHint, kPanHint},   {kPraise, kNoPlace, kNone, kNone, 5}},
    {"plate",       4, kOnion,  kCarrierHome, nullptr, {},                {},                 "panTarget",
     {kWaitingHint, kPanHint},   {kPraise, work(640, 495), 5, 2, 7},       "burger_screen2_onion_bowl1.png"},
    //                                                                                    release  source
    {"pepperSpoon", 5, kPepper, kPepperHome,  nullptr, offset(-70, -60),  offset(-120, -40),  "panTarget",
     {kPanHint, kPanHint},       {kPraise, work(590, 515), 6, 4, 8},       nullptr, {}, spoonSource("pepperLoad", "bowlPepper")},
    {"saltSpoon",   6, kSalt,   kSaltHome,    nullptr, offset(-85, 0),    offset(-147, -25),  "panTarget",
     {kPanHint, kPanHint},       {kPraise, work(600, 500), 7, 5, 9},       nullptr, {}, spoonSource("saltLoad", "bowlSalt")},
    {"sauceSpoon",  7, kSauce,  kSauceHome,   nullptr, offset(-85, -60),  offset(-135, 0),    "panTarget",
     {kPanHint, kPanHint},       {kPraise, work(580, 365), 8, 8, 15},      nullptr, {}, spoonSource("sauceLoad", "bowlSauce")},
};

// The scene's own effects: the ingredients poured from the plate and the spoons.
constexpr const char* kPowder = "add_powder.mp3";
const carts::SceneEffect kEffects[] = {
    {.code = 5, .particles = "garlic.plist", .sound = kPowder, .parent = "plate", .at = local(5, 80)},
    // The onion bits borrow the texture of a picture that is never shown.
    {.code = 6, .particles = "banana.plist", .sound = kPowder, .parent = "plate", .at = local(5, 25),
     .texture = "onions3.png"},
    {.code = 7, .particles = "pepper.plist", .sound = kPowder, .parent = "pepperSpoon", .at = local(5, 10),
     .scale = {1, 0.5f}, .rotation = 35, .hideAfter = 2.5},
    {.code = 8, .particles = "salt.plist", .sound = kPowder, .parent = "saltSpoon", .at = local(5, 15),
     .scale = {0.9f, 0.8f}, .rotation = 20},
};

// What goes from the plate or a spoon into the pan: the content shrinks to nothing while it
// moves to a point of its carrier (after its effect and a wait), the pan's content grows to
// its scale, then the plate (and the spoon with it) slides out.
struct Pour {
  int tool;
  const char* from;
  int effect;
  double wait;
  double seconds;
  Vec2 to;
  const char* into;
  float fullScale;
  double growSeconds;
  const char* spoon;
  double leaveAfter;
};
const Pour kPours[] = {
    // tool   content       effect wait  s    to          pan content  scale  s    spoon          leaves
    {kGarlic, "bowlGarlic", 5,     0,    2.5, {20, 60},   "panGarlic", 1,     2.5, nullptr,       3},
    {kOnion,  "bowlOnion",  6,     0,    2.7, {20, 40},   "panOnion",  0.75f, 2.5, nullptr,       3},
    {kPepper, "pepperLoad", 7,     0.3,  2,   {5, 10},    "panPepper", 0.75f, 2,   "pepperSpoon", 2.5},
    {kSalt,   "saltLoad",   8,     0.3,  2,   {5, 3},     "panSalt",   0.75f, 2.5, "saltSpoon",   2.5},
    // The sauce drips from its spoon for 2 s meanwhile.
    {kSauce,  "sauceLoad",  kNone, 0,    2,   {45, 135},  "panSauce",  1,     2,   "sauceSpoon",  2.5},
};

// The plate's later visits: its picture for the next ingredient, the bowl it carries, the
// bowl of the one before it that goes, and the spoon that comes alongside.
struct CarrierVisit {
  int task;
  const char* picture;
  const char* content;
  const char* gone = nullptr;
  const char* spoon = nullptr;
  Pos spoonHome = kNoPlace;
};
const CarrierVisit kVisits[] = {
    {2, "burger_screen2_egg_bowl.png", "eggBowl"},
    {3, "burger_screen2_garlic_bowl.png", "bowlGarlic"},
    {6, "burger_screen2_onion_bowl.png", "bowlOnion"},
    {7, "burger_screen2_pepper_bowl.png", "bowlPepper", nullptr, "pepperSpoon", kPepperHome},
    {8, "burger_screen2_salt_bowl.png", "bowlSalt", "bowlPepper", "saltSpoon", kSaltHome},
    {9, "burger_screen2_sauce_bowl.png", "bowlSauce", "bowlSalt", "sauceSpoon", kSauceHome},
};

const carts::SceneParameters kParameters = {
    .backdrop = "burger_screen2_bg.png",
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onBurger_Level3,
    .notes = burger::notesSheet(0),
    .sprites = kSprites,
    .opening = {"plate", kCarrierHome, 0.5, kPlateHint},
    .tools = kTools,
    .effects = kEffects,
};

}  // namespace

Burger_Level2::Burger_Level2() : CookingScene(kParameters) {}

// ---- the tools ------------------------------------------------------------------------------

void Burger_Level2::onToolPicked(const Tool& tool) {
  switch (tool.number) {
    case kEgg:  // a half-transparent egg shows where it will land
      named("panEgg")->setVisible(true);
      placeNode(named("panTarget"), kPanTargetForEgg);
      break;
    case kGarlic:
      placeNode(named("panTarget"), kPanTargetAt);
      break;
    default:
      break;
  }
}

void Burger_Level2::slideOut(const char* node, double wait, float y) {
  named(node)->runAction(act::sequence({act::delay(wait), act::moveTo(kExitSeconds, Vec2(-300 * sx(), y))}));
}

void Burger_Level2::leaveCarrier(double wait, int next) {
  // The height is taken now, when the hit starts: later moves do not change it.
  Node* plate = named("plate");
  const Vec2 exit(-300 * sx(), plate->getPositionY());
  plate->runAction(act::sequence(
      {act::delay(wait), act::moveTo(kExitSeconds, exit), act::place(at(kParking)), callDelayTask(next)}));
}

void Burger_Level2::useTool(const Tool& tool) {
  const int next = tool.hit.next;
  for (const Pour& pour : kPours) {
    if (pour.tool != tool.number) continue;
    // The spoons leave at the height the plate has now.
    const float plateY = named("plate")->getPositionY();
    if (tool.number == kSauce) named("sauceDrip")->runAction(act::sequence({act::show(), act::delay(2), act::hide()}));
    named(pour.from)->runAction(act::sequence({
        pour.effect != kNone ? act::call([this, pour] { DelayParticle(pour.effect, nullptr, Vec2()); }) : nullptr,
        pour.wait > 0 ? act::delay(pour.wait) : nullptr,
        act::spawn({act::scaleTo(pour.seconds, 0), act::moveTo(pour.seconds, pour.to)}),
    }));
    named(pour.into)->runAction(act::scaleTo(pour.growSeconds, pour.fullScale));
    if (pour.spoon) slideOut(pour.spoon, pour.leaveAfter, plateY);
    leaveCarrier(pour.leaveAfter, next);
    return;
  }
  switch (tool.number) {
    case kBeef:
      named("plate")->runAction(act::moveTo(0.7, at(work(470, 470))));
      named("plateBeef")->runAction(act::sequence(
          {act::spawn({act::moveBy(0.7, Vec2(0, -50)), act::rotateTo(0.7, 40)}), act::hide()}));
      named("panBeef")->runAction(act::sequence({act::delay(0.7), act::show()}));
      leaveCarrier(1, next);
      break;
    case kEgg: {
      named("eggBowl")->setVisible(false);
      Node* egg = named("panEgg");
      egg->setOpacity(255);
      egg->runAction(act::animate(
          {"burger_screen2_egg1.png", "burger_screen2_egg2.png", "burger_screen2_egg3.png"}, 0.4f));
      egg->runAction(act::sequence({act::delay(0.7), act::moveTo(0.2, Vec2(200, 250))}));
      leaveCarrier(1.5, next);
      break;
    }
    case kMilk:
      named("milkJug")->setVisible(false);
      named("pouringJug")->setVisible(true);
      named("pouringJug")->runAction(act::sequence(
          {act::delay(0.5), act::call([this] { named("milkStream")->setVisible(true); }), callDelayTask(next)}));
      break;
    default:
      break;
  }
}

void Burger_Level2::onToolReleased(const Tool& tool) {
  // The egg's preview goes; the pan target stays where the egg put it.
  if (tool.number == kEgg) named("panEgg")->setVisible(false);
}

// ---- the script ---------------------------------------------------------------------------

void Burger_Level2::DelayTask(int n) {
  for (const CarrierVisit& visit : kVisits) {
    if (visit.task != n) continue;
    if (visit.gone) named(visit.gone)->setVisible(false);
    named<Sprite>("plate")->setPicture(visit.picture);
    runEntrance({"plate", kCarrierHome, 0, kPlateHint, visit.spoon, visit.spoonHome});
    named(visit.content)->setVisible(true);
    return;
  }
  switch (n) {
    case 4:  // the milk comes in its own jug
      runEntrance({"milkJug", kMilkHome, 0, kWaitingHint});
      break;
    case 5: {  // the pour
      // Four stream pictures of 0.2 s, three times over: the stream runs for 2.4 s.
      named("milkStream")->runAction(act::sequence({
          act::animate({"burger_screen2_milk3.png", "burger_screen2_milk4.png", "burger_screen2_milk5.png",
                        "burger_screen2_milk6.png"},
                       0.2f, 3),
          act::hide(),
      }));
      named("jugMilk")->runAction(act::spawn({act::scaleTo(2.5, 0), act::moveTo(2.5, Vec2(50, 100))}));
      slideOut("pouringJug", 3, named("pouringJug")->getPositionY());
      setStepCounter(4);
      named("panMilk")->runAction(act::sequence({
          act::spawn({act::scaleTo(2.4, 1), act::moveTo(2.4, Vec2(254, 252))}),
          act::delay(0.5),
          callDelayTask(6),
      }));
      showTick(7);
      break;
    }
    case 15:
      runCompletion();
      break;
    default:
      break;
  }
}
