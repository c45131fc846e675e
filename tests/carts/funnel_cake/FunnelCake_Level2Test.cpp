// The funnel cake batter scene, played: the flour, soda, salt and sugar poured into the bowl
// one after another, the two eggs cracked in either order, the milk, the mixer dropped into
// the bowl and seven stirs; each ingredient ticks its notes row (the eggs one row for the
// two, row 5 never); Next to the frying scene. Then the picks the step counter allows (a
// used egg can still be taken, never used again), each tool let go short of the bowl, the
// pours' streams and heaps and the next tool's arrival, and the stirs against time, place
// and a release.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/funnel_cake/FunnelCake_Level2.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

// How far a test plays before its own part: every ingredient before the step, and for the
// mixer's steps how far the mixer has come.
enum class Reach { Flour, Soda, Salt, Sugar, FunnelBatterEggs, FirstEggUsed, Milk, Mixer, MixerInBowl };

class FunnelBatterPlay : public StepFixture {
 protected:
  void start(Size screen) {
    // LevelNumber as the switch to the batter scene leaves it.
    startScene(&FunnelCake_Level2::createScene, {.foodIndex = 7, .levelNumber = 1}, screen, {"FunnelCake_Level3"});
  }
  FunnelCake_Level2* batter() const { return dynamic_cast<FunnelCake_Level2*>(frame()); }
  int step() const { return frame()->stepCounter(); }

  // The pour target's middle, where a held ingredient pours.
  Vec2 bowl() const { return work(515, 485); }
  // The finger that puts the mixer's tip (the finger less (75·sx, 100·sy)) over the bowl's
  // middle, shifted by (dx, dy) design units.
  Vec2 stirFinger(float dx = 0, float dy = 0) const { return work(520 + dx, 335 + dy) + Vec2(75 * sx(), 100 * sy()); }
  // A finger over the bowl that brings the waiting mixer's tip onto the bowl's back.
  Vec2 dropFinger() const { return work(600, 400); }

  void pourWith(const char* tool) { path({middleOf(sprite(tool)), bowl()}); }
  // The tool taken and brought over the bowl in one move, where it is used at once; the
  // time of its use (the frame of the move, whose actions have stepped once), then the lift.
  double useOverBowl(const char* tool) {
    h().down(middleOf(sprite(tool)));
    h().move(bowl());
    const double usedAt = now() - 1.0 / 60;
    h().up(bowl());
    return usedAt;
  }
  void dropMixerIn() { path({middleOf(sprite("mixer")), dropFinger()}); }

  // Plays every step before the reach, each once touch is back after the one before.
  void playUpTo(Reach reach) {
    const char* pourers[] = {"flour", "soda", "salt", "sugar"};
    for (int k = 0; k < int(reach); ++k) {
      ASSERT_TRUE(waitForTouch());
      if (k < 4) pourWith(pourers[k]);
      if (k == int(Reach::FunnelBatterEggs)) pourWith("egg1");
      if (k == int(Reach::FirstEggUsed)) pourWith("egg2");
      if (k == int(Reach::Milk)) pourWith("milk");
      if (k == int(Reach::Mixer)) dropMixerIn();
    }
    ASSERT_TRUE(waitForTouch());
  }
  // With the mixer in the bowl: taken, then `stirs` moves over the bowl's middle, each
  // 0.55 s after the one before; the finger stays down.
  void stir(int stirs) {
    h().down(middleOf(sprite("mixer")));
    for (int n = 0; n < stirs; ++n) {
      h().move(stirFinger(n % 2 ? 4.0f : -4.0f));
      h().wait(0.55);
    }
  }
  std::vector<int> tickedRows() const {
    std::vector<int> rows;
    for (int r = 1; r <= 7; ++r) {
      if (frame()->tick(r - 1)->isVisible()) rows.push_back(r);
    }
    return rows;
  }
  bool handUprightAt(Vec2 point) const {
    return hand()->isVisible() && std::abs(hand()->getPositionX() - point.x) < 0.01f &&
           std::abs(hand()->getPositionY() - point.y) <= 10.01f && hand()->getRotation() == 0;
  }
};

using FunnelBatter = OnEachScreen<FunnelBatterPlay>;
using FunnelBatterEdges = OnTheDesignScreen<FunnelBatterPlay>;

