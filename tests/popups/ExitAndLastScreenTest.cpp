// The exit popup (home screen and scene forms) and the last screen of a cart, played.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "platform/config/Config.h"
#include "platform/core/SceneRunner.h"
#include "platform/store/SettingsStore.h"
#include "popups/PopupCodes.h"
#include "tests/popups/PopupTestSupport.h"

using namespace platform;
using namespace popup_test;

namespace {

// Plays the exit popup in its two forms and the last screen of a cart, tapping buttons at the card
// positions below. indexScene selects the form: 0 gives the home screen's quit question and 1 the
// form shown inside a scene. The tests follow each button from the tap to its effect: a close
// signal after a short delay, the end of the application, a switch to the cart selection screen or
// a request for the store page. AlertIndexEx holds the code of the open popup and drops to 0 once
// a button has settled it.
const Vec2 kYes(137, 68), kNo(297, 68);                          // home screen form
const Vec2 kStay(406, 271), kLeave(119, 85), kRateUs(309, 85);   // scene form
const Vec2 kHome(294, 120), kRate(474, 120);                     // last screen

class HomeExit : public PopupFixture {
 protected:
  void SetUp() override {
    // Starts its own run in place of PopupFixture::SetUp, because the opener has to be the home
    // screen here.
    startRun(Size(1024, 768), /*homeScreen=*/true);
    indexScene = 0;
  }
  // The cast holds only because SetUp asked for a home screen as the opener.
  HomeStandIn* home() const { return static_cast<HomeStandIn*>(opener()); }
  void openAfterIntro() {
    h().wait(HomeStandIn::kIntroSeconds + 0.1);
    // Drops the calls recorded during the intro, so later checks see only what follows.
    h().hostCalls();
    h().pressBack();
    ASSERT_NE(popup(), nullptr);
    h().wait(1);  // the card's pulse
  }
};

TEST_F(HomeExit, BackKeyOpensTheQuitQuestionOnlyAfterTheIntro) {
  h().wait(5);
  h().pressBack();
  EXPECT_EQ(popup(), nullptr) << "no back key during the intro";

  // Together with the 5 s above this ends 0.1 s after the intro. The first press must not have
  // been remembered.
  h().wait(HomeStandIn::kIntroSeconds - 5 + 0.1);
  h().pressBack();
  RingAlertExtra* exit = popup();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->getLocalZOrder(), 101);
  EXPECT_EQ(AlertIndexEx, kPopupExit);
  EXPECT_EQ(matching(h().hostCalls(), "isAvailAd").size(), 1u);
  EXPECT_NE(findPicture(exit, "Alert_Exit2_text_1.png"), nullptr) << "the quit question";
  EXPECT_NE(findPicture(exit, "BT_Yes.png"), nullptr);
  // This button belongs to the scene form and must not appear here.
  EXPECT_EQ(findPicture(exit, "BT_Exit_No_now1.png"), nullptr);
}

