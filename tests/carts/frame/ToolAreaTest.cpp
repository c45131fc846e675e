// A held tool that follows the finger only where its scene lets it (followsFinger): outside
// the scene's area it stays with the probe where the finger left the area, so nothing there
// can meet the target; back inside it follows again.

#include <gtest/gtest.h>

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::design;

namespace {

constexpr Vec2 kHome{650, 200}, kPotAt{500, 600};
constexpr int kRailed = 1;

const carts::SpriteRow kSprites[] = {
    carts::detector("pot", "detect_pot.png", design(kPotAt.x, kPotAt.y)),
    carts::detector("probe", "detect_probe.png", design(502, 3940)),
    {"railed", "railed.png", nullptr, design(kHome.x, kHome.y), carts::minScaled()},
};
const carts::Tool kTools[] = {
    {"railed", 0, kRailed, design(kHome.x, kHome.y), nullptr, {}, {}, "pot", {}, {nullptr, carts::kNoPlace, 1}},
};
const carts::SceneParameters kParameters = {.backdrop = "bench_bg.png", .sprites = kSprites, .tools = kTools};

// The tool follows the finger only below the design height 400, out of the pot's reach.
class AreaBench : public carts::CookingScene {
  CART_SCENE(AreaBench)

 protected:
  bool followsFinger(const carts::Tool&) const override { return touchPoint().y < 400 * sy(); }
};
AreaBench::AreaBench() : CookingScene(kParameters) {}

class ToolArea : public CartFixture {
 protected:
  void SetUp() override {
    startRun(&AreaBench::createScene);
    waitUntil(6.35);  // the recipe note has closed
    ASSERT_TRUE(frame()->isTouchOn());
  }
};

TEST_F(ToolArea, OutsideItsAreaTheToolStaysWithItsProbeAndCannotMeetItsTarget) {
  Node* railed = frame()->named("railed");
  Node* probe = frame()->named("probe");
  h().down(onScreen(kHome));
  ASSERT_EQ(frame()->pickedTool(), kRailed);
  h().move(onScreen(Vec2(600, 350)));
  EXPECT_EQ(railed->getPosition(), onScreen(Vec2(600, 350)));
  EXPECT_EQ(probe->getPosition(), onScreen(Vec2(600, 350)));

  h().move(onScreen(kPotAt));
  EXPECT_EQ(railed->getPosition(), onScreen(Vec2(600, 350)));
  EXPECT_EQ(probe->getPosition(), onScreen(Vec2(600, 350)));
  EXPECT_EQ(frame()->stepCounter(), 0) << "the pot is not reached";
  EXPECT_EQ(frame()->pickedTool(), kRailed) << "still held";

  h().move(onScreen(Vec2(550, 300)));
  EXPECT_EQ(railed->getPosition(), onScreen(Vec2(550, 300))) << "back inside it follows again";
  h().up(onScreen(Vec2(550, 300)));
}

}  // namespace
