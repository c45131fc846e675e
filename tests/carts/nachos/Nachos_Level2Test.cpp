// The nachos pan scene, played: its opening with the recipe note, the six stages each ended
// by Next with their ticks in the stages' order and the sixth leaving for the oven; which
// touch does what in each stage (the bowl pick-up area, the bean spoon's dip, the grater, the
// ingredient spoons); tools let go short of the pan in each stage; the grating's three
// strokes; and the notes board, during which nothing starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/nachos/NachosPanPlay.h"

using namespace platform;
using namespace cart_test;
using nachos_test::NachosPanFixture;

namespace {

// Plays the pan scene with simulated taps, drags and waits, and checks what it shows, plays and
// asks of the host. NachosPan opens the scene at each size of kScreens, while the later tests pick
// one size and go through NachosPanStage, whose prepare plays up to a chosen moment of a stage
// before the test makes its own touch. The scene must be started before prepare or any move.
// Sounds are read from a log that each read empties, so where a test reads it decides which sounds
// it counts. Timed checks sit just before and just after the expected moment.
class NachosPan : public NachosPanFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { start(GetParam()); }
  // The rows (1 to 8) whose ticks show.
  std::vector<int> tickedRows() const {
    std::vector<int> rows;
    for (int r = 1; r <= 8; ++r) {
      // Rows count from 1 but tick takes an index from 0, so row 8 is tick(7). The list comes out
      // in ascending order, and an expected list must be sorted the same way.
      if (frame()->tick(r - 1)->isVisible()) rows.push_back(r);
    }
    return rows;
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, NachosPan, ::testing::ValuesIn(kScreens), screenName);

TEST_P(NachosPan, OpensWithItsRecipeNoteTheBannerAndAChartboostRequest) {
  EXPECT_FALSE(AdManage);
  // Taken once and kept, so that the checks below all look at the same calls.
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(matching(calls, "host-call showAd").size(), 1u);
  EXPECT_EQ(matching(calls, "loadChartboost").size(), 1u);
  EXPECT_TRUE(matching(calls, "loadAdmob").empty());
  // A fatal check, because the next line calls into the child it finds.
  ASSERT_NE(frame()->getChildByTag(500), nullptr);
  EXPECT_EQ(frame()->getChildByTag(500)->className(), "MyAds");

  RingAlertExtra* note = popup();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->builtCode(), kPopupRecipeNote);
  EXPECT_EQ(note->getLocalZOrder(), 55);
  EXPECT_EQ(LevelNumber, 41);
  EXPECT_FALSE(frame()->isTouchOn());
  // Stage 0 means that no stage has begun; it lasts as long as the note is open.
  EXPECT_EQ(pan()->stage(), 0);
  EXPECT_TRUE(tickedRows().empty());

  // The note closes at 6.25 s and the bowl slides for 1 s, so 6.3 falls just after the start of
  // the slide and 7.3 just after its end at 7.25.
  waitUntil(6.3);
  EXPECT_EQ(pan()->stage(), 1) << "the note's close signal brings the chips";
  EXPECT_TRUE(frame()->isTouchOn()) << "on while the bowl slides in";
  waitUntil(7.3);
  EXPECT_EQ(frame()->named("chipsBowl")->getPosition(), design(400, 636));
  EXPECT_TRUE(frame()->named("toolHand")->isVisible()) << "the hint when the bowl arrives";
}

TEST_P(NachosPan, SixStagesEachEndedByNextTickTheirRowsInTurnAndTheLastLeavesForTheOven) {
  ASSERT_NO_FATAL_FAILURE(openLevel());
  // The notes row each stage ticks, by stage: the beans of stage 2 tick row 3 and the cheese of
  // stage 6 ticks row 2. Rows 7 and 8 must stay unticked through the whole scene.
  const int rows[] = {1, 3, 6, 4, 5, 2};
  std::vector<int> expected;
  for (int stage = 1; stage <= 6; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ASSERT_EQ(pan()->stage(), stage);
    ASSERT_NO_FATAL_FAILURE(playStage());
    expected.push_back(rows[stage - 1]);
    // Stages do not tick in row order, while tickedRows answers in ascending order. After stage 4
    // the list is 1, 3, 6, 4 and has to become 1, 3, 4, 6 to compare equal.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tickedRows(), expected);
    // Longer than the 1.6 s pressNext allows for a stage change, so a stage that moved on by
    // itself would be noticed.
    h().wait(2);
    EXPECT_EQ(pan()->stage(), stage) << "the stage waits for Next";
    // Checked before each press, the sixth included: only the last press may leave the scene.
    ASSERT_TRUE(landings().empty());
    pressNext();
  }
  // Exactly one, so leaving twice would fail as well as not leaving.
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Nachos_Level3");
  EXPECT_EQ(landings()[0].levelNumber, 42);
}

