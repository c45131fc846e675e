/*
 * Plays three steps in a row, each built from a table of sprites and tools and driven by timed
 * actions on named nodes. ToolEntry raises the step counter, slides the props in and ends in
 * HandIndication, which turns touch back on. The tool hooks then carry the step: onToolPicked
 * prepares it, probeHits decides when it is done, and useTool either calls ToolEntry again or,
 * with the cheese, starts CheeseAction, which calls itself through the grater's actions. Progress
 * lives in work_ and in node tags, so both must be reset or moved on in step with the counter.
 */
#include "carts/pizza/Pizza_Level3_1.h"

#include <array>
#include <string>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/pizza/PizzaNotes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"

using namespace platform;
using carts::centred;

namespace {

// The steps (the step counter).
constexpr int kOil = 1, kSauce = 2, kCheese = 3;
// Tool numbers.
enum ToolNumber { kApplier = 1, kGrater, kCheeseBlock };

// The pizza's group is centred about 521, the applier's rest about 516.
constexpr float kDishCentre = 521;
constexpr Pos onDish(float x, float y) { return centred(kDishCentre, x, y); }
constexpr Pos kApplierRest = centred(516, 568, 646);
constexpr Pos kGraterStart = onDish(791, 295);
constexpr Pos kCheeseBlockStart = design(527, 607);
constexpr Pos kBowlAt = design(516, 576);
constexpr Pos kBowlDip = design(558, 626);

// Tags: a coverage point passed in this step; the grater lying on the pizza (and the cheese
// block that may then be taken); the cheese block emptied onto the grater.
constexpr int kPassed = 10;
constexpr int kRearmed = 9;
// The same number as kPassed, without a clash: kPassed is only put on coverage points, kPlaced
// only on the grater and the cheese block. Likewise 9 serves both kRearmed and kUsed.
constexpr int kPlaced = 10;
constexpr int kUsed = 9;

// This is also the count that completes a coat. A longer kPoints list would not compile, but a
// shorter one would be filled up with points at (0, 0), which still have to be passed before the
// step can end.
constexpr int kPointCount = 56;
constexpr double kRubSeconds = 2.06;
constexpr const char* kRubSound = "rubbing_soap.mp3";
const Vec2 kParked(100000, 100000);

// The coverage points, in rings from the rim inwards: 1 to 21 the outer ring, 22 to 40 the
// middle one, 41 to 56 the inner part. Design x about 521 and y, in double precision.
struct DesignPoint {
  double x, y;
};
constexpr std::array<DesignPoint, kPointCount> kPoints = {{
    {391.199646, 337.078308}, {424.145569, 369.025879}, {467.075043, 394.983215}, {511.002899, 410.95697},
    {559.922546, 413.952087}, {600.855347, 400.973389}, {631.804504, 375.016022}, {654.766785, 339.075043},
    {658.760254, 295.147186}, {656.763489, 249.22261},  {648.776611, 206.293137}, {625.814331, 171.350494},
    {593.86676, 139.402954},  {553.932373, 127.422623}, {512.001282, 129.419357}, {466.07666, 140.401337},
    {428.138977, 160.36853},  {403.179962, 190.319336}, {380.217712, 223.265213}, {376.224243, 266.194733},
    {380.217712, 305.130798}, {421.150452, 320.106232}, {453.098022, 348.060272}, {487.042236, 367.029144},
    {525.978333, 376.014374}, {565.91272, 374.01767},   {600.855347, 353.052094}, {620.822571, 322.102905},
    {624.815979, 284.165222}, {616.829102, 246.227524}, {609.840515, 212.283295}, {588.875, 184.329163},
    {556.92749, 165.360352},  {514.996338, 167.357086}, {481.052063, 178.339005}, {447.107819, 195.311157},
    {425.14389, 223.265213},  {418.155396, 260.20459},  {419.153778, 288.158661}, {453.098022, 308.125885},
    {485.045532, 327.094727}, {519.988159, 339.075043}, {556.92749, 336.079956},  {583.883179, 310.122589},
    {584.881531, 276.178345}, {576.894714, 233.248856}, {546.943848, 207.291489}, {505.012726, 211.284912},
    {467.075043, 234.247208}, {461.084869, 270.188171}, {491.035706, 292.1521},   {525.978333, 304.132416},
    {549.938965, 279.173431}, {540.953735, 249.22261},  {498.0242, 245.229187},   {516.993042, 271.186523},
}};

// The z column sandwiches the applier: bowl 12, applier 13, bowl front 14, so that it dips behind
// the front rim. Tools and bowls start to the right of their working places (the bowl at x 1116
// slides to 516) and ToolEntry brings them in.
const carts::SpriteRow kSprites[] = {
    // name          picture                          parent    place                 scale              z    shown
    {"oilBowl",      "pizza_oil_bowl.png",            nullptr,  design(1116, 576),    minScaled(),       12},
    {"oilBowlFront", "pizza_oil_bowl1.png",           nullptr,  design(1116, 576),    minScaled(),       14},
    {"applier",      "pizza_oil_applier.png",         nullptr,  design(1168, 646),    minScaled(0.8f),   13},
    {"bowlContent",  "pizza_oil.png",                 "oilBowl", local(83, 68)},
    {"cheesePlate",  "pizza_cheeze_plate.png",        nullptr,  design(1318, 594),    minScaled(),       12},
    {"cheeseBlock",  "pizza_cheeze_plate1.png",       nullptr,  design(1327, 607),    minScaled(),       14},
    {"grater",       "nachos_screen2_gratar.png",     nullptr,  design(1291, 295),    minScaled(),       13},
    {"graterCheese", "pizza_cheeze_plate1.png",       "grater", local(54, 116),       fixedScale(0.9f),  0,   false},
    {"cheese1",      "pizza_cheeze1.png",             nullptr,  onDish(516, 277),     minScaled(),       12,  false},
    {"cheese2",      "pizza_cheeze2.png",             nullptr,  onDish(516, 277),     minScaled(),       12,  false},
    {"cheese3",      "pizza_cheeze3.png",             nullptr,  onDish(516, 277),     minScaled(),       12,  false},
    {"cheese4",      "pizza_cheeze4.png",             nullptr,  onDish(516, 277),     minScaled(),       12,  false},
    {"cheese5",      "pizza_cheeze5.png",             nullptr,  onDish(516, 277),     minScaled(),       12,  false},
    {"dish",         "pizza_black_dish.png",          nullptr,  onDish(521, 264),     minScaled()},
    {"dough",        "pizza_dough4.png",              nullptr,  onDish(525, 265),     minScaled()},
    {"oilCoat",      "pizza_scene_oil1.png",          nullptr,  onDish(518, 272),     minScaled(),       0,   false},
    {"sauceCoat",    "pizza_scene_sauce.png",         nullptr,  onDish(518, 272),     minScaled(),       0,   false},
    // Behind the backdrop, never seen: where the grater and the cheese block are dropped,
    // and the applier's tip, which marks the coverage points it passes.
    {"graterSpot",   "web_close.png",                 nullptr,  design(610, 333),     minScaled(),       -10},
    //                                                                                                         (anchor, rotation, opacity, tag)
    {"applierTip",   "detectSpr_img.png",             nullptr,  design(512, 79),      minScaled(),       -50, true,  {0.5f, 0.5f}, 0, 255, kRearmed},
    {"applierHand",  "Indication_Hand.png",           nullptr,  design(399, 632),     minScaled(),       20,  false, {0.5f, 0.5f}, 210},
    {"graterHand",   "Indication_Hand.png",           nullptr,  design(476, 553),     minScaled(),       20,  false},
};

// The applier trails its tip 20·sx behind the finger with oil, 40·sx with sauce. Each tool
// goes back by the scene's own way when let go, without the frame's sounds.
constexpr carts::LetGo kByScene = {carts::Release::ByScene, nullptr, false};
// The applier has one row per step because its probe offset differs; both rows share kApplier, so
// the hooks tell oil from sauce by the step counter. Both also name oilCoat as the target, while
// the real test for a finished coat is in probeHits.
const Tool kTools[] = {
    // node         step     no.           home      drag     drag offset probe offset     target
    {"applier",     kOil,    kApplier,     kNoPlace, nullptr, {},         offset(-20, -30), "oilCoat",
     {}, {nullptr}, nullptr, kByScene},
    {"applier",     kSauce,  kApplier,     kNoPlace, nullptr, {},         offset(-40, -30), "oilCoat",
     {}, {nullptr}, nullptr, kByScene},
    // Dropped on the grater spot the grater lies on the pizza.
    {"grater",      kCheese, kGrater,      kNoPlace, nullptr, {},         {},               "graterSpot",
     {}, {nullptr, design(611, 316)}, nullptr, kByScene},
    {"cheeseBlock", kCheese, kCheeseBlock, kNoPlace, nullptr, {},         {},               "graterSpot",
     {}, {nullptr}, nullptr, kByScene},
};

// The notes board closes with the butter cue.
const carts::SceneCue kCues[] = {{carts::kCueBoardCloses, "buter.mp3"}};
// The sparkle stands above the scene's z orders.
const carts::SceneEffect kEffects[] = {
    {.code = carts::kEffectSparkle, .particles = "successSparkle_small.plist", .sound = "particle.mp3", .globalZ = 12},
};

const char* const kSnapshot[] = {"backdrop", "dish", "dough", "oilCoat"};  // the oil coat once shown
const carts::DishCanvasParameters kPaintCanvas = {
    .drawn = kSnapshot,
    .biteMask = "pizza_oil_applier_brush.png",
    .biteMaskScale = 0.8f,
    .cropMask = false,
};

// The five grating passes: the grater cheese's size after each, and where the grater goes.
constexpr float kCheeseSizes[] = {0.8f, 0.7f, 0.6f, 0.5f};
// Entry k - 1 is where pass k sends the grater when it is done, so it is the place where pass k +
// 1 grates: pass 1 works where the grater was dropped, pass 2 at (563, 232). Four entries are
// enough, since the fifth pass sends the grater off to the left instead.
constexpr Pos kGratings[] = {design(563, 232), design(468, 229), design(410, 337), design(506, 402)};

const carts::SceneParameters kParameters = {
    .backdrop = "scene3_bg.png",
    .ad = carts::AdCall::HideAd,
    .leave = &ScreenManager::onPizza_Level4,
    .nextCode = 3,
    .notes = pizza::notesSheet(pizza::kAllRows),
    .next = {921, 200},
    .debugShowsNext = false,
    .menuZ = 14,
    .probe = "applierTip",
    .pickSound = "playSound.mp3",
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
};

}  // namespace

