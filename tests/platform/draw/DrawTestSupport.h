#pragma once
// Helpers of the drawing tests: a temporary folder used as asset and writable directory,
// small pictures made in code, and pixel printing for failure messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "tests/support/TempDirectory.h"

namespace platform {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace platform

namespace draw_test {

using test_support::TempDirectory;

// Asset and writable directories in fresh temporary folders; the texture cache starts empty.
class DrawFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousAssets_ = platform::assetDirectory();
    platform::setAssetDirectory(assets_.path());
    platform::setWritableDirectory(writable_.path());
    platform::TextureCache::instance().clear();
  }
  void TearDown() override {
    platform::AutoreleasePool::drain();
    platform::TextureCache::instance().clear();
    platform::setAssetDirectory(previousAssets_);
  }
  TempDirectory assets_;
  TempDirectory writable_;
  std::string previousAssets_;
};

// A picture filled with one premultiplied colour.
inline platform::Image solidImage(int w, int h, platform::Color4B c) {
  platform::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, c);
  return image;
}

inline bool writePng(const std::string& path, const platform::Image& image) {
  auto bytes = image.encode(platform::ImageFormat::PNG);
  return bytes && platform::writeFileAtomically(path, *bytes);
}

constexpr platform::Color4B kRed{255, 0, 0, 255};
constexpr platform::Color4B kGreen{0, 255, 0, 255};
constexpr platform::Color4B kBlue{0, 0, 255, 255};
constexpr platform::Color4B kWhite{255, 255, 255, 255};
constexpr platform::Color4B kBlack{0, 0, 0, 255};
constexpr platform::Color4B kClear{0, 0, 0, 0};

// 2 x 2: red green / blue white (top row first).
inline platform::Image quadColours() {
  platform::Image image(2, 2);
  image.setPixel(0, 0, kRed);
  image.setPixel(1, 0, kGreen);
  image.setPixel(0, 1, kBlue);
  image.setPixel(1, 1, kWhite);
  return image;
}

}  // namespace draw_test
