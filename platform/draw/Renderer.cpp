// The pixman renderer: commands are turned into prepared compositing operations once, then
// drawn band by band (in parallel) or region by region. Scaled and rotated quads are drawn
// by Resample.h's code (pixman's arithmetic, several times faster); the rest by pixman.
//
// Pixel-identical banding: pixman maps every destination pixel centre through the inverse
// transform, starting each box from its own first pixel and stepping from there. The linear
// entries of the fixed-point matrices are kept even, which makes that mapping exact integer
// arithmetic, so a pixel samples the same source point whichever band or region draws it.

#include "platform/draw/Renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/draw/Resample.h"
#include "platform/draw/TextureBacking.h"

namespace platform {

// ---- rectangles ----------------------------------------------------------------------------

PixelRect PixelRect::intersect(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  if (r.empty()) return PixelRect{};
  return r;
}

PixelRect PixelRect::unite(const PixelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return PixelRect{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

std::vector<PixelRect> mergeRects(std::vector<PixelRect> rects) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }),
              rects.end());
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        PixelRect u = rects[i].unite(rects[j]);
        bool touch = !rects[i].intersect(rects[j]).empty();
        // Merge overlapping rectangles (regions must be disjoint) and those whose bounding
        // rectangle wastes little.
        if (touch || u.area() * 4 <= (rects[i].area() + rects[j].area()) * 5) {
          rects[i] = u;
          rects.erase(rects.begin() + long(j));
          merged = true;
          break;
        }
      }
    }
  }
  return rects;
}

// ---- workers -------------------------------------------------------------------------------

namespace {

class Workers {
 public:
  static Workers& instance() {
    static Workers* workers = new Workers();  // lives for the program (threads never joined)
    return *workers;
  }

  // Calls job(i) for every i in [0, count), on up to `threads` threads including this one.
  void run(int count, int threads, const std::function<void(int)>& job) {
    if (count <= 0) return;
    std::unique_lock<std::mutex> runLock(runMutex_, std::try_to_lock);
    if (threads <= 1 || count == 1 || !runLock.owns_lock()) {
      for (int i = 0; i < count; ++i) job(i);
      return;
    }
    int helpers = std::min(threads - 1, count - 1);
    ensureThreads(helpers);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      count_ = count;
      next_.store(0);
      active_ = 0;
      open_ = true;
      wanted_ = helpers;
      ++generation_;
    }
    wake_.notify_all();
    work();
    // Every item is taken: wait for the helpers still drawing theirs, not for those that have
    // not woken yet (on a busy machine a helper can wait a while for a processor); those
    // find the run closed and go back to sleep.
    std::unique_lock<std::mutex> lock(mutex_);
    open_ = false;
    done_.wait(lock, [&] { return active_ == 0; });
    job_ = nullptr;
  }

 private:
  void ensureThreads(int n) {
    while (int(threads_.size()) < n) {
      int index = int(threads_.size());
      threads_.emplace_back([this, index] { loop(index); });
    }
  }

  void work() {
    for (;;) {
      int i = next_.fetch_add(1);
      if (i >= count_) return;
      (*job_)(i);
    }
  }

  void loop(int index) {
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != seen && index < wanted_; });
        seen = generation_;
        if (!open_) continue;
        ++active_;
      }
      work();
      std::lock_guard<std::mutex> lock(mutex_);
      if (--active_ == 0) done_.notify_one();
    }
  }

  std::mutex runMutex_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int active_ = 0;     // helpers drawing in the current run
  bool open_ = false;  // helpers may still join the current run
  int wanted_ = 0;
  uint64_t generation_ = 0;
};

// ---- prepared operations -------------------------------------------------------------------

struct Op {
  enum class Kind { Quad, Solid, SolidPolygon, Custom } kind = Kind::Quad;
  pixman_op_t op = PIXMAN_OP_OVER;
  // Quad: the source picture (one pixman reference held) and the rectangle of it used.
  pixman_image_t* bits = nullptr;
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  bool transformed = false;
  pixman_transform_t xform;  // device pixel space -> source rectangle space
  pixman_filter_t filter = PIXMAN_FILTER_NEAREST;
  pixman_repeat_t repeat = PIXMAN_REPEAT_NONE;
  int offX = 0, offY = 0;  // untransformed: device (x, y) shows source (x - offX, y - offY)
  uint8_t alpha = 255;
  pixman_color_t solid{};
  pixman_triangle_t triangles[2];
  PixelRect bounds;
  bool opaqueCover = false;
  const DrawCommand* command = nullptr;
  // Scaled, rotated or skewed quads drawn by drawScaled or drawAffine (Resample.h).
  enum class Sampling { None, Copied, Scaled, Affine } sampling = Sampling::None;
  SampledPicture picture;
  CopiedPicture copied;
  SampleBlend sampleBlend = SampleBlend::Over;
};

pixman_op_t pixmanOp(BlendMode mode) {
  switch (mode) {
    case BlendMode::Additive: return PIXMAN_OP_ADD;
    case BlendMode::Eraser: return PIXMAN_OP_OUT_REVERSE;
    case BlendMode::Normal: break;
  }
  return PIXMAN_OP_OVER;
}

struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  void apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + tx;
    oy = b * x + d * y + ty;
  }
  double det() const { return a * d - b * c; }
  Affine inverse() const {
    double k = 1 / det();
    Affine r{d * k, -b * k, -c * k, a * k, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

Affine toAffine(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }

// Even linear entries: see the note at the top of the file.
bool toPixman(const Affine& m, pixman_transform_t& out) {
  auto lin = [](double v, pixman_fixed_t& f) {
    double s = std::round(v * 32768.0);
    if (!(std::fabs(s) < 1e9)) return false;
    f = pixman_fixed_t(int64_t(s) * 2);
    return true;
  };
  auto off = [](double v, pixman_fixed_t& f) {
    double s = std::round(v * 65536.0);
    if (!(std::fabs(s) < 2e9)) return false;
    f = pixman_fixed_t(int64_t(s));
    return true;
  };
  std::memset(&out, 0, sizeof out);
  out.matrix[2][2] = pixman_fixed_1;
  // pixman's matrix maps (x, y) to (m00 x + m01 y + m02, m10 x + m11 y + m12).
  return lin(m.a, out.matrix[0][0]) && lin(m.c, out.matrix[0][1]) && off(m.tx, out.matrix[0][2]) &&
         lin(m.b, out.matrix[1][0]) && lin(m.d, out.matrix[1][1]) && off(m.ty, out.matrix[1][2]);
}

// Pixels whose centres lie in [lo, hi).
void centreSpan(double lo, double hi, int& p0, int& p1) {
  double l = std::floor(lo + 0.5), h = std::floor(hi + 0.5);
  l = std::clamp(l, -1e8, 1e8);
  h = std::clamp(h, -1e8, 1e8);
  p0 = int(l);
  p1 = int(h);
}

PixelRect deviceClip(const DrawCommand& c, int height) {
  int x0, x1, y0, y1;
  centreSpan(c.clip.minX(), c.clip.maxX(), x0, x1);
  centreSpan(double(height) - c.clip.maxY(), double(height) - c.clip.minY(), y0, y1);
  return PixelRect{x0, y0, x1, y1};
}

bool near(double v, double target) { return std::fabs(v - target) < 1e-4; }

pixman_color_t premultipliedColour(Color4B c) {
  auto ch = [&](uint8_t v) { return uint16_t((unsigned(v) * c.a + 127) / 255 * 257); };
  return pixman_color_t{ch(c.r), ch(c.g), ch(c.b), uint16_t(c.a * 257)};
}

pixman_point_fixed_t fixedPoint(double x, double y) {
  return pixman_point_fixed_t{pixman_double_to_fixed(x), pixman_double_to_fixed(y)};
}

SampleBlend sampleBlendOf(BlendMode blend) {
  switch (blend) {
    case BlendMode::Additive: return SampleBlend::Add;
    case BlendMode::Eraser: return SampleBlend::OutReverse;
    case BlendMode::Normal: break;
  }
  return SampleBlend::Over;
}

// The first texel of the rectangle an operation draws.
const uint32_t* sourcePixels(const Op& op) {
  const int stride = pixman_image_get_stride(op.bits) / 4;
  return pixman_image_get_data(op.bits) + std::size_t(op.srcY) * std::size_t(stride) + std::size_t(op.srcX);
}

// Lets a transformed quad be drawn by Resample.h's code, when its picture is small enough.
void sampleWith(Op::Sampling sampling, BlendMode blend, Op& op) {
  if (op.srcW > kMaxSampledSide || op.srcH > kMaxSampledSide) return;
  op.sampling = sampling;
  op.picture.pixels = sourcePixels(op);
  op.picture.strideWords = pixman_image_get_stride(op.bits) / 4;
  op.picture.width = op.srcW;
  op.picture.height = op.srcH;
  op.picture.m00 = op.xform.matrix[0][0];
  op.picture.m01 = op.xform.matrix[0][1];
  op.picture.m02 = op.xform.matrix[0][2];
  op.picture.m10 = op.xform.matrix[1][0];
  op.picture.m11 = op.xform.matrix[1][1];
  op.picture.m12 = op.xform.matrix[1][2];
  op.sampleBlend = sampleBlendOf(blend);
}

// Turns a command into an operation; false when it draws nothing in the target.
bool prepare(const DrawCommand& c, const RenderTarget& target, Op& op) {
  op = Op();
  op.command = &c;
  PixelRect area = target.bounds();
  if (c.clipped) area = area.intersect(deviceClip(c, target.height()));
  if (c.custom) {
    op.kind = Op::Kind::Custom;
    op.bounds = target.bounds();
    return true;
  }
  if (area.empty() || c.color.a == 0) return false;  // opacity 0 changes nothing in any mode
  if (c.quadSize.width <= 0 || c.quadSize.height <= 0) return false;
  op.op = pixmanOp(c.blend);
  op.alpha = c.color.a;
  const Affine toDevice{1, 0, 0, -1, 0, double(target.height())};
  Affine quadToDevice = toDevice * toAffine(c.transform);
  if (!(std::fabs(quadToDevice.det()) > 1e-9)) return false;

  if (!c.texture) {
    op.solid = premultipliedColour(c.color);
    op.alpha = 255;
    double px[4], py[4];
    quadToDevice.apply(0, 0, px[0], py[0]);
    quadToDevice.apply(c.quadSize.width, 0, px[1], py[1]);
    quadToDevice.apply(c.quadSize.width, c.quadSize.height, px[2], py[2]);
    quadToDevice.apply(0, c.quadSize.height, px[3], py[3]);
    if (near(quadToDevice.b, 0) && near(quadToDevice.c, 0)) {
      op.kind = Op::Kind::Solid;
      int x0, x1, y0, y1;
      centreSpan(std::min(px[0], px[2]), std::max(px[0], px[2]), x0, x1);
      centreSpan(std::min(py[0], py[2]), std::max(py[0], py[2]), y0, y1);
      op.bounds = PixelRect{x0, y0, x1, y1}.intersect(area);
      op.opaqueCover = op.op == PIXMAN_OP_OVER && c.color.a == 255;
    } else {
      op.kind = Op::Kind::SolidPolygon;
      op.triangles[0] = {fixedPoint(px[0], py[0]), fixedPoint(px[1], py[1]), fixedPoint(px[2], py[2])};
      op.triangles[1] = {fixedPoint(px[0], py[0]), fixedPoint(px[2], py[2]), fixedPoint(px[3], py[3])};
      double minX = *std::min_element(px, px + 4), maxX = *std::max_element(px, px + 4);
      double minY = *std::min_element(py, py + 4), maxY = *std::max_element(py, py + 4);
      op.bounds = PixelRect{int(std::floor(std::max(minX, -1e8))) - 1, int(std::floor(std::max(minY, -1e8))) - 1,
                            int(std::ceil(std::min(maxX, 1e8))) + 1, int(std::ceil(std::min(maxY, 1e8))) + 1}
                      .intersect(area);
    }
    return !op.bounds.empty();
  }

  Texture::Backing& backing = c.texture->backing();
  if (!backing.image) return false;
  if (backing.image == target.image()) return false;  // a picture cannot draw into itself
  int tw = backing.width(), th = backing.height();
  int sx = int(std::lround(c.sourceRect.origin.x)), sy = int(std::lround(c.sourceRect.origin.y));
  int sw = int(std::lround(c.sourceRect.size.width)), sh = int(std::lround(c.sourceRect.size.height));
  int sx1 = std::min(tw, sx + sw), sy1 = std::min(th, sy + sh);
  int cx = std::max(0, sx), cy = std::max(0, sy);
  if (sx1 <= cx || sy1 <= cy || sw <= 0 || sh <= 0) return false;
  // Texel space of the rectangle (rows down) -> quad space (y up) -> device.
  Affine texelToQuad{double(c.quadSize.width) / sw, 0, 0, -double(c.quadSize.height) / sh,
                     -double(c.quadSize.width) / sw * (cx - sx),
                     double(c.quadSize.height) + double(c.quadSize.height) / sh * (cy - sy)};
  sw = sx1 - cx;
  sh = sy1 - cy;
  Affine d = quadToDevice * texelToQuad;

  Color3B tint{c.color.r, c.color.g, c.color.b};
  if (tint == colors::white) {
    op.bits = pixman_image_ref(backing.image);
    op.srcX = cx;
    op.srcY = cy;
  } else {
    pixman_image_t* copy = backing.tintedCopy(cx, cy, sw, sh, tint);
    if (!copy) return false;
    op.bits = pixman_image_ref(copy);
    op.srcX = 0;
    op.srcY = 0;
  }
  op.srcW = sw;
  op.srcH = sh;

  bool axisAligned = near(d.b, 0) && near(d.c, 0);
  if (axisAligned && near(std::fabs(d.a), 1) && near(std::fabs(d.d), 1)) {
    // Moved by whole pixels (after snapping), maybe mirrored: texel for texel.
    Affine snapped{d.a > 0 ? 1.0 : -1.0, 0, 0, d.d > 0 ? 1.0 : -1.0, std::round(d.tx), std::round(d.ty)};
    double x0 = snapped.a > 0 ? snapped.tx : snapped.tx - sw;
    double y0 = snapped.d > 0 ? snapped.ty : snapped.ty - sh;
    op.bounds = PixelRect{int(x0), int(y0), int(x0) + sw, int(y0) + sh}.intersect(area);
    if (snapped.a > 0 && snapped.d > 0) {
      op.transformed = false;
      op.offX = int(snapped.tx);
      op.offY = int(snapped.ty);
    } else {
      op.transformed = true;
      op.filter = PIXMAN_FILTER_NEAREST;
      op.repeat = PIXMAN_REPEAT_NONE;
      if (!toPixman(snapped.inverse(), op.xform)) return false;
    }
    op.opaqueCover = op.op == PIXMAN_OP_OVER && op.alpha == 255 && backing.opaque;
    // Pixel x shows texel x − tx, or tx − 1 − x mirrored (the texel whose centre it covers).
    op.sampling = Op::Sampling::Copied;
    op.copied.pixels = sourcePixels(op);
    op.copied.strideWords = pixman_image_get_stride(op.bits) / 4;
    op.copied.columnStep = snapped.a > 0 ? 1 : -1;
    op.copied.column0 = snapped.a > 0 ? -int(snapped.tx) : int(snapped.tx) - 1;
    op.copied.rowStep = snapped.d > 0 ? 1 : -1;
    op.copied.row0 = snapped.d > 0 ? -int(snapped.ty) : int(snapped.ty) - 1;
    op.copied.opaque = backing.opaque;
    op.sampleBlend = sampleBlendOf(c.blend);
  } else if (axisAligned) {
    // Scaled: the pixels whose centres fall inside, sampled bilinearly, edges clamped.
    double ax, ay, bx, by;
    d.apply(0, 0, ax, ay);
    d.apply(sw, sh, bx, by);
    int x0, x1, y0, y1;
    centreSpan(std::min(ax, bx), std::max(ax, bx), x0, x1);
    centreSpan(std::min(ay, by), std::max(ay, by), y0, y1);
    op.bounds = PixelRect{x0, y0, x1, y1}.intersect(area);
    op.transformed = true;
    op.filter = PIXMAN_FILTER_BILINEAR;
    op.repeat = PIXMAN_REPEAT_PAD;
    if (!toPixman(d.inverse(), op.xform)) return false;
    op.opaqueCover = op.op == PIXMAN_OP_OVER && op.alpha == 255 && backing.opaque;
    sampleWith(Op::Sampling::Scaled, c.blend, op);
  } else {
    // Rotated or skewed: bilinear with transparent outside, which smooths the edges. A
    // pixel whose centre maps more than half a texel outside the rectangle gets nothing.
    double px[4], py[4];
    d.apply(-1, -1, px[0], py[0]);
    d.apply(sw + 1, -1, px[1], py[1]);
    d.apply(sw + 1, sh + 1, px[2], py[2]);
    d.apply(-1, sh + 1, px[3], py[3]);
    double minX = *std::min_element(px, px + 4) - 1, maxX = *std::max_element(px, px + 4) + 1;
    double minY = *std::min_element(py, py + 4) - 1, maxY = *std::max_element(py, py + 4) + 1;
    op.bounds = PixelRect{int(std::floor(std::max(minX, -1e8))), int(std::floor(std::max(minY, -1e8))),
                          int(std::ceil(std::min(maxX, 1e8))), int(std::ceil(std::min(maxY, 1e8)))}
                    .intersect(area);
    op.transformed = true;
    op.filter = PIXMAN_FILTER_BILINEAR;
    op.repeat = PIXMAN_REPEAT_NONE;
    if (!toPixman(d.inverse(), op.xform)) return false;
    sampleWith(Op::Sampling::Affine, c.blend, op);
  }
  return !op.bounds.empty();
}

void release(std::vector<Op>& ops) {
  for (auto& op : ops) {
    if (op.bits) pixman_image_unref(op.bits);
    op.bits = nullptr;
  }
}

// Draws an operation over `part` (device pixels) with our own code; false when pixman
// draws it.
bool drawnWithoutPixman(const Op& op, RenderTarget& target, const PixelRect& part) {
  if (op.kind != Op::Kind::Quad) return false;
  const PixelBox box{part.x0, part.y0, part.x1, part.y1};
  switch (op.sampling) {
    case Op::Sampling::Copied:
      return drawCopied(op.copied, target.data(), target.strideWords(), box, op.alpha, op.sampleBlend);
    case Op::Sampling::Scaled:
      return drawScaled(op.picture, target.data(), target.strideWords(), box, op.alpha, op.sampleBlend);
    case Op::Sampling::Affine:
      return drawAffine(op.picture, target.data(), target.strideWords(), box, op.alpha, op.sampleBlend);
    case Op::Sampling::None:
      break;
  }
  return false;
}

// Draws an operation over `part` (device pixels) with pixman into `dst`, the
// sub-image of the target that starts at (originX, originY).
void drawWithPixman(const Op& op, pixman_image_t* dst, int originX, int originY, const PixelRect& part) {
  int dx = part.x0 - originX, dy = part.y0 - originY;
  int w = part.width(), h = part.height();
  switch (op.kind) {
    case Op::Kind::Quad: {
      uint32_t* data = pixman_image_get_data(op.bits);
      int stride = pixman_image_get_stride(op.bits);
      uint32_t* start = data + std::size_t(op.srcY) * std::size_t(stride / 4) + std::size_t(op.srcX);
      pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, op.srcW, op.srcH, start, stride);
      if (!src) return;
      pixman_image_t* mask = nullptr;
      if (op.alpha != 255) {
        pixman_color_t m{0, 0, 0, uint16_t(op.alpha * 257)};
        mask = pixman_image_create_solid_fill(&m);
      }
      if (op.transformed) {
        pixman_image_set_transform(src, &op.xform);
        pixman_image_set_filter(src, op.filter, nullptr, 0);
        pixman_image_set_repeat(src, op.repeat);
        pixman_image_composite32(op.op, src, mask, dst, part.x0, part.y0, 0, 0, dx, dy, w, h);
      } else {
        pixman_image_composite32(op.op, src, mask, dst, part.x0 - op.offX, part.y0 - op.offY, 0, 0,
                                 dx, dy, w, h);
      }
      if (mask) pixman_image_unref(mask);
      pixman_image_unref(src);
      break;
    }
    case Op::Kind::Solid: {
      pixman_image_t* src = pixman_image_create_solid_fill(&op.solid);
      pixman_image_composite32(op.op, src, nullptr, dst, 0, 0, 0, 0, dx, dy, w, h);
      pixman_image_unref(src);
      break;
    }
    case Op::Kind::SolidPolygon: {
      pixman_image_t* src = pixman_image_create_solid_fill(&op.solid);
      pixman_region32_t clip;
      pixman_region32_init_rect(&clip, dx, dy, unsigned(w), unsigned(h));
      pixman_image_set_clip_region32(dst, &clip);
      pixman_composite_triangles(op.op, src, dst, PIXMAN_a8, 0, 0, -originX, -originY, 2, op.triangles);
      pixman_image_set_clip_region32(dst, nullptr);
      pixman_region32_fini(&clip);
      pixman_image_unref(src);
      break;
    }
    case Op::Kind::Custom:
      break;
  }
}

// The premultiplied a8r8g8b8 word of a colour (components 0..1, not premultiplied), as
// pixman fills with it.
uint32_t fillWord(Color4F colour) {
  const float a = std::clamp(colour.a, 0.f, 1.f);
  auto ch = [&](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * a * 65535)) >> 8; };
  return packArgb(uint8_t(ch(colour.r)), uint8_t(ch(colour.g)), uint8_t(ch(colour.b)),
                  uint8_t(uint32_t(std::lround(a * 65535)) >> 8));
}

