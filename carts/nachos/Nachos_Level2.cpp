/*
 * Runs a six-stage cooking scene from tables of sprites, tools, entrances and pours. ToolEntry
 * raises the step counter and slides the stage's tools in, and the arrival of the hinted one calls
 * HandIndication, which turns touch on. A touch then passes canPick and onToolPicked, and a drop
 * goes through probeHits to useTool or back by returnTool. A finished stage ends in DelayParticle
 * with the sparkle, which shows Next, and Next_Wait calls ToolEntry again until stage 6 is done.
 * The methods share progress_, gate_ and strokes_, and also keep state in the tags of tools and
 * the opacity of the bean spoon.
 */
#include "carts/nachos/Nachos_Level2.h"

#include <iterator>
#include <string>

#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/nachos/NachosCart.h"
#include "platform/core/Action.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace {

// Tool numbers.
enum ToolNumber { kChips = 1, kCheese, kBeans, kGrater, kTomato, kOnion, kChili };

// Sizes kStageRows and marks the cheese stage: ToolEntry, showHint and Next_Wait treat this number
// as the grater stage and as the end of the scene.
constexpr int kLastStage = 6;
// The one value has two opposite readings in canPick: an ingredient spoon needs this tag to be
// picked, while the grater and the loose cheese are refused once they carry it.
constexpr int kPickable = 10;  // the tag of a spoon that may be picked, and of a tool that is done
constexpr int kUsed = 9;       // the tag of an ingredient spoon that has poured
// One step below 255, so the eye sees no difference, yet onToolPicked can tell a full spoon from
// an empty one, which has exactly 255.
constexpr uint8_t kFilled = 254;  // the bean spoon's opacity while it holds beans

// Stations and the places the tools go.
constexpr Pos kBowlStation = design(400, 636);
constexpr Pos kBowlGone = design(-254, 636);
constexpr Pos kBeanSpoonStation = design(516, 666);
constexpr Pos kSpoonStation = design(441, 681);
constexpr Pos kSpoonGone = design(-441, 681);
constexpr Pos kGraterStation = design(791, 295);
constexpr Pos kLooseCheeseHome = design(404, 639);
constexpr Pos kOffRight = design(1354, 636);
constexpr Pos kSpoonsOffRight = design(1551, 681);
// ToolEntry moves panTarget here for stage 6, so both the grater and the cheese are tested against
// this place and no longer against the one in kSprites.
constexpr Pos kPanTargetForCheese = design(547, 331);
constexpr Pos kLenders = design(493, 4840);  // far below the screen

// The hint hands' ways.
constexpr Pos kToolHintAt = design(480, 640);
constexpr Pos kGraterHintFrom = design(781, 298);
constexpr Pos kCheeseHintFrom = design(441, 590);
constexpr Pos kCheeseHintTo = design(591, 301);
constexpr Pos kPanPointerAt = design(476, 553);

constexpr double kBackSeconds = 0.5;
constexpr double kHintTouchDelay = 0.15;

// The scene's sound cues.
constexpr int kCueChips = 4;
constexpr int kCuePour = 5;
constexpr int kCueGrate = 6;

// The two pouring cues carry the flag, and the pours that play them finish with kCueStopEffects;
// the grating cue has no flag and CheeseAction sends no stop after it.
const carts::SceneCue kCues[] = {
    {kCueChips, "add_powder.mp3", true},
    {kCuePour, "pour.mp3", true},
    {kCueGrate, "buter.mp3"},
};

constexpr Vec2 kMiddle{0.5f, 0.5f};

