#include "platform/draw/Resample.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define FC_RESAMPLE_AVX2 1
#endif

namespace platform {
namespace {

// ---- one pixel -----------------------------------------------------------------------------

// x × a / 255, rounded as pixman rounds.
inline uint32_t mulUn8(uint32_t x, uint32_t a) {
  uint32_t t = x * a + 0x80;
  return (t + (t >> 8)) >> 8;
}

inline uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 0xff; }

// (Σ texel × weight) >> 14 per channel, the weights (128 − dx, dx) × (128 − dy, dy).
inline uint32_t bilinear(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t dx, uint32_t dy) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t top = channel(tl, shift) * (128 - dx) + channel(tr, shift) * dx;
    const uint32_t bottom = channel(bl, shift) * (128 - dx) + channel(br, shift) * dx;
    out |= ((top * (128 - dy) + bottom * dy) >> 14) << shift;
  }
  return out;
}

inline uint32_t blendPixel(uint32_t d, uint32_t s, uint32_t alpha, SampleBlend blend) {
  if (alpha != 255) {
    uint32_t m = 0;
    for (int shift = 0; shift < 32; shift += 8) m |= mulUn8(channel(s, shift), alpha) << shift;
    s = m;
  }
  if (s == 0) return d;
  const uint32_t inverse = 255 - (s >> 24);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t dc = channel(d, shift), sc = channel(s, shift);
    uint32_t c = 0;
    switch (blend) {
      case SampleBlend::Over: c = std::min(255u, sc + mulUn8(dc, inverse)); break;
      case SampleBlend::Add: c = std::min(255u, sc + dc); break;
      case SampleBlend::OutReverse: c = mulUn8(dc, inverse); break;
    }
    out |= c << shift;
  }
  return out;
}

// The sample at source point (u, v), transparent outside; `checked`: texels may lie outside.
inline uint32_t affineSample(const SampledPicture& p, int32_t u, int32_t v, bool checked) {
  const int32_t xs = u - 0x8000, ys = v - 0x8000;
  const int x = xs >> 16, y = ys >> 16;
  auto texel = [&](int tx, int ty) -> uint32_t {
    if (checked && (unsigned(tx) >= unsigned(p.width) || unsigned(ty) >= unsigned(p.height))) return 0;
    return p.pixels[std::ptrdiff_t(ty) * p.strideWords + tx];
  };
  const uint32_t tl = texel(x, y), tr = texel(x + 1, y), bl = texel(x, y + 1), br = texel(x + 1, y + 1);
  if (checked && (tl | tr | bl | br) == 0) return 0;
  return bilinear(tl, tr, bl, br, uint32_t(xs >> 9) & 0x7f, uint32_t(ys >> 9) & 0x7f);
}

// A coordinate's two texels along one axis with the edge texels repeated outwards.
struct PadAxis {
  int first, second;
  uint32_t weight;  // of the second, 0..127
};

inline PadAxis padAxis(int32_t coordinate, int size) {
  const int32_t at = coordinate - 0x8000;
  const int first = at >> 16;
  return PadAxis{std::clamp(first, 0, size - 1), std::clamp(first + 1, 0, size - 1), uint32_t(at >> 9) & 0x7f};
}

// Source point of pixel (x, y): (m00 x + m01 y + cu, m10 x + m11 y + cv), exactly as the
// pixel centre (x + ½, y + ½) gives with even linear entries.
int64_t originU(const SampledPicture& p) { return (int64_t(p.m00) + p.m01) / 2 + p.m02; }
int64_t originV(const SampledPicture& p) { return (int64_t(p.m10) + p.m11) / 2 + p.m12; }

// ---- spans ---------------------------------------------------------------------------------

// One linear condition lo <= a x + b <= hi on a row's pixels x.
struct Condition {
  int64_t a = 0, lo = 0, hi = 0;
  double inverse = 0;  // 1 / a (0 when a is 0)
  Condition(int64_t a, int64_t lo, int64_t hi) : a(a), lo(lo), hi(hi), inverse(a ? 1.0 / double(a) : 0) {}

