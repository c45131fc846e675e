// The funnel cake frying scene, played: the hand onto the funnel, the bowl over it and its
// 8 s pour, the stove lit, the cake traced over the oil and fried, the stove put out, the
// tongs lifting the cake onto the plate, Next to the decorating scene. Then what a touch
// takes at each step (the knob only at steps 2 and 4), the hand that follows only left of
// 560·min, tools let go short of their goal, the stove's heating and cooling, the trace
// against time, moves and a release, and the tongs empty and loaded over the pan and the
// plate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/funnel_cake/FunnelCake_Level3.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

// How far a test plays before its own part (each step's tool ready, touch on).
enum class Reach { Hand, Bowl, KnobOn, Heated, Traced, Tongs, Plated };

// Shared play of the frying scene: the gestures are short helpers that aim at the tools' current
// places, and playUpTo() chains them to bring a test to its starting step. Two different hands
// appear here: sprite("hand") is the tool dragged onto the funnel, while hand() is the hint that
// points at what to do next.
class FunnelFryingPlay : public StepFixture {
 protected:
  void start(Size screen) {
    // LevelNumber as the switch to the frying scene leaves it.
    startScene(&FunnelCake_Level3::createScene, {.foodIndex = 7, .levelNumber = 2}, screen, {"FunnelCake_Level4"});
  }
  // 0 waits for the hand, 1 the bowl, 2 the stove to be lit, 3 the trace, 4 the stove to be put
  // out, 5 the tongs, and 6 is the cake plated. The values of Reach run in the same order, so
  // int(reach) equals the step playUpTo() stops at.
  int step() const { return frame()->stepCounter(); }
  // (x·min, y·sy): where the scene's tools rest.
  Vec2 rest(float x, float y) const { return Vec2(x * minScale(), y * sy()); }
  // The tests read the trace's progress from this node: its opacity rises first, then its tag goes
  // from 1 to 5 and names the picture.
  Sprite* cake() const { return sprite("oilCake"); }

  // The finger that puts the funnel's tip (100·min under the finger) over the pan's middle,
  // and the tongs' jaws (the finger less (130·min, 130·min)) on a point.
  Vec2 traceFinger(float dx = 0) const { return rest(338 + dx, 450) + Vec2(0, 100 * minScale()); }
  // At scale 1 the cake at (351, 408) needs the finger at (481, 538), and the plate at (800, 297)
  // needs it at (930, 427).
  Vec2 jawsAt(Vec2 point) const { return point + Vec2(130, 130) * minScale(); }
  Vec2 overTheCake() const { return jawsAt(rest(351, 408)); }
  // Reads the plate's place at the moment of the call, so call it once the plate has come to rest.
  Vec2 overThePlate() const { return jawsAt(node("plate")->getPosition()); }

  void handOntoFunnel() { path({middleOf(sprite("hand")), rest(365, 223)}); }
  void bowlOverFunnel() { path({middleOf(sprite("bowl")), rest(338, 580)}); }
  void tapKnob() { h().tap(middleOf(node("knob"))); }
  // Holds the funnel and moves it over the pan, a move a frame, for at most `limit` seconds
  // or until the cake is drawn; the finger stays down.
  void traceFor(double limit) {
    // Nothing here lifts the finger: the caller does, which lets a test check the held state or
    // choose where to let go.
    h().down(middleOf(sprite("funnel")));
    // A move takes one frame of 1/60 s, so a limit of 1.5 gives at most 90 moves. The finger
    // alternates 4 units either side of the middle, so successive moves differ while the tip stays
    // over the pan. The last stroke raises the step to 4 and ends the loop early.
    for (int n = 0; n < int(limit * 60) && step() == 3; ++n) h().move(traceFinger(n % 2 ? 4.0f : -4.0f));
  }
  // Starts from the hand on each call, even in the middle of the scene. A second call therefore
  // repeats the gestures of steps already done, and relies on them not moving the step counter.
  void playUpTo(Reach reach) {
    for (int k = 0; k < int(reach); ++k) {
      // 12 s is an upper bound that covers the longest pauses: about 8.75 s for the pour, 5 s for
      // heating the oil and 6 s for frying.
      ASSERT_TRUE(waitForTouch(12));
      switch (Reach(k)) {
        case Reach::Hand: handOntoFunnel(); break;
        case Reach::Bowl: bowlOverFunnel(); break;
        case Reach::KnobOn: tapKnob(); break;
        // The full trace takes about 3.4 s at a move a frame, so 5 s leaves room. The lift is
        // needed because traceFor() keeps the finger down.
        case Reach::Heated:
          traceFor(5);
          h().up(traceFinger());
          break;
        // The same tap as at KnobOn, but at step 4 it puts the stove out.
        case Reach::Traced: tapKnob(); break;
        // One press does both halves: the jaws pass over the pan to lift the cake, then over the
        // plate to lay it down. The order matters, as empty tongs do nothing at the plate.
        case Reach::Tongs: path({middleOf(sprite("tongs")), overTheCake(), overThePlate()}); break;
        // Plated is the last value and the loop stops before the reach, so it has no gesture to
        // play.
        default: break;
      }
    }
    // Waits out the pause after the last gesture, so the caller starts with its tool ready to be
    // touched.
    ASSERT_TRUE(waitForTouch(12));
  }
  // The hint moves sideways over the funnel, so x may be up to 60·min either side of the point
  // whenever it is sampled, while y and the half turn are exact.
  bool handSwaysAt(Vec2 point) const {
    return hand()->isVisible() && std::abs(hand()->getPositionX() - point.x) <= 60 * minScale() + 0.01f &&
           std::abs(hand()->getPositionY() - point.y) < 0.01f && hand()->getRotation() == 180;
  }
};

