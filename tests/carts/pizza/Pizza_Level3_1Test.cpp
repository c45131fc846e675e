// The pizza oil, sauce and cheese scene, opened as the rolling scene opens it (a direct
// 0.25 s fade) and played: the oil and the sauce painted by uncovering a snapshot with the
// brush, each step ended by the 56th coverage point the applier's tip passes; the rubbing
// sound's cooldown; the grater onto the pizza, the cheese block onto the grater and the five
// grating passes; Next to the toppings scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/pizza/Pizza_Level3_1.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/pizza/PizzaPlay.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using namespace cart_test;
using namespace pizza_test;

namespace {

constexpr int kPoints = 56;

class PaintPlay : public PizzaFixture {
 protected:
  void start(Size screen) {
    // The rolling scene runs (LevelNumber 32, as its switch left it), then fades to this one.
    startRun(
        [] {
          FoodIndex = 1;
          LevelNumber = 32;
          return Scene::createWithLayer(test_support::StandInLayer::create("Pizza_Level3"));
        },
        screen, {"Pizza_Level4"});
    h().hostCalls();
    h().sounds();
    SceneRunner::instance().replaceScene(Pizza_Level3_1::createScene(), 0.25);
    opened_ = now();
  }
  Pizza_Level3_1* scene() const { return dynamic_cast<Pizza_Level3_1*>(frame()); }
  int step() const { return scene()->stepCounter(); }
  Sprite* applier() const { return sprite("applier"); }
  RenderTexture* canvas() const { return scene()->paintCanvas().canvas(); }
  Color4B canvasAt(Vec2 world) const {
    return canvas()->pixel(int(world.x), canvas()->pixelHeight() - 1 - int(world.y));
  }

  Vec2 pointAt(int i) const { return scene()->coveragePoints()[std::size_t(i)]->getPosition(); }
  // Where the finger goes so that the applier's tip lies on point i in the step.
  Vec2 fingerOn(int i, int forStep) const {
    return pointAt(i) + Vec2((forStep == 1 ? 20 : 40) * sx(), 30 * sy());
  }
  // Takes the applier and moves its tip onto the points from..to-1 (one move each, but
  // `skip`); the finger stays down unless `lift`.
  void paint(int from, int to, int forStep, bool lift = true, int skip = -1) {
    h().down(middleOf(applier()));
    for (int i = from; i < to; ++i) {
      if (i != skip) h().move(fingerOn(i, forStep));
    }
    if (lift) h().up(fingerOn(to - 1, forStep));
  }
  // The whole next step painted, and touch back once the next step's tools have come.
  void paintStep(int forStep) {
    paint(0, kPoints, forStep);
    ASSERT_TRUE(waitForTouch());
  }
  Vec2 graterSpot() const { return design(610, 333); }

