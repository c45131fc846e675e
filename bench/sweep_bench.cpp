// The wall time of the sweep of the shop's 120 stages at 1024x768: each stage entered from
// the map and played by the test bot to its done, failed or continue popup (see
// tests/donut_shop/play/StageSweep.h), in one process, and spread over processes (one
// harness per process, each taking every n-th stage). Target: the whole sweep under 30 s on
// the development machine.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "donut_shop/DonutShopScenes.h"
#include "platform/log/Log.h"
#include "tests/donut_shop/play/StageSweep.h"

namespace {

struct Tally {
  int ended = 0;
  double simulated = 0;
};

Tally sweepEvery(int first, int step) {
  Tally tally;
  const std::vector<play_bot::SweepStage> stages = play_bot::allSweepStages();
  for (std::size_t i = std::size_t(first); i < stages.size(); i += std::size_t(step)) {
    const play_bot::SweepOutcome out = play_bot::sweepStage(stages[i], {}, nullptr);
    tally.ended += out.result.ended() ? 1 : 0;
    tally.simulated += out.result.seconds();
  }
  return tally;
}

void BM_SweepOfTheShopsStages(benchmark::State& state) {
  platform::setVerboseLogging(false);
  registerDonutShopScenes();
  const int processes = int(state.range(0));
  Tally total;
  for (auto _ : state) {
    total = {};
    if (processes == 1) {
      total = sweepEvery(0, 1);
      continue;
    }
    std::vector<std::pair<pid_t, int>> workers;
    for (int w = 0; w < processes; ++w) {
      int channel[2];
      if (pipe(channel) != 0) state.SkipWithError("no pipe");
      const pid_t child = fork();
      if (child == 0) {
        close(channel[0]);
        const Tally tally = sweepEvery(w, processes);
        const bool written = write(channel[1], &tally, sizeof tally) == sizeof tally;
        _exit(written ? 0 : 3);
      }
      close(channel[1]);
      workers.emplace_back(child, channel[0]);
    }
    for (const auto& [child, channel] : workers) {
      Tally tally;
      if (read(channel, &tally, sizeof tally) == sizeof tally) {
        total.ended += tally.ended;
        total.simulated += tally.simulated;
      }
      close(channel);
      waitpid(child, nullptr, 0);
    }
  }
  state.counters["stages_ended"] = total.ended;
  state.counters["simulated_s"] = total.simulated;
}
BENCHMARK(BM_SweepOfTheShopsStages)->Arg(1)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
