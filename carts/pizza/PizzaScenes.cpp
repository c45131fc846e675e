/*
 * Ties each pizza scene's name to its class's createScene, passing the function's address rather
 * than calling it, so registering builds no scene.
 */
#include "carts/pizza/PizzaScenes.h"

#include "app/SceneRegistry.h"
#include "carts/pizza/Pizza_Level1.h"
#include "carts/pizza/Pizza_Level2.h"
#include "carts/pizza/Pizza_Level3.h"
#include "carts/pizza/Pizza_Level3_1.h"
#include "carts/pizza/Pizza_Level4.h"
#include "carts/pizza/Pizza_Level5.h"
#include "carts/pizza/Pizza_Level6.h"

void registerPizzaScenes() {
  registerScene("Pizza_Level1", &Pizza_Level1::createScene);
  registerScene("Pizza_Level2", &Pizza_Level2::createScene);
  registerScene("Pizza_Level3", &Pizza_Level3::createScene);
  // Pizza_Level3 does not go through this name: its DoneAction calls Pizza_Level3_1::createScene
  // directly for the fade.
  registerScene("Pizza_Level3_1", &Pizza_Level3_1::createScene);
  registerScene("Pizza_Level4", &Pizza_Level4::createScene);
  registerScene("Pizza_Level5", &Pizza_Level5::createScene);
  registerScene("Pizza_Level6", &Pizza_Level6::createScene);
}
