#pragma once
// What the play area's tests stand on: a fixture that opens the play area of a stage, as the
// start popup's Play opens it, on a store prepared from the first-run defaults, with the
// launch's tables filled; and the probe of the running play area.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "donut_shop/play/PlayArea.h"
#include "platform/core/Geometry.h"
#include "tests/donut_shop/play/PlayAreaProbe.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

namespace play_test {

// A stage, written level-stage.
struct StageId {
  int level = 1;
  int stage = 1;
};
std::ostream& operator<<(std::ostream& out, StageId id);

// A run of the play area.
struct PlayRun {
  StageId stage;
  platform::Size visible{1024, 768};
  shop_test::StorePreparation store{};  // over the first-run defaults
  // Both kitchen tutorials are finished unless the test wants one of them to run.
  bool hintDone = true;
  bool creamHintDone = true;
  std::function<void()> globals{};  // after LevelNumber and SubLevelNumber are set
  std::optional<unsigned> seed{};
};

class PlayFixture : public shop_test::ShopFixture {
 protected:
  // A fresh run whose first scene is the play area of the stage.
  void startStage(const PlayRun& run);
  void startStage(StageId stage) { startStage(PlayRun{.stage = stage}); }

  PlayArea* area() const;
  PlayAreaProbe probe() const { return PlayAreaProbe(area()); }

  // The start notes' time, after which they have closed and the stage has started.
  void letTheStartNotesClose();
};

// The store preparations of a kitchen: every upgrade key at the level (the bowls and the
// sprinkle box too), and the kitchen with every upgrade bought (4 plates, 4 fryer slots,
// everything else at 3).
shop_test::StorePreparation kitchenAt(int level);
shop_test::StorePreparation highestKitchen();

}  // namespace play_test
