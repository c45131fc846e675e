/*
 * Batter is spooned into three moulds, six sausages are laid in the tray and topped, a second
 * layer of batter covers them, and two oven knobs are turned to bake the corn dogs. The step
 * counter decides what a touch means, while ToolEntry works down a fixed table of arrivals and
 * departures as the stages end. A held tool passes through canPick, onToolPicked, probeHits and
 * useTool; probeHits leaves its mould or slot in target_, which useTool relies on. Progress is
 * kept on the nodes themselves as tags, visibility and opacity, so changing one of these for looks
 * can also change the rules.
 */
#include "carts/corn_dog/CornDog_Level4.h"

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "app/SoundSwitch.h"
#include "carts/corn_dog/CornDogCart.h"
#include "carts/frame/ScenePage.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/random/Random.h"
#include "platform/ui/Menu.h"

using namespace platform;
using corndog::sxPlusMin;

namespace {

// The oven, the tray and the switch panel stay centred about the design x 488.
constexpr Pos oven(float x, float y) { return centred(488, x, y); }

// The step counter: the first batter pass, the sausages, the toppings, the second pass, the
// switch, the knobs, then baking and after.
enum Step { kFirstPass, kSausages, kToppings, kSecondPass, kSwitch, kKnobs, kBaking };

// Compared with Tool::number in canPick, probeHits and useTool to tell the spoon from a plate
// sausage.
constexpr int kSpoon = 1;    // the picked-tool values
constexpr int kSausage = 2;
// Set by dip and cleared by pour; canPick refuses the spoon without it.
constexpr int kLoaded = 1;   // the spoon's tag with batter in it
// The tag need not be cleared between the passes, because the second pass fills the covers, which
// are other nodes.
constexpr int kFilled = 99;  // a mould's tag once it has its spoonful
constexpr int kTopped = 1;   // a tray sausage's tag once it has a topping
// The two tens do not clash: kPanelReady is a tag of the switch panel, the other two are tags of a
// knob.
constexpr int kPanelReady = 10, kKnobHeld = 10, kKnobLetGo = 9;
// One short of the full 255, so the knob looks the same while DelayTask(7) can read from it that
// the last turn was reached.
constexpr std::uint8_t kKnobSet = 254;  // a set knob's opacity
constexpr int kButterCue = 11;
constexpr int kWhooshCue = 5;

// The pour points of the three moulds and the tray's six slots; each is reached when the
// probe's box meets its circle of 20·min.
constexpr Pos kPourPoints[] = {oven(388, 475), oven(512, 467), oven(636, 467)};
// In the same order as kTraySausages and kTrayNames: target_ k stands for kSlots[k - 1] and for
// the sausage kTrayNames[k - 1] shown there.
constexpr Pos kSlots[] = {oven(269, 371), oven(328, 371), oven(393, 371), oven(453, 371), oven(516, 371), oven(582, 369)};
constexpr float kReach = 20;  // times min

constexpr Pos kSpoonHint = design(845, 491);
constexpr Pos kTrayHint = oven(425, 540);
constexpr Pos kPlateHint = design(845, 450);
constexpr Pos kSwitchHint = oven(530, 200);

// The tray's children, in its own picture.
constexpr Vec2 kMoulds[] = {{99, 156}, {224, 156}, {347, 157}};
constexpr Vec2 kTraySausages[] = {{66, 155}, {129, 156}, {191, 156}, {254, 155}, {317, 156}, {378, 156}};
constexpr Vec2 kCornDogs[] = {{75, 148}, {134, 147}, {199, 146}, {260, 143}, {319, 149}, {384, 152}};
constexpr Vec2 kPlateSausages[] = {{68, 90}, {111, 88}, {153, 86}, {192, 84}, {233, 82}, {269, 83}};

constexpr float kSausageScale = 0.37f;
constexpr const char* kSausagePicture = "corndog_screen3_hotdog.png";
constexpr const char* kMouldPicture = "screen4_oven_mocorndog_uld%d.png";
constexpr const char* kKnobPicture = "screen4_oven_buttcorndog_on.png";
constexpr const char* kDoorOpen = "screen4_oven_opecorndog_n.png";
constexpr const char* kDoorClosed = "screen4_oven_closcorndog_e.png";
constexpr const char* kLightOn = "screen4_oven_lighcorndog_t1.png";
constexpr const char* kLightOff = "screen4_oven_lighcorndog_t2.png";

// Names: mould k of the first pass, of the second (over the sausages), tray sausage k, corn
// dog k, plate sausage k.
constexpr const char* kMouldNames[] = {"mould1", "mould2", "mould3"};
constexpr const char* kCoverNames[] = {"cover1", "cover2", "cover3"};
constexpr const char* kTrayNames[] = {"traySausage1", "traySausage2", "traySausage3",
                                      "traySausage4", "traySausage5", "traySausage6"};
constexpr const char* kCornDogNames[] = {"cornDog1", "cornDog2", "cornDog3", "cornDog4", "cornDog5", "cornDog6"};
constexpr const char* kPlateNames[] = {"plateSausage1", "plateSausage2", "plateSausage3",
                                       "plateSausage4", "plateSausage5", "plateSausage6"};

// The moulds and the sausages as sprite rows.
constexpr carts::SpriteRow mouldRow(const char* name, int k) {
  // Shown but at opacity 0, so a mould counts as visible while nothing is seen until pour fades it
  // in. The picture is left null here and set in addSprites.
  return {name, nullptr, "tray", local(kMoulds[k].x, kMoulds[k].y), {}, 0, true, {0.5f, 0.5f}, 0, 0};
}
constexpr carts::SpriteRow traySausageRow(int k) {
  // Starts hidden, and that means the slot is free: probeHits offers only hidden ones and
  // laySausage shows the one it fills.
  return {kTrayNames[k], kSausagePicture, "tray", local(kTraySausages[k].x, kTraySausages[k].y),
          fixedScale(kSausageScale), 0, false, {0.5f, 0.5f}, k == 5 ? 90.0f : 95.0f};
}
constexpr carts::SpriteRow cornDogRow(int k) {
  // Hidden until DelayTask(7) swaps the corn dogs in for the sausages.
  return {kCornDogNames[k], "corndog_screen4_corndog.png", "tray", local(kCornDogs[k].x, kCornDogs[k].y), {}, 0, false,
          {0.5f, 0.5f}, k == 5 ? -5.0f : 0.0f};
}
constexpr carts::SpriteRow plateSausageRow(int k) {
  // A child of the plate, so the six travel with it when the plate slides in and out.
  return {kPlateNames[k], kSausagePicture, "plate", local(kPlateSausages[k].x, kPlateSausages[k].y),
          fixedScale(kSausageScale), 0, true, {0.5f, 0.5f}, 95};
}

// Row order matters: each parent stands before its children, and the covers come after the tray
// sausages and corn dogs at the same z, so that the second batter lies over them.
const carts::SpriteRow kSprites[] = {
    {"probe", "detectSpr_img.png", nullptr, design(502, 3940), screenScaled(), 20, false, {0.5f, 0.5f}, 0, 100},
    // name         picture                              parent       place            scale
    {"ovenBase",    "screen4_oven_bascorndog_e.png",     nullptr,     oven(428, 265),  minScaled()},
    {"ovenSwitch",  "screen4_oven_switcorndog_ch.png",   "ovenBase",  local(413, 46)},
    {"knob1Marker", kKnobPicture,                        "ovenBase",  local(367, 41),  fixedScale(0.33f)},
    {"timerDial",   kKnobPicture,                        "ovenBase",  local(462, 40),  fixedScale(0.33f)},
    {"ovenLight",   kLightOff,                           "ovenBase",  local(226, 42)},
    {"tray",        "screen4_oven_bascorndog_e1.png",    nullptr,     oven(429, 485),  minScaled()},
    mouldRow(kMouldNames[0], 0), mouldRow(kMouldNames[1], 1), mouldRow(kMouldNames[2], 2),
    traySausageRow(0), traySausageRow(1), traySausageRow(2), traySausageRow(3), traySausageRow(4), traySausageRow(5),
    cornDogRow(0), cornDogRow(1), cornDogRow(2), cornDogRow(3), cornDogRow(4), cornDogRow(5),
    mouldRow(kCoverNames[0], 0), mouldRow(kCoverNames[1], 1), mouldRow(kCoverNames[2], 2),
    {"door",        kDoorOpen,                           nullptr,     oven(429, 485),  minScaled()},
    {"bowl",        "corndog_screen2_bowl.png",          nullptr,     design(1357, 265), minScaled(0.7f)},
    {"bowlBatter",  "corndog_screen2_bow_mix_ani6.png",  "bowl",      local(180, 195)},
    {"bowlFront",   "corndog_screen2_bowl1.png",         "bowl",      contentCentre("bowl")},
    //                                                                                             (tag: loaded or not)
    {"spoon",       "corndog_screen4_spoon.png",         nullptr,     sxPlusMin(1357, 56, 391), minScaled(), 0, true,
     {0.5f, 0.5f}, 0, 255, 0},
    {"spoonBatter", "corndog_screen4_spoon_liquid.png",  "spoon",     local(67, 44),   {},  0, true, {0.5f, 0.5f}, 0, 0},
    {"plate",       "corndog_screen4_plate.png",         nullptr,     design(1365, 287), minScaled()},
    plateSausageRow(0), plateSausageRow(1), plateSausageRow(2), plateSausageRow(3), plateSausageRow(4),
    plateSausageRow(5),
    {"switchPanel", "screen4_oven_switcorndog_ch_on.png", nullptr,    oven(560, 155),  minScaled(0.4f), 0, false},
    {"knob1",       kKnobPicture,                        "switchPanel", local(162, 105)},
    {"knob1Hint",   "screen4_oven_indicorndog_cation.png", "switchPanel", local(168, 131), {}, 0, true, {0.5f, 0.5f}, 0, 0},
    {"knob2",       kKnobPicture,                        "switchPanel", local(453, 105)},
    {"knob2Hint",   "screen4_oven_indicorndog_cation.png", "switchPanel", local(454, 131), {}, 0, true, {0.5f, 0.5f}, 0, 0},
};

// A tool let go short of its target goes back where it was taken in 0.7 s, and the hand then
// points at once.
constexpr carts::LetGo kBack = {carts::Release::Home, carts::kBackToPlace, false, 0.7, true};
// The loaded spoon: the hand bobs over it while it waits and sways over the tray while held.
constexpr Tool spoonRow(int step) {
  // Used for two rows on the same node, one for each batter pass, so the spoon is no tool in the
  // steps between.
  return {"spoon", step, kSpoon, kNoPlace, nullptr, {}, {}, nullptr,
          {.waiting = kSpoonHint, .held = kTrayHint, .heldSways = true}, {nullptr}, nullptr, kBack};
}
// A plate sausage: the hand sways over the tray while it is held and over the plate after.
constexpr Tool sausageRow(int k) {
  return {kPlateNames[k], kSausages, kSausage, kNoPlace, nullptr, {}, {}, nullptr,
          {.waiting = kPlateHint, .held = kTrayHint, .waitingSways = true, .heldSways = true}, {nullptr}, nullptr, kBack};
}
const Tool kTools[] = {
    spoonRow(kFirstPass), spoonRow(kSecondPass),
    sausageRow(0), sausageRow(1), sausageRow(2), sausageRow(3), sausageRow(4), sausageRow(5),
};

// The tool entries, in the order ToolEntry counts them.
using corndog::entry;
using corndog::slide;
// The out places are the ones the bowl and spoon start from in kSprites. Both pairs lie 512 design
// units apart (1357 - 845), which keeps the spoon in its place over the bowl as they slide.
constexpr Pos kBowlIn = design(845, 265), kBowlOut = design(1357, 265);
constexpr Pos kSpoonIn = sxPlusMin(845, 56, 391), kSpoonOut = sxPlusMin(1357, 56, 391);
// One row for each call of ToolEntry: the opening, the third mould of the first pass, the sixth
// sausage, the first Next, and the third mould of the second pass. An extra or missing call would
// put every later stage out of step with its tools.
const corndog::ToolEntryRow kEntries[] = {
    entry(corndog::entering("spoon", kSpoonIn, 0, kSpoonHint, "bowl", kBowlIn)),
    entry(corndog::entering("plate", design(853, 287), 0.7, design(853, 450), nullptr, kNoPlace, true),
          slide("bowl", kBowlOut), slide("spoon", kSpoonOut)),
    entry({}, slide("plate", design(1365, 287))),
    entry(corndog::entering("spoon", kSpoonIn, 0.7, kSpoonHint, "bowl", kBowlIn)),
    entry({}, slide("bowl", kBowlOut), slide("spoon", kSpoonOut)),
};

// The toppings: the cart's topping page, behind the same rewarded videos as the garnish's.
constexpr carts::PickerPage kPages[] = {corndog::kToppingPage};
const carts::PickerParameters kPicker = {
    .panelAt = design(1200, 384),
    .listAt = {0, 15},
    .listTrim = 32,
    .itemHeight = 100,
    .lockAt = {40, 20},
    .placeFirstPage = true,
    .thumbnailsFollowTouch = true,
    .pages = kPages,
};

// The knobs' rotations at steps 1 to 4, for knob 1 (with its marker) and knob 2 (with the
// timer dial).
constexpr std::array<std::array<float, 4>, 2> kKnobTurns = {{{45, 90, 135, 160}, {20, 60, 80, 90}}};
// Small copies of the knobs on the oven front, which take the same angle in turnKnob. The second
// one also runs back to 0 as the baking timer.
constexpr const char* kKnobFollowers[] = {"knob1Marker", "timerDial"};
constexpr const char* kKnobNames[] = {"knob1", "knob2"};
constexpr const char* kKnobHints[] = {"knob1Hint", "knob2Hint"};

const carts::SceneCue kCues[] = {{kWhooshCue, "whoo_came.mp3"}, {kButterCue, "buter.mp3"}};
const carts::SceneEffect kEffects[] = {corndog::sparkle("successParticles.plist"), corndog::kFireworks};
const carts::TouchLog kTouchLogs[] = {
    {"nodeovenBasePink", "ovenBase", false}, {"nodeovenBaseBlack", "tray", false}, {"nodeplateDog", "plate", false}};

const carts::SceneParameters kParameters = {
    .backdrop = corndog::kBackdrop,
    .overlay = corndog::kTable,
    .overlayAt = corndog::kTableAt,
    .leave = &ScreenManager::onCornDog_Level5,  // the second Next
    .notes = corndog::notesSheet(),
    .sideMenu = corndog::kSideMenu,
    .next = {920, 81},
    .swayDistance = 60,
    .swayUnit = Unit::Min,
    .pickSound = nullptr,  // the scene sounds its picks itself (a sausage's on every touch)
    .hintWaitAfterReturn = 0,
    .completion = {.leadIn = 0.5},
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

constexpr const char* kPickSound = "tool_pick_up.mp3";

// The bounding box is in the parent's coordinates, so the world point is converted through the
// parent, not the node. That makes it work for the knobs inside the scaled panel too. The node
// must have a parent, and visibility is not looked at.
bool contains(const Node* node, Vec2 world) {
  return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

}  // namespace

CornDog_Level4::CornDog_Level4() : CookingScene(kParameters), picker_(*this, kPicker) { attachPicker(picker_); }

// Finishes what the constant rows cannot hold: the numbered pictures and the stick chosen in the
// stick scene. It looks nodes up by name, so the rows must have been made into sprites first.
void CornDog_Level4::addSprites() {
  // The moulds' pictures, and the sticks of the stick scene under the sausages and corn dogs.
  for (int k = 0; k < 3; ++k) {
    // Pictures are numbered from 1, so k = 0 takes picture 1. The cover gets the same picture as
    // the mould beneath it.
    named<Sprite>(kMouldNames[k])->setPicture(numberedName(kMouldPicture, k + 1));
    named<Sprite>(kCoverNames[k])->setPicture(numberedName(kMouldPicture, k + 1));
  }
  const std::string stick = numberedName(corndog::kStickPicture, CornDog_StickIndex);
  const std::string mirrored = numberedName(corndog::kMirroredStickPicture, CornDog_StickIndex);
  for (int k = 0; k < 6; ++k) {
    // The name tests below compare pointers, not text, which holds because name is copied from one
    // of these two arrays in the same pass.
    for (const char* name : {kTrayNames[k], kPlateNames[k]}) {
      // As a child at z -1 the stick lies behind its sausage and moves, shrinks and hides with it.
      Sprite* under = addPicture(named(name), stick.c_str(), local(290, name == kPlateNames[k] ? 55 : 58), 1, -1);
      under->setFlippedY(true);
      // The angle adds to the sausage's own: 95 - 90 = 5 degrees, and for the last tray sausage 90
      // - 85 = 5, so all the sticks lean alike.
      under->setRotation(k == 5 && name == kTrayNames[k] ? -85 : -90);
    }
    Node* cornDog = named(kCornDogNames[k]);
    Sprite* under = Sprite::create(mirrored);
    under->setAnchorPoint(Vec2(0.5f, 1));
    // The corn dogs, unlike the sausages, are not scaled by their row, so the stick is given the
    // sausage scale itself. Its anchor at the top centre makes it hang down from y 115.
    under->setScale(kSausageScale);
    under->setPosition(cornDog->getContentSize().width / 2 - 12, 115);
    cornDog->addChild(under, -1);
  }
  picker_.addPanel();
  picker_.addList({}, {[this](Ref* sender) { onWrapper(sender); }});
  // 0 until the first Next and 1 after it; Next_Wait decides by this tag.
  nextButton()->setTag(0);  // the phase
}

int CornDog_Level4::phase() const { return nextButton()->getTag(); }

// k runs from 1 to 3. Outside the first pass the answer is a cover, so a caller that moves the
// step on must be done with its mould calls before that.
Node* CornDog_Level4::mould(int k) const {
  return named(stepCounter() == kFirstPass ? kMouldNames[k - 1] : kCoverNames[k - 1]);
}

// ---- the level opening -----------------------------------------------------------------------

void CornDog_Level4::levelOpening() {
  TouchStatus(false);
  runAction(act::sequence({act::call([this] { ToolEntry(); })}));
}

void CornDog_Level4::onWrapper(Ref* sender) {
  // A result of 0 leaves the earlier choice in force; a chosen topping serves for every tap on a
  // sausage until another is picked.
  if (const int k = picker_.tapItem(sender)) topping_ = k;
}

// ---- the entries ----------------------------------------------------------------------------

void CornDog_Level4::ToolEntry() {
  ++entries_;
  // Guards the table lookup below: past the fifth entry only the sound is made.
  if (entries_ > int(std::size(kEntries))) {
    DelaySound(carts::kCueToolEnters);
    return;
  }
  const corndog::ToolEntryRow& row = kEntries[entries_ - 1];
  corndog::runSlides(*this, row.slides);
  // Rows 3 and 5 only send things away and have no arriving node, so the cue is played here for
  // them.
  if (row.arriving.node) {
    runEntrance(row.arriving);
  } else {
    DelaySound(carts::kCueToolEnters);
  }
  switch (entries_) {
    case 2:  // the bowl's batter is whole again for the second pass
      // Waits 0.7 s before undoing the shrinking that dip did, rather than letting the batter jump
      // as the bowl starts to leave.
      named("bowlBatter")->runAction(act::sequence({act::delay(0.7), act::call([this] { named("bowlBatter")->setScale(1); })}));
      break;
    case 3:
      named("plate")->runAction(act::sequence({act::delay(0.7), callTouchStatus(true)}));
      picker_.panel()->runAction(act::sequence({act::delay(0.7), callDelayTask(2)}));
      break;
    case 4: picker_.panel()->runAction(act::moveTo(0.7, at(design(1432, 384)))); break;
    case 5:
      // pour does not turn touch on again after a pass's last mould, so here that is left to
      // DelayTask(5), once the door has closed.
      named("door")->runAction(act::sequence({act::delay(0.7), callDelayTask(5)}));
      break;
    default: break;
  }
}

// ---- picks, pours and the sausages ------------------------------------------------------------

void CornDog_Level4::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  // Comes first so that pickedTool() below already tells whether this touch took a tool.
  CookingScene::onTouchesBegan(touches, event);
  if (touches.empty() || isNotesBoardShowing()) return;
  const Vec2 touch = touchPoint();
  switch (stepCounter()) {
    case kFirstPass:
    case kSecondPass:
      if (!contains(named("spoon"), touch)) return;
      audio().playEffect(kPickSound);
      // An empty spoon is refused by canPick, so a tap on it arrives here with nothing picked (-1)
      // and dips it; once loaded, the next touch drags it instead.
      if (pickedTool() == -1 && named("spoon")->getTag() != kLoaded) dip();
      break;
    case kSausages: audio().playEffect(kPickSound); break;  // on a sausage or not
    case kToppings: addTopping(touch); break;
    case kSwitch:
      if (!contains(named("ovenSwitch"), touch)) return;
      hideHint();
      audio().playEffect(kButtonSound);
      TouchStatus(false);
      // The panel starts hidden and small over the oven, then grows to full size as it moves to
      // the middle. DelayTask(6) runs only after that, so the knobs cannot be taken while they are
      // still moving.
      named("switchPanel")->runAction(act::sequence({
          act::delay(0.7),
          act::show(),
          act::spawn({act::scaleTo(1, minScale()), act::moveTo(1, at(design(512, 384)))}),
          callDelayTask(6),
      }));
      // Set at once, not when the panel has arrived, so the switch answers a single tap.
      setStepCounter(kKnobs);
      break;
    case kKnobs: {
      Node* panel = named("switchPanel");
      if (panel->getTag() != kPanelReady) return;
      for (int k = 1; k <= 2; ++k) {
        Node* knob = named(kKnobNames[k - 1]);
        if (!contains(knob, touch)) continue;
        knob->setTag(kKnobHeld);
        knob_ = k;
        // Kept in the panel's own coordinates, the same ones turnKnob uses for its comparison.
        knobStart_ = panel->convertToNodeSpace(touch);
        break;
      }
      break;
    }
    default: break;
  }
}

void CornDog_Level4::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesMoved(touches, event);
  if (!touches.empty() && stepCounter() == kKnobs) turnKnob();
}

