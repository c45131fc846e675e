// The funnel cake finale, played: the decorated cake's picture on the plate chosen in the
// decorating scene, no house banner, AdManage and the sound as the scenes before left them,
// no back key; nine taps on the plate end the turn in serve mode and in eat mode (where the
// eat/serve button gives the same customer the whole cake again); Next 4.25 s after the
// ninth bite and the final popup. Without the picture the plate still plays its turn; a
// second cake of the same run is shown, never the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/funnel_cake/FunnelCake_Level5.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

constexpr Color4B kCakeColour{230, 160, 60, 255};
constexpr Color4B kSecondCakeColour{40, 200, 90, 255};
constexpr const char* kPictureFile = "GeneratedRenderTexture.png";

bool sameColour(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The picture the decorating scene leaves: the cake (320 by 240 at the min scale) in one
// colour at the lower left, its right and top margins (a quarter more) transparent.
void writeCakePicture(Color4B colour) {
  const Size visible = SceneRunner::instance().getVisibleSize();
  const float m = std::min(visible.width / 1024, visible.height / 768);
  const int cakeWidth = int(320 * m), cakeHeight = int(240 * m);
  Image picture(int(320 * m * 1.25f), int(240 * m * 1.25f));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool onCake = x < cakeWidth && y >= picture.height - cakeHeight;  // rows from the top
      picture.setPixel(x, y, onCake ? colour : Color4B{0, 0, 0, 0});
    }
  }
  ASSERT_TRUE(picture.saveToFile(*writablePath(kPictureFile), ImageFormat::PNG));
}

class FunnelFinalePlay : public StepFixture {
 protected:
  void start(Size screen, bool withPicture = true, bool soundOn = true) {
    startRun(
        [withPicture] {
          FoodIndex = 7;
          LevelNumber = 4;
          FunnelCake_PlateIndex = 6;
          AdManage = false;  // as a scene before might have left it: the finale leaves it
          if (withPicture) {
            writeCakePicture(kCakeColour);
          } else {
            removeFile(*writablePath(kPictureFile));
          }
          return FunnelCake_Level5::createScene();
        },
        screen, {}, soundOn);
  }
  FunnelCake_Level5* finale() const { return dynamic_cast<FunnelCake_Level5*>(frame()); }
  Color4B canvasAt(Vec2 world) const {
    RenderTexture* canvas = finale()->dishCanvas();
    return canvas->pixel(int(world.x), canvas->pixelHeight() - 1 - int(world.y));
  }
  // A point of a node's box on the screen (fractions of its width and height).
  static Vec2 inBox(const Node* node, float fx, float fy) {
    const Rect box = node->getBoundingBox();
    return Vec2(box.origin.x + box.size.width * fx, box.origin.y + box.size.height * fy);
  }
  // On the cake: the lower-left four fifths of the picture.
  Vec2 onCake(float fx, float fy) const { return inBox(sprite("dish"), 0.8f * fx, 0.8f * fy); }
  // The popup's serve button tapped; eat mode when asked (written before the popup closes).
  void answer(bool eat) {
    waitUntil(0.6);
    ASSERT_NE(popup(), nullptr);
    tapNode(popup()->serveButton());
    if (eat) index_Eat_Serve = 1;
    h().wait(2.25 + 1.6);
    ASSERT_TRUE(finale()->isTouchOn());
  }
  // Nine taps spread over the plate, the cake's middle among them.
  void nineBites() {
    for (int i = 0; i < 9; ++i) h().tap(inBox(sprite("plate"), 0.25f + 0.25f * float(i % 3), 0.3f + 0.2f * float(i / 3)));
  }
};

using FunnelFinale = OnEachScreen<FunnelFinalePlay>;
using FunnelFinaleEdges = OnTheDesignScreen<FunnelFinalePlay>;

