// The burger frying scene, played: two pours of oil with a refill between them, four patties
// fried on both sides with the spatula, the looping pour and frying sounds, the 3D waves on
// the oil and the frying patty, the tools let go short of their targets, the touch and back
// key gates, and Next on to the assembly scene.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "carts/burger/BurgerScenes.h"
#include "carts/burger/Burger_Level5.h"
#include "platform/clock/GameClock.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/burger/BurgerStepPlay.h"

using namespace platform;
using namespace burger_test;

namespace {

constexpr double kFrame = 1.0 / 60;

class FryingScene : public BurgerStepFixture {
 protected:
  void SetUp() override { start(Size(1024, 768)); }

  // The scene as the patty scene's Next opens it: recipe note 24.
  void start(Size screen) { startScene(&Burger_Level5::createScene, {.levelNumber = 24}, screen, {"Burger_Level6"}); }
  Burger_Level5* scene() const { return dynamic_cast<Burger_Level5*>(frame()); }
  Sprite* sprite(const char* name) const { return node<Sprite>(name); }
  NodeGrid* grid(const char* name) const { return node<NodeGrid>(name); }
  Sprite* rawPatty(int k) const { return sprite(("rawPatty" + std::to_string(k)).c_str()); }
  Sprite* friedPatty(int k) const { return sprite(("friedPatty" + std::to_string(k)).c_str()); }

  // (x·min + group offset, y·sy) for the raw plate's group (695) and the serving plate's (305).
  Vec2 raw(float x, float y) const { return Vec2(x * minScale() + 695 * (sx() - minScale()), y * sy()); }
  Vec2 serving(float x, float y) const { return Vec2(x * minScale() + 305 * (sx() - minScale()), y * sy()); }
  // Where the finger is when the probe sits on `target`: the oil spoon and the raw patties
  // carry the probe at (−150·sx, −100·sy) from the finger, the spatula at (−240·sx, −90·sy).
  Vec2 spoonFingerFor(Vec2 target) const { return target + Vec2(150 * sx(), 100 * sy()); }
  Vec2 spatulaFingerFor(Vec2 target) const { return target + Vec2(240 * sx(), 90 * sy()); }
  // Where a finger takes a tool: the middle of what is drawn; the spatula by its handle's end
  // (it hangs from its top right corner).
  Vec2 grip(const Node* tool) const {
    if (tool == sprite("spatula")) return tool->getPosition() - Vec2(40, 40) * minScale();
    return middleOf(tool);
  }

  // Waits for the recipe note to close and the oil spoon to come on stage.
  void open() {
    waitUntil(kRecipeNoteSeconds + 1.2);
    ASSERT_TRUE(scene()->isTouchOn());
  }
  // A touch down on `from` and one move to `to`: a tool whose target lies at `to` is hit in
  // that move. Returns the game time of the hit's frame; the finger stays down.
  double hitWith(Vec2 from, Vec2 to) {
    h().down(from);
    return moveTo(to);
  }
  double moveTo(Vec2 to) {
    h().move(to);
    return gameSeconds();
  }
  void waitFor(double due) {
    while (gameSeconds() + kFrame / 2 < due) h().frames(1);
  }

  // The steps, each played to the moment touch comes back.
  void pour() {
    const Vec2 panTarget = work(512, 400);
    path({grip(sprite("oilSpoon")), spoonFingerFor(panTarget)});
    ASSERT_TRUE(waitForTouch());
  }
  void refill() {
    path({grip(sprite("oilSpoon")), spoonFingerFor(design(520, 600))});
    ASSERT_TRUE(waitForTouch());
  }
  // Both pours, then the raw plate's entrance (touch is back 0.5 s before it ends).
  void oilThePan() {
    open();
    pour();
    refill();
    pour();
    h().wait(0.6);
  }
  Vec2 panTargetForPatty() const { return work(512, scene()->pattyCounter() == 0 ? 300 : 325); }
  void dropPatty() {
    Sprite* patty = rawPatty(3 - scene()->pattyCounter());
    path({grip(patty), spoonFingerFor(panTargetForPatty())});
    ASSERT_TRUE(waitForTouch());
  }
  void turnPatty() {
    path({grip(sprite("spatula")), spatulaFingerFor(sprite("panPatty")->getPosition())});
    ASSERT_TRUE(waitForTouch());
  }
  // One drag: onto the patty in the pan (the lift), on to the serving plate (the lay).
  void liftAndLay() {
    path({grip(sprite("spatula")), spatulaFingerFor(sprite("panPatty")->getPosition()),
          spatulaFingerFor(design(305, 636))});
    ASSERT_TRUE(waitForTouch());
  }
  void fryOne() {
    dropPatty();
    turnPatty();
    liftAndLay();
  }

