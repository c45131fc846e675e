// Parallel bands and damage regions must give the pixels of one single-threaded pass.

#include <gtest/gtest.h>

#include <random>

#include "DrawTestSupport.h"
#include "platform/draw/Renderer.h"

using namespace platform;
using namespace draw_test;

namespace {

// Soft round translucent pictures of a few sizes, as the busy frame uses.
RefPtr<Texture> blob(int w, int h, uint32_t seed) {
  Image image(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Measures from the pixel's centre and maps the picture to -1..1 on both axes, so the blob
      // is an ellipse that fits any size.
      float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // Alpha is zero from the rim outwards, climbs inwards and is capped at 255 once r falls to
      // about 0.36. Each blob thus has an opaque core, a soft edge and empty corners.
      uint8_t a = r >= 1 ? 0 : uint8_t(std::min(255.f, (1 - r) * 400));
      uint8_t v = uint8_t(rng() % 256);
      // The colours are premultiplied: each channel is scaled by alpha and never exceeds it.
      image.setPixel(x, y, Color4B{uint8_t(v * a / 255), uint8_t((255 - v) * a / 255), uint8_t(a / 2), a});
    }
  }
  return RefPtr<Texture>(Texture::createFromImage(image));
}

// A random frame together with the pictures it uses. The backdrop is kept apart from the sprites
// so that a test can draw it again on top.
struct Scene {
  RefPtr<Texture> backdrop;
  std::vector<RefPtr<Texture>> textures;
  DrawList list;
};

Scene randomScene(int width, int height, uint32_t seed) {
  Scene scene;
  // A fixed seed makes the frame repeatable, so a failure can be reproduced from the seed in its
  // message.
  std::mt19937 rng(seed);
  auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  // Half the target's size, so filling the frame also exercises an enlarged texture.
  scene.backdrop = Texture::createFromImage(solidImage(width / 2, height / 2, Color4B{30, 60, 90, 255}));
  for (int i = 0; i < 6; ++i) scene.textures.push_back(blob(5 + i * 9, 7 + i * 6, seed + i));
  DrawCommand back;
  back.texture = scene.backdrop;
  back.sourceRect = Rect(0, 0, float(width / 2), float(height / 2));
  back.quadSize = Size(float(width), float(height));
  scene.list.add(back);
  for (int i = 0; i < 150; ++i) {
    DrawCommand c;
    // The kind selects the sampling case: 0 sits on whole pixels, 1 is scaled, 2 is scaled and
    // rotated, 3 to 5 lie at fractional positions, and 6 is a rotated solid quad without a
    // texture. Seven kinds against six textures share no factor, so the pairings keep changing.
    int kind = i % 7;
    Texture* t = scene.textures[std::size_t(i) % scene.textures.size()].get();
    if (kind != 6) {
      c.texture = t;
      c.sourceRect = Rect(0, 0, float(t->pixelWidth()), float(t->pixelHeight()));
    }
    c.quadSize = Size(float(t->pixelWidth()), float(t->pixelHeight()));
    float angle = kind == 2 || kind == 6 ? uni(0, 6.28f) : 0;
    float scale = kind == 1 || kind == 2 ? uni(0.4f, 2.5f) : 1;
    float cs = std::cos(angle) * scale, sn = std::sin(angle) * scale;
    // Positions reach 20 units beyond each side, so some sprites are cut by the edge of the target
    // or miss it.
    c.transform = AffineTransform{cs, -sn, sn, cs, uni(-20, float(width) + 20), uni(-20, float(height) + 20)};
    if (kind == 0) {  // whole pixels
      c.transform.tx = std::round(c.transform.tx);
      c.transform.ty = std::round(c.transform.ty);
    }
    c.color = Color4B{uint8_t(rng() % 256), uint8_t(rng() % 256), uint8_t(rng() % 256),
                      uint8_t(i % 4 == 0 ? 180 : 255)};
    if (i % 3 == 0) c.color.r = c.color.g = c.color.b = 255;
    // Additive is tested first, so command 143, a multiple of both 11 and 13, is additive and not
    // an eraser.
    c.blend = i % 11 == 0 ? BlendMode::Additive : i % 13 == 0 ? BlendMode::Eraser : BlendMode::Normal;
    if (i % 17 == 0) {
      c.clipped = true;
      c.clip = Rect(uni(0, float(width) / 2), uni(0, float(height) / 2), uni(10, 80), uni(10, 80));
    }
    // Every fifth command is lifted above the rest, so the drawing order differs from the order in
    // the list.
    c.globalZ = float(i % 5 == 0 ? 1 : 0);
    scene.list.add(c);
  }
  return scene;
}

// Renders into a fresh target and returns the raw bytes for exact comparison. The options are
// taken by value so the common opaque black background can be set without touching the caller's.
std::vector<uint8_t> draw(const DrawList& list, int w, int h, RenderOptions options) {
  RenderTarget target(w, h);
  options.background = Color4F{0, 0, 0, 1};
  Renderer::render(list, target, options);
  return target.toImage().pixels;
}

