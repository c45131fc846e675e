#pragma once
// The sweep of the shop's stages: each stage entered as a player enters it, in a run of its
// own (a fresh harness and data directory, one fixed seed), from a store prepared for it:
// every upgrade bought, the tutorials and hints done, five lives, every level open and the
// level at the stage. The map is built, the level's node scrolled into view and tapped, Play
// tapped on the start popup, and the bot plays until the stage ends.
//
//   play_bot::StageTrace trace;
//   const play_bot::SweepOutcome out = play_bot::sweepStage({7, 3}, {}, &trace);
//   if (!out.entered.empty()) ...   // why the stage could not be entered
//
// No test framework is needed: the game tests and the sweep's benchmark share it.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "tests/donut_shop/play/StageBot.h"

namespace play_bot {

struct SweepStage {
  int level = 1;
  int stage = 1;
};

struct SweepOptions {
  platform::Size visible{1024, 768};
  unsigned seed = 7;
  double limitSeconds = 600;  // of play, once the stage is entered
  std::function<void()> afterEachFrame;  // run after every frame the bot plays
};

struct SweepOutcome {
  SweepStage stage;
  std::string entered;  // "" when the stage was entered, else what went wrong
  StageResult result;
};

// The 120 stages, 1-1 to 40-3.
std::vector<SweepStage> allSweepStages();

// One stage entered and played. The scenes of the shop must be registered.
SweepOutcome sweepStage(SweepStage stage, const SweepOptions& options, StageTrace* trace);

}  // namespace play_bot