  // Effects started with this loop flag.
  static int plays(const std::vector<std::string>& lines, const std::string& file, bool loop) {
    return int(matching(lines, "effect-play " + file + (loop ? " 1 " : " 0 ")).size());
  }
  static int stops(const std::vector<std::string>& lines) { return int(matching(lines, "effects-stop-all").size()); }

  static void expectAt(const Node* node, Vec2 place, const char* what) {
    EXPECT_NEAR(node->getPositionX(), place.x, 0.01f) << what;
    EXPECT_NEAR(node->getPositionY(), place.y, 0.01f) << what;
  }
};

// ---- the whole play, on the design's 4:3 screen and on a wide one ---------------------------

class FryingPlay : public FryingScene, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { start(GetParam()); }
};

TEST_P(FryingPlay, TwoPoursAndFourPattiesFriedOnBothSidesCompleteTheSceneAndNextOpensTheAssembly) {
  Burger_Level5* s = scene();
  ASSERT_NE(s, nullptr);
  // The work area, the raw plate's group and the serving plate's group stay centred on
  // 512·sx, 695·sx and 305·sx while keeping the min scale.
  EXPECT_FLOAT_EQ(s->workAreaOffset(), 512 * (sx() - minScale()));
  expectAt(rawPatty(0), raw(1460, 628), "a raw patty waiting off stage with its plate");
  expectAt(friedPatty(0), serving(265, 628), "a fried patty hidden on the serving plate");
  expectAt(sprite("pan"), work(435, 323), "pan");
  EXPECT_FLOAT_EQ(sprite("pan")->getScale(), minScale());

  open();
  expectAt(sprite("oilSpoon"), work(670, 700), "oil spoon at home");
  expectAt(sprite("oilBowl"), work(520, 600), "oil bowl in place");
  EXPECT_TRUE(handPointsAt(design(570, 720)));

  pour();
  EXPECT_EQ(s->pourCounter(), 1);
  EXPECT_EQ(s->stepCounter(), 1);
  expectAt(sprite("oilSpoon"), work(770, 700), "oil spoon waiting for the refill");
  EXPECT_FLOAT_EQ(sprite("panOil")->getScale(), 0.75f);
  EXPECT_FLOAT_EQ(sprite("spoonOil")->getScale(), 0.0f) << "the spoon is empty";

  refill();
  EXPECT_EQ(s->stepCounter(), 2);
  expectAt(sprite("oilSpoon"), work(670, 700), "the refilled spoon back home");
  EXPECT_FLOAT_EQ(sprite("spoonOil")->getScale(), 1.0f);
  EXPECT_TRUE(sprite("spoonOil")->isVisible());

  pour();
  EXPECT_EQ(s->pourCounter(), 2);
  EXPECT_EQ(s->stepCounter(), 3);
  EXPECT_FLOAT_EQ(sprite("panOil")->getScale(), 1.0f);
  expectAt(sprite("oilSpoon"), work(-500, 700), "the oil spoon has left");
  expectAt(sprite("oilBowl"), work(-650, 600), "the oil bowl has left");
  EXPECT_NE(sprite("rawPlate")->getPosition(), raw(695, 636)) << "touch comes back while the raw plate still comes";
  h().wait(0.6);
  expectAt(sprite("rawPlate"), raw(695, 636), "raw plate");
  const Vec2 rawPlaces[4] = {raw(655, 628), raw(695, 680), raw(735, 637), raw(700, 593)};
  for (int k = 0; k < 4; ++k) expectAt(rawPatty(k), rawPlaces[k], "raw patty on the raw plate");
  EXPECT_TRUE(handPointsAt(design(595, 656)));

  const Vec2 friedPlaces[4] = {serving(265, 628), serving(305, 680), serving(345, 637), serving(310, 593)};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("patty " + std::to_string(k + 1));
    dropPatty();
    EXPECT_FALSE(rawPatty(3 - k)->isVisible()) << "raw patties leave in the order 3, 2, 1, 0";
    for (int other = 0; other < 3 - k; ++other) EXPECT_TRUE(rawPatty(other)->isVisible());
    EXPECT_TRUE(sprite("panPatty")->isVisible());
    EXPECT_EQ(sprite("panPatty")->getPictureName(), "burger_screen5_tikki6.png") << "the first side is done";
    EXPECT_EQ(s->stepCounter(), 4);
    expectAt(sprite("spatula"), raw(1000, 516), "spatula at home");

    turnPatty();
    EXPECT_EQ(s->stepCounter(), 5);
    EXPECT_EQ(sprite("panPatty")->getPictureName(), "burger_screen5_tikki6.png") << "the second side is done";
    EXPECT_FLOAT_EQ(sprite("panPatty")->getRotationX(), 180);
    EXPECT_FLOAT_EQ(sprite("panPatty")->getRotationY(), 0);
    expectAt(sprite("servingPlate"), design(305, 636), "serving plate");

    liftAndLay();
    EXPECT_EQ(s->pattyCounter(), k + 1);
    for (int fried = 0; fried < 4; ++fried) {
      EXPECT_EQ(friedPatty(fried)->isVisible(), fried <= k) << "fried patties show in the order 0, 1, 2, 3";
    }
    expectAt(friedPatty(k), friedPlaces[k], "fried patty on the serving plate");
    EXPECT_FLOAT_EQ(friedPatty(k)->getScale(), 0.75f * minScale());
    if (k < 3) {
      EXPECT_EQ(s->stepCounter(), 6);
    }
  }

  h().wait(2.1);  // the completion 1 s after the lay, Next 1 s after the ribbons
  MenuItemImage* next = s->nextButton();
  ASSERT_TRUE(next->isVisible());
  EXPECT_TRUE(next->isEnabled());
  EXPECT_EQ(adTypeIndex, 0);
  h().tap(onScreen(Vec2(956, 595)));
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level6");
  EXPECT_EQ(landings()[0].levelNumber, 25);
  EXPECT_EQ(adTypeIndex, 1) << "the next loading popup fills to 99 %";
  h().wait(0.3);
  EXPECT_EQ(h().sceneName(), "Burger_Level6");
}

