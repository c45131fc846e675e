// The fries frying, played: recipe note 2 with rows 1 and 3 ticked, the stove switched on
// (the flame, the oil's wave), the plate's chips sliding into the pan, the salt with the
// frying sound and the timer, the colander's two loads, the stove switched off and Next on
// to the packet choice; which touch each step takes, tools let go short of their targets,
// and the frying sound stopped by the switch and by Home.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/fries/Level3.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ProgressBar.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

constexpr double kPlateToSalt = 6.1;   // the plate's move, the chips' slide, the shaker's entrance
constexpr double kSaltToColander = 9;  // touch back at 8.4 s, the colander home at 9 s

class FryingPlay : public StepFixture {
 protected:
  void start(Size screen) {
    startScene(&Level3::createScene, {.foodIndex = 3, .levelNumber = 2}, screen, {"Level4", "LevelSelect"});
  }
  Level3* scene() const { return dynamic_cast<Level3*>(frame()); }

  // The colander's probe stands 175·min left of and 60·sy below the finger.
  Vec2 fingerForColanderProbe(Vec2 probe) const { return probe + Vec2(175 * minScale(), 60 * sy()); }
  Vec2 panZoneForTheScoop() const { return work(512, 384); }
  Vec2 trayZone() const { return design(321, 561); }
  Vec2 shortOfThePan() const { return design(950, 400); }  // no probe passes the pan on the way

  void tapTheSwitch() { tapNode(node("switch")); }
  // Each lands in the frame of its one move.
  void plateIntoThePan() { path({middleOf(node("plate")), design(512, 420)}, 0, 1); }
  void saltIntoThePan() { path({middleOf(node("salt")), work(560, 525)}, 0, 1); }
  void colanderLoad() {
    path({middleOf(node("colanderBack")), fingerForColanderProbe(panZoneForTheScoop()),
          fingerForColanderProbe(trayZone())});
  }
  // Plays the steps before step `s` (0 to 6), each waiting for what comes next.
  void playUpTo(int s) {
    const double after[] = {5.05, kPlateToSalt + 0.05, kSaltToColander + 0.05, 1.3, 1.8};
    for (int step = 0; step < s && step < 6; ++step) {
      switch (step) {
        case 0: tapTheSwitch(); break;
        case 1: plateIntoThePan(); break;
        case 2: saltIntoThePan(); break;
        case 3:
        case 4: colanderLoad(); break;
        case 5: tapTheSwitch(); break;
      }
      if (step < 5) h().wait(after[step]);
      ASSERT_EQ(scene()->stepCounter(), step + 1);
    }
  }
  int oilChipsShown() const {
    int shown = 0;
    for (Node* chip : node("oilGroup")->getChildren()) {
      if (chip->getName().rfind("oilChip", 0) == 0 && chip->isVisible()) ++shown;
    }
    return shown;
  }
  int oilChips() const {
    int chips = 0;
    for (Node* chip : node("oilGroup")->getChildren()) chips += chip->getName().rfind("oilChip", 0) == 0 ? 1 : 0;
    return chips;
  }
};

using FriesFrying = OnEachScreen<FryingPlay>;
using FriesFryingEdges = OnTheDesignScreen<FryingPlay>;

