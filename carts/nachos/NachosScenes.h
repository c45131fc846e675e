#pragma once
// The nachos cart's scene classes register under their class names, so that the scene
// switches (ScreenManager::onNachosLevel1 ...) reach them.

void registerNachosScenes();
