#pragma once
// What the game plays when the player does well, shared by the cooking scenes and the donut
// shop: the praise voices and the celebration effects (fireworks, falling ribbons) with
// their sound.

#include <array>

#include "platform/core/Geometry.h"

// A praise voice is picked with the C library's random source modulo 15.
inline constexpr std::array<const char*, 15> kPraiseVoices = {
    "awesome.mp3",     "fantastic.mp3",  "how ameing.mp3", "have a so much fun.mp3", "impressive.mp3",
    "nice work.mp3",   "perfect.mp3",    "thank you.mp3",  "wonderful.mp3",          "superb.mp3",
    "very good.mp3",   "well done.mp3",  "nice going.mp3", "mind blowing.mp3",       "marvelous.mp3",
};

inline constexpr const char* kEffectSound = "particle.mp3";
inline constexpr const char* kFireworkFile = "fW_%d.plist";  // 0 to 4, chosen at random
inline constexpr int kFireworkCount = 5;
inline constexpr const char* kRibbonsFile = "ribbon_fall.plist";
inline constexpr platform::Vec2 kRibbonsAt{512, 768};  // in the backdrop's picture

struct Firework {
  const char* file;
  platform::Vec2 at;  // in the backdrop's 1024 x 768 picture
};
inline constexpr std::array<Firework, 4> kFourFireworks = {{
    {"fW_1.plist", {256, 576}},
    {"fW_2.plist", {768, 576}},
    {"fW_3.plist", {256, 192}},
    {"fW_4.plist", {768, 192}},
}};