void CornDog_Level4::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesEnded(touches, event);
  // Only the tag ends the turn; knob_ keeps its number. A later move without a new press on a knob
  // is then stopped by turnKnob's test of the tag.
  if (knob_ && named(kKnobNames[knob_ - 1])->getTag() == kKnobHeld) named(kKnobNames[knob_ - 1])->setTag(kKnobLetGo);
}

// Three turns of 0.25 s make a wiggle of 0.75 s with touch off. The tag is set straight away, but
// the spoon can be taken only when touch returns at the end.
void CornDog_Level4::dip() {
  Node* spoon = named("spoon");
  TouchStatus(false);
  spoon->runAction(act::sequence({
      act::rotateTo(0.25, -5),
      callDelaySound(kButterCue),
      act::rotateTo(0.25, 5),
      act::rotateTo(0.25, 0),
      callPointHint(kSpoonHint),
      callTouchStatus(true),
  }));
  named("spoonBatter")->runAction(act::fadeTo(0.6, 255));
  spoon->setTag(kLoaded);
  Node* batter = named("bowlBatter");
  // Each dip takes 0.05 off the current scale: from 1 the three dips of a pass give 0.95, 0.9 and
  // 0.85. ToolEntry puts it back to 1 between the passes.
  batter->runAction(act::sequence({act::delay(0.25), act::scaleTo(0.25, batter->getScale() - 0.05f)}));
}

