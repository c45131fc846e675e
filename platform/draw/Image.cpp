// PNG and JPEG decoding and encoding for Image.

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using ByteSpan = std::span<const uint8_t>;

bool looksLikePng(ByteSpan b) {
  static const uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), magic, 8) == 0;
}

bool looksLikeJpeg(ByteSpan b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

bool sideAllowed(uint64_t side, int maxSide) { return side > 0 && side <= uint64_t(maxSide); }

inline uint8_t mul255(unsigned a, unsigned b) {
  unsigned t = a * b + 128;
  return uint8_t((t + (t >> 8)) >> 8);
}

void premultiply(std::vector<uint8_t>& px) {
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    unsigned a = px[i + 3];
    if (a == 255) continue;
    px[i] = mul255(px[i], a);
    px[i + 1] = mul255(px[i + 1], a);
    px[i + 2] = mul255(px[i + 2], a);
  }
}

uint32_t bigEndian32(ByteSpan b, std::size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
}

// Whether a PNG's image data can hold the pixels its header declares. Deflate turns one
// byte into at most 1032 (a 258-byte match coded in two bits), so image data shorter than
// the declared pixels / 1032 cannot fill them: the file is cut off or its header lies. Only
// the chunk bytes that are there count.
bool pngDataCanFill(ByteSpan b) {
  // Signature, then IHDR: length, type, width, height, bit depth, colour type.
  if (b.size() < 8 + 8 + 13 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  const uint64_t width = bigEndian32(b, 16), height = bigEndian32(b, 20);
  const unsigned depth = b[24];
  unsigned channels = 1;  // grey, palette
  switch (b[25]) {
    case 2: channels = 3; break;  // RGB
    case 4: channels = 2; break;  // grey and alpha
    case 6: channels = 4; break;  // RGBA
  }
  const uint64_t pixelBytes = (width * height * channels * depth + 7) / 8;
  uint64_t data = 0;
  for (std::size_t at = 8; at + 8 <= b.size();) {
    const uint64_t length = bigEndian32(b, at);
    const std::size_t start = at + 8;
    const uint64_t present = std::min<uint64_t>(length, b.size() - start);
    if (std::memcmp(b.data() + at + 4, "IDAT", 4) == 0) data += present;
    if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0 || present < length) break;
    at = start + std::size_t(length) + 4;  // data and CRC
  }
  return data * 1032 + 1024 >= pixelBytes;
}

std::optional<Image> decodePng(ByteSpan bytes, int maxSide, PictureFault& fault) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    fault = PictureFault::Damaged;
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  if (!sideAllowed(png.width, maxSide) || !sideAllowed(png.height, maxSide)) {
    png_image_free(&png);
    fault = PictureFault::TooLarge;
    return std::nullopt;
  }
  if (!pngDataCanFill(bytes)) {
    png_image_free(&png);
    fault = PictureFault::CutShort;
    return std::nullopt;
  }
  Image image(int(png.width), int(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    // libpng's words for image data that ends too early.
    const bool cut = std::strstr(png.message, "Not enough image data") || std::strstr(png.message, "end of data");
    fault = cut ? PictureFault::CutShort : PictureFault::Damaged;
    png_image_free(&png);
    return std::nullopt;
  }
  premultiply(image.pixels);
  return image;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  volatile bool cutShort = false;
};

void jpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegMessage(j_common_ptr info, int level) {
  // Warnings (level −1) include data that ends too early, at the end of the file or at a
  // marker (a header declaring more than its data holds). The decoder would fill the rest
  // with grey, which is not the picture: treat it as a failure.
  if (level >= 0) return;
  auto* error = reinterpret_cast<JpegError*>(info->err);
  const int code = info->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) {
    error->cutShort = true;
    std::longjmp(error->jump, 1);
  }
  if (info->err->num_warnings++ > 100) std::longjmp(error->jump, 1);
}

// Decodes into `out`, which grows a row at a time as the rows are decoded (its capacity is
// reserved once: untouched until written). No C++ objects with destructors live across the
// setjmp.
PictureFault decodeJpegInto(ByteSpan bytes, int maxSide, std::vector<uint8_t>* out, int* w, int* h) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = jpegFail;
  error.mgr.emit_message = jpegMessage;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return error.cutShort ? PictureFault::CutShort : PictureFault::Damaged;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), (unsigned long)bytes.size());
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return PictureFault::Damaged;
  }
  // Before the decoder takes memory for the picture (a progressive one holds it all).
  if (!sideAllowed(info.image_width, maxSide) || !sideAllowed(info.image_height, maxSide)) {
    jpeg_destroy_decompress(&info);
    return PictureFault::TooLarge;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  if (!sideAllowed(info.output_width, maxSide) || !sideAllowed(info.output_height, maxSide) ||
      info.output_components != 4) {
    jpeg_destroy_decompress(&info);
    return PictureFault::Damaged;
  }
  *w = int(info.output_width);
  *h = int(info.output_height);
  const std::size_t rowBytes = std::size_t(*w) * 4;
  out->clear();
  out->reserve(rowBytes * std::size_t(*h));
  while (info.output_scanline < info.output_height) {
    out->resize(out->size() + rowBytes);
    JSAMPROW row = out->data() + std::size_t(info.output_scanline) * rowBytes;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return PictureFault::None;
}

std::optional<Image> decodeJpeg(ByteSpan bytes, int maxSide, PictureFault& fault) {
  Image image;
  fault = decodeJpegInto(bytes, maxSide, &image.pixels, &image.width, &image.height);
  if (fault != PictureFault::None) return std::nullopt;
  return image;  // JPEG pictures are opaque: premultiplied already
}

bool encodeJpegInto(const std::vector<uint8_t>& rgb, int w, int h, int quality,
                    unsigned char** out, unsigned long* outSize) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = jpegFail;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, outSize);
  info.image_width = JDIMENSION(w);
  info.image_height = JDIMENSION(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + std::size_t(info.next_scanline) * w * 3;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// PNG bytes of rows of pixels in libpng's `format` (PNG_FORMAT_RGB or PNG_FORMAT_RGBA).
std::optional<std::vector<uint8_t>> writePng(const std::vector<uint8_t>& rows, int width, int height,
                                             png_uint_32 format) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(width);
  png.height = png_uint_32(height);
  png.format = format;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, rows.data(), 0, nullptr)) return std::nullopt;
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, rows.data(), 0, nullptr)) return std::nullopt;
  out.resize(size);
  return out;
}

}  // namespace

