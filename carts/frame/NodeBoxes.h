#pragma once
// Where a node is, as the frame and the scenes test and place things against it.

#include "platform/core/Geometry.h"

namespace platform {
class Node;
}  // namespace platform

namespace carts {

// The node's bounding box in world coordinates.
platform::Rect worldBox(const platform::Node* node);
// Do the two nodes' boxes meet on the screen?
bool boxesMeet(const platform::Node* a, const platform::Node* b);
// The middle of the node's picture in its own coordinates (where an effect on it plays).
platform::Vec2 centreOf(const platform::Node* node);

}  // namespace carts