void fillPixels(uint32_t* base, int strideWords, const PixelRect& r, uint32_t word) {
  for (int y = r.y0; y < r.y1; ++y) {
    uint32_t* row = base + std::size_t(y) * std::size_t(strideWords);
    std::fill(row + r.x0, row + r.x1, word);
  }
}

// One stretch of operations between custom commands, drawn over the work items.
struct Segment {
  const std::vector<Op>& ops;
  std::size_t begin, end;
  RenderTarget& target;
  const std::vector<PixelRect>& items;
  std::optional<uint32_t> background;

  void drawItem(const PixelRect& r) const {
    // Start at the last operation that covers the whole item with opaque pixels.
    std::size_t first = begin;
    bool covered = false;
    for (std::size_t i = end; i > begin; --i) {
      if (ops[i - 1].opaqueCover && ops[i - 1].bounds.contains(r)) {
        first = i - 1;
        covered = true;
        break;
      }
    }
    if (background && !covered) fillPixels(target.data(), target.strideWords(), r, *background);
    // A pixman view of the item, made for the first operation pixman draws.
    pixman_image_t* dst = nullptr;
    for (std::size_t i = first; i < end; ++i) {
      PixelRect part = ops[i].bounds.intersect(r);
      if (part.empty()) continue;
      if (drawnWithoutPixman(ops[i], target, part)) continue;
      if (!dst) {
        dst = pixman_image_create_bits(
            PIXMAN_a8r8g8b8, r.width(), r.height(),
            target.data() + std::size_t(r.y0) * std::size_t(target.strideWords()) + std::size_t(r.x0),
            target.strideWords() * 4);
        if (!dst) return;
      }
      drawWithPixman(ops[i], dst, r.x0, r.y0, part);
    }
    if (dst) pixman_image_unref(dst);
  }

