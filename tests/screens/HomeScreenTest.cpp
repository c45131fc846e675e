// The home screen, played: the intro that takes no touch, the close signals that wait for
// it, the visits that alternate poster and interstitial, Play, more games, the buttons and
// the featured game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/config/Config.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/driver/Harness.h"
#include "platform/files/Files.h"
#include "platform/host/RecordingHost.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "screens/Splash.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/WebTestSupport.h"
#include "tests/support/ScreenTestSupport.h"

using namespace platform;
using namespace screen_test;

namespace {

// Tests start the real home screen in a fresh harness, move its clock with waits, and read the
// outcome from the screen's accessors, the globals and the harness's records of sounds and host
// calls. The level selection is replaced by a simple registered scene that remembers how it was
// created. Reading a record empties it, so many tests read it once just before the action they
// measure. The screen is looked up anew at each use, because some tests replace it.
class HomeScreen : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    registerScene("Splash", &Splash::createScene);
    registerStandIn("LevelSelect");
  }

  // The sound setting is stored before the screen starts, so the screen comes up with it. Globals
  // are not reset here: tests that loop over cases call resetGlobals() first and then set the
  // globals their case needs.
  void start(bool online = false, bool soundOn = false) {
    HeadlessOptions options;
    options.online = online;
    newHarness(options).settings().setBool(SettingKeys::isSound, soundOn);
    ASSERT_TRUE(h().start(&Splash::createScene));
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_NE(home(), nullptr);
  }
  void playIntro() {
    // The extra 0.05 s is three frames at 60 a second, which keeps the check clear of the exact
    // moment the intro ends.
    h().wait(Splash::kIntroSeconds + 0.05);
    ASSERT_TRUE(home()->isIntroFinished());
  }

  Splash* home() const { return runningScreen<Splash>(); }
  // Null while no such popup is a child of the home screen, which is how tests check that none
  // opened.
  RingAlertExtra* popup() const { return test_support::firstChildOf<RingAlertExtra>(home()); }
};

// ---- the intro ---------------------------------------------------------------------------

TEST_F(HomeScreen, TakesNoTouchNorBackKeyUntilTheIntroHasPlayed) {
  start();
  h().wait(5);
  h().tap({512, 384});
  h().pressBack();
  h().wait(8.3);  // 13.3 s: Play stands almost fully grown where a player would tap it
  ASSERT_TRUE(home()->playSprite()->isVisible());
  h().tap(onScreen(home()->playSprite()));
  h().tap(onScreen(home()->languageItem()));
  h().pressBack();
  // Runs on to 14.5 s, past the end of the intro. A tap on Play at 13.3 s that was merely
  // postponed or let through would have changed the scene by then, as Play takes one second.
  h().wait(1.2);
  EXPECT_EQ(h().sceneName(), "Splash");
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(standInCreations().empty());
  // The exit popup makes this host call when it opens, so a count of zero also rules out one that
  // opened and closed again.
  EXPECT_EQ(countOf(h().hostCalls(), "isAvailAd"), 0u);

  // At 13.5 s the intro has played: the back key now opens the exit popup.
  EXPECT_TRUE(home()->isIntroFinished());
  EXPECT_TRUE(home()->isTouchOn());
  h().pressBack();
  RingAlertExtra* exit = popup();
  ASSERT_NE(exit, nullptr);
  // The code tells which popup was built: 51 is the exit popup, while the language and social
  // buttons give 2 and 3.
  EXPECT_EQ(exit->builtCode(), 51);
  EXPECT_EQ(exit->getLocalZOrder(), 101);
  EXPECT_EQ(countOf(h().hostCalls(), "host-call isAvailAd"), 1u);
  EXPECT_FALSE(home()->isTouchOn());
}