  double opened_ = 0;
};

using PaintScene = OnEachScreen<PaintPlay>;
using PaintSceneEdges = OnTheDesignScreen<PaintPlay>;

TEST_P(PaintScene, OilSauceAndCheeseThenNextOpensTheToppingsScene) {
  EXPECT_EQ(LevelNumber, 33) << "its own recipe note";
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(1, SelectedLanguage, 33)), nullptr);
  EXPECT_TRUE(AdManage);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_TRUE(matching(calls, "loadAdmob").empty());
  EXPECT_TRUE(matching(calls, "loadChartboost").empty());
  EXPECT_EQ(indexScene, 1) << "as the rolling scene left it";
  for (int row = 0; row < 5; ++row) EXPECT_TRUE(scene()->tick(row)->isVisible());
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  EXPECT_EQ(scene()->nextButton()->getPosition(), design(921, 200));

  openLevel(opened_);
  ASSERT_EQ(step(), 1);
  EXPECT_EQ(applier()->getPosition(), centred(516, 568, 646)) << "at rest beside the bowl";
  EXPECT_EQ(applier()->getPictureName(), "pizza_oil_applier1.png");

  // The oil: the snapshot at the grab, the oil coat under it, uncovered where the brush goes.
  h().down(middleOf(applier()));
  EXPECT_TRUE(canvas()->isVisible());
  EXPECT_TRUE(node("oilCoat")->isVisible());
  EXPECT_EQ(canvasAt(pointAt(55)).a, 255) << "the snapshot hides the coat";
  const Color4B dough = canvasAt(pointAt(0));
  for (int i = 0; i < kPoints; ++i) h().move(fingerOn(i, 1));
  EXPECT_EQ(scene()->workCounter(), kPoints);
  EXPECT_EQ(scene()->pickedTool(), -1) << "the 56th point ends the step at once, the finger down";
  EXPECT_EQ(canvasAt(pointAt(55)).a, 0) << "the canvas is cleared: the whole coat shows";
  EXPECT_EQ(canvasAt(design(512, 700)).a, 0);
  h().sounds();
  h().wait(0.55);
  EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 1) << "a sparkle and a praise voice on the dish";
  EXPECT_EQ(step(), 2);
  h().up(fingerOn(55, 1));
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(applier()->getPictureName(), "pizza_souce_applier1.png");

  // The sauce, from a fresh snapshot that shows the oil.
  h().down(middleOf(applier()));
  EXPECT_TRUE(node("sauceCoat")->isVisible());
  const Color4B oiled = canvasAt(pointAt(0));
  EXPECT_EQ(oiled.a, 255);
  EXPECT_FALSE(oiled.r == dough.r && oiled.g == dough.g && oiled.b == dough.b) << "the snapshot shows the oil";
  for (int i = 0; i < kPoints; ++i) h().move(fingerOn(i, 2));
  EXPECT_EQ(scene()->pickedTool(), -1);
  h().up(fingerOn(55, 2));
  ASSERT_TRUE(waitForTouch());
  ASSERT_EQ(step(), 3);
  EXPECT_TRUE(node("oilCoat")->isVisible()) << "the coats stay";

  // The cheese: the grater onto the pizza, the cheese block onto the grater.
  path({middleOf(sprite("grater")), graterSpot()});
  EXPECT_EQ(sprite("grater")->getPosition(), design(611, 316));
  ASSERT_TRUE(waitForTouch());
  path({middleOf(sprite("cheeseBlock")), graterSpot()});
  EXPECT_FALSE(sprite("cheeseBlock")->isVisible());
  EXPECT_TRUE(sprite("graterCheese")->isVisible());
  h().wait(0.5 + 4 * 2.7 + 0.75);
  EXPECT_EQ(scene()->cheeseCounter(), 5);
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(sprite(("cheese" + std::to_string(k)).c_str())->isVisible()) << k;

  MenuItemImage* next = scene()->nextButton();
  h().wait(1.2);  // the grater leaves: Next with the ribbons at once
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(next->isEnabled());
  EXPECT_EQ(particlesOf(scene()->backdrop(), "ribbon_fall.plist"), 1);
  EXPECT_FALSE(scene()->isTouchOn());
  ASSERT_TRUE(waitForTouch(1.1));
  EXPECT_EQ(particlesOf(next, "successSparkle_small.plist"), 1);

  tapNode(next);
  EXPECT_FALSE(next->isVisible()) << "hidden as it is pressed";
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Pizza_Level4");
  EXPECT_EQ(landings()[0].levelNumber, 34);
}

INSTANTIATE_TEST_SUITE_P(Screens, PaintScene, ::testing::ValuesIn(kScreens), screenName);

