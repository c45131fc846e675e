#pragma once
// FunnelCake_Level5: the funnel cake cart's finale. The decorated cake, as the picture the
// decorating scene saved, lies on the plate chosen there (FunnelCake_PlateIndex) at the
// table under the roof. The customer eats it (eat mode) or is served it; nine taps on the
// plate end the turn, and Next leads to the final popup. The scene leaves the host banner's
// AdManage and the sound as the scenes before left them, shows no house banner and has no
// back key.

#include "carts/frame/ServeFinale.h"

class FunnelCake_Level5 : public carts::ServeFinale {
  CART_SCENE(FunnelCake_Level5)

 protected:
  void addDish() override;
};
