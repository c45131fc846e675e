// The corn dog finale, played through its switch: the dish of the sauce dip lowered by 100
// with the chosen stick and sauce, the sound setting applied as it opens and no back key,
// the bite boxes of the turned coatings and the bottle against taps just inside and outside
// them and on the plate's rim, nine bites to the cheer and Next to the last screen, and the
// eat mode's turn for the same customer. At 1024 x 768 and at 1280 x 720.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/corn_dog/CornDog_Level7.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/corn_dog/CornDogPlay.h"

using namespace platform;
using namespace cart_test;
using namespace corndog_test;

namespace {

class CornDogFinalePlay : public CornDogFixture {
 protected:
  void start(Size screen, const std::function<void()>& beforeSwitch = {}) {
    openThrough(kCornDogCart, &ScreenManager::onCornDog_Level7, "CornDog_Level7", &CornDog_Level7::createScene,
                screen, {}, beforeSwitch);
  }
  CornDog_Level7* finale() const { return dynamic_cast<CornDog_Level7*>(frame()); }
  // The serve button tapped on the eat-or-serve popup, and the customer at the table.
  void serve(int eatOrServe = 2) {
    h().wait(0.6);
    tapNode(popup()->serveButton());
    index_Eat_Serve = eatOrServe;  // the popup's answer, before its close signal
    h().wait(2.25 + 1.5 + 0.1);
    ASSERT_TRUE(frame()->isTouchOn());
  }
  Rect box(const char* name) const { return carts::worldBox(node(name)); }
  bool inAnyBox(Vec2 point) const {
    for (const char* name : {"coating1", "coating2", "tableBottle"}) {
      if (box(name).containsPoint(point)) return true;
    }
    return false;
  }
};

class CornDogFinale : public CornDogFinalePlay, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    start(GetParam(), [] {
      CornDog_StickIndex = 5;
      CornDog_SauceIndex = 9;
    });
  }
};

TEST_P(CornDogFinale, TheDishOfTheSauceDipStands100LowerWithTheChosenStickAndSauce) {
  EXPECT_EQ(LevelNumber, 7);
  EXPECT_TRUE(AdManage);
  EXPECT_EQ(houseBanners(), 1);
  EXPECT_EQ(node<Sprite>("tableSauce")->getPictureName(), "corndog_screen5_souce9.png");
  for (const char* coating : {"coating1", "coating2"}) {
    auto* stick = dynamic_cast<Sprite*>(node(coating)->getChildren().front());
    EXPECT_EQ(stick->getPictureName(), "screen3_stick_FlipX5.png");
  }
  expectNear(node("plate")->getPosition(), work(512, 185), "plate");
  expectNear(node("tableBottle")->getPosition(), work(589, 243), "table bottle");
  expectNear(node("coating1")->getPosition(), work(462, 211), "coating 1");
  expectNear(node("coating2")->getPosition(), work(455, 166), "coating 2");
  expectNear(node("picture1")->getPosition(), design(516, 196), "picture 1");
  expectNear(node("picture2")->getPosition(), design(509, 151), "picture 2");
  EXPECT_EQ(node<Sprite>("picture1")->getTexture(), node<Sprite>("picture2")->getTexture());
  EXPECT_EQ(node("plate")->getLocalZOrder(), 3);
  h().pressBack();
  EXPECT_EQ(popup()->builtCode(), kPopupEatOrServe) << "the back key opens nothing";
}

// A tap and whether it bites: just inside and just outside the left end of coating 1's box,
// on coating 2 and the bottle, and on the plate's rim outside the three boxes.
struct CornDogBiteTap {
  const char* name;
  const char* node;  // the box the tap is placed by
  float dx;          // from the box's left edge, in pixels, at its middle height
  bool bites;
};
void PrintTo(const CornDogBiteTap& c, std::ostream* out) { *out << c.name; }

class CornDogBiteTaps : public CornDogFinalePlay, public ::testing::WithParamInterface<CornDogBiteTap> {
 protected:
  void SetUp() override {
    start(Size(1280, 720));
    serve();
  }
};

