// The hot dog assembly, played: opened by the toasted buns' Next (recipe note 6, the host
// banner hidden), the sausage into the bun, the three toppings poured from one bowl, the
// mayonnaise bottle dropped on the plate and its line revealed along the nozzle's path, picks
// by step, tools let go short of their targets, and Next's dish picture "RenderedImage.png"
// (the visible size, transparent around the dish, the whole mayonnaise in it) written before
// the finale opens, and written anew by a second assembly.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "carts/hot_dog/HotDog_Level7.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/FinaleStandIn.h"
#include "tests/carts/hot_dog/HotDogPlay.h"

using namespace platform;
using namespace hotdog_test;
using cart_test::finaleStarts;
using cart_test::FinaleStart;
using cart_test::registerFinaleStandIn;

namespace {

constexpr const char* kPicture = "RenderedImage.png";

// The bottle's path over the bun (design, centred on the bun plate's 425); the nozzle walks
// it 110 left and 65 below.
constexpr Vec2 kBottlePath[14] = {{389, 289}, {410, 261}, {416, 301}, {451, 262}, {468, 299}, {498, 260}, {505, 297},
                                  {543, 259}, {557, 296}, {589, 259}, {608, 294}, {643, 257}, {653, 292}, {686, 256}};

class HotDogAssembly : public OpenedThroughSwitch<HotDog_Level7> {
 protected:
  HotDogAssembly() : OpenedThroughSwitch(&ScreenManager::onHotDog_Level7, "HotDog_Level7", {}) {}
  void open(Size screen) override {
    OpenedThroughSwitch::open(screen);
    registerFinaleStandIn("HotDog_Level8", kPicture);
  }
  // A place of the group centred on the bun plate: (x·min + 425·(sx − min), y·sy).
  Vec2 plate(float x, float y) const { return Vec2(x * minScale() + 425 * (sx() - minScale()), y * sy()); }
  Vec2 bunTarget() const { return plate(425, 245); }

  void openLevel() {
    waitSinceOpening(kRecipeNoteSeconds + 1.8);
    ASSERT_TRUE(scene()->isTouchOn());
  }
  void sausage() {
    path({middleOf(node("looseSausage")), bunTarget()});
    ASSERT_TRUE(waitForTouch(3));
  }
  void pour() {
    path({middleOf(node("toppingBowl")), bunTarget() + Vec2(0, 20 * sy())});
    ASSERT_TRUE(waitForTouch(7));
  }
  // The bottle onto the plate: the time of its drop.
  double bottle() { return useAt(middleOf(node("bottle")), plate(425, 156) + Vec2(100, 70) * minScale()); }
  void assemble() {
    openLevel();
    sausage();
    for (int k = 0; k < 3; ++k) pour();
  }
  Color4B coverAt(Vec2 world) const {
    RenderTexture* cover = scene()->cover().canvas();
    return cover->pixel(int(world.x), cover->pixelHeight() - 1 - int(world.y));
  }
  static Color4B pictureAt(const Image& picture, Vec2 world) {
    return picture.pixel(int(world.x), picture.height - 1 - int(world.y));
  }
};

TEST_F(HotDogAssembly, OpensWithRecipeNoteSixTheHostBannerHiddenAndEveryRowTicked) {
  EXPECT_EQ(LevelNumber, 6);
  EXPECT_TRUE(AdManage);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_FALSE(matching(calls, "host-call hideAd").empty());
  EXPECT_TRUE(matching(calls, "loadAdmob").empty());
  EXPECT_TRUE(matching(calls, "loadChartboost").empty());
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  waitSinceOpening(1.4);
  EXPECT_EQ(plays(h().sounds(), "HotDog_vocal_1_6.mp3", false), 1);
  EXPECT_EQ(scene()->menu()->getLocalZOrder(), 14);
  EXPECT_EQ(scene()->nextButton()->getPosition(), design(955, 95));
  for (int row = 1; row <= 7; ++row) {
    EXPECT_FLOAT_EQ(scene()->tick(row - 1)->getPositionY(), scene()->parameters().notes.rows[std::size_t(row - 1)].y);
  }
  EXPECT_EQ(scene()->backdrop()->getPictureName(), "burger_screen6_bg.png");
}

class HotDogAssemblyPlay : public HotDogAssembly, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { open(GetParam()); }
};

