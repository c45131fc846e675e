/*
 * Measures nodes under different parents against each other by taking their boxes to world space.
 */
#include "carts/frame/NodeBoxes.h"

#include "platform/core/Node.h"

using namespace platform;

namespace carts {

Rect worldBox(const Node* node) {
  const Node* parent = node->getParent();
  // The bounding box is in the parent's coordinates, so the parent's transform applies, not the
  // node's own.
  return parent ? parent->nodeToWorldTransform().applyToRect(node->getBoundingBox()) : node->getBoundingBox();
}

bool boxesMeet(const Node* a, const Node* b) { return worldBox(a).intersectsRect(worldBox(b)); }

Vec2 centreOf(const Node* node) {
  const Size size = node->getContentSize();
  return Vec2(size.width / 2, size.height / 2);
}

}  // namespace carts
