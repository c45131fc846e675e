#pragma once
// The dish picture the pizza oven scene leaves, written by the tests of the scenes that read
// it: the baked pizza's size (its 400 x 400 picture times the min scale), one colour in the
// rectangle the finale's slice shows (its top-left 209·min across by 208·sy down) and
// another everywhere else, so that the slice's origin and direction show.

#include <gtest/gtest.h>

#include "carts/pizza/PizzaDishPicture.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"

namespace pizza_test {

inline constexpr platform::Color4B kSliceColour{255, 0, 0, 255};
inline constexpr platform::Color4B kRestColour{0, 0, 255, 255};

inline void writePizzaPicture(platform::Color4B slice = kSliceColour, platform::Color4B rest = kRestColour) {
  const platform::Size visible = platform::SceneRunner::instance().getVisibleSize();
  const float sy = visible.height / 768, m = std::min(visible.width / 1024, sy);
  const int side = int(400 * m);
  platform::Image picture(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) picture.setPixel(x, y, x < int(209 * m) && y < int(208 * sy) ? slice : rest);
  }
  ASSERT_TRUE(picture.saveToFile(*platform::writablePath(pizza::kDishPicture), platform::ImageFormat::PNG));
}

inline void removePizzaPicture() { platform::removeFile(*platform::writablePath(pizza::kDishPicture)); }

}  // namespace pizza_test