  void draw(int threads) const {
    // The job holds one pointer, so that std::function keeps it without allocating.
    const Segment* self = this;
    Workers::instance().run(int(items.size()), threads, [self](int index) { self->drawItem(self->items[std::size_t(index)]); });
  }
};

// The commands' indices in drawing order: by global z, equal z in list order.
void zOrder(const DrawList& list, std::vector<std::size_t>& order) {
  const auto& commands = list.commands();
  order.resize(commands.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto before = [&](std::size_t a, std::size_t b) {
    return commands[a].globalZ < commands[b].globalZ || (commands[a].globalZ == commands[b].globalZ && a < b);
  };
  if (!std::is_sorted(order.begin(), order.end(), before)) std::sort(order.begin(), order.end(), before);
}

// ---- bands ---------------------------------------------------------------------------------

// The estimated cost of an operation per pixel of its bounds, a blended copied pixel being 1
// (measured on the busy frame of render_bench).
double pixelCost(const Op& op) {
  switch (op.kind) {
    case Op::Kind::Solid: return 0.5;
    case Op::Kind::SolidPolygon: return 2;
    case Op::Kind::Custom: return 0;
    case Op::Kind::Quad: break;
  }
  switch (op.sampling) {
    case Op::Sampling::Copied: return op.opaqueCover ? 0.3 : 1;
    case Op::Sampling::Scaled: return 2.5;
    case Op::Sampling::Affine: return 4;  // per pixel of the bounds, of which about half are drawn
    case Op::Sampling::None: break;
  }
  return op.transformed ? 12 : 1.5;
}

constexpr double kBackgroundCost = 0.2;
// Less estimated work than this is not worth waking another thread for (about 50 µs).
constexpr double kCostPerThread = 150000;
// Bands per thread: equal estimated cost each, taken one after another by whichever
// thread is free, so that none waits long for the others at the end.
constexpr int kBandsPerThread = 3;

// Cuts the regions into work items; returns the threads worth using (at most `threads`).
int cutBands(const std::vector<Op>& ops, const std::vector<PixelRect>& regions, bool background, int threads,
             int bandHeight, std::vector<double>& rowCost, std::vector<PixelRect>& items) {
  items.clear();
  if (bandHeight > 0) {  // fixed bands, as asked
    for (const auto& r : regions)
      for (int y = r.y0; y < r.y1; y += bandHeight) items.push_back(PixelRect{r.x0, y, r.x1, std::min(r.y1, y + bandHeight)});
    return threads;
  }
  // Each region's cost per row, then the whole frame's.
  std::size_t rows = 0;
  for (const auto& r : regions) rows += std::size_t(r.height()) + 1;
  rowCost.assign(rows, 0);
  double total = 0;
  std::size_t at = 0;
  for (const auto& r : regions) {
    double* cost = rowCost.data() + at;  // differences first, then sums
    for (const Op& op : ops) {
      const PixelRect o = op.bounds.intersect(r);
      if (o.empty()) continue;
      const double c = pixelCost(op) * o.width();
      cost[o.y0 - r.y0] += c;
      cost[o.y1 - r.y0] -= c;
    }
    double running = background ? kBackgroundCost * r.width() : 0;
    for (int y = 0; y < r.height(); ++y) {
      running += cost[y];
      cost[y] = running;
      total += running;
    }
    at += std::size_t(r.height()) + 1;
  }
  threads = std::clamp(int(total / kCostPerThread), 1, threads);
  const double perBand = total / double(threads * kBandsPerThread);
  at = 0;
  for (const auto& r : regions) {
    const double* cost = rowCost.data() + at;
    int start = r.y0;
    double sum = 0;
    for (int y = r.y0; y < r.y1; ++y) {
      sum += cost[y - r.y0];
      if (threads > 1 && sum >= perBand && y + 1 - start >= 4) {
        items.push_back(PixelRect{r.x0, start, r.x1, y + 1});
        start = y + 1;
        sum = 0;
      }
    }
    if (start < r.y1) items.push_back(PixelRect{r.x0, start, r.x1, r.y1});
    at += std::size_t(r.height()) + 1;
  }
  return threads;
}

// What one render call works with, kept from frame to frame so that drawing allocates
// nothing once warm. Each nesting level (a custom command rendering a list of its own) has
// its own.
struct Scratch {
  std::vector<Op> ops;
  std::vector<std::size_t> order;
  std::vector<PixelRect> regions, items;
  std::vector<double> rowCost;
};

class ScratchLease {
 public:
  ScratchLease() {
    if (depth_ == int(pool_.size())) pool_.push_back(std::make_unique<Scratch>());
    scratch_ = pool_[std::size_t(depth_++)].get();
  }
  ~ScratchLease() { --depth_; }
  Scratch& operator*() const { return *scratch_; }
  Scratch* operator->() const { return scratch_; }

 private:
  static thread_local std::vector<std::unique_ptr<Scratch>> pool_;
  static thread_local int depth_;
  Scratch* scratch_;
};
thread_local std::vector<std::unique_ptr<Scratch>> ScratchLease::pool_;
thread_local int ScratchLease::depth_ = 0;

void warmUp() {
  // pixman sets up its implementation on first use; do that on one thread.
  static std::once_flag once;
  std::call_once(once, [] {
    uint32_t px = 0;
    pixman_image_t* a = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &px, 4);
    pixman_image_composite32(PIXMAN_OP_OVER, a, nullptr, a, 0, 0, 0, 0, 0, 0, 1, 1);
    pixman_image_unref(a);
  });
}

}  // namespace