// Adds to the frame's test that the spoon must hold batter and that a plate sausage must not be
// laid yet, since laySausage hides those already used.
bool CornDog_Level4::canPick(const Tool& tool) const {
  if (!CookingScene::canPick(tool)) return false;
  if (tool.number == kSpoon) return named("spoon")->getTag() == kLoaded;
  return named(tool.node)->isVisible();
}

void CornDog_Level4::onToolPicked(const Tool& tool) {
  // Noted before the drag moves the node; pour sends the spoon back here itself.
  home_ = named(tool.node)->getPosition();
  if (tool.number != kSausage) return;
  // All six are set back first, so a sausage held earlier does not stay level with the one held
  // now, which must be drawn over its neighbours.
  for (const char* name : kPlateNames) named(name)->setLocalZOrder(1);
  named(tool.node)->setLocalZOrder(2);
}

// Picks the target as well as testing for one: target_ becomes the number, from 1, of the first
// free mould or slot the probe's box touches, and stays 0 if there is none. With slots 3 and 4
// both touched, 3 wins; if 3 is already taken, 4 does.
bool CornDog_Level4::probeHits(const Tool& tool) {
  const Rect probe = carts::worldBox(named("probe"));
  const float reach = kReach * minScale();
  target_ = 0;
  if (tool.number == kSpoon) {
    for (int k = 1; k <= 3 && !target_; ++k) {
      if (probe.intersectsCircle(at(kPourPoints[k - 1]), reach) && mould(k)->getTag() != kFilled) target_ = k;
    }
  } else {
    for (int k = 1; k <= 6 && !target_; ++k) {
      if (probe.intersectsCircle(at(kSlots[k - 1]), reach) && !named(kTrayNames[k - 1])->isVisible()) target_ = k;
    }
  }
  return target_ != 0;
}