TEST_P(HotDogAssemblyPlay, TheHotDogIsBuiltItsLineDrawnAndNextWritesItsPictureBeforeTheFinaleOpens) {
  openLevel();
  expectNear(node("bunPlate")->getPosition(), plate(425, 156), "the bun plate in");
  expectNear(node("sausagePlate")->getPosition(), plate(860, 156), "the sausage plate in");
  EXPECT_TRUE(handPointsAt(plate(830, 236)));

  sausage();
  EXPECT_TRUE(node("sausageInBun")->isVisible());
  expectNear(node("sausageInBun")->getPosition(), carts::centreOf(node("bun")), "in the bun's middle");
  expectNear(node("toppingBowl")->getPosition(), plate(860, 156), "the bowl in");
  const char* toppings[] = {"onionTopping", "seaweedTopping", "shogaTopping"};
  const char* fillings[] = {"hotdog_screen7_bowl_aonori.png", "hotdog_screen7_bowl_shoga.png"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(toppings[k]);
    const double poured = useAt(middleOf(node("toppingBowl")), bunTarget() + Vec2(0, 20 * sy()));
    waitUntil(poured + 0.95);
    EXPECT_FALSE(node(toppings[k])->isVisible()) << "the topping shows 1 s after the drop";
    waitUntil(poured + 1.05);
    EXPECT_TRUE(node(toppings[k])->isVisible());
    EXPECT_LT(node(toppings[k])->getOpacity(), 30) << "and fades in over 2 s";
    waitUntil(poured + 3.05);
    EXPECT_EQ(node(toppings[k])->getOpacity(), 255);
    ASSERT_TRUE(waitForTouch(3));
    if (k < 2) {
      EXPECT_EQ(node<Sprite>("bowlFilling")->getPictureName(), fillings[k]);
      EXPECT_EQ(node<Sprite>("toppingBowl")->getPictureName(), "hotdog_screen7_bowl2.png");
    }
  }
  EXPECT_FALSE(node("toppingBowl")->isVisible()) << "the bowl is done";
  expectNear(node("bottle")->getPosition(), plate(860, 240), "the bottle in");

  const double dropped = bottle();
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_FLOAT_EQ(node("bottle")->getRotation(), -120);
  h().wait(0.55);
  EXPECT_TRUE(scene()->isDrawing());
  EXPECT_TRUE(node("mayonnaise")->isVisible());
  EXPECT_TRUE(scene()->cover().canvas()->isVisible());
  const Vec2 first = plate(kBottlePath[0].x - 110, kBottlePath[0].y - 65);
  const Vec2 last = plate(kBottlePath[13].x - 110, kBottlePath[13].y - 65);
  EXPECT_EQ(coverAt(first).a, 0) << "the dot starts clearing where the nozzle starts";
  EXPECT_EQ(coverAt(last).a, 255) << "and has not reached the end of the line yet";
  waitUntil(dropped + 0.5 + 6.6);  // the walk takes 6.5 s
  for (const Vec2& point : kBottlePath) {
    const Vec2 nozzle = plate(point.x - 110, point.y - 65);
    EXPECT_EQ(coverAt(nozzle).a, 0) << "revealed at (" << point.x - 110 << ", " << point.y - 65 << ")";
  }
  const Vec2 offPath = plate(424, 130);
  EXPECT_EQ(coverAt(offPath).a, 255) << "the cover stays away from the path";
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  waitUntil(dropped + 10.05);
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  waitUntil(dropped + 10.2);
  ASSERT_TRUE(scene()->nextButton()->isVisible()) << "about 10 s after the drop";
  EXPECT_TRUE(scene()->isTouchOn());

  // A point of the mayonnaise picture that the line leaves covered, and its colour there.
  auto* mayonnaise = node<Sprite>("mayonnaise");
  const Image mayonnaiseTexels = mayonnaise->getTexture()->toImage();
  const Vec2 texel(300, 120);
  const Vec2 unrevealed = mayonnaise->convertToWorldSpace(Vec2(texel.x, float(mayonnaiseTexels.height) - texel.y));
  const Color4B mayonnaiseColour = mayonnaiseTexels.pixel(int(texel.x), int(texel.y));
  EXPECT_EQ(coverAt(unrevealed).a, 255) << "the line does not reveal it";

  h().sounds();
  tapNode(scene()->nextButton());
  EXPECT_EQ(plays(h().sounds(), "playSound.mp3", false), 1);
  EXPECT_TRUE(finaleStarts().empty()) << "the finale waits for the file";
  h().wait(0.4);
  ASSERT_EQ(finaleStarts().size(), 1u);
  const FinaleStart& start = finaleStarts()[0];
  EXPECT_EQ(start.levelNumber, 7);
  ASSERT_GE(start.bytes.size(), 26u);
  EXPECT_EQ(start.bytes[24], 8) << "8 bits a channel";
  EXPECT_EQ(start.bytes[25], 6) << "RGBA";
  ASSERT_TRUE(start.picture);
  const Image& picture = *start.picture;
  EXPECT_EQ(picture.width, int(GetParam().width));
  EXPECT_EQ(picture.height, int(GetParam().height));
  for (Vec2 corner : {Vec2(1, 1), Vec2(GetParam().width - 2, 1), Vec2(1, GetParam().height - 2),
                      Vec2(GetParam().width - 2, GetParam().height - 2)}) {
    EXPECT_EQ(pictureAt(picture, corner).a, 0);
  }
  EXPECT_EQ(pictureAt(picture, plate(425, 156)).a, 255) << "the bun plate's middle";
  EXPECT_EQ(pictureAt(picture, design(955, 95)).a, 0) << "nor Next";
  // Away from the revealed line the picture holds the mayonnaise all the same.
  const Color4B got = pictureAt(picture, unrevealed);
  EXPECT_NEAR(got.r, mayonnaiseColour.r, 3);
  EXPECT_NEAR(got.g, mayonnaiseColour.g, 3);
  EXPECT_NEAR(got.b, mayonnaiseColour.b, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, HotDogAssemblyPlay, ::testing::ValuesIn(kScreens), screenName);

// ---- picks by step ------------------------------------------------------------------------------

TEST_F(HotDogAssembly, OnlyTheToolOfTheStepIsPicked) {
  openLevel();
  // Each tool touched where it is, in view or still waiting off stage (where the step engine
  // would take it all the same); the sausage and the bowl once used are gone.
  struct Touch {
    const char* tool;
    bool picks;
  };
  const std::vector<Touch> steps[] = {
      {{"looseSausage", true}, {"toppingBowl", false}, {"bottle", false}},
      {{"toppingBowl", true}, {"bottle", false}},
      {{"toppingBowl", true}, {"bottle", false}},
      {{"toppingBowl", true}, {"bottle", false}},
      {{"bottle", true}},
  };
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_EQ(scene()->stepCounter(), step);
    for (const Touch& touch : steps[step]) {
      EXPECT_EQ(touchPicks(node(touch.tool)), touch.picks) << touch.tool;
      ASSERT_TRUE(waitForTouch(2));
    }
    if (step == 0) sausage();
    if (step >= 1 && step <= 3) pour();
  }
}

