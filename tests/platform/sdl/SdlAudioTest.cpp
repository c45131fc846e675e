// The SDL2_mixer audio player under SDL's dummy audio driver: music and effect state in
// the mixer, ids and channels, volumes, missing files, and running without a device.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/files/Files.h"

namespace platform {
namespace {

using sdl_test::ScopedEnv;
using sdl_test::TempDirectory;

// Plays generated WAV files through SdlAudio and compares the player's own state with what
// SDL2_mixer reports. The fixture selects the dummy driver and makes a temporary folder the asset
// directory before a test builds its player, which opens the device on construction. Effects are
// followed from the id the player hands out to the mixer channel behind it, and they are looped
// where a test needs them to go on sounding. Log checks capture stderr around the calls and count
// matches here; the search moves on by one character, so overlapping matches count too.
int countOccurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept for TearDown, because the asset directory is a setting of the whole process and later
    // tests would otherwise look in a deleted folder.
    previousAssets_ = assetDirectory();
    sdl_test::writeWav(assets_.file("long.wav"), 3.0);
    sdl_test::writeWav(assets_.file("pop (2).wav"), 3.0);
    setAssetDirectory(assets_.path());
  }
  void TearDown() override { setAssetDirectory(previousAssets_); }

  // Set while the fixture is constructed, so it is in place before the test body creates a player,
  // and restored after that player is gone.
  ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  TempDirectory assets_;
  std::string previousAssets_;
};

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStopsInTheMixer) {
  SdlAudio player;
  ASSERT_TRUE(player.hasDevice());
  player.playMusic("long.wav", true);
  // The first question is about the game's view of the music, the next two about the mixer. They
  // can differ: with a missing file the music counts as playing while the mixer is silent.
  EXPECT_TRUE(player.isMusicPlaying());
  EXPECT_TRUE(player.isMusicSoundingInMixer());
  EXPECT_FALSE(player.isMusicPausedInMixer());

  player.pauseMusic();
  EXPECT_TRUE(player.isMusicPlaying()) << "paused music still counts as playing";
  EXPECT_TRUE(player.isMusicPausedInMixer());

  player.resumeMusic();
  EXPECT_FALSE(player.isMusicPausedInMixer());

  player.stopMusic();
  EXPECT_FALSE(player.isMusicPlaying());
  EXPECT_FALSE(player.isMusicSoundingInMixer());

  player.setMusicVolume(0.5f);
  // Passing -1 reads the volume without changing it. MIX_MAX_VOLUME is 128, so 0.5 must arrive as
  // 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  // Out-of-range volumes are limited, so 7 is stored as 1.
  player.setMusicVolume(7.0f);
  EXPECT_FLOAT_EQ(player.musicVolume(), 1.0f);
}

TEST_F(SdlAudioTest, EffectsArePausedResumedAndStoppedByTheirOwnId) {
  SdlAudio player;
  ASSERT_TRUE(player.hasDevice());
  EffectId first = player.playEffect("long.wav", true);
  EffectId second = player.playEffect("pop (2).wav", true);
  // Zero serves below as an id that was never issued, so a real effect must not get it.
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  ASSERT_NE(first, second);
  ASSERT_TRUE(player.isEffectSounding(first));
  ASSERT_TRUE(player.isEffectSounding(second));
  EXPECT_NE(player.effectChannel(first), player.effectChannel(second));

  player.pauseEffect(first);
  EXPECT_TRUE(player.isEffectPaused(first));
  EXPECT_FALSE(player.isEffectPaused(second));
  EXPECT_TRUE(player.isEffectSounding(first)) << "a paused effect keeps its channel";

  player.resumeEffect(first);
  EXPECT_FALSE(player.isEffectPaused(first));

  player.stopEffect(first);
  EXPECT_FALSE(player.isEffectSounding(first));
  EXPECT_TRUE(player.isEffectSounding(second));

  // Ids never issued or already stopped are harmless, and do not touch the others.
  for (EffectId stale : {EffectId(0), first, EffectId(999999)}) {
    player.pauseEffect(stale);
    player.resumeEffect(stale);
    player.stopEffect(stale);
  }
  EXPECT_TRUE(player.isEffectSounding(second));
  EXPECT_FALSE(player.isEffectPaused(second));

  // A new effect may take the stopped one's channel; the old id must not reach it.
  EffectId third = player.playEffect("long.wav", true);
  player.stopEffect(first);
  EXPECT_TRUE(player.isEffectSounding(third));

  player.pauseAllEffects();
  EXPECT_TRUE(player.isEffectPaused(second));
  EXPECT_TRUE(player.isEffectPaused(third));
  player.resumeAllEffects();
  EXPECT_FALSE(player.isEffectPaused(second));
  player.stopAllEffects();
  EXPECT_FALSE(player.isEffectSounding(second));
  EXPECT_FALSE(player.isEffectSounding(third));
}

// SDL2_mixer starts with 8 channels, so forty looping effects need more to be allocated. The sets
// drop duplicates, and a size of 40 therefore shows that no two effects shared a channel or an id.
TEST_F(SdlAudioTest, ManyEffectsAtOnceGetMoreChannels) {
  SdlAudio player;
  ASSERT_TRUE(player.hasDevice());
  std::set<int> channels;
  std::set<EffectId> ids;
  for (int i = 0; i < 40; ++i) {
    EffectId id = player.playEffect("long.wav", true);
    ASSERT_TRUE(player.isEffectSounding(id)) << "effect " << i;
    channels.insert(player.effectChannel(id));
    ids.insert(id);
  }
  EXPECT_EQ(channels.size(), 40u);
  EXPECT_EQ(ids.size(), 40u);
}

