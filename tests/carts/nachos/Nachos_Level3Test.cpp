// The nachos oven scene, played: its opening (the host banner hidden, an Admob interstitial,
// the recipe note, rows 1 to 6 ticked), the eight steps of the oven work to Next and the
// cream-and-sauce scene, which part a tap moves in each step (only the one the step accepts),
// the countdown on the oven's display against time, the pan let go short of its place both
// ways, and Next under the debug switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/nachos/Nachos_Level3.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

// Drives the scene through simulated touches and a stepped clock. The helpers that contain ASSERT
// macros return void, and a fatal failure only leaves the helper itself, so callers wrap them in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class NachosOvenFixture : public StepFixture {
 protected:
  // The level number 42 is a reference value: the opening must show it in LevelNumber, and leaving
  // through Next must land with 43.
  void start(Size screen, bool debug = false) {
    startScene(&Nachos_Level3::createScene, {.foodIndex = 4, .levelNumber = 42, .debug = debug}, screen,
               {"Nachos_Level4"});
  }
  // The cast yields null if the running frame is another class; it is needed only for
  // timerLabel(), as the parts are reached by name through frame().
  Nachos_Level3* oven() const { return dynamic_cast<Nachos_Level3*>(frame()); }
  Vec2 at(const char* node) const { return middleOf(frame()->named(node)); }
  Sprite* part(const char* name) const { return frame()->named<Sprite>(name); }
  // The recipe note closes at 6.25 s; the closed door's hint turns touch on 0.5 s later.
  void openLevel() {
    // The hint comes at 6.25 s and touch at 6.75 s, so waiting until 6.85 s leaves a margin of 0.1
    // s.
    waitUntil(6.25 + 0.6);
    ASSERT_TRUE(frame()->isTouchOn());
    ASSERT_EQ(frame()->stepCounter(), 0);
  }
  // The pan from where it is drawn onto the drop target (in the oven, or on the table).
  void dragPan(Vec2 to) { path({at("tablePan"), to}); }
  // Both drop targets lie a little off the pan's resting places, (515, 211) in the oven and (536,
  // 623) on the table, so a pan found exactly at rest was put there by the scene and not by the
  // finger.
  Vec2 intoTheOven() const { return design(511, 200); }
  Vec2 ontoTheTable() const { return design(512, 628); }
  void tap(const char* node) { tapNode(frame()->named(node)); }

  // The player's action of the current step; its part's hint and touch come back after it.
  void playStep() {
    const int step = frame()->stepCounter();
    switch (step) {
      case 0:
      case 2:
      case 5:
        // Steps 0 and 5 open the door by tapping the closed one; step 2 shuts it by tapping the
        // open one.
        tap(step == 2 ? "openDoor" : "closedDoor");
        break;
      case 1:
        dragPan(intoTheOven());
        break;
      case 3:
        tap("switch");
        break;
      case 4:
        // Step 4 begins with the countdown still running, and the switch ignores taps until it is
        // offered again.
        waitForSwitchAgain();
        tap("switch");
        break;
      default:
        dragPan(ontoTheTable());
        // Returns before the wait below: after the last step no further part is offered, so touch
        // would not come back on that schedule. The callers time what follows themselves.
        return;
    }
    // The next part's hint comes 1 s after a door or the pan (0.5 s after the switch has
    // turned off) and turns touch on 0.5 s later (a door's tap leaves it on meanwhile).
    h().wait(1.55);
    ASSERT_TRUE(waitForTouch());
  }
  // Steps frame by frame until the switch carries tag 10, the mark of the part on offer. The limit
  // of 720 frames keeps a countdown that never ends from hanging the test; the assertion after the
  // loop tells the two exits apart.
  void waitForSwitchAgain() {
    for (int n = 0; n < 12 * 60 && part("switch")->getTag() != 10; ++n) h().frames(1);
    ASSERT_EQ(part("switch")->getTag(), 10);
    ASSERT_TRUE(waitForTouch());
  }
  // Plays from the opening, so it is called once, right after start(). With step 4 it returns
  // while the countdown runs, because the switch tap of step 3 has already started it.
  void reachStep(int step) {
    ASSERT_NO_FATAL_FAILURE(openLevel());
    while (frame()->stepCounter() < step) ASSERT_NO_FATAL_FAILURE(playStep());
  }
};

