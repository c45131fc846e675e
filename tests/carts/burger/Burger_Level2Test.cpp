// The burger mixing scene, played: the eight ingredients into the pan in their order, the
// egg's preview, the spoons that fill at the bowl first, tools released short of the pan,
// touches on tools whose step has not come, and Next on to the stirring scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/burger/Burger_Level2.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "tests/carts/burger/BurgerStepPlay.h"

using namespace platform;
using namespace burger_test;

namespace {

// Each step's notes row (beef, egg, garlic, milk, onion, pepper, salt, sauce).
constexpr int kRowOfStep[] = {1, 6, 3, 7, 2, 4, 5, 8};

class MixingPlay : public BurgerStepFixture {
 protected:
  void start(Size screen) {
    // LevelNumber as the switch to the mixing scene leaves it
    startScene(&Burger_Level2::createScene, {.foodIndex = 2, .levelNumber = 21}, screen, {"Burger_Level3"});
  }
  Burger_Level2* scene() const { return dynamic_cast<Burger_Level2*>(frame()); }
  Node* node(const char* name) const { return scene()->named(name); }

  // The recipe note closes, the plate comes in and touch comes on.

  Vec2 carrier() const { return middleOf(node("plate")); }
  void put(int step) { mixIngredient(step); }

  // Plays steps 0 to last - 1, each waiting for the next tool to come in.
  void playUpTo(int last) {
    for (int step = 0; step < last; ++step) {
      put(step);
      ASSERT_TRUE(waitForTouch()) << "step " << step;
    }
  }
};

using MixingScene = OnEachScreen<MixingPlay>;
using MixingSceneEdges = OnTheDesignScreen<MixingPlay>;

TEST_P(MixingScene, EightIngredientsGoInInOrderAndNextOpensTheStirringScene) {
  openLevel();
  EXPECT_TRUE(handPointsAt(node("plate")->getPosition() + Vec2(-40, 90) * minScale())) << "over the plate";

  for (int step = 0; step < 8; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_EQ(scene()->stepCounter(), step);
    EXPECT_FALSE(scene()->tick(kRowOfStep[step])->isVisible());
    h().sounds();
    put(step);
    const std::vector<std::string> played = effectsPlayed(h().sounds());
    EXPECT_EQ(count(played, "tool_pick_up.mp3"), 1);
    EXPECT_EQ(count(played, "tool_back_to_place.mp3"), 0);
    if (step == 1) {
      EXPECT_EQ(count(played, "egg.mp3"), 1);
      EXPECT_EQ(praiseCount(played), 0) << "the egg cracks instead of a praise";
    } else {
      EXPECT_EQ(praiseCount(played), step >= 5 ? 2 : 1) << "a spoon is praised when it fills and when it empties";
    }
    EXPECT_FALSE(scene()->isTouchOn()) << "touch is off from the hit";
    if (step == 3) {
      EXPECT_EQ(scene()->stepCounter(), 3) << "the pour sets the counter";
      h().wait(0.55);
    }
    EXPECT_EQ(scene()->stepCounter(), step + 1);
    EXPECT_TRUE(scene()->tick(kRowOfStep[step])->isVisible());
    if (step < 7) {
      ASSERT_TRUE(waitForTouch());
    }
    if (step == 2) {
      EXPECT_EQ(node("milkJug")->getPosition(), design(500, 635));
      EXPECT_TRUE(handPointsAt(Vec2(460 * sx(), 716 * minScale()))) << "the milk's hint waits above the jug";
    }
  }

  // Everything is in the pan; Next comes 1 s after the ribbons.
  MenuItemImage* next = scene()->nextButton();
  EXPECT_FALSE(next->isVisible());
  ASSERT_TRUE(waitForTouch());
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(scene()->tick(0)->isVisible()) << "row 0 stays unticked in this scene";
  Node* pan = node("pan");
  EXPECT_TRUE(pictureNode(pan, "burger_screen2_beef.png")->isVisible());
  EXPECT_EQ(pictureNode(pan, "burger_screen2_egg3.png")->getOpacity(), 255) << "the egg has cracked";
  const struct {
    const char* picture;
    float scale;
  } kFilled[] = {{"burger_screen2_garlic_dish.png", 1},  {"burger_screen2_milk_dish.png", 1},
                 {"burger_screen2_onion_dish.png", 0.75f}, {"burger_screen2_pepper_dish.png", 0.75f},
                 {"burger_screen2_salt_dish.png", 0.75f},  {"burger_screen2_sauce_dish.png", 1}};
  for (const auto& filled : kFilled) {
    EXPECT_FLOAT_EQ(pictureNode(pan, filled.picture)->getScale(), filled.scale) << filled.picture;
  }

  tapNode(next);
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level3");
  EXPECT_EQ(landings()[0].levelNumber, 22) << "the stirring scene's recipe note";
}

INSTANTIATE_TEST_SUITE_P(Screens, MixingScene, ::testing::ValuesIn(kScreens), screenName);

TEST_F(MixingSceneEdges, NothingIsPickedBeforeTheRecipeNoteClosesThenThePlateComesIn) {
  const Vec2 home = design(500, 626);
  waitUntil(2);
  h().sounds();
  path({home, panTarget()});
  EXPECT_TRUE(matching(h().sounds(), "tool_pick_up.mp3").empty());
  EXPECT_EQ(node("plate")->getPosition(), design(1200, 626)) << "parked off stage";

  waitUntil(kRecipeNoteSeconds + 0.1);
  EXPECT_FALSE(scene()->isTouchOn()) << "the opening keeps the touch listener off";
  EXPECT_TRUE(scene()->menu()->isEnabled());
  waitUntil(kRecipeNoteSeconds + 0.5);
  EXPECT_EQ(node("plate")->getPosition(), design(1200, 626)) << "it waits 0.5 s first";
  waitUntil(kRecipeNoteSeconds + 1.6);
  EXPECT_EQ(node("plate")->getPosition(), home);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "whoo_came.mp3"), 1);
  EXPECT_TRUE(handPointsAt(node("plate")->getPosition() + Vec2(-40, 90) * minScale()));
}

