// The burger cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's burger cart, then the seven burger
// scenes (the showcase, mixing, stirring, patties, frying, assembly with its dish picture,
// and the finale) to the last screen. In the finale four customers in turn each eat nine
// bites, and Next after the fourth brings the rotation back to the first. Each scene is
// photographed into the build folder (screenshots/burger_cart/WxH/) for a person to look at.
// At the design size and on a wide screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "carts/burger/Burger_Level5.h"
#include "carts/burger/Burger_Level6.h"
#include "carts/burger/Burger_Level7.h"
#include "carts/frame/CookingScene.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;

namespace {

const char* const kBurgerScenes[] = {"Burger_Level1", "Burger_Level2", "Burger_Level3", "Burger_Level4",
                                     "Burger_Level5", "Burger_Level6", "Burger_Level7"};

using test_support::middleOf;
using test_support::runningScreen;

class BurgerCartEndToEnd : public cart_test::CartEndToEnd {
 protected:
  BurgerCartEndToEnd() : CartEndToEnd("burger_cart") {}

  void launchToTheBurgerCart() {
    ASSERT_NO_FATAL_FAILURE(launchToTheCart(2, "Burger_Level1"));
    EXPECT_EQ(LevelNumber, 21);
  }

  // ---- the burger scenes, as their pictures and hints ask -----------------------------------

  void mix() {  // Burger_Level2: eight ingredients into the pan
    ASSERT_TRUE(waitForTouch());
    const Vec2 pan = work(520, 420);
    struct Spoon {
      const char* node;
      Vec2 probe;  // the probe's offset from the finger, design units
    };
    const Spoon spoons[] = {{"pepperSpoon", {-120, -40}}, {"saltSpoon", {-147, -25}}, {"sauceSpoon", {-135, 0}}};
    auto fingerFor = [this](const Spoon& spoon, Vec2 point) {
      return point - Vec2(spoon.probe.x * sx(), spoon.probe.y * sy());
    };
    for (int step = 0; step < 8; ++step) {
      SCOPED_TRACE("mixing step " + std::to_string(step));
      if (step == 1) {
        path({middleOf(named("eggBowl")), work(520, 460)});
      } else if (step == 3) {
        path({middleOf(named("milkJug")), pan});
      } else if (step >= 5) {
        const Spoon& spoon = spoons[step - 5];
        path({middleOf(named(spoon.node)), fingerFor(spoon, design(500, 626)), fingerFor(spoon, pan)});
      } else {
        path({middleOf(named("plate")), pan});
      }
      if (step < 7) {
        ASSERT_TRUE(waitForTouch());
      }
    }
  }

  void stir() {  // Burger_Level3: four stages of stirring
    ASSERT_TRUE(waitForTouch());
    down(middleOf(named("spoon")));
    for (int n = 0; n < 600 && scene()->stepCounter() < 4; ++n) move(n % 2 == 0 ? work(740, 400) : work(700, 360));
    up(work(700, 360));
    ASSERT_EQ(scene()->stepCounter(), 4);
  }

  void shapePatties() {  // Burger_Level4: four patties taken, shaped, pressed and laid
    ASSERT_TRUE(waitForTouch());
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("patty " + std::to_string(k));
      path({middleOf(named("mound")), design(612, 318)});
      ASSERT_TRUE(waitForTouch());
      for (int press = 0; press < 3; ++press) {
        tap(middleOf(named("patty")));
        h().wait(0.15);
      }
      path({middleOf(named("patty")), work(172, 407)});
      if (k < 3) {
        ASSERT_TRUE(waitForTouch());
      }
    }
  }

