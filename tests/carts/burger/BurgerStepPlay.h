#pragma once
// What the tests of the burger step scenes (mixing, stirring, patty) share: the places of
// the scenes' texts on the screen under test, finger paths, waiting for touch to come back
// and finding a sprite by its picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carts/frame/FrameTables.h"
#include "platform/core/Geometry.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/CartTestSupport.h"

namespace burger_test {

using cart_test::kScreens;
using cart_test::screenName;

class BurgerStepFixture : public cart_test::CartFixture {
 protected:
  // (x·sx, y·sy) and (x·min + 512·(sx − min), y·sy): the two ways the scenes write places.
  platform::Vec2 design(float x, float y) const { return onScreen(platform::Vec2(x, y)); }
  platform::Vec2 work(float x, float y) const {
    return platform::Vec2(x * minScale() + 512 * (sx() - minScale()), y * sy());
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

  // ---- the player's moves in each scene, from where things are drawn to where the scene's
  // texts put the invisible targets ------------------------------------------------------

  // The mixing scene's spoons (steps 5 to 7): the probe's offset from the finger, in design
  // units.
  struct SpoonRow {
    const char* node;
    platform::Vec2 probeOffset;
  };
  static constexpr SpoonRow kSpoons[] = {
      {"pepperSpoon", {-120, -40}}, {"saltSpoon", {-147, -25}}, {"sauceSpoon", {-135, 0}}};
  platform::Vec2 panTarget() const { return work(520, 420); }
  // Where the finger goes so that a spoon's probe lands on a point.
  platform::Vec2 fingerFor(const SpoonRow& spoon, platform::Vec2 point) const {
    return point - platform::Vec2(spoon.probeOffset.x * sx(), spoon.probeOffset.y * sy());
  }
  // One ingredient of the mixing scene into the pan.
  void mixIngredient(int step) {
    switch (step) {
      case 1:  // the egg bowl inside the carrier, to the pan target it moves up on the pick
        path({middleOf(frame()->named("eggBowl")), work(520, 460)});
        break;
      case 3:
        path({middleOf(frame()->named("milkJug")), panTarget()});
        break;
      case 5:
      case 6:
      case 7: {
        const SpoonRow& spoon = kSpoons[step - 5];
        path({middleOf(frame()->named(spoon.node)), fingerFor(spoon, design(500, 626)),
              fingerFor(spoon, panTarget())});
        break;
      }
      default:  // the plate
        path({middleOf(frame()->named("plate")), panTarget()});
        break;
    }
  }

  // The stirring scene: two finger places where the spoon lies over the pan's middle with
  // its tip in the pan; moves back and forth between them, one a frame, until the step
  // counter reaches `stages` (at most 10 s).
  platform::Vec2 stirA() const { return work(740, 400); }
  platform::Vec2 stirB() const { return work(700, 360); }
  void stirUntil(int stages) {
    for (int n = 0; n < 600 && frame()->stepCounter() < stages; ++n) h().move(n % 2 == 0 ? stirA() : stirB());
  }

  // The patty scene: a portion from the mound to the shaping plate, three presses (each once
  // the previous one has taken effect), the finished patty to the patty plate.
  platform::Vec2 shapingPlate() const { return design(612, 318); }
  platform::Vec2 pattyPlate() const { return work(172, 407); }
  void placePortion() { path({middleOf(frame()->named("mound")), shapingPlate()}); }
  void pressThrice() {
    for (int press = 0; press < 3; ++press) {
      tapNode(frame()->named("patty"));
      h().wait(0.15);
    }
  }
  void deliver() { path({middleOf(frame()->named("patty")), pattyPlate()}); }
  void makePatty() {
    placePortion();
    ASSERT_TRUE(waitForTouch());
    pressThrice();
    deliver();
    ASSERT_TRUE(waitForTouch());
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

  // The hint hand the burger step scenes use, and whether it bobs over a point.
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

}  // namespace burger_test