  // Narrows the columns [from, to) to where the condition holds. The bounds come from
  // floating point and are then made exact by stepping.
  void narrow(int64_t b, int64_t& from, int64_t& to) const {
    if (to <= from) return;
    if (a == 0) {
      if (b < lo || b > hi) to = from;
      return;
    }
    auto inside = [&](int64_t x) {
      const int64_t value = a * x + b;
      return value >= lo && value <= hi;
    };
    // The solutions are [first, last] between (lo − b) / a and (hi − b) / a.
    double low = double((a > 0 ? lo : hi) - b) * inverse, high = double((a > 0 ? hi : lo) - b) * inverse;
    low = std::clamp(low, double(from) - 2, double(to) + 2);
    high = std::clamp(high, double(from) - 2, double(to) + 2);
    int64_t first = int64_t(low) - 1, last = int64_t(high) + 1;  // truncation: off by at most one
    while (first <= last && !inside(first)) ++first;
    while (last >= first && !inside(last)) --last;
    from = std::max(from, first);
    to = std::min(to, last + 1);
  }
};

struct RowSpans {
  int begin = 0, end = 0;            // samples that can touch the picture
  int innerBegin = 0, innerEnd = 0;  // samples whose four texels all lie inside
};

// The conditions on a row's source points: some texel inside (floor(u − ½) in [−1, width −
// 1], the same for v) and all four inside (in [0, width − 2]).
struct SpanConditions {
  Condition touchU, touchV, innerU, innerV;
  explicit SpanConditions(const SampledPicture& p)
      : touchU(p.m00, -0x8000, (int64_t(p.width) << 16) + 0x7fff),
        touchV(p.m10, -0x8000, (int64_t(p.height) << 16) + 0x7fff),
        innerU(p.m00, 0x8000, (int64_t(p.width - 1) << 16) + 0x7fff),
        innerV(p.m10, 0x8000, (int64_t(p.height - 1) << 16) + 0x7fff) {}

  // `inner`: also the inner span (else it is left empty).
  RowSpans spans(int64_t bu, int64_t bv, int x0, int x1, bool inner) const {
    RowSpans s;
    int64_t from = x0, to = x1;
    touchU.narrow(bu, from, to);
    touchV.narrow(bv, from, to);
    if (to <= from) return s;
    s.begin = s.innerBegin = s.innerEnd = int(from);
    s.end = int(to);
    if (!inner) return s;
    innerU.narrow(bu, from, to);
    innerV.narrow(bv, from, to);
    if (to > from) {
      s.innerBegin = int(from);
      s.innerEnd = int(to);
    }
    return s;
  }
};

// Draws pixels [x, end) of a row from source point (u, v) on; returns the first not drawn.
using SpanKernel = int (*)(const SampledPicture&, uint32_t*, int, int, int32_t, int32_t, uint8_t);
// Draws the rows of a box through an axis-aligned map.
using ScaledKernel = void (*)(const SampledPicture&, uint32_t*, int, PixelBox, uint8_t);

// ---- AVX2 ----------------------------------------------------------------------------------

#if defined(FC_RESAMPLE_AVX2)

#define FC_AVX2 __attribute__((target("avx2")))
#define FC_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

FC_AVX2_INLINE __m256i mul16x(__m256i x, __m256i a) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(0x80));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x101));
}

template <SampleBlend Blend, bool Opaque>
FC_AVX2_INLINE __m256i blend4(__m256i d, __m256i s, __m256i alpha) {
  if (!Opaque) s = mul16x(s, alpha);
  const __m256i inverse =
      _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff), _mm256_set1_epi16(0xff));
  if (Blend == SampleBlend::Over) return _mm256_adds_epu8(s, mul16x(d, inverse));
  if (Blend == SampleBlend::Add) return _mm256_adds_epu8(s, d);
  return mul16x(d, inverse);
}

