#pragma once
// The hot dog cart's dish picture: the assembly (HotDog_Level7) writes the finished hot dog into
// this file of the writable directory (carts/frame/DishPicture.h) and the finale (HotDog_Level8)
// shows it.

namespace hotdog {

inline constexpr const char* kDishPicture = "RenderedImage.png";

}  // namespace hotdog
