/*
 * Fries three sausages in turn, with two tool rows for each: raw plate to pan, then pan to serving
 * plate. Both rows share the node and the step, and the sausage's tag tells canPick which one
 * applies. intoThePan starts the gauge, whose action sequence is the clock of the frying: it
 * browns the sausage, clears frying_ and turns touch on. ontoThePlate empties the gauge and points
 * at the next raw sausage, or leads to the completion after the third.
 */
#include "carts/hot_dog/HotDog_Level3.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "platform/core/Action.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using hotdog::above;
using hotdog::beside;

namespace {

enum Task { kCompletion = 2 };
enum Cue { kCueFry = 5 };
enum Effect { kEffectPuff = 0 };
// Kept as the tag of a sausage sprite. moveIntoParent is given the new value at each move, and
// canPick and onToolPicked read it.
enum Stage { kRaw = 0, kInPan = 1, kLaid = 2 };
constexpr int kSausage = 2;  // the picked-tool value of a carried sausage
// The largest 32-bit unsigned number, used as a repeat count. With the 1 s jiggle cycles it would
// last about 136 years, so such an action has to be stopped by hand.
constexpr unsigned kForever = 4294967295u;

constexpr const char* kSausages[] = {"sausage1", "sausage2", "sausage3"};

// The hints: over the raw plate (the next sausage), beside the pan (the fried one).
constexpr Pos hintAtRawPlate(float above) { return design(680, 635 + above); }
constexpr Pos kHintFried = {-46, 20, Unit::Min, Unit::Sy, "panTarget"};

// The oil hangs on the ripple grid, and a frying sausage becomes a child of the oil, so the waves
// reach it as well.
const carts::SpriteRow kSprites[] = {
    detector("leftTarget", "detectDiff.png", design(365, 635), screenScaled(2, 1)),
    detector("panTarget", "detectDiff.png", design(515, 363), screenScaled(2, 1)),
    detector("probe", "detectSpr_img.png", design(502, 394)),
    // name          picture                          parent         place                 scale            z  shown
    {"servingPlate", hotdog::kPlatePicture,           nullptr,       design(-200, 635),    minScaled(),     0, false},
    {"pan",          "burger_screen5_nonstick.png",   nullptr,       work(431, 316),       minScaled()},
    grid("ripple", "pan"),
    {"panOil",       "burger_screen5_oil_dish.png",   "ripple",      local(370, 198),      fixedScale(0),   0, true,
     {0.5f, 0.5f}, 0, 255, 0},
    {"oilPot",       "burger_screen5_oil_bowl.png",   nullptr,       design(429, 599),     minScaled()},
    {"pouringBowl",  "burger_screen5_oil_bowl1.png",  nullptr,       hotdog::kPouringBowlHome, minScaled()},
    {"bowlOil",      "burger_screen5_oil_bowl2.png",  "pouringBowl", local(55, 106),       {},              0, false,
     {0.23f, 0.49f}},
    {"rawPlate",     hotdog::kPlatePicture,           nullptr,       design(1200, 635),    minScaled(),     0, false},
    {kSausages[0],   "hotdog_screen3_sausage1.png",   "rawPlate",    local(152, 75),       fixedScale(0.65f), 0, true,
     {0.5f, 0.5f}, 0, 255, kRaw},
    {kSausages[1],   "hotdog_screen3_sausage1.png",   "rawPlate",    local(152, 115),      fixedScale(0.65f), 0, true,
     {0.5f, 0.5f}, 0, 255, kRaw},
    {kSausages[2],   "hotdog_screen3_sausage1.png",   "rawPlate",    local(152, 155),      fixedScale(0.65f), 0, true,
     {0.5f, 0.5f}, 0, 255, kRaw},
    hotdog::kGaugeFrame,
    hotdog::kGaugeBar,
};

// Sausage k raw into the pan (its frying leaves the menu usable), then fried onto the plate.
constexpr Tool rawSausage(int k, float hintAbove) {
  // The hit names no next step, so the counter stays at k and friedSausage(k) can follow. The
  // release carries 0.65, the scale of the sausages on the raw plate, because the pick enlarged
  // the sausage to 1.
  Tool row;
  row.node = kSausages[k - 1];
  row.step = k;
  row.number = kSausage;
  row.target = "panTarget";
  row.hints = {beside("rawPlate", -46, hintAbove), above("panTarget", 75)};
  row.hit = {nullptr, kNoPlace, kNone, kNone, kNone, true};
  row.release = {carts::Release::Home, carts::kBackToPlace, false, 1, true, 0.65f, 0.75};
  return row;
}
// Its hit moves the counter to k + 1, which opens the next raw sausage; after the third it becomes
// 4, for which kTools has no row.
constexpr Tool friedSausage(int k) {
  Tool row;
  row.node = kSausages[k - 1];
  row.step = k;
  row.number = kSausage;
  row.target = "leftTarget";
  row.hints = {kHintFried, above("leftTarget", 75)};
  row.hit = {nullptr, kNoPlace, k + 1};
  row.release = {carts::Release::Home, carts::kBackToPlace, false, 0.5, true};
  row.pickStopsEffects = true;  // the frying loop ends
  return row;
}

const Tool kTools[] = {
    hotdog::pouringBowl(),
    rawSausage(1, 25), friedSausage(1),
    rawSausage(2, 70), friedSausage(2),
    rawSausage(3, 100), friedSausage(3),
};

const carts::SceneCue kCues[] = {
    {hotdog::kCuePour, "pour1.mp3", true},
    {kCueFry, "fry.mp3", true},
};

const carts::SceneEffect kEffects[] = {
    {.code = kEffectPuff, .particles = "kouqi.plist", .globalZ = 0, .removeAfter = 1.5},
};

const carts::TouchLog kTouchLogs[] = {{"nodePump", "panOil", false}};

const carts::SceneParameters kParameters = {
    .backdrop = "burger_screen2_bg.png",
    .interstitial = carts::Interstitial::Admob,
    .leave = &ScreenManager::onHotDog_Level4,
    .notes = hotdog::notesSheet(hotdog::kRowsAfterOnions),
    .sparkle = hotdog::kSparkle,
    .hintWaitAfterReturn = 0,
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

}  // namespace

HotDog_Level3::HotDog_Level3() : PanScene(kParameters, 3) {}

// Counts from 1, as the steps do, and returns null for a number outside 1 to 3.
Sprite* HotDog_Level3::sausage(int k) const { return k >= 1 && k <= 3 ? named<Sprite>(kSausages[k - 1]) : nullptr; }

void HotDog_Level3::addSprites() {
  named("ripple")->runAction(act::sequence({act::delay(1.5), act::repeat(act::waves3D(16, Size(30, 50), 8, 5), kForever)}));
}

void HotDog_Level3::changeTexture(Sprite* fried, int n) {
  fried->setPicture(numberedName("hotdog_screen3_sausage%d.png", n));
}

// ---- the step engine's hooks ----------------------------------------------------------------

bool HotDog_Level3::canPick(const Tool& tool) const {
  // The base test comes first, then the tag picks the row: at step 2 with sausage2 tagged kInPan,
  // the raw row is refused and the fried row is accepted as soon as frying_ is false.
  if (!PanScene::canPick(tool)) return false;
  if (tool.number != kSausage) return true;
  const Node* node = named(tool.node);
  if (!node) return false;
  // Raw from the raw plate; from the pan only once its frying is over (also when a popup or
  // the notes board turned touch back on earlier).
  return tool.target == std::string_view("panTarget") ? node->getTag() == kRaw : node->getTag() == kInPan && !frying_;
}

void HotDog_Level3::onToolPicked(const Tool& tool) {
  if (tool.number != kSausage) return;
  Node* carried = named(tool.node);
  // The two jiggles repeat without end and set positions around the pan's centre, so they would
  // pull the sausage out of the player's hand. This has to come before the scaling, which would
  // otherwise be stopped too.
  if (carried->getTag() == kInPan) carried->stopAllActions();  // the jiggles end
  carried->runAction(act::scaleTo(0.25, 1));
  carried->setLocalZOrder(1);
}

void HotDog_Level3::useTool(const Tool& tool) {
  if (tool.number == hotdog::kPouringBowl) {
    pourOil();
  } else if (tool.target == std::string_view("panTarget")) {
    intoThePan(tool.step);
  } else {
    ontoThePlate(tool.step);
  }
}

// ---- the steps ----------------------------------------------------------------------------------

void HotDog_Level3::afterSecondPour(double wait) {
  // Both plates slide in together, but touch and the hint hang on the raw plate alone, so they
  // come once, when it has arrived.
  for (const char* plate : {"rawPlate", "servingPlate"}) {
    Node* node = named(plate);
    const bool raw = plate == std::string_view("rawPlate");
    node->runAction(act::sequence({
        act::delay(wait),
        act::show(),
        act::moveTo(1, Vec2((raw ? 726 : 345) * sx(), node->getPositionY())),
        raw ? callTouchStatus(true) : nullptr,
        raw ? callPointHint(hintAtRawPlate(20)) : nullptr,
    }));
  }
  placeNode(named("leftTarget"), design(345, 635));  // it now marks the serving plate
  setStepCounter(1);
}

void HotDog_Level3::intoThePan(int k) {
  Node* panOil = named("panOil");
  // The sausage keeps its node name under the new parent, since canPick and the fried row look it
  // up by that name.
  Sprite* frying = hotdog::moveIntoParent(*this, kSausages[k - 1], panOil, "hotdog_screen3_sausage1.png", 1, kInPan);
  frying_ = true;

  // The sausage is now a child of the oil, so its target is given in the oil's own coordinates.
  const Vec2 c = carts::centreOf(panOil);
  frying->runAction(act::sequence({
      act::moveTo(1, c),
      act::repeat(act::sequence({act::moveTo(0.25, c - Vec2(0, 0.5f)), act::moveTo(0.25, c),
                                 act::moveTo(0.25, c + Vec2(0, 0.5f)), act::moveTo(0.25, c)}),
                  kForever),
  }));
  // A second, sideways jiggle runs beside the up-and-down one; it waits 1 s, until the slide to
  // the centre is over.
  frying->runAction(act::sequence({
      act::delay(1),
      act::repeat(act::sequence({act::moveTo(0.25, c - Vec2(2.5f, 0)), act::moveTo(0.25, c),
                                 act::moveTo(0.25, c + Vec2(2.5f, 0.5f)), act::moveTo(0.25, c)}),
                  kForever),
  }));

  // The frying timeline: the gauge slides in, fills in three 4 s legs as the sausage browns,
  // and slides out again.
  Node* gaugeBack = named("gaugeBack");
  gaugeBack->runAction(act::sequence({
      act::delay(1), act::moveTo(0.25, Vec2(50 * sx(), gaugeBack->getPositionY())), act::delay(12),
      act::moveTo(0.25, Vec2(-50, gaugeBack->getPositionY())),
  }));
  // The callbacks below run on the gauge bar, not on the sausage, so this reference keeps the
  // sprite alive until they are done.
  const RefPtr<Sprite> browning(frying);
  named("gaugeBar")->runAction(act::sequence({
      // 1.25 s is when the gauge has slid in. Three legs of 4 s then end at 13.25 s, the moment
      // gaugeBack starts to slide out after its own 12 s wait; a changed leg needs that wait
      // changed as well.
      act::delay(1.25),
      callDelaySound(kCueFry),
      act::progressFromTo(4, 0, 33),
      act::call([this, browning] { changeTexture(browning.get(), 2); }),
      act::progressFromTo(4, 33, 66),
      act::call([this, browning] { changeTexture(browning.get(), 3); }),
      act::progressFromTo(4, 66, 100),
      act::call([this, browning] {
        changeTexture(browning.get(), 4);
        // Cleared before touch comes back, so that the first tap on the fried sausage is accepted
        // by canPick.
        frying_ = false;
      }),
      callTouchStatus(true),
      callPointHint(kHintFried),
  }));
}

void HotDog_Level3::ontoThePlate(int k) {
  Sprite* laid =
      hotdog::moveIntoParent(*this, kSausages[k - 1], named("servingPlate"), "hotdog_screen3_sausage4.png", 1, kLaid);
  // The places match those on the raw plate: k = 1, 2, 3 gives y = 75, 115, 155. The returned
  // steps are not running yet; more are appended before the sequence starts.
  std::vector<Action*> steps = hotdog::settleOnPlate(*this, laid, Vec2(152, 35 + 40 * float(k)), 0.65f);
  // The hint heights 70 and 100 are those of rawSausage(2, 70) and rawSausage(3, 100). After the
  // third sausage touch is not turned on here; the completion takes over.
  if (k < 3) {
    steps.insert(steps.end(), {callPointHint(hintAtRawPlate(k == 1 ? 70 : 100)), hotdog::effectOn(*this, kEffectPuff, laid),
                               callTouchStatus(true)});
  } else {
    steps.insert(steps.end(), {act::delay(0.5), hotdog::effectOn(*this, kEffectPuff, laid), callDelayTask(kCompletion)});
    Node* raw = named("rawPlate");
    raw->runAction(act::sequence({act::delay(1), act::moveTo(0.5, Vec2(1200 * sx(), raw->getPositionY()))}));
  }
  laid->runAction(act::sequence(steps));
  // The gauge slides in shortly before the next filling starts, so it has to be emptied here or it
  // would show the last full bar.
  named<ProgressBar>("gaugeBar")->setPercentage(0);
}

void HotDog_Level3::DelayTask(int n) {
  if (n == kCompletion) runCompletion();
}
