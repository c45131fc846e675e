// Cost of settings store writes: one durable write, the 178-write first-run batch on an open
// store, and a real first run: a new file made, its schema and the 178 defaults written.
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

// The defaults' mix of types, with values that change every round.
std::vector<SettingWrite> firstRunBatch(int round) {
  std::vector<SettingWrite> batch;
  batch.reserve(178);
  for (int i = 0; i < 178; ++i) {
    if (i % 3 == 0) {
      batch.push_back({"Flag" + std::to_string(i), SettingValue::boolean(round % 2)});
    } else {
      batch.push_back({"Count" + std::to_string(i), SettingValue::integer(round * 1000 + i)});
    }
  }
  return batch;
}

void FirstRunBatch(benchmark::State& state) {
  platform::setVerboseLogging(false);
  BenchDirectory dir;
  auto store = SettingsStore::open(dir.file(), durabilityOf(state));
  std::vector<double> samples;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<SettingWrite> batch = firstRunBatch(++round);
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

// The store of a first launch: no file yet, then the file with its schema and the defaults.
// (Closing it, which the game does only when it ends, is not timed.)
void FirstRunNewStore(benchmark::State& state) {
  platform::setVerboseLogging(false);
  BenchDirectory dir;
  const std::vector<SettingWrite> batch = firstRunBatch(1);
  std::vector<double> samples;
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dir.file() + suffix);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    auto store = SettingsStore::open(dir.file(), durabilityOf(state));
    bool ok = store->writeBatch(batch);
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ok);
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  state.counters["median_us"] = medianMicroseconds(samples);
}
BENCHMARK(FirstRunNewStore)->ArgName("powerloss")->Arg(0)->Arg(1)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
