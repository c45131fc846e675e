#include "tests/support/SceneTestSupport.h"

namespace test_support {

StandInLayer* StandInLayer::create(const std::string& name) {
  auto* layer = new StandInLayer();
  layer->name_ = name;
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  // The caller does not own the layer; it has to be added to a scene or retained to live on.
  layer->autorelease();
  return layer;
}

platform::Vec2 middleOf(const platform::Node* node) {
  const platform::Size size = node->getContentSize();
  // The point is in the node's own coordinates, (50, 20) for a 100 x 40 node, before it is
  // converted.
  return node->convertToWorldSpace(platform::Vec2(size.width / 2, size.height / 2));
}

std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

}  // namespace test_support
