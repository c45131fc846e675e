#pragma once
// Pizza_Level1: the pizza cart's first scene, the ingredients showcase. The seven
// ingredients pop in one after another, the story girl walks in and says hello, and the Next
// button comes with ribbons, a firework and a praise voice; from half a second on an idle
// pulse makes one of the ingredients 1 to 6 throb every 1.5 s (the flour never). Next leads
// to the dough scene (ScreenManager::onPizza_Level2). The whole show is the frame's, played
// from the item table.

#include "carts/frame/CookingScene.h"

class Pizza_Level1 : public carts::CookingScene {
  CART_SCENE(Pizza_Level1)
};