// Blends eight samples onto the eight pixels at `out`: s0 holds the samples of pixels 0 and
// 4 (one per 128-bit lane, b g r a as 32-bit lanes), s1 those of 1 and 5, s2 of 2 and 6, s3
// of 3 and 7: the order the destination's pixels take when widened to 16 bits.
template <SampleBlend Blend, bool Opaque>
FC_AVX2_INLINE void blendEight(__m256i s0, __m256i s1, __m256i s2, __m256i s3, __m256i alpha16, uint32_t* out) {
  __m256i* at = reinterpret_cast<__m256i*>(out);
  const __m256i d = _mm256_loadu_si256(at), zero = _mm256_setzero_si256();
  const __m256i lo = blend4<Blend, Opaque>(_mm256_unpacklo_epi8(d, zero), _mm256_packs_epi32(s0, s1), alpha16);
  const __m256i hi = blend4<Blend, Opaque>(_mm256_unpackhi_epi8(d, zero), _mm256_packs_epi32(s2, s3), alpha16);
  _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
}

// Runs `eight(x, out)` over [x, end) eight pixels at a time; the last few go through a copy
// (their extra lanes are computed and dropped).
// (`eight` is a function object: lambdas do not take the processor target of the code
// around them.)
template <typename Eight>
FC_AVX2_INLINE void inEights(uint32_t* row, int x, int end, Eight& eight) {
  for (; x + 8 <= end; x += 8) eight(x, row + x);
  if (x < end) {
    uint32_t rest[8] = {};
    std::copy(row + x, row + end, rest);
    eight(x, rest);
    std::copy(rest, rest + (end - x), row + x);
  }
}

// Affine: the top and bottom texel pairs of a sample, 16 bytes tl tr bl br (`below`: the
// picture one row down).
FC_AVX2_INLINE __m128i texelQuad(const uint32_t* pixels, const uint32_t* below, uint32_t offset) {
  const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + offset));
  return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(top), reinterpret_cast<const double*>(below + offset)));
}

// Affine: two bilinear samples (texels at offsets a and b), one per 128-bit lane; `wy`, `wx`:
// each lane's (128 − d, d) pairs.
FC_AVX2_INLINE __m256i sample2x(const uint32_t* pixels, const uint32_t* below, uint32_t a, uint32_t b, __m256i wy,
                                __m256i wx) {
  // Per channel tl bl tr br, as 16-bit lanes: b and g from one shuffle, r and a from the other.
  const __m256i lowChannels = _mm256_setr_epi8(0, -1, 8, -1, 4, -1, 12, -1, 1, -1, 9, -1, 5, -1, 13, -1,  //
                                               0, -1, 8, -1, 4, -1, 12, -1, 1, -1, 9, -1, 5, -1, 13, -1);
  const __m256i highChannels = _mm256_setr_epi8(2, -1, 10, -1, 6, -1, 14, -1, 3, -1, 11, -1, 7, -1, 15, -1,  //
                                                2, -1, 10, -1, 6, -1, 14, -1, 3, -1, 11, -1, 7, -1, 15, -1);
  const __m256i quads = _mm256_inserti128_si256(_mm256_castsi128_si256(texelQuad(pixels, below, a)),
                                                texelQuad(pixels, below, b), 1);
  const __m256i down = _mm256_packs_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(quads, lowChannels), wy),
                                          _mm256_madd_epi16(_mm256_shuffle_epi8(quads, highChannels), wy));
  return _mm256_srli_epi32(_mm256_madd_epi16(down, wx), 14);
}