class NachosOven : public NachosOvenFixture, public ::testing::WithParamInterface<Size> {
 protected:
  // The scene starts here, so each test body begins at the opening, with the recipe note still up.
  void SetUp() override { start(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Screens, NachosOven, ::testing::ValuesIn(kScreens), screenName);

TEST_P(NachosOven, OpensWithTheBannerHiddenAnAdmobRequestAndRowsOneToSixTicked) {
  EXPECT_TRUE(AdManage);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(matching(calls, "host-call hideAd").size(), 1u);
  EXPECT_EQ(matching(calls, "loadAdmob").size(), 1u);
  EXPECT_TRUE(matching(calls, "loadChartboost").empty());
  ASSERT_NE(frame()->getChildByTag(500), nullptr);
  EXPECT_EQ(frame()->getChildByTag(500)->className(), "MyAds");
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  EXPECT_EQ(LevelNumber, 42);
  // Rows count from 1 but tick() from 0: row 6 is tick(5), the last one visible, and row 7 is
  // tick(6), hidden.
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(frame()->tick(row - 1)->isVisible(), row <= 6) << "row " << row;

  EXPECT_EQ(frame()->named("oven")->getPosition(), design(518, 259));
  Label* label = oven()->timerLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "8");
  EXPECT_EQ(label->getFontFile(), "DIGITAL-7.TTF");
  EXPECT_EQ(label->getFontSize(), 25);
  EXPECT_EQ(label->getTextColor(), (Color4B{73, 230, 5, 255}));
  EXPECT_EQ(label->getParent(), frame()->named("oven"));
  EXPECT_FALSE(frame()->isTouchOn());

  // Just past 6.25 s, when the hint is out but touch is still half a second away.
  waitUntil(6.3);
  EXPECT_TRUE(frame()->named("doorHand")->isVisible()) << "the hand at the closed door";
  EXPECT_EQ(part("closedDoor")->getTag(), 10);
}

TEST_P(NachosOven, BakedStepByStepThenNextTwoSecondsAfterThePanIsBackLeadsOn) {
  ASSERT_NO_FATAL_FAILURE(openLevel());
  // Steps 0 to 5 go through playStep(); step 6 is played by hand below, to look at the pan in
  // mid-drag and to time the ending from its release.
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_NO_FATAL_FAILURE(playStep());
    ASSERT_EQ(frame()->stepCounter(), step + 1);
    EXPECT_FALSE(frame()->nextButton()->isVisible());
    // The pan is two sprites, one shown at a time: ovenPan while it rests in the oven, tablePan on
    // the table and under the finger.
    if (step == 1) {
      EXPECT_TRUE(part("ovenPan")->isVisible()) << "the pan in the oven";
      EXPECT_FALSE(part("tablePan")->isVisible());
    }
    if (step == 4) {
      EXPECT_EQ(part("ovenPan")->getPictureName(), "nachos_screen3_backed_ownpan.png") << "baked";
      EXPECT_EQ(part("ovenPan")->getOpacity(), 255);
    }
  }
  h().down(at("tablePan"));
  h().move(design(530, 400));
  EXPECT_TRUE(part("tablePan")->isVisible()) << "out of the oven";
  EXPECT_FALSE(part("ovenPan")->isVisible());
  EXPECT_EQ(part("tablePan")->getPictureName(), "nachos_screen3_pan1_backed.png");
  h().move(ontoTheTable());
  // Taken before the release, so the checks below sit 0.05 s either side of the ribbons at 1 s and
  // of Next at 2 s.
  const double back = now();
  h().up(ontoTheTable());
  EXPECT_EQ(frame()->stepCounter(), 7);
  EXPECT_EQ(part("tablePan")->getPosition(), design(536, 623));
  EXPECT_FALSE(frame()->isTouchOn());

  waitUntil(back + 0.95);
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 0);
  waitUntil(back + 1.05);
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 1);
  // Reading the sounds also empties the record, so the later read holds only what played from here
  // on.
  h().sounds();
  waitUntil(back + 1.95);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  waitUntil(back + 2.05);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(particlesOf(frame()->nextButton(), "successSparkle_small.plist"), 1);
  const std::vector<std::string> played = effectsPlayed(h().sounds());
  ASSERT_EQ(played.size(), 2u) << "the sparkle's sound and one praise voice";
  EXPECT_EQ(played[0], "particle.mp3");

  tapNode(frame()->nextButton());
  EXPECT_FALSE(frame()->nextButton()->isVisible()) << "hidden at once";
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Nachos_Level4");
  EXPECT_EQ(landings()[0].levelNumber, 43);
}

