/*
 * Plays one music stream and any number of short effects through SDL2_mixer, and keeps answering
 * when no device could be opened. Music calls, volume changes and new effect ids go to state_
 * first, and reach the mixer only while open_ is true. Effect sounds come from the chunks_ cache,
 * and channels_ records, by mixer channel number, the id and gain last put there, which the calls
 * for a single effect search. Sounds are halted before they are freed, and freed before the device
 * closes; end() and releaseAll() keep that order.
 */
#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Channels asked of the mixer at the start; playEffect doubles the number when all are busy, so 16
// becomes 32, then 64.
constexpr int kFirstChannels = 16;

float clampUnit(float value) { return AudioState::clampVolume(value); }

// Sound libraries print their own complaints while SDL looks for a device (ALSA without a
// sound card prints a dozen lines); the player says what matters in one line of its own.
class QuietStandardError {
 public:
  // Text already buffered is flushed first so that it still reaches the real stderr. If dup fails,
  // stderr is left as it is, because there would be no way to restore it.
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  // The flush comes before the descriptor is restored, so what the libraries left in the buffer
  // still goes to /dev/null.
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// Maps a unit volume to the mixer's whole-number scale of 0 to 128: 0.5 gives 64, and a value
// above 1 is clamped to 128.
int mixerVolume(float unit) { return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio() {
  std::string failure;
  {
    // This scope ends before the warning below is logged, so stderr is back in place by then.
    QuietStandardError quiet;
    // Audio may already have been started elsewhere; subsystemStarted_ makes sure that only a
    // start made here is undone later.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
      subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      if (!subsystemStarted_) failure = SDL_GetError();
    }
    if (failure.empty()) {
      Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // a missing decoder shows up when a file fails to load
      open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
      if (!open_) {
        failure = Mix_GetError();
        Mix_Quit();
      }
    }
  }
  if (!open_) {
    FC_WARN("audio: no audio device (%s); the game runs without sound", failure.c_str());
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return;
  }
  // Sized by what the mixer really allocated, so that a channel number is always a valid index
  // into channels_.
  channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
  Mix_VolumeMusic(mixerVolume(state_.musicVolume()));
}

SdlAudio::~SdlAudio() { end(); }

bool SdlAudio::reportMissing(const std::string& file, const char* why) {
  // insert() reports true only for a name not yet in the set, which limits the log to one line per
  // file, whatever the later reasons.
  if (reported_.insert(file).second) FC_WARN("audio: skipping the sound file \"%s\": %s", file.c_str(), why);
  return false;
}

// --- Music --------------------------------------------------------------------------------

void SdlAudio::playMusic(const std::string& file, bool loop) {
  // Recorded before any check, so the music state is the same whether or not the file can be
  // heard.
  state_.playMusic(file, loop);
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  auto path = assetPath(file);
  if (!path || !fileExists(*path)) {
    reportMissing(file, "it is not among the assets");
    return;
  }
  music_ = Mix_LoadMUS(path->c_str());
  if (!music_) {
    reportMissing(file, Mix_GetError());
    return;
  }
  // The mixer counts plays here but repeats in Mix_PlayChannel: once is 1 for music and 0 for an
  // effect, while -1 loops forever in both.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) reportMissing(file, Mix_GetError());
}

void SdlAudio::pauseMusic() {
  state_.pauseMusic();
  if (open_ && music_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
  state_.resumeMusic();
  if (open_ && music_) Mix_ResumeMusic();
}

void SdlAudio::stopMusic() {
  state_.stopMusic();
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
}

void SdlAudio::setMusicVolume(float volume) {
  const float kept = state_.setMusicVolume(volume);
  if (open_) Mix_VolumeMusic(mixerVolume(kept));
}

bool SdlAudio::isMusicPausedInMixer() const { return open_ && music_ && Mix_PausedMusic() != 0; }
bool SdlAudio::isMusicSoundingInMixer() const { return open_ && music_ && Mix_PlayingMusic() != 0; }

// --- Effects ------------------------------------------------------------------------------

Mix_Chunk* SdlAudio::chunkFor(const std::string& file) {
  // Returns the decoded sound, or null when the file cannot be used. The cache owns the chunk
  // until releaseAll(), so several channels may play the same one at once.
  auto found = chunks_.find(file);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* chunk = nullptr;
  auto path = assetPath(file);
  if (!path || !fileExists(*path)) {
    reportMissing(file, "it is not among the assets");
  } else {
    // The file is closed here: SDL2_mixer leaks it when it cannot tell what sound it holds.
    if (SDL_RWops* source = SDL_RWFromFile(path->c_str(), "rb")) {
      chunk = Mix_LoadWAV_RW(source, 0);
      if (!chunk) reportMissing(file, Mix_GetError());
      SDL_RWclose(source);
    } else {
      reportMissing(file, SDL_GetError());
    }
  }
  chunks_[file] = chunk;  // a failed file is not tried again
  return chunk;
}

void SdlAudio::applyChannelVolume(int channel) {
  // The effect's own gain and the common volume multiply: gain 0.5 at effects volume 0.5 gives
  // 0.25, which is 32 on the mixer's scale.
  Mix_Volume(channel, mixerVolume(channels_[static_cast<std::size_t>(channel)].gain * state_.effectsVolume()));
}

EffectId SdlAudio::playEffect(const std::string& file, const EffectParameters& parameters) {
  // The id is issued before anything can fail, so the caller gets one even when nothing will
  // sound; the other calls then find no channel for it and do nothing.
  const EffectId id = state_.nextEffectId();
  if (!open_) return id;
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return id;

  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) {  // every channel busy: give the mixer more
    int before = static_cast<int>(channels_.size());
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(before * 2)));
    channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
      FC_WARN("audio: no free mixer channel for \"%s\"", file.c_str());
      return id;
    }
  }
  // Overwriting the entry also ends the link to the finished effect that used this channel before.
  // Volume and panning are set before the start, so no sound slips out with the old settings.
  channels_[static_cast<std::size_t>(channel)] = Channel{id, clampUnit(parameters.gain)};
  applyChannelVolume(channel);
  float pan = parameters.pan < -1 ? -1 : parameters.pan > 1 ? 1 : parameters.pan;
  // The second test is true only for NaN, which passes through the clamp above unchanged and is
  // treated as centred.
  if (pan == 0 || !(pan == pan)) {
    Mix_SetPanning(channel, 255, 255);  // removes an earlier effect's panning
  } else {
    // Only the side away from the sound is lowered: pan 0.5 gives left 128 and right 255, pan -1
    // gives left 255 and right 0.
    auto left = static_cast<Uint8>(std::lround(pan > 0 ? 255 * (1 - pan) : 255));
    auto right = static_cast<Uint8>(std::lround(pan < 0 ? 255 * (1 + pan) : 255));
    Mix_SetPanning(channel, left, right);
  }
  if (Mix_PlayChannel(channel, chunk, parameters.loop ? -1 : 0) < 0) {
    channels_[static_cast<std::size_t>(channel)].effect = 0;
    FC_WARN("audio: cannot play \"%s\": %s", file.c_str(), Mix_GetError());
  }
  return id;
}