// Affine: the (128 − d, d) weight pairs of one axis, in the two 16-bit halves of each 32-bit
// lane, and the texel positions clamped to [0, last − 1]. A sample at position −1 reads the
// pair at 0 with weights (d, 0), one at `last` the pair at last − 1 with (0, 128 − d): the
// texel outside counts as transparent, as it is.
FC_AVX2_INLINE __m256i zeroOutsideWeights(__m256i coords, __m256i last, __m256i& positions) {
  const __m256i d = _mm256_and_si256(_mm256_srli_epi32(coords, 9), _mm256_set1_epi32(0x7f));
  const __m256i inverse = _mm256_sub_epi32(_mm256_set1_epi32(128), d);
  const __m256i at = _mm256_srai_epi32(coords, 16);
  const __m256i lastPair = _mm256_sub_epi32(last, _mm256_set1_epi32(1));
  const __m256i before = _mm256_cmpgt_epi32(_mm256_setzero_si256(), at);
  const __m256i after = _mm256_cmpgt_epi32(at, lastPair);
  positions = _mm256_min_epi32(_mm256_max_epi32(at, _mm256_setzero_si256()), lastPair);
  __m256i w = _mm256_or_si256(inverse, _mm256_slli_epi32(d, 16));
  w = _mm256_blendv_epi8(w, d, before);
  return _mm256_blendv_epi8(w, _mm256_slli_epi32(inverse, 16), after);
}

// Affine: eight samples along a row, from the source points in `us`, `vs` on.
// Inside: all four texels of every sample lie inside the picture.
template <SampleBlend Blend, bool Opaque, bool Inside>
struct AffineEight {
  const SampledPicture& p;
  __m256i us, vs, stepU, stepV, alpha16;

  FC_AVX2_INLINE __m256i weights(__m256i coords, int size, __m256i& positions) const {
    if (!Inside) return zeroOutsideWeights(coords, _mm256_set1_epi32(size - 1), positions);
    const __m256i d = _mm256_and_si256(_mm256_srli_epi32(coords, 9), _mm256_set1_epi32(0x7f));
    positions = _mm256_srai_epi32(coords, 16);
    return _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(128), d), _mm256_slli_epi32(d, 16));
  }

  FC_AVX2_INLINE void operator()(int, uint32_t* out) {
    const __m256i half = _mm256_set1_epi32(0x8000);
    __m256i columns, rows;
    const __m256i wx = weights(_mm256_sub_epi32(us, half), p.width, columns);
    const __m256i wy = weights(_mm256_sub_epi32(vs, half), p.height, rows);
    alignas(32) uint32_t offsets[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(offsets),
                       _mm256_add_epi32(_mm256_mullo_epi32(rows, _mm256_set1_epi32(p.strideWords)), columns));
    const uint32_t* px = p.pixels;
    const uint32_t* below = p.pixels + p.strideWords;
    blendEight<Blend, Opaque>(
        sample2x(px, below, offsets[0], offsets[4], _mm256_shuffle_epi32(wy, 0x00), _mm256_shuffle_epi32(wx, 0x00)),
        sample2x(px, below, offsets[1], offsets[5], _mm256_shuffle_epi32(wy, 0x55), _mm256_shuffle_epi32(wx, 0x55)),
        sample2x(px, below, offsets[2], offsets[6], _mm256_shuffle_epi32(wy, 0xaa), _mm256_shuffle_epi32(wx, 0xaa)),
        sample2x(px, below, offsets[3], offsets[7], _mm256_shuffle_epi32(wy, 0xff), _mm256_shuffle_epi32(wx, 0xff)),
        alpha16, out);
    us = _mm256_add_epi32(us, stepU);
    vs = _mm256_add_epi32(vs, stepV);
  }
};