// ---- render target -------------------------------------------------------------------------

RenderTarget::RenderTarget(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  // pixman owns the (zeroed) pixels, so a texture sharing the image may outlive the target.
  image_ = createPixelImage(width_, height_, true);
  data_ = image_ ? pixman_image_get_data(image_) : nullptr;
}

RenderTarget::~RenderTarget() {
  if (image_) pixman_image_unref(image_);
}

void RenderTarget::clear(Color4F color) {
  fillPixels(data_, width_, bounds(), fillWord(color));
  if (sharedBacking) sharedBacking->touched();
}

void RenderTarget::fill(const PixelRect& rect, Color4B c) {
  PixelRect r = rect.intersect(bounds());
  if (r.empty()) return;
  uint32_t v = packArgb(c.r, c.g, c.b, c.a);
  for (int y = r.y0; y < r.y1; ++y) std::fill(data_ + std::size_t(y) * width_ + r.x0, data_ + std::size_t(y) * width_ + r.x1, v);
  if (sharedBacking) sharedBacking->touched();
}

Color4B RenderTarget::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B{};
  uint32_t v = data_[std::size_t(y) * width_ + x];
  return Color4B{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
}

Image RenderTarget::toImage() const { return argbToImage(data_, width_, height_, width_); }

void RenderTarget::assign(const Image& image) {
  if (image.width != width_ || image.height != height_) return;
  imageToArgb(image, data_, width_);
  if (sharedBacking) sharedBacking->touched();
}

