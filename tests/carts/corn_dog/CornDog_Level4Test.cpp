// The corn dog moulds and oven, played through its switch as a player would: the batter
// dipped and poured into the moulds, the sausages laid in the tray, a topping on each from the
// picker (with its video locks), the first Next's phase switch, the second pass, the oven's
// switch and its two knobs, the baking and the second Next on to the sauces; the banner
// through the scene. At 1024 x 768 and at 1280 x 720.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/corn_dog/CornDog_Level4.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/corn_dog/CornDogPlay.h"
#include "tests/carts/frame/VideoOfferSupport.h"

using namespace platform;
using namespace cart_test;
using namespace corndog_test;

namespace {

constexpr float kOvenCentre = 488;
// The pour points of the three moulds and the tray's six slots, design units about 488.
const Vec2 kPourPoints[] = {{388, 475}, {512, 467}, {636, 467}};
const Vec2 kSlots[] = {{269, 371}, {328, 371}, {393, 371}, {453, 371}, {516, 371}, {582, 369}};

class MouldsPlay : public CornDogFixture {
 protected:
  void start(Size screen, const std::function<void()>& beforeSwitch = {}) {
    openThrough(kCornDogCart, &ScreenManager::onCornDog_Level4, "CornDog_Level4", &CornDog_Level4::createScene,
                screen, {"CornDog_Level5"}, beforeSwitch);
  }
  CornDog_Level4* scene() const { return dynamic_cast<CornDog_Level4*>(frame()); }
  Vec2 oven(Vec2 design) const { return centred(kOvenCentre, design.x, design.y); }
  Vec2 pourPoint(int k) const { return oven(kPourPoints[k - 1]); }
  Vec2 slot(int k) const { return oven(kSlots[k - 1]); }
  Node* mould(int k, bool second = false) const {
    return node(((second ? "cover" : "mould") + std::to_string(k)).c_str());
  }
  Node* numbered(const char* stem, int k) const { return node((stem + std::to_string(k)).c_str()); }
  float batterScale() const { return node("bowlBatter")->getScale(); }

  // The empty spoon tapped: it dips (touch off for 0.75 s).
  void dip() {
    tapNode(node("spoon"));
    ASSERT_TRUE(waitForTouch(2));
  }
  // The loaded spoon lifted high over the tray, carried along the points (0: a point away
  // from every mould, over the table below the tray), then let go; a pour turns touch off, so
  // the release is not felt.
  void carrySpoon(const std::vector<int>& points) {
    std::vector<Vec2> path{middleOf(node("spoon")), design(760, 650)};
    for (int k : points) path.push_back(k ? pourPoint(k) : design(700, 150));
    this->path(path, 0.3, 6);
  }
  // One pass: three dips and pours, in mould order.
  void fillMoulds() {
    for (int k = 1; k <= 3; ++k) {
      ASSERT_TRUE(waitForTouch());
      dip();
      carrySpoon({k});
    }
  }
  // Plate sausage k carried below the tray, then up into the slot.
  void laySausage(int k, int at) { laySausageAt(k, slot(at)); }
  void laySausageAt(int k, Vec2 point) {
    ASSERT_TRUE(waitForTouch());
    path({middleOf(numbered("plateSausage", k)), Vec2(point.x, 200 * sy()), point}, 0.3, 6);
  }
  void tapTopping(int k) { tapThumbnail(scene()->picker(), 1, k); }

