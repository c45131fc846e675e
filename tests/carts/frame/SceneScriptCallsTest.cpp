// The frame's calls for a scene's script, played on a small bench scene; each table row is
// one cart's values. What it pins: a banner switch during play keeps one house banner layer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/core/Scene.h"
#include "platform/draw/Sprite.h"
#include "popups/MyAds.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::AdCall;

namespace {

carts::SceneParameters gParameters;

class ScriptBench : public carts::CookingScene {
  CART_SCENE(ScriptBench)
  using CookingScene::switchBanner;
};

ScriptBench::ScriptBench() : CookingScene(gParameters) {}

class ScriptCalls : public CartFixture {
 protected:
  void startBench(const carts::SceneParameters& parameters) {
    gParameters = parameters;
    gParameters.backdrop = "bench_bg.png";
    startRun(&ScriptBench::createScene);
  }
  ScriptBench* bench() const { return dynamic_cast<ScriptBench*>(frame()); }
  int childrenTagged(int tag) const {
    int count = 0;
    for (const Node* child : bench()->getChildren()) count += child->getTag() == tag ? 1 : 0;
    return count;
  }
};

// ---- the banner switch ------------------------------------------------------------------------

struct BannerCase {
  const char* name;
  AdCall start;                   // the scene's ad call on creation
  std::vector<AdCall> switches;   // its script's switches, in order
};
void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.name; }

class BannerSwitch : public ScriptCalls, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerSwitch, EachSwitchCallsTheHostWritesAdManageAndLeavesOneHouseBannerLayer) {
  const BannerCase& c = GetParam();
  startBench({.ad = c.start});
  h().wait(0.1);
  for (AdCall call : c.switches) {
    const RefPtr<MyAds> earlier(bench()->houseBanner());
    h().hostCalls();
    bench()->switchBanner(call);
    const bool hides = call == AdCall::HideAd;
    EXPECT_EQ(h().hostCalls(), std::vector<std::string>{hides ? "host-call hideAd" : "host-call showAd"});
    EXPECT_EQ(AdManage, hides);
    ASSERT_NE(bench()->houseBanner(), nullptr);
    EXPECT_NE(bench()->houseBanner(), earlier.get()) << "a new layer";
    EXPECT_EQ(earlier->getParent(), nullptr) << "the earlier layer is removed";
    EXPECT_EQ(bench()->houseBanner()->getLocalZOrder(), MyAds::kZOrder);
    h().wait(0.5);
  }
  EXPECT_EQ(childrenTagged(MyAds::kTag), 1);
  EXPECT_EQ(AdManage, c.switches.back() == AdCall::HideAd);

  // Offline, a shown banner slot shows the house banners: a tap opens one store page.
  h().urls();
  tapNode(bench()->houseBanner()->touchArea());
  EXPECT_EQ(h().urls().size(), AdManage ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Carts, BannerSwitch,
    ::testing::Values(
        // The fries packet choice: every accepted packet hides the banner.
        BannerCase{"EveryPacketChoiceHides", AdCall::ShowAd, {AdCall::HideAd, AdCall::HideAd, AdCall::HideAd}},
        // The corn dog sauce board: hidden at the completion, shown again as Next slides the
        // board out.
        BannerCase{"CornDogSauceBoardHidesThenShows", AdCall::ShowAd, {AdCall::HideAd, AdCall::ShowAd}}),
    [](const ::testing::TestParamInfo<BannerCase>& info) { return info.param.name; });

}  // namespace