TEST_P(FunnelBatter, SevenIngredientsAndSevenStirsMakeTheBatterThenNextOpensTheFryingScene) {
  EXPECT_EQ(LevelNumber, 1);
  expectBuiltWith(false, "loadChartboost");
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(7, SelectedLanguage, 1)), nullptr);
  EXPECT_EQ(frame()->backdrop()->getPictureName(), "funnel_cake_bg.png");
  EXPECT_TRUE(tickedRows().empty());

  openLevel();
  EXPECT_EQ(sprite("flour")->getPosition(), design(530, 625));
  EXPECT_TRUE(handUprightAt(design(650, 585)));
  const char* powders[] = {"flour", "soda", "salt", "sugar"};
  const std::vector<int> rowsAfter[] = {{1}, {1, 6}, {1, 4, 6}, {1, 4, 6, 7}};
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(waitForTouch());
    if (k > 0) {
      EXPECT_EQ(sprite(powders[k])->getPosition(), design(540, 630)) << powders[k];
    }
    pourWith(powders[k]);
    EXPECT_EQ(step(), k + 1) << powders[k];
    EXPECT_EQ(tickedRows(), rowsAfter[k]) << powders[k];
    EXPECT_FALSE(frame()->isTouchOn());
  }

  // The plate of eggs: egg 2 first, then egg 1.
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(sprite("eggPlate")->getPosition(), work(700, 625));
  EXPECT_TRUE(handUprightAt(design(810, 585)));
  pourWith("egg2");
  EXPECT_EQ(step(), 4) << "one egg is not enough";
  ASSERT_TRUE(waitForTouch());
  pourWith("egg1");
  EXPECT_EQ(step(), 5);
  EXPECT_EQ(tickedRows(), (std::vector<int>{1, 3, 4, 6, 7}));

  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(sprite("milk")->getPosition(), design(540, 625));
  pourWith("milk");
  EXPECT_EQ(step(), 6);
  EXPECT_EQ(tickedRows(), (std::vector<int>{1, 2, 3, 4, 6, 7})) << "row 5 is never ticked";

  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(sprite("mixer")->getPosition(), work(870, 430));
  EXPECT_TRUE(handUprightAt(work(910, 330)));
  dropMixerIn();
  EXPECT_EQ(sprite("mixer")->getTag(), 1) << "in the bowl";
  EXPECT_EQ(sprite("mixer")->getPictureName(), "pizza_mixer1.png");
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(sprite("mixer")->getPosition(), work(512, 450));

  const char* pictures[] = {"funnel_cake_flour1.png", "funnel_cake_flour1.png", "funnel_cake_flour2.png",
                            "funnel_cake_flour3.png", "funnel_cake_flour4.png", "funnel_cake_flour5.png",
                            "funnel_cake_flour6.png"};
  h().down(middleOf(sprite("mixer")));
  for (int n = 0; n < 7; ++n) {
    h().move(stirFinger(n % 2 ? 4.0f : -4.0f));
    EXPECT_EQ(batter()->stirCount(), n + 1);
    EXPECT_EQ(sprite("batter")->getPictureName(), pictures[n]) << "stir " << n + 1;
    h().wait(0.55);
    if (n == 1) {
      EXPECT_EQ(sprite("batter")->getOpacity(), 255) << "the batter shows from the second stir";
    }
  }
  EXPECT_EQ(step(), 7);
  EXPECT_EQ(frame()->pickedTool(), -1) << "the mixer is dropped";
  EXPECT_FALSE(node<NodeGrid>("batterGrid")->hasActiveEffect()) << "the waves stop";
  EXPECT_EQ(sprite("bowlFlour")->getOpacity(), 0) << "the heaps went into the batter";
  h().up(stirFinger());

  MenuItemImage* next = frame()->nextButton();
  h().wait(1.7);
  EXPECT_EQ(sprite("mixer")->getPosition(), design(1500, 480)) << "the mixer has left";
  EXPECT_TRUE(next->isEnabled());
  h().wait(1);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  tapNode(next);
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "FunnelCake_Level3");
  EXPECT_EQ(landings()[0].levelNumber, 2) << "the frying scene's recipe note";
}

INSTANTIATE_TEST_SUITE_P(Screens, FunnelBatter, ::testing::ValuesIn(kScreens), screenName);

// ---- picks ------------------------------------------------------------------------------------

struct PickCase {
  const char* name;
  Reach reach;
  const char* touched;  // the node whose middle the finger goes down on
  int picked;           // the picked tool then (-1: none)
};
void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

using FunnelBatterPicks = OnTheOpenedLevel<FunnelBatterPlay, PickCase>;

