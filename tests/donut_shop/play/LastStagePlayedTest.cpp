// The campaign's last stage played as a player plays it: 40-3 on the highest kitchen, won by
// the bot's taps; the done popup's continue leads to a map that banks it and opens the
// all-levels-done popup, which opens again at once on the map reached after leaving.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/SceneRunner.h"
#include "platform/store/SettingsStore.h"
#include "tests/donut_shop/play/PlayTestSupport.h"
#include "tests/donut_shop/play/StageBot.h"

using namespace platform;
using namespace play_test;

namespace {

class ShopLastStagePlayed : public PlayFixture {};

TEST_F(ShopLastStagePlayed, TheBotWins40_3AndEveryMapAfterOpensTheAllLevelsDonePopup) {
  std::vector<std::pair<int, int>> finished;
  for (int level = 1; level <= 39; ++level) finished.push_back({level, 4});
  finished.push_back({40, 3});
  PlayRun run{.stage = {40, 3}};
  run.store = shop_test::all({shop_test::progress(40, finished), highestKitchen(),
                              shop_test::setBool("isUpgradeFirstTime", true), shop_test::setInt("TotalCoin", 1000)});
  startStage(run);

  play_bot::StageTrace trace;
  const play_bot::StageResult result = play_bot::StageBot(h(), &trace).play(600);
  ASSERT_EQ(result.popup, kStageDonePopup) << trace.text();
  EXPECT_TRUE(h().settings().getBool("isAllLevelDone"));
  EXPECT_EQ(h().settings().getInt("WhichLevel"), 41);
  const int won = TotalLocalCoin;
  EXPECT_GT(won, 0);

  // Continue: the map banks the stage and, the campaign over, opens code 16 instead of a stage.
  waitForBoard();
  tapNode(popup()->continueButton());
  h().wait(3);
  ASSERT_EQ(h().sceneName(), "DonutSelection");
  EXPECT_EQ(h().settings().getInt("TotalCoin"), 1000 + won);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kAllLevelsDonePopup);
  EXPECT_TRUE(h().settings().getBool("isAllLevelShow"));

  // Out to the cart selection screen by its leave button, and back: 16 again at once.
  waitForBoard();
  tapNode(popup()->leaveButton());
  h().wait(0.3);
  ASSERT_EQ(h().sceneName(), "LevelSelect");
  SceneRunner::instance().replaceScene(DonutSelection::createScene());
  h().frames(1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kAllLevelsDonePopup);
  EXPECT_EQ(h().settings().getInt("TotalCoin"), 1000 + won) << "banked once";
}

}  // namespace
