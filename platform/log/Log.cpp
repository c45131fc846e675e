/*
 * Formats printf-style messages and writes each to stderr as one prefixed line, dropping debug and
 * info messages while verbose logging is off.
 */
#include "platform/log/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {
std::atomic<bool> gVerbose{true};
std::mutex gLogMutex;
const char* priorityName(LogPriority p) {
  switch (p) {
    case LogPriority::Debug: return "D";
    case LogPriority::Info: return "I";
    case LogPriority::Warn: return "W";
    case LogPriority::Error: return "E";
  }
  return "?";
}
}  // namespace

void setVerboseLogging(bool verbose) { gVerbose = verbose; }

void logLine(LogPriority priority, const char* tag, const char* format, ...) {
  if (!gVerbose && (priority == LogPriority::Debug || priority == LogPriority::Info)) return;
  char buffer[2048];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 2047 characters plus the terminator. Formatting needs no lock, as
  // the buffer is local; only the write is serialized.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(gLogMutex);
  std::fprintf(stderr, "%s/%s: %s\n", priorityName(priority), tag, buffer);
}

}  // namespace platform
