// The frame's menu, played on the burger showcase once its Next shows: the side menu's
// slide on screens of several shapes, the sound switch, Home, more games and the sound
// switch applied when a scene opens.

#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "carts/burger/Burger_Level1.h"
#include "platform/audio/AudioBackend.h"
#include "platform/config/Config.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

// Seconds on the run's clock, passed to waitUntil; the tests tap only after it, since these
// buttons answer touch only once the scene has turned it on.
constexpr double kPlayable = 3.2;  // the showcase has turned touch on

// A visible screen size and the label it goes by in test names and failure output.
struct ScreenShape {
  const char* name;
  Size visible;
};
// GoogleTest prints a failing parameter through this, so a report shows "Wide" instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const ScreenShape& c) { return out << c.name; }

// Brings the burger scene to its playable state on one screen shape. Positions are given in
// 1024x768 design units and mapped by onScreen, so the same numbers serve every shape.
class SideMenu : public CartFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  void SetUp() override {
    startRun(&Burger_Level1::createScene, GetParam().visible);
    waitUntil(kPlayable);
    // Reading the sound log also empties it, so this drops the opening's sounds and each test sees
    // only what its own taps cause.
    h().sounds();
  }
  carts::CookingScene* scene() const { return frame(); }
};

TEST_P(SideMenu, SlidesHomeAndSoundOutAndBackWhileTheButtonsKeepTheirProportions) {
  carts::CookingScene* s = scene();
  // A screen of 1280x768 is 1.25 times the design width but 1 times its height; the min scale of 1
  // keeps the pictures from being stretched sideways.
  for (MenuItemImage* button : {s->menuButton(), s->soundButton(), s->homeButton(), s->moreGamesButton(),
                                s->notesButton()}) {
    EXPECT_FLOAT_EQ(button->getScale(), minScale()) << "buttons scale by the min scale";
  }
  EXPECT_EQ(s->menuButton()->getPosition(), onScreen(Vec2(68, 695)));
  EXPECT_EQ(s->moreGamesButton()->getPosition(), onScreen(Vec2(956, 695)));
  EXPECT_EQ(s->notesButton()->getPosition(), onScreen(Vec2(68, 590)));
  EXPECT_EQ(s->nextButton()->getPosition(), onScreen(Vec2(956, 595)));
  EXPECT_FALSE(s->homeButton()->isVisible());
  EXPECT_FALSE(s->soundButton()->isVisible());

  // Opening marks the menu open and shows both buttons at once, before they have moved; their
  // places are checked only after the slide.
  h().tap(onScreen(Vec2(68, 695)));
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"playSound.mp3"});
  EXPECT_TRUE(s->isSideMenuOpen());
  EXPECT_TRUE(s->homeButton()->isVisible());
  EXPECT_TRUE(s->soundButton()->isVisible());
  h().tap(onScreen(Vec2(68, 695)));  // during the 0.2 s slide: lost
  EXPECT_TRUE(s->isSideMenuOpen());
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
  // Outlasts the 0.2 s slide, so the buttons are at rest: Home 110 and Sound 220 design units to
  // the right of Menu.
  h().wait(0.25);
  EXPECT_EQ(s->homeButton()->getPosition(), onScreen(Vec2(178, 695)));
  EXPECT_EQ(s->soundButton()->getPosition(), onScreen(Vec2(288, 695)));
  EXPECT_TRUE(s->homeButton()->isEnabled());
  EXPECT_TRUE(s->soundButton()->isEnabled());

  // Closing runs the other way round: the open flag drops at once, while the buttons stay visible
  // until they have slid back.
  h().tap(onScreen(Vec2(68, 695)));
  EXPECT_FALSE(s->isSideMenuOpen());
  EXPECT_TRUE(s->homeButton()->isVisible()) << "hidden only once back under Menu";
  h().wait(0.25);
  EXPECT_FALSE(s->homeButton()->isVisible());
  EXPECT_FALSE(s->soundButton()->isVisible());
  EXPECT_EQ(s->homeButton()->getPosition(), onScreen(Vec2(68, 695)));
  EXPECT_EQ(s->soundButton()->getPosition(), onScreen(Vec2(68, 695)));
}

TEST_P(SideMenu, SoundButtonSwitchesTheSoundOffAndOnAndItsPicture) {
  carts::CookingScene* s = scene();
  EXPECT_EQ(s->soundButton()->getNormalImage()->getPictureName(), "BT_Sound.png");
  h().tap(onScreen(Vec2(68, 695)));
  h().wait(0.25);
  // Drops the Menu button's own click, so that the first sound read below is the one from the
  // Sound button.
  h().sounds();

  h().tap(onScreen(Vec2(288, 695)));
  std::vector<std::string> sounds = h().sounds();
  ASSERT_FALSE(sounds.empty());
  // The click has to be logged ahead of the volume change, or it would play at volume 0 and never
  // be heard.
  EXPECT_NE(sounds.front().find("effect-play playSound.mp3"), std::string::npos) << "the click before the silence";
  EXPECT_FALSE(matching(sounds, "effects-volume 0").empty());
  EXPECT_FALSE(matching(sounds, "music-pause").empty());
  // The switch is also written to the settings, not just applied to the running audio.
  EXPECT_FALSE(h().settings().getBool(SettingKeys::isSound));
  EXPECT_EQ(s->soundButton()->getNormalImage()->getPictureName(), "BT_Mute.png");
  EXPECT_EQ(s->soundButton()->getSelectedImage()->getPictureName(), "BT_Mute.png");

  h().wait(0.5);
  h().tap(onScreen(Vec2(288, 695)));
  sounds = h().sounds();
  EXPECT_FALSE(matching(sounds, "effects-volume 1").empty());
  EXPECT_TRUE(h().settings().getBool(SettingKeys::isSound));
  EXPECT_TRUE(audio().isMusicPlaying());
  EXPECT_EQ(s->soundButton()->getNormalImage()->getPictureName(), "BT_Sound.png");
}