void CornDog_Level4::useTool(const Tool& tool) {
  if (tool.number == kSpoon) {
    pour();
  } else {
    laySausage(tool);
  }
}

// The mould is tagged before its fade starts, so the count below includes it. The batter shows
// fully after 1 + 1.2 = 2.2 s, while the spoon is home after three turns of 0.4 s and a move of
// 0.7 s, 1.9 s in all.
void CornDog_Level4::pour() {
  Node* spoon = named("spoon");
  spoon->setTag(0);
  Node* filled = mould(target_);
  filled->setTag(kFilled);
  filled->runAction(act::sequence({act::delay(1), act::fadeTo(1.2, 255)}));
  named("spoonBatter")->runAction(act::fadeTo(1.2, 0));
  // Worked out before the step changes, because mould() goes by the step and would otherwise look
  // at the covers after the first pass.
  bool passDone = true;
  for (int k = 1; k <= 3; ++k) passDone = passDone && mould(k)->getTag() == kFilled;
  spoon->setPosition(at(kPourPoints[target_ - 1]));
  std::vector<Action*> steps{act::rotateTo(0.4, -5), callDelaySound(kButterCue), act::rotateTo(0.4, 5),
                             act::rotateTo(0.4, 0), act::moveTo(0.7, home_)};
  // The last mould of a pass brings the next entry after 1.9 s of spoon movement and a 0.5 s
  // pause. Touch is not turned on here, as it is after the other moulds.
  if (passDone) {
    Node* tray = named("tray");
    steps.push_back(act::call([this, tray] { DelayParticle(carts::kEffectSparkle, tray, carts::centreOf(tray)); }));
    steps.push_back(act::call([this] { onFeedBackSound(); }));
    steps.push_back(act::delay(0.5));
    steps.push_back(act::call([this] { ToolEntry(); }));
    // Leads from kFirstPass to kSausages and from kSecondPass to kSwitch, so the order of the Step
    // values matters.
    setStepCounter(stepCounter() + 1);
  } else {
    steps.push_back(callPointHint(kSpoonHint));
    steps.push_back(callTouchStatus(true));
  }
  spoon->runAction(act::sequence(steps));
}

