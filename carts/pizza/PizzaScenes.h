#pragma once
// The pizza cart's scene classes register under their class names, so that the scene
// switches (ScreenManager::onPizza_Level1 ...) reach them.

void registerPizzaScenes();
