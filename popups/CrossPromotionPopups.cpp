// The web poster and the more-games list in the build: the home and cart selection screens
// create them through app/CrossPromotion.h.

#include "app/CrossPromotion.h"
#include "popups/RingAlert.h"
#include "popups/RingAlert_MoreGame.h"

void registerCrossPromotionPopups() {
  setWebPosterFactory([] { return static_cast<platform::Layer*>(RingAlert::create()); });
  setMoreGamesListFactory([] { return static_cast<platform::Layer*>(RingAlert_MoreGame::create()); });
}
