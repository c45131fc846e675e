// Stage 1-1 served in full by taps, in the first-run kitchen with the tutorials done: every
// customer's coins land on the header 0.9 s after its order is complete, the done popup opens
// a second after the last ones, and its continue leads to the map, which banks the coins and
// the stage's diamonds and offers stage 1-2.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

class PlayAreaServedStage : public PlayFixture {
 protected:
  // What a player taps now to serve everyone, in the order a player thinks of it: a juice or
  // a plate someone waits for, a cooked donut onto a free plate, a burnt one away, a new donut
  // while more are wanted than are made. Null: nothing to do.
  const Node* nextTap() const {
    const PlayAreaProbe p = probe();
    auto wanted = [&](const std::string& kind) {
      for (int k = 1; k <= p.customerTotal(); ++k) {
        const CustomerView c = p.customerView(k);
        if (c.servable && std::ranges::count(c.unserved, kind) > 0) return true;
      }
      return false;
    };
    for (int j = 1; j <= p.glassCount(); ++j)
      if (p.glassView(j).full && !p.glassView(j).glass.runningActions && wanted("Juice")) return p.juiceGlass()[j];
    int freePlate = 0, madeDonuts = 0;
    for (int q = 1; q <= p.plateCount(); ++q) {
      const PlateView plate = p.plateView(q);
      if (!plate.full && !freePlate) freePlate = q;
      if (plate.full) ++madeDonuts;
      if (plate.full && !plate.busy && wanted(plate.kind)) return p.plateDonut()[q];
    }
    int freeSlot = 0;
    for (int k = 1; k <= p.slotCount(); ++k) {
      const SlotState state = p.slotView(k).state;
      if (state == SlotState::Cooked && freePlate) return p.fryerDonut()[k];
      if (state == SlotState::Burnt) return p.fryerDonut()[k];
      if (state == SlotState::Empty && !freeSlot) freeSlot = k;
      if (state == SlotState::Frying || state == SlotState::Cooked) ++madeDonuts;
    }
    // Donuts still wanted by the customers who wait or are still to come.
    int stillWanted = 0;
    for (int k = 1; k <= CustomerCount[LevelNumber]; ++k) {
      const CustomerView c = p.customerView(k);
      if (c.completed || (c.sentAs != 0 && !c.servable && c.boardUp)) continue;
      stillWanted += int(std::ranges::count(c.unserved, std::string("S_D")));
    }
    if (freeSlot && madeDonuts < stillWanted) return p.donutBase();
    return nullptr;
  }
};

TEST_F(PlayAreaServedStage, ServedInFullEndsInTheDonePopupAndTheMapBanksItAndOffersTheNextStage) {
  startStage(PlayRun{.stage = {1, 1}});
  letTheStartNotesClose();
  KitchenHands hands(h());
  const int customers = CustomerCount[1];
  ASSERT_EQ(customers, 6);

  // Played frame by frame: each order's completion, and each time the coins land.
  long frame = 0;
  std::vector<long> completed(std::size_t(customers) + 1, -1);
  std::vector<long> landings;
  int coins = 0;
  long lastTap = -100;
  while (frame < 200 * 60 && !popup()) {
    if (frame - lastTap >= 6) {
      if (const Node* target = nextTap()) {
        hands.tapOn(target);
        frame += 2;
        lastTap = frame;
      }
    }
    h().frames(1);
    ++frame;
    for (int k = 1; k <= customers; ++k)
      if (completed[std::size_t(k)] < 0 && probe().customerView(k).completed) completed[std::size_t(k)] = frame;
    if (TotalLocalCoin != coins) {
      coins = TotalLocalCoin;
      landings.push_back(frame);
      EXPECT_EQ(probe().achievedLabel()->getString(), std::to_string(coins)) << "the header shows the coins as they land";
      EXPECT_EQ(probe().targetPercent(), coins * 100 / 40);
    }
  }
  ASSERT_NE(popup(), nullptr) << "the stage never ended";
  EXPECT_EQ(popup()->builtCode(), kStageDonePopup);
  EXPECT_EQ(AlertNo, kStageDonePopup);
  EXPECT_TRUE(isLevelDone);

  std::vector<long> dueLandings;
  for (int k = 1; k <= customers; ++k) {
    EXPECT_GE(completed[std::size_t(k)], 0) << "customer " << k << " was served in full";
    dueLandings.push_back(completed[std::size_t(k)] + 54);  // 0.9 s
  }
  std::ranges::sort(dueLandings);
  ASSERT_EQ(landings.size(), dueLandings.size());
  for (std::size_t i = 0; i < landings.size(); ++i) EXPECT_NEAR(landings[i], dueLandings[i], 1) << "landing " << i;
  EXPECT_NEAR(frame - landings.back(), 60, 1) << "the done popup a second after the last coins";
  // D+J J J D+D J D at 6 a donut and 8 a juice.
  EXPECT_EQ(TotalLocalCoin, 4 * 6 + 4 * 8);
  EXPECT_EQ(h().settings().getInt("TaskCount11"), 6);
  EXPECT_EQ(h().settings().getInt("TaskCount13"), 8);

  // Continue: the map banks the coins and the two diamonds of a first stage, and offers 1-2.
  h().wait(0.65);
  tapNode(popup()->continueButton());
  h().wait(3);
  ASSERT_EQ(h().sceneName(), "DonutSelection");
  EXPECT_EQ(h().settings().getInt("TotalCoin"), 56);
  EXPECT_EQ(h().settings().getInt("TotalDiamond"), 52);
  EXPECT_EQ(h().settings().getInt("LevelValue1"), 2);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kStageStartPopup);
  EXPECT_EQ(LevelNumber, 1);
  EXPECT_EQ(SubLevelNumber, 2);
}

}  // namespace