TEST_F(HomeScreen, TheIntroEndsAtThirteenAndAHalfSeconds) {
  start();
  // The waits add up to bracket each event: 10.95 and 11.05 s around the overlay's end at 11 s,
  // then 13.45 and 13.55 s around the intro's end at 13.5 s.
  h().wait(10.95);
  EXPECT_NE(home()->overlay(), nullptr) << "the overlay covers the first 11 s";
  EXPECT_FALSE(home()->title()->isVisible());
  h().wait(0.1);
  EXPECT_EQ(home()->overlay(), nullptr);
  EXPECT_TRUE(childrenOfClass(home(), "Layer").empty()) << "the overlay layer left the screen";
  h().wait(2.4);  // 13.45 s
  EXPECT_FALSE(home()->isIntroFinished());
  EXPECT_FALSE(home()->isTouchOn());
  h().wait(0.1);
  EXPECT_TRUE(home()->isIntroFinished());
  EXPECT_TRUE(home()->isTouchOn());
  // The screen has assembled: the buttons unfolded; the title settles at 14.75 s.
  EXPECT_FLOAT_EQ(home()->soundItem()->getScaleY(), home()->minScale());
  EXPECT_FLOAT_EQ(home()->moreGamesSprite()->getScaleY(), home()->minScale());
  EXPECT_EQ(home()->socialItem()->getOpacity(), 255);
  EXPECT_FALSE(home()->food(3)->isVisible()) << "the third food gave way to its two parts";
  // Reaches 14.85 s, just after the title has settled.
  h().wait(1.3);
  // The resting height is 477 in design units, scaled by the screen's vertical factor.
  EXPECT_NEAR(home()->title()->getPositionY(), 477 * home()->sy(), 0.01);
}

// Used for both sides of the comparison. Times parsed from the log run on the recorder's clock and
// are made relative to the first effect before they are compared.
struct TimedSound {
  double at;  // seconds after the home screen was made
  std::string file;
};

// "sound 3.017 effect-play main panel tap.mp3 0 1" -> {3.017, "main panel tap.mp3"}.
std::vector<TimedSound> effectsPlayed(const std::vector<std::string>& lines) {
  std::vector<TimedSound> effects;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word, action;
    double at = 0;
    in >> word >> at >> action;
    // Music and volume lines are skipped before their tails are parsed, since the trimming below
    // fits the form of an effect line.
    if (action != "effect-play") continue;
    std::string rest;
    // The rest is taken as one piece because file names contain spaces; the two trailing numbers
    // are then cut off from the right.
    std::getline(in, rest);
    rest = rest.substr(1);                       // "main panel tap.mp3 0 1"
    rest = rest.substr(0, rest.rfind(' '));      // drop the id
    rest = rest.substr(0, rest.rfind(' '));      // drop the loop flag
    effects.push_back({at, rest});
  }
  return effects;
}

TEST_F(HomeScreen, TheIntroPlaysItsSoundTrackAndTheTitleVoiceOfTheLanguage) {
  // Set before the start, so the title voice expected below is the one numbered 3.
  SelectedLanguage = 3;
  start(false, /*soundOn=*/true);
  // Goes a second past the last expected effect, so a surplus sound in that time would change the
  // count.
  h().wait(14);
  const std::vector<TimedSound> played = effectsPlayed(h().sounds());

  std::vector<TimedSound> expected;
  // Nine taps, from 0 to 0.41 * 8 = 3.28 s.
  for (int k = 0; k < 9; ++k) expected.push_back({0.41 * k, "main panel tap.mp3"});
  expected.push_back({3.68, "cake_tap.mp3"});
  // Six sounds, from 5.10 to 5.10 + 0.5 * 5 = 7.60 s.
  for (int k = 0; k < 6; ++k) expected.push_back({5.10 + 0.5 * k, "item go woosh.mp3"});
  expected.push_back({8.10, "Char_jump.mp3"});
  expected.push_back({11.0, "whoo_came.mp3"});       // food 1 drops
  // Two effects share 12.0 s. Since the lists are compared by index, their order here is the order
  // in which they must be played.
  expected.push_back({12.0, "whoo_came.mp3"});       // food 3 drops
  expected.push_back({12.0, "splash_vocal_3.mp3"});  // the title falls in
  expected.push_back({12.5, "whoo_came.mp3"});       // Play spins in
  expected.push_back({13.0, "whoo_came.mp3"});       // Sound and Share unfold together
  expected.push_back({13.0, "whoo_came.mp3"});

  // Fatal, because the code below takes the first element and indexes both lists up to the
  // expected size.
  ASSERT_EQ(played.size(), expected.size());
  const double start = played.front().at;  // the frame after creation
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(played[i].file, expected[i].file) << i;
    // An effect can sound only on a frame, so one frame of delay is allowed, plus a millisecond
    // for rounding in the log. A tap due at 0.41 s, for example, is 24.6 frames in and may be
    // played on frame 25, at 0.4167 s.
    EXPECT_NEAR(played[i].at - start, expected[i].at, 1.0 / 60 + 1e-3) << i << " " << expected[i].file;
  }
}

