// The pizza cutting scene, played: the dish picture on its plates, the cutter sliding in,
// the cut decided by the cutter's wheel (190·min left of and below the finger), not by the
// finger; the two passes under the looping cutting sound; the sparkle and the completion;
// Next sliding the plates out and opening the finale 1.65 s after the tap. A cutter dropped
// short goes back; a missing picture still opens and completes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/pizza/Pizza_Level5.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/pizza/PizzaDishFile.h"
#include "tests/carts/pizza/PizzaPlay.h"

using namespace platform;
using namespace cart_test;
using namespace pizza_test;

namespace {

class CuttingPlay : public PizzaFixture {
 protected:
  void start(Size screen, bool withPicture = true) {
    startRun(
        [withPicture] {
          FoodIndex = 1;
          LevelNumber = 36;  // as the switch to the cutting scene leaves it
          if (withPicture) {
            writePizzaPicture();
          } else {
            removePizzaPicture();
          }
          return Pizza_Level5::createScene();
        },
        screen, {"Pizza_Level6"});
  }
  Sprite* cutter() const { return sprite("cutter"); }
  // The finger that puts the wheel on a point.
  Vec2 fingerFor(Vec2 wheel) const { return wheel + Vec2(190, 190) * minScale(); }
  void cut() { path({middleOf(cutter()), fingerFor(work(400, 260))}); }
};

using CuttingScene = OnEachScreen<CuttingPlay>;
using CuttingSceneEdges = OnTheDesignScreen<CuttingPlay>;

TEST_P(CuttingScene, TheCutterCutsThePizzaAndNextOpensTheFinale) {
  EXPECT_TRUE(AdManage);
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(1, SelectedLanguage, 36)), nullptr);
  Sprite* pizza = sprite("pizza");
  ASSERT_NE(pizza->getTexture(), nullptr);
  EXPECT_EQ(pizza->getContentSize(), Size(int(400 * minScale()), int(400 * minScale()))) << "the dish picture";
  EXPECT_EQ(pizza->getPosition(), work(512, 260));
  EXPECT_FALSE(frame()->nextButton()->isVisible());

  openLevel();
  h().wait(0.8);
  EXPECT_EQ(cutter()->getPosition(), work(963, 359));
  EXPECT_TRUE(handPointsAt(work(915, 390)));
  h().sounds();
  h().down(middleOf(cutter()));
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"tool_pick_up.mp3"});
  EXPECT_TRUE(handPointsAt(node("cutTarget")->getPosition() + Vec2(0, 100 * minScale())));
  for (int i = 1; i <= 10 && frame()->pickedTool() != -1; ++i) {
    h().move(middleOf(cutter()) + (fingerFor(work(400, 260)) - middleOf(cutter())) * (float(i) / 10));
  }
  ASSERT_EQ(frame()->pickedTool(), -1) << "the wheel met the pizza";
  // Jumped to the start of the pass, which has begun (one frame of 2 s across).
  EXPECT_NEAR(cutter()->getPositionX(), work(439, 454).x, 4);
  EXPECT_NEAR(cutter()->getPositionY(), work(439, 454).y, 0.5f);
  EXPECT_EQ(frame()->stepCounter(), 1);
  EXPECT_FALSE(frame()->isTouchOn());
  const std::vector<std::string> cutting = h().sounds();
  EXPECT_EQ(matching(cutting, "effect-play cut.mp3 1").size(), 1u) << "looped";
  h().up(fingerFor(work(400, 260)));

  h().wait(2.05);
  EXPECT_FALSE(cutter()->isVisible());
  EXPECT_TRUE(sprite("secondCutter")->isVisible());
  h().sounds();
  h().wait(2);
  const std::vector<std::string> ending = h().sounds();
  EXPECT_FALSE(matching(ending, "effects-stop-all").empty()) << "the loop ends 4 s after it began";
  EXPECT_EQ(praiseCount(effectsPlayed(ending)), 1);
  EXPECT_EQ(particlesOf(sprite("pizza"), "successSparkle_small.plist"), 1);
  MenuItemImage* next = frame()->nextButton();
  EXPECT_TRUE(next->isEnabled());
  h().wait(1.05);
  ASSERT_TRUE(next->isVisible());
  EXPECT_EQ(next->getPosition(), design(945, 145));

  tapNode(next);
  h().wait(1.6);
  EXPECT_TRUE(landings().empty());
  EXPECT_LT(node("plate")->getPositionX(), 0) << "the plates slide out";
  EXPECT_EQ(sprite("pizza")->getPosition(), work(512, 260)) << "the pizza stays";
  h().wait(0.1);
  ASSERT_EQ(landings().size(), 1u) << "1.65 s after the tap";
  EXPECT_EQ(landings()[0].scene, "Pizza_Level6");
  EXPECT_EQ(landings()[0].levelNumber, 37);
}

INSTANTIATE_TEST_SUITE_P(Screens, CuttingScene, ::testing::ValuesIn(kScreens), screenName);

struct WheelCase {
  const char* name;
  bool fingerOnTarget;  // the finger over the cut target (its wheel elsewhere), else the wheel
  bool cuts;
};
void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.name; }

class Wheel : public CuttingPlay, public ::testing::WithParamInterface<WheelCase> {
 protected:
  void SetUp() override { start(Size(1280, 720)); }
};

TEST_P(Wheel, TheWheelNotTheFingerDecidesTheCut) {
  const WheelCase& c = GetParam();
  openLevel();
  h().wait(0.8);
  const Vec2 target = node("cutTarget")->getPosition();
  h().down(middleOf(cutter()));
  // Straight down from above so that the wheel meets nothing on the way.
  const Vec2 finger = c.fingerOnTarget ? target : fingerFor(target);
  h().move(Vec2(finger.x, 700));
  h().move(finger);
  EXPECT_EQ(carts::boxesMeet(node("probe"), node("cutTarget")), c.cuts);
  EXPECT_EQ(frame()->stepCounter(), c.cuts ? 1 : 0);
  h().up(finger);
}

INSTANTIATE_TEST_SUITE_P(Cuts, Wheel,
                         ::testing::Values(WheelCase{"FingerOverThePizzaNoCut", true, false},
                                           WheelCase{"WheelOverThePizzaCuts", false, true}),
                         [](const ::testing::TestParamInfo<WheelCase>& info) { return info.param.name; });

TEST_F(CuttingSceneEdges, DroppedShortTheCutterGoesBackToWhereItWasTaken) {
  openLevel();
  h().wait(0.8);
  const Vec2 home = cutter()->getPosition();
  h().sounds();
  path({middleOf(cutter()), design(900, 650)});
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(0.55);
  EXPECT_EQ(cutter()->getPosition(), home);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(handPointsAt(work(925, 380))) << "not the opening's spot";
}

TEST_F(CuttingSceneEdges, WithoutTheDishPictureTheSceneStillOpensAndCompletes) {
  start(Size(1024, 768), false);
  Sprite* pizza = sprite("pizza");
  EXPECT_EQ(pizza->getContentSize(), Size(400, 400)) << "a stand-in of the picture's size";
  EXPECT_EQ(pizza->getTexture()->toImage().pixel(200, 200).a, 0) << "transparent";
  openLevel();
  h().wait(0.8);
  cut();
  h().wait(5.2);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  EXPECT_EQ(particlesOf(pizza, "successSparkle_small.plist"), 1);
}

}  // namespace
