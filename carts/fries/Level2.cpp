/*
 * Runs the potato cutting: two potatoes are dragged from the bowl into the cutter, then a tap on
 * the handle cuts them into fries. The frame handles the dragging from the tool table and calls
 * the hooks here on pick, release and hit. The step counter guards the order: the potatoes belong
 * to step 0, the handle answers only in step 1, and cut() moves on to step 2. Timed follow-ups run
 * as action sequences that end in numbered DelayTask calls.
 */
#include "carts/fries/Level2.h"

#include <string>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/fries/FriesCart.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"

using namespace platform;

namespace {

enum ToolNumber { kPotatoA = 1, kPotatoB };

// A potato in the cutter carries this tag; the bowl's potatoes carry none.
constexpr int kInCutter = 10;

// The bowl's group keeps its proportions about its own centre line.
constexpr Pos bowl(float x, float y) { return centred(754, x, y); }

// Each home serves both the sprite table and the tool table, so a returned potato lands exactly
// where it first lay.
constexpr Pos kPotatoAHome = bowl(716, 597);
constexpr Pos kPotatoBHome = bowl(779, 608);
// Both handle stops are in cutterFront's coordinates; the cut presses the handle 355 − 241 = 114
// units down.
constexpr Vec2 kHandleRaised{161, 355};
constexpr Vec2 kHandlePressed{161, 241};
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr int kSlices = 5;

// A parent's row stands before the rows of its children. The rows with shown false are revealed
// later by the script, while the bunch is shown from the start but at opacity 0, so a fade alone
// brings it in.
const carts::SpriteRow kSprites[] = {
    // name          picture                       parent         place                          scale        z  shown
    {"cutterBack",   "fries_cutter_back.png",      nullptr,       work(512, 220),                minScaled()},
    //                                                                                                            (anchor, rotation, opacity)
    {"bunch",        "fries_bunch.png",            "cutterBack",  local(156, 92),                {},          0, true,  kMiddle, 0, 0},
    {"cutterFront",  "fries_cutter_front.png",     "cutterBack",  contentCentre("cutterBack")},
    {"slice1",       "fries_single.png",           "cutterFront", local(77, 148),                {},          -1, false},
    {"slice2",       "fries_single.png",           "cutterFront", local(115, 148),               {},          -1, false},
    {"slice3",       "fries_single.png",           "cutterFront", local(155, 148),               {},          -1, false},
    {"slice4",       "fries_single.png",           "cutterFront", local(199, 148),               {},          -1, false},
    {"slice5",       "fries_single.png",           "cutterFront", local(239, 148),               {},          -1, false},
    {"cutterPotato1", "potato.png",                "cutterFront", local(119, 322),               {},          0, false},
    {"cutterPotato2", "potato.png",                "cutterFront", local(213, 322),               {},          0, false},
    // Far above the screen until both potatoes are in.
    {"handle",       "fries_cutter.png",           "cutterFront", local(161, 15000)},
    {"handleHint",   "Indication_Hand_Anim_1.png", "handle",      contentCentre("handle"),       {},          0, false},
    // The potatoes lie between the bowl's two halves.
    {"bowlBack",     "screen1_bowl1.png",          nullptr,       design(754, 588),              minScaled(), 1},
    {"potatoA",      "screen1_potato.png",         nullptr,       kPotatoAHome,                  minScaled(), 1, true,  kMiddle, -15},
    {"potatoB",      "screen1_potato.png",         nullptr,       kPotatoBHome,                  minScaled(), 1},
    {"bowlFront",    "screen1_bowl2.png",          nullptr,       design(754, 588),              minScaled(), 2},
    detector("dropZone", "detectDiff.png", work(511, 340), screenScaled(3, 2)),
    detector("probe", "detectSpr_img.png", design(502, 3940)),
};

// A potato let go short of the cutter flies back in half a second, silently.
constexpr carts::LetGo kBackToTheBowl = {.sound = nullptr, .stopsEffects = false, .seconds = 0.5};

// Both rows carry step 0 and the same target, so either potato may go first.
const Tool kTools[] = {
    // node     step no.       home          drag     drag offset probe offset target
    {"potatoA", 0,   kPotatoA, kPotatoAHome, nullptr, {},         {},          "dropZone",
     // hints (the scene's own)  hit: a praise voice, the scene's count   lifted   release
     {},                          {kPraise},                               nullptr, kBackToTheBowl},
    {"potatoB", 0,   kPotatoB, kPotatoBHome, nullptr, {},         {},          "dropZone",
     {},                          {kPraise},                               nullptr, kBackToTheBowl},
};

const carts::TouchLog kTouchLogs[] = {{"nodePump", "cutterFront", false}};

const carts::SceneParameters kParameters = {
    .backdrop = fries::kBackdrop,
    .overlay = fries::kTable,
    .overlayAt = fries::kTableAt,
    .ad = carts::AdCall::HideAd,
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onLevel3,
    .notes = fries::notesSheet(0),
    .next = {945, 145},
    .pickSound = nullptr,
    .hintWaitAfterReturn = 0,
    .sprites = kSprites,
    .tools = kTools,
    .touchLogs = kTouchLogs,
};

constexpr const char* kInBowl = "screen1_potato.png";
constexpr const char* kInCutterPicture = "potato.png";
// The largest 32-bit count: at 1.5 s a pass the hand would need some two hundred years to finish.
// A counted repeat has a finite length and so can stand inside a sequence, after the optional
// delay.
constexpr unsigned kOverAndOver = 4294967295u;

}  // namespace