using FunnelFrying = OnEachScreen<FunnelFryingPlay>;
using FunnelFryingEdges = OnTheDesignScreen<FunnelFryingPlay>;

// The whole scene in one run, on each screen size. Places are given through rest(), so the same
// design numbers hold at different scales, and the bounds given to waitForTouch() are a little
// longer than the pauses they cover.
TEST_P(FunnelFrying, HandBowlStoveTraceStoveTongsThenNextOpensTheDecoratingScene) {
  EXPECT_EQ(LevelNumber, 2);
  expectBuiltWith(true, "loadAdmob");
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(7, SelectedLanguage, 2)), nullptr);
  EXPECT_EQ(frame()->backdrop()->getPictureName(), "bg_common.png");
  EXPECT_NE(picture("funnel_cake_bg.png"), nullptr);
  // Row 5 is ticked here too, although the batter scene leaves it unticked.
  for (int row = 0; row < 7; ++row) EXPECT_TRUE(frame()->tick(row)->isVisible()) << "row " << row + 1;
  EXPECT_EQ(frame()->menu()->getLocalZOrder(), 15);
  EXPECT_LT(sprite("funnel")->getPositionX(), 0) << "off the screen until the note closes";

  openLevel();
  EXPECT_EQ(sprite("funnel")->getPosition(), rest(353, 350));
  EXPECT_EQ(sprite("bowl")->getPosition(), rest(700, 297));
  EXPECT_EQ(sprite("hand")->getPosition(), rest(200, 221));
  EXPECT_TRUE(handPointsAt(rest(140, 270)));

  handOntoFunnel();
  EXPECT_EQ(step(), 1);
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(sprite("hand")->getPosition(), rest(365, 223));
  EXPECT_TRUE(handPointsAt(rest(646, 440)));

  bowlOverFunnel();
  EXPECT_EQ(step(), 2);
  ASSERT_TRUE(waitForTouch(10));
  EXPECT_FLOAT_EQ(sprite("funnelBatter")->getScale(), 1) << "the funnel is full";
  // The funnel has risen by 210·sy to make room for the stove and pan: from y 350 to 560 at scale
  // 1.
  EXPECT_EQ(sprite("funnel")->getPosition(), rest(353, 350) + Vec2(0, 210 * sy()));
  EXPECT_EQ(sprite("stove")->getPosition(), rest(339, 253));
  EXPECT_EQ(sprite("pan")->getPosition(), rest(356, 412));
  EXPECT_GT(sprite("bowl")->getPositionX(), 1024 * sx()) << "the bowl has gone";
  EXPECT_TRUE(handPointsAt(rest(295, 225)));

  tapKnob();
  EXPECT_EQ(step(), 3);
  EXPECT_FALSE(frame()->isTouchOn());
  ASSERT_TRUE(waitForTouch(6));
  traceFor(5);
  EXPECT_EQ(step(), 4);
  h().up(traceFinger());
  // Has to be read before the wait below: frying replaces this last traced picture after 1.5 s.
  EXPECT_EQ(cake()->getPictureName(), "funnel_cake1_5.png");
  // Frying takes four pictures of 1.5 s, 6 s in all, so 7 s is enough.
  ASSERT_TRUE(waitForTouch(7));
  EXPECT_EQ(cake()->getPictureName(), "funnel_cake5.png") << "fried";

  tapKnob();
  EXPECT_EQ(step(), 5);
  ASSERT_TRUE(waitForTouch(3));
  EXPECT_EQ(sprite("plate")->getPosition(), rest(800, 297));
  EXPECT_EQ(sprite("tongs")->getPosition(), rest(930, 390));
  EXPECT_TRUE(handPointsAt(rest(876, 465)));

  h().down(middleOf(sprite("tongs")));
  h().move(overTheCake());
  EXPECT_TRUE(sprite("heldCake")->isVisible());
  h().move(overThePlate());
  // The step moves on while the finger is still down; laying the cake does not need the release.
  EXPECT_EQ(step(), 6);
  h().up(overThePlate());
  EXPECT_TRUE(sprite("platedCake")->isVisible());

  MenuItemImage* next = frame()->nextButton();
  // Next is enabled well before it is shown. At 2.4 s after the release it is enabled but hidden,
  // and at 2.6 s it is visible, which brackets its appearance at about 2.5 s.
  h().wait(1 + 0.5 + 0.9);
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(next->isVisible());
  h().wait(0.2);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  tapNode(next);
  h().wait(0.5);
  // An ASSERT, because the lines below index the first landing and would read past the end of an
  // empty list.
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "FunnelCake_Level4");
  EXPECT_EQ(landings()[0].levelNumber, 3) << "the decorating scene's recipe note";
}

