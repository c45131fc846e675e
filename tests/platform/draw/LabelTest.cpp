/*
 * Checks how Label turns text into a size, lines and pixels. Each test starts with an empty asset
 * folder, so a requested font is missing and the fallback font is used until a test copies a file
 * in. Text sizes are therefore compared with one another and not with exact glyph measures. Where
 * the look matters, the label's texture is scanned for ink, or the label is drawn into a render
 * texture and its pixels are read.
 */
#include <gtest/gtest.h>

#include "DrawTestSupport.h"
#include "platform/draw/Label.h"
#include "platform/draw/RenderTexture.h"

using namespace platform;
using namespace draw_test;

namespace {

class LabelTest : public DrawFixture {};

TEST_F(LabelTest, WiderTextIsWiderAndBiggerSizeIsTaller) {
  RefPtr<Label> shortText = Label::createWithTTF("Hi", "Arial_Rounded_MT_Bold.ttf", 20);
  RefPtr<Label> longText = Label::createWithTTF("Hi there, chef", "Arial_Rounded_MT_Bold.ttf", 20);
  EXPECT_GT(shortText->getContentSize().width, 0);
  EXPECT_GT(longText->getContentSize().width, shortText->getContentSize().width);
  // The height of a single line comes from the font size, not from the letters in it.
  EXPECT_EQ(longText->getContentSize().height, shortText->getContentSize().height);

  float before = shortText->getContentSize().height;
  shortText->setFontSize(40);
  EXPECT_GT(shortText->getContentSize().height, before * 1.5f);
  EXPECT_EQ(shortText->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelTest, FixedWidthWrapsIntoMoreLines) {
  const std::string text = "one two three four five six seven eight";
  RefPtr<Label> free = Label::createWithTTF(text, "DIGITAL-7.TTF", 16);
  RefPtr<Label> wrapped = Label::createWithTTF(text, "DIGITAL-7.TTF", 16, Size(80, 0), TextHAlignment::CENTER);
  EXPECT_EQ(free->getLineCount(), 1);
  EXPECT_GT(wrapped->getLineCount(), 2);
  // With a fixed width the content is as wide as the box, not as its longest line; the height of 0
  // lets it grow with the lines.
  EXPECT_EQ(wrapped->getContentSize().width, 80);
  EXPECT_GT(wrapped->getContentSize().height, free->getContentSize().height * 2);

  RefPtr<Label> newline = Label::createWithTTF("a\nb", "DIGITAL-7.TTF", 16);
  EXPECT_EQ(newline->getLineCount(), 2);

  // A word longer than the width breaks between characters.
  RefPtr<Label> longWord = Label::createWithTTF("aaaaaaaaaaaaaaaaaaaa", "DIGITAL-7.TTF", 16, Size(30, 0));
  EXPECT_GT(longWord->getLineCount(), 2);
}

TEST_F(LabelTest, CentredTextSitsInTheMiddleOfItsBox) {
  RefPtr<Label> left = Label::createWithTTF("I", "x.ttf", 20, Size(100, 0), TextHAlignment::LEFT);
  RefPtr<Label> centre = Label::createWithTTF("I", "x.ttf", 20, Size(100, 0), TextHAlignment::CENTER);
  auto inkColumns = [](Label* label) {
    Image image = label->getTexture()->toImage();
    // Starting at width and -1 means a picture without ink returns first > last. Any alpha above 0
    // counts, soft edges included.
    int first = image.width, last = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.pixel(x, y).a > 0) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return std::pair<int, int>(first, last);
  };
  auto [l0, l1] = inkColumns(left.get());
  auto [c0, c1] = inkColumns(centre.get());
  // In a box 100 wide, the narrow letter must end before 20 when left-aligned and lie within 40 to
  // 60 when centred.
  EXPECT_LT(l1, 20);
  EXPECT_GT(c0, 40);
  EXPECT_LT(c1, 60);
}

TEST_F(LabelTest, LengthCountsCharactersAndTextChangesTheSize) {
  RefPtr<Label> label = Label::createWithTTF("", "Arial_Rounded_MT_Bold.ttf", 18);
  EXPECT_EQ(label->getContentSize().width, 0);
  label->setString("Crème brûlée");
  // The three accented letters take two bytes each, so the text is 15 bytes long but counts as 12.
  EXPECT_EQ(label->getStringLength(), 12);
  float width = label->getContentSize().width;
  label->setString("Crème brûlée!!");
  EXPECT_GT(label->getContentSize().width, width);
  // The first four bytes are one character; the space, o and k make four.
  EXPECT_EQ(utf8Length("\xF0\x9F\x8D\x94 ok"), 4);
  EXPECT_EQ(utf8Length("\xC3"), 1);  // a cut sequence still counts once
}

TEST_F(LabelTest, MissingFontFallsBackAndAssetFontIsUsed) {
  RefPtr<Label> missing = Label::createWithTTF("Score", "DIGITAL-7.TTF", 20);
  EXPECT_FALSE(missing->usesRequestedFont());
  EXPECT_GT(missing->getContentSize().width, 0);
  // The same name was just asked for and missed, so a miss must not be remembered once the file is
  // there.
  std::filesystem::copy_file(fallbackFontPath(), assets_.file("DIGITAL-7.TTF"));
  RefPtr<Label> present = Label::createWithTTF("Score", "DIGITAL-7.TTF", 20);
  EXPECT_TRUE(present->usesRequestedFont());
}

TEST_F(LabelTest, DrawnTextHasTheTextColourTintedByTheNode) {
  RefPtr<Label> label = Label::createWithTTF("#####", "x.ttf", 24);
  label->setTextColor(Color4B{255, 255, 0, 255});
  label->setColor(Color3B{255, 0, 255});  // tint: yellow x magenta = red
  label->setAnchorPoint(Vec2(0, 0));
  Size size = label->getContentSize();
  // The cast drops a fraction of the size, so the extra 2 pixels keep the text's edge on the
  // canvas.
  RefPtr<RenderTexture> rt = RenderTexture::create(int(size.width) + 2, int(size.height) + 2);
  rt->begin();
  rt->visitNode(label.get());
  rt->end();
  bool sawRed = false, sawOther = false;
  for (int y = 0; y < rt->pixelHeight(); ++y)
    for (int x = 0; x < rt->pixelWidth(); ++x) {
      Color4B c = rt->pixel(x, y);
      if (c.a == 255 && c.r == 255 && c.g == 0 && c.b == 0) sawRed = true;
      // Soft edges may have less red, but green or blue in any pixel means that the tint was not
      // applied.
      if (c.g != 0 || c.b != 0) sawOther = true;
    }
  EXPECT_TRUE(sawRed);
  EXPECT_FALSE(sawOther);
}

}  // namespace
