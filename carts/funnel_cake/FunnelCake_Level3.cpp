/*
 * Runs the frying scene, from batter in the bowl to the cake on its plate, as one chain of steps
 * held in the step counter. A picked tool goes through onToolPicked, its contact is judged by
 * probeHits and its result played by useTool, while the two knob steps have no tool and come in
 * through onTouchesBegan. Props arrive in stages: ToolEntry counts up by one and DelayTask runs
 * that stage, which ends by giving touch back. The picked tool's starting point is shared through
 * home_, and the tags of the oil cake and the tongs record how far the trace and the lifting have
 * got.
 */
#include "carts/funnel_cake/FunnelCake_Level3.h"

#include <string>
#include <vector>

#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/funnel_cake/FunnelCakeCart.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

// Tool numbers (the picked-tool values).
enum ToolNumber { kHand = 1, kBowl, kFunnel, kTongs };

// The step counter: 0 the hand, 1 the bowl, 2 the knob on, 3 the trace, 4 the knob off,
// 5 the tongs, 6 done.
constexpr int kKnobOn = 2;
constexpr int kTracing = 3;
constexpr int kKnobOff = 4;
constexpr int kTongsStep = 5;

// (x·min, y·sy): where the tools rest; they enter from design places off the screen.
constexpr Pos rest(float x, float y) { return {x, y, Unit::Min, Unit::Sy}; }

constexpr Pos kHandHint = rest(140, 270);
constexpr Pos kHandHeldHint = rest(293, 250);
constexpr Pos kBowlHint = rest(646, 440);
constexpr Pos kAboveFunnel{0, 200, Unit::Min, Unit::Sy, "funnel"};  // the bowl's held hint
constexpr Pos kKnobHint = rest(295, 225);
constexpr Pos kTongsHint = rest(876, 465);
// Relative to the target, so the hint lands over the pan only after onToolPicked has put the
// target there for the tongs.
constexpr Pos kOverPan{0, 150, Unit::Min, Unit::Min, "target"};  // empty tongs held
constexpr Pos kOverPlate = near("plate", 0, 125);                  // full tongs held
// The hand meets the funnel in a circle of 10·min about (365·min, 223·sy), and follows the
// finger only left of 560·min.
constexpr Pos kGrip = rest(365, 223);
constexpr float kGripRadius = 10;
constexpr float kHandReach = 560;
// The tongs lay the cake within 20·min of the plate's middle.
constexpr float kPlateRadius = 20;
// The trace: four strokes of opacity, then four pictures, each stroke behind the lock.
constexpr int kCakeDrawn = 5;
// In seconds. The picture lock must outlast the 0.25 s in which the funnel's batter sinks, because
// trace reads that batter's scale again for the next stroke.
constexpr double kOpacityLock = 0.1, kPictureLock = 1;

constexpr int kStreamEffect = 5;
constexpr int kPourCue = 8;
// The offset keeps stage codes apart from the completion's code: stages 1 to 4 become 11 to 14,
// while the completion is 1.
constexpr int kEntryStage = 10;  // DelayTask(10 + stage) runs an entry stage
constexpr int kCompletion = 1;
constexpr double kEntrySeconds = 0.7;
// The oil cake is a child of the same oil node and also starts with tag 1. Looking the particles
// up by this tag works only because the trace has raised the cake's tag to 5 before the stove is
// turned off.
constexpr int kFryParticlesTag = 1;

