#include "carts/funnel_cake/FunnelCake_Level2.h"

#include <string_view>

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/funnel_cake/FunnelCakeCart.h"
#include "platform/core/Action.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"

using namespace platform;
using funnel_cake::row;

namespace {

// Tool numbers (the picked-tool values).
enum ToolNumber { kFlour = 1, kSoda, kSalt, kSugar, kEgg1, kEgg2, kMilk, kMixer };

// The step counter: 0 to 3 the powders, 4 the eggs, 5 the milk, 6 the mixer, 7 done.
constexpr int kEggsStep = 4;
constexpr int kMilkStep = 5;
constexpr int kMixerStep = 6;
constexpr int kDone = 7;

// Named places. Bowl places keep their shape about the design's middle (work()).
constexpr Pos kToolHint = design(650, 585);      // upright over a tool that waits
constexpr Pos kEggHint = design(810, 585);       // upright over the egg plate
constexpr Pos kMixerHome = work(870, 430);
constexpr Pos kMixerHint = work(910, 330);       // upright over the waiting mixer
constexpr Pos kMixerInBowl = work(512, 450);     // where it drops into the bowl
constexpr Pos kMixerBowlHome = work(520, 480);   // where it goes back to, let go in the bowl
constexpr Pos kMixerBowlHint = work(412, 500);   // turned over beside it
constexpr Pos kPowderIntoBowl = near("bowlBack", -40, 120);
constexpr Pos kIntoBowl = near("bowlBack", -40, 90);
constexpr Pos kTrayLeft = work(655, 645), kTrayRight = work(755, 645);
// The stirring box: the mixer in the bowl follows the finger only inside it (its y limits
// are in the min scale, its x in the bowl's places).
constexpr float kBoxLeft = 410, kBoxRight = 665, kBoxBottom = 320, kBoxTop = 495;
constexpr double kStirCooldown = 0.5;

const carts::SpriteRow kSprites[] = {
    detector("stirTarget", "detectDiff.png", work(520, 335)),
    // name          picture                    parent   place             scale                  z   shown (anchor, rotation, opacity)
    {"pourTarget",   "detect_hotizontal.png",   nullptr, work(515, 485),   screenScaled(2, 1.5f), 11, true, {0.5f, 0.5f}, 0, 0},
    detector("probe", "detectSpr_img.png", design(502, 3940)),
    {"bowlBack",     "funnel_cake_bowl_1.png",  nullptr, work(512, 300),   minScaled()},
    // What goes into the bowl, in the bowl's own picture: each heap grows from nothing.
    {"bowlFlour",    "funnel_cake_flour.png",   "bowlBack", local(209, 187), fixedScale(0)},
    {"bowlSoda",     "funnel_cake_soda.png",    "bowlBack", local(154, 205), fixedScale(0)},
    {"bowlSalt",     "funnel_cake_salt.png",    "bowlBack", local(206, 251), fixedScale(0)},
    {"bowlSugar",    "funnel_cake_suger2.png",  "bowlBack", local(261, 166), fixedScale(0)},
    {"eggA",         "corndog_screen2_egg_ani2.png", "bowlBack", local(236, 321), fixedScale(0.85f), 0, false},
    {"eggB",         "corndog_screen2_egg_ani2.png", "bowlBack", local(148, 281), fixedScale(0.85f), 0, false},
    {"bowlMilk",     "funnel_cake_milk.png",    "bowlBack", local(214, 173), fixedScale(0)},
    grid("batterGrid", "bowlBack"),
    {"batter",       "funnel_cake_flour1.png",  "batterGrid", local(198, 192), {}, 0, true, {0.5f, 0.5f}, 0, 0},
    // The tools wait off the screen to the right; their tags mark them used. The mixer lies
    // between the bowl's back and front.                                                   (anchor, rotation, opacity, tag)
    {"mixer",        "pizza_mixer.png",         nullptr, design(1500, 384), minScaled(),      0, true, {0.5f, 0.5f}, 0, 255, 0},
    {"bowlFront",    "funnel_cake_bowl_2.png",  nullptr, work(512, 300),   minScaled()},
    {"flour",        "funnel_cake_flour_1.png", nullptr, design(1200, 626), minScaled(0.8f), 0, true, {0.5f, 0.5f}, 0, 255, 0},
    {"soda",         "funnel_cake_soda1.png",   nullptr, design(1200, 620), minScaled(),      0, true, {0.5f, 0.5f}, 0, 255, 0},
    {"sodaInside",   "funnel_cake_soda2.png",   "soda",  contentCentre("soda")},
    {"sodaFront",    "funnel_cake_soda3.png",   "soda",  contentCentre("soda")},
    {"salt",         "funnel_cake_salt1.png",   nullptr, design(1200, 620), minScaled(),      0, true, {0.5f, 0.5f}, 0, 255, 0},
    {"sugar",        "funnel_cake_suger1.png",  nullptr, design(1200, 626), minScaled(),      0, true, {0.5f, 0.5f}, 0, 255, 0},
    {"sugarInside",  "funnel_cake_suger2.png",  "sugar", contentCentre("sugar")},
    {"sugarFront",   "funnel_cake_suger3.png",  "sugar", contentCentre("sugar"), {},          15},
    {"eggPlate",     "funnel_cake_egg1.png",    nullptr, design(1200, 625), minScaled()},
    {"egg1",         "corndog_screen2_egg.png", nullptr, design(1155, 645), minScaled(),      0, true, {0.5f, 0.5f}, 0, 255, 0},
    {"egg2",         "corndog_screen2_egg.png", nullptr, design(1255, 645), minScaled(),      0, true, {0.5f, 0.5f}, 0, 255, 0},
    {"milk",         "funnel_cake_milk_2.png",  nullptr, design(1200, 626), minScaled(),      0, true, {0.5f, 0.5f}, 0, 255, 0},
};

// A tool that pours (or is shaken) over the bowl: waiting with the hint upright over it,
// held with the hint turned over into the bowl, used once it meets the pour target.
constexpr Tool pourer(const char* node, int step, int number, Pos home, Pos held, int tick, const char* lifted) {
  return {node, step, number, home, nullptr, {}, {}, "pourTarget", {kToolHint, held, carts::kHintUpright},
          {kPraise, kNoPlace, step + 1, tick}, lifted};
}
constexpr Tool egg(const char* node, int number, Pos tray) {
  return {node, kEggsStep, number, tray, nullptr, {}, {}, "pourTarget", {kEggHint, kIntoBowl, carts::kHintUpright},
          {kPraise}};
}

// Rows are tried in this order and the first that holds the touch is picked: egg 2 before
// egg 1, so that a touch on both takes egg 2. The mixer's two rows: beside the bowl (its
// tip dropping it into the bowl, silently) and in the bowl (stirring, never a hit).
const Tool kTools[] = {
    pourer("flour", 0, kFlour, design(530, 625), kPowderIntoBowl, row(1), nullptr),
    pourer("soda", 1, kSoda, design(540, 630), kPowderIntoBowl, row(6), "funnel_cake_soda4.png"),
    pourer("salt", 2, kSalt, design(540, 630), kPowderIntoBowl, row(4), "funnel_cake_salt2.png"),
    pourer("sugar", 3, kSugar, design(540, 630), kPowderIntoBowl, row(7), "funnel_cake_suger4.png"),
    egg("egg2", kEgg2, kTrayRight),
    egg("egg1", kEgg1, kTrayLeft),
    // The milk rests 5 above where it came in, and keeps its held picture when let go.
    pourer("milk", kMilkStep, kMilk, design(540, 630), kIntoBowl, row(2), "funnel_cake_milk_1.png"),
    {"mixer", kMixerStep, kMixer, kMixerHome, nullptr, {}, offset(-75, -100), "bowlBack",
     {kMixerHint, kIntoBowl, carts::kHintUpright}, {nullptr}},
    {"mixer", kMixerStep, kMixer, kMixerBowlHome, nullptr, {}, offset(-75, -100), "stirTarget",
     {kMixerBowlHint, kIntoBowl}, {nullptr}},
};

// Arrivals after a use: silent, the hint upright, touch on.
constexpr carts::Entrance arrival(const char* node, Pos home, double wait, Pos hint = kToolHint,
                                  const char* alongside = nullptr, Pos alongsideTo = kNoPlace) {
  return {.node = node, .home = home, .wait = wait, .hint = hint, .alongside = alongside, .alongsideTo = alongsideTo,
          .cue = kNone, .hintTurn = carts::kHintUpright};
}

// How each pouring tool is used: its pour spot and angle, its stream (DelayParticle at a
// point of the tool) and time, the heap that grows in the bowl, and the next tool's arrival
// counted from the use.
struct Pour {
  int tool;
  const char* node;
  Pos spot;
  float angle;
  int effect;
  Vec2 stream;
  double seconds;
  bool shaken;  // two jumps in the first second, then the rest of its time
  const char* heap;
  double heapSeconds;
  carts::Entrance next;
};
const Pour kPours[] = {
    {kFlour, "flour", work(695, 578), -70, 5, {10, 265}, 3, false, "bowlFlour", 3, arrival("soda", design(540, 630), 5)},
    {kSoda, "soda", work(600, 550), -70, 6, {30, 185}, 2, false, "bowlSoda", 1.5, arrival("salt", design(540, 630), 4)},
    {kSalt, "salt", work(620, 600), -110, 7, {30, 125}, 1, true, "bowlSalt", 1.5, arrival("sugar", design(540, 630), 4)},
    {kSugar, "sugar", work(690, 580), -70, 6, {5, 115}, 2, false, "bowlSugar", 1.5,
     arrival("eggPlate", work(700, 625), 4, kEggHint, "egg1", kTrayLeft)},
    {kMilk, "milk", work(675, 525), -50, 8, {-13, 163}, 2, false, "bowlMilk", 1.5,
     arrival("mixer", kMixerHome, 2.5, kMixerHint)},
};
constexpr double kHeapsGrowAfter = 0.8;

// Each egg: knocked on the rim, emptied over the bowl, opened in it.
struct Egg {
  int tool;
  const char* node;
  Pos knock;
  Pos overBowl;
  int crackTask;
  int openTask;
  const char* inBowl;
};
const Egg kEggs[] = {
    {kEgg1, "egg1", work(354, 380), work(550, 465), 2, 3, "eggA"},
    {kEgg2, "egg2", work(728, 391), work(462, 424), 4, 5, "eggB"},
};
constexpr const char* kCrackedEgg = "corndog_screen2_egg_1.png";
constexpr const char* kOpeningEgg[] = {"corndog_screen2_egg_ani2.png", "corndog_screen2_egg_ani3.png",
                                       "corndog_screen2_egg_ani4.png"};
constexpr int kEggCue = 4;

// The heaps the batter takes the place of, and its pictures at stirs 3 to 6 and 7.
constexpr const char* kHeaps[] = {"bowlFlour", "bowlSoda", "bowlSalt", "bowlSugar", "eggA", "eggB", "bowlMilk"};
constexpr const char* kBatterPictures[] = {"funnel_cake_flour2.png", "funnel_cake_flour3.png", "funnel_cake_flour4.png",
                                           "funnel_cake_flour5.png"};
constexpr int kStirsToBatter = 7;

const carts::SceneCue kCues[] = {{kEggCue, "egg.mp3"}};

// The pour streams: on the pouring tool, drawn above the scene, hidden after their time.
const carts::SceneEffect kEffects[] = {
    {.code = 5, .particles = "pourFlour.plist", .sound = "add_powder.mp3", .rotation = 70, .hideAfter = 3},
    {.code = 6, .particles = "Color_Particle.plist", .sound = "add_powder.mp3", .rotation = 70, .hideAfter = 2},
    {.code = 7, .particles = "sw_salt_d1.plist", .sound = "add_powder.mp3", .scale = {-1, 1}, .rotation = 110,
     .hideAfter = 2},
    {.code = 8, .particles = "milk (2).plist", .sound = "pour1.mp3", .rotation = 50, .hideAfter = 2},
};

const carts::TouchLog kTouchLogs[] = {{"node_Bowl1", "bowlBack", false}};

const carts::SceneParameters kParameters = {
    .backdrop = funnel_cake::kCartBackdrop,
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onFunnelCake_Level3,
    .notes = funnel_cake::notesSheet(funnel_cake::kNoRows),
    .hintWaitAfterReturn = 0,
    .cooldown = {"stir_1.mp3", 2.14},
    .sprites = kSprites,
    .opening = {.node = "flour", .home = design(530, 625), .wait = 0.5, .hint = kToolHint,
                .cue = carts::kCueToolEnters, .hintTurn = carts::kHintUpright},
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

bool isStirring(const Tool& tool) { return tool.target && std::string_view(tool.target) == "stirTarget"; }

}  // namespace

FunnelCake_Level2::FunnelCake_Level2() : CookingScene(kParameters) {}

// ---- the tools ------------------------------------------------------------------------------

bool FunnelCake_Level2::canPick(const Tool& tool) const {
  if (!CookingScene::canPick(tool)) return false;
  if (tool.number != kMixer) return true;
  const bool inBowl = named("mixer")->getTag() == 1;
  return inBowl == isStirring(tool);
}

bool FunnelCake_Level2::inStirringBox(Vec2 point) const {
  const float left = at(work(kBoxLeft, 0)).x, right = at(work(kBoxRight, 0)).x;
  return point.x >= left && point.x <= right && point.y >= kBoxBottom * minScale() && point.y <= kBoxTop * minScale();
}

bool FunnelCake_Level2::followsFinger(const Tool& tool) const {
  return !isStirring(tool) || inStirringBox(touchPoint());
}

bool FunnelCake_Level2::probeHits(const Tool& tool) {
  if (isStirring(tool)) {
    // A stir on every move whose tip lies over the bowl's middle, once the last one's half
    // second on the backdrop is over; the drag goes on.
    if (carts::boxesMeet(named("probe"), named("stirTarget")) && backdrop()->getNumberOfRunningActions() == 0) stir();
    return false;
  }
  // Each tool is used once.
  return named(tool.node)->getTag() == 0 && CookingScene::probeHits(tool);
}

void FunnelCake_Level2::useTool(const Tool& tool) {
  if (tool.number == kEgg1 || tool.number == kEgg2) {
    crack(tool);
  } else if (tool.number == kMixer) {
    // Into the bowl; from there it is taken again to stir.
    auto* mixer = named<Sprite>("mixer");
    mixer->setTag(1);
    mixer->setPicture("pizza_mixer1.png");
    mixer->runAction(act::sequence({act::moveTo(0.5, placeFor(mixer, kMixerInBowl)), callTouchStatus(true)}));
  } else {
    pour(tool);
  }
}

void FunnelCake_Level2::pour(const Tool& tool) {
  const Pour* p = nullptr;
  for (const Pour& row : kPours) {
    if (row.tool == tool.number) p = &row;
  }
  if (!p) return;
  Node* pourer = named(p->node);
  pourer->setTag(1);
  const Vec2 out(1500 * sx(), pourer->getPositionY());  // at the height it met the bowl
  pourer->runAction(act::sequence({
      act::moveTo(0.25, placeFor(pourer, p->spot)),
      act::rotateTo(0.5, p->angle),
      act::call([this, pourer, p] { DelayParticle(p->effect, pourer, p->stream); }),
      p->shaken ? act::jumpBy(1, Vec2(0, 0), 30 * sy(), 2) : nullptr,
      act::delay(p->seconds),
      act::rotateTo(0.25, 0),
      act::moveTo(0.5, out),
  }));
  named(p->heap)->runAction(act::sequence({act::delay(kHeapsGrowAfter), act::scaleTo(p->heapSeconds, 1)}));
  if (tool.number == kSoda) {
    named("sodaInside")->runAction(act::sequence({act::delay(0.8), act::moveBy(1.5, Vec2(0, -25))}));
  }
  if (tool.number == kSugar) {
    named("sugarInside")->runAction(act::sequence({act::delay(0.8), act::scaleTo(1.5, 0.65f)}));
    // The second egg comes on the plate too.
    Node* second = named("egg2");
    second->runAction(act::sequence({act::delay(p->next.wait), act::moveTo(1, placeFor(second, kTrayRight))}));
  }
  runEntrance(p->next);
}

void FunnelCake_Level2::crack(const Tool& tool) {
  const Egg& e = kEggs[tool.number == kEgg1 ? 0 : 1];
  Node* shell = named(e.node);
  shell->setTag(1);
  shell->runAction(act::sequence({
      act::moveTo(0.5, placeFor(shell, e.knock)),
      act::jumpBy(1, Vec2(0, 0), 25 * sy(), 1),
      callDelaySound(kEggCue),
      callDelayTask(e.crackTask),
      act::moveTo(0.5, placeFor(shell, e.overBowl)),
      act::hide(),
      callDelayTask(e.openTask),
  }));
  if (++eggs_ < 2) {
    runAction(act::sequence({act::delay(4), callTouchStatus(true)}));
    return;
  }
  setStepCounter(kMilkStep);
  showTick(row(3));
  Node* plate = named("eggPlate");
  plate->runAction(act::sequence({act::delay(3), act::moveTo(1, placeFor(plate, design(1200, 625)))}));
  runEntrance(arrival("milk", design(540, 625), 4));
}

void FunnelCake_Level2::onToolReleased(const Tool& tool) {
  if (tool.number == kMilk) named<Sprite>("milk")->setPicture("funnel_cake_milk_1.png");
  if (isStirring(tool)) {
    named<Sprite>("mixer")->setPicture("pizza_mixer.png");
    named("batterGrid")->stopAllActions();  // the batter's waves stop until the next stir
  }
}

// ---- the stirring -------------------------------------------------------------------------

void FunnelCake_Level2::stir() {
  Node* grid = named("batterGrid");
  grid->runAction(act::waves3D(60, Size(50, 30), 50, 20));
  hideHint();
  auto* mixer = named<Sprite>("mixer");
  mixer->setPicture("pizza_mixer1.png");
  if (!isSoundCoolingDown()) soapSound(1);
  backdrop()->runAction(act::delay(kStirCooldown));
  ++stirs_;
  FC_LOG("count is %d", stirs_);
  auto* batter = named<Sprite>("batter");
  if (stirs_ == 2) {
    batter->runAction(act::fadeTo(0.5, 255));
    for (const char* heap : kHeaps) named(heap)->runAction(act::fadeTo(0.5, 0));
  } else if (stirs_ > 2 && stirs_ < kStirsToBatter) {
    batter->setPicture(kBatterPictures[stirs_ - 3]);
  } else if (stirs_ == kStirsToBatter) {
    grid->stopAllActions();
    batter->setPicture("funnel_cake_flour6.png");
    onFeedBackSound();
    setStepCounter(kDone);
    setPickedTool(-1);  // dropped, before touch goes off
    TouchStatus(false);
    DelaySound(carts::kCueStopEffects);
    DelayParticle(carts::kEffectSparkle, batter, carts::centreOf(batter));
    mixer->setPicture("pizza_mixer.png");
    mixer->runAction(act::sequence({
        act::moveTo(0.5, Vec2(mixer->getPositionX(), 480 * sy())),
        act::delay(0.2),
        act::moveTo(1, at(design(1500, 480))),
        callDelayTask(15),
    }));
  }
}

// ---- the script ---------------------------------------------------------------------------

void FunnelCake_Level2::DelayTask(int n) {
  for (const Egg& e : kEggs) {
    if (n == e.crackTask) named<Sprite>(e.node)->setPicture(kCrackedEgg);
    if (n == e.openTask) {
      auto* opened = named<Sprite>(e.inBowl);
      opened->setVisible(true);
      opened->runAction(act::scaleTo(1, 1));
      runPictures(opened, kOpeningEgg, 0.25);
    }
  }
  if (n == 15) runCompletion();
}
