#pragma once
// Level1: the fries cart's first scene, the ingredients showcase. Seven ingredients pop onto
// the table one after another, each taking its final picture as it reaches full size; the
// story girl greets from the notes board (seen only while the board is open); then Next
// comes with ribbons, a firework and a praise voice, and an idle pulse keeps one random
// ingredient throbbing. Touches change nothing. Next leads to the potato cutting
// (ScreenManager::onLevel2). The whole show is the frame's, played from the item table.

#include "carts/frame/CookingScene.h"

class Level1 : public carts::CookingScene {
  CART_SCENE(Level1)
};