TEST_F(HomeScreen, ACloseSignalOrAClosedPosterDuringTheIntroWaitsForItsEnd) {
  start();
  h().wait(5);
  // The test writes the globals itself, in place of a closing popup and a closing poster. The home
  // screen has to leave both untouched until it is ready to act on them.
  RingIndex = 20;
  isWebPosterLoaded = 2;
  h().wait(8.4);  // 13.4 s
  EXPECT_EQ(RingIndex, 20);
  EXPECT_EQ(isWebPosterLoaded, 2);
  // From 13.4 to 13.55 s, over the end of the intro: both signals are now taken.
  h().wait(0.15);
  EXPECT_EQ(RingIndex, 0);
  EXPECT_EQ(isWebPosterLoaded, 3);
  EXPECT_TRUE(home()->isTouchOn());
}

TEST_F(HomeScreen, APosterOnScreenKeepsTheScreenUntouchableUntilItCloses) {
  start();
  playIntro();
  // The values used in these tests are 1 for a poster on screen, 2 for one that was closed, and 3
  // once the home screen has dealt with it.
  isWebPosterLoaded = 1;
  // The home screen notices the changed global while a frame runs, so one frame must pass before
  // the check.
  h().frames(1);
  EXPECT_FALSE(home()->isTouchOn());
  h().pressBack();
  EXPECT_EQ(popup(), nullptr) << "no exit popup over the poster";
  isWebPosterLoaded = 2;
  h().frames(1);
  EXPECT_TRUE(home()->isTouchOn());
  EXPECT_EQ(isWebPosterLoaded, 3);
}

// ---- visits ------------------------------------------------------------------------------

struct VisitCase {
  const char* name;
  // Both lists are read by visit index, so the outcomes must be as many as the connection states.
  std::vector<bool> online;           // per visit
  std::vector<const char*> outcome;   // "poster", "interstitial" or "nothing"
};

// The turn moves on with each visit, whether or not anything could be shown. An offline first
// visit therefore uses up the poster's turn: the second gets the interstitial and the third the
// poster.
TEST_F(HomeScreen, VisitsAlternateBetweenThePosterAndAnInterstitial) {
  const VisitCase cases[] = {
      {"online", {true, true, true}, {"poster", "interstitial", "poster"}},
      {"first visit offline", {false, true, true}, {"nothing", "interstitial", "poster"}},
  };
  for (const VisitCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetGlobals();
    start(c.online.front());
    for (std::size_t visit = 0; visit < c.online.size(); ++visit) {
      if (visit > 0) {
        // Set before the new screen is made, as that screen chooses between poster and
        // interstitial while it comes up. The first visit gets its state through start().
        h().backend().host().setConnected(c.online[visit]);
        ScreenManager::onSplash();
        h().frames(1);
      }
      // Read on every visit, which also clears the record, so an interstitial from one visit is
      // not counted in the next.
      const std::vector<std::string> calls = h().hostCalls();
      const std::vector<Node*> posters = childrenOfClass(home(), "RingAlert");
      const std::string outcome = c.outcome[visit];
      EXPECT_EQ(posters.size(), outcome == "poster" ? 1u : 0u) << "visit " << visit + 1;
      EXPECT_EQ(countOf(calls, "host-call loadChartboost"), outcome == "interstitial" ? 1u : 0u)
          << "visit " << visit + 1;
      if (outcome == "poster") {
        EXPECT_EQ(posters.front()->getLocalZOrder(), 102);
        EXPECT_EQ(posters.front()->getTag(), 102);
        EXPECT_EQ(AlertIndex, 201);
        EXPECT_TRUE(isSplash);
      }
    }
    h().wait(1);  // the last fade
  }
}

// ---- Play ----------------------------------------------------------------------------------