// Affine: a row span [x, end) (pictures of at least 2 x 2 texels); Inside: a span whose
// samples all have their four texels inside.
template <SampleBlend Blend, bool Opaque, bool Inside>
FC_AVX2 int affineSpanAvx2(const SampledPicture& p, uint32_t* row, int x, int end, int32_t u, int32_t v,
                           uint8_t alpha) {
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  AffineEight<Blend, Opaque, Inside> eight{
      p,
      _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(p.m00))),
      _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(p.m10))),
      _mm256_set1_epi32(8 * p.m00),
      _mm256_set1_epi32(8 * p.m10),
      _mm256_set1_epi16(short(alpha))};
  inEights(row, x, end, eight);  // eight after eight along the row
  return end;
}

// Scaled: a row's two texel rows blended, texels [0, count) as four 16-bit channels each.
FC_AVX2 void blendTexelRows(const uint32_t* top, const uint32_t* bottom, int count, int weightTop,
                            int weightBottom, uint64_t* out) {
  const __m256i wt = _mm256_set1_epi16(short(weightTop)), wb = _mm256_set1_epi16(short(weightBottom));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m256i t = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i)));
    const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_add_epi16(_mm256_mullo_epi16(t, wt), _mm256_mullo_epi16(b, wb)));
  }
  for (; i < count; ++i) {
    uint64_t v = 0;
    for (int c = 0; c < 4; ++c) {
      v |= uint64_t(channel(top[i], 8 * c) * uint32_t(weightTop) + channel(bottom[i], 8 * c) * uint32_t(weightBottom))
           << (16 * c);
    }
    out[i] = v;
  }
}

// Scaled: the columns of a box, made once: each pixel's pair of texels (left one, relative
// to the first column used) and its weights (128 − dx, dx) as two 16-bit halves, the edge
// texels repeated outwards. Padded to whole eights with copies of the first entry.
struct ScaledColumns {
  std::vector<uint32_t> left, weights;
  std::vector<uint64_t> blended;  // a row's blended texels
  int first = 0, count = 0;       // texel columns [first, first + count) used
};

inline void padWeights(int32_t coordinate, int size, int& pair, uint32_t& weights) {
  const int32_t at = coordinate - 0x8000;
  const int position = at >> 16;
  const uint32_t d = uint32_t(at >> 9) & 0x7f;
  if (position < 0) {
    pair = 0;
    weights = 128;  // (128, 0): the first texel alone
  } else if (position > size - 2) {
    pair = size - 2;
    weights = 128u << 16;  // (0, 128): the last alone
  } else {
    pair = position;
    weights = (128 - d) | (d << 16);
  }
}

// Scaled: eight pixels of a row from its blended texels.
template <SampleBlend Blend, bool Opaque>
struct ScaledEight {
  const uint32_t* left;
  const uint32_t* weights;
  const uint64_t* blended;
  int x0;
  __m256i alpha16;

  // The samples of pixels i + k and i + k + 4, one per lane.
  FC_AVX2_INLINE __m256i pair(int i, int k, __m256i w) const {
    // Each lane's two texels (four 16-bit channels each) to pairs (left, right) per channel.
    const __m256i pairUp = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15,  //
                                            0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m256i texels = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + left[i + k]))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + left[i + k + 4])), 1);
    return _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(texels, pairUp), w), 14);
  }

  FC_AVX2_INLINE void operator()(int at, uint32_t* out) const {
    const int i = at - x0;
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + i));
    blendEight<Blend, Opaque>(pair(i, 0, _mm256_shuffle_epi32(w, 0x00)), pair(i, 1, _mm256_shuffle_epi32(w, 0x55)),
                              pair(i, 2, _mm256_shuffle_epi32(w, 0xaa)), pair(i, 3, _mm256_shuffle_epi32(w, 0xff)),
                              alpha16, out);
  }
};