const char* describePictureFault(PictureFault fault) {
  switch (fault) {
    case PictureFault::None: return "a picture";
    case PictureFault::NotAPicture: return "not a PNG or JPEG picture";
    case PictureFault::TooLarge: return "declares a size of 0 or over the limit";
    case PictureFault::CutShort: return "holds less data than its declared size needs";
    case PictureFault::Damaged: return "does not decode";
  }
  return "?";
}

std::optional<Image> Image::decode(std::span<const uint8_t> bytes, int maxSide, PictureFault* fault) {
  PictureFault why = PictureFault::NotAPicture;
  std::optional<Image> image;
  if (looksLikePng(bytes)) {
    image = decodePng(bytes, maxSide, why);
  } else if (looksLikeJpeg(bytes)) {
    image = decodeJpeg(bytes, maxSide, why);
  }
  if (fault) *fault = image ? PictureFault::None : why;
  return image;
}

std::optional<Image> Image::decodeFile(const std::string& path, int maxSide, PictureFault* fault) {
  if (!fileExists(path)) {
    if (fault) *fault = PictureFault::NotAPicture;
    return std::nullopt;
  }
  return decode(readFileBytes(path), maxSide, fault);
}

Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color4B{};
  const uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
  return Color4B{p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

bool Image::isOpaque() const {
  for (std::size_t i = 3; i < pixels.size(); i += 4) {
    if (pixels[i] != 255) return false;
  }
  return true;
}

namespace {

// Encodes premultiplied RGBA pixels, turning `work` (those pixels) into what the encoder
// takes on the way: RGB over black, or straight alpha.
std::optional<std::vector<uint8_t>> encodePixels(std::vector<uint8_t>& work, int width, int height,
                                                 ImageFormat format, bool withAlpha, int jpegQuality) {
  if (width <= 0 || height <= 0 || work.size() != std::size_t(width) * height * 4) return std::nullopt;
  if (format == ImageFormat::JPEG || !withAlpha) {
    // Premultiplied colour is the picture composed over black. Each pixel moves forward.
    for (std::size_t i = 0, j = 0; i < work.size(); i += 4, j += 3) {
      work[j] = work[i];
      work[j + 1] = work[i + 1];
      work[j + 2] = work[i + 2];
    }
    work.resize(std::size_t(width) * height * 3);
    if (format == ImageFormat::JPEG) {
      unsigned char* out = nullptr;
      unsigned long size = 0;
      bool ok = encodeJpegInto(work, width, height, jpegQuality, &out, &size);
      std::optional<std::vector<uint8_t>> result;
      if (ok && out) result = std::vector<uint8_t>(out, out + size);
      std::free(out);
      return result;
    }
    return writePng(work, width, height, PNG_FORMAT_RGB);
  }
  // PNG keeps straight (not premultiplied) alpha.
  for (std::size_t i = 0; i < work.size(); i += 4) {
    unsigned a = work[i + 3];
    if (a == 255) continue;
    if (a == 0) {
      work[i] = work[i + 1] = work[i + 2] = 0;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      unsigned v = (unsigned(work[i + k]) * 255 + a / 2) / a;
      work[i + k] = uint8_t(v > 255 ? 255 : v);
    }
  }
  return writePng(work, width, height, PNG_FORMAT_RGBA);
}

bool writeEncoded(const std::optional<std::vector<uint8_t>>& bytes, const std::string& path, int width, int height) {
  if (!bytes) {
    FC_WARN("cannot encode a %dx%d picture for %s", width, height, path.c_str());
    return false;
  }
  return writeFileAtomically(path, *bytes);
}

}  // namespace

std::optional<std::vector<uint8_t>> Image::encode(ImageFormat format, bool withAlpha, int jpegQuality) const& {
  std::vector<uint8_t> work = pixels;
  return encodePixels(work, width, height, format, withAlpha, jpegQuality);
}

std::optional<std::vector<uint8_t>> Image::encode(ImageFormat format, bool withAlpha, int jpegQuality) && {
  return encodePixels(pixels, width, height, format, withAlpha, jpegQuality);
}

bool Image::saveToFile(const std::string& path, ImageFormat format, bool withAlpha) const& {
  return writeEncoded(encode(format, withAlpha), path, width, height);
}

bool Image::saveToFile(const std::string& path, ImageFormat format, bool withAlpha) && {
  const int w = width, h = height;
  return writeEncoded(std::move(*this).encode(format, withAlpha), path, w, h);
}

}  // namespace platform
