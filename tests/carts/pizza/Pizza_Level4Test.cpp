// The pizza toppings and oven scene, played: the page buttons rising with their clicks, the
// picker sliding in (taps on the pizza place nothing before it rests), the video locks of
// the fruit, meat and vegetable pages, five toppings and the tap that shows Next; then the
// oven: the door, the pizza in, the knob's countdown, the beep, the knob back, the pizza
// out, and the second Next that saves the dish picture, shows it and opens the loading
// popup. Replay before the oven rebuilds the scene; in the oven phase it is not offered.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "carts/pizza/Pizza_Level4.h"
#include "platform/draw/Label.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/frame/VideoOfferSupport.h"
#include "tests/carts/pizza/PizzaPlay.h"

using namespace platform;
using namespace cart_test;
using namespace pizza_test;

namespace {

constexpr double kNoteCloses = 6.25;

class ToppingsPlay : public PizzaFixture {
 protected:
  void start(Size screen) {
    // LevelNumber as the switch to the toppings scene leaves it.
    startScene(&Pizza_Level4::createScene, {.foodIndex = 1, .levelNumber = 34}, screen,
               {"Pizza_Level5", "Pizza_Level4"});
  }
  Pizza_Level4* scene() const { return dynamic_cast<Pizza_Level4*>(frame()); }
  const carts::VideoItemPicker& picker() const { return scene()->picker(); }
  Vec2 onPizza(float dx = 0, float dy = 0) const { return design(512, 260) + Vec2(dx, dy) * minScale(); }
  // Page 1 opened and the picker resting in its place.
  void openFruitPage() {
    waitUntil(kNoteCloses + 3.5);
    ASSERT_TRUE(scene()->isTouchOn());
    tapNode(picker().categoryButton(1));
    h().wait(0.55);
  }
  // The five toppings at spots around the pizza's middle, then the tap that shows Next.
  void topThePizza() {
    openFruitPage();
    for (int k = 0; k < 6; ++k) h().tap(onPizza(float(k % 3 - 1) * 60, float(k / 3) * 60 - 30));
  }
  MenuItemImage* secondNext() const { return node<MenuItemImage>("secondNext"); }
  // Next pressed, the oven's recipe note closed.
  void toTheOven() {
    topThePizza();
    ASSERT_TRUE(scene()->nextButton()->isVisible());
    tapNode(scene()->nextButton());
    h().wait(0.25 + kNoteCloses);
    ASSERT_TRUE(waitForTouch());
  }
  void drag(Node* node, Vec2 to) { path({middleOf(node), to}); }
  // The oven played to the step given (0 door shut ... 4 knob back), touch on.
  void ovenTo(int step) {
    if (step >= 1) tapNode(node("closedDoor"));
    if (step >= 2) {
      ASSERT_TRUE(waitForTouch());
      drag(node("rawPizza"), design(515, 195));
      h().wait(1.05);
      ASSERT_TRUE(waitForTouch());
    }
    if (step >= 3) {
      tapNode(node("knob"));
      h().wait(7.85);
      ASSERT_TRUE(waitForTouch());
    }
    if (step >= 4) {
      tapNode(node("knob"));
      h().wait(0.25);
      ASSERT_TRUE(waitForTouch());
    }
    ASSERT_EQ(scene()->ovenStep(), step);
  }
};

using ToppingsScene = OnEachScreen<ToppingsPlay>;
using ToppingsSceneEdges = OnTheDesignScreen<ToppingsPlay>;

TEST_P(ToppingsScene, ToppingsTheOvenAndTheDishPictureThenTheLoadingPopupToTheCuttingScene) {
  EXPECT_TRUE(AdManage);
  EXPECT_TRUE(matching(h().hostCalls(), "loadAdmob").empty());
  EXPECT_TRUE(matching(h().hostCalls(), "loadChartboost").empty());
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(1, SelectedLanguage, 34)), nullptr);
  EXPECT_FALSE(scene()->nextButton()->isVisible());

  // The page buttons rise with three clicks 0.5 s apart; taps on the pizza from 3.5 s on.
  waitUntil(kNoteCloses + 1.9);
  h().sounds();
  waitUntil(kNoteCloses + 3.1);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "playSound.mp3"), 3);
  EXPECT_EQ(picker().categoryButton(3)->getPosition(), design(68, 105));
  EXPECT_FALSE(scene()->isTouchOn());
  waitUntil(kNoteCloses + 3.5);
  EXPECT_TRUE(scene()->isTouchOn());

  tapNode(picker().categoryButton(1));
  h().tap(onPizza());
  EXPECT_EQ(scene()->toppingCount(), 0) << "the picker is still sliding in";
  h().wait(0.5);
  EXPECT_EQ(picker().panel()->getPosition(), design(960, 260));
  for (int k = 0; k < 5; ++k) h().tap(onPizza(float(k) * 40 - 80, 20));
  ASSERT_EQ(scene()->toppingCount(), 5);
  EXPECT_FALSE(scene()->nextButton()->isVisible()) << "five toppings do not show Next by themselves";
  Node* raw = node("rawPizza");
  Node* baked = node("bakedPizza");
  // Item 2 of the fruit page, the first choice of every page, on both pizzas at one point.
  Sprite* firstRaw = pictureNode(raw, "pizza_fruit_item2.png");
  Sprite* firstBaked = pictureNode(baked, "pizza_fruit_bake_item2.png");
  ASSERT_NE(firstRaw, nullptr);
  ASSERT_NE(firstBaked, nullptr);
  EXPECT_EQ(firstRaw->getPosition(), firstBaked->getPosition());
  const Vec2 toppingAt = firstRaw->getPosition();
  h().tap(onPizza(0, -60));
  EXPECT_TRUE(scene()->nextButton()->isVisible());
  EXPECT_EQ(scene()->toppingCount(), 6);

  // The oven.
  tapNode(scene()->nextButton());
  h().wait(0.25);
  EXPECT_FALSE(scene()->backdrop()->isVisible());
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  EXPECT_EQ(LevelNumber, 35);
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(1, SelectedLanguage, 35)), nullptr);
  h().wait(kNoteCloses);
  ASSERT_TRUE(waitForTouch());
  EXPECT_TRUE(node("tapHand")->isVisible());
  ASSERT_NO_FATAL_FAILURE(ovenTo(2));
  h().sounds();
  tapNode(node("knob"));
  EXPECT_EQ(node<Label>("temperature")->getString(), "100 C");
  EXPECT_EQ(node<Label>("countdown")->getString(), " 8");
  h().wait(7.85);
  const std::vector<std::string> played = effectsPlayed(h().sounds());
  EXPECT_EQ(count(played, "Tick.mp3"), 7) << "one a second";
  EXPECT_EQ(count(played, "beep.mp3"), 1);
  EXPECT_TRUE(baked->isVisible());
  EXPECT_FALSE(raw->isVisible());
  h().wait(0.2);
  EXPECT_EQ(node<Label>("countdown")->getString(), " 0");
  ASSERT_TRUE(waitForTouch());
  tapNode(node("knob"));
  h().wait(0.25);
  ASSERT_TRUE(waitForTouch());
  drag(baked, design(517, 620));
  h().wait(1.05);
  EXPECT_TRUE(secondNext()->isEnabled());
  EXPECT_FALSE(secondNext()->isVisible());
  EXPECT_EQ(particlesOf(node("ovenBackdrop"), "ribbon_fall.plist"), 1) << "the ribbons on the oven";
  h().wait(1);
  ASSERT_TRUE(secondNext()->isVisible());

  // The second Next: the loading popup and the picture, in the same frame.
  const std::string file = *writablePath("GeneratedRenderTexture.png");
  EXPECT_FALSE(fileExists(file));
  tapNode(secondNext());
  EXPECT_EQ(loadingScreenTag, 35);
  EXPECT_EQ(AlertIndexEx, kPopupLoading);
  EXPECT_NE(scene()->getChildByTag(101), nullptr);
  ASSERT_TRUE(fileExists(file));
  const std::vector<uint8_t> bytes = readFileBytes(file);
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[25], 6) << "RGBA";
  const std::optional<Image> picture = Image::decodeFile(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, int(400 * minScale()));
  EXPECT_EQ(picture->height, int(400 * minScale()));
  // The topping where its raw twin was tapped, upright: at its local point times min.
  const Color4B pizzaColour = picture->pixel(5, 5);
  const Color4B toppingColour = picture->pixel(int(toppingAt.x * minScale()), picture->height - 1 - int(toppingAt.y * minScale()));
  EXPECT_EQ(pizzaColour.a, 255);
  EXPECT_FALSE(toppingColour.r == pizzaColour.r && toppingColour.g == pizzaColour.g && toppingColour.b == pizzaColour.b);
  // The sprite at (700, 555) shows the picture just saved.
  Sprite* shown = sprite("dishPicture");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getPosition(), design(700, 555));
  EXPECT_EQ(shown->getTexture(), scene()->captureTexture()->getTexture());
  EXPECT_EQ(scene()->captureTexture()->pixel(int(toppingAt.x * minScale()), picture->height - 1 - int(toppingAt.y * minScale())),
            picture->pixel(int(toppingAt.x * minScale()), picture->height - 1 - int(toppingAt.y * minScale())));
  EXPECT_FALSE(baked->isVisible());

  h().wait(6);
  ASSERT_FALSE(landings().empty()) << "the loading popup opens the cutting scene";
  EXPECT_EQ(landings().back().scene, "Pizza_Level5");
  EXPECT_EQ(landings().back().levelNumber, 36);
}