INSTANTIATE_TEST_SUITE_P(Screens, FryingPlay, ::testing::ValuesIn(kScreens), screenName);

// ---- creation -------------------------------------------------------------------------------

TEST_F(FryingScene, OpensWithRecipeNote24AndTheMixingScenesTicks) {
  RingAlertExtra* note = popup();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(AlertIndexEx, kPopupRecipeNote);
  EXPECT_EQ(note->getLocalZOrder(), 55);
  EXPECT_EQ(LevelNumber, 24);
  EXPECT_FALSE(scene()->tick(0)->isVisible());
  for (int row = 1; row < 9; ++row) EXPECT_TRUE(scene()->tick(row)->isVisible()) << "row " << row;
  EXPECT_FALSE(scene()->nextButton()->isVisible());
}

TEST_F(FryingScene, TheBurgerCartsSwitchReachesTheScene) {
  clearSceneRegistry();
  registerBurgerScenes();
  ASSERT_TRUE(isSceneRegistered("Burger_Level5"));
  ScreenManager::onBurger_Level5();
  h().wait(0.5);
  EXPECT_EQ(h().sceneName(), "Burger_Level5");
  EXPECT_EQ(LevelNumber, 24);
}

// ---- sounds ---------------------------------------------------------------------------------

TEST_F(FryingScene, EachPourLoopsItsSoundForTwoSeconds) {
  open();
  for (int pourNo = 1; pourNo <= 2; ++pourNo) {
    SCOPED_TRACE("pour " + std::to_string(pourNo));
    h().sounds();
    const double hit = hitWith(grip(sprite("oilSpoon")), spoonFingerFor(work(512, 400)));
    EXPECT_EQ(scene()->pourCounter(), pourNo);
    waitFor(hit + 0.15);
    EXPECT_EQ(plays(h().sounds(), "pour1.mp3", true), 0);
    waitFor(hit + 0.25);
    EXPECT_EQ(plays(h().sounds(), "pour1.mp3", true), 1);
    EXPECT_TRUE(sprite("oilStream")->isVisible());
    waitFor(hit + 2.15);
    EXPECT_EQ(stops(h().sounds()), 0);
    waitFor(hit + 2.25);
    EXPECT_EQ(stops(h().sounds()), 1);
    EXPECT_FALSE(sprite("oilStream")->isVisible());
    h().up(spoonFingerFor(work(512, 400)));
    ASSERT_TRUE(waitForTouch());
    if (pourNo == 1) refill();
  }
}