// A parent's row stands above the rows of its children. Two nodes use their tag as state: the oil
// cake starts at 1, the number of its first picture, and the tongs start at 0, meaning empty. The
// cake and the funnel's batter start at opacity 0 rather than hidden, so raising the opacity is
// what reveals them.
const carts::SpriteRow kSprites[] = {
    // name          picture                    parent    place             scale             z   shown (anchor, rotation, opacity, tag)
    {"target",       "detect_hotizontal.png",   nullptr,  rest(338, 580),   minScaled(),      20, false, {0.5f, 0.5f}, 0, 100},
    {"probe",        "detectSpr_img.png",       nullptr,  design(502, 3940), minScaled(),     20, false, {0.5f, 0.5f}, 0, 100},
    {"stove",        "screen3_stove_1.png",     nullptr,  design(-311, 253), minScaled()},
    {"flame",        "screen3_stove_2.png",     "stove",  contentCentre("stove"), {},         0,  false},
    {"stoveFront",   "screen3_stove_4.png",     "stove",  contentCentre("stove")},
    {"knob",         "screen3_stove_off.png",   "stove",  local(230, 36)},
    {"pan",          "screen3_pan_1.png",       nullptr,  design(-294, 412), minScaled()},
    grid("waves", "pan"),
    {"oil",          "screen3_oil.png",         "waves",  contentCentre("pan")},
    {"oilCake",      "funnel_cake1_1.png",      "oil",    contentCentre("oil"), {},           0,  true,  {0.5f, 0.5f}, 0, 0, 1},
    {"panFront",     "screen3_pan_2.png",       nullptr,  design(-294, 412), minScaled()},
    {"hand",         "funnel_cake_hand.png",    nullptr,  design(-154, 221), minScaled(),     0,  true,  {1, 1}},
    {"funnel",       "funnel_cake_funnel1.png", nullptr,  design(-159, 350), minScaled()},
    {"funnelBatter", "funnel_cake_funnel2.png", "funnel", contentCentre("funnel"), {},        0,  true,  {0.5f, 0.5f}, 0, 0},
    {"funnelOverlay", "funnel_cake_funnel3.png", "funnel", contentCentre("funnel")},
    {"stream",       "funnel_cake_flour6.png",  "funnel", local(116, 10),   {},               -1, false},
    {"bowl",         "funnel_cake_bowl_1.png",  nullptr,  design(1303, 297), minScaled(0.8f)},
    {"bowlBatter",   "funnel_cake_flour6.png",  "bowl",   local(0, 190),    {},               0,  true,  {0, 0.5f}},
    {"bowlRim",      "funnel_cake_bowl_2.png",  "bowl",   contentCentre("bowl")},
    {"plate",        "funnel_cake_plate1.png",  nullptr,  design(1303, 297), minScaled(0.8f)},
    {"platedCake",   "funnel_cake5.png",        "plate",  kNoPlace,         {},               0,  false},
    {"tongs",        "bacon_chipyo1.png",       nullptr,  design(1303, 297), minScaled(),     0,  false, {1, 1}, 0, 255, 0},
    {"heldCake",     "funnel_cake5.png",        "tongs",  local(50, 50),    {},               2,  false},
    {"tongsFront",   "bacon_chipyo2.png",       "tongs",  kNoPlace,         {},               2},
};

// Let go short of their goal, the hand and the bowl go back to where they were taken in
// 0.7 s; the funnel and the tongs are taken back by the scene.
constexpr carts::LetGo kBack = {.stopsEffects = false, .seconds = 0.7, .fromPick = true};
constexpr carts::LetGo kByScene = {.rule = carts::Release::ByScene, .stopsEffects = false};

// Each row's counter is the step that follows its use: the hand takes 0 to 1, the bowl 1 to 2, the
// funnel 3 to 4 and the tongs 5 to 6. Steps 2 and 4 have no row because they belong to the knob;
// stoveOn and stoveOff move the counter on from there.
const Tool kTools[] = {
    // node    step        no.      home      drag     drag offset probe offset                      target
    {"hand",   0,          kHand,   kNoPlace, nullptr, {},         {},                               nullptr,
     // hints: waiting, held        hit: sound, use at, counter                        lifted   release
     {kHandHint, kHandHeldHint},    {nullptr, kNoPlace, 1},                            nullptr, kBack},
    {"bowl",   1,          kBowl,   kNoPlace, nullptr, {},         {},                               "target",
     {kBowlHint, kAboveFunnel},     {nullptr, kNoPlace, 2},                            nullptr, kBack},
    // The funnel's tip draws 100·min under the finger; the trace is its hit.
    {"funnel", kTracing,   kFunnel, kNoPlace, nullptr, {},         {0, -100, Unit::Min, Unit::Min}, "target",
     {},                            {nullptr, kNoPlace, 4},                            nullptr, kByScene},
    // The tongs' jaws 130·min left of and below the finger; laying the cake leaves the menu on.
    {"tongs",  kTongsStep, kTongs,  kNoPlace, nullptr, {},         {-130, -130, Unit::Min, Unit::Min}, "target",
     {},                            {carts::kBackToPlace, kNoPlace, 6, kNone, kNone, true}, nullptr, kByScene},
};

