#pragma once
// What every backend does first when a run of the game starts: a fresh scene runner and
// input, the clocks, the random source, the writable and asset directories, the settings
// store, the configuration and the system language.

#include <string>
#include <vector>

#include "platform/clock/WallClock.h"

namespace platform {

struct RunStart {
  std::string dataDirectory;   // empty: keep the current writable directory
  std::string assetDirectory;  // empty: the repository's resources/
  std::string language;        // two-letter code; empty: from the environment
  std::string configFile;      // empty: the configuration's defaults
  unsigned seed = 0;
  WallClock::Mode wallClock = WallClock::Mode::FollowsGameClock;
};

// Prepares the run; returns what could not be used (a data directory, a configuration file).
std::vector<std::string> startRun(const RunStart& run);

// No scene, listener, touch, queued event or cached texture: what a run starts from and what
// a backend leaves behind (its scenes go while its services still listen).
void resetScenesAndInput();

// The system language from LC_ALL, LC_MESSAGES or LANG, as a two-letter code ("en" if none).
std::string environmentLanguage();

}  // namespace platform