TEST_F(PaintSceneEdges, EachMoveStampsTheBrushWhereTheMoveBeforeLeftIt) {
  openLevel(opened_);
  h().down(middleOf(applier()));
  const Vec2 a = design(480, 300), b = design(560, 240);
  h().move(a);
  EXPECT_EQ(canvasAt(a).a, 255) << "the first move after a pick stamps nothing";
  h().move(b);
  EXPECT_EQ(canvasAt(a).a, 0) << "the second stamps the first move's place";
  EXPECT_EQ(canvasAt(a + Vec2(20, 20)).a, 0) << "as large as the brush, 0.8·min of 60 px";
  EXPECT_EQ(canvasAt(a + Vec2(30, 0)).a, 255);
  EXPECT_EQ(canvasAt(b).a, 255) << "where the brush stands now is stamped by the next move";
  h().up(b);
  EXPECT_EQ(canvasAt(b).a, 255) << "a release stamps nothing";

  // On the screen the oil shows where the brush went and nowhere else on the pizza.
  const Vec2 untouched = design(600, 350);
  const Color4B dough = canvasAt(untouched);
  const std::filesystem::path shot =
      std::filesystem::path(FC_BINARY_DIR) / "screenshots" / "pizza" / "oil_stroke_1024x768.png";
  std::filesystem::create_directories(shot.parent_path());
  ASSERT_TRUE(h().screenshot(shot.string()));
  const std::optional<Image> picture = Image::decodeFile(shot.string());
  ASSERT_TRUE(picture);
  auto onScreenAt = [&](Vec2 p) { return picture->pixel(int(p.x), picture->height - 1 - int(p.y)); };
  auto same = [](Color4B x, Color4B y) { return x.r == y.r && x.g == y.g && x.b == y.b; };
  EXPECT_TRUE(same(onScreenAt(untouched), dough)) << "the snapshot where the brush has not been";
  EXPECT_FALSE(same(onScreenAt(a), dough)) << "the oil coat where it has";
}

struct StrokeCase {
  const char* name;
  int forStep;       // the step the strokes are painted in
  int skip;          // a point the tip never passes (-1: none)
  int releaseAfter;  // the finger lifted after this many points and the applier taken again (0: never)
  bool ends;
};
void PrintTo(const StrokeCase& c, std::ostream* out) { *out << c.name; }

class Stroke : public PaintPlay, public ::testing::WithParamInterface<StrokeCase> {
 protected:
  void SetUp() override { start(Size(1024, 768)); }
};

TEST_P(Stroke, OnlyAllFiftySixPointsEndAStep) {
  const StrokeCase& c = GetParam();
  openLevel(opened_);
  if (c.forStep == 2) paintStep(1);
  ASSERT_EQ(step(), c.forStep);
  if (c.releaseAfter > 0) {
    paint(0, c.releaseAfter, c.forStep);
    EXPECT_EQ(scene()->workCounter(), c.releaseAfter);
    const Color4B painted = canvasAt(pointAt(0) + Vec2(20 * sx(), 30 * sy()));
    EXPECT_EQ(painted.a, 0);
    ASSERT_TRUE(waitForTouch());
    EXPECT_EQ(applier()->getPosition(), centred(516, 568, 646)) << "back at rest";
    h().down(middleOf(applier()));
    EXPECT_EQ(canvasAt(pointAt(0) + Vec2(20 * sx(), 30 * sy())).a, 0) << "no new snapshot: the paint stays";
    for (int i = c.releaseAfter; i < kPoints; ++i) h().move(fingerOn(i, c.forStep));
  } else {
    paint(0, kPoints, c.forStep, false, c.skip);
  }
  EXPECT_EQ(scene()->workCounter(), c.skip < 0 ? kPoints : kPoints - 1);
  EXPECT_EQ(scene()->pickedTool() == -1, c.ends);
  h().up(fingerOn(55, c.forStep));
  h().wait(2.6);
  EXPECT_EQ(step(), c.ends ? c.forStep + 1 : c.forStep);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, Stroke,
    ::testing::Values(StrokeCase{"AllPointsEndTheOil", 1, -1, 0, true},
                      StrokeCase{"FiftyFivePointsDoNot", 1, 30, 0, false},
                      StrokeCase{"AReleaseKeepsWhatWasPainted", 1, -1, 20, true},
                      StrokeCase{"TheSauceTrailsItsTipFurther", 2, -1, 0, true},
                      StrokeCase{"FiftyFivePointsOfSauceDoNot", 2, 55, 0, false}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return info.param.name; });

TEST_F(PaintSceneEdges, TheOilTrailMissesTheSaucesPoints) {
  openLevel(opened_);
  paintStep(1);
  paint(0, kPoints, 1, false);
  EXPECT_LT(scene()->workCounter(), kPoints) << "the tip trails 40·sx behind the finger now";
  h().up(fingerOn(55, 1));
}

