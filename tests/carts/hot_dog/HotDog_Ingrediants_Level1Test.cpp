// The hot dog showcase, played: opened by a tap on the hot dog cart, its seven ingredients'
// pop-in with the whooshes at once, the greeting, Next at its time with the menu and the back
// key idle until then, the story girl seen only on the notes board, the idle pulse over all
// seven ingredients, and Next on to the onion frying. The show's mechanics on their own are
// the frame's showcase bench (ShowcaseTest).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "carts/hot_dog/HotDog_Ingrediants_Level1.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "screens/LevelSelect.h"
#include "tests/carts/hot_dog/HotDogPlay.h"

using namespace platform;
using namespace hotdog_test;

namespace {

// Both times count in seconds from the scene's opening. The last ingredient starts at 1.2 s, so
// the show completes at 1.2 + 0.5 = 1.7 s, and Next follows at 1.7 + 1.0 = 2.7 s. The tests look
// slightly before or after these moments, never exactly on them.
constexpr double kCompletion = 1.7;    // 0.5 s after the last of the seven starts
constexpr double kNextShown = 2.7;     // the ribbons' second later

// Opens the showcase directly for every test, with the cart and level numbers that a tap on the
// cart is expected to leave. HotDog_Level2 is named as the scene it leads to, so that a tap on
// Next has somewhere to land.
class HotDogShowcase : public HotDogFixture {
 protected:
  void SetUp() override {
    startScene(&HotDog_Ingrediants_Level1::createScene, {.foodIndex = 5, .levelNumber = 11}, Size(1024, 768),
               {"HotDog_Level2"});
  }
  // Null once another scene is running, so it is of use only until Next has been followed.
  HotDog_Ingrediants_Level1* showcase() const { return dynamic_cast<HotDog_Ingrediants_Level1*>(frame()); }
};

TEST_F(HotDogShowcase, ATapOnTheHotDogCartOpensTheShowcaseWithoutARecipeNote) {
  // The run begun by SetUp gives way to one on the cart selection screen, and the real showcase is
  // registered for the tap to open.
  startRun(&LevelSelect::createScene);
  registerScene("HotDog_Ingrediants_Level1", &HotDog_Ingrediants_Level1::createScene);
  auto* carts = test_support::runningScreen<LevelSelect>();
  ASSERT_NE(carts, nullptr);
  ImageButton* hotDog = carts->cartButton(5);
  const float width = SceneRunner::instance().getVisibleSize().width, y = 600 * sy();
  // Drags the row of carts left until the hot dog cart's middle is at least 150 inside the right
  // edge: x of 874 or less on a 1024 wide screen. The position is read anew before each drag, and
  // the limit of 20 ends the loop even if the row never moves.
  for (int n = 0; n < 20 && middleOf(hotDog).x > width - 150; ++n) h().drag({width - 24, y}, {100, y}, 0.3, 10);
  h().wait(0.3);
  // The middle is read again after the wait, so the tap goes where the cart is now.
  h().tap(middleOf(hotDog));
  h().wait(1.25);
  ASSERT_EQ(h().sceneName(), "HotDog_Ingrediants_Level1");
  EXPECT_EQ(FoodIndex, 5);
  EXPECT_EQ(LevelNumber, 11);
  EXPECT_EQ(popup(), nullptr) << "no recipe note although LevelNumber is 11";
  EXPECT_FALSE(AdManage);
}

TEST_F(HotDogShowcase, SevenIngredientsPopInWithThreeWhooshesAtOnceAndTheGreetingAt1Point7) {
  const std::vector<Sprite*>& items = showcase()->showcaseItems();
  ASSERT_EQ(items.size(), 7u);
  // Design coordinates in picture order: places[0] belongs to item1, places[6] to item7.
  const std::array<Vec2, 7> places = {{{224, 507}, {147, 289}, {375, 394}, {614, 491}, {553, 262}, {876, 502}, {829, 273}}};
  for (std::size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(items[k]->getPictureName(), "hotdog_screen1_item" + std::to_string(k + 1) + ".png");
    EXPECT_EQ(items[k]->getPosition(), design(places[k].x, places[k].y));
  }
  h().frames(1);
  const std::vector<std::string> atStart = effectsPlayed(h().sounds());
  EXPECT_EQ(std::count(atStart.begin(), atStart.end(), "whoo_came.mp3"), 3);
  // 0.25 s after the last ingredient's start and 0.25 s before the greeting: all are at full size,
  // and no greeting file has played yet.
  waitUntil(1.45);
  for (Sprite* item : items) EXPECT_FLOAT_EQ(item->getScale(), minScale());
  EXPECT_TRUE(matching(h().sounds(), "hello_").empty());
  EXPECT_EQ(popup(), nullptr);
  waitUntil(kCompletion + 0.05);
  EXPECT_EQ(plays(h().sounds(), "hello_1.mp3", false), 1);
}

TEST_F(HotDogShowcase, TheMenuAndTheBackKeyWaitForNextAt2Point7) {
  MenuItemImage* next = showcase()->nextButton();
  EXPECT_EQ(next->getPosition(), design(956, 595));
  waitUntil(kNextShown - 0.1);
  EXPECT_FALSE(next->isVisible());
  EXPECT_FALSE(showcase()->menu()->isEnabled());
  // The popup is looked for without running a frame, as it is after the second press below, where
  // it is already there.
  h().pressBack();
  EXPECT_EQ(popup(), nullptr) << "the back key is idle";
  tapNode(showcase()->menuButton());
  EXPECT_FALSE(showcase()->isSideMenuOpen());

  waitUntil(kNextShown + 0.05);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(showcase()->isTouchOn());
  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupExit);
}

