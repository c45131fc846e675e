#include "carts/burger/BurgerScenes.h"

#include "app/SceneRegistry.h"
#include "carts/burger/Burger_Level1.h"

void registerBurgerScenes() { registerScene("Burger_Level1", &Burger_Level1::createScene); }