// A pan layer starts unseen in one of two ways, and its pour must undo the same one: chips, beans
// and cheese start at scale 0 and are scaled up, while tomato, onion and chili start at opacity 0
// and are faded in. Fading in a layer of scale 0 would show nothing.
const carts::SpriteRow kSprites[] = {
    // name           picture                              parent        place                        scale             z    shown  anchor   rotation opacity
    {"pan",           "nachos_screen2_pan.png",            nullptr,      design(497, 321),            minScaled()},
    {"panChips",      "nachos_screen2_chips_pan.png",      "pan",        local(196, 201),             fixedScale(0)},
    {"panBeans1",     "nachos_screen2_beans_pan.png",      "pan",        local(194, 210),             fixedScale(0)},
    {"panTomato1",    "nachos_screen2_tomato_pan.png",     "pan",        local(194, 210),             {},               0,   true,  kMiddle, 0,       0},
    {"panOnion1",     "nachos_screen2_onion_pan.png",      "pan",        local(194, 210),             {},               0,   true,  kMiddle, 0,       0},
    {"panChili1",     "nachos_screen2_chili_pan.png",      "pan",        local(194, 210),             {},               0,   true,  kMiddle, 0,       0},
    {"panBeans2",     "nachos_screen2_beans_pan.png",      "pan",        local(188, 201),             fixedScale(0),    0,   true,  kMiddle, 30},
    {"panTomato2",    "nachos_screen2_tomato_pan.png",     "pan",        local(188, 201),             {},               0,   true,  kMiddle, 30,      0},
    {"panOnion2",     "nachos_screen2_onion_pan.png",      "pan",        local(188, 201),             {},               0,   true,  kMiddle, 30,      0},
    {"panChili2",     "nachos_screen2_chili_pan.png",      "pan",        local(188, 201),             {},               0,   true,  kMiddle, 30,      0},
    {"panCheese1",    "nachos_screen2_cheese_pan1.png",    "pan",        local(265, 206),             fixedScale(0)},
    {"panCheese2",    "nachos_screen2_cheese_pan2.png",    "pan",        local(154, 253),             fixedScale(0)},
    {"panCheese3",    "nachos_screen2_cheese_pan3.png",    "pan",        local(170, 134),             fixedScale(0)},
    // The tools, each over the pan and over the tools before it.
    {"chipsBowl",     "nachos_screen2_chips.png",          nullptr,      kOffRight,                   minScaled()},
    {"chipsContent",  "nachos_screen2_chips_bowl.png",     "chipsBowl",  contentCentre("chipsBowl")},
    {"beansBowl",     "nachos_screen2_beans_bowl.png",     nullptr,      kOffRight,                   minScaled()},
    {"beansContent",  "nachos_screen2_beans.png",          "beansBowl",  contentCentre("beansBowl")},
    {"beanSpoon",     "nachos_screen2_spoon.png",          nullptr,      kOffRight,                   minScaled()},
    {"spoonBeans",    "nachos_screen2_beans_spoon.png",    "beanSpoon",  local(42, 33),               fixedScale(0)},
    {"tomatoBowl",    "nachos_screen2_tomato_bowl.png",    nullptr,      kOffRight,                   minScaled()},
    {"tomatoContent", "nachos_screen2_tomato.png",         "tomatoBowl", contentCentre("tomatoBowl")},
    {"onionBowl",     "nachos_screen2_onion_bowl.png",     nullptr,      kOffRight,                   minScaled()},
    {"onionContent",  "nachos_screen2_onion.png",          "onionBowl",  contentCentre("onionBowl")},
    {"chiliBowl",     "nachos_screen2_chili_bowl.png",     nullptr,      kOffRight,                   minScaled()},
    {"chiliContent",  "nachos_screen2_chili.png",          "chiliBowl",  contentCentre("chiliBowl")},
    {"cheeseBowl",    "nachos_screen2_cheese_bowl.png",    nullptr,      kOffRight,                   minScaled()},
    {"bowlCheese",    "nachos_screen2_cheese.png",         "cheeseBowl", contentCentre("cheeseBowl")},
    {"tomatoSpoon",   "pizza_souce_applier.png",           nullptr,      kSpoonsOffRight,             minScaled()},
    {"tomatoSpoonful",   "tomato_1.png",                      "tomatoSpoon", contentCentre("tomatoSpoon"), {},             0,   false},
    {"onionSpoon",    "pizza_souce_applier.png",           nullptr,      kSpoonsOffRight,             minScaled()},
    {"onionSpoonful",    "onion_1.png",                       "onionSpoon", contentCentre("onionSpoon"), {},               0,   false},
    {"chiliSpoon",    "pizza_souce_applier.png",           nullptr,      kSpoonsOffRight,             minScaled()},
    {"chiliSpoonful",    "chilli_1.png",                      "chiliSpoon", contentCentre("chiliSpoon"), {},               0,   false},
    {"grater",        "nachos_screen2_gratar.png",         nullptr,      design(1291, 295),           minScaled()},
    {"graterCheese",  "nachos_screen2_cheese.png",         "grater",     local(54, 116),              fixedScale(0.7f), 0,   false},
    {"looseCheese",   "nachos_screen2_cheese.png",         nullptr,      kLooseCheeseHome,            minScaled(),      0,   false},
    // Beneath the backdrop: only their boxes count. The pan target is where every drop
    // lands; the bowl pick-up area is where the chips bowl and the cheese bowl are touched.
    {"panTarget",     "web_close.png",                     nullptr,      design(493, 384),            minScaled(),      -10},
    {"bowlArea",      "nachos_screen2_chips.png",          nullptr,      kBowlStation,                minScaled(),      -10},
    // The scene's hands.
    {"toolHand",      "Indication_Hand.png",               nullptr,      kToolHintAt,                 minScaled(),      20,  false, kMiddle, -50},
    {"cheeseHand",    "Indication_Hand.png",               nullptr,      kGraterHintFrom,             minScaled(),      20,  false},
    {"panPointer",    "Indication_Hand.png",               nullptr,      kPanPointerAt,               minScaled(),      10,  false, kMiddle, -150},
    // The pictures the spoons' particles are drawn with.
    {"beansLender",   "nachos_screen2_beans1.png",         nullptr,      kLenders,                    minScaled()},
    {"tomatoLender",  "nachos_screen2_tomato1.png",        nullptr,      kLenders,                    minScaled()},
    {"onionLender",   "nachos_screen2_onion1.png",         nullptr,      kLenders,                    minScaled()},
    {"chiliLender",   "nachos_screen2_chili1.png",         nullptr,      kLenders,                    minScaled()},
};

