#pragma once
// What the tests of the burger step scenes (mixing, stirring, patty) share beyond every
// cart's step-scene helpers (tests/carts/StepPlay.h): the players' moves in each scene.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Geometry.h"
#include "tests/carts/StepPlay.h"

namespace burger_test {

using cart_test::kScreens;
using cart_test::OnEachScreen;
using cart_test::OnTheDesignScreen;
using cart_test::screenName;

class BurgerStepFixture : public cart_test::StepFixture {
 protected:
  // ---- the player's moves in each scene, from where things are drawn to where the scene's
  // tables put the invisible targets ------------------------------------------------------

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

};

}  // namespace burger_test
