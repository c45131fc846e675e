/*
 * Plays the batter scene, in which tools come in one after another and fill a bowl that is then
 * stirred. Tables describe the sprites, tools and entries for CookingScene, and the overrides here
 * time what happens on a pick, a drop or a stir. ToolEntry brings a tool in, useTool plays its
 * drop, and the drop's last action usually sends kNextEntry through DelayTask back to ToolEntry;
 * flour and cornflour wait for a tap on the sifter first. The step counter decides what may be
 * picked, entries_ counts the entries apart from it, and node tags hold the remaining progress.
 */
#include "carts/corn_dog/CornDog_Level2.h"

#include <array>

#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "carts/corn_dog/CornDogCart.h"
#include "carts/frame/ScenePage.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"

using namespace platform;
using corndog::sxPlusMin;
using corndog::tickOf;

namespace {

// The picked-tool values; the whisk has a second row once it has been in the bowl.
enum ToolNumber { kFlourSpoon = 1, kCornflour, kMilk, kOilSpoon, kEgg, kSalt, kSugarSpoon, kWhisk, kWhiskInBowl };

// Script codes (DelayTask).
constexpr int kCompletion = 2;
constexpr int kNextEntry = 3;

// Cues (DelaySound) and effects (DelayParticle) of the scene's own.
constexpr int kPowderCue = 4, kCrackCue = 7, kPouringCue = 8, kBatterCue = 9, kPourCue = 10;
constexpr int kSaltEffect = 5, kOilStream = 7, kSugarStream = 8, kMilkStream = 9;

// Tags: the sifter's is its spoonful count; a cracked egg's and a whisk that has been in the
// bowl are 10; the bowl mix's is the stir stage (-1 to 5).
constexpr int kMarked = 10;
constexpr int kLastStage = 5;

// The bowl's target: over the flour and the liquids, lower for the oil, the eggs, the salt and
// the sugar, lowest for the whisk.
constexpr Pos kTargetHigh = work(510, 500);
constexpr Pos kTargetLow = work(510, 430);
constexpr Pos kTargetStir = work(510, 340);
// The whisk, once it has been in the bowl, follows the finger only inside this area.
constexpr Pos kStirFrom = work(404, 336);
constexpr Pos kStirTo = work(662, 447);
// The sifter over the bowl, and where it waits off the left edge.
constexpr Pos kSifterIn = work(510, 460);
// Both the sifter's first place and its return in onToolReleased use this value, so a sifter sent
// away goes back to where it started.
constexpr float kSifterOutX = -500;  // times sx
// Where a spoon or container stands as it pours.
constexpr Pos kSpoonOverBowl = work(630, 650);
constexpr Pos kPourOverBowl = work(675, 650);
constexpr Pos kMilkOverBowl = work(675, 525);
constexpr Pos kSpoonfulAt = work(595, 442);
// The eggs' knocks on the rim and where they break into the bowl.
constexpr Pos kEgg1Knock = work(678, 379);
constexpr Pos kEgg2Knock = work(350, 360);
constexpr Pos kEggsBreak = work(520, 458);

constexpr Pos kFlourSpoonHint = design(925, 525);
constexpr Pos kEggPlateHint = near("eggPlate", -60, 140);
constexpr Pos kEntryEggsHint = sxPlusMin(860, -60, 450, Unit::Min);
constexpr Pos kTargetHint = near("bowlTarget", 0, 100);

const carts::SpriteRow kSprites[] = {
    // The bowl's target for every tool (it moves with the tool picked) and the probe, both
    // seen only as boxes (opacity 80).
    {"bowlTarget", "detect_hotizontal.png", nullptr, kTargetHigh, screenScaled(1.25f, 1), 20, false, {0.5f, 0.5f}, 0, 80},
    {"probe", "detectSpr_img.png", nullptr, design(502, 3940), screenScaled(), 20, false, {0.5f, 0.5f}, 0, 80},
    // name            picture                                  parent      place             scale
    {"bowl",           "corndog_screen2_bowl.png",              nullptr,    work(512, 265),   minScaled()},
    //                                                                                                           z  shown  anchor    rot opacity
    {"bowlFlour",      "corndog_screen2_bow_flour.png",         "bowl",     local(191, 182),  {},                0, true, {0.5f, 0.5f}, 0, 0},
    {"bowlCornflour",  "corndog_screen2_bow_cornflour.png",     "bowl",     local(184, 181),  {},                0, true, {0.5f, 0.5f}, 0, 0},
    {"bowlMilk",       "corndog_screen2_bow_milk.png",          "bowl",     local(181, 188),  {},                0, true, {0.5f, 0.5f}, 0, 0},
    {"bowlOil",        "corndog_screen2_bow_oil.png",           "bowl",     local(188, 182),  fixedScale(0)},
    {"yolk1",          "corndog_screen2_egg_ani4.png",          "bowl",     local(118, 269),  {},                0, false},
    {"yolk2",          "corndog_screen2_egg_ani4.png",          "bowl",     local(216, 316),  {},                0, false},
    {"bowlSalt",       "corndog_screen2_bow_salt.png",          "bowl",     local(154, 188),  fixedScale(0)},
    {"bowlSugar",      "corndog_screen2_bow_sugar.png",         "bowl",     local(212, 181),  fixedScale(0)},
    grid("mixGrid", "bowl"),
    //                                                                                                           (tag: the stir stage)
    {"bowlMix",        "corndog_screen2_bow_mix_ani1.png",      "mixGrid",  local(190, 195),  fixedScale(0.95f), 0, true, {0.5f, 0.5f}, 0, 0, -1},
    {"bowlFront",      "corndog_screen2_bowl1.png",             "bowl",     contentCentre("bowl")},
    // The tools wait off the right edge, the sifter (tag: its spoonfuls) off the left one.
    {"sifter",         "corndog_screen2_sifter.png",            nullptr,    design(kSifterOutX, 460), minScaled(), 0, true, {0.5f, 0.5f}, 0, 255, 0},
    {"sifterFlour",    "corndog_screen2_sifter_flour.png",      "sifter",   local(170, 119),  fixedScale(0.9f),  0, true, {0.5f, 0.5f}, 0, 0},
    {"flourBag",       "corndog_screen2_flourbag_back.png",     nullptr,    design(1382, 345), minScaled()},
    {"bagFlour",       "corndog_screen2_flourbag_flour.png",    "flourBag", local(125, 215)},
    {"bagFront",       "corndog_screen2_flourbag_frant.png",    "flourBag", contentCentre("flourBag")},
    {"flourSpoon",     "corndog_screen2_flour_spoon.png",       nullptr,    design(1437, 454), minScaled()},
    {"spoonFlour",     "corndog_screen2_flour_spoon1.png",      "flourSpoon", contentCentre("flourSpoon"), {},   0, false},
    {"cornflour",      "corndog_screen2_cornflour.png",         nullptr,    design(1437, 454), minScaled()},
    {"milk",           "corndog_screen2_milk.png",              nullptr,    design(1397, 345), minScaled()},
    {"oilBowl",        "corndog_screen2_oil_bowl_back.png",     nullptr,    design(1372, 264), minScaled()},
    {"bowlsOil",       "corndog_screen2_oil_bowl.png",          "oilBowl",  local(82, 90)},
    {"oilBowlFront",   "corndog_screen2_oil_bowl_frant.png",    "oilBowl",  contentCentre("oilBowl")},
    {"oilSpoon",       "corndog_screen2_oil_spoon.png",         nullptr,    design(1437, 454), minScaled()},
    {"spoonOil",       "corndog_screen2_oil_spoon1.png",        "oilSpoon", local(22, 22),    {},                0, false},
    {"eggPlate",       "corndog_screen2_egg_plate.png",         nullptr,    design(1372, 310), minScaled()},
    {"egg1",           "corndog_screen2_egg.png",               nullptr,    {1328, 332, Unit::Sx, Unit::Min}, minScaled()},
    {"egg2",           "corndog_screen2_egg.png",               nullptr,    {1394, 334, Unit::Sx, Unit::Min}, minScaled()},
    {"salt",           "screen1_salt1.png",                     nullptr,    design(1372, 552), minScaled()},
    {"sugarBowl",      "corndog_screen2_sugar_bowl_back.png",   nullptr,    design(1342, 245), minScaled()},
    {"bowlsSugar",     "corndog_screen2_sugar_bowl.png",        "sugarBowl", local(112, 105)},
    {"sugarBowlFront", "corndog_screen2_sugar_bowl_frant.png",  "sugarBowl", contentCentre("sugarBowl")},
    {"sugarSpoon",     "corndog_screen2_sugar_spoon.png",       nullptr,    design(1408, 292), minScaled()},
    {"spoonSugar",     "corndog_screen2_sugar_spoon1.png",      "sugarSpoon", local(42, 25),  {},                0, false},
    //                                                                                                           (tag: 10 once in the bowl)
    {"whisk",          "corndog_screen2_mixture.png",           nullptr,    design(1408, 292), minScaled(),      0, true, {0.5f, 0.5f}, 0, 255, 0},
};

// A tool let go short of the bowl goes back to where it was picked in this time, and the
// hand then points at its waiting place at once.
constexpr carts::LetGo homeIn(double seconds, bool upright = false) {
  return {carts::Release::Home, carts::kBackToPlace, false, seconds, true, carts::kKeepScale, 0, upright};
}
// A tool row: picked at its step, dragged at the finger, its probe at the finger (or below it
// for the flour spoon), its hint while it waits, its hit (silent; the drop is useTool's).
constexpr Tool row(const char* node, int step, int number, Pos waiting, carts::Hit hit = {nullptr},
                   const char* lifted = nullptr, carts::LetGo release = homeIn(0.7), Pos probe = {}) {
  return {node, step, number, kNoPlace, nullptr, {}, probe, "bowlTarget", {waiting, kNoPlace}, hit, lifted, release};
}

// A hit's third value is the step that follows: the cornflour goes from 2 to 3, the milk from 4 to
// 5. The flour spoon and the eggs give none because they need two drops, and dropFlour and dropEgg
// set the step after the second. Steps 1 and 3 have no row, as they belong to the tap on the
// sifter. The two whisk rows share a node and a step; canPick tells them apart by the whisk's tag.
const Tool kTools[] = {
    row("flourSpoon", 0, kFlourSpoon, kFlourSpoonHint, {nullptr}, nullptr, homeIn(0.7), {0, -25, Unit::Min, Unit::Min}),
    row("cornflour", 2, kCornflour, design(885, 440), {nullptr, kNoPlace, 3}, "corndog_screen2_cornflour1.png"),
    row("milk", 4, kMilk, design(865, 440), {nullptr, kNoPlace, 5, tickOf(corndog::kMilkRow)}, "corndog_screen2_milk1.png"),
    row("oilSpoon", 5, kOilSpoon, design(900, 392), {nullptr, kSpoonfulAt, 6, tickOf(corndog::kOilRow)}),
    // Egg 2 first: under a touch on both eggs it is the one taken.
    row("egg2", 6, kEgg, kEggPlateHint, {nullptr}, nullptr, homeIn(0.5)),
    row("egg1", 6, kEgg, kEggPlateHint, {nullptr}, nullptr, homeIn(0.5)),
    row("salt", 7, kSalt, {-60, 110, Unit::Min, Unit::Sy, "salt"}, {nullptr, kNoPlace, 8, tickOf(corndog::kSaltRow)},
        "screen1_salt2.png", homeIn(0.5, true)),
    row("sugarSpoon", 8, kSugarSpoon, {-30, 100, Unit::Sx, Unit::Sy, "sugarSpoon"},
        {nullptr, kSpoonfulAt, 9, tickOf(corndog::kSugarRow)}),
    // The whisk stirs on while held (it never hits) and, once it has been in the bowl, stays
    // where it is let go; letting go stops the stir sound.
    row("whisk", 9, kWhisk, {-15, 100, Unit::Min, Unit::Sy, "whisk"}, {nullptr}, nullptr,
        {carts::Release::Home, carts::kBackToPlace, true, 0.7, true}),
    row("whisk", 9, kWhiskInBowl, {-15, 100, Unit::Min, Unit::Sy, "whisk"}, {nullptr}, nullptr, {carts::Release::Stays}),
};

// The tool entries, in the order ToolEntry counts them (entry 9 lifts the whisk away).
using corndog::entering;
using corndog::entry;
using corndog::slide;
// An arrival waits 0.7 s where the previous pieces need that time to clear the place: the flour
// spoon slides out from 0 to 0.7 s, and the cornflour starts at 0.7. The milk waits 0 because the
// cornflour has already left at the end of its own drop.
const corndog::ToolEntryRow kEntries[] = {
    entry(entering("flourSpoon", sxPlusMin(870, 55, 454), 0, kFlourSpoonHint, "flourBag", design(870, 345))),
    entry(entering("cornflour", design(905, 300), 0.7, sxPlusMin(905, -20, 440)), slide("flourSpoon", design(1382, 454))),
    entry(entering("milk", design(885, 300), 0, sxPlusMin(885, -20, 440))),
    entry(entering("oilSpoon", sxPlusMin(860, 40, 321), 0.7, design(900, 392), "oilBowl", design(860, 265)),
          slide("milk", design(1397, 300))),
    entry(entering("egg2", sxPlusMin(860, 22, 334), 0.7, kEntryEggsHint, "egg1", sxPlusMin(860, -44, 332)),
          slide("oilBowl", design(1628, 345)), slide("oilSpoon", design(1693, 345)),
          slide("eggPlate", design(860, 310), 0.7)),
    entry(entering("salt", design(860, 310), 0.7, kEntryEggsHint), slide("eggPlate", design(1372, 310), 0.7)),
    entry(entering("sugarSpoon", sxPlusMin(860, 55, 292), 0.7, sxPlusMin(860, 25, 392), "sugarBowl", design(860, 245)),
          slide("salt", design(1372, 310), 0.7)),
    entry(entering("whisk", design(896, 292), 0.7, sxPlusMin(896, -15, 435)), slide("sugarBowl", design(1372, 245)),
          slide("sugarSpoon", design(1408, 292))),
};
// One past the eight rows of kEntries, so adding or removing a row there means changing this
// number as well.
constexpr int kWhiskLifted = 9;

const carts::SceneCue kCues[] = {
    {kPowderCue, "add_powder.mp3", true}, {kCrackCue, "crack_egg.mp3"},     {kPouringCue, "pouring_juice.mp3", true},
    {kBatterCue, "stir the batter.mp3"},  {kPourCue, "pour.mp3"},
};

const carts::SceneEffect kEffects[] = {
    corndog::sparkle("success.plist"),
    corndog::kFireworks,
    {.code = kSaltEffect, .particles = "salt_d1.plist", .parent = "salt", .at = local(36, 135), .rotation = -180,
     .globalZ = 0},
    // The oil runs from the spoon as a stream of the spoon's oil picture, and stays.
    {.code = kOilStream, .particles = "waterjug.plist", .scale = {1, 0.75f}, .globalZ = 0,
     .texture = "pizza_spoon_oil.png"},
    {.code = kSugarStream, .particles = "pour_sugar.plist", .globalZ = 0, .removeAfter = 3},
    {.code = kMilkStream, .particles = "milk (2).plist", .rotation = 50, .globalZ = 0, .removeAfter = 2},
};

const carts::TouchLog kTouchLogs[] = {{"nodeBowl", "bowl", false}};

const carts::SceneParameters kParameters = {
    .backdrop = corndog::kBackdrop,
    .overlay = corndog::kTable,
    .overlayAt = corndog::kTableAt,
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onCornDog_Level3,
    .notes = corndog::notesSheet(),
    .sideMenu = corndog::kSideMenu,
    .hintWaitAfterReturn = 0,
    .cooldown = {"stir_1.mp3", 2.14},
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

// Both numbers stand for the same node, whose number changes from kWhisk to kWhiskInBowl in
// mid-drag, so code that asks about the whisk has to accept either.
bool isWhisk(const Tool& tool) { return tool.number == kWhisk || tool.number == kWhiskInBowl; }

}  // namespace

CornDog_Level2::CornDog_Level2() : CookingScene(kParameters) {}

// Hangs each stream on the tool that pours it, so it moves and tilts with that tool. The parents
// must exist before this runs, since the result of named(parent) is used at once. The drops then
// show and hide the streams by name, which avoids creating them for every spoonful.
void CornDog_Level2::addSprites() {
  // The streams that show as a spoon or container pours, hidden until then.
  auto stream = [this](const char* file, const char* parent, Vec2 place, Vec2 scale, float rotation, const char* name) {
    ParticleSystem* particles = ParticleSystem::create(file);
    particles->setName(name);
    particles->setPosition(place);
    particles->setScale(scale.x, scale.y);
    particles->setRotation(rotation);
    particles->setVisible(false);
    named(parent)->addChild(particles);
  };
  stream("pourFlour.plist", "flourSpoon", Vec2(38, 33), Vec2(1, 0.8f), 0, "flourStream");
  stream("flour_Brown.plist", "cornflour", Vec2(42, 212), Vec2(0.8f, 0.8f), 50, "cornflourStream");
}

// The mix's tag is where the stage is kept. stir advances it, so no other code may use that tag
// for something else.
int CornDog_Level2::stirStage() const { return named("bowlMix")->getTag(); }

// ---- the tool entries -------------------------------------------------------------------------

void CornDog_Level2::levelOpening() {
  // Touch stays off while the flour spoon slides in; the end of the entrance turns it on again.
  setTouchListener(false);
  ToolEntry();
}

// Moves on by one entry at every call, so a drop must reach it once: a second call would pass over
// a tool. The sequence is flour spoon 1, cornflour 2, milk 3, oil 4, eggs 5, salt 6, sugar 7,
// whisk 8, and the ninth call, made by stir, takes the whisk away and ends the level.
void CornDog_Level2::ToolEntry() {
  ++entries_;
  if (entries_ == kWhiskLifted) {
    DelaySound(carts::kCueToolEnters);
    Node* whisk = named("whisk");
    // The path starts from wherever the whisk was when the stirring ended: 300 up in the first
    // second, then off to the right in the next. The sparkle and the completion follow once it has
    // gone.
    const Vec2 from = whisk->getPosition();
    whisk->runAction(act::sequence({
        act::moveTo(1, Vec2(from.x, from.y + 300 * sy())),
        act::moveTo(1, Vec2(1400 * sx(), from.y + 200 * sy())),
        act::call([this] { DelayParticle(carts::kEffectSparkle, named("bowlFront"), carts::centreOf(named("bowlFront"))); }),
        callDelayTask(kCompletion),
    }));
    return;
  }
  // Entries 1 to 8 read rows 0 to 7; a count outside that range does nothing.
  if (entries_ < 1 || entries_ > int(std::size(kEntries))) return;
  const corndog::ToolEntryRow& row = kEntries[entries_ - 1];
  corndog::runSlides(*this, row.slides);
  runEntrance(row.arriving);
}

// ---- picks and releases ----------------------------------------------------------------------

void CornDog_Level2::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  // The base handles the touch first, so a tool it picks up rules out a shake by the same touch.
  CookingScene::onTouchesBegan(touches, event);
  if (touches.empty() || pickedTool() != -1 || isNotesBoardShowing()) return;
  // At steps 1 and 3 the sifter is full and waits for a tap: 1 with flour, 3 with cornflour. At
  // other steps a touch on it has no effect here.
  if (stepCounter() != 1 && stepCounter() != 3) return;
  Node* sifter = named("sifter");
  // A bounding box is measured in the parent's space, so the touch point is converted to that
  // space before the test.
  if (sifter->getBoundingBox().containsPoint(sifter->getParent()->convertToNodeSpace(touchPoint()))) shake();
}

