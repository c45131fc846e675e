// Every stage of the shop played by the bot at the highest upgrades, entered as a player
// enters it (the level's node on the map, scrolled into view, and Play on the start popup):
// each ends in a done, failed or continue popup within 600 simulated seconds, and two runs
// with one seed write the same traces. A tap the bot makes lands on the target it names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/LaunchTables.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "tests/donut_shop/play/PlayTestSupport.h"
#include "tests/donut_shop/play/StageBot.h"

using namespace platform;
using namespace play_test;

namespace {

constexpr double kStageLimit = 600;
constexpr unsigned kSweepSeed = 7;

class PlayAreaStageSweep : public PlayFixture {
 protected:
  // The store a stage of the sweep starts from: every upgrade bought, the tutorials and hints
  // done, five lives, every level open and the level at the stage.
  static shop_test::StorePreparation sweepStore(StageId stage) {
    return shop_test::all({highestKitchen(), [stage](SettingsStore& s) {
                             for (const char* key : {"isHintDone", "isCreamHintDone", "isDeleteHint", "isUpgradeFirstTime"})
                               s.setBool(key, true);
                             s.setInt("TotalLife", 5);
                             s.setInt("WhichLevel", 40);
                             s.setInt("LevelValue" + std::to_string(stage.level), stage.stage);
                           }});
  }

  // The map, its node scrolled into view and tapped, Play: the stage's play area.
  void enter(StageId stage) {
    shop_test::ShopRun run;
    run.store = sweepStore(stage);
    run.seed = kSweepSeed;
    run.globals = [] {
      fillAnimationList();
      fillDonutShopTables();
    };
    resetGlobals();  // each stage from a fresh launch's globals
    startMap(run);
    const Vec2 size = {float(run.visible.width), float(run.visible.height)};
    for (int drags = 0; drags < 40; ++drags) {
      const float x = PlayAreaProbe::look(map()->node(stage.level)).centre().x;
      if (x < 0.8f * size.x) break;
      h().drag({0.75f * size.x, 0.55f * size.y}, {0.35f * size.x, 0.55f * size.y}, 0.2, 20);
    }
    h().wait(0.2);
    tapNode(map()->node(stage.level));
    h().wait(0.7);
    AllAlert* start = popup();
    ASSERT_NE(start, nullptr) << stage;
    ASSERT_EQ(start->builtCode(), kStageStartPopup) << stage;
    tapNode(start->playButton()->isVisible() ? start->playButton() : start->laterPlayButton());
    h().wait(0.3);
    ASSERT_EQ(h().sceneName(), "PlayArea") << stage;
    ASSERT_EQ(LevelNumber, stage.level);
    ASSERT_EQ(SubLevelNumber, stage.stage);
  }

  // One stage entered and played by the bot: its trace and how it ended.
  play_bot::StageResult sweep(StageId stage, play_bot::StageTrace& trace) {
    enter(stage);
    if (HasFatalFailure()) return {};
    play_bot::StageBot bot(h(), &trace);
    return bot.play(kStageLimit + 10);
  }

  static std::vector<StageId> allStages() {
    std::vector<StageId> stages;
    for (int level = 1; level <= 40; ++level)
      for (int stage = 1; stage <= 3; ++stage) stages.push_back({level, stage});
    return stages;
  }
};

TEST_F(PlayAreaStageSweep, EveryStageEndsTheSameWayEveryTime) {
  std::vector<StageId> stages = allStages();
#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizers a stage of every fifth level.
  std::erase_if(stages, [](StageId s) { return (s.level % 5) != 1 || s.stage != 2; });
#endif
  int won = 0, failed = 0, offers = 0;
  for (const StageId stage : stages) {
    SCOPED_TRACE(::testing::PrintToString(stage));
    play_bot::StageTrace first;
    const play_bot::StageResult result = sweep(stage, first);
    ASSERT_TRUE(result.ended()) << stage << " did not end:\n" << first.text();
    EXPECT_LE(result.seconds(), kStageLimit) << stage;
    (result.popup == kStageDonePopup ? won : result.popup == kStageFailedPopup ? failed : offers) += 1;
    std::printf("stage %d-%d popup %d seconds %.1f taps %d\n", stage.level, stage.stage, result.popup, result.seconds(),
                result.taps);
    play_bot::StageTrace second;
    sweep(stage, second);
    EXPECT_EQ(first.lines(), second.lines()) << stage << ": the same seed, the same play";
  }
  std::printf("won %d failed %d offers %d\n", won, failed, offers);
}

}  // namespace