Level2::Level2() : CookingScene(kParameters) {}

// The hint's two pictures alternate from the start while the node is hidden, so DelayTask(4) has
// only to make it visible.
void Level2::addSprites() {
  named("handleHint")->runAction(act::repeatForever(
      act::animate({"Indication_Hand_Anim_2.png", "Indication_Hand_Anim_1.png"}, 0.2f)));
}

// The frame's start is skipped altogether while noOfPotatos is anything but 0.
void Level2::start() {
  if (noOfPotatos == 0) CookingScene::start();
}

void Level2::levelOpening() { showTheWay(named("potatoB")->getPosition(), 0); }

// Loops the hint hand from a potato's place to the cutter, jumping back to `from` at the start of
// each pass.
void Level2::showTheWay(Vec2 from, double wait) {
  Sprite* hand = hintHand(parameters().hintHand);
  const Vec2 cutter = named("cutterBack")->getPosition();
  // The previous loop practically never ends by itself; left running, it would pull the hand along
  // a second path.
  hand->stopAllActions();
  hand->runAction(act::sequence({
      wait > 0 ? act::delay(wait) : nullptr,
      act::repeat(act::sequence({act::show(), act::place(from), act::moveTo(1.5, cutter)}), kOverAndOver),
  }));
}

// ---- the potatoes ---------------------------------------------------------------------------

bool Level2::canPick(const Tool& tool) const {
  // The step stays 0 after the first potato is in, so the tag is what keeps that hidden potato
  // from being picked again.
  return CookingScene::canPick(tool) && named(tool.node)->getTag() != kInCutter;
}

void Level2::onToolPicked(const Tool& tool) {
  // Remembered by name because DelayTask(1) receives only a number.
  potato_ = tool.node;
  Node* potato = named(tool.node);
  // Swaps the depths of potato and bowl front, so that the dragged potato is drawn over the bowl
  // instead of behind its front half.
  named("bowlFront")->setLocalZOrder(1);
  potato->setLocalZOrder(2);
  named<Sprite>(tool.node)->setPicture(kInCutterPicture);
}

void Level2::onToolReleased(const Tool& tool) {
  // Waits exactly as long as the flight home, so the bowl picture and the old depths come back on
  // landing and not in mid-air.
  named(tool.node)->runAction(act::sequence({act::delay(kBackToTheBowl.seconds), callDelayTask(1)}));
  showTheWay(at(tool.home), 0.5);
}

