// Every scene switch writes its globals, purges or not, and fades or not as its row says.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Harness.h"
#include "AppTestSupport.h"

namespace {

// No row uses -1 as a real level number, so it can serve as the mark.
constexpr int kKeeps = -1;  // the switch leaves LevelNumber as the cart selection wrote it

// One row of expectations: the operation to call, the name its scene is registered under, and the
// LevelNumber it must leave.
struct Switch {
  void (*operation)();
  const char* scene;
  int levelNumber;  // or kKeeps
};

// The numbers do not follow from the scene names, so take them row by row. Level5 and Level6 both
// write 4, the fourth and fifth Nachos scenes both write 43, and Pizza goes from 32 to 34 to 36.
const Switch kCartSwitches[] = {
    {&ScreenManager::onLevel1, "Level1", kKeeps},
    {&ScreenManager::onLevel2, "Level2", 1},
    {&ScreenManager::onLevel3, "Level3", 2},
    {&ScreenManager::onLevel4, "Level4", 3},
    {&ScreenManager::onLevel5, "Level5", 4},
    {&ScreenManager::onLevel6, "Level6", 4},
    {&ScreenManager::onHotDog_Level1_Ingrediants, "HotDog_Ingrediants_Level1", kKeeps},
    {&ScreenManager::onHotDog_Level2, "HotDog_Level2", 1},
    {&ScreenManager::onHotDog_Level3, "HotDog_Level3", 2},
    {&ScreenManager::onHotDog_Level4, "HotDog_Level4", 3},
    {&ScreenManager::onHotDog_Level5, "HotDog_Level5", 4},
    {&ScreenManager::onHotDog_Level6, "HotDog_Level6", 5},
    {&ScreenManager::onHotDog_Level7, "HotDog_Level7", 6},
    {&ScreenManager::onHotDog_Level8, "HotDog_Level8", 7},
    {&ScreenManager::onBurger_Level1, "Burger_Level1", kKeeps},
    {&ScreenManager::onBurger_Level2, "Burger_Level2", 21},
    {&ScreenManager::onBurger_Level3, "Burger_Level3", 22},
    {&ScreenManager::onBurger_Level4, "Burger_Level4", 23},
    {&ScreenManager::onBurger_Level5, "Burger_Level5", 24},
    {&ScreenManager::onBurger_Level6, "Burger_Level6", 25},
    {&ScreenManager::onBurger_Level7, "Burger_Level7", 26},
    {&ScreenManager::onNachosLevel1, "Nachos_Level1", kKeeps},
    {&ScreenManager::onNachosLevel2, "Nachos_Level2", 41},
    {&ScreenManager::onNachosLevel3, "Nachos_Level3", 42},
    {&ScreenManager::onNachosLevel4, "Nachos_Level4", 43},
    {&ScreenManager::onNachosLevel5, "Nachos_Level5", 43},
    {&ScreenManager::onPizza_Level1, "Pizza_Level1", kKeeps},
    {&ScreenManager::onPizza_Level2, "Pizza_Level2", 31},
    {&ScreenManager::onPizza_Level3, "Pizza_Level3", 32},
    {&ScreenManager::onPizza_Level4, "Pizza_Level4", 34},
    {&ScreenManager::onPizza_Level5, "Pizza_Level5", 36},
    {&ScreenManager::onPizza_Level6, "Pizza_Level6", 37},
    {&ScreenManager::onCornDog_Level1, "CornDog_Level1", kKeeps},
    {&ScreenManager::onCornDog_Level2, "CornDog_Level2", 1},
    {&ScreenManager::onCornDog_Level3, "CornDog_Level3", 2},
    {&ScreenManager::onCornDog_Level4, "CornDog_Level4", 3},
    {&ScreenManager::onCornDog_Level5, "CornDog_Level5", 4},
    {&ScreenManager::onCornDog_Level6, "CornDog_Level6", 6},
    {&ScreenManager::onCornDog_Level7, "CornDog_Level7", 7},
    {&ScreenManager::onFunnelCake_Level1, "FunnelCake_Level1", kKeeps},
    {&ScreenManager::onFunnelCake_Level2, "FunnelCake_Level2", 1},
    {&ScreenManager::onFunnelCake_Level3, "FunnelCake_Level3", 2},
    {&ScreenManager::onFunnelCake_Level4, "FunnelCake_Level4", 3},
    {&ScreenManager::onFunnelCake_Level5, "FunnelCake_Level5", 4},
    {&ScreenManager::onDonutSelection, "DonutSelection", kKeeps},
};

class ScreenSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    // The list is shared by the whole process and would otherwise still hold creations from an
    // earlier test.
    standInCreations().clear();
    for (const Switch& s : kCartSwitches) registerStandIn(s.scene);
    registerStandIn("Splash");
    registerStandIn("LevelSelect");
    ASSERT_TRUE(h_.start(platform::createEmptyScene));
  }
  void TearDown() override {
    clearSceneRegistry();
    resetGlobals();
  }

  // A texture nothing uses (after the frame that drains the pool): a purge drops it.
  void cacheAnUnusedTexture() {
    platform::TextureCache::instance().get("unused-probe.png");
    h_.frames(1);
  }
  // An empty cache proves a purge only if the probe was the one texture in it, which is why the
  // tests clear the cache before adding the probe.
  static bool unusedTextureWasPurged() { return platform::TextureCache::instance().size() == 0; }

  // Frames until the fade is over (0 when there is none).
  int framesOfFade() {
    int frames = 0;
    // The limit of 600 frames, 10 s at the 60 frames a second used here, keeps a fade that never
    // ends from hanging the test; the count then fails the comparison.
    while (platform::SceneRunner::instance().isFading() && frames < 600) {
      h_.frames(1);
      ++frames;
    }
    return frames;
  }

  platform::Harness h_;
};

