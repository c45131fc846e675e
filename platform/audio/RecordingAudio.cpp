/*
 * Turns each player call into one text line stamped with the game clock, while an AudioState
 * answers the queries. State changes come before the line is written, so a line shows the value
 * that was kept. Lines pile up until takeLines() empties the list.
 */
#include "platform/audio/RecordingAudio.h"

#include <cstdio>

#include "platform/clock/GameClock.h"
#include "platform/config/LineText.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
const char* loopFlag(bool loop) { return loop ? "1" : "0"; }
}  // namespace

void RecordingAudio::record(const std::string& action) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", gameSeconds());
  // At game time 1.5 a pause becomes "sound 1.500 music-pause".
  lines_.push_back(std::string("sound ") + time + " " + action);
}

void RecordingAudio::checkFile(const std::string& file) {
  // The set limits the warning to one per name. A missing file changes nothing else: the state
  // still switches and the line is still written.
  if (assetExists(file) || reportedMissing_.count(file)) return;
  reportedMissing_.insert(file);
  FC_WARN("audio: the sound file \"%s\" is not among the assets", file.c_str());
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
  checkFile(file);
  state_.playMusic(file, loop);
  record("music-play " + file + " " + loopFlag(loop));
}

void RecordingAudio::pauseMusic() {
  state_.pauseMusic();
  record("music-pause");
}

void RecordingAudio::resumeMusic() {
  state_.resumeMusic();
  record("music-resume");
}

void RecordingAudio::stopMusic() {
  state_.stopMusic();
  record("music-stop");
}

void RecordingAudio::setMusicVolume(float volume) {
  // The setter returns the clamped volume, so a request for 1.7 is recorded as "music-volume 1".
  record("music-volume " + formatNumberForLine(state_.setMusicVolume(volume)));
}

EffectId RecordingAudio::playEffect(const std::string& file, const EffectParameters& parameters) {
  checkFile(file);
  const EffectId id = state_.nextEffectId();
  record("effect-play " + file + " " + loopFlag(parameters.loop) + " " + std::to_string(id));
  return id;
}

// Ids are not compared with those handed out, so an unknown or finished id still gives a line.
void RecordingAudio::pauseEffect(EffectId id) { record("effect-pause " + std::to_string(id)); }
void RecordingAudio::resumeEffect(EffectId id) { record("effect-resume " + std::to_string(id)); }
void RecordingAudio::stopEffect(EffectId id) { record("effect-stop " + std::to_string(id)); }
void RecordingAudio::pauseAllEffects() { record("effects-pause-all"); }
void RecordingAudio::resumeAllEffects() { record("effects-resume-all"); }
void RecordingAudio::stopAllEffects() { record("effects-stop-all"); }

void RecordingAudio::setEffectsVolume(float volume) {
  record("effects-volume " + formatNumberForLine(state_.setEffectsVolume(volume)));
}

void RecordingAudio::end() {
  // Ending stops the music and every effect; it is recorded as what it does.
  if (state_.isMusicPlaying()) stopMusic();
  // Written even when no effect was started. A second end() therefore adds this line again, but no
  // second music-stop.
  stopAllEffects();
}

std::vector<std::string> RecordingAudio::takeLines() {
  std::vector<std::string> taken;
  taken.swap(lines_);
  return taken;
}

}  // namespace platform
