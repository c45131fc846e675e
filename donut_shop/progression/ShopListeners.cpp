/*
 * Sets AdManage before creating the banner layer, so it stays set when creation fails.
 */
#include "donut_shop/progression/ShopListeners.h"

#include "app/Globals.h"
#include "popups/MyAds.h"

namespace donut_shop {

void addBannerLayer(platform::Node* parent) {
  AdManage = true;
  if (MyAds* banner = MyAds::create()) parent->addChild(banner, MyAds::kZOrder, MyAds::kTag);
}

}  // namespace donut_shop
