// The corn dog cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's corn dog cart, then the seven corn dog
// scenes: the showcase; the batter (two spoonfuls of flour and a sifter tap, the cornflour and
// a tap, milk, oil, two eggs, salt, sugar, six seconds of stirring); the stick with its
// sausage; the moulds, sausages, toppings, second pass and oven; the three sauces and three
// garnish items (the dish picture); the sauce dip (a locked sauce offered, an even one
// thrown); and the finale, where nine bites end the meal and Next opens the last screen,
// whose Home leads back to the carts. Each scene is photographed into the build folder
// (screenshots/corn_dog_cart/WxH/) with the play written down as a driver script beside it.
// At the design size and on a wide screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "carts/corn_dog/CornDog_Level3.h"
#include "carts/corn_dog/CornDog_Level4.h"
#include "carts/corn_dog/CornDog_Level5.h"
#include "carts/corn_dog/CornDog_Level6.h"
#include "carts/corn_dog/CornDog_Level7.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/carts/frame/VideoOfferSupport.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::matching;
using test_support::middleOf;
using test_support::runningScreen;

namespace {

const char* const kCornDogScenes[] = {"CornDog_Level1", "CornDog_Level2", "CornDog_Level3", "CornDog_Level4",
                                      "CornDog_Level5", "CornDog_Level6", "CornDog_Level7"};
constexpr int kCornDogCart = 6;

class CornDogCartEndToEnd : public cart_test::CartEndToEnd {
 protected:
  CornDogCartEndToEnd() : CartEndToEnd("corn_dog_cart") {}

  // A thumbnail of a picker, tapped low in its row (the list's top row lies partly under
  // the more-games button).
  void tapRow(const Node* row) {
    const Rect box = carts::worldBox(row);
    tap(Vec2(box.midX(), box.minY() + 0.15f * box.size.height));
  }

  void batter() {  // CornDog_Level2
    EXPECT_EQ(LevelNumber, 1);
    EXPECT_FALSE(AdManage);
    EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 1u);
    ASSERT_TRUE(waitForTouch());
    struct Step {
      const char* tool;  // dragged into the bowl, or the sifter tapped (null target)
      float targetY;     // the bowl target's design y
      float below;       // the probe below the finger, min units
    };
    const Step steps[] = {{"flourSpoon", 500, 25}, {"flourSpoon", 500, 25}, {"sifter", 0, 0},   {"cornflour", 500, 0},
                          {"sifter", 0, 0},        {"milk", 500, 0},        {"oilSpoon", 430, 0}, {"egg1", 430, 0},
                          {"egg2", 430, 0},        {"salt", 430, 0},        {"sugarSpoon", 430, 0}};
    for (const Step& step : steps) {
      ASSERT_TRUE(waitForTouch()) << step.tool;
      if (step.targetY == 0) {
        tap(middleOf(named(step.tool)));
      } else {
        path({middleOf(named(step.tool)), work(510, step.targetY) + Vec2(0, step.below * minScale())}, 0.4, 8);
      }
    }
    for (int row = 0; row < 7; ++row) EXPECT_TRUE(scene()->tick(row)->isVisible()) << "row " << row;
    ASSERT_TRUE(waitForTouch());
    photograph("CornDog_Level2_whisk");
    // The whisk to and fro over the bowl, a move a frame, for a little over six seconds.
    std::vector<Vec2> stirring = {middleOf(named("whisk"))};
    for (int leg = 0; leg < 40; ++leg) stirring.push_back(work(leg % 2 ? 550 : 470, 345));
    path(stirring, 10.0 / 60, 10);
    EXPECT_EQ(scene()->stepCounter(), 10);
  }

  void stick() {  // CornDog_Level3
    EXPECT_EQ(LevelNumber, 2);
    EXPECT_EQ(matching(h().hostCalls(), "loadAdmob").size(), 1u);
    auto* level = runningScreen<CornDog_Level3>();
    ASSERT_TRUE(waitForTouch());
    h().wait(1.6);  // the list has run up to its first stick
    tapRow(level->picker().thumbnail(1, 2));
    EXPECT_EQ(CornDog_StickIndex, 2);
    ASSERT_TRUE(waitForTouch(3));
    const Vec2 tip = work(565, 439) - Vec2(115, 105) * minScale();
    path({middleOf(named("plateSausage")), tip}, 0.4, 8);
    EXPECT_TRUE(level->isSausageOnStick());
    EXPECT_TRUE(AdManage);
  }

