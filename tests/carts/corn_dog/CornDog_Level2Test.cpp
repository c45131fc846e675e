// The corn dog batter scene, played through its switch as a player would: the recipe note
// and the first tool's entry, each tool taken at its step and dropped into the bowl (or let
// go short of it and sent back), the sifter's taps, the eggs, the ticks in the order their
// ingredients go in, and the whisk's stirring against time and move events, then the whisk
// lifted away and Next on to the stick. At 1024 x 768, 1280 x 720 and 1920 x 1080.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/corn_dog/CornDog_Level2.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/corn_dog/CornDogPlay.h"

using namespace platform;
using namespace cart_test;
using namespace corndog_test;

namespace {

// One step of the batter as the player takes it: the tool dragged into the bowl (or the
// sifter tapped), the step counter before and after, the bowl target's design y while the
// tool is held, and the notes row ticked by it (0: none).
struct BatterStep {
  const char* tool;
  int counter;
  int after;
  float targetY;
  int tick;
};
constexpr float kTapped = 0;
const BatterStep kSteps[] = {
    {"flourSpoon", 0, 0, 500, 0}, {"flourSpoon", 0, 1, 500, 0}, {"sifter", 1, 2, kTapped, 2},
    {"cornflour", 2, 3, 500, 0},  {"sifter", 3, 4, kTapped, 1}, {"milk", 4, 5, 500, 6},
    {"oilSpoon", 5, 6, 430, 5},   {"egg1", 6, 6, 430, 0},       {"egg2", 6, 7, 430, 3},
    {"salt", 7, 8, 430, 4},       {"sugarSpoon", 8, 9, 430, 7},
};

const Size kThreeScreens[] = {{1024, 768}, {1280, 720}, {1920, 1080}};

class BatterPlay : public CornDogFixture {
 protected:
  void start(Size screen) {
    openThrough(kCornDogCart, &ScreenManager::onCornDog_Level2, "CornDog_Level2", &CornDog_Level2::createScene,
                screen, {"CornDog_Level3"});
  }
  CornDog_Level2* scene() const { return dynamic_cast<CornDog_Level2*>(frame()); }

  // Where the finger brings a tool for its probe to lie on the bowl's target (the flour
  // spoon's probe lies 25·min below the finger).
  Vec2 overBowl(const BatterStep& step) const {
    const float below = std::string(step.tool) == "flourSpoon" ? 25 * minScale() : 0;
    return work(510, step.targetY) + Vec2(0, below);
  }
  void dropIntoBowl(const BatterStep& step) { path({middleOf(node(step.tool)), overBowl(step)}, 0.4, 8); }
  // Down on the tool, a drag part of the way (well right of the bowl) and up: a wrong drop.
  void letGoShort(const char* tool) {
    const Vec2 from = middleOf(node(tool));
    path({from, Vec2(from.x - 120 * sx(), from.y)}, 0.2, 4);
  }
  std::set<int> ticksShown() const {
    std::set<int> shown;
    for (int row = 1; row <= 7; ++row) {
      if (frame()->tick(row - 1)->isVisible()) shown.insert(row);
    }
    return shown;
  }

  // The whisk taken and brought over the bowl's target: moves until the first in contact.
  void takeWhiskToBowl() {
    const Vec2 from = middleOf(node("whisk"));
    h().down(from);
    for (int i = 1; i <= 30 && mix()->getOpacity() == 0; ++i) h().move(from + (stirA() - from) * (float(i) / 30));
  }
  // The held whisk moved to and fro over the bowl's target, a move every frame.
  void stirFor(double seconds) {
    const int frames = int(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      const float t = float(i % 10) / 10;
      h().move(i % 20 < 10 ? stirA() + (stirB() - stirA()) * t : stirB() + (stirA() - stirB()) * t);
    }
  }
  Vec2 stirA() const { return work(470, 345); }
  Vec2 stirB() const { return work(550, 345); }
  Sprite* mix() const { return node<Sprite>("bowlMix"); }