// Adds to the base's test what the step alone cannot tell. The step stays 0 for both spoonfuls and
// 6 for both eggs, so the sifter's count and the egg's mark refuse a third spoonful or an egg
// already used. For the whisk the mark lets exactly one of its two rows through.
bool CornDog_Level2::canPick(const Tool& tool) const {
  if (!CookingScene::canPick(tool)) return false;
  switch (tool.number) {
    case kFlourSpoon: return named("sifter")->getTag() < 2;
    case kEgg: return named(tool.node)->getTag() != kMarked;
    case kWhisk: return named("whisk")->getTag() != kMarked;
    case kWhiskInBowl: return named("whisk")->getTag() == kMarked;
    default: return true;
  }
}

void CornDog_Level2::onToolPicked(const Tool& tool) {
  // The place the tool is picked from, kept because the drops send it back there after the drag
  // has moved it.
  home_ = named(tool.node)->getPosition();
  Node* target = named("bowlTarget");
  switch (tool.number) {
    case kFlourSpoon:
      named("spoonFlour")->setVisible(true);
      named("sifter")->runAction(act::moveTo(0.25, at(kSifterIn)));
      break;
    case kCornflour:
      // The sifter's load is at opacity 0 here, as the flour's shake ends by fading it out, so the
      // change of picture is not seen.
      named<Sprite>("sifterFlour")->setPicture("corndog_screen2_sifter_cornflour.png");
      named("sifter")->runAction(act::moveTo(0.25, at(kSifterIn)));
      break;
    case kOilSpoon:
      named("spoonOil")->setVisible(true);
      placeNode(target, kTargetLow);
      break;
    case kSalt: placeNode(target, kTargetLow); break;
    case kSugarSpoon:
      named("spoonSugar")->setVisible(true);
      placeNode(target, kTargetLow);
      break;
    case kWhisk:
    case kWhiskInBowl: placeNode(target, kTargetStir); break;
    // The milk and the eggs keep the target where it already stands: still high for the milk, and
    // low for the eggs because the oil has just lowered it. Changing the order of the tools would
    // need a placeNode for them.
    default: break;
  }
  // Must follow the placing of the target, since kTargetHint is measured from it.
  pointHint(kTargetHint);
}

