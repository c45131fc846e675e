// Hints that sway: a tool whose hints sway (ArrowMove mode 1) while it is held and once it is
// back, and an entrance whose hint sways, played on a small bench scene; the bobbing hints
// stay as they were (StepEngineTest).

#include <gtest/gtest.h>

#include <cmath>

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::design;

namespace {

const carts::SpriteRow kSprites[] = {
    carts::detector("target", "bench_target.png", design(200, 600)),
    carts::detector("probe", "bench_probe.png", design(502, 3940)),
    {"box", "bench_box.png", nullptr, design(1300, 300), carts::minScaled()},
};

const carts::Tool kTools[] = {
    // node step no. home              drag     drag offset probe offset target
    {"box", 0,   1,  design(700, 300), nullptr, {},         {},          "target",
     // hints: waiting, held, both swaying
     {.waiting = design(700, 400), .held = design(200, 500), .waitingSways = true, .heldSways = true}},
};

const carts::SceneParameters kParameters = {
    .backdrop = "bench_bg.png",
    .swayDistance = 40,
    .swayUnit = carts::Unit::Pixels,
    .sprites = kSprites,
    // The box comes in and the hand sways over it.
    .opening = {.node = "box", .home = design(700, 300), .hint = design(700, 400), .hintSways = true},
    .tools = kTools,
};

class SwayBench : public carts::CookingScene {
  CART_SCENE(SwayBench)
};

SwayBench::SwayBench() : CookingScene(kParameters) {}

class HintSway : public CartFixture {
 protected:
  void SetUp() override { startRun(&SwayBench::createScene); }
  Sprite* hand() const { return frame()->hintHand(6); }
  // Over half a second the hand goes from side to side at the point's height, up to 40 from it.
  void expectSwayingAt(Vec2 point) {
    float left = point.x, right = point.x;
    for (int n = 0; n < 30; ++n) {
      h().frames(1);
      ASSERT_TRUE(hand()->isVisible());
      EXPECT_FLOAT_EQ(hand()->getPositionY(), point.y);
      EXPECT_FLOAT_EQ(hand()->getRotation(), 180);
      left = std::min(left, hand()->getPositionX());
      right = std::max(right, hand()->getPositionX());
    }
    EXPECT_LT(left, point.x - 10);
    EXPECT_GE(left, point.x - 40.01f);
    EXPECT_LE(right, point.x + 40.01f);
  }
};

TEST_F(HintSway, AnEntranceAndAToolsHintsSwayWhereTheySay) {
  waitUntil(6.25 + 1.05);  // the recipe note, then the box's second-long entrance
  ASSERT_TRUE(frame()->isTouchOn());
  expectSwayingAt(onScreen(Vec2(700, 400)));

  const Vec2 box = middleOf(frame()->named("box"));
  h().down(box);
  h().move(box + Vec2(-20, 0));
  ASSERT_EQ(frame()->pickedTool(), 1);
  expectSwayingAt(onScreen(Vec2(200, 500)));
  h().up(box + Vec2(-20, 0));
  ASSERT_TRUE(waitForTouch(2));
  h().frames(1);
  expectSwayingAt(onScreen(Vec2(700, 400)));
}

}  // namespace
