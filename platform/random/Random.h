#pragma once
// The game's one source of random numbers.
//
// Everything random in the game draws from a single seedable generator, so that a run
// under a fixed seed (tests, the headless driver) repeats exactly. Two faces are offered:
// `cRandom()` stands for the C library's rand()/random(): a non-negative int that the
// game takes modulo a small range; `randomInt(lo, hi)` is the engine's inclusive random
// integer. The particle systems use `randomFloat` / `random01`.
//
// arc4random() and the C library's rand() are never used: they cannot be seeded
// reproducibly across platforms. Every call site that would use them calls `cRandom()`.
//
// The generator is xoshiro128** seeded through splitmix64, implemented here, so a seed
// gives the same sequence on every compiler and standard library. Thread-safe.

namespace platform {

// The largest value `cRandom()` returns (like RAND_MAX on glibc).
inline constexpr int kRandomMax = 0x7fffffff;

// Restarts the sequence. A fresh process behaves as if seeded with 0 until seeded.
void seedRandom(unsigned seed);

// 0 .. kRandomMax inclusive.
int cRandom();

// lo .. hi, both ends included, uniformly (no modulo bias). When hi < lo the two are swapped.
int randomInt(int lo, int hi);

// [lo, hi) for lo < hi; lo when they are equal.
float randomFloat(float lo, float hi);

// [0, 1).
float random01();

}  // namespace platform