// Tests the finger and not the whisk: outside the area the whisk waits where it is, and it moves
// again when the finger comes back, edges included. Before its first contact the whisk is free, as
// it has to cross the screen from the right to reach the bowl.
bool CornDog_Level2::followsFinger(const Tool& tool) const {
  if (tool.number != kWhiskInBowl) return true;
  const Vec2 point = touchPoint(), from = at(kStirFrom), to = at(kStirTo);
  return point.x >= from.x && point.x <= to.x && point.y >= from.y && point.y <= to.y;
}

void CornDog_Level2::onToolReleased(const Tool& tool) {
  Node* sifter = named("sifter");
  // With no spoonful in it the sifter goes away again when the flour spoon is let go. With one it
  // stays over the bowl, holding its flour for the second.
  const bool sifterLeaves = tool.number == kCornflour || (tool.number == kFlourSpoon && sifter->getTag() != 1);
  if (sifterLeaves) {
    const Vec2 out(kSifterOutX * sx(), sifter->getPositionY());
    sifter->runAction(act::sequence({act::moveTo(0.25, out), act::place(out)}));
  }
  if (tool.number == kWhiskInBowl) named("mixGrid")->stopAllActions();  // the waves end
}

// ---- the sifter ---------------------------------------------------------------------------

void CornDog_Level2::shake() {
  // Touch goes off at once, so a second tap cannot start another shake while this one runs; the
  // next tool's entrance brings it back.
  TouchStatus(false);
  hideHint();
  audio().playEffect("tool_pick_up.mp3");
  Node* sifter = named("sifter");
  const float y = 460 * sy();
  std::vector<Action*> steps{callDelaySound(kPowderCue)};
  // Eight moves of 0.5 s make 4 s of shaking. The streams show from 0.5 to 4 s while the sifter's
  // load fades and the bowl's share appears, the sparkle comes at 4.5 s and the next entry at 5.5
  // s. A change to the number of moves has to be carried into those delays.
  for (float x : {490, 510, 530, 510, 490, 530, 510, 490}) steps.push_back(act::moveTo(0.5, Vec2(at(work(x, 0)).x, y)));
  steps.push_back(callDelaySound(carts::kCueStopEffects));
  steps.push_back(act::moveTo(0.25, Vec2(at(kSifterIn).x - 800 * sx(), y)));
  sifter->runAction(act::sequence(steps));
  for (float x : {155, 180}) {
    ParticleSystem* flour = ParticleSystem::create("pourFlour.plist");
    flour->setPosition(x, 90);
    flour->setRotation(-20);
    flour->setScale(1, 0.8f);
    flour->setVisible(false);
    sifter->addChild(flour, -1);
    flour->runAction(act::sequence({act::delay(0.5), act::show(), act::delay(3.5), act::removeSelf()}));
  }
  named("sifterFlour")->runAction(act::sequence({act::delay(0.5), act::fadeTo(3.5, 100), act::fadeTo(0, 0)}));
  // Read before the step is changed at the end, as the step is what tells flour (1) from cornflour
  // (3).
  const bool flour = stepCounter() == 1;
  Node* front = named("bowlFront");
  named(flour ? "bowlFlour" : "bowlCornflour")->runAction(act::sequence({
      act::delay(0.5),
      act::fadeTo(3.5, 255),
      act::delay(0.5),
      act::call([this, front] { DelayParticle(carts::kEffectSparkle, front, carts::centreOf(front)); }),
      act::delay(1),
      callDelayTask(kNextEntry),
  }));
  showTick(tickOf(flour ? corndog::kFlourRow : corndog::kCornflourRow));
  // Steps 2 and 4 are those of the cornflour and milk rows. They are set straight away, but with
  // touch off the tool cannot be picked until it has come in.
  setStepCounter(flour ? 2 : 4);
}

