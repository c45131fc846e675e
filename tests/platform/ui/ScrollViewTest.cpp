// The scroll view: where it opens, timed scrolls, dragging, clipping, and how its switches
// (and its ancestors') gate the buttons inside it.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/DrawList.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/SceneFixture.h"

namespace scenetest {
namespace {

// Scrolls a 300 × 200 view over 600-high content and checks positions, clipping and clicks on a
// button in the content. The constants fix the geometry: the container's y runs from -400, where
// the top shows, to 0, where the bottom does. startWithList() builds the list, the tests move it
// by timed scroll, drag or a direct position, and buttonOnScreen() then gives the point to tap.
// That point has to be asked for again after a move, because the button travels with the
// container.
constexpr Vec2 kViewAt{100, 100};
constexpr Size kView{300, 200};
constexpr Size kInner{300, 600};
constexpr float kTopY = kView.height - kInner.height;  // -400: the container's top shows

class ScrollViewTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    writePicture("thumb.png", 80, 40);
  }

  // A vertical scroll view at kViewAt with one button at `buttonAt` in the container.
  void startWithList(Vec2 buttonAt = {150, 550}, const std::function<void(Layer*)>& adjust = {}) {
    start([=, this](Layer* layer) {
      view_ = ScrollView::create();
      view_->setDirection(ScrollView::Direction::Vertical);
      view_->setContentSize(kView);
      view_->setInnerContainerSize(kInner);
      view_->setPosition(kViewAt);
      view_->setBounceEnabled(true);
      view_->setScrollBarEnabled(false);
      button_ = ImageButton::create("thumb.png");
      button_->setPosition(buttonAt);
      button_->addClickEventListener([this](Ref*) { ++clicks_; });
      // Adding to the view puts the button in the inner container, so its position counts from the
      // container's corner; the view itself keeps one child.
      view_->addChild(button_, 10);
      layer->addChild(view_);
      if (adjust) adjust(layer);
    });
  }

  // Works from the button's own centre up through its ancestors. At the start, container height
  // 550 becomes 550 - 400 = 150 in the view and 250 on screen, so the point is (250, 250).
  Vec2 buttonOnScreen() const {
    Size s = button_->getContentSize();
    return button_->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
  }
  float innerY() const { return view_->getInnerContainerPosition().y; }

  ScrollView* view_ = nullptr;
  ImageButton* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ScrollViewTest, OpensAtTheTopAndShowsTheTopAgainWhenTheInnerSizeChanges) {
  startWithList();
  EXPECT_FLOAT_EQ(innerY(), kTopY);
  EXPECT_EQ(button_->getParent(), view_->getInnerContainer());
  EXPECT_EQ(view_->getChildren().size(), 1u);

  view_->setInnerContainerSize(Size(300, 1000));
  // 200 - 1000 = -800 keeps the top in view.
  EXPECT_FLOAT_EQ(innerY(), -800);
  view_->setInnerContainerSize(Size(100, 50));  // never smaller than the view
  EXPECT_EQ(view_->getInnerContainerSize(), kView);
  EXPECT_FLOAT_EQ(innerY(), 0);
}

struct TimedCase {
  const char* name;
  bool toBottom;
  double seconds;
};
std::ostream& operator<<(std::ostream& out, const TimedCase& c) { return out << c.name; }

class TimedScroll : public ScrollViewTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedScroll, MovesLinearlyAndLandsOnTheEndAtTheGivenTime) {
  const TimedCase& c = GetParam();
  startWithList();
  // The list opens at the top, so a scroll to the top needs this jump to have any distance to
  // cover.
  if (!c.toBottom) view_->jumpToBottom();
  const float from = innerY(), to = c.toBottom ? 0 : kTopY;
  ASSERT_NE(from, to);
  if (c.toBottom) {
    view_->scrollToBottom(c.seconds, false);
  } else {
    view_->scrollToTop(c.seconds, false);
  }
  // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6 frames, checked after 3, 5 and 6; 1.5 s
  // gives 90, checked after 45, 89 and 90. Halfway the container must be at -200 either way.
  const int frames = int(c.seconds * 60 + 0.5);
  h().frames(frames / 2);
  EXPECT_NEAR(innerY(), from + (to - from) * float(frames / 2) / float(frames), 0.01f) << "no easing";
  h().frames(frames - frames / 2 - 1);
  EXPECT_NE(innerY(), to) << "one frame early";
  EXPECT_TRUE(view_->isAutoScrolling());
  h().frames(1);
  EXPECT_FLOAT_EQ(innerY(), to);
  EXPECT_FALSE(view_->isAutoScrolling());
  h().frames(10);
  EXPECT_FLOAT_EQ(innerY(), to);
}