  // Everything up to the first Next: both lists played out.
  void playFirstPhase() {
    openLevelThrough();
    fillMoulds();
    for (int k = 1; k <= 6; ++k) laySausage(k, k);
    ASSERT_TRUE(waitForTouch());
    h().wait(2);  // the picker comes in
    ASSERT_TRUE(waitForTouch());
    for (int k = 1; k <= 6; ++k) tapNode(numbered("traySausage", k));
    h().frames(1);
  }
  // From the first Next to the knobs ready.
  void playToTheKnobs() {
    playFirstPhase();
    ASSERT_TRUE(frame()->nextButton()->isVisible());
    tapNode(frame()->nextButton());
    h().wait(0.5);
    fillMoulds();
    ASSERT_TRUE(waitForTouch(4));
    tapNode(node("ovenSwitch"));
    h().wait(1.75);
    ASSERT_EQ(node("switchPanel")->getTag(), 10);
  }
  // A drag on the knob: down on it, `moves` moves of dx each `every` frames apart, up.
  void dragKnob(int k, float dx, int moves, int every) {
    const Vec2 from = middleOf(numbered("knob", k));
    h().down(from);
    for (int i = 1; i <= moves; ++i) {
      h().move(from + Vec2(dx * float(i), 0));
      if (every > 1) h().frames(every - 1);
    }
    h().up(from + Vec2(dx * float(moves), 0));
  }
  // Four moves to the right, each more than a tenth of a second after the one before.
  void turnKnob(int k) { dragKnob(k, 10, 4, 8); }
  // The toppings' pictures on tray sausage k, in the order they were added.
  std::vector<std::string> toppingsOn(int k) const {
    std::vector<std::string> pictures;
    for (Node* child : numbered("traySausage", k)->getChildren()) {
      auto* sprite = dynamic_cast<Sprite*>(child);
      if (sprite && sprite->getPictureName().rfind("corndog_screen4_topping", 0) == 0) pictures.push_back(sprite->getPictureName());
    }
    return pictures;
  }

  HostEntryPointsInstalled entryPoints_;
};

class CornDogMouldsScene : public MouldsPlay, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    start(GetParam(), [] { CornDog_StickIndex = 7; });
  }
};

TEST_P(CornDogMouldsScene, PlayedAsAPlayerWouldBothPhasesAndTheOvenLeadToTheSauces) {
  EXPECT_EQ(LevelNumber, 3);
  EXPECT_FALSE(AdManage);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_TRUE(matching(calls, "loadAdmob").empty());
  EXPECT_TRUE(matching(calls, "loadChartboost").empty());
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  EXPECT_EQ(frame()->nextButton()->getPosition(), design(920, 81));
  // The sticks of the stick scene under the tray's and the plate's sausages.
  for (const char* holder : {"traySausage3", "plateSausage5"}) {
    ASSERT_EQ(node(holder)->getChildren().size(), 1u);
    auto* stick = dynamic_cast<Sprite*>(node(holder)->getChildren().front());
    EXPECT_EQ(stick->getPictureName(), "screen3_stick7.png");
    EXPECT_TRUE(stick->isFlippedY());
  }
  auto* doggy = dynamic_cast<Sprite*>(numbered("cornDog", 2)->getChildren().front());
  EXPECT_EQ(doggy->getPictureName(), "screen3_stick_FlipX7.png");

  openLevelThrough();
  const std::vector<float> scales = {0.95f, 0.90f, 0.85f};
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(waitForTouch());
    dip();
    EXPECT_NEAR(batterScale(), scales[std::size_t(k - 1)], 1e-4) << "dip " << k;
    carrySpoon({k});
    EXPECT_EQ(mould(k)->getTag(), 99);
  }
  EXPECT_EQ(frame()->stepCounter(), 1);
  ASSERT_TRUE(waitForTouch());
  EXPECT_FLOAT_EQ(batterScale(), 1) << "whole again for the second pass";
  expectNear(node("plate")->getPosition(), design(853, 287), "the plate came in");
  for (int k = 1; k <= 6; ++k) laySausage(k, k);
  EXPECT_EQ(frame()->stepCounter(), 2);
  h().wait(2);
  ASSERT_TRUE(waitForTouch());
  expectNear(scene()->picker().panel()->getPosition(), design(925, 384), "the picker came in");
  EXPECT_EQ(houseBanners(), 1);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_FALSE(frame()->nextButton()->isVisible());
    tapNode(numbered("traySausage", k));
  }
  h().frames(1);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  EXPECT_TRUE(AdManage);
  EXPECT_EQ(houseBanners(), 1);

  tapNode(frame()->nextButton());
  h().wait(0.35);
  EXPECT_TRUE(AdManage) << "the banner comes back after Next's pulse";
  h().wait(0.1);
  EXPECT_FALSE(AdManage);
  EXPECT_EQ(h().sceneName(), "CornDog_Level4") << "the first Next keeps the scene";
  EXPECT_TRUE(landings().empty());
  EXPECT_EQ(scene()->phase(), 1);
  EXPECT_EQ(frame()->stepCounter(), 3);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  EXPECT_EQ(houseBanners(), 1);

  fillMoulds();
  EXPECT_EQ(frame()->stepCounter(), 4);
  ASSERT_TRUE(waitForTouch(4));
  EXPECT_EQ(node<Sprite>("door")->getPictureName(), "screen4_oven_closcorndog_e.png");
  tapNode(node("ovenSwitch"));
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(1.75);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_FALSE(frame()->menu()->isEnabled()) << "only the touch listener comes on for the knobs";
  turnKnob(1);
  EXPECT_EQ(scene()->knobSteps(1), 4);
  turnKnob(2);
  const double setAt = now() - 8.0 / 60;  // the fourth move, then 7 frames and the lift
  EXPECT_EQ(scene()->knobSteps(2), 4);
  EXPECT_EQ(frame()->stepCounter(), 6);
  EXPECT_FALSE(AdManage);
  waitUntil(setAt + 8.2);
  EXPECT_FALSE(AdManage);
  EXPECT_EQ(node<Sprite>("door")->getPictureName(), "screen4_oven_opecorndog_n.png");
  EXPECT_TRUE(numbered("cornDog", 4)->isVisible());
  waitUntil(setAt + 8.3);
  EXPECT_TRUE(AdManage) << "the completion hides the banner";
  EXPECT_EQ(houseBanners(), 1);
  waitUntil(setAt + 9.7);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  waitUntil(setAt + 9.8);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  tapNode(frame()->nextButton());
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "CornDog_Level5");
  EXPECT_EQ(landings()[0].levelNumber, 4);
}

