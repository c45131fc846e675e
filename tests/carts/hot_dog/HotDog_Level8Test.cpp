// The hot dog finale, played: opened after the assembly with its dish picture, the picture's
// hot dog on this scene's bun, the customer served (or eating), nine bites on the empty
// plate's box, the hole through which the empty plate shows, the cheer, Next to the final
// popup, the eat/serve button's next turn in both modes, the back key, and a missing picture.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/hot_dog/HotDog_Level8.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/hot_dog/HotDogPlay.h"

using namespace platform;
using namespace hotdog_test;

namespace {

constexpr Color4B kMustard{230, 180, 20, 255};

// Nine bites on the empty plate, 3 by 3 round its middle (design offsets times min).
constexpr std::array<Vec2, 9> kBites = {{
    {-150, -70}, {0, -70}, {150, -70}, {-150, 0}, {0, 0}, {150, 0}, {-150, 70}, {0, 70}, {150, 70},
}};

class HotDogFinale : public HotDogFixture {
 protected:
  void SetUp() override { open(Size(1024, 768)); }
  // The finale as the assembly opens it, with the picture the assembly left (or none).
  void open(Size screen, bool withPicture = true) {
    startRun([] { return Scene::createWithLayer(test_support::StandInLayer::create("HotDog_Level7")); }, screen);
    registerScene("HotDog_Level8", &HotDog_Level8::createScene);
    if (withPicture) writePicture();
    FoodIndex = 5;
    h().hostCalls();
    ScreenManager::onHotDog_Level8();
    h().wait(kFadeSeconds);
    ASSERT_EQ(h().sceneName(), "HotDog_Level8");
  }
  // What the assembly leaves: the visible size, transparent but for a block of mustard over
  // where its bun plate stood, 490 by 260 at the min scale round (425·sx, 156·sy).
  void writePicture() {
    const Size visible = SceneRunner::instance().getVisibleSize();
    Image picture(int(visible.width), int(visible.height));
    const float m = minScale();
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const float fromLeft = float(x) - 425 * sx(), fromBottom = float(picture.height - 1 - y) - 156 * sy();
        if (std::abs(fromLeft) < 200 * m && std::abs(fromBottom) < 100 * m) picture.setPixel(x, y, kMustard);
      }
    }
    ASSERT_TRUE(picture.saveToFile(*writablePath(HotDog_Level8::kDishFile), ImageFormat::PNG));
  }
  HotDog_Level8* finale() const { return dynamic_cast<HotDog_Level8*>(frame()); }
  Vec2 plateMiddle() const { return design(512, 191); }
  Vec2 bitePoint(int k) const { return plateMiddle() + kBites[std::size_t(k)] * minScale(); }
  Color4B canvasAt(Vec2 world) const {
    RenderTexture* canvas = finale()->dishCanvas();
    return canvas->pixel(int(world.x), canvas->pixelHeight() - 1 - int(world.y));
  }
  // Taps serve; with `eat`, the answer becomes eat before the popup closes.
  void answer(bool eat) {
    waitSinceOpening(0.6);
    ASSERT_NE(popup(), nullptr);
    tapNode(popup()->serveButton());
    if (eat) index_Eat_Serve = 1;
    h().wait(2.25 + 1.5 + 0.1);
    ASSERT_TRUE(finale()->isTouchOn());
  }
  // Nine bites; returns the time of the ninth.
  double eat() {
    for (int k = 0; k < 9; ++k) h().tap(bitePoint(k));
    return now();
  }
};