// Each stage's tool is let go when its own box meets the pan target; let go short of it, the
// scene takes it back to its station (returnTool).
constexpr carts::LetGo kBack = {carts::Release::ByScene, nullptr, false};
// The touched node and the moving node may differ: a touch on bowlArea in stage 1 drags chipsBowl.
// With dragged null the touched node itself moves, which is how probeHits and returnTool read the
// row.
constexpr Tool toolRow(const char* touched, int stage, int number, Pos station, const char* dragged, Pos useAt) {
  return {touched, stage, number, station, dragged, {}, {}, "panTarget", {}, {nullptr, useAt}, nullptr, kBack};
}
// In the order of the touch tests: the bowl pick-up area, the bean spoon, the grater, the
// ingredient spoons.
const Tool kTools[] = {
    // touched      stage no.      station             dragged        where it is used
    toolRow("bowlArea",    1, kChips,  kBowlStation,       "chipsBowl",   design(496, 528)),
    toolRow("bowlArea",    6, kCheese, kLooseCheeseHome,   "looseCheese", kNoPlace),
    toolRow("beanSpoon",   2, kBeans,  kBeanSpoonStation,  nullptr,       design(574, 460)),
    toolRow("grater",      6, kGrater, kGraterStation,     nullptr,       design(572, 378)),
    toolRow("tomatoSpoon", 3, kTomato, kSpoonStation,      nullptr,       design(536, 494)),
    toolRow("onionSpoon",  4, kOnion,  kSpoonStation,      nullptr,       design(536, 494)),
    toolRow("chiliSpoon",  5, kChili,  kSpoonStation,      nullptr,       design(536, 494)),
};

// The three ingredients poured from a spoon: the spoon, its spoonful, the bowl it empties, its
// particles and the two layers that appear in the pan.
struct SpoonIngredient {
  // The stage finds the row for showHint and the tool number finds it for onToolPicked and
  // pourSpoon, so both must agree with the spoon's row in kTools.
  int stage;
  int tool;
  const char* spoon;
  const char* spoonful;
  const char* bowlContent;
  const char* particles;
  // Two copies of one picture at slightly different places, the second turned by 30 degrees;
  // pourSpoon fades both in together.
  const char* layers[2];
};
const SpoonIngredient kSpoonIngredients[] = {
    {3, kTomato, "tomatoSpoon", "tomatoSpoonful", "tomatoContent", "tomatoPour", {"panTomato1", "panTomato2"}},
    {4, kOnion, "onionSpoon", "onionSpoonful", "onionContent", "onionPour", {"panOnion1", "panOnion2"}},
    {5, kChili, "chiliSpoon", "chiliSpoonful", "chiliContent", "chiliPour", {"panChili1", "panChili2"}},
};
// Null for chips, beans, grater and cheese, which onToolPicked uses as its test for an ingredient
// spoon.
const SpoonIngredient* spoonOf(int tool) {
  for (const SpoonIngredient& row : kSpoonIngredients) {
    if (row.tool == tool) return &row;
  }
  return nullptr;
}
// Null for stages 1, 2 and 6, whose tools need no tag from the hint before they can be picked.
const SpoonIngredient* spoonOfStage(int stage) {
  for (const SpoonIngredient& row : kSpoonIngredients) {
    if (row.stage == stage) return &row;
  }
  return nullptr;
}

// The particle systems, built hidden: the chips from their bowl, and the spoons' pours drawn
// with the texture of another picture.
struct Particles {
  const char* name;
  const char* file;
  const char* parent;
  // Measured in the parent's space, so the stream follows the bowl or spoon as it is dragged.
  Vec2 at;
  float scale;
  // The name of a sprite in kSprites whose texture replaces the one from the plist; the bean,
  // tomato, onion and chili pours share one plist and differ only by this. Null keeps the plist's
  // own texture.
  const char* lender;
};
const Particles kParticles[] = {
    {"chipsPour", "nachos.plist", "chipsBowl", {101, 45}, 0.4f, nullptr},
    {"beansPour", "banana_sa.plist", "beanSpoon", {44, -7}, 1, "beansLender"},
    {"tomatoPour", "banana_sa.plist", "tomatoSpoon", {54, 14}, 1, "tomatoLender"},
    {"onionPour", "banana_sa.plist", "onionSpoon", {54, 14}, 1, "onionLender"},
    {"chiliPour", "banana_sa.plist", "chiliSpoon", {54, 14}, 1, "chiliLender"},
};

