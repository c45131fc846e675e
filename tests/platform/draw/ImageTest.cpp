/*
 * Sends pictures through the PNG and JPEG codecs and checks what comes back. Pictures made in code
 * are encoded, decoded and compared by size and pixels, with a tolerance where a format rounds or
 * loses colour. Broken, oversized or missing input must give an empty result instead of a picture,
 * and where a PictureFault is passed in, it must name the reason. The tests share no pictures, but
 * the memory test depends on its order of steps: the peak is reset just before each decode.
 */
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "platform/draw/Texture.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/PeakMemory.h"

using namespace platform;
using namespace draw_test;

namespace {

// Alpha grows from left to right and red also from top to bottom, so mirrored or swapped axes show
// up. Both sides must be at least 2, as w - 1 and h - 1 are divisors. In a width of 17, column 8
// gets alpha 8 * 255 / 16 = 127.
Image gradient(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t a = uint8_t(x * 255 / (w - 1));
      // premultiplied: colour never above alpha
      image.setPixel(x, y, Color4B{uint8_t(a * y / (h - 1)), uint8_t(a / 2), a, a});
    }
  }
  return image;
}

TEST(ImageCodec, PngKeepsSizeAndPremultipliedPixels) {
  Image original = gradient(17, 5);
  auto bytes = original.encode(ImageFormat::PNG);
  ASSERT_TRUE(bytes);
  auto decoded = Image::decode(*bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 17);
  EXPECT_EQ(decoded->height, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 17; ++x) {
      Color4B a = original.pixel(x, y), b = decoded->pixel(x, y);
      EXPECT_EQ(a.a, b.a) << x << "," << y;
      // PNG stores colour not multiplied by alpha, so dividing and multiplying back may round by a
      // step; alpha itself is stored as it is and must match exactly.
      EXPECT_NEAR(a.r, b.r, 1) << x << "," << y;
      EXPECT_NEAR(a.g, b.g, 1) << x << "," << y;
      EXPECT_NEAR(a.b, b.b, 1) << x << "," << y;
    }
  }
}

TEST(ImageCodec, JpegIsToldApartByItsDataAndDecodesOpaque) {
  // One flat colour keeps JPEG's loss small enough for the tolerance of 6 below.
  Image original = solidImage(12, 9, Color4B{200, 40, 90, 255});
  auto bytes = original.encode(ImageFormat::JPEG);
  ASSERT_TRUE(bytes);
  ASSERT_GE(bytes->size(), 3u);
  EXPECT_EQ((*bytes)[0], 0xFF);
  auto decoded = Image::decode(*bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 12);
  EXPECT_EQ(decoded->height, 9);
  Color4B c = decoded->pixel(6, 4);
  EXPECT_EQ(c.a, 255);
  EXPECT_NEAR(c.r, 200, 6);
  EXPECT_NEAR(c.g, 40, 6);
  EXPECT_NEAR(c.b, 90, 6);
}

TEST(ImageCodec, BadDataIsNoPicture) {
  Image picture = gradient(40, 30);
  std::vector<uint8_t> png = *picture.encode(ImageFormat::PNG);
  std::vector<uint8_t> jpeg = *picture.encode(ImageFormat::JPEG);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', 0, 1, 2, 3}},
      {"png magic only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
      {"truncated png", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
      {"png with garbage after magic", [&] {
         // The eight signature bytes stay and 192 bytes of filler follow, so the data begins like
         // a PNG and has to fail after its signature.
         std::vector<uint8_t> b(png.begin(), png.begin() + 8);
         b.resize(200, 0x5A);
         return b;
       }()},
      {"jpeg magic only", {0xFF, 0xD8, 0xFF}},
      {"truncated jpeg", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2))},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Image::decode(c.bytes).has_value()) << c.name;
  }
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(ImageCodec, HostilePicturesAreRefusedBeforeTheirDeclaredSizeTakesMemory) {
  // When the peak cannot be reset, only the memory limit is skipped; result, fault and size are
  // still checked.
  const bool measured = test_support::resetPeakMemory();
  for (const auto& c : test_support::hostilePictures(kMaxPictureSide)) {
    const std::vector<uint8_t> bytes = bytesOf(c.bytes);
    // Reset after the bytes are copied, so that neither the copy nor an earlier picture's peak
    // counts against this decode.
    test_support::resetPeakMemory();
    const std::size_t before = test_support::residentMemoryBytes();
    PictureFault fault = PictureFault::None;
    std::optional<Image> image = Image::decode(bytes, kMaxPictureSide, &fault);
    const std::size_t peak = test_support::peakMemoryBytes();
    EXPECT_EQ(image.has_value(), c.shows) << c.name;
    EXPECT_EQ(fault, c.fault) << c.name;
    if (image) {
      EXPECT_EQ(image->width, c.width) << c.name;
      EXPECT_EQ(image->height, c.height) << c.name;
    } else if (measured) {
      // A refused picture never costs the memory of its declared size (64 MB at the limit; a
      // sanitizer build takes an eighth of what is reserved for its own accounts).
      EXPECT_LT(peak - before, std::size_t(16) << 20) << c.name;
    }
  }
}