INSTANTIATE_TEST_SUITE_P(Screens, FunnelFrying, ::testing::ValuesIn(kScreens), screenName);

// ---- touches by step ---------------------------------------------------------------------------

struct TouchCase {
  const char* name;
  Reach reach;
  const char* touched;      // the node whose middle the finger goes down on
  // In the cases below 1 is the hand, 2 the bowl, 3 the funnel and 4 the tongs. The knob is
  // tapped, not held, so it gives -1.
  int picked;               // the held tool then (-1: none)
  // Differs from the reach's own step only where the knob works: 2 becomes 3 and 4 becomes 5.
  int stepAfter;
  const char* knobPicture;  // the knob's picture after the touch (null: not on the screen yet)
};
// gtest finds this overload by argument type and prints the case's name in a failure, where it
// would otherwise dump the struct's bytes.
void PrintTo(const TouchCase& c, std::ostream* out) { *out << c.name; }

using FunnelFryingTouches = OnTheOpenedLevel<FunnelFryingPlay, TouchCase>;

// The checks come before the finger lifts, so they show that the knob acts on the press itself.
TEST_P(FunnelFryingTouches, ATouchTakesOnlyTheToolOfItsStepAndTheKnobWorksAtStepsTwoAndFourOnly) {
  const TouchCase& c = GetParam();
  playUpTo(c.reach);
  h().down(middleOf(node(c.touched)));
  EXPECT_EQ(frame()->pickedTool(), c.picked);
  EXPECT_EQ(step(), c.stepAfter);
  if (c.knobPicture) {
    EXPECT_EQ(sprite("knob")->getPictureName(), c.knobPicture);
  }
  h().up(middleOf(node(c.touched)));
}

