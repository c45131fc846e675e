/*
 * Assembles the hot dog in a fixed order: the sausage goes into the bun, one bowl pours three
 * toppings, and a bottle draws the mayonnaise by itself. The step counter opens one tool at a
 * time, and each step's action chain brings in the next tool and its hint. The drawing is a trick
 * of layers: a cover painted like the dish without mayonnaise hides the finished picture, and a
 * dot moving with the bottle clears it. Next then goes through the dish picture's hand-off instead
 * of straight to the following scene.
 */
#include "carts/hot_dog/HotDog_Level7.h"

#include <vector>

#include "app/ScreenManager.h"
#include "app/SoundSwitch.h"
#include "carts/frame/DishPicture.h"
#include "carts/frame/ScenePage.h"
#include "carts/hot_dog/HotDogCart.h"
#include "carts/hot_dog/HotDogDishPicture.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using hotdog::above;
using hotdog::beside;

namespace {

// A place of the group centred on the bun plate (design x 425).
constexpr Pos plate(float x, float y) { return carts::centred(425, x, y); }

enum Task { kFillSeaweed = 1, kCompletion = 2, kFillShoga = 3, kStartDrawing = 4, kStopDrawing = 5, kWalk = 6 };
enum Cue { kCueComesIn = 3, kCuePouring = 4 };
enum Effect { kEffectOnion = 5, kEffectSeaweed = 6, kEffectShoga = 7 };
enum PickedTool { kSausage = 1, kBowl = 2, kBottle = 3 };
// The last bowl row sets the counter to 3 + 1 = 4, which opens the bottle.
constexpr int kBottleStep = 4;
constexpr float kPouringTurn = -120;
constexpr const char* kDrawingKey = "drawTextureRendering";

// The plate and the bowl share this place, so one has to leave before the other comes in.
constexpr Pos kToolsRest = plate(860, 156);    // where the sausage plate and the bowl wait
constexpr Pos kToolsHint = plate(830, 236);
constexpr Pos kBottleRest = plate(860, 240);
constexpr Pos kBottleHint = plate(825, 365);
constexpr Pos kOverBun = above("bunTarget", 100);

// The bottle's walk over the bun; the nozzle (the eraser dot) walks it 110 left and 65 below.
constexpr Vec2 kBottlePath[14] = {{389, 289}, {410, 261}, {416, 301}, {451, 262}, {468, 299}, {498, 260}, {505, 297},
                                  {543, 259}, {557, 296}, {589, 259}, {608, 294}, {643, 257}, {653, 292}, {686, 256}};
// Added in the group's own units, before the scaling to the screen, so the dot keeps its distance
// from the bottle on any screen size. The first path point 389, 289 puts the dot at 279, 224.
constexpr Vec2 kNozzleOffset{-110, -65};
constexpr double kLegSeconds = 0.5;
// The 14 points make 13 legs of 0.5 s, 6.5 s in all, so the drawing stays on for 1 s after the
// walk has ended.
constexpr double kDrawingSeconds = 7.5;

// The toppings are children of the bun and so move with its plate, while the mayonnaise stands
// alone and has to be named separately wherever the whole dish is meant. The toppings start hidden
// and at opacity 0, ready to be faded in.
const carts::SpriteRow kSprites[] = {
    detector("bunTarget", "detectDiff.png", plate(425, 245), screenScaled(7, 1)),
    detector("probe", "detectSpr_img.png", design(502, 394)),
    // name            picture                           parent          place              scale
    {"bottleTarget",   "hotdog_screen7_plate.png",       nullptr,        plate(425, 156),   {0.61f, 0.45f, Unit::Min, Unit::Min},
     0, false},
    {"bunPlate",       "hotdog_screen7_plate.png",       nullptr,        design(-245, 156), minScaled(),       0, false},
    {"bun",            "hotdog_screen7_bread1.png",      "bunPlate",     local(245, 130)},
    //                                                                                                        z  shown anchor rotation opacity
    {"sausageInBun",   "hotdog_screen7_bread2.png",      "bun",          contentCentre("bun"), {},            0, false},
    {"onionTopping",   "hotdog_screen7_bread3.png",      "bun",          contentCentre("bun"), {},            0, false,
     {0.5f, 0.5f}, 0, 0},
    {"seaweedTopping", "hotdog_screen7_bread4.png",      "bun",          contentCentre("bun"), {},            0, false,
     {0.5f, 0.5f}, 0, 0},
    {"shogaTopping",   "hotdog_screen7_bread5.png",      "bun",          contentCentre("bun"), {},            0, false,
     {0.5f, 0.5f}, 0, 0},
    {"bunOverlay",     "hotdog_screen7_bread6.png",      "bunPlate",     local(245, 130)},
    {"mayonnaise",     "hotdog_screen7_bread7.png",      nullptr,        design(424, 173),  minScaled(),       0, false},
    {"sausagePlate",   hotdog::kPlatePicture,            nullptr,        design(1200, 156), minScaled(),       0, false},
    {"looseSausage",   "hotdog_screen7_bread2.png",      "sausagePlate", local(152, 101),   fixedScale(0.7f)},
    {"toppingBowl",    "hotdog_screen7_bowl.png",        nullptr,        design(1200, 156), minScaled(),       0, false},
    {"bowlFilling",    "hotdog_screen7_bowl_onion.png",  "toppingBowl",  local(92, 72)},
    {"bowlOverlay",    "hotdog_screen7_bowl1.png",       "toppingBowl",  local(92, 72)},
    {"bottle",         "hotdog_screen7_mayonnaise.png",  nullptr,        design(1200, 240), minScaled(),       12},
    hotdog::kGaugeFrame,
    hotdog::kGaugeBar,
};

// Let go short of its target, a tool comes back in 0.5 s, turning upright.
constexpr carts::LetGo kBack = {carts::Release::Home, carts::kBackToPlace, false, 0.5, true, carts::kKeepScale, 0, true};

// One bowl serves steps 1 to 3. Each hit moves the counter on by one, so the same node is matched
// by the next row when it comes back refilled.
constexpr Tool bowl(int step) {
  return {"toppingBowl", step, kBowl, kNoPlace, nullptr, {}, offset(0, -20), "bunTarget",
          {kToolsHint, kOverBun}, {nullptr, kNoPlace, step + 1}, "hotdog_screen7_bowl2.png", kBack};
}

const Tool kTools[] = {
    // node          step picked tool home      drag     off probe           target
    {"looseSausage", 0,   kSausage,   kNoPlace, nullptr, {}, {},             "bunTarget",
     //  hints: waiting, held                    hit: sound, use at, counter  lifted  release
     {beside("sausagePlate", -30, 80), kOverBun}, {nullptr, kNoPlace, 1},      nullptr, kBack},
    bowl(1),
    bowl(2),
    bowl(3),
    {"bottle",       kBottleStep, kBottle, kNoPlace, nullptr, {}, {-100, -70, Unit::Min, Unit::Min}, "bottleTarget",
     {kBottleHint, kOverBun}, {nullptr, plate(kBottlePath[0].x, kBottlePath[0].y)}, "hotdog_screen7_mayonnaise1.png",
     kBack},
};

// The sound loops, so each pour has to end it with kCueStopEffects.
const carts::SceneCue kCues[] = {{kCuePouring, "add_powder.mp3", true}};

const carts::SceneEffect kEffects[] = {
    {.code = kEffectOnion, .particles = "onion.plist", .globalZ = 0},
    {.code = kEffectSeaweed, .particles = "seaweed.plist", .globalZ = 0},
    {.code = kEffectShoga, .particles = "fruitFall.plist", .globalZ = 0},
};

// The cover drawn over the dish once when the bottle starts, then cleared by the dot.
constexpr const char* kUnderCover[] = {"backdrop", "bunPlate"};
// The mayonnaise is left out of the drawn nodes on purpose: the cover must show the dish without
// it, or there would be nothing to uncover.
const carts::DishCanvasParameters kCover = {
    .drawn = kUnderCover, .biteMask = "hotdog_screen7_redDot.png", .biteMaskScale = 2, .cropMask = false};

// The menu's z of 14 keeps it above the bottle, which has 12.
const carts::SceneParameters kParameters = {
    .backdrop = "burger_screen6_bg.png",
    .ad = carts::AdCall::HideAd,
    // Next is the dish picture's hand-off (onNextLevel).
    .notes = hotdog::notesSheet(hotdog::kAllRows),
    .next = {955, 95},
    .menuZ = 14,
    .sparkle = hotdog::kSparkle,
    .hintWaitAfterReturn = 0,
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
};

// The three pours: where the bowl pours, its particles, its refill, the topping it brings.
struct Pour {
  Pos spot;
  int effect;
  int refill;  // the DelayTask case, or kNone
  const char* topping;
};
// Indexed by step - 1. The refill is for the pour after: the bowl starts with onion from its
// sprite row, so the onion pour asks for seaweed, the seaweed pour for shoga, and the last one for
// nothing.
constexpr Pour kPours[] = {
    {plate(430, 385), kEffectOnion, kFillSeaweed, "onionTopping"},
    {plate(430, 350), kEffectSeaweed, kFillShoga, "seaweedTopping"},
    {plate(430, 405), kEffectShoga, kNone, "shogaTopping"},
};

}  // namespace

