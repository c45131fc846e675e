#pragma once
// What the tests of the nachos pan scene share: the scene opened as the showcase's Next opens
// it, and a player's moves in each of its six stages (taps and drags where the tools are
// drawn, onto where the scene keeps its invisible pan target).

#include <gtest/gtest.h>

#include "carts/nachos/Nachos_Level2.h"
#include "platform/core/Geometry.h"
#include "platform/ui/Menu.h"
#include "tests/carts/StepPlay.h"

namespace nachos_test {

class NachosPanFixture : public cart_test::StepFixture {
 protected:
  void start(platform::Size screen) {
    startScene(&Nachos_Level2::createScene, {.foodIndex = 4, .levelNumber = 41}, screen, {"Nachos_Level3"});
  }
  Nachos_Level2* pan() const { return dynamic_cast<Nachos_Level2*>(frame()); }
  platform::Vec2 at(const char* node) const { return middleOf(frame()->named(node)); }
  // The pan target: over the pan, moved for the cheese in the sixth stage.
  platform::Vec2 panTarget() const { return pan()->stage() == 6 ? design(547, 331) : design(493, 384); }

  // The recipe note closes at 6.25 s; the chips bowl arrives 1 s later and its hint turns
  // touch on (it was on meanwhile).
  void openLevel() {
    waitUntil(6.25 + 1 + 0.2);
    ASSERT_EQ(pan()->stage(), 1);
  }
  // Runs frames until Next is shown with touch on (false after `limit` seconds).
  bool waitForNext(double limit = 10) {
    for (int n = 0; n < int(limit * 60); ++n) {
      if (frame()->nextButton()->isVisible() && frame()->isTouchOn()) return true;
      h().frames(1);
    }
    return false;
  }
  // From where the player touches the stage's tool to the pan.
  void dragToPan(const char* touched) { path({at(touched), panTarget()}); }
  // Next pressed; the next stage's tools come in and their hint turns touch on.
  void pressNext() {
    tapNode(frame()->nextButton());
    EXPECT_FALSE(frame()->nextButton()->isVisible()) << "Next hides at once";
    h().wait(0.4 + 1 + 0.2);
  }

  // The scene opened and stages before `stage` played, each ended by Next.
  void reachStage(int stage) {
    ASSERT_NO_FATAL_FAILURE(openLevel());
    while (pan()->stage() < stage) {
      ASSERT_NO_FATAL_FAILURE(playStage());
      pressNext();
    }
  }

  // The player's moves of the current stage, until its Next shows.
  void playStage() {
    const int stage = pan()->stage();
    switch (stage) {
      case 1:
        dragToPan("bowlArea");
        break;
      case 2:
        for (int spoonful = 0; spoonful < 2; ++spoonful) {
          tapNode(frame()->named("beanSpoon"));  // dipped
          ASSERT_TRUE(waitForTouch());
          dragToPan("beanSpoon");
          if (spoonful == 0) {
            ASSERT_TRUE(waitForTouch());
          }
        }
        break;
      case 3:
      case 4:
      case 5: {
        static const char* const kSpoons[] = {"tomatoSpoon", "onionSpoon", "chiliSpoon"};
        dragToPan(kSpoons[stage - 3]);
        break;
      }
      default:
        dragToPan("grater");
        ASSERT_TRUE(waitForTouch());
        dragToPan("bowlArea");
        break;
    }
    ASSERT_TRUE(waitForNext()) << "stage " << stage << " never offered Next";
  }
};

}  // namespace nachos_test
