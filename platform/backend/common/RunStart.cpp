/*
 * Brings the process-wide services to a known state before a run: first the leftovers of the
 * previous run go, then clocks and random source, then directories and settings, then
 * configuration and language. Failures are collected as text rather than stopping the sequence, so
 * the caller decides whether to go on.
 */
#include "platform/backend/common/RunStart.h"

#include <cstdlib>

#include "platform/clock/GameClock.h"
#include "platform/config/Config.h"
#include "platform/core/Application.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/host/SystemServices.h"
#include "platform/input/EventDispatcher.h"
#include "platform/random/Random.h"
#include "platform/store/SettingsStore.h"

namespace platform {

std::string environmentLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to the empty string counts as unset: with LC_ALL="" and LANG="de_DE" the loop
    // goes on to LANG.
    if (value && *value) return Application::normalizeLanguageCode(value);
  }
  return "en";
}

void resetScenesAndInput() {
  SceneRunner::instance().resetForTests();
  EventDispatcher& dispatcher = EventDispatcher::instance();
  dispatcher.resetInput();
  dispatcher.removeAllListeners();
  TextureCache::instance().clear();  // the next run's asset directory may differ
}

std::vector<std::string> startRun(const RunStart& run) {
  resetScenesAndInput();

  resetGameClock();
  wallClock().setMode(run.wallClock);
  clearApplicationEndRequest();
  seedRandom(run.seed);

  std::vector<std::string> errors;
  if (!run.dataDirectory.empty() && !setWritableDirectory(run.dataDirectory)) {
    errors.push_back("cannot use the data directory " + run.dataDirectory);
  }
  setAssetDirectory(run.assetDirectory.empty() ? std::string(FC_DEFAULT_ASSETS) : run.assetDirectory);
  openSettings();

  // Defaults come first because the configuration object outlives a run; otherwise values loaded
  // for an earlier run would remain.
  config().resetToDefaults();
  if (!run.configFile.empty() && !config().loadFile(run.configFile)) {
    errors.push_back("cannot read the configuration file " + run.configFile);
  }
  Application::setCurrentLanguageCode(run.language.empty() ? environmentLanguage() : run.language);
  return errors;
}

}  // namespace platform