// The knob is tried at steps 2 to 6. It lights the stove at 2, puts it out at 4, and leaves both
// step and picture alone at 3, 5 and 6.
INSTANTIATE_TEST_SUITE_P(
    Steps, FunnelFryingTouches,
    ::testing::Values(TouchCase{"TheBowlBeforeTheHand", Reach::Hand, "bowl", -1, 0, nullptr},
                      TouchCase{"TheHandAtItsStep", Reach::Hand, "hand", 1, 0, nullptr},
                      TouchCase{"TheBowlAtItsStep", Reach::Bowl, "bowl", 2, 1, nullptr},
                      TouchCase{"TheFunnelBeforeTheStoveIsLit", Reach::KnobOn, "funnel", -1, 2, "screen3_stove_off.png"},
                      TouchCase{"TheKnobLightsTheStove", Reach::KnobOn, "knob", -1, 3, "screen3_stove_on.png"},
                      TouchCase{"TheKnobWhileTheOilIsHot", Reach::Heated, "knob", -1, 3, "screen3_stove_on.png"},
                      TouchCase{"TheFunnelOnceTheOilIsHot", Reach::Heated, "funnel", 3, 3, "screen3_stove_on.png"},
                      TouchCase{"TheKnobPutsTheStoveOut", Reach::Traced, "knob", -1, 5, "screen3_stove_off.png"},
                      TouchCase{"TheKnobOnceTheStoveIsOut", Reach::Tongs, "knob", -1, 5, "screen3_stove_off.png"},
                      TouchCase{"TheTongsAtTheirStep", Reach::Tongs, "tongs", 4, 5, "screen3_stove_off.png"},
                      TouchCase{"TheKnobOnceTheCakeIsPlated", Reach::Plated, "knob", -1, 6, "screen3_stove_off.png"}),
    caseName<TouchCase>);

// ---- the hand, the bowl and the empty tongs let go --------------------------------------------

TEST_F(FunnelFryingEdges, TheHandFollowsOnlyLeftOf560AndGoesBackWhenLetGo) {
  openLevel();
  Sprite* handTool = sprite("hand");
  const Vec2 home = handTool->getPosition();
  h().down(middleOf(handTool));
  h().move(rest(500, 300));
  EXPECT_EQ(handTool->getPosition(), rest(500, 300));
  // The limit itself is excluded: 500 is followed, 560 is not, and the tool stays at the last
  // place it accepted.
  h().move(rest(560, 300));
  EXPECT_EQ(handTool->getPosition(), rest(500, 300)) << "not at 560·min";
  h().move(rest(700, 223));
  EXPECT_EQ(handTool->getPosition(), rest(500, 300));
  EXPECT_EQ(step(), 0);
  // Reading the sounds also empties the record, so the count below covers just the release.
  h().sounds();
  h().up(rest(700, 223));
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(0.7);
  ASSERT_TRUE(waitForTouch(0.1));
  EXPECT_EQ(handTool->getPosition(), home);
  EXPECT_TRUE(handPointsAt(rest(140, 270)));
}

TEST_F(FunnelFryingEdges, TheBowlAndTheEmptyTongsGoBackWhereTheyWereTakenWithTheirHints) {
  openLevel();
  playUpTo(Reach::Bowl);
  // The order of the tools follows the scene: the bowl is tried at step 1, then play goes on to
  // step 5 for the tongs.
  for (const char* tool : {"bowl", "tongs"}) {
    SCOPED_TRACE(tool);
    if (std::string(tool) == "tongs") playUpTo(Reach::Tongs);
    Sprite* held = sprite(tool);
    const Vec2 home = held->getPosition();
    h().down(middleOf(held));
    // Clear of both goals: the bowl is well off the funnel, and the tongs' jaws are at (470, 570),
    // away from the cake at (351, 408) and the plate.
    h().move(design(600, 700));
    h().sounds();
    h().up(design(600, 700));
    EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
    EXPECT_FALSE(frame()->isTouchOn());
    h().wait(0.7);
    ASSERT_TRUE(waitForTouch(0.1));
    EXPECT_EQ(held->getPosition(), home);
    EXPECT_TRUE(handPointsAt(std::string(tool) == "bowl" ? rest(646, 440) : rest(876, 465)));
  }
}

// ---- the pour and the stove -----------------------------------------------------------------------

