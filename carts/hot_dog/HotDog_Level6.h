#pragma once
// HotDog_Level6: the hot dog cart's toasted buns. The three buns cut in the bun cutting go one
// by one from the tray onto the stove, where each toasts through five pictures at 1 s a
// picture and then jiggles; once all three are toasted they go, in the same order, onto the
// serving plate. The last one ticks the buns' row (2) of the notes board and stops the
// stove's steam; Next leads to the assembly (ScreenManager::onHotDog_Level7). The play is the
// cart's stove play (carts/hot_dog/StovePlay.h) with the toaster's values.

#include "carts/hot_dog/StovePlay.h"

class HotDog_Level6 : public hotdog::StovePlay {
  CART_SCENE(HotDog_Level6)
};
