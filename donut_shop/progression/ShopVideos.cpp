/*
 * Tells rewarded videos apart by combining three global flags, which hold what was asked for, with
 * one stored key, which says only that some video finished. askForVideo raises the flags, and
 * isVideoDue then checks the key, the flags and the popup on screen. A caller that finds its
 * reward due hands its batch to grantVideo, which clears the flags and queues the key's reset.
 */
#include "donut_shop/progression/ShopVideos.h"

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopPopupCodes.h"

using platform::settings;

namespace donut_shop {

namespace {

bool finishedVideoWaits() { return settings().getBool(SettingKeys::V4VC_VideoAdd); }

// The popup that asks for the purpose.
bool asksFor(int code, VideoPurpose purpose) {
  switch (purpose) {
    case VideoPurpose::Life: return code == kNoLivesPopup;
    case VideoPurpose::Diamonds: return code == kDiamondVideoPopup;
    case VideoPurpose::CoinDoubling: return code == kStageDonePopup;
    case VideoPurpose::Continue: return code == kMoreCustomersPopup || code == kMoreTimePopup;
  }
  return false;
}

}  // namespace

// Diamonds and Continue share one flag pattern, so both get the same answer here; only the popup
// code checked in isVideoDue separates them.
bool isVideoPending(VideoPurpose purpose) {
  switch (purpose) {
    case VideoPurpose::Life: return isVideoForLife;
    case VideoPurpose::Diamonds:
    case VideoPurpose::Continue: return isVideoForDiamond && !isCoinDoubleAd;
    case VideoPurpose::CoinDoubling: return isVideoForDiamond && isCoinDoubleAd;
  }
  return false;
}

bool askForVideo(VideoPurpose purpose) {
  if (finishedVideoWaits()) {
    if (isVideoPending(purpose)) return false;  // its own video has finished: it waits to be paid
    settings().setBool(SettingKeys::V4VC_VideoAdd, false);  // left by another video
  }
  switch (purpose) {
    case VideoPurpose::Life: isVideoForLife = true; break;
    // Falls through because coin doubling needs both flags: with isCoinDoubleAd alone,
    // isVideoPending would answer false.
    case VideoPurpose::CoinDoubling: isCoinDoubleAd = true; [[fallthrough]];
    case VideoPurpose::Diamonds:
    case VideoPurpose::Continue: isVideoForDiamond = true; break;
  }
  AdmobHelper::loadAdcolony_Reward();
  return true;
}

bool isVideoDue(VideoPurpose purpose, const platform::Node* screen) {
  if (!finishedVideoWaits() || !isVideoPending(purpose) || !screen) return false;
  // The cast gives null both when no child has the tag and when that child is not an AllAlert;
  // either way nothing is due.
  const auto* popup = dynamic_cast<const AllAlert*>(screen->getChildByTag(kShopPopupTag));
  return popup && asksFor(popup->builtCode(), purpose);
}

// The flags drop at once, but the key changes only when the caller commits the batch.
void grantVideo(CounterBatch& batch) {
  dropVideoPurposes();
  batch.write({std::string(SettingKeys::V4VC_VideoAdd.name), platform::SettingValue::boolean(false)});
}

void dropVideoPurposes() {
  isVideoForLife = false;
  isVideoForDiamond = false;
  isCoinDoubleAd = false;
}

}  // namespace donut_shop