Pizza_Level3_1::Pizza_Level3_1() : CookingScene(kParameters) {}

void Pizza_Level3_1::addSprites() {
  // Works out 521 * sx + (x - 521) * m, which stretches the centre with the screen but keeps
  // distances from it at the uniform scale. With sx 2 and m 1.5, x 391.2 gives 586.8 + 260.5 =
  // 847.3, which is 194.7 left of the centre at 1042.
  const double m = minScale(), c = (double(sx()) - m) * kDishCentre;
  for (int i = 0; i < kPointCount; ++i) {
    const DesignPoint p = kPoints[std::size_t(i)];
    Sprite* point = Sprite::create("detectSpr_img.png");
    point->setName("point" + std::to_string(i + 1));
    point->setPosition(float(p.x * m + c), float(p.y * double(sy())));
    point->setScale(minScale());
    // Hidden, because a point is only a box for probeHits to test against the applier's tip.
    point->setVisible(false);
    addChild(point, 11);
    points_.push_back(point);
  }
  paint_.build(*this, scale_, kPaintCanvas);
  parkBrush();
}

void Pizza_Level3_1::start() {
  LevelNumber = 33;
  CookingScene::start();
}

void Pizza_Level3_1::levelOpening() {
  // ToolEntry raises the counter before it switches on it, so the scene opens with the oil only if
  // the counter stands at 0 here.
  runAction(act::call([this] { ToolEntry(); }));
}

