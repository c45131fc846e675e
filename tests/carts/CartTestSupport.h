#pragma once
// What the cart tests stand on: a fixture that plays a cart scene through the headless
// harness as a player would, taps the frame's buttons where they are drawn, and records the
// scenes that the scene switches open (stand-ins that note LevelNumber when created).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/driver/Harness.h"
#include "tests/app/KeptHostClass.h"
#include "tests/support/DesignScreen.h"

class RingAlertExtra;

namespace cart_test {

// The screens every cart scene is played on: the design's 4:3 and a wide one where sx > sy.
inline const platform::Size kScreens[] = {{1024, 768}, {1280, 720}};
// A screen's case name, WxH.
std::string screenName(const ::testing::TestParamInfo<platform::Size>& info);

// A scene a switch landed on, and LevelNumber as its creation saw it.
struct Landing {
  std::string scene;
  int levelNumber;
};

// The globals a cart scene is opened with: the cart tapped (FoodIndex), the recipe note the
// switch to the scene leaves (LevelNumber) and the debug switch.
struct SceneGlobals {
  int foodIndex = 0;
  int levelNumber = 0;
  bool debug = false;
};

class CartFixture : public ::testing::Test {
 protected:
  void TearDown() override;
  // Globals a test wants before the first scene is made (run after they are reset).
  virtual void setGlobals() {}
  // What the host's connectivity test answers in the next run.
  bool online = false;
  // The writable directory of the next run (a player coming back to the game); empty: a
  // fresh one that goes with the run.
  std::string dataDirectory;

  // A fresh run at this visible size with this first scene and the sound switch (on, as the
  // first-run defaults leave it). Stand-ins are registered for the cart selection screen and
  // for every class in `standIns`.
  void startRun(std::function<platform::Scene*()> firstScene, platform::Size visibleSize = {1024, 768},
                const std::vector<std::string>& standIns = {}, bool soundOn = true);
  // A fresh run of one cart scene (its createScene) with the globals a switch leaves for it,
  // as startRun; `standIns` are the scenes its Next and Home lead to.
  void startScene(platform::Scene* (*createScene)(), SceneGlobals globals, platform::Size visibleSize = {1024, 768},
                  const std::vector<std::string>& standIns = {});

  platform::Harness& h() { return *harness_; }
  // Runs frames until `seconds` of game time have passed since the first scene was made.
  void waitUntil(double seconds);
  double now() const;
  // The running scene's layer as a frame scene (null once a switch replaced it).
  carts::CookingScene* frame() const;
  // The running scene's node of that name as T (null when there is none or it is no T).
  template <class T = platform::Node>
  T* node(const char* name) const {
    return frame() ? frame()->named<T>(name) : nullptr;
  }
  // The first popup layer on the running scene, or null.
  RingAlertExtra* popup() const;
  // The scenes the switches opened, in order.
  const std::vector<Landing>& landings() const;

  // Where a player taps: a design point on the screen, and the middle of a node as drawn.
  platform::Vec2 onScreen(platform::Vec2 design) const { return screen_.onScreen(design); }
  static platform::Vec2 middleOf(const platform::Node* node);
  void tapNode(const platform::Node* node) { h().tap(middleOf(node)); }
  // Down at the first point, then `steps` moves along each leg, `legSeconds` per leg, and
  // (unless `lift` is false) up at the last point.
  void path(const std::vector<platform::Vec2>& points, double legSeconds = 0.3, int steps = 8, bool lift = true);
  // Runs frames until the scene's touch listener is on again; false when it stays off for
  // `limit` seconds of game time.
  bool waitForTouch(double limit = 10);
  // Taps the exit popup's stay button with the finger (the card's pulse must be over).
  void tapExitStay(int finger = platform::Harness::kFinger);

  float sx() const { return screen_.sx(); }
  float sy() const { return screen_.sy(); }
  float minScale() const { return screen_.minScale(); }

  // Recorded lines that contain `part`.
  static std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& part);
  // Sound effects played in `lines` (file names, in order).
  static std::vector<std::string> effectsPlayed(const std::vector<std::string>& lines);

 private:
  std::unique_ptr<platform::Harness> harness_;
  test_support::DesignScreen screen_;
  uint64_t startFrame_ = 0;
  KeptHostClass hostClass_;  // startRun() applies the host configuration
};

// How many particle systems made from `file` are among the node's children.
int particlesOf(const platform::Node* node, const std::string& file);

}  // namespace cart_test