TEST_F(HomeScreen, PlayLeadsASecondLaterToTheCartSelectionScreen) {
  // Online, because the first visit then puts up the poster that Play has to remove.
  start(/*online=*/true);
  ASSERT_NE(home()->getChildByTag(102), nullptr) << "the first visit's poster";
  isWebPosterLoaded = 2;  // the poster closed
  playIntro();
  h().sounds();

  h().tap(onScreen(home()->playSprite()));
  // Checked right after the tap, while the home screen is still the running scene: the poster goes
  // at once and not together with the screen.
  EXPECT_EQ(home()->getChildByTag(102), nullptr) << "Play removes the poster";
  EXPECT_FALSE(isSplash);
  EXPECT_FALSE(home()->isTouchOn());
  EXPECT_EQ(countOf(h().sounds(), "effect-play particle.mp3"), 1u);
  EXPECT_EQ(childrenOfClass(home()->playSprite(), "ParticleSystem").size(), 1u);

  isWebPosterLoaded = 1;  // a poster that arrives meanwhile
  h().wait(0.9);
  EXPECT_EQ(h().sceneName(), "Splash");
  // Completes the one second between the tap and the change of scene.
  h().wait(0.1);
  EXPECT_EQ(h().sceneName(), "LevelSelect");
  // The value went from 1 to 3 without the 2 of a closed poster: leaving the screen settles it.
  EXPECT_EQ(isWebPosterLoaded, 3);
  ASSERT_EQ(standInCreations().size(), 1u);
  EXPECT_EQ(standInCreations().front().levelNumber, 0);
  EXPECT_EQ(standInCreations().front().indexScene, 1);
}

// ---- more games ----------------------------------------------------------------------------

struct MoreGamesCase {
  const char* name;
  int account;       // isPlayGoogleAccountIndex
  bool online;
  int bytes;         // size of the cached "moregame.json"; -1: no file
  int iconsLoaded;   // isLoadedAllImageFromServer
  bool opensList;    // else the developer page
};

TEST_F(HomeScreen, MoreGamesOpensTheListOnlyWhenItIsReadyElseTheDeveloperPage) {
  // Each row after the first changes one condition of the ready row. The size limit is tested from
  // both sides: 16 bytes are enough, 15 are not. The file holds nothing but blanks, so its length
  // alone decides here.
  const MoreGamesCase cases[] = {
      {"ready", 1, true, 16, 1, true},
      {"another account", 2, true, 16, 1, false},
      {"offline", 1, false, 16, 1, false},
      {"no document", 1, true, -1, 1, false},
      {"short document", 1, true, 15, 1, false},
      {"icons still loading", 1, true, 16, 0, false},
  };
  for (const MoreGamesCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetGlobals();
    isPlayGoogleAccountIndex = c.account;
    start(c.online);
    // Written once the harness is up and before the tap; -1 writes nothing.
    if (c.bytes >= 0) {
      ASSERT_TRUE(writeFileAtomically(*writablePath("moregame.json"), std::string(c.bytes, ' ')));
    }
    isLoadedAllImageFromServer = c.iconsLoaded;
    playIntro();
    // Online, a list may already be loading off screen, so the test compares the count before and
    // after the tap instead of expecting exactly one.
    const std::size_t before = childrenOfClass(home(), "RingAlert_MoreGame").size();
    h().hostCalls();

    h().tap(onScreen(home()->moreGamesSprite()));
    const std::vector<std::string> calls = h().hostCalls();
    // The address comes from the configuration, so the test follows a change of the setting.
    const std::string developerPage = "host-call showMoreApps \"" + config().get(config_keys::kDeveloperPage) + "\"";
    const std::vector<Node*> lists = childrenOfClass(home(), "RingAlert_MoreGame");
    if (c.opensList) {
      ASSERT_EQ(lists.size(), before + 1);
      // The list just opened comes last; one loaded earlier off screen stands before it.
      Node* list = lists.back();
      EXPECT_EQ(list->getLocalZOrder(), 101);
      EXPECT_EQ(list->getTag(), 1001);
      EXPECT_EQ(list->getPosition(), Vec2(0, 0)) << "on screen, not the one loaded off screen";
      EXPECT_EQ(AlertIndex_MoreGame, 200);
      EXPECT_TRUE(isLoadMoreGames);
      EXPECT_FALSE(home()->isTouchOn());
      EXPECT_EQ(countOf(calls, "showMoreApps"), 0u);
    } else {
      EXPECT_EQ(lists.size(), before);
      EXPECT_EQ(countOf(calls, developerPage), 1u);
      EXPECT_FALSE(isLoadMoreGames);
      EXPECT_TRUE(home()->isTouchOn());
    }
  }
}

