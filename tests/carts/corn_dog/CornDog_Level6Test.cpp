// The corn dog sauce dip, played through its switch as a player would: no recipe note, the
// sauce picker brought in at once with the back key idle until it rests, the locked and free
// sauces, the thrown bottle and the table bottle, the completion at the first sauce, Next's
// exit running once and the finale 1.4 s after the tap; the two corn dogs under the dish
// picture, or a transparent stand-in when there is none. At 1024 x 768 and at 1280 x 720.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/corn_dog/CornDog_Level6.h"
#include "platform/core/SceneRunner.h"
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
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using namespace cart_test;
using namespace corndog_test;

namespace {

// Seconds from the making of the scene until the picker rests and touch comes on. The first test
// takes the fade off this to probe just before and just after that moment. The other tests wait
// the whole of it and 0.05 s more, so they have the fade's length in hand.
constexpr double kPickerRests = 1.25;

// Has no SetUp of its own, since settings, globals and the dish picture must be in place before
// the switch makes the scene. Each test or subclass therefore calls start() itself, with its own
// preparation.
class CornDogSauceDipPlay : public CornDogFixture {
 protected:
  // Runs beforeSwitch ahead of the call to the switch. CornDog_Level7 is named as the scene that
  // Next leads to, so its opening shows up in landings().
  void start(Size screen, const std::function<void()>& beforeSwitch = {}) {
    openThrough(kCornDogCart, &ScreenManager::onCornDog_Level6, "CornDog_Level6", &CornDog_Level6::createScene,
                screen, {"CornDog_Level7"}, beforeSwitch);
  }
  CornDog_Level6* scene() const { return dynamic_cast<CornDog_Level6*>(frame()); }
  void tapSauce(int k) { tapThumbnail(scene()->picker(), 1, k); }
  // Tells which sauce stands on the table by the name of its picture. It can be read while the
  // bottle is still hidden, but the node has to exist, as the pointer is used unchecked.
  std::string tableSauce() const { return node<Sprite>("tableSauce")->getPictureName(); }
  // The spelling "souce" belongs to the picture's name and is compared letter for letter: sauce 4
  // gives "corndog_screen5_souce4.png".
  static std::string saucePicture(int k) { return "corndog_screen5_souce" + std::to_string(k) + ".png"; }