TEST_F(MixingSceneEdges, ToolsWhoseStepHasNotComeIgnoreTouches) {
  openLevel();
  // A finger that starts beside the plate and crosses the pan target carries nothing.
  h().sounds();
  path({design(250, 626), panTarget()});
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
  EXPECT_EQ(scene()->stepCounter(), 0);

  playUpTo(1);
  // The egg step: only the egg bowl inside the carrier can be taken, not the carrier around it.
  const Vec2 plateAt = node("plate")->getPosition();
  const Vec2 carrierEdge = plateAt + Vec2(-100, -100) * minScale();  // inside the 224 x 220 carrier
  ASSERT_TRUE(node("plate")->getBoundingBox().containsPoint(carrierEdge));
  ASSERT_FALSE(node("eggBowl")->getBoundingBox().containsPoint(node("plate")->convertToNodeSpace(carrierEdge)));
  h().sounds();
  path({carrierEdge, work(520, 460)});
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
  EXPECT_EQ(scene()->stepCounter(), 1);
  EXPECT_EQ(node("plate")->getPosition(), plateAt);
  EXPECT_EQ(scene()->pickedTool(), -1);
}

TEST_F(MixingSceneEdges, CarrierReleasedShortOfThePanSlidesHomeAndTheHintComesBack) {
  openLevel();
  const Vec2 home = design(500, 626);
  h().sounds();
  path({home, design(850, 700)}, 0.3, 8, false);
  auto* plate = static_cast<Sprite*>(node("plate"));
  EXPECT_EQ(plate->getPictureName(), "burger_screen2_beef_plate1.png") << "lifted";
  EXPECT_TRUE(handPointsAt(node("pan")->getPosition() + Vec2(-40, 90) * minScale())) << "the hint shows the pan";
  h().up(design(850, 700));
  const std::vector<std::string> sounds = h().sounds();
  EXPECT_FALSE(matching(sounds, "effects-stop-all").empty());
  EXPECT_EQ(count(effectsPlayed(sounds), "tool_back_to_place.mp3"), 1);
  EXPECT_EQ(plate->getPictureName(), "burger_screen2_beef_plate.png");
  EXPECT_FALSE(hand()->isVisible());
  EXPECT_FALSE(scene()->isTouchOn());

  h().wait(0.25);
  EXPECT_EQ(plate->getPosition(), home);
  EXPECT_FALSE(scene()->isTouchOn()) << "a further 0.25 s before the hint";
  h().wait(0.27);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(handPointsAt(Vec2(460 * sx(), 716 * minScale())));
  EXPECT_EQ(scene()->stepCounter(), 0);

  put(0);
  EXPECT_EQ(scene()->stepCounter(), 1) << "it can be taken again";
}