// ---- the drops ----------------------------------------------------------------------------

void CornDog_Level2::useTool(const Tool& tool) {
  Node* front = named("bowlFront");
  Action* sparkleOverBowl = act::call([this, front] { DelayParticle(carts::kEffectSparkle, front, carts::centreOf(front)); });
  // A spoon's load runs out: it shrinks to nothing as the bowl's share grows.
  auto emptySpoon = [](Node* load, Node* inBowl) {
    // Both take 2.5 s, so the spoon is empty just as the bowl's share is full. The load gets its
    // full scale back only after it is hidden, so it does not flash up again.
    inBowl->runAction(act::scaleTo(2.5, 1));
    load->runAction(act::sequence({act::scaleTo(2.5, 0), act::hide(), act::scaleTo(0, 1)}));
  };
  // The sifter's place as the drop runs: where the hand points once the tool has gone.
  const Vec2 overSifter = at(near("sifter", 0, 100));
  Node* node = named(tool.node);
  switch (tool.number) {
    case kFlourSpoon: dropFlour(); break;
    case kCornflour:
      // Ends by turning touch on and not by calling for the next entry, since the cornflour now
      // lies in the sifter and it is shake that brings the milk. The carton is upright again at
      // 4.8 s and off the screen at 5.3 s, well after its stream stops at 3.1 s.
      node->runAction(act::sequence({
          act::moveTo(0.3, at(kPourOverBowl)),
          act::rotateTo(0.5, -50),
          act::delay(3.5),
          act::spawn({act::moveTo(0.5, home_), act::rotateTo(0.5, 0)}),
          act::moveTo(0.5, at(design(1397, 300))),
          act::call([this, overSifter] { pointHint(overSifter); }),
          callTouchStatus(true),
      }));
      named("cornflourStream")->runAction(act::sequence({act::delay(0.6), act::show(), callDelaySound(kPowderCue),
                                                         act::delay(2.5), act::hide(),
                                                         callDelaySound(carts::kCueStopEffects)}));
      named("sifterFlour")->runAction(act::sequence({act::delay(0.6), act::fadeTo(2.5, 255)}));
      break;
    case kMilk:
      // Half a second to the bowl and half a second of tilting put the start of the stream at 1 s,
      // which is why the bowl's milk waits 1 s before it fades in. Stream and fade both end at 3
      // s, and the jug starts home at 4.
      DelaySound(kPouringCue);
      node->runAction(act::sequence({
          act::moveTo(0.5, at(kMilkOverBowl)),
          act::rotateTo(0.5, -50),
          act::call([this, node] { DelayParticle(kMilkStream, node, Vec2(-13, 163)); }),
          act::delay(3),
          sparkleOverBowl,
          act::rotateTo(0, 0),
          act::moveTo(0.5, home_),
          callDelayTask(kNextEntry),
      }));
      named("bowlMilk")->runAction(act::sequence({act::delay(1), act::fadeTo(2, 255)}));
      break;
    case kOilSpoon:
    case kSugarSpoon: {
      // Oil and sugar share one course and differ in stream, sound and nodes. The spoon stays 3.5
      // s, longer than the 2.5 s its load takes to run out, so it goes home empty.
      const bool oil = tool.number == kOilSpoon;
      node->runAction(act::sequence({
          act::call([this, node, oil] {
            DelayParticle(oil ? kOilStream : kSugarStream, node, oil ? Vec2(22, 23) : Vec2(42, 25));
          }),
          callDelaySound(oil ? kBatterCue : kPowderCue),
          act::delay(3.5),
          act::moveTo(0.5, home_),
          sparkleOverBowl,
          act::call([this] { onFeedBackSound(); }),
          callDelayTask(kNextEntry),
      }));
      emptySpoon(named(oil ? "spoonOil" : "spoonSugar"), named(oil ? "bowlOil" : "bowlSugar"));
      break;
    }
    case kEgg: dropEgg(tool); break;
    case kSalt:
      // The short move to (605, 450) and back is the shake of the salt. The grains start at 1 s,
      // when the three moves are over, and DelayParticle makes the salt in the bowl grow along
      // with them.
      node->runAction(act::sequence({
          act::spawn({act::moveTo(0.75, at(design(625, 470))), act::rotateTo(0.5, -120)}),
          act::moveTo(0.1, at(design(605, 450))),
          act::moveTo(0.15, at(design(625, 470))),
          act::call([this, node] { DelayParticle(kSaltEffect, node, Vec2(0, 0)); }),
          act::delay(1.5),
          act::spawn({act::moveTo(0.5, home_), act::rotateTo(0.5, 0)}),
          callDelayTask(kNextEntry),
      }));
      break;
    default: break;
  }
}