TEST_P(FriesFrying, SwitchPlateSaltTwoLoadsAndSwitchCompleteTheFrying) {
  expectBuiltWith(false, nullptr);
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), "FrenchFries_Note_1_2.png"), nullptr);
  EXPECT_EQ(node("stove")->getPosition(), work(512, 245));
  EXPECT_EQ(node("pan")->getPosition(), work(523, 379));
  EXPECT_EQ(node("panFront")->getPosition(), work(523, 379));

  openLevel();
  EXPECT_TRUE(handPointsAt(design(480, 180))) << "at the switch";

  // The stove goes on: the flame, the oil's bubbles and wave from 1.5 s.
  tapTheSwitch();
  EXPECT_EQ(scene()->stepCounter(), 1);
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_EQ(sprite("switch")->getPictureName(), "screen3_stove_on.png");
  auto* oil = node<NodeGrid>("oilGroup");
  h().wait(1.4);
  EXPECT_FALSE(oil->hasActiveEffect());
  EXPECT_FALSE(node("oilBubbles")->isVisible());
  h().wait(0.2);
  EXPECT_TRUE(oil->hasActiveEffect());
  EXPECT_TRUE(node("oilBubbles")->isVisible());
  EXPECT_TRUE(node("flame")->isVisible());
  ASSERT_TRUE(waitForTouch(4));
  EXPECT_TRUE(handPointsAt(design(782, 672))) << "at the plate";

  // The plate: its 27 chips slide into the oil, taking their first colour there.
  plateIntoThePan();
  EXPECT_EQ(scene()->stepCounter(), 2);
  h().wait(kPlateToSalt + 0.05);
  ASSERT_TRUE(scene()->isTouchOn());
  EXPECT_EQ(oilChips(), 27);
  EXPECT_FALSE(node("plate")->isVisible());
  EXPECT_EQ(sprite("oilChip0_0")->getPictureName(), "screen2_chips_1_1.png");
  EXPECT_EQ(sprite("oilChip2_8")->getPictureName(), "screen2_chips_9_1.png");
  EXPECT_EQ(node("salt")->getPosition(), design(782, 552));
  EXPECT_TRUE(handPointsAt(design(742, 662))) << "above the shaker";

  // The salt: the frying sound loops from the drop; the second colour after the shake; the
  // timer fills from 4.4 s to 8.4 s.
  h().sounds();
  saltIntoThePan();
  EXPECT_EQ(scene()->stepCounter(), 3);
  EXPECT_FALSE(matching(h().sounds(), "effect-play fry.mp3 1 ").empty()) << "looped";
  h().wait(1.05);
  EXPECT_EQ(sprite("oilChip1_4")->getPictureName(), "screen2_chips_5_2.png");
  h().wait(5.35);  // 6.4 s after the drop
  EXPECT_NEAR(node<ProgressBar>("timerBar")->getPercentage(), 50, 2);
  h().wait(2.65);  // 9.05 s
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_EQ(node("colanderBack")->getPosition(), design(898, 651));
  EXPECT_FALSE(node("salt")->isVisible());

  // Two loads: 13 chips, then the other 14.
  colanderLoad();
  EXPECT_EQ(scene()->stepCounter(), 4);
  EXPECT_EQ(oilChipsShown(), 14);
  h().wait(1.3);
  EXPECT_TRUE(node("trayFries1")->isVisible());
  EXPECT_FALSE(node("trayFries2")->isVisible());
  EXPECT_TRUE(handPointsAt(work(512, 484))) << "over the pan again";
  colanderLoad();
  EXPECT_EQ(scene()->stepCounter(), 5);
  EXPECT_EQ(oilChipsShown(), 0) << "the pan is empty";
  h().wait(1.8);
  EXPECT_TRUE(node("trayFries1")->isVisible());
  EXPECT_TRUE(node("trayFries2")->isVisible());
  EXPECT_TRUE(node("trayFries2")->isFlippedX());
  EXPECT_TRUE(handPointsAt(design(480, 180))) << "at the switch again";

  // The stove goes off: every effect stops, and Next shows 3.5 s after the tap.
  h().sounds();
  tapTheSwitch();
  const std::vector<std::string> off = h().sounds();
  EXPECT_FALSE(matching(off, "effects-stop-all").empty());
  EXPECT_EQ(count(effectsPlayed(off), "fry_ok.mp3"), 1);
  EXPECT_EQ(scene()->stepCounter(), 6);
  EXPECT_TRUE(scene()->isTouchOn()) << "not turned off for the completion";
  h().wait(3.45);
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  h().wait(0.1);
  EXPECT_TRUE(scene()->nextButton()->isVisible());
  tapNode(scene()->nextButton());
  h().wait(0.45);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Level4");
  EXPECT_EQ(landings()[0].levelNumber, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, FriesFrying, ::testing::ValuesIn(kScreens), screenName);

// ---- which touch each step takes ------------------------------------------------------------------

enum class Touching { Switch, Plate, Salt, Colander };
struct StepTouch {
  const char* name;
  int step;  // the steps played first
  Touching touch;
  bool taken;
};
void PrintTo(const StepTouch& c, std::ostream* out) { *out << c.name; }