// Nothing changes parent: the plate's sausage is hidden and the one waiting in the tray slot is
// shown. The two visibilities record that the sausage is used and the slot is taken.
void CornDog_Level4::laySausage(const Tool& tool) {
  named(tool.node)->setVisible(false);
  Node* laid = named(kTrayNames[target_ - 1]);
  laid->setVisible(true);
  laid->runAction(act::sequence({act::scaleTo(0.25, 0.39f), act::scaleTo(0.25, kSausageScale)}));
  const bool all = std::all_of(std::begin(kTrayNames), std::end(kTrayNames), [this](const char* name) { return named(name)->isVisible(); });
  // Only the sixth sausage calls for the next entry, which takes the plate away; the others send
  // the hand back to the plate.
  if (all) {
    DelayParticle(carts::kEffectSparkle, laid, carts::centreOf(laid));
    onFeedBackSound();
    ToolEntry();
    setStepCounter(kToppings);
  } else {
    DelayParticle(carts::kEffectFirework, laid, carts::centreOf(laid));
    swayHint(kPlateHint);
  }
  TouchStatus(true);  // the next sausage may be taken at once
}

// One tap tops at most one sausage, the first in tray order whose box holds the point. The stage
// is complete when all six carry the tag, however many taps that takes.
void CornDog_Level4::addTopping(Vec2 touch) {
  for (const char* name : kTrayNames) {
    Node* sausage = named(name);
    if (!contains(sausage, touch)) continue;
    audio().playEffect("sticker_pick_sfx.mp3");
    Sprite* topping = addPicture(sausage, numberedName("corndog_screen4_topping%d.png", topping_).c_str(),
                                 contentCentre(name), 0);
    // Takes back the sausage's own turn: 95 - 90 leaves 5 degrees, and the last one, at 90, comes
    // out level.
    topping->setRotation(-90);
    // Makes up for the parent's scale: 2.7 x 0.37 is about 1, so the topping ends at close to its
    // picture's own size after a small overshoot.
    topping->runAction(act::sequence({act::scaleTo(0.25, 2.8f), act::scaleTo(0.25, 2.7f)}));
    sausage->setTag(kTopped);
    // The remainder is one of four values, so praise follows roughly one topping in four.
    if (cRandom() % 4 == 2) onFeedBackSound();
    break;
  }
  const bool all = std::all_of(std::begin(kTrayNames), std::end(kTrayNames), [this](const char* name) { return named(name)->getTag() == kTopped; });
  // The step stays at kToppings until Next, so toppings may still be added; without the button
  // test each further tap would start the completion again.
  if (all && !nextButton()->isVisible()) DelayTask(4);
}