// Counts the spoonful in the sifter's tag, then takes one of two courses. Both tip the spoon for 3
// s over the sifter; the first brings it home for another, the second sends it and the bag away.
void CornDog_Level2::dropFlour() {
  Node* sifter = named("sifter");
  const int spoonfuls = sifter->getTag() + 1;
  sifter->setTag(spoonfuls);
  Node* spoon = named("flourSpoon");
  const Vec2 overSifter = at(near("sifter", 0, 100));
  if (spoonfuls == 2) {  // the bag and the spoon leave; the sifter waits for its tap
    named("flourBag")->runAction(act::moveTo(0.7, at(design(1382, 345))));
    spoon->runAction(act::sequence({
        act::moveTo(0.25, at(kSpoonOverBowl)),
        act::delay(3),
        act::moveTo(0.5, Vec2(1300 * sx(), home_.y)),
        act::call([this, overSifter] { pointHint(overSifter); }),
        callTouchStatus(true),
    }));
    // No tool has step 1, so from here the way on is a tap on the sifter, which runs shake.
    setStepCounter(1);
  } else {
    // The step is left at 0, so the spoon can be picked again for the second spoonful.
    spoon->runAction(act::sequence({
        act::moveTo(0.25, at(kSpoonOverBowl)),
        act::delay(3),
        act::moveTo(0.5, home_),
        callPointHint(kFlourSpoonHint),
        callTouchStatus(true),
    }));
  }
  named("flourStream")->runAction(act::sequence({act::delay(0.6), act::show(), callDelaySound(kPowderCue), act::delay(2.5),
                                                 act::hide(), callDelaySound(carts::kCueStopEffects)}));
  named("sifterFlour")->runAction(act::sequence({act::delay(0.6), act::fadeTo(2, 255)}));
  // Opacity goes back to 255 while the load is hidden, so the next pick has only to make it
  // visible to show a full spoon.
  named("spoonFlour")->runAction(act::sequence({act::delay(0.6), act::fadeTo(2, 100), act::hide(), act::fadeTo(0, 255)}));
}

