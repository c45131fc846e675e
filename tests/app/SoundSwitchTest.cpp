// The sound switch: what each kind of screen does to the music, the effects volume, the
// Sound button and "isSound".

#include <gtest/gtest.h>

#include <algorithm>

#include "app/SettingsKeys.h"
#include "app/SoundSwitch.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/SceneRunner.h"
#include "platform/driver/Harness.h"
#include "AppTestSupport.h"

namespace {

using Lines = std::vector<std::string>;
enum class Music { None, Playing, Paused };

// Gives every test a button whose node hangs in a running scene, so that its actions advance with
// the frames, and whose picture changes are collected in pictures_ for comparison.
class SoundSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h_.start(platform::createEmptyScene));
    button_.node = platform::Node::create();
    // A base scale other than 1 shows whether the pulse is relative to the button's own scale and
    // returns to it.
    button_.baseScale = 0.8f;
    button_.node->setScale(button_.baseScale);
    platform::SceneRunner::instance().getRunningScene()->getLayer()->addChild(button_.node);
    button_.showPicture = [this](const std::string& picture) { pictures_.push_back(picture); };
  }
  // Sets the switch and the music, then discards the sound lines and pictures this caused, so a
  // test sees only the effects of the call it makes. Music::None starts nothing but does not stop
  // music either, so cases that need silence depend on the previous case having stopped it.
  void prepare(bool soundOn, Music music) {
    h_.settings().setBool(SettingKeys::isSound, soundOn);
    if (music != Music::None) platform::audio().playMusic("bg_start.mp3", true);
    if (music == Music::Paused) platform::audio().pauseMusic();
    // Halfway between the 0 and 1 that the switch sets, so the volume is at neither result
    // beforehand.
    platform::audio().setEffectsVolume(0.5f);
    h_.sounds();
    pictures_.clear();
  }
  platform::Harness h_;
  SoundButton button_;
  Lines pictures_;
};

// With the sound on and music playing, nothing is touched, not even the picture. In the other
// cases the button's picture is brought into line with the switch.
TEST_F(SoundSwitch, SoundCheckingOnCreation) {
  struct Case {
    bool soundOn;
    Music music;
    Lines sounds;
    Lines pictures;
  };
  const Case cases[] = {
      {true, Music::Playing, {}, {}},  // the music goes on; nothing changes
      {true, Music::None, {"music-play bg_start.mp3 1", "effects-volume 1"}, {"BT_Sound.png"}},
      {false, Music::Playing, {"music-pause", "effects-volume 0"}, {"BT_Mute.png"}},
      {false, Music::None, {"music-pause", "effects-volume 0"}, {"BT_Mute.png"}},
  };
  for (const Case& c : cases) {
    prepare(c.soundOn, c.music);
    applySoundSwitch(button_);
    EXPECT_EQ(soundActions(h_.sounds()), c.sounds) << c.soundOn << int(c.music);
    EXPECT_EQ(pictures_, c.pictures);
    platform::audio().stopMusic();
  }
}

TEST_F(SoundSwitch, TapSwitchesOffOnEveryScreen) {
  for (SoundScreen screen : {SoundScreen::Home, SoundScreen::CartSelection, SoundScreen::CookingScene}) {
    prepare(true, Music::Playing);
    toggleSoundSwitch(button_, screen);
    // The click is played before the effects volume drops to 0; in the other order it would not be
    // heard.
    EXPECT_EQ(soundActions(h_.sounds()), (Lines{"effect-play playSound.mp3 0", "music-pause", "effects-volume 0"}));
    EXPECT_EQ(pictures_, Lines{"BT_Mute.png"});
    EXPECT_FALSE(h_.settings().getBool(SettingKeys::isSound));
  }
}

