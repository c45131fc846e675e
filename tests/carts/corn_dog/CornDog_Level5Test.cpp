// The corn dog sauces and garnish, played through its switch as a player would: the three
// bottles dragged by their nozzles onto the corn dog (or only their bodies), the short
// completion, Next's phase switch with recipe note 5, the tabs and the picker of toppings and
// fruits with their video locks, the items tapped onto the body and the dish picture
// rewritten after each, what the picture holds (fast taps and a tab tap before a bake
// included), and Next on to the sauce dip; the banner through both phases. At 1024 x 768 and
// at 1280 x 720.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/corn_dog/CornDog_Level5.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/corn_dog/CornDogPlay.h"
#include "tests/carts/frame/VideoOfferSupport.h"

using namespace platform;
using namespace cart_test;
using namespace corndog_test;

namespace {

constexpr const char* kPicture = "bakedDogGarnished.png";
constexpr float kDogCentre = 519;
// Design places of a few of the body's boxes (each stands 20 below its point).
const Vec2 kBodyPoints[] = {{489.0f, 480.8f}, {495.0f, 652.6f}, {535.9f, 463.9f}, {543.9f, 554.7f}};

class GarnishPlay : public CornDogFixture {
 protected:
  void start(Size screen, const std::function<void()>& beforeSwitch = {}) {
    openThrough(kCornDogCart, &ScreenManager::onCornDog_Level5, "CornDog_Level5", &CornDog_Level5::createScene,
                screen, {"CornDog_Level6"}, beforeSwitch);
  }
  CornDog_Level5* scene() const { return dynamic_cast<CornDog_Level5*>(frame()); }
  Vec2 dog(float x, float y) const { return centred(kDogCentre, x, y); }
  Node* bottle(int k) const { return node(("bottle" + std::to_string(k)).c_str()); }
  // Where the finger holds a bottle for its nozzle (the finger less (110, 65)·min) to lie
  // on the sauce target at (512, 600).
  Vec2 nozzleOnDog() const { return design(512, 600) + Vec2(110, 65) * minScale(); }
  // A bottle dragged to the finger point and let go there.
  void dragBottle(int k, Vec2 to) { path({middleOf(bottle(k)), to}, 0.3, 6); }
  void pourAll() {
    for (int k = 1; k <= 3; ++k) {
      ASSERT_TRUE(waitForTouch(7));
      dragBottle(k, nozzleOnDog());
    }
    ASSERT_TRUE(waitForTouch(7));
  }
  // The sauces poured, Next tapped, recipe note 5 read, the tabs and the list in.
  void openTheGarnish() {
    openLevelThrough();
    pourAll();
    tapNode(frame()->nextButton());
    h().wait(0.4 + 1.5 + 0.1);
    waitUntil(now() + kRecipeNoteSeconds);
    ASSERT_TRUE(waitForTouch(3));
    h().frames(1);
  }
  Vec2 bodyPoint(int i) const { return dog(kBodyPoints[i].x, kBodyPoints[i].y - 20); }
  void tapTab(const char* tab) { tapNode(node(tab)); }

  std::optional<std::vector<std::uint8_t>> pictureBytes() const {
    const std::optional<std::string> path = writablePath(kPicture);
    if (!path || !fileExists(*path)) return std::nullopt;
    return readFileBytes(*path);
  }
  std::optional<Image> picture() const {
    const auto bytes = pictureBytes();
    return bytes ? Image::decode(*bytes) : std::nullopt;
  }
  // The picture's pixel at a world point (its rows run top to bottom).
  static Color4B at(const Image& image, Vec2 world) { return image.pixel(int(world.x), image.height - 1 - int(world.y)); }
  static bool opaqueAround(const Image& image, int x, int y) {
    for (int dy = -2; dy <= 2; dy += 2) {
      for (int dx = -2; dx <= 2; dx += 2) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= image.width || py >= image.height || image.pixel(px, py).a != 255) return false;
      }
    }
    return true;
  }
  // The picture holds the item as drawn alone at that place and scale: every pixel of the
  // item drawn by itself, away from its edges (where the two drawings may round apart by a
  // pixel), is the picture's.
  void expectHolds(const Image& image, const std::string& item, float scale, Vec2 place) {
    const Size visible = SceneRunner::instance().getVisibleSize();
    RefPtr<RenderTexture> alone(RenderTexture::create(int(visible.width), int(visible.height)));
    alone->clear(Color4F{0, 0, 0, 0});
    RefPtr<Sprite> sprite(Sprite::create(item));
    sprite->setScale(scale);
    sprite->setPosition(place);
    alone->visitNode(sprite.get());
    const Image reference = alone->newImage();
    int compared = 0, differ = 0;
    for (int y = 0; y < reference.height; y += 3) {
      for (int x = 0; x < reference.width; x += 3) {
        if (!opaqueAround(reference, x, y)) continue;
        ++compared;
        const Color4B got = image.pixel(x, y), want = reference.pixel(x, y);
        const bool d = got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a;
        differ += d;
      }
    }
    EXPECT_GT(compared, 20) << item;
    EXPECT_EQ(differ, 0) << item << " at " << place.x << "," << place.y;
  }

  HostEntryPointsInstalled entryPoints_;
};