// ---- the oven -------------------------------------------------------------------------------

void CornDog_Level4::turnKnob() {
  if (!knob_) return;
  Node* panel = named("switchPanel");
  auto* knob = named<Sprite>(kKnobNames[knob_ - 1]);
  if (panel->getTag() != kPanelReady || knob->getTag() != kKnobHeld) return;
  // knobStart_ does not follow the finger, so every move made to the right of where the knob was
  // pressed counts, even one heading back left.
  if (!(knobStart_.x < panel->convertToNodeSpace(touchPoint()).x)) return;  // only to the right
  if (backdrop()->getNumberOfRunningActions() > 0) return;                    // one step per 0.1 s
  // The backdrop serves as a clock: while this delay runs on it, the test above turns further
  // moves away.
  backdrop()->runAction(act::delay(0.1));
  audio().playEffect(kButtonSound);
  // Counted for each knob and kept when it is let go, so a turn may be spread over several drags.
  const int steps = ++knobSteps_[std::size_t(knob_ - 1)];
  // The table holds four angles, so a further step must not reach the lookup. The second step of
  // knob 2, for example, reads kKnobTurns[1][1], 60 degrees.
  if (steps > 4) return;
  const float turn = kKnobTurns[std::size_t(knob_ - 1)][std::size_t(steps - 1)];
  knob->setRotation(turn);
  named(kKnobFollowers[knob_ - 1])->setRotation(turn);
  if (knob_ == 1 && steps == 1) named<Sprite>("ovenLight")->setPicture(kLightOn);
  if (steps == 4) {
    // Must come before DelayTask(7), which reads both knobs' opacities to see whether the oven can
    // start.
    knob->setOpacity(kKnobSet);
    DelayTask(7);
  }
}

