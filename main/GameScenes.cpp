// The top floor's list of scene registrations. A cart (or the donut shop) registers its
// scenes in a function of its own folder (carts/burger/BurgerScenes.h); adding one is its
// include and one line below.

#include "main/GameScenes.h"

#include "carts/burger/BurgerScenes.h"
#include "carts/corn_dog/CornDogScenes.h"
#include "carts/fries/FriesScenes.h"
#include "carts/funnel_cake/FunnelCakeScenes.h"
#include "carts/hot_dog/HotDogScenes.h"
#include "carts/nachos/NachosScenes.h"
#include "carts/pizza/PizzaScenes.h"
#include "donut_shop/DonutShopScenes.h"
#include "screens/ScreenScenes.h"

void registerGameScenes() {
  registerScreenScenes();
  registerBurgerScenes();
  registerCornDogScenes();
  registerFriesScenes();
  registerFunnelCakeScenes();
  registerHotDogScenes();
  registerNachosScenes();
  registerPizzaScenes();
  registerDonutShopScenes();
}
