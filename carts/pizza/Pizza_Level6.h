#pragma once
// Pizza_Level6: the pizza cart's finale. One slice of the baked pizza, cut from the top-left
// corner of the dish picture (209·min across, 208·sy down), lies on its plates on the table.
// The customer eats it (eat mode) or is served it; nine bites on the slice end the turn.
// Next leads to the final popup. The scene keeps the sound as the cutting scene left it and
// has no back key.

#include "carts/frame/ServeFinale.h"

class Pizza_Level6 : public carts::ServeFinale {
  CART_SCENE(Pizza_Level6)

 protected:
  void addDish() override;
};
