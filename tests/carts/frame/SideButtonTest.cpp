// A further side-menu button offered only while a condition of its scene holds: while it
// holds the button slides out to its slot with Home and Sound and is enabled with them; while
// it does not, the side menu leaves it hidden and disabled at the Menu button.

#include <gtest/gtest.h>

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

const carts::SceneParameters kParameters = {.backdrop = "bench_bg.png"};

// The replay button is offered while the backdrop shows.
class ReplayBench : public carts::CookingScene {
  CART_SCENE(ReplayBench)
  MenuItemImage* replay = nullptr;

 protected:
  void addMenuItem() override {
    CookingScene::addMenuItem();
    replay = addSideButton("BT_Replay.png", [](Ref*) {}, [this] { return backdrop()->isVisible(); });
  }
};
ReplayBench::ReplayBench() : CookingScene(kParameters) {}

class SideButton : public CartFixture {
 protected:
  void SetUp() override {
    startRun(&ReplayBench::createScene, Size(1280, 720));
    waitUntil(6.35);  // the recipe note has closed
    ASSERT_TRUE(frame()->isTouchOn());
  }
  ReplayBench* bench() const { return dynamic_cast<ReplayBench*>(frame()); }
  void tapMenu() {
    tapNode(bench()->menuButton());
    h().wait(0.25);
  }
};

TEST_F(SideButton, SlidesOutOnlyWhileItsConditionHolds) {
  MenuItemImage* replay = bench()->replay;
  tapMenu();
  EXPECT_TRUE(replay->isVisible());
  EXPECT_EQ(replay->getPosition(), onScreen(Vec2(398, 695))) << "slot 3, after Home and Sound";
  EXPECT_TRUE(replay->isEnabled());
  tapMenu();
  EXPECT_FALSE(replay->isVisible());
  EXPECT_EQ(replay->getPosition(), onScreen(Vec2(68, 695)));

  bench()->backdrop()->setVisible(false);
  tapMenu();
  EXPECT_TRUE(bench()->homeButton()->isVisible());
  EXPECT_TRUE(bench()->soundButton()->isEnabled());
  EXPECT_FALSE(replay->isVisible()) << "not offered";
  EXPECT_FALSE(replay->isEnabled());
  EXPECT_EQ(replay->getPosition(), onScreen(Vec2(68, 695)));
  tapMenu();
  EXPECT_FALSE(replay->isVisible());
  EXPECT_FALSE(bench()->homeButton()->isVisible());
}

}  // namespace
