// The pizza cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's pizza cart, then the showcase, the
// dough, the rolling with its direct fade into the oil, sauce and cheese scene, the toppings
// and the oven with the dish picture, the loading popup to the cutting scene, and the finale
// to the last screen, whose Home leads back to the cart selection. Each scene is photographed
// into the build folder (screenshots/pizza_cart/WxH/). At the design size and on a wide
// screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "carts/pizza/PizzaDishPicture.h"
#include "carts/pizza/Pizza_Level3_1.h"
#include "carts/pizza/Pizza_Level4.h"
#include "carts/pizza/Pizza_Level6.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/carts/CartTestSupport.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::middleOf;

namespace {

const char* const kPizzaScenes[] = {"Pizza_Level1", "Pizza_Level2", "Pizza_Level3", "Pizza_Level3_1",
                                    "Pizza_Level4", "Pizza_Level5", "Pizza_Level6"};

class PizzaCartEndToEnd : public cart_test::CartEndToEnd {
 protected:
  PizzaCartEndToEnd() : CartEndToEnd("pizza_cart") {}

  int step() const { return scene()->stepCounter(); }

  // Pizza_Level2: flour, water, three spoonfuls, then the mixer stirs until it leaves.
  void makeDough() {
    const Vec2 bowl = work(515, 409);
    auto spoonFinger = [this](Vec2 probe) { return probe + Vec2(60 * sx(), 40 * sy()); };
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE("ingredient " + std::to_string(k));
      ASSERT_TRUE(waitForTouch());
      if (k < 2) {
        path({middleOf(named(k == 0 ? "flourPack" : "jug")), bowl});
      } else {
        path({middleOf(named("spoon")), spoonFinger(design(675, 626)), spoonFinger(bowl)});
      }
      ASSERT_EQ(step(), k + 1);
    }
    ASSERT_TRUE(waitForTouch());
    h().wait(1);
    const Vec2 stir = work(530, 250) + Vec2(90 * sx(), 240 * sy());
    h().down(middleOf(named("mixer")));
    for (int n = 0; n < 900 && step() < 14; ++n) h().move(stir + Vec2(n % 2 ? 10.f : -10.f, 0));
    h().up(stir);
    ASSERT_EQ(step(), 14);
  }

  // Pizza_Level3: the pin rolled over the dough until its 15th stroke, then the fade.
  void rollDough() {
    for (int n = 0; n < 20 * 60 && step() < 3; ++n) h().frames(1);
    ASSERT_TRUE(waitForTouch());
    photograph("Pizza_Level3_pin");
    h().down(middleOf(named("pin")));
    for (int n = 0; n < 600 && scene()->pickedTool() != -1; ++n) h().move(design(n % 2 ? 548.f : 488.f, 284));
    h().up(design(518, 284));
    ASSERT_EQ(step(), 3);
    ASSERT_TRUE(TextureCache::instance().contains("pizza_flour_spoon.png"));
    ASSERT_TRUE(waitForScene("Pizza_Level3_1", 6)) << "the rolled dough fades into the oil scene";
    EXPECT_TRUE(SceneRunner::instance().isFading());
    EXPECT_EQ(LevelNumber, 33);
    EXPECT_EQ(indexScene, 1);
    EXPECT_TRUE(TextureCache::instance().contains("pizza_flour_spoon.png")) << "nothing purged";
    h().wait(kFadeSeconds);
    photograph("Pizza_Level3_1");
  }

