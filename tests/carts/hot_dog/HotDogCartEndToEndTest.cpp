// The hot dog cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's hot dog cart, then the seven scenes of
// the chain (the showcase, the onion frying, the grilled sausages, the bun cutting, the toasted
// buns, the assembly with its dish picture and the finale) to the final popup. Each scene is
// photographed into the build folder (screenshots/hot_dog_cart/WxH/), and the inputs and waits
// of the play are written beside the photographs as a driver script, play.txt (the play of
// tests/scripts/hot_dog_cart.txt and hot_dog_cart_1280x720.txt). At the design size and on a
// wide screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "carts/frame/CookingScene.h"
#include "carts/frame/ServeFinale.h"
#include "carts/hot_dog/HotDog_Level2.h"
#include "carts/hot_dog/StovePlay.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;

namespace {

const char* const kHotDogScenes[] = {"HotDog_Ingrediants_Level1", "HotDog_Level2", "HotDog_Level4", "HotDog_Level5",
                                     "HotDog_Level6",             "HotDog_Level7", "HotDog_Level8"};

using test_support::middleOf;
using test_support::runningScreen;

class HotDogCartEndToEnd : public cart_test::CartEndToEnd {
 protected:
  HotDogCartEndToEnd() : CartEndToEnd("hot_dog_cart") {}

  // A comment line of the driver script, and an `expect scene` line checked here too.
  void comment(const std::string& text) { note("\n# " + text); }
  void expectScene(const std::string& name) {
    note("expect scene " + name);
    EXPECT_EQ(h().sceneName(), name);
  }
  // Down at the first point, six moves along each leg (a frame each), up at the last.
  void path(const std::vector<Vec2>& points) { CartEndToEnd::path(points, 0.1, 6); }
  // The hot dog scenes wait up to 15 s for touch.
  bool waitForTouch(double limit = 15) { return CartEndToEnd::waitForTouch(limit); }

  // A step scene's play starts when its opening has brought what comes first and the hint
  // hand points at it (touch is on from the recipe note's close, while the plates slide in).
  void openLevel(const char* scene, const std::string& what) {
    comment(what);
    expectScene(scene);
    ASSERT_TRUE(waitForTouch()) << scene << " never took touch";
    for (int n = 0; n < 3 * 60 && !this->scene()->hintHand(6)->isVisible(); ++n) h().frames(1);
    ASSERT_TRUE(this->scene()->hintHand(6)->isVisible()) << scene << " never pointed the way";
  }

  // ---- the screens before the cart ----------------------------------------------------------

  void launchToTheHotDogCart() {
    ASSERT_NO_FATAL_FAILURE(launchToTheCart(5, "HotDog_Ingrediants_Level1"));
    EXPECT_EQ(LevelNumber, 11);
    comment("The showcase: the ingredients pop in; Next when the show is over.");
  }

  // ---- the hot dog scenes, as their pictures and hints ask ----------------------------------

