#pragma once
// The scenes of this build, by class name.
//
// Scene switching and the launch live on the first floor, the scenes they open on the floors
// above (the screens, the carts, the donut shop). So that no include points up, they create
// their targets through this registry: each scene class registers its `createScene` under
// its own class name (main/GameScenes.cpp calls the registrations of every scene the build
// contains). A scene whose class is not registered is not reachable: a switch to it logs one
// line and changes nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

using SceneFactory = std::function<platform::Scene*()>;

// Registers (or replaces) the factory of a scene class.
void registerScene(std::string_view className, SceneFactory factory);
void unregisterScene(std::string_view className);
// Forgets every registration (tests).
void clearSceneRegistry();
bool isSceneRegistered(std::string_view className);
std::vector<std::string> registeredScenes();

// A new scene of the class; null (with a log line) when the class is not in the build or
// its creation failed.
platform::Scene* createSceneNamed(std::string_view className);
