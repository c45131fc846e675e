/*
 * Builds the bytes of broken, misleading and genuine pictures in memory and pairs them with the
 * outcome a decoding path has to give. PNGs are put together chunk by chunk with zlib, so their
 * header can declare a size that the image data does not fill. JPEGs come from the platform's
 * encoder, and a false size is written into the finished bytes. The table at the end combines
 * these builders with the caller's side limit, so its cases move with that limit.
 */
#include "tests/support/HostilePictures.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace test_support {

using platform::Image;
using platform::ImageFormat;
using platform::PictureFault;

namespace {

// PNG stores its numbers with the highest byte first: 300 becomes 00 00 01 2c.
void putBigEndian32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((value >> shift) & 0xff));
}

// One PNG chunk: length, type, data, CRC of type and data.
void putChunk(std::string& out, const char* type, const std::string& data) {
  // The length counts the data alone, without type or CRC, so the empty IEND chunk writes 0.
  putBigEndian32(out, std::uint32_t(data.size()));
  std::string typed = std::string(type, 4) + data;
  out += typed;
  putBigEndian32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

std::string textOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

namespace {

// A PNG of the size whose image data is `rows` (filter byte and pixels of each row), deflated.
std::string pngOf(int width, int height, char colourType, const std::vector<Bytef>& rows) {
  // Every PNG file begins with these eight signature bytes.
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  putBigEndian32(header, std::uint32_t(width));
  putBigEndian32(header, std::uint32_t(height));
  // The braces build the string from single characters, so the zero bytes stay in it; a plain
  // literal would end at the first one.
  header += std::string{'\x08', colourType, '\0', '\0', '\0'};  // 8 bits a channel, not interlaced
  putChunk(png, "IHDR", header);
  // compressBound gives the worst-case size. packedSize goes into compress as the room available
  // and comes back as the length used, which cuts the unused tail off the IDAT data.
  std::vector<Bytef> packed(compressBound(uLong(rows.size())));
  uLongf packedSize = uLongf(packed.size());
  compress(packed.data(), &packedSize, rows.data(), uLong(rows.size()));
  putChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
  putChunk(png, "IEND", "");
  return png;
}

}  // namespace

std::string greyPng(int width, int height, unsigned char grey) {
  // Each row takes width + 1 bytes, the first being its filter byte. A 3 x 2 picture has 8 bytes,
  // with filter bytes at 0 and 4. The fill writes grey there too, so the loop must set them back
  // to 0. The factors are widened before they are multiplied.
  std::vector<Bytef> rows(std::size_t(height) * (std::size_t(width) + 1), grey);
  for (std::size_t row = 0; row < std::size_t(height); ++row) rows[row * (std::size_t(width) + 1)] = 0;  // no filter
  return pngOf(width, height, 0, rows);
}

std::string pngDeclaringOnly(int width, int height) {
  // The chunks and their CRCs are well formed; only the amount of image data contradicts the
  // header.
  return pngOf(width, height, 6, std::vector<Bytef>(5, 0));  // one row's filter byte and an RGBA pixel
}

std::string jpegPicture(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, {std::uint8_t(x * 7), std::uint8_t(y * 5), 120, 255});
  auto bytes = image.encode(ImageFormat::JPEG);
  return bytes ? textOf(*bytes) : std::string();
}

std::string jpegDeclaring(int width, int height) {
  std::string jpeg = jpegPicture(16, 16);
  // Markers after the start of image; the frame header holds precision, height, width.
  for (std::size_t at = 2; at + 9 < jpeg.size();) {
    // A segment is 0xff, the marker code, then a two-byte length with the high byte first.
    const unsigned marker = static_cast<unsigned char>(jpeg[at + 1]);
    const std::size_t length = (std::size_t(static_cast<unsigned char>(jpeg[at + 2])) << 8) |
                               static_cast<unsigned char>(jpeg[at + 3]);
    // 0xc0 is the baseline frame header and 0xc2 the progressive one.
    if (marker == 0xc0 || marker == 0xc2) {
      // Height comes before width, each in two bytes: 16000 is 0x3e80, written as 3e 80.
      jpeg[at + 5] = char(height >> 8);
      jpeg[at + 6] = char(height & 0xff);
      jpeg[at + 7] = char(width >> 8);
      jpeg[at + 8] = char(width & 0xff);
      return jpeg;
    }
    // The length includes its own two bytes but not the marker's, hence the 2: a segment of length
    // 16 at offset 2 leads to offset 20.
    at += 2 + length;
  }
  // No frame header was found, so the caller gets an empty string.
  return {};
}

std::vector<HostilePicture> hostilePictures(int maxSide) {
  // The uneven pattern keeps the compressed data long, so that half of the file still ends inside
  // the image data.
  const std::string noisePng = [] {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        image.setPixel(x, y, {std::uint8_t(x * 37 + y * 11), std::uint8_t(x * y), std::uint8_t(y * 53), 255});
    return textOf(*image.encode(ImageFormat::PNG));
  }();
  const std::string jpeg = jpegPicture(64, 64);
  std::string bigJpeg = jpegDeclaring(16000, 16000);
  bigJpeg.resize(1024, '\0');  // a 1 KB file
  // Rows that show leave the fault at None. The two fixed sizes are too large only while maxSide
  // is below 16000. The cases one pixel over the limit are thin strips, so it is the side and not
  // the number of pixels that rules them out.
  return {
      {"PNG of about 70 bytes declaring 16384 x 16384", pngDeclaringOnly(16384, 16384), "huge.png", false, 0, 0,
       PictureFault::TooLarge},
      {"1 KB JPEG declaring 16000 x 16000", bigJpeg, "huge.jpg", false, 0, 0, PictureFault::TooLarge},
      {"PNG of about 70 bytes declaring the limit", pngDeclaringOnly(maxSide, maxSide), "lying.png", false, 0, 0,
       PictureFault::CutShort},
      {"JPEG declaring the limit, data for 16 x 16", jpegDeclaring(maxSide, maxSide), "lying.jpg", false, 0, 0,
       PictureFault::CutShort},
      {"PNG cut in half", noisePng.substr(0, noisePng.size() / 2), "cut.png", false, 0, 0, PictureFault::CutShort},
      {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2), "cut.jpg", false, 0, 0, PictureFault::CutShort},
      {"zero bytes", "", "empty.png", false, 0, 0, PictureFault::NotAPicture},
      {"a page of text", "<html>Service unavailable</html>", "page.png", false, 0, 0, PictureFault::NotAPicture},
      {"a JPEG named .png", jpeg, "photo.png", true, 64, 64},
      {"PNG one pixel wider than the limit", greyPng(maxSide + 1, 1), "wide.png", false, 0, 0, PictureFault::TooLarge},
      {"JPEG one pixel taller than the limit", jpegPicture(8, maxSide + 1), "tall.jpg", false, 0, 0,
       PictureFault::TooLarge},
      {"PNG at the limit", greyPng(maxSide, maxSide), "square.png", true, maxSide, maxSide},
      {"JPEG at the limit", jpegPicture(maxSide, 8), "strip.jpg", true, maxSide, 8},
  };
}

}  // namespace test_support
