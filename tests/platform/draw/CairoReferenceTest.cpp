// The renderer's pixels held to cairo's, drawing the same things: render_bench's busy frame
// and single sprites of every kind, over a backdrop. Both sample bilinearly with 7-bit
// weights; they may differ by a step of a weight (cairo rounds its own matrices) and no
// more, so that a fast path that drifts from the reference is caught.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "bench/BusyFrame.h"
#include "platform/draw/Renderer.h"

using namespace platform;
using namespace busy_frame;

namespace {

// What compare() found over a whole picture; where stays empty when no channel differs.
struct Difference {
  int largest = 0;     // the largest difference of a channel, 0..255
  double mean = 0;     // per channel
  double beyondOne = 0;  // share of channels that differ by more than 1
  std::string where;   // the first pixel that differs the most
};

// The surface must be an image surface of 32-bit pixels and at least as large as ours, because the
// loops run over our size and read its rows directly.
Difference compare(const RenderTarget& ours, cairo_surface_t* theirs) {
  cairo_surface_flush(theirs);
  const unsigned char* data = cairo_image_surface_get_data(theirs);
  const int stride = cairo_image_surface_get_stride(theirs);
  Difference d;
  long long sum = 0, beyond = 0;
  for (int y = 0; y < ours.height(); ++y) {
    // The stride is in bytes and may include padding, so the row is found on the byte pointer
    // before the cast.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < ours.width(); ++x) {
      const Color4B a = ours.pixel(x, y);
      const uint32_t v = row[x];
      // ARGB32 is a native-endian word with alpha on top, so shifts give the same channels on any
      // machine: 0xFF204060 becomes 32, 64, 96, 255, in the order of mine.
      const int b[4] = {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255), int(v >> 24)};
      const int mine[4] = {a.r, a.g, a.b, a.a};
      for (int k = 0; k < 4; ++k) {
        const int e = std::abs(mine[k] - b[k]);
        sum += e;
        beyond += e > 1;
        // Strictly greater, so on a tie the first pixel in row order is kept, and the text is
        // built at most 255 times.
        if (e > d.largest) {
          d.largest = e;
          std::ostringstream at;
          at << "(" << x << ", " << y << ") channel " << k << ": " << mine[k] << " against cairo's " << b[k];
          d.where = at.str();
        }
      }
    }
  }
  const double channels = 4.0 * ours.width() * ours.height();
  d.mean = double(sum) / channels;
  d.beyondOne = double(beyond) / channels;
  return d;
}

TEST(CairoReference, TheBusyFrameDrawsCairosPixels) {
  BusyScene scene(1024, 768);
  CairoPeer peer(scene, 1);
  RenderTarget target(scene.width, scene.height);
  RenderOptions options;
  options.background = Color4F{0, 0, 0, 1};
  DrawList list;
  for (int frame = 0; frame < 3; ++frame) {  // a few frames: the sprites move and turn
    scene.step(true);
    scene.visit(list);
    Renderer::render(list, target, options);
    peer.render(scene);
    const Difference d = compare(target, peer.surface);
    // The three limits catch different faults: one badly wrong pixel, a slight drift spread over
    // the picture, and a patch that is off by more than rounding. Of this frame's 3,145,728
    // channels, at most 3,145 may differ by more than 1.
    EXPECT_LE(d.largest, 3) << "frame " << frame << ", at " << d.where;
    EXPECT_LT(d.mean, 0.02) << "frame " << frame;
    EXPECT_LT(d.beyondOne, 0.001) << "frame " << frame;
  }
}

// One sprite over a backdrop, drawn by the renderer and by cairo.
struct SpriteCase {
  const char* name;
  float x, y;        // the sprite's centre, world (y up)
  // From here on the defaults describe an unchanged sprite, so a case lists only what it alters.
  // The cases are filled by position, so the order of these members matters.
  float scale = 1;
  float rotation = 0;  // degrees, clockwise
  uint8_t opacity = 255;
  Color3B tint = colors::white;
  BlendMode blend = BlendMode::Normal;
};

// Backdrop, render target and cairo surface all take this size; the height also turns world y into
// cairo's y.
constexpr int kWidth = 160, kHeight = 120;

// A picture with hard and soft edges, translucent texels and colours on every channel.
Image spritePicture() {
  Image image(48, 32);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // The texel's centre on a scale of -1 to 1: column 0 gives about -0.98 and column 47 about
      // 0.98.
      const float u = (x + 0.5f) / image.width * 2 - 1, v = (y + 0.5f) / image.height * 2 - 1;
      const float d = std::sqrt(u * u + v * v);
      // The six left columns are opaque for a hard edge. Elsewhere alpha is 0 outside the ellipse
      // and rises inwards: d = 0.75 gives 125, and from about d = 0.49 the min holds it at 255 so
      // that the cast cannot wrap.
      const uint8_t a = x < 6 ? 255 : d >= 1 ? 0 : uint8_t(std::min(255.f, (1 - d) * 500));
      auto premultiplied = [&](int c) { return uint8_t(c * a / 255); };
      image.setPixel(x, y, Color4B{premultiplied(x * 5), premultiplied(255 - y * 7), premultiplied((x * y) % 256), a});
    }
  }
  return image;
}

