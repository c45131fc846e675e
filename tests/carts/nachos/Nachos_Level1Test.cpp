// The nachos showcase, played: opened by the nachos cart's tap, its eight ingredients' pop-in
// with the four whooshes at once, the story girl on the scene, Next at its time with nothing
// reacting before it, the idle pulse that any of the eight may take (the first one too), and
// Next on to the pan scene. The show's mechanics on their own are the frame's showcase bench.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "carts/nachos/Nachos_Level1.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "screens/LevelSelect.h"
#include "tests/carts/ShowcasePlay.h"
#include "tests/carts/StepPlay.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

constexpr double kCompletion = 1.9;  // the last item started at 1.4 s
constexpr double kNextShown = 2.9;
constexpr double kFirstPulse = 3.4;
constexpr double kPulseEvery = 1.5;

class NachosShowcase : public ShowcaseFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    startScene(&Nachos_Level1::createScene, {.foodIndex = 4, .levelNumber = 41}, GetParam(), {"Nachos_Level2"});
  }
  Nachos_Level1* showcase() const { return dynamic_cast<Nachos_Level1*>(frame()); }
  const std::vector<Sprite*>& items() const { return showcase()->showcaseItems(); }
  // The item now pulsing (below its full size once it has popped in), or -1.
  int pulsing() const {
    for (std::size_t k = 0; k < items().size(); ++k) {
      if (items()[k]->getScale() < 0.99f * minScale()) return int(k);
    }
    return -1;
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, NachosShowcase, ::testing::ValuesIn(kScreens), screenName);

TEST_P(NachosShowcase, EightIngredientsPopUpOnTheTableWithFourWhooshesAtOnce) {
  EXPECT_EQ(showcase()->backdrop()->getPictureName(), "bg_common.png");
  ASSERT_EQ(items().size(), 8u);
  const Vec2 homes[] = {{486, 249}, {623, 419}, {344, 414}, {720, 231}, {254, 215}, {863, 434}, {123, 373}, {930, 240}};
  for (std::size_t k = 0; k < items().size(); ++k) {
    EXPECT_EQ(items()[k]->getPictureName(), "nachos_screen1_itm" + std::to_string(k + 1) + ".png");
    EXPECT_EQ(items()[k]->getPosition(), onScreen(homes[k])) << "item " << k;
    EXPECT_EQ(items()[k]->getScale(), 0.0f);
  }
  // The table lies over the backdrop and under the items.
  const std::vector<Node*> order = showcase()->sortedChildren();
  const auto table = std::find_if(order.begin(), order.end(), [](Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite && sprite->getPictureName() == "nachos_screen1_table.png";
  });
  ASSERT_NE(table, order.end());
  EXPECT_EQ((*table)->getPosition(), onScreen(Vec2(512, 364)));
  EXPECT_GT(table - order.begin(), std::find(order.begin(), order.end(), showcase()->backdrop()) - order.begin());
  EXPECT_LT(table - order.begin(), std::find(order.begin(), order.end(), items()[0]) - order.begin());

  h().frames(1);
  const std::vector<std::string> atStart = effectsPlayed(h().sounds());
  EXPECT_EQ(std::count(atStart.begin(), atStart.end(), "whoo_came.mp3"), 4) << "in the first frame";
  waitUntil(1.45);
  EXPECT_LT(items()[7]->getScale(), minScale()) << "the last item is still growing";
  waitUntil(1.6);
  for (std::size_t k = 0; k < items().size(); ++k) EXPECT_FLOAT_EQ(items()[k]->getScale(), minScale()) << k;
  EXPECT_TRUE(matching(h().sounds(), "whoo_came.mp3").empty()) << "no more whooshes";
}

TEST_P(NachosShowcase, NothingReactsBeforeNextAt2Point9ThenNextLeadsToThePan) {
  MenuItemImage* next = showcase()->nextButton();
  waitUntil(kCompletion - 0.05);
  EXPECT_FALSE(next->isEnabled());
  waitUntil(kCompletion + 0.05);
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(next->isVisible());

  waitUntil(kNextShown - 0.1);
  EXPECT_FALSE(showcase()->isTouchOn());
  expectNothingReactsUntilNextThenNextLeadsTo(kNextShown, "Nachos_Level2", 41);
}

TEST_P(NachosShowcase, AnyOfTheEightPulsesEveryOneAndAHalfSecondsFromThreePointFour) {
  waitUntil(kFirstPulse - 0.05);
  EXPECT_EQ(pulsing(), -1);
  waitUntil(kFirstPulse + 0.1);
  EXPECT_NE(pulsing(), -1) << "the first pulse";

  // In the middle of each pulse (0.7 s in) one item stands at 0.9·min; the pulse is over
  // before the next starts. Over a long seeded run every item has its turn, the first too.
  std::set<int> pulsed;
  for (int n = 0; n < 60; ++n) {
    const double start = kFirstPulse + n * kPulseEvery;
    waitUntil(start + 0.7);
    const int k = pulsing();
    ASSERT_NE(k, -1) << "pulse " << n;
    EXPECT_NEAR(items()[std::size_t(k)]->getScale(), 0.9f * minScale(), 0.005f) << "at its smallest";
    pulsed.insert(k);
    waitUntil(start + 1.45);
    EXPECT_EQ(pulsing(), -1) << "pulse " << n << " is over";
  }
  EXPECT_EQ(pulsed, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_P(NachosShowcase, TheStoryGirlGreetsOnTheSceneWithTheBoardClosed) {
  expectStoryGirlGreets("hello_1.mp3");
}

// ---- opened from the cart selection screen ------------------------------------------------------

class NachosCartTap : public CartFixture {};

TEST_F(NachosCartTap, TheNachosCartOpensTheShowcaseWithItsCode) {
  startRun(&LevelSelect::createScene, Size(1024, 768), {"Nachos_Level2"});
  registerScene("Nachos_Level1", &Nachos_Level1::createScene);
  auto* carts = test_support::runningScreen<LevelSelect>();
  ASSERT_NE(carts, nullptr);
  ImageButton* nachos = carts->cartButton(4);
  const float y = 600 * sy();
  for (int n = 0; n < 20 && middleOf(nachos).x > 1024 - 150; ++n) h().drag({1000, y}, {100, y}, 0.3, 10);
  h().wait(0.3);
  h().tap(middleOf(nachos));
  EXPECT_EQ(FoodIndex, 4);
  h().wait(1.6);
  ASSERT_EQ(h().sceneName(), "Nachos_Level1");
  EXPECT_EQ(LevelNumber, 41) << "the cart's code";
  EXPECT_EQ(indexScene, 1);
}

}  // namespace