TEST_F(FryingScene, FryingLoopsFromADropUntilThePattyIsLifted) {
  oilThePan();
  h().sounds();
  const double drop = hitWith(grip(rawPatty(3)), spoonFingerFor(work(512, 300)));
  h().up(spoonFingerFor(work(512, 300)));
  waitFor(drop + 1.45);
  EXPECT_EQ(plays(h().sounds(), "fry.mp3", true), 0);
  waitFor(drop + 1.55);
  EXPECT_EQ(plays(h().sounds(), "fry.mp3", true), 1);
  ASSERT_TRUE(waitForTouch());

  // Letting go of the spatula does not stop it, nor does the turn.
  path({grip(sprite("spatula")), design(850, 250)});
  ASSERT_TRUE(waitForTouch());
  std::vector<std::string> lines = h().sounds();
  EXPECT_EQ(stops(lines), 0);
  EXPECT_EQ(count(effectsPlayed(lines), "tool_back_to_place.mp3"), 1);
  turnPatty();
  EXPECT_EQ(stops(h().sounds()), 0);

  // The lift stops it; the drag goes on with the patty on the spatula.
  path({grip(sprite("spatula")), spatulaFingerFor(sprite("panPatty")->getPosition())}, 0.3, 8, false);
  h().frames(1);
  lines = h().sounds();
  EXPECT_EQ(stops(lines), 1);
  EXPECT_EQ(praiseCount(effectsPlayed(lines)), 1);
  EXPECT_TRUE(sprite("spatulaPatty")->isVisible());
  EXPECT_FALSE(sprite("panPatty")->isVisible());
  EXPECT_EQ(scene()->pickedTool(), 6);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(handPointsAt(design(205, 656)));
  h().move(spatulaFingerFor(design(305, 636)));
  EXPECT_TRUE(friedPatty(0)->isVisible());
  EXPECT_EQ(plays(h().sounds(), "fry.mp3", true), 0) << "one frying sound per patty";
}

// ---- touch and the back key -----------------------------------------------------------------

// Touch (the listener and the menu together) comes back when each hit's animation ends.
TEST_F(FryingScene, TouchAndTheBackKeyComeBackWhenEachStepsAnimationEnds) {
  // The level opening switches off the listener only: the back key works while the spoon comes.
  waitUntil(kRecipeNoteSeconds - 0.1);
  h().pressBack();
  EXPECT_EQ(AlertIndexEx, kPopupRecipeNote) << "no exit popup over the recipe note";
  waitUntil(kRecipeNoteSeconds + 0.5);
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_TRUE(scene()->menu()->isEnabled());
  open();

  struct Gate {
    const char* step;
    double touchOnAfter;  // seconds from the hit
  };
  auto expectGate = [&](const Gate& gate, double hit) {
    SCOPED_TRACE(gate.step);
    waitFor(hit + gate.touchOnAfter - 0.05);
    EXPECT_FALSE(scene()->isTouchOn());
    EXPECT_FALSE(scene()->menu()->isEnabled());
    h().pressBack();
    EXPECT_NE(AlertIndexEx, kPopupExit) << "the back key is ignored while touch is off";
    waitFor(hit + gate.touchOnAfter + 0.05);
    EXPECT_TRUE(scene()->isTouchOn());
    EXPECT_TRUE(scene()->menu()->isEnabled());
  };
  // Each hit: the finger goes down on the tool and meets the target in one move.
  auto hitAndLift = [&](Vec2 from, Vec2 to) {
    const double hit = hitWith(from, to);
    h().up(to);
    return hit;
  };
  const Vec2 pan = spoonFingerFor(work(512, 400));
  expectGate({"first pour", 3.3}, hitAndLift(grip(sprite("oilSpoon")), pan));
  refill();
  expectGate({"second pour", 4.8}, hitAndLift(grip(sprite("oilSpoon")), pan));
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("patty " + std::to_string(k + 1));
    expectGate({"drop", 5.0}, hitAndLift(grip(rawPatty(3 - k)), spoonFingerFor(panTargetForPatty())));
    const Vec2 onPatty = spatulaFingerFor(sprite("panPatty")->getPosition());
    expectGate({"turn", 5.5}, hitAndLift(grip(sprite("spatula")), onPatty));
    h().down(grip(sprite("spatula")));
    h().move(spatulaFingerFor(sprite("panPatty")->getPosition()));  // the lift keeps touch on
    const double lay = moveTo(spatulaFingerFor(design(305, 636)));
    h().up(spatulaFingerFor(design(305, 636)));
    expectGate({"lay", 0.5}, lay);
  }

  h().sounds();
  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(AlertIndexEx, kPopupExit);
  EXPECT_EQ(popup()->getLocalZOrder(), 101);
}