  // Every step up to the whisk, as the table plays them.
  void playUpToTheWhisk() {
    for (const BatterStep& step : kSteps) {
      ASSERT_TRUE(waitForTouch()) << step.tool;
      if (step.targetY == kTapped) {
        tapNode(node(step.tool));
      } else {
        dropIntoBowl(step);
      }
    }
    ASSERT_TRUE(waitForTouch());
  }
};

class CornDogBatterScene : public BatterPlay, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { start(GetParam()); }
};
using CornDogBatterOnTheDesignScreen = OnTheDesignScreen<BatterPlay>;

TEST_P(CornDogBatterScene, PlayedAsAPlayerWouldTheBatterTicksItsRowsAndNextLeadsToTheStick) {
  EXPECT_EQ(LevelNumber, 1);
  EXPECT_FALSE(AdManage);
  EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 1u);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  EXPECT_FLOAT_EQ(node("bowl")->getPositionX(), GetParam().width / 2) << "the bowl in the middle";
  EXPECT_EQ(scene()->entryCount(), 0) << "no tool before the note closes";

  openLevelThrough();
  EXPECT_EQ(scene()->entryCount(), 1);
  std::vector<int> tickOrder;
  for (const BatterStep& step : kSteps) {
    SCOPED_TRACE(std::string(step.tool) + " at step " + std::to_string(step.counter));
    ASSERT_TRUE(waitForTouch());
    ASSERT_EQ(frame()->stepCounter(), step.counter);
    const std::set<int> before = ticksShown();
    if (step.targetY == kTapped) {
      tapNode(node(step.tool));
    } else {
      dropIntoBowl(step);
    }
    EXPECT_EQ(frame()->stepCounter(), step.after);
    EXPECT_FALSE(frame()->isTouchOn()) << "the drop runs with touch off";
    std::set<int> after = ticksShown();
    for (int row : before) after.erase(row);
    if (step.tick) {
      EXPECT_EQ(after, std::set<int>{step.tick});
      tickOrder.push_back(step.tick);
    } else {
      EXPECT_TRUE(after.empty());
    }
  }
  EXPECT_EQ(tickOrder, (std::vector<int>{2, 1, 6, 5, 3, 4, 7}));
  EXPECT_EQ(scene()->eggCount(), 2);

  ASSERT_TRUE(waitForTouch());
  ASSERT_EQ(frame()->stepCounter(), 9);
  takeWhiskToBowl();
  stirFor(6.2);
  h().up(stirB());
  EXPECT_EQ(frame()->stepCounter(), 10);
  EXPECT_EQ(scene()->stirStage(), 5);
  EXPECT_EQ(mix()->getPictureName(), "corndog_screen2_bow_mix_ani6.png");
  h().wait(2.5);
  EXPECT_GT(node("whisk")->getPositionX(), GetParam().width) << "lifted away";
  ASSERT_TRUE(waitForTouch(3));
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  EXPECT_EQ(scene()->entryCount(), 9);
  tapNode(frame()->nextButton());
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "CornDog_Level3");
  EXPECT_EQ(landings()[0].levelNumber, 2);
}

TEST_P(CornDogBatterScene, EveryEntryWhooshesAsItStartsTheLiftedWhisksToo) {
  openLevelThrough();
  playUpToTheWhisk();
  h().sounds();
  takeWhiskToBowl();
  stirFor(6.2);
  h().up(stirB());
  h().wait(0.35);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "whoo_came.mp3"), 1) << "entry 9 brings no tool but whooshes";
}

