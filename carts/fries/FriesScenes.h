#pragma once
// The fries cart's scene classes register under their class names, so that the scene
// switches (ScreenManager::onLevel1 ...) reach them.

void registerFriesScenes();