// ---- what a touch does in each stage ----------------------------------------------------------

// How far into its stage the scene is when the touch comes.
enum class Prep {
  None,           // the stage's tools have just come in
  Dipped,         // stage 2: the bean spoon dipped
  FirstSpoonful,  // stage 2: the first spoonful landed
  DippedAgain,    // stage 2: then the spoon dipped again
  GraterSet,      // stage 6: the grater sits on the pan
  Done,           // the stage's ingredient is in, Next shows
};

// Has no SetUp of its own: a derived fixture or the test itself must call start with a screen size
// before prepare.
class NachosPanStage : public NachosPanFixture {
 protected:
  // Plays the earlier stages through reachStage, then makes the moves that prep stands for. The
  // caller must pair a prep with the stage it belongs to, as nothing here checks it. Call it
  // inside ASSERT_NO_FATAL_FAILURE, since a failed ASSERT only returns from this method and the
  // test would go on.
  void prepare(int stage, Prep prep) {
    ASSERT_NO_FATAL_FAILURE(reachStage(stage));
    switch (prep) {
      case Prep::None: break;
      // The three bean states share one run of moves, each going further than the last: Dipped
      // stops after the first tap, FirstSpoonful adds the drag to the pan, and DippedAgain adds
      // another tap.
      case Prep::Dipped:
      case Prep::FirstSpoonful:
      case Prep::DippedAgain:
        tapNode(frame()->named("beanSpoon"));
        // A dip turns touch off until its hint returns; a drag begun earlier would pick up
        // nothing.
        ASSERT_TRUE(waitForTouch());
        if (prep != Prep::Dipped) {
          dragToPan("beanSpoon");
          ASSERT_TRUE(waitForTouch());
        }
        if (prep == Prep::DippedAgain) {
          tapNode(frame()->named("beanSpoon"));
          ASSERT_TRUE(waitForTouch());
        }
        break;
      case Prep::GraterSet:
        dragToPan("grater");
        ASSERT_TRUE(waitForTouch());
        break;
      case Prep::Done:
        ASSERT_NO_FATAL_FAILURE(playStage());
        break;
    }
    // Empties the sound log, so the test that follows hears only what its own touch causes.
    h().sounds();
  }
  // Where a dragged tool is taken without meeting the pan target on its way: up and to the
  // left (the grater down and to the right).
  Vec2 away(const char* tool = nullptr) const {
    // The null test has to come first, because a std::string cannot be built from a null pointer.
    // Without a tool the answer is the upper left place.
    return tool && std::string(tool) == "grater" ? design(900, 150) : design(150, 700);
  }
};

// Selects the branch of checks in the test below: no reaction, a spoon that fills without being
// dragged, or a node that follows the finger.
enum class Outcome { Nothing, Dip, Drags };

struct TouchCase {
  const char* name;
  int stage;
  Prep prep;
  // May differ from the node that moves: pressing bowlArea drags chipsBowl in stage 1 and
  // looseCheese in stage 6.
  const char* touched;  // the node whose middle is touched
  Outcome outcome;
  // Required for Drags, whose checks look this node up by name; the other outcomes leave it null.
  const char* follows = nullptr;  // the node that then follows the finger
  bool pointer = true;            // the pan pointer shows while it is dragged
  const char* shows = nullptr;    // a spoonful shown as it is taken
  const char* empties = nullptr;  // the bowl's content it takes
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TouchCase& c, std::ostream* out) { *out << c.name; }

class TouchInStage : public NachosPanStage, public ::testing::WithParamInterface<TouchCase> {
 protected:
  void SetUp() override { start(Size(1024, 768)); }
};