class CornDogGarnishScene : public GarnishPlay, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { start(GetParam()); }
};

TEST_P(CornDogGarnishScene, SaucesThenGarnishPlayedAsAPlayerWouldLeadToTheSauceDip) {
  EXPECT_EQ(LevelNumber, 4);
  EXPECT_FALSE(AdManage);
  EXPECT_EQ(matching(h().hostCalls(), "loadAdmob").size(), 1u);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  for (int row = 0; row < 7; ++row) EXPECT_TRUE(frame()->tick(row)->isVisible()) << "every row ticked";
  expectNear(node("cornDog")->getPosition(), dog(519, 480), "the corn dog about 519");

  openLevelThrough();
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("bottle " + std::to_string(k));
    ASSERT_TRUE(waitForTouch(7));
    EXPECT_FALSE(frame()->nextButton()->isVisible());
    dragBottle(k, nozzleOnDog());
    EXPECT_FALSE(frame()->isTouchOn());
    EXPECT_EQ(scene()->sauceCount(), k);
    h().wait(4.9);
    EXPECT_FALSE(frame()->isTouchOn()) << "five seconds a pour";
    EXPECT_FLOAT_EQ(scene()->sauceBar(k)->getPercentage(), 100);
    h().wait(0.15);
    EXPECT_EQ(bottle(k)->getTag(), 10);
  }
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(frame()->nextButton()->isVisible()) << "at once, without ribbons";
  EXPECT_TRUE(AdManage);
  EXPECT_EQ(houseBanners(), 1);

  tapNode(frame()->nextButton());
  h().wait(0.45);
  EXPECT_FALSE(AdManage);
  EXPECT_EQ(houseBanners(), 1);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  h().wait(1.5);
  EXPECT_EQ(LevelNumber, 5);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  EXPECT_FALSE(bottle(1)->isVisible());
  waitUntil(now() + kRecipeNoteSeconds);
  h().wait(1.6);
  ASSERT_TRUE(frame()->isTouchOn());
  expectNear(node("toppingsTab")->getPosition(), design(68, 400), "the toppings tab");
  expectNear(node("fruitsTab")->getPosition(), design(68, 280), "the fruits tab");
  expectNear(scene()->picker().panel()->getPosition(), design(925, 384), "the list panel");
  EXPECT_EQ(scene()->phase(), 1);

  EXPECT_FALSE(pictureBytes()) << "no dish picture before the first item";
  std::vector<std::uint8_t> before;
  for (int i = 0; i < 3; ++i) {
    h().tap(bodyPoint(i));
    h().wait(0.3);
    const auto bytes = pictureBytes();
    ASSERT_TRUE(bytes) << "item " << i;
    EXPECT_NE(*bytes, before) << "rewritten by item " << i;
    before = *bytes;
    ASSERT_GE(bytes->size(), 26u);
    EXPECT_EQ((*bytes)[24], 8) << "8 bits a channel";
    EXPECT_EQ((*bytes)[25], 6) << "RGBA";
    const std::optional<Image> image = picture();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, int(GetParam().width));
    EXPECT_EQ(image->height, int(GetParam().height));
    EXPECT_EQ(scene()->garnishCount(), i + 1);
  }
  EXPECT_TRUE(AdManage);
  EXPECT_EQ(houseBanners(), 1);
  h().wait(1.15);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  h().wait(0.1);
  EXPECT_TRUE(frame()->nextButton()->isVisible()) << "1.5 s after the third item";
  tapNode(frame()->nextButton());
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "CornDog_Level6");
  EXPECT_EQ(landings()[0].levelNumber, 6);
}

