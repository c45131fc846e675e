// The fries potato cutting, played: recipe note 1 without the host banner, the cutter and
// the bowl each laid out about their own centre, the two potatoes dragged into the cutter
// in either order (the first always shown in the cutter's first place), a potato let go
// short of the cutter flying back, a potato in the cutter that cannot be taken again, the
// handle that takes a tap only once it is down, the cut and Next on to the frying.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/fries/Level2.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

constexpr double kHandleDown = 1.5;    // after the second potato: 0.5 s, then 1 s down
constexpr double kNextAfterCut = 3.2;  // 2.2 s of cutting, then 1 s of ribbons

class CuttingPlay : public StepFixture {
 protected:
  void start(Size screen) {
    startScene(&Level2::createScene, {.foodIndex = 3, .levelNumber = 1}, screen, {"Level3"});
  }
  Level2* scene() const { return dynamic_cast<Level2*>(frame()); }
  Sprite* potato(char which) const { return sprite(which == 'A' ? "potatoA" : "potatoB"); }
  Vec2 bowl(float x, float y) const { return centred(754, x, y); }
  Vec2 home(char which) const { return which == 'A' ? bowl(716, 597) : bowl(779, 608); }
  Vec2 cutterOpening() const { return work(511, 340); }
  Vec2 shortOfTheCutter() const { return design(640, 480); }

  // The potato dragged from the bowl to the point; lifted there unless `lift` is false.
  void drag(char which, Vec2 to, bool lift = true) { path({home(which), to}, 0.3, 8, lift); }
  void intoTheCutter(char which) { drag(which, cutterOpening()); }
  // Both potatoes in and the handle down, touch on.
  void fillTheCutter() {
    intoTheCutter('A');
    intoTheCutter('B');
    h().wait(kHandleDown + 0.05);
  }
  Vec2 handleOnScreen() const { return middleOf(node("handle")); }
  // Where the node stands in the scene's drawing order.
  long drawingPlace(const Node* child) const {
    const std::vector<Node*> order = frame()->sortedChildren();
    return std::find(order.begin(), order.end(), child) - order.begin();
  }
};

using FriesCutting = OnEachScreen<CuttingPlay>;
using FriesCuttingEdges = OnTheDesignScreen<CuttingPlay>;

TEST_P(FriesCutting, TwoPotatoesAndAPressOfTheHandleBringTheChipsThenNextOpensTheFrying) {
  expectBuiltWith(true, "loadChartboost");
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(AlertIndexEx, kPopupRecipeNote);
  EXPECT_NE(pictureNode(popup(), "FrenchFries_Note_1_1.png"), nullptr) << "recipe note 1 of the fries cart";
  EXPECT_EQ(frame()->nextButton()->getPosition(), design(945, 145));

  // The cutter keeps its proportions about x 512, the bowl about x 754.
  EXPECT_EQ(node("cutterBack")->getPosition(), work(512, 220));
  EXPECT_EQ(node("dropZone")->getPosition(), work(511, 340));
  EXPECT_EQ(node("bowlBack")->getPosition(), design(754, 588));
  EXPECT_EQ(node("bowlFront")->getPosition(), design(754, 588));
  EXPECT_EQ(potato('A')->getPosition(), bowl(716, 597));
  EXPECT_EQ(potato('B')->getPosition(), bowl(779, 608));

  openLevel();
  EXPECT_TRUE(hand()->isVisible()) << "the hint shows the way from the bowl";
  intoTheCutter('B');
  intoTheCutter('A');
  EXPECT_EQ(scene()->stepCounter(), 1);
  EXPECT_FALSE(scene()->isTouchOn()) << "while the handle comes down";
  ASSERT_TRUE(waitForTouch());
  EXPECT_TRUE(node("handleHint")->isVisible());

  h().sounds();
  h().tap(handleOnScreen());
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "maker_knife_cut.mp3"), 1);
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(kNextAfterCut - 0.1);
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  h().wait(0.2);
  EXPECT_TRUE(scene()->nextButton()->isVisible());
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_EQ(node("bunch")->getOpacity(), 255) << "the chips are out";
  EXPECT_EQ(node("handle")->getPosition(), Vec2(161, 241)) << "pressed down";

  h().tap(design(945, 145));
  h().wait(0.45);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Level3");
  EXPECT_EQ(landings()[0].levelNumber, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, FriesCutting, ::testing::ValuesIn(kScreens), screenName);

