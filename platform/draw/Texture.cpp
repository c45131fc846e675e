// Textures, their pixman backing, placeholders for missing pictures and the texture cache.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#if defined(__linux__) && !defined(__ANDROID__)
#include <sys/mman.h>
#endif

#include "platform/draw/Label.h"
#include "platform/draw/TextureBacking.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {

// ---- pixel conversion ----------------------------------------------------------------------

bool imageToArgb(const Image& image, uint32_t* out, int strideWords) {
  // Gathers the AND of every alpha, so it stays 0xff000000 only if each texel has alpha 255; a
  // single 0x80 clears bits for good. The result tells the caller whether the picture is opaque.
  uint32_t alphas = 0xff000000u;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* p = &image.pixels[std::size_t(y) * image.width * 4];
    uint32_t* row = out + std::size_t(y) * strideWords;
    // Bytes R, G, B, A to the word A R G B: a loop of plain integer steps, which the
    // compiler turns into vector code.
    for (int x = 0; x < image.width; ++x, p += 4) {
      const uint32_t a = p[3];
      // The channels are only moved, not multiplied by alpha: bytes 11 22 33 ff (hex) become the
      // word ff112233.
      row[x] = (a << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
      alphas &= a << 24;
    }
  }
  return alphas == 0xff000000u;
}

// The reverse of imageToArgb. The source rows may be longer than width, and the Image's rows are
// packed without gaps.
Image argbToImage(const uint32_t* data, int width, int height, int strideWords) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = data + std::size_t(y) * strideWords;
    uint8_t* p = &image.pixels[std::size_t(y) * width * 4];
    for (int x = 0; x < width; ++x, p += 4) {
      uint32_t v = row[x];
      p[0] = uint8_t(v >> 16);
      p[1] = uint8_t(v >> 8);
      p[2] = uint8_t(v);
      p[3] = uint8_t(v >> 24);
    }
  }
  return image;
}

pixman_image_t* createPixelImage(int width, int height, bool zeroed) {
  // With both sides at most 32768, the byte count is at most 4 GiB and the row length of width * 4
  // fits an int.
  if (width <= 0 || height <= 0 || width > (1 << 15) || height > (1 << 15)) return nullptr;
  const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
  void* memory = nullptr;
#if defined(__linux__) && !defined(__ANDROID__)
  constexpr std::size_t kHugePage = std::size_t(2) << 20;
  if (bytes >= kHugePage) {  // at most a page more memory, for a picture of two or more
    // aligned_alloc wants a size that is a multiple of the alignment. A 1000 x 1000 picture needs
    // 4,000,000 bytes and gets 4,194,304, two huge pages.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    memory = std::aligned_alloc(kHugePage, rounded);
    if (memory) madvise(memory, rounded, MADV_HUGEPAGE);  // a hint: without it, small pages
  }
#endif
  if (!memory) memory = std::malloc(bytes);
  if (!memory) return nullptr;
  // Without zeroing, the memory holds leftovers, so a caller that passes false must write every
  // pixel, as createFromImage and createPlaceholder do.
  if (zeroed) std::memset(memory, 0, bytes);
  pixman_image_t* image =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, static_cast<uint32_t*>(memory), width * 4);
  if (!image) {
    std::free(memory);
    return nullptr;
  }
  // pixman does not free pixels handed to it, so this callback does when the last reference to the
  // image goes. Before this point a failure has to free them by hand.
  pixman_image_set_destroy_function(image, [](pixman_image_t*, void* data) { std::free(data); }, memory);
  return image;
}

// ---- backing -------------------------------------------------------------------------------

Texture::Backing::~Backing() {
  // The tinted copies hold references of their own. The picture's memory goes with the last
  // reference to its image.
  dropTinted();
  if (image) pixman_image_unref(image);
}

void Texture::Backing::dropTinted() {
  std::lock_guard<std::mutex> lock(tintMutex);
  for (auto& t : tinted) pixman_image_unref(t.image);
  tinted.clear();
}