TEST_F(FryingScene, BackKeyOpensTheExitPopupWhileTheOilSpoonComesOnStage) {
  waitUntil(kRecipeNoteSeconds + 0.5);
  ASSERT_FALSE(scene()->isTouchOn());
  h().sounds();
  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(AlertIndexEx, kPopupExit);
  h().wait(1);
  tapExitStay();
  h().wait(0.4);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(scene()->isTouchOn());
  expectAt(sprite("oilSpoon"), work(670, 700), "the spoon came on stage once");
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "whoo_came.mp3"), 1);
}

TEST_F(FryingScene, TouchesOnAnythingButTheToolOfTheStepDoNothing) {
  oilThePan();
  dropPatty();
  h().sounds();
  h().tap(grip(rawPatty(2)));  // the next raw patty, while the spatula's step is on
  h().tap(grip(sprite("servingPlate")));
  EXPECT_TRUE(matching(h().sounds(), "tool_pick_up.mp3").empty());
  EXPECT_EQ(scene()->pickedTool(), -1);

  turnPatty();
  liftAndLay();
  h().sounds();
  h().tap(grip(rawPatty(0)));  // not its turn: raw patty 2 comes first
  EXPECT_TRUE(matching(h().sounds(), "tool_pick_up.mp3").empty());
  h().down(grip(rawPatty(2)));
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_pick_up.mp3"), 1);
  EXPECT_EQ(scene()->pickedTool(), 4);
}

// ---- tools let go short of their targets ----------------------------------------------------

TEST_F(FryingScene, OilSpoonLetGoShortOfThePanComesHomeWithTouchOn) {
  open();
  for (int attempt = 0; attempt < 2; ++attempt) {
    h().sounds();
    path({grip(sprite("oilSpoon")), design(700, 600)});
    const std::vector<std::string> lines = h().sounds();
    EXPECT_EQ(stops(lines), 1);
    EXPECT_EQ(count(effectsPlayed(lines), "tool_back_to_place.mp3"), 1);
    EXPECT_TRUE(scene()->isTouchOn()) << "touch stays on while the spoon goes home";
    EXPECT_FALSE(scene()->hintHand(6)->isVisible());
    h().wait(0.3);
    expectAt(sprite("oilSpoon"), work(670, 700), "oil spoon home again");
    EXPECT_TRUE(handPointsAt(design(570, 720)));
    EXPECT_EQ(scene()->stepCounter(), 0);
  }
  pour();  // it still pours
  EXPECT_EQ(scene()->stepCounter(), 1);
}

TEST_F(FryingScene, OilSpoonLetGoOnItsWayToTheBowlStaysWhereItWasLeft) {
  open();
  pour();
  h().sounds();
  const Vec2 left = design(760, 520);
  path({grip(sprite("oilSpoon")), left});
  const std::vector<std::string> lines = h().sounds();
  EXPECT_EQ(stops(lines), 0);
  EXPECT_EQ(effectsPlayed(lines), std::vector<std::string>{"tool_pick_up.mp3"}) << "no sound when let go";
  expectAt(sprite("oilSpoon"), left, "the spoon hangs where the finger left it");
  h().wait(0.5);
  expectAt(sprite("oilSpoon"), left, "and stays there");
  EXPECT_TRUE(scene()->isTouchOn());
  const Vec2 bowl = work(520, 600);
  EXPECT_TRUE(handPointsAt(Vec2(bowl.x - 40 * minScale(), bowl.y + 90 * minScale()))) << "the hint still at the bowl";

  refill();  // taken again from there
  EXPECT_EQ(scene()->stepCounter(), 2);
  expectAt(sprite("oilSpoon"), work(670, 700), "refilled and home");
}

