// Every stage of the shop played by the bot at the highest upgrades, entered as a player
// enters it (the level's node on the map, scrolled into view, and Play on the start popup):
// each ends in a done, failed or continue popup within 600 simulated seconds, and two runs
// with one seed write the same traces.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "donut_shop/progression/ShopPopupCodes.h"
#include "tests/donut_shop/play/StageSweep.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

namespace {

// The sweep in four bands of ten levels, so that the test runner can run them side by side.
struct Band {
  int firstLevel, lastLevel;
};

class PlayAreaStageSweep : public shop_test::ShopFixture, public ::testing::WithParamInterface<Band> {};

TEST_P(PlayAreaStageSweep, EveryStageEndsTheSameWayEveryTime) {
  const Band band = GetParam();
  std::vector<play_bot::SweepStage> stages = play_bot::allSweepStages();
  std::erase_if(stages, [&](play_bot::SweepStage s) { return s.level < band.firstLevel || s.level > band.lastLevel; });
#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizers: the second stage of the band's first and sixth levels.
  std::erase_if(stages, [&](play_bot::SweepStage s) { return (s.level - band.firstLevel) % 5 != 0 || s.stage != 2; });
#endif
  int won = 0, failed = 0, offers = 0;
  for (const play_bot::SweepStage stage : stages) {
    const std::string name = std::to_string(stage.level) + "-" + std::to_string(stage.stage);
    play_bot::StageTrace first, second;
    const play_bot::SweepOutcome out = play_bot::sweepStage(stage, {}, &first);
    ASSERT_EQ(out.entered, "") << name;
    ASSERT_TRUE(out.result.ended()) << name << " did not end:\n" << first.text();
    EXPECT_LE(out.result.seconds(), 600) << name;
    (out.result.popup == kStageDonePopup ? won : out.result.popup == kStageFailedPopup ? failed : offers) += 1;
    std::printf("%s popup %d after %.1f s, %d taps\n", name.c_str(), out.result.popup, out.result.seconds(),
                out.result.taps);
    play_bot::sweepStage(stage, {}, &second);
    EXPECT_EQ(first.lines(), second.lines()) << name << ": one seed, one play";
  }
  std::printf("won %d, failed %d, offers %d\n", won, failed, offers);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayAreaStageSweep,
                         ::testing::Values(Band{1, 10}, Band{11, 20}, Band{21, 30}, Band{31, 40}),
                         [](const auto& info) {
                           return std::to_string(info.param.firstLevel) + "To" + std::to_string(info.param.lastLevel);
                         });

}  // namespace
