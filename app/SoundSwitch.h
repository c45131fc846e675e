#pragma once
// The sound switch: the persisted bool "isSound" turns the looping background music and the
// volume of every sound effect on or off.
//
// Each screen with a Sound button has the members `SoundChecking()` (run once on creation,
// after its menu exists) and `onSound(sender)` (the button's callback); both are the same
// everywhere but for the screen's kind, so they call the helpers below.

#include <functional>
#include <string>

#include "platform/core/Node.h"

namespace platform {
class MenuItemImage;
}  // namespace platform

inline constexpr const char* kBackgroundMusic = "bg_start.mp3";
inline constexpr const char* kButtonSound = "playSound.mp3";
inline constexpr const char* kSoundOnPicture = "BT_Sound.png";
inline constexpr const char* kSoundOffPicture = "BT_Mute.png";

// A screen's Sound button: the node that pulses, its base scale, and how it shows a picture
// (a change replaces both its normal and its selected image with the new picture).
struct SoundButton {
  platform::Node* node = nullptr;
  float baseScale = 1;
  std::function<void(const std::string& picture)> showPicture;
};

// The Sound button of a menu: the item pulses from its base scale and shows a picture as both
// its normal and its selected image.
SoundButton menuSoundButton(platform::MenuItemImage* item, float baseScale);

// How a screen switches the sound back on.
enum class SoundScreen {
  Home,           // restarts the music from its beginning
  CartSelection,  // resumes the music if it counts as playing, else starts it
  CookingScene,   // resumes it, then starts it if it does not count as playing
};

// SoundChecking: applies the switch to the music, the effects volume and the button.
// With the sound on and the music already playing nothing changes (the music goes on).
void applySoundSwitch(const SoundButton& button);

// onSound: pulses the button, plays the click, then switches the sound off or on.
// (A cooking scene ignores the tap while its notes board shows, before calling this.)
void toggleSoundSwitch(const SoundButton& button, SoundScreen screen);

// The loading screen: music volume 1 with the sound on, 0 with it off; no music started.
void applySoundSwitchToMusicVolume();

// Back in the foreground: with the sound on, resume the music if it counts as playing,
// otherwise start it looped; with the sound off, pause it. Paused effects stay paused.
void applySoundSwitchInForeground();