// ---- the potatoes -------------------------------------------------------------------------------

// A drag of a potato from its place in the bowl, to the cutter or short of it.
struct Drag {
  char potato;
  bool toCutter;
};
struct DragCase {
  const char* name;
  std::vector<Drag> drags;
  int inCutter;        // potatoes in the cutter after the drags
  bool aInBowl, bInBowl;
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

const DragCase kDrags[] = {
    {"AFirst", {{'A', true}}, 1, false, true},
    {"BFirst", {{'B', true}}, 1, true, false},
    {"BThenA", {{'B', true}, {'A', true}}, 2, false, false},
    {"ReleasedShort", {{'A', false}}, 0, true, true},
    {"ShortThenOverTheCutter", {{'B', false}, {'B', true}}, 1, true, false},
    // A second drag from the place A came from finds nothing to take.
    {"APotatoInTheCutterIsNotTakenAgain", {{'A', true}, {'A', true}}, 1, false, true},
};

using FriesPotatoDrag = OnTheOpenedLevel<CuttingPlay, DragCase>;

TEST_P(FriesPotatoDrag, EachPotatoGoesIntoTheCutterFromItsFirstPlaceOn) {
  const DragCase& c = GetParam();
  for (const Drag& d : c.drags) {
    drag(d.potato, d.toCutter ? cutterOpening() : shortOfTheCutter());
    h().wait(0.6);  // a potato let go short is back
  }
  EXPECT_EQ(scene()->potatoesInCutter(), c.inCutter);
  EXPECT_EQ(scene()->stepCounter(), c.inCutter == 2 ? 1 : 0);
  EXPECT_EQ(potato('A')->isVisible(), c.aInBowl);
  EXPECT_EQ(potato('B')->isVisible(), c.bInBowl);
  for (char which : {'A', 'B'}) {
    if (!potato(which)->isVisible()) continue;
    EXPECT_EQ(potato(which)->getPosition(), home(which)) << which << " lies in the bowl";
    EXPECT_EQ(potato(which)->getPictureName(), "screen1_potato.png") << which;
    EXPECT_EQ(potato(which)->getLocalZOrder(), 1) << which;
    EXPECT_LT(drawingPlace(potato(which)), drawingPlace(node("bowlFront"))) << which << " behind the bowl's front";
  }
  // The cutter fills from its first place at (119, 322), whichever potato came first.
  EXPECT_EQ(node("cutterPotato1")->isVisible(), c.inCutter >= 1);
  EXPECT_EQ(node("cutterPotato2")->isVisible(), c.inCutter >= 2);
  EXPECT_EQ(node("cutterPotato1")->getPosition(), Vec2(119, 322));
  EXPECT_EQ(node("cutterPotato2")->getPosition(), Vec2(213, 322));
}

INSTANTIATE_TEST_SUITE_P(Drags, FriesPotatoDrag, ::testing::ValuesIn(kDrags),
                         caseName<DragCase>);

TEST_F(FriesCuttingEdges, APotatoGoesInTheMomentItMeetsTheCutterWithAPraise) {
  openLevel();
  h().sounds();
  h().down(home('A'));
  h().move(cutterOpening());
  EXPECT_FALSE(potato('A')->isVisible()) << "in before the finger is lifted";
  EXPECT_EQ(potato('A')->getTag(), 10);
  const std::vector<std::string> played = effectsPlayed(h().sounds());
  EXPECT_EQ(praiseCount(played), 1);
  EXPECT_EQ(played.size(), 1u) << "no pick-up sound";
  EXPECT_TRUE(scene()->isTouchOn()) << "the other potato may go at once";
  EXPECT_FALSE(hand()->isVisible());
  // Half a second after it went in, the hint shows the way from the empty place it left,
  // down to the cutter in 1.5 s (about 5 px a frame).
  h().frames(27);
  EXPECT_FALSE(hand()->isVisible());
  h().frames(4);
  EXPECT_TRUE(hand()->isVisible());
  EXPECT_LT((hand()->getPosition() - home('A')).length(), 10.0f);
  h().frames(86);
  EXPECT_LT((hand()->getPosition() - work(512, 220)).length(), 10.0f);
  h().up(cutterOpening());
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
}

TEST_F(FriesCuttingEdges, APotatoLetGoShortFliesBackInHalfASecondInFrontOfTheBowlUntilItLands) {
  openLevel();
  drag('A', shortOfTheCutter(), false);
  EXPECT_EQ(potato('A')->getPictureName(), "potato.png") << "its cutter picture while held";
  EXPECT_EQ(potato('A')->getLocalZOrder(), 2);
  EXPECT_EQ(node("bowlFront")->getLocalZOrder(), 1);
  h().sounds();
  h().up(shortOfTheCutter());
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "it goes back silently";
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_FALSE(hand()->isVisible());
  h().wait(0.45);
  EXPECT_NE(potato('A')->getPosition(), home('A'));
  EXPECT_EQ(potato('A')->getPictureName(), "potato.png");
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.1);
  EXPECT_EQ(potato('A')->getPosition(), home('A'));
  EXPECT_EQ(potato('A')->getPictureName(), "screen1_potato.png");
  EXPECT_EQ(potato('A')->getLocalZOrder(), 1);
  EXPECT_EQ(node("bowlFront")->getLocalZOrder(), 2);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(hand()->isVisible());
}

