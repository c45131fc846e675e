// The paths for quads moved by whole pixels, scaled and rotated: every one, the plain
// reference code and the vector code, draws pixman's pixels for the same map.

#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/draw/Resample.h"

using namespace platform;

namespace {

// The kind settles both halves of a comparison: which pixman filter and repeat mode draw the
// expected pixels, and which of drawCopied, drawScaled and drawAffine must match them.
enum class Kind {
  Copied,  // moved by whole pixels, texel for texel
  Scaled,  // axis-aligned, bilinear, edges repeat
  Affine,  // any map, bilinear, transparent outside
};

// One line of the table in cases(). The scales are target pixels per texel, so they must be above
// zero; Copied draws ignore them, and mirrored has no effect on Affine ones.
struct Case {
  const char* name;
  Kind kind;
  int maxSide;  // picture sides are 1..maxSide
  double minScale, maxScale;
  bool mirrored;  // some axes flipped
  bool opaque;    // every texel opaque
};

// A premultiplied picture with opaque, transparent and in-between texels, rows a little
// longer than the picture (as a rectangle of a larger texture is).
struct Picture {
  // The stride counts texels, not bytes. The texels between width and stride are random too, so
  // reading past a row's end brings in stray colours.
  int width, height, stride;
  std::vector<uint32_t> texels;
};

Picture randomPicture(std::mt19937& rng, int maxSide, bool opaque) {
  Picture p;
  p.width = 1 + int(rng() % unsigned(maxSide));
  p.height = 1 + int(rng() % unsigned(maxSide));
  p.stride = p.width + int(rng() % 3);
  p.texels.resize(std::size_t(p.stride) * std::size_t(p.height));
  for (uint32_t& t : p.texels) {
    // On average a quarter of the texels are opaque, a fifth of the rest are clear, and the others
    // take any alpha from 0 to 255.
    uint32_t a = opaque || rng() % 4 == 0 ? 255 : rng() % 5 == 0 ? 0 : rng() % 256;
    auto below = [&] { return a ? uint32_t(rng() % (a + 1)) : 0u; };
    t = a << 24 | below() << 16 | below() << 8 | below();
  }
  return p;
}

// Rounds to 16.16 fixed point with the lowest bit clear, so half a step, the distance to a pixel's
// centre, is still a whole number. 1/3 gives 10923 * 2 = 21846, where plain rounding gives the odd
// 21845.
pixman_fixed_t evenFixed(double v) { return pixman_fixed_t(int64_t(std::lround(v * 32768)) * 2); }

// A destination-to-picture map of the kind, with its translation anywhere near the picture.
pixman_transform_t randomMap(std::mt19937& rng, const Case& c) {
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  pixman_transform_t t{};
  // The map leads from target to picture, hence the reciprocal: enlarging 4 times moves 0.25 texel
  // per pixel.
  double scaleX = 1 / uniform(c.minScale, c.maxScale), scaleY = 1 / uniform(c.minScale, c.maxScale);
  if (c.kind == Kind::Scaled) {
    if (c.mirrored && rng() % 2) scaleX = -scaleX;
    if (c.mirrored && rng() % 2) scaleY = -scaleY;
    t.matrix[0][0] = evenFixed(scaleX);
    t.matrix[1][1] = evenFixed(scaleY);
  } else {
    const double angle = uniform(0, 6.3);
    // Each row carries one scale: the point is turned first and then scaled along the picture's
    // own axes, so the drawn quad stays a rectangle without shear.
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

// Whole pixels: the picture's corner at (tx, ty) or, mirrored, its far corner there.
CopiedPicture copiedMap(std::mt19937& rng, const Case& c, const Picture& picture, pixman_transform_t& map,
                        PixelBox& box) {
  const bool flipX = c.mirrored && rng() % 2, flipY = c.mirrored && rng() % 2;
  const int tx = int(rng() % 40), ty = int(rng() % 40);
  // The texel column for pixel x is the offset plus the step times x. With tx = 10, pixel 10 shows
  // column 0; mirrored, the offset is 9 and the step -1, so pixel 9 shows column 0 and pixel 6
  // column 3.
  CopiedPicture copied{picture.texels.data(), picture.stride, flipX ? tx - 1 : -tx, flipX ? -1 : 1,
                       flipY ? ty - 1 : -ty, flipY ? -1 : 1, c.opaque};
  map = pixman_transform_t{};
  map.matrix[0][0] = flipX ? -pixman_fixed_1 : pixman_fixed_1;
  // pixman maps the pixel's centre, so the mirrored translation is tx and not tx - 1: with tx =
  // 10, pixel 9 gives -9.5 + 10 = 0.5, inside texel 0.
  map.matrix[0][2] = pixman_int_to_fixed(flipX ? tx : -tx);
  map.matrix[1][1] = flipY ? -pixman_fixed_1 : pixman_fixed_1;
  map.matrix[1][2] = pixman_int_to_fixed(flipY ? ty : -ty);
  map.matrix[2][2] = pixman_fixed_1;
  // Only pixels that show a texel.
  const int x0 = flipX ? tx - picture.width : tx, y0 = flipY ? ty - picture.height : ty;
  // CopiedPicture is given no width or height, so the box itself must keep the paths within the
  // texels. It comes out empty when picture and box do not meet.
  box = PixelBox{std::max(box.x0, x0), std::max(box.y0, y0), std::min(box.x1, x0 + picture.width),
                 std::min(box.y1, y0 + picture.height)};
  return copied;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"moved by whole pixels", Kind::Copied, 40, 1, 1, false, false},
      {"moved by whole pixels and mirrored", Kind::Copied, 40, 1, 1, true, false},
      {"moved by whole pixels, opaque", Kind::Copied, 40, 1, 1, true, true},
      {"rotated and scaled", Kind::Affine, 40, 0.3, 3, false, false},
      {"rotated, pictures of one or two texels a side", Kind::Affine, 2, 0.5, 8, false, false},
      {"rotated and enlarged far", Kind::Affine, 12, 4, 20, false, false},
      {"rotated, opaque", Kind::Affine, 40, 0.3, 3, false, true},
      {"scaled", Kind::Scaled, 40, 0.2, 3, false, false},
      {"scaled and mirrored", Kind::Scaled, 40, 0.2, 3, true, false},
      {"scaled, pictures of one or two texels a side", Kind::Scaled, 2, 0.5, 8, false, false},
  };
  return all;
}

constexpr int kSize = 64;
// Indexed by the same number that is cast to SampleBlend, so the order must follow that enum's
// values.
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
    Picture picture = randomPicture(rng, c.maxSide, c.opaque);
    // The near corner lies in 0..19 and the far one in 20..63, so the box starts out non-empty and
    // stays inside the 64-pixel target.
    PixelBox box{int(rng() % 20), int(rng() % 20), 20 + int(rng() % 44), 20 + int(rng() % 44)};
    pixman_transform_t map;
    CopiedPicture copied;
    if (c.kind == Kind::Copied) {
      copied = copiedMap(rng, c, picture, map, box);
    } else {
      map = randomMap(rng, c);
    }
    const uint8_t alpha = rng() % 3 == 0 ? 255 : uint8_t(rng() % 256);
    const int blend = int(rng() % 3);
    const std::vector<uint32_t> before = randomTarget(rng);

