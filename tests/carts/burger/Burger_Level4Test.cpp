// The burger patty scene, played: four patties, each a portion taken from the mound, put on
// the shaping plate, pressed with three taps and carried to the patty plate; portions and
// patties let go on the way, presses faster than they take effect, and Next, which marks the
// coming loading popup for an interstitial and opens the frying scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/burger/Burger_Level4.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "tests/carts/burger/BurgerStepPlay.h"

using namespace platform;
using namespace burger_test;

namespace {

// The mound while portion k is carried (empty: hidden) and after it came back.
const std::string kMoundTaken[] = {"burger_screen4_beef_plate2.png", "burger_screen4_beef_plate3.png",
                                   "burger_screen4_beef_plate4.png", ""};
const std::string kMoundBack[] = {"burger_screen4_beef_plate1.png", "burger_screen4_beef_plate2.png",
                                  "burger_screen4_beef_plate3.png", "burger_screen4_beef_plate4.png"};
const std::string kPatty[] = {"burger_screen4_tikki1.png", "burger_screen4_tikki2.png", "burger_screen4_tikki3.png",
                              "burger_screen4_tikki4.png"};

class PattyPlay : public BurgerStepFixture {
 protected:
  void start(Size screen) {
    // LevelNumber as the switch to the patty scene leaves it
    startScene(&Burger_Level4::createScene, {.foodIndex = 2, .levelNumber = 23}, screen, {"Burger_Level5"});
  }
  Burger_Level4* scene() const { return dynamic_cast<Burger_Level4*>(frame()); }
  Sprite* mound() const { return sprite("mound"); }
  Sprite* patty() const { return sprite("patty"); }


  Vec2 moundHint() const { return Vec2(619 * sx() - 90 * minScale(), 710 * sy()); }
  Vec2 hintAt(const char* node) const { return scene()->named(node)->getPosition() + Vec2(-40, 90) * minScale(); }
};

using PattyScene = OnEachScreen<PattyPlay>;
using PattySceneEdges = OnTheDesignScreen<PattyPlay>;

TEST_P(PattyScene, FourPattiesThenNextMarksTheLoadingForAnInterstitialAndOpensTheFryingScene) {
  openLevel();
  EXPECT_EQ(sprite("mixPlate")->getPosition(), design(619, 630));
  EXPECT_EQ(mound()->getPosition(), design(621, 631));
  EXPECT_TRUE(handPointsAt(moundHint()));

  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("patty " + std::to_string(k));
    ASSERT_EQ(scene()->portionCounter(), k);
    ASSERT_EQ(scene()->stepCounter(), 0);

    // Taken: the portion follows the finger, small, and the mound shrinks.
    h().sounds();
    const Vec2 taken = middleOf(mound());
    path({taken, taken + Vec2(0, -20)}, 0.1, 2, false);
    EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"tool_pick_up.mp3"});
    EXPECT_TRUE(patty()->isVisible());
    EXPECT_EQ(patty()->getPosition(), taken + Vec2(0, -20));
    EXPECT_FLOAT_EQ(patty()->getScale(), 0.5f * minScale());
    EXPECT_EQ(mound()->isVisible(), k < 3);
    if (k < 3) {
      EXPECT_EQ(mound()->getPictureName(), kMoundTaken[k]);
    }
    EXPECT_TRUE(handPointsAt(hintAt("shapingPlate")));

    // Put on the shaping plate: it grows to full size; touch comes back after 0.5 s.
    h().move(shapingPlate());
    EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 1);
    EXPECT_EQ(scene()->stepCounter(), 1);
    EXPECT_EQ(patty()->getPosition(), work(615, 315));
    EXPECT_FALSE(scene()->isTouchOn());
    h().up(shapingPlate());
    h().wait(0.25);
    EXPECT_FLOAT_EQ(patty()->getScale(), minScale());
    ASSERT_TRUE(waitForTouch(0.3));
    EXPECT_TRUE(handPointsAt(design(515, 365)));

    // Three presses, each a new picture.
    for (int press = 1; press <= 3; ++press) {
      tapNode(patty());
      h().wait(0.15);
      EXPECT_EQ(scene()->stepCounter(), press + 1);
      EXPECT_EQ(patty()->getPictureName(), kPatty[press]);
    }
    EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "presses make no sound";

    // The finished patty to the patty plate: it joins the others there, with a sparkle.
    h().down(middleOf(patty()));
    EXPECT_TRUE(handPointsAt(hintAt("pattyPlate")));
    EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "taking the finished patty is silent";
    h().up(middleOf(patty()));
    ASSERT_TRUE(waitForTouch(0.3));
    deliver();
    EXPECT_FALSE(patty()->isVisible());
    EXPECT_EQ(scene()->portionCounter(), k + 1);
    Node* plate = scene()->named("pattyPlate");
    int shown = 0;
    for (Node* laid : plate->getChildren()) {
      if (dynamic_cast<Sprite*>(laid) && laid->isVisible()) ++shown;
    }
    EXPECT_EQ(shown, k + 1);
    if (k < 3) {
      ASSERT_TRUE(waitForTouch(0.6));
      EXPECT_TRUE(handPointsAt(moundHint()));
      EXPECT_EQ(patty()->getPictureName(), kPatty[0]);
      EXPECT_EQ(patty()->getTag(), 0);
    }
  }

  // After the fourth: no mound, Next 1 s after the ribbons; the loading mark waits for Next.
  MenuItemImage* next = scene()->nextButton();
  h().wait(1.6);
  EXPECT_TRUE(next->isVisible());
  EXPECT_FALSE(mound()->isVisible());
  EXPECT_EQ(adTypeIndex, 0);
  h().sounds();
  h().tap(middleOf(mound()));
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_pick_up.mp3"), 0) << "nothing more to take";

  tapNode(next);
  EXPECT_EQ(adTypeIndex, 0) << "set when the button's pulse is over";
  h().wait(0.5);
  EXPECT_EQ(adTypeIndex, 1);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level5");
  EXPECT_EQ(landings()[0].levelNumber, 24) << "the frying scene's recipe note";
}