TEST_F(FunnelFryingEdges, TheBowlPoursForEightSecondsThenTheStoveAndThePanCome) {
  openLevel();
  playUpTo(Reach::Bowl);
  Sprite* bowl = sprite("bowl");
  const Vec2 home = bowl->getPosition();
  h().sounds();
  h().down(middleOf(bowl));
  h().move(rest(338, 580));
  // The move has already run one frame by the time it returns, so the drop is dated a frame back.
  // The waits below go 0.05 s past each due time, three frames of margin.
  const double droppedAt = now() - 1.0 / 60;
  h().up(rest(338, 580));
  waitUntil(droppedAt + 0.55);
  EXPECT_EQ(bowl->getPosition(), rest(485, 565));
  EXPECT_FLOAT_EQ(bowl->getRotation(), -35);
  EXPECT_EQ(particlesOf(bowl, "waterjug_in.plist"), 1) << "the batter stream";
  EXPECT_EQ(matching(h().sounds(), "pouring_juice.mp3").size(), 1u);
  waitUntil(droppedAt + 6.05);
  EXPECT_FLOAT_EQ(sprite("funnelBatter")->getScale(), 1);
  EXPECT_FLOAT_EQ(sprite("bowlBatter")->getScaleX(), 0);
  // The stream starts once the bowl has tilted, about 0.5 s in, so its 5.5 s end at about 6 s.
  EXPECT_EQ(particlesOf(bowl, "waterjug_in.plist"), 0) << "removed after 5.5 s";
  waitUntil(droppedAt + 7.55);
  EXPECT_EQ(bowl->getPosition(), home);
  EXPECT_FLOAT_EQ(bowl->getRotation(), 0);
  EXPECT_FALSE(frame()->isTouchOn());
  waitUntil(droppedAt + 8.05);
  EXPECT_EQ(sprite("funnel")->getPosition(), rest(353, 350) + Vec2(0, 210 * sy()));
  // The hand rests on the funnel and rises with it by the same 210·sy, from y 223 to 433 at scale
  // 1.
  EXPECT_EQ(sprite("hand")->getPosition(), rest(365, 223) + Vec2(0, 210 * sy()));
  EXPECT_EQ(dynamic_cast<FunnelCake_Level3*>(frame())->entryStage(), 3);
  waitUntil(droppedAt + 8.75);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(sprite("panFront")->getPosition(), rest(356, 412));
}

TEST_F(FunnelFryingEdges, TheLitStoveHeatsFiveSecondsAndTheStoveOutStopsTheOilAndBringsTheTongs) {
  openLevel();
  playUpTo(Reach::KnobOn);
  h().sounds();
  tapKnob();
  const double litAt = now();
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "fry_ok.mp3"), 1);
  EXPECT_FALSE(hand()->isVisible());
  Node* oil = node("oil");
  // Searches the oil's children afresh on each call and gives null when the particles are gone, so
  // the same lambda can check both their presence and their removal.
  auto frying = [oil]() -> Node* {
    for (Node* child : oil->getChildren()) {
      auto* system = dynamic_cast<ParticleSystem*>(child);
      if (system && system->getFileName() == "fry_oil.plist") return system;
    }
    return nullptr;
  };
  ASSERT_NE(frying(), nullptr) << "the frying particles";
  EXPECT_EQ(frying()->getTag(), 1);
  EXPECT_FALSE(frying()->isVisible());
  waitUntil(litAt + 0.6);
  EXPECT_TRUE(sprite("flame")->isVisible());
  waitUntil(litAt + 1.6);
  EXPECT_TRUE(frying()->isVisible());
  EXPECT_TRUE(node<NodeGrid>("waves")->hasActiveEffect());
  // The funnel cannot be taken while the oil heats.
  waitUntil(litAt + 4.9);
  EXPECT_FALSE(frame()->isTouchOn());
  h().down(middleOf(sprite("funnel")));
  EXPECT_EQ(frame()->pickedTool(), -1);
  h().up(middleOf(sprite("funnel")));
  waitUntil(litAt + 5.05);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(handSwaysAt(sprite("funnel")->getPosition() + Vec2(-50 * minScale(), 100 * sy())));

  // Called at step 3, this repeats the hand and bowl gestures and a knob tap first. The knob does
  // nothing while the oil is hot, so the stove stays lit until the trace is done.
  playUpTo(Reach::Tongs);  // traced, fried, the knob tapped again
  EXPECT_FALSE(node<NodeGrid>("waves")->hasActiveEffect()) << "the oil is still";
  EXPECT_EQ(frying(), nullptr) << "the frying particles removed";
  EXPECT_EQ(sprite("flame")->getOpacity(), 0) << "the flame faded";
  EXPECT_TRUE(sprite("tongs")->isVisible());
}

// ---- the trace --------------------------------------------------------------------------------

