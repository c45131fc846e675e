// The burger assembly scene, played through the harness as a player would: the bun's drop
// and the category buttons, the video-locked thumbnails with the host's video-finished call
// from a thread of its own, four to seven toppings, the closing, and Next saving the dish
// picture before the finale starts. At 1024 x 768 and at 1280 x 720.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "carts/burger/BurgerScenes.h"
#include "carts/burger/Burger_Level6.h"
#include "carts/burger/Burger_Level7.h"
#include "carts/frame/FrameTables.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"
#include "tests/carts/CartTestSupport.h"
#include "tests/carts/FinaleStandIn.h"
#include "tests/carts/frame/VideoOfferSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

constexpr const char* kPicture = "bakedBurgerGarnished.png";
// From the scene's start: the recipe note closes at 6.25 s, the bun lands 1.5 s later and
// the touch listener comes back 2 s after that.
constexpr double kPlayStarts = 10;
constexpr double kToppingFalls = 2.3;  // touch is off for 2.2 s per topping

// The PNG header's bit depth and colour type (6: RGBA).
struct PngFormat {
  int bitDepth = -1;
  int colourType = -1;
};
PngFormat pngFormat(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 26) return {};
  return {bytes[24], bytes[25]};
}

class Assembly : public CartFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    // LevelNumber as ScreenManager::onBurger_Level6 leaves it.
    startScene(&Burger_Level6::createScene, {.foodIndex = 2, .levelNumber = 25}, GetParam());
    registerFinaleStandIn("Burger_Level7", kPicture);
  }

  Burger_Level6* scene() const { return dynamic_cast<Burger_Level6*>(frame()); }
  const carts::VideoItemPicker& picker() const { return scene()->picker(); }

  void openCategory(int c) {
    tapNode(picker().categoryButton(c));
    h().wait(0.6);  // the panel's slide, the first time
  }
  void tapThumbnail(int c, int k) { tapNode(picker().thumbnail(c, k)); }
  void placeTopping(int c, int k) {
    tapThumbnail(c, k);
    h().wait(kToppingFalls);
  }
  void tapOfferClose() {
    Sprite* close = popupButton(popup(), kOfferClose);
    ASSERT_NE(close, nullptr);
    tapNode(close);
    h().frames(1);  // the close signal turns touch back on
  }
  Vec2 at(float x, float y) const { return onScreen(Vec2(x, y)); }
  // The picture's pixel under a world point (rows run top to bottom).
  static Color4B pictureAt(const Image& picture, Vec2 world) {
    return picture.pixel(int(world.x), picture.height - 1 - int(world.y));
  }

  HostEntryPointsInstalled entryPoints_;
};

INSTANTIATE_TEST_SUITE_P(Screens, Assembly, ::testing::Values(Size(1024, 768), Size(1280, 720)),
                         [](const auto& info) {
                           return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

TEST_P(Assembly, OpeningDropsTheBunAndSlidesTheCategoryButtonsIn) {
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  EXPECT_FALSE(scene()->tick(0)->isVisible());
  EXPECT_TRUE(scene()->tick(8)->isVisible());
  h().sounds();
  h().wait(kPlayStarts);
  EXPECT_EQ(node("bottomBun")->getPosition(), at(512, 170));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(picker().categoryButton(i + 1)->getPosition(), at(68, 470 - 140 * i)) << i;
  EXPECT_TRUE(scene()->tick(0)->isVisible());
  EXPECT_TRUE(scene()->isTouchOn());
  const std::vector<std::string> effects = effectsPlayed(h().sounds());
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "playSound.mp3"), 3);
  // The panel waits off the right edge until the first category tap.
  EXPECT_EQ(picker().panel()->getPosition(), at(1200, 360));
}