  void fry() {  // Burger_Level5: two pours of oil, four patties fried on both sides
    ASSERT_TRUE(waitForTouch());
    auto* frying = runningScreen<Burger_Level5>();
    ASSERT_NE(frying, nullptr);
    auto spoonFingerFor = [this](Vec2 target) { return target + Vec2(150 * sx(), 100 * sy()); };
    auto spatulaFingerFor = [this](Vec2 target) { return target + Vec2(240 * sx(), 90 * sy()); };
    // The spatula hangs from its top right corner: a finger takes it by its handle's end.
    auto spatulaGrip = [&] { return named("spatula")->getPosition() - Vec2(40, 40) * minScale(); };
    auto pour = [&] {
      path({middleOf(named("oilSpoon")), spoonFingerFor(work(512, 400))});
      ASSERT_TRUE(waitForTouch());
    };
    ASSERT_NO_FATAL_FAILURE(pour());
    path({middleOf(named("oilSpoon")), spoonFingerFor(design(520, 600))});  // the refill
    ASSERT_TRUE(waitForTouch());
    ASSERT_NO_FATAL_FAILURE(pour());
    h().wait(0.6);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("fried patty " + std::to_string(k));
      const Vec2 panTarget = work(512, frying->pattyCounter() == 0 ? 300 : 325);
      const std::string raw = "rawPatty" + std::to_string(3 - frying->pattyCounter());
      path({middleOf(named(raw.c_str())), spoonFingerFor(panTarget)});
      ASSERT_TRUE(waitForTouch());
      path({spatulaGrip(), spatulaFingerFor(named("panPatty")->getPosition())});  // turned
      ASSERT_TRUE(waitForTouch());
      path({spatulaGrip(), spatulaFingerFor(named("panPatty")->getPosition()), spatulaFingerFor(design(305, 636))});
      ASSERT_TRUE(waitForTouch());
      ASSERT_EQ(frying->pattyCounter(), k + 1);
    }
  }

  void assemble() {  // Burger_Level6: four toppings of the meat page that no video locks
    ASSERT_TRUE(waitForTouch());
    auto* assembly = runningScreen<Burger_Level6>();
    ASSERT_NE(assembly, nullptr);
    tap(middleOf(assembly->picker().categoryButton(2)));
    h().wait(0.6);
    for (int k : {2, 4, 6, 8}) {
      tap(middleOf(assembly->picker().thumbnail(2, k)));
      h().wait(2.3);
    }
  }

  // ---- the finale ------------------------------------------------------------------------

  // Nine bites over the burger's box; the meal ends with the cheer and the eat/serve button.
  void eatAMeal(Burger_Level7* finale) {
    const Node* dish = finale->named("dish");
    const Rect box = dish->getParent()->nodeToWorldTransform().applyToRect(dish->getBoundingBox());
    for (int i = 0; i < 9; ++i) {
      tap(Vec2(box.midX() + float(i % 3 - 1) * 80 * minScale(), box.midY() + float(i / 3 - 1) * 60 * minScale()));
    }
    EXPECT_EQ(finale->biteCount(), 9);
    EXPECT_FALSE(finale->isTouchOn());
    h().wait(0.5);
    EXPECT_FALSE(finale->customer()->getCurrentAnimationName(0).find("_happy") == std::string::npos)
        << "the customer cheers";
    ASSERT_TRUE(waitForNext());
    ASSERT_TRUE(finale->eatServeButton()->isVisible());
  }

  void serveAndEat() {
    auto* finale = runningScreen<Burger_Level7>();
    ASSERT_NE(finale, nullptr);
    // The hand-off: the assembly scene's burger is in the finale's picture (its bottom bun).
    const Image picture = finale->named<Sprite>("dish")->getTexture()->toImage();
    EXPECT_EQ(picture.pixel(int(512 * sx()), picture.height - 1 - int(170 * sy())).a, 255);

    RingAlertExtra* popup = nullptr;
    for (Node* child : finale->getChildren()) {
      if (auto* found = dynamic_cast<RingAlertExtra*>(child)) popup = found;
    }
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->builtCode(), kPopupEatOrServe);
    h().wait(0.6);
    tap(middleOf(popup->serveButton()));
    ASSERT_TRUE(waitForTouch(5));
    photograph("Burger_Level7_served");

    std::vector<int> customers;
    h().sounds();
    for (int meal = 0; meal < 4; ++meal) {
      SCOPED_TRACE("meal " + std::to_string(meal + 1));
      customers.push_back(indexCharachter);
      eatAMeal(finale);
      if (meal == 0) photograph("Burger_Level7_eaten");
      if (meal < 3) {
        tap(middleOf(finale->eatServeButton()));
        ASSERT_TRUE(waitForTouch(5));
        EXPECT_EQ(finale->biteCount(), 0);
      }
    }
    EXPECT_EQ(customers, (std::vector<int>{1, 2, 3, 4}));
    const std::vector<std::string> sounds = h().sounds();
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const std::string& line) { return line.find("effect-play cheer.mp3") != std::string::npos; }),
              4);

    tap(middleOf(finale->nextButton()));
    EXPECT_EQ(indexCharachter, 1) << "after the fourth comes the first";
    h().wait(0.5);
    ASSERT_EQ(AlertIndexEx, kPopupLastScreen);
    RingAlertExtra* last = nullptr;
    for (Node* child : finale->getChildren()) {
      if (auto* found = dynamic_cast<RingAlertExtra*>(child)) last = found;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->builtCode(), kPopupLastScreen);
    EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
    h().wait(1.6);
    photograph("Burger_Level7_last_screen");
  }

};

INSTANTIATE_TEST_SUITE_P(Screens, BurgerCartEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(BurgerCartEndToEnd, FromLaunchThroughTheSevenBurgerScenesToTheLastScreen) {
  AppDelegate app;
  ASSERT_TRUE(h().start(app.application()));
  for (const char* name : kBurgerScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheBurgerCart());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Burger_Level2"));  // the showcase offers Next when its show is over
  ASSERT_NO_FATAL_FAILURE(mix());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Burger_Level3"));
  ASSERT_NO_FATAL_FAILURE(stir());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Burger_Level4"));
  ASSERT_NO_FATAL_FAILURE(shapePatties());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Burger_Level5"));
  ASSERT_NO_FATAL_FAILURE(fry());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Burger_Level6"));
  ASSERT_NO_FATAL_FAILURE(assemble());
  ASSERT_NO_FATAL_FAILURE(leaveFor("Burger_Level7"));
  EXPECT_EQ(LevelNumber, 26);
  ASSERT_NO_FATAL_FAILURE(serveAndEat());
  EXPECT_EQ(h().sceneName(), "Burger_Level7") << "the last screen lies over the finale";
}

}  // namespace
