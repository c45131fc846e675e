#pragma once
// What every audio backend answers the same way, kept once: the music (its file, whether it
// loops, playing from play until stop also while paused, paused), the two volumes clamped
// to 0..1 (NaN counts as 0), and the effect ids (counting from 1, never 0).

#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioState {
 public:
  static float clampVolume(float volume) {
    if (!(volume >= 0)) return 0;  // also NaN
    return volume > 1 ? 1 : volume;
  }

  void playMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
  }
  void pauseMusic() {
    if (musicPlaying_) musicPaused_ = true;
  }
  void resumeMusic() { musicPaused_ = false; }
  void stopMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
  }
  // The volumes as kept (clamped).
  float setMusicVolume(float volume) { return musicVolume_ = clampVolume(volume); }
  float setEffectsVolume(float volume) { return effectsVolume_ = clampVolume(volume); }
  EffectId nextEffectId() {
    const EffectId id = nextEffect_++;
    if (nextEffect_ == 0) nextEffect_ = 1;
    return id;
  }

  const std::string& musicFile() const { return musicFile_; }
  bool musicLoops() const { return musicLoop_; }
  bool isMusicPlaying() const { return musicPlaying_; }
  bool isMusicPaused() const { return musicPaused_; }
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }

 private:
  std::string musicFile_;
  bool musicLoop_ = false;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  EffectId nextEffect_ = 1;
};

}  // namespace platform