// ---- the steps ------------------------------------------------------------------------------

void Pizza_Level3_1::ToolEntry() {
  // Counts coverage points in the oil and sauce steps; in the cheese step it is 0 until the grater
  // lies on the pizza and 1 afterwards. Without the reset the sauce would start at 56 and end on
  // its first move.
  work_ = 0;
  setStepCounter(stepCounter() + 1);
  // Touch stays off during the entrance. In each step the longest sequence ends with hands(),
  // which turns it on again, so a new step needs that call too or the player is locked out.
  TouchStatus(false);
  Node* applier = named("applier");
  const auto bowls = {named("oilBowl"), named("oilBowlFront")};
  auto hands = [this] { return act::call([this] { HandIndication(); }); };
  auto texture = [this](int n) { return act::call([this, n] { changeTexture(n); }); };
  switch (stepCounter()) {
    case kOil:
      for (Node* bowl : bowls) bowl->runAction(act::moveTo(1, at(kBowlAt)));
      // The picture changes at the bottom of the dip, 1.5 s in, so the applier comes up loaded.
      // The hint follows at 2 s and touch at 2.2 s.
      applier->runAction(act::sequence({act::moveTo(1, at(kApplierRest)), act::moveTo(0.5, at(kBowlDip)), texture(1),
                                        act::moveTo(0.5, at(kApplierRest)), hands()}));
      break;
    case kSauce:
      // Points still tagged kPassed from the oil would be skipped by probeHits, and the sauce
      // could then never reach 56.
      for (Sprite* point : points_) point->setTag(kRearmed);
      for (Node* bowl : bowls) {
        // The bowls leave to the left, jump to the right while out of view and slide in again. The
        // applier below keeps the same times, so texture(2) swaps its picture and the bowl's
        // content at 0.5 s, when both are away.
        bowl->runAction(act::sequence(
            {act::moveTo(0.5, at(design(-516, 576))), act::place(at(design(1116, 576))), act::moveTo(1, at(kBowlAt))}));
      }
      applier->runAction(act::sequence({act::moveTo(0.5, at(design(-568, 646))), act::place(at(design(1168, 646))),
                                        texture(2), act::moveTo(1, at(kApplierRest)), act::moveTo(0.5, at(kBowlDip)),
                                        texture(3), act::moveTo(0.5, at(kApplierRest)), hands()}));
      break;
    case kCheese:
      for (Node* bowl : bowls) bowl->runAction(act::moveTo(0.5, at(design(-516, 576))));
      applier->runAction(act::moveTo(0.5, at(design(-568, 646))));
      named("cheesePlate")->runAction(act::moveTo(1, at(design(518, 594))));
      named("cheeseBlock")->runAction(act::moveTo(1, at(kCheeseBlockStart)));
      // The grater carries the hint for the whole entrance: plate, block and grater all arrive
      // after 1 s.
      named("grater")->runAction(act::sequence({act::moveTo(1, at(kGraterStart)), hands()}));
      break;
    default:
      break;
  }
}

