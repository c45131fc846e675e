/*
 * Ties the names of the cart's five scenes to the createScene functions of their classes, so that
 * a scene can be asked for by a string.
 */
#include "carts/funnel_cake/FunnelCakeScenes.h"

#include "app/SceneRegistry.h"
#include "carts/funnel_cake/FunnelCake_Level1.h"
#include "carts/funnel_cake/FunnelCake_Level2.h"
#include "carts/funnel_cake/FunnelCake_Level3.h"
#include "carts/funnel_cake/FunnelCake_Level4.h"
#include "carts/funnel_cake/FunnelCake_Level5.h"

void registerFunnelCakeScenes() {
  // Only the function's address is handed over, so registering builds no scene.
  registerScene("FunnelCake_Level1", &FunnelCake_Level1::createScene);
  registerScene("FunnelCake_Level2", &FunnelCake_Level2::createScene);
  registerScene("FunnelCake_Level3", &FunnelCake_Level3::createScene);
  registerScene("FunnelCake_Level4", &FunnelCake_Level4::createScene);
  registerScene("FunnelCake_Level5", &FunnelCake_Level5::createScene);
}
