// One home screen visit of the game in a process of its own, online against the web-service
// host named on the command line, until every answer is in and the poster has dropped in:
// the memory test measures this process's peak (tests/app/HostileWebInputTest.cpp).
//
//   home_visit_probe HOST DATA_DIRECTORY PEAK_FILE
//
// Writes its peak resident memory (bytes) to PEAK_FILE at the end: its own figure, since the
// operating system's account of a spawned child may carry its parent's. Exits 0 when the
// featured game's icon, the poster and every more-games icon arrived.

#include <cstdio>
#include <fstream>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "main/GameScenes.h"
#include "platform/driver/Harness.h"
#include "tests/app/WebTestSupport.h"
#include "tests/support/PeakMemory.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: home_visit_probe HOST DATA_DIRECTORY PEAK_FILE\n");
    return 2;
  }
  platform::HeadlessOptions options;
  options.online = true;
  options.dataDirectory = argv[2];
  platform::Harness harness(options);
  web_test::goOnline(harness, argv[1]);
  registerGameScenes();
  AppDelegate app;
  if (!harness.start(app.application())) return 1;
  harness.wait(3.6);  // the loading screen
  if (!web_test::settle(harness)) return 1;
  harness.wait(1.0);  // the poster drops in and is saved
  const bool all = isNewGameTextureLoaded && isLoadedAllImageFromServer == 1 && isWebPosterLoaded == 1;
  std::printf("featured %d, list %d, poster %d\n", int(isNewGameTextureLoaded), isLoadedAllImageFromServer,
              isWebPosterLoaded);
  std::ofstream(argv[3]) << test_support::peakMemoryBytes() << "\n";
  return all ? 0 : 1;
}
