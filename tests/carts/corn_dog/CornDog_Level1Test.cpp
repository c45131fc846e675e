// The corn dog showcase, played: opened by a tap on the corn dog cart without a recipe note
// or an interstitial, its seven ingredients' pop-in, the menu and the back key idle until
// Next shows at 2.7 s with a firework above the scene, the first idle pulse at 3.2 s, the
// cart's side menu, and Next on to the batter. The show's mechanics on their own are the
// frame's showcase bench (ShowcaseTest).

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "carts/corn_dog/CornDog_Level1.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "screens/LevelSelect.h"
#include "tests/carts/corn_dog/CornDogPlay.h"

using namespace platform;
using namespace cart_test;
using namespace corndog_test;

namespace {

constexpr double kCompletion = 1.7;  // 0.5 s after the last of the seven starts
constexpr double kNextShown = 2.7;   // the ribbons' second later
constexpr double kFirstPulse = 3.2;  // 1.5 s after the completion

class ShowcasePlay : public CornDogFixture {
 protected:
  void start(Size screen) {
    // As the cart selection's tap leaves them: the corn dog cart, its code as the note number.
    startScene(&CornDog_Level1::createScene, {.foodIndex = kCornDogCart, .levelNumber = 51}, screen,
               {"CornDog_Level2"});
  }
  const std::vector<Sprite*>& items() const { return frame()->showcaseItems(); }
  // The firework particles on Next, drawn above the whole scene.
  static int fireworksOn(const Node* next) {
    int n = 0;
    for (const Node* child : next->getChildren()) {
      auto* system = dynamic_cast<const ParticleSystem*>(child);
      if (system && system->getFileName().rfind("fW_", 0) == 0 && system->getGlobalZOrder() == 1) ++n;
    }
    return n;
  }
};

using CornDogShowcase = OnEachScreen<ShowcasePlay>;

TEST_P(CornDogShowcase, ATapOnTheCornDogCartOpensItWithoutARecipeNoteOrAnInterstitial) {
  startRun(&LevelSelect::createScene, GetParam());
  registerScene("CornDog_Level1", &CornDog_Level1::createScene);
  auto* carts = test_support::runningScreen<LevelSelect>();
  ASSERT_NE(carts, nullptr);
  ImageButton* cornDog = carts->cartButton(kCornDogCart);
  const float width = GetParam().width, y = 600 * sy();
  for (int n = 0; n < 30 && middleOf(cornDog).x > width - 150; ++n) h().drag({width - 24, y}, {100, y}, 0.3, 10);
  h().wait(0.3);
  h().hostCalls();
  h().tap(middleOf(cornDog));
  h().wait(1.25);
  ASSERT_EQ(h().sceneName(), "CornDog_Level1");
  EXPECT_EQ(FoodIndex, kCornDogCart);
  EXPECT_EQ(LevelNumber, 51);
  EXPECT_EQ(popup(), nullptr) << "no recipe note although LevelNumber is 51";
  EXPECT_FALSE(AdManage);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(matching(calls, "showAd").size(), 1u);
  EXPECT_TRUE(matching(calls, "loadAdmob").empty());
  EXPECT_TRUE(matching(calls, "loadChartboost").empty());
}

TEST_P(CornDogShowcase, SevenIngredientsPopOntoTheTableAndKeepTheirPictures) {
  const std::array<Vec2, 7> places = {{{131, 430}, {259, 223}, {394, 426}, {488, 222}, {620, 449}, {686, 238}, {866, 390}}};
  const std::array<const char*, 7> pictures = {"cornflour", "egg", "sugar", "oil", "milk", "salt_shadow", "flour"};
  ASSERT_EQ(items().size(), 7u);
  EXPECT_EQ(frame()->backdrop()->getPictureName(), "bg_common.png");
  EXPECT_NE(picture("corndog_screen1_table.png"), nullptr);
  for (std::size_t k = 0; k < items().size(); ++k) {
    EXPECT_EQ(items()[k]->getPosition(), design(places[k].x, places[k].y)) << k;
    EXPECT_FLOAT_EQ(items()[k]->getScale(), 0) << "unseen before its pop-in";
  }
  h().frames(1);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "whoo_came.mp3"), 3) << "items 1, 3 and 5 sound at once";
  waitUntil(1.45);
  for (std::size_t k = 0; k < items().size(); ++k) {
    EXPECT_FLOAT_EQ(items()[k]->getScale(), minScale()) << k;
    EXPECT_EQ(items()[k]->getPictureName(), std::string("corndog_screen1_") + pictures[k] + ".png") << k;
  }
  EXPECT_EQ(frame()->storyGirl()->getParent(), frame()) << "the story girl walks in the scene";
  for (int row = 0; row < 7; ++row) {
    EXPECT_FALSE(frame()->tick(row)->isVisible()) << "the showcase ticks no row";
    EXPECT_EQ(frame()->tick(row)->getPositionX(), 98);
  }
}

TEST_P(CornDogShowcase, NothingAnswersBeforeNextShowsAt2Point7WithAFireworkAboveTheScene) {
  MenuItemImage* next = frame()->nextButton();
  waitUntil(kCompletion + 0.05);
  EXPECT_TRUE(next->isEnabled()) << "the completion has begun";
  h().tap(middleOf(next));
  tapNode(frame()->menuButton());
  h().pressBack();
  EXPECT_EQ(popup(), nullptr) << "the back key is idle";
  EXPECT_FALSE(frame()->isSideMenuOpen());
  waitUntil(kNextShown - 1.0 / 60);
  EXPECT_FALSE(next->isVisible());
  EXPECT_EQ(fireworksOn(next), 0);
  EXPECT_TRUE(landings().empty());
  h().sounds();
  waitUntil(kNextShown);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(fireworksOn(next), 1);
  EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 1);

  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupExit);
}

TEST_P(CornDogShowcase, TheFirstPulseComesAt3Point2AndTheSideMenuKeepsItsProportions) {
  auto pulsing = [this] {
    for (Sprite* item : items()) {
      if (item->getNumberOfRunningActions() > 0) return true;
    }
    return false;
  };
  waitUntil(kFirstPulse - 1.0 / 60);
  EXPECT_FALSE(pulsing());
  waitUntil(kFirstPulse + 0.1);
  EXPECT_TRUE(pulsing());
  expectCartSideMenu();
}

TEST_P(CornDogShowcase, NextOpensTheBatterWithItsRecipeNote) {
  waitUntil(kNextShown);
  tapNode(frame()->nextButton());
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "CornDog_Level2");
  EXPECT_EQ(landings()[0].levelNumber, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, CornDogShowcase, ::testing::ValuesIn(kScreens), screenName);

}  // namespace
