// The tool table's own rules, played on a bench of seven tools waiting side by side: the
// release rules (home keeping touch on, staying where let go, staying without a sound or a
// hint, a slow silent way home, taken back by the scene itself), a two-stage tool that must
// be filled at its source before its target counts, and a tool whose rows follow the step
// counter while it is held. A tool kept inside an area has its own bench (ToolAreaTest).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/frame/SceneParameters.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::design;
using carts::kNoPlace;
using carts::Pos;
using carts::Release;

namespace {

enum Number { kKeeper = 1, kStayer, kDropper, kSpoon, kStirrer, kReturner, kSlowpoke };

constexpr Vec2 kKeeperHome{150, 200}, kStayerHome{300, 200}, kDropperHome{450, 200}, kSpoonHome{800, 200},
    kStirrerHome{800, 450}, kReturnerHome{320, 420}, kSlowpokeHome{150, 420},
    kPotAt{500, 600}, kBowlAt{150, 500}, kAway{650, 330};

const carts::SpriteRow kSprites[] = {
    carts::detector("pot", "detect_pot.png", design(kPotAt.x, kPotAt.y)),
    carts::detector("bowl", "detect_bowl.png", design(kBowlAt.x, kBowlAt.y)),
    carts::detector("probe", "detect_probe.png", design(502, 3940)),
    {"keeper", "keeper.png", nullptr, design(kKeeperHome.x, kKeeperHome.y), carts::minScaled()},
    {"stayer", "stayer.png", nullptr, design(kStayerHome.x, kStayerHome.y), carts::minScaled()},
    {"dropper", "dropper.png", nullptr, design(kDropperHome.x, kDropperHome.y), carts::minScaled()},
    {"spoon", "spoon.png", nullptr, design(kSpoonHome.x, kSpoonHome.y), carts::minScaled()},
    {"load", "load.png", "spoon", carts::local(20, 20), {}, 0, false},
    {"heap", "heap.png", nullptr, design(kBowlAt.x, kBowlAt.y), carts::minScaled()},
    {"stirrer", "stirrer.png", nullptr, design(kStirrerHome.x, kStirrerHome.y), carts::minScaled()},
    {"returner", "returner.png", nullptr, design(kReturnerHome.x, kReturnerHome.y), carts::minScaled()},
    {"slowpoke", "slowpoke.png", nullptr, design(kSlowpokeHome.x, kSlowpokeHome.y), carts::minScaled()},
};

constexpr Pos hintOver(Vec2 home) { return design(home.x, home.y + 80); }

// Filled at the bowl (the scoop's sound, the load shown, the heap halved), emptied into the
// pot; while empty the hints show the bowl, once full the pot.
constexpr carts::Source kScoop = {"bowl", "load", "heap", 0.5f, "scoop.mp3", {hintOver(kSpoonHome), design(150, 580)}};
constexpr Pos kPotHint = design(500, 680), kFullWaitingHint = design(800, 300);

const carts::Tool kTools[] = {
    // node     step no.      home                                  drag     off probe target
    {"keeper",  0, kKeeper,  design(kKeeperHome.x, kKeeperHome.y),  nullptr, {}, {},  "pot",
     //  hints: waiting, held       hit                     lifted   release
     {hintOver(kKeeperHome), kPotHint}, {},                nullptr, {Release::HomeKeepingTouch}},
    {"stayer",  0, kStayer,  design(kStayerHome.x, kStayerHome.y),  nullptr, {}, {},  "pot",
     {hintOver(kStayerHome), kPotHint}, {},                nullptr, {Release::Stays}},
    {"dropper", 0, kDropper, design(kDropperHome.x, kDropperHome.y), nullptr, {}, {}, "pot",
     {kNoPlace, kPotHint},              {},                nullptr, {Release::Stays, nullptr, false}},
    //                                                                                                   source
    {"spoon",   0, kSpoon,   design(kSpoonHome.x, kSpoonHome.y),    nullptr, {}, {},  "pot",
     {kFullWaitingHint, kPotHint},      {"pour.mp3", kNoPlace, 1}, nullptr, {},                          kScoop},
    // Stirred in the pot, the stage moves on while it is held; let go at the next stage it
    // stays.
    {"stirrer", 0, kStirrer, design(kStirrerHome.x, kStirrerHome.y), nullptr, {}, {}, "pot",
     {hintOver(kStirrerHome), kPotHint}, {nullptr},        nullptr, {Release::Home}},
    {"stirrer", 1, kStirrer, design(kStirrerHome.x, kStirrerHome.y), nullptr, {}, {}, "pot",
     {kNoPlace, kPotHint},              {nullptr},         nullptr, {Release::Stays}},
    // Taken back by the scene (RulesBench::returnTool), silently.
    {"returner", 0, kReturner, design(kReturnerHome.x, kReturnerHome.y), nullptr, {}, {}, "pot",
     {hintOver(kReturnerHome), kPotHint}, {},              nullptr, {Release::ByScene, nullptr, false}},
    // Goes home silently in half a second, the effects playing on.
    {"slowpoke", 0, kSlowpoke, design(kSlowpokeHome.x, kSlowpokeHome.y), nullptr, {}, {}, "pot",
     {hintOver(kSlowpokeHome), kPotHint}, {},              nullptr, {Release::Home, nullptr, false, 0.5}},
};

const carts::SceneParameters kParameters = {
    .backdrop = "bench_bg.png",
    .hintWaitAfterReturn = 0,
    .sprites = kSprites,
    .tools = kTools,
};

class RulesBench : public carts::CookingScene {
  CART_SCENE(RulesBench)