TEST_F(FryingScene, RawPattiesLetGoOutsideThePanGoBackToTheirOwnPlaces) {
  oilThePan();
  const Vec2 rawPlaces[4] = {raw(655, 628), raw(695, 680), raw(735, 637), raw(700, 593)};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("patty " + std::to_string(k + 1));
    Sprite* patty = rawPatty(3 - k);
    h().sounds();
    path({grip(patty), design(950, 600)});
    const std::vector<std::string> lines = h().sounds();
    EXPECT_EQ(stops(lines), 1);
    EXPECT_EQ(count(effectsPlayed(lines), "tool_back_to_place.mp3"), 1);
    EXPECT_FALSE(scene()->isTouchOn()) << "touch off while it goes back";
    h().wait(0.2);
    EXPECT_FALSE(scene()->isTouchOn());
    h().wait(0.1);
    EXPECT_TRUE(scene()->isTouchOn());
    expectAt(patty, rawPlaces[3 - k], "back on the raw plate");
    EXPECT_TRUE(handPointsAt(design(595, 656)));
    fryOne();
  }
  EXPECT_EQ(scene()->pattyCounter(), 4);
}

TEST_F(FryingScene, SpatulaLetGoAfterTheLiftGoesHomeCarryingThePatty) {
  oilThePan();
  dropPatty();
  turnPatty();
  h().sounds();
  path({grip(sprite("spatula")), spatulaFingerFor(sprite("panPatty")->getPosition()), design(900, 250)});
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.3);
  EXPECT_TRUE(scene()->isTouchOn());
  expectAt(sprite("spatula"), raw(1000, 516), "spatula home");
  EXPECT_TRUE(sprite("spatulaPatty")->isVisible()) << "the patty stays on the spatula";
  EXPECT_EQ(scene()->stepCounter(), 5);
  EXPECT_TRUE(handPointsAt(design(900, 536)));

  h().down(grip(sprite("spatula")));
  const Vec2 plate = design(305, 636);
  EXPECT_TRUE(handPointsAt(Vec2(plate.x - 40 * minScale(), plate.y + 90 * minScale())))
      << "the next touch points at the serving plate";
  h().move(spatulaFingerFor(plate));
  EXPECT_TRUE(friedPatty(0)->isVisible());
  EXPECT_FALSE(sprite("spatulaPatty")->isVisible());
}

// ---- the pan: waves, later patties, the end -------------------------------------------------

TEST_F(FryingScene, WavesRippleTheOilFromTheSecondPourAndEachPattyFromItsDrop) {
  open();
  pour();
  refill();
  const double hit = hitWith(grip(sprite("oilSpoon")), spoonFingerFor(work(512, 400)));
  waitFor(hit + 0.45);
  EXPECT_FALSE(grid("panOilGrid")->hasActiveEffect());
  waitFor(hit + 0.55);
  ASSERT_EQ(grid("panOilGrid")->getWaves().size(), 1u);
  EXPECT_EQ(grid("panOilGrid")->getWaves()[0].gridSize, Size(30, 50));
  EXPECT_FLOAT_EQ(grid("panOilGrid")->getWaves()[0].amplitude, 5);
  h().up(spoonFingerFor(work(512, 400)));
  ASSERT_TRUE(waitForTouch());

  NodeGrid* pattyGrid = grid("panPattyGrid");
  EXPECT_FALSE(pattyGrid->hasActiveEffect());
  uint64_t lastWave = 0;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("patty " + std::to_string(k + 1));
    dropPatty();
    ASSERT_EQ(pattyGrid->getWaves().size(), 1u) << "a drop starts the wave afresh";
    const NodeGrid::Wave wave = pattyGrid->getWaves()[0];
    EXPECT_EQ(wave.gridSize, Size(5, 50));
    EXPECT_FLOAT_EQ(wave.amplitude, 5);
    EXPECT_NE(wave.id, lastWave);
    lastWave = wave.id;
    turnPatty();
    liftAndLay();
    h().wait(12);  // past one 10 s round: the repeat keeps it going
    EXPECT_TRUE(pattyGrid->hasActiveEffect()) << "the wave runs on after the lift";
  }
  h().wait(17);
  EXPECT_TRUE(grid("panOilGrid")->hasActiveEffect());
}

