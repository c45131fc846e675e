/*
 * Runs the onion frying as a chain of steps: kTools says which node is dragged at which step and
 * what it must meet, and the hooks below react as a tool is picked, moved, filled, used and
 * released. useTool starts timed animations that bring in the next tool, turn touch back on and
 * point the next hint. Both stirs share stir() and stirCount_, so the count must be back at 0
 * before the second one begins. The plating keeps its progress in the tag of spoonLoad, while
 * DelayTask moves and resizes the detectors between steps.
 */
#include "carts/hot_dog/HotDog_Level2.h"

#include <array>
#include <string>

#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "platform/core/Action.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using hotdog::above;
using hotdog::beside;
using hotdog::tickOf;

namespace {

// Picked-tool values, one per step.
enum PickedTool { kOnionBowl = 2, kFirstStir, kGarlicBowl, kPaprikaSpoon, kSaltSpoon, kSecondStir, kPlating };
// The script's cases: the completion; the pan target grown for stirring (the first time also
// moved down), shrunk for the scoops; the left target moved onto the plate.
enum Task { kCompletion = 2, kPanForStirring, kPanMovedForStirring, kPanForScoops, kLeftOntoPlate };
enum Cue { kCueSprinkle = 4 };

// Ties together the bit sprites made in addSprites, the size of kBitTargets and the loops over
// them. pourOnions also splits the bits at 16, so a new count affects that split as well.
constexpr int kBits = 32;
// Must agree with the rows slice1 to slice4 in kSprites and with the four places of bowlSlices in
// pourOnions, because the loops look the sprites up by number.
constexpr int kSlices = 4;
constexpr int kFull = 200;  // a stir's gauge in half-percents

// The hint places the script points at (the tool rows hold those of picks and releases).
constexpr Pos kHintBowlIn = design(405, 720);     // a bowl at the pot: the onions, the garlic let go
// Same x as kSpoonByPan and its y plus 100, so the hint belongs to the spot where the spoon comes
// to rest; the two places change together.
constexpr Pos kHintStirringSpoon = work(873, 411);
constexpr Pos kHintGarlicIn = design(405, 705);
constexpr Pos hintSpiceSpoon(const char* spoon) { return near(spoon, -40, 90); }
// These three places name a node instead of fixed coordinates, so they go with a detector that
// DelayTask has moved: kOverLeft means the spice bowls until kLeftOntoPlate runs, and the plate
// from then on.
constexpr Pos kOverSpoon = above("stirringSpoon", 100);
constexpr Pos kOverPan = above("panTarget", 100);
constexpr Pos kOverLeft = above("leftTarget", 100);

constexpr Pos kSpoonByPan = work(873, 311);
// The paprika and salt bowls stop here, close to leftTarget's first place (405, 631), where their
// spoons are dipped. Moving one without the other would part the bowl from its detector.
constexpr Pos kBowlsIn = design(415, 630);
constexpr Pos kSpoonsIn = design(615, 610);

// Where the onion bits fly in the pan oil: bits 1 to 16 end 10 right and 10 below theirs.
constexpr std::array<Vec2, kBits> kBitTargets = {{
    {85, 234}, {88, 188}, {58, 194}, {52, 179}, {43, 95},   {50, 53},   {82, 51},   {107, 29},
    {193, 57}, {220, 93}, {235, 128}, {208, 148}, {195, 179}, {115, 141}, {79, 78}, {122, 139},
    {85, 234}, {88, 188}, {58, 194}, {111, 190}, {43, 95},  {50, 53},   {82, 51},   {156, 179},
    {193, 57}, {220, 93}, {235, 128}, {68, 86},  {195, 179}, {115, 141}, {79, 78},  {153, 76},
}};

// A parent stands in a row above its children. Things that appear later start hidden, at scale 0
// or at opacity 0, and the step code must use the matching action: show for the plate, scaleTo for
// platedOnions, fadeTo for panGarlic.
const carts::SpriteRow kSprites[] = {
    detector("leftTarget", "detectDiff.png", design(405, 631), screenScaled(2, 1)),
    detector("panTarget", "detectDiff.png", design(515, 363), screenScaled(2, 1)),
    detector("probe", "detectSpr_img.png", design(502, 394)),
    // name            picture                              parent          place            scale            z  shown
    {"gasStove",       "burger_screen5_gasstove.png",       nullptr,        work(512, 318),  minScaled()},
    {"pan",            "burger_screen5_nonstick.png",       nullptr,        work(431, 316),  minScaled()},
    {"panOil",         "burger_screen5_oil_dish.png",       "pan",          local(370, 198), fixedScale(0),   0, true,
     {0.5f, 0.5f}, 0, 255, 0},
    // The four large slices, hidden until the onions pour, each turned a quarter more.
    {"slice1",         "onion_fry1.png",                    "panOil",       local(65, 136),  {},              0, false},
    {"slice2",         "onion_fry1.png",                    "panOil",       local(148, 195), {},              0, false,
     {0.5f, 0.5f}, 90},
    {"slice3",         "onion_fry1.png",                    "panOil",       local(170, 130), {},              0, false,
     {0.5f, 0.5f}, 180},
    {"slice4",         "onion_fry1.png",                    "panOil",       local(125, 74),  {},              0, false,
     {0.5f, 0.5f}, 270},
    {"panGarlic",      "burger_screen2_garlic.png",         "panOil",       contentCentre("panOil"), {},      3, true,
     {0.5f, 0.5f}, 0, 0},
    {"panPaprika",     "hotdog_screen2_paprika_dish.png",   "panOil",       contentCentre("panOil"), {},      3, true,
     {0.5f, 0.5f}, 0, 0},
    {"panSalt",        "burger_screen2_salt_dish.png",      "panOil",       contentCentre("panOil"), {},      3, true,
     {0.5f, 0.5f}, 0, 0},
    {"friedOnions",    "onion_cooked.png",                  "pan",          local(370, 198), {},              0, true,
     {0.5f, 0.5f}, 0, 0},
    {"oilPot",         "burger_screen5_oil_bowl.png",       nullptr,        design(429, 599), minScaled()},
    {"pouringBowl",    "burger_screen5_oil_bowl1.png",      nullptr,        hotdog::kPouringBowlHome, minScaled()},
    {"bowlOil",        "burger_screen5_oil_bowl2.png",      "pouringBowl",  local(55, 106),  {},              0, false,
     {0.23f, 0.49f}},
    {"onionBowl",      "onion_bowl_shadow.png",             nullptr,        design(1200, 630), minScaled()},
    {"garlicBowl",     "burger_screen2_garlic_bowl1.png",   nullptr,        design(1200, 630), minScaled()},
    {"bowlGarlic",     "burger_screen2_garlic_dish.png",    "garlicBowl",   contentCentre("garlicBowl")},
    {"paprikaBowl",    "hotdog_screen2_paprika_bowl.png",   nullptr,        design(1200, 630), minScaled(),    0, false},
    {"bowlPaprika",    "hotdog_screen2_paprika.png",        "paprikaBowl",  contentCentre("paprikaBowl")},
    {"paprikaSpoon",   "hotdog_screen2_paprika_spoon.png",  nullptr,        design(1200, 610), minScaled(),    0, false},
    {"paprikaLoad",    "hotdog_screen2_paprika_spoon1.png", "paprikaSpoon", contentCentre("paprikaSpoon"), {}, 0, false},
    {"saltBowl",       "burger_screen2_salt_bowl.png",      nullptr,        design(1200, 630), minScaled(),    0, false},
    {"bowlSalt",       "burger_screen2_salt.png",           "saltBowl",     contentCentre("saltBowl")},
    {"saltSpoon",      "burger_screen2_salt_spoon.png",     nullptr,        design(1200, 610), minScaled(),    0, false},
    {"saltLoad",       "burger_screen2_salt_spoon1.png",    "saltSpoon",    contentCentre("saltSpoon"), {},   0, false},
    {"plate",          hotdog::kPlatePicture,               nullptr,        design(1200, 632), minScaled(),    0, false},
    {"platedOnions",   "onion_cooked.png",                  "plate",        local(152, 115), fixedScale(0)},
    {"stirringSpoon",  "burger_screen5_spoon.png",          nullptr,        work(1250, 311), minScaled(0.9f), 0, false},
    {"spoonLoad",      "onion_cooked_spoon.png",            "stirringSpoon", contentCentre("stirringSpoon"), {}, 0, false,
     {0.5f, 0.5f}, 0, 255, 0},
    {"gaugeBack",      "loading_bar_back1.png",             nullptr,        design(-50, 287), minScaled()},
    carts::gauge("gaugeBar", "loading_line_inside.png", "gaugeBack", local(20, 155)),
};

// A stir's spoon stays where it is let go; the stop of every effect ends the frying sound.
constexpr carts::LetGo kStirLetGo = {carts::Release::Stays};
// The plating spoon stays, loaded or not.
constexpr carts::LetGo kPlatingLetGo = {carts::Release::Stays, carts::kBackToPlace, false};

// One detector serves both spices, because their bowls stop at the same place one after the other.
// The two hints point beside the waiting spoon and then, once it is held, over the bowl.
constexpr carts::Source spiceDip(const char* spoon, const char* load) {
  return {"leftTarget", load, nullptr, 0.8f, nullptr, {beside(spoon, -40, 90), kOverLeft}};
}

// The counter in the hit column is the step that follows, so the rows form a chain from 1 to 2, 2
// to 3 and so on up to 7. stirringSpoon has three rows, told apart by step and picked-tool value.
// The plating row gives no next step, since scooping and laying happen twice within step 7.
const Tool kTools[] = {
    hotdog::pouringBowl(),
    // node           step  picked tool    home     drag     off probe                        target
    {"onionBowl",     1,    kOnionBowl,    kNoPlace, nullptr, {}, hotdog::kBowlProbe,          "panTarget",
     //  hints: waiting, held                  hit: sound, use at, counter, tick  lifted            release
     {beside("onionBowl", -24, 90), kOverPan}, {nullptr, kNoPlace, 2, tickOf(3)}, "onion_bowl.png", hotdog::kBackInHalfASecond},
    {"stirringSpoon", 2,    kFirstStir,    kNoPlace, nullptr, {}, hotdog::kStirringSpoonProbe, "panTarget",
     {kOverSpoon, kOverPan},                   {nullptr, kNoPlace, 3},            nullptr,          kStirLetGo},
    {"garlicBowl",    3,    kGarlicBowl,   kNoPlace, nullptr, {}, hotdog::kBowlProbe,          "panTarget",
     {kHintBowlIn, kOverPan},               {nullptr, work(605, 505), 4, tickOf(4)}, "burger_screen2_garlic_bowl1.png",
     hotdog::kBackInHalfASecond},
    //                                                                                                                  source
    {"paprikaSpoon",  4,    kPaprikaSpoon, kNoPlace, nullptr, {}, hotdog::kSpiceSpoonProbe,    "panTarget",
     {beside("paprikaSpoon", -40, 90), kOverPan}, {nullptr, work(646, 529), 5, tickOf(5)}, nullptr,
     hotdog::kBackInHalfASecond, spiceDip("paprikaSpoon", "paprikaLoad")},
    // Its sprinkle leaves the menu usable.
    {"saltSpoon",     5,    kSaltSpoon,    kNoPlace, nullptr, {}, hotdog::kSpiceSpoonProbe,    "panTarget",
     {beside("saltSpoon", -40, 90), kOverPan}, {nullptr, work(646, 529), 6, tickOf(6), kNone, true}, nullptr,
     hotdog::kBackInHalfASecond, spiceDip("saltSpoon", "saltLoad")},
    {"stirringSpoon", 6,    kSecondStir,   kNoPlace, nullptr, {}, hotdog::kStirringSpoonProbe, "panTarget",
     {kOverSpoon, kOverPan},                   {nullptr, kNoPlace, 7},            nullptr,          kStirLetGo},
    // Scooped from the pan, laid on the plate, twice.
    {"stirringSpoon", 7,    kPlating,      kNoPlace, nullptr, {}, hotdog::kStirringSpoonProbe, "leftTarget",
     {kOverSpoon, kOverLeft},                  {nullptr},                         nullptr,          kPlatingLetGo,
     {"panTarget", "spoonLoad", nullptr, 0.8f, nullptr, {kOverSpoon, kOverPan}}},
};

// kCueSprinkle is started by pourGarlic and sprinkle, which also queue kCueStopEffects to end it:
// after 3 s for the garlic, after Spice::sprinkling for the others.
const carts::SceneCue kCues[] = {
    {hotdog::kCuePour, "pour1.mp3", true},
    {kCueSprinkle, "pour.mp3", true},
};

const carts::TouchLog kTouchLogs[] = {{"nodePump", "panOil", false}};

const carts::SceneParameters kParameters = {
    .backdrop = "burger_screen2_bg.png",
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onHotDog_Level4,
    .notes = hotdog::notesSheet(0),
    .sparkle = hotdog::kSparkle,
    .hintWaitAfterReturn = 0,
    .cooldown = {"fry.mp3", 0.6},
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
    .touchLogs = kTouchLogs,
};

// The paprika and the salt: what is sprinkled, and what comes after.
struct Spice {
  const char* spoon;
  const char* load;
  const char* bowl;
  // The particles are added to the spoon as a child, so the dust goes along when the spoon slides
  // back.
  const char* dust;
  const char* inPan;
  double fade;        // the load fades out and the pan's spice in, in this time
  // For the paprika this is 4 s, although the spoon is hidden after 3 + 0.5 s, so the end of that
  // fade is not seen.
  double loadFade;
  double sprinkling;  // the sprinkle's sound lasts this long
  double bowlLeaves;  // the bowl waits this long before it slides out
};
// The 3.5 s at the end match the delay of the salt bowl in sprinkle: one bowl slides out while the
// other slides in.
constexpr Spice kPaprika = {"paprikaSpoon", "paprikaLoad", "paprikaBowl", "pepper_d.plist", "panPaprika", 3, 4, 3, 3.5};
constexpr Spice kSalt = {"saltSpoon", "saltLoad", "saltBowl", "salt_d2.plist", "panSalt", 2, 2, 1.5, 2};

// The picture depends on the frying stage and on the bit's cut: stage 3 with cut 2 gives
// onion_fry3_2.png.
std::string bitPicture(int stage, int n) { return numberedName("onion_fry%d_%d.png", stage, n); }
std::string slicePicture(int stage) { return numberedName("onion_fry%d.png", stage); }

}  // namespace