// Each stage's entrance: the tools that leave and those that come, each in 1 s; the hint
// starts when the hinted one arrives.
struct StageMove {
  int stage;
  const char* node;
  Pos to;
  // Set on exactly one row of each stage. That row's arrival calls HandIndication, so a stage
  // without it would enter with no hint and no call to turn touch on, and a second one would start
  // both twice.
  bool hint = false;
};
// A tool brought in by one stage is sent away by a row of the next, so adding a tool usually takes
// two rows. The chips bowl, for example, comes in at stage 1 and leaves at stage 2.
const StageMove kStageMoves[] = {
    {1, "chipsBowl", kBowlStation, true},
    {2, "chipsBowl", kBowlGone},
    {2, "beansBowl", kBowlStation, true},
    {2, "beanSpoon", kBeanSpoonStation},
    {3, "beansBowl", kBowlGone},
    {3, "beanSpoon", design(-370, 666)},
    {3, "tomatoBowl", kBowlStation},
    {3, "tomatoSpoon", kSpoonStation, true},
    {4, "tomatoSpoon", kSpoonGone},
    {4, "tomatoBowl", kBowlGone},
    {4, "onionBowl", kBowlStation},
    {4, "onionSpoon", kSpoonStation, true},
    {5, "onionSpoon", kSpoonGone},
    {5, "onionBowl", kBowlGone},
    {5, "chiliBowl", kBowlStation},
    {5, "chiliSpoon", kSpoonStation, true},
    {6, "chiliBowl", kBowlGone},
    {6, "chiliSpoon", kSpoonGone},
    {6, "cheeseBowl", kBowlStation, true},
    {6, "grater", kGraterStation},
};

// The notes row each stage ticks (stage 1 chips: row 1, beans row 3, tomato row 6, onion
// row 4, chili row 5, cheese row 2).
constexpr int kStageRows[kLastStage + 1] = {0, 1, 3, 6, 4, 5, 2};

// The grater's three strokes: the cheese on the grater shrinks to its scale (0: all gone at
// the end of the stroke), the grater moves on, and the stroke's layer appears in the pan.
struct Stroke {
  // The cheese starts at 0.7 and goes to 0.5, then 0.3. The last row's 0 is not passed to scaleTo:
  // CheeseAction sets the scale to 0 itself when that stroke's downward move ends.
  float cheeseScale;
  // Where the grater goes after the stroke, not where the stroke is made: the first stroke happens
  // where the grater was set down, the second at (456, 434), the third at (473, 302), and then it
  // leaves to the left.
  Pos graterTo;
  const char* layer;
};
const Stroke kStrokes[] = {
    {0.5f, design(456, 434), "panCheese1"},
    {0.3f, design(473, 302), "panCheese2"},
    {0, design(-473, 302), "panCheese3"},
};

const carts::SceneParameters kParameters = nachos::stepScene({
    .backdrop = "bg_common.png",
    .overlay = "nachos_screen1_table.png",
    .overlayAt = design(512, 364),
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onNachosLevel3,
    .notes = nachos::notesSheet(0),
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
});

}  // namespace

Nachos_Level2::Nachos_Level2() : CookingScene(kParameters) {}

// The sprites of kSprites must exist by now, since the parents and the texture lenders are looked
// up by name.
void Nachos_Level2::addSprites() {
  for (const Particles& row : kParticles) {
    ParticleSystem* particles = ParticleSystem::create(row.file);
    particles->setName(row.name);
    particles->setPosition(row.at);
    particles->setScale(row.scale);
    // Hidden until a pour shows it; the pours only switch visibility and do not create or remove
    // the system.
    particles->setVisible(false);
    if (auto* lender = named<Sprite>(row.lender)) particles->setTexture(lender->getTexture());
    named(row.parent)->addChild(particles);
  }
  // The pan pointer bobs from the start; only its visibility changes.
  Node* pointer = named("panPointer");
  // The swing is built from the converted resting place and the vertical scale, so it keeps its
  // proportion on other screen sizes. One bob takes 1.1 s.
  const Vec2 rest = at(kPanPointerAt);
  pointer->runAction(act::repeatForever(
      act::sequence({act::moveTo(0.5, rest + Vec2(0, 30 * sy())), act::moveTo(0.6, rest)})));
}

