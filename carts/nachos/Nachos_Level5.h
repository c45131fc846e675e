#pragma once
// Nachos_Level5: the nachos cart's finale. The nachos with their cream and sauce stand on the
// customer table, rebuilt from the cart's pictures (the empty pan, and over it the eating
// plate with its cream and sauce): the cart saves no dish picture. The eat-or-serve popup
// opens first; then one of the four customers walks in behind the table, and every tap on the
// plate bites a mouthful out of the nachos, through which the empty pan shows. Nine bites end
// the meal; the customer cheers, the eat/serve button comes back for another meal and Next
// leads to the final popup.
//
// The house banner stays away and AdManage is left as the scene before set it; the sound
// switch is not applied on opening (the Sound button shows sound on whatever the setting).

#include "carts/frame/ServeFinale.h"

class Nachos_Level5 : public carts::ServeFinale {
  CART_SCENE(Nachos_Level5)

 protected:
  void addDish() override;
};
