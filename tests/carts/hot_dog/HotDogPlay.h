#pragma once
// What the hot dog cart's scene tests share beyond every cart's step-scene helpers
// (tests/carts/StepPlay.h): a scene's fixture opened through its switch, the finger paths and
// the wait for touch the hot dog scenes are played with, carrying and using tools, and the
// sound log.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/ui/Menu.h"
#include "tests/carts/StepPlay.h"

namespace hotdog_test {

using cart_test::kScreens;
using cart_test::screenName;

inline constexpr int kHotDogCart = 5;  // FoodIndex of the hot dog cart

class HotDogFixture : public cart_test::StepFixture {
 protected:
  // The hot dog scenes' finger paths: six moves a leg, over 0.2 s.
  void path(const std::vector<platform::Vec2>& points, double legSeconds = 0.2, int steps = 6, bool lift = true) {
    CartFixture::path(points, legSeconds, steps, lift);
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

  // The hot dog scenes wait up to 15 s for touch.
  bool waitForTouch(double limit = 15) { return CartFixture::waitForTouch(limit); }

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
  static int praises(const std::vector<std::string>& lines) {
    const std::vector<std::string> files = effectsPlayed(lines);
    return int(std::count_if(files.begin(), files.end(), isPraise));
  }
};

// A hot dog scene opened through its switch, at the design's size for the fixture's own tests
// (a play on each screen opens it again at its size); `standIns` are the scenes it leads to.
template <class Scene>
class OpenedThroughSwitch : public HotDogFixture {
 protected:
  OpenedThroughSwitch(void (*toScene)(), const char* name, std::vector<std::string> standIns)
      : toScene_(toScene), name_(name), standIns_(std::move(standIns)) {}
  void SetUp() override { open(platform::Size(1024, 768)); }
  virtual void open(platform::Size screen) {
    openThrough(kHotDogCart, toScene_, name_, &Scene::createScene, screen, standIns_);
  }
  Scene* scene() const { return dynamic_cast<Scene*>(frame()); }

 private:
  void (*toScene_)();
  const char* name_;
  std::vector<std::string> standIns_;
};

}  // namespace hotdog_test
