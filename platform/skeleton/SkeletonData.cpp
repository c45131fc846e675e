/*
 * Reduces a skeleton JSON text to animation lengths and an optional setup-pose box. parse reads
 * the two sections independently, so a missing or malformed one leaves its defaults while the
 * other is still used. Each length comes from a recursive walk over the animation's whole value,
 * and box members that are absent or not numeric take a fallback.
 */
#include "platform/skeleton/SkeletonData.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace platform {
namespace {

// The largest numeric "time" member anywhere inside `value`; 0 when there is none.
float latestKeyTime(const rapidjson::Value& value) {
  // Starting at 0 means negative times never show; keys at 0.5 and 1.2 in different timelines give
  // 1.2.
  float latest = 0;
  if (value.IsObject()) {
    for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
      if (it->name == "time" && it->value.IsNumber()) {
        latest = std::max(latest, it->value.GetFloat());
      } else {
        latest = std::max(latest, latestKeyTime(it->value));
      }
    }
  } else if (value.IsArray()) {
    for (const auto& item : value.GetArray()) latest = std::max(latest, latestKeyTime(item));
  }
  return latest;
}

float numberOr(const rapidjson::Value& object, const char* key, float fallback) {
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : fallback;
}

}  // namespace

std::optional<SkeletonData> SkeletonData::parse(std::string_view json) {
  rapidjson::Document doc;
  doc.Parse(json.data(), json.size());
  if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;

  SkeletonData data;
  auto animations = doc.FindMember("animations");
  if (animations != doc.MemberEnd() && animations->value.IsObject()) {
    for (auto it = animations->value.MemberBegin(); it != animations->value.MemberEnd(); ++it) {
      if (!it->name.IsString()) continue;
      data.durations[std::string(it->name.GetString(), it->name.GetStringLength())] =
          latestKeyTime(it->value);
    }
  }
  auto skeleton = doc.FindMember("skeleton");
  if (skeleton != doc.MemberEnd() && skeleton->value.IsObject()) {
    const auto& s = skeleton->value;
    float w = numberOr(s, "width", 0), h = numberOr(s, "height", 0);
    if (w > 0 && h > 0) {
      // A width of 100 without an x gives -50, a box centred on the origin, while y falls back to
      // 0. A size that is not positive leaves hasBounds false.
      data.bounds = Rect(numberOr(s, "x", -w / 2), numberOr(s, "y", 0), w, h);
      data.hasBounds = true;
    }
  }
  return data;
}

}  // namespace platform
