#pragma once
// The frame's shared tables: the sound cues, the praise voices and the fireworks that every
// cart scene plays through DelaySound, onFeedBackSound and DelayParticle (the voices and the
// effects' pictures are the game's, app/Celebrations.h); and the rows in which a scene adds
// cues and effects of its own (at the end of the file).

#include <array>
#include <cstdint>

#include "app/Celebrations.h"
#include "carts/frame/Places.h"
#include "platform/core/Geometry.h"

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

// ---- a scene's own cues and effects ---------------------------------------------------------
// DelaySound and DelayParticle look a code up in the scene's rows (SceneParameters::cues and
// ::effects) before the shared ones, so a scene's row may also replace a shared code.

// DelaySound(code) plays the file as an effect, once or looping (a loop ends with the stop
// cue 99, or when anything stops every effect).
struct SceneCue {
  int code = 0;
  const char* file = nullptr;  // printf form with SelectedLanguage where it has a %d; null
                               // plays nothing (a shared cue the scene silences)
  bool loop = false;
};

// DelayParticle(code, node, point) plays the sound, then adds a particle system of the file.
struct SceneEffect {
  int code = 0;
  const char* particles = nullptr;
  int drawnFrom = 0;               // above 0: `particles` is a printf form numbered by the C
                                   // library's random source modulo this (the fireworks'
                                   // "fW_%d.plist" of 5); 0: `particles` is the file
  const char* sound = nullptr;     // played first (null: silent)
  const char* parent = nullptr;    // the named node the particles are added to (null: `node`)
  Pos at = kNoPlace;               // their place in the parent (kNoPlace: `point`)
  platform::Vec2 scale = {1, 1};
  float rotation = 0;
  int z = 0;                       // in the parent
  float globalZ = 1;               // drawn above the scene's z orders (0: in the tree's order)
  double hideAfter = 0;            // seconds after which they are hidden (0: never)
  double removeAfter = 0;          // seconds after which they are removed (0: never)
  int tag = -1;                    // the system's tag among its parent's children
  std::uint8_t opacity = 255;
  const char* texture = nullptr;   // drawn with this picture's texture, lent by a hidden sprite
                                   // added to the scene at (512·sx, 384·sy), scaled by the min
                                   // scale, as the scene draws it
  const char* name = nullptr;      // the system's name, for a scene that later hides it
};

}  // namespace carts