TEST_F(CornDogBatterOnTheDesignScreen, EachToolLetGoShortOfTheBowlGoesBackAndCountsNothing) {
  openLevelThrough();
  for (const BatterStep& step : kSteps) {
    SCOPED_TRACE(std::string(step.tool) + " at step " + std::to_string(step.counter));
    ASSERT_TRUE(waitForTouch());
    if (step.targetY != kTapped) {
      const Vec2 home = node(step.tool)->getPosition();
      const int spoonfuls = node("sifter")->getTag();
      h().sounds();
      letGoShort(step.tool);
      EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
      EXPECT_FALSE(frame()->isTouchOn()) << "on its way back";
      ASSERT_TRUE(waitForTouch(1));
      expectNear(node(step.tool)->getPosition(), home, "back where it was taken");
      EXPECT_EQ(frame()->stepCounter(), step.counter);
      EXPECT_EQ(node("sifter")->getTag(), spoonfuls);
      EXPECT_TRUE(hand()->isVisible());
      if (std::string(step.tool) == "flourSpoon") {
        h().wait(0.3);
        EXPECT_EQ(node("sifter")->getPositionX() < 0, spoonfuls == 0)
            << "the sifter leaves unless a first spoonful is in it";
      }
      if (std::string(step.tool) == "cornflour") {
        h().wait(0.3);
        EXPECT_LT(node("sifter")->getPositionX(), 0);
        EXPECT_EQ(node<Sprite>("cornflour")->getPictureName(), "corndog_screen2_cornflour.png");
      }
      dropIntoBowl(step);
    } else {
      tapNode(node(step.tool));
    }
    EXPECT_EQ(frame()->stepCounter(), step.after);
  }
}

TEST_F(CornDogBatterOnTheDesignScreen, TheSifterAnswersOnlyAtItsStepsAndACrackedEggIsNotTakenAgain) {
  openLevelThrough();
  dropIntoBowl(kSteps[0]);
  ASSERT_TRUE(waitForTouch());
  // One spoonful in: the sifter stands over the bowl, but a tap does not shake it yet.
  const Vec2 sifterAt = node("sifter")->getPosition();
  ASSERT_GT(sifterAt.x, 0);
  h().sounds();
  tapNode(node("sifter"));
  h().wait(0.6);
  EXPECT_EQ(node("sifter")->getPosition(), sifterAt);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
  EXPECT_EQ(frame()->stepCounter(), 0);

  for (std::size_t k = 1; k < 7; ++k) {  // on to the eggs
    ASSERT_TRUE(waitForTouch());
    if (kSteps[k].targetY == kTapped) {
      tapNode(node(kSteps[k].tool));
    } else {
      dropIntoBowl(kSteps[k]);
    }
  }
  ASSERT_TRUE(waitForTouch());
  ASSERT_EQ(frame()->stepCounter(), 6);
  // A touch where both eggs lie takes egg 2.
  const Rect egg1 = carts::worldBox(node("egg1")), egg2 = carts::worldBox(node("egg2"));
  ASSERT_GT(egg1.maxX(), egg2.minX()) << "the eggs overlap";
  const Vec2 both((egg1.maxX() + egg2.minX()) / 2, egg2.midY());
  path({both, both + Vec2(-100 * sx(), 0)}, 0.2, 4);
  EXPECT_LT(node("egg2")->getPositionX(), egg2.midX() - 10) << "egg 2 was taken";
  EXPECT_FLOAT_EQ(node("egg1")->getPositionX(), egg1.midX());
  ASSERT_TRUE(waitForTouch());

  dropIntoBowl(kSteps[7]);  // egg 1 cracked into the bowl
  h().wait(3.1);
  ASSERT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(handPointsAt(node("eggPlate")->getPosition() + Vec2(-60, 140) * minScale()));
  // The cracked egg lies hidden over the bowl: a touch there takes nothing.
  EXPECT_FALSE(node("egg1")->isVisible());
  h().down(middleOf(node("egg1")));
  EXPECT_EQ(frame()->pickedTool(), -1);
  h().up(middleOf(node("egg1")));
  EXPECT_EQ(frame()->stepCounter(), 6);
}

TEST_F(CornDogBatterOnTheDesignScreen, ASecondCloseSignalGivesTouchBackButBringsNoTool) {
  openLevelThrough();
  h().wait(1);
  ASSERT_EQ(scene()->entryCount(), 1);
  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupExit);
  h().wait(0.6);
  h().sounds();
  tapExitStay();
  ASSERT_TRUE(waitForTouch(2));
  h().wait(1);
  EXPECT_EQ(scene()->entryCount(), 1);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "whoo_came.mp3"), 0);
}

// ---- the stirring -------------------------------------------------------------------------------