HotDog_Level2::HotDog_Level2() : PanScene(kParameters, 2) {}

// ---- creation -------------------------------------------------------------------------------

void HotDog_Level2::addSprites() {
  // The 32 onion bits wait at the pan oil's edge, hidden, each showing one of four cuts.
  Node* panOil = named("panOil");
  for (int k = 1; k <= kBits; ++k) {
    // The cuts repeat 1, 2, 3, 4 along the bits: bit 6 gets (6 - 1) % 4 + 1 = 2 and starts as
    // onion_fry1_2.png.
    const int n = (k - 1) % 4 + 1;
    Sprite* bit = addPicture(panOil, bitPicture(1, n).c_str(), local(-30, 214), 1, 0,
                               numberedName("bit%d", k).c_str());
    // The tag remembers the cut, so that fryStage can show the same cut at a later stage.
    bit->setTag(n);
    bit->setVisible(false);
  }
  // Garlic, paprika and salt were all placed at the oil's centre; the salt is shifted so that it
  // does not share that centre with the other two.
  Node* salt = named("panSalt");
  salt->setPosition(salt->getPosition() + Vec2(15, -10));
}

// Looks up all 36 sprites by name on each call, slices before bits, so the names here must match
// those given in kSprites and addSprites.
std::vector<Sprite*> HotDog_Level2::onions() const {
  std::vector<Sprite*> all;
  for (int j = 1; j <= kSlices; ++j) all.push_back(named<Sprite>(numberedName("slice%d", j).c_str()));
  for (int k = 1; k <= kBits; ++k) all.push_back(named<Sprite>(numberedName("bit%d", k).c_str()));
  return all;
}

