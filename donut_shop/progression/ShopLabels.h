#pragma once
// The shop's text: TTF labels in "Arial_Rounded_MT_Bold.ttf", brown (80, 37, 0) on the popups'
// boards and white on the map's top bar.

#include <string>

#include "platform/draw/Label.h"

namespace donut_shop {

inline constexpr const char* kShopFont = "Arial_Rounded_MT_Bold.ttf";
inline constexpr platform::Color4B kShopBrown{80, 37, 0, 255};
inline constexpr platform::Color4B kShopRed{255, 0, 0, 255};
inline constexpr platform::Color4B kShopWhite{255, 255, 255, 255};

// A label of the text at the size, in the colour; with a width its lines wrap and centre in it.
inline platform::Label* shopLabel(const std::string& text, float size, platform::Color4B color = kShopBrown,
                                  float width = 0) {
  platform::Label* label =
      width > 0 ? platform::Label::createWithTTF(text, kShopFont, size, platform::Size(width, 0),
                                                 platform::TextHAlignment::CENTER)
                : platform::Label::createWithTTF(text, kShopFont, size);
  label->setTextColor(color);
  return label;
}

}  // namespace donut_shop
