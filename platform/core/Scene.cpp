/*
 * Sizes layers and scenes to the runner's visible area when init() runs, makes them pivot on their
 * centre while positioned by their corner, and links a layer into a new scene.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneRunner.h"

namespace platform {

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Layer::init() {
  setContentSize(SceneRunner::instance().getVisibleSize());
  return true;
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Scene::init() {
  setContentSize(SceneRunner::instance().getVisibleSize());
  return true;
}

Scene* Scene::createWithLayer(Layer* layer) {
  if (!layer) return nullptr;
  Scene* scene = create();
  if (!scene) return nullptr;
  // The scene's reference keeps the layer alive after the autorelease pool drains.
  scene->addChild(layer);
  return scene;
}

Layer* Scene::getLayer() const {
  for (Node* child : getChildren()) {
    if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
  }
  return nullptr;
}

}  // namespace platform
