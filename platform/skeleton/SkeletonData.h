#pragma once
// What the game needs to know of a skeleton file: its animations (names and lengths) and
// the box its setup pose fills.
//
// A skeleton JSON holds "animations": { name: { timelines... } }. An animation lasts until
// its last key: the largest "time" found anywhere inside it (0 for an animation without keys).
// "skeleton": { "x", "y", "width", "height" } gives the setup pose's box, when present.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"

namespace platform {

struct SkeletonData {
  std::map<std::string, float> durations;  // animation name -> seconds
  Rect bounds;                             // setup-pose box in skeleton units
  bool hasBounds = false;

  // nullopt when the text is not a JSON object.
  static std::optional<SkeletonData> parse(std::string_view json);
};

}  // namespace platform