void Pizza_Level3_1::changeTexture(int n) {
  auto* applier = named<Sprite>("applier");
  switch (n) {
    case 1:
      applier->setPicture("pizza_oil_applier1.png");
      break;
    case 2:
      applier->setPicture("pizza_souce_applier.png");
      named<Sprite>("bowlContent")->setPicture("pizza_souce_.png");
      break;
    case 3:
      applier->setPicture("pizza_souce_applier1.png");
      break;
    default:
      break;
  }
}

void Pizza_Level3_1::HandIndication() {
  // Runs on the layer rather than on a tool, so stopping a tool's or a hand's actions does not
  // cancel the return of touch. The hint itself shows without waiting for the 0.2 s.
  runAction(act::sequence({act::delay(0.2), callTouchStatus(true)}));
  showHint();
}

void Pizza_Level3_1::showHint() {
  const int step = stepCounter();
  if (step == kOil || step == kSauce) {
    Node* hand = named("applierHand");
    // The local name hides the member function at() from here on, its own initialiser included,
    // hence this->at.
    const Vec2 at = this->at(design(509, 680));
    // The bobbing repeats forever and showHint runs again after each release, so the old loop has
    // to go before a new one starts.
    hand->stopAllActions();
    hand->setPosition(at);
    hand->setVisible(true);
    hand->runAction(act::repeatForever(
        act::sequence({act::moveTo(0.5, at + Vec2(0, 10 * sy())), act::moveTo(0.5, at)})));
  } else if (step == kCheese && work_ <= 1) {
    // From the grater to the pizza, then from the cheese block to the grater.
    Node* hand = named("graterHand");
    const Vec2 from = at(work_ == 0 ? design(781, 298) : design(532, 590));
    hand->stopAllActions();
    hand->setPosition(from);
    hand->runAction(act::repeatForever(act::sequence(
        {act::show(), act::moveTo(1, at(design(591, 301))), act::hide(), act::place(from), act::delay(0.5)})));
  }
}