// With the step counter at 0 this brings in stage 1; later stages come through Next_Wait.
void Nachos_Level2::levelOpening() { ToolEntry(); }

// ---- stages and hints -----------------------------------------------------------------------

void Nachos_Level2::ToolEntry() {
  // Without the reset, the 2 left by the chips would make canPick refuse the bean spoon in stage
  // 2.
  progress_ = 0;
  const int stage = stepCounter() + 1;
  setStepCounter(stage);
  // In stage 2 this makes the first tap dip the empty spoon, and in stage 6 it holds the cheese
  // back until setGrater clears it. The stages between do not read it.
  if (stage == 2 || stage == kLastStage) gate_ = true;
  if (stage == kLastStage) placeNode(named("panTarget"), kPanTargetForCheese);
  // The stage's moves all start together and last 1 s, so old tools leave while new ones arrive.
  // The hint waits for its own row's move, so the hand does not point at a tool still on its way.
  for (const StageMove& move : kStageMoves) {
    if (move.stage != stage) continue;
    Node* node = named(move.node);
    node->runAction(act::sequence({act::moveTo(1, placeFor(node, move.to)),
                                   move.hint ? act::call([this] { HandIndication(); }) : nullptr}));
  }
}

// Differs from showHint only by turning touch on, so use it where touch was switched off before,
// as in dip or after a drop that has ended its movement.
void Nachos_Level2::HandIndication() {
  runAction(act::sequence({act::delay(kHintTouchDelay), callTouchStatus(true)}));
  showHint();
}

// Reads the step counter and progress_ at the moment of the call, so both must be set before it.
// It may be called again while a hand is still moving, as when a tool has come back to its
// station.
void Nachos_Level2::showHint() {
  const int stage = stepCounter();
  if (stage >= 1 && stage < kLastStage) {
    Node* hand = named("toolHand");
    const Vec2 from = at(kToolHintAt);
    // Without this, a repeated hint would leave two endless movements pulling at the same hand.
    hand->stopAllActions();
    hand->setPosition(from);
    hand->runAction(act::repeatForever(act::sequence(
        {act::show(), act::moveTo(0.5, from + Vec2(30 * sx(), 0)), act::moveTo(0.6, from)})));
    // The tag is what lets canPick accept the spoon, so a stage 3 to 5 spoon cannot be taken
    // before its first hint. Only the current stage's spoon is tagged; spoons that have poured
    // keep kUsed.
    if (const SpoonIngredient* spoon = spoonOfStage(stage)) named(spoon->spoon)->setTag(kPickable);
  } else if (stage == kLastStage) {
    Node* hand = named("cheeseHand");
    // With progress_ at 0 the hand starts from the grater, and once setGrater has made it 1, from
    // the cheese in its bowl; both ways end at the same point on the pan.
    const Vec2 from = at(progress_ == 0 ? kGraterHintFrom : kCheeseHintFrom);
    hand->stopAllActions();
    hand->setPosition(from);
    // The hand is hidden before it jumps back and pauses for 0.5 s, so it shows movement towards
    // the pan only.
    hand->runAction(act::repeatForever(act::sequence(
        {act::show(), act::moveTo(1, at(kCheeseHintTo)), act::hide(), act::place(from), act::delay(0.5)})));
  }
}

void Nachos_Level2::hideHands(bool toolHand, bool cheeseHand) {
  for (const char* name : {toolHand ? "toolHand" : nullptr, cheeseHand ? "cheeseHand" : nullptr}) {
    if (Node* hand = named(name)) {
      // Hiding alone would not last, because the hint loops begin each round with a show action.
      // The pan pointer is left out here: its bobbing is never restarted, so it must not be
      // stopped.
      hand->stopAllActions();
      hand->setVisible(false);
    }
  }
}

void Nachos_Level2::NotesAction() {
  const int stage = stepCounter();
  // Stage 2 gives sheet row 3, which row() turns into index 2. Entry 0 of the table is only
  // padding, so that stages can index it directly.
  if (stage >= 1 && stage <= kLastStage) showTick(nachos::row(kStageRows[stage]));
}

// ---- touches ---------------------------------------------------------------------------------

bool Nachos_Level2::canPick(const Tool& tool) const {
  // The frame's own conditions come first; the cases below only narrow them.
  if (!CookingScene::canPick(tool)) return false;
  switch (tool.number) {
    case kChips:
    case kCheese:  // the bowl pick-up area: the cheese waits for the grater
      // One condition serves both rows touched at bowlArea. In stage 1 the gate is open and
      // progress_ becomes 2 once the chips are poured; in stage 6 the gate opens when the grater
      // sits, and the tag of looseCheese closes the bowl after the cheese is used.
      return pickedTool() < 0 && !gate_ && progress_ < 2 && named("looseCheese")->getTag() != kPickable;
    case kBeans:
      // Holds at 0 and 1, for the two spoonfuls, and also lets the empty spoon be tapped, since
      // dipping begins as a pick.
      return progress_ < 2;
    case kGrater:
      return pickedTool() < 0 && named("grater")->getTag() != kPickable;
    default:  // an ingredient spoon, once its hint has made it pickable
      return named(tool.node)->getTag() == kPickable;
  }
}

