#pragma once
// The busy frame of render_bench, and cairo drawing the same frame as the yardstick (the
// drawing tests hold the renderer's pixels to cairo's on it).
//
// The frame: a full-screen opaque backdrop and 60 translucent sprites whose sides are 128 to
// 512 pixels; a third of them scaled (0.5 to 1.5), a third rotated, a quarter at opacity
// 180; every sprite moves every frame, so the whole frame is drawn again.

#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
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

namespace busy_frame {

using namespace platform;

constexpr int kSprites = 60;
constexpr double kPi = 3.14159265358979323846;

inline Image backdropImage(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, Color4B{uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x + y) & 255), 255});
  return image;
}

// A translucent round blob with a soft edge and some colour variation.
inline Image blobImage(int w, int h, std::mt19937& rng) {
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

#ifdef FC_HAVE_CAIRO

// Threads that each take bands off a shared count until none is left (the calling thread
// takes part): how cairo's frame is drawn on several cores.
class BandThreads {
 public:
  explicit BandThreads(int threads) {
    for (int i = 1; i < threads; ++i) helpers_.emplace_back([this] { loop(); });
  }
  ~BandThreads() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
      ++generation_;
    }
    wake_.notify_all();
    for (auto& t : helpers_) t.join();
  }
  // Calls job(i) for every i in [0, count).
  void run(int count, const std::function<void(int)>& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      count_ = count;
      next_ = 0;
      busy_ = int(helpers_.size());
      ++generation_;
    }
    wake_.notify_all();
    work();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
  }

 private:
  void work() {
    for (;;) {
      int i;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (next_ >= count_) return;
        i = next_++;
      }
      (*job_)(i);
    }
  }
  void loop() {
    unsigned long seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        if (quit_) return;
      }
      work();
      std::lock_guard<std::mutex> lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }
  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0, next_ = 0, busy_ = 0;
  unsigned long generation_ = 0;
  bool quit_ = false;
};

// The busy frame drawn with cairo, on one thread or cut into bands of rows drawn on
// several (each band a surface of its own over the same pixels, the whole scene drawn
// into it), four bands a thread as the renderer cuts its frame.
struct CairoPeer {
  int width, height;
  cairo_surface_t* surface = nullptr;
  cairo_surface_t* backdrop = nullptr;
  std::vector<cairo_surface_t*> textures;
  struct Band {
    int y0;
    cairo_surface_t* surface;
    cairo_t* cr;
  };
  std::vector<Band> bands;
  std::unique_ptr<BandThreads> threads;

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

  CairoPeer(BusyScene& scene, int threadCount) : width(scene.width), height(scene.height) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    backdrop = wrap(scene.backdrop.get());
    for (auto& m : scene.models) textures.push_back(wrap(m.texture.get()));
    const int count = threadCount <= 1 ? 1 : threadCount * 4;
    const int rows = (height + count - 1) / count;
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y0 = 0; y0 < height; y0 += rows) {
      cairo_surface_t* band = cairo_image_surface_create_for_data(data + std::size_t(y0) * stride, CAIRO_FORMAT_ARGB32,
                                                                  width, std::min(rows, height - y0), stride);
      bands.push_back(Band{y0, band, cairo_create(band)});
    }
    if (threadCount > 1) threads = std::make_unique<BandThreads>(threadCount);
  }
  ~CairoPeer() {
    threads.reset();
    for (auto& b : bands) {
      cairo_destroy(b.cr);
      cairo_surface_destroy(b.surface);
    }
    for (auto* t : textures) cairo_surface_destroy(t);
    cairo_surface_destroy(backdrop);
    cairo_surface_destroy(surface);
  }

  void renderBand(const BusyScene& scene, const Band& band) {
    cairo_t* cr = band.cr;
    cairo_identity_matrix(cr);
    cairo_translate(cr, 0, -band.y0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, backdrop, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    for (std::size_t i = 0; i < scene.models.size(); ++i) {
      const SpriteModel& m = scene.models[i];
      int w = m.texture->pixelWidth(), h = m.texture->pixelHeight();
      bool plain = !m.rotated && m.scale == 1;
      cairo_identity_matrix(cr);
      cairo_translate(cr, 0, -band.y0);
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
    cairo_surface_flush(band.surface);
  }

  void render(const BusyScene& scene) {
    if (!threads) {
      renderBand(scene, bands.front());
      return;
    }
    threads->run(int(bands.size()), [&](int i) { renderBand(scene, bands[std::size_t(i)]); });
  }

  // Premultiplied RGBA of a pixel, (0, 0) the top-left one.
  Color4B pixel(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint32_t v = reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride)[x];
    return Color4B{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
  }

  // Mean absolute difference per channel against a render target (0..255).
  double difference(const RenderTarget& target) const {
    double sum = 0;
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) {
        Color4B a = pixel(x, y), b = target.pixel(x, y);
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
      }
    }
    return sum / (double(target.width()) * target.height() * 4);
  }
};

#endif

}  // namespace busy_frame
