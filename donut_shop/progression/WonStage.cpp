/*
 * Keeps one won stage as three integer settings, read straight from the store but changed only
 * through the caller's batch, which the caller must commit.
 */
#include "donut_shop/progression/WonStage.h"

#include <string>

#include "app/SettingsKeys.h"
#include "platform/store/SettingsStore.h"

using platform::SettingValue;

namespace donut_shop {

namespace {

platform::SettingWrite intWrite(const SettingKey& key, int value) {
  return {std::string(key.name), SettingValue::integer(value)};
}

}  // namespace

WonStage wonStageRecord() {
  const platform::SettingsStore& store = platform::settings();
  return {store.getInt(SettingKeys::WonStageLevel), store.getInt(SettingKeys::WonStageNumber),
          store.getInt(SettingKeys::WonStageCoins)};
}

// All three keys go into one batch, so a new level is not paired with an earlier stage's coins.
void recordWonStage(CounterBatch& batch, const WonStage& won) {
  batch.write(intWrite(SettingKeys::WonStageLevel, won.level))
      .write(intWrite(SettingKeys::WonStageNumber, won.stage))
      .write(intWrite(SettingKeys::WonStageCoins, won.coins));
}

// The check asks the settings store, not the batch passed in.
void recordWonStageCoins(CounterBatch& batch, int coins) {
  if (wonStageRecord().exists()) batch.write(intWrite(SettingKeys::WonStageCoins, coins));
}

// Writes the defaults 0, 0, 0 over the record, so exists() turns false.
void clearWonStage(CounterBatch& batch) { recordWonStage(batch, WonStage{}); }

}  // namespace donut_shop
