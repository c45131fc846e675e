/*
 * Keeps the music, the effects volume and a button's picture in line with one saved flag. The flag
 * is read from the settings on each call and not cached here, so screens agree through the store
 * alone. A tap flips the flag and saves it as its last step, while the other entry points only
 * apply it.
 */
#include "app/SoundSwitch.h"

#include "app/SettingsKeys.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"

using platform::audio;

SoundButton menuSoundButton(platform::MenuItemImage* item, float baseScale) {
  // The lambda holds the bare item pointer, so the returned button must not be used once the item
  // is gone.
  return SoundButton{item, baseScale, [item](const std::string& picture) {
                       item->setNormalImage(picture);
                       item->setSelectedImage(picture);
                     }};
}

namespace {

bool soundIsOn() { return platform::settings().getBool(SettingKeys::isSound); }

void show(const SoundButton& button, const char* picture) {
  // Calling an empty std::function throws, so a button without a picture setter is passed over.
  if (button.showPicture) button.showPicture(picture);
}

// Scale to factor x base in 0.2 s and back in 0.2 s.
void pulse(const SoundButton& button, float factor) {
  if (!button.node) return;
  // Both targets are absolute: factor 0.9 on a base of 2 goes to 1.8, then to 2. A pulse started
  // in the middle of another still ends at the base scale.
  button.node->runAction(platform::act::sequence(
      {platform::act::scaleTo(0.2, factor * button.baseScale), platform::act::scaleTo(0.2, button.baseScale)}));
}

}  // namespace

void applySoundSwitch(const SoundButton& button) {
  if (soundIsOn()) {
    if (audio().isMusicPlaying()) return;
    audio().playMusic(kBackgroundMusic, true);
    audio().setEffectsVolume(1);
    show(button, kSoundOnPicture);
  } else {
    audio().pauseMusic();
    audio().setEffectsVolume(0);
    show(button, kSoundOffPicture);
  }
}

void toggleSoundSwitch(const SoundButton& button, SoundScreen screen) {
  pulse(button, screen == SoundScreen::Home ? 1.05f : 0.9f);
  audio().playEffect(kButtonSound);  // before the volume changes
  if (soundIsOn()) {
    audio().pauseMusic();
    audio().setEffectsVolume(0);
    show(button, kSoundOffPicture);
    platform::settings().setBool(SettingKeys::isSound, false);
    return;
  }
  switch (screen) {
    case SoundScreen::CartSelection:
      // Asked before anything is resumed, unlike in the cooking scene, so exactly one of the two
      // calls runs.
      if (audio().isMusicPlaying())
        audio().resumeMusic();
      else
        audio().playMusic(kBackgroundMusic, true);
      audio().setEffectsVolume(1);
      break;
    case SoundScreen::Home:
      audio().playMusic(kBackgroundMusic, true);
      audio().setEffectsVolume(1);
      break;
    case SoundScreen::CookingScene:
      audio().resumeMusic();
      audio().setEffectsVolume(1);
      // Asked after the resume, so music that the resume brought back is not restarted from its
      // beginning.
      if (!audio().isMusicPlaying()) audio().playMusic(kBackgroundMusic, true);
      break;
  }
  show(button, kSoundOnPicture);
  platform::settings().setBool(SettingKeys::isSound, true);
}

void applySoundSwitchToMusicVolume() { audio().setMusicVolume(soundIsOn() ? 1.0f : 0.0f); }

void applySoundSwitchInForeground() {
  if (soundIsOn()) {
    if (audio().isMusicPlaying())
      audio().resumeMusic();
    else
      audio().playMusic(kBackgroundMusic, true);
  } else {
    // The effects volume is left alone on this path.
    audio().pauseMusic();
  }
}