const carts::SceneCue kCues[] = {{kPourCue, "pouring_juice.mp3", true}};

// The batter stream from the bowl: its own picture through the jug's particles.
const carts::SceneEffect kEffects[] = {
    {.code = kStreamEffect, .particles = "waterjug_in.plist", .scale = {1, 0.75f}, .rotation = 35, .globalZ = 0,
     .removeAfter = 5.5, .texture = "pizza_spoon_yeast.png", .name = "pourStream"},
};

const carts::TouchLog kTouchLogs[] = {{"nodePlate", "stove", false}};

const carts::SceneParameters kParameters = {
    .backdrop = funnel_cake::kCommonBackdrop,
    .overlay = funnel_cake::kCartBackdrop,
    .ad = carts::AdCall::HideAd,
    .interstitial = carts::Interstitial::Admob,
    .leave = &ScreenManager::onFunnelCake_Level4,
    .notes = funnel_cake::notesSheet(funnel_cake::kAllRows),
    .sideMenu = carts::SideMenuStops::KeepProportions,
    .menuZ = 15,
    .swayUnit = Unit::Min,
    .sparkle = "successParticles.plist",
    .hintWaitAfterReturn = 0,
    .completion = {.leadIn = 0.5},
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

// Two pictures shown twice over; at 0.1 s a frame one spurt of batter lasts 0.4 s.
const std::vector<std::string> kStreamFrames = {"funnel_ani1.png", "funnel_ani2.png", "funnel_ani1.png", "funnel_ani2.png"};
// The last picture is also the one used by the held and the plated cake, so the cake looks the
// same when it passes from the oil to the tongs and on to the plate. Change all three together.
constexpr const char* kFrying[] = {"funnel_cake2.png", "funnel_cake3.png", "funnel_cake4.png", "funnel_cake5.png"};

}  // namespace

FunnelCake_Level3::FunnelCake_Level3() : CookingScene(kParameters) {}

void FunnelCake_Level3::addSprites() {
  // These places depend on picture sizes, so the table gives them no place and they are set once
  // the nodes exist. The cake sits 10 units above the plate's middle.
  const Size plate = named("plate")->getContentSize();
  named("platedCake")->setPosition(plate.width / 2, plate.height / 2 + 10);
  // Both from the tongs' width.
  const float tongs = named("tongs")->getContentSize().width;
  // For example, tongs 200 wide put the front jaw at (100, 91); their height plays no part.
  named("tongsFront")->setPosition(tongs / 2, tongs / 2 - 9);
}

// ---- the entry stages ---------------------------------------------------------------------

void FunnelCake_Level3::levelOpening() {
  // Touch stays off until the first stage ends, about 1.4 s later: 0.7 s for the funnel and the
  // bowl, then 0.7 s for the hand.
  TouchStatus(false);
  runAction(act::call([this] { ToolEntry(); }));
}

// Moves the scene to its next entry stage. The calls come at the opening, after the hand has
// gripped the funnel, after the pouring and after the flame has gone out, and their order alone
// decides which props appear. An extra or missing call would shift every later stage.
void FunnelCake_Level3::ToolEntry() {
  ++entries_;
  DelaySound(carts::kCueToolEnters);
  DelayTask(kEntryStage + entries_);
}