// Stage 1 is what the sprites are created with; stage 2 comes at half of the first stir, stage 3
// at its end and stage 4 at 70 % of the second.
void HotDog_Level2::fryStage(int stage) {
  for (int j = 1; j <= kSlices; ++j) named<Sprite>(numberedName("slice%d", j).c_str())->setPicture(slicePicture(stage));
  for (int k = 1; k <= kBits; ++k) {
    Sprite* bit = named<Sprite>(numberedName("bit%d", k).c_str());
    bit->setPicture(bitPicture(stage, bit->getTag()));
  }
}

void HotDog_Level2::changeRotation(Node* sprite) {
  // The angle runs on below 0: a slice at 90° stands at 88° after one move and at -310° after 200.
  // A bit whose flight ended at 360° is first set to 0° and then goes on to -2°.
  const float rotation = sprite->getRotation();
  sprite->setRotation(rotation < 360 ? rotation - 2 : 0);
}

// This lies above the large slices (z 0) and below the garlic, paprika and salt (z 3), so the bits
// land on the slices and the spices cover both.
void HotDog_Level2::changeOrder(Node* sprite) { sprite->setLocalZOrder(2); }

// ---- the step engine's hooks ----------------------------------------------------------------

void HotDog_Level2::onToolPicked(const Tool& tool) {
  switch (tool.number) {
    case kFirstStir:
    case kSecondStir:
      // Runs at every pick, also when a spoon let go halfway is taken up again. stirCount_ is left
      // alone here, so the stir goes on from where it stopped.
      named("gaugeBack")->runAction(act::moveTo(0.25, at(design(50, 287))));
      // The larger target lets wide stirring moves count. It is shrunk again by kPanForScoops at
      // the end of the second stir, so the garlic, the paprika and the salt are dropped on the
      // large one too.
      DelayTask(tool.number == kFirstStir ? kPanMovedForStirring : kPanForStirring);
      break;
    case kPlating:
      // Comes before the hint, because kOverLeft is measured from leftTarget, which until now
      // stood where the spice bowls were.
      DelayTask(kLeftOntoPlate);
      // The spoon can be let go while loaded and picked again, in which case the scoop is already
      // done and the hint goes straight to the plate.
      pointHint(isFilled("stirringSpoon") ? kOverLeft : kOverPan);
      break;
    default:
      break;
  }
}