// A stirring plan: the whisk brought to the bowl, then moves in contact for `first` seconds
// (0: a held finger, no further moves, for `hold` seconds), let go at the stage `kept`, and
// taken again for `second` seconds of moves; the stage it reaches.
struct StirPlan {
  const char* name;
  double first;
  double hold;
  double second;
  int kept;
  int stage;
};
void PrintTo(const StirPlan& plan, std::ostream* out) { *out << plan.name; }

class CornDogStirring : public BatterPlay, public ::testing::WithParamInterface<StirPlan> {
 protected:
  void SetUp() override {
    start(Size(1024, 768));
    openLevelThrough();
    playUpToTheWhisk();
  }
};

TEST_P(CornDogStirring, TheBatterMovesOnAStageASecondOnlyWhileTheWhiskMovesOverTheBowl) {
  const StirPlan& plan = GetParam();
  takeWhiskToBowl();
  EXPECT_EQ(mix()->getOpacity(), 60) << "the first move in contact";
  EXPECT_EQ(node("whisk")->getTag(), 10) << "in the bowl";
  if (plan.first > 0) stirFor(plan.first);
  if (plan.hold > 0) h().wait(plan.hold);
  if (plan.second > 0) {
    const Vec2 whiskAt = node("whisk")->getPosition();
    h().sounds();
    h().up(stirA());
    EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
    EXPECT_EQ(node("whisk")->getPosition(), whiskAt) << "it stays in the bowl";
    EXPECT_EQ(node("mixGrid")->getNumberOfRunningActions(), 0u) << "the waves end";
    EXPECT_TRUE(frame()->isTouchOn());
    EXPECT_EQ(scene()->stirStage(), plan.kept);
    h().wait(0.5);
    h().down(middleOf(node("whisk")));
    stirFor(plan.second);
  }
  EXPECT_EQ(scene()->stirStage(), plan.stage);
  EXPECT_EQ(frame()->stepCounter(), plan.stage == 5 ? 10 : 9);
}

INSTANTIATE_TEST_SUITE_P(
    Batter, CornDogStirring,
    ::testing::Values(
        // One move, then the finger held still: the batter does not even fade in.
        StirPlan{"AHeldFingerStirsNothing", 0, 8, 0, -1, -1},
        // A move every frame: the batter is whole after five moves, then a stage a second.
        StirPlan{"FastMovesGoAStageASecond", 4.5, 0, 0, 3, 3},
        StirPlan{"SixSecondsOfMovesFinishTheBatter", 6.1, 0, 0, 5, 5},
        // Let go in the middle: the stage stays, and the whisk taken again stirs on from it.
        StirPlan{"AReleaseKeepsTheStageReached", 3.5, 0, 1.5, 2, 4}),
    [](const ::testing::TestParamInfo<StirPlan>& info) { return info.param.name; });

TEST_F(CornDogBatterOnTheDesignScreen, MovesAwayFromTheBowlDoNotStirAndNoStageComesBeforeSixSeconds) {
  openLevelThrough();
  playUpToTheWhisk();
  // Carried about above the bowl's target: nothing.
  const Vec2 from = middleOf(node("whisk"));
  const Vec2 above = work(510, 440);
  path({from, above, above + Vec2(-80, 0), above}, 1, 30, false);
  EXPECT_EQ(mix()->getOpacity(), 0);
  EXPECT_EQ(node("whisk")->getTag(), 0);
  // Into contact, then moves until the batter is done: at least six seconds of them.
  double firstContact = -1;
  for (int i = 0; i < 30 && firstContact < 0; ++i) {
    h().move(above + (stirA() - above) * (float(i) / 29));
    if (mix()->getOpacity() > 0) firstContact = now();
  }
  ASSERT_GT(firstContact, 0);
  while (frame()->stepCounter() != 10 && now() < firstContact + 8) stirFor(1.0 / 60);
  EXPECT_EQ(frame()->stepCounter(), 10);
  EXPECT_GE(now() - firstContact, 6 - 1e-6);
  EXPECT_LT(now() - firstContact, 6.1);
}

INSTANTIATE_TEST_SUITE_P(Screens, CornDogBatterScene, ::testing::ValuesIn(kThreeScreens), screenName);

}  // namespace