void CornDog_Level2::dropEgg(const Tool& tool) {
  Node* egg = named(tool.node);
  // Marked before anything moves: after the first egg the step is still 6, and this mark is what
  // keeps canPick from taking the same egg twice.
  egg->setTag(kMarked);
  // Both egg rows carry the number kEgg, so the node's name tells them apart; the string_view
  // compares the text and not the pointers.
  const bool first = std::string_view(tool.node) == "egg1";
  const Vec2 knock = at(first ? kEgg1Knock : kEgg2Knock);
  // The egg reaches the rim at 0.5 s, knocks twice until 1.5, shows its crack, and is hidden over
  // the bowl at 2.5 s. The yolk's delay of 2.5 s is the sum of these times and has to change with
  // them.
  egg->runAction(act::sequence({
      act::moveTo(0.5, knock),
      callDelaySound(kCrackCue),
      act::jumpTo(1, knock, 20 * minScale(), 2),
      act::call([this, first] { changeTexture(first ? 8 : 9); }),
      act::delay(0.5),
      act::moveTo(0.5, at(kEggsBreak)),
      act::hide(),
  }));
  // Static, so the array outlives this call while the yolk's action is still to run.
  static constexpr const char* kYolk[] = {"corndog_screen2_egg_ani3.png", "corndog_screen2_egg_ani4.png"};
  auto* yolk = named<Sprite>(first ? "yolk1" : "yolk2");
  yolk->runAction(act::sequence({
      act::delay(2.5),
      act::show(),
      act::call([yolk] { yolk->setPicture("corndog_screen2_egg_ani2.png"); }),
      showPictures(yolk, kYolk, 0.2),
  }));
  // The second egg ends the step: sparkle at 2.5 s as the yolk appears, next entry at 3.7 s. After
  // the first, the hand points at the plate again and touch returns at 3 s. These run on the scene
  // because the egg itself is hidden by then.
  if (++eggs_ == 2) {
    Node* front = named("bowlFront");
    runAction(act::sequence({
        act::delay(2.5),
        act::call([this, front] { DelayParticle(carts::kEffectSparkle, front, carts::centreOf(front)); }),
        act::delay(1.2),
        callDelayTask(kNextEntry),
    }));
    showTick(tickOf(corndog::kEggsRow));
    setStepCounter(7);
  } else {
    const Vec2 overPlate = at(kEggPlateHint);
    runAction(act::sequence({act::delay(3), act::call([this, overPlate] { pointHint(overPlate); }), callTouchStatus(true)}));
  }
}