bool HotDog_Level2::probeHits(const Tool& tool) {
  // The stirs replace the base test: for them a hit means a full gauge. The moves before that
  // return false, yet still turn the onions and fill the gauge.
  if (tool.number == kFirstStir) return stir(false);
  if (tool.number == kSecondStir) return stir(true);
  return PanScene::probeHits(tool);
}

// Counts the moves that find the probe over the pan, so progress depends on the number of moves,
// not on time or distance. The thresholds below are compared with ==, which works because the
// count rises by exactly one per counted move; a larger step could jump over them.
bool HotDog_Level2::stir(bool second) {
  if (!carts::boxesMeet(named("probe"), named("panTarget"))) return false;
  // Moves can follow each other quickly, so the frying sound is asked for again only when the
  // cooldown set in kParameters has run out.
  if (!isSoundCoolingDown()) soapSound(1);
  auto turnForward = [](Node* node, float degrees) {
    const float rotation = node->getRotation() + degrees;
    node->setRotation(rotation > 360 ? 0 : rotation);
  };
  // The onions are children of panOil, so its forward turn partly undoes their own 2° back: on
  // screen they go back by 1.5° per move in the first stir and by 1° in the second. Over 200 moves
  // the oil itself turns 100°, then 200°.
  turnForward(named("panOil"), second ? 1 : 0.5f);
  if (second) turnForward(named("friedOnions"), 0.5f);
  for (Sprite* onion : onions()) changeRotation(onion);
  ++stirCount_;
  // Converts half-percents to percent: 50 counted moves show as 25 %.
  named<ProgressBar>("gaugeBar")->setPercentage(float(stirCount_) / 2);

  if (!second) {
    // Count 100 is the 50 % mark. The browning at 100 % is not done here but in endFirstStir, once
    // the hit has been reported.
    if (stirCount_ == kFull / 2) fryStage(2);
    return stirCount_ >= kFull;
  }
  if (stirCount_ == 40) {  // 20 %: the spices have done their work
    for (const char* spice : {"panGarlic", "panPaprika", "panSalt"}) named(spice)->runAction(act::fadeTo(3, 0));
  }
  if (stirCount_ == 140) {  // 70 %
    fryStage(4);
    named("panOil")->runAction(act::fadeTo(2, 160));
  }
  if (stirCount_ == 180) {  // 90 %: the pan turns into fried onions
    hideHint();
    for (Sprite* onion : onions()) onion->runAction(act::fadeTo(2, 0));
    // friedOnions is a child of the pan, not of panOil, so it can fade in while the oil and the
    // onions lying in it fade out. With this change under way, a release may end the stir early,
    // as onToolReleased does.
    named("friedOnions")->runAction(act::fadeTo(2, 255));
    named("panOil")->runAction(act::fadeTo(2, 0));
  }
  return stirCount_ >= kFull;
}

