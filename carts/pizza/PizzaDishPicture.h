#pragma once
// The pizza's dish picture: written by the toppings and oven scene from its baked pizza,
// read by the cutting scene and the finale through the texture cache, so that the two scenes
// of one visit share one picture and a later pizza's file is read anew.

#include "carts/frame/DishPicture.h"

namespace pizza {

inline constexpr const char* kDishPicture = "GeneratedRenderTexture.png";
// The baked pizza whose picture, times the min scale, is the dish picture's size.
inline constexpr const char* kBakedPizzaPicture = "pizza_oven_plate2.png";

// The picture, or a transparent stand-in of its size when the file is missing or unreadable.
inline platform::Texture* readDishPicture(float minScale) {
  return carts::cachedDishPicture(kDishPicture, carts::dishPictureSizeOf(kBakedPizzaPicture, minScale));
}

}  // namespace pizza