  // Each returnTool call: whether a finger let go, and where the tool was then.
  struct Return {
    bool byFinger;
    Vec2 from;
  };
  std::vector<Return> returns;

 protected:
  void returnTool(const carts::Tool& tool, bool byFinger) override {
    Node* node = named(tool.node);
    returns.push_back({byFinger, node->getPosition()});
    node->runAction(act::moveTo(1, at(tool.home)));
  }
  bool probeHits(const carts::Tool& tool) override {
    if (tool.number != kStirrer) return CookingScene::probeHits(tool);
    if (stepCounter() == 0 && carts::boxesMeet(named("probe"), named("pot"))) setStepCounter(1);
    return false;  // stirring never ends the drag
  }
};

RulesBench::RulesBench() : CookingScene(kParameters) {}

constexpr double kNoteCloses = 6.25;

class ToolRules : public CartFixture {
 protected:
  void SetUp() override {
    startRun(&RulesBench::createScene);
    waitUntil(kNoteCloses + 0.1);
    ASSERT_TRUE(frame()->isTouchOn());
    h().sounds();
  }
  Sprite* hand() const { return frame()->hintHand(6); }
  bool handBobsAt(Vec2 design) const {
    const Vec2 point = onScreen(design);
    return hand()->isVisible() && std::abs(hand()->getPositionX() - point.x) < 0.01f &&
           std::abs(hand()->getPositionY() - point.y) <= 10.01f;
  }
  // Down on the tool, a move to each point, up at the last (one frame each).
  void drag(Vec2 from, std::vector<Vec2> to) {
    h().down(onScreen(from));
    for (Vec2 point : to) h().move(onScreen(point));
    h().up(onScreen(to.back()));
  }
};

// ---- the release rules ------------------------------------------------------------------------

struct LetGoCase {
  const char* name;
  const char* node;
  Vec2 home;
  bool stopsEffects;
  bool sounds;      // "tool_back_to_place.mp3"
  bool goesHome;    // else it stays where it was let go
  bool hint;        // the hint over its home afterwards
};
void PrintTo(const LetGoCase& c, std::ostream* out) { *out << c.name; }

class ReleaseRule : public ToolRules, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(ReleaseRule, LetGoShortOfItsTargetTheToolFollowsItsRowsRule) {
  const LetGoCase& c = GetParam();
  Node* tool = frame()->named(c.node);
  h().down(onScreen(c.home));
  ASSERT_NE(frame()->pickedTool(), -1);
  EXPECT_TRUE(handBobsAt(Vec2(500, 680))) << "held: the hint over the pot";
  h().move(onScreen(kAway));
  h().sounds();
  h().up(onScreen(kAway));
  const std::vector<std::string> lines = h().sounds();
  EXPECT_EQ(!matching(lines, "effects-stop-all").empty(), c.stopsEffects);
  EXPECT_EQ(!matching(lines, "tool_back_to_place.mp3").empty(), c.sounds);
  EXPECT_EQ(frame()->pickedTool(), -1);
  EXPECT_TRUE(frame()->isTouchOn()) << "touch stays on";

