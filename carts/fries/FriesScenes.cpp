/*
 * Hands the scene registry a class name and a factory address for each of the six levels; only
 * addresses are passed, so no scene is built here.
 */
#include "carts/fries/FriesScenes.h"

#include "app/SceneRegistry.h"
#include "carts/fries/Level1.h"
#include "carts/fries/Level2.h"
#include "carts/fries/Level3.h"
#include "carts/fries/Level4.h"
#include "carts/fries/Level5.h"
#include "carts/fries/Level6.h"

void registerFriesScenes() {
  registerScene("Level1", &Level1::createScene);
  registerScene("Level2", &Level2::createScene);
  registerScene("Level3", &Level3::createScene);
  registerScene("Level4", &Level4::createScene);
  registerScene("Level5", &Level5::createScene);
  registerScene("Level6", &Level6::createScene);
}