void HotDog_Level2::onToolFilled(const Tool& tool) {
  // The plating bypasses the base handling, because its source is the pan, where the heap of
  // onions has to shrink with the scoop.
  if (tool.number != kPlating) {
    PanScene::onToolFilled(tool);
    if (tool.number == kPaprikaSpoon || tool.number == kSaltSpoon) pointHint(kOverPan);
    return;
  }
  // The scoop: the first takes half the fried onions, the second the rest.
  auto* fried = named<Sprite>("friedOnions");
  // The tag counts the portions already laid, and layOnions raises it. It reads 0 at the first
  // scoop and 1 at the second, even if the loaded spoon is let go in between.
  if (named("spoonLoad")->getTag() == 0) {
    fried->setPicture("onion_cooked_2.png");
  } else {
    fried->runAction(act::scaleTo(0.25, 0));
  }
  pointHint(kOverLeft);
}

void HotDog_Level2::useTool(const Tool& tool) {
  switch (tool.number) {
    case hotdog::kPouringBowl: pourOil(); break;
    case kOnionBowl: pourOnions(); break;
    case kFirstStir: endFirstStir(); break;
    case kGarlicBowl: pourGarlic(); break;
    case kPaprikaSpoon: sprinkle(kPaprikaSpoon); break;
    case kSaltSpoon: sprinkle(kSaltSpoon); break;
    case kSecondStir:
      DelaySound(carts::kCueStopEffects);
      endSecondStir();
      break;
    case kPlating: layOnions(); break;
    default: break;
  }
}

