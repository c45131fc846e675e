#include "donut_shop/progression/ShopClock.h"

#include <algorithm>
#include <charconv>
#include <string>

using platform::SettingValue;
using platform::SettingWrite;
using platform::settings;

namespace donut_shop {

namespace {

// The instant in the companion key, when it holds a plain decimal number.
std::optional<std::time_t> storedInstant(const StampKeys& keys) {
  const std::string text = settings().getString(keys.instant);
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return std::time_t(value);
}

// The latest moment, not after `now`, whose local time of day is the stored one; this hour's
// when the stored hour is the hour now, even if that lies ahead (the clock was set back).
std::time_t latestMomentOf(const StampClock& at, const platform::LocalTime& now) {
  auto onDay = [&](int daysBack) {
    std::tm day = now.tm;
    day.tm_mday -= daysBack;
    day.tm_hour = at.hour;
    day.tm_min = at.minute;
    day.tm_sec = at.second;
    day.tm_isdst = -1;
    return std::mktime(&day);
  };
  const std::time_t today = onDay(0);
  return today > now.time && at.hour != now.hour ? onDay(1) : today;
}

}  // namespace

StampClock storedClock(const StampKeys& keys) {
  return {settings().getInt(keys.hour), settings().getInt(keys.minute), settings().getInt(keys.second)};
}

std::optional<std::time_t> stampInstant(const StampKeys& keys, const platform::LocalTime& now) {
  if (const std::optional<std::time_t> instant = storedInstant(keys)) return instant;
  const StampClock clock = storedClock(keys);
  if (clock.hour == 0) return std::nullopt;  // as the first run leaves it: no stamp yet
  return latestMomentOf(clock, now);
}

std::vector<SettingWrite> stampWrites(const StampKeys& keys, const platform::LocalTime& at) {
  return {{std::string(keys.hour.name), SettingValue::integer(at.hour)},
          {std::string(keys.minute.name), SettingValue::integer(at.minute)},
          {std::string(keys.second.name), SettingValue::integer(at.second)},
          {std::string(keys.instant.name), SettingValue::string(std::to_string((long long)at.time))}};
}

void writeStamp(const StampKeys& keys, const platform::LocalTime& at) { settings().writeBatch(stampWrites(keys, at)); }

LifeClockReading readLifeClock(std::time_t stamp, std::time_t now, int lives) {
  if (stamp > now) return {lives, true, 0};
  const long elapsed = long(now - stamp);
  const long due = elapsed / kLifeSeconds;
  if (due < 1 || lives >= kMaxLives) return {lives, false, elapsed};
  return {int(std::min<long>(kMaxLives, lives + due)), true, elapsed};
}

int fullDate(const platform::LocalTime& day) { return day.year * 10000 + day.month * 100 + day.day; }

int secondsLeft(std::optional<std::time_t> stamp, std::time_t now, int intervalSeconds) {
  if (!stamp) return 0;
  const long long left = (long long)intervalSeconds - (long long)(now - *stamp);
  return int(std::clamp<long long>(left, 0, intervalSeconds));
}

}  // namespace donut_shop
