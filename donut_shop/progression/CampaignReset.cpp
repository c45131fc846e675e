#include "donut_shop/progression/CampaignReset.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/FirstRunDefaults.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/ShopState.h"

namespace donut_shop {

namespace {

using platform::SettingValue;
using platform::SettingWrite;

// The installation's keys, which the reset leaves as they are.
constexpr std::array<std::string_view, 3> kInstallation = {SettingKeys::getPosterTurnIndex.name,
                                                           SettingKeys::isSound.name, SettingKeys::isFirstTime.name};
// Written first, before the upgrade marks.
constexpr std::array<std::string_view, 3> kFirst = {SettingKeys::isHintDone.name, SettingKeys::isCreamHintDone.name,
                                                    SettingKeys::WhichLevel.name};

bool isOneOf(const std::string& key, std::span<const std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

std::vector<SettingWrite> campaignResetWrites() {
  const std::vector<SettingWrite> defaults = firstRunDefaultWrites();
  std::vector<SettingWrite> writes;
  for (std::string_view key : kFirst)
    for (const SettingWrite& write : defaults)
      if (write.key == key) writes.push_back(write);
  for (const SettingWrite& write : defaults)
    if (!isOneOf(write.key, kInstallation) && !isOneOf(write.key, kFirst)) writes.push_back(write);
  // The shop's own keys beside the defaults, missing until first written, so cleared means
  // as a fresh install reads them: the companions of the stamps and the spin's date.
  writes.push_back({std::string(SettingKeys::StoreTimeForLife.name), SettingValue::string("")});
  writes.push_back({std::string(SettingKeys::StoreTimeForVideoAd.name), SettingValue::string("")});
  writes.push_back({std::string(SettingKeys::StoreFullDate.name), SettingValue::integer(0)});
  // A won stage still to bank belongs to the campaign reset: level 0 is none.
  for (const SettingKey& key : {SettingKeys::WonStageLevel, SettingKeys::WonStageNumber, SettingKeys::WonStageCoins})
    writes.push_back({std::string(key.name), SettingValue::integer(0)});
  return writes;
}

bool resetTheCampaign() {
  const std::vector<SettingWrite> writes = campaignResetWrites();
  const bool written = platform::settings().writeBatch(writes);
  for (const Counter& counter : {diamonds(), coins(), lives(), openLevel()}) *counter.mirror = readCounter(counter);
  return written;
}

}  // namespace donut_shop