void HotDog_Level2::onToolReleased(const Tool& tool) {
  if (tool.number == kGarlicBowl) named<Sprite>("garlicBowl")->setPicture("burger_screen2_garlic_bowl.png");
  // The second stir is done as well when the spoon is let go at 90 % or more.
  if (tool.number == kSecondStir && stirCount_ >= 180) endSecondStir();
}

Pos HotDog_Level2::hintAfterRelease(const Tool& tool) const {
  // onToolReleased may just have ended the stir and set step 7; a hint given here would compete
  // with the one queued in endSecondStir. Below 90 % the step is still 6 and the base hint
  // applies.
  if (tool.number == kSecondStir && stepCounter() == 7) return kNoPlace;  // the end of the stir points on
  return PanScene::hintAfterRelease(tool);
}

// ---- the steps ----------------------------------------------------------------------------------

void HotDog_Level2::afterSecondPour(double wait) {
  Node* onionBowl = named("onionBowl");
  // The bowl keeps its height and slides in to x 429. Touch and the hint wait for its arrival, 1 s
  // after the given wait, while the step counter and the tick change at once.
  onionBowl->runAction(act::sequence({
      act::delay(wait),
      act::moveTo(1, Vec2(429 * sx(), onionBowl->getPositionY())),
      callTouchStatus(true),
      callPointHint(kHintBowlIn),
  }));
  setStepCounter(1);
  showTick(tickOf(7));
}

// Swaps the dragged bowl for a picture of it over the pan and empties that in two waves: bits 17
// to 32 leave at once, bits 1 to 16 after 1.5 s, each flying for 2 s. The large slices show at 2
// s, the bowl picture goes at 3.5 s as the last bits land, and the stirring spoon is in place at
// 4.25 s.
void HotDog_Level2::pourOnions() {
  named("onionBowl")->setVisible(false);
  for (int j = 1; j <= kSlices; ++j) {
    named(numberedName("slice%d", j).c_str())->runAction(act::sequence({act::delay(2), act::show()}));
  }
  Node* panOil = named("panOil");
  Sprite* tipping = addPicture(panOil, "burger_screen2_garlic_bowl1.png", local(-53, 229), 1);
  const Vec2 bowlSlices[] = {{90, 90}, {85, 107}, {75, 107}, {105, 80}};
  for (int j = 0; j < kSlices; ++j) {
    Sprite* slice = addPicture(tipping, "onion_fry1.png", local(bowlSlices[j].x, bowlSlices[j].y), 1);
    // The first two slices wait the same 1.5 s as bits 1 to 16, so a pair of slices fades from the
    // bowl as each wave of bits leaves it.
    slice->runAction(j < 2 ? act::sequence({act::delay(1.5), act::fadeTo(0.25, 0)}) : act::fadeTo(0.25, 0));
  }
  tipping->runAction(act::sequence({act::delay(3.5), act::hide()}));

  for (int k = 1; k <= kBits; ++k) {
    Node* bit = named(numberedName("bit%d", k).c_str());
    const Vec2 target = kBitTargets[std::size_t(k - 1)];
    // Placed directly before the flight, so a bit of the later wave stays unseen at the oil's edge
    // during its 1.5 s wait.
    Action* fly = act::call([this, bit] {
      bit->setVisible(true);
      changeOrder(bit);
    });
    // Both halves of the table share many targets: bits 1 and 17 both have (85, 234). With the
    // offset bit 1 lands at (95, 224), so it does not cover bit 17.
    if (k <= 16) {
      bit->runAction(act::sequence({act::delay(1.5), fly,
                                      act::spawn({act::moveTo(2, target + Vec2(10, -10)), act::rotateBy(2, 270)})}));
    } else {
      bit->runAction(act::sequence({fly, act::spawn({act::moveTo(2, target), act::rotateBy(2, 360)})}));
    }
  }
  named("stirringSpoon")->runAction(act::sequence({
      act::delay(3.5), act::show(), act::moveTo(0.75, at(kSpoonByPan)), callTouchStatus(true),
  }));
  // 4.25 s is the spoon's wait of 3.5 s plus its slide of 0.75 s, so the hint appears as touch
  // comes back; the delays have to change together.
  runAction(act::sequence({act::delay(4.25), callPointHint(kHintStirringSpoon)}));
}

