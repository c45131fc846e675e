#pragma once
// Text drawn with a TrueType font (FreeType).
//
// The font is a file name in the asset folder ("Arial_Rounded_MT_Bold.ttf", "DIGITAL-7.TTF");
// a font that is missing there falls back to DejaVu Sans (logged once). The text is UTF-8;
// '\n' starts a new line. With a fixed width (dimensions or max line width) lines wrap at
// spaces (a word wider than the line breaks between characters) and are aligned left, centred
// or right inside that width. The content size is the text's box: the widest line (or the
// fixed width) by the number of lines times the line height (or the fixed height). The text
// is rasterised into a texture when it is drawn after text, font, size or width changed.
// The node's colour tints the text colour; its anchor point is (0.5, 0.5) by default.

#include <string>
#include <vector>

#include "platform/core/DrawList.h"
#include "platform/core/Node.h"
#include "platform/draw/Texture.h"

namespace platform {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// One laid-out line: its characters and its width in pixels.
struct TextLine {
  std::u32string text;
  float width = 0;
};

// Laid-out text (shared by labels and placeholder boxes).
struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0;
  float ascender = 0;
  float width = 0;   // widest line
  float height = 0;  // lines x line height
};

// Lays out UTF-8 text in a font file (full path) at a pixel size; maxWidth 0: no wrapping.
TextLayout layoutText(const std::string& fontPath, float size, const std::string& utf8,
                      float maxWidth);
// Draws laid-out text (white, premultiplied coverage × colour) into a picture.
void drawTextInto(Image& image, const std::string& fontPath, float size, const TextLayout& layout,
                  float boxWidth, TextHAlignment align, float top, Color4B color);
// The fallback font: "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf".
const std::string& fallbackFontPath();
// Characters (code points) in UTF-8 text; malformed bytes count one each.
int utf8Length(const std::string& text);
std::u32string utf8Decode(const std::string& text);

class Label : public Node {
 public:
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              Size dimensions = Size(0, 0),
                              TextHAlignment hAlign = TextHAlignment::LEFT,
                              TextVAlignment vAlign = TextVAlignment::TOP);
  bool init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
            TextHAlignment hAlign, TextVAlignment vAlign);

  std::string className() const override { return "Label"; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Characters, not bytes.
  int getStringLength() const { return utf8Length(text_); }

  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setFontFile(const std::string& fontFile);
  const std::string& getFontFile() const { return fontFile_; }
  // True when the font came from the asset folder (false: the fallback font).
  bool usesRequestedFont() const { return requestedFontFound_; }

  void setTextColor(Color4B color);
  Color4B getTextColor() const { return textColor_; }

  // Fixed box (0 for a side: from the text). Width wraps the lines.
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
  void setHorizontalAlignment(TextHAlignment align);
  void setVerticalAlignment(TextVAlignment align);
  void setAlignment(TextHAlignment align) { setHorizontalAlignment(align); }
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }

  int getLineCount() const { return int(layout_.lines.size()); }
  float getLineHeight() const { return layout_.lineHeight; }
  // The rasterised text (made now if needed).
  Texture* getTexture();

  void draw(DrawList& list, const DrawState& state) override;

  Label();

 private:
  void relayout();
  std::string text_;
  std::string fontFile_;
  std::string fontPath_;
  bool requestedFontFound_ = false;
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::LEFT;
  TextVAlignment vAlign_ = TextVAlignment::TOP;
  Color4B textColor_{255, 255, 255, 255};
  TextLayout layout_;
  RefPtr<Texture> texture_;
  bool dirty_ = true;
};

}  // namespace platform