TEST_P(Assembly, LockedThumbnailOffersAVideoThatTheHostsCallUnlocksOnTheNextFrame) {
  h().wait(kPlayStarts);
  openCategory(1);
  EXPECT_EQ(picker().panel()->getPosition(), at(960, 360));
  ImageButton* lock = picker().lockOf(1);
  ASSERT_TRUE(lock->isVisible());

  tapThumbnail(1, 1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupVideoOffer);
  EXPECT_EQ(scene()->getChildByTag(kVideoOfferTag), popup());
  EXPECT_EQ(requestVideoItemIndex, 1);
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_FALSE(picker().list()->isEnabled());
  EXPECT_TRUE(scene()->toppings().empty());
  tapThumbnail(1, 2);  // the list is off behind the offer
  EXPECT_TRUE(scene()->toppings().empty());

  hostFinishesVideo();
  EXPECT_TRUE(lock->isVisible());  // the key is written on the game thread
  h().frames(1);
  EXPECT_TRUE(h().settings().getBool("V4VC_PlayVideo1"));
  EXPECT_FALSE(lock->isVisible());
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(RingIndex, 0);  // removed by the scene: no close signal
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(picker().list()->isEnabled());

  tapThumbnail(1, 1);  // now it places
  ASSERT_EQ(scene()->toppings().size(), 1u);
  EXPECT_EQ(scene()->toppings()[0]->getPictureName(), "burger_screen_cheese1.png");
}

TEST_P(Assembly, OfferClosedWithoutAVideoKeepsTheLock) {
  h().wait(kPlayStarts);
  openCategory(2);  // meat: its page is built on this tap
  tapThumbnail(2, 3);
  EXPECT_EQ(requestVideoItemIndex, 7);
  tapOfferClose();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(picker().lockOf(7)->isVisible());
  tapThumbnail(2, 3);  // locked still: the offer again, no topping
  EXPECT_NE(popup(), nullptr);
  EXPECT_TRUE(scene()->toppings().empty());
}

// Thumbnail k of category c is behind item 5·(c − 1) + (k + 1)/2 when k is odd.
TEST_P(Assembly, OddThumbnailsOfEachPageAskForTheirOwnItem) {
  h().wait(kPlayStarts);
  for (int c = 1; c <= 3; ++c) {
    openCategory(c);
    for (int k = 1; k <= 9; k += 2) {
      SCOPED_TRACE("category " + std::to_string(c) + ", thumbnail " + std::to_string(k));
      requestVideoItemIndex = 0;
      tapThumbnail(c, k);
      EXPECT_EQ(requestVideoItemIndex, 5 * (c - 1) + (k + 1) / 2);
      tapOfferClose();
    }
  }
  EXPECT_TRUE(scene()->toppings().empty());
}

TEST_P(Assembly, AnItemUnlockedOnAnEarlierVisitShowsItsLockForOneFrameOnly) {
  h().settings().setBool("V4VC_PlayVideo12", true);
  h().wait(kPlayStarts);
  tapNode(picker().categoryButton(3));
  ImageButton* lock = picker().lockOf(12);
  ASSERT_NE(lock, nullptr);
  h().frames(1);
  EXPECT_FALSE(lock->isVisible());
  EXPECT_TRUE(picker().lockOf(11)->isVisible());
  h().wait(0.6);
  tapThumbnail(3, 3);  // item 12: placed at once
  EXPECT_EQ(popup(), nullptr);
  ASSERT_EQ(scene()->toppings().size(), 1u);
  EXPECT_EQ(scene()->toppings()[0]->getPictureName(), "burger_screen_vegetable3.png");
}

