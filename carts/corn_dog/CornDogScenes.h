#pragma once
// The corn dog cart's scene classes register under their class names, so that the scene
// switches (ScreenManager::onCornDog_Level1 ...) reach them.

void registerCornDogScenes();