HotDog_Level7::HotDog_Level7() : CookingScene(kParameters) {}

void HotDog_Level7::addSprites() {
  // The eraser dot waits far out of sight; the cover is hidden until the drawing starts.
  cover_.build(*this, scale_, kCover);
}

void HotDog_Level7::levelOpening() {
  Node* bunPlate = named("bunPlate");
  bunPlate->runAction(act::sequence({act::show(), callDelaySound(kCueComesIn), act::moveTo(1, at(plate(425, 156)))}));
  // The sausage plate sets off 0.25 s before the bun plate has arrived and shows its hint once it
  // stands still, 1.75 s in.
  named("sausagePlate")->runAction(act::sequence({
      act::delay(0.75), act::show(), callDelaySound(kCueComesIn), act::moveTo(1, at(kToolsRest)),
      callPointHint(kToolsHint),
  }));
}

// ---- the step engine's hooks ----------------------------------------------------------------

void HotDog_Level7::onToolPicked(const Tool& tool) {
  if (tool.number == kBottle) named("bottle")->runAction(act::rotateTo(0.25, kPouringTurn));
}

void HotDog_Level7::onToolReleased(const Tool& tool) {
  // The bowl's own picture again (after a pour it came back with its lifted one).
  if (tool.number == kBowl) named<Sprite>("toppingBowl")->setPicture("hotdog_screen7_bowl.png");
}

