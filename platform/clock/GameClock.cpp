/*
 * Adds frame steps to one atomic total and passes each accepted step on to the wall clock; a
 * rejected step moves neither, and a reset leaves the wall clock alone.
 */
#include "platform/clock/GameClock.h"

#include <atomic>
#include <cmath>

#include "platform/clock/WallClock.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
std::atomic<double> gGameSeconds{0.0};
}

void advanceGameClock(double dt) {
  if (!std::isfinite(dt) || dt < 0) {
    FC_WARN("game clock: ignored a step of %f s", dt);
    return;
  }
  gGameSeconds.store(gGameSeconds.load() + dt);
  wallClock().onGameClockAdvanced(dt);
}

double gameSeconds() { return gGameSeconds.load(); }

void resetGameClock() { gGameSeconds.store(0.0); }

}  // namespace platform