TEST_F(HotDogShowcase, TheStoryGirlIsDrawnOnlyWhileTheNotesBoardIsOpen) {
  SkeletonAnimation* girl = showcase()->storyGirl();
  ASSERT_NE(girl, nullptr);
  // As the board's child the girl is drawn only when the board is, while isVisible() answers for
  // her own flag alone. That is why both flags are checked.
  EXPECT_EQ(girl->getParent(), showcase()->notesBoard());
  EXPECT_EQ(girl->getLocalZOrder(), 1);
  waitUntil(1.0);
  EXPECT_TRUE(girl->isVisible()) << "walking in";
  EXPECT_FALSE(showcase()->notesBoard()->isVisible()) << "but not drawn: the board is closed";

  waitUntil(kNextShown + 0.05);
  tapNode(showcase()->notesButton());
  EXPECT_TRUE(showcase()->notesBoard()->isVisible());
  EXPECT_TRUE(girl->isVisible()) << "walking out in front of the board";
  EXPECT_FALSE(showcase()->boardDimmer()->isVisible()) << "a showcase's board does not dim";
  // An unticked row's mark is parked far above the screen; ticking brings it down to its row.
  for (int row = 0; row < 7; ++row) EXPECT_GT(showcase()->tick(row)->getPositionY(), 10000) << "no row ticked";
  waitUntil(4.8);
  EXPECT_FALSE(girl->isVisible()) << "gone after 4.77 s";
}

TEST_F(HotDogShowcase, AllSevenIngredientsPulseFromTheCompletionOnAndNextOpensTheOnionFrying) {
  const std::vector<Sprite*>& items = showcase()->showcaseItems();
  std::array<bool, 7> pulsed{};
  // At 1.7 + 1.4 = 3.1 s, just short of the first pulse at 3.2 s.
  waitUntil(kCompletion + 1.4);
  for (Sprite* item : items) EXPECT_FLOAT_EQ(item->getScale(), minScale()) << "the first pulse 1.5 s after the completion";
  // A minute at 60 frames a second, sampled every frame because a pulse is brief. A flag once set
  // stays set, so the ingredients may pulse in any order; the 1% margin keeps rounding from
  // counting as a pulse.
  for (int n = 0; n < 60 * 60; ++n) {
    h().frames(1);
    for (std::size_t k = 0; k < items.size(); ++k) pulsed[k] = pulsed[k] || items[k]->getScale() < 0.99f * minScale();
  }
  for (std::size_t k = 0; k < items.size(); ++k) EXPECT_TRUE(pulsed[k]) << "item " << k;

  tapNode(showcase()->nextButton());
  h().wait(0.5);
  // Exactly one landing: the single tap switches scene once, and the level number goes from 11 to
  // 1 on the way.
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "HotDog_Level2");
  EXPECT_EQ(landings()[0].levelNumber, 1);
}

}  // namespace