TEST_F(SdlAudioTest, EffectVolumeIsGainTimesEffectsVolume) {
  struct Case {
    float effectsVolume;
    float gain;
    int expected;
  };
  // On the mixer's scale of 128, 0.5 x 0.5 gives 32. A volume of -3 ends at 0, and a gain of 9
  // cannot go beyond 128.
  const Case cases[] = {
      {1.0f, 1.0f, MIX_MAX_VOLUME},
      {0.5f, 1.0f, MIX_MAX_VOLUME / 2},
      {0.5f, 0.5f, MIX_MAX_VOLUME / 4},
      {-3.0f, 1.0f, 0},
      {1.0f, 9.0f, MIX_MAX_VOLUME},
  };
  SdlAudio player;
  ASSERT_TRUE(player.hasDevice());
  for (const Case& c : cases) {
    player.setEffectsVolume(c.effectsVolume);
    EffectParameters parameters;
    parameters.loop = true;
    parameters.gain = c.gain;
    EffectId id = player.playEffect("long.wav", parameters);
    int channel = player.effectChannel(id);
    // Must stop the test on a negative channel, because Mix_Volume takes -1 to mean all channels
    // and would still return a number.
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), c.expected) << c.effectsVolume << " x " << c.gain;
    player.stopEffect(id);
  }
  // Changing the effects volume reaches effects already playing.
  player.setEffectsVolume(1.0f);
  EffectParameters half;
  half.loop = true;
  half.gain = 0.5f;
  EffectId id = player.playEffect("long.wav", half);
  // The gain has to be remembered with the effect: the new volume is 128 x 0.5 x 0.5 = 32, not 64.
  player.setEffectsVolume(0.5f);
  EXPECT_EQ(Mix_Volume(player.effectChannel(id), -1), MIX_MAX_VOLUME / 4);
}

TEST_F(SdlAudioTest, MissingFilesAreSkippedAfterOneLogLine) {
  SdlAudio player;
  ASSERT_TRUE(player.hasDevice());
  ::testing::internal::CaptureStderr();
  // Each request gets an id of its own although nothing can sound, so a game can keep and use the
  // id as usual.
  EffectId a = player.playEffect("missing.mp3");
  EffectId b = player.playEffect("missing.mp3");
  player.playMusic("no music.mp3", true);
  player.playMusic("no music.mp3", true);
  player.playEffect("../escape.wav");
  std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_FALSE(player.isEffectSounding(a));
  EXPECT_EQ(countOccurrences(log, "\"missing.mp3\""), 1) << log;
  EXPECT_EQ(countOccurrences(log, "\"no music.mp3\""), 1) << log;
  EXPECT_TRUE(player.isMusicPlaying()) << "the game's music state does not depend on the file";
  EXPECT_FALSE(player.isMusicSoundingInMixer());

  // A file that is there but no sound at all.
  { std::ofstream(assets_.file("broken.wav")) << "not a sound"; }
  ::testing::internal::CaptureStderr();
  player.playEffect("broken.wav");
  player.playEffect("broken.wav");
  // Asking for the same file as an effect and as music still gives one line in total, so both
  // kinds share the record of what was reported.
  player.playMusic("broken.wav", false);
  log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(countOccurrences(log, "\"broken.wav\""), 1) << log;
  EXPECT_FALSE(player.isMusicSoundingInMixer());
}

TEST_F(SdlAudioTest, WithoutADeviceEveryCallIsAcceptedAfterOneLogLine) {
  // Overrides the fixture's driver for this test. It is destroyed before driver_, so the values
  // are put back in reverse order.
  ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
  ::testing::internal::CaptureStderr();
  SdlAudio player;
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(player.hasDevice());
  // Counting line ends counts the log lines, whatever they say.
  EXPECT_EQ(countOccurrences(log, "\n"), 1) << log;

  player.playMusic("long.wav", true);
  EXPECT_TRUE(player.isMusicPlaying());
  player.pauseMusic();
  player.resumeMusic();
  EffectId first = player.playEffect("long.wav", true);
  EffectId second = player.playEffect("long.wav");
  EXPECT_NE(first, 0u);
  // Ids are handed out without a device too, and stay distinct.
  EXPECT_NE(first, second);
  player.pauseEffect(first);
  player.stopAllEffects();
  player.setEffectsVolume(0.25f);
  EXPECT_FLOAT_EQ(player.effectsVolume(), 0.25f);
  player.stopMusic();
  EXPECT_FALSE(player.isMusicPlaying());
}

TEST_F(SdlAudioTest, EndReleasesTheDeviceAndLaterCallsAreHarmless) {
  SdlAudio player;
  ASSERT_TRUE(player.hasDevice());
  player.playMusic("long.wav", true);
  EffectId id = player.playEffect("long.wav", true);
  player.end();
  EXPECT_FALSE(player.hasDevice());
  EXPECT_FALSE(player.isMusicPlaying());
  EXPECT_FALSE(player.isEffectSounding(id));
  // From here on the player has no device. Calls with new files, with an old id and a second end
  // must all return quietly.
  player.playMusic("long.wav", true);
  player.stopEffect(id);
  player.playEffect("long.wav");
  player.end();

  // The first player still exists at this point, so it was end, not its destructor, that released
  // the device.
  SdlAudio again;  // the device can be opened again afterwards
  EXPECT_TRUE(again.hasDevice());
}

}  // namespace
}  // namespace platform
