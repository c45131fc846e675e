// The bilinear paths for scaled and rotated quads: the reference code draws pixman's pixels
// for the same map, and every vector path draws the reference's.

#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/draw/Resample.h"

using namespace platform;

namespace {

struct Case {
  const char* name;
  bool scaled;       // axis-aligned (edges repeat) or any affine map (transparent outside)
  int maxSide;       // picture sides are 1..maxSide
  double minScale, maxScale;
  bool mirrored;     // scaled cases: some axes flipped
};

// A premultiplied picture with opaque, transparent and in-between texels, rows a little
// longer than the picture (as a rectangle of a larger texture is).
struct Picture {
  int width, height, stride;
  std::vector<uint32_t> texels;
};

Picture randomPicture(std::mt19937& rng, int maxSide) {
  Picture p;
  p.width = 1 + int(rng() % unsigned(maxSide));
  p.height = 1 + int(rng() % unsigned(maxSide));
  p.stride = p.width + int(rng() % 3);
  p.texels.resize(std::size_t(p.stride) * std::size_t(p.height));
  for (uint32_t& t : p.texels) {
    uint32_t a = rng() % 4 == 0 ? 255 : rng() % 5 == 0 ? 0 : rng() % 256;
    auto below = [&] { return a ? uint32_t(rng() % (a + 1)) : 0u; };
    t = a << 24 | below() << 16 | below() << 8 | below();
  }
  return p;
}

pixman_fixed_t evenFixed(double v) { return pixman_fixed_t(int64_t(std::lround(v * 32768)) * 2); }

// A destination-to-picture map of the kind, with its translation anywhere near the picture.
pixman_transform_t randomMap(std::mt19937& rng, const Case& c) {
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  pixman_transform_t t{};
  double scaleX = 1 / uniform(c.minScale, c.maxScale), scaleY = 1 / uniform(c.minScale, c.maxScale);
  if (c.scaled) {
    if (c.mirrored && rng() % 2) scaleX = -scaleX;
    if (c.mirrored && rng() % 2) scaleY = -scaleY;
    t.matrix[0][0] = evenFixed(scaleX);
    t.matrix[1][1] = evenFixed(scaleY);
  } else {
    const double angle = uniform(0, 6.3);
    t.matrix[0][0] = evenFixed(std::cos(angle) * scaleX);
    t.matrix[0][1] = evenFixed(-std::sin(angle) * scaleX);
    t.matrix[1][0] = evenFixed(std::sin(angle) * scaleY);
    t.matrix[1][1] = evenFixed(std::cos(angle) * scaleY);
  }
  t.matrix[0][2] = pixman_double_to_fixed(uniform(-40, 40));
  t.matrix[1][2] = pixman_double_to_fixed(uniform(-40, 40));
  t.matrix[2][2] = pixman_fixed_1;
  return t;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"rotated and scaled", false, 40, 0.3, 3, false},
      {"rotated, pictures of one or two texels a side", false, 2, 0.5, 8, false},
      {"rotated and enlarged far", false, 12, 4, 20, false},
      {"scaled", true, 40, 0.2, 3, false},
      {"scaled and mirrored", true, 40, 0.2, 3, true},
      {"scaled, pictures of one or two texels a side", true, 2, 0.5, 8, false},
  };
  return all;
}

constexpr int kSize = 64;
constexpr pixman_op_t kPixmanOps[] = {PIXMAN_OP_OVER, PIXMAN_OP_ADD, PIXMAN_OP_OUT_REVERSE};

std::vector<uint32_t> randomTarget(std::mt19937& rng) {
  std::vector<uint32_t> target(kSize * kSize);
  for (uint32_t& p : target) {
    uint32_t a = rng() % 256;
    p = a << 24 | (a ? uint32_t(rng() % (a + 1)) : 0u) << 16 | (a / 2) << 8 | (a / 3);
  }
  return target;
}

// Runs `rounds` random draws of the case, calling check(pixman's, path's, message) for each
// path of this processor.
template <typename Check>
void forRandomDraws(const Case& c, int rounds, Check check) {
  std::mt19937 rng(2024);
  for (int round = 0; round < rounds; ++round) {
    Picture picture = randomPicture(rng, c.maxSide);
    const pixman_transform_t map = randomMap(rng, c);
    const uint8_t alpha = rng() % 3 == 0 ? 255 : uint8_t(rng() % 256);
    const int blend = int(rng() % 3);
    const PixelBox box{int(rng() % 20), int(rng() % 20), 20 + int(rng() % 44), 20 + int(rng() % 44)};
    const std::vector<uint32_t> before = randomTarget(rng);

    std::vector<uint32_t> expected = before;
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width, picture.height,
                                                   picture.texels.data(), picture.stride * 4);
    pixman_image_set_transform(src, &map);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, c.scaled ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSize, kSize, expected.data(), kSize * 4);
    pixman_color_t opacity{0, 0, 0, uint16_t(alpha * 257)};
    pixman_image_t* mask = alpha == 255 ? nullptr : pixman_image_create_solid_fill(&opacity);
    pixman_image_composite32(kPixmanOps[blend], src, mask, dst, box.x0, box.y0, 0, 0, box.x0, box.y0,
                             box.x1 - box.x0, box.y1 - box.y0);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(dst);
    pixman_image_unref(src);

    const SampledPicture sampled{picture.texels.data(), picture.stride, picture.width, picture.height,
                                 map.matrix[0][0], map.matrix[0][1], map.matrix[0][2],
                                 map.matrix[1][0], map.matrix[1][1], map.matrix[1][2]};
    for (SamplingPath path : samplingPaths()) {
      std::vector<uint32_t> drawn = before;
      const bool done = c.scaled ? drawScaled(sampled, drawn.data(), kSize, box, alpha, SampleBlend(blend), path)
                                 : drawAffine(sampled, drawn.data(), kSize, box, alpha, SampleBlend(blend), path);
      if (!done) {  // this path leaves the case to pixman; the reference draws everything
        EXPECT_NE(path, SamplingPath::Reference) << c.name;
        continue;
      }
      check(expected, drawn,
            ::testing::Message() << c.name << ", round " << round << ", path " << int(path) << ", picture "
                                 << picture.width << "x" << picture.height << ", blend " << blend << ", alpha "
                                 << int(alpha));
    }
  }
}

TEST(Resample, EveryPathDrawsPixmansPixels) {
  for (const Case& c : cases()) {
    forRandomDraws(c, 400, [](const std::vector<uint32_t>& expected, const std::vector<uint32_t>& drawn,
                              const ::testing::Message& where) {
      int wrong = 0;
      for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != drawn[i] && ++wrong <= 3) {
          ADD_FAILURE() << where << ": pixel " << i % kSize << "," << i / kSize << " is " << std::hex << drawn[i]
                        << ", pixman drew " << expected[i];
        }
      }
    });
  }
}

}  // namespace