TEST_P(NachosOven, TheCountdownReadsEightThenSevenToZeroWithATickEachSecond) {
  ASSERT_NO_FATAL_FAILURE(reachStep(3));
  h().sounds();
  // Time zero for all the checks below: the turn is over by 0.35 s, the ticks fall at 1.3 s to 8.3
  // s, and the switch returns at about 8.8 s.
  const double on = now();  // the finger comes down in the next frame
  tap("switch");
  Label* label = oven()->timerLabel();
  // Opacity tells the switch's state: 254 is on, 255 is off.
  EXPECT_EQ(part("switch")->getOpacity(), 254);
  EXPECT_EQ(part("switchLight")->getPictureName(), "green_light.png");
  EXPECT_FALSE(frame()->isTouchOn());
  waitUntil(on + 0.35);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(part("switch")->getRotation(), 180);
  EXPECT_TRUE(frame()->named("steam")->isVisible());
  h().sounds();
  // Each tick is checked from both sides. For k = 0 the label reads 8 at 1.25 s and 7 at 1.35 s;
  // for k = 7 it reads 1 at 8.25 s and 0 at 8.35 s.
  for (int k = 0; k < 8; ++k) {
    waitUntil(on + 1.3 + k - 0.05);
    EXPECT_EQ(label->getString(), std::to_string(8 - k));
    // This read also clears the record, so the count after the tick covers that tick alone.
    EXPECT_TRUE(matching(h().sounds(), "Tick.mp3").empty());
    waitUntil(on + 1.3 + k + 0.05);
    EXPECT_EQ(label->getString(), std::to_string(7 - k));
    EXPECT_EQ(matching(h().sounds(), "Tick.mp3").size(), 1u) << "tick " << k + 1;
    EXPECT_NE(part("switch")->getTag(), 10) << "no part during the countdown, tick " << k + 1;
  }
  EXPECT_EQ(part("closedDoor")->getOpacity(), 0) << "the baking door shows";
  EXPECT_EQ(part("bakingDoor")->getOpacity(), 255);
  waitUntil(on + 8.75);
  EXPECT_NE(part("switch")->getTag(), 10);
  waitUntil(on + 8.85);
  EXPECT_EQ(part("switch")->getTag(), 10) << "the switch is offered again";
  EXPECT_TRUE(frame()->named("pointerHand")->isVisible());
  // Three idle seconds show that the countdown neither passes below 0 nor goes on ticking while
  // the switch waits.
  h().wait(3);
  EXPECT_EQ(label->getString(), "0") << "the last reading stays";
  EXPECT_TRUE(matching(h().sounds(), "Tick.mp3").empty());

  tap("switch");
  EXPECT_EQ(part("switch")->getOpacity(), 255);
  EXPECT_EQ(part("switchLight")->getPictureName(), "red_light.png");
  h().wait(0.35);
  EXPECT_EQ(part("switch")->getRotation(), 0);
  EXPECT_FALSE(frame()->named("steam")->isVisible());
  EXPECT_EQ(frame()->stepCounter(), 5);
}

// ---- which part a tap moves -----------------------------------------------------------------------

struct StepCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  int step;
  bool afterCountdown;  // step 4: the countdown over
  const char* accepted; // the part that acts (null: none)
};
// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class TapInStep : public NachosOvenFixture, public ::testing::WithParamInterface<StepCase> {
 protected:
  void SetUp() override { start(Size(1280, 720)); }
};

// The refused parts are tapped first and the accepted one last, since its tap changes the state
// that the loop compares against.
TEST_P(TapInStep, OnlyThePartTheStepAcceptsActs) {
  const StepCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(reachStep(c.step));
  if (c.step == 4) {
    // The oven is already on from step 3, so this tap falls in the countdown and must do nothing:
    // the opacity checked below is still 254.
    tap("switch");
    h().wait(0.5);
    if (c.afterCountdown) {
      ASSERT_NO_FATAL_FAILURE(waitForSwitchAgain());
    }
  }
  ASSERT_TRUE(frame()->isTouchOn());
  const char* const parts[] = {"closedDoor", "tablePan", "openDoor", "switch"};
  for (const char* name : parts) {
    // With no accepted part, neither skip applies and all four parts are tapped.
    if (c.accepted && std::string(name) == c.accepted) continue;
    // The pan in the oven lies behind the closed door: a tap there is the door's.
    if (c.accepted && carts::worldBox(part(c.accepted)).containsPoint(at(name))) continue;
    SCOPED_TRACE(name);
    h().sounds();
    // Compared with itself after the tap, because the tag a refused part carries is not the same
    // in every case.
    const int tag = part(name)->getTag();
    tap(name);
    EXPECT_EQ(frame()->stepCounter(), c.step);
    EXPECT_EQ(frame()->pickedTool(), -1);
    EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
    EXPECT_EQ(part(name)->getTag(), tag);
    EXPECT_EQ(part("switch")->getOpacity(), c.step == 4 ? 254 : 255);
  }
  if (!c.accepted) return;
  h().sounds();
  // Only the press is sent, so the checks below prove that the part acts on touch down; the
  // release at the end just finishes the gesture.
  h().down(at(c.accepted));
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"playSound.mp3"});
  if (std::string(c.accepted) == "tablePan") {
    EXPECT_NE(frame()->pickedTool(), -1) << "taken";
  } else if (std::string(c.accepted) == "switch") {
    EXPECT_EQ(part("switch")->getTag(), 9);
    EXPECT_EQ(part("switch")->getOpacity(), c.step == 3 ? 254 : 255) << "turned";
  } else {
    EXPECT_EQ(frame()->stepCounter(), c.step + 1);
    // Tapping the closed door must show the open one, and tapping the open door must hide it.
    EXPECT_EQ(part("openDoor")->isVisible(), std::string(c.accepted) == "closedDoor") << "the door moved";
  }
  h().up(at(c.accepted));
}

