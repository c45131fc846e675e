// The loading popup fills its bar and opens the scene of loadingScreenTag at its cap.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/ProgressBar.h"
#include "popups/PopupCodes.h"
#include "tests/popups/PopupTestSupport.h"

using namespace platform;
using namespace popup_test;

namespace {

class LoadingPopup : public PopupFixture {
 protected:
  // Lets go of the popup before the base class takes down the run it was built in.
  void TearDown() override {
    loading_.reset();
    PopupFixture::TearDown();
  }
  // The tag is written before the popup opens, because the popup gets its target scene from this
  // global and not from an argument.
  void open(int tag) {
    loadingScreenTag = tag;
    loading_ = opener()->open(kPopupLoading);
    ASSERT_NE(loading_.get(), nullptr);
  }
  // Frames until the running screen changes (at most `limit`); the bar's ticks then.
  int runUntilSwitch(int limit = 200) {
    // ticksBefore_ is read ahead of each frame, so at the end it holds the count before the frame
    // that switched, while the return value is the count after it. At 60 frames and 100 ticks a
    // second, a frame can bring one or two ticks. If no switch comes, the loop stops at the limit.
    const std::string before = h().sceneName();
    for (int frame = 0; frame < limit && h().sceneName() == before; ++frame) {
      ticksBefore_ = loading_->loadingTicks();
      h().frames(1);
    }
    return loading_->loadingTicks();
  }
  // Keeps the popup alive after the scene change has removed its opener, so that its ticks can
  // still be read.
  RefPtr<RingAlertExtra> loading_;
  int ticksBefore_ = 0;
};

struct DispatchCase {
  int tag;
  int adTypeIndex;
  const char* scene;
  // Loading ends on the first tick above the cap: with a cap of 40, that is tick 41. An
  // adTypeIndex of 1 raises it to 100.
  int ticksAtSwitch;
};
// GoogleTest finds this by name and uses it to describe the parameter in failure messages.
void PrintTo(const DispatchCase& c, std::ostream* out) {
  *out << "tag " << c.tag << ", adTypeIndex " << c.adTypeIndex << " -> " << c.scene;
}

class LoadingDispatch : public LoadingPopup, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(LoadingDispatch, OpensTheTaggedSceneWhenTheBarPassesItsCap) {
  const DispatchCase& c = GetParam();
  adTypeIndex = c.adTypeIndex;
  // Opened before any frame of this test has run, so the frame count checked at the end measures
  // the loading time. 41 ticks are 0.41 s or 24.6 frames, so the switch falls on frame 25, within
  // one frame of the exact time.
  open(c.tag);
  EXPECT_EQ(runUntilSwitch(), c.ticksAtSwitch);
  EXPECT_EQ(h().sceneName(), c.scene);
  EXPECT_LT(ticksBefore_, c.ticksAtSwitch) << "the switch comes on the tick that passes the cap";
  EXPECT_EQ(adTypeIndex, 0);
  EXPECT_TRUE(SceneRunner::instance().isFading()) << "a cart switch fades";
  // 100 ticks a second of game time.
  EXPECT_NEAR(SceneRunner::instance().getFrameCount() / 60.0, c.ticksAtSwitch / 100.0, 1.0 / 60 + 1e-9);
}

// The generated names must be unique, so the suffix tells apart the two cases that share a tag.
INSTANTIATE_TEST_SUITE_P(
    Tags, LoadingDispatch,
    ::testing::Values(DispatchCase{35, 0, "Pizza_Level5", 41}, DispatchCase{35, 1, "Pizza_Level5", 100},
                      DispatchCase{65, 0, "FunnelCake_Level5", 41}, DispatchCase{65, 1, "FunnelCake_Level5", 100}),
    [](const auto& info) {
      return "Tag" + std::to_string(info.param.tag) + (info.param.adTypeIndex ? "RaisedCap" : "");
    });

TEST_F(LoadingPopup, HidesTheBannerAndAsksForAnInterstitialOnTheFirstTick) {
  open(kLoadingToPizzaLevel5);
  // Reading the host log empties it, so the three checks see the opening, the first tick and the
  // rest of the loading apart from each other.
  EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"host-call hideAd"});
  h().frames(1);
  EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"host-call isAvailAd"});
  runUntilSwitch();
  EXPECT_TRUE(h().hostCalls().empty()) << "the banner is not shown again";
}

TEST_F(LoadingPopup, BuildsTheBarFillingFromTheLeftAboveTheScene) {
  open(kLoadingToPizzaLevel5);
  ProgressBar* bar = loading_->loadingBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getType(), ProgressBar::Type::Bar);
  // A change rate of (1, 0) lets only the width grow, and a midpoint at x = 0 fixes the left edge.
  EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
  EXPECT_EQ(bar->getMidpoint(), Vec2(0, 1));
  EXPECT_EQ(bar->getParent(), findPicture(loading_.get(), "loading_bar_back.png"));
  EXPECT_EQ(bar->getGlobalZOrder(), 15);
  EXPECT_EQ(findPicture(loading_.get(), "loading_bg.png")->getGlobalZOrder(), 15);
  EXPECT_EQ(loading_->loadingCap(), 40.0f);
}

TEST_F(LoadingPopup, AnUnknownTagStopsTheBarAndLeavesTheDimmedPopup) {
  Node* poster = Node::create();
  opener()->addChild(poster, 102, kWebPosterTag);
  // Tag 11 leads to no scene. One second is 100 ticks, far beyond tick 41, so the count has had
  // time to run on if the bar did not stop.
  open(11);
  h().wait(1);
  EXPECT_EQ(loading_->loadingTicks(), 41);
  h().wait(1);
  EXPECT_EQ(loading_->loadingTicks(), 41) << "the bar stopped";
  EXPECT_EQ(h().sceneName(), "OpenerStandIn");
  EXPECT_EQ(popup(), loading_.get());
  EXPECT_NE(loading_->backdrop(), nullptr);
  EXPECT_EQ(findPicture(loading_.get(), "loading_bg.png"), nullptr) << "the loading picture is gone";
  EXPECT_EQ(opener()->getChildByTag(kWebPosterTag), nullptr) << "the web poster is removed";
  EXPECT_FALSE(opener()->isTouchOn());
  EXPECT_EQ(RingIndex, 0);
}

TEST_F(LoadingPopup, TheRaisedCapIsConsumedByOnePopupOnly) {
  adTypeIndex = 1;
  open(11);
  // 1.1 s gives 110 ticks, enough to pass the raised cap. The second popup finds adTypeIndex back
  // at 0 and so stops at 41.
  h().wait(1.1);
  EXPECT_EQ(loading_->loadingTicks(), 100);
  EXPECT_EQ(adTypeIndex, 0);
  opener()->removeChild(loading_.get());
  open(11);
  h().wait(1.1);
  EXPECT_EQ(loading_->loadingTicks(), 41);
}

}  // namespace
