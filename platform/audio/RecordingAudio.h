#pragma once
// The headless audio backend: plays nothing, records every call with the virtual game time.
//
// Each call gives one driver line "sound TIME ACTION ARGS", TIME the game clock in seconds
// with three decimals:
//   music-play FILE LOOP | music-pause | music-resume | music-stop | music-volume V
//   effect-play FILE LOOP ID | effect-pause ID | effect-resume ID | effect-stop ID
//   effects-pause-all | effects-resume-all | effects-stop-all | effects-volume V
// LOOP is 0 or 1; V is the volume after clamping, in its shortest form ("0.8", "1"); FILE
// is the name as given (it may contain spaces; LOOP and ID are the last tokens).

#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class RecordingAudio : public AudioBackend {
 public:
  void playMusic(const std::string& file, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  bool isMusicPlaying() const override { return musicPlaying_; }
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }

  using AudioBackend::playEffect;
  EffectId playEffect(const std::string& file, const EffectParameters& parameters) override;
  void pauseEffect(EffectId id) override;
  void resumeEffect(EffectId id) override;
  void stopEffect(EffectId id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return effectsVolume_; }
  void end() override;

  // State for tests and the driver.
  bool isMusicPaused() const { return musicPaused_; }
  const std::string& musicFile() const { return musicFile_; }
  bool musicLoops() const { return musicLoop_; }

  // The lines recorded since the last take, in order.
  std::vector<std::string> takeLines();

 private:
  void record(const std::string& action);
  void checkFile(const std::string& file);

  std::vector<std::string> lines_;
  std::set<std::string> reportedMissing_;
  std::string musicFile_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  bool musicLoop_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  EffectId nextEffect_ = 1;
};

}  // namespace platform