const StepTouch kFriesFryingTouches[] = {
    {"SwitchAtZero", 0, Touching::Switch, true},
    {"PlateAtZero", 0, Touching::Plate, false},
    {"SwitchAtOne", 1, Touching::Switch, false},
    {"PlateAtOne", 1, Touching::Plate, true},
    {"SwitchAtTwo", 2, Touching::Switch, false},
    {"SaltAtTwo", 2, Touching::Salt, true},
    {"ColandersPlaceAtTwo", 2, Touching::Colander, false},
    {"SwitchAtThree", 3, Touching::Switch, false},
    {"ColanderAtThree", 3, Touching::Colander, true},
    {"SwitchAtFour", 4, Touching::Switch, false},
    {"ColanderAtFour", 4, Touching::Colander, true},
    {"SwitchAtFive", 5, Touching::Switch, true},
    {"SwitchAtSix", 6, Touching::Switch, false},
};

using FriesFryingTouches = OnTheOpenedLevel<FryingPlay, StepTouch>;

TEST_P(FriesFryingTouches, EachStepTakesOnlyItsOwnTouch) {
  const StepTouch& c = GetParam();
  playUpTo(c.step);
  if (c.step == 6) h().wait(3.6);
  ASSERT_TRUE(scene()->isTouchOn());
  const int step = scene()->stepCounter();
  h().sounds();
  switch (c.touch) {
    case Touching::Switch:
      tapTheSwitch();
      EXPECT_EQ(count(effectsPlayed(h().sounds()), "fry_ok.mp3"), c.taken ? 1 : 0);
      EXPECT_EQ(scene()->stepCounter(), c.taken ? step + 1 : step);
      return;
    case Touching::Plate: h().down(design(782, 552)); break;
    case Touching::Salt: h().down(design(782, 552)); break;
    case Touching::Colander: h().down(middleOf(node("colanderBack"))); break;
  }
  EXPECT_EQ(scene()->pickedTool() != -1, c.taken);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_pick_up.mp3"), c.taken ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, FriesFryingTouches, ::testing::ValuesIn(kFriesFryingTouches),
                         caseName<StepTouch>);

// ---- tools let go short of their targets -------------------------------------------------------

struct LetGoCase {
  const char* name;
  int step;
  const char* node;
  bool scooped;  // the colander takes its load first
  Vec2 home;
  Vec2 hint;     // where the hint points once it is back (design units; the colander's x
                 // is 898·sx − 90·min)
};
void PrintTo(const LetGoCase& c, std::ostream* out) { *out << c.name; }

const LetGoCase kLetGo[] = {
    {"Plate", 1, "plate", false, {782, 552}, {782, 672}},
    {"Shaker", 2, "salt", false, {782, 552}, {742, 662}},
    {"EmptyColander", 3, "colanderBack", false, {898, 651}, {898, 696}},
    {"LoadedColander", 3, "colanderBack", true, {898, 651}, {898, 696}},
};

using FriesFryingLetGo = OnTheOpenedLevel<FryingPlay, LetGoCase>;

TEST_P(FriesFryingLetGo, AToolLetGoShortFliesHomeUprightAndIsPointedAtAgain) {
  const LetGoCase& c = GetParam();
  playUpTo(c.step);
  const Vec2 away = c.scooped ? fingerForColanderProbe(panZoneForTheScoop()) : shortOfThePan();
  path({middleOf(node(c.node)), away}, 0.3, 8, false);
  EXPECT_EQ(scene()->isColanderLoaded(), c.scooped);
  h().sounds();
  h().up(away);
  const std::vector<std::string> lines = h().sounds();
  EXPECT_EQ(count(effectsPlayed(lines), "tool_back_to_place.mp3"), 1);
  EXPECT_TRUE(matching(lines, "effects-stop-all").empty()) << "the frying sound would go on";
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_EQ(scene()->stepCounter(), c.step);

  h().wait(0.55);
  EXPECT_EQ(node(c.node)->getPosition(), design(c.home.x, c.home.y));
  EXPECT_FLOAT_EQ(node(c.node)->getRotation(), 0);
  EXPECT_TRUE(scene()->isTouchOn());
  const Vec2 hint = std::string(c.node) == "colanderBack" ? design(c.hint.x, c.hint.y) - Vec2(90 * minScale(), 0)
                                                          : design(c.hint.x, c.hint.y);
  EXPECT_TRUE(handPointsAt(hint));
  if (std::string(c.node) == "salt") {
    EXPECT_EQ(sprite("salt")->getPictureName(), "screen1_salt1.png");
  }
  if (std::string(c.node) != "colanderBack") return;

  // Taken again, a loaded colander keeps its fries and is pointed to the tray.
  EXPECT_EQ(node("colanderFries")->isVisible(), c.scooped);
  h().down(middleOf(node("colanderBack")));
  EXPECT_TRUE(handPointsAt(c.scooped ? design(321, 661) : work(512, 484)));
}