TEST_P(FunnelBatterPicks, OnlyTheToolsOfTheStepReachedArePicked) {
  const PickCase& c = GetParam();
  playUpTo(c.reach);
  h().down(middleOf(sprite(c.touched)));
  EXPECT_EQ(frame()->pickedTool(), c.picked);
  h().up(middleOf(sprite(c.touched)));
  EXPECT_EQ(frame()->pickedTool(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FunnelBatterPicks,
    ::testing::Values(PickCase{"TheFlourAtTheFirstStep", Reach::Flour, "flour", 1},
                      PickCase{"TheBowlAtTheFirstStep", Reach::Flour, "bowlFront", -1},
                      PickCase{"TheSaltAtItsStep", Reach::Salt, "salt", 3},
                      PickCase{"EggOneAtTheEggsStep", Reach::FunnelBatterEggs, "egg1", 5},
                      PickCase{"EggTwoAtTheEggsStep", Reach::FunnelBatterEggs, "egg2", 6},
                      PickCase{"TheUsedEggHiddenOverTheBowl", Reach::FirstEggUsed, "egg1", 5},
                      PickCase{"AUsedEggAtTheMilksStep", Reach::Milk, "egg1", -1},
                      PickCase{"TheMilkAtItsStep", Reach::Milk, "milk", 7},
                      PickCase{"TheMixerBesideTheBowl", Reach::Mixer, "mixer", 8},
                      PickCase{"TheMixerInTheBowl", Reach::MixerInBowl, "mixer", 8}),
    caseName<PickCase>);

TEST_F(FunnelBatterEdges, AUsedEggFollowsTheFingerUnseenIsNeverUsedAgainAndGoesBackToThePlate) {
  openLevel();
  playUpTo(Reach::FirstEggUsed);
  Sprite* used = sprite("egg1");
  ASSERT_FALSE(used->isVisible());
  ASSERT_EQ(used->getTag(), 1);
  h().sounds();
  h().down(middleOf(used));
  h().move(bowl() + Vec2(20, 0));
  h().move(bowl());
  EXPECT_EQ(used->getPosition(), bowl()) << "it follows the finger";
  EXPECT_EQ(batter()->eggCount(), 1) << "not used twice";
  EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 0);
  h().up(bowl());
  h().wait(0.3);
  EXPECT_EQ(used->getPosition(), work(655, 645)) << "back to its place on the plate";
  EXPECT_FALSE(used->isVisible());
  EXPECT_TRUE(handUprightAt(design(810, 585)));
  EXPECT_TRUE(frame()->isTouchOn());
  pourWith("egg2");
  EXPECT_EQ(batter()->eggCount(), 2);
  EXPECT_EQ(step(), 5);
}

// ---- releases ---------------------------------------------------------------------------------

struct ReleaseCase {
  const char* name;
  Reach reach;
  const char* tool;
  Vec2 letGo;            // where the finger lifts, short of the target (about 512 in the bowl)
  Vec2 home;             // where the tool goes back to
  bool homeCentred;      //   about 512, or a design place
  const char* picture;   // the tool's picture once back
  Vec2 hint;             // where the hint hand then points
  bool hintCentred;
  float turn;            // upright (0) or turned over (180)
};
void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

using FunnelBatterReleases = OnTheOpenedLevel<FunnelBatterPlay, ReleaseCase>;

TEST_P(FunnelBatterReleases, ALetGoToolGoesBackInAQuarterSecondWithItsSoundAndTheHint) {
  const ReleaseCase& c = GetParam();
  playUpTo(c.reach);
  Sprite* tool = sprite(c.tool);
  auto place = [this](Vec2 p, bool centred) { return centred ? work(p.x, p.y) : design(p.x, p.y); };
  const bool inBowl = c.reach == Reach::MixerInBowl;
  if (inBowl) {
    stir(1);  // the batter waves
    ASSERT_TRUE(node<NodeGrid>("batterGrid")->hasActiveEffect());
  } else {
    h().down(middleOf(tool));
  }
  ASSERT_NE(frame()->pickedTool(), -1);
  const Vec2 letGo = place(c.letGo, inBowl);
  h().move(letGo);
  h().sounds();
  h().up(letGo);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_FALSE(frame()->isTouchOn()) << "off until it is back";
  h().wait(0.25);
  ASSERT_TRUE(waitForTouch(0.1));
  EXPECT_EQ(tool->getPosition(), place(c.home, c.homeCentred));
  EXPECT_EQ(tool->getPictureName(), c.picture);
  const Vec2 hint = place(c.hint, c.hintCentred);
  EXPECT_TRUE(hand()->isVisible());
  EXPECT_NEAR(hand()->getPositionX(), hint.x, 0.01f);
  EXPECT_NEAR(hand()->getPositionY(), hint.y, 10.01f);
  EXPECT_EQ(hand()->getRotation(), c.turn);
  EXPECT_EQ(tool->getTag(), inBowl ? 1 : 0) << "not used";
  if (inBowl) {
    EXPECT_FALSE(node<NodeGrid>("batterGrid")->hasActiveEffect()) << "the waves stop";
    EXPECT_EQ(batter()->stirCount(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, FunnelBatterReleases,
    ::testing::Values(
        ReleaseCase{"Flour", Reach::Flour, "flour", {300, 650}, {530, 625}, false, "funnel_cake_flour_1.png", {650, 585}, false, 0},
        ReleaseCase{"Soda", Reach::Soda, "soda", {300, 650}, {540, 630}, false, "funnel_cake_soda1.png", {650, 585}, false, 0},
        ReleaseCase{"Salt", Reach::Salt, "salt", {300, 650}, {540, 630}, false, "funnel_cake_salt1.png", {650, 585}, false, 0},
        ReleaseCase{"Sugar", Reach::Sugar, "sugar", {300, 650}, {540, 630}, false, "funnel_cake_suger1.png", {650, 585}, false, 0},
        ReleaseCase{"EggOne", Reach::FunnelBatterEggs, "egg1", {300, 650}, {655, 645}, true, "corndog_screen2_egg.png", {810, 585}, false, 0},
        ReleaseCase{"EggTwo", Reach::FunnelBatterEggs, "egg2", {300, 650}, {755, 645}, true, "corndog_screen2_egg.png", {810, 585}, false, 0},
        // The milk keeps its held picture and rests 5 above where it came in.
        ReleaseCase{"MilkKeepsItsHeldPicture", Reach::Milk, "milk", {300, 650}, {540, 630}, false, "funnel_cake_milk_1.png",
                    {650, 585}, false, 0},
        ReleaseCase{"MixerBesideTheBowl", Reach::Mixer, "mixer", {900, 650}, {870, 430}, true, "pizza_mixer.png", {910, 330},
                    true, 0},
        ReleaseCase{"MixerInTheBowl", Reach::MixerInBowl, "mixer", {450, 480}, {520, 480}, true, "pizza_mixer.png", {412, 500},
                    true, 180}),
    caseName<ReleaseCase>);

// ---- pours ------------------------------------------------------------------------------------

struct PourCase {
  const char* name;
  Reach reach;
  const char* tool;
  Vec2 spot;            // about 512
  float angle;
  const char* stream;   // its particle file, on the tool
  float streamTurn;
  float streamScaleX;
  double streamFor;     // seconds it shows
  const char* sound;
  const char* heap;
  double heapSeconds;
  double pourSeconds;   // from the rotation's end to the turn back
  const char* next;     // the next tool, arriving after `nextAfter` + 1 s with touch on
  double nextAfter;
};
void PrintTo(const PourCase& c, std::ostream* out) { *out << c.name; }

using FunnelBatterPours = OnTheOpenedLevel<FunnelBatterPlay, PourCase>;

TEST_P(FunnelBatterPours, EachPoursAtItsSpotWithItsStreamWhileItsHeapGrowsThenTheNextToolComes) {
  const PourCase& c = GetParam();
  playUpTo(c.reach);
  Sprite* tool = sprite(c.tool);
  h().sounds();
  const double usedAt = useOverBowl(c.tool);
  ASSERT_EQ(tool->getTag(), 1) << "used";
  const float metAt = bowl().y;
  EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 1);

  waitUntil(usedAt + 0.25);
  EXPECT_EQ(tool->getPosition(), work(c.spot.x, c.spot.y));
  waitUntil(usedAt + 0.77);
  EXPECT_FLOAT_EQ(tool->getRotation(), c.angle);
  ASSERT_EQ(particlesOf(tool, c.stream), 1);
  const Node* stream = nullptr;
  for (const Node* child : tool->getChildren()) {
    if (auto* s = dynamic_cast<const ParticleSystem*>(child); s && s->getFileName() == c.stream) stream = s;
  }
  EXPECT_FLOAT_EQ(stream->getRotation(), c.streamTurn);
  EXPECT_FLOAT_EQ(stream->getScaleX(), c.streamScaleX);
  EXPECT_EQ(stream->getGlobalZOrder(), 1);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), c.sound), 1);
  EXPECT_EQ(sprite(c.heap)->getScale(), 0) << "the heap waits 0.8 s";
  waitUntil(usedAt + 0.8 + c.heapSeconds + 0.05);
  EXPECT_FLOAT_EQ(sprite(c.heap)->getScale(), 1);
  waitUntil(usedAt + 0.75 + c.streamFor + 0.05);
  EXPECT_FALSE(stream->isVisible()) << "hidden after its time";
  const double goneAt = usedAt + 0.75 + c.pourSeconds + 0.75, comesAt = usedAt + c.nextAfter + 1;
  waitUntil(std::min(goneAt, comesAt) - 0.05);
  EXPECT_FALSE(frame()->isTouchOn()) << "touch waits for the next tool";
  waitUntil(goneAt + 0.05);
  EXPECT_EQ(tool->getPosition(), Vec2(1500 * sx(), metAt)) << "gone at the height it poured from";
  waitUntil(comesAt + 0.05);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(node(c.next)->getPositionX() < 1024 * sx()) << c.next << " has come";
  EXPECT_TRUE(matching(h().sounds(), "whoo_came.mp3").empty()) << "tools after the first come silently";
}

