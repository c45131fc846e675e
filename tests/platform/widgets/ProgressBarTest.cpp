// Progress bars: the percentage, which part of the picture a bar shows, and the progress
// actions.

#include <string>

#include "platform/core/Action.h"
#include "platform/core/DrawList.h"
#include "platform/draw/ProgressBar.h"
#include "tests/platform/ui/SceneFixture.h"

namespace scenetest {
namespace {

// Checks progress bars at three levels: the stored percentage, the rectangle or the quads that it
// makes visible, and the actions that change it over time. The fixture writes a 200 x 20 picture,
// and barOnLayer starts a scene with one bar centred at (300, 300), from which the expected world
// coordinates follow. Each test then sets type, rate, midpoint or direction on that bar and reads
// the result back directly or from a draw list.
class ProgressBarTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    writePicture("bar.png", 200, 20);
  }
  // Starts the scene, so a test calls it once. The returned pointer is not owned by the caller;
  // the layer holds the bar.
  ProgressBar* barOnLayer() {
    ProgressBar* bar = nullptr;
    start([&](Layer* layer) {
      bar = ProgressBar::create("bar.png");
      bar->setType(ProgressBar::Type::Bar);
      bar->setPosition(300, 300);
      layer->addChild(bar);
    });
    return bar;
  }
};

TEST_F(ProgressBarTest, HalfStepsAddUpExactly) {
  ProgressBar* bar = barOnLayer();
  // 0.5 and its multiples up to 100 are exact in a float, so the sums may be compared with ==. A
  // bar that kept whole percents would fail here.
  for (int i = 0; i < 100; ++i) bar->setPercentage(bar->getPercentage() + 0.5f);
  EXPECT_EQ(bar->getPercentage(), 50.0f);
  for (int i = 0; i < 100; ++i) bar->setPercentage(bar->getPercentage() + 0.5f);
  EXPECT_EQ(bar->getPercentage(), 100.0f);
  // Values outside 0 to 100 are clamped to the nearer end, while 33.3 below must come back
  // unrounded.
  bar->setPercentage(130);
  EXPECT_EQ(bar->getPercentage(), 100.0f);
  bar->setPercentage(-4);
  EXPECT_EQ(bar->getPercentage(), 0.0f);
  bar->setPercentage(33.3f);
  EXPECT_EQ(bar->getPercentage(), 33.3f);
}

struct BarCase {
  const char* name;
  // The rate says which axis shrinks with the percentage (1) or stays full (0); the midpoint says
  // where on that axis the bar grows from.
  Vec2 rate, midpoint;
  float percent;
  Rect shown;  // normalised, y up
};
std::ostream& operator<<(std::ostream& out, const BarCase& c) { return out << c.name; }

class BarShape : public ProgressBarTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarShape, ShowsThePartThatTheRateAndMidpointSay) {
  const BarCase& c = GetParam();
  ProgressBar* bar = barOnLayer();
  bar->setBarChangeRate(c.rate);
  bar->setMidpoint(c.midpoint);
  bar->setPercentage(c.percent);
  Rect r = bar->visibleBarRect();
  EXPECT_NEAR(r.minX(), c.shown.minX(), 1e-5);
  EXPECT_NEAR(r.maxX(), c.shown.maxX(), 1e-5);
  EXPECT_NEAR(r.minY(), c.shown.minY(), 1e-5);
  EXPECT_NEAR(r.maxY(), c.shown.maxY(), 1e-5);
}

