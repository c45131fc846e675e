#pragma once
// Drawing a picture through a scale or an affine map, sampled bilinearly, onto premultiplied
// a8r8g8b8 pixels: the renderer's paths for scaled, rotated and skewed quads.
//
// The arithmetic is pixman's for the same transform (BILINEAR filter, 7-bit weights, rounded
// opacity and blend), so a quad draws the pixels pixman draws. Each destination pixel is
// computed from its own coordinates in exact integer steps, so it gets the same value
// whichever band or region draws it.
//   drawAffine: texels outside the picture are transparent (pixman's REPEAT_NONE). Only the
//     pixels whose samples can touch the picture are visited: each row's span is solved
//     from the map.
//   drawScaled: an axis-aligned map; the edge texels repeat outwards (REPEAT_PAD). Each row
//     first blends its two texel rows, then each pixel its two columns.
//   drawCopied: a picture moved by whole pixels, maybe mirrored, texel for texel.

#include <cstdint>
#include <vector>

namespace platform {

struct SampledPicture {
  const uint32_t* pixels = nullptr;  // the first texel of the rectangle drawn
  int strideWords = 0;
  int width = 0;  // the rectangle's size
  int height = 0;
  // Destination pixel (x, y) samples the source point (u, v) = M (x + ½, y + ½) + t, in
  // 16.16 fixed point with even linear entries (pixman's matrix rows).
  int32_t m00 = 0, m01 = 0, m02 = 0;
  int32_t m10 = 0, m11 = 0, m12 = 0;
};

enum class SampleBlend : uint8_t {
  Over,        // source over destination
  Add,         // saturating add
  OutReverse,  // destination × (1 − source alpha)
};

// A picture drawn texel for texel: destination pixel (x, y) shows the texel at column
// column0 + x × columnStep and row row0 + y × rowStep (steps 1 or −1).
struct CopiedPicture {
  const uint32_t* pixels = nullptr;  // texel (0, 0)
  int strideWords = 0;
  int column0 = 0, columnStep = 1;
  int row0 = 0, rowStep = 1;
  bool opaque = false;  // every texel has alpha 255
};

// The destination pixels drawn: columns [x0, x1) and rows [y0, y1) of the target.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The largest picture side these paths take (the source points stay well inside 32 bits).
constexpr int kMaxSampledSide = 16384;

// The ways of drawing: plain per-pixel code (the reference the vector code is held to), and
// vector code where the processor has it (elsewhere pixman draws these quads).
enum class SamplingPath : uint8_t { Reference, Avx2 };
// The paths this processor runs, the reference first and the fastest last.
std::vector<SamplingPath> samplingPaths();
SamplingPath fastestSamplingPath();

// `target` is the target's pixel (0, 0), `strideWords` its row length. False when the path
// has no code for the case (the caller then draws the quad otherwise); the reference always
// draws. drawScaled's map must be axis-aligned (m01 = m10 = 0).
bool drawAffine(const SampledPicture& picture, uint32_t* target, int strideWords, PixelBox box, uint8_t alpha,
                SampleBlend blend, SamplingPath path = fastestSamplingPath());
bool drawScaled(const SampledPicture& picture, uint32_t* target, int strideWords, PixelBox box, uint8_t alpha,
                SampleBlend blend, SamplingPath path = fastestSamplingPath());
// Every pixel of the box must show a texel of the picture.
bool drawCopied(const CopiedPicture& picture, uint32_t* target, int strideWords, PixelBox box, uint8_t alpha,
                SampleBlend blend, SamplingPath path = fastestSamplingPath());

}  // namespace platform
