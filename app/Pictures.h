#pragma once
// Helpers of the popup builders: file names of localised pictures and voices (a printf
// format filled with numbers: "lan_%d.png", 3 -> "lan_3.png") and pictures added to a parent.

#include <cstdio>
#include <string>

#include "platform/draw/Sprite.h"

template <class... Numbers>
std::string numberedName(const char* format, Numbers... numbers) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, int(numbers)...);
  return buffer;
}

// A sprite of the picture at the position, child of the parent (z 0).
inline platform::Sprite* addPicture(platform::Node* parent, const std::string& picture, platform::Vec2 position) {
  platform::Sprite* sprite = platform::Sprite::create(picture);
  sprite->setPosition(position);
  parent->addChild(sprite);
  return sprite;
}
