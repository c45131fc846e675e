#pragma once
// What the hot dog cart's scene tests share: the two screens every scene is played on, the
// scenes' ways of writing places, a scene opened through its ScreenManager switch, finger
// paths, waiting for touch, the hint hand the step scenes use, and the sound log.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "carts/frame/FrameTables.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "tests/carts/CartTestSupport.h"
#include "tests/support/SceneTestSupport.h"

namespace hotdog_test {

// The design's 4:3 and a wide screen where sx > sy.
inline const platform::Size kScreens[] = {{1024, 768}, {1280, 720}};

inline std::string screenName(const ::testing::TestParamInfo<platform::Size>& info) {
  return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
}

class HotDogFixture : public cart_test::CartFixture {
 protected:
  // The recipe note closes itself 6.25 s after it opened.
  static constexpr double kRecipeNoteSeconds = 6.25;
  // A switch fades in 0.25 s.
  static constexpr double kFadeSeconds = 0.3;

  // (x·sx, y·sy) and the places centred on 512: (x·min + 512·(sx − min), y·sy).
  platform::Vec2 design(float x, float y) const { return onScreen(platform::Vec2(x, y)); }
  platform::Vec2 work(float x, float y) const {
    return platform::Vec2(x * minScale() + 512 * (sx() - minScale()), y * sy());
  }

  // A run whose first scene is a stand-in, then the cart's switch to the scene (FoodIndex 5,
  // the hot dog cart): the scene opens as the chain opens it. `standIns` are where it leads.
  void openThrough(void (*toScene)(), const char* scene, platform::Scene* (*createScene)(), platform::Size screen,
                   const std::vector<std::string>& standIns) {
    startRun([] { return platform::Scene::createWithLayer(test_support::StandInLayer::create("Before")); }, screen,
             standIns);
    registerScene(scene, createScene);
    FoodIndex = 5;
    h().hostCalls();
    toScene();
    h().wait(kFadeSeconds);
    opened_ = now();
    ASSERT_EQ(h().sceneName(), scene);
  }
  // Seconds since the scene opened through openThrough (or since the run started).
  double sinceOpening() const { return now() - opened_; }
  void waitSinceOpening(double seconds) { waitUntil(opened_ + seconds); }

  platform::Sprite* sprite(const char* name) const { return node<platform::Sprite>(name); }

  // Down at the first point, `steps` moves along each leg (`legSeconds` a leg), up at the last
  // unless `lift` is false.
  void path(const std::vector<platform::Vec2>& points, double legSeconds = 0.2, int steps = 6, bool lift = true) {
    h().down(points.front());
    const int frames = std::max(1, int(legSeconds * 60 / steps));
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
      for (int i = 1; i <= steps; ++i) {
        h().move(points[leg - 1] + (points[leg] - points[leg - 1]) * (float(i) / float(steps)));
        if (frames > 1) h().frames(frames - 1);
      }
    }
    if (lift) h().up(points.back());
  }

  // The named item carried from where it is drawn to `to` in six moves, a frame each, and let
  // go there: the time of the move that brought it into `parent` (-1 when none did).
  double carryInto(const char* item, platform::Vec2 to, const platform::Node* parent) {
    const platform::Vec2 from = middleOf(node(item));
    h().down(from);
    double entered = -1;
    for (int i = 1; i <= 6; ++i) {
      h().move(from + (to - from) * (float(i) / 6));
      if (entered < 0 && node(item) && node(item)->getParent() == parent) entered = now();
    }
    h().up(to);
    EXPECT_GE(entered, 0) << item << " never got there";
    return entered;
  }

  // A tool taken at `from` and moved to `to` in six moves, a frame each, then let go there: the
  // time of the move that used it (the held tool let go by its hit), -1 when none did.
  double useAt(platform::Vec2 from, platform::Vec2 to) {
    h().down(from);
    double used = -1;
    for (int i = 1; i <= 6; ++i) {
      h().move(from + (to - from) * (float(i) / 6));
      if (used < 0 && frame()->pickedTool() == -1) used = now();
    }
    h().up(to);
    EXPECT_GE(used, 0) << "the tool was never used";
    return used;
  }

  // Frames until the scene's touch listener is on; false when it stays off for `limit` s.
  bool waitForTouch(double limit = 15) {
    for (int n = 0; n < int(limit * 60); ++n) {
      if (frame() && frame()->isTouchOn()) return true;
      h().frames(1);
    }
    return frame() && frame()->isTouchOn();
  }

  // The hint hand of the step scenes, and whether it bobs over a point, turned over.
  platform::Sprite* hand() const { return frame()->hintHand(6); }
  bool handPointsAt(platform::Vec2 point) const {
    platform::Sprite* h6 = hand();
    return h6->isVisible() && std::abs(h6->getPositionX() - point.x) < 0.01f &&
           std::abs(h6->getPositionY() - point.y) <= 10.01f && h6->getRotation() == 180;
  }

  // Next, shown, tapped: the switch lands on the scene with its recipe note.
  void expectNextLeadsTo(const char* scene, int levelNumber) {
    ASSERT_TRUE(frame()->nextButton()->isVisible());
    h().tap(middleOf(frame()->nextButton()));
    h().wait(0.5);
    ASSERT_EQ(landings().size(), 1u);
    EXPECT_EQ(landings()[0].scene, scene);
    EXPECT_EQ(landings()[0].levelNumber, levelNumber);
  }
  // Whether a touch down on the node picks it (the finger is lifted where it went down).
  bool touchPicks(const platform::Node* node) {
    const platform::Vec2 at = middleOf(node);
    h().down(at);
    const bool picked = frame()->pickedTool() != -1;
    h().up(at);
    return picked;
  }

  // Effects started in the lines, with this loop flag.
  static int plays(const std::vector<std::string>& lines, const std::string& file, bool loop) {
    return int(matching(lines, "effect-play " + file + (loop ? " 1 " : " 0 ")).size());
  }
  static int stops(const std::vector<std::string>& lines) { return int(matching(lines, "effects-stop-all").size()); }
  static bool isPraise(const std::string& file) {
    return std::find(carts::kPraiseVoices.begin(), carts::kPraiseVoices.end(), file) != carts::kPraiseVoices.end();
  }
  static int praises(const std::vector<std::string>& lines) {
    const std::vector<std::string> files = effectsPlayed(lines);
    return int(std::count_if(files.begin(), files.end(), isPraise));
  }

  static void expectNear(platform::Vec2 got, platform::Vec2 want, const std::string& what, float within = 0.05f) {
    EXPECT_NEAR(got.x, want.x, within) << what;
    EXPECT_NEAR(got.y, want.y, within) << what;
  }

 private:
  double opened_ = 0;
};

}  // namespace hotdog_test
