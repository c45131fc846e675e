/*
 * Keeps a table from class names to scene factories and creates scenes from it on request, so
 * callers need only a name. A scene must be registered before the first switch to it.
 */
#include "app/SceneRegistry.h"

#include <map>

#include "platform/log/Log.h"

namespace {
std::map<std::string, SceneFactory, std::less<>>& factories() {
  // Built on first use, so a registration made during static initialisation already finds it. The
  // transparent std::less<> lets find take a string_view without building a string.
  static std::map<std::string, SceneFactory, std::less<>> table;
  return table;
}
}  // namespace

void registerScene(std::string_view className, SceneFactory factory) {
  factories()[std::string(className)] = std::move(factory);
}

void unregisterScene(std::string_view className) {
  auto found = factories().find(className);
  if (found != factories().end()) factories().erase(found);
}

void clearSceneRegistry() { factories().clear(); }

bool isSceneRegistered(std::string_view className) { return factories().find(className) != factories().end(); }

std::vector<std::string> registeredScenes() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories()) names.push_back(name);
  return names;
}

platform::Scene* createSceneNamed(std::string_view className) {
  auto found = factories().find(className);
  // An empty factory is treated like a missing one, since calling an empty std::function throws.
  if (found == factories().end() || !found->second) {
    FC_WARN("scene %.*s is not in this build", int(className.size()), className.data());
    return nullptr;
  }
  // Each call runs the factory again; nothing is cached here.
  platform::Scene* scene = found->second();
  if (!scene) FC_ERROR("scene %.*s could not be created", int(className.size()), className.data());
  return scene;
}
