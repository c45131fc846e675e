#pragma once
// A won stage waiting for the map to bank it, kept in the store so that it survives the app
// being killed and every way back to the map. The play area records it when the stage is won
// (in the transaction of the stage's progress), follows it with the coins that land or are
// doubled afterwards, and the map banks it and clears it in one transaction.
//
//   donut_shop::CounterBatch batch;
//   donut_shop::recordWonStage(batch, {LevelNumber, SubLevelNumber, TotalLocalCoin});
//   batch.commit();
//   ...
//   const donut_shop::WonStage won = donut_shop::wonStageRecord();   // level 0: none

#include "donut_shop/progression/ShopState.h"

namespace donut_shop {

struct WonStage {
  int level = 0;  // 0: no stage waits
  int stage = 0;
  int coins = 0;
  bool exists() const { return level != 0; }
};

// The stage that waits to be banked, if any.
WonStage wonStageRecord();

// The record of a won stage, written with the batch.
void recordWonStage(CounterBatch& batch, const WonStage& won);
// The recorded stage's coins as they are now (nothing when no stage waits).
void recordWonStageCoins(CounterBatch& batch, int coins);
// The record cleared (the store keeps the keys: a level of 0 is none).
void clearWonStage(CounterBatch& batch);

}  // namespace donut_shop
