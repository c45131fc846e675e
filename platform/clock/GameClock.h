#pragma once
// The virtual game clock: seconds since the start of the run, advanced by the scene runner
// by the frame's delta time. Every recorded line (sound, HTTP) is stamped with it. While the
// wall clock follows the game clock (headless mode, see WallClock.h) advancing the game
// clock also advances the wall clock by the same amount.
//
// Thread-safe: any thread may read it; only the game thread advances it.

namespace platform {

// Adds dt seconds (a negative or non-finite dt is ignored with a warning).
void advanceGameClock(double dt);

// Seconds since start (or since the last reset).
double gameSeconds();

// Back to 0 (the start of a run; tests).
void resetGameClock();

}  // namespace platform