TEST_P(Assembly, SevenToppingsCloseTheBurgerWithTheCompletionAndNextSavesThePicture) {
  h().wait(kPlayStarts);
  // From the fourth on, Next stands over the list's top two rows: lower rows are picked.
  const int picks[7][2] = {{1, 2}, {1, 4}, {2, 2}, {2, 6}, {3, 8}, {3, 4}, {1, 6}};
  for (int i = 0; i < 7; ++i) {
    const auto [c, k] = picks[i];
    openCategory(c);
    tapThumbnail(c, k);
    if (i == 0) {
      h().wait(1);
      tapThumbnail(1, 4);  // while the first still falls: nothing
      EXPECT_EQ(scene()->toppingCount(), 1);
      h().wait(kToppingFalls - 1);
    } else {
      h().wait(kToppingFalls);
    }
  }
  ASSERT_EQ(h().sceneName(), "Burger_Level6");
  ASSERT_EQ(scene()->toppingCount(), 7);
  // Each lands 30·sy above the one before, the first at 250·sy, whatever the pictures.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(scene()->toppings()[std::size_t(i)]->getPosition(), at(512, 250 + 30 * i)) << i;
  }
  EXPECT_TRUE(scene()->nextButton()->isVisible());  // offered since the fourth

  // The closing started 2 s after the seventh tap, about 0.3 s ago.
  const auto& stack = scene()->burgerStack();
  ASSERT_EQ(stack.size(), 9u);
  EXPECT_EQ(stack.back(), node("topBun"));
  EXPECT_EQ(picker().panel()->getPosition(), at(1200, 360));
  h().sounds();
  h().wait(2);
  EXPECT_EQ(node("topBun")->getPosition(), at(500, 250 + 30 * 6 + 30));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(picker().categoryButton(i + 1)->getPosition(), at(-100, 470 - 140 * i)) << i;
  h().wait(1.5);
  // The three buttons' slides each end with the completion: three praise voices.
  const std::vector<std::string> effects = effectsPlayed(h().sounds());
  const auto praise = std::count_if(effects.begin(), effects.end(), [](const std::string& file) {
    return std::find(carts::kPraiseVoices.begin(), carts::kPraiseVoices.end(), file) != carts::kPraiseVoices.end();
  });
  EXPECT_EQ(praise, 3);

  tapNode(scene()->nextButton());
  h().wait(1.3);
  EXPECT_TRUE(finaleStarts().empty());
  h().wait(0.3);
  ASSERT_EQ(finaleStarts().size(), 1u);
  EXPECT_EQ(finaleStarts()[0].levelNumber, 26);
  h().wait(0.5);
  EXPECT_EQ(h().sceneName(), "Burger_Level7");
}

// The same item may go on the burger again and again. The seventh topping's own touch
// comes back 0.2 s into the closing: the panel is off the screen by then, so no eighth
// topping can be placed, while the menu answers again.
TEST_P(Assembly, DuringTheClosingNoEighthToppingCanBePlaced) {
  h().wait(kPlayStarts);
  openCategory(1);
  for (int i = 0; i < 6; ++i) placeTopping(1, 6);
  ASSERT_EQ(scene()->toppingCount(), 6);
  const Vec2 spot = middleOf(picker().thumbnail(1, 8));
  tapThumbnail(1, 8);
  h().wait(kToppingFalls);
  ASSERT_EQ(scene()->toppingCount(), 7);
  EXPECT_EQ(picker().panel()->getPosition(), at(1200, 360));
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(scene()->menu()->isEnabled());
  tapNode(picker().thumbnail(1, 8));
  h().tap(spot);
  h().wait(0.5);
  EXPECT_EQ(scene()->toppingCount(), 7);
  EXPECT_EQ(scene()->burgerStack().size(), 9u) << "the buns and seven toppings";
}