// 8 is egg 1 and 9 is egg 2; other numbers are ignored. They have nothing to do with the cues and
// effects that carry the same values.
void CornDog_Level2::changeTexture(int n) {
  if (n == 8 || n == 9) named<Sprite>(n == 8 ? "egg1" : "egg2")->setPicture("corndog_screen2_egg_1.png");
}

// ---- the stirring ---------------------------------------------------------------------------

bool CornDog_Level2::probeHits(const Tool& tool) {
  // The whisk reports no hit even when it touches the target, so it stays in the hand and useTool
  // is not run for it. Contact calls stir instead.
  if (!isWhisk(tool)) return CookingScene::probeHits(tool);
  if (carts::boxesMeet(named("probe"), named("bowlTarget"))) stir();
  return false;
}

// Works at two rates. Each call deepens the batter's opacity, while the block timed by the
// backdrop moves the stage on at most once a second. The first pass finds the mix still
// transparent and leaves the stage at -1, so reaching 5 takes six more passes, at least six
// seconds of stirring.
void CornDog_Level2::stir() {
  auto* mix = named<Sprite>("bowlMix");
  // The stir sound starts again only when its cooldown has run out, or every move of the finger
  // would restart it.
  if (!isSoundCoolingDown()) soapSound(1);
  // One flip back and forth takes 0.4 s; starting it only when the mix is idle keeps quick moves
  // from piling up actions.
  if (mix->getNumberOfRunningActions() == 0) {
    mix->runAction(act::sequence({act::flipX(true), act::delay(0.2), act::flipX(false), act::delay(0.2)}));
  }
  // The backdrop's one-second delay serves as a clock, so another action run on the backdrop would
  // hold up the stirring.
  if (backdrop()->getNumberOfRunningActions() == 0) {  // at most once a second
    hideHint();
    Node* waves = named("mixGrid");
    waves->stopAllActions();
    waves->runAction(act::waves3D(60, Size(10, 20), 20, 15));
    auto* whisk = named<Sprite>("whisk");
    // The tag and the picked number change together: the tag selects the row for later picks, and
    // the number gives the present drag that row's rules, to stay where it is let go and to follow
    // the finger inside the stir area.
    whisk->setTag(kMarked);
    whisk->setPicture("corndog_screen2_mixture1.png");
    setPickedTool(kWhiskInBowl);  // held on as the whisk in the bowl
    backdrop()->runAction(act::delay(1));
    // The stage waits for full opacity, so the pictures of the batter do not change before it has
    // faded in.
    if (mix->getTag() < kLastStage && mix->getOpacity() == 255) {
      mix->setTag(mix->getTag() + 1);
      if (mix->getTag() == kLastStage) {  // the batter is done: the whisk is lifted away
        // No tool has step 10, so the whisk cannot be picked up again.
        setStepCounter(10);
        DelaySound(carts::kCueStopEffects);
        DelayParticle(carts::kEffectSparkle, named("bowl"), carts::centreOf(named("bowl")));
        setPickedTool(-1);  // dropped where it is, before touch goes off
        TouchStatus(false);
        waves->stopAllActions();
        whisk->setPicture("corndog_screen2_mixture.png");
        // This is the ninth call of ToolEntry, the one that lifts the whisk out.
        whisk->runAction(act::sequence({act::delay(0.3), act::call([this] { ToolEntry(); })}));
      }
      // Stage 0 shows picture 1 and stage 5 picture 6.
      mix->setPicture(numberedName("corndog_screen2_bow_mix_ani%d.png", mix->getTag() + 1));
    }
  }
  // The batter fades in over five moves in contact, then stays whole.
  mix->setOpacity(mix->getOpacity() >= 240 ? 255 : std::uint8_t(mix->getOpacity() + 60));
}

