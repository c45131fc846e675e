#pragma once
// The window's audio player on SDL2_mixer: one music stream and the effects on mixer
// channels (an effect id maps to the channel it plays on; when every channel is busy the
// mixer gets more).
//
// Without an audio device (no sound card, SDL_AUDIODRIVER naming a driver that cannot
// open) the player logs one line and carries on silently: every call is accepted, ids are
// still issued and the music state still answers as the interface says. A sound file
// missing from the assets (or one the mixer cannot decode) is logged once and skipped.
// SDL2_mixer cannot change the playback rate: an effect's pitch is ignored.
//
// Game thread only.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioState.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlAudio : public AudioBackend {
 public:
  // Opens the audio device (initialising SDL's audio part when needed).
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False when no device could be opened (or after end()): the player is silent.
  bool hasDevice() const { return open_; }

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

  // What the mixer is doing (false without a device).
  bool isMusicPausedInMixer() const;
  bool isMusicSoundingInMixer() const;      // playing or paused in the mixer
  bool isEffectSounding(EffectId id) const;  // playing or paused on its channel
  bool isEffectPaused(EffectId id) const;
  int effectChannel(EffectId id) const;      // -1 when the id has no channel (finished, unknown)

 private:
  struct Channel {
    EffectId effect = 0;
    float gain = 1;
  };

  Mix_Chunk* chunkFor(const std::string& file);
  bool reportMissing(const std::string& file, const char* why);
  void applyChannelVolume(int channel);
  void releaseAll();

  bool open_ = false;
  bool subsystemStarted_ = false;
  Mix_Music* music_ = nullptr;
  AudioState state_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<Channel> channels_;
  std::set<std::string> reported_;
};

}  // namespace platform
