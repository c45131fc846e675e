// The nachos cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's nachos cart, then the five nachos
// scenes: the showcase, the pan's six stages, the oven, the cream and sauce with a first
// taste, and the finale with two customers, to the final popup. Each scene is photographed
// into the build folder (screenshots/nachos_cart/WxH/) for a person to look at. At the design
// size and on a wide screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "carts/frame/ServeFinale.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::matching;
using test_support::middleOf;

namespace {

const char* const kNachosScenes[] = {"Nachos_Level1", "Nachos_Level2", "Nachos_Level3", "Nachos_Level4",
                                     "Nachos_Level5"};

class NachosCartEndToEnd : public cart_test::CartEndToEnd {
 protected:
  NachosCartEndToEnd() : CartEndToEnd("nachos_cart") {}

  Vec2 at(const char* node) const { return middleOf(named(node)); }
  // The rows (1 to 8) of the notes sheet whose ticks show.
  std::vector<int> tickedRows() const {
    std::vector<int> rows;
    for (int r = 1; r <= 8; ++r) {
      if (scene()->tick(r - 1)->isVisible()) rows.push_back(r);
    }
    return rows;
  }
  // Touch on, and 0.3 s more for a hint's own delay.
  void settle() {
    ASSERT_TRUE(waitForTouch());
    h().wait(0.3);
  }

  // ---- the nachos scenes, as their pictures and hints ask ------------------------------------