INSTANTIATE_TEST_SUITE_P(ScrollView, TimedScroll,
                         ::testing::Values(TimedCase{"BottomInATenth", true, 0.1},
                                           TimedCase{"TopInOneAndAHalf", false, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GateCase {
  const char* name;
  std::function<void(ScrollView*)> adjust;
  bool clicks;
};
std::ostream& operator<<(std::ostream& out, const GateCase& c) { return out << c.name; }

class Gates : public ScrollViewTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gates, TheScrollViewAndItsAncestorsGateItsButtons) {
  startWithList();
  GetParam().adjust(view_);
  h().tap(buttonOnScreen());
  EXPECT_EQ(clicks_, GetParam().clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    ScrollView, Gates,
    ::testing::Values(
        GateCase{"AllOn", [](ScrollView*) {}, true},
        GateCase{"Disabled", [](ScrollView* v) { v->setEnabled(false); }, false},
        GateCase{"TouchDisabled", [](ScrollView* v) { v->setTouchEnabled(false); }, false},
        GateCase{"Hidden", [](ScrollView* v) { v->setVisible(false); }, false},
        GateCase{"TouchDisabledAncestor",
                 [](ScrollView* v) {
                   // The list inside an outer scroll view that is switched off.
                   Node* parent = v->getParent();
                   ScrollView* outer = ScrollView::create();
                   outer->setContentSize(Size(1024, 768));
                   v->retain();
                   v->removeFromParent(false);
                   outer->addChild(v);
                   v->release();
                   parent->addChild(outer);
                   // The inner view keeps its own switches on, so only this one can hold the tap
                   // back.
                   outer->setTouchEnabled(false);
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, ADragScrollsAndCancelsTheClickOfTheButtonItStartedOn) {
  startWithList();
  Vec2 on = buttonOnScreen();
  h().drag(on, on + Vec2(0, 80), 0.25);
  EXPECT_EQ(clicks_, 0);
  // The full drag of 80 would bring the container from -400 to -320; the check asks for more than
  // -340, which leaves 20 of slack.
  EXPECT_GT(innerY(), kTopY + 60) << "the content follows the finger up";

  h().wait(1);  // the glide settles
  EXPECT_LE(innerY(), 0.0f);
  view_->setInnerContainerPosition(Vec2(0, kTopY));
  h().tap(buttonOnScreen());
  EXPECT_EQ(clicks_, 1) << "a tap without a drag still clicks";

  // At -200 the button sits at screen height 450, above the view's top edge at 300, so the drag
  // starts clear of it.
  view_->setInnerContainerPosition(Vec2(0, -200));
  h().drag({300, 150}, {300, 100}, 0.25);  // on the empty part of the view, downwards
  EXPECT_LT(innerY(), -200 - 30);
  h().wait(1);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ScrollViewTest, ClipsDrawingAndHitTestsOfItsChildrenToTheView) {
  // The button's centre is at 380 - 400 + 100 = 80 on screen, under the bottom edge at 100. Moving
  // the container to -340 later lifts it to 140, inside the view.
  startWithList({150, 380});  // drawn below the view's bottom edge at first
  ASSERT_LT(buttonOnScreen().y, kViewAt.y);
  h().tap(buttonOnScreen());
  EXPECT_EQ(clicks_, 0);

  DrawList list;
  SceneRunner::instance().draw(list);
  bool found = false;
  for (const DrawCommand& c : list.commands()) {
    if (c.texture && c.texture->name() == "thumb.png") {
      found = true;
      EXPECT_TRUE(c.clipped);
      EXPECT_EQ(c.clip, Rect(kViewAt, kView));
    }
  }
  // Keeps the loop from passing without having checked anything: the button has to be in the draw
  // list even while it lies outside the clip.
  EXPECT_TRUE(found);

  view_->setInnerContainerPosition(Vec2(0, kTopY + 60));
  ASSERT_GT(buttonOnScreen().y, kViewAt.y);
  h().tap(buttonOnScreen());
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace scenetest