// Steps 0 to 6, with step 4 listed twice: during the countdown, when nothing acts, and after it,
// when the switch does.
INSTANTIATE_TEST_SUITE_P(Steps, TapInStep,
                         ::testing::Values(StepCase{"ClosedDoorToOpen", 0, false, "closedDoor"},
                                           StepCase{"PanIntoTheOpenOven", 1, false, "tablePan"},
                                           StepCase{"OpenDoorToClose", 2, false, "openDoor"},
                                           StepCase{"SwitchOn", 3, false, "switch"},
                                           StepCase{"NothingWhileItBakes", 4, false, nullptr},
                                           StepCase{"SwitchOffOnceBaked", 4, true, "switch"},
                                           StepCase{"DoorOpenedAgain", 5, false, "closedDoor"},
                                           StepCase{"PanOutOfTheOven", 6, false, "tablePan"}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// ---- the pan let go short -------------------------------------------------------------------------

TEST_F(NachosOvenFixture, ThePanLetGoShortGoesBackInHalfASecondBothWays) {
  start(Size(1024, 768));
  ASSERT_NO_FATAL_FAILURE(reachStep(1));
  h().down(at("tablePan"));
  h().move(design(300, 600));
  h().up(design(300, 600));
  EXPECT_FALSE(frame()->isTouchOn());
  EXPECT_FALSE(frame()->named("slideHand")->isVisible());
  // The slide back takes half a second: still under way at 0.45 s, finished at 0.55 s. The hint
  // returns with the pan and touch half a second later, which the wait to 1.05 s covers.
  h().wait(0.45);
  EXPECT_NE(part("tablePan")->getPosition(), design(536, 623));
  h().wait(0.1);
  EXPECT_EQ(part("tablePan")->getPosition(), design(536, 623)) << "back on the table";
  EXPECT_TRUE(frame()->named("slideHand")->isVisible()) << "the hint again";
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(0.5);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(frame()->stepCounter(), 1);

  while (frame()->stepCounter() < 6) ASSERT_NO_FATAL_FAILURE(playStep());
  h().down(at("tablePan"));
  h().move(design(300, 300));
  h().up(design(300, 300));
  // While it slides back the pan is still the tablePan sprite; the change to ovenPan comes on
  // arrival, so both are checked again after the wait.
  EXPECT_TRUE(part("tablePan")->isVisible());
  EXPECT_FALSE(part("ovenPan")->isVisible());
  h().wait(0.55);
  EXPECT_EQ(part("tablePan")->getPosition(), design(515, 211)) << "back into the oven";
  EXPECT_FALSE(part("tablePan")->isVisible());
  EXPECT_TRUE(part("ovenPan")->isVisible());
  h().wait(0.5);
  EXPECT_TRUE(frame()->isTouchOn());
  // A pan let go short does not advance the step, so the same drag can be tried again.
  EXPECT_EQ(frame()->stepCounter(), 6);
}

TEST_F(NachosOvenFixture, UnderTheDebugSwitchNextLeavesAtOnceLikeEveryStepScene) {
  start(Size(1024, 768), true);
  ASSERT_NO_FATAL_FAILURE(openLevel());
  // No step has been played yet: without the debug switch Next would stay hidden until two seconds
  // after the pan is back on the table.
  ASSERT_TRUE(frame()->nextButton()->isVisible());
  tapNode(frame()->nextButton());
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Nachos_Level4");
}

}  // namespace
