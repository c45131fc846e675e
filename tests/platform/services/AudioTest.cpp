/*
 * These tests drive the recording audio backend and compare the text lines it collects, each
 * stamped with the game clock, with the expected ones. The fixture supplies a temporary asset
 * folder and a clock at zero, so the stamps depend only on how far a test advances the clock.
 * Effect ids come back from playEffect() and are pasted into the expected lines, while takeLines()
 * hands over what was collected and empties the list. The last test goes through the installed
 * global backend instead of a local object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "TempDirectory.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/clock/GameClock.h"
#include "platform/files/Files.h"

namespace {

class RecordingAudioTest : public ::testing::Test {
 protected:
  RecordingAudioTest() : previousAssets_(platform::assetDirectory()) {
    std::ofstream(assets_.file("bg_start.mp3")) << "x";
    std::ofstream(assets_.file("milk (2).mp3")) << "x";
    platform::setAssetDirectory(assets_.path());
    platform::resetGameClock();
  }
  // The asset directory and the clock are global, so both are put back here. The body runs before
  // the members are destroyed, so the global path no longer points at the temporary folder when
  // that folder goes.
  ~RecordingAudioTest() override {
    platform::setAssetDirectory(previousAssets_);
    platform::resetGameClock();
  }
  services_test::TempDirectory assets_;
  std::string previousAssets_;
  platform::RecordingAudio audio;
};

TEST_F(RecordingAudioTest, EveryCallIsALineStampedWithTheGameClock) {
  audio.setMusicVolume(0.8f);
  audio.playMusic("bg_start.mp3", true);
  platform::advanceGameClock(0.25);
  platform::EffectId first = audio.playEffect("milk (2).mp3");
  // No such file was created, yet the call is still recorded and gets an id. Of the four
  // parameters only the leading true reaches the line, as the 1 after the name.
  platform::EffectId second = audio.playEffect("missing sound.mp3", platform::EffectParameters{true, 1.2f, -0.5f, 0.7f});
  // 0.25 + 1/3 is 0.58333, so the stamps below read 0.583: three decimals, and advances add up.
  platform::advanceGameClock(1.0 / 3);
  audio.pauseEffect(first);
  audio.resumeEffect(first);
  audio.stopEffect(second);
  audio.stopEffect(999);  // never issued: harmless
  audio.pauseAllEffects();
  audio.resumeAllEffects();
  audio.stopAllEffects();
  // Volumes above 1 are limited: 1.5 is recorded as 1.
  audio.setEffectsVolume(1.5f);
  audio.setEffectsVolume(0);
  audio.pauseMusic();
  audio.resumeMusic();
  audio.stopMusic();
  audio.playMusic("bg_start.mp3", false);

  // Id 0 is never expected for a played effect, so a caller can tell it from a real one.
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  std::vector<std::string> expected = {
      "sound 0.000 music-volume 0.8",
      "sound 0.000 music-play bg_start.mp3 1",
      "sound 0.250 effect-play milk (2).mp3 0 " + std::to_string(first),
      "sound 0.250 effect-play missing sound.mp3 1 " + std::to_string(second),
      "sound 0.583 effect-pause " + std::to_string(first),
      "sound 0.583 effect-resume " + std::to_string(first),
      "sound 0.583 effect-stop " + std::to_string(second),
      "sound 0.583 effect-stop 999",
      "sound 0.583 effects-pause-all",
      "sound 0.583 effects-resume-all",
      "sound 0.583 effects-stop-all",
      "sound 0.583 effects-volume 1",
      "sound 0.583 effects-volume 0",
      "sound 0.583 music-pause",
      "sound 0.583 music-resume",
      "sound 0.583 music-stop",
      "sound 0.583 music-play bg_start.mp3 0",
  };
  EXPECT_EQ(audio.takeLines(), expected);
  // The first takeLines() emptied the recorder, so a second call finds nothing.
  EXPECT_TRUE(audio.takeLines().empty());
}

TEST_F(RecordingAudioTest, IdenticalEffectsInOneFrameAreEachPlayedUnderTheirOwnId) {
  std::ofstream(assets_.file("whoo_came.mp3")) << "x";
  std::vector<std::string> expected;
  std::set<platform::EffectId> ids;
  for (int i = 0; i < 4; ++i) {
    platform::EffectId id = audio.playEffect("whoo_came.mp3");
    ids.insert(id);
    expected.push_back("sound 0.000 effect-play whoo_came.mp3 0 " + std::to_string(id));
  }
  // A set drops duplicates, so four entries prove that four calls in the same instant got four
  // different ids.
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids.count(0), 0u);
  EXPECT_EQ(audio.takeLines(), expected);
}

// The steps share one recorder and build on each other, so their order matters. Pausing without
// music changes nothing, pausing running music leaves both answers true, and stopMusic() or end()
// clears both.
TEST_F(RecordingAudioTest, PausedMusicStillCountsAsPlaying) {
  struct Step {
    // A plain function pointer is enough because the lambdas capture nothing and get the recorder
    // as an argument.
    void (*action)(platform::RecordingAudio&);
    bool playing;
    bool paused;
  } steps[] = {
      {[](platform::RecordingAudio&) {}, false, false},
      {[](platform::RecordingAudio& a) { a.pauseMusic(); }, false, false},
      {[](platform::RecordingAudio& a) { a.playMusic("bg_start.mp3", true); }, true, false},
      {[](platform::RecordingAudio& a) { a.pauseMusic(); }, true, true},
      {[](platform::RecordingAudio& a) { a.resumeMusic(); }, true, false},
      {[](platform::RecordingAudio& a) { a.pauseMusic(); }, true, true},
      {[](platform::RecordingAudio& a) { a.stopMusic(); }, false, false},
      {[](platform::RecordingAudio& a) { a.playMusic("bg_start.mp3", true); }, true, false},
      {[](platform::RecordingAudio& a) { a.end(); }, false, false},
  };
  int index = 0;
  for (const Step& s : steps) {
    s.action(audio);
    EXPECT_EQ(audio.isMusicPlaying(), s.playing) << "step " << index;
    EXPECT_EQ(audio.isMusicPaused(), s.paused) << "step " << index;
    ++index;
  }
}

TEST(AudioAccessor, InstalledBackendReceivesTheCalls) {
  auto owned = std::make_unique<platform::RecordingAudio>();
  // Ownership moves into installAudio() on the next line; this pointer is the test's only way to
  // reach the recorder's own methods afterwards.
  platform::RecordingAudio* recording = owned.get();
  auto previous = platform::installAudio(std::move(owned));
  platform::resetGameClock();
  platform::audio().playEffect("playSound.mp3");
  // The trailing 1 is the id: a new recorder starts counting there, whatever other tests have
  // played.
  EXPECT_EQ(recording->takeLines(), std::vector<std::string>{"sound 0.000 effect-play playSound.mp3 0 1"});
  platform::installAudio(std::move(previous));
  // The recorder has been replaced, so its old address is only compared here and not followed.
  EXPECT_NE(&platform::audio(), recording);
}

}  // namespace
