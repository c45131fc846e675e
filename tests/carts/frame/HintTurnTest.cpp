// The hint hand's turn, on a bench of one tool: an opening entrance that arrives silently
// and points upright at the tool, the hand turned over while the tool is held, and upright
// again once the tool let go is home; an entrance with the common cue still sounds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::design;

namespace {

constexpr Vec2 kJugHome{700, 300}, kJugHint{760, 260}, kPotHint{300, 420};

const carts::SpriteRow kSprites[] = {
    carts::detector("pot", "detect_pot.png", design(300, 300)),
    carts::detector("probe", "detect_probe.png", design(502, 3940)),
    {"jug", "jug.png", nullptr, design(1200, 300), carts::minScaled()},
    {"cup", "cup.png", nullptr, design(1200, 500), carts::minScaled()},
};

const carts::Tool kTools[] = {
    {"jug", 0, 1, design(kJugHome.x, kJugHome.y), nullptr, {}, {}, "pot",
     {design(kJugHint.x, kJugHint.y), design(kPotHint.x, kPotHint.y), carts::kHintUpright}},
};

class TurnBench : public carts::CookingScene {
  CART_SCENE(TurnBench)

  // A second entrance with the common cue, run by the test.
  void bringCup() { runEntrance({"cup", design(600, 500)}); }
};

const carts::SceneParameters kParameters = {
    .backdrop = "bench_bg.png",
    .hintWaitAfterReturn = 0,
    .sprites = kSprites,
    .opening = {.node = "jug", .home = design(kJugHome.x, kJugHome.y), .hint = design(kJugHint.x, kJugHint.y),
                .cue = carts::kNone, .hintTurn = carts::kHintUpright},
    .tools = kTools,
};

TurnBench::TurnBench() : CookingScene(kParameters) {}

class HintTurn : public CartFixture {
 protected:
  void SetUp() override { startRun(&TurnBench::createScene); }
  Sprite* hand() const { return frame()->hintHand(6); }
  bool bobsAt(Vec2 designPoint, float rotation) const {
    const Vec2 point = onScreen(designPoint);
    return hand()->isVisible() && std::abs(hand()->getPositionX() - point.x) < 0.01f &&
           std::abs(hand()->getPositionY() - point.y) <= 10.01f && hand()->getRotation() == rotation;
  }
};

TEST_F(HintTurn, AnUprightHintStaysUprightAfterAReleaseAndTurnsOverOnlyWhileTheToolIsHeld) {
  waitUntil(6.25 + 1.1);
  ASSERT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(bobsAt(kJugHint, 0)) << "the opening points upright";
  EXPECT_TRUE(matching(h().sounds(), "whoo_came.mp3").empty()) << "a silent entrance";

  h().down(onScreen(kJugHome));
  EXPECT_TRUE(bobsAt(kPotHint, 180)) << "held: turned over at the pot";
  h().move(onScreen({600, 500}));
  h().up(onScreen({600, 500}));
  h().wait(0.3);
  EXPECT_EQ(frame()->named("jug")->getPosition(), onScreen(kJugHome));
  EXPECT_TRUE(bobsAt(kJugHint, 0)) << "home again: upright";

  dynamic_cast<TurnBench*>(frame())->bringCup();
  h().wait(1.1);
  EXPECT_EQ(matching(h().sounds(), "whoo_came.mp3").size(), 1u) << "the common cue";
}

}  // namespace
