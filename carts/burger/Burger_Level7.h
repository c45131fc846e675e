#pragma once
// Burger_Level7: the burger cart's finale. The burger made in the assembly scene, read from
// its dish picture, lies on its stand on the table ("dishStand" and "dish"); the customer is
// always served, and nine bites eat it. Next leads to the final popup; the eat/serve button
// brings the next customer and a whole burger.

#include "carts/burger/BurgerDishPicture.h"
#include "carts/frame/ServeFinale.h"

class Burger_Level7 : public carts::ServeFinale {
  CART_SCENE(Burger_Level7)

  // The dish picture's file in the writable directory, written by the assembly scene.
  static constexpr const char* kDishFile = burger::kDishPicture;

 protected:
  void addDish() override;
};