  void fryOnions() {  // HotDog_Level2
    ASSERT_NO_FATAL_FAILURE(openLevel("HotDog_Level2",
                                      "The onion frying: oil filled at the pot and poured twice, the onions, two stirs, "
                                      "garlic, paprika, salt, two spoonfuls on the plate."));
    auto bowlAt = [this](Vec2 probe) { return probe + Vec2(25 * minScale(), -20 * sy()); };
    auto spiceSpoonAt = [this](Vec2 probe) { return probe + Vec2(35 * minScale(), 0); };
    auto stirringSpoonAt = [this](Vec2 probe) { return probe + Vec2(50 * minScale(), 70 * sy()); };
    const Vec2 left = design(405, 631), pan = design(515, 363), bigPan = design(515, 330);
    auto stir = [&] {
      auto* frying = runningScreen<HotDog_Level2>();
      down(middleOf(named("stirringSpoon")));
      for (int n = 0; n < 400 && scene()->pickedTool() != -1; ++n) {
        move(stirringSpoonAt(bigPan + Vec2(n % 2 == 0 ? -12.0f : 12.0f, 0)));
      }
      up(stirringSpoonAt(bigPan));
      EXPECT_EQ(frying->stirCount(), 200);
    };
    for (int pour = 0; pour < 2; ++pour) {
      path({middleOf(named("pouringBowl")), bowlAt(left), bowlAt(pan)});
      ASSERT_TRUE(waitForTouch());
    }
    path({middleOf(named("onionBowl")), bowlAt(pan)});
    ASSERT_TRUE(waitForTouch());
    stir();
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("garlicBowl")), bowlAt(bigPan)});
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("paprikaSpoon")), spiceSpoonAt(left), spiceSpoonAt(bigPan)});
    ASSERT_TRUE(waitForTouch());
    h().wait(0.55);  // the salt spoon is still on its way in when touch comes back
    path({middleOf(named("saltSpoon")), spiceSpoonAt(left), spiceSpoonAt(bigPan)});
    ASSERT_TRUE(waitForTouch());
    stir();
    ASSERT_TRUE(waitForTouch());
    for (int spoonful = 0; spoonful < 2; ++spoonful) {
      path({middleOf(named("stirringSpoon")), stirringSpoonAt(design(515, 330)), stirringSpoonAt(design(510, 632))});
      if (spoonful == 0) {
        ASSERT_TRUE(waitForTouch());
      }
    }
    ASSERT_EQ(scene()->stepCounter(), 7);
  }

  // The stove play: three items onto the stove, each once touch is back, then onto the plate.
  void stovePlay(const char* sceneName, const std::string& what) {
    ASSERT_NO_FATAL_FAILURE(openLevel(sceneName, what));
    auto item = [this](int k) { return named(hotdog::kItemNames[k]); };
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(waitForTouch());
      path({middleOf(item(k)), design(512, 415)});
    }
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(waitForTouch());
      path({middleOf(item(k)), design(365, 635)});
    }
    ASSERT_EQ(scene()->stepCounter(), 6);
  }

  void cutBuns() {  // HotDog_Level5
    ASSERT_NO_FATAL_FAILURE(openLevel("HotDog_Level5",
                                      "The bun cutting: each bun onto the dish, the knife over it, the cut bun onto the "
                                      "plate."));
    const Vec2 dish = work(515, 335);
    for (int k = 1; k <= 3; ++k) {
      const std::string bun = "bun" + std::to_string(k);
      ASSERT_TRUE(waitForTouch());
      path({middleOf(named(bun.c_str())), dish});
      ASSERT_TRUE(waitForTouch());
      path({middleOf(named("knife")), dish + Vec2(60 * minScale(), -50 * sy())});
      ASSERT_TRUE(waitForTouch());
      path({middleOf(named(bun.c_str())), design(345, 635)});
    }
    ASSERT_EQ(scene()->stepCounter(), 4);
  }

  void assemble() {  // HotDog_Level7
    ASSERT_NO_FATAL_FAILURE(openLevel("HotDog_Level7",
                                      "The assembly: the sausage into the bun, three toppings from the bowl, the "
                                      "mayonnaise bottle onto the plate; Next writes the dish picture."));
    const Vec2 bun = centred(425, 425, 245);
    path({middleOf(named("looseSausage")), bun});
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(waitForTouch());
      path({middleOf(named("toppingBowl")), bun + Vec2(0, 20 * sy())});
    }
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("bottle")), centred(425, 425, 156) + Vec2(100, 70) * minScale()});
    ASSERT_TRUE(waitForNext(12));
  }

  void serveAndEat() {  // HotDog_Level8
    comment("The finale: serve; nine bites on the plate; Next opens the final popup.");
    expectScene("HotDog_Level8");
    auto* finale = runningScreen<carts::ServeFinale>();
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(LevelNumber, 7);
    EXPECT_TRUE(AdManage);
    RingAlertExtra* popup = test_support::firstChildOf<RingAlertExtra>(finale);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->builtCode(), kPopupEatOrServe);
    h().wait(0.6);
    tap(middleOf(popup->serveButton()));
    ASSERT_TRUE(waitForTouch(5));
    photograph("HotDog_Level8_served");
    const int customer = indexCharachter;
    const Vec2 plate = design(512, 191);
    for (int k = 0; k < 9; ++k) {
      tap(plate + Vec2(float(k % 3 - 1) * 150, float(k / 3 - 1) * 70) * minScale());
      if (k == 0) photograph("HotDog_Level8_first_bite");
    }
    EXPECT_EQ(finale->biteCount(), 9);
    ASSERT_TRUE(waitForNext(7));
    photograph("HotDog_Level8_eaten");
    tap(middleOf(finale->nextButton()));
    EXPECT_EQ(indexCharachter, carts::nextCustomer(customer));
    h().wait(2.1);
    note("print global AlertIndexEx");
    note("print global indexCharachter");
    note("print setting youLeftAt");
    EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
    EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
    photograph("HotDog_Level8_final_popup");
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, HotDogCartEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(HotDogCartEndToEnd, FromLaunchThroughTheSevenHotDogScenesToTheFinalPopup) {
  AppDelegate app;
  ASSERT_TRUE(h().start(app.application()));
  for (const char* name : kHotDogScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheHotDogCart());
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level2"));
  EXPECT_EQ(LevelNumber, 1);
  ASSERT_NO_FATAL_FAILURE(fryOnions());
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level4"));
  EXPECT_EQ(LevelNumber, 3);
  ASSERT_NO_FATAL_FAILURE(stovePlay("HotDog_Level4",
                                    "The grilled sausages: three onto the grill, once grilled onto the serving plate."));
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level5"));
  ASSERT_NO_FATAL_FAILURE(cutBuns());
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level6"));
  ASSERT_NO_FATAL_FAILURE(stovePlay("HotDog_Level6",
                                    "The toasted buns: three onto the stove, once toasted onto the serving plate."));
  for (int row = 0; row < 7; ++row) {
    EXPECT_FLOAT_EQ(scene()->tick(row)->getPositionY(), scene()->parameters().notes.rows[std::size_t(row)].y)
        << "every row ticked";
  }
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level7"));
  ASSERT_NO_FATAL_FAILURE(assemble());
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level8"));
  ASSERT_NO_FATAL_FAILURE(serveAndEat());
  EXPECT_EQ(h().sceneName(), "HotDog_Level8") << "the final popup lies over the finale";
}

}  // namespace