TEST_F(HotDogFinale, OpensAfterTheAssemblyWithTheHostBannerHiddenAndThePicturesHotDogOnTheBun) {
  EXPECT_EQ(LevelNumber, 7);
  EXPECT_TRUE(AdManage);
  EXPECT_FALSE(matching(h().hostCalls(), "host-call hideAd").empty());
  ASSERT_NE(finale()->getChildByTag(500), nullptr) << "the house banner layer";
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupEatOrServe);
  EXPECT_EQ(finale()->halo(), nullptr);
  EXPECT_EQ(finale()->table()->getPictureName(), "table_eat_serve.png");
  EXPECT_EQ(finale()->nextButton()->getPosition(), design(955, 75));
  EXPECT_FALSE(finale()->nextButton()->isVisible());

  waitSinceOpening(0.25);  // the dish is drawn 0.2 s after the start
  EXPECT_TRUE(finale()->dishCanvas()->isVisible());
  EXPECT_FALSE(node("bunPlate")->isVisible());
  EXPECT_FALSE(node("dishPicture")->isVisible());
  EXPECT_TRUE(node("emptyPlate")->isVisible());
  const Color4B onBun = canvasAt(plateMiddle());
  EXPECT_EQ(onBun.r, kMustard.r);
  EXPECT_EQ(onBun.g, kMustard.g);
  EXPECT_EQ(onBun.b, kMustard.b) << "the picture's hot dog falls onto this scene's bun";
  EXPECT_EQ(canvasAt(plateMiddle() + Vec2(300, 0) * minScale()).a, 255) << "around it the table and the bun plate";
}

TEST_F(HotDogFinale, TheBackKeyDoesNothing) {
  answer(false);
  h().pressBack();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(finale()->isTouchOn());
}

class HotDogFinaleTurn : public HotDogFinale, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { open(GetParam()); }
};

TEST_P(HotDogFinaleTurn, NineBitesOnThePlateEndTheMealAndNextOpensTheFinalPopup) {
  indexCharachter = 3;
  answer(false);
  ASSERT_NE(finale()->customer(), nullptr);
  EXPECT_EQ(finale()->customer()->getJsonFile(), "Lanvik_boy2_serve.json") << "indexCharachter's customer, served";
  expectNear(finale()->customer()->getPosition(), work(397, 125), "the served customer at the table");

  h().tap(design(150, 450));
  EXPECT_EQ(finale()->biteCount(), 0) << "a tap beside the plate only logs";
  h().tap(bitePoint(0));
  EXPECT_EQ(finale()->biteCount(), 1);
  EXPECT_EQ(canvasAt(bitePoint(0)).a, 0) << "a hole in the hot dog";
  EXPECT_FALSE(node("bunPlate")->isVisible()) << "through it the empty plate, never the bun";
  // What is drawn in the hole, beside the crumbs: the empty plate's picture there.
  // A file of this screen's own: the two screens' runs may go side by side.
  const std::string shot = std::string(FC_BINARY_DIR "/hot_dog_finale_bite_") + screenName({GetParam(), 0}) + ".png";
  ASSERT_TRUE(h().screenshot(shot));
  const std::optional<Image> drawn = Image::decodeFile(shot);
  ASSERT_TRUE(drawn);
  const Image plate = node<Sprite>("emptyPlate")->getTexture()->toImage();
  const Vec2 inHole = bitePoint(0) + Vec2(20, 0);
  const Color4B shown = drawn->pixel(int(inHole.x), drawn->height - 1 - int(inHole.y));
  const Color4B plateColour = plate.pixel(245 - 150 + int(20 / minScale()), 130 + 70);
  EXPECT_NEAR(shown.r, plateColour.r, 3);
  EXPECT_NEAR(shown.g, plateColour.g, 3);
  EXPECT_NEAR(shown.b, plateColour.b, 3);
  std::remove(shot.c_str());

  h().sounds();
  for (int k = 1; k < 9; ++k) h().tap(bitePoint(k));
  const double ninth = now();
  EXPECT_EQ(finale()->biteCount(), 9);
  EXPECT_FALSE(finale()->isTouchOn());
  h().wait(0.3);
  EXPECT_EQ(plays(h().sounds(), "cheer.mp3", false), 1);
  waitUntil(ninth + 4.2);
  EXPECT_FALSE(finale()->nextButton()->isVisible());
  waitUntil(ninth + 4.3);
  EXPECT_TRUE(finale()->nextButton()->isVisible());
  EXPECT_TRUE(finale()->eatServeButton()->isVisible());
  EXPECT_FALSE(finale()->isTouchOn());
  waitUntil(ninth + 5.3);
  ASSERT_TRUE(finale()->isTouchOn());

  tapNode(finale()->nextButton());
  EXPECT_EQ(indexCharachter, 4);
  h().wait(0.5);
  EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupLastScreen);
  EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, HotDogFinaleTurn, ::testing::ValuesIn(kScreens), screenName);

