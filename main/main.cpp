// The game executable: parses the options, then runs headless under a script or opens the
// window.

#include <cstdio>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "main/GameScenes.h"
#include "platform/core/Application.h"
#include "platform/driver/Driver.h"
#include "platform/driver/Harness.h"
#ifdef FC_HAVE_SDL
#include "platform/backend/sdl/SdlWindow.h"
#endif

int main(int argc, char** argv) {
  std::string error;
  auto options = platform::parseProgramOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "foodcarts: %s\n%s", error.c_str(), platform::programUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(platform::programUsage().c_str(), stdout);
    return 0;
  }

  // Every scene of the build, then the engine's start hook, which creates the game's
  // application object and keeps it.
  registerGameScenes();
  gameLibraryLoaded();
  platform::Application& application = gameApplication()->application();

  if (options->headless) return platform::runHeadlessProgram(*options, &application);

#ifdef FC_HAVE_SDL
  return platform::runWindow(platform::WindowOptions::from(options->run, platform::connectivityOption(argc, argv)),
                             application);
#else
  std::fputs("foodcarts: this build has no window backend (SDL2 was not found); "
             "run with --headless --script FILE\n", stderr);
  return 1;
#endif
}
