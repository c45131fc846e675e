#pragma once
// The burger cart's dish picture: Burger_Level6 writes the finished burger into this file of
// the writable directory (carts/frame/DishPicture.h) and the finale, Burger_Level7, shows it.

namespace burger {

inline constexpr const char* kDishPicture = "bakedBurgerGarnished.png";

}  // namespace burger