TEST(BandedRender, ParallelBandsGiveTheSinglePassPixels) {
  // Both sides are prime, so band sizes such as 5, 7 and 64 do not divide them and an uneven
  // remainder is left over.
  const int w = 203, h = 157;
  for (uint32_t seed : {1u, 2u, 3u}) {
    Scene scene = randomScene(w, h, seed);
    std::vector<uint8_t> single = draw(scene.list, w, h, RenderOptions{1, 0, std::nullopt, {}});
    struct Split {
      int threads, band;
    } splits[] = {{8, 0}, {4, 1}, {15, 7}, {3, 64}, {1, 5}};
    for (const auto& s : splits) {
      // Equality is exact, with no tolerance: clipping a sprite at a band's edge must not change
      // how its pixels are sampled or rounded.
      EXPECT_EQ(draw(scene.list, w, h, RenderOptions{s.threads, s.band, std::nullopt, {}}), single)
          << "seed " << seed << ", threads " << s.threads << ", band " << s.band;
    }
  }
}

TEST(BandedRender, OpaqueBackdropHidesWhatLiesBelowIt) {
  // A full-screen opaque picture drawn last: nothing under it (the skipped work) shows.
  const int w = 40, h = 30;
  Scene scene = randomScene(w, h, 9);
  DrawCommand top;
  top.texture = scene.backdrop;
  top.sourceRect = Rect(0, 0, float(w / 2), float(h / 2));
  top.quadSize = Size(float(w / 2), float(h / 2));
  // The scene's own commands use only global z 0 and 1, so 5 puts this one above them all.
  top.globalZ = 5;
  DrawList list = scene.list;
  list.add(top);
  for (int threads : {1, 6}) {
    RenderTarget target(w, h);
    RenderOptions options;
    options.threads = threads;
    // Red appears in neither the backdrop nor the expected colour, so a pixel that was skipped but
    // not covered would stand out.
    options.background = Color4F{1, 0, 0, 1};
    Renderer::render(list, target, options);
    EXPECT_EQ(target.pixel(3, h - 3), (Color4B{30, 60, 90, 255})) << threads;
  }
}

TEST(BandedRender, DamageRedrawEqualsAFullRedraw) {
  const int w = 180, h = 120;
  Scene scene = randomScene(w, h, 5);
  // This target is kept between frames, since a damage redraw touches only the changed parts and
  // relies on the earlier pixels for the rest.
  RenderTarget incremental(w, h);
  FrameRenderer frames(RenderOptions{6, 0, std::nullopt, {}});
  frames.renderFrame(scene.list, incremental);
  EXPECT_EQ(frames.lastDamage().size(), 1u);  // the first frame is drawn whole

  // Nothing changed: nothing is redrawn.
  frames.renderFrame(scene.list, incremental);
  EXPECT_TRUE(frames.lastDamage().empty());

  // One sprite moves and one changes opacity.
  scene.list.commands()[10].transform.tx += 13.25f;
  scene.list.commands()[40].color.a = 90;
  frames.renderFrame(scene.list, incremental);
  ASSERT_FALSE(frames.lastDamage().empty());
  long long damaged = 0;
  for (const auto& r : frames.lastDamage()) damaged += r.area();
  // Keeps the test meaningful: redrawing everything would give the right pixels too, but damage
  // must stay below half of the 21600.
  EXPECT_LT(damaged, (long long)w * h / 2);

  std::vector<uint8_t> full = draw(scene.list, w, h, RenderOptions{1, 0, std::nullopt, {}});
  EXPECT_EQ(incremental.toImage().pixels, full);
}

TEST(BandedRender, MergedRectanglesAreDisjointAndCoverTheInput) {
  // The first two overlap and have to become one, covering at least 0,0 to 20,20. The third and
  // fourth share columns 58 to 60 but no rows, so overlap on one axis alone is also present.
  std::vector<PixelRect> input = {{0, 0, 10, 10}, {5, 5, 20, 20}, {50, 50, 60, 60}, {58, 0, 70, 8}, {100, 100, 101, 101}};
  std::vector<PixelRect> merged = mergeRects(input);
  // Disjoint results mean that no pixel is redrawn twice in one frame.
  for (std::size_t i = 0; i < merged.size(); ++i)
    for (std::size_t j = i + 1; j < merged.size(); ++j) EXPECT_TRUE(merged[i].intersect(merged[j]).empty());
  for (const auto& r : input) {
    bool covered = false;
    // Each input must lie wholly within a single result; being covered by several pieces together
    // does not count.
    for (const auto& m : merged) covered = covered || m.contains(r);
    EXPECT_TRUE(covered) << r.x0 << "," << r.y0;
  }
  EXPECT_LT(merged.size(), input.size());
}

}  // namespace