// ---- let go short of the target ---------------------------------------------------------------

TEST_F(HotDogAssembly, EachToolLetGoOffItsTargetComesBackUprightIn0Point5Second) {
  openLevel();
  struct LetGo {
    const char* tool;
    const char* picture;  // its own picture again
    Vec2 hintFromHome;    // design offsets: x times min, y times sy
  };
  const LetGo cases[] = {{"looseSausage", nullptr, {-30, 80}},
                         {"toppingBowl", "hotdog_screen7_bowl.png", {-30, 80}},
                         {"bottle", "hotdog_screen7_mayonnaise.png", {-35, 125}}};
  for (int step = 0; step < 3; ++step) {
    const LetGo& c = cases[step];
    SCOPED_TRACE(c.tool);
    if (step == 2) {
      for (int k = 0; k < 3; ++k) pour();
    }
    Node* tool = node(c.tool);
    const Vec2 home = tool->getPosition();
    const Vec2 shown = step == 0 ? node("sausagePlate")->getPosition() : home;
    h().down(middleOf(tool));
    h().wait(0.3);
    h().move(design(700, 600));
    h().up(design(700, 600));
    EXPECT_FALSE(scene()->isTouchOn());
    h().wait(0.45);
    EXPECT_NE(tool->getPosition(), home) << "still on its way";
    h().wait(0.1);
    expectNear(tool->getPosition(), home, "back where it was taken");
    EXPECT_FLOAT_EQ(tool->getRotation(), 0);
    EXPECT_TRUE(scene()->isTouchOn());
    if (c.picture) {
      EXPECT_EQ(dynamic_cast<Sprite*>(tool)->getPictureName(), c.picture);
    }
    EXPECT_TRUE(handPointsAt(shown + Vec2(c.hintFromHome.x * minScale(), c.hintFromHome.y * sy())));
    if (step == 0) sausage();
  }
}

// ---- a second assembly ----------------------------------------------------------------------------

TEST_F(HotDogAssembly, ASecondAssemblyInTheSameRunReplacesThePicture) {
  assemble();
  bottle();
  h().wait(10.3);
  tapNode(scene()->nextButton());
  h().wait(0.4);
  ASSERT_EQ(finaleStarts().size(), 1u);
  ASSERT_TRUE(finaleStarts()[0].picture);

  // Again, with Next shown from the start: only the bun on its plate this time.
  isDebug = true;
  ScreenManager::onHotDog_Level7();
  h().wait(kFadeSeconds);
  ASSERT_EQ(h().sceneName(), "HotDog_Level7");
  waitUntil(now() + kRecipeNoteSeconds + 1.2);
  ASSERT_TRUE(scene()->isTouchOn());
  tapNode(scene()->nextButton());
  h().wait(0.4);
  ASSERT_EQ(finaleStarts().size(), 2u);
  ASSERT_TRUE(finaleStarts()[1].picture);
  const std::optional<Image> onDisk = Image::decodeFile(*writablePath(kPicture));
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->pixels, finaleStarts()[1].picture->pixels);
  EXPECT_NE(finaleStarts()[1].picture->pixels, finaleStarts()[0].picture->pixels) << "the new hot dog, not the first";
}

}  // namespace