void Nachos_Level2::onToolPicked(const Tool& tool) {
  // Both signs of an empty spoon are needed: landSpoonful puts the opacity back to 255 but sets
  // the gate only after the first spoonful. A full spoon fails the test and is dragged in the
  // ordinary way.
  if (tool.number == kBeans && gate_ && named("beanSpoon")->getOpacity() == 255) {
    dip();
    return;
  }
  if (tool.number == kGrater) {
    hideHands(false, true);
    return;
  }
  hideHands(true, true);
  named("panPointer")->setVisible(true);
  // A spoon let go short of the pan stays full and its bowl stays empty, because returnTool undoes
  // neither; picking it up again just sets the same values.
  if (const SpoonIngredient* spoon = spoonOf(tool.number)) {
    named(spoon->spoonful)->setVisible(true);
    named(spoon->bowlContent)->setScale(0);  // the spoon takes it all
  }
}

void Nachos_Level2::dip() {
  hideHands(true, false);
  Sprite* spoon = named<Sprite>("beanSpoon");
  spoon->setOpacity(kFilled);
  // The frame has already taken the spoon as picked, so without this it would follow the finger
  // during the dip.
  setPickedTool(-1);  // a tap that dips drags nothing
  // Touch stays off for the 0.6 s of the dip and until HandIndication turns it on again 0.15 s
  // later.
  TouchStatus(false);
  gate_ = false;
  const Vec2 station = spoon->getPosition();
  spoon->runAction(act::sequence({act::moveTo(0.3, station + Vec2(-20 * sx(), -10 * sy())), act::moveTo(0.3, station),
                                  act::call([this] { HandIndication(); })}));
  Node* beans = named("spoonBeans");
  // The beans appear at 0.3 s, when the spoon is at its lowest point in the bowl. The scale has to
  // be set again because landSpoonful shrinks it to 0.
  beans->runAction(act::sequence({act::delay(0.3), act::call([beans] { beans->setScale(1); })}));
}

void Nachos_Level2::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
  // The cheese leaves its bowl once it is moved.
  if (pickedTool() == kCheese) {
    named("bowlCheese")->setVisible(false);
    named("looseCheese")->setVisible(true);
  }
  CookingScene::onTouchesMoved(touches, event);
}

void Nachos_Level2::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
  // The points are only logged and do not affect the drop, which the frame's handler deals with.
  // The check protects front() from an empty list.
  if (!touches.empty()) {
    const Vec2 point = touches.front()->getLocation();
    const Vec2 inSpoon = named("tomatoSpoon")->convertToNodeSpace(point);
    FC_LOG("Move: X= %f  and  Y=%f", double(point.x), double(point.y));
    FC_LOG("temploc loc: X= %f  and  Y=%f", double(inSpoon.x), double(inSpoon.y));
  }
  CookingScene::onTouchesEnded(touches, event);
}

bool Nachos_Level2::probeHits(const Tool& tool) {
  // The test uses the box of the node that moves, not of the one touched: for the chips that is
  // chipsBowl, as bowlArea stays in place.
  Node* dragged = named(tool.drag ? tool.drag : tool.node);
  if (!carts::boxesMeet(dragged, named("panTarget"))) return false;
  switch (tool.number) {
    case kChips:
    case kGrater:
    case kCheese:  // not when it is already done
      // The tag is set when the tool is used, so later tests of the same tool do not start its
      // pour or its strokes a second time.
      return dragged->getTag() != kPickable;
    default:
      return true;
  }
}

void Nachos_Level2::returnTool(const Tool& tool, bool byFinger) {
  // Keeps the tool from being caught on its way back. The pair is closed by HandIndication on
  // arrival, so a return not made by a finger calls only showHint and leaves touch as it is.
  if (byFinger) TouchStatus(false);
  named("panPointer")->setVisible(false);
  Node* node = named(tool.drag ? tool.drag : tool.node);
  const bool cheese = tool.number == kCheese;
  // The bowl's cheese reappears after the same 0.5 s that the loose one needs to get home and
  // hide, so the two are not seen together.
  if (cheese) named("bowlCheese")->runAction(act::sequence({act::delay(kBackSeconds), act::show()}));
  // Let go by a finger, the hint turns touch on again; otherwise whoever turned touch off
  // turns it on.
  node->runAction(act::sequence({
      act::moveTo(kBackSeconds, placeFor(node, tool.home)),
      cheese ? act::hide() : nullptr,
      act::call([this, byFinger] { byFinger ? HandIndication() : showHint(); }),
  }));
}

