#pragma once
// Layers and scenes.
//
// Every screen, popup and overlay of the game is a class derived from Layer:
//
//   class Burger_Level3 : public platform::Layer {
//    public:
//     static platform::Scene* createScene() { return platform::sceneWith<Burger_Level3>(); }
//     static Burger_Level3* create() { return platform::createObject<Burger_Level3>(); }
//     bool init() override { if (!Layer::init()) return false; ...; return true; }
//     std::string className() const override { return "Burger_Level3"; }
//   };
//
// create() returns null when init() fails; a scene holds one full-screen layer.

#include <string>

#include "platform/core/Node.h"

namespace platform {

// A full-screen node: its content size is the visible size when it is made. Like the
// engine's layer it is positioned by its bottom-left corner but scales and rotates around
// its centre (anchor (0.5, 0.5), anchor ignored for position).
class Layer : public Node {
 public:
  static Layer* create() { return createObject<Layer>(); }
  bool init() override;
  std::string className() const override { return "Layer"; }
  Layer();
};

// The root of a running tree. The scene runner holds the running scene.
class Scene : public Node {
 public:
  static Scene* create() { return createObject<Scene>(); }
  // A new scene holding the layer (null when the layer is null).
  static Scene* createWithLayer(Layer* layer);
  bool init() override;
  std::string className() const override { return "Scene"; }
  // The first child that is a layer, or null.
  Layer* getLayer() const;
  Scene();
};

// The body of every `static Scene* createScene()`: a new scene holding a new L made by
// L::create(); null when the layer's init() fails.
template <class L>
Scene* sceneWith() {
  L* layer = L::create();
  if (!layer) return nullptr;
  return Scene::createWithLayer(layer);
}

}  // namespace platform