template <SampleBlend Blend, bool Opaque>
FC_AVX2 void scaledRowsAvx2(const SampledPicture& p, uint32_t* target, int strideWords, PixelBox box, uint8_t alpha) {
  thread_local ScaledColumns columns;
  const int n = box.x1 - box.x0;
  const int padded = (n + 7) / 8 * 8;
  // Room for a screen's width at once, so that the tables stop growing after the first frame.
  auto roomFor = [](auto& table, std::size_t size) {
    if (table.capacity() < size) table.reserve(std::max<std::size_t>(size, 4096));
    table.resize(size);
  };
  roomFor(columns.left, std::size_t(padded));
  roomFor(columns.weights, std::size_t(padded));
  const int64_t cu = originU(p);
  int lowest = p.width, highest = 0;
  for (int i = 0; i < n; ++i) {
    int pair;
    padWeights(int32_t(int64_t(p.m00) * (box.x0 + i) + cu), p.width, pair, columns.weights[std::size_t(i)]);
    columns.left[std::size_t(i)] = uint32_t(pair);
    lowest = std::min(lowest, pair);
    highest = std::max(highest, pair);
  }
  columns.first = lowest;
  columns.count = highest + 2 - lowest;
  for (int i = 0; i < n; ++i) columns.left[std::size_t(i)] -= uint32_t(lowest);
  for (int i = n; i < padded; ++i) {
    columns.left[std::size_t(i)] = columns.left[0];
    columns.weights[std::size_t(i)] = columns.weights[0];
  }
  roomFor(columns.blended, std::size_t(columns.count));

  ScaledEight<Blend, Opaque> eight{columns.left.data(), columns.weights.data(), columns.blended.data(), box.x0,
                                   _mm256_set1_epi16(short(alpha))};
  const int64_t cv = originV(p);
  for (int y = box.y0; y < box.y1; ++y) {
    int pair;
    uint32_t wy;
    padWeights(int32_t(int64_t(p.m11) * y + cv), p.height, pair, wy);
    const uint32_t* top = p.pixels + std::ptrdiff_t(pair) * p.strideWords + columns.first;
    blendTexelRows(top, top + p.strideWords, columns.count, int(wy & 0xffff), int(wy >> 16), columns.blended.data());
    inEights(target + std::ptrdiff_t(y) * strideWords, box.x0, box.x1, eight);
  }
}

// Copied: the rows of a box, eight pixels at a time.
template <SampleBlend Blend, bool Opaque>
FC_AVX2 void copiedRowsAvx2(const CopiedPicture& p, uint32_t* target, int strideWords, PixelBox box, uint8_t alpha) {
  const __m256i alpha16 = _mm256_set1_epi16(short(alpha));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  const bool mirrored = p.columnStep < 0;
  for (int y = box.y0; y < box.y1; ++y) {
    const uint32_t* texels = p.pixels + std::ptrdiff_t(p.row0 + y * p.rowStep) * p.strideWords;
    uint32_t* row = target + std::ptrdiff_t(y) * strideWords;
    int x = box.x0;
    for (; x + 8 <= box.x1; x += 8) {
      // Mirrored: texels column0 − x − 7 .. column0 − x, reversed.
      const __m256i s = mirrored ? _mm256_permutevar8x32_epi32(
                                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + p.column0 - x - 7)), reverse)
                                 : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + p.column0 + x));
      __m256i* at = reinterpret_cast<__m256i*>(row + x);
      const __m256i d = _mm256_loadu_si256(at);
      const __m256i lo = blend4<Blend, Opaque>(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero), alpha16);
      const __m256i hi = blend4<Blend, Opaque>(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero), alpha16);
      _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
    }
    for (; x < box.x1; ++x) row[x] = blendPixel(row[x], texels[p.column0 + x * p.columnStep], alpha, Blend);
  }
}

#undef FC_AVX2
#undef FC_AVX2_INLINE

#endif

// ---- choosing the code ---------------------------------------------------------------------

