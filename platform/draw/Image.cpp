// PNG and JPEG decoding and encoding for Image.

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdlib>
#include <cstring>

#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

bool looksLikePng(const std::vector<uint8_t>& b) {
  static const uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), magic, 8) == 0;
}

bool looksLikeJpeg(const std::vector<uint8_t>& b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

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

std::optional<Image> decodePng(const std::vector<uint8_t>& bytes) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  png.format = PNG_FORMAT_RGBA;
  if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) {
    png_image_free(&png);
    return std::nullopt;
  }
  Image image(int(png.width), int(png.height));
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  premultiply(image.pixels);
  return image;
}

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegMessage(j_common_ptr info, int level) {
  // Warnings (level −1) include data that ends too early; the decoder would fill the rest
  // with grey, which is not the picture: treat it as a failure.
  if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->num_warnings++ > 100)) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
  }
}

// Decodes into `out` (already sized by the caller on the header pass). No C++ objects with
// destructors live across the setjmp.
bool decodeJpegInto(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* out, int* w, int* h) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = jpegFail;
  error.mgr.emit_message = jpegMessage;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), (unsigned long)bytes.size());
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  if (info.output_width == 0 || info.output_height == 0 || info.output_width > 16384 ||
      info.output_height > 16384 || info.output_components != 4) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  *w = int(info.output_width);
  *h = int(info.output_height);
  out->resize(std::size_t(*w) * std::size_t(*h) * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->data() + std::size_t(info.output_scanline) * std::size_t(*w) * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

std::optional<Image> decodeJpeg(const std::vector<uint8_t>& bytes) {
  Image image;
  if (!decodeJpegInto(bytes, &image.pixels, &image.width, &image.height)) return std::nullopt;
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

std::optional<Image> Image::decode(const std::vector<uint8_t>& bytes) {
  if (looksLikePng(bytes)) return decodePng(bytes);
  if (looksLikeJpeg(bytes)) return decodeJpeg(bytes);
  return std::nullopt;
}

std::optional<Image> Image::decodeFile(const std::string& path) {
  if (!fileExists(path)) return std::nullopt;
  return decode(readFileBytes(path));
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

std::optional<std::vector<uint8_t>> Image::encode(ImageFormat format, bool withAlpha,
                                                  int jpegQuality) const {
  if (empty() || pixels.size() != std::size_t(width) * height * 4) return std::nullopt;
  if (format == ImageFormat::JPEG || !withAlpha) {
    // Premultiplied colour is the picture composed over black.
    std::vector<uint8_t> rgb(std::size_t(width) * height * 3);
    for (std::size_t i = 0, j = 0; i < pixels.size(); i += 4, j += 3) {
      rgb[j] = pixels[i];
      rgb[j + 1] = pixels[i + 1];
      rgb[j + 2] = pixels[i + 2];
    }
    if (format == ImageFormat::JPEG) {
      unsigned char* out = nullptr;
      unsigned long size = 0;
      bool ok = encodeJpegInto(rgb, width, height, jpegQuality, &out, &size);
      std::optional<std::vector<uint8_t>> result;
      if (ok && out) result = std::vector<uint8_t>(out, out + size);
      std::free(out);
      return result;
    }
    return writePng(rgb, width, height, PNG_FORMAT_RGB);
  }
  // PNG keeps straight (not premultiplied) alpha.
  std::vector<uint8_t> straight = pixels;
  for (std::size_t i = 0; i < straight.size(); i += 4) {
    unsigned a = straight[i + 3];
    if (a == 255) continue;
    if (a == 0) {
      straight[i] = straight[i + 1] = straight[i + 2] = 0;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      unsigned v = (unsigned(straight[i + k]) * 255 + a / 2) / a;
      straight[i + k] = uint8_t(v > 255 ? 255 : v);
    }
  }
  return writePng(straight, width, height, PNG_FORMAT_RGBA);
}

bool Image::saveToFile(const std::string& path, ImageFormat format, bool withAlpha) const {
  auto bytes = encode(format, withAlpha);
  if (!bytes) {
    FC_WARN("cannot encode a %dx%d picture for %s", width, height, path.c_str());
    return false;
  }
  return writeFileAtomically(path, *bytes);
}

}  // namespace platform