// ---- the pours ---------------------------------------------------------------------------------

void Nachos_Level2::useTool(const Tool& tool) {
  // The branches end differently. Chips, the second spoonful of beans and the ingredient spoons
  // close their stage with the sparkle; the first spoonful and the grater lead to another hint;
  // the cheese starts the strokes, which close stage 6.
  switch (tool.number) {
    case kChips: pourChips(); break;
    case kBeans: landSpoonful(); break;
    case kGrater: setGrater(); break;
    case kCheese: setCheese(); break;
    default: pourSpoon(tool.number); break;
  }
}

void Nachos_Level2::pourChips() {
  Node* bowl = named("chipsBowl");
  bowl->setTag(kPickable);
  // Closes the bowl area in canPick, while the tag set above makes probeHits refuse the bowl; both
  // hold until the stage changes.
  progress_ = 2;
  named("panPointer")->setVisible(false);
  named("chipsPour")->runAction(act::sequence({act::delay(0.7), act::show(), callDelaySound(kCueChips),
                                               act::delay(2.5), act::hide(), callDelaySound(carts::kCueStopEffects)}));
  // The bowl empties and the pan fills over the same 2.5 s as the stream, from 0.7 s to 3.2 s. The
  // three delays must be changed together, or chips would appear before or after they fall.
  named("chipsContent")->runAction(act::sequence({act::delay(0.7), act::scaleTo(2.5, 0)}));
  named("panChips")->runAction(act::sequence({act::delay(0.7), act::scaleTo(2.5, 1)}));
  Node* pan = named("pan");
  // The bowl waits until 4 s, after the stream has stopped, and the sparkle that brings Next comes
  // when it has moved aside at 4.5 s. It stays there until stage 2 sends it off.
  bowl->runAction(act::sequence({act::delay(4), act::moveTo(0.5, at(design(254, 636))),
                                 act::call([this, pan] { DelayParticle(carts::kEffectSparkle, pan, carts::centreOf(pan)); }),
                                 callTouchStatus(true)}));
}

void Nachos_Level2::landSpoonful() {
  Node* spoon = named("beanSpoon");
  // Marks the spoon as empty again for onToolPicked.
  spoon->setOpacity(255);
  // Counts 1, then 2, and the number is also the ending of the pan layer's name, panBeans1 or
  // panBeans2. At 2 canPick refuses the spoon.
  const int spoonful = ++progress_;
  named("panPointer")->setVisible(false);
  named("beansPour")->runAction(act::sequence({act::delay(0.7), act::show(), callDelaySound(kCuePour), act::delay(2),
                                               act::hide(), callDelaySound(carts::kCueStopEffects)}));
  Node* pan = named("pan");
  Action* then = nullptr;
  // The first spoonful only asks for another dip and leaves Next hidden; the second closes the
  // stage.
  if (spoonful == 1) {
    gate_ = true;  // empty again: the next tap dips it
    then = act::call([this] { HandIndication(); });
  } else {
    then = act::sequence({act::call([this, pan] { DelayParticle(carts::kEffectSparkle, pan, carts::centreOf(pan)); }),
                          callTouchStatus(true)});
  }
  // The spoon is home at 3.9 s, after its beans have shrunk away at 3.7 s. Were it free sooner, a
  // new dip could set the beans to full size while the old shrinking still ran.
  spoon->runAction(act::sequence({act::delay(3.4), act::moveTo(0.5, at(kBeanSpoonStation)), then}));
  named("spoonBeans")->runAction(act::sequence({act::delay(0.7), act::scaleTo(3, 0)}));
  const std::string layer = "panBeans" + std::to_string(spoonful);
  named(layer.c_str())->runAction(act::sequence({act::delay(2.8), act::scaleTo(0.2, 1)}));
}

void Nachos_Level2::pourSpoon(int tool) {
  const SpoonIngredient* ingredient = spoonOf(tool);
  if (!ingredient) return;
  Node* spoon = named(ingredient->spoon);
  // Takes away the pickable tag, so canPick refuses this spoon from now on.
  spoon->setTag(kUsed);
  named("panPointer")->setVisible(false);
  Node* pan = named("pan");
  // Unlike the chips and beans, this pour starts at once. The stream, the fading spoonful and the
  // two fading layers all last 2 s; Next appears at 2 s, and touch returns when the spoon is back
  // at 2.7 s.
  named(ingredient->particles)->runAction(act::sequence({
      act::show(), callDelaySound(kCuePour), act::delay(2), act::hide(), callDelaySound(carts::kCueStopEffects),
      act::call([this, pan] { DelayParticle(carts::kEffectSparkle, pan, carts::centreOf(pan)); }),
  }));
  named(ingredient->spoonful)->runAction(act::fadeTo(2, 0));
  spoon->runAction(act::sequence({act::delay(2.2), act::moveTo(0.5, at(kSpoonStation)), callTouchStatus(true)}));
  for (const char* layer : ingredient->layers) named(layer)->runAction(act::fadeTo(2, 255));
}

