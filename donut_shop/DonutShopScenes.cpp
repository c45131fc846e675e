/*
 * Passes the registry the address of each class's createScene, not a finished scene, paired with
 * the name that looks it up.
 */
#include "donut_shop/DonutShopScenes.h"

#include "app/SceneRegistry.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/UpgradeScreen.h"

void registerDonutShopScenes() {
  registerScene("DonutSelection", &DonutSelection::createScene);
  registerScene("PlayArea", &PlayArea::createScene);
  registerScene("UpgradeScreen", &UpgradeScreen::createScene);
}
