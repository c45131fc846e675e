/*
 * Links each screen's name to the function that builds its scene, so callers need only the name.
 */
#include "screens/ScreenScenes.h"

#include "app/SceneRegistry.h"
#include "screens/LevelSelect.h"
#include "screens/LoadingScreen.h"
#include "screens/Splash.h"

void registerScreenScenes() {
  registerScene("LoadingScreen", &LoadingScreen::createScene);
  registerScene("Splash", &Splash::createScene);
  registerScene("LevelSelect", &LevelSelect::createScene);
}
