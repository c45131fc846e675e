// Frame rendering speed of the pixman renderer, with cairo drawing the same frame as the peer.
//
// The busy frame: a full-screen opaque backdrop and 60 translucent sprites whose sides are
// 128 to 512 pixels; a third of them scaled (0.5 to 1.5), a third rotated, a quarter at
// opacity 180; every sprite moves every frame, so the whole frame is drawn again. Each frame
// = move the sprites, visit the node tree into a draw list, render it.
//
// Counters: fps (frames per second). BM_BusyFrameSideBySide draws every frame with both
// renderers in turn and reports fps_pixman, fps_cairo and ratio (pixman / cairo), plus the
// mean difference of the two pictures per channel (diff, 0..255) to show they draw the same.
// BM_OneSpriteMoves: only one sprite moves; the frame renderer redraws the damaged regions.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/core/DrawList.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/draw/TextureBacking.h"

#ifdef FC_HAVE_CAIRO
#include <cairo.h>
#endif

using namespace platform;

namespace {

constexpr int kSprites = 60;
constexpr double kPi = 3.14159265358979323846;

Image backdropImage(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, Color4B{uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x + y) & 255), 255});
  return image;
}

// A translucent round blob with a soft edge and some colour variation.
Image blobImage(int w, int h, std::mt19937& rng) {
  Image image(w, h);
  uint8_t r = uint8_t(rng() % 256), g = uint8_t(rng() % 256), b = uint8_t(rng() % 256);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f) / float(w) * 2 - 1, dy = (y + 0.5f) / float(h) * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float alpha = d >= 1 ? 0.f : std::min(1.f, (1 - d) * 1.6f) * 0.85f;
      auto a = uint8_t(alpha * 255);
      auto shade = [&](uint8_t c) { return uint8_t((c * (0.6f + 0.4f * (1 - d > 0 ? 1 - d : 0))) * alpha); };
      image.setPixel(x, y, Color4B{shade(r), shade(g), shade(b), a});
    }
  }
  return image;
}

struct SpriteModel {
  RefPtr<Texture> texture;
  float baseX, baseY, radius, speed, phase;
  float scale = 1;
  bool rotated = false;
  float angle = 0, spin = 0;
  uint8_t opacity = 255;
  // Current state.
  float x = 0, y = 0;
};

struct BusyScene {
  int width, height;
  RefPtr<Texture> backdrop;
  std::vector<SpriteModel> models;
  RefPtr<Node> root;
  std::vector<Sprite*> sprites;
  double time = 0;

  BusyScene(int w, int h) : width(w), height(h) {
    std::mt19937 rng(2024);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    backdrop = Texture::createFromImage(backdropImage(w, h), "backdrop");
    root = Node::create();
    Sprite* back = Sprite::createWithTexture(backdrop.get());
    back->setAnchorPoint(Vec2(0, 0));
    root->addChild(back);
    for (int i = 0; i < kSprites; ++i) {
      SpriteModel m;
      int sw = 128 + int(rng() % 385), sh = 128 + int(rng() % 385);
      m.texture = Texture::createFromImage(blobImage(sw, sh, rng));
      m.baseX = uni(0, float(w));
      m.baseY = uni(0, float(h));
      m.radius = uni(20, 120);
      m.speed = uni(0.5f, 2.f);
      m.phase = uni(0, 6.28f);
      if (i % 3 == 1) m.scale = uni(0.5f, 1.5f);
      if (i % 3 == 2) {
        m.rotated = true;
        m.angle = uni(0, 360);
        m.spin = uni(-90, 90);
      }
      if (i % 4 == 0) m.opacity = 180;
      Sprite* s = Sprite::createWithTexture(m.texture.get());
      s->setScale(m.scale);
      s->setOpacity(m.opacity);
      root->addChild(s);
      sprites.push_back(s);
      models.push_back(m);
    }
    AutoreleasePool::drain();
    step(true);
  }

  // Moves every sprite (or only the first one).
  void step(bool all) {
    time += 1.0 / 60;
    for (std::size_t i = 0; i < models.size(); ++i) {
      if (!all && i != 0) continue;
      SpriteModel& m = models[i];
      float t = float(time) * m.speed + m.phase;
      m.x = m.baseX + m.radius * std::cos(t);
      m.y = m.baseY + m.radius * std::sin(t * 1.3f);
      if (m.rotated) m.angle += m.spin / 60.f;
      sprites[i]->setPosition(m.x, m.y);
      if (m.rotated) sprites[i]->setRotation(m.angle);
    }
  }

  void visit(DrawList& list) {
    list.clear();
    root->visit(list, DrawState{});
  }
};

void renderPixman(BusyScene& scene, DrawList& list, RenderTarget& target, const RenderOptions& options) {
  scene.visit(list);
  Renderer::render(list, target, options);
}

#ifdef FC_HAVE_CAIRO
struct CairoPeer {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  cairo_surface_t* backdrop = nullptr;
  std::vector<cairo_surface_t*> textures;