  // As a member it is in place before SetUp runs and stays until the fixture is destroyed, so it
  // spans the whole test.
  HostEntryPointsInstalled entryPoints_;
};

class CornDogSauceDip : public CornDogSauceDipPlay, public ::testing::WithParamInterface<Size> {
 protected:
  // The stick is chosen before the scene is made, because the coatings take their stick pictures
  // from it: 11 leads to "screen3_stick_FlipX11.png" below.
  void SetUp() override { start(GetParam(), [] { CornDog_StickIndex = 11; }); }
};

// Checks each timed step from both sides where it can: Next is absent at 1.45 s and present at
// 1.55 s after the tap, and the finale is absent at 1.35 s and open at 1.45 s after the press. A
// change of a delay in the scene by more than 0.05 s needs these bounds moved too.
TEST_P(CornDogSauceDip, TheFirstSauceBringsNextAndTheFinaleOpens1Point4SAfterItsTap) {
  EXPECT_TRUE(h().settings().getBool(SettingKeys::isCornDogPlayed));
  EXPECT_EQ(LevelNumber, 6);
  EXPECT_FALSE(AdManage);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_TRUE(matching(calls, "loadAdmob").empty());
  EXPECT_TRUE(matching(calls, "loadChartboost").empty());
  EXPECT_EQ(popup(), nullptr) << "no recipe note";
  EXPECT_EQ(frame()->notesButton(), nullptr) << "no Notes button";
  EXPECT_EQ(frame()->notesBoard(), nullptr);
  for (const char* coating : {"coating1", "coating2"}) {
    // Relies on child order: the stick must stay the coating's first child, or another node's
    // picture is compared here.
    auto* stick = dynamic_cast<Sprite*>(node(coating)->getChildren().front());
    EXPECT_EQ(stick->getPictureName(), "screen3_stick_FlipX11.png");
    EXPECT_FLOAT_EQ(node(coating)->getRotation(), -80);
  }
  EXPECT_FALSE(node("tableBottle")->isVisible());

  // The scene was made as the switch's 0.3 s fade began.
  waitSinceOpening(kPickerRests - kFadeSeconds - 0.1);
  h().pressBack();
  EXPECT_EQ(popup(), nullptr) << "the back key is idle while the picker comes in";
  // Counted from the opening, not from the back key press: 1.25 - 0.3 + 0.05 = 1.0 s, against 0.85
  // s for the press above.
  waitSinceOpening(kPickerRests - kFadeSeconds + 0.05);
  ASSERT_TRUE(frame()->isTouchOn());
  expectNear(scene()->picker().panel()->getPosition(), design(925, 384), "the picker rests");
  expectCartSideMenu();
  tapNode(frame()->menuButton());  // the side menu closed again
  h().wait(0.3);

  tapSauce(4);
  // The later waits aim at fixed moments after this one, so frames used up by the checks between
  // them do not add up and shift the narrow bounds.
  const double tapped = now();
  EXPECT_EQ(CornDog_SauceIndex, 4) << "at once";
  EXPECT_FALSE(frame()->isTouchOn()) << "while the bottle flies";
  EXPECT_TRUE(AdManage);
  // The flight takes 0.5 s, so at 0.55 s the bottle has just landed, while Next is still almost a
  // second away.
  waitUntil(tapped + 0.55);
  EXPECT_TRUE(node("tableBottle")->isVisible());
  EXPECT_EQ(tableSauce(), saucePicture(4));
  EXPECT_TRUE(frame()->isTouchOn());
  waitUntil(tapped + 1.45);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  waitUntil(tapped + 1.55);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  EXPECT_EQ(houseBanners(), 1);

  tapNode(frame()->nextButton());
  const double pressed = now();
  waitUntil(pressed + 0.45);
  EXPECT_FALSE(AdManage);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  EXPECT_EQ(houseBanners(), 1);
  // Called directly because the button is already hidden and cannot be tapped twice.
  scene()->Next_Wait(1);  // a second exit finds the guard set
  waitUntil(pressed + 1.35);
  EXPECT_TRUE(landings().empty());
  waitUntil(pressed + 1.45);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "CornDog_Level7");
  EXPECT_EQ(landings()[0].levelNumber, 7);
  // An unguarded second exit, begun 0.45 s after the press, would land at about 1.85 s. This wait
  // runs to about 3.45 s, so a second landing would be counted.
  h().wait(2);
  EXPECT_EQ(landings().size(), 1u);
}

TEST_P(CornDogSauceDip, WithoutADishPictureBothCornDogsShowATransparentStandInOfTheScreensSize) {
  auto* first = node<Sprite>("picture1");
  auto* second = node<Sprite>("picture2");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getTexture(), second->getTexture()) << "one texture";
  EXPECT_EQ(first->getContentSize(), GetParam());
  EXPECT_FLOAT_EQ(first->getScale(), 0.55f);
  EXPECT_FLOAT_EQ(first->getRotation(), -80);
  expectNear(first->getPosition(), design(516, 296), "picture 1");
  expectNear(second->getPosition(), design(509, 251), "picture 2");
}

INSTANTIATE_TEST_SUITE_P(Screens, CornDogSauceDip, ::testing::ValuesIn(kScreens), screenName);

// ---- the dish picture ---------------------------------------------------------------------------

// What the garnish scene left in the writable directory, and what both corn dogs show of it:
// the picture itself, or a transparent stand-in of the screen's size; the sauce dip plays to
// its Next all the same.
struct CornDogDishFile {
  const char* name;
  const char* bytes;  // written as "bakedDogGarnished.png"; null: a real picture; "": none
  bool decodes;
};
// Found by googletest through the namespace of its argument, so it must stay beside the struct. It
// makes a failure print the case's name instead of the raw fields.
void PrintTo(const CornDogDishFile& c, std::ostream* out) { *out << c.name; }

// Without a SetUp, as the test body has to write the file inside start(), between the preparation
// of the run and the making of the scene.
class CornDogSauceDipDish : public CornDogSauceDipPlay, public ::testing::WithParamInterface<CornDogDishFile> {};