INSTANTIATE_TEST_SUITE_P(
    Ingredients, FunnelBatterPours,
    ::testing::Values(
        PourCase{"Flour", Reach::Flour, "flour", {695, 578}, -70, "pourFlour.plist", 70, 1, 3, "add_powder.mp3",
                 "bowlFlour", 3, 3, "soda", 5},
        PourCase{"Soda", Reach::Soda, "soda", {600, 550}, -70, "Color_Particle.plist", 70, 1, 2, "add_powder.mp3",
                 "bowlSoda", 1.5, 2, "salt", 4},
        // Shaken: two hops in its first second, then a second more.
        PourCase{"SaltMirrored", Reach::Salt, "salt", {620, 600}, -110, "sw_salt_d1.plist", 110, -1, 2, "add_powder.mp3",
                 "bowlSalt", 1.5, 2, "sugar", 4},
        PourCase{"Sugar", Reach::Sugar, "sugar", {690, 580}, -70, "Color_Particle.plist", 70, 1, 2, "add_powder.mp3",
                 "bowlSugar", 1.5, 2, "eggPlate", 4},
        PourCase{"Milk", Reach::Milk, "milk", {675, 525}, -50, "milk (2).plist", 50, 1, 2, "pour1.mp3", "bowlMilk", 1.5,
                 2, "mixer", 2.5}),
    caseName<PourCase>);

