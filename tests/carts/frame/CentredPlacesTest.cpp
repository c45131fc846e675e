// Centred places, played on a bench scene built from two carts' values: a group scaled by the
// min scale and centred about a design x C (the fries packet about 460, the potato bowl
// about 754). On a 4:3 screen every place is the design place; on 1280x720 (sx 1.25, min
// 0.9375) a design x of X stands at X·min + (sx − min)·C. Each of the frame's places takes
// them: a sprite row, the level opening's home and hint, a tool's home and waiting hint, and
// placeNode into a scaled parent.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/draw/Sprite.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::centred;

namespace {

// A design place and where it stands on 1280x720.
struct Place {
  Vec2 design;
  Vec2 wide;
};

struct CentredCart {
  const char* name;
  float centre;
  Place middle;  // a node standing on the centre line: it lands at centre·sx
  Place home;    // where the tool enters and goes back to
  Place hint;    // where the hint hand points at the tool
};

const CentredCart kCarts[] = {
    // The ketchup bottle by the packet: the packet back on 460, the bottle at rest and its hint.
    {"FriesPacket", 460, {{460, 308}, {575, 288.75f}}, {{795, 235}, {889.0625f, 220.3125f}},
     {{795, 355}, {889.0625f, 332.8125f}}},
    // The potatoes in their bowl: the bowl on 754, potato A's place, the hint at potato B.
    {"PotatoBowl", 754, {{754, 588}, {942.5f, 551.25f}}, {{716, 597}, {906.875f, 559.6875f}},
     {{779, 608}, {965.9375f, 570}}},
};

// The bench's tables, made from the cart of the test before its scene is created.
carts::SpriteRow gSprites[3];
carts::Tool gTools[1];
carts::SceneParameters gParameters;

void prepareBench(const CentredCart& cart) {
  const float c = cart.centre;
  auto at = [c](const Place& place) { return centred(c, place.design.x, place.design.y); };
  gSprites[0] = {"middle", "bench_bowl.png", nullptr, at(cart.middle), carts::minScaled()};
  gSprites[1] = {"tool", "bench_tool.png", nullptr, centred(c, 1500, cart.home.design.y), carts::minScaled()};
  gSprites[2] = carts::detector("target", "bench_target.png", carts::design(100, 100));
  gTools[0] = {.node = "tool", .number = 1, .home = at(cart.home), .target = "target",
               .hints = {at(cart.hint), carts::kNoPlace}};
  gParameters = {
      .backdrop = "bench_bg.png",
      .sprites = gSprites,
      .opening = {"tool", at(cart.home), 0, at(cart.hint)},
      .tools = gTools,
  };
}

class CentredBench : public carts::CookingScene {
  CART_SCENE(CentredBench)
  using CookingScene::placeNode;
};

CentredBench::CentredBench() : CookingScene(gParameters) {}

constexpr double kOpened = 7.5;  // the recipe note closes at 6.25 s; the entrance takes 1 s

using Case = std::tuple<CentredCart, Size>;

class CentredPlaces : public CartFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    prepareBench(cart());
    startRun(&CentredBench::createScene, screen());
  }
  const CentredCart& cart() const { return std::get<0>(GetParam()); }
  Size screen() const { return std::get<1>(GetParam()); }
  CentredBench* bench() const { return dynamic_cast<CentredBench*>(frame()); }
  // Where the place stands on this screen: the design place on 4:3, else the wide one.
  Vec2 expected(const Place& place) const { return screen().width == 1024 ? place.design : place.wide; }
  static Vec2 onScreen(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
  static bool closeTo(Vec2 a, Vec2 b) { return a.distance(b) < 1e-3f; }
  // The hint hand points at the place (its x), bobbing within 10 of its y.
  bool handPointsAt(Vec2 place) const {
    const Sprite* hand = bench()->hintHand(bench()->parameters().hintHand);
    const Vec2 at = hand->getPosition();
    return hand->isVisible() && std::abs(at.x - place.x) < 1e-3f && std::abs(at.y - place.y) <= 10.001f;
  }
};

TEST_P(CentredPlaces, EveryPlaceOfTheFrameStandsAboutItsCentre) {
  ASSERT_NE(bench(), nullptr);
  Node* middle = bench()->named("middle");
  Node* tool = bench()->named("tool");
  // A sprite row: the node on the centre line lands at centre·sx.
  EXPECT_TRUE(closeTo(middle->getPosition(), expected(cart().middle)))
      << middle->getPositionX() << "," << middle->getPositionY();
  EXPECT_FLOAT_EQ(middle->getPositionX(), cart().centre * sx());

  // The level opening brings the tool home and points the hint at it.
  waitUntil(kOpened);
  EXPECT_TRUE(closeTo(tool->getPosition(), expected(cart().home))) << tool->getPositionX() << "," << tool->getPositionY();
  EXPECT_TRUE(handPointsAt(expected(cart().hint)));

  // Picked and let go short of its target, the tool goes back to its home, and the hint
  // waits at its place again.
  ASSERT_TRUE(bench()->isTouchOn());
  const Vec2 grip = middleOf(tool), away = grip + Vec2(-150, -120);
  h().down(grip);
  h().move(away);
  EXPECT_EQ(bench()->pickedTool(), 1);
  EXPECT_TRUE(closeTo(tool->getPosition(), away)) << "the tool follows the finger";
  h().up(away);
  h().wait(0.6);
  EXPECT_TRUE(closeTo(tool->getPosition(), expected(cart().home))) << tool->getPositionX() << "," << tool->getPositionY();
  EXPECT_TRUE(handPointsAt(expected(cart().hint)));

  // placeNode: a place of the layer, converted into a scaled parent, stands at the same point.
  Sprite* child = Sprite::create("bench_chip.png");
  middle->addChild(child);
  bench()->placeNode(child, centred(cart().centre, cart().hint.design.x, cart().hint.design.y));
  EXPECT_TRUE(closeTo(onScreen(child), expected(cart().hint))) << onScreen(child).x << "," << onScreen(child).y;
}

INSTANTIATE_TEST_SUITE_P(Carts, CentredPlaces,
                         ::testing::Combine(::testing::ValuesIn(kCarts),
                                            ::testing::Values(Size(1024, 768), Size(1280, 720))),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const Size size = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "At" +
                                  std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
                         });

}  // namespace
