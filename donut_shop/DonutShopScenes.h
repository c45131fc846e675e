#pragma once
// The donut shop's scene classes register under their class names, so that the scene
// switches (ScreenManager::onDonutSelection, the shop's own fades) reach them.

void registerDonutShopScenes();
