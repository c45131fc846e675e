// TrueType text with FreeType: layout, rasterisation and the Label node.

#include "platform/draw/Label.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// FreeType faces are shared between callers and change with each size or glyph load, so layoutText
// and drawTextInto hold this lock for their whole run. The helpers in this namespace take no lock
// themselves and rely on the caller to hold it. The mutex is not recursive, so neither of those
// two functions may call the other.
std::mutex& fontMutex() {
  static std::mutex m;
  return m;
}

// Initialised once, on first use. A failure is kept as null and not retried; face() then yields
// null for each path.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// Faces stay open for the program's life (a handful of fonts).
FT_Face face(const std::string& path) {
  static std::unordered_map<std::string, FT_Face> faces;
  auto it = faces.find(path);
  if (it != faces.end()) return it->second;
  FT_Face f = nullptr;
  if (!library() || FT_New_Face(library(), path.c_str(), 0, &f) != 0) f = nullptr;
  if (f) FT_Select_Charmap(f, FT_ENCODING_UNICODE);
  // A font that failed to open is stored as null too, so later calls return at once instead of
  // trying the file again.
  faces[path] = f;
  return f;
}

// FreeType takes sizes in 1/64 units, so 12.5 becomes 800; at 72 dpi a point equals a pixel. Sizes
// below 1 are raised to 1. The size is stored in the shared face and stays until the next call.
bool setSize(FT_Face f, float size) {
  FT_F26Dot6 s = FT_F26Dot6(std::lround(std::max(1.f, size) * 64));
  return FT_Set_Char_Size(f, 0, s, 72, 72) == 0;
}

struct Metrics {
  FT_Face face = nullptr;
  float lineHeight = 0;
  float ascender = 0;
};

// One cached face serves every size, so each layout or drawing must come through here before it
// reads metrics or glyphs. A null face in the result means that neither the wanted font nor the
// fallback could be used.
Metrics prepare(const std::string& fontPath, float size) {
  Metrics m;
  FT_Face f = face(fontPath);
  if (!f) f = face(fallbackFontPath());
  if (!f || !setSize(f, size)) return m;
  m.face = f;
  m.lineHeight = float(f->size->metrics.height) / 64.f;
  m.ascender = float(f->size->metrics.ascender) / 64.f;
  return m;
}

// Loads the glyph into the face's single glyph slot, replacing what was there. A glyph that fails
// to load counts as zero wide, which matches drawTextInto, where such a glyph does not move the
// pen.
float advance(FT_Face f, char32_t c) {
  FT_UInt index = FT_Get_Char_Index(f, FT_ULong(c));
  if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) != 0) return 0;
  return float(f->glyph->advance.x) / 64.f;
}

float kerning(FT_Face f, char32_t a, char32_t b) {
  if (!FT_HAS_KERNING(f)) return 0;
  FT_Vector k{0, 0};
  FT_Get_Kerning(f, FT_Get_Char_Index(f, FT_ULong(a)), FT_Get_Char_Index(f, FT_ULong(b)),
                 FT_KERNING_DEFAULT, &k);
  return float(k.x) / 64.f;
}

// Adds up kerning and advances just as drawTextInto moves its pen; the two must stay in step or
// centred and right-aligned lines drift from their place.
float measure(FT_Face f, const std::u32string& s) {
  float w = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0) w += kerning(f, s[i - 1], s[i]);
    w += advance(f, s[i]);
  }
  return w;
}

void trimTrailingSpaces(std::u32string& s) {
  while (!s.empty() && s.back() == U' ') s.pop_back();
}

}  // namespace

const std::string& fallbackFontPath() {
  static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return path;
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. For E2
// 82 AC, extra is 2 and cp goes from 0x2 to 0x82 to 0x20AC, the euro sign.
std::u32string utf8Decode(const std::string& text) {
  std::u32string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    } else if ((c >> 5) == 0x6) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);  // a stray byte counts as one character
      ++i;
      continue;
    }
    // Checks that the last expected byte lies inside the text before the loop reads any of them.
    bool ok = i + std::size_t(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so a valid character right after it survives: C3 41 decodes
      // to U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += std::size_t(extra) + 1;
  }
  return out;
}

int utf8Length(const std::string& text) { return int(utf8Decode(text).size()); }