TEST_P(CornDogSauceDipDish, BothCornDogsShowOneTextureOfThePictureOrAStandInAndTheDipCompletes) {
  const CornDogDishFile& c = GetParam();
  // A failed ASSERT in this callback returns from the callback only, and the test then goes on to
  // the checks below.
  start(Size(1024, 768), [&c] {
    const std::string path = *writablePath("bakedDogGarnished.png");
    if (c.bytes == nullptr) {
      Image picture(1024, 768);
      picture.setPixel(10, 10, Color4B{0, 200, 0, 255});
      ASSERT_TRUE(picture.saveToFile(path, ImageFormat::PNG));
    } else if (*c.bytes != '\0') {
      ASSERT_TRUE(writeFileAtomically(path, std::string_view(c.bytes)));
    }
  });
  auto* first = node<Sprite>("picture1");
  ASSERT_NE(first, nullptr);
  Texture* texture = first->getTexture();
  EXPECT_EQ(texture, node<Sprite>("picture2")->getTexture()) << "one texture";
  EXPECT_FALSE(texture->isPlaceholder());
  EXPECT_EQ(texture->pixelWidth(), 1024);
  EXPECT_EQ(texture->pixelHeight(), 768);
  EXPECT_EQ(texture->toImage().pixel(10, 10).a, c.decodes ? 255 : 0);

  waitSinceOpening(kPickerRests + 0.05);
  // Sauce 2 is free, so no video offer comes between the tap and the completion 1.5 s later.
  tapSauce(2);
  h().wait(1.6);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
}

// The last case starts with the PNG signature followed by plain text, so looking at the signature
// alone would accept it and only decoding turns it down.
INSTANTIATE_TEST_SUITE_P(Dip, CornDogSauceDipDish,
                         ::testing::Values(CornDogDishFile{"APicture", nullptr, true},
                                           CornDogDishFile{"NoPicture", "", false},
                                           CornDogDishFile{"AnUndecodableFile", "\x89PNG\r\n\x1a\n not a picture", false}),
                         [](const ::testing::TestParamInfo<CornDogDishFile>& info) { return info.param.name; });

// Goes round start() because it must look at the setting before and straight after the switch. No
// frame is run between the call and the last check, so the mark has to be written within the call
// itself.
TEST_F(CornDogSauceDipPlay, TheCartIsMarkedPlayedAsTheSceneIsMade) {
  startRun([] { return Scene::createWithLayer(test_support::StandInLayer::create("Before")); }, Size(1024, 768),
           {"CornDog_Level7"});
  // startRun was given only CornDog_Level7, so the scene under test has to be registered before
  // the switch asks for it by name.
  registerScene("CornDog_Level6", &CornDog_Level6::createScene);
  ASSERT_FALSE(h().settings().getBool(SettingKeys::isCornDogPlayed));
  ScreenManager::onCornDog_Level6();
  EXPECT_TRUE(h().settings().getBool(SettingKeys::isCornDogPlayed)) << "before the scene's first frame";
}

// A second sauce tapped just before the completion shows Next, and Next pressed while its
// bottle is still in the air: the landing leaves touch off, so nothing acts during the exit.
TEST_F(CornDogSauceDipPlay, FromThePressOfNextOnNothingActsEvenWhenABottleLandsAfterIt) {
  start(Size(1280, 720));
  waitSinceOpening(kPickerRests + 0.05);
  tapSauce(2);
  const double first = now();
  // The timeline, in seconds after the first tap: its bottle lands at 0.5, the second is thrown at
  // 1.2, the completion shows Next at 1.5, Next is pressed at about 1.55, and the second bottle
  // lands at 1.7, within the exit.
  waitUntil(first + 1.2);
  ASSERT_TRUE(frame()->isTouchOn());
  tapSauce(6);  // in the air until first + 1.7
  waitUntil(first + 1.55);
  ASSERT_TRUE(frame()->nextButton()->isVisible());
  ASSERT_TRUE(frame()->isTouchOn()) << "the completion turns touch on with a bottle in the air";
  tapNode(frame()->nextButton());
  const double pressed = now();
  waitUntil(first + 1.8);
  EXPECT_EQ(tableSauce(), saucePicture(6)) << "the bottle has landed";
  EXPECT_FALSE(frame()->isTouchOn());
  h().pressBack();
  EXPECT_EQ(popup(), nullptr) << "no exit popup during the exit";
  // Sauce 8 is free and would be applied at once if touch were on, so an index still at 6 shows
  // that the tap was ignored.
  tapSauce(8);
  EXPECT_EQ(CornDog_SauceIndex, 6);
  waitUntil(pressed + 1.45);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "CornDog_Level7");
}

// ---- the sauce taps ----------------------------------------------------------------------------

struct CornDogSauceTap {
  const char* name;
  int sauce;
  // Only meaningful for an odd sauce, since an even one has no video item to unlock.
  bool unlockedBefore;
  bool afterTheFirst;  // tapped after sauce 2 was applied and Next shown
  bool offers;
};
void PrintTo(const CornDogSauceTap& c, std::ostream* out) { *out << c.name; }

