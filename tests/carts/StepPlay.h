#pragma once
// What the tests of every cart's step scenes share beyond the cart fixture (its screens,
// finger paths and the wait for touch): the places of the scenes' tables on the screen under
// test, a scene opened through its switch, the level opened, the build's host calls, counting
// sounds, finding a sprite by its picture, the hint hand, and plays on each screen or over a
// table of cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "carts/frame/FrameTables.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/CartTestSupport.h"
#include "tests/support/SceneTestSupport.h"

namespace cart_test {

class StepFixture : public CartFixture {
 protected:
  // (x·sx, y·sy), and (x·min + (sx − min)·c, y·sy): a place of a group centred about the
  // design x c that keeps its proportions on a wide screen (the work area: c = 512).
  platform::Vec2 design(float x, float y) const { return onScreen(platform::Vec2(x, y)); }
  platform::Vec2 centred(float c, float x, float y) const {
    return platform::Vec2(x * minScale() + c * (sx() - minScale()), y * sy());
  }
  platform::Vec2 work(float x, float y) const { return centred(512, x, y); }

  // A switch fades in 0.25 s.
  static constexpr double kFadeSeconds = 0.3;
  // A run whose first scene is a stand-in, then the cart's switch to the scene with FoodIndex
  // the cart's: the scene opens as the chain opens it, with the host calls and sounds of its
  // opening left to read. `standIns` are where it leads; `beforeSwitch` runs just before the
  // switch (settings a returning player has).
  void openThrough(int foodIndex, void (*toScene)(), const char* scene, platform::Scene* (*createScene)(),
                   platform::Size screen, const std::vector<std::string>& standIns,
                   const std::function<void()>& beforeSwitch = {}) {
    startRun([] { return platform::Scene::createWithLayer(test_support::StandInLayer::create("Before")); }, screen,
             standIns);
    registerScene(scene, createScene);
    FoodIndex = foodIndex;
    if (beforeSwitch) beforeSwitch();
    h().hostCalls();
    h().sounds();
    toScene();
    h().wait(kFadeSeconds);
    opened_ = now();
    ASSERT_EQ(h().sceneName(), scene);
  }
  // Seconds since the scene opened through openThrough (or since the run started).
  double sinceOpening() const { return now() - opened_; }
  void waitSinceOpening(double seconds) { waitUntil(opened_ + seconds); }

  // The recipe note closes 6.25 s after the scene opened; the first close signal starts the
  // level opening.
  static constexpr double kRecipeNoteSeconds = 6.25;
  // The recipe note closes and the level opening brings the first tool in with touch on; a
  // scene that opened after the run's first (openedAt seconds in) closes its note that much later.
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

  // What the scene asked of the host as it was built: its banner shown (AdManage false) or
  // hidden (true) and its one interstitial request ("loadChartboost", "loadAdmob", or none
  // for null), and its house banner layer.
  void expectBuiltWith(bool bannerHidden, const char* interstitial) {
    EXPECT_EQ(AdManage, bannerHidden);
    const std::vector<std::string> calls = h().hostCalls();
    EXPECT_EQ(matching(calls, bannerHidden ? "host-call hideAd" : "host-call showAd").size(), 1u);
    for (const char* request : {"loadChartboost", "loadAdmob"}) {
      const bool asked = interstitial && std::string(interstitial) == request;
      EXPECT_EQ(matching(calls, request).size(), asked ? 1u : 0u) << request;
    }
    EXPECT_NE(frame()->getChildByTag(500), nullptr) << "the house banner layer";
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

  static void expectNear(platform::Vec2 got, platform::Vec2 want, const std::string& what, float within = 0.05f) {
    EXPECT_NEAR(got.x, want.x, within) << what;
    EXPECT_NEAR(got.y, want.y, within) << what;
  }

 private:
  double opened_ = 0;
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
// A table of cases played on the design's screen once the recipe note has closed; a case
// is a struct whose `name` names it.
template <class Play, class Case>
class OnTheOpenedLevel : public Play, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    this->start(platform::Size(1024, 768));
    this->openLevel();
  }
};
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace cart_test
