#pragma once
// CornDog_Level1: the corn dog cart's first scene, the ingredients showcase. The seven
// ingredients pop onto the table one after another while the story girl walks in and says
// hello, Next comes with ribbons, a firework and a praise voice, and from then on one random
// ingredient breathes every 1.5 s. Touches do nothing here. Next leads to the batter
// (ScreenManager::onCornDog_Level2). The whole show is the frame's, played from the item table.

#include "carts/frame/CookingScene.h"

class CornDog_Level1 : public carts::CookingScene {
  CART_SCENE(CornDog_Level1)
};