// ---- the script ---------------------------------------------------------------------------

void CornDog_Level4::Next_Wait(int code) {
  // Code 1 alone is handled by phase; the others go straight to the frame.
  if (code != 1) {
    CookingScene::Next_Wait(code);
    return;
  }
  if (phase() == 0) {  // on to the second pass
    switchBanner(carts::AdCall::ShowAd);
    nextButton()->setVisible(false);
    nextButton()->setEnabled(false);
    // From now on Next takes the other branch and is passed to the frame, which leaves the scene.
    nextButton()->setTag(1);
    setStepCounter(kSecondPass);
    ToolEntry();
  } else if (phase() == 1) {
    CookingScene::Next_Wait(code);
  }
}

// Task 1 follows the oven's opening, 2 and 5 come from entries 3 and 5, 4 from the last topping, 6
// from the switch, 7 from a knob's fourth step and 8 from the end of baking.
void CornDog_Level4::DelayTask(int n) {
  switch (n) {
    case 1:  // the completion, the banner hidden first
      switchBanner(carts::AdCall::HideAd);
      runCompletion();
      break;
    case 2: picker_.bringIn(); break;
    case 4: runShortCompletion(carts::AdCall::HideAd); break;
    case 5:
      named<Sprite>("door")->setPicture(kDoorClosed);
      pointHint(kSwitchHint);
      TouchStatus(true);
      break;
    case 6: {  // the knobs are ready; only the touch listener comes on
      setTouchListener(true);
      named("switchPanel")->setTag(kPanelReady);
      for (const char* name : kKnobHints) {
        Node* hint = named(name);
        hint->setOpacity(255);
        // A round lasts 4.5 s: two pulses of 2 s, then half a second hidden. It runs until task 7
        // stops it for the knob in question.
        hint->runAction(act::repeatForever(act::sequence({act::scaleTo(1, 0.9f), act::scaleTo(1, 1), act::scaleTo(1, 0.9f),
                                                          act::scaleTo(1, 1), act::hide(), act::delay(0.5), act::show()})));
      }
      break;
    }
    case 7: {  // a knob is set
      Node* hint = named(kKnobHints[knob_ - 1]);
      hint->stopAllActions();
      // The opacity hides the hint whichever part of its round it was stopped in.
      hint->setOpacity(0);
      Node* knob = named(kKnobNames[knob_ - 1]);
      runAction(act::sequence({act::delay(0.2), act::call([this, knob] {
                                 DelayParticle(carts::kEffectSparkle, knob, carts::centreOf(knob));
                               })}));
      // The first knob to be set ends here, as the other is not at 254 yet; the second one goes on
      // to the baking.
      if (named("knob1")->getOpacity() != kKnobSet || named("knob2")->getOpacity() != kKnobSet) break;
      // Both set: the corn dogs bake.
      setStepCounter(kBaking);
      // The swap is made at once, while the closed door covers the tray. The toppings are children
      // of the sausages and vanish with them.
      for (int k = 0; k < 6; ++k) {
        named(kTrayNames[k])->setVisible(false);
        named(kCornDogNames[k])->setVisible(true);
      }
      for (int k = 0; k < 3; ++k) {
        named(kMouldNames[k])->setVisible(false);
        named(kCoverNames[k])->setVisible(false);
      }
      named<Sprite>("ovenSwitch")->setPicture("screen4_oven_switcorndog_ch_1.png");
      // The dial is back at 0 after 2 + 5 = 7 s, just when the panel's sequence below (1 + 1 + 5
      // s) opens the oven. Change one and the other must follow.
      named("timerDial")->runAction(act::sequence({act::delay(2), act::rotateTo(5, 0)}));
      TouchStatus(false);
      named("switchPanel")->runAction(act::sequence({
          act::delay(1),
          act::spawn({act::scaleTo(1, 0.4f), act::moveTo(1, at(oven(560, 155)))}),
          act::hide(),
          act::delay(5),
          callDelayTask(8),
      }));
      break;
    }
    case 8: {  // the oven opens
      named<Sprite>("ovenLight")->setPicture(kLightOff);
      named<Sprite>("door")->setPicture(kDoorOpen);
      Node* tray = named("tray");
      // The sparkle on the open tray gets a second to show before the completion starts.
      tray->runAction(act::sequence({
          act::delay(0.25),
          act::call([this, tray] { DelayParticle(carts::kEffectSparkle, tray, carts::centreOf(tray)); }),
          act::delay(1),
          callDelayTask(1),
      }));
      setStepCounter(kBaking);
      break;
    }
    default: break;
  }
}
