#pragma once
// Decoded pictures and the textures made from them.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

enum class ImageFormat { PNG, JPEG };

// The largest side, in pixels, of a picture the game draws: the most a picture file may
// declare unless its caller asks for less (pictures from the web do).
inline constexpr int kMaxPictureSide = 4096;

// Why bytes gave no picture.
enum class PictureFault {
  None,
  NotAPicture,  // neither PNG nor JPEG data (an empty file, a page of text)
  TooLarge,     // a side declared 0 or over the limit; refused before any pixel memory is taken
  CutShort,     // less data than the declared size needs: a file cut off, or a header that lies
  Damaged,      // the data does not decode
};
// "declares a size over the limit", ... for log lines.
const char* describePictureFault(PictureFault fault);

// An RGBA8 picture in memory, premultiplied alpha, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  Image() = default;
  // A transparent picture of the size.
  Image(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h) * 4, 0) {}

  // PNG or JPEG told apart by their data (whatever the file is named). nullopt, and the
  // reason in `fault`, when the data does not decode, declares a side over `maxSide`, or
  // holds less data than its declared size needs (never a picture padded with grey). The
  // declared size is checked before pixel memory is taken, and a JPEG's rows take memory
  // only as their data is decoded.
  static std::optional<Image> decode(std::span<const uint8_t> bytes, int maxSide = kMaxPictureSide,
                                     PictureFault* fault = nullptr);
  static std::optional<Image> decodeFile(const std::string& path, int maxSide = kMaxPictureSide,
                                         PictureFault* fault = nullptr);
  Color4B pixel(int x, int y) const;  // (0,0) is the top-left pixel
  void setPixel(int x, int y, Color4B premultiplied);
  bool empty() const { return width <= 0 || height <= 0; }

  // PNG (8-bit RGBA with alpha, or RGB over black without) or JPEG (RGB over black).
  // nullopt for an empty picture. A picture about to go (a temporary) is encoded in its own
  // pixels, without a copy of them.
  std::optional<std::vector<uint8_t>> encode(ImageFormat format, bool withAlpha = true,
                                             int jpegQuality = 90) const&;
  std::optional<std::vector<uint8_t>> encode(ImageFormat format, bool withAlpha = true,
                                             int jpegQuality = 90) &&;
  // Encodes and writes the file atomically (full path); false on failure.
  bool saveToFile(const std::string& path, ImageFormat format, bool withAlpha = true) const&;
  bool saveToFile(const std::string& path, ImageFormat format, bool withAlpha = true) &&;
  // True when every pixel has alpha 255.
  bool isOpaque() const;
};

// Pixels the renderer can draw from. Shared by every sprite that shows it.
class Texture : public Ref {
 public:
  static Texture* createFromImage(const Image& image, const std::string& name = "");
  // A labelled placeholder box for a picture that is missing from the asset folder.
  static Texture* createPlaceholder(const std::string& name, int width, int height);

  int pixelWidth() const;
  int pixelHeight() const;
  Size contentSize() const { return Size(float(pixelWidth()), float(pixelHeight())); }
  const std::string& name() const { return name_; }
  bool isPlaceholder() const { return placeholder_; }
  // Copies the pixels out (tests; render texture saving).
  Image toImage() const;
  // Every pixel opaque (the renderer skips what such a picture covers).
  bool isOpaque() const;
  // Counts changes of the pixels (render textures); the renderer redraws what shows them.
  uint64_t version() const;

  // Renderer access to the backing store (a pixman image, see TextureBacking.h).
  struct Backing;
  Backing& backing() const { return *backing_; }

  Texture();
  ~Texture() override;

 protected:
  friend class RenderTexture;
  std::unique_ptr<Backing> backing_;
  std::string name_;
  bool placeholder_ = false;
};

// Textures from asset files, by file name. A missing file, or one refused by Image::decode
// (over kMaxPictureSide a side, cut short, damaged), gives its placeholder (sized by
// resources/placeholder-sizes.tsv), with one log line naming the file. A picture that
// appears in the asset folder later replaces its placeholder for the next get().
class TextureCache {
 public:
  static TextureCache& instance();
  Texture* get(const std::string& fileName);
  // A picture the game saved in the writable directory, cached under its plain file name
  // like an asset (and purged like one): read from the writable directory when the cache
  // has no real picture of that name. Null (logged, nothing cached) when the name is
  // refused or the file is missing or does not decode: no placeholder.
  Texture* getWritable(const std::string& fileName);
  // Reads a file of the writable directory or an absolute path without caching it; null
  // (logged) when it is missing or refused as get() refuses an asset. A picture the game
  // wrote itself at a larger size (the screen's) may be allowed a larger side.
  Texture* loadUncached(const std::string& path, int maxSide = kMaxPictureSide);
  // Drops every cached texture that nothing but the cache holds.
  void removeUnusedTextures();
  void removeTexture(const std::string& fileName);
  void clear();
  std::size_t size() const { return textures_.size(); }
  bool contains(const std::string& fileName) const { return textures_.count(fileName) != 0; }

 private:
  std::unordered_map<std::string, RefPtr<Texture>> textures_;
  std::set<std::string> reportedMissing_;
};

// The size a placeholder of this file name gets: its line in the asset folder's
// "placeholder-sizes.tsv" (file name, width, height, tab-separated, '#' comments), else the
// file's "*" line, else 64 x 64.
struct PlaceholderSize {
  int width = 64;
  int height = 64;
};
PlaceholderSize placeholderSizeFor(const std::string& fileName);
// Parses the table's text (exposed for tests); names map to sizes, "*" is the default.
std::unordered_map<std::string, PlaceholderSize> parsePlaceholderSizes(const std::string& text);

}  // namespace platform