// On an axis with rate 1 the shown part has the length p = percent / 100 and begins at midpoint x
// (1 - p). FromTheRight: 1 x 0.75 = 0.75 with width 0.25. FromTheMiddle: 0.5 x 0.5 = 0.25 with
// width 0.5.
INSTANTIATE_TEST_SUITE_P(
    ProgressBar, BarShape,
    ::testing::Values(BarCase{"FromTheLeft", {1, 0}, {0, 1}, 25, Rect(0, 0, 0.25f, 1)},
                      BarCase{"FromTheRight", {1, 0}, {1, 0}, 25, Rect(0.75f, 0, 0.25f, 1)},
                      BarCase{"FromTheBottom", {0, 1}, {1, 0}, 40, Rect(0, 0, 1, 0.4f)},
                      BarCase{"FromTheTop", {0, 1}, {0, 1}, 40, Rect(0, 0.6f, 1, 0.4f)},
                      BarCase{"FromTheMiddle", {1, 0}, {0.5f, 0.5f}, 50, Rect(0.25f, 0, 0.5f, 1)},
                      BarCase{"Empty", {0, 1}, {1, 0}, 0, Rect(0, 0, 1, 0)},
                      BarCase{"Full", {0, 1}, {1, 0}, 100, Rect(0, 0, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressBarTest, DrawsTheShownPartOfThePicture) {
  ProgressBar* bar = barOnLayer();
  bar->setBarChangeRate({0, 1});
  bar->setMidpoint({1, 0});
  bar->setPercentage(25);
  DrawList list;
  SceneRunner::instance().draw(list);
  ASSERT_EQ(list.commands().size(), 1u);
  const DrawCommand& c = list.commands()[0];
  // 25 % of the 20 pixel height is 5. The strip starts at source row 20 - 5 = 15, and the centred
  // bar has its corner at 300 - 100 = 200 and 300 - 10 = 290.
  EXPECT_EQ(c.quadSize, Size(200, 5));
  EXPECT_EQ(c.sourceRect, Rect(0, 15, 200, 5)) << "the bottom rows of the picture (rows run top down)";
  EXPECT_EQ(c.transform.apply(Vec2(0, 0)), Vec2(200, 290)) << "the bar's bottom-left corner";

  writePicture("other.png", 100, 40);
  bar->setPicture("other.png");
  // A new picture changes the bar's size along with it.
  EXPECT_EQ(bar->getContentSize(), Size(100, 40));
}

struct RadialCase {
  const char* name;
  float percent;
  bool reverse;
  Rect within;  // world box the shown part stays in (the picture spans 250..350 both ways)
  float area;
};
std::ostream& operator<<(std::ostream& out, const RadialCase& c) { return out << c.name; }

class Radial : public ProgressBarTest, public ::testing::WithParamInterface<RadialCase> {};

// Adds up the world areas of the drawn quads and checks that each one stays in the expected box,
// so neither a wrong direction nor a wrong amount can pass. A quarter of the 100 x 100 dial is
// 2500.
TEST_P(Radial, SweepsClockwiseFromTwelveOClock) {
  const RadialCase& c = GetParam();
  writePicture("dial.png", 100, 100);
  ProgressBar* bar = barOnLayer();
  bar->setPicture("dial.png");
  bar->setType(ProgressBar::Type::Radial);
  bar->setReverseDirection(c.reverse);
  bar->setPercentage(c.percent);
  DrawList list;
  SceneRunner::instance().draw(list);
  float area = 0;
  for (const DrawCommand& d : list.commands()) {
    Rect box = d.transform.applyToRect(Rect(0, 0, d.quadSize.width, d.quadSize.height));
    EXPECT_GE(box.minX(), c.within.minX() - 0.01f);
    EXPECT_LE(box.maxX(), c.within.maxX() + 0.01f);
    EXPECT_GE(box.minY(), c.within.minY() - 0.01f);
    EXPECT_LE(box.maxY(), c.within.maxY() + 0.01f);
    area += box.size.width * box.size.height;
  }
  // The 3 % leaves room for a curved sweep being built from rectangles; the added 1 keeps the
  // tolerance above zero when the expected area is 0.
  EXPECT_NEAR(area, c.area, c.area * 0.03f + 1);
}

INSTANTIATE_TEST_SUITE_P(
    ProgressBar, Radial,
    ::testing::Values(RadialCase{"QuarterTopRight", 25, false, Rect(300, 300, 50, 50), 2500},
                      RadialCase{"QuarterTopLeftReversed", 25, true, Rect(250, 300, 50, 50), 2500},
                      RadialCase{"HalfOnTheRight", 50, false, Rect(300, 250, 50, 100), 5000},
                      RadialCase{"ThreeQuarters", 75, false, Rect(250, 250, 100, 100), 7500},
                      RadialCase{"Nothing", 0, false, Rect(0, 0, 0, 0), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressBarTest, ProgressActionsEndExactlyAndLeaveNoRunningAction) {
  ProgressBar* bar = barOnLayer();
  bar->setPercentage(10);
  bar->runAction(act::progressTo(1.0, 70));
  h().frames(30);
  // Halfway from 10 to 70 is 40. The end value below is compared exactly, so the action must land
  // on its target and not merely near it.
  EXPECT_NEAR(bar->getPercentage(), 40, 0.01);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 1u);
  h().frames(30);
  EXPECT_EQ(bar->getPercentage(), 70.0f);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);

  // Starts from 100 whatever the bar shows now. After one of 30 frames it has fallen by 99.7 / 30,
  // to about 96.7.
  bar->runAction(act::progressFromTo(0.5, 100, 0.3f));
  h().frames(1);
  EXPECT_GT(bar->getPercentage(), 90);
  h().frames(29);
  EXPECT_EQ(bar->getPercentage(), 0.3f);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace scenetest