// The spoon takes 0.5 s to slide out and the garlic bowl waits just as long before its 1 s slide,
// so touch is back after 1.5 s. The next step number comes from the tool row, not from here.
void HotDog_Level2::endFirstStir() {
  fryStage(3);
  named("gaugeBack")->runAction(act::moveTo(1, at(design(-50, 287))));
  DelaySound(carts::kCueStopEffects);
  Node* panOil = named("panOil");
  named("stirringSpoon")->runAction(act::sequence({
      act::moveTo(0.5, at(design(1250, 311))),
      hotdog::effectOn(*this, carts::kEffectSparkle, panOil),
      act::call([this] { onFeedBackSound(); }),
  }));
  Node* garlic = named("garlicBowl");
  garlic->runAction(act::sequence({
      act::delay(0.5), act::moveTo(1, Vec2(429 * sx(), garlic->getPositionY())), callTouchStatus(true),
      callPointHint(kHintGarlicIn),
  }));
}

// Built around a 3 s pour: the garlic fades in over the pan while the heap in the bowl shrinks to
// half, then the sound stops. The bowl needs 1.5 s more to leave. The paprika bowl starts at 3.5 s
// and arrives at 4.5 s; its spoon follows, and touch is on at 5 s.
void HotDog_Level2::pourGarlic() {
  Node* bowl = named("garlicBowl");
  ParticleSystem* dust = ParticleSystem::create("garlic_d.plist");
  dust->setPosition(90, 90);
  bowl->addChild(dust);
  named("panGarlic")->runAction(act::fadeTo(3, 255));
  named("bowlGarlic")->runAction(act::scaleTo(3, 0.5f));
  bowl->runAction(act::sequence({
      callDelaySound(kCueSprinkle), act::delay(3), callDelaySound(carts::kCueStopEffects),
      act::moveTo(0.5, at(kBowlsIn)), act::moveTo(1, at(design(-200, 630))),
  }));
  named("paprikaBowl")->runAction(act::sequence({act::delay(3.5), act::show(), act::moveTo(1, at(kBowlsIn))}));
  named("paprikaSpoon")->runAction(act::sequence({
      act::delay(4.5), act::show(), act::moveTo(0.5, at(kSpoonsIn)), callTouchStatus(true),
      callPointHint(hintSpiceSpoon("paprikaSpoon")),
  }));
}

void HotDog_Level2::sprinkle(int which) {
  // Expects a picked-tool value, and anything other than kPaprikaSpoon is treated as salt. The
  // sprinkling is shared; afterwards the paprika brings in the salt, and the salt brings in the
  // stirring spoon.
  const Spice& spice = which == kPaprikaSpoon ? kPaprika : kSalt;
  Node* spoon = named(spice.spoon);
  ParticleSystem* dust = ParticleSystem::create(spice.dust);
  dust->setPosition(27, 27);
  dust->setRotation(40);
  spoon->addChild(dust);
  named(spice.load)->runAction(act::fadeTo(spice.loadFade, 0));
  named(spice.inPan)->runAction(act::fadeTo(spice.fade, 255));
  Node* panOil = named("panOil");
  // The spoon slides back and hides before the sparkle and the voice: at 3 + 0.5 = 3.5 s for the
  // paprika, at 1.5 + 0.5 = 2 s for the salt.
  spoon->runAction(act::sequence({
      callDelaySound(kCueSprinkle), act::delay(spice.sprinkling), callDelaySound(carts::kCueStopEffects),
      act::moveTo(0.5, at(kSpoonsIn)), act::hide(),
      hotdog::effectOn(*this, carts::kEffectSparkle, panOil),
      act::call([this] { onFeedBackSound(); }),
  }));
  Node* bowl = named(spice.bowl);
  Action* leave = act::moveTo(1, Vec2(-200 * sx(), bowl->getPositionY()));
  if (which == kPaprikaSpoon) {
    bowl->runAction(act::sequence({act::delay(spice.bowlLeaves), leave, callTouchStatus(true)}));
    named("saltBowl")->runAction(act::sequence({act::delay(3.5), act::show(), act::moveTo(1, at(kBowlsIn))}));
    named("saltSpoon")->runAction(act::sequence({
        act::delay(4.5), act::show(), act::moveTo(0.5, at(kSpoonsIn)), callTouchStatus(true),
        callPointHint(hintSpiceSpoon("saltSpoon")),
    }));
    return;
  }
  bowl->runAction(act::sequence({act::delay(spice.bowlLeaves), leave}));
  // The first stir left the count at 200. Without this reset the first move of the second stir
  // would make it 201, pass by all the thresholds and end the stir at once.
  stirCount_ = 0;
  named<ProgressBar>("gaugeBar")->setPercentage(0);
  // The 3 s cover the salt bowl's wait of 2 s and its slide of 1 s, so the spoon appears when the
  // bowl has left.
  named("stirringSpoon")->runAction(act::sequence({
      act::delay(3), act::show(), act::moveTo(0.75, at(kSpoonByPan)), callTouchStatus(true),
      callPointHint(kHintStirringSpoon),
  }));
}