// ---- the next turn, in both modes -------------------------------------------------------------

struct Mode {
  const char* name;
  bool eat;
  int customerAfter;  // indexCharachter once the eat/serve button has brought the next turn
};
void PrintTo(const Mode& m, std::ostream* out) { *out << m.name; }

class HotDogFinaleAgain : public HotDogFinale, public ::testing::WithParamInterface<Mode> {};

TEST_P(HotDogFinaleAgain, TheEatServeButtonBringsAWholeHotDogBack) {
  const Mode& mode = GetParam();
  indexCharachter = 2;
  answer(mode.eat);
  EXPECT_EQ(finale()->isEatMode(), mode.eat);
  EXPECT_EQ(finale()->customer()->getJsonFile(), mode.eat ? "Zestoria_girl1_eating.json" : "Zestoria_girl1_serve.json");
  const double ninth = eat();
  EXPECT_EQ(canvasAt(bitePoint(4)).a, 0);
  waitUntil(ninth + 5.3);
  ASSERT_TRUE(finale()->isTouchOn());
  tapNode(finale()->eatServeButton());
  EXPECT_EQ(finale()->biteCount(), 0);
  ASSERT_TRUE(waitForTouch(5));
  EXPECT_EQ(indexCharachter, mode.customerAfter);
  const Color4B whole = canvasAt(bitePoint(4));
  EXPECT_EQ(whole.a, 255) << "the hot dog is whole again";
  EXPECT_EQ(whole.r, kMustard.r);
  EXPECT_FALSE(node("bunPlate")->isVisible());
  h().tap(bitePoint(0));
  EXPECT_EQ(finale()->biteCount(), 1) << "and can be eaten again";
}

INSTANTIATE_TEST_SUITE_P(Modes, HotDogFinaleAgain,
                         ::testing::Values(Mode{"Served", false, 3}, Mode{"Eaten", true, 2}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return info.param.name; });

// ---- no picture -----------------------------------------------------------------------------------

TEST_F(HotDogFinale, WithoutThePictureTheSceneShowsTheBunAndPlaysItsTurn) {
  open(Size(1024, 768), false);
  auto* dish = node<Sprite>("dishPicture");
  ASSERT_NE(dish, nullptr);
  EXPECT_FALSE(dish->getTexture()->isPlaceholder()) << "never the picture the sprite was made from";
  const Image standIn = dish->getTexture()->toImage();
  EXPECT_EQ(standIn.pixel(standIn.width / 2, standIn.height / 2).a, 0) << "a transparent stand-in";
  waitSinceOpening(0.25);
  // The bun's overlay, the top of the rebuilt bun, by its left end.
  const Image overlay = node<Sprite>("bunOverlay")->getTexture()->toImage();
  const Color4B onBun = canvasAt(plateMiddle() + Vec2(-130, 0) * minScale());
  const Color4B overlayColour = overlay.pixel(20, overlay.height / 2);
  EXPECT_NEAR(onBun.r, overlayColour.r, 3) << "the rebuilt bun shows";
  EXPECT_NEAR(onBun.g, overlayColour.g, 3);
  EXPECT_NEAR(onBun.b, overlayColour.b, 3);
  answer(false);
  const double ninth = eat();
  EXPECT_EQ(finale()->biteCount(), 9);
  waitUntil(ninth + 5.3);
  EXPECT_TRUE(finale()->nextButton()->isVisible());
}

}  // namespace
