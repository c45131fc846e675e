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
#include "platform/audio/AudioState.h"

namespace platform {

class RecordingAudio : public AudioBackend {
 public:
  void playMusic(const std::string& file, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  bool isMusicPlaying() const override { return state_.isMusicPlaying(); }
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return state_.musicVolume(); }

  using AudioBackend::playEffect;
  EffectId playEffect(const std::string& file, const EffectParameters& parameters) override;
  void pauseEffect(EffectId id) override;
  void resumeEffect(EffectId id) override;
  void stopEffect(EffectId id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float effectsVolume() const override { return state_.effectsVolume(); }
  void end() override;

  // State for tests and the driver.
  bool isMusicPaused() const { return state_.isMusicPaused(); }
  const std::string& musicFile() const { return state_.musicFile(); }
  bool musicLoops() const { return state_.musicLoops(); }

  // The lines recorded since the last take, in order.
  std::vector<std::string> takeLines();

 private:
  void record(const std::string& action);
  void checkFile(const std::string& file);

  std::vector<std::string> lines_;
  std::set<std::string> reportedMissing_;
  AudioState state_;
};

}  // namespace platform