TEST_P(TouchInStage, TheTouchPicksDipsOrDoesNothing) {
  const TouchCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepare(c.stage, c.prep));
  Node* touched = frame()->named(c.touched);
  const Vec2 before = touched->getPosition();
  const int progress = pan()->stageProgress();
  // The finger stays down until the end of the test, so the branches can move it and see what
  // follows.
  h().down(at(c.touched));
  const std::vector<std::string> sounds = effectsPlayed(h().sounds());
  Node* pointer = frame()->named("panPointer");
  switch (c.outcome) {
    case Outcome::Nothing:
      EXPECT_EQ(frame()->pickedTool(), -1);
      EXPECT_TRUE(sounds.empty());
      // Not being picked is not enough: the finger also travels, to show that the touched node
      // stays where it was.
      h().move(away());
      EXPECT_EQ(touched->getPosition(), before) << "nothing follows the finger";
      EXPECT_FALSE(pointer->isVisible());
      break;
    case Outcome::Dip: {
      EXPECT_EQ(frame()->pickedTool(), -1) << "a dip drags nothing";
      EXPECT_EQ(sounds, std::vector<std::string>{"playSound.mp3"});
      // One step below the full 255, which the eye can hardly tell apart, is how the filled state
      // can be read from the node. The let-go test below relies on the same value.
      EXPECT_EQ(touched->getOpacity(), 254) << "a filled spoon";
      EXPECT_FALSE(pan()->isToolGateSet());
      EXPECT_FALSE(frame()->isTouchOn());
      EXPECT_FALSE(frame()->named("toolHand")->isVisible());
      EXPECT_FALSE(pointer->isVisible());
      // The dip in seconds after the touch: at 0.25 the spoon has left its place but is still
      // empty, by 0.35 the beans are on it, by 0.65 it is back with the hint showing, and by 0.85
      // touch is on.
      h().wait(0.25);
      EXPECT_EQ(frame()->named("spoonBeans")->getScale(), 0.0f);
      EXPECT_NE(touched->getPosition(), before) << "into the bowl";
      h().wait(0.1);
      EXPECT_EQ(frame()->named("spoonBeans")->getScale(), 1.0f) << "the beans on the spoon";
      h().wait(0.3);
      EXPECT_EQ(touched->getPosition(), before) << "and out again";
      EXPECT_TRUE(frame()->named("toolHand")->isVisible()) << "the hint again";
      // The hand shows a little before touch returns, so a visible hint does not yet mean that a
      // tool can be taken.
      EXPECT_FALSE(frame()->isTouchOn());
      h().wait(0.2);
      EXPECT_TRUE(frame()->isTouchOn());
      break;
    }
    case Outcome::Drags: {
      EXPECT_NE(frame()->pickedTool(), -1);
      EXPECT_EQ(sounds, std::vector<std::string>{"playSound.mp3"});
      EXPECT_EQ(pointer->isVisible(), c.pointer);
      EXPECT_FALSE(frame()->named("toolHand")->isVisible());
      // Stage 6 hints with a hand of its own, so both must be hidden whatever the stage.
      EXPECT_FALSE(frame()->named("cheeseHand")->isVisible());
      if (c.shows) {
        EXPECT_TRUE(frame()->named(c.shows)->isVisible());
      }
      if (c.empties) {
        // The bowl empties as soon as the spoon is taken, not when it pours.
        EXPECT_EQ(frame()->named(c.empties)->getScale(), 0.0f);
      }
      h().move(away(c.follows));
      Node* follower = frame()->named(c.follows);
      // The node's position becomes the finger's point exactly, with no offset kept from where it
      // was grabbed.
      EXPECT_EQ(follower->getPosition(), away(c.follows));
      EXPECT_TRUE(follower->isVisible());
      break;
    }
  }
  // Read while the finger is still down: neither picking a tool nor dipping the spoon counts as
  // progress.
  EXPECT_EQ(pan()->stageProgress(), progress);
  h().up(away());
}

