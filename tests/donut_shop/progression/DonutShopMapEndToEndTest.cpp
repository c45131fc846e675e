// From launch to the donut shop's map and back, played as a player would on a fresh data
// directory: the loading screen, the home screen's intro and Play, the donut cart, the map as
// a fresh install shows it, its drag, a popup opened and closed, the exit popup, the back
// button, and a won stage banked by the map that opens after it.

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "main/GameScenes.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Harness.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "screens/LevelSelect.h"
#include "screens/Splash.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"
#include "tests/support/DesignScreen.h"

using namespace platform;
using test_support::middleOf;
using test_support::runningScreen;

namespace {

class DonutShopMapEndToEnd : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    registerGameScenes();
  }

  DonutSelection* map() const { return runningScreen<DonutSelection>(); }
  AllAlert* popup() const { return map() ? dynamic_cast<AllAlert*>(map()->getChildByTag(999)) : nullptr; }

  // From launch through the home screen's intro and Play to the cart selection screen.
  void launchToTheCarts(Harness& h, AppDelegate& app) {
    ASSERT_TRUE(h.start(app.application()));
    EXPECT_EQ(h.sceneName(), "LoadingScreen");
    h.wait(3.6 + Splash::kIntroSeconds);
    ASSERT_EQ(h.sceneName(), "Splash");
    h.tap(middleOf(runningScreen<Splash>()->playSprite()));
    h.wait(1.1);
    ASSERT_EQ(h.sceneName(), "LevelSelect");
  }
  void tapTheDonutCart(Harness& h) {
    h.tap(middleOf(runningScreen<LevelSelect>()->cartButton(8)));
    EXPECT_EQ(LevelNumber, 71);
  }
};

TEST_F(DonutShopMapEndToEnd, TheDonutCartOpensAFreshMapThatLeadsBackToTheCarts) {
  Harness h;
  AppDelegate app;
  launchToTheCarts(h, app);
  tapTheDonutCart(h);
  h.wait(1.3);
  ASSERT_EQ(h.sceneName(), "DonutSelection");
  EXPECT_EQ(LevelNumber, 71);
  EXPECT_TRUE(isDonutFood);
  EXPECT_EQ(indexScene, 1);

  DonutSelection* m = map();
  shop_test::expectAFreshInstall(m);

  // The drag: nothing to the right of the start; to the left one step per move event.
  h.drag({300, 420}, {900, 420}, 0.5, 20);
  EXPECT_EQ(m->backdropLayer(4)->getPositionX(), 600);
  h.drag({900, 420}, {300, 420}, 0.5, 20);
  EXPECT_EQ(m->backdropLayer(1)->getPositionX(), 600 - 2 * 20);
  EXPECT_EQ(m->backdropLayer(2)->getPositionX(), 600 - 5 * 20);
  EXPECT_EQ(m->backdropLayer(3)->getPositionX(), 600 - 10 * 20);
  EXPECT_EQ(m->backdropLayer(4)->getPositionX(), 600 - 20 * 20);
  h.drag({300, 420}, {900, 420}, 0.5, 20);

  // Node 1 opens the start popup of 1-1; its close button, tapped twice, closes it once.
  h.tap(middleOf(m->node(1)));
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(AlertNo, 1);
  EXPECT_EQ(LevelNumber, 1);
  EXPECT_EQ(SubLevelNumber, 1);
  h.wait(0.7);
  h.tap(middleOf(popup()->closeButton()));
  h.wait(0.1);
  h.tap(middleOf(popup()->closeButton()));
  h.wait(0.5);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(AlertNo, 0);
  EXPECT_EQ(h.sceneName(), "DonutSelection");

  // The back key: the exit popup; its leave returns to the carts.
  h.pressBack();
  auto* exit = dynamic_cast<RingAlertExtra*>(m->getChildByTag(kDonutShopExitTag));
  ASSERT_NE(exit, nullptr);
  h.wait(1);
  h.tap(test_support::DesignScreen().onCard(Vec2(119, 85), exit->frame()->getContentSize()));
  ASSERT_EQ(h.sceneName(), "LevelSelect");

  // Back in the shop, the back button fades to the carts too, leaving LevelNumber and the
  // textures as they are.
  tapTheDonutCart(h);
  h.wait(1.5);  // the cart's voice, its second, and the fade
  ASSERT_EQ(h.sceneName(), "DonutSelection");
  h.tap(middleOf(map()->backButton()));
  h.wait(0.5);
  EXPECT_EQ(h.sceneName(), "LevelSelect");
  EXPECT_EQ(LevelNumber, 71);
  EXPECT_TRUE(TextureCache::instance().contains("selection_bg4_1.png"));
}

TEST_F(DonutShopMapEndToEnd, AMapOpenedAfterAWonStageBanksItAndOffersTheNextStage) {
  Harness h;
  AppDelegate app;
  launchToTheCarts(h, app);
  SettingsStore& store = h.settings();
  store.setInt("WhichLevel", 3);
  store.setInt("LevelValue2", 4);
  store.setInt("LevelValue3", 2);
  tapTheDonutCart(h);
  // What the play area leaves for the map of a won stage 3-2.
  isLevelDone = true;
  TotalLocalCoin = 40;
  LevelNumber = 3;
  SubLevelNumber = 2;
  h.wait(1.3);
  ASSERT_EQ(h.sceneName(), "DonutSelection");
  h.wait(1.3);
  EXPECT_EQ(store.getInt("TotalCoin"), 40);
  EXPECT_EQ(store.getInt("TotalDiamond"), 54);
  EXPECT_EQ(map()->coinLabel()->getString(), "40");
  EXPECT_EQ(map()->diamondLabel()->getString(), "54");
  EXPECT_EQ(store.getInt("LevelValue3"), 3);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(AlertNo, 1);
  EXPECT_EQ(LevelNumber, 3);
  EXPECT_EQ(SubLevelNumber, 3);
}

}  // namespace
