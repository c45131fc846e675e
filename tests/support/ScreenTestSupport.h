#pragma once
// Helpers of the home and cart selection screen tests: the running screen, where a player
// sees a node, and the recorded lines that mention something.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/SceneRunner.h"
#include "tests/support/SceneTestSupport.h"

namespace screen_test {

// The running scene's layer as the screen class, or null.
using test_support::runningScreen;

// Where the centre of the node's picture is on the screen.
inline platform::Vec2 onScreen(const platform::Node* node) { return test_support::middleOf(node); }

// The recorded lines that contain `part`.
using test_support::matching;

inline std::size_t countOf(const std::vector<std::string>& lines, const std::string& part) {
  return matching(lines, part).size();
}

// The direct children of `parent` whose class is `className`.
inline std::vector<platform::Node*> childrenOfClass(const platform::Node* parent, const std::string& className) {
  std::vector<platform::Node*> found;
  for (platform::Node* child : parent->getChildren())
    if (child->className() == className) found.push_back(child);
  return found;
}

}  // namespace screen_test