TEST_F(HomeScreen, OnlineTheListLoadsOffScreenFromTheStart) {
  web_test::LocalWebServer server;
  // Holding the answer back keeps the list in its loading state while it is examined.
  server.stall(web_test::kMoreGamesPath);  // the list's document is still on its way
  HeadlessOptions options;
  options.online = true;
  // The steps of start() are spelled out because the host address must be set after the harness is
  // made and before the screen starts.
  newHarness(options);
  config().set(config_keys::kWebServiceHost, server.host());
  ASSERT_TRUE(h().start(&Splash::createScene));
  const std::vector<Node*> lists = childrenOfClass(home(), "RingAlert_MoreGame");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists.front()->getTag(), 1001);
  // Far outside the screen and at scale 0, the list can load without being seen.
  EXPECT_EQ(lists.front()->getPosition(), Vec2(50000, 6000));
  EXPECT_EQ(lists.front()->getScale(), 0);
  EXPECT_EQ(AlertIndex_MoreGame, 200);
}

// ---- the buttons ---------------------------------------------------------------------------

TEST_F(HomeScreen, ButtonsOpenTheirPopupOrCallTheHost) {
  struct ButtonCase {
    const char* name;
    // A pointer to the accessor, not to a button: the table is built before any screen exists, and
    // each case applies it to the screen it has just started.
    MenuItemImage* (Splash::*item)() const;
    int popupCode;        // 0: no popup
    std::string hostCall;  // "" : none
  };
  const ButtonCase cases[] = {
      {"language", &Splash::languageItem, 2, ""},
      {"social", &Splash::socialItem, 3, ""},
      {"rate", &Splash::rateItem, 0,
       "host-call showMoreApps \"" + config().get(config_keys::kAppStorePage) + "\""},
      {"share", &Splash::shareItem, 0, "host-call SharePoster"},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetGlobals();
    start();
    playIntro();
    h().hostCalls();
    h().sounds();
    MenuItemImage* button = (home()->*c.item)();
    h().tap(onScreen(button));
    // The sound setting is off here, yet the effect is still played and recorded; switching the
    // sound off sets the volume to 0 and does not suppress the call.
    EXPECT_EQ(countOf(h().sounds(), "effect-play playSound.mp3"), 1u);
    float largest = 0;
    // Samples the scale over 30 frames, half a second, and keeps the peak. A button resting at
    // scale 0.8, for example, would have to reach 0.84.
    for (int frame = 0; frame < 30; ++frame, h().frames(1)) largest = std::max(largest, button->getScaleX());
    EXPECT_NEAR(largest, 1.05f * home()->minScale(), 1e-4) << "the pulse";
    const std::vector<std::string> calls = h().hostCalls();
    if (!c.hostCall.empty()) {
      EXPECT_EQ(countOf(calls, c.hostCall), 1u);
    }
    if (c.popupCode) {
      RingAlertExtra* opened = popup();
      ASSERT_NE(opened, nullptr);
      EXPECT_EQ(opened->builtCode(), c.popupCode);
      EXPECT_EQ(opened->getLocalZOrder(), 105);
      EXPECT_FALSE(home()->isTouchOn());
      // The record was emptied when the calls were read above, so a host call from an exit popup
      // would stand out here.
      h().pressBack();
      EXPECT_EQ(countOf(h().hostCalls(), "isAvailAd"), 0u) << "no exit popup over another popup";
    } else {
      EXPECT_EQ(popup(), nullptr);
      EXPECT_TRUE(home()->isTouchOn());
    }
  }
}