// The screens differ on purpose in this table. Cart selection resumes music that exists and
// otherwise starts it. Home starts the track anew even when it is paused. A cooking scene resumes
// in either case and, if there was no music, starts the track after setting the volume.
TEST_F(SoundSwitch, TapSwitchesOnAsEachScreenDoes) {
  struct Case {
    SoundScreen screen;
    Music music;
    Lines sounds;  // after the click
  };
  const Case cases[] = {
      {SoundScreen::CartSelection, Music::Paused, {"music-resume", "effects-volume 1"}},
      {SoundScreen::CartSelection, Music::None, {"music-play bg_start.mp3 1", "effects-volume 1"}},
      {SoundScreen::Home, Music::Paused, {"music-play bg_start.mp3 1", "effects-volume 1"}},
      {SoundScreen::CookingScene, Music::Paused, {"music-resume", "effects-volume 1"}},
      {SoundScreen::CookingScene, Music::None, {"music-resume", "effects-volume 1", "music-play bg_start.mp3 1"}},
  };
  for (const Case& c : cases) {
    prepare(false, c.music);
    toggleSoundSwitch(button_, c.screen);
    Lines expected = {"effect-play playSound.mp3 0"};
    expected.insert(expected.end(), c.sounds.begin(), c.sounds.end());
    EXPECT_EQ(soundActions(h_.sounds()), expected) << int(c.screen) << " " << int(c.music);
    EXPECT_EQ(pictures_, Lines{"BT_Sound.png"});
    EXPECT_TRUE(h_.settings().getBool(SettingKeys::isSound));
    platform::audio().stopMusic();
  }
}

// Counting the lines, instead of comparing the whole list, limits this test to one rule: the track
// is paused once and resumed once, and never started from its beginning.
TEST_F(SoundSwitch, OffAndOnAgainResumesTheMusicWithoutRestartingIt) {
  prepare(true, Music::Playing);
  toggleSoundSwitch(button_, SoundScreen::CartSelection);
  toggleSoundSwitch(button_, SoundScreen::CartSelection);
  const Lines sounds = soundActions(h_.sounds());
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "music-play bg_start.mp3 1"), 0);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "music-pause"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "music-resume"), 1);
}

TEST_F(SoundSwitch, TheButtonPulses) {
  struct Case {
    SoundScreen screen;
    float factor;
  };
  for (const Case& c : {Case{SoundScreen::Home, 1.05f}, Case{SoundScreen::CookingScene, 0.9f}}) {
    prepare(true, Music::Playing);
    toggleSoundSwitch(button_, c.screen);
    h_.wait(0.2);
    // After 0.2 s the button is at its extreme: 1.05 * 0.8 = 0.84 on the home screen, where it
    // grows, and 0.9 * 0.8 = 0.72 in a cooking scene, where it shrinks. Another 0.2 s brings it
    // back to 0.8.
    EXPECT_NEAR(button_.node->getScale(), c.factor * 0.8f, 1e-4);
    h_.wait(0.2);
    EXPECT_NEAR(button_.node->getScale(), 0.8f, 1e-4);
  }
}

// Covers the two functions that take no button. The first sets only the music volume; the second
// resumes, starts or pauses the music. The sounds are read after each call, so their lines stay
// apart.
TEST_F(SoundSwitch, LoadingScreenAndForeground) {
  struct Case {
    bool soundOn;
    Music music;
    Lines volume;
    Lines foreground;
  };
  const Case cases[] = {
      {true, Music::Paused, {"music-volume 1"}, {"music-resume"}},
      {true, Music::None, {"music-volume 1"}, {"music-play bg_start.mp3 1"}},
      {false, Music::Playing, {"music-volume 0"}, {"music-pause"}},
  };
  for (const Case& c : cases) {
    prepare(c.soundOn, c.music);
    applySoundSwitchToMusicVolume();
    EXPECT_EQ(soundActions(h_.sounds()), c.volume);
    applySoundSwitchInForeground();
    EXPECT_EQ(soundActions(h_.sounds()), c.foreground);
    // Leaves no music behind, which the Music::None case relies on.
    platform::audio().stopMusic();
  }
}

}  // namespace