TEST_P(CornDogMouldsScene, ALockedToppingOffersItsVideoOnceAndATapAddsTheSelectedTopping) {
  openLevelThrough();
  fillMoulds();
  for (int k = 1; k <= 6; ++k) laySausage(k, k);
  h().wait(2);
  ASSERT_TRUE(waitForTouch());
  // Before any choice a tap adds topping 2.
  tapNode(numbered("traySausage", 1));
  ASSERT_EQ(toppingsOn(1).size(), 1u);
  EXPECT_EQ(toppingsOn(1)[0], "corndog_screen4_topping2.png");

  tapTopping(1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupVideoOffer);
  EXPECT_EQ(requestVideoItemIndex, 62);
  EXPECT_EQ(scene()->selectedTopping(), 2);
  hostFinishesVideo();
  h().frames(1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(scene()->picker().lockOf(62)->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  tapTopping(1);
  EXPECT_EQ(scene()->selectedTopping(), 1);
  tapNode(numbered("traySausage", 1));  // one more on the same sausage
  EXPECT_EQ(toppingsOn(1), (std::vector<std::string>{"corndog_screen4_topping2.png", "corndog_screen4_topping1.png"}));
  EXPECT_FALSE(frame()->nextButton()->isVisible()) << "five sausages still want one";

  // A later visit needs no video for it.
  ScreenManager::onCornDog_Level4();
  h().wait(kFadeSeconds);
  ASSERT_EQ(h().sceneName(), "CornDog_Level4");
  EXPECT_FALSE(scene()->picker().lockOf(62)->isVisible());
  EXPECT_TRUE(scene()->picker().lockOf(63)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, CornDogMouldsScene, ::testing::ValuesIn(kScreens), screenName);

// ---- the spoon ----------------------------------------------------------------------------------

// A pour after the moulds of `before` are filled: the loaded spoon carried past the pour
// points of `path` (0: away from them all) fills the mould `fills` (0: none, and the spoon,
// let go, goes back still loaded).
struct SpoonCase {
  const char* name;
  std::vector<int> before;
  std::vector<int> path;
  int fills;
};
void PrintTo(const SpoonCase& c, std::ostream* out) { *out << c.name; }

class CornDogSpoonTouches : public MouldsPlay, public ::testing::WithParamInterface<SpoonCase> {
 protected:
  void SetUp() override {
    start(Size(1024, 768));
    openLevelThrough();
  }
};

TEST_P(CornDogSpoonTouches, TheLoadedSpoonPoursIntoTheFirstEmptyMouldItMeets) {
  const SpoonCase& c = GetParam();
  for (int k : c.before) {
    ASSERT_TRUE(waitForTouch());
    dip();
    carrySpoon({k});
  }
  ASSERT_TRUE(waitForTouch());
  const Vec2 home = node("spoon")->getPosition();
  dip();
  const float scale = batterScale();
  EXPECT_EQ(node("spoon")->getTag(), 1);
  h().sounds();
  carrySpoon(c.path);
  EXPECT_FLOAT_EQ(batterScale(), scale) << "a loaded spoon is picked up, not dipped again";
  for (int k = 1; k <= 3; ++k) {
    const bool filled = k == c.fills || std::count(c.before.begin(), c.before.end(), k) > 0;
    EXPECT_EQ(mould(k)->getTag() == 99, filled) << "mould " << k;
  }
  if (c.fills) {
    EXPECT_EQ(node("spoon")->getTag(), 0);
    expectNear(node("spoon")->getPosition(), pourPoint(c.fills), "placed at the pour point");
    EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 0);
  } else {
    EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
    ASSERT_TRUE(waitForTouch(1));
    expectNear(node("spoon")->getPosition(), home, "back home");
    EXPECT_EQ(node("spoon")->getTag(), 1) << "still loaded";
    EXPECT_TRUE(handPointsAt(design(845, 491)));
  }
  EXPECT_EQ(frame()->stepCounter(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moulds, CornDogSpoonTouches,
    ::testing::Values(SpoonCase{"OntoTheFirstMould", {}, {1}, 1},
                      SpoonCase{"OntoTheLastMouldFirst", {}, {3}, 3},
                      SpoonCase{"PastAFilledMouldOntoAnEmptyOne", {1}, {1, 2}, 2},
                      SpoonCase{"OverFilledMouldsOnlyThenLetGo", {1, 2}, {2, 1, 0}, 0},
                      SpoonCase{"AwayFromEveryMould", {}, {0}, 0}),
    [](const ::testing::TestParamInfo<SpoonCase>& info) { return info.param.name; });

// ---- the sausages -------------------------------------------------------------------------------

// A plate sausage dropped midway between slots 1 and 2 (within reach of both) after the
// slots of `filled` have their sausages: it lands in `lands` (0: it goes back to the plate).
struct SausageCase {
  const char* name;
  std::vector<int> filled;
  int lands;
};
void PrintTo(const SausageCase& c, std::ostream* out) { *out << c.name; }

class CornDogSausageDrops : public MouldsPlay, public ::testing::WithParamInterface<SausageCase> {
 protected:
  void SetUp() override {
    start(Size(1280, 720));
    openLevelThrough();
    fillMoulds();
  }
};

TEST_P(CornDogSausageDrops, ASausageWithinReachOfTwoSlotsTakesTheLowerNumberedFreeOne) {
  const SausageCase& c = GetParam();
  int next = 6;
  for (int k : c.filled) laySausage(next--, k);
  ASSERT_TRUE(waitForTouch());
  Node* dragged = numbered("plateSausage", 1);
  const Vec2 home = dragged->getPosition();
  const Vec2 between = (slot(1) + slot(2)) * 0.5f;
  h().sounds();
  laySausageAt(1, between);
  for (int k = 1; k <= 6; ++k) {
    const bool laid = k == c.lands || std::count(c.filled.begin(), c.filled.end(), k) > 0;
    EXPECT_EQ(numbered("traySausage", k)->isVisible(), laid) << "slot " << k;
  }
  const std::vector<std::string> sounds = effectsPlayed(h().sounds());
  EXPECT_EQ(count(sounds, "tool_pick_up.mp3"), 1);
  if (c.lands) {
    EXPECT_FALSE(dragged->isVisible());
    EXPECT_TRUE(frame()->isTouchOn()) << "the next sausage may be taken at once";
  } else {
    EXPECT_EQ(count(sounds, "tool_back_to_place.mp3"), 1);
    ASSERT_TRUE(waitForTouch(1));
    EXPECT_TRUE(dragged->isVisible());
    expectNear(dragged->getPosition(), home, "back on the plate");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tray, CornDogSausageDrops,
    ::testing::Values(SausageCase{"BothFreeTheFirst", {}, 1}, SausageCase{"TheFirstTakenTheSecond", {1}, 2},
                      SausageCase{"BothTakenBackToThePlate", {1, 2}, 0}),
    [](const ::testing::TestParamInfo<SausageCase>& info) { return info.param.name; });

// ---- the knobs -------------------------------------------------------------------------------------

// Drags on the knobs once the panel is ready: on knob `knob`, `moves` moves of dx every
// `every` frames; the steps it has taken then, whether it is set, and whether baking started.
struct KnobCase {
  const char* name;
  bool firstSetKnob1;  // knob 1 turned its four steps before
  int knob;
  float dx;
  int moves;
  int every;
  int steps;
  bool bakes;
};
void PrintTo(const KnobCase& c, std::ostream* out) { *out << c.name; }

class CornDogKnobMoves : public MouldsPlay, public ::testing::WithParamInterface<KnobCase> {
 protected:
  void SetUp() override {
    start(Size(1024, 768));
    playToTheKnobs();
  }
};

TEST_P(CornDogKnobMoves, AKnobStepsOnlyRightOfItsTouchDownAndAtMostEveryTenthOfASecond) {
  const KnobCase& c = GetParam();
  if (c.firstSetKnob1) {
    turnKnob(1);
    ASSERT_EQ(scene()->knobSteps(1), 4);
  }
  auto* knob = dynamic_cast<Sprite*>(numbered("knob", c.knob));
  const float before = knob->getRotation();
  h().sounds();
  dragKnob(c.knob, c.dx, c.moves, c.every);
  const int clicks = count(effectsPlayed(h().sounds()), "playSound.mp3");
  EXPECT_EQ(scene()->knobSteps(c.knob), c.steps + (c.firstSetKnob1 && c.knob == 1 ? 4 : 0));
  EXPECT_EQ(clicks, c.steps);
  if (c.knob == 2 && c.steps >= 4) {
    EXPECT_EQ(knob->getOpacity(), 254);
  } else if (c.firstSetKnob1 && c.knob == 1) {
    EXPECT_FLOAT_EQ(knob->getRotation(), before) << "a set knob turns no further";
  }
  if (scene()->knobSteps(c.knob) >= 4 && !c.bakes) {
    EXPECT_EQ(node(c.knob == 1 ? "knob1Hint" : "knob2Hint")->getOpacity(), 0) << "the set knob's hint stops";
    EXPECT_GT(node(c.knob == 1 ? "knob2Hint" : "knob1Hint")->getNumberOfRunningActions(), 0u)
        << "the other keeps pulsing";
  }
  h().wait(10);
  EXPECT_EQ(frame()->stepCounter() == 6, c.bakes);
  EXPECT_EQ(numbered("cornDog", 1)->isVisible(), c.bakes);
  EXPECT_EQ(node<Sprite>("door")->getPictureName(),
            c.bakes ? "screen4_oven_opecorndog_n.png" : "screen4_oven_closcorndog_e.png");
}

INSTANTIATE_TEST_SUITE_P(
    Oven, CornDogKnobMoves,
    ::testing::Values(KnobCase{"ToTheRightFourSteps", false, 1, 10, 4, 8, 4, false},
                      KnobCase{"LeftOfTheTouchDownNothing", false, 1, -10, 12, 8, 0, false},
                      KnobCase{"HeldStillNothing", false, 2, 0, 12, 8, 0, false},
                      KnobCase{"TooFastOneStepATenthOfASecond", false, 2, 10, 12, 1, 2, false},
                      KnobCase{"ASetKnobOnlyClicks", true, 1, 10, 6, 8, 6, false},
                      KnobCase{"BothSetBakes", true, 2, 10, 4, 8, 4, true}),
    [](const ::testing::TestParamInfo<KnobCase>& info) { return info.param.name; });

}  // namespace