void HotDog_Level7::useTool(const Tool& tool) {
  switch (tool.number) {
    case kSausage: sausageIntoTheBun(); break;
    // The three bowl rows share one number, so the step says which topping is poured.
    case kBowl: pourTopping(tool.step); break;
    case kBottle: bottleOnThePlate(); break;
    default: break;
  }
}

// ---- the steps ----------------------------------------------------------------------------------

void HotDog_Level7::sausageIntoTheBun() {
  named("looseSausage")->setVisible(false);
  Node* bun = named("bun");
  Node* bunPlate = named("bunPlate");
  Node* inBun = named("sausageInBun");
  // The loose sausage is hidden and its twin in the bun takes over from the finger's place,
  // converted to the bun's coordinates because the twin is the bun's child. It is placed before it
  // is shown, so that it does not flash up at the centre first.
  inBun->runAction(act::sequence({
      act::place(bun->convertToNodeSpace(touchPoint())),
      act::show(),
      act::moveTo(1, carts::centreOf(bun)),
      hotdog::effectOn(*this, carts::kEffectSparkle, bunPlate),
      act::call([this] { onFeedBackSound(); }),
  }));
  Node* sausagePlate = named("sausagePlate");
  // The plate is gone after 1 s, just when the bowl sets off for the same place. Touch is turned
  // on when the bowl has arrived, 2 s in.
  sausagePlate->runAction(act::sequence({act::delay(0.5), act::moveTo(0.5, Vec2(1200 * sx(), sausagePlate->getPositionY()))}));
  named("toppingBowl")->runAction(act::sequence({
      act::delay(1), act::show(), callDelaySound(kCueComesIn), act::moveTo(1, at(kToolsRest)), callPointHint(kToolsHint),
      callTouchStatus(true),
  }));
}