template <typename Kernel, template <SampleBlend, bool> class Kind>
Kernel pick(SampleBlend blend, bool opaque) {
  switch (blend) {
    case SampleBlend::Over: return opaque ? Kind<SampleBlend::Over, true>::run : Kind<SampleBlend::Over, false>::run;
    case SampleBlend::Add: return opaque ? Kind<SampleBlend::Add, true>::run : Kind<SampleBlend::Add, false>::run;
    case SampleBlend::OutReverse:
      return opaque ? Kind<SampleBlend::OutReverse, true>::run : Kind<SampleBlend::OutReverse, false>::run;
  }
  return nullptr;
}

#if defined(FC_RESAMPLE_AVX2)
template <SampleBlend Blend, bool Opaque>
struct Avx2Affine {
  static constexpr SpanKernel run = affineSpanAvx2<Blend, Opaque, false>;
};
template <SampleBlend Blend, bool Opaque>
struct Avx2AffineInside {
  static constexpr SpanKernel run = affineSpanAvx2<Blend, Opaque, true>;
};
template <SampleBlend Blend, bool Opaque>
struct Avx2Scaled {
  static constexpr ScaledKernel run = scaledRowsAvx2<Blend, Opaque>;
};
using CopiedKernel = void (*)(const CopiedPicture&, uint32_t*, int, PixelBox, uint8_t);
template <SampleBlend Blend, bool Opaque>
struct Avx2Copied {
  static constexpr CopiedKernel run = copiedRowsAvx2<Blend, Opaque>;
};
#endif

bool usable(const SampledPicture& p, PixelBox box) {
  return box.x1 > box.x0 && box.y1 > box.y0 && p.width > 0 && p.height > 0 && p.width <= kMaxSampledSide &&
         p.height <= kMaxSampledSide;
}

}  // namespace

std::vector<SamplingPath> samplingPaths() {
  std::vector<SamplingPath> paths{SamplingPath::Reference};
#if defined(FC_RESAMPLE_AVX2)
  if (__builtin_cpu_supports("avx2")) paths.push_back(SamplingPath::Avx2);
#endif
  return paths;
}

SamplingPath fastestSamplingPath() {
  static const SamplingPath fastest = samplingPaths().back();
  return fastest;
}

bool drawAffine(const SampledPicture& p, uint32_t* target, int strideWords, PixelBox box, uint8_t alpha,
                SampleBlend blend, SamplingPath path) {
  if (!usable(p, box)) return true;
  SpanKernel vector = nullptr, inside = nullptr;
#if defined(FC_RESAMPLE_AVX2)
  if (path == SamplingPath::Avx2 && p.width >= 2 && p.height >= 2) {
    vector = pick<SpanKernel, Avx2Affine>(blend, alpha == 255);
    inside = pick<SpanKernel, Avx2AffineInside>(blend, alpha == 255);
  }
#endif
  if (!vector && path != SamplingPath::Reference) return false;
  const int64_t cu = originU(p), cv = originV(p);
  const SpanConditions conditions(p);
  for (int y = box.y0; y < box.y1; ++y) {
    const int64_t bu = int64_t(p.m01) * y + cu, bv = int64_t(p.m11) * y + cv;
    const RowSpans s = conditions.spans(bu, bv, box.x0, box.x1, true);
    if (s.end <= s.begin) continue;
    uint32_t* row = target + std::ptrdiff_t(y) * strideWords;
    int32_t u = int32_t(int64_t(p.m00) * s.begin + bu), v = int32_t(int64_t(p.m10) * s.begin + bv);
    if (vector) {
      // The inner part in whole eights from the span's start, so that only the last eight
      // of the row is cut short.
      const int innerBegin = s.begin + (s.innerBegin - s.begin + 7) / 8 * 8;
      const int innerEnd = innerBegin + std::max(0, s.innerEnd - innerBegin) / 8 * 8;
      auto at = [&](int x) {
        return std::pair<int32_t, int32_t>{int32_t(int64_t(p.m00) * x + bu), int32_t(int64_t(p.m10) * x + bv)};
      };
      if (innerEnd > innerBegin) {
        vector(p, row, s.begin, innerBegin, u, v, alpha);
        const auto [iu, iv] = at(innerBegin);
        inside(p, row, innerBegin, innerEnd, iu, iv, alpha);
        const auto [eu, ev] = at(innerEnd);
        vector(p, row, innerEnd, s.end, eu, ev, alpha);
      } else {
        vector(p, row, s.begin, s.end, u, v, alpha);
      }
      continue;
    }
    // Pixel by pixel, checking for texels outside only near the edges.
    int x = s.begin;
    auto single = [&](int to, bool checked) {
      for (; x < to; ++x, u += p.m00, v += p.m10) {
        if (uint32_t src = affineSample(p, u, v, checked)) row[x] = blendPixel(row[x], src, alpha, blend);
      }
    };
    single(s.innerBegin, true);
    single(s.innerEnd, false);
    single(s.end, true);
  }
  return true;
}

