// The burger cart's middle scenes played in a row, each reached by the Next button of the
// one before through the scene switch: mixing, stirring and patties, up to the frying
// scene (a stand-in here), with each scene's recipe note and the loading mark Next leaves.

#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "carts/burger/Burger_Level2.h"
#include "carts/burger/Burger_Level3.h"
#include "carts/burger/Burger_Level4.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/burger/BurgerStepPlay.h"

using namespace platform;
using namespace burger_test;

namespace {

class BurgerMiddleScenes : public BurgerStepFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    startScene(&Burger_Level2::createScene, {.foodIndex = 2, .levelNumber = 21}, GetParam(), {"Burger_Level5"});
    registerScene("Burger_Level3", &Burger_Level3::createScene);
    registerScene("Burger_Level4", &Burger_Level4::createScene);
  }

  // Taps Next once it shows and follows the switch to `scene`; then its recipe note (`note`)
  // is read until it closes and the scene's first tool has come in.
  void nextTo(const std::string& scene, int note) {
    MenuItemImage* next = frame()->nextButton();
    for (int n = 0; n < 180 && !(next->isVisible() && frame()->isTouchOn()); ++n) h().frames(1);
    ASSERT_TRUE(next->isVisible());
    tapNode(next);
    for (int n = 0; n < 60 && h().sceneName() != scene; ++n) h().frames(1);
    ASSERT_EQ(h().sceneName(), scene);
    EXPECT_EQ(LevelNumber, note);
    ASSERT_NE(popup(), nullptr);
    EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(2, SelectedLanguage, note)), nullptr)
        << "the recipe note " << note;
    h().wait(kRecipeNoteSeconds);
    ASSERT_TRUE(waitForTouch(3));
  }
};

TEST_P(BurgerMiddleScenes, MixingStirringAndPattiesLeadToTheFryingSceneMarkedForAnInterstitial) {
  waitUntil(kRecipeNoteSeconds);
  ASSERT_TRUE(waitForTouch());
  for (int step = 0; step < 8; ++step) {
    mixIngredient(step);
    ASSERT_TRUE(waitForTouch()) << "mixing step " << step;
  }
  EXPECT_EQ(frame()->stepCounter(), 8);

  nextTo("Burger_Level3", 22);
  h().down(middleOf(frame()->named("spoon")));
  stirUntil(4);
  h().up(stirA());
  EXPECT_EQ(frame()->stepCounter(), 4);

  nextTo("Burger_Level4", 23);
  for (int patty = 0; patty < 4; ++patty) makePatty();
  EXPECT_EQ(dynamic_cast<Burger_Level4*>(frame())->portionCounter(), 4);
  EXPECT_EQ(adTypeIndex, 0);

  MenuItemImage* next = frame()->nextButton();
  h().wait(1.1);
  ASSERT_TRUE(next->isVisible());
  tapNode(next);
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level5");
  EXPECT_EQ(landings()[0].levelNumber, 24);
  EXPECT_EQ(adTypeIndex, 1) << "the next loading popup fills to 99 %";
}

INSTANTIATE_TEST_SUITE_P(Screens, BurgerMiddleScenes, ::testing::ValuesIn(kScreens), screenName);

}  // namespace