  // Pizza_Level3_1: oil and sauce over all 56 points, the grater and the cheese.
  void topWithOilSauceAndCheese() {
    auto* oil = test_support::runningScreen<Pizza_Level3_1>();
    ASSERT_NE(oil, nullptr);
    for (int coat = 1; coat <= 2; ++coat) {
      SCOPED_TRACE("coat " + std::to_string(coat));
      ASSERT_TRUE(waitForTouch());
      ASSERT_EQ(step(), coat);
      h().down(middleOf(named("applier")));
      const Vec2 trail((coat == 1 ? 20 : 40) * sx(), 30 * sy());
      for (Sprite* point : oil->coveragePoints()) h().move(point->getPosition() + trail);
      if (coat == 1) photograph("Pizza_Level3_1_oil");
      h().up(oil->coveragePoints().back()->getPosition() + trail);
    }
    ASSERT_TRUE(waitForTouch());
    ASSERT_EQ(step(), 3);
    path({middleOf(named("grater")), design(610, 333)});
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("cheeseBlock")), design(610, 333)});
  }

  // Pizza_Level4: six taps of the fruit page's item 2 (the last shows Next), then the oven.
  void topAndBake() {
    auto* toppings = test_support::runningScreen<Pizza_Level4>();
    ASSERT_NE(toppings, nullptr);
    EXPECT_EQ(LevelNumber, 34);
    ASSERT_TRUE(waitForTouch());
    h().wait(3.6);  // the plate, the pizza and the page buttons come in
    h().tap(middleOf(toppings->picker().categoryButton(1)));
    h().wait(0.6);
    for (int k = 0; k < 6; ++k) h().tap(design(512, 260) + Vec2(float(k % 3 - 1) * 60, float(k / 3) * 60 - 30) * minScale());
    EXPECT_EQ(toppings->toppingCount(), 6);
    ASSERT_TRUE(waitForNext());
    photograph("Pizza_Level4_toppings");
    h().tap(middleOf(toppings->nextButton()));
    h().wait(0.3);
    EXPECT_EQ(LevelNumber, 35) << "the oven's recipe note";
    ASSERT_TRUE(waitForTouch(8));
    h().tap(middleOf(named("closedDoor")));
    h().wait(1.05);
    path({middleOf(named("rawPizza")), design(515, 195)});
    h().wait(1.05);
    ASSERT_TRUE(waitForTouch());
    h().tap(middleOf(named("knob")));
    h().wait(7.85);
    ASSERT_TRUE(waitForTouch());
    photograph("Pizza_Level4_oven");
    h().tap(middleOf(named("knob")));
    h().wait(0.25);
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("bakedPizza")), design(517, 620)});
    ASSERT_EQ(toppings->ovenStep(), 4);
    for (int n = 0; n < 4 * 60 && !named("secondNext")->isVisible(); ++n) h().frames(1);
    ASSERT_TRUE(waitForTouch());
    photograph("Pizza_Level4_done");
    h().tap(middleOf(named("secondNext")));
    EXPECT_EQ(loadingScreenTag, 35);
    EXPECT_EQ(AlertIndexEx, kPopupLoading);
    EXPECT_TRUE(fileExists(*writablePath(pizza::kDishPicture)));
    ASSERT_TRUE(waitForScene("Pizza_Level5", 10)) << "the loading popup leads to the cutting scene";
    EXPECT_EQ(LevelNumber, 36);
    h().wait(kFadeSeconds);
    photograph("Pizza_Level5");
  }

  // Pizza_Level5: the cutter dragged until its wheel meets the pizza; Next to the finale.
  void cut() {
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
    ASSERT_TRUE(waitForTouch());
    h().wait(0.8);
    path({middleOf(named("cutter")), work(400, 260) + Vec2(190, 190) * minScale()});
    EXPECT_EQ(step(), 1) << "the cut";
    ASSERT_TRUE(waitForNext(8));
    photograph("Pizza_Level5_done");
    h().tap(middleOf(scene()->nextButton()));
    ASSERT_TRUE(waitForScene("Pizza_Level6", 2));
    EXPECT_EQ(LevelNumber, 37);
    h().wait(kFadeSeconds);
    photograph("Pizza_Level6");
  }

  // Pizza_Level6: served; nine bites on the slice; the cheer; Next to the last screen.
  void serveTheSlice() {
    auto* finale = test_support::runningScreen<Pizza_Level6>();
    ASSERT_NE(finale, nullptr);
    h().wait(0.6);
    ASSERT_NE(popup(), nullptr);
    h().tap(middleOf(popup()->serveButton()));
    ASSERT_TRUE(waitForTouch(5));
    const Rect slice = finale->named("slice")->getBoundingBox();
    h().tap(Vec2(slice.origin.x + slice.size.width * 1.3f, slice.origin.y + slice.size.height / 2));
    EXPECT_EQ(finale->biteCount(), 0) << "the plate around the slice is no bite";
    h().sounds();
    for (int i = 0; i < 9; ++i) {
      h().tap(Vec2(slice.origin.x + slice.size.width * (0.2f + 0.3f * float(i % 3)),
                   slice.origin.y + slice.size.height * (0.2f + 0.3f * float(i / 3))));
    }
    EXPECT_EQ(finale->biteCount(), 9);
    photograph("Pizza_Level6_eaten");
    const int customer = indexCharachter;
    ASSERT_TRUE(waitForNext(6));
    EXPECT_FALSE(matching(h().sounds(), "effect-play cheer.mp3").empty()) << "the customer cheers";
    h().tap(middleOf(finale->nextButton()));
    EXPECT_EQ(indexCharachter, customer % 4 + 1);
    homeFromTheLastScreen("Pizza_Level6_last_screen");
  }

  static std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, PizzaCartEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(PizzaCartEndToEnd, FromLaunchThroughTheSevenPizzaScenesToTheLastScreenAndBack) {
  AppDelegate app;
  ASSERT_TRUE(h().start(app.application()));
  for (const char* name : kPizzaScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheCart(1, "Pizza_Level1"));
  EXPECT_EQ(FoodIndex, 1);
  EXPECT_EQ(LevelNumber, 31);
  ASSERT_NO_FATAL_FAILURE(leaveFor("Pizza_Level2"));
  EXPECT_EQ(LevelNumber, 31);
  ASSERT_NO_FATAL_FAILURE(makeDough());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Pizza_Level3"));
  EXPECT_EQ(LevelNumber, 32);
  ASSERT_NO_FATAL_FAILURE(rollDough());
  ASSERT_NO_FATAL_FAILURE(topWithOilSauceAndCheese());
  ASSERT_TRUE(waitForNext(20)) << "the cheese is grated and Next offered";
  ASSERT_NO_FATAL_FAILURE(leaveFor("Pizza_Level4"));
  ASSERT_NO_FATAL_FAILURE(topAndBake());
  ASSERT_NO_FATAL_FAILURE(cut());
  ASSERT_NO_FATAL_FAILURE(serveTheSlice());
}

}  // namespace