INSTANTIATE_TEST_SUITE_P(Screens, ToppingsScene, ::testing::ValuesIn(kScreens), screenName);

// ---- the thumbnails -----------------------------------------------------------------------------

struct ThumbnailCase {
  const char* name;
  int page;
  int k;            // the thumbnail tapped
  int item;         // its rewarded-video item (0: none)
  bool unlocked;    // the item's key already true
  bool chosen;      // the tap chooses it; otherwise the offer opens
};
void PrintTo(const ThumbnailCase& c, std::ostream* out) { *out << c.name; }

class ThumbnailTap : public ToppingsPlay, public ::testing::WithParamInterface<ThumbnailCase> {
 protected:
  void setGlobals() override {}
  void SetUp() override {
    start(Size(1024, 768));
    if (GetParam().unlocked) h().settings().setBool("V4VC_PlayVideo" + std::to_string(GetParam().item), true);
  }
};

TEST_P(ThumbnailTap, ALockedItemOpensTheOfferAndKeepsTheSelection) {
  const ThumbnailCase& c = GetParam();
  waitUntil(kNoteCloses + 3.5);
  tapNode(picker().categoryButton(c.page));
  h().wait(0.6);
  ImageButton* thumbnail = picker().thumbnail(c.page, c.k);
  ASSERT_NE(thumbnail, nullptr);
  ASSERT_TRUE(thumbnail->isVisible());
  // The lower thumbnails are reached by scrolling the list up, as a player would.
  const Vec2 panel = middleOf(picker().panel());
  for (int n = 0; n < 4 && middleOf(thumbnail).y < design(0, 120).y; ++n) {
    h().drag(panel - Vec2(0, 200 * minScale()), panel + Vec2(0, 200 * minScale()), 0.4, 12);
    h().wait(0.5);
  }
  requestVideoItemIndex = 0;
  tapNode(thumbnail);
  h().frames(1);
  if (c.chosen) {
    EXPECT_EQ(scene()->selectedItem(c.page), c.k);
    EXPECT_GT(thumbnail->getNumberOfRunningActions(), 0u) << "the chosen one pulses";
    EXPECT_EQ(scene()->getChildByTag(555), nullptr);
    EXPECT_TRUE(handPointsAt(node("plate")->getPosition() + Vec2(-100, 180) * minScale()));
  } else {
    EXPECT_EQ(scene()->selectedItem(c.page), 2) << "the selection stays";
    EXPECT_EQ(requestVideoItemIndex, c.item);
    EXPECT_NE(scene()->getChildByTag(555), nullptr) << "the video offer";
    EXPECT_FALSE(scene()->isTouchOn());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Thumbnails, ThumbnailTap,
    ::testing::Values(ThumbnailCase{"LockedFruit1", 1, 1, 96, false, false},
                      ThumbnailCase{"LockedFruit7", 1, 7, 99, false, false},
                      ThumbnailCase{"UnlockedFruit3", 1, 3, 97, true, true},
                      ThumbnailCase{"FreeFruit4", 1, 4, 0, false, true},
                      ThumbnailCase{"LockedMeat9", 2, 9, 104, false, false},
                      ThumbnailCase{"FreeMeat10", 2, 10, 0, false, true},
                      ThumbnailCase{"LockedVegetable1", 3, 1, 105, false, false},
                      ThumbnailCase{"UnlockedVegetable5", 3, 5, 107, true, true}),
    [](const ::testing::TestParamInfo<ThumbnailCase>& info) { return info.param.name; });

TEST_F(ToppingsSceneEdges, AfterTheVideoTheLockGoesWithinAFrameAndStaysGoneInALaterVisit) {
  HostEntryPointsInstalled entryPoints;
  openFruitPage();
  tapNode(picker().thumbnail(1, 5));
  ASSERT_EQ(requestVideoItemIndex, 98);
  hostFinishesVideo();
  h().frames(1);
  EXPECT_FALSE(picker().lockOf(98)->isVisible());
  EXPECT_EQ(scene()->getChildByTag(555), nullptr) << "the offer is removed";
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_EQ(scene()->selectedItem(1), 2) << "the tap must be repeated";

  // Replay builds the scene anew: no toppings, the item still unlocked.
  registerScene("Pizza_Level4", &Pizza_Level4::createScene);
  h().tap(onPizza());
  ASSERT_EQ(scene()->toppingCount(), 1);
  tapNode(scene()->menuButton());
  h().wait(0.25);
  MenuItemImage* replay = node<MenuItemImage>("replay");
  ASSERT_TRUE(replay->isVisible());
  tapNode(replay);
  h().wait(0.3);
  ASSERT_NE(scene(), nullptr);
  EXPECT_EQ(scene()->toppingCount(), 0);
  EXPECT_EQ(LevelNumber, 34);
  EXPECT_FALSE(picker().lockOf(98)->isVisible()) << "hidden as the page is built";
  EXPECT_TRUE(picker().lockOf(96)->isVisible());
}

// ---- the oven -----------------------------------------------------------------------------------

struct OvenCase {
  const char* name;
  int step;             // the oven played to this step
  const char* tapped;   // then this node tapped
  bool dragsIntoOven;   // or dragged into the oven
  int stepAfter;
};
void PrintTo(const OvenCase& c, std::ostream* out) { *out << c.name; }

class OvenTap : public ToppingsPlay, public ::testing::WithParamInterface<OvenCase> {
 protected:
  void SetUp() override { start(Size(1024, 768)); }
};

TEST_P(OvenTap, EachStepTakesOnlyItsOwnTapOrDrag) {
  const OvenCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(toTheOven());
  ASSERT_NO_FATAL_FAILURE(ovenTo(c.step));
  if (c.dragsIntoOven) {
    drag(node(c.tapped), design(515, 195));
  } else {
    tapNode(node(c.tapped));
  }
  h().wait(1.1);
  EXPECT_EQ(scene()->ovenStep(), c.stepAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OvenTap,
    ::testing::Values(OvenCase{"TheKnobBeforeThePizzaIsInDoesNothing", 1, "knob", false, 1},
                      OvenCase{"TheDoorOpensOnce", 1, "openDoor", false, 1},
                      OvenCase{"TheRawPizzaGoesIn", 1, "rawPizza", true, 2},
                      OvenCase{"TheRawPizzaInTheOvenCannotBeTakenAgain", 2, "rawPizza", true, 2},
                      OvenCase{"TheKnobAtTheBeepTurnsBack", 3, "knob", false, 4},
                      OvenCase{"TheBakedPizzaCannotGoBackIntoTheOven", 4, "bakedPizza", true, 4}),
    [](const ::testing::TestParamInfo<OvenCase>& info) { return info.param.name; });

TEST_F(ToppingsSceneEdges, ARawPizzaLetGoShortGoesBackToTheTrayAndTheOvenOffersNoReplay) {
  ASSERT_NO_FATAL_FAILURE(toTheOven());
  ASSERT_NO_FATAL_FAILURE(ovenTo(1));
  h().sounds();
  path({middleOf(node("rawPizza")), design(800, 500)});
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.6);
  EXPECT_EQ(node("rawPizza")->getPosition(), design(517, 620));
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_EQ(scene()->ovenStep(), 1);

  tapNode(scene()->menuButton());
  h().wait(0.25);
  EXPECT_TRUE(scene()->homeButton()->isVisible());
  EXPECT_FALSE(node<MenuItemImage>("replay")->isVisible()) << "no Replay in the oven";
}

TEST_F(ToppingsSceneEdges, DuringBakingTouchAndTheMenuAreOffUntilTheBeep) {
  ASSERT_NO_FATAL_FAILURE(toTheOven());
  ASSERT_NO_FATAL_FAILURE(ovenTo(2));
  tapNode(node("knob"));
  h().wait(4.1);
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_FALSE(scene()->menu()->isEnabled());
  tapNode(node("knob"));
  EXPECT_EQ(scene()->ovenStep(), 2);
  h().wait(3.7);
  EXPECT_EQ(scene()->ovenStep(), 3) << "the beep";
  EXPECT_TRUE(scene()->isTouchOn());
}

}  // namespace