TEST_P(SideMenu, HomeLeavesForTheCartSelectionScreen) {
  h().tap(onScreen(Vec2(68, 695)));
  h().wait(0.25);
  // Empties the log of the Menu click, because the checks below go by index.
  h().sounds();
  h().tap(onScreen(Vec2(178, 695)));
  const std::vector<std::string> sounds = h().sounds();
  ASSERT_GE(sounds.size(), 2u);
  // The order matters: stopping all effects after the click had started would cut the click off.
  EXPECT_NE(sounds[0].find("effects-stop-all"), std::string::npos);
  EXPECT_NE(sounds[1].find("effect-play playSound.mp3"), std::string::npos);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "LevelSelect");
  EXPECT_EQ(landings()[0].levelNumber, 0);
  // Read straight after the tap with no wait between, so a timed transition would fail here.
  EXPECT_EQ(h().sceneName(), "LevelSelect") << "no fade to the cart selection screen";
}

TEST_P(SideMenu, MoreGamesWithoutTheListOpensTheDevelopersStorePage) {
  // Discards host calls made while the scene opened, leaving only those of the tap to count.
  h().hostCalls();
  h().tap(onScreen(Vec2(956, 695)));
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"playSound.mp3"});
  const std::vector<std::string> calls = matching(h().hostCalls(), "showMoreApps");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].find(config().get(config_keys::kDeveloperPage)), std::string::npos) << calls[0];
  EXPECT_TRUE(scene()->isTouchOn());
  // Halfway through the shrinking part, so the scale lies strictly between 0.9 and 1 times the min
  // scale.
  h().wait(0.1);  // the button's pulse: to 0.9 of its scale in 0.2 s, back in 0.2 s
  EXPECT_LT(scene()->moreGamesButton()->getScale(), minScale());
  EXPECT_GT(scene()->moreGamesButton()->getScale(), 0.9f * minScale());
  // Brings the total to 0.45 s, just past the 0.4 s pulse, when the scale must be exactly
  // restored.
  h().wait(0.35);
  EXPECT_FLOAT_EQ(scene()->moreGamesButton()->getScale(), minScale());
}

// Runs each SideMenu test once per shape. The last argument turns the shape's name into the test's
// suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, SideMenu,
                         ::testing::Values(ScreenShape{"FourByThree", Size(1024, 768)},
                                           ScreenShape{"Wide", Size(1280, 768)},
                                           ScreenShape{"Short", Size(1024, 600)},
                                           ScreenShape{"Large", Size(2048, 1536)}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) { return info.param.name; });

// Covers the button's other branch: with the list loaded and the game online, it opens the list in
// the scene instead of calling the host for the store page.
class MoreGamesButton : public CartFixture {
 protected:
  void setGlobals() override {
    isLoadMoreGames = true;
    isLoadedAllImageFromServer = 1;  // the list is shown from memory and stays up
  }
};

TEST_F(MoreGamesButton, OnlineWithTheListLoadedTheButtonOpensTheListOverTheScene) {
  // Set before the run starts, so the scene is online from its creation.
  online = true;
  startRun(&Burger_Level1::createScene);
  waitUntil(kPlayable);
  h().hostCalls();
  h().tap(onScreen(Vec2(956, 695)));
  Node* list = frame()->getChildByTag(1001);
  // An assertion that ends the test, since the lines below dereference the pointer.
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->className(), "RingAlert_MoreGame");
  EXPECT_EQ(list->getLocalZOrder(), 101);
  // While the list is up, both the scene's touch and its menu are off, so taps cannot reach the
  // buttons beneath.
  EXPECT_FALSE(frame()->isTouchOn());
  EXPECT_FALSE(frame()->menu()->isEnabled());
  EXPECT_TRUE(matching(h().hostCalls(), "showMoreApps").empty());
}

// Has no SetUp of its own: the sound setting must be chosen before the scene is created, so the
// test starts the run itself.
class SoundOnOpening : public CartFixture {};

TEST_F(SoundOnOpening, ASceneOpenedWithTheSoundOffStaysSilentAndShowsMute) {
  startRun(&Burger_Level1::createScene, Size(1024, 768), {}, /*soundOn=*/false);
  EXPECT_EQ(frame()->soundButton()->getNormalImage()->getPictureName(), "BT_Mute.png");
  EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
  // The log is not emptied beforehand, because the pause happens while the scene opens.
  EXPECT_FALSE(matching(h().sounds(), "music-pause").empty());
}

}  // namespace
