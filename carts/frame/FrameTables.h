#pragma once
// The frame's shared tables: the sound cues, the praise voices and the fireworks that every
// cart scene plays through DelaySound, onFeedBackSound and DelayParticle (the voices and the
// effects' pictures are the game's, app/Celebrations.h).

#include <array>

#include "app/Celebrations.h"

namespace carts {

// DelaySound codes every scene shares; a scene adds its own cases from 4 up.
inline constexpr int kCueBoardOpens = 1;
inline constexpr int kCueBoardCloses = 2;
inline constexpr int kCueToolEnters = 3;
inline constexpr int kCueStopEffects = 99;
inline constexpr int kCueHello = 100;

struct Cue {
  int code;
  const char* file;  // printf form with SelectedLanguage where it has a %d
};

inline constexpr std::array<Cue, 4> kSharedCues = {{
    {kCueBoardOpens, "popup_open.mp3"},
    {kCueBoardCloses, "pop_up_close.mp3"},
    {kCueToolEnters, "whoo_came.mp3"},
    {kCueHello, "hello_%d.mp3"},
}};

// onFeedBackSound picks one of the praise voices (app/Celebrations.h).
using ::kPraiseVoices;

// DelayParticle effects every scene shares; a scene adds its own from 5 up.
inline constexpr int kEffectSparkle = 1;
inline constexpr int kEffectFirework = 2;
inline constexpr int kEffectFourFireworks = 3;
inline constexpr int kEffectRibbons = 4;

// Their pictures, places and sound (app/Celebrations.h).
using ::Firework;
using ::kEffectSound;
using ::kFireworkCount;
using ::kFireworkFile;
using ::kFourFireworks;
using ::kRibbonsAt;
using ::kRibbonsFile;

}  // namespace carts
