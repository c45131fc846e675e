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

using PlayAreaServedStage = PlayFixture;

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
      if (const Node* target = nextServingTap()) {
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
