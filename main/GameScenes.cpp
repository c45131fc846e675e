// The scene classes of this build.
//
// The screens of this floor register here directly:
//
//   registerScene("Splash", &Splash::createScene);
//
// A cart (and the donut shop) registers its scenes in a function of its own folder, e.g.
// `void registerFriesScenes()` in carts/fries/, which calls registerScene for each of its
// classes; it adds the declaration and the call of that function below, so that nothing
// here includes a floor above. Until a scene is registered, the switches to it are not
// reachable (they log one line and change nothing). The loading screen is not listed: the
// launch creates it directly.

#include "app/LevelSelect.h"
#include "app/SceneRegistry.h"
#include "app/Splash.h"

// The burger cart's scenes (carts/burger/BurgerScenes.cpp).
void registerBurgerScenes();

// The web poster and the more-games list (popups/CrossPromotionPopups.cpp).
void registerCrossPromotionPopups();

void registerGameScenes() {
  registerScene("Splash", &Splash::createScene);
  registerScene("LevelSelect", &LevelSelect::createScene);
  registerCrossPromotionPopups();
  registerBurgerScenes();
}
