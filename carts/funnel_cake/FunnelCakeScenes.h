#pragma once
// The funnel cake cart's scene classes register under their class names, so that the scene
// switches (ScreenManager::onFunnelCake_Level1 ...) reach them.

void registerFunnelCakeScenes();
