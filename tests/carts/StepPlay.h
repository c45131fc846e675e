#pragma once
// What the tests of every cart's step scenes share: the two screens they are played on,
// the places of the scenes' texts on the screen under test, finger paths, waiting for touch
// to come back, counting sounds and finding a sprite by its picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "carts/frame/FrameTables.h"
#include "platform/core/Geometry.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/CartTestSupport.h"

namespace cart_test {

// The screens every scene is played on: the design's 4:3 and a wide one where sx > sy.
inline const platform::Size kScreens[] = {{1024, 768}, {1280, 720}};

inline std::string screenName(const ::testing::TestParamInfo<platform::Size>& info) {
  return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
}

class StepFixture : public CartFixture {
 protected:
  // (x·sx, y·sy), and (x·min + (sx − min)·c, y·sy): a place of a group centred about the
  // design x c that keeps its proportions on a wide screen (the work area: c = 512).
  platform::Vec2 design(float x, float y) const { return onScreen(platform::Vec2(x, y)); }
  platform::Vec2 centred(float x, float y, float c) const {
    return platform::Vec2(x * minScale() + c * (sx() - minScale()), y * sy());
  }
  platform::Vec2 work(float x, float y) const { return centred(x, y, 512); }

  // Down at the first point, then `steps` moves along each leg, `legSeconds` per leg, and
  // (unless `lift` is false) up at the last point.
  void path(const std::vector<platform::Vec2>& points, double legSeconds = 0.3, int steps = 8, bool lift = true) {
    h().down(points.front());
    const int frames = std::max(1, int(legSeconds * 60 / steps));
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
      for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        h().move(points[leg - 1] + (points[leg] - points[leg - 1]) * t);
        if (frames > 1) h().frames(frames - 1);
      }
    }
    if (lift) h().up(points.back());
  }

  // Runs frames until the scene's touch listener is on again; false when it stays off for
  // `limit` seconds of game time.
  bool waitForTouch(double limit = 10) {
    for (int n = 0; n < int(limit * 60); ++n) {
      if (frame() && frame()->isTouchOn()) return true;
      h().frames(1);
    }
    return frame() && frame()->isTouchOn();
  }

  // The recipe note closes 6.25 s after the scene opened; the first close signal starts the
  // level opening.
  static constexpr double kRecipeNoteSeconds = 6.25;
  // The recipe note closes and the level opening brings the first tool in with touch on.
  void openLevel() {
    waitUntil(kRecipeNoteSeconds);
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
  platform::Sprite* picture(const std::string& name) const { return pictureNode(frame(), name); }

  // The step engine's hint hand (the seventh, as the scenes use it), and whether it bobs
  // over a point.
  platform::Sprite* hand() const { return frame()->hintHand(6); }
  bool handPointsAt(platform::Vec2 point) const {
    platform::Sprite* h6 = hand();
    return h6->isVisible() && std::abs(h6->getPositionX() - point.x) < 0.01f &&
           std::abs(h6->getPositionY() - point.y) <= 10.01f && h6->getRotation() == 180;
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

}  // namespace cart_test
