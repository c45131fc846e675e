#pragma once
// The wall clock: the game's one source of local time (life regeneration, video cooldowns,
// the daily spin). Nothing in the game calls time() or localtime() directly.
//
// Two modes:
//  - RealTime (the window): follows the system clock, plus whatever offset `set` and
//    `advance` have applied.
//  - FollowsGameClock (headless): stands still except when the game clock advances (it then
//    moves by the same amount) or the harness sets or advances it. Starts at the system
//    time of the moment the mode was chosen unless set.
//
// Local time is computed with the process's time zone (TZ). Thread-safe.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LocalTime {
  int year = 1970;    // e.g. 2024
  int month = 1;      // 1..12
  int day = 1;        // day of the month, 1..31
  int hour = 0;       // 0..23
  int minute = 0;     // 0..59
  int second = 0;     // 0..60
  std::tm tm{};       // the full broken-down local time
  std::time_t time = 0;  // seconds since the epoch
};

class WallClock {
 public:
  enum class Mode { RealTime, FollowsGameClock };

  void setMode(Mode mode);
  Mode mode() const;

  // Sets the clock to the given instant; the clock then runs on from there in its mode.
  void set(std::time_t when);
  // Sets the clock from a local time text "YYYY-MM-DDTHH:MM:SS"; false (clock unchanged)
  // when the text is not such a time.
  bool setLocal(std::string_view text);
  // Moves the clock by the given seconds (negative moves it back).
  void advance(double seconds);

  // Seconds since the epoch, with fractions.
  double nowSeconds() const;
  std::time_t now() const;
  LocalTime localNow() const;

  // Called by advanceGameClock while the mode is FollowsGameClock.
  void onGameClockAdvanced(double dt);

 private:
  // Puts the whole seconds of virtualFraction_ into virtualWhole_.
  void carryWholeSeconds();

  double offsetSeconds_ = 0;   // RealTime: added to the system time
  // FollowsGameClock: the current instant as whole seconds since the epoch plus a fraction,
  // kept apart so that frame steps add up exactly (near 1.7e9 a double alone would lose
  // them: 60 steps of 1/60 s would come short of a second).
  double virtualWhole_ = 0;
  double virtualFraction_ = 0;
  Mode mode_ = Mode::RealTime;
};

// The process's wall clock.
WallClock& wallClock();

// Parses "YYYY-MM-DDTHH:MM:SS" as local time; empty when malformed or out of range.
std::optional<std::time_t> parseLocalTime(std::string_view text);

// Local time of an instant.
LocalTime toLocalTime(std::time_t when);

// "YYYY-MM-DDTHH:MM:SS" of an instant in local time.
std::string formatLocalTime(std::time_t when);

}  // namespace platform
