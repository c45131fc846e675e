// Once warm, a frame of sprites is visited and drawn without a single allocation, on one
// thread and on all cores, whole or through the frame renderer's damage.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/BusyFrame.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every allocation of this test program is counted.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace busy_frame;

TEST(FrameAllocation, AWarmFrameAllocatesNothing) {
  BusyScene scene(640, 480);
  RenderTarget target(scene.width, scene.height);
  DrawList list;
  for (int threads : {1, 0}) {
    RenderOptions options;
    options.threads = threads;
    options.background = Color4F{0, 0, 0, 1};
    FrameRenderer frames(options);
    auto frame = [&](bool damage) {
      scene.step(!damage);  // every sprite moves, or only one
      scene.visit(list);
      if (damage) {
        frames.renderFrame(list, target);
      } else {
        Renderer::render(list, target, options);
      }
    };
    for (int i = 0; i < 10; ++i) frame(i % 2 == 0);  // warm: buffers grown, threads started
    const long before = allocations.load();
    for (int i = 0; i < 10; ++i) frame(i % 2 == 0);
    EXPECT_EQ(allocations.load() - before, 0) << "threads " << threads;
  }
}

}  // namespace