  static cairo_surface_t* wrap(Texture* t) {
    // cairo's ARGB32 is premultiplied native a8r8g8b8, the same words as the textures.
    Texture::Backing& b = t->backing();
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, b.width());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.width(), b.height());
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    for (int y = 0; y < b.height(); ++y) {
      std::memcpy(dst + std::size_t(y) * stride, b.data() + std::size_t(y) * b.strideWords(), std::size_t(b.width()) * 4);
    }
    cairo_surface_mark_dirty(s);
    return s;
  }

  explicit CairoPeer(BusyScene& scene) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height);
    cr = cairo_create(surface);
    backdrop = wrap(scene.backdrop.get());
    for (auto& m : scene.models) textures.push_back(wrap(m.texture.get()));
  }
  ~CairoPeer() {
    for (auto* t : textures) cairo_surface_destroy(t);
    cairo_surface_destroy(backdrop);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }

  void render(const BusyScene& scene) {
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, backdrop, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    for (std::size_t i = 0; i < scene.models.size(); ++i) {
      const SpriteModel& m = scene.models[i];
      int w = m.texture->pixelWidth(), h = m.texture->pixelHeight();
      bool plain = !m.rotated && m.scale == 1;
      cairo_identity_matrix(cr);
      double cx = m.x, cy = double(scene.height) - m.y;
      if (plain) {
        cairo_translate(cr, std::round(cx - w / 2.0), std::round(cy - h / 2.0));
      } else {
        cairo_translate(cr, cx, cy);
        if (m.rotated) cairo_rotate(cr, m.angle * kPi / 180.0);
        cairo_scale(cr, m.scale, m.scale);
        cairo_translate(cr, -w / 2.0, -h / 2.0);
      }
      cairo_set_source_surface(cr, textures[i], 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), plain ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
      if (m.opacity == 255) {
        cairo_paint(cr);
      } else {
        cairo_paint_with_alpha(cr, m.opacity / 255.0);
      }
    }
    cairo_surface_flush(surface);
  }

  // Mean absolute difference per channel against a render target.
  double difference(const RenderTarget& target) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    double sum = 0;
    for (int y = 0; y < target.height(); ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride);
      const uint32_t* ours = target.data() + std::size_t(y) * target.strideWords();
      for (int x = 0; x < target.width(); ++x) {
        for (int k = 0; k < 32; k += 8) sum += std::abs(int((row[x] >> k) & 255) - int((ours[x] >> k) & 255));
      }
    }
    return sum / (double(target.width()) * target.height() * 4);
  }
};
#endif

void BM_BusyFramePixman(benchmark::State& state) {
  BusyScene scene(int(state.range(0)), int(state.range(1)));
  RenderTarget target(scene.width, scene.height);
  RenderOptions options;
  options.threads = int(state.range(2));
  options.background = Color4F{0, 0, 0, 1};
  DrawList list;
  for (auto _ : state) {
    scene.step(true);
    renderPixman(scene, list, target, options);
    benchmark::DoNotOptimize(target.data());
  }
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["threads"] = options.threads > 0 ? options.threads : Renderer::hardwareThreads();
}
BENCHMARK(BM_BusyFramePixman)
    ->ArgNames({"w", "h", "threads"})
    ->Args({1024, 768, 0})
    ->Args({1024, 768, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#ifdef FC_HAVE_CAIRO
void BM_BusyFrameCairo(benchmark::State& state) {
  BusyScene scene(int(state.range(0)), int(state.range(1)));
  CairoPeer peer(scene);
  for (auto _ : state) {
    scene.step(true);
    peer.render(scene);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(peer.surface));
  }
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BusyFrameCairo)
    ->ArgNames({"w", "h"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Both renderers frame after frame in turn, timed separately.
void BM_BusyFrameSideBySide(benchmark::State& state) {
  BusyScene scene(int(state.range(0)), int(state.range(1)));
  RenderTarget target(scene.width, scene.height);
  CairoPeer peer(scene);
  RenderOptions options;
  options.background = Color4F{0, 0, 0, 1};
  DrawList list;
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    scene.step(true);
    auto t0 = Clock::now();
    renderPixman(scene, list, target, options);
    auto t1 = Clock::now();
    peer.render(scene);
    auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  double frames = double(state.iterations());
  double fpsOurs = frames / std::chrono::duration<double>(ours).count();
  double fpsCairo = frames / std::chrono::duration<double>(theirs).count();
  state.counters["fps_pixman"] = fpsOurs;
  state.counters["fps_cairo"] = fpsCairo;
  state.counters["ratio"] = fpsOurs / fpsCairo;
  state.counters["diff"] = peer.difference(target);
}
BENCHMARK(BM_BusyFrameSideBySide)
    ->ArgNames({"w", "h"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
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
BENCHMARK(BM_OneSpriteMoves)
    ->ArgNames({"w", "h", "damage"})
    ->Args({1024, 768, 1})
    ->Args({1024, 768, 0})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