  h().wait(0.3);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(tool->getPosition(), onScreen(c.goesHome ? c.home : kAway));
  if (c.hint) {
    EXPECT_TRUE(handBobsAt(c.home + Vec2(0, 80)));
  } else {
    EXPECT_FALSE(hand()->isVisible()) << "no hint";
  }
  // Taken again from where it is.
  h().down(onScreen(c.goesHome ? c.home : kAway));
  EXPECT_NE(frame()->pickedTool(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ReleaseRule,
    ::testing::Values(LetGoCase{"HomeKeepingTouch", "keeper", kKeeperHome, true, true, true, true},
                      LetGoCase{"Stays", "stayer", kStayerHome, true, true, false, true},
                      LetGoCase{"StaysSilentlyWithoutAHint", "dropper", kDropperHome, false, false, false, false}),
    [](const ::testing::TestParamInfo<LetGoCase>& info) { return info.param.name; });

// ---- a tool the scene takes back itself ----------------------------------------------------------

TEST_F(ToolRules, AToolTheSceneTakesBackIsLeftToItAndToldWhoLetGo) {
  auto* bench = dynamic_cast<RulesBench*>(frame());
  Node* tool = frame()->named("returner");
  h().down(onScreen(kReturnerHome));
  ASSERT_EQ(frame()->pickedTool(), kReturner);
  h().move(onScreen(kAway));
  h().sounds();
  h().up(onScreen(kAway));
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "its row's release is silent";
  ASSERT_EQ(bench->returns.size(), 1u);
  EXPECT_TRUE(bench->returns[0].byFinger);
  EXPECT_EQ(bench->returns[0].from, onScreen(kAway)) << "the frame moved nothing";
  EXPECT_EQ(frame()->pickedTool(), -1);
  EXPECT_TRUE(frame()->isTouchOn()) << "the frame left touch alone";
  EXPECT_TRUE(handBobsAt(Vec2(500, 680))) << "and the hint hand";
  h().wait(1.1);
  EXPECT_EQ(tool->getPosition(), onScreen(kReturnerHome)) << "the scene's own way back";

  // Touch switched off while it is held (the exit popup): the scene is told no finger let go.
  h().down(onScreen(kReturnerHome));
  h().move(onScreen(kAway));
  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  ASSERT_EQ(bench->returns.size(), 2u);
  EXPECT_FALSE(bench->returns[1].byFinger);
  EXPECT_EQ(frame()->pickedTool(), -1);
  EXPECT_FALSE(frame()->isTouchOn());
  h().up(onScreen(kAway));
  EXPECT_EQ(bench->returns.size(), 2u) << "the lifted finger lets go of nothing more";
}

// ---- a slow way home ------------------------------------------------------------------------------

TEST_F(ToolRules, AToolGoingHomeTakesItsRowsTimeWithTouchOffOnTheWay) {
  Node* tool = frame()->named("slowpoke");
  h().down(onScreen(kSlowpokeHome));
  ASSERT_EQ(frame()->pickedTool(), kSlowpoke);
  h().move(onScreen(kAway));
  h().sounds();
  h().up(onScreen(kAway));
  const std::vector<std::string> lines = h().sounds();
  EXPECT_TRUE(matching(lines, "effects-stop-all").empty());
  EXPECT_TRUE(matching(lines, "tool_back_to_place.mp3").empty());
  EXPECT_FALSE(frame()->isTouchOn());
  EXPECT_FALSE(hand()->isVisible());

  h().wait(0.4);
  EXPECT_NE(tool->getPosition(), onScreen(kSlowpokeHome)) << "still on its way";
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(0.15);
  EXPECT_EQ(tool->getPosition(), onScreen(kSlowpokeHome));
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(handBobsAt(kSlowpokeHome + Vec2(0, 80)));
}

// ---- a two-stage tool ---------------------------------------------------------------------------

TEST_F(ToolRules, ATwoStageToolUsedBeforeItIsFilledDoesNothingAtItsTarget) {
  h().down(onScreen(kSpoonHome));
  EXPECT_TRUE(handBobsAt(Vec2(150, 580))) << "empty: the hint shows the source";
  h().move(onScreen(kPotAt));
  EXPECT_EQ(frame()->stepCounter(), 0);
  EXPECT_EQ(frame()->pickedTool(), kSpoon) << "still held";
  h().up(onScreen(kPotAt));
  EXPECT_TRUE(matching(h().sounds(), "pour.mp3").empty());
  h().wait(0.6);
  EXPECT_EQ(frame()->named("spoon")->getPosition(), onScreen(kSpoonHome));
  EXPECT_TRUE(handBobsAt(kSpoonHome + Vec2(0, 80))) << "empty: its waiting hint";
  EXPECT_FALSE(frame()->isFilled("spoon"));
  EXPECT_FALSE(frame()->named("load")->isVisible());
}

TEST_F(ToolRules, ATwoStageToolFillsAtItsSourceKeepsItsLoadWhenLetGoAndEmptiesAtItsTarget) {
  h().down(onScreen(kSpoonHome));
  h().move(onScreen(kBowlAt));
  EXPECT_TRUE(frame()->isFilled("spoon"));
  EXPECT_EQ(effectsPlayed(h().sounds()), (std::vector<std::string>{"tool_pick_up.mp3", "scoop.mp3"}));
  EXPECT_TRUE(frame()->named("load")->isVisible());
  EXPECT_FLOAT_EQ(frame()->named("heap")->getScale(), 0.5f);
  EXPECT_FALSE(hand()->isVisible());
  EXPECT_EQ(frame()->pickedTool(), kSpoon) << "the drag goes on";
  h().move(onScreen(kBowlAt + Vec2(5, 0)));
  EXPECT_TRUE(matching(h().sounds(), "scoop.mp3").empty()) << "a full tool does not fill again";

  h().up(onScreen(kAway));
  h().wait(0.6);
  EXPECT_EQ(frame()->named("spoon")->getPosition(), onScreen(kSpoonHome));
  EXPECT_TRUE(frame()->isFilled("spoon")) << "home with its load";
  EXPECT_TRUE(handBobsAt(Vec2(800, 300))) << "full: the row's own waiting hint";
  h().down(onScreen(kSpoonHome));
  EXPECT_TRUE(handBobsAt(Vec2(500, 680))) << "full: the hint shows the target";
  h().sounds();
  h().move(onScreen(kPotAt));
  EXPECT_EQ(frame()->stepCounter(), 1);
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"pour.mp3"});
  EXPECT_FALSE(frame()->isFilled("spoon")) << "the hit uses the load up";
}

// ---- rows by step -------------------------------------------------------------------------------

TEST_F(ToolRules, AToolHeldWhileItsStepMovesOnIsLetGoByTheRowOfTheStepReached) {
  // Let go before the stage moves on: home, by the first row.
  drag(kStirrerHome, {kAway});
  h().wait(0.3);
  EXPECT_EQ(frame()->named("stirrer")->getPosition(), onScreen(kStirrerHome));
  EXPECT_TRUE(handBobsAt(kStirrerHome + Vec2(0, 80)));

  // Stirred in the pot, then let go away from it: the next step's row, which stays.
  drag(kStirrerHome, {kPotAt, kAway});
  ASSERT_EQ(frame()->stepCounter(), 1);
  h().wait(0.3);
  EXPECT_EQ(frame()->named("stirrer")->getPosition(), onScreen(kAway));
  EXPECT_FALSE(hand()->isVisible());
}

}  // namespace
