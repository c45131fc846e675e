#pragma once
// Printf-style diagnostic lines on standard error, each with a priority and a tag.

namespace platform {

enum class LogPriority { Debug, Info, Warn, Error };

void logLine(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// When false, Debug and Info lines are dropped (tests keep their output short).
void setVerboseLogging(bool verbose);

}  // namespace platform

#define FC_LOG(...) ::platform::logLine(::platform::LogPriority::Info, "foodcarts", __VA_ARGS__)
#define FC_WARN(...) ::platform::logLine(::platform::LogPriority::Warn, "foodcarts", __VA_ARGS__)
#define FC_ERROR(...) ::platform::logLine(::platform::LogPriority::Error, "foodcarts", __VA_ARGS__)
