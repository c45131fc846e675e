// Cost of settings store writes: one durable write, and the 178-write first-run batch.
// Each run reports the median time of a single operation as the counter "median_us".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

namespace {

using platform::SettingsStore;
using platform::SettingValue;
using platform::SettingWrite;

class BenchDirectory {
 public:
  BenchDirectory() {
    // In the build tree by default: the temporary folder may be a RAM disk, which hides fsync.
    std::string base = std::getenv("FC_BENCH_DIR") ? std::getenv("FC_BENCH_DIR") : std::filesystem::current_path().string();
    std::string pattern = base + "/store-bench-XXXXXX";
    path_ = ::mkdtemp(pattern.data());
  }
  ~BenchDirectory() { std::filesystem::remove_all(path_); }
  std::string file() const { return path_ + "/settings.sqlite"; }

 private:
  std::string path_;
};

double medianMicroseconds(std::vector<double>& samples) {
  if (samples.empty()) return 0;
  std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
  return samples[samples.size() / 2];
}

SettingsStore::Durability durabilityOf(const benchmark::State& state) {
  return state.range(0) ? SettingsStore::Durability::PowerLoss : SettingsStore::Durability::AppKill;
}

void SingleWrite(benchmark::State& state) {
  platform::setVerboseLogging(false);
  BenchDirectory dir;
  auto store = SettingsStore::open(dir.file(), durabilityOf(state));
  // A store of the game's size, so that the write lands in a realistic table.
  std::vector<SettingWrite> seed;
  for (int i = 0; i < 200; ++i) seed.push_back({"Key" + std::to_string(i), SettingValue::integer(i)});
  store->seed(seed);
  std::vector<double> samples;
  samples.reserve(1 << 16);
  int value = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bool ok = store->setInt("TotalCoin", ++value);  // a new value each time: a real write
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ok);
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["median_us"] = medianMicroseconds(samples);
}
BENCHMARK(SingleWrite)->ArgName("powerloss")->Arg(0)->Arg(1)->MinTime(1.0);

void FirstRunBatch(benchmark::State& state) {
  platform::setVerboseLogging(false);
  BenchDirectory dir;
  auto store = SettingsStore::open(dir.file(), durabilityOf(state));
  std::vector<double> samples;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<SettingWrite> batch;
    batch.reserve(178);
    ++round;
    for (int i = 0; i < 178; ++i) {
      // The defaults' mix of types, with values that change every round.
      if (i % 3 == 0) {
        batch.push_back({"Flag" + std::to_string(i), SettingValue::boolean(round % 2)});
      } else {
        batch.push_back({"Count" + std::to_string(i), SettingValue::integer(round * 1000 + i)});
      }
    }
    store->clearWriteLog();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    bool ok = store->writeBatch(batch);
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ok);
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["median_us"] = medianMicroseconds(samples);
}
BENCHMARK(FirstRunBatch)->ArgName("powerloss")->Arg(0)->Arg(1)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