// ---- the handle ---------------------------------------------------------------------------------

struct HandleCase {
  const char* name;
  int potatoes;  // dragged into the cutter first
  double wait;   // then this long before the tap
  bool cuts;
};
void PrintTo(const HandleCase& c, std::ostream* out) { *out << c.name; }

const HandleCase kFriesHandleTaps[] = {
    {"BeforeAnyPotato", 0, 0, false},
    {"AfterOnePotato", 1, 0, false},
    {"WhileItComesDown", 2, 1.0, false},
    {"OnceItIsDown", 2, kHandleDown + 0.05, true},
};

using FriesHandleTap = OnTheOpenedLevel<CuttingPlay, HandleCase>;

TEST_P(FriesHandleTap, TheHandleCutsOnlyOnceBothPotatoesAreInAndItIsDown) {
  const HandleCase& c = GetParam();
  if (c.potatoes >= 1) intoTheCutter('A');
  if (c.potatoes >= 2) intoTheCutter('B');
  h().wait(c.wait);
  // Where the lowered handle is drawn (before both potatoes are in it waits far above).
  const Vec2 lowered = node("cutterFront")->convertToWorldSpace(Vec2(161, 355));
  h().sounds();
  h().tap(lowered);
  const std::vector<std::string> played = effectsPlayed(h().sounds());
  EXPECT_EQ(count(played, "maker_knife_cut.mp3"), c.cuts ? 1 : 0);
  EXPECT_EQ(scene()->stepCounter(), c.cuts ? 2 : (c.potatoes == 2 ? 1 : 0));
  if (!c.cuts) return;
  EXPECT_FALSE(node("handleHint")->isVisible());
  h().wait(kNextAfterCut + 0.1);
  h().sounds();
  h().tap(handleOnScreen());
  EXPECT_TRUE(matching(h().sounds(), "maker_knife_cut.mp3").empty()) << "a second press does nothing";
}

INSTANTIATE_TEST_SUITE_P(Taps, FriesHandleTap, ::testing::ValuesIn(kFriesHandleTaps),
                         caseName<HandleCase>);

}  // namespace
