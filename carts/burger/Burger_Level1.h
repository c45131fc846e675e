#pragma once
// Burger_Level1: the burger cart's first scene, the ingredients showcase. The nine
// ingredients pop in one after another, the story girl walks in and says hello, and the Next
// button comes with ribbons, a firework and a praise voice; an idle pulse keeps making one
// of the ingredients 1 to 8 throb. Next leads to the mixing scene
// (ScreenManager::onBurger_Level2). The whole show is the frame's, played from the item table.

#include "carts/frame/CookingScene.h"

class Burger_Level1 : public carts::CookingScene {
  CART_SCENE(Burger_Level1)
};