void HotDog_Level7::pourTopping(int step) {
  const Pour& pour = kPours[step - 1];
  Node* bowl = named("toppingBowl");
  Node* bunPlate = named("bunPlate");
  const Vec2 rest = at(kToolsRest);
  // Timeline of a pour: 1 s to the bun, 2.5 s pouring, 0.5 s back to the rest and 0.5 s out to x
  // 1200. The filling shrinks and the topping fades in from 1 s to 3 s, both done before the sound
  // stops at 3.5 s.
  std::vector<Action*> steps = {
      act::moveTo(1, at(pour.spot)),
      act::call([this, bowl, effect = pour.effect] { DelayParticle(effect, bowl, Vec2(91, 102)); }),
      callDelaySound(kCuePouring),
      act::delay(2.5),
      callDelaySound(carts::kCueStopEffects),
      act::moveTo(0.5, rest),
      act::moveTo(0.5, Vec2(1200 * sx(), rest.y)),
      hotdog::effectOn(*this, carts::kEffectSparkle, bunPlate),
      act::call([this] { onFeedBackSound(); }),
  };
  if (pour.refill != kNone) {
    // The refill comes after the slide out, so the new filling is put in while the bowl is away at
    // x 1200.
    steps.insert(steps.end(), {callDelayTask(pour.refill), callDelaySound(kCueComesIn), act::moveTo(1, rest),
                               callPointHint(kToolsHint), callTouchStatus(true)});
  } else {
    steps.push_back(act::hide());  // the bowl is done; the bottle comes
    // The wait of 4 s matches the bowl's timeline: the bottle starts in as the empty bowl leaves
    // the resting place. Touch is turned on when the bottle is there, at 4.5 s.
    named("bottle")->runAction(act::sequence({
        act::delay(4), act::show(), act::moveTo(0.5, at(kBottleRest)), callPointHint(kBottleHint), callTouchStatus(true),
    }));
  }
  bowl->runAction(act::sequence(steps));
  named("bowlFilling")->runAction(act::sequence({act::delay(1), act::scaleTo(2, 0.5f)}));
  named(pour.topping)->runAction(act::sequence({act::delay(1), act::show(), act::fadeTo(2, 255)}));
}

void HotDog_Level7::bottleOnThePlate() {
  // The frame has let go of the bottle and placed it at the path's first point; it is turned
  // for pouring at once (the pick's turn may not be over).
  Node* bottle = named("bottle");
  bottle->stopAllActions();
  bottle->setRotation(kPouringTurn);
  // Half a second of standing still over the bun, then the walk starts by itself.
  runAction(act::sequence({act::delay(0.5), callDelayTask(kWalk)}));
}

// ---- the mayonnaise drawing ---------------------------------------------------------------------

void HotDog_Level7::GeneratingRenderTexture() { cover_.draw(); }

void HotDog_Level7::drawTextureRendering() { cover_.stamp(); }