TEST_F(MixingSceneEdges, LiftedEggShowsAHalfTransparentEggInThePanUntilReleasedShort) {
  openLevel();
  playUpTo(1);
  Sprite* preview = picture("burger_screen2_egg.png");
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(preview->isVisible());
  path({middleOf(node("eggBowl")), design(850, 700)}, 0.3, 8, false);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(preview->getOpacity(), 155);
  EXPECT_FALSE(hand()->isVisible()) << "no hint while the egg is held";
  h().up(design(850, 700));
  EXPECT_FALSE(preview->isVisible());
  h().wait(0.3);
  EXPECT_EQ(node("eggBowl")->getPosition(), Vec2(112, 110)) << "back inside the carrier";
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(scene()->stepCounter(), 1);
}

TEST_F(MixingSceneEdges, MilkJugReleasedShortOfThePanGoesHomeAndPoursNextTime) {
  openLevel();
  playUpTo(3);
  const Vec2 home = design(500, 635);
  ASSERT_EQ(node("milkJug")->getPosition(), home);
  h().sounds();
  path({home, design(850, 700)});
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.25);
  EXPECT_EQ(node("milkJug")->getPosition(), home);
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.27);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(handPointsAt(Vec2(460 * sx(), 716 * minScale())));
  EXPECT_EQ(scene()->stepCounter(), 3);
  EXPECT_FALSE(picture("burger_screen2_milk1.png")->isVisible()) << "no pour";

  put(3);
  h().wait(0.6);
  EXPECT_TRUE(picture("burger_screen2_milk1.png")->isVisible()) << "the pour";
  EXPECT_FALSE(node("milkJug")->isVisible());
}

TEST_F(MixingSceneEdges, SpoonMustFillAtTheBowlAndAFullSpoonReleasedGoesHomeFull) {
  openLevel();
  playUpTo(5);
  const SpoonRow& pepper = kSpoons[0];
  auto* spoon = static_cast<Sprite*>(node(pepper.node));
  const Vec2 home = design(680, 630);
  ASSERT_EQ(spoon->getPosition(), home);
  Sprite* load = picture("burger_screen2_pepper_spoon1.png");
  Sprite* bowl = picture("burger_screen2_pepper.png");

  // Straight to the pan while empty: nothing happens there, and it goes home empty.
  h().sounds();
  path({home, fingerFor(pepper, panTarget())});
  EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 0);
  EXPECT_EQ(scene()->stepCounter(), 5);
  EXPECT_FALSE(scene()->isFilled(pepper.node));
  EXPECT_FALSE(load->isVisible());
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(spoon->getPosition(), home);

  // Filled at the bowl and let go: home with its load, and the hint now shows the pan.
  path({home, fingerFor(pepper, design(500, 626)), design(850, 700)});
  EXPECT_TRUE(scene()->isFilled(pepper.node));
  EXPECT_TRUE(load->isVisible());
  EXPECT_FLOAT_EQ(bowl->getScale(), 0.8f);
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(spoon->getPosition(), home);
  EXPECT_TRUE(load->isVisible());
  EXPECT_TRUE(handPointsAt(node("pan")->getPosition() + Vec2(-40, 90) * minScale()));

  // Taken again it points at the pan at once, and emptying it over the pan is the step.
  h().down(home);
  EXPECT_TRUE(handPointsAt(node("pan")->getPosition() + Vec2(-40, 90) * minScale()));
  h().up(home);
  ASSERT_TRUE(waitForTouch());
  path({home, fingerFor(pepper, panTarget())});
  EXPECT_EQ(scene()->stepCounter(), 6);
  EXPECT_EQ(spoon->getPosition(), work(590, 515)) << "snapped over the pan";
}

}  // namespace
