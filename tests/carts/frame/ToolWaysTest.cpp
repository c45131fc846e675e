// A tool's ways on a bench: the way home of a release rule (its time, the scale it shrinks
// to, turning upright, back to where the tool was picked rather than its table home), a hit
// that leaves the menu usable, a pick that stops the effects before its own sound; and two
// table rows: an effect row with a tag, an opacity and a removal, and a gauge.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/audio/AudioBackend.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::design;
using carts::Release;

namespace {

enum Number { kSlow = 1, kStopper };

constexpr Vec2 kSlowAt{200, 300}, kSlowTableHome{200, 500}, kStopperAt{700, 300}, kPotAt{500, 600},
    kAway{450, 200};

const carts::SpriteRow kSprites[] = {
    carts::detector("pot", "bench_pot.png", design(kPotAt.x, kPotAt.y)),
    carts::detector("probe", "bench_probe.png", design(502, 3940)),
    // Stands at kSlowAt, turned, although its table home is elsewhere.
    {"slow", "bench_slow.png", nullptr, design(kSlowAt.x, kSlowAt.y), carts::fixedScale(1), 0, true, {0.5f, 0.5f}, 30},
    {"stopper", "bench_stopper.png", nullptr, design(kStopperAt.x, kStopperAt.y), carts::minScaled()},
    {"gaugeBack", "bench_gauge_back.png", nullptr, design(100, 400)},
    carts::gauge("gaugeBar", "bench_gauge.png", "gaugeBack", carts::local(20, 30)),
};

// Home in 1 s from where it was picked, shrinking to 0.5 in 0.75 s and turning upright.
constexpr carts::LetGo kSlowWay = {Release::Home, carts::kBackToPlace, false, 1.0, true, 0.5f, 0.75, true};

const carts::Tool kTools[] = {
    // node      step no.       home                                         drag     off probe target
    {"slow",     0,   kSlow,    design(kSlowTableHome.x, kSlowTableHome.y),  nullptr, {}, {},  "pot",
     //  hints   hit                          lifted   release
     {},         {nullptr},                   nullptr, kSlowWay},
    {"stopper",  0,   kStopper, design(kStopperAt.x, kStopperAt.y),          nullptr, {}, {},  "pot",
     {},         {nullptr, carts::kNoPlace, 1, carts::kNone, carts::kNone, true}, nullptr, {}, {}, true},
};

const carts::SceneEffect kEffects[] = {
    {.code = 5, .particles = "bench_steam.plist", .z = -1, .globalZ = 0, .removeAfter = 1.5, .tag = 501,
     .opacity = 150},
};

const carts::SceneParameters kParameters = {
    .backdrop = "bench_bg.png",
    .hintWaitAfterReturn = 0,
    .sprites = kSprites,
    .tools = kTools,
    .effects = kEffects,
};

class WaysBench : public carts::CookingScene {
  CART_SCENE(WaysBench)
};

WaysBench::WaysBench() : CookingScene(kParameters) {}

constexpr double kNoteCloses = 6.25;

class ToolWays : public CartFixture {
 protected:
  void SetUp() override {
    startRun(&WaysBench::createScene);
    waitUntil(kNoteCloses + 0.1);
    ASSERT_TRUE(frame()->isTouchOn());
    h().sounds();
  }
};

TEST_F(ToolWays, ASlowWayHomeTakesItsTimeShrinksTurnsUprightAndEndsWhereTheToolWasPicked) {
  Node* slow = frame()->named("slow");
  h().down(onScreen(kSlowAt));
  ASSERT_EQ(frame()->pickedTool(), kSlow);
  h().move(onScreen(kAway));
  h().up(onScreen(kAway));
  EXPECT_FALSE(frame()->isTouchOn()) << "the Home rule: touch off on the way";
  EXPECT_TRUE(matching(h().sounds(), "effects-stop-all").empty());

  h().wait(0.5);
  EXPECT_GT(slow->getPosition().distance(onScreen(kSlowAt)), 10) << "still on its way after 0.5 s";
  EXPECT_GT(slow->getRotation(), 1.0f);
  h().wait(0.3);
  EXPECT_FLOAT_EQ(slow->getScale(), 0.5f) << "the scale is reached at 0.75 s";
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(0.25);
  EXPECT_LT(slow->getPosition().distance(onScreen(kSlowAt)), 0.01f) << "where it was picked, not its table home";
  EXPECT_FLOAT_EQ(slow->getRotation(), 0);
  EXPECT_TRUE(frame()->isTouchOn());
}

TEST_F(ToolWays, APickCanStopTheEffectsBeforeItsSoundAndAHitCanLeaveTheMenuOn) {
  audio().playEffect("bench_loop.mp3", true);
  h().sounds();
  h().down(onScreen(kStopperAt));
  const std::vector<std::string> picked = h().sounds();
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_NE(picked[0].find("effects-stop-all"), std::string::npos);
  EXPECT_NE(picked[1].find("effect-play tool_pick_up.mp3"), std::string::npos) << "the pick sound is not cut";

  h().move(onScreen(kPotAt));
  EXPECT_EQ(frame()->stepCounter(), 1);
  EXPECT_FALSE(frame()->isTouchOn()) << "the touch listener is off";
  EXPECT_TRUE(frame()->menu()->isEnabled()) << "the menu stays usable";
}

TEST_F(ToolWays, AnEffectRowTagsItsSystemSetsItsOpacityAndRemovesItAfterItsTime) {
  Node* stopper = frame()->named("stopper");
  frame()->DelayParticle(5, stopper, Vec2(3, 4));
  Node* steam = stopper->getChildByTag(501);
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(dynamic_cast<ParticleSystem*>(steam)->getFileName(), "bench_steam.plist");
  EXPECT_EQ(steam->getOpacity(), 150);
  EXPECT_EQ(steam->getLocalZOrder(), -1);
  EXPECT_EQ(steam->getPosition(), Vec2(3, 4));
  h().wait(1.4);
  EXPECT_NE(stopper->getChildByTag(501), nullptr);
  h().wait(0.2);
  EXPECT_EQ(stopper->getChildByTag(501), nullptr) << "removed after 1.5 s";
}

TEST_F(ToolWays, AGaugeRowIsAnEmptyBarFillingFromTheBottomUp) {
  auto* bar = frame()->named<ProgressBar>("gaugeBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getParent(), frame()->named("gaugeBack"));
  EXPECT_EQ(bar->getPosition(), Vec2(20, 30));
  EXPECT_EQ(bar->getType(), ProgressBar::Type::Bar);
  EXPECT_EQ(bar->getBarChangeRate(), Vec2(0, 1));
  EXPECT_EQ(bar->getMidpoint(), Vec2(1, 0));
  EXPECT_EQ(bar->getPercentage(), 0);
  bar->setPercentage(40);
  const Rect shown = bar->visibleBarRect();
  EXPECT_FLOAT_EQ(shown.origin.y, 0) << "from the bottom";
  EXPECT_FLOAT_EQ(shown.size.height, 0.4f);
  EXPECT_FLOAT_EQ(shown.size.width, 1);
}

}  // namespace