// Takes both the completion's code and the stage codes from ToolEntry; other values do nothing.
// Each stage turns touch on itself, and those that bring props in do so only at the end of the
// last movement, so nothing can be taken while still sliding in.
void FunnelCake_Level3::DelayTask(int n) {
  auto moveIn = [this](const char* node, const Pos& to) {
    // Only builds the movement; the caller runs it, alone or inside a sequence.
    Node* tool = named(node);
    return act::moveTo(kEntrySeconds, placeFor(tool, to));
  };
  switch (n) {
    case kCompletion:
      runCompletion();
      break;
    case kEntryStage + 1:  // the funnel, the bowl and the hand
      named("funnel")->runAction(moveIn("funnel", rest(353, 350)));
      named("bowl")->runAction(moveIn("bowl", rest(700, 297)));
      named("hand")->runAction(act::sequence({act::delay(kEntrySeconds), moveIn("hand", rest(200, 221)),
                                              callPointHint(kHandHint), callTouchStatus(true)}));
      break;
    case kEntryStage + 2:  // the hand is on the funnel: the bowl next
      pointHint(kBowlHint);
      TouchStatus(true);
      break;
    case kEntryStage + 3: {  // the bowl goes, the stove and the pan come
      Node* bowl = named("bowl");
      bowl->runAction(act::moveTo(kEntrySeconds, Vec2(1400 * sx(), bowl->getPositionY())));
      named("stove")->runAction(moveIn("stove", rest(339, 253)));
      named("pan")->runAction(moveIn("pan", rest(356, 412)));
      // The pan's front is a node of its own, not a child of the pan. Both travel from -294 to 356
      // in the same time, which keeps the front lined up with the oil and the cake that ride on
      // the pan; change the two movements together.
      named("panFront")->runAction(
          act::sequence({moveIn("panFront", rest(356, 412)), callPointHint(kKnobHint), callTouchStatus(true)}));
      break;
    }
    case kEntryStage + 4: {  // the plate and the tongs
      named("plate")->runAction(moveIn("plate", rest(800, 297)));
      // The tongs start hidden, so they are shown before they slide in.
      named("tongs")->runAction(act::sequence(
          {act::show(), moveIn("tongs", rest(930, 390)), callPointHint(kTongsHint), callTouchStatus(true)}));
      break;
    }
    default:
      break;
  }
}

// ---- the knob -----------------------------------------------------------------------------

void FunnelCake_Level3::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesBegan(touches, event);
  if (touches.empty() || isNotesBoardShowing()) return;
  // The knob answers only in its own two steps. Both handlers change the counter at once, so a
  // second tap on the knob finds another step and does not start the heating or the cooling again.
  if (stepCounter() != kKnobOn && stepCounter() != kKnobOff) return;
  Node* stove = named("stove");
  // The knob is a child of the stove and its bounding box is in the stove's space, so the touch
  // point has to be converted to that space first.
  if (!named("knob")->getBoundingBox().containsPoint(stove->convertToNodeSpace(touchPoint()))) return;
  if (stepCounter() == kKnobOn) {
    stoveOn();
  } else {
    stoveOff();
  }
}

// Lights the stove and starts the heating: the flame shows after 0.5 s, the bubbles and the waves
// after 1.5 s, and touch returns after 5 s with the hint over the funnel.
void FunnelCake_Level3::stoveOn() {
  audio().playEffect("fry_ok.mp3");
  TouchStatus(false);
  hideHint();
  named<Sprite>("knob")->setPicture("screen3_stove_on.png");
  Node* oil = named("oil");
  ParticleSystem* frying = ParticleSystem::create("fry_oil.plist");
  frying->setPosition(carts::centreOf(oil));
  // stoveOff finds the particles again by this tag.
  frying->setTag(kFryParticlesTag);
  frying->setVisible(false);
  oil->addChild(frying);
  frying->runAction(act::sequence({act::delay(1.5), act::show()}));
  named("waves")->runAction(
      act::sequence({act::delay(1.5), act::repeat(act::waves3D(16, Size(30, 50), 8, 10), kRepeatForever)}));
  named("flame")->runAction(act::sequence({
      act::delay(0.5),
      act::show(),
      act::repeat(act::animate({"screen3_stove_3.png", "screen3_stove_2.png"}, 0.5f), kRepeatForever),
  }));
  // After 5 s of heating the funnel may be taken.
  runAction(act::sequence({
      act::delay(5),
      act::call([this] {
        sparkleOn("panFront");
        onFeedBackSound();
        swayOverFunnel(named("funnel")->getPosition());
      }),
      callTouchStatus(true),
  }));
  // The step changes now, but the funnel has to wait: touch is off until the sequence above ends.
  setStepCounter(kTracing);
}

// Undoes stoveOn and brings in the plate and the tongs. The flame waits 0.5 s and fades for 1 s,
// then the stage's slide takes 0.7 s, so touch comes back after about 2.2 s.
void FunnelCake_Level3::stoveOff() {
  audio().playEffect("fry_ok.mp3");
  TouchStatus(false);
  hideHint();
  named("waves")->stopAllActions();
  // Needs the cake's tag to have left 1, since the cake hangs on the oil too. The finished trace
  // guarantees it: this step is reached only with the tag at 5.
  named("oil")->removeChildByTag(kFryParticlesTag);
  named<Sprite>("knob")->setPicture("screen3_stove_off.png");
  named("flame")->runAction(act::sequence({
      act::delay(0.5),
      act::fadeTo(1, 0),
      act::call([this] {
        sparkleOn("panFront");
        ToolEntry();
      }),
  }));
  setStepCounter(kTongsStep);
}

