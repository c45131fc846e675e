#pragma once
// The burger cart's scene classes register under their class names, so that the scene
// switches (ScreenManager::onBurger_Level1 ...) reach them.

void registerBurgerScenes();
