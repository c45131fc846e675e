#pragma once
// The pixels behind a Texture: a pixman image in a8r8g8b8 (premultiplied ARGB in native
// 32-bit words, rows top to bottom). Render textures share their target's image.

#include <pixman.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/draw/Texture.h"

namespace platform {

// Converts between the Image byte order (R, G, B, A) and pixman's a8r8g8b8 words.
inline uint32_t packArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
// True when every pixel is opaque.
bool imageToArgb(const Image& image, uint32_t* out, int strideWords);

// A pixman a8r8g8b8 image owning new pixel memory (rows of `width` words), zeroed or not.
// Pictures of 2 MB or more get huge pages on desktop Linux when the system offers them: one
// page fault where there would be hundreds when they are first written (most of what making
// a full-screen picture costs), for at most a huge page more memory. Null when the memory is
// not there.
pixman_image_t* createPixelImage(int width, int height, bool zeroed);
Image argbToImage(const uint32_t* data, int width, int height, int strideWords);

struct Texture::Backing {
  pixman_image_t* image = nullptr;  // owns one pixman reference
  bool opaque = false;
  uint64_t version = 0;

  // Tinted copies of rectangles of the picture, made once per (rect, tint, version).
  struct Tinted {
    int x, y, w, h;
    Color3B tint;
    uint64_t version;
    pixman_image_t* image;
  };
  std::mutex tintMutex;
  std::vector<Tinted> tinted;

  int width() const { return image ? pixman_image_get_width(image) : 0; }
  int height() const { return image ? pixman_image_get_height(image) : 0; }
  uint32_t* data() const { return image ? pixman_image_get_data(image) : nullptr; }
  int strideWords() const { return image ? pixman_image_get_stride(image) / 4 : 0; }

  // The rectangle (x, y, w, h, inside the picture) multiplied by the tint; cached.
  pixman_image_t* tintedCopy(int x, int y, int w, int h, Color3B tint);
  void dropTinted();
  // Called after the pixels were changed in place.
  void touched() {
    ++version;
    dropTinted();
  }
  ~Backing();
};

}  // namespace platform