void FunnelCake_Level3::sparkleOn(const char* node) {
  Node* on = named(node);
  DelayParticle(carts::kEffectSparkle, on, carts::centreOf(on));
}

// The callback keeps the pointer, not a copy of the text, so pass a string literal or another name
// that lives until the action runs. The entry starts only when the sequence before it has
// finished.
Action* FunnelCake_Level3::callSparkleAndNextEntry(const char* node) {
  return act::call([this, node] {
    sparkleOn(node);
    onFeedBackSound();
    ToolEntry();
  });
}

// Takes the place as an argument because the funnel may be away from it: while the funnel is held,
// the hint belongs over the spot it was taken from.
void FunnelCake_Level3::swayOverFunnel(Vec2 funnelAt) {
  swayHint(funnelAt + Vec2(-50 * minScale(), 100 * sy()));
}

// ---- the tools ------------------------------------------------------------------------------

bool FunnelCake_Level3::followsFinger(const Tool& tool) const {
  // The limit applies to the hand alone and scales with the screen: at a minScale of 0.5 it lies
  // at x = 280.
  return tool.number != kHand || touchPoint().x < kHandReach * minScale();
}

void FunnelCake_Level3::onToolPicked(const Tool& tool) {
  // Must be stored before the tool moves. pour, useTool and returnTool send the tool back here,
  // and the next pick overwrites it.
  home_ = named(tool.node)->getPosition();
  if (tool.number == kFunnel) {
    // The hand lets go of the funnel; the target covers the pan; the hint sways on.
    Node* hand = named("hand");
    const Vec2 away(358 * minScale() - 600 * sx(), 431 * sy());
    hand->runAction(act::sequence({act::moveTo(0.1, away), act::place(away)}));
    // One hidden target serves the bowl, the funnel and the tongs. The bowl uses its place from
    // the table; the funnel and the tongs move and resize it at each pick, so that contact is
    // tested against the pan.
    Node* target = named("target");
    placeNode(target, rest(338, 450));
    target->setScale(1.3f * minScale(), 7 * minScale());
    swayOverFunnel(home_);
  }
  if (tool.number == kTongs) {
    Node* target = named("target");
    placeNode(target, rest(351, 408));
    target->setScale(0.4f * minScale(), minScale());
    // The tag tells whether the tongs already hold the cake, so full tongs picked up again are
    // pointed to the plate and not back to the pan. The target has to be in place first, as the
    // hint over the pan is relative to it.
    pointHint(named("tongs")->getTag() == 0 ? kOverPan : kOverPlate);
  }
}

bool FunnelCake_Level3::probeHits(const Tool& tool) {
  switch (tool.number) {
    case kHand:
      // The hand has no target in its row, so its contact is this circle round the funnel's grip.
      // The finger must also be left of the limit at which the hand stops following.
      return touchPoint().x < kHandReach * minScale() && carts::worldBox(named("probe")).intersectsCircle(at(kGrip), kGripRadius * minScale());
    case kFunnel: return trace();
    case kTongs: return tongsOver();
    default: return CookingScene::probeHits(tool);
  }
}