// Returns the rectangle multiplied by the tint, from the list if the same one was made before. The
// list owns the reference, so the caller must not release the result.
pixman_image_t* Texture::Backing::tintedCopy(int x, int y, int w, int h, Color3B tint) {
  std::lock_guard<std::mutex> lock(tintMutex);
  for (auto& t : tinted) {
    // The version is part of the key, so a copy made from earlier pixels is not returned once the
    // version has changed.
    if (t.x == x && t.y == y && t.w == w && t.h == h && t.tint == tint && t.version == version) {
      return t.image;
    }
  }
  pixman_image_t* copy = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, w * 4);
  if (!copy) return nullptr;
  // Multiplying by 257 spreads 8 bits over the full 16: 255 becomes 65535 and 128 becomes 32896.
  pixman_color_t c{uint16_t(tint.r * 257), uint16_t(tint.g * 257), uint16_t(tint.b * 257), 0xffff};
  pixman_image_t* mask = pixman_image_create_solid_fill(&c);
  pixman_image_set_component_alpha(mask, 1);
  // SRC with a component-alpha mask multiplies each colour channel by the tint's and keeps
  // the alpha: a premultiplied tinted picture.
  pixman_image_composite32(PIXMAN_OP_SRC, image, mask, copy, x, y, 0, 0, 0, 0, w, h);
  pixman_image_unref(mask);
  // At most eight copies are kept. The front is the one made first, not the one used least
  // recently, since a hit does not move its entry.
  if (tinted.size() >= 8) {
    pixman_image_unref(tinted.front().image);
    tinted.erase(tinted.begin());
  }
  tinted.push_back(Tinted{x, y, w, h, tint, version, copy});
  return copy;
}

// ---- texture -------------------------------------------------------------------------------

Texture::Texture() : backing_(std::make_unique<Backing>()) {}
Texture::~Texture() = default;

int Texture::pixelWidth() const { return backing_->width(); }
int Texture::pixelHeight() const { return backing_->height(); }
bool Texture::isOpaque() const { return backing_->opaque; }
uint64_t Texture::version() const { return backing_->version; }

Image Texture::toImage() const {
  if (!backing_->image) return Image();
  return argbToImage(backing_->data(), pixelWidth(), pixelHeight(), backing_->strideWords());
}

Texture* Texture::createFromImage(const Image& image, const std::string& name) {
  // imageToArgb reads width * height * 4 bytes without checking, so a buffer of another length is
  // refused here.
  if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) {
    return nullptr;
  }
  auto* texture = new Texture();
  texture->name_ = name;
  pixman_image_t* px = createPixelImage(image.width, image.height, false);
  if (!px) {
    delete texture;
    return nullptr;
  }
  // The image was created with rows of width * 4 bytes, so its stride in words is the width
  // itself.
  texture->backing_->opaque = imageToArgb(image, pixman_image_get_data(px), image.width);
  texture->backing_->image = px;
  texture->autorelease();
  return texture;
}

namespace {

// Depends only on the bytes of the name, so a picture gets the same box colour in every run, which
// std::hash does not promise. The multiplication wraps modulo 2^32.
uint32_t stableHash(const std::string& s) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

Color4B boxColour(const std::string& name) {
  uint32_t h = stableHash(name);
  // A hue from the hash, medium saturation and lightness so the dark text stays readable.
  float hue = float(h % 360u);
  // Different bits of the hash feed hue, saturation (0.45 to 0.74) and lightness (0.55 to 0.74).
  float s = 0.45f + float((h >> 9) % 30u) / 100.f;
  float l = 0.55f + float((h >> 17) % 20u) / 100.f;
  // HSL to RGB: c is the spread between the strongest and weakest channel, x the middle channel,
  // and m lifts all three to the lightness. Hue 120, s 0.5 and l 0.6 give c = 0.4, x = 0 and m =
  // 0.4, hence (102, 204, 102).
  float c = (1 - std::fabs(2 * l - 1)) * s;
  float hp = hue / 60.f;
  float x = c * (1 - std::fabs(std::fmod(hp, 2.f) - 1));
  float r = 0, g = 0, b = 0;
  if (hp < 1) { r = c; g = x; }
  else if (hp < 2) { r = x; g = c; }
  else if (hp < 3) { g = c; b = x; }
  else if (hp < 4) { g = x; b = c; }
  else if (hp < 5) { r = x; b = c; }
  else { r = c; b = x; }
  float m = l - c / 2;
  auto to8 = [](float v) { return uint8_t(std::clamp(int(std::lround(v * 255)), 0, 255)); };
  return Color4B{to8(r + m), to8(g + m), to8(b + m), 255};
}

}  // namespace