// Cairo's paint takes an opacity but no tint, so the tint is multiplied into the copied texels and
// alpha stays as it is. The caller must destroy the surface.
cairo_surface_t* cairoCopy(const Image& image, Color3B tint) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Rounds to nearest: 200 tinted by 90 is 70.6 and gives 71, where plain division gives 70. A
  // tint of 255 changes nothing.
  auto tinted = [](uint8_t c, uint8_t t) { return uint32_t((c * t + 127) / 255); };
  for (int y = 0; y < image.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const Color4B c = image.pixel(x, y);
      row[x] = uint32_t(c.a) << 24 | tinted(c.r, tint.r) << 16 | tinted(c.g, tint.g) << 8 | tinted(c.b, tint.b);
    }
  }
  // Cairo has to be told that its pixels were written directly, or it may go on using what it held
  // before.
  cairo_surface_mark_dirty(s);
  return s;
}

// DEST_OUT scales what is there by one minus the source's alpha and ignores the source's colour. A
// blend mode without a case here is drawn as OVER.
cairo_operator_t cairoOperator(BlendMode blend) {
  switch (blend) {
    case BlendMode::Additive: return CAIRO_OPERATOR_ADD;
    case BlendMode::Eraser: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::Normal: break;
  }
  return CAIRO_OPERATOR_OVER;
}

TEST(CairoReference, EachKindOfSpriteDrawsCairosPixels) {
  const SpriteCase cases[] = {
      {"translated by whole pixels", 60, 50},
      {"translated by a fraction (drawn at the nearest whole pixel)", 60.4f, 50.7f},
      {"scaled up", 70, 60, 2.3f},
      {"scaled down", 70, 60, 0.45f},
      {"rotated", 80, 60, 1, 33},
      {"rotated and scaled", 80, 60, 1.7f, -117},
      {"translucent", 60, 50, 1, 0, 140},
      {"translucent and rotated", 60, 50, 1, 20, 90},
      {"tinted", 60, 50, 1, 0, 255, Color3B{200, 90, 30}},
      {"tinted and scaled", 60, 50, 1.5f, 0, 255, Color3B{40, 255, 120}},
      {"additive", 60, 50, 1, 0, 255, colors::white, BlendMode::Additive},
      {"additive, rotated", 60, 50, 1, 50, 200, colors::white, BlendMode::Additive},
      {"eraser", 60, 50, 1, 0, 255, colors::white, BlendMode::Eraser},
      {"eraser, scaled", 60, 50, 1.8f, 0, 170, colors::white, BlendMode::Eraser},
  };
  const Image picture = spritePicture();
  RefPtr<Texture> texture(Texture::createFromImage(picture));
  RefPtr<Texture> backdrop(Texture::createFromImage(backdropImage(kWidth, kHeight)));
  cairo_surface_t* backdropSurface = CairoPeer::wrap(backdrop.get());
  for (const SpriteCase& c : cases) {
    RefPtr<Node> root(Node::create());
    Sprite* back = Sprite::createWithTexture(backdrop.get());
    back->setAnchorPoint(Vec2(0, 0));
    root->addChild(back);
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    sprite->setPosition(c.x, c.y);
    sprite->setScale(c.scale);
    sprite->setRotation(c.rotation);
    sprite->setOpacity(c.opacity);
    sprite->setColor(c.tint);
    sprite->setBlendMode(c.blend);
    root->addChild(sprite);
    DrawList list;
    root->visit(list, DrawState{});
    RenderTarget ours(kWidth, kHeight);
    RenderOptions options;
    options.background = Color4F{0, 0, 0, 1};
    Renderer::render(list, ours, options);

    cairo_surface_t* theirs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(theirs);
    cairo_set_source_surface(cr, backdropSurface, 0, 0);
    cairo_paint(cr);
    cairo_surface_t* source = cairoCopy(picture, c.tint);
    // Only scale and rotation decide the kind; a plain sprite may still be tinted, translucent or
    // blended. A sprite both rotated and scaled is neither plain nor scaled and takes the rotated
    // path.
    const bool plain = c.scale == 1 && c.rotation == 0, scaled = c.scale != 1 && c.rotation == 0;
    const double w = picture.width, h = picture.height, cx = c.x, cy = kHeight - c.y;
    if (scaled) {
      // Scaled quads keep their edge texels out to the pixels whose centres they cover.
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      // The clip is set before the transform, in target pixels: scale 2.3 at (70, 60) makes a box
      // of 110.4 x 73.6 from (14.8, 23.2).
      cairo_rectangle(cr, cx - w * c.scale / 2, cy - h * c.scale / 2, w * c.scale, h * c.scale);
      cairo_clip(cr);
    }
    if (plain) {
      // For the fractional case, 60.4 - 24 = 36.4 rounds to 36, and 120 - 50.7 - 16 = 53.3 rounds
      // to 53.
      cairo_translate(cr, std::round(cx - w / 2), std::round(cy - h / 2));
    } else {
      // Points pass through these calls from last to first: the picture is centred on the origin,
      // scaled, turned, then moved. With y down, cairo's positive angles turn clockwise, so the
      // rotation keeps its sign.
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, c.rotation * kPi / 180);
      cairo_scale(cr, c.scale, c.scale);
      cairo_translate(cr, -w / 2, -h / 2);
    }
    // The source is tied to the transform in force when it is set, so this must follow the
    // transform calls.
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), plain ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    // Repeating the edge texels keeps bilinear sampling from fading into transparency at the
    // border; the clip above stops them from filling the whole surface.
    if (scaled) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, cairoOperator(c.blend));
    cairo_paint_with_alpha(cr, c.opacity / 255.0);
    cairo_destroy(cr);

    const Difference d = compare(ours, theirs);
    EXPECT_LE(d.largest, 3) << c.name << ", at " << d.where;
    EXPECT_LT(d.mean, 0.02) << c.name;
    EXPECT_LT(d.beyondOne, 0.002) << c.name;
    cairo_surface_destroy(source);
    cairo_surface_destroy(theirs);
  }
  cairo_surface_destroy(backdropSurface);
}

}  // namespace