TEST_F(PaintSceneEdges, TheRubbingSoundsAtMostOnceIn2Point06SecondsAndStopsOnRelease) {
  openLevel(opened_);
  h().down(middleOf(applier()));
  h().sounds();
  // Back and forth over the pizza, one move a frame, for 5 s.
  for (int n = 0; n < 300; ++n) h().move(n % 2 ? fingerOn(55, 1) : fingerOn(54, 1));
  std::vector<std::string> lines = h().sounds();
  const std::vector<std::string> rubs = matching(lines, "effect-play rubbing_soap.mp3");
  EXPECT_EQ(rubs.size(), 3u) << "at 0, 2.06 and 4.12 s";
  const std::string id = rubs.back().substr(rubs.back().rfind(' ') + 1);
  h().up(fingerOn(55, 1));
  EXPECT_EQ(matching(h().sounds(), "effect-stop " + id).size(), 1u) << "stopped at once by its id";
  EXPECT_TRUE(matching(lines, "tool_pick_up.mp3").empty()) << "the applier's pick plays the click alone";
}

TEST_F(PaintSceneEdges, TheCheeseBlockWaitsForTheGraterAndEachGoesBackWhenDroppedShort) {
  openLevel(opened_);
  paintStep(1);
  paintStep(2);
  Sprite* grater = sprite("grater");
  Sprite* block = sprite("cheeseBlock");
  const Vec2 graterStart = centred(521, 791, 295), blockStart = design(527, 607);
  EXPECT_EQ(grater->getPosition(), graterStart);

  path({middleOf(block), graterSpot()});
  EXPECT_EQ(block->getPosition(), blockStart) << "the block cannot be taken before the grater lies";
  EXPECT_EQ(scene()->pickedTool(), -1);

  path({middleOf(grater), design(800, 500)});
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(grater->getPosition(), graterStart) << "dropped short, it goes back";
  path({middleOf(grater), graterSpot()});
  EXPECT_EQ(grater->getTag(), 10);
  ASSERT_TRUE(waitForTouch());
  path({middleOf(grater), design(800, 500)});
  EXPECT_EQ(grater->getPosition(), design(611, 316)) << "once on the pizza it stays there";

  path({middleOf(block), design(850, 500)});
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(block->getPosition(), blockStart);
  h().sounds();
  path({middleOf(block), graterSpot()});
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "playSound.mp3"), 1) << "the pick's click";
  // Five passes 2.7 s apart, each with the butter cue.
  h().wait(0.5);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(scene()->cheeseCounter(), k);
    h().wait(2.7);
  }
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "buter.mp3"), 5);
}

TEST_F(PaintSceneEdges, TheNotesBoardOpenedMidStrokeSendsTheApplierBackAndKeepsThePaint) {
  openLevel(opened_);
  paint(0, 10, 1, false);
  const Vec2 painted = fingerOn(0, 1);
  // A second finger opens the notes board while the first still holds the applier.
  const Vec2 notes = middleOf(scene()->notesButton());
  h().down(notes, 2);
  h().up(notes, 2);
  ASSERT_TRUE(scene()->isNotesBoardShowing());
  EXPECT_EQ(scene()->pickedTool(), -1) << "let go as touch went off";
  h().move(fingerOn(20, 1));
  EXPECT_EQ(scene()->workCounter(), 10) << "a later move paints nothing";
  h().up(fingerOn(20, 1));
  h().wait(1);
  EXPECT_EQ(applier()->getPosition(), centred(516, 568, 646));
  EXPECT_FALSE(scene()->isTouchOn()) << "the board turns touch on when it closes";
  h().wait(5);
  ASSERT_TRUE(scene()->isTouchOn());
  EXPECT_EQ(canvasAt(painted).a, 0) << "the paint stays";
  paint(10, kPoints, 1, false);
  EXPECT_EQ(scene()->workCounter(), kPoints);
}

TEST_F(PaintSceneEdges, TheNotesBoardClosesWithTheButterCue) {
  openLevel(opened_);
  h().sounds();
  tapNode(scene()->notesButton());
  h().wait(6);
  const std::vector<std::string> played = effectsPlayed(h().sounds());
  EXPECT_EQ(count(played, "popup_open.mp3"), 1);
  EXPECT_EQ(count(played, "buter.mp3"), 1);
  EXPECT_EQ(count(played, "pop_up_close.mp3"), 0);
}

}  // namespace
