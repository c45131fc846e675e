#pragma once
// The audio player: one background music track and any number of sound effects.
//
// A backend (the recording one for headless runs, the SDL2_mixer one for the window) is
// installed at start with installAudio(); until then audio() is a silent backend that
// accepts every call. File names are asset names (they may contain spaces); a file missing
// from the asset directory is logged once and otherwise ignored, never fatal.
//
// Music: play (looped or not), pause, resume, stop; isMusicPlaying() is true from play
// until stop, also while paused. Effects: play returns an id (never 0); pause, resume and
// stop by id are harmless for an id never issued or already finished.
// Volumes are 0..1 (clamped).
//
// Used on the game thread only.

#include <memory>
#include <string>

namespace platform {

using EffectId = unsigned int;

struct EffectParameters {
  bool loop = false;
  float pitch = 1.0f;  // playback rate factor
  float pan = 0.0f;    // -1 left .. 1 right
  float gain = 1.0f;   // 0..1, multiplied by the effects volume
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // --- Music ---
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual float musicVolume() const = 0;

  // --- Effects ---
  virtual EffectId playEffect(const std::string& file, const EffectParameters& parameters) = 0;
  EffectId playEffect(const std::string& file, bool loop = false) {
    return playEffect(file, EffectParameters{loop});
  }
  virtual void pauseEffect(EffectId id) = 0;
  virtual void resumeEffect(EffectId id) = 0;
  virtual void stopEffect(EffectId id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual float effectsVolume() const = 0;

  // Stops everything and releases the device (application end). Calls after end() are harmless.
  virtual void end() = 0;
};

// The installed backend (a silent one when none is installed).
AudioBackend& audio();
// Installs a backend (null: back to the silent one); returns the previous one.
std::unique_ptr<AudioBackend> installAudio(std::unique_ptr<AudioBackend> backend);

}  // namespace platform