// A flag of the language popup rebuilds the screen itself: a new home screen, put in place
// without a transition, whose pictures and title voice carry the chosen language; the
// rebuild is a visit of its own and plays the intro again.
TEST_F(HomeScreen, ALanguageFlagRebuildsTheScreenInThatLanguage) {
  start(/*online=*/true);  // the first visit tries the poster
  playIntro();
  // Kept for comparison only. Once the screen has been rebuilt, this pointer must not be
  // dereferenced.
  Splash* first = home();
  h().tap(onScreen(home()->languageItem()));
  RingAlertExtra* languages = popup();
  ASSERT_NE(languages, nullptr);
  h().wait(1.4);  // the card opens
  h().hostCalls();
  // The point is given in the card's own coordinates and converted to the screen, so the tap lands
  // on the flag whatever the card's position and scale.
  h().tap(languages->frame()->convertToWorldSpace(Vec2(569, 155)));  // flag 6
  h().wait(0.7);

  Splash* rebuilt = home();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, first);
  EXPECT_FALSE(SceneRunner::instance().isFading());
  EXPECT_EQ(SelectedLanguage, 6);
  EXPECT_EQ(rebuilt->title()->getPictureName(), "title_6.png");
  EXPECT_EQ(rebuilt->rateItem()->getNormalImage()->getPictureName(), "BT_Splash_Rateus_6.png");
  EXPECT_EQ(rebuilt->moreGamesSprite()->getPictureName(), "BT_Level_MoreApps_6.png");
  // The record was emptied before the flag was tapped, so this call belongs to the rebuild. The
  // first visit had the poster's turn.
  EXPECT_EQ(countOf(h().hostCalls(), "host-call loadChartboost"), 1u) << "the rebuild is the second visit";
  EXPECT_TRUE(childrenOfClass(rebuilt, "RingAlert").empty());
  EXPECT_FALSE(rebuilt->isIntroFinished());
  EXPECT_FALSE(rebuilt->isTouchOn());

  h().sounds();
  h().wait(12.1);  // the title falls in 12 s after the screen was made
  EXPECT_EQ(countOf(h().sounds(), "effect-play splash_vocal_6.mp3"), 1u);
  // The two waits make 13.6 s, counted from a moment when the rebuilt screen already existed, so
  // its intro of 13.5 s is over.
  h().wait(1.5);
  EXPECT_TRUE(rebuilt->isIntroFinished());
  EXPECT_TRUE(rebuilt->isTouchOn());
  EXPECT_EQ(RingIndex, 0) << "the popup's close signal is taken once the intro has played";
}

TEST_F(HomeScreen, TheSoundButtonSwitchesTheSoundAndRestartsTheMusicWhenSwitchedOn) {
  start(false, /*soundOn=*/true);
  playIntro();
  h().sounds();
  h().tap(onScreen(home()->soundItem()));
  EXPECT_FALSE(h().settings().getBool(SettingKeys::isSound));
  EXPECT_EQ(home()->soundItem()->getNormalImage()->getPictureName(), "BT_Mute.png");
  h().wait(0.5);
  h().tap(onScreen(home()->soundItem()));
  EXPECT_TRUE(h().settings().getBool(SettingKeys::isSound));
  EXPECT_EQ(home()->soundItem()->getNormalImage()->getPictureName(), "BT_Sound.png");
  // The order counts. The tap's own sound is asked for before the setting takes effect, in both
  // directions, and switching on starts the track with a new play call instead of resuming the
  // paused one.
  EXPECT_EQ(soundActions(h().sounds()),
            (std::vector<std::string>{"effect-play playSound.mp3 0", "music-pause", "effects-volume 0",
                                      "effect-play playSound.mp3 0", "music-play bg_start.mp3 1", "effects-volume 1"}));
}

// ---- the featured game ---------------------------------------------------------------------

TEST_F(HomeScreen, AnIconDownloadedEarlierShowsAtOnceAndOpensItsLinkAfterTheIntro) {
  // These three globals are what a finished download leaves behind. The screen starts offline, so
  // the icon can come from nowhere else.
  isNewGameTextureLoaded = true;
  webNewGameTexture[0] = Texture::createPlaceholder("featured icon", 128, 128);
  webIconLink_Stable = "https://store.example/featured";
  start();
  Sprite* frame = home()->featuredGameFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->getLocalZOrder(), 14);

  h().wait(12.2);  // the intro has not finished: the frame does not answer
  h().tap(onScreen(frame));
  EXPECT_EQ(countOf(h().hostCalls(), "showMoreApps"), 0u);

  // Reaches 13.7 s, after the intro; the same tap now opens the link.
  h().wait(1.5);
  h().tap(onScreen(frame));
  EXPECT_EQ(countOf(h().hostCalls(), "host-call showMoreApps \"https://store.example/featured\""), 1u);
  EXPECT_EQ(h().sceneName(), "Splash");
}

TEST_F(HomeScreen, WithoutAnIconTheFrameStaysHiddenAndTakesNoTap) {
  // The link is set without an icon, so a tap that got through would have something to open and
  // would be noticed.
  webIconLink_Stable = "https://store.example/featured";
  start();
  playIntro();
  ASSERT_FALSE(home()->featuredGameFrame()->isVisible());
  // With the intro over, touch is on, so the tap must be ignored because the frame is hidden.
  h().tap(onScreen(home()->featuredGameFrame()));
  EXPECT_EQ(countOf(h().hostCalls(), "showMoreApps"), 0u);
}

}  // namespace