TEST_P(Assembly, NextAfterFourToppingsClosesTheBurgerAndLeavesWithThePicture) {
  h().wait(kPlayStarts);
  openCategory(2);
  for (int k : {2, 4, 6}) placeTopping(2, k);
  tapThumbnail(2, 8);
  h().wait(1.9);
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  h().wait(0.4);
  ASSERT_TRUE(scene()->nextButton()->isVisible());

  h().sounds();
  tapNode(scene()->nextButton());
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_EQ(scene()->burgerStack().back(), node("topBun"));
  h().wait(1.7);
  EXPECT_EQ(node("topBun")->getPosition(), at(500, 250 + 30 * 3 + 30));
  h().wait(3.1);
  EXPECT_TRUE(finaleStarts().empty());
  h().wait(0.3);
  ASSERT_EQ(finaleStarts().size(), 1u);
  EXPECT_EQ(finaleStarts()[0].levelNumber, 26);
  const std::vector<std::string> effects = effectsPlayed(h().sounds());
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "particle.mp3"), 3);  // ribbons, no fireworks
  for (const char* voice : carts::kPraiseVoices) {
    EXPECT_EQ(std::count(effects.begin(), effects.end(), voice), 0) << voice;
  }

  // The picture: an RGBA PNG of the visible size with the burger alone on transparency.
  const FinaleStart& start = finaleStarts()[0];
  EXPECT_EQ(pngFormat(start.bytes).bitDepth, 8);
  EXPECT_EQ(pngFormat(start.bytes).colourType, 6);
  ASSERT_TRUE(start.picture);
  const Image& picture = *start.picture;
  EXPECT_EQ(picture.width, int(GetParam().width));
  EXPECT_EQ(picture.height, int(GetParam().height));
  EXPECT_EQ(pictureAt(picture, Vec2(2, 2)).a, 0);  // the backdrop is not in it
  const float m = minScale();
  EXPECT_EQ(pictureAt(picture, Vec2(512 * sx() - 220 * m, 145 * sy() - 80 * m)).a, 0);  // nor the plate
  EXPECT_EQ(pictureAt(picture, at(512, 170)).a, 255);                     // the bottom bun is
  EXPECT_EQ(pictureAt(picture, at(500, 250 + 30 * 3 + 30)).a, 255);        // and the top bun
  EXPECT_EQ(pictureAt(picture, onScreen(Vec2(956, 595))).a, 0);            // Next is not
}

// A debug build shows Next from the start; with no topping the top bun closes on the bottom
// bun itself.
TEST_P(Assembly, DebugNextWithNoToppingClosesOnTheBottomBun) {
  startScene(&Burger_Level6::createScene, {.foodIndex = 2, .levelNumber = 25, .debug = true}, GetParam());
  registerFinaleStandIn("Burger_Level7", kPicture);
  h().wait(kPlayStarts);
  ASSERT_TRUE(scene()->nextButton()->isVisible());
  tapNode(scene()->nextButton());
  h().wait(1.7);
  EXPECT_EQ(node("topBun")->getPosition(), Vec2(500 * sx(), node("bottomBun")->getPositionY() + 30 * sy()));
  h().wait(3.6);
  ASSERT_EQ(finaleStarts().size(), 1u);
  ASSERT_TRUE(finaleStarts()[0].picture);
}

// Through the real finale: a second burger made in the same run is the one the finale shows.
TEST_P(Assembly, TheFinaleShowsTheBurgerJustMadeNotAnEarlierOne) {
  registerScene("Burger_Level6", &Burger_Level6::createScene);
  registerScene("Burger_Level7", &Burger_Level7::createScene);
  auto makeBurger = [this](int toppings) {
    h().wait(kPlayStarts);
    openCategory(1);
    for (int i = 0; i < toppings; ++i) placeTopping(1, i < 3 ? 2 + 2 * i : 8);
    h().wait(0.5);
    tapNode(scene()->nextButton());
    h().wait(5.5);
  };
  auto shownDish = [] {
    Scene* running = SceneRunner::instance().getRunningScene();
    auto* finale = running ? dynamic_cast<Burger_Level7*>(running->getLayer()) : nullptr;
    auto* dish = finale ? finale->named<Sprite>("dish") : nullptr;
    return dish ? dish->getTexture()->toImage() : Image();
  };
  makeBurger(4);
  ASSERT_EQ(h().sceneName(), "Burger_Level7");
  const Image first = shownDish();
  ASSERT_FALSE(first.empty());

  ScreenManager::onBurger_Level6();
  h().wait(0.5);
  ASSERT_EQ(h().sceneName(), "Burger_Level6");
  makeBurger(5);
  ASSERT_EQ(h().sceneName(), "Burger_Level7");
  const Image second = shownDish();
  const std::optional<Image> onDisk = Image::decodeFile(*writablePath(kPicture));
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(second.pixels, onDisk->pixels);
  EXPECT_NE(second.pixels, first.pixels);
}

TEST_P(Assembly, TheSceneSwitchReachesTheSceneWithItsRecipeNote) {
  registerBurgerScenes();
  ScreenManager::onBurger_Level6();
  h().wait(0.5);
  EXPECT_EQ(h().sceneName(), "Burger_Level6");
  EXPECT_EQ(LevelNumber, 25);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
}

}  // namespace
