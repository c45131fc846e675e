/*
 * Switches between the game's screens by class name. Each operation first checks that the target
 * is registered, then updates the globals indexScene and, where needed, LevelNumber, and only then
 * creates the scene and hands it to the scene runner. That order lets a scene read the new values
 * while it is being built. The cart operations differ only in the class name and number they pass
 * to toCartScene.
 */
#include "app/ScreenManager.h"

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Texture.h"
#include "platform/log/Log.h"

namespace {
constexpr int kKeep = -1;  // a cart's first scene keeps the cart code in LevelNumber

// A scene class that is not in this build cannot be switched to: one log line, no change.
bool reachable(const char* sceneClass) {
  // Checked before any global is written or texture purged, which is what leaves the game
  // unchanged when the target is absent.
  if (isSceneRegistered(sceneClass)) return true;
  FC_WARN("ScreenManager: %s is not in this build", sceneClass);
  return false;
}

void purgeUnusedTextures() { platform::TextureCache::instance().removeUnusedTextures(); }

// Takes the null that createSceneNamed returns on failure and ignores it, so the running scene
// stays.
void fadeTo(platform::Scene* scene) {
  if (scene) platform::SceneRunner::instance().replaceScene(scene, ScreenManager::kFadeSeconds);
}
}  // namespace

// Passes no duration, unlike fadeTo. A null scene is ignored here too.
void ScreenManager::goToScene(platform::Scene* scene) {
  if (scene) platform::SceneRunner::instance().replaceScene(scene);
}

// LevelNumber is left as it was; only indexScene is reset.
void ScreenManager::onSplash() {
  if (!reachable("Splash")) return;
  indexScene = 0;
  fadeTo(createSceneNamed("Splash"));
}

void ScreenManager::onLevelSelect() {
  if (!reachable("LevelSelect")) return;
  indexScene = 1;
  // Clears the cart code or step number left by the previous cart before the selection scene is
  // created.
  LevelNumber = 0;
  purgeUnusedTextures();
  goToScene(createSceneNamed("LevelSelect"));
}

// The shared path of the cart scenes and the donut shop. The purge comes before the creation, so
// it cannot drop a texture that the new scene has just loaded and not yet put to use.
void ScreenManager::toCartScene(const char* sceneClass, int levelNumber) {
  if (!reachable(sceneClass)) return;
  purgeUnusedTextures();
  indexScene = 1;
  // kKeep skips the write, so the cart code survives into the first scene; the other numbers
  // passed here are all 1 or higher.
  if (levelNumber != kKeep) LevelNumber = levelNumber;
  fadeTo(createSceneNamed(sceneClass));
}

// Each switch: the target scene class and the recipe note it opens with.

void ScreenManager::onLevel1() { toCartScene("Level1", kKeep); }
void ScreenManager::onLevel2() { toCartScene("Level2", 1); }
void ScreenManager::onLevel3() { toCartScene("Level3", 2); }
void ScreenManager::onLevel4() { toCartScene("Level4", 3); }
void ScreenManager::onLevel5() { toCartScene("Level5", 4); }
// Shares number 4 with the scene before it, so LevelNumber alone does not tell the two apart.
void ScreenManager::onLevel6() { toCartScene("Level6", 4); }

void ScreenManager::onHotDog_Level1_Ingrediants() { toCartScene("HotDog_Ingrediants_Level1", kKeep); }
void ScreenManager::onHotDog_Level2() { toCartScene("HotDog_Level2", 1); }
void ScreenManager::onHotDog_Level3() { toCartScene("HotDog_Level3", 2); }
void ScreenManager::onHotDog_Level4() { toCartScene("HotDog_Level4", 3); }
void ScreenManager::onHotDog_Level5() { toCartScene("HotDog_Level5", 4); }
void ScreenManager::onHotDog_Level6() { toCartScene("HotDog_Level6", 5); }
void ScreenManager::onHotDog_Level7() { toCartScene("HotDog_Level7", 6); }
void ScreenManager::onHotDog_Level8() { toCartScene("HotDog_Level8", 7); }

void ScreenManager::onBurger_Level1() { toCartScene("Burger_Level1", kKeep); }
// This cart's numbers start at 21, so they do not overlap those of the fries and hot dog carts.
void ScreenManager::onBurger_Level2() { toCartScene("Burger_Level2", 21); }
void ScreenManager::onBurger_Level3() { toCartScene("Burger_Level3", 22); }
void ScreenManager::onBurger_Level4() { toCartScene("Burger_Level4", 23); }
void ScreenManager::onBurger_Level5() { toCartScene("Burger_Level5", 24); }
void ScreenManager::onBurger_Level6() { toCartScene("Burger_Level6", 25); }
void ScreenManager::onBurger_Level7() { toCartScene("Burger_Level7", 26); }

void ScreenManager::onNachosLevel1() { toCartScene("Nachos_Level1", kKeep); }
void ScreenManager::onNachosLevel2() { toCartScene("Nachos_Level2", 41); }
void ScreenManager::onNachosLevel3() { toCartScene("Nachos_Level3", 42); }
void ScreenManager::onNachosLevel4() { toCartScene("Nachos_Level4", 43); }
// Keeps 43, the same number as Nachos_Level4.
void ScreenManager::onNachosLevel5() { toCartScene("Nachos_Level5", 43); }

void ScreenManager::onPizza_Level1() { toCartScene("Pizza_Level1", kKeep); }
void ScreenManager::onPizza_Level2() { toCartScene("Pizza_Level2", 31); }
void ScreenManager::onPizza_Level3() { toCartScene("Pizza_Level3", 32); }
// The numbers skip 33 here and 35 in the next line, so they cannot be worked out from the level in
// the class name.
void ScreenManager::onPizza_Level4() { toCartScene("Pizza_Level4", 34); }
void ScreenManager::onPizza_Level5() { toCartScene("Pizza_Level5", 36); }
void ScreenManager::onPizza_Level6() { toCartScene("Pizza_Level6", 37); }

void ScreenManager::onCornDog_Level1() { toCartScene("CornDog_Level1", kKeep); }
void ScreenManager::onCornDog_Level2() { toCartScene("CornDog_Level2", 1); }
void ScreenManager::onCornDog_Level3() { toCartScene("CornDog_Level3", 2); }
void ScreenManager::onCornDog_Level4() { toCartScene("CornDog_Level4", 3); }
void ScreenManager::onCornDog_Level5() { toCartScene("CornDog_Level5", 4); }
// Goes from 4 to 6, leaving out 5; from here on the number equals the level in the class name.
void ScreenManager::onCornDog_Level6() { toCartScene("CornDog_Level6", 6); }
void ScreenManager::onCornDog_Level7() { toCartScene("CornDog_Level7", 7); }

void ScreenManager::onFunnelCake_Level1() { toCartScene("FunnelCake_Level1", kKeep); }
void ScreenManager::onFunnelCake_Level2() { toCartScene("FunnelCake_Level2", 1); }
void ScreenManager::onFunnelCake_Level3() { toCartScene("FunnelCake_Level3", 2); }
void ScreenManager::onFunnelCake_Level4() { toCartScene("FunnelCake_Level4", 3); }
void ScreenManager::onFunnelCake_Level5() { toCartScene("FunnelCake_Level5", 4); }

// Uses the cart path with kKeep, so the shop gets the purge and the fade while LevelNumber stays
// as it was.
void ScreenManager::onDonutSelection() { toCartScene("DonutSelection", kKeep); }