TEST_P(CornDogBiteTaps, OnlyATapInsideACoatingOrTheBottleAsTheyStandBites) {
  const CornDogBiteTap& c = GetParam();
  const Rect around = box(c.node);
  const Vec2 tap(around.minX() + c.dx, around.midY());
  if (!c.bites) {
    ASSERT_FALSE(inAnyBox(tap)) << "the tap lies outside every box";
  }
  const int before = finale()->biteCount();
  h().tap(tap);
  EXPECT_EQ(finale()->biteCount(), before + (c.bites ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Finale, CornDogBiteTaps,
    ::testing::Values(CornDogBiteTap{"JustInsideTheFirstCoatingsLeftEnd", "coating1", 2, true},
                      CornDogBiteTap{"JustOutsideTheFirstCoatingsLeftEnd", "coating1", -3, false},
                      CornDogBiteTap{"TheSecondCoating", "coating2", 20, true},
                      CornDogBiteTap{"TheTableBottle", "tableBottle", 5, true},
                      CornDogBiteTap{"ThePlatesRightRim", "plate", 340, false}),
    [](const ::testing::TestParamInfo<CornDogBiteTap>& info) { return info.param.name; });

// The far end of the upper corn dog, along its length as it lies turned 80° anticlockwise,
// found from the coating's place, turn and scale alone: it lies outside the box the picture
// would have unturned, and outside the lower corn dog's, and it bites.
TEST_F(CornDogFinalePlay, TheFarEndOfATurnedCoatingBites) {
  start(Size(1024, 768));
  serve();
  const Node* coating = node("coating1");
  const float half = 0.45f * coating->getContentSize().height * coating->getScaleY();
  const float turn = -coating->getRotation() * 3.14159265f / 180;  // anticlockwise, in radians
  const Vec2 centre = finale()->convertToWorldSpace(coating->getPosition());
  const Vec2 end = centre + Vec2(-std::sin(turn), std::cos(turn)) * half;
  const float unturnedHalfWidth = coating->getContentSize().width * coating->getScaleX() / 2;
  ASSERT_GT(std::abs(end.x - centre.x), unturnedHalfWidth) << "outside the unturned picture";
  ASSERT_FALSE(box("coating2").containsPoint(end));
  h().tap(end);
  EXPECT_EQ(finale()->biteCount(), 1);
}

TEST_F(CornDogFinalePlay, AnUndecodableDishPictureShowsAStandInAndTheMealEndsAsUsual) {
  start(Size(1280, 720), [] {
    ASSERT_TRUE(writeFileAtomically(*writablePath("bakedDogGarnished.png"), std::string_view("not a picture")));
  });
  Texture* picture = node<Sprite>("picture1")->getTexture();
  EXPECT_EQ(picture, node<Sprite>("picture2")->getTexture());
  EXPECT_EQ(picture->contentSize(), Size(1280, 720)) << "a stand-in of the screen's size";
  serve();
  const Rect coating = box("coating2");
  for (int k = 0; k < 9; ++k) h().tap(Vec2(coating.minX() + coating.size.width * (0.1f + 0.1f * float(k)), coating.midY()));
  EXPECT_EQ(finale()->biteCount(), 9);
  h().wait(4.3);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
}

TEST_P(CornDogFinale, NineBitesEndTheMealAndNextOpensTheLastScreen) {
  serve();
  const int customer = indexCharachter;
  const Rect coating = box("coating1"), bottle = box("tableBottle");
  for (int k = 0; k < 9; ++k) {
    const Vec2 at = k < 6 ? Vec2(coating.minX() + coating.size.width * (0.15f + 0.13f * float(k)), coating.midY())
                          : Vec2(bottle.midX(), bottle.minY() + bottle.size.height * (0.25f + 0.25f * float(k - 6)));
    h().tap(at);
  }
  EXPECT_EQ(finale()->biteCount(), 9);
  const double ninth = now();
  waitUntil(ninth + 4.2);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  waitUntil(ninth + 4.3);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  waitUntil(ninth + 5.3);  // touch comes back with the eat/serve button
  ASSERT_TRUE(frame()->isTouchOn());
  // On the lower coating, clear of the eat/serve button that now bobs over the dish.
  const Rect lower = box("coating2");
  const Vec2 onCoating(lower.midX(), lower.minY() + 3);
  ASSERT_FALSE(carts::worldBox(finale()->eatServeButton()).containsPoint(onCoating));
  h().tap(onCoating);
  EXPECT_EQ(finale()->biteCount(), 9) << "no bites once Next shows";
  tapNode(frame()->nextButton());
  h().wait(0.5);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupLastScreen);
  EXPECT_EQ(indexCharachter, customer % 4 + 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, CornDogFinale, ::testing::ValuesIn(kScreens), screenName);

TEST_F(CornDogFinalePlay, WithTheSoundOffTheMusicStaysPausedAndTheSoundButtonShowsMute) {
  start(Size(1024, 768), [this] { h().settings().setBool(SettingKeys::isSound, false); });
  EXPECT_EQ(frame()->soundButton()->getNormalImage()->getPictureName(), "BT_Mute.png");
  EXPECT_FALSE(matching(h().sounds(), "music-pause").empty());
  EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
}

TEST_F(CornDogFinalePlay, InEatModeTheEatServeButtonGivesTheSameCustomerTheWholeDishAgain) {
  start(Size(1024, 768));
  serve(1);
  const int customer = indexCharachter;
  const Rect coating = box("coating2");
  for (int k = 0; k < 9; ++k) h().tap(Vec2(coating.minX() + coating.size.width * (0.1f + 0.1f * float(k)), coating.midY()));
  h().wait(5.3);
  ASSERT_TRUE(finale()->eatServeButton()->isVisible());
  tapNode(finale()->eatServeButton());
  h().wait(2);
  EXPECT_EQ(finale()->biteCount(), 0);
  EXPECT_EQ(indexCharachter, customer) << "the same customer";
  EXPECT_TRUE(frame()->isTouchOn());
  h().tap(Vec2(coating.midX(), coating.midY()));
  EXPECT_EQ(finale()->biteCount(), 1) << "the dish whole again";
}

}  // namespace