// Each row's name becomes part of a test name, so names must be unique and hold only letters,
// digits and underscores. The same goes for the tables below.
INSTANTIATE_TEST_SUITE_P(
    Stages, TouchInStage,
    ::testing::Values(
        // test a: the bowl pick-up area, in stages 1 and 6 only
        TouchCase{"ChipsBowlTakenAtTheBowlArea", 1, Prep::None, "bowlArea", Outcome::Drags, "chipsBowl"},
        TouchCase{"ChipsBowlThatHasPoured", 1, Prep::Done, "bowlArea", Outcome::Nothing},
        TouchCase{"BeansBowlIsNoPickUp", 2, Prep::None, "bowlArea", Outcome::Nothing},
        TouchCase{"TomatoBowlIsNoPickUp", 3, Prep::None, "bowlArea", Outcome::Nothing},
        TouchCase{"CheeseBeforeTheGraterSits", 6, Prep::None, "bowlArea", Outcome::Nothing},
        TouchCase{"CheeseOnceTheGraterSits", 6, Prep::GraterSet, "bowlArea", Outcome::Drags, "looseCheese"},
        TouchCase{"CheeseOnceGrated", 6, Prep::Done, "bowlArea", Outcome::Nothing},
        // test b: the bean spoon, dipped while empty
        TouchCase{"EmptyBeanSpoonDips", 2, Prep::None, "beanSpoon", Outcome::Dip},
        TouchCase{"FilledBeanSpoonDrags", 2, Prep::Dipped, "beanSpoon", Outcome::Drags, "beanSpoon"},
        TouchCase{"EmptyAgainAfterTheFirstSpoonful", 2, Prep::FirstSpoonful, "beanSpoon", Outcome::Dip},
        TouchCase{"NoMoreBeansAfterTheSecond", 2, Prep::Done, "beanSpoon", Outcome::Nothing},
        // test c: the grater, until it sits on the pan
        TouchCase{"GraterDragsWithoutThePanPointer", 6, Prep::None, "grater", Outcome::Drags, "grater", false},
        TouchCase{"GraterSittingOnThePan", 6, Prep::GraterSet, "grater", Outcome::Nothing},
        // test d: an ingredient spoon, until it has poured
        TouchCase{"TomatoSpoonTakesTheTomato", 3, Prep::None, "tomatoSpoon", Outcome::Drags, "tomatoSpoon", true,
                  "tomatoSpoonful", "tomatoContent"},
        TouchCase{"TomatoSpoonThatHasPoured", 3, Prep::Done, "tomatoSpoon", Outcome::Nothing},
        TouchCase{"OnionSpoonTakesTheOnion", 4, Prep::None, "onionSpoon", Outcome::Drags, "onionSpoon", true,
                  "onionSpoonful", "onionContent"},
        TouchCase{"ChiliSpoonTakesTheChili", 5, Prep::None, "chiliSpoon", Outcome::Drags, "chiliSpoon", true,
                  "chiliSpoonful", "chiliContent"},
        TouchCase{"ChiliSpoonThatHasPoured", 5, Prep::Done, "chiliSpoon", Outcome::Nothing}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

// ---- tools let go short of the pan ------------------------------------------------------------

struct LetGoCase {
  const char* name;
  int stage;
  Prep prep;
  const char* touched;
  // The node that moves and goes back, which for the two bowl cases is not the one pressed.
  const char* dragged;
  Vec2 station;      // design place it goes back to
  const char* hint;  // the hand whose hint starts again
};
void PrintTo(const LetGoCase& c, std::ostream* out) { *out << c.name; }

class LetGoShort : public NachosPanStage, public ::testing::WithParamInterface<LetGoCase> {
 protected:
  // A wide screen, unlike the other two case tables, so the stations are also checked where design
  // places scale differently.
  void SetUp() override { start(Size(1280, 720)); }
};

TEST_P(LetGoShort, TheToolGoesBackInHalfASecondAndItsHintStartsAgain) {
  const LetGoCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepare(c.stage, c.prep));
  Node* tool = frame()->named(c.dragged);
  const int progress = pan()->stageProgress();
  h().down(at(c.touched));
  // Drops the pick-up sound, so the silence checked below covers only the move and the release.
  h().sounds();
  h().move(away(c.dragged));
  h().up(away(c.dragged));
  EXPECT_FALSE(frame()->isTouchOn());
  EXPECT_FALSE(frame()->named("panPointer")->isVisible());
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "it goes back silently";
  // Brackets the half-second return: at 0.45 s the tool is still moving, at 0.55 s it stands
  // exactly on its station and the hint has begun. Touch follows at about 0.7 s.
  h().wait(0.45);
  EXPECT_NE(tool->getPosition(), design(c.station.x, c.station.y)) << "on its way";
  EXPECT_FALSE(frame()->named(c.hint)->isVisible());
  h().wait(0.1);
  EXPECT_EQ(tool->getPosition(), design(c.station.x, c.station.y));
  EXPECT_TRUE(frame()->named(c.hint)->isVisible());
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(0.15);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(pan()->stage(), c.stage);
  // A missed drop must leave the stage exactly as far as it was, or a later pour would be counted
  // wrongly.
  EXPECT_EQ(pan()->stageProgress(), progress);

  // It can be taken again.
  h().down(at(c.touched));
  EXPECT_NE(frame()->pickedTool(), -1);
  h().up(at(c.touched));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, LetGoShort,
    ::testing::Values(LetGoCase{"Chips", 1, Prep::None, "bowlArea", "chipsBowl", {400, 636}, "toolHand"},
                      LetGoCase{"Beans", 2, Prep::Dipped, "beanSpoon", "beanSpoon", {516, 666}, "toolHand"},
                      LetGoCase{"Tomato", 3, Prep::None, "tomatoSpoon", "tomatoSpoon", {441, 681}, "toolHand"},
                      LetGoCase{"Onion", 4, Prep::None, "onionSpoon", "onionSpoon", {441, 681}, "toolHand"},
                      LetGoCase{"Chili", 5, Prep::None, "chiliSpoon", "chiliSpoon", {441, 681}, "toolHand"},
                      LetGoCase{"Grater", 6, Prep::None, "grater", "grater", {791, 295}, "cheeseHand"},
                      LetGoCase{"Cheese", 6, Prep::GraterSet, "bowlArea", "looseCheese", {404, 639}, "cheeseHand"}),
    [](const ::testing::TestParamInfo<LetGoCase>& info) { return info.param.name; });

TEST_F(NachosPanStage, WhatALetGoToolHeldKeepsItAndTheCheeseGoesBackIntoItsBowl) {
  start(Size(1024, 768));
  ASSERT_NO_FATAL_FAILURE(prepare(2, Prep::Dipped));
  path({at("beanSpoon"), away()});
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(frame()->named("beanSpoon")->getOpacity(), 254) << "still filled";
  h().down(at("beanSpoon"));
  // Had the let-go emptied the spoon, this press would start a dip and pickedTool would stay -1.
  EXPECT_NE(frame()->pickedTool(), -1) << "dragged, not dipped again";
  h().up(at("beanSpoon"));
  ASSERT_TRUE(waitForTouch());

  dragToPan("beanSpoon");
  ASSERT_TRUE(waitForTouch());
  // One spoonful has already landed, so playStage's first round finishes the stage. Its second dip
  // and drag then do nothing, and its wait for Next still succeeds.
  ASSERT_NO_FATAL_FAILURE(playStage());
  pressNext();
  path({at("tomatoSpoon"), away()});
  ASSERT_TRUE(waitForTouch());
  EXPECT_TRUE(frame()->named("tomatoSpoonful")->isVisible()) << "the spoon keeps its tomato";
  EXPECT_EQ(frame()->named("tomatoContent")->getScale(), 0.0f) << "the bowl stays empty";

  // Starts at 3 because the tomato was taken but never poured; the loop ends with the scene in
  // stage 6.
  for (int stage = 3; stage < 6; ++stage) {
    ASSERT_NO_FATAL_FAILURE(playStage());
    pressNext();
  }
  dragToPan("grater");
  ASSERT_TRUE(waitForTouch());
  path({at("bowlArea"), away()});
  // Read right after the release, while the cheese is still travelling: the loose piece is shown
  // and the one in the bowl hidden. They swap only when the half-second return is over, hence the
  // 0.55 s below.
  EXPECT_FALSE(frame()->named("bowlCheese")->isVisible()) << "out of its bowl";
  EXPECT_TRUE(frame()->named("looseCheese")->isVisible());
  h().wait(0.55);
  EXPECT_FALSE(frame()->named("looseCheese")->isVisible());
  EXPECT_TRUE(frame()->named("bowlCheese")->isVisible()) << "back in its bowl";
}

// ---- the pours ---------------------------------------------------------------------------------

TEST_F(NachosPanStage, EachSpoonPourFillsBothOfItsLayersAtOnce) {
  start(Size(1024, 768));
  ASSERT_NO_FATAL_FAILURE(reachStage(3));
  const char* const layers[][2] = {{"panTomato1", "panTomato2"}, {"panOnion1", "panOnion2"}, {"panChili1", "panChili2"}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(layers[k][0]);
    // Each pair must still be clear just before its own pour, so a layer filled by an earlier
    // ingredient would fail here.
    for (const char* layer : layers[k]) EXPECT_EQ(frame()->named(layer)->getOpacity(), 0);
    ASSERT_NO_FATAL_FAILURE(playStage());
    h().wait(1);
    // Both layers are read at the same moment, so a pour that fills only one of the pair fails.
    for (const char* layer : layers[k]) EXPECT_EQ(frame()->named(layer)->getOpacity(), 255);
    // No press after the chili: the test has no need of stage 6.
    if (k < 2) pressNext();
  }
}

// Drops made by one move straight onto the pan target: the times that follow each.
struct PourCase {
  const char* name;
  int stage;
  Prep prep;
  const char* touched;
  double nextAt;   // Next shown (0: not after this pour)
  double touchAt;  // touch on again
  const char* sound;
};
void PrintTo(const PourCase& c, std::ostream* out) { *out << c.name; }

class PourTimes : public NachosPanStage, public ::testing::WithParamInterface<PourCase> {
 protected:
  void SetUp() override { start(Size(1024, 768)); }
};

TEST_P(PourTimes, NextAndTouchComeBackAtTheirTimes) {
  const PourCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(prepare(c.stage, c.prep));
  h().down(at(c.touched));
  h().move(panTarget());
  // The tool drops as soon as it meets the target, with the finger still down. The times are
  // therefore counted from here and not from the release.
  ASSERT_EQ(frame()->pickedTool(), -1) << "dropped on the pan";
  const double t0 = now();
  h().up(panTarget());
  EXPECT_FALSE(frame()->isTouchOn());
  if (c.nextAt > 0) {
    // For the chips, with Next due at 4.5 s, this looks at 4.45 and again at 4.55.
    waitUntil(t0 + c.nextAt - 0.05);
    EXPECT_FALSE(frame()->nextButton()->isVisible());
    EXPECT_FALSE(frame()->isTouchOn());
    waitUntil(t0 + c.nextAt + 0.05);
    EXPECT_TRUE(frame()->nextButton()->isVisible());
    EXPECT_TRUE(frame()->nextButton()->isEnabled());
  }
  // Looks for touch still off only where it returns clearly after Next. The tomato has Next at 2.0
  // and touch at 2.7, so 2.65 is checked. For the chips both come at 4.5, and by now the clock
  // stands at 4.55 with touch already on.
  if (c.touchAt > c.nextAt + 0.1) {
    waitUntil(t0 + c.touchAt - 0.05);
    EXPECT_FALSE(frame()->isTouchOn());
  }
  waitUntil(t0 + c.touchAt + 0.05);
  EXPECT_TRUE(frame()->isTouchOn());
  if (c.nextAt == 0) {
    EXPECT_FALSE(frame()->nextButton()->isVisible());
  }
  const std::vector<std::string> sounds = effectsPlayed(h().sounds());
  // The log also holds the pick-up sound, so the pour's sound is searched for rather than compared
  // with the whole list.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end()) << c.sound;
}

// The two bean rows make the same drag and differ only in what went before: the first spoonful
// brings touch back without Next, the second ends the stage.
INSTANTIATE_TEST_SUITE_P(
    Stages, PourTimes,
    ::testing::Values(PourCase{"Chips", 1, Prep::None, "bowlArea", 4.5, 4.5, "add_powder.mp3"},
                      PourCase{"FirstSpoonfulOfBeans", 2, Prep::Dipped, "beanSpoon", 0, 4.05, "pour.mp3"},
                      PourCase{"SecondSpoonfulOfBeans", 2, Prep::DippedAgain, "beanSpoon", 3.9, 3.9, "pour.mp3"},
                      PourCase{"Tomato", 3, Prep::None, "tomatoSpoon", 2.0, 2.7, "pour.mp3"},
                      PourCase{"Cheese", 6, Prep::GraterSet, "bowlArea", 8.8, 8.8, "buter.mp3"}),
    [](const ::testing::TestParamInfo<PourCase>& info) { return info.param.name; });

TEST_F(NachosPanStage, TheGraterStrokesThreeTimesTwoPointSevenSecondsApartThenLeaves) {
  start(Size(1280, 720));
  ASSERT_NO_FATAL_FAILURE(prepare(6, Prep::GraterSet));
  EXPECT_EQ(frame()->named("grater")->getPosition(), design(572, 378)) << "on the pan";
  h().down(at("bowlArea"));
  h().move(panTarget());
  const double t0 = now();
  h().up(panTarget());
  EXPECT_FALSE(frame()->named("looseCheese")->isVisible());
  EXPECT_TRUE(frame()->named("graterCheese")->isVisible()) << "the cheese on the grater";

  const char* const layers[] = {"panCheese1", "panCheese2", "panCheese3"};
  for (int n = 0; n < 3; ++n) {
    // The strokes fall at 0.5, 3.2 and 5.9 s after the drop.
    const double stroke = 0.5 + 2.7 * n;
    waitUntil(t0 + stroke - 0.05);
    EXPECT_EQ(pan()->graterStrokes(), n);
    waitUntil(t0 + stroke + 0.05);
    EXPECT_EQ(pan()->graterStrokes(), n + 1);
    // Reading empties the log, so each round must find exactly one new scrape; a missing or
    // doubled one fails at its own stroke.
    EXPECT_EQ(matching(h().sounds(), "buter.mp3").size(), 1u) << "stroke " << n + 1;
    // Each layer appears late in its stroke: still at scale 0 after 0.65 s and full by 0.95 s. For
    // the first stroke that is 1.15 and 1.45 s after the drop.
    waitUntil(t0 + stroke + 0.65);
    EXPECT_EQ(frame()->named(layers[n])->getScale(), 0.0f) << layers[n];
    waitUntil(t0 + stroke + 0.95);
    EXPECT_EQ(frame()->named(layers[n])->getScale(), 1.0f) << layers[n];
  }
  // The ribbons start at about 7.8 s, once the grater has gone, and Next follows a second later,
  // at the 8.8 s given in the Cheese row of PourTimes.
  waitUntil(t0 + 7.75);
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 0);
  waitUntil(t0 + 7.85);
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 1);
  EXPECT_LT(frame()->named("grater")->getPositionX(), 0) << "off to the left";
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  waitUntil(t0 + 8.85);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  EXPECT_EQ(particlesOf(frame()->nextButton(), "successSparkle_small.plist"), 1);
  EXPECT_TRUE(frame()->tick(1)->isVisible()) << "the cheese's row 2";
}

