#pragma once
// A stand-in for a cart's finale, for the tests of the scene that leads to it: the moment a
// switch creates it, it notes what the finale would find, LevelNumber and the dish picture
// the scene before it saved in the writable directory.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw/Texture.h"

namespace cart_test {

struct FinaleStart {
  int levelNumber = 0;
  std::vector<std::uint8_t> bytes;          // the picture file as it was then
  std::optional<platform::Image> picture;  // those bytes decoded (none when they do not)
};

// What each stand-in created so far found, in order.
std::vector<FinaleStart>& finaleStarts();
// Registers the stand-in under the finale's class name, reading the picture of that file
// name; forgets the starts noted before.
void registerFinaleStandIn(const char* finaleScene, const char* pictureFile);

}  // namespace cart_test