int SdlAudio::effectChannel(EffectId id) const {
  // Id 0 marks a channel entry without an effect, so it must never match.
  if (!open_ || id == 0) return -1;
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    // Entries are not cleared when an effect runs out, so a matching id counts only while the
    // mixer still reports the channel as playing, which includes paused.
    if (channels_[i].effect == id) return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
  }
  return -1;
}

bool SdlAudio::isEffectSounding(EffectId id) const { return effectChannel(id) >= 0; }

bool SdlAudio::isEffectPaused(EffectId id) const {
  int channel = effectChannel(id);
  return channel >= 0 && Mix_Paused(channel) != 0;
}

void SdlAudio::pauseEffect(EffectId id) {
  int channel = effectChannel(id);
  if (channel >= 0) Mix_Pause(channel);
}

void SdlAudio::resumeEffect(EffectId id) {
  int channel = effectChannel(id);
  if (channel >= 0) Mix_Resume(channel);
}

void SdlAudio::stopEffect(EffectId id) {
  int channel = effectChannel(id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channels_[static_cast<std::size_t>(channel)].effect = 0;
}

void SdlAudio::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Channel& channel : channels_) channel.effect = 0;
}

void SdlAudio::setEffectsVolume(float volume) {
  state_.setEffectsVolume(volume);
  if (!open_) return;
  // Channels already sounding change at once; on idle ones it has no effect, since playEffect sets
  // the volume again.
  for (std::size_t i = 0; i < channels_.size(); ++i) applyChannelVolume(static_cast<int>(i));
}

// --- End ----------------------------------------------------------------------------------

void SdlAudio::releaseAll() {
  // Everything is halted first, so the mixer no longer reads from the music or chunks freed below.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  for (auto& [file, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  chunks_.clear();
  channels_.clear();
}

void SdlAudio::end() {
  state_.stopMusic();
  // Makes a second call harmless, as when the destructor follows an explicit end().
  if (!open_) return;
  releaseAll();
  Mix_CloseAudio();
  Mix_Quit();
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystemStarted_ = false;
  open_ = false;
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // the last part of SDL in use: free all of it
}

}  // namespace platform