  Vec2 oven(float x, float y) const { return centred(488, x, y); }
  void fillMoulds() {
    const Vec2 pours[] = {oven(388, 475), oven(512, 467), oven(636, 467)};
    for (Vec2 pour : pours) {
      ASSERT_TRUE(waitForTouch());
      tap(middleOf(named("spoon")));  // a dip
      ASSERT_TRUE(waitForTouch());
      path({middleOf(named("spoon")), design(760, 650), pour}, 0.3, 6);
    }
  }
  void moulds() {  // CornDog_Level4
    EXPECT_EQ(LevelNumber, 3);
    auto* level = runningScreen<CornDog_Level4>();
    ASSERT_NO_FATAL_FAILURE(fillMoulds());
    const Vec2 slots[] = {oven(269, 371), oven(328, 371), oven(393, 371), oven(453, 371), oven(516, 371), oven(582, 369)};
    for (int k = 0; k < 6; ++k) {
      ASSERT_TRUE(waitForTouch());
      const std::string sausage = "plateSausage" + std::to_string(k + 1);
      path({middleOf(named(sausage.c_str())), Vec2(slots[k].x, 200 * sy()), slots[k]}, 0.3, 6);
    }
    h().wait(2);  // the topping picker comes in
    ASSERT_TRUE(waitForTouch());
    tapRow(level->picker().thumbnail(1, 4));
    EXPECT_EQ(level->selectedTopping(), 4);
    for (int k = 1; k <= 6; ++k) tap(middleOf(named(("traySausage" + std::to_string(k)).c_str())));
    ASSERT_TRUE(waitForNext());
    photograph("CornDog_Level4_toppings");
    tap(middleOf(scene()->nextButton()));
    h().wait(0.5);
    EXPECT_EQ(level->phase(), 1);
    ASSERT_NO_FATAL_FAILURE(fillMoulds());
    ASSERT_TRUE(waitForTouch(4));
    tap(middleOf(named("ovenSwitch")));
    h().wait(1.75);
    ASSERT_TRUE(waitForTouch());
    for (const char* knob : {"knob1", "knob2"}) {
      const Vec2 from = middleOf(named(knob));
      path({from, from + Vec2(40, 0)}, 0.6, 4);  // four moves, each over a tenth of a second apart
    }
    EXPECT_EQ(level->knobSteps(1), 4);
    EXPECT_EQ(level->knobSteps(2), 4);
    photograph("CornDog_Level4_baking");
    ASSERT_TRUE(waitForNext(11));
  }

  Vec2 dog(float x, float y) const { return centred(519, x, y); }
  void garnish() {  // CornDog_Level5
    EXPECT_EQ(LevelNumber, 4);
    EXPECT_EQ(matching(h().hostCalls(), "loadAdmob").size(), 1u);
    auto* level = runningScreen<CornDog_Level5>();
    const Vec2 nozzleOnDog = design(512, 600) + Vec2(110, 65) * minScale();
    for (int k = 1; k <= 3; ++k) {
      ASSERT_TRUE(waitForTouch(10));
      path({middleOf(named(("bottle" + std::to_string(k)).c_str())), nozzleOnDog}, 0.3, 6);
    }
    ASSERT_TRUE(waitForNext(7));
    EXPECT_TRUE(AdManage);
    photograph("CornDog_Level5_sauces");
    tap(middleOf(scene()->nextButton()));
    h().wait(2);
    EXPECT_EQ(LevelNumber, 5);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
    ASSERT_TRUE(waitForTouch(10));
    h().wait(0.5);
    EXPECT_FALSE(fileExists(*writablePath("bakedDogGarnished.png")));
    tap(middleOf(named("fruitsTab")));
    tapRow(level->picker().thumbnail(2, 4));
    tap(dog(489, 460));
    tap(middleOf(named("toppingsTab")));
    tap(dog(544, 534));
    tap(dog(506, 598));
    EXPECT_EQ(level->garnishCount(), 3);
    h().wait(0.3);
    EXPECT_TRUE(fileExists(*writablePath("bakedDogGarnished.png")));
  }

  void sauceDip() {  // CornDog_Level6
    EXPECT_EQ(LevelNumber, 6);
    EXPECT_TRUE(h().settings().getBool(SettingKeys::isCornDogPlayed));
    auto* level = runningScreen<CornDog_Level6>();
    h().pressBack();  // nothing before the picker rests (not in the driver script)
    EXPECT_EQ(popup(), nullptr);
    ASSERT_TRUE(waitForTouch(2));
    h().wait(1.1);  // the list has run up to its first sauce
    const int before = CornDog_SauceIndex;
    tapRow(level->picker().thumbnail(1, 1));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(requestVideoItemIndex, 71);
    EXPECT_EQ(CornDog_SauceIndex, before);
    h().wait(0.6);
    tap(middleOf(cart_test::popupButton(popup(), cart_test::kOfferClose)));  // closed without a video
    ASSERT_TRUE(waitForTouch(2));
    tapRow(level->picker().thumbnail(1, 4));
    EXPECT_EQ(CornDog_SauceIndex, 4);
    ASSERT_TRUE(waitForNext(3));
    photograph("CornDog_Level6_done");
    tap(middleOf(scene()->nextButton()));
    const uint64_t pressed = SceneRunner::instance().getFrameCount();
    ASSERT_TRUE(waitForScene("CornDog_Level7", 3));
    EXPECT_NEAR(double(SceneRunner::instance().getFrameCount() - pressed) / 60, 1.4, 0.05);
    EXPECT_EQ(LevelNumber, 7);
    h().wait(kFadeSeconds);
    note("expect scene CornDog_Level7");
    photograph("CornDog_Level7");
  }

