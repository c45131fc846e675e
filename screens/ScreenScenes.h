#pragma once
// The screens register under their class names, so that the launch (the loading screen) and
// the scene switches (ScreenManager::onSplash, onLevelSelect) reach them.

void registerScreenScenes();