// ---- eggs -------------------------------------------------------------------------------------

struct EggOrder {
  const char* name;
  const char* first;
  const char* second;
  const char* firstInBowl;  // the egg that opens in the bowl for the first
  Vec2 knock;               // the first's knock spot, about 512
};
void PrintTo(const EggOrder& c, std::ostream* out) { *out << c.name; }

using FunnelBatterEggs = OnTheOpenedLevel<FunnelBatterPlay, EggOrder>;

TEST_P(FunnelBatterEggs, EitherEggFirstEachKnocksOpensInTheBowlAndTheSecondBringsTheMilk) {
  const EggOrder& c = GetParam();
  playUpTo(Reach::FunnelBatterEggs);
  Sprite* first = sprite(c.first);
  h().sounds();
  const double usedAt = useOverBowl(c.first);
  EXPECT_EQ(batter()->eggCount(), 1);
  EXPECT_EQ(step(), 4);
  waitUntil(usedAt + 0.5);
  EXPECT_EQ(first->getPosition(), work(c.knock.x, c.knock.y));
  waitUntil(usedAt + 1.55);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "egg.mp3"), 1);
  EXPECT_EQ(first->getPictureName(), "corndog_screen2_egg_1.png") << "cracked";
  waitUntil(usedAt + 2.05);
  EXPECT_FALSE(first->isVisible());
  Sprite* opened = sprite(c.firstInBowl);
  EXPECT_TRUE(opened->isVisible());
  waitUntil(usedAt + 2.85);
  EXPECT_EQ(opened->getPictureName(), "corndog_screen2_egg_ani4.png");
  waitUntil(usedAt + 3.05);
  EXPECT_FLOAT_EQ(opened->getScale(), 1);
  waitUntil(usedAt + 3.95);
  EXPECT_FALSE(frame()->isTouchOn());
  waitUntil(usedAt + 4.05);
  EXPECT_TRUE(frame()->isTouchOn()) << "back 4 s after the first egg";
  EXPECT_TRUE(sprite(c.second)->isVisible()) << "the other egg waits on the plate";

  const double secondAt = useOverBowl(c.second);
  EXPECT_EQ(step(), 5);
  EXPECT_EQ(tickedRows(), (std::vector<int>{1, 3, 4, 6, 7}));
  waitUntil(secondAt + 4.05);
  EXPECT_EQ(sprite("eggPlate")->getPosition(), design(1200, 625)) << "the plate has gone";
  EXPECT_FALSE(frame()->isTouchOn());
  waitUntil(secondAt + 5.05);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(sprite("milk")->getPosition(), design(540, 625));
  EXPECT_TRUE(sprite("eggA")->isVisible());
  EXPECT_TRUE(sprite("eggB")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Orders, FunnelBatterEggs,
                         ::testing::Values(EggOrder{"EggOneFirst", "egg1", "egg2", "eggA", {354, 380}},
                                           EggOrder{"EggTwoFirst", "egg2", "egg1", "eggB", {728, 391}}),
                         caseName<EggOrder>);