// ---- the script -----------------------------------------------------------------------------

void CornDog_Level2::DelayParticle(int effect, Node* node, Vec2 place) {
  if (effect == kSaltEffect) DelaySound(kPourCue);
  // The base starts the effect itself; the switch then adds what goes with it in the bowl or the
  // sound. The delays before the sound stops, 3 s for sugar and 2 s for milk, equal the
  // removeAfter values in kEffects and should change with them.
  CookingScene::DelayParticle(effect, node, place);
  switch (effect) {
    case kSaltEffect: named("bowlSalt")->runAction(act::sequence({act::delay(0.1), act::scaleTo(0.1, 1)})); break;
    case kSugarStream: runAction(act::sequence({act::delay(3), callDelaySound(carts::kCueStopEffects)})); break;
    case kMilkStream:
      runAction(act::sequence({act::delay(2), callDelaySound(carts::kCueStopEffects)}));
      runAction(act::sequence({act::delay(0.5), callDelaySound(kPouringCue)}));
      break;
    default: break;
  }
}

// Receives the codes that the timed sequences send. Codes other than these two are dropped here
// and not passed on to the base.
void CornDog_Level2::DelayTask(int n) {
  switch (n) {
    case kCompletion:
      TouchStatus(false);
      runCompletion();
      break;
    case kNextEntry: ToolEntry(); break;
    default: break;
  }
}