void Nachos_Level2::setGrater() {
  // Must come before HandIndication, whose hint reads it to choose the way from the cheese bowl
  // over the way from the grater.
  progress_ = 1;
  named("grater")->setTag(kPickable);
  // Opens the bowl area, so the cheese can now be picked.
  gate_ = false;
  HandIndication();
}

void Nachos_Level2::setCheese() {
  Node* cheese = named("looseCheese");
  // Refuses the cheese in both canPick and probeHits, so the strokes are started only once.
  cheese->setTag(kPickable);
  cheese->setVisible(false);
  // From here on the cheese is a child of the grater, so it travels along as the grater moves
  // between strokes.
  named("graterCheese")->setVisible(true);
  named("panPointer")->setVisible(false);
  runAction(act::sequence({act::delay(0.5), act::call([this] { CheeseAction(); })}));
}

void Nachos_Level2::CheeseAction() {
  // Strokes are counted over the whole scene, so a call after the third does nothing and cannot
  // read past the table.
  if (strokes_ >= int(std::size(kStrokes))) return;
  const Stroke& stroke = kStrokes[strokes_++];
  // The counter has already been raised: the first call sees 1 and goes on, the third sees 3 and
  // is the last.
  const bool last = strokes_ == int(std::size(kStrokes));
  Node* cheese = named("graterCheese");
  const Vec2 onGrater(54, 116), atTheBlade(58, 49);
  // The cheese goes down to the blade in 0.7 s and back up in 0.3 s, in the grater's own space. On
  // the last stroke it keeps its size on the way down and vanishes at the end.
  cheese->runAction(act::sequence({
      act::spawn({act::moveTo(0.7, atTheBlade), last ? nullptr : act::scaleTo(0.4, stroke.cheeseScale),
                  callDelaySound(kCueGrate)}),
      last ? act::call([cheese] { cheese->setScale(0); }) : nullptr,
      act::moveTo(0.3, onGrater),
  }));
  // Grated cheese shows in the pan just as the downward move ends.
  named(stroke.layer)->runAction(act::sequence({act::delay(0.7), act::scaleTo(0.2, 1)}));
  Node* grater = named("grater");
  if (!last) {
    // The next stroke is called 2.7 s after this one began, well after the cheese is back up at 1
    // s, so movements of two strokes do not overlap.
    grater->runAction(act::sequence({act::delay(0.8), act::moveTo(0.7, at(stroke.graterTo)), act::delay(1.2),
                                     act::call([this] { CheeseAction(); })}));
    return;
  }
  Node* next = nextButton();
  // The grater has left at 1.9 s and the ribbons start; a second later the sparkle plays on the
  // Next button itself, where earlier stages play it on the pan.
  grater->runAction(act::sequence({
      act::delay(1.4), act::moveTo(0.5, at(stroke.graterTo)),
      act::call([this] { DelayParticle(carts::kEffectRibbons, backdrop(), Vec2()); }), act::delay(1),
      act::call([this, next] { DelayParticle(carts::kEffectSparkle, next, carts::centreOf(next)); }),
      callTouchStatus(true),
  }));
}

// ---- Next ------------------------------------------------------------------------------------------

void Nachos_Level2::DelayParticle(int effect, Node* node, Vec2 place) {
  // The sparkle doubles as the signal that a stage is complete, so it must not be used here for
  // mere decoration. Other effects, such as the ribbons, go straight to the frame.
  if (effect != carts::kEffectSparkle) {
    CookingScene::DelayParticle(effect, node, place);
    return;
  }
  nextButton()->setEnabled(true);
  nextButton()->setVisible(true);
  CookingScene::DelayParticle(effect, node, place);
  onFeedBackSound();
  // Ticks the row of the current stage, so it has to run before ToolEntry raises the step counter.
  NotesAction();
}

void Nachos_Level2::Next_Wait(int code) {
  // Next's pulse ends with code 1: the oven once the sixth stage is done, the next stage's
  // tools before.
  if (code == 1 && stepCounter() < kLastStage) code = 3;
  // After stages 1 to 5 a code 1 has become 3 and ends here without reaching the frame. After
  // stage 6 it stays 1 and goes on to the frame, as code 2 does in any stage.
  if (code == 3) {
    ToolEntry();
    return;
  }
  CookingScene::Next_Wait(code);
}
