#pragma once
// The campaign reset of the all-levels-done popup: every key of the donut shop back to its
// first-run value, as one transaction of the store (all or nothing), so that an app killed
// during the reset finds on its next launch either the whole campaign reset or none of it.
//
// The writes are the first-run defaults (app/FirstRunDefaults.h) without the installation's
// keys ("getPosterTurnIndex", "isSound", "isFirstTime"), in their order but for the start:
// "isHintDone", "isCreamHintDone" and "WhichLevel" come before the three upgrade marks; then
// the keys the shop keeps beside them, cleared (the dated life and video stamps, the spin's
// full date, the record of a won stage still to bank). Keys outside the shop (the sound switch, the cart items unlocked by video, the
// posters) are left alone.

#include <vector>

#include "platform/store/SettingsStore.h"

namespace donut_shop {

std::vector<platform::SettingWrite> campaignResetWrites();

// Writes them as one batch, then reads the wallet's mirrors and OpenLevelNumber back. False
// (nothing written) when the store could not commit the batch.
bool resetTheCampaign();

}  // namespace donut_shop