TEST_P(FunnelFinale, TheCakeOnTheChosenPlateNineTapsOnThePlateThenNextOpensTheLastScreen) {
  EXPECT_FALSE(AdManage) << "left as it was";
  EXPECT_EQ(frame()->getChildByTag(500), nullptr) << "no house banner layer";
  EXPECT_EQ(matching(h().hostCalls(), "hideAd").size(), 1u);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupEatOrServe);
  Sprite* plate = sprite("plate");
  EXPECT_EQ(plate->getPictureName(), "funnel_cake_plate6.png");
  EXPECT_EQ(plate->getPosition(), work(512, 186));
  EXPECT_FLOAT_EQ(plate->getScale(), 0.87f * minScale());
  Sprite* cake = sprite("dish");
  EXPECT_EQ(cake->getPosition(), design(552, 222));
  EXPECT_FLOAT_EQ(cake->getScale(), 0.87f);
  EXPECT_EQ(finale()->halo(), nullptr);
  h().wait(0.25);
  EXPECT_TRUE(plate->isVisible()) << "the plate stays in the scene";
  EXPECT_FALSE(cake->isVisible()) << "the cake is seen through the canvas";
  EXPECT_TRUE(sameColour(canvasAt(onCake(0.5f, 0.5f)), kCakeColour));

  ASSERT_NO_FATAL_FAILURE(answer(false));
  EXPECT_FALSE(finale()->isEatMode());
  const int customer = indexCharachter;
  h().sounds();
  nineBites();
  EXPECT_EQ(finale()->biteCount(), 9);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "eat_sound_effect.mp3"), 9);
  EXPECT_EQ(canvasAt(inBox(plate, 0.5f, 0.5f)).a, 0) << "a bite opens a hole onto the plate beneath";
  EXPECT_FALSE(finale()->isTouchOn());
  h().wait(0.3);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "cheer.mp3"), 1) << "the customer cheers";
  MenuItemImage* next = finale()->nextButton();
  int frames = int(0.3 * 60) + 1;  // since the ninth bite's touch down
  for (; frames < 6 * 60 && !next->isVisible(); ++frames) h().frames(1);
  EXPECT_NEAR(frames / 60.0, 4.25, 1.5 / 60) << "Next shows 4.25 s after the ninth bite";
  EXPECT_EQ(next->getPosition(), design(955, 75));
  h().wait(1.1);
  ASSERT_TRUE(finale()->isTouchOn());
  h().tap(inBox(plate, 0.5f, 0.5f));
  EXPECT_EQ(finale()->biteCount(), 9) << "no bite while Next shows";

  tapNode(next);
  EXPECT_EQ(indexCharachter, customer % 4 + 1);
  h().wait(0.5);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
  EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, FunnelFinale, ::testing::ValuesIn(kScreens), screenName);

TEST_F(FunnelFinaleEdges, InEatModeTheEatServeButtonGivesTheSameCustomerTheWholeCakeAgain) {
  ASSERT_NO_FATAL_FAILURE(answer(true));
  ASSERT_TRUE(finale()->isEatMode());
  const int customer = indexCharachter;
  nineBites();
  const Vec2 bitten = inBox(sprite("plate"), 0.5f, 0.5f);
  EXPECT_EQ(canvasAt(bitten).a, 0);
  h().wait(5.5);
  ASSERT_TRUE(finale()->isTouchOn());
  tapNode(finale()->eatServeButton());
  EXPECT_EQ(finale()->biteCount(), 0);
  EXPECT_FALSE(finale()->nextButton()->isVisible());
  h().wait(2);  // the button's leave, then the cake drawn whole
  EXPECT_TRUE(sameColour(canvasAt(onCake(0.5f, 0.5f)), kCakeColour)) << "the cake whole again";
  EXPECT_EQ(indexCharachter, customer) << "the same customer";
  ASSERT_TRUE(waitForTouch(3));
  nineBites();
  EXPECT_EQ(finale()->biteCount(), 9) << "a second turn";
}

TEST_F(FunnelFinaleEdges, NoBackKeyAndTheSoundButtonAsTheScenesBeforeLeftTheSound) {
  start(Size(1024, 768), true, false);
  EXPECT_EQ(finale()->soundButton()->getNormalImage()->getPictureName(), "BT_Sound.png") << "no sound setting applied";
  ASSERT_NO_FATAL_FAILURE(answer(false));
  h().pressBack();
  h().frames(2);
  EXPECT_EQ(popup(), nullptr) << "no exit popup";
  EXPECT_TRUE(finale()->isTouchOn());
}

TEST_F(FunnelFinaleEdges, WithoutThePictureThePlateIsThereAndNineTapsEndTheTurn) {
  start(Size(1024, 768), false);
  Sprite* cake = sprite("dish");
  ASSERT_NE(cake, nullptr);
  const Size pixels = cake->getTexture()->contentSize();
  EXPECT_EQ(pixels, Size(400, 300)) << "a transparent stand-in of the picture's size";
  h().wait(0.25);
  EXPECT_EQ(cake->getTexture()->toImage().pixel(10, 10).a, 0);
  ASSERT_NO_FATAL_FAILURE(answer(false));
  nineBites();
  EXPECT_EQ(finale()->biteCount(), 9);
  h().wait(4.5);
  EXPECT_TRUE(finale()->nextButton()->isVisible());
}

TEST_F(FunnelFinaleEdges, ASecondCakeOfTheRunIsShownNeverTheFirst) {
  registerScene("FunnelCake_Level5", &FunnelCake_Level5::createScene);
  registerScene("LevelSelect", [] { return Scene::createWithLayer(test_support::StandInLayer::create("LevelSelect")); });
  for (Color4B colour : {kCakeColour, kSecondCakeColour}) {
    SCOPED_TRACE(int(colour.g));
    ASSERT_NO_FATAL_FAILURE(writeCakePicture(colour));  // the decorating scene of this play
    ScreenManager::onFunnelCake_Level5();
    h().wait(0.5);
    ASSERT_NE(finale(), nullptr);
    const Image shown = sprite("dish")->getTexture()->toImage();
    EXPECT_TRUE(sameColour(shown.pixel(5, shown.height - 5), colour)) << "the picture read";
    EXPECT_TRUE(sameColour(canvasAt(onCake(0.5f, 0.5f)), colour));
    ScreenManager::onLevelSelect();
    h().frames(2);
  }
}

}  // namespace
