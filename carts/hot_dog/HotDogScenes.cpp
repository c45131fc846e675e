/*
 * Ties the names of the cart's eight scenes to the static functions that create them, passing each
 * function's address rather than a finished scene.
 */
#include "carts/hot_dog/HotDogScenes.h"

#include "app/SceneRegistry.h"
#include "carts/hot_dog/HotDog_Ingrediants_Level1.h"
#include "carts/hot_dog/HotDog_Level2.h"
#include "carts/hot_dog/HotDog_Level3.h"
#include "carts/hot_dog/HotDog_Level4.h"
#include "carts/hot_dog/HotDog_Level5.h"
#include "carts/hot_dog/HotDog_Level6.h"
#include "carts/hot_dog/HotDog_Level7.h"
#include "carts/hot_dog/HotDog_Level8.h"

void registerHotDogScenes() {
  // Each string repeats its class's name. The compiler checks the function but not the text, so a
  // mistyped name would still build.
  registerScene("HotDog_Ingrediants_Level1", &HotDog_Ingrediants_Level1::createScene);
  registerScene("HotDog_Level2", &HotDog_Level2::createScene);
  registerScene("HotDog_Level3", &HotDog_Level3::createScene);
  registerScene("HotDog_Level4", &HotDog_Level4::createScene);
  registerScene("HotDog_Level5", &HotDog_Level5::createScene);
  registerScene("HotDog_Level6", &HotDog_Level6::createScene);
  registerScene("HotDog_Level7", &HotDog_Level7::createScene);
  registerScene("HotDog_Level8", &HotDog_Level8::createScene);
}