void Pizza_Level3_1::changeOrder(int n) {
  // Back between the bowl (12) and its front (14), after onToolPicked lifted the applier to 20.
  // Left at 20, it would pass in front of the rim at the next dip.
  if (n == 1) named("applier")->setLocalZOrder(13);
}

// ---- painting -------------------------------------------------------------------------------

void Pizza_Level3_1::GeneratingRenderTexture() { paint_.draw(); }

void Pizza_Level3_1::drawTextureRendering() { paint_.stamp(); }

void Pizza_Level3_1::parkBrush() {
  // Each move stamps before it moves the brush, so the first stamp of a new stroke lands wherever
  // the brush was left. Parking it far off the canvas keeps that stamp from erasing a spot the
  // player has not touched.
  if (Sprite* brush = paint_.biteMask()) brush->setPosition(kParked);
}

void Pizza_Level3_1::rub() {
  Node* backdrop = this->backdrop();
  // The backdrop serves as the timer: while its delay runs, no new sound starts, and any other
  // action on the backdrop would hold the sound back as well. Letting go stops the sound but not
  // the delay, so a quick second grab can stay silent for up to 2.06 s. The oil coat's box also
  // serves for the sauce, whose coat lies in the same place.
  if (!carts::boxesMeet(named("applierTip"), named("oilCoat")) || backdrop->getNumberOfRunningActions() > 0) return;
  backdrop->runAction(act::delay(kRubSeconds));
  rubSound_ = audio().playEffect(kRubSound);
}

// ---- the tools ------------------------------------------------------------------------------

bool Pizza_Level3_1::canPick(const Tool& tool) const {
  if (!CookingScene::canPick(tool)) return false;
  // The grater until it lies on the pizza; the cheese block only from then on.
  if (tool.number == kGrater) return named("grater")->getTag() != kPlaced;
  // Refuses the block both before the grater is placed and after useTool has tagged it kUsed, so
  // it can be grated only once.
  if (tool.number == kCheeseBlock) return named("cheeseBlock")->getTag() == kPlaced;
  return true;
}

void Pizza_Level3_1::onToolPicked(const Tool& tool) {
  // The grater and the cheese block share one hint hand, and need nothing more when picked.
  if (tool.number != kApplier) {
    named("graterHand")->stopAllActions();
    named("graterHand")->setVisible(false);
    return;
  }
  named("applierHand")->stopAllActions();
  named("applierHand")->setVisible(false);
  Node* applier = named("applier");
  applier->setLocalZOrder(20);
  // Full size while held; useTool and returnTool shrink it to 0.8 of that at rest.
  applier->setScale(minScale());
  // The snapshot once per step, before the coat shows under it.
  bool& taken = stepCounter() == kOil ? oilSnapshot_ : sauceSnapshot_;
  // A second snapshot in the same step would cover what the player has already brushed. The order
  // inside matters too: oilCoat is on the snapshot's list, so if it were shown first the oil would
  // already be in the picture that is meant to hide it.
  if (!taken) {
    taken = true;
    GeneratingRenderTexture();
    named(stepCounter() == kOil ? "oilCoat" : "sauceCoat")->setVisible(true);
  }
}

