// The funnel cake showcase, played (the cart selection screen opens it with the cart's code,
// as the cart's end-to-end test plays it): its seven ingredients over the cart's backdrop,
// keeping their pictures; nothing reacting before Next at 2.7 s; the story girl on the scene
// with the board closed; the side menu's buttons keeping their spacing in proportion on a
// wide screen; and Next on to the batter scene. The show's own mechanics are the frame's
// showcase bench.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "carts/funnel_cake/FunnelCake_Level1.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Menu.h"
#include "tests/carts/ShowcasePlay.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

constexpr double kNextShown = 2.7;  // the completion at 1.7 s, Next a second later

class FunnelCakeShowcase : public ShowcaseFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    startScene(&FunnelCake_Level1::createScene, {.foodIndex = 7, .levelNumber = 61}, GetParam(),
               {"FunnelCake_Level2"});
  }
  carts::CookingScene* showcase() const { return frame(); }
  const std::vector<Sprite*>& items() const { return showcase()->showcaseItems(); }
};

INSTANTIATE_TEST_SUITE_P(Screens, FunnelCakeShowcase, ::testing::ValuesIn(kScreens), screenName);

TEST_P(FunnelCakeShowcase, SevenIngredientsPopInOverTheCartsBackdropAndKeepTheirPictures) {
  EXPECT_EQ(showcase()->backdrop()->getPictureName(), "bg_common.png");
  const std::vector<Node*> order = showcase()->sortedChildren();
  const auto cartBackdrop = std::find_if(order.begin(), order.end(), [](Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite && sprite->getPictureName() == "funnel_cake_bg.png";
  });
  ASSERT_NE(cartBackdrop, order.end());
  EXPECT_EQ((*cartBackdrop)->getPosition(), onScreen(Vec2(512, 384)));
  EXPECT_GT(cartBackdrop - order.begin(), std::find(order.begin(), order.end(), showcase()->backdrop()) - order.begin());

  const char* pictures[] = {"funnel_item_1.png", "funnel_item_7.png", "funnel_item_3.png", "funnel_item_2.png",
                            "funnel_item_4.png", "funnel_item_5.png", "funnel_item_6.png"};
  const Vec2 spots[] = {{141, 326}, {371, 388}, {464, 254}, {563, 384}, {668, 222}, {770, 424}, {879, 264}};
  ASSERT_EQ(items().size(), 7u);
  for (std::size_t k = 0; k < items().size(); ++k) {
    EXPECT_EQ(items()[k]->getPosition(), onScreen(spots[k])) << "item " << k;
    EXPECT_EQ(items()[k]->getScale(), 0.0f);
  }
  waitUntil(1.45);
  for (std::size_t k = 0; k < items().size(); ++k) {
    EXPECT_FLOAT_EQ(items()[k]->getScale(), minScale()) << "item " << k << " is in";
    EXPECT_EQ(items()[k]->getPictureName(), pictures[k]) << "item " << k;
  }
  EXPECT_EQ(showcase()->notesButton()->isVisible(), true);
  for (int row = 0; row < 7; ++row) EXPECT_FALSE(showcase()->tick(row)->isVisible()) << "row " << row + 1;
}

TEST_P(FunnelCakeShowcase, NoButtonNorTheBackKeyWorksBefore2Point7ThenNextLeadsToTheBatter) {
  MenuItemImage* next = showcase()->nextButton();
  waitUntil(kNextShown - 0.1);
  EXPECT_FALSE(next->isVisible());
  expectNothingReactsUntilNextThenNextLeadsTo(kNextShown, "FunnelCake_Level2", 1);
}

TEST_P(FunnelCakeShowcase, TheStoryGirlGreetsOnTheSceneWithTheBoardClosed) {
  SkeletonAnimation* girl = showcase()->storyGirl();
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->getLocalZOrder(), 50);
  expectStoryGirlGreets();
}

TEST_P(FunnelCakeShowcase, TheSideMenuSlidesHomeAndSoundOutKeepingTheirSpacingInProportion) {
  waitUntil(kNextShown + 0.05);
  tapNode(showcase()->menuButton());
  h().wait(0.3);
  ASSERT_TRUE(showcase()->isSideMenuOpen());
  const float y = 695 * sy();
  EXPECT_EQ(showcase()->homeButton()->getPosition(), Vec2(68 * sx() + 110 * minScale(), y));
  EXPECT_EQ(showcase()->soundButton()->getPosition(), Vec2(68 * sx() + 220 * minScale(), y));
}

}  // namespace