AffineTransform RenderTarget::worldToPixel() const {
  return AffineTransform{1, 0, 0, -1, 0, float(height_)};
}

void RenderTarget::drawCommand(const DrawCommand& command) {
  DrawList list;
  list.add(command);
  RenderOptions options;
  options.threads = 1;
  Renderer::render(list, *this, options);
}

void RenderTarget::drawTriangles(Texture* texture, const std::vector<Vertex>& v, Color4B color,
                                 BlendMode blend, const Rect* worldClip) {
  if (color.a == 0 || v.size() < 3) return;
  warmUp();
  const Affine toDevice{1, 0, 0, -1, 0, double(height_)};
  std::vector<double> px(v.size()), py(v.size());
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  std::size_t used = v.size() / 3 * 3;
  for (std::size_t i = 0; i < used; ++i) {
    toDevice.apply(v[i].world.x, v[i].world.y, px[i], py[i]);
    minX = std::min(minX, px[i]);
    maxX = std::max(maxX, px[i]);
    minY = std::min(minY, py[i]);
    maxY = std::max(maxY, py[i]);
  }
  PixelRect area = bounds();
  if (worldClip) {
    DrawCommand c;
    c.clip = *worldClip;
    area = area.intersect(deviceClip(c, height_));
  }
  PixelRect box = PixelRect{int(std::floor(std::max(minX, -1e8))), int(std::floor(std::max(minY, -1e8))),
                            int(std::ceil(std::min(maxX, 1e8))), int(std::ceil(std::min(maxY, 1e8)))}
                      .intersect(area);
  if (box.empty()) return;

  pixman_image_t* src = nullptr;
  bool textured = texture && texture->backing().image && texture->backing().image != image_;
  if (textured) {
    Texture::Backing& b = texture->backing();
    if (color == Color4B{255, 255, 255, 255}) {
      // A view of the texture's pixels, so the transforms set below stay off the texture.
      src = pixman_image_create_bits(PIXMAN_a8r8g8b8, b.width(), b.height(), b.data(), b.strideWords() * 4);
    } else {
      // Tint and opacity baked into a copy: component-alpha SRC gives premultiplied results.
      src = pixman_image_create_bits(PIXMAN_a8r8g8b8, b.width(), b.height(), nullptr, b.width() * 4);
      pixman_color_t m = premultipliedColour(color);
      pixman_image_t* mask = pixman_image_create_solid_fill(&m);
      pixman_image_set_component_alpha(mask, 1);
      pixman_image_composite32(PIXMAN_OP_SRC, b.image, mask, src, 0, 0, 0, 0, 0, 0, b.width(), b.height());
      pixman_image_unref(mask);
    }
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  } else {
    pixman_color_t c = premultipliedColour(color);
    src = pixman_image_create_solid_fill(&c);
  }
  // The triangles are added into a layer first: neighbours' coverage along a shared edge
  // sums to one there, so a mesh shows no seams. The layer is then blended in one go.
  pixman_image_t* layer =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, box.width(), box.height(), nullptr, box.width() * 4);
  for (std::size_t i = 0; i + 2 < used; i += 3) {
    pixman_triangle_t tri{fixedPoint(px[i], py[i]), fixedPoint(px[i + 1], py[i + 1]),
                          fixedPoint(px[i + 2], py[i + 2])};
    if (textured) {
      // The affine map taking the device triangle onto the texel triangle.
      Affine dev{px[i + 1] - px[i], py[i + 1] - py[i], px[i + 2] - px[i], py[i + 2] - py[i], px[i], py[i]};
      Affine tex{double(v[i + 1].texel.x - v[i].texel.x), double(v[i + 1].texel.y - v[i].texel.y),
                 double(v[i + 2].texel.x - v[i].texel.x), double(v[i + 2].texel.y - v[i].texel.y),
                 v[i].texel.x, v[i].texel.y};
      if (!(std::fabs(dev.det()) > 1e-9)) continue;
      pixman_transform_t t;
      if (!toPixman(tex * dev.inverse(), t)) continue;
      pixman_image_set_transform(src, &t);
    }
    pixman_composite_triangles(PIXMAN_OP_ADD, src, layer, PIXMAN_a8, 0, 0, -box.x0, -box.y0, 1, &tri);
  }
  pixman_image_composite32(pixmanOp(blend), layer, nullptr, image_, 0, 0, 0, 0, box.x0, box.y0, box.width(),
                           box.height());
  pixman_image_unref(layer);
  pixman_image_unref(src);
  if (sharedBacking) sharedBacking->touched();
}

