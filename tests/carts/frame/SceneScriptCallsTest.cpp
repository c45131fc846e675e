// The frame's calls for a scene's script, played on a small bench scene; each table row is
// one cart's values. What it pins: a banner switch during play keeps one house banner layer;
// the completion's forms show the button they name, with ribbons where they fall or none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Celebrations.h"
#include "app/Globals.h"
#include "app/MenuButton.h"
#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/core/Scene.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/MyAds.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::AdCall;

namespace {

carts::SceneParameters gParameters;

// A second backdrop shown in a later phase, as a sprite row of the scenes that need one.
const carts::SpriteRow kBenchSprites[] = {
    {"ovenBackdrop", "bench_oven_bg.png", nullptr, carts::design(512, 384), carts::screenScaled(), 1},
};

class ScriptBench : public carts::CookingScene {
  CART_SCENE(ScriptBench)
  using CookingScene::runCompletion;
  using CookingScene::runShortCompletion;
  using CookingScene::switchBanner;

 protected:
  // The frame's menu and a second Next, hidden and off until a completion shows it.
  void addMenuItem() override {
    CookingScene::addMenuItem();
    MenuItemImage* second = ::menuButton("BT_Level_Next.png", scale_, {956, 200}, [](Ref*) {});
    second->setName("secondNext");
    second->setVisible(false);
    second->setEnabled(false);
    menu()->addChild(second);
  }
};

ScriptBench::ScriptBench() : CookingScene(gParameters) {}

class ScriptCalls : public CartFixture {
 protected:
  void startBench(const carts::SceneParameters& parameters) {
    gParameters = parameters;
    gParameters.backdrop = "bench_bg.png";
    gParameters.sprites = kBenchSprites;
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

// ---- the completion's forms ------------------------------------------------------------------

struct CompletionCase {
  const char* name;
  bool shortForm;
  carts::CompletionPlace place;
  double leadIn;          // the scene's lead-in before the ribbons
  bool hidesBanner;       // the short form after a banner switch (HideAd)
};
void PrintTo(const CompletionCase& c, std::ostream* out) { *out << c.name; }

class CompletionForms : public ScriptCalls, public ::testing::WithParamInterface<CompletionCase> {
 protected:
  static int fireworksOn(const Node* node) {
    int count = 0;
    for (int k = 0; k < kFireworkCount; ++k) count += particlesOf(node, "fW_" + std::to_string(k) + ".plist");
    return count;
  }
  static int praiseVoices(const std::vector<std::string>& played) {
    int count = 0;
    for (const std::string& file : played) {
      for (const char* voice : kPraiseVoices) count += file == voice ? 1 : 0;
    }
    return count;
  }
};

TEST_P(CompletionForms, ShowTheirButtonWithAFireworkAndRibbonsOnlyWhereTheyFall) {
  const CompletionCase& c = GetParam();
  startBench({.completion = {.leadIn = c.leadIn}});
  h().wait(0.1);
  ScriptBench* s = bench();
  Node* button = c.place.button ? s->named(c.place.button) : s->nextButton();
  Node* other = c.place.button ? s->nextButton() : s->named("secondNext");
  Node* ribbonsOn = c.place.ribbonsOn ? s->named(c.place.ribbonsOn) : s->backdrop();
  Node* dry = c.place.ribbonsOn ? s->backdrop() : s->named("ovenBackdrop");
  s->TouchStatus(false);
  h().sounds();
  if (!c.shortForm) {
    s->runCompletion(c.place);
  } else if (c.hidesBanner) {
    s->runShortCompletion(AdCall::HideAd, c.place.button);
  } else {
    s->runShortCompletion(c.place.button);
  }
  EXPECT_TRUE(dynamic_cast<MenuItem*>(button)->isEnabled()) << "enabled at once";
  EXPECT_EQ(AdManage, c.hidesBanner);

  if (c.shortForm) {
    h().frames(1);
  } else {
    if (c.leadIn > 0) {
      h().wait(c.leadIn - 0.05);
      EXPECT_EQ(particlesOf(ribbonsOn, kRibbonsFile), 0) << "the lead-in first";
      h().wait(0.05);
    }
    h().wait(0.95);
    EXPECT_EQ(particlesOf(ribbonsOn, kRibbonsFile), 1);
    EXPECT_FALSE(button->isVisible()) << "shown 1 s after the ribbons";
    EXPECT_EQ(fireworksOn(button), 0);
    h().wait(0.1);
  }
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(fireworksOn(button), 1);
  EXPECT_TRUE(s->isTouchOn());
  EXPECT_EQ(praiseVoices(effectsPlayed(h().sounds())), 1);
  EXPECT_EQ(particlesOf(ribbonsOn, kRibbonsFile), c.shortForm ? 0 : 1);
  EXPECT_EQ(particlesOf(dry, kRibbonsFile), 0);
  EXPECT_FALSE(other->isVisible()) << "the other button stays as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Carts, CompletionForms,
    ::testing::Values(
        // The frame's own: ribbons on the backdrop, Next 1 s later.
        CompletionCase{"OnNextAndTheBackdrop", false, {}, 0, false},
        // The pizza oven: ribbons on the oven backdrop, the second Next shown.
        CompletionCase{"PizzaOvenOnItsSecondNext", false, {"secondNext", "ovenBackdrop"}, 0, false},
        // The corn dog stick: half a second before the ribbons.
        CompletionCase{"CornDogStickAfterALeadIn", false, {}, 0.5, false},
        // The corn dog sauces: the banner off, Next at once, no ribbons.
        CompletionCase{"CornDogSaucesShortAfterTheBanner", true, {}, 0, true},
        // The short form on a named button.
        CompletionCase{"ShortOnASecondNext", true, {"secondNext", nullptr}, 0, false}),
    [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

}  // namespace
