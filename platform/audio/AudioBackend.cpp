/*
 * Keeps the process's one audio backend in a slot that is created on first use with a silent one
 * inside. audio() lends out a reference to the slot's content, and installAudio() exchanges that
 * content and hands the old object back.
 */
#include "platform/audio/AudioBackend.h"

namespace platform {
namespace {

// Accepts every call and plays nothing; keeps just enough state to answer queries.
class SilentAudio : public AudioBackend {
 public:
  void playMusic(const std::string&, bool) override { playing_ = true; }
  void pauseMusic() override {}
  void resumeMusic() override {}
  void stopMusic() override { playing_ = false; }
  bool isMusicPlaying() const override { return playing_; }
  void setMusicVolume(float volume) override { musicVolume_ = volume < 0 ? 0 : volume > 1 ? 1 : volume; }
  float musicVolume() const override { return musicVolume_; }
  using AudioBackend::playEffect;
  EffectId playEffect(const std::string&, const EffectParameters&) override { return next_++; }
  void pauseEffect(EffectId) override {}
  void resumeEffect(EffectId) override {}
  void stopEffect(EffectId) override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void stopAllEffects() override {}
  void setEffectsVolume(float volume) override { effectsVolume_ = volume < 0 ? 0 : volume > 1 ? 1 : volume; }
  float effectsVolume() const override { return effectsVolume_; }
  void end() override { playing_ = false; }

 private:
  bool playing_ = false;
  float musicVolume_ = 1, effectsVolume_ = 1;
  EffectId next_ = 1;
};

std::unique_ptr<AudioBackend>& installed() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
  return backend;
}

}  // namespace

AudioBackend& audio() { return *installed(); }

std::unique_ptr<AudioBackend> installAudio(std::unique_ptr<AudioBackend> backend) {
  // Null becomes a fresh silent backend before the swap, so the slot is never empty and audio()
  // can dereference it unchecked.
  if (!backend) backend = std::make_unique<SilentAudio>();
  // After the swap the parameter owns the previous backend; a caller that drops the result
  // destroys it, and references taken from audio() earlier dangle.
  std::swap(backend, installed());
  return backend;
}

}  // namespace platform