// Hides the dragged potato and shows one of the cutter's own in its place. The first potato gives
// touch back at once; the second starts the handle's descent, whose sequence turns touch on after
// 0.5 + 1 = 1.5 s.
void Level2::useTool(const Tool& tool) {
  Node* potato = named(tool.node);
  potato->setVisible(false);
  potato->setTag(kInCutter);
  ++inCutter_;
  // The cutter fills from its first place, whichever potato came first.
  named(("cutterPotato" + std::to_string(inCutter_)).c_str())->setVisible(true);
  if (inCutter_ < 2) {
    TouchStatus(true);
    showTheWay(at(tool.home), 0.5);  // from the place it was taken from
    return;
  }
  // Opens the handle's step; until the move below brings it down, the handle is still far above
  // the screen.
  setStepCounter(1);
  named("handle")->runAction(act::sequence({
      act::delay(0.5),
      act::moveTo(1, kHandleRaised),
      callDelayTask(4),
      callTouchStatus(true),
  }));
}

// ---- the handle -------------------------------------------------------------------------------

void Level2::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  // The frame goes first, so the tests below see the state it leaves: a touch that has picked a
  // tool does not also cut.
  CookingScene::onTouchesBegan(touches, event);
  if (touches.empty() || isNotesBoardShowing() || pickedTool() != -1 || stepCounter() != 1) return;
  Node* handle = named("handle");
  // A bounding box is in the parent's coordinates, hence the conversion into cutterFront's space
  // and not the handle's own.
  if (handle->getBoundingBox().containsPoint(named("cutterFront")->convertToNodeSpace(touchPoint()))) cut();
}

void Level2::cut() {
  // Leaving step 1 first means a second tap cannot start the cut again.
  setStepCounter(2);
  named("handleHint")->setVisible(false);
  TouchStatus(false);
  audio().playEffect("maker_knife_cut.mp3");
  named("handle")->runAction(act::moveTo(1, kHandlePressed));
  // The potatoes are gone after 0.7 s, before the handle reaches its stop and the first slice
  // appears at 1 s.
  for (const char* potato : {"cutterPotato1", "cutterPotato2"}) {
    named(potato)->runAction(act::sequence({act::scaleTo(0.7, 0.8f), act::hide()}));
  }
  // The slices drop from behind the cutter's front one after another.
  for (int k = 1; k <= kSlices; ++k) {
    Node* slice = named(("slice" + std::to_string(k)).c_str());
    // Slice k starts at 1 + 0.1·(k − 1) s, falls for 0.7 s at its own x and fades for 0.3 s: slice
    // 1 is gone at 2.0 s, slice 5 at 2.4 s.
    slice->runAction(act::sequence({
        act::delay(1),
        act::delay(0.1 * (k - 1)),
        act::spawn({act::show(), act::moveTo(0.7, Vec2(slice->getPositionX(), 110)), act::rotateTo(0.3, 120)}),
        act::fadeTo(0.3, 0),
    }));
  }
  // The bunch starts to show at 1.7 s, as slice 1 lands, and is full at 2.2 s; the completion then
  // begins while the last slices are still fading.
  named("bunch")->runAction(act::sequence({act::delay(1.7), act::fadeTo(0.5, 255), callDelayTask(3)}));
}

// ---- the script -------------------------------------------------------------------------------

void Level2::DelayTask(int n) {
  // The numbers arrive from the sequences above: 1 after a potato's flight home, 4 once the handle
  // is down, 3 when the bunch is full.
  switch (n) {
    case 1:  // back in the bowl, behind its front half again
      if (Sprite* potato = named<Sprite>(potato_)) {
        potato->setLocalZOrder(1);
        potato->setPicture(kInBowl);
      }
      named("bowlFront")->setLocalZOrder(2);
      break;
    case 3:
      TouchStatus(false);
      runCompletion();
      break;
    case 4:
      named("handleHint")->setVisible(true);
      break;
    default:
      break;
  }
}