TEST(ImageCodec, ACallerMayAllowLessThanTheLargestPictureTheGameDraws) {
  const std::vector<uint8_t> png = bytesOf(test_support::greyPng(300, 200));
  const std::vector<uint8_t> jpeg = bytesOf(test_support::jpegPicture(200, 300));
  // One picture is 300 wide and the other 300 high, so the limit must hold for either side. It is
  // inclusive: 300 passes, 299 is TooLarge.
  for (const auto* bytes : {&png, &jpeg}) {
    PictureFault fault = PictureFault::None;
    EXPECT_TRUE(Image::decode(*bytes, 300, &fault));
    EXPECT_EQ(fault, PictureFault::None);
    EXPECT_FALSE(Image::decode(*bytes, 299, &fault));
    EXPECT_EQ(fault, PictureFault::TooLarge);
  }
}

TEST(ImageCodec, APictureAboutToGoEncodesInItsOwnPixelsToTheSameBytes) {
  const Image original = gradient(17, 5);
  struct Case {
    const char* name;
    ImageFormat format;
    bool alpha;
  } cases[] = {{"PNG with alpha", ImageFormat::PNG, true},
               {"PNG over black", ImageFormat::PNG, false},
               {"JPEG", ImageFormat::JPEG, true}};
  for (const Case& c : cases) {
    auto kept = original.encode(c.format, c.alpha);
    // Encoding an rvalue may use up its pixels, so each case gives away a fresh copy and the
    // original stays whole for the next.
    Image going = original;
    auto moved = std::move(going).encode(c.format, c.alpha);
    ASSERT_TRUE(kept && moved) << c.name;
    EXPECT_EQ(*moved, *kept) << c.name;
  }
  // A picture without pixels encodes to nothing, even when one side is not zero.
  EXPECT_FALSE(Image().encode(ImageFormat::PNG));
  EXPECT_FALSE(Image(3, 0).encode(ImageFormat::JPEG));
}

TEST(ImageCodec, MissingOrBadFileIsNoPicture) {
  TempDirectory folder;
  EXPECT_FALSE(Image::decodeFile(folder.file("nothing.png")).has_value());
  // The name promises a PNG but the content is text, so the content has to decide.
  writeFileAtomically(folder.file("text.png"), std::string_view("not a picture"));
  EXPECT_FALSE(Image::decodeFile(folder.file("text.png")).has_value());
  ASSERT_TRUE(writePng(folder.file("real.png"), gradient(3, 4)));
  auto decoded = Image::decodeFile(folder.file("real.png"));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 4);
}

TEST(ImageCodec, PngWithoutAlphaIsComposedOverBlack) {
  Image half = solidImage(2, 2, Color4B{100, 0, 0, 128});
  auto decoded = Image::decode(*half.encode(ImageFormat::PNG, false));
  ASSERT_TRUE(decoded);
  // The colour is already premultiplied, so over black it stays 100 and only alpha rises to 255.
  EXPECT_EQ(decoded->pixel(1, 1), (Color4B{100, 0, 0, 255}));
}

}  // namespace