TEST_F(FunnelFryingEdges, AMoveAFrameDrawsTheCakeNoSoonerThan3Point4SecondsWithTheStreamEvery0Point4) {
  openLevel();
  playUpTo(Reach::Heated);
  h().sounds();
  h().down(middleOf(sprite("funnel")));
  const double from = now();
  std::vector<int> opacities;
  double doneAt = 0;
  for (int n = 0; n < 6 * 60 && step() == 3; ++n) {
    h().move(traceFinger(n % 2 ? 4.0f : -4.0f));
    // Records a value only when it changes, so some 200 moves reduce to the five opacities the
    // cake passed through.
    if (opacities.empty() || opacities.back() != cake()->getOpacity()) opacities.push_back(cake()->getOpacity());
    doneAt = now();
  }
  ASSERT_EQ(step(), 4);
  EXPECT_EQ(opacities, (std::vector<int>{60, 120, 180, 240, 255}));
  // The window allows for whole frames around 3.4 s. A shorter time would mean that strokes are no
  // longer held apart by the lock.
  EXPECT_GE(doneAt - from, 3.35);
  EXPECT_LE(doneAt - from, 3.5);
  const int streams = count(effectsPlayed(h().sounds()), "spoon_in_icecream.mp3");
  // For 3.4 s this allows 7 to 9 streams: int(8.5) - 1 from below and int(8.29) + 1 from above.
  // The slack absorbs where the first and last fall.
  EXPECT_GE(streams, int((doneAt - from) / 0.4) - 1);
  EXPECT_LE(streams, int((doneAt - from) / 0.41) + 1) << "at most one every 0.4 s";
  EXPECT_FALSE(sprite("stream")->isVisible());
  h().up(traceFinger());
  h().wait(0.3);
  // Compared with a tolerance because 0.1 has no exact float value.
  EXPECT_NEAR(sprite("funnelBatter")->getScale(), 0.6f, 0.001f) << "four strokes of 0.1 from full";
}

TEST_F(FunnelFryingEdges, EachMoveOutsideTheLockIsOneStrokeFourOfOpacityThenFourPictures) {
  openLevel();
  playUpTo(Reach::Heated);
  h().down(middleOf(sprite("funnel")));
  const int opacity[] = {60, 120, 180, 240, 255, 255, 255, 255};
  // Strokes 1 to 4 change only the opacity. The fifth makes the cake opaque and starts the
  // pictures, and the eighth gives tag 5 and ends the step.
  const int tags[] = {1, 1, 1, 1, 2, 3, 4, 5};
  for (int k = 0; k < 8; ++k) {
    h().move(traceFinger(k % 2 ? 4.0f : -4.0f));
    EXPECT_EQ(cake()->getOpacity(), opacity[k]) << "stroke " << k + 1;
    EXPECT_EQ(cake()->getTag(), tags[k]) << "stroke " << k + 1;
    if (tags[k] > 1) {
      EXPECT_EQ(cake()->getPictureName(), "funnel_cake1_" + std::to_string(tags[k]) + ".png");
    }
    // Longer than the lock between strokes, so the next move is sure to count. With shorter waits
    // some moves would be ignored and the arrays would no longer line up.
    h().wait(1.05);
  }
  EXPECT_EQ(step(), 4);
}