TextLayout layoutText(const std::string& fontPath, float size, const std::string& utf8,
                      float maxWidth) {
  std::lock_guard<std::mutex> lock(fontMutex());
  TextLayout layout;
  Metrics m = prepare(fontPath, size);
  if (!m.face) return layout;
  layout.lineHeight = m.lineHeight;
  layout.ascender = m.ascender;
  // Empty text has no lines and zero height, but the line height and ascender are already filled
  // in for the caller.
  if (utf8.empty()) return layout;
  std::u32string text = utf8Decode(utf8);
  // Trailing spaces go before measuring, so they neither widen the layout nor push aligned text
  // off its place.
  auto push = [&](std::u32string line) {
    trimTrailingSpaces(line);
    float w = measure(m.face, line);
    layout.lines.push_back(TextLine{std::move(line), w});
  };
  std::size_t start = 0;
  // The test is <= so that a final newline still yields an empty last line: "a\n" gives the two
  // lines "a" and "".
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string paragraph = text.substr(start, end - start);
    if (maxWidth <= 0) {
      push(paragraph);
    } else {
      std::u32string line;
      float width = 0;
      std::size_t i = 0;
      while (i < paragraph.size()) {
        char32_t c = paragraph[i];
        float step = advance(m.face, c) + (line.empty() ? 0 : kerning(m.face, line.back(), c));
        // An empty line accepts any character, even one wider than maxWidth, so the loop always
        // moves on. Spaces may run past the limit because push() trims them.
        if (!line.empty() && c != U' ' && width + step > maxWidth) {
          std::size_t space = line.find_last_of(U' ');
          // The space must have a non-space before it, otherwise the break would produce a blank
          // line. With characters 10 wide and maxWidth 50, "aaa bbb" overflows at its second b:
          // "aaa" is pushed and "b" starts the next line.
          if (space != std::u32string::npos && line.find_first_not_of(U' ') < space) {
            // Break at the last space; the word after it moves to the next line.
            std::u32string rest = line.substr(space + 1);
            line.erase(space);
            push(line);
            line = rest;
          } else {
            push(line);
            line.clear();
          }
          // Measured afresh, because the carried word no longer has kerning against the space
          // before it.
          width = measure(m.face, line);
          continue;  // measure c again against the new line
        }
        if (line.empty() && c == U' ' && !layout.lines.empty() && i > 0) {
          ++i;  // no space at the start of a wrapped line
          continue;
        }
        line.push_back(c);
        width += step;
        ++i;
      }
      push(line);
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  for (const auto& l : layout.lines) layout.width = std::max(layout.width, l.width);
  layout.height = layout.lineHeight * float(layout.lines.size());
  return layout;
}

// The layout must have been made with the same font and size, since line widths and line height
// come from it while the glyphs are loaded here. Pixels outside the image are skipped, so text may
// overhang the box.
void drawTextInto(Image& image, const std::string& fontPath, float size, const TextLayout& layout,
                  float boxWidth, TextHAlignment align, float top, Color4B color) {
  std::lock_guard<std::mutex> lock(fontMutex());
  Metrics m = prepare(fontPath, size);
  if (!m.face) return;
  FT_Face f = m.face;
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const TextLine& line = layout.lines[li];
    float pen = 0;
    if (align == TextHAlignment::CENTER) pen = std::floor((boxWidth - line.width) / 2);
    if (align == TextHAlignment::RIGHT) pen = std::floor(boxWidth - line.width);
    float baseline = std::round(top + m.ascender + float(li) * layout.lineHeight);
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      char32_t c = line.text[i];
      if (i > 0) pen += kerning(f, line.text[i - 1], c);
      FT_UInt index = FT_Get_Char_Index(f, FT_ULong(c));
      if (FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0) continue;
      const FT_Bitmap& bm = f->glyph->bitmap;
      // The pen keeps its fraction and only the glyph's position is rounded, so rounding errors do
      // not add up along the line.
      int ox = int(std::lround(pen)) + f->glyph->bitmap_left;
      int oy = int(baseline) - f->glyph->bitmap_top;
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        for (unsigned row = 0; row < bm.rows; ++row) {
          int y = oy + int(row);
          if (y < 0 || y >= image.height) continue;
          for (unsigned col = 0; col < bm.width; ++col) {
            int x = ox + int(col);
            if (x < 0 || x >= image.width) continue;
            // Glyph coverage scaled by the text colour's alpha: 128 at alpha 128 gives 64.
            unsigned cov = bm.buffer[row * unsigned(bm.pitch) + col] * color.a / 255;
            if (cov == 0) continue;
            uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
            unsigned inv = 255 - cov;
            // Source-over blending into premultiplied pixels; the colour is multiplied by its
            // coverage here, and adding 127 rounds the division to nearest.
            p[0] = uint8_t((color.r * cov + p[0] * inv + 127) / 255);
            p[1] = uint8_t((color.g * cov + p[1] * inv + 127) / 255);
            p[2] = uint8_t((color.b * cov + p[2] * inv + 127) / 255);
            p[3] = uint8_t((255 * cov + p[3] * inv + 127) / 255);
          }
        }
      }
      pen += float(f->glyph->advance.x) / 64.f;
    }
  }
}