// ---- stirs ------------------------------------------------------------------------------------

class FunnelBatterStirs : public FunnelBatterPlay {
 protected:
  void SetUp() override {
    start(Size(1024, 768));
    openLevel();
    playUpTo(Reach::MixerInBowl);
  }
};

TEST_F(FunnelBatterStirs, StirringFasterThanOnceEveryHalfSecondCountsOncePerHalfSecondAndSoundsOncePer2Point14) {
  h().sounds();
  h().down(middleOf(sprite("mixer")));
  for (int n = 0; n < 72; ++n) h().move(stirFinger(n % 2 ? 4.0f : -4.0f));  // 1.2 s, a move a frame
  EXPECT_EQ(batter()->stirCount(), 3) << "at 0, 0.5 and 1 s";
  EXPECT_EQ(sprite("batter")->getPictureName(), "funnel_cake_flour2.png");
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "stir_1.mp3"), 1);
  for (int n = 0; n < 66; ++n) h().move(stirFinger(n % 2 ? 4.0f : -4.0f));  // to 2.3 s
  EXPECT_EQ(batter()->stirCount(), 5);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "stir_1.mp3"), 0) << "the stir at 2 s is within 2.14 s";
  for (int n = 0; n < 18; ++n) h().move(stirFinger(n % 2 ? 4.0f : -4.0f));  // to 2.6 s
  EXPECT_EQ(batter()->stirCount(), 6);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "stir_1.mp3"), 1) << "the stir at 2.5 s sounds again";
}

TEST_F(FunnelBatterStirs, OutsideTheBoxTheMixerStaysAndItsTipLeftOverTheBowlStillStirs) {
  h().down(middleOf(sprite("mixer")));
  h().move(stirFinger());
  ASSERT_EQ(batter()->stirCount(), 1);
  const Vec2 kept = sprite("mixer")->getPosition();
  EXPECT_EQ(kept, stirFinger());
  // Right of the box, above it, below it: the mixer does not move.
  for (Vec2 outside : {work(670, 420), work(600, 500), work(600, 315)}) {
    h().move(outside);
    EXPECT_EQ(sprite("mixer")->getPosition(), kept);
  }
  EXPECT_EQ(batter()->stirCount(), 1) << "within the half second";
  h().wait(0.55);
  h().move(design(900, 700));
  EXPECT_EQ(sprite("mixer")->getPosition(), kept);
  EXPECT_EQ(batter()->stirCount(), 2) << "the tip is still over the bowl's middle";
  // Inside the box, with the tip beside the middle: it follows, and stirs nothing.
  h().wait(0.55);
  h().move(work(450, 480));
  EXPECT_EQ(sprite("mixer")->getPosition(), work(450, 480));
  EXPECT_EQ(batter()->stirCount(), 2);
}

TEST_F(FunnelBatterStirs, AReleaseKeepsTheCountAndTheMixerIsTakenAgainFromBesideTheBowl) {
  stir(3);
  h().up(stirFinger());
  h().wait(0.3);
  EXPECT_EQ(sprite("mixer")->getPosition(), work(520, 480));
  EXPECT_EQ(batter()->stirCount(), 3);
  stir(4);
  EXPECT_EQ(batter()->stirCount(), 7);
  EXPECT_EQ(step(), 7);
  EXPECT_EQ(sprite("batter")->getPictureName(), "funnel_cake_flour6.png");
}

}  // namespace