// ---- renderer ------------------------------------------------------------------------------

int Renderer::hardwareThreads() {
  static int n = std::max(1, int(std::thread::hardware_concurrency()));
  return n;
}

PixelRect Renderer::commandBounds(const DrawCommand& command, const RenderTarget& target) {
  Op op;
  PixelRect bounds;
  if (prepare(command, target, op)) bounds = op.bounds;
  if (op.bits) pixman_image_unref(op.bits);
  return bounds;
}

void Renderer::render(const DrawList& list, RenderTarget& target, const RenderOptions& options) {
  warmUp();
  ScratchLease scratch;
  const auto& commands = list.commands();
  std::vector<Op>& ops = scratch->ops;
  ops.clear();
  zOrder(list, scratch->order);
  for (std::size_t index : scratch->order) {
    Op op;
    if (prepare(commands[index], target, op)) {
      ops.push_back(op);
    } else if (op.bits) {
      pixman_image_unref(op.bits);
    }
  }

  int threads = options.threads > 0 ? options.threads : hardwareThreads();
  threads = std::min(threads, hardwareThreads() * 2);
  std::vector<PixelRect>& regions = scratch->regions;
  regions.clear();
  for (const auto& r : options.regions) {
    PixelRect c = r.intersect(target.bounds());
    if (!c.empty()) regions.push_back(c);
  }
  if (options.regions.empty()) regions.push_back(target.bounds());
  threads = cutBands(ops, regions, options.background.has_value(), threads, options.bandHeight, scratch->rowCost,
                     scratch->items);

  std::size_t begin = 0;
  std::optional<uint32_t> background;
  if (options.background) background = fillWord(*options.background);
  for (std::size_t i = 0; i <= ops.size(); ++i) {
    if (i < ops.size() && ops[i].kind != Op::Kind::Custom) continue;
    if (i > begin || background) Segment{ops, begin, i, target, scratch->items, background}.draw(threads);
    background.reset();
    if (i < ops.size()) ops[i].command->custom(target, *ops[i].command);
    begin = i + 1;
  }
  release(ops);
  if (target.sharedBacking) target.sharedBacking->touched();
}