Texture* Texture::createPlaceholder(const std::string& name, int width, int height) {
  // A zero or negative size becomes one pixel, and the upper limit stays well below that of
  // createPixelImage.
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  pixman_image_t* px = createPixelImage(width, height, false);
  if (!px) return nullptr;
  const Color4B fill = boxColour(name);
  const Color4B edge{uint8_t(fill.r * 3 / 5), uint8_t(fill.g * 3 / 5), uint8_t(fill.b * 3 / 5), 255};
  // The box straight into the texture's words; only the rows of the label go through a
  // picture of their own, where the text is drawn.
  uint32_t* words = pixman_image_get_data(px);
  const uint32_t fillWord = packArgb(fill.r, fill.g, fill.b, 255), edgeWord = packArgb(edge.r, edge.g, edge.b, 255);
  for (int y = 0; y < height; ++y) {
    uint32_t* row = words + std::size_t(y) * std::size_t(width);
    const bool border = y == 0 || y == height - 1;
    // The first and last rows are all edge; the other rows get their two end pixels next. With a
    // width of 1 both ends are the same pixel.
    std::fill(row, row + width, border ? edgeWord : fillWord);
    row[0] = row[width - 1] = edgeWord;
  }
  if (width >= 8 && height >= 8) {
    // A fifth of the shorter side: 60 pixels give size 12, while 40 or less gives 8 and 70 or more
    // gives 14.
    float size = std::clamp(float(std::min(width, height)) / 5.f, 8.f, 14.f);
    TextLayout layout = layoutText(fallbackFontPath(), size, name, float(width - 4));
    float top = std::max(2.f, (float(height) - layout.height) / 2);
    // The label's rows, with a margin of a line for glyphs reaching out of it.
    const int margin = int(std::ceil(size)) + 2;
    // For a box 100 high with size 14 and a layout 16 high, top is 42 and the margin 16, so the
    // band covers rows 26 to 73.
    const int first = std::clamp(int(std::floor(top)) - margin, 0, height);
    const int last = std::clamp(int(std::ceil(top + layout.height)) + margin, first, height);
    Image band = argbToImage(words + std::size_t(first) * std::size_t(width), width, last - first, width);
    // The band begins at row first, so the text's top is moved by that much.
    drawTextInto(band, fallbackFontPath(), size, layout, float(width - 4), TextHAlignment::CENTER, top - float(first),
                 Color4B{20, 20, 20, 255});
    imageToArgb(band, words + std::size_t(first) * std::size_t(width), width);
  }
  auto* texture = new Texture();
  texture->name_ = name;
  texture->backing_->image = px;
  texture->backing_->opaque = true;  // an opaque box, opaque text on it
  texture->placeholder_ = true;
  texture->autorelease();
  return texture;
}

// ---- placeholder sizes ---------------------------------------------------------------------

std::unordered_map<std::string, PlaceholderSize> parsePlaceholderSizes(const std::string& text) {
  // Each line holds a name, a width and a height separated by tabs. A malformed line is skipped
  // without affecting the others, and for a repeated name the last valid line wins.
  std::unordered_map<std::string, PlaceholderSize> sizes;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t t1 = line.find('\t');
    if (t1 == std::string::npos || t1 == 0) continue;
    std::size_t t2 = line.find('\t', t1 + 1);
    if (t2 == std::string::npos) continue;
    std::string name = line.substr(0, t1);
    try {
      std::size_t used = 0;
      std::string ws = line.substr(t1 + 1, t2 - t1 - 1);
      int w = std::stoi(ws, &used);
      // stoi stops at the first character that is not a digit, so "64px" would pass as 64;
      // comparing the length used refuses it. Text without a number, or one out of range, throws
      // and ends in the catch below.
      if (used != ws.size()) continue;
      std::string hs = line.substr(t2 + 1);
      while (!hs.empty() && (hs.back() == ' ' || hs.back() == '\t')) hs.pop_back();
      int h = std::stoi(hs, &used);
      if (used != hs.size() || w <= 0 || h <= 0 || w > 4096 || h > 4096) continue;
      sizes[name] = PlaceholderSize{w, h};
    } catch (...) {
      continue;
    }
  }
  return sizes;
}