INSTANTIATE_TEST_SUITE_P(Screens, PattyScene, ::testing::ValuesIn(kScreens), screenName);

TEST_F(PattySceneEdges, PortionLetGoShortOfTheShapingPlateGoesBackToTheMound) {
  openLevel();
  for (int k : {0, 3}) {
    SCOPED_TRACE("portion " + std::to_string(k));
    while (scene()->portionCounter() < k) makePatty();
    h().sounds();
    path({middleOf(mound()), design(900, 200)});
    const std::vector<std::string> played = effectsPlayed(h().sounds());
    EXPECT_EQ(count(played, "tool_pick_up.mp3"), 1);
    EXPECT_EQ(count(played, "tool_back_to_place.mp3"), 1);
    EXPECT_FALSE(patty()->isVisible());
    EXPECT_TRUE(mound()->isVisible());
    EXPECT_EQ(mound()->getPictureName(), kMoundBack[k]);
    EXPECT_TRUE(handPointsAt(moundHint()));
    EXPECT_TRUE(scene()->isTouchOn());
    EXPECT_EQ(scene()->stepCounter(), 0);
  }
  placePortion();
  EXPECT_EQ(scene()->stepCounter(), 1) << "the fourth portion can be taken again";
}

TEST_F(PattySceneEdges, EachPressIsTakenOnceAndTheMoundWaitsWhileAPattyIsOnThePlate) {
  openLevel();
  placePortion();
  ASSERT_TRUE(waitForTouch());
  Sprite* left = mound();
  const std::string moundPicture = left->getPictureName();
  h().sounds();
  path({middleOf(left), shapingPlate()});
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
  EXPECT_EQ(left->getPictureName(), moundPicture);

  // Two taps within the first press's 0.1 s: the second is ignored.
  h().down(middleOf(patty()));
  EXPECT_EQ(scene()->pickedTool(), 2) << "the first press";
  EXPECT_FALSE(hand()->isVisible()) << "the first press hides the hint";
  h().up(middleOf(patty()));
  h().down(middleOf(patty()));
  EXPECT_EQ(scene()->pickedTool(), -1) << "not a press";
  EXPECT_EQ(patty()->getTag(), 2);
  h().up(middleOf(patty()));
  h().wait(0.2);
  EXPECT_EQ(scene()->stepCounter(), 2);
  EXPECT_EQ(patty()->getTag(), 2);
  h().wait(0.5);
  EXPECT_TRUE(handPointsAt(design(515, 365)));

  // The second press leaves the hint where it bobs.
  const Vec2 handBefore = hand()->getPosition();
  h().down(middleOf(patty()));
  EXPECT_EQ(scene()->pickedTool(), 3) << "the second press";
  h().up(middleOf(patty()));
  EXPECT_TRUE(hand()->isVisible());
  EXPECT_LE(hand()->getPosition().distance(handBefore), 10.01f);
  h().wait(0.2);
  EXPECT_EQ(scene()->stepCounter(), 3);
}

// A patty not yet pressed three times is only pressed by a touch: dragged onto the patty
// plate it stays on the shaping plate, and nothing is laid there.
TEST_F(PattySceneEdges, APattyBeforeItsThirdPressCannotBeCarriedToThePattyPlate) {
  openLevel();
  placePortion();
  ASSERT_TRUE(waitForTouch());
  for (int presses = 0; presses < 3; ++presses) {
    SCOPED_TRACE(std::to_string(presses) + " presses");
    ASSERT_EQ(scene()->stepCounter(), presses + 1);
    h().sounds();
    path({middleOf(patty()), pattyPlate()});
    EXPECT_EQ(patty()->getPosition(), work(615, 315));
    EXPECT_TRUE(patty()->isVisible());
    EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 0);
    EXPECT_EQ(scene()->portionCounter(), 0);
    h().wait(0.7);  // the drag's touch down was the next press
  }
  EXPECT_EQ(scene()->stepCounter(), 4);
  for (Node* laid : scene()->named("pattyPlate")->getChildren()) EXPECT_FALSE(laid->isVisible());
  deliver();
  EXPECT_EQ(scene()->portionCounter(), 1);
}

TEST_F(PattySceneEdges, FinishedPattyLetGoAwaySlidesBackToItsDesignPlaceOnAWideScreen) {
  start(Size(1280, 720));
  openLevel();
  placePortion();
  ASSERT_TRUE(waitForTouch());
  pressThrice();
  h().sounds();
  path({middleOf(patty()), design(900, 650)});
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.25);
  EXPECT_EQ(patty()->getPosition(), design(615, 315)) << "not where it was put, work(615, 315)";
  EXPECT_NE(design(615, 315), work(615, 315));
  EXPECT_TRUE(scene()->isTouchOn()) << "the hint follows at once";
  EXPECT_TRUE(handPointsAt(design(515, 335)));
  EXPECT_EQ(scene()->stepCounter(), 4);

  deliver();
  EXPECT_EQ(scene()->portionCounter(), 1) << "taken again from there";
}

}  // namespace
