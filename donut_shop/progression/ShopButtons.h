#pragma once
// The buttons of the shop's screens and popups, and the fade a shop switch runs.
//
// A shop button is a picture tested against the first touch: it acts only when the touch
// lies in its bounding box and no action runs on it (the running pulse is its timing lock).
// It answers with "playSound.mp3" and a pulse: 0.9 times its scale in 0.1 s and back in 0.1 s.
//
//   if (donut_shop::reaches(upgradeButton_, inBoard)) donut_shop::pressButton(upgradeButton_);
//
// A greyed button shows its greyed picture at opacity 254 and acts only at 255: the opacity
// is its enabled flag. A button that may act once takes tag 10 when it is used.
//
// A button that leaves for another shop screen fades there: fadeToShopScene, 0.25 s to a new
// scene of the class, made by class name through the scene registry (the map, the play
// area, the upgrade screen, the cart selection screen are on floors of their own). Unlike a
// ScreenManager switch it purges no texture and sets no global. A class that is not in this
// build logs one line and nothing changes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"

namespace platform {
class Sprite;
}

namespace donut_shop {

inline constexpr const char* kShopButtonSound = "playSound.mp3";
inline constexpr float kPulseScale = 0.9f;
inline constexpr double kPulseSeconds = 0.1;  // each way
inline constexpr std::uint8_t kActiveOpacity = 255;
inline constexpr std::uint8_t kGreyedOpacity = 254;
inline constexpr int kUsedButtonTag = 10;

// Whether a touch at `point` (in the button's parent's space) reaches the button: it lies in
// the button's bounding box and the button runs no action.
bool reaches(const platform::Node* button, platform::Vec2 point);
// The same for a greyable button, which acts only while it is active.
bool reachesActive(const platform::Node* button, platform::Vec2 point);

// A tapped button's answer: "playSound.mp3", then the pulse from its scale of now, then
// `then` when the pulse is over.
void pressButton(platform::Node* button, std::function<void()> then = {});
// The pulse alone (0.9 times the button's scale in 0.1 s, back in 0.1 s), then `then`.
void pulseButton(platform::Node* button, std::function<void()> then = {});

// The greyable button's state: active at opacity 255; greyed shows its greyed picture at 254.
bool isActive(const platform::Node* button);
void greyButton(platform::Sprite* button, const std::string& greyedPicture);

// A button that may act once: used from the moment its tag is 10.
bool isUsed(const platform::Node* button);
void markUsed(platform::Node* button);

// ---- the shop's fade ----------------------------------------------------------------------

inline constexpr double kShopFadeSeconds = 0.25;

// Replaces the running scene with a new scene of the class through a 0.25 s fade. False (one
// log line, nothing changed) when the class is not in this build.
bool fadeToShopScene(std::string_view className);

}  // namespace donut_shop