bool drawScaled(const SampledPicture& p, uint32_t* target, int strideWords, PixelBox box, uint8_t alpha,
                SampleBlend blend, SamplingPath path) {
  if (!usable(p, box)) return true;
#if defined(FC_RESAMPLE_AVX2)
  if (path == SamplingPath::Avx2 && p.width >= 2 && p.height >= 2) {
    pick<ScaledKernel, Avx2Scaled>(blend, alpha == 255)(p, target, strideWords, box, alpha);
    return true;
  }
#endif
  if (path != SamplingPath::Reference) return false;
  const int64_t cu = originU(p), cv = originV(p);
  for (int y = box.y0; y < box.y1; ++y) {
    const PadAxis vy = padAxis(int32_t(int64_t(p.m11) * y + cv), p.height);
    const uint32_t* top = p.pixels + std::ptrdiff_t(vy.first) * p.strideWords;
    const uint32_t* bottom = p.pixels + std::ptrdiff_t(vy.second) * p.strideWords;
    uint32_t* row = target + std::ptrdiff_t(y) * strideWords;
    for (int x = box.x0; x < box.x1; ++x) {
      const PadAxis ux = padAxis(int32_t(int64_t(p.m00) * x + cu), p.width);
      const uint32_t s = bilinear(top[ux.first], top[ux.second], bottom[ux.first], bottom[ux.second], ux.weight, vy.weight);
      row[x] = blendPixel(row[x], s, alpha, blend);
    }
  }
  return true;
}

bool drawCopied(const CopiedPicture& p, uint32_t* target, int strideWords, PixelBox box, uint8_t alpha,
                SampleBlend blend, SamplingPath path) {
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return true;
  if (p.opaque && alpha == 255 && blend == SampleBlend::Over && p.columnStep > 0) {
    // An opaque picture over anything is the picture: row copies.
    for (int y = box.y0; y < box.y1; ++y) {
      const uint32_t* texels = p.pixels + std::ptrdiff_t(p.row0 + y * p.rowStep) * p.strideWords + p.column0;
      std::memcpy(target + std::ptrdiff_t(y) * strideWords + box.x0, texels + box.x0,
                  std::size_t(box.x1 - box.x0) * sizeof(uint32_t));
    }
    return true;
  }
#if defined(FC_RESAMPLE_AVX2)
  if (path == SamplingPath::Avx2) {
    pick<CopiedKernel, Avx2Copied>(blend, alpha == 255)(p, target, strideWords, box, alpha);
    return true;
  }
#endif
  if (path != SamplingPath::Reference) return false;
  for (int y = box.y0; y < box.y1; ++y) {
    const uint32_t* texels = p.pixels + std::ptrdiff_t(p.row0 + y * p.rowStep) * p.strideWords;
    uint32_t* row = target + std::ptrdiff_t(y) * strideWords;
    for (int x = box.x0; x < box.x1; ++x) row[x] = blendPixel(row[x], texels[p.column0 + x * p.columnStep], alpha, blend);
  }
  return true;
}

}  // namespace platform
