#pragma once
// The hot dog cart's scene classes register under their class names, so that the scene
// switches (ScreenManager::onHotDog_Level1_Ingrediants ...) reach them.

void registerHotDogScenes();
