#pragma once
// Nachos_Level1: the nachos cart's first scene, the ingredients showcase. The eight
// ingredients pop up one after another on the table, the story girl walks in and says hello,
// and the Next button comes with ribbons, a firework and a praise voice; then every 1.5 s one
// of the eight, picked at random, shrinks and grows again. Next leads to the pan scene
// (ScreenManager::onNachosLevel2). The whole show is the frame's, played from the item table.

#include "carts/frame/CookingScene.h"

class Nachos_Level1 : public carts::CookingScene {
  CART_SCENE(Nachos_Level1)
};