TEST_F(FryingScene, LaterPattiesEnterThePanWhereTheTurnLeftIt) {
  oilThePan();
  Sprite* panPatty = sprite("panPatty");
  expectAt(panPatty, work(525, 322), "the first patty's place");
  EXPECT_FLOAT_EQ(panPatty->getScale(), minScale());
  fryOne();
  EXPECT_FALSE(panPatty->isVisible());
  EXPECT_EQ(panPatty->getPictureName(), "burger_screen4_tikki4.png");
  EXPECT_FLOAT_EQ(panPatty->getRotationX(), 0);
  EXPECT_FLOAT_EQ(panPatty->getRotationY(), 0);

  const double drop = hitWith(grip(rawPatty(2)), spoonFingerFor(work(512, 325)));
  h().up(spoonFingerFor(work(512, 325)));
  EXPECT_TRUE(panPatty->isVisible());
  expectAt(panPatty, work(525, 330), "where the jump left it");
  EXPECT_FLOAT_EQ(panPatty->getScale(), 0.85f * minScale());
  EXPECT_EQ(panPatty->getPictureName(), "burger_screen4_tikki4.png");
  // The first side's pictures change every 0.5 s from 2 s after the drop.
  const char* pictures[] = {"burger_screen5_tikki2.png", "burger_screen5_tikki3.png", "burger_screen5_tikki4.png",
                            "burger_screen5_tikki5.png", "burger_screen5_tikki6.png"};
  for (int i = 0; i < 5; ++i) {
    waitFor(drop + 2.0 + 0.5 * i + 0.05);
    EXPECT_EQ(panPatty->getPictureName(), pictures[i]) << "picture " << i;
  }
}

TEST_F(FryingScene, TheCompletionComesOnceASecondAfterTheFourthLay) {
  oilThePan();
  for (int k = 0; k < 3; ++k) fryOne();
  ASSERT_NE(node<ParticleSystem>("fryingParticles"), nullptr);
  EXPECT_TRUE(node<ParticleSystem>("fryingParticles")->isVisible());
  dropPatty();
  turnPatty();
  h().down(grip(sprite("spatula")));
  h().move(spatulaFingerFor(sprite("panPatty")->getPosition()));
  const double lay = moveTo(spatulaFingerFor(design(305, 636)));
  h().up(spatulaFingerFor(design(305, 636)));
  EXPECT_EQ(scene()->pattyCounter(), 3) << "counted when the spatula has left";

  waitFor(lay + 0.45);
  EXPECT_TRUE(node<ParticleSystem>("fryingParticles")->isVisible());
  waitFor(lay + 0.55);
  EXPECT_EQ(scene()->pattyCounter(), 4);
  EXPECT_FALSE(node<ParticleSystem>("fryingParticles")->isVisible());
  EXPECT_FALSE(scene()->hintHand(6)->isVisible());
  EXPECT_FALSE(scene()->nextButton()->isEnabled());
  waitFor(lay + 1.05);
  EXPECT_TRUE(scene()->nextButton()->isEnabled());
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  waitFor(lay + 2.05);
  EXPECT_TRUE(scene()->nextButton()->isVisible());

  // Nothing more can be picked, and nothing runs the completion again.
  h().sounds();
  for (int k = 0; k < 4; ++k) h().tap(grip(rawPatty(k)));
  h().wait(3);
  const std::vector<std::string> lines = h().sounds();
  EXPECT_TRUE(matching(lines, "tool_pick_up.mp3").empty());
  EXPECT_TRUE(matching(lines, "particle.mp3").empty());
  EXPECT_EQ(cart_test::particlesOf(scene()->backdrop(), "ribbon_fall.plist"), 1);
}

}  // namespace