bool Pizza_Level3_1::probeHits(const Tool& tool) {
  switch (tool.number) {
    case kApplier: {
      // The brush stamps where the previous move left it, then follows the finger.
      drawTextureRendering();
      // The brush goes to the finger itself, while the points below are tested against the
      // applier's tip, which sits apart from the finger by the tool's probe offset.
      paint_.biteMask()->setPosition(convertToNodeSpace(touchPoint()));
      rub();
      Node* tip = named("applierTip");
      // The tag lets a point count once per step, however often the tip returns. One move may pass
      // several: with work_ at 53 and three new points under the tip, it reaches 56 and this same
      // call reports the hit.
      for (Sprite* point : points_) {
        if (point->getTag() != kPassed && carts::boxesMeet(point, tip)) {
          point->setTag(kPassed);
          ++work_;
        }
      }
      return work_ >= kPointCount;
    }
    case kGrater:
      // Once placed, the grater no longer hits, so useTool cannot raise work_ a second time.
      return named("grater")->getTag() != kPlaced && carts::boxesMeet(named("grater"), named("graterSpot"));
    case kCheeseBlock:
      return named("cheeseBlock")->getTag() == kPlaced &&
             carts::boxesMeet(named("cheeseBlock"), named("graterSpot"));
    default:
      return false;
  }
}

void Pizza_Level3_1::useTool(const Tool& tool) {
  switch (tool.number) {
    case kApplier: {  // the coat is complete
      audio().stopEffect(rubSound_);
      // Wipes what is left of the snapshot, so the whole coat shows, including patches between the
      // points that the brush never reached. It also leaves the canvas empty for the next step's
      // snapshot.
      paint_.canvas()->clear(Color4F{0, 0, 0, 0});
      parkBrush();
      Node* dish = named("dish");
      // The spawn lasts as long as its longest part, 0.5 s. ToolEntry comes last because it starts
      // new moves on this same applier, which would otherwise compete with the return.
      named("applier")->runAction(act::sequence({
          act::spawn({act::moveTo(0.5, at(design(568, 646))), act::scaleTo(0.2, 0.8f * minScale())}),
          act::call([this] { changeOrder(1); }),
          act::call([this, dish] { DelayParticle(carts::kEffectSparkle, dish, carts::centreOf(dish)); }),
          act::call([this] { ToolEntry(); }),
      }));
      break;
    }
    case kGrater:
      // Brings work_ to 1, which makes showHint point from the cheese block instead of the grater.
      // The two tags below swap the tools over: the grater can no longer be picked, the block now
      // can.
      ++work_;
      named("grater")->setTag(kPlaced);
      named("cheeseBlock")->setTag(kPlaced);
      runAction(act::call([this] { HandIndication(); }));
      break;
    case kCheeseBlock:
      // The loose block is swapped for graterCheese, a child of the grater with the same picture,
      // so that it travels with the grater from pass to pass.
      named("cheeseBlock")->setTag(kUsed);
      named("cheeseBlock")->setVisible(false);
      named("graterCheese")->setVisible(true);
      runAction(act::sequence({act::delay(0.5), act::call([this] { CheeseAction(); })}));
      break;
    default:
      break;
  }
}

void Pizza_Level3_1::returnTool(const Tool& tool, bool byFinger) {
  // Let go by a finger, touch stays off until the hint shows again; let go because touch
  // went off, the tool goes back and whoever turned touch off turns it on.
  if (byFinger) TouchStatus(false);
  // Captures by value, since the action runs about 0.5 s after returnTool has returned. A release
  // by finger must end in HandIndication, because touch was turned off just above; the other case
  // only shows the hint.
  auto then = [this, byFinger] {
    return act::call([this, byFinger] { byFinger ? HandIndication() : showHint(); });
  };
  switch (tool.number) {
    case kApplier:
      audio().stopEffect(rubSound_);
      parkBrush();
      named("applier")->runAction(act::sequence({
          act::spawn({act::moveTo(0.5, at(kApplierRest)), act::scaleTo(0.2, 0.8f * minScale())}),
          act::call([this] { changeOrder(1); }),
          then(),
      }));
      break;
    case kGrater:
      named("grater")->runAction(act::sequence({act::moveTo(0.5, at(kGraterStart)), then()}));
      break;
    case kCheeseBlock:
      named("cheeseBlock")->runAction(act::sequence({act::moveTo(0.5, at(kCheeseBlockStart)), then()}));
      break;
    default:
      break;
  }
}

