// The pizza finale, played: the slice cut from the top-left corner of the dish picture
// (209·min across, 208·sy down) on its plates, nine bites on the slice in serve mode and in
// eat mode (taps on the plate around it are no bites), the cheer, Next 4.25 s after the ninth
// bite and the final popup; no back key, and the sound button as the cutting scene left the
// sound. A missing picture still plays; a second pizza of the same run shows its own picture
// in both scenes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/pizza/Pizza_Level5.h"
#include "carts/pizza/Pizza_Level6.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/pizza/PizzaDishFile.h"
#include "tests/carts/pizza/PizzaPlay.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using namespace cart_test;
using namespace pizza_test;

namespace {

bool sameColour(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class FinalePlay : public PizzaFixture {
 protected:
  void start(Size screen, bool withPicture = true, bool soundOn = true) {
    startRun(
        [withPicture] {
          FoodIndex = 1;
          LevelNumber = 37;
          if (withPicture) {
            writePizzaPicture();
          } else {
            removePizzaPicture();
          }
          return Pizza_Level6::createScene();
        },
        screen, {}, soundOn);
  }
  Pizza_Level6* finale() const { return dynamic_cast<Pizza_Level6*>(frame()); }
  Sprite* slice() const { return sprite("slice"); }
  Color4B canvasAt(Vec2 world) const {
    RenderTexture* canvas = finale()->dishCanvas();
    return canvas->pixel(int(world.x), canvas->pixelHeight() - 1 - int(world.y));
  }
  // The slice's box on the screen, and a point in it (fractions of its width and height).
  Vec2 onSlice(float fx, float fy) const {
    const Rect box = slice()->getBoundingBox();
    return Vec2(box.origin.x + box.size.width * fx, box.origin.y + box.size.height * fy);
  }
  // The popup's answer: serve, and eat mode when asked (written before the popup closes).
  void answer(bool eat) {
    waitUntil(0.6);
    tapNode(popup()->serveButton());
    if (eat) index_Eat_Serve = 1;
    h().wait(2.25 + 1.6);
    ASSERT_TRUE(finale()->isTouchOn());
  }
  void nineBites() {
    for (int i = 0; i < 9; ++i) h().tap(onSlice(0.2f + 0.3f * float(i % 3), 0.2f + 0.3f * float(i / 3)));
  }
};

using PizzaFinale = OnEachScreen<FinalePlay>;
using PizzaFinaleEdges = OnTheDesignScreen<FinalePlay>;

TEST_P(PizzaFinale, NineBitesOnTheSliceEndTheTurnAndNextOpensTheLastScreen) {
  EXPECT_TRUE(AdManage);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupEatOrServe);
  EXPECT_EQ(slice()->getTextureRect(), Rect(0, 0, 209 * minScale(), 208 * sy()));
  EXPECT_EQ(slice()->getPosition(), work(480, 221));
  EXPECT_FLOAT_EQ(slice()->getScale(), 0.75f);
  h().wait(0.25);
  const Vec2 middle = onSlice(0.5f, 0.5f);
  EXPECT_TRUE(sameColour(canvasAt(middle), kSliceColour)) << "the slice: the picture's top-left rectangle";

  ASSERT_NO_FATAL_FAILURE(answer(false));
  const int customer = indexCharachter;
  // Taps on the plate around the slice are no bites.
  h().tap(onSlice(1.3f, 0.5f));
  h().tap(onSlice(-0.2f, 0.5f));
  EXPECT_EQ(finale()->biteCount(), 0);
  h().sounds();
  nineBites();
  EXPECT_EQ(finale()->biteCount(), 9);
  EXPECT_EQ(canvasAt(onSlice(0.2f, 0.2f)).a, 0) << "a bite leaves a hole";
  EXPECT_FALSE(finale()->isTouchOn());
  h().wait(0.3);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "cheer.mp3"), 1);
  MenuItemImage* next = finale()->nextButton();
  int frames = int(0.3 * 60) + 1;  // since the ninth bite's touch down
  for (; frames < 6 * 60 && !next->isVisible(); ++frames) h().frames(1);
  EXPECT_NEAR(frames / 60.0, 4.25, 1.5 / 60) << "Next shows 4.25 s after the ninth bite";
  h().wait(1.1);
  ASSERT_TRUE(finale()->isTouchOn());

  tapNode(next);
  EXPECT_EQ(indexCharachter, customer % 4 + 1);
  h().wait(0.5);
  EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
  EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, PizzaFinale, ::testing::ValuesIn(kScreens), screenName);

