#pragma once
// FunnelCake_Level1: the funnel cake cart's first scene, the ingredients showcase. The seven
// ingredients pop in one after another over the cart's backdrop while the story girl walks
// in, says hello and walks out again; the Next button comes with ribbons, a firework and a
// praise voice, and from then on one of the seven, picked at random, shrinks and grows
// again every 1.5 s. Touches change nothing. Next leads to the batter scene
// (ScreenManager::onFunnelCake_Level2). The whole show is the frame's, played from the item
// table.

#include "carts/frame/CookingScene.h"

class FunnelCake_Level1 : public carts::CookingScene {
  CART_SCENE(FunnelCake_Level1)
};