  void eat() {  // CornDog_Level7
    auto* finale = runningScreen<CornDog_Level7>();
    EXPECT_EQ(dynamic_cast<Sprite*>(named("tableSauce"))->getPictureName(), "corndog_screen5_souce4.png");
    EXPECT_EQ(dynamic_cast<Sprite*>(named("coating1")->getChildren().front())->getPictureName(),
              "screen3_stick_FlipX2.png");
    ASSERT_NE(popup(), nullptr);
    ASSERT_EQ(popup()->builtCode(), kPopupEatOrServe);
    h().wait(0.6);
    tap(middleOf(popup()->serveButton()));
    ASSERT_TRUE(waitForTouch(5));
    photograph("CornDog_Level7_served");
    const int customer = indexCharachter;
    tap(middleOf(named("plate")) + Vec2(170 * minScale(), 0));  // the plate's rim: no bite
    EXPECT_EQ(finale->biteCount(), 0);
    const Rect boxes[] = {carts::worldBox(named("coating1")), carts::worldBox(named("coating2")),
                          carts::worldBox(named("tableBottle"))};
    for (int k = 0; k < 9; ++k) {
      const Rect& box = boxes[k % 3];
      tap(Vec2(box.minX() + box.size.width * (0.2f + 0.25f * float(k / 3)), box.midY()));
    }
    EXPECT_EQ(finale->biteCount(), 9);
    EXPECT_FALSE(finale->isTouchOn());
    const uint64_t ninth = SceneRunner::instance().getFrameCount();
    auto waitSinceTheNinthBite = [this, ninth](double seconds) {
      const uint64_t until = ninth + uint64_t(seconds * 60 + 0.5), at = SceneRunner::instance().getFrameCount();
      if (until > at) h().frames(int(until - at));
    };
    waitSinceTheNinthBite(0.5);
    EXPECT_NE(finale->customer()->getCurrentAnimationName(0).find("_happy"), std::string::npos) << "the cheer";
    EXPECT_FALSE(matching(h().sounds(), "effect-play cheer.mp3").empty());
    waitSinceTheNinthBite(4.2);
    EXPECT_FALSE(scene()->nextButton()->isVisible());
    waitSinceTheNinthBite(4.3);
    EXPECT_TRUE(scene()->nextButton()->isVisible()) << "4.25 s after the ninth bite";
    ASSERT_TRUE(waitForNext(2));  // touch comes back with the eat/serve button a second later
    photograph("CornDog_Level7_eaten");
    tap(middleOf(scene()->nextButton()));
    EXPECT_EQ(indexCharachter, customer % 4 + 1);
    h().wait(0.5);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), kPopupLastScreen);
    EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
    EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
    note("# The last screen over the finale: the customer rotation has moved on, the visit is recorded.");
    note("expect scene CornDog_Level7");
    note("print global AlertIndexEx");
    note("print global indexCharachter");
    note("print setting youLeftAt");
    h().wait(1.6);
    photograph("CornDog_Level7_last_screen");
    tap(popup()->frame()->convertToWorldSpace(Vec2(294, 120)));  // the last screen's Home
    ASSERT_TRUE(waitForScene("LevelSelect", 3));
    note("expect scene LevelSelect");
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, CornDogCartEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(CornDogCartEndToEnd, FromLaunchThroughTheSevenCornDogScenesToTheLastScreen) {
  AppDelegate app;
  ASSERT_TRUE(h().start(app.application()));
  for (const char* name : kCornDogScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheCart(kCornDogCart, "CornDog_Level1"));
  EXPECT_EQ(LevelNumber, 51);
  ASSERT_NO_FATAL_FAILURE(leaveFor("CornDog_Level2"));  // the showcase offers Next when its show is over
  ASSERT_NO_FATAL_FAILURE(batter());
  ASSERT_NO_FATAL_FAILURE(leaveFor("CornDog_Level3"));
  ASSERT_NO_FATAL_FAILURE(stick());
  ASSERT_NO_FATAL_FAILURE(leaveFor("CornDog_Level4"));
  ASSERT_NO_FATAL_FAILURE(moulds());
  ASSERT_NO_FATAL_FAILURE(leaveFor("CornDog_Level5"));
  ASSERT_NO_FATAL_FAILURE(garnish());
  ASSERT_NO_FATAL_FAILURE(leaveFor("CornDog_Level6"));
  ASSERT_NO_FATAL_FAILURE(sauceDip());
  ASSERT_NO_FATAL_FAILURE(eat());
}

}  // namespace
