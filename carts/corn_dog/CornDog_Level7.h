#pragma once
// CornDog_Level7: the corn dog cart's finale. The two corn dogs of the cart lie on a plate on
// the table, on the chosen stick (CornDog_StickIndex) and under the dish picture of the
// garnish, beside the bottle of the chosen sauce (CornDog_SauceIndex): the sauce dip's dish,
// 100 lower. The customer eats or is served as the eat-or-serve popup answered; nine bites
// among the coatings and the bottle end a meal. Next leads to the final popup.

#include "carts/frame/ServeFinale.h"

class CornDog_Level7 : public carts::ServeFinale {
  CART_SCENE(CornDog_Level7)

 protected:
  void addDish() override;
};