TEST_F(FunnelFryingEdges, LetGoMidTraceTheCakeKeepsItsStrokesAndTheHandGoesBackOntoTheFunnel) {
  openLevel();
  playUpTo(Reach::Heated);
  Sprite* funnel = sprite("funnel");
  const Vec2 home = funnel->getPosition();
  // 90 moves, enough for six of the eight strokes: four of opacity, then tags 2 and 3.
  traceFor(1.5);
  ASSERT_EQ(cake()->getTag(), 3);
  ASSERT_EQ(cake()->getOpacity(), 255);
  h().sounds();
  h().up(traceFinger());
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_FALSE(frame()->isTouchOn());
  EXPECT_FALSE(sprite("stream")->isVisible());
  h().wait(0.65);
  EXPECT_EQ(funnel->getPosition(), home);
  EXPECT_EQ(sprite("hand")->getPosition(), rest(358, 431)) << "back on the funnel";
  h().wait(1);
  ASSERT_TRUE(waitForTouch(0.1));
  EXPECT_TRUE(handSwaysAt(home + Vec2(-50 * minScale(), 100 * sy())));
  EXPECT_EQ(cake()->getTag(), 3);
  EXPECT_EQ(cake()->getPictureName(), "funnel_cake1_3.png");

  // Taken again, the hand goes away again and the trace goes on from where it was.
  h().down(middleOf(funnel));
  h().wait(0.15);
  // The hand moves left by 600·sx, to x -242 at scale 1, which is off the screen and out of the
  // way of the trace.
  EXPECT_EQ(sprite("hand")->getPosition(), Vec2(358 * minScale() - 600 * sx(), 431 * sy()));
  // Two strokes remain, tags 4 and 5. Had the release reset the trace, these three seconds would
  // be too short for all eight.
  for (int n = 0; n < 3 * 60 && step() == 3; ++n) h().move(traceFinger(n % 2 ? 4.0f : -4.0f));
  EXPECT_EQ(step(), 4);
  h().up(traceFinger());

  // The cake fries: a picture every 1.5 s, then the hint over the knob and touch.
  const double doneAt = now();
  const char* frying[] = {"funnel_cake2.png", "funnel_cake3.png", "funnel_cake4.png", "funnel_cake5.png"};
  for (int k = 0; k < 4; ++k) {
    waitUntil(doneAt + 1.5 * (k + 1) + 0.05);
    EXPECT_EQ(cake()->getPictureName(), frying[k]);
  }
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(handPointsAt(rest(295, 225)));
  EXPECT_LT(funnel->getPositionX(), 0) << "the funnel has gone";
}

// ---- the tongs --------------------------------------------------------------------------------

TEST_F(FunnelFryingEdges, TheTongsLiftTheCakeOverThePanOnlyWhenEmptyAndLayItOnThePlateOnlyWhenFull) {
  openLevel();
  playUpTo(Reach::Tongs);
  Sprite* tongs = sprite("tongs");
  h().sounds();
  h().down(middleOf(tongs));
  EXPECT_TRUE(handPointsAt(node("target")->getPosition() + Vec2(0, 150 * minScale()))) << "over the pan";
  // The tongs' tag tells whether they hold the cake: 0 empty, 1 full. The plate is tried first,
  // while they are still empty.
  h().move(overThePlate());
  EXPECT_EQ(tongs->getTag(), 0) << "empty tongs over the plate do nothing";
  EXPECT_EQ(step(), 5);
  h().move(overTheCake());
  EXPECT_EQ(tongs->getTag(), 1);
  EXPECT_FALSE(cake()->isVisible());
  EXPECT_TRUE(sprite("heldCake")->isVisible());
  // A small move that keeps the jaws over the pan: full tongs must not lift, or sound, a second
  // time.
  h().move(overTheCake() + Vec2(3, 0));
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1) << "once, lifting";

  // Let go holding the cake, they stay with it where the finger left them.
  const Vec2 leftAt = design(650, 600);
  h().move(leftAt);
  h().up(leftAt);
  // Longer than the 0.7 s in which empty tongs go back, so a return would show by now.
  h().wait(0.8);
  EXPECT_EQ(tongs->getPosition(), leftAt);
  EXPECT_TRUE(sprite("heldCake")->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  // At scale 1 the hint is at (596, 675), set from where the tongs were left and not from their
  // resting place.
  EXPECT_TRUE(handPointsAt(leftAt + Vec2(-54, 75) * minScale()));

  h().down(middleOf(tongs));
  EXPECT_TRUE(handPointsAt(node("plate")->getPosition() + Vec2(0, 125 * minScale()))) << "taken again: the plate";
  h().move(overTheCake());
  EXPECT_EQ(step(), 5) << "full tongs over the pan do nothing";
  h().sounds();
  h().move(overThePlate());
  EXPECT_EQ(step(), 6);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1) << "laying it down";
  EXPECT_TRUE(sprite("platedCake")->isVisible());
  EXPECT_FALSE(sprite("heldCake")->isVisible());
  h().up(overThePlate());
  // The tongs hide and Next is enabled within about a second of the release; Next becomes visible
  // later.
  h().wait(1.05);
  EXPECT_FALSE(tongs->isVisible());
  EXPECT_TRUE(frame()->nextButton()->isEnabled());
}

}  // namespace