TEST_F(HomeExit, NoSendsTheCloseSignalAQuarterSecondLater) {
  openAfterIntro();
  h().tap(onCard(kNo, kExitCard));
  // The code is cleared at the tap itself, while the card stays visible for another quarter of a
  // second.
  EXPECT_EQ(AlertIndexEx, 0);
  h().wait(0.2);
  EXPECT_NE(popup(), nullptr) << "still shown 0.2 s after the tap";
  EXPECT_EQ(home()->closeSignals, 0);
  h().wait(0.1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(home()->closeSignals, 1);
  EXPECT_EQ(RingIndex, 0) << "the home screen took the signal back";
  EXPECT_TRUE(home()->isTouchOn());
  EXPECT_FALSE(h().ended());

  // The back key works again.
  h().pressBack();
  EXPECT_NE(popup(), nullptr);
}

TEST_F(HomeExit, NoActsOnceHoweverOftenItIsTapped) {
  openAfterIntro();
  h().tap(onCard(kNo, kExitCard));
  // Falls within the quarter second before the card goes, when a second tap could still reach the
  // button.
  h().tap(onCard(kNo, kExitCard));
  h().wait(1);
  EXPECT_EQ(home()->closeSignals, 1);
  EXPECT_EQ(matching(h().sounds(), "playSound.mp3").size(), 1u);
}

TEST_F(HomeExit, YesEndsTheApplicationWithoutACloseSignal) {
  openAfterIntro();
  // Empties the sound log so that the two entries counted below come from the tap alone.
  h().sounds();
  h().tap(onCard(kYes, kExitCard));
  EXPECT_TRUE(h().ended());
  EXPECT_EQ(AlertIndexEx, 0);
  EXPECT_EQ(RingIndex, 0);
  auto sounds = h().sounds();
  ASSERT_EQ(sounds.size(), 2u);
  // The order matters: stopping all effects after starting the click would silence the click.
  EXPECT_NE(sounds[0].find("effects-stop-all"), std::string::npos);
  EXPECT_NE(sounds[1].find("effect-play playSound.mp3"), std::string::npos);
}

TEST_F(HomeExit, ATapBesideTheButtonsDoesNothing) {
  openAfterIntro();
  // Halfway between Yes at x = 137 and No at x = 297, and well above both.
  h().tap(onCard({217, 200}, kExitCard));
  h().wait(1);
  EXPECT_NE(popup(), nullptr);
  EXPECT_FALSE(h().ended());
  EXPECT_EQ(AlertIndexEx, kPopupExit);
}

class SceneExit : public PopupFixture {
 protected:
  void open() {
    // Has to be set before open(), as it decides which form is built.
    indexScene = 1;
    opener()->open(kPopupExit);
    h().wait(1);
    h().sounds();
  }
};

TEST_F(SceneExit, ShowsTheSceneFormWithItsThreeButtons) {
  SelectedLanguage = 4;
  open();
  EXPECT_NE(findPicture(popup(), "Alert_Exit_text_4.png"), nullptr);
  EXPECT_NE(findPicture(popup(), "BT_Exit_No_now4.png"), nullptr);
  EXPECT_NE(findPicture(popup(), "BT_Exit_Rateus_4.png"), nullptr);
  EXPECT_EQ(findPicture(popup(), "BT_Yes.png"), nullptr);
  EXPECT_EQ(findPicture(popup(), "Alert_Exit2_text_4.png"), nullptr);
}

TEST_F(SceneExit, StayClosesAQuarterSecondLater) {
  open();
  h().tap(onCard(kStay, kExitCard));
  EXPECT_EQ(AlertIndexEx, 0);
  h().wait(0.2);
  EXPECT_NE(popup(), nullptr);
  h().wait(0.1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(opener()->closeSignals, 1);
  EXPECT_TRUE(opener()->isTouchOn());
}

TEST_F(SceneExit, StayInTheDonutShopClosesOnTheTapFrame) {
  isDonutFood = true;
  open();
  // Press and release are sent separately to show that the popup is gone on the press already,
  // without the usual quarter second.
  h().down(onCard(kStay, kExitCard));
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(AlertIndexEx, 0);
  h().up(onCard(kStay, kExitCard));
  EXPECT_EQ(opener()->closeSignals, 1);
}

TEST_F(SceneExit, LeaveOpensTheCartSelectionScreenAtOnce) {
  open();
  // Holds the popup beyond the scene switch, so its last position can still be read.
  RefPtr<RingAlertExtra> exit(popup());
  h().tap(onCard(kLeave, kExitCard));
  EXPECT_EQ(h().sceneName(), "LevelSelect");
  EXPECT_FALSE(SceneRunner::instance().isFading()) << "no transition";
  EXPECT_EQ(exit->getPosition(), Vec2(50000, 50000)) << "out of sight before the switch";
  EXPECT_EQ(AlertIndexEx, 0);
  auto sounds = h().sounds();
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_NE(sounds[0].find("effects-stop-all"), std::string::npos);
  EXPECT_NE(sounds[1].find("playSound.mp3"), std::string::npos);
}

TEST_F(SceneExit, RateOpensTheStorePageAndThePopupStays) {
  // The address is set before the popup opens and has to reach the host unchanged, in quotes.
  config().set(config_keys::kAppStorePage, "https://store.example/foodcarts");
  open();
  h().tap(onCard(kRateUs, kExitCard));
  h().tap(onCard(kRateUs, kExitCard));
  auto calls = matching(h().hostCalls(), "showMoreApps");
  // Both taps count: the button is not locked after the first, and the popup stays open with its
  // code still set.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "host-call showMoreApps \"https://store.example/foodcarts\"");
  h().wait(1);
  EXPECT_NE(popup(), nullptr);
  EXPECT_FALSE(opener()->isTouchOn()) << "the scene's touch stays off";
  EXPECT_EQ(AlertIndexEx, kPopupExit);
}

class LastScreen : public PopupFixture {
 protected:
  void open() {
    SelectedLanguage = 3;
    opener()->open(kPopupLastScreen);
  }
};

TEST_F(LastScreen, RecordsTheVisitPlaysTheMusicAndAsksForAnInterstitialAfterItsOpening) {
  open();
  // One frame has to run before the recorded visit and the music are checked.
  h().frames(1);
  EXPECT_EQ(h().settings().getInt("youLeftAt"), 1);
  EXPECT_EQ(matching(h().sounds(), "effect-play win_contest_music.mp3 0").size(), 1u);
  EXPECT_NE(findPicture(popup(), "Alert_Last_Screen_Text_3.png"), nullptr);
  // The request has to fall between about 1.47 s and 1.57 s after opening.
  h().wait(1.45);
  EXPECT_TRUE(matching(h().hostCalls(), "loadChartboost").empty());
  h().wait(0.1);
  EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 1u);
}

TEST_F(LastScreen, HomeWaitsForItsButtonThenLeavesToTheCartSelectionScreen) {
  open();
  h().wait(0.5);
  h().tap(onCard(kHome, kLanguageCard));
  // A tap that had counted would have left the scene 1.35 s later, so this wait would show it.
  h().wait(1.5);
  EXPECT_EQ(h().sceneName(), "OpenerStandIn") << "Home is not there during the first 1.1 s";

  h().wait(1);
  h().tap(onCard(kHome, kLanguageCard));
  h().wait(1.3);
  EXPECT_EQ(h().sceneName(), "OpenerStandIn");
  h().wait(0.1);
  EXPECT_EQ(h().sceneName(), "LevelSelect") << "1.35 s after the tap";
  EXPECT_EQ(RingIndex, 0) << "the last screen sends no close signal";
}

TEST_F(LastScreen, HomeTappedDuringTheCardsOpeningKeepsTouchOff) {
  open();
  // Home accepts taps from 1.1 s on, but the card's own opening is still running at 1.25 s.
  h().wait(1.25);
  h().tap(onCard(kHome, kLanguageCard));
  h().wait(0.4);  // the card's opening ends meanwhile
  // The end of the opening must not switch touch back on once Home has been tapped.
  EXPECT_FALSE(popup()->isTouchEnabled());
  // 0.4 + 1.1 = 1.5 s after the tap, past the 1.35 s that leaving takes.
  h().wait(1.1);
  EXPECT_EQ(h().sceneName(), "LevelSelect");
}

TEST_F(LastScreen, RateWaitsForItsIntroAndOpensTheStorePage) {
  config().set(config_keys::kAppStorePage, "https://store.example/foodcarts");
  open();
  h().wait(2.0);
  h().tap(onCard(kRate, kLanguageCard));
  // Long enough for a delayed request to show up, and for Rate to finish its intro before the next
  // tap.
  h().wait(1);
  EXPECT_TRUE(matching(h().hostCalls(), "showMoreApps").empty()) << "Rate still runs its intro";

  h().tap(onCard(kRate, kLanguageCard));
  h().tap(onCard(kRate, kLanguageCard));  // during the pulse: ignored
  h().wait(1);
  auto calls = matching(h().hostCalls(), "showMoreApps");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "host-call showMoreApps \"https://store.example/foodcarts\"");
  EXPECT_NE(popup(), nullptr) << "the last screen stays";
}

}  // namespace
