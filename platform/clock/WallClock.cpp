/*
 * Keeps the current time as an offset from the system clock in one mode and as a stored instant in
 * the other, and converts between instants and local time text. Members that touch this state hold
 * one non-recursive mutex, so a member must not call another locking member while it holds the
 * lock. Text goes through parseLocalTime() before set(), so a malformed time leaves the clock as
 * it was.
 */
#include "platform/clock/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex gWallMutex;

double systemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The caller must make sure that from + count lies inside the text; parseLocalTime() checks the
// length of 19 first. Four digits at most are read, so the int cannot overflow.
bool digits(std::string_view text, std::size_t from, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

int daysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

void WallClock::setMode(Mode mode) {
  std::lock_guard<std::mutex> lock(gWallMutex);
  // Choosing the current mode again must change nothing: in FollowsGameClock the code below would
  // replace the virtual time with one computed from the system clock.
  if (mode == mode_) return;
  // The clock keeps its current reading across the switch.
  if (mode == Mode::FollowsGameClock) {
    const double now = systemSeconds() + offsetSeconds_;
    virtualWhole_ = std::floor(now);
    virtualFraction_ = now - virtualWhole_;
  } else {
    // The two large values are subtracted first, so that the small fraction is not rounded away
    // against a number near 1.7e9.
    offsetSeconds_ = virtualWhole_ - systemSeconds() + virtualFraction_;
  }
  mode_ = mode;
}

WallClock::Mode WallClock::mode() const {
  std::lock_guard<std::mutex> lock(gWallMutex);
  return mode_;
}

void WallClock::set(std::time_t when) {
  std::lock_guard<std::mutex> lock(gWallMutex);
  if (mode_ == Mode::FollowsGameClock) {
    virtualWhole_ = static_cast<double>(when);
    virtualFraction_ = 0;
  } else {
    offsetSeconds_ = static_cast<double>(when) - systemSeconds();
  }
}

bool WallClock::setLocal(std::string_view text) {
  auto when = parseLocalTime(text);
  if (!when) return false;
  set(*when);
  return true;
}

void WallClock::advance(double seconds) {
  if (!std::isfinite(seconds)) return;
  std::lock_guard<std::mutex> lock(gWallMutex);
  if (mode_ == Mode::FollowsGameClock) {
    virtualFraction_ += seconds;
    carryWholeSeconds();
  } else {
    offsetSeconds_ += seconds;
  }
}

double WallClock::nowSeconds() const {
  std::lock_guard<std::mutex> lock(gWallMutex);
  return mode_ == Mode::FollowsGameClock ? virtualWhole_ + virtualFraction_ : systemSeconds() + offsetSeconds_;
}

std::time_t WallClock::now() const {
  {
    // The lock ends with this block because nowSeconds() takes the same mutex and would otherwise
    // deadlock.
    std::lock_guard<std::mutex> lock(gWallMutex);
    // The fraction is left out because a carry can leave it slightly below zero, and flooring the
    // sum could then give the previous second.
    if (mode_ == Mode::FollowsGameClock) return static_cast<std::time_t>(virtualWhole_);
  }
  return static_cast<std::time_t>(std::floor(nowSeconds()));
}

// Call with gWallMutex held. It also borrows for backward moves: a fraction of -0.25 floors to -1,
// so the whole part drops by one and the fraction becomes 0.75.
void WallClock::carryWholeSeconds() {
  // A second counts as passed within a microsecond of it: summed frame steps fall just short.
  const double whole = std::floor(virtualFraction_ + 1e-6);
  virtualWhole_ += whole;
  virtualFraction_ -= whole;
}

LocalTime WallClock::localNow() const { return toLocalTime(now()); }

void WallClock::onGameClockAdvanced(double dt) {
  std::lock_guard<std::mutex> lock(gWallMutex);
  if (mode_ != Mode::FollowsGameClock) return;
  virtualFraction_ += dt;
  carryWholeSeconds();
}

WallClock& wallClock() {
  static WallClock clock;
  return clock;
}

std::optional<std::time_t> parseLocalTime(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  int year, month, day, hour, minute, second;
  if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day) ||
      !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) || !digits(text, 17, 2, second))
    return std::nullopt;
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value lets mktime decide whether daylight saving applies at that time.
  tm.tm_isdst = -1;
  std::time_t when = std::mktime(&tm);
  if (when == static_cast<std::time_t>(-1)) return std::nullopt;
  // A local time skipped by a daylight-saving change does not exist.
  if (tm.tm_hour != hour || tm.tm_min != minute || tm.tm_mday != day) return std::nullopt;
  return when;
}

LocalTime toLocalTime(std::time_t when) {
  LocalTime local;
  // The reentrant form fills the caller's own struct, so threads do not share a result buffer.
  localtime_r(&when, &local.tm);
  local.time = when;
  local.year = local.tm.tm_year + 1900;
  local.month = local.tm.tm_mon + 1;
  local.day = local.tm.tm_mday;
  local.hour = local.tm.tm_hour;
  local.minute = local.tm.tm_min;
  local.second = local.tm.tm_sec;
  return local;
}

std::string formatLocalTime(std::time_t when) {
  LocalTime t = toLocalTime(when);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buffer;
}

}  // namespace platform
