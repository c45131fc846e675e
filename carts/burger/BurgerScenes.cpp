/*
 * Enters the burger cart's seven scenes in the scene registry, pairing each name with the function
 * that creates that scene.
 */
#include "carts/burger/BurgerScenes.h"

#include "app/SceneRegistry.h"
#include "carts/burger/Burger_Level1.h"
#include "carts/burger/Burger_Level2.h"
#include "carts/burger/Burger_Level3.h"
#include "carts/burger/Burger_Level4.h"
#include "carts/burger/Burger_Level5.h"
#include "carts/burger/Burger_Level6.h"
#include "carts/burger/Burger_Level7.h"

// Each createScene is passed by address, not called, so registering builds no scene. The compiler
// does not check the name strings against the classes, so a renamed class needs its string changed
// by hand.
void registerBurgerScenes() {
  registerScene("Burger_Level1", &Burger_Level1::createScene);
  registerScene("Burger_Level2", &Burger_Level2::createScene);
  registerScene("Burger_Level3", &Burger_Level3::createScene);
  registerScene("Burger_Level4", &Burger_Level4::createScene);
  registerScene("Burger_Level5", &Burger_Level5::createScene);
  registerScene("Burger_Level6", &Burger_Level6::createScene);
  registerScene("Burger_Level7", &Burger_Level7::createScene);
}
