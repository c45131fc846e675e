#pragma once
// The shop's wall-clock stamps, and the two clocks that read them: the map's life clock and
// the countdowns of the no-lives and diamonds-for-a-video popups.
//
// A stamp is kept as the local hour, minute and second ("StoreHourForLife", ...), as it
// always was, and beside them the instant it was taken ("StoreTimeForLife": seconds since the
// epoch as decimal text, which outlasts a 32-bit int), written in the same transaction. The
// instant dates the stamp: a day away at the same hour is a day, not nothing, and the clock
// set back is seen as such. A store written before the instant was kept has only the three
// numbers: such a stamp is taken as the latest past moment of its hour, minute and second
// (this hour's when it is the hour now). A missing instant beside the hour 0, as the first run
// leaves the life stamp, is no stamp yet.
//
// Time comes only from platform::wallClock().localNow().

#include <ctime>
#include <optional>
#include <vector>

#include "app/SettingsKeys.h"
#include "platform/clock/WallClock.h"
#include "platform/store/SettingsStore.h"

namespace donut_shop {

struct StampKeys {
  SettingKey hour, minute, second;
  SettingKey instant;
};

// The life stamp: the map's life clock and the lives countdown count from it.
inline constexpr StampKeys kLifeStamp{SettingKeys::StoreHourForLife, SettingKeys::StoreMinForLife,
                                      SettingKeys::StoreSecForLife, SettingKeys::StoreTimeForLife};
// The video stamp: the collect of the last diamond video; the video pause counts from it.
inline constexpr StampKeys kVideoStamp{SettingKeys::StoreHourForVideoAd, SettingKeys::StoreMinForVideoAd,
                                       SettingKeys::StoreSecForVideoAd, SettingKeys::StoreTimeForVideoAd};

// The stored hour, minute and second of the stamp, as they read.
struct StampClock {
  int hour, minute, second;
};
StampClock storedClock(const StampKeys& keys);

// When the stamp was taken; empty when there is no stamp yet.
std::optional<std::time_t> stampInstant(const StampKeys& keys, const platform::LocalTime& now);

// The four writes of a stamp taken at the moment (to join a batch), and the stamp written alone.
std::vector<platform::SettingWrite> stampWrites(const StampKeys& keys, const platform::LocalTime& at);
void writeStamp(const StampKeys& keys, const platform::LocalTime& at);

// ---- the life clock ----------------------------------------------------------------------

inline constexpr int kMaxLives = 5;
inline constexpr int kLifeSeconds = 30 * 60;  // one life comes back every half hour

// What the life clock makes of the stamp at `now` for `lives` lives.
struct LifeClockReading {
  int lives;        // the lives after the grant
  bool restamp;     // the stamp moves to now: a grant, or a stamp in the future
  long elapsed;     // seconds since the stamp, 0 for one in the future
};
// One life for every whole half hour since the stamp, up to five; each grant moves the stamp
// to now (time past the last whole half hour is not carried over). Full lives are no grant:
// the stamp stays, so a life lost later comes back once half an hour has passed since it. A
// stamp in the future (the clock set back) moves to now and grants nothing.
LifeClockReading readLifeClock(std::time_t stamp, std::time_t now, int lives);

// ---- the daily spin ----------------------------------------------------------------------

// The date as the spin keeps it: YYYYMMDD (20240510).
int fullDate(const platform::LocalTime& day);

// ---- the countdowns ----------------------------------------------------------------------

// The seconds left of an interval that began at the stamp: the interval less the time since
// it, never below 0 nor above the interval. Without a stamp it has run out.
int secondsLeft(std::optional<std::time_t> stamp, std::time_t now, int intervalSeconds);

}  // namespace donut_shop
