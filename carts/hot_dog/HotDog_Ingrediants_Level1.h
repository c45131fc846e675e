#pragma once
// HotDog_Ingrediants_Level1: the hot dog cart's first scene, the ingredients showcase. The
// seven ingredients pop in one after another while the story girl greets on the notes board
// (seen only while the board is open), Next comes with ribbons, a firework and a praise
// voice, and from then on one random ingredient pulses every 1.5 s. Next leads to the onion
// frying (ScreenManager::onHotDog_Level2). The whole show is the frame's, played from the item
// table.

#include "carts/frame/CookingScene.h"

class HotDog_Ingrediants_Level1 : public carts::CookingScene {
  CART_SCENE(HotDog_Ingrediants_Level1)
};