TEST_F(ScreenSwitch, EveryCartSwitchWritesItsRecipeNoteAndFades) {
  for (const Switch& s : kCartSwitches) {
    SCOPED_TRACE(s.scene);
    h_.frames(1);
    platform::TextureCache::instance().clear();
    cacheAnUnusedTexture();
    // No row writes 99, so a switch that should set the number cannot pass by leaving it alone,
    // and a row marked kKeeps must still show it afterwards.
    LevelNumber = 99;  // a cart code
    indexScene = 0;
    standInCreations().clear();

    s.operation();

    // Burger_Level2 must end with 21, for example, while Level1 keeps the 99 set above.
    const int expected = s.levelNumber == kKeeps ? 99 : s.levelNumber;
    EXPECT_TRUE(unusedTextureWasPurged());
    EXPECT_EQ(indexScene, 1);
    EXPECT_EQ(LevelNumber, expected);
    ASSERT_EQ(standInCreations().size(), 1u);
    // Checks the order inside the switch: the globals have to be written before the scene is
    // created, because a scene may read them while it is being built. Writing them afterwards
    // would pass the checks above and fail here.
    EXPECT_EQ(standInCreations()[0].levelNumber, expected);  // the scene's creation sees it
    EXPECT_EQ(standInCreations()[0].indexScene, 1);
    EXPECT_EQ(h_.sceneName(), s.scene);
    // A fade of 0.25 s at 60 frames a second takes 15 frames. The scene's name is already the new
    // one while the fade is still running.
    EXPECT_EQ(framesOfFade(), 15);  // 0.25 s
  }
}

// Both globals start away from the expected result where it matters: indexScene goes from 1 to 0,
// and LevelNumber must keep its 24.
TEST_F(ScreenSwitch, HomeScreenSwitchSetsIndexZeroPurgesNothingAndFades) {
  platform::TextureCache::instance().clear();
  cacheAnUnusedTexture();
  LevelNumber = 24;
  indexScene = 1;
  ScreenManager::onSplash();
  EXPECT_FALSE(unusedTextureWasPurged());
  EXPECT_EQ(indexScene, 0);
  EXPECT_EQ(LevelNumber, 24);
  EXPECT_EQ(h_.sceneName(), "Splash");
  EXPECT_EQ(framesOfFade(), 15);
}

TEST_F(ScreenSwitch, CartSelectionSwitchSetsLevelZeroPurgesAndShowsAtOnce) {
  platform::TextureCache::instance().clear();
  cacheAnUnusedTexture();
  LevelNumber = 24;
  indexScene = 0;
  ScreenManager::onLevelSelect();
  EXPECT_TRUE(unusedTextureWasPurged());
  EXPECT_EQ(indexScene, 1);
  ASSERT_EQ(standInCreations().size(), 1u);
  EXPECT_EQ(standInCreations()[0].levelNumber, 0);
  EXPECT_EQ(h_.sceneName(), "LevelSelect");
  EXPECT_EQ(framesOfFade(), 0);
}

// The caller hands over a finished scene, so the registry plays no part, and indexScene keeps the
// value it was reset to.
TEST_F(ScreenSwitch, GoToSceneReplacesWithoutATransition) {
  ScreenManager::goToScene(platform::Scene::createWithLayer(StandInLayer::create("Rebuilt")));
  EXPECT_EQ(h_.sceneName(), "Rebuilt");
  EXPECT_EQ(framesOfFade(), 0);
  EXPECT_EQ(indexScene, 0);
}

// With an empty registry a switch must do nothing at all, so it has to find out that the scene is
// missing before it purges textures or writes a global. One probe serves all three calls, since
// none of them may drop it.
TEST_F(ScreenSwitch, ASceneNotInThisBuildIsNotReachable) {
  clearSceneRegistry();
  platform::TextureCache::instance().clear();
  cacheAnUnusedTexture();
  // 11 differs from what the cart switch (1) and the cart selection (0) would write, so a write
  // made too early shows.
  LevelNumber = 11;
  const std::string before = h_.sceneName();
  for (auto operation : {&ScreenManager::onHotDog_Level2, &ScreenManager::onSplash, &ScreenManager::onLevelSelect}) {
    operation();
    EXPECT_EQ(h_.sceneName(), before);
    EXPECT_FALSE(platform::SceneRunner::instance().isFading());
    EXPECT_FALSE(unusedTextureWasPurged());
    EXPECT_EQ(LevelNumber, 11);
    EXPECT_EQ(indexScene, 0);
  }
}

}  // namespace