TEST_F(PizzaFinaleEdges, OnANarrowerScreenTheSliceGrowsInHeightWithSyAndInWidthWithMin) {
  start(Size(768, 1024));
  EXPECT_EQ(slice()->getTextureRect(), Rect(0, 0, 209 * minScale(), 208 * sy()));
  h().wait(0.25);
  EXPECT_TRUE(sameColour(canvasAt(onSlice(0.5f, 0.1f)), kSliceColour));
  EXPECT_TRUE(sameColour(canvasAt(onSlice(0.9f, 0.9f)), kSliceColour)) << "still inside the picture";
}

TEST_F(PizzaFinaleEdges, InEatModeTheEatServeButtonGivesTheSameCustomerAWholeSliceAgain) {
  ASSERT_NO_FATAL_FAILURE(answer(true));
  ASSERT_TRUE(finale()->isEatMode());
  const int customer = indexCharachter;
  nineBites();
  EXPECT_EQ(canvasAt(onSlice(0.2f, 0.2f)).a, 0);
  h().wait(5.5);
  ASSERT_TRUE(finale()->isTouchOn());
  tapNode(finale()->eatServeButton());
  h().wait(2);  // the button's leave, then the slice drawn whole
  EXPECT_TRUE(sameColour(canvasAt(onSlice(0.2f, 0.2f)), kSliceColour)) << "the slice whole again";
  EXPECT_EQ(indexCharachter, customer) << "the same customer";
  EXPECT_EQ(finale()->biteCount(), 0);
  ASSERT_TRUE(waitForTouch(3));
  nineBites();
  EXPECT_EQ(finale()->biteCount(), 9);
}

TEST_F(PizzaFinaleEdges, NoBackKeyAndTheSoundButtonAsTheScenesBeforeLeftTheSound) {
  start(Size(1024, 768), true, false);
  EXPECT_EQ(finale()->soundButton()->getNormalImage()->getPictureName(), "BT_Sound.png") << "no sound setting applied";
  ASSERT_NO_FATAL_FAILURE(answer(false));
  h().pressBack();
  EXPECT_EQ(popup(), nullptr) << "no exit popup";
  tapNode(finale()->menuButton());
  h().wait(0.25);
  tapNode(finale()->soundButton());
  EXPECT_TRUE(h().settings().getBool(SettingKeys::isSound)) << "the first tap turns the sound on";
}

TEST_F(PizzaFinaleEdges, WithoutTheDishPictureTheSlicePlaysItsNineBitesAllTheSame) {
  start(Size(1024, 768), false);
  EXPECT_EQ(slice()->getTextureRect(), Rect(0, 0, 209 * minScale(), 208 * sy()));
  ASSERT_NO_FATAL_FAILURE(answer(false));
  nineBites();
  EXPECT_EQ(finale()->biteCount(), 9);
  h().wait(4.5);
  EXPECT_TRUE(finale()->nextButton()->isVisible());
}

TEST_F(PizzaFinaleEdges, ASecondPizzaOfTheRunShowsItsOwnPictureInBothScenes) {
  start(Size(1024, 768));
  registerScene("Pizza_Level5", &Pizza_Level5::createScene);
  registerScene("Pizza_Level6", &Pizza_Level6::createScene);
  registerScene("LevelSelect", [] { return Scene::createWithLayer(test_support::StandInLayer::create("LevelSelect")); });
  constexpr Color4B kGreen{0, 255, 0, 255};
  for (Color4B colour : {kSliceColour, kGreen}) {
    SCOPED_TRACE(int(colour.g));
    writePizzaPicture(colour, colour);  // the oven scene of this visit
    ScreenManager::onPizza_Level5();
    h().wait(0.3);
    Sprite* pizza = sprite("pizza");
    ASSERT_NE(pizza, nullptr);
    EXPECT_TRUE(sameColour(pizza->getTexture()->toImage().pixel(10, 10), colour)) << "the cutting scene";
    ScreenManager::onPizza_Level6();
    h().wait(0.3);
    ASSERT_NE(slice(), nullptr);
    EXPECT_TRUE(sameColour(slice()->getTexture()->toImage().pixel(10, 10), colour)) << "the finale";
    ScreenManager::onLevelSelect();
    h().frames(2);
  }
}

}  // namespace