// Draws the cake bit by bit while the funnel's tip is over the pan, and returns true only when the
// last picture is reached. Progress lives in the cake's opacity and tag, so letting go of the
// funnel loses nothing and the next pick carries on from there.
bool FunnelCake_Level3::trace() {
  if (!carts::boxesMeet(named("probe"), named("target"))) return false;
  hideHint();
  auto* stream = named<Sprite>("stream");
  // Starting the spurt only when the stream is idle keeps the animation and its sound from piling
  // up. It comes before the lock, so batter keeps flowing between strokes.
  if (stream->getNumberOfRunningActions() == 0) {
    stream->runAction(act::sequence({act::show(), act::animate(kStreamFrames, 0.1f), act::hide()}));
    audio().playEffect("spoon_in_icecream.mp3");
  }
  // The backdrop's running action serves as the timer: a stroke counts only when it has none. Any
  // other action put on the backdrop would hold up the trace, and an endless one would stop it.
  Node* lock = backdrop();
  if (lock->getNumberOfRunningActions() > 0) return false;
  auto* cake = named<Sprite>("oilCake");
  // Opacity goes 0, 60, 120, 180, 240, and the fifth stroke sets 255. Steps of 60 from 0 stay
  // within eight bits; a different step could wrap round.
  if (cake->getOpacity() < 240) {
    lock->runAction(act::delay(kOpacityLock));
    cake->setOpacity(std::uint8_t(cake->getOpacity() + 60));
  } else {
    cake->setOpacity(255);
  }
  // The stroke that reaches 255 already changes the first picture. Tags then run 2, 3, 4, 5, so
  // the whole cake takes eight counted strokes and, with the locks, at least about 3.4 s over the
  // pan.
  if (cake->getOpacity() == 255 && cake->getTag() < kCakeDrawn) {
    Node* batter = named("funnelBatter");
    // Four pictures take the batter from scale 1 to 0.6 and 28 units down, the same 28 it rose
    // while pour filled the funnel.
    batter->runAction(act::spawn({act::scaleTo(0.25, batter->getScale() - 0.1f), act::moveBy(0.25, Vec2(0, -7))}));
    lock->runAction(act::delay(kPictureLock));
    cake->setTag(cake->getTag() + 1);
    cake->setPicture(numberedName("funnel_cake1_%d.png", cake->getTag()));
  }
  return cake->getTag() >= kCakeDrawn;
}

// Works in two phases told apart by the tongs' tag: empty, they look for the pan; full, for the
// plate. Lifting the cake returns false on purpose, since true would count as the tool's use and
// end the step before the cake is on the plate.
bool FunnelCake_Level3::tongsOver() {
  Node* tongs = named("tongs");
  Node* probe = named("probe");
  if (tongs->getTag() == 0) {
    // Empty over the pan: they lift the cake, and the player keeps holding them.
    if (carts::boxesMeet(probe, named("target"))) {
      audio().playEffect(carts::kBackToPlace);
      named("oilCake")->setVisible(false);
      named("heldCake")->setVisible(true);
      tongs->setTag(1);
      pointHint(near("plate", 0, 100));
    }
    return false;
  }
  // The plate hangs directly on the scene, so its position can be compared with the probe's world
  // box.
  return carts::worldBox(probe).intersectsCircle(named("plate")->getPosition(), kPlateRadius * minScale());
}

void FunnelCake_Level3::useTool(const Tool& tool) {
  switch (tool.number) {
    case kHand:  // onto the funnel's grip
      named("hand")->runAction(act::sequence({
          act::moveTo(0.3, at(rest(365, 210))),
          act::moveTo(0.3, at(rest(365, 223))),
          callSparkleAndNextEntry("funnel"),
      }));
      break;
    case kBowl:
      pour();
      break;
    case kFunnel: {  // the cake is drawn: the funnel leaves, the cake fries
      named("stream")->setVisible(false);
      // home_ is still the funnel's resting place. It goes back there first, then off to the left
      // at the same height, with the sparkle on the pan after 1 s.
      named("funnel")->runAction(act::sequence({
          act::moveTo(0.5, home_),
          act::moveTo(0.5, Vec2(-300 * sx(), home_.y)),
          act::call([this] {
            sparkleOn("pan");
            onFeedBackSound();
          }),
      }));
      // Touch and the knob's hint come back only when the frying pictures are done, so the stove
      // cannot be turned off under a half-fried cake.
      runPictures(named<Sprite>("oilCake"), kFrying, 1.5,
                  act::sequence({callPointHint(kKnobHint), callTouchStatus(true)}));
      Node* hand = named("hand");
      hand->runAction(act::moveTo(0.1, Vec2(-1000 * minScale(), hand->getPositionY())));
      break;
    }
    case kTongs: {  // the cake on the plate
      // The plated cake appears in the same call that hides the held one, so the cake is never
      // missing or doubled.
      named("platedCake")->setVisible(true);
      named("heldCake")->setVisible(false);
      Node* tongs = named("tongs");
      tongs->runAction(act::sequence({
          act::moveTo(1, Vec2(1400 * sx(), tongs->getPositionY())),
          act::hide(),
          act::call([this] {
            sparkleOn("plate");
            onFeedBackSound();
          }),
          callDelayTask(kCompletion),
      }));
      break;
    }
    default:
      break;
  }
}

