#pragma once
// HotDog_Level8: the hot dog cart's finale. On the customer table stand an empty plate and,
// over it, the bun plate carrying the bun rebuilt from the cart's pictures, with the dish
// picture the assembly saved ("RenderedImage.png") over both; all three are drawn into the dish
// canvas, the bun plate and the picture then hidden, so that every bite shows the empty plate.
// The eat-or-serve answer decides the turn (eating or serving); nine bites on the empty plate's
// box end the meal; Next leads to the final popup.

#include "carts/frame/ServeFinale.h"
#include "carts/hot_dog/HotDogDishPicture.h"

class HotDog_Level8 : public carts::ServeFinale {
  CART_SCENE(HotDog_Level8)

  static constexpr const char* kDishFile = hotdog::kDishPicture;

 protected:
  // The dish picture, drawn whole over its sprite's size.
  void addDish() override;
};