void HotDog_Level7::DelayTask(int n) {
  Node* bottle = named("bottle");
  switch (n) {
    case kFillSeaweed:
    case kFillShoga: {
      auto* filling = named<Sprite>("bowlFilling");
      filling->setPicture(n == kFillSeaweed ? "hotdog_screen7_bowl_aonori.png" : "hotdog_screen7_bowl_shoga.png");
      // Undoes the shrinking to 0.5 of the pour before, so the bowl comes back full.
      filling->setScale(1);
      break;
    }
    case kCompletion:
      runCompletion();
      break;
    case kStartDrawing:
      // The latch lets the cover be drawn and the stamping be scheduled only once.
      if (drawingLatch_) return;
      drawingLatch_ = true;
      // The cover has to be in place before the mayonnaise is made visible beneath it; the other
      // way round the finished drawing would show at once.
      GeneratingRenderTexture();
      named("mayonnaise")->setVisible(true);
      // Stamps wherever the dot is at each call, until kStopDrawing unschedules it by the same
      // key.
      schedule([this](float) { drawTextureRendering(); }, kDrawingKey);
      break;
    case kStopDrawing:
      unschedule(kDrawingKey);
      // The bottle is set upright at once, then leaves 2000 to the right after the sparkle. The
      // completion waits a further 0.6 s.
      bottle->runAction(act::sequence({
          act::call([bottle] { bottle->setRotation(0); }),
          hotdog::effectOn(*this, carts::kEffectSparkle, named("bunPlate")),
          act::moveTo(0.5, bottle->getPosition() + Vec2(2000, 0)),
          act::delay(0.6),
          callDelayTask(kCompletion),
      }));
      break;
    case kWalk: {
      Sprite* dot = cover_.biteMask();
      auto onPath = [this](Vec2 point) { return at(plate(point.x, point.y)); };
      // Dot and bottle are both put at the start of the path before the drawing begins, so the
      // first stamp does not fall where the dot was waiting.
      dot->setPosition(onPath(kBottlePath[0] + kNozzleOffset));
      bottle->setPosition(onPath(kBottlePath[0]));
      DelayTask(kStartDrawing);
      std::vector<Action*> bottleWalk, dotWalk;
      // Starts at 1 because point 0 is already taken. Both walks get the same number of legs of
      // the same length, which keeps the dot at the nozzle though the two nodes move separately.
      for (int k = 1; k < 14; ++k) {
        bottleWalk.push_back(act::moveTo(kLegSeconds, onPath(kBottlePath[k])));
        dotWalk.push_back(act::moveTo(kLegSeconds, onPath(kBottlePath[k] + kNozzleOffset)));
      }
      bottle->runAction(act::sequence(bottleWalk));
      dot->runAction(act::sequence(dotWalk));
      runAction(act::sequence({act::delay(kDrawingSeconds), callDelayTask(kStopDrawing)}));
      break;
    }
    default:
      break;
  }
}

// ---- leaving with the dish picture ----------------------------------------------------------------

void HotDog_Level7::onNextLevel(Ref*) {
  // Taps are ignored while the notes board is up, and after the first one has started the
  // hand-off.
  if (isNotesBoardShowing() || leaving_) return;
  GenerateImage();
}

void HotDog_Level7::GenerateImage() {
  leaving_ = true;  // one tap, one picture and one switch
  audio().playEffect(kButtonSound);
  // The bun, sausage and toppings come along as children of the plate; the mayonnaise does not, so
  // it is listed too.
  Node* const dish[] = {named("bunPlate"), named("mayonnaise")};
  // The change of scene is passed in as the follow-up, not made here, so the picture is dealt with
  // first.
  carts::handOffDishPicture(*this, hotdog::kDishPicture, dish, [this] { WaitToSaveFile(); });
}

void HotDog_Level7::WaitToSaveFile() { ScreenManager::onHotDog_Level8(); }