// ---- the cheese -----------------------------------------------------------------------------

void Pizza_Level3_1::CheeseAction() {
  const int k = ++cheese_;
  // Keeps k within the five cheese sprites named below.
  if (k < 1 || k > 5) return;
  Node* cheese = named("graterCheese");
  Node* grater = named("grater");
  // Positions inside the grater, whose child the cheese is; up is the place it has in the sprite
  // table.
  const Vec2 down(58, 49), up(54, 116);
  if (k <= 4) {
    // Down in 0.7 s while shrinking, then up in 0.3 s. The cheese starts at scale 0.9 and goes to
    // 0.8, 0.7, 0.6 and 0.5 over four passes.
    cheese->runAction(act::sequence({
        act::spawn({act::moveTo(0.7, down), act::scaleTo(0.4, kCheeseSizes[k - 1]), callDelaySound(2)}),
        act::moveTo(0.3, up),
    }));
    // The grater waits until the cheese is down, moves to its next place and calls the next pass,
    // 0.8 + 0.7 + 1.2 = 2.7 s after this one began. This call is the only link between passes, so
    // stopping the grater's actions would end the grating before Next appears.
    grater->runAction(act::sequence({
        act::delay(0.8),
        act::moveTo(0.7, at(kGratings[k - 1])),
        act::delay(1.2),
        act::call([this] { CheeseAction(); }),
    }));
  } else {
    // The last piece vanishes at the bottom of its stroke; the move up then runs at scale 0,
    // unseen.
    cheese->runAction(act::sequence({
        act::spawn({act::moveTo(0.7, down), callDelaySound(2)}),
        act::call([cheese] { cheese->setScale(0); }),
        act::moveTo(0.3, up),
    }));
    // The scene's completion: a sparkle on the dish, Next with the ribbons, a sparkle on Next.
    Node* dish = named("dish");
    MenuItemImage* next = nextButton();
    // The grater is gone after 1.9 s. The ribbons call is what reveals Next, through this class's
    // DelayParticle, so it has to come before the sparkle on the button a second later.
    grater->runAction(act::sequence({
        act::delay(1.4),
        act::moveTo(0.5, at(design(-506, 402))),
        act::call([this, dish] { DelayParticle(carts::kEffectSparkle, dish, carts::centreOf(dish)); }),
        act::call([this] { DelayParticle(carts::kEffectRibbons, backdrop(), Vec2(0, 0)); }),
        act::delay(1),
        act::call([this, next] { DelayParticle(carts::kEffectSparkle, next, carts::centreOf(next)); }),
        callTouchStatus(true),
    }));
  }
  // The shreds appear at 0.7 s, just as the cheese reaches the bottom of its stroke.
  named(("cheese" + std::to_string(k)).c_str())->runAction(act::sequence({act::delay(0.7), act::show()}));
}

// ---- the frame's handlers with this scene's differences --------------------------------------

void Pizza_Level3_1::DelayParticle(int effect, Node* node, Vec2 at) {
  // Next is enabled here and nowhere else in the scene, so the ribbons double as the signal that
  // the pizza is finished.
  if (effect == carts::kEffectRibbons) {
    nextButton()->setEnabled(true);
    nextButton()->setVisible(true);
  }
  CookingScene::DelayParticle(effect, node, at);
  // Each sparkle brings a praise voice: after the oil, after the sauce, on the finished dish and
  // on Next.
  if (effect == carts::kEffectSparkle) onFeedBackSound();
}

void Pizza_Level3_1::onNextLevel(Ref* sender) {
  // The button is still used after this call, so the scene must outlive the frame's handler.
  // Disabling it keeps a second tap from leaving twice.
  CookingScene::onNextLevel(sender);
  nextButton()->setEnabled(false);
  nextButton()->setVisible(false);
}