INSTANTIATE_TEST_SUITE_P(Tools, FriesFryingLetGo, ::testing::ValuesIn(kLetGo),
                         caseName<LetGoCase>);

TEST_F(FriesFryingEdges, ALoadedColanderDoesNotScoopAgainAndAnEmptyOneDoesNotPour) {
  openLevel();
  playUpTo(3);
  // Empty over the tray: nothing.
  path({middleOf(node("colanderBack")), fingerForColanderProbe(trayZone())}, 0.3, 8, false);
  EXPECT_EQ(scene()->stepCounter(), 3);
  EXPECT_FALSE(scene()->isColanderLoaded());
  // Over the pan it scoops 13 chips; passing the pan again takes no more.
  h().move(fingerForColanderProbe(panZoneForTheScoop()));
  EXPECT_EQ(oilChipsShown(), 14);
  h().move(shortOfThePan());
  h().move(fingerForColanderProbe(panZoneForTheScoop()));
  EXPECT_EQ(oilChipsShown(), 14);
  EXPECT_EQ(scene()->stepCounter(), 3);
  h().move(fingerForColanderProbe(trayZone()));
  EXPECT_EQ(scene()->stepCounter(), 4);
  EXPECT_FALSE(scene()->isColanderLoaded());
  EXPECT_EQ(scene()->pickedTool(), -1);
  h().up(fingerForColanderProbe(trayZone()));
  // A drag that does not begin on the colander never moves it.
  h().wait(1.3);
  const Vec2 waiting = node("colanderBack")->getPosition();
  path({design(600, 200), fingerForColanderProbe(panZoneForTheScoop())});
  EXPECT_EQ(node("colanderBack")->getPosition(), waiting);
  EXPECT_EQ(oilChipsShown(), 14);
}

// ---- the notes board and the frying sound -------------------------------------------------------

TEST_F(FriesFryingEdges, TheBoardShowsRowsOneAndThreeUntilTheSaltThenOneToThree) {
  EXPECT_EQ(frame()->tick(0)->getPosition(), Vec2(106, 448));
  EXPECT_EQ(frame()->tick(1)->getPosition(), Vec2(106, 3900)) << "parked nearer in this scene";
  EXPECT_EQ(frame()->tick(2)->getPosition(), Vec2(106, 334));
  EXPECT_EQ(frame()->tick(3)->getPosition(), Vec2(106, 27500));
  openLevel();
  tapNode(frame()->notesButton());
  EXPECT_TRUE(frame()->isNotesBoardShowing());
  EXPECT_TRUE(frame()->boardDimmer()->isVisible()) << "the step scene's board dims the scene";
  h().wait(5.7);
  ASSERT_TRUE(scene()->isTouchOn());

  playUpTo(3);
  EXPECT_EQ(frame()->tick(1)->getPosition(), Vec2(106, 390));
  EXPECT_TRUE(frame()->tick(1)->isVisible());
  EXPECT_EQ(frame()->tick(3)->getPosition(), Vec2(106, 27500));
}

TEST_F(FriesFryingEdges, HomeWhileFryingStopsTheFryingSoundAtOnce) {
  openLevel();
  playUpTo(3);
  tapNode(frame()->menuButton());
  h().wait(0.3);
  h().sounds();
  tapNode(frame()->homeButton());
  const std::vector<std::string> lines = h().sounds();
  ASSERT_FALSE(matching(lines, "effects-stop-all").empty());
  EXPECT_TRUE(matching(lines, "fry.mp3").empty()) << "nothing starts it again";
  h().wait(0.1);
  ASSERT_FALSE(landings().empty());
  EXPECT_EQ(landings().back().scene, "LevelSelect");
}

}  // namespace
