#pragma once
// What the tests that play scenes through the headless harness share: a stand-in layer for
// the scenes a switch lands on, the running screen, where a player taps a node, a child of a
// kind (the popup on a screen), and the recorded lines (sounds, host calls, logs) that mention something.

#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"

namespace test_support {

// A plain layer that answers the class name it was made with.
class StandInLayer : public platform::Layer {
 public:
  static StandInLayer* create(const std::string& name);
  std::string className() const override { return name_; }

 private:
  std::string name_;
};

// The running scene's layer as the screen class, or null.
template <class Screen>
Screen* runningScreen() {
  platform::Scene* scene = platform::SceneRunner::instance().getRunningScene();
  return scene ? dynamic_cast<Screen*>(scene->getLayer()) : nullptr;
}

// The middle of the node's picture on the screen (world coordinates): where a player taps it.
platform::Vec2 middleOf(const platform::Node* node);

// The first direct child of the parent that is a T (a popup layer on a screen), or null.
template <class T>
T* firstChildOf(const platform::Node* parent) {
  if (!parent) return nullptr;
  for (platform::Node* child : parent->getChildren()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

// The lines that contain `part`, in order.
std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& part);

}  // namespace test_support