    std::vector<uint32_t> expected = before;
    // pixman borrows the vectors' memory, so picture and expected must outlive the images; its
    // strides are in bytes, four per texel.
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width, picture.height,
                                                   picture.texels.data(), picture.stride * 4);
    pixman_image_set_transform(src, &map);
    pixman_image_set_filter(src, c.kind == Kind::Copied ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, c.kind == Kind::Scaled ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSize, kSize, expected.data(), kSize * 4);
    // Multiplying by 257 widens 8 bits to 16 exactly: 255 becomes 65535 and 128 becomes 0x8080.
    pixman_color_t opacity{0, 0, 0, uint16_t(alpha * 257)};
    pixman_image_t* mask = alpha == 255 ? nullptr : pixman_image_create_solid_fill(&opacity);
    // For an empty box expected stays as before, and the paths, which are still called, must leave
    // their target untouched too.
    if (box.x1 > box.x0 && box.y1 > box.y0) {
      pixman_image_composite32(kPixmanOps[blend], src, mask, dst, box.x0, box.y0, 0, 0, box.x0, box.y0,
                               box.x1 - box.x0, box.y1 - box.y0);
    }
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(dst);
    pixman_image_unref(src);

    const SampledPicture sampled{picture.texels.data(), picture.stride, picture.width, picture.height,
                                 map.matrix[0][0], map.matrix[0][1], map.matrix[0][2],
                                 map.matrix[1][0], map.matrix[1][1], map.matrix[1][2]};
    for (SamplingPath path : samplingPaths()) {
      std::vector<uint32_t> drawn = before;
      const SampleBlend how = SampleBlend(blend);
      const bool done = c.kind == Kind::Copied   ? drawCopied(copied, drawn.data(), kSize, box, alpha, how, path)
                        : c.kind == Kind::Scaled ? drawScaled(sampled, drawn.data(), kSize, box, alpha, how, path)
                                                 : drawAffine(sampled, drawn.data(), kSize, box, alpha, how, path);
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
        // Equality is exact, with no tolerance. Only the first three mismatches of a draw are
        // reported, so one broken path does not flood the log.
        if (expected[i] != drawn[i] && ++wrong <= 3) {
          ADD_FAILURE() << where << ": pixel " << i % kSize << "," << i / kSize << " is " << std::hex << drawn[i]
                        << ", pixman drew " << expected[i];
        }
      }
    });
  }
}

}  // namespace