// Reached from useTool at 100 % and from onToolReleased at 90 % or more. An early release has no
// hit to move the step on, so this clears the picked tool and sets step 7 itself, and keeps touch
// off until the spoon is back beside the pan.
void HotDog_Level2::endSecondStir() {
  TouchStatus(false);
  setPickedTool(-1);
  named("gaugeBack")->runAction(act::moveTo(1, at(design(-50, 287))));
  Node* panOil = named("panOil");
  Node* fried = named("friedOnions");
  named("stirringSpoon")->runAction(act::sequence({
      act::call([this, panOil, fried] { DelayParticle(carts::kEffectSparkle, panOil, carts::centreOf(fried)); }),
      act::call([this] { onFeedBackSound(); }),
      act::moveTo(0.75, at(kSpoonByPan)),
      callPointHint(kHintStirringSpoon),
      callTouchStatus(true),
  }));
  // Brings the pan target from scale 3.5 back to 2; its height stays where the first stir put it.
  DelayTask(kPanForScoops);
  // The plate stops at (510, 632), the place that kLeftOntoPlate gives to leftTarget, so the plate
  // and its detector must be moved together.
  named("plate")->runAction(act::sequence({act::delay(0.5), act::show(), act::moveTo(0.25, at(design(510, 632)))}));
  setStepCounter(7);
}

void HotDog_Level2::layOnions() {
  Node* load = named("spoonLoad");
  load->setVisible(false);
  // Raised before the test below, so 1 means that the first portion has just been laid and 2 the
  // second.
  load->setTag(load->getTag() + 1);
  named("pan")->removeChildByTag(kOilFumeTag);
  Node* plated = named("platedOnions");
  plated->setVisible(true);
  if (load->getTag() == 1) {
    // The heap on the plate grows from 0 to 0.75 and later to 0.9. After the first portion the
    // step stays at 7 and touch returns, so the same tool row serves the second round.
    plated->runAction(act::sequence({act::scaleTo(0.25, 0.75f), callPointHint(kOverSpoon), callTouchStatus(true)}));
    return;
  }
  plated->runAction(act::scaleTo(0.25, 0.9f));
  Node* spoon = named("stirringSpoon");
  spoon->runAction(act::sequence({
      act::moveTo(0.75, Vec2(1200 * sx(), spoon->getPositionY())), callDelayTask(kCompletion), callTouchStatus(true),
  }));
}

void HotDog_Level2::DelayTask(int n) {
  Node* panTarget = named("panTarget");
  switch (n) {
    case kCompletion:
      runCompletion();
      break;
    case kPanMovedForStirring:
      // An absolute height, so picking the spoon up again during the first stir does not move the
      // target further down.
      panTarget->setPositionY(330 * sy());
      [[fallthrough]];
    case kPanForStirring:
      panTarget->setScale(3.5f * sx(), 3.5f * sy());
      break;
    case kPanForScoops:
      panTarget->setScale(2 * sx(), 2 * sy());
      break;
    case kLeftOntoPlate:
      placeNode(named("leftTarget"), design(510, 632));
      break;
    default:
      break;
  }
}