PlaceholderSize placeholderSizeFor(const std::string& fileName) {
  static std::string loadedFrom;
  static std::unordered_map<std::string, PlaceholderSize> table;
  std::string path = assetDirectory() + "placeholder-sizes.tsv";
  // The table is read again only when the asset directory changes; edits to the file under the
  // same path are not noticed.
  if (path != loadedFrom) {
    table = parsePlaceholderSizes(readFileText(path));
    loadedFrom = path;
  }
  auto it = table.find(fileName);
  if (it != table.end()) return it->second;
  // The name "*" in the table gives the size for pictures not listed.
  it = table.find("*");
  if (it != table.end()) return it->second;
  return PlaceholderSize{};
}

// ---- cache ---------------------------------------------------------------------------------

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

// Looks in the cache, then decodes the asset, then falls back to a placeholder, which is cached
// under the same name. Null comes back only if the placeholder cannot be made either.
Texture* TextureCache::get(const std::string& fileName) {
  auto it = textures_.find(fileName);
  if (it != textures_.end()) {
    if (!it->second->isPlaceholder() || !assetExists(fileName)) return it->second.get();
    // Only the cache's reference goes; a sprite that already shows the placeholder keeps it until
    // it is given the new texture.
    textures_.erase(it);  // the real picture arrived: read it
  }
  Texture* texture = nullptr;
  std::optional<std::string> path = assetPath(fileName);
  if (path && fileExists(*path)) {
    PictureFault fault = PictureFault::None;
    if (auto image = Image::decodeFile(*path, kMaxPictureSide, &fault)) {
      texture = Texture::createFromImage(*image, fileName);
    } else if (reportedMissing_.insert(fileName).second) {
      FC_WARN("picture %s %s; showing a placeholder", fileName.c_str(), describePictureFault(fault));
    }
  } else if (reportedMissing_.insert(fileName).second) {
    FC_WARN("picture %s is missing; showing a placeholder", fileName.c_str());
  }
  if (!texture) {
    PlaceholderSize size = placeholderSizeFor(fileName);
    texture = Texture::createPlaceholder(fileName, size.width, size.height);
  }
  if (texture) textures_[fileName] = texture;
  return texture;
}

// Shares the map with get, so a real texture cached under this name is returned whatever its
// source. A placeholder is passed over and replaced once loading succeeds; on failure the map
// stays as it was and null is returned.
Texture* TextureCache::getWritable(const std::string& fileName) {
  auto it = textures_.find(fileName);
  if (it != textures_.end() && !it->second->isPlaceholder()) return it->second.get();
  std::optional<std::string> path = writablePath(fileName);
  if (!path) return nullptr;
  Texture* texture = loadUncached(*path);
  if (texture) textures_[fileName] = texture;
  return texture;
}

Texture* TextureCache::loadUncached(const std::string& path, int maxSide) {
  if (!fileExists(path)) {
    FC_WARN("picture %s is missing", path.c_str());
    return nullptr;
  }
  PictureFault fault = PictureFault::None;
  auto image = Image::decodeFile(path, maxSide, &fault);
  if (!image) {
    FC_WARN("picture %s %s", path.c_str(), describePictureFault(fault));
    return nullptr;
  }
  // The texture is named by the part after the last slash, so "shots/a.png" gives "a.png". It does
  // not enter the cache here.
  std::string name = path;
  std::size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return Texture::createFromImage(*image, name);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 means that only the map still holds the texture.
    if (it->second->referenceCount() == 1) {
      // erase invalidates the iterator, so the loop goes on from the one it returns.
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTexture(const std::string& fileName) { textures_.erase(fileName); }

void TextureCache::clear() {
  textures_.clear();
  // Forgetting the reported names lets a picture that is still missing be warned about again.
  reportedMissing_.clear();
}

}  // namespace platform