// ---- Label ---------------------------------------------------------------------------------

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  return createObject<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  text_ = text;
  fontSize_ = fontSize > 0 ? fontSize : 12;
  dimensions_ = dimensions;
  hAlign_ = hAlign;
  vAlign_ = vAlign;
  // Comes last because it runs relayout(), which reads the text, size and dimensions set above.
  setFontFile(fontFile);
  return true;
}

// An existing absolute path is taken first, then a file in the asset folder, then the fallback
// font. The first two both count as the requested font.
void Label::setFontFile(const std::string& fontFile) {
  static std::set<std::string> reported;
  fontFile_ = fontFile;
  requestedFontFound_ = false;
  fontPath_ = fallbackFontPath();
  if (!fontFile.empty() && fontFile[0] == '/' && fileExists(fontFile)) {
    fontPath_ = fontFile;
    requestedFontFound_ = true;
  } else if (auto path = assetPath(fontFile); path && fileExists(*path)) {
    fontPath_ = *path;
    requestedFontFound_ = true;
  }
  // The set is shared by all labels, so each missing name is logged once, not once per label.
  if (!requestedFontFound_ && reported.insert(fontFile).second) {
    FC_WARN("font %s is missing; using DejaVu Sans", fontFile.c_str());
  }
  relayout();
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setFontSize(float size) {
  if (size <= 0 || size == fontSize_) return;
  fontSize_ = size;
  relayout();
}

// The colour is baked into the texture's pixels, so it needs a new raster but no new layout.
void Label::setTextColor(Color4B color) {
  if (color == textColor_) return;
  textColor_ = color;
  dirty_ = true;
}

// Negative sides become 0, which means that side is taken from the text.
void Label::setDimensions(float width, float height) {
  dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
  relayout();
}

void Label::setHorizontalAlignment(TextHAlignment align) {
  hAlign_ = align;
  dirty_ = true;
}

void Label::setVerticalAlignment(TextVAlignment align) {
  vAlign_ = align;
  dirty_ = true;
}

// Must run after any change to text, font, size or dimensions. Sides taken from the text are
// rounded up, so the texture has room for a fractional last pixel.
void Label::relayout() {
  layout_ = layoutText(fontPath_, fontSize_, text_, dimensions_.width);
  float w = dimensions_.width > 0 ? dimensions_.width : std::ceil(layout_.width);
  float h = dimensions_.height > 0 ? dimensions_.height : std::ceil(layout_.height);
  if (text_.empty() && dimensions_.width <= 0) w = 0;
  setContentSize(Size(w, h));
  dirty_ = true;
}

// The flag is cleared before the work, so a label with nothing to show returns null cheaply until
// the next change. The label owns the texture, and the next rebuild releases its hold on it.
Texture* Label::getTexture() {
  if (!dirty_) return texture_.get();
  dirty_ = false;
  texture_.reset();
  Size size = getContentSize();
  int w = int(std::ceil(size.width)), h = int(std::ceil(size.height));
  if (w <= 0 || h <= 0 || layout_.lines.empty()) return nullptr;
  Image image(w, h);
  float top = 0;
  // This is negative when the text is taller than the box; drawTextInto then cuts the rows above
  // the image.
  if (vAlign_ == TextVAlignment::CENTER) top = std::floor((float(h) - layout_.height) / 2);
  if (vAlign_ == TextVAlignment::BOTTOM) top = float(h) - layout_.height;
  drawTextInto(image, fontPath_, fontSize_, layout_, float(w), hAlign_, top, textColor_);
  texture_ = Texture::createFromImage(image, text_);
  return texture_.get();
}

void Label::draw(DrawList& list, const DrawState& state) {
  Texture* texture = getTexture();
  if (!texture) return;
  DrawCommand command = DrawList::fromState(state);
  command.texture = texture;
  command.sourceRect = Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight()));
  command.quadSize = getContentSize();
  list.add(std::move(command));
}

}  // namespace platform