// ---- frame renderer ------------------------------------------------------------------------

bool FrameRenderer::Signature::operator==(const Signature& o) const {
  auto sameT = [](const AffineTransform& a, const AffineTransform& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
  };
  return texture == o.texture && version == o.version && source == o.source && quad == o.quad &&
         sameT(transform, o.transform) && color == o.color && blend == o.blend && clipped == o.clipped &&
         (!clipped || clip == o.clip) && globalZ == o.globalZ && bounds == o.bounds;
}

FrameRenderer::FrameRenderer(RenderOptions options) : options_(std::move(options)) {}

const std::vector<PixelRect>& FrameRenderer::renderFrame(const DrawList& list, RenderTarget& target,
                                                         Color4F background) {
  const auto& commands = list.commands();
  zOrder(list, order_);
  now_.clear();
  bool custom = false;
  for (std::size_t index : order_) {
    const DrawCommand& c = commands[index];
    if (c.custom) custom = true;
    now_.push_back(Signature{c.texture, c.texture ? c.texture->version() : 0, c.sourceRect, c.quadSize, c.transform,
                             c.color, c.blend, c.clipped, c.clip, c.globalZ, Renderer::commandBounds(c, target)});
  }
  bool sameBackground = background.r == background_.r && background.g == background_.g &&
                        background.b == background_.b && background.a == background_.a;
  bool full = !valid_ || custom || target_ != &target || width_ != target.width() ||
              height_ != target.height() || !sameBackground || now_.size() != previous_.size();
  std::vector<PixelRect>& rects = options_.regions;  // kept between frames for its room
  rects.clear();
  if (!full) {
    for (std::size_t i = 0; i < now_.size(); ++i) {
      if (now_[i] == previous_[i]) continue;
      rects.push_back(previous_[i].bounds);
      rects.push_back(now_[i].bounds);
    }
    rects = mergeRects(std::move(rects));
    long long area = 0;
    for (const auto& r : rects) area += r.area();
    if (area * 2 > target.bounds().area()) full = true;
  }
  options_.background = background;
  damage_.clear();
  if (full) {
    rects.clear();
    Renderer::render(list, target, options_);
    damage_.push_back(target.bounds());
  } else if (!rects.empty()) {
    damage_.assign(rects.begin(), rects.end());
    Renderer::render(list, target, options_);
  }
  previous_.swap(now_);
  valid_ = !custom;
  target_ = &target;
  width_ = target.width();
  height_ = target.height();
  background_ = background;
  return damage_;
}

}  // namespace platform
