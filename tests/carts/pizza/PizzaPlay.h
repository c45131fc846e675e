#pragma once
// What the tests of the pizza scenes share beyond the cart fixture: the places of the scenes'
// texts on the screen under test (design places and places of a group centred about a design
// x), the recipe note's close, sound counts, finding a sprite by its picture, the hint hand,
// and playing a scene on each screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "carts/frame/FrameTables.h"
#include "platform/core/Geometry.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/CartTestSupport.h"

namespace pizza_test {

using cart_test::kScreens;
using cart_test::screenName;

class PizzaFixture : public cart_test::CartFixture {
 protected:
  // (x·sx, y·sy), and (x·min + (sx − min)·c, y·sy): a place of a group centred about the
  // design x c (the work area: c = 512).
  platform::Vec2 design(float x, float y) const { return onScreen(platform::Vec2(x, y)); }
  platform::Vec2 centred(float x, float y, float c) const {
    return platform::Vec2(x * minScale() + c * (sx() - minScale()), y * sy());
  }
  platform::Vec2 work(float x, float y) const { return centred(x, y, 512); }

  // The recipe note closes 6.25 s after the scene opened; its close signal starts the level.
  static constexpr double kRecipeNoteSeconds = 6.25;
  void openLevel(double openedAt = 0) {
    waitUntil(openedAt + kRecipeNoteSeconds);
    ASSERT_TRUE(waitForTouch());
  }
  platform::Sprite* sprite(const char* name) const { return node<platform::Sprite>(name); }

  static bool isPraise(const std::string& file) {
    return std::find(carts::kPraiseVoices.begin(), carts::kPraiseVoices.end(), file) != carts::kPraiseVoices.end();
  }
  static int praiseCount(const std::vector<std::string>& files) {
    return int(std::count_if(files.begin(), files.end(), isPraise));
  }
  static int count(const std::vector<std::string>& files, const std::string& file) {
    return int(std::count(files.begin(), files.end(), file));
  }

  // The first sprite under `root` (depth first) showing `picture`, or null.
  static platform::Sprite* pictureNode(platform::Node* root, const std::string& picture) {
    if (!root) return nullptr;
    for (platform::Node* child : root->getChildren()) {
      auto* sprite = dynamic_cast<platform::Sprite*>(child);
      if (sprite && sprite->getPictureName() == picture) return sprite;
      if (platform::Sprite* below = pictureNode(child, picture)) return below;
    }
    return nullptr;
  }

  // The step engine's hint hand (the seventh) bobbing over a point, turned over.
  bool handPointsAt(platform::Vec2 point) const {
    platform::Sprite* hand = frame()->hintHand(6);
    return hand->isVisible() && std::abs(hand->getPositionX() - point.x) < 0.01f &&
           std::abs(hand->getPositionY() - point.y) <= 10.01f && hand->getRotation() == 180;
  }
};

// A scene's play (a fixture with start(Size)) on each of kScreens, and on the design's screen.
template <class Play>
class OnEachScreen : public Play, public ::testing::WithParamInterface<platform::Size> {
 protected:
  void SetUp() override { this->start(this->GetParam()); }
};
template <class Play>
class OnTheDesignScreen : public Play {
 protected:
  void SetUp() override { this->start(platform::Size(1024, 768)); }
};

}  // namespace pizza_test