  void layTheNachos() {  // Nachos_Level2: six stages, each ended by Next
    EXPECT_EQ(LevelNumber, 41);
    EXPECT_FALSE(AdManage);
    EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 1u);
    EXPECT_EQ(AlertIndexEx, kPopupRecipeNote);
    h().wait(6.25 + 1.2);  // the recipe note, then the chips bowl slides in
    const Vec2 pan = design(493, 384), cheesePan = design(547, 331);
    const char* const spoons[] = {"tomatoSpoon", "onionSpoon", "chiliSpoon"};
    for (int stage = 1; stage <= 6; ++stage) {
      SCOPED_TRACE("stage " + std::to_string(stage));
      ASSERT_NO_FATAL_FAILURE(settle());
      ASSERT_EQ(scene()->stepCounter(), stage);
      switch (stage) {
        case 1:
          path({at("bowlArea"), pan});
          break;
        case 2:
          for (int spoonful = 0; spoonful < 2; ++spoonful) {
            h().tap(at("beanSpoon"));  // dipped into the beans
            ASSERT_NO_FATAL_FAILURE(settle());
            path({at("beanSpoon"), pan});
            if (spoonful == 0) {
              ASSERT_NO_FATAL_FAILURE(settle());
            }
          }
          break;
        case 6:
          path({at("grater"), cheesePan});
          ASSERT_NO_FATAL_FAILURE(settle());
          path({at("bowlArea"), cheesePan});
          break;
        default:
          path({at(spoons[stage - 3]), pan});
          break;
      }
      ASSERT_TRUE(waitForNext(10));
      if (stage == 6) break;
      if (stage == 1) photograph("Nachos_Level2_chips");
      h().tap(middleOf(scene()->nextButton()));
      h().wait(0.4 + 1);
    }
    EXPECT_EQ(tickedRows(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  }

  void bake() {  // Nachos_Level3: door, pan in, door, switch, countdown, switch, door, pan out
    EXPECT_EQ(LevelNumber, 42);
    EXPECT_TRUE(AdManage);
    EXPECT_EQ(matching(h().hostCalls(), "loadAdmob").size(), 1u);
    h().wait(6.25 + 0.6);
    auto after = [this](double seconds) { h().wait(seconds); };
    h().tap(at("closedDoor"));
    after(1.6);
    path({at("tablePan"), design(511, 200)});
    after(1.6);
    h().tap(at("openDoor"));
    after(1.6);
    h().tap(at("switch"));
    after(3);
    photograph("Nachos_Level3_baking");
    after(6);  // the countdown runs to 0 and the switch is offered again
    EXPECT_EQ(matching(h().sounds(), "Tick.mp3").size(), 8u);
    h().tap(at("switch"));
    after(1.6);
    h().tap(at("closedDoor"));
    after(1.6);
    path({at("tablePan"), design(512, 628)});
    EXPECT_EQ(scene()->stepCounter(), 7);
  }

  void creamAndSauce() {  // Nachos_Level4: the cream, the sauce, then a taste
    EXPECT_EQ(LevelNumber, 43);
    EXPECT_TRUE(AdManage) << "as the oven left it";
    EXPECT_EQ(scene()->getChildByTag(500), nullptr);
    h().wait(6.25 + 1.6);
    for (int topping = 0; topping < 2; ++topping) {
      ASSERT_NO_FATAL_FAILURE(settle());
      h().tap(at("spoon"));  // dipped
      ASSERT_NO_FATAL_FAILURE(settle());
      path({at("spoon"), design(511, 200)});
      if (topping == 0) h().wait(3.2);
    }
    EXPECT_EQ(tickedRows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(waitForNext());
    const Vec2 plate = at("eatingPlate");
    for (int bite = 0; bite < 3; ++bite) h().tap(plate + Vec2(float(bite - 1) * 80, -40) * minScale());
    EXPECT_EQ(matching(h().sounds(), "eat_sound_effect.mp3").size(), 3u);
    h().wait(0.5);
    photograph("Nachos_Level4_tasted");
  }

  // Nine bites over the plate; the customer cheers and the eat/serve button comes back.
  void eatAMeal(carts::ServeFinale* finale) {
    const Vec2 plate = at("eatingPlate");
    for (int i = 0; i < 9; ++i) {
      h().tap(plate + Vec2(float(i % 3 - 1) * 90, float(i / 3 - 1) * 60) * minScale());
    }
    EXPECT_EQ(finale->biteCount(), 9);
    h().wait(0.5);
    EXPECT_NE(finale->customer()->getCurrentAnimationName(0).find("_happy"), std::string::npos) << "the cheer";
    ASSERT_TRUE(waitForNext());
    ASSERT_TRUE(finale->eatServeButton()->isVisible());
  }

  void serveAndEat() {  // Nachos_Level5: served, two customers eat in turn, Next
    auto* finale = dynamic_cast<carts::ServeFinale*>(scene());
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(scene()->getChildByTag(500), nullptr) << "no house banner layer";
    EXPECT_TRUE(AdManage);
    ASSERT_NE(popup(), nullptr);
    ASSERT_EQ(popup()->builtCode(), kPopupEatOrServe);
    h().wait(0.6);
    h().tap(middleOf(popup()->serveButton()));
    ASSERT_TRUE(waitForTouch(5));
    photograph("Nachos_Level5_served");
    EXPECT_EQ(finale->customer()->getJsonFile(), "Lanvik_boy1_serve.json");
    ASSERT_NO_FATAL_FAILURE(eatAMeal(finale));
    photograph("Nachos_Level5_eaten");
    h().tap(middleOf(finale->eatServeButton()));
    ASSERT_TRUE(waitForTouch(5));
    EXPECT_EQ(indexCharachter, 2);
    EXPECT_EQ(finale->customer()->getJsonFile(), "Zestoria_girl1_serve.json");
    ASSERT_NO_FATAL_FAILURE(eatAMeal(finale));

    h().tap(middleOf(finale->nextButton()));
    EXPECT_EQ(indexCharachter, 3) << "the next finale starts with the next customer";
    h().wait(0.5);
    ASSERT_EQ(AlertIndexEx, kPopupLastScreen);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), kPopupLastScreen);
    EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
    h().wait(1.6);
    photograph("Nachos_Level5_last_screen");
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, NachosCartEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(NachosCartEndToEnd, FromLaunchThroughTheFiveNachosScenesToTheLastScreen) {
  AppDelegate app;
  ASSERT_TRUE(h().start(app.application()));
  for (const char* name : kNachosScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheCart(4, "Nachos_Level1"));
  EXPECT_EQ(LevelNumber, 41);
  ASSERT_NO_FATAL_FAILURE(leaveFor("Nachos_Level2"));  // the showcase offers Next when its show is over
  ASSERT_NO_FATAL_FAILURE(layTheNachos());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Nachos_Level3"));
  ASSERT_NO_FATAL_FAILURE(bake());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Nachos_Level4"));
  ASSERT_NO_FATAL_FAILURE(creamAndSauce());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Nachos_Level5"));
  ASSERT_NO_FATAL_FAILURE(serveAndEat());
}

}  // namespace
