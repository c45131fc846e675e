/*
 * Keeps one process-wide generator behind a mutex and shapes its 32-bit output into integers and
 * floats. The public draws go through next32() and so share one sequence: an added or removed draw
 * shifts the values that later callers get. randomInt() may use up more than one draw per call.
 */
#include "platform/random/Random.h"

#include <cstdint>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// xoshiro128** (Blackman and Vigna), seeded through splitmix64.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) { reseed(seed); }

  void reseed(std::uint64_t seed) {
    // The two splitmix outputs come from different inputs and splitmix is one-to-one, so they
    // cannot both be 0; an all-zero state would yield 0 forever.
    std::uint64_t x = seed;
    for (int i = 0; i < 4; i += 2) {
      std::uint64_t z = splitmix(x);
      state_[i] = static_cast<std::uint32_t>(z);
      state_[i + 1] = static_cast<std::uint32_t>(z >> 32);
    }
  }

  std::uint32_t next() {
    const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
  }

 private:
  static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
  static std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::uint32_t state_[4];
};

std::mutex gMutex;
Generator gGenerator{0};

std::uint32_t next32() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gGenerator.next();
}

}  // namespace

void seedRandom(unsigned seed) {
  std::lock_guard<std::mutex> lock(gMutex);
  gGenerator.reseed(seed);
}

int cRandom() { return static_cast<int>(next32() >> 1); }

int randomInt(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  if (span > 0xffffffffULL) return static_cast<int>(next32());  // the whole int range
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (0x100000000ULL / span) * span;
  // For 1 to 6 the span is 6 and the limit 4294967292, so the top four draws are redrawn; a draw
  // of 7 gives 1 + 7 % 6 = 2.
  std::uint64_t draw;
  do {
    draw = next32();
  } while (draw >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
}

float random01() {
  // 24 random bits: every value is exactly representable and below 1.
  return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
}

float randomFloat(float lo, float hi) {
  // Written this way, a reversed range or a NaN bound also returns lo.
  if (!(lo < hi)) return lo;
  float value = lo + (hi - lo) * random01();
  return value < hi ? value : lo;  // rounding could reach hi
}

}  // namespace platform
