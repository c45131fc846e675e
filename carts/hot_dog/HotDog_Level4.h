#pragma once
// HotDog_Level4: the hot dog cart's grilled sausages. Three raw sausages go one by one from
// the raw plate onto the grill, where each browns through three pictures at 2 s a picture
// and sizzles; once all three are grilled they go, in the same order, onto the serving plate.
// The last one ticks the sausages' row of the notes board and stops the grill's steam; Next
// leads to the bun cutting (ScreenManager::onHotDog_Level5). The play is the cart's stove
// play (carts/hot_dog/StovePlay.h) with the grill's values.

#include "carts/hot_dog/StovePlay.h"

class HotDog_Level4 : public hotdog::StovePlay {
  CART_SCENE(HotDog_Level4)

 protected:
  // The frame's menu, with ribbons falling from the more-games button.
  void addMenuItem() override;
};
