#include "carts/fries/FriesScenes.h"

#include "app/SceneRegistry.h"
#include "carts/fries/Level1.h"

void registerFriesScenes() {
  registerScene("Level1", &Level1::createScene);
}