// ---- the notes board ---------------------------------------------------------------------------

TEST_F(NachosPanStage, WhileTheNotesBoardShowsNoTouchStartsAnythingAndNextIsIgnored) {
  start(Size(1024, 768));
  ASSERT_NO_FATAL_FAILURE(prepare(1, Prep::None));
  tapNode(frame()->notesButton());
  ASSERT_TRUE(frame()->notesBoard()->isVisible());
  // The board closes by itself within this time; nothing is pressed to dismiss it.
  h().wait(5.7);
  ASSERT_FALSE(frame()->notesBoard()->isVisible());
  EXPECT_TRUE(frame()->named("toolHand")->isVisible()) << "the hint goes on";

  // A tool held when the board opens goes back; the board closing turns touch on.
  h().down(at("bowlArea"));
  h().move(away());
  const Vec2 notes = middleOf(frame()->notesButton());
  // The first finger still holds the bowl, so the button is pressed under a second touch id.
  h().down(notes, 2);  // another finger
  h().up(notes, 2);
  ASSERT_TRUE(frame()->notesBoard()->isVisible());
  // Opening the board takes the tool from the finger that holds it, before that finger lifts.
  EXPECT_EQ(frame()->pickedTool(), -1);
  h().up(away());
  // Long enough for the half-second return and for the hint that would otherwise turn touch on, so
  // touch being off here is the board's doing.
  h().wait(0.7);
  EXPECT_EQ(frame()->named("chipsBowl")->getPosition(), design(400, 636));
  EXPECT_FALSE(frame()->isTouchOn()) << "the board keeps touch off";
  h().wait(5);
  EXPECT_TRUE(frame()->isTouchOn());

  ASSERT_NO_FATAL_FAILURE(playStage());
  tapNode(frame()->notesButton());
  ASSERT_TRUE(frame()->notesBoard()->isVisible());
  h().down(at("bowlArea"));
  EXPECT_EQ(frame()->pickedTool(), -1);
  h().up(at("bowlArea"));
  // Called directly, since a tap on the button might never reach the callback while the board is
  // up, and it is the callback's own refusal that is tested.
  frame()->onNextLevel(nullptr);  // Next's callback, as a second finger would reach it
  h().wait(1.5);
  EXPECT_EQ(pan()->stage(), 1) << "Next is ignored";
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  // With the 1.5 s above this makes 6 s, past the 5.7 s in which the board closes, so the same
  // button now has to work.
  h().wait(4.5);
  pressNext();
  EXPECT_EQ(pan()->stage(), 2);
}

}  // namespace
