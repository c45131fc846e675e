// Frame rendering speed of the renderer, with cairo drawing the same frame as the yardstick.
//
// The busy frame (BusyFrame.h): a full-screen opaque backdrop and 60 translucent sprites of
// 128 to 512 pixels, a third scaled, a third rotated, a quarter at opacity 180, all moving
// every frame. Each frame = move the sprites, visit the node tree into a draw list, render it.
//
// Arguments: w, h, threads (1: one thread; 0: every core of the machine, the renderer cutting
// the frame into bands and cairo drawing the same frame in bands on as many threads).
// Counters: fps (frames per second) and cpu_ms (processor time per frame, all threads).
// BM_BusyFrameSideBySide draws every frame with both in turn, each timed on its own, and
// reports fps_ours, fps_cairo and ratio (ours / cairo), cpu_ms of each and cpu_ratio (cairo's
// processor time per frame / ours), plus the mean difference of the two pictures per channel
// (diff, 0..255) to show they draw the same.
// BM_SpriteKindSingleThread: one kind of sprite alone. BM_OneSpriteMoves: only one sprite
// moves; the frame renderer redraws the damaged regions.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <vector>

#include "bench/BusyFrame.h"

using namespace platform;
using namespace busy_frame;

namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

int threadsOf(const benchmark::State& state) {
  return state.range(2) > 0 ? int(state.range(2)) : Renderer::hardwareThreads();
}

void renderPixman(BusyScene& scene, DrawList& list, RenderTarget& target, const RenderOptions& options) {
  scene.visit(list);
  Renderer::render(list, target, options);
}

// The cases of a frame benchmark: the design's screen and a full HD one, each with its third
// argument (named `third`) 1 and 0.
void screenCases(benchmark::internal::Benchmark* b, const char* third) {
  b->ArgNames({"w", "h", third})
      ->Args({1024, 768, 1})
      ->Args({1024, 768, 0})
      ->Args({1920, 1080, 1})
      ->Args({1920, 1080, 0})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}
// The busy frame's: on one thread and on every core; one sprite moving: with damage
// rectangles and without.
void busyFrameCases(benchmark::internal::Benchmark* b) { screenCases(b, "threads"); }
void oneSpriteCases(benchmark::internal::Benchmark* b) { screenCases(b, "damage"); }

// The counters of a run of frames drawn by one renderer: fps, cpu_ms (from the processor
// seconds the run took) and the threads it drew on.
void reportFrames(benchmark::State& state, double cpu, int threads) {
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["cpu_ms"] = cpu * 1e3 / double(state.iterations());
  state.counters["threads"] = threads;
}

void BM_BusyFrame(benchmark::State& state) {
  BusyScene scene(int(state.range(0)), int(state.range(1)));
  RenderTarget target(scene.width, scene.height);
  RenderOptions options;
  options.threads = threadsOf(state);
  options.background = Color4F{0, 0, 0, 1};
  DrawList list;
  double cpu = cpuSeconds();
  for (auto _ : state) {
    scene.step(true);
    renderPixman(scene, list, target, options);
    benchmark::DoNotOptimize(target.data());
  }
  reportFrames(state, cpuSeconds() - cpu, options.threads);
}
BENCHMARK(BM_BusyFrame)->Apply(busyFrameCases);

#ifdef FC_HAVE_CAIRO
void BM_BusyFrameCairo(benchmark::State& state) {
  BusyScene scene(int(state.range(0)), int(state.range(1)));
  CairoPeer peer(scene, threadsOf(state));
  double cpu = cpuSeconds();
  for (auto _ : state) {
    scene.step(true);
    peer.render(scene);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(peer.surface));
  }
  reportFrames(state, cpuSeconds() - cpu, threadsOf(state));
}
BENCHMARK(BM_BusyFrameCairo)->Apply(busyFrameCases);

// Both frame after frame in turn, on the same number of threads, timed separately.
void BM_BusyFrameSideBySide(benchmark::State& state) {
  BusyScene scene(int(state.range(0)), int(state.range(1)));
  RenderTarget target(scene.width, scene.height);
  CairoPeer peer(scene, threadsOf(state));
  RenderOptions options;
  options.threads = threadsOf(state);
  options.background = Color4F{0, 0, 0, 1};
  DrawList list;
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  double oursCpu = 0, theirsCpu = 0;
  for (auto _ : state) {
    scene.step(true);
    const double c0 = cpuSeconds();
    const auto t0 = Clock::now();
    renderPixman(scene, list, target, options);
    const auto t1 = Clock::now();
    const double c1 = cpuSeconds();
    peer.render(scene);
    const auto t2 = Clock::now();
    const double c2 = cpuSeconds();
    ours += t1 - t0;
    theirs += t2 - t1;
    oursCpu += c1 - c0;
    theirsCpu += c2 - c1;
  }
  const double frames = double(state.iterations());
  const double fpsOurs = frames / std::chrono::duration<double>(ours).count();
  const double fpsCairo = frames / std::chrono::duration<double>(theirs).count();
  state.counters["fps_ours"] = fpsOurs;
  state.counters["fps_cairo"] = fpsCairo;
  state.counters["ratio"] = fpsOurs / fpsCairo;
  state.counters["cpu_ms_ours"] = oursCpu * 1e3 / frames;
  state.counters["cpu_ms_cairo"] = theirsCpu * 1e3 / frames;
  state.counters["cpu_ratio"] = theirsCpu / oursCpu;
  state.counters["diff"] = peer.difference(target);
  state.counters["threads"] = options.threads;
}
BENCHMARK(BM_BusyFrameSideBySide)->Apply(busyFrameCases);
#endif

// One kind of sprite alone on one thread (0 plain, 1 scaled, 2 rotated; the backdrop stays):
// where the time of the busy frame goes.
void BM_SpriteKindSingleThread(benchmark::State& state) {
  BusyScene scene(1024, 768);
  int kind = int(state.range(0));
  for (std::size_t i = 0; i < scene.sprites.size(); ++i) scene.sprites[i]->setVisible(int(i % 3) == kind);
  RenderTarget target(scene.width, scene.height);
  RenderOptions options;
  options.threads = 1;
  DrawList list;
  for (auto _ : state) {
    scene.step(true);
    renderPixman(scene, list, target, options);
  }
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SpriteKindSingleThread)->ArgName("kind")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only one sprite moves: damage rectangles (range 2 = 1) or the whole frame (0).
void BM_OneSpriteMoves(benchmark::State& state) {
  BusyScene scene(int(state.range(0)), int(state.range(1)));
  RenderTarget target(scene.width, scene.height);
  RenderOptions options;
  FrameRenderer frames(options);
  options.background = Color4F{0, 0, 0, 1};
  bool damage = state.range(2) != 0;
  DrawList list;
  long long redrawn = 0;
  for (auto _ : state) {
    scene.step(false);
    scene.visit(list);
    if (damage) {
      for (const auto& r : frames.renderFrame(list, target)) redrawn += r.area();
    } else {
      Renderer::render(list, target, options);
      redrawn += (long long)scene.width * scene.height;
    }
  }
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["redrawn_share"] =
      double(redrawn) / (double(state.iterations()) * scene.width * scene.height);
}
BENCHMARK(BM_OneSpriteMoves)->Apply(oneSpriteCases);

}  // namespace

BENCHMARK_MAIN();
