// Start-up: from the process start to the first frame drawn, headless, at 1024x768.
//
// Every run is a new process: this program starts itself again with --first-frame DIR, and
// that child does what the game executable does for a headless run (the start hook, the
// backend, the launch handler, one frame) and then draws the frame into a render target,
// as the window would. A first launch gets a new data directory (the settings store is
// created with its 178 defaults); a later launch reuses the one of the run before.
//
// Counters (milliseconds, medians over the runs): first_frame_ms from just before the
// process is started to the frame drawn; and its parts: to_main_ms (loading the program and
// its libraries), start_ms (the backend: directories, settings store, configuration),
// launch_ms (the game's launch handler: first-run defaults, tables, the loading screen),
// step_ms (the first frame of the scene runner) and draw_ms (rendering that frame).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "main/GameScenes.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Renderer.h"
#include "platform/log/Log.h"

extern char** environ;

namespace {

constexpr int kPhases = 6;  // main, backend, launch, step, draw (after the spawn time)

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The child: the start of a headless run and its first frame drawn; prints the clock at
// each step on one line.
int firstFrame(const char* dataDirectory) {
  double at[kPhases - 1];
  at[0] = nowMs();
  platform::setVerboseLogging(false);
  registerGameScenes();
  gameLibraryLoaded();
  platform::HeadlessOptions options;
  options.dataDirectory = dataDirectory;
  platform::HeadlessBackend backend(options);
  at[1] = nowMs();
  if (!backend.ok() || !backend.launch(gameApplication()->application())) return 1;
  at[2] = nowMs();
  backend.runFrames(1);
  at[3] = nowMs();
  if (!platform::SceneRunner::instance().getRunningScene()) return 1;  // no loading screen: nothing to time
  platform::DrawList list;
  platform::SceneRunner::instance().draw(list);
  platform::RenderTarget target(1024, 768);
  platform::RenderOptions render;
  render.background = platform::Color4F{0, 0, 0, 1};
  platform::Renderer::render(list, target, render);
  at[4] = nowMs();
  std::printf("%.4f %.4f %.4f %.4f %.4f\n", at[0], at[1], at[2], at[3], at[4]);
  std::fflush(stdout);
  std::_Exit(0);  // what comes after the first frame is not start-up
}

std::string selfPath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

// Starts the child and returns its clock readings, the spawn time first; empty on failure.
std::vector<double> runChild(const std::string& dataDirectory) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  std::string self = selfPath();
  std::vector<char*> argv = {self.data(), const_cast<char*>("--first-frame"),
                             const_cast<char*>(dataDirectory.c_str()), nullptr};
  pid_t pid = 0;
  double spawned = nowMs();
  int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while (!failed && (n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(n));
  close(out[0]);
  int status = 0;
  if (!failed) waitpid(pid, &status, 0);
  std::vector<double> at(kPhases);
  at[0] = spawned;
  if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf", &at[1], &at[2], &at[3], &at[4], &at[5]) != 5) {
    return {};
  }
  return at;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// range(0): 1 a first launch (a new data directory each run), 0 a later one.
void BM_FirstFrame(benchmark::State& state) {
  const bool first = state.range(0) != 0;
  std::string base = std::filesystem::current_path().string() + "/startup-bench-XXXXXX";
  const std::string root = ::mkdtemp(base.data());
  const std::string data = root + "/data";
  if (!first && runChild(data).empty()) state.SkipWithError("the first run failed");
  std::vector<std::vector<double>> parts(kPhases);
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      std::filesystem::remove_all(data);
      state.ResumeTiming();
    }
    std::vector<double> at = runChild(data);
    if (at.empty()) {
      state.SkipWithError("the child did not draw its first frame");
      break;
    }
    parts[0].push_back(at[5] - at[0]);
    for (int i = 1; i < kPhases; ++i) parts[std::size_t(i)].push_back(at[std::size_t(i)] - at[std::size_t(i) - 1]);
  }
  std::filesystem::remove_all(root);
  const char* names[kPhases] = {"first_frame_ms", "to_main_ms", "start_ms", "launch_ms", "step_ms", "draw_ms"};
  for (int i = 0; i < kPhases; ++i) state.counters[names[i]] = median(parts[std::size_t(i)]);
}
BENCHMARK(BM_FirstFrame)->ArgName("first")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--first-frame") == 0) return firstFrame(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