TEST_P(CornDogGarnishScene, ThePictureHoldsTheSaucesAndEachItemAsPlacedAndNothingElse) {
  CornDog_StickIndex = 4;
  openTheGarnish();
  const float m = minScale();
  h().tap(bodyPoint(0));  // topping 2
  const Vec2 first = scene()->dropPoint();
  h().wait(0.3);
  std::optional<Image> image = picture();
  ASSERT_TRUE(image);
  expectHolds(*image, "corndog_screen4_topping_thumb2.png", 0.75f * m, first);
  EXPECT_EQ(at(*image, Vec2(1, 1)).a, 0) << "no backdrop";
  EXPECT_EQ(at(*image, design(956, 695)).a, 0) << "no menu";
  EXPECT_EQ(at(*image, dog(519, 610)).a, 255) << "the sauces";
  EXPECT_EQ(at(*image, dog(519 + 89 - 50, 330 - 100)).a, 0) << "no stick below the corn dog";

  // Two taps 0.05 s apart on two spots, both in the picture.
  tapTab("fruitsTab");
  h().tap(bodyPoint(1));
  const Vec2 second = scene()->dropPoint();
  h().wait(0.05);
  h().tap(bodyPoint(2));
  const Vec2 third = scene()->dropPoint();
  h().wait(0.3);
  image = picture();
  ASSERT_TRUE(image);
  expectHolds(*image, "pizza_fruit_bake_item2.png", 0.55f * m, second);
  expectHolds(*image, "pizza_fruit_bake_item2.png", 0.55f * m, third);
  expectHolds(*image, "corndog_screen4_topping_thumb2.png", 0.75f * m, first);

  // A tab tapped between an item's placement and its bake: the placed item is baked.
  tapTab("toppingsTab");
  tapNode(scene()->picker().thumbnail(1, 4));
  ASSERT_EQ(scene()->selectedItem(), 4);
  h().tap(bodyPoint(3));
  const Vec2 fourth = scene()->dropPoint();
  tapTab("fruitsTab");
  h().wait(0.3);
  image = picture();
  ASSERT_TRUE(image);
  expectHolds(*image, "corndog_screen4_topping_thumb4.png", 0.75f * m, fourth);
  EXPECT_EQ(scene()->garnishCount(), 4);

  // A tap off the body places nothing and leaves the file as it is.
  const auto bytes = pictureBytes();
  h().tap(dog(300, 300));
  h().wait(0.3);
  EXPECT_EQ(pictureBytes(), bytes);
  EXPECT_EQ(scene()->garnishCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, CornDogGarnishScene, ::testing::ValuesIn(kScreens), screenName);

// ---- the bottles ----------------------------------------------------------------------------------

struct BottleDrag {
  const char* name;
  int bottle;
  bool nozzleOver;  // the finger puts the nozzle on the sauce target, else the bottle's body
  bool pours;
};
void PrintTo(const BottleDrag& c, std::ostream* out) { *out << c.name; }

class CornDogBottleDrags : public GarnishPlay, public ::testing::WithParamInterface<BottleDrag> {
 protected:
  void SetUp() override {
    start(Size(1024, 768));
    openLevelThrough();
  }
};

TEST_P(CornDogBottleDrags, ABottlePoursOnlyWhenItsNozzleMeetsTheCornDog) {
  const BottleDrag& c = GetParam();
  const Vec2 home = bottle(c.bottle)->getPosition();
  h().sounds();
  dragBottle(c.bottle, c.nozzleOver ? nozzleOnDog() : design(512, 600));
  const std::vector<std::string> sounds = effectsPlayed(h().sounds());
  EXPECT_EQ(count(sounds, "tool_pick_up.mp3"), 2) << "twice at the pick";
  EXPECT_EQ(scene()->sauceCount(), c.pours ? 1 : 0);
  if (c.pours) {
    h().wait(5.1);
    EXPECT_EQ(bottle(c.bottle)->getTag(), 10);
    EXPECT_FLOAT_EQ(scene()->sauceBar(c.bottle)->getPercentage(), 100);
    for (int k = 1; k <= 3; ++k) {
      if (k != c.bottle) {
        EXPECT_FLOAT_EQ(scene()->sauceBar(k)->getPercentage(), 0);
      }
    }
    // A poured bottle is not taken again.
    h().down(middleOf(bottle(c.bottle)));
    EXPECT_EQ(frame()->pickedTool(), -1);
    h().up(middleOf(bottle(c.bottle)));
  } else {
    EXPECT_EQ(count(sounds, "tool_back_to_place.mp3"), 1);
    ASSERT_TRUE(waitForTouch(1));
    expectNear(bottle(c.bottle)->getPosition(), home, "back home");
    EXPECT_FLOAT_EQ(bottle(c.bottle)->getRotation(), 0);
    EXPECT_NE(bottle(c.bottle)->getTag(), 10);
  }
  EXPECT_TRUE(hand()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Sauces, CornDogBottleDrags,
    ::testing::Values(BottleDrag{"FirstBottleNozzleOnTheDog", 1, true, true},
                      BottleDrag{"ThirdBottleNozzleOnTheDog", 3, true, true},
                      BottleDrag{"FirstBottleOnlyItsBodyOverTheDog", 1, false, false},
                      BottleDrag{"SecondBottleOnlyItsBodyOverTheDog", 2, false, false}),
    [](const ::testing::TestParamInfo<BottleDrag>& info) { return info.param.name; });

// ---- the locks ------------------------------------------------------------------------------------

class CornDogGarnishLocks : public GarnishPlay {
 protected:
  void SetUp() override {
    // Topping 62 unlocked in the moulds scene, fruit 68 on an earlier visit.
    start(Size(1024, 768), [this] {
      h().settings().setBool(SettingKeys::V4VC_PlayVideo(62), true);
      h().settings().setBool(SettingKeys::V4VC_PlayVideo(68), true);
    });
  }
};

TEST_F(CornDogGarnishLocks, BothFamiliesOfferTheirVideosAndAnItemUnlockedElsewhereShowsNoLock) {
  const carts::VideoItemPicker& picker = scene()->picker();
  EXPECT_FALSE(picker.lockOf(62)->isVisible());
  EXPECT_TRUE(picker.lockOf(63)->isVisible());
  EXPECT_FALSE(picker.lockOf(68)->isVisible());
  EXPECT_TRUE(picker.lockOf(67)->isVisible());
  h().frames(2);
  EXPECT_FALSE(frame()->isTouchOn()) << "the recipe note holds touch";
  openTheGarnish();

  tapTab("fruitsTab");
  for (int k : {1, 5, 7}) {
    SCOPED_TRACE("fruit " + std::to_string(k));
    tapThumbnail(picker, 2, k);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), kPopupVideoOffer);
    EXPECT_EQ(requestVideoItemIndex, 66 + (k + 1) / 2);
    EXPECT_EQ(scene()->selectedItem(), 2);
    h().wait(0.6);
    tapNode(popupButton(popup(), kOfferClose));
    ASSERT_TRUE(waitForTouch(1));
  }
  tapThumbnail(picker, 2, 3);  // unlocked before
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(scene()->selectedItem(), 3);
  tapThumbnail(picker, 2, 1);
  hostFinishesVideo();
  h().frames(1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(picker.lockOf(67)->isVisible());
  tapThumbnail(picker, 2, 1);
  EXPECT_EQ(scene()->selectedItem(), 1);

  tapTab("toppingsTab");
  EXPECT_EQ(scene()->selectedItem(), 2) << "a tab tap chooses item 2";
  tapThumbnail(picker, 1, 1);
  EXPECT_EQ(popup(), nullptr) << "topping 1 was unlocked in the moulds scene";
  EXPECT_EQ(scene()->selectedItem(), 1);
  tapThumbnail(picker, 1, 3);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(requestVideoItemIndex, 63);
}

}  // namespace