// Runs the bowl, its batter, the funnel's filling and the hand side by side, held together only by
// their times. The bowl tips by 0.5 s, the stream runs from 0.5 to 6 s, the bowl's batter shrinks
// over the same span, and the funnel fills from 1.5 to 6 s. Change one duration and the others
// have to follow.
void FunnelCake_Level3::pour() {
  Node* bowl = named("bowl");
  // The bowl is home again after about 7.5 s. That must be before the next entry at about 8 s,
  // which slides the same bowl off the screen.
  bowl->runAction(act::sequence({
      act::spawn({act::moveTo(0.5, at(rest(485, 565))), act::rotateTo(0.5, -35)}),
      callDelaySound(kPourCue),
      act::call([this, bowl] { DelayParticle(kStreamEffect, bowl, Vec2(19, 214)); }),
      act::delay(6),
      callDelaySound(carts::kCueStopEffects),
      act::spawn({act::moveTo(1, home_), act::rotateTo(1, 0)}),
  }));
  Node* inBowl = named("bowlBatter");
  inBowl->runAction(act::sequence({
      act::delay(0.5),
      act::spawn({act::scaleTo(5.5, 0, 0.35f), act::moveTo(5.5, Vec2(40, inBowl->getPositionY()))}),
  }));
  Node* funnel = named("funnel");
  Node* filling = named("funnelBatter");
  const Vec2 full = carts::centreOf(funnel);
  filling->setOpacity(255);
  // Filling starts at half size and 28 units low, then grows to full size at the funnel's centre.
  // The opacity is raised here because the batter starts out transparent.
  filling->setScale(0.5f);
  filling->setPosition(full - Vec2(0, 28));
  filling->runAction(act::sequence({act::delay(1.5), act::spawn({act::scaleTo(4.5, 1), act::moveTo(4.5, full)})}));
  const Vec2 up(0, 210 * sy());
  funnel->runAction(act::sequence({act::delay(7), act::moveBy(1, up)}));
  // The hand rises together with the funnel, by the same distance and at the same time, so it
  // stays on the grip; only the hand's sequence calls the next entry, so the stage advances once.
  named("hand")->runAction(act::sequence({act::delay(7), act::moveBy(1, up), callSparkleAndNextEntry("funnel")}));
}

// Takes back the funnel or the tongs when let go before their goal. With byFinger set, touch is
// off during the way back and on again at its end; otherwise the touch state is left alone.
void FunnelCake_Level3::returnTool(const Tool& tool, bool byFinger) {
  if (byFinger) TouchStatus(false);
  hideHint();
  auto touchBack = [this, byFinger] { return byFinger ? callTouchStatus(true) : nullptr; };
  if (tool.number == kFunnel) {
    // Back to its place, the hand back on it; the trace so far stays in the oil.
    named("stream")->setVisible(false);
    // The callback runs 1.5 s later, so it holds its own copy of the place and does not depend on
    // what home_ contains by then.
    const Vec2 home = home_;
    named("funnel")->runAction(act::sequence({act::moveTo(0.5, home), act::delay(1),
                                              act::call([this, home] { swayOverFunnel(home); }), touchBack()}));
    // The hand sets off when the funnel arrives at 0.5 s and is back on it at 0.6 s, well before
    // the hint returns at 1.5 s.
    named("hand")->runAction(act::sequence(
        {act::delay(0.5), act::moveTo(0.1, at(rest(365, 431))), act::place(at(rest(358, 431)))}));
    return;
  }
  Node* tongs = named("tongs");
  if (tongs->getTag() == 0) {
    tongs->runAction(act::sequence({act::moveTo(0.7, home_), callPointHint(kTongsHint), touchBack()}));
    return;
  }
  // Holding the cake, they stay where they were let go.
  pointHint(near("tongs", -54, 75));
  // Nothing moves here, so touch can return at once. The cake stays in the tongs, their tag stays
  // 1, and the next pick goes on towards the plate.
  if (byFinger) TouchStatus(true);
}