class CornDogSauceTaps : public CornDogSauceDipPlay, public ::testing::WithParamInterface<CornDogSauceTap> {};

TEST_P(CornDogSauceTaps, ALockedSauceOffersItsVideoAndAFreeOneIsThrownOntoTheTable) {
  const CornDogSauceTap& c = GetParam();
  // Odd sauces are the ones behind a video, numbered on from 71: sauce 1 is item 71, sauce 3 is
  // 72, sauce 5 is 73 and sauce 11 is 76. For an even sauce the 0 is a filler that no case uses.
  const int item = c.sauce % 2 == 1 ? 70 + (c.sauce + 1) / 2 : 0;
  start(Size(1024, 768), [&] {
    if (c.unlockedBefore) h().settings().setBool(SettingKeys::V4VC_PlayVideo(item), true);
  });
  waitSinceOpening(kPickerRests + 0.05);
  ASSERT_TRUE(frame()->isTouchOn());
  if (c.afterTheFirst) {
    tapSauce(2);
    h().wait(1.6);
    ASSERT_TRUE(frame()->nextButton()->isVisible());
  }
  // Taken after the optional first sauce, so that "unchanged" means the same in the cases with and
  // without one.
  const int before = CornDog_SauceIndex;
  const std::string bottleBefore = tableSauce();
  // Drops the sounds gathered so far. Otherwise the praise for the first sauce would be counted
  // with that of the tap under test.
  h().sounds();
  tapSauce(c.sauce);
  // Past the landing at 0.5 s, yet before a completion at 1.5 s could add anything to what is
  // checked.
  h().wait(0.6);
  const std::vector<std::string> sounds = effectsPlayed(h().sounds());
  if (c.offers) {
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), kPopupVideoOffer);
    EXPECT_EQ(requestVideoItemIndex, item);
    EXPECT_EQ(CornDog_SauceIndex, before);
    EXPECT_EQ(tableSauce(), bottleBefore);
    EXPECT_EQ(praiseCount(sounds), 0);
  } else {
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(CornDog_SauceIndex, c.sauce);
    EXPECT_EQ(tableSauce(), saucePicture(c.sauce));
    EXPECT_EQ(praiseCount(sounds), 1) << "as the bottle lands";
    EXPECT_TRUE(frame()->isTouchOn());
  }
  if (c.afterTheFirst) {
    // Brings the time to 2.6 s after the second tap, well past the 1.5 s at which a repeated
    // completion would have added a second ribbon effect to the backdrop.
    h().wait(2);
    EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 1) << "one completion";
  }
}

// Takes both ends of the list for locked and free sauces (1 and 11, 2 and 12), then an earlier
// unlock, then one free and one locked sauce after the completion.
INSTANTIATE_TEST_SUITE_P(
    Dip, CornDogSauceTaps,
    ::testing::Values(CornDogSauceTap{"ALockedSauce", 1, false, false, true},
                      CornDogSauceTap{"ALockedSauceLastButOne", 11, false, false, true},
                      CornDogSauceTap{"AFreeSauce", 2, false, false, false},
                      CornDogSauceTap{"AFreeSauceLast", 12, false, false, false},
                      CornDogSauceTap{"ASauceUnlockedOnAnEarlierVisit", 3, true, false, false},
                      CornDogSauceTap{"AFreeSauceAfterTheFirstChangesIt", 6, false, true, false},
                      CornDogSauceTap{"ALockedSauceAfterTheFirst", 5, false, true, true}),
    [](const ::testing::TestParamInfo<CornDogSauceTap>& info) { return info.param.name; });

TEST_F(CornDogSauceDipPlay, AWatchedVideoUnlocksTheSauceAndTheNextTapAppliesIt) {
  start(Size(1280, 720));
  waitSinceOpening(kPickerRests + 0.05);
  tapSauce(1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(requestVideoItemIndex, 71);
  // The index holds 2 before any sauce has been applied, so here and after the video a 2 means
  // that nothing was changed.
  EXPECT_EQ(CornDog_SauceIndex, 2);
  hostFinishesVideo();
  h().frames(1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(scene()->picker().lockOf(71)->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(CornDog_SauceIndex, 2) << "the unlock applies nothing";
  // The same tap that opened the offer now applies the sauce, as its item 71 is unlocked. The
  // index changes at once, so no wait for the landing is needed.
  tapSauce(1);
  EXPECT_EQ(CornDog_SauceIndex, 1);
}

}  // namespace
