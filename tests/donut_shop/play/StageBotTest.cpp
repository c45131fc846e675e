// The bot's taps land where it says: each kitchen target it names, tapped at the middle of its
// box, does that target's work, at two screen sizes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Globals.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "tests/donut_shop/play/PlayTestSupport.h"
#include "tests/donut_shop/play/StageBot.h"

using namespace platform;
using namespace play_test;

namespace {

class PlayAreaStageBot : public PlayFixture, public ::testing::WithParamInterface<Size> {};

TEST_P(PlayAreaStageBot, ATapLandsOnTheTargetItNames) {
  // 31-2 with every upgrade: the three bowls and the sprinkle box in the kitchen, and food may
  // be thrown away.
  startStage(PlayRun{.stage = {31, 2}, .visible = GetParam(), .store = highestKitchen()});
  letTheStartNotesClose();
  h().frames(1);  // the stage starts: the kitchen takes touches
  play_bot::StageTrace trace;
  play_bot::StageBot bot(h(), &trace);
  auto plate1 = [this] { return probe().plateView(1); };
  const struct {
    const char* target;
    double then;  // seconds to let pass after the tap
    std::function<bool()> done;
  } steps[] = {
      {"tray", 3.5, [&] { return probe().slotView(1).state == SlotState::Cooked; }},
      {"slot 1", 0.3, [&] { return plate1().kind == "S_D"; }},
      {"bowl 2", 0.3, [&] { return plate1().kind == "ST_D"; }},
      {"sprinkle box", 0.3, [&] { return plate1().kind == "SP_ST_D"; }},
      {"dustbin", 0.6, [&] { return plate1().binButton; }},
      {"bin button 1", 0.3, [&] { return !plate1().full; }},
      {"pause", 0.5, [&] { return play_bot::StageBot::popupCode() == kPausePopup; }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.target);
    ASSERT_TRUE(bot.tap(step.target));
    h().wait(step.then);
    EXPECT_TRUE(step.done()) << trace.text();
  }
  EXPECT_EQ(trace.matching(" tap ").size(), std::size(steps));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayAreaStageBot, ::testing::Values(Size{1024, 768}, Size{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

// ---- the tutorials -----------------------------------------------------------------------------

struct TutorialCase {
  const char* name;
  StageId stage;
  const char* doneKey;
};

class PlayAreaStageBotTutorials : public PlayFixture, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(PlayAreaStageBotTutorials, ArePlayedThroughToTheEndOfTheStageInTheFirstRunKitchen) {
  const TutorialCase& c = GetParam();
  startStage(PlayRun{.stage = c.stage, .hintDone = c.stage.level != 1, .creamHintDone = c.stage.level != 6});
  play_bot::StageTrace trace;
  play_bot::StageBot bot(h(), &trace);
  const play_bot::StageResult result = bot.play(600);
  EXPECT_EQ(result.popup, kStageDonePopup) << trace.text();
  EXPECT_TRUE(h().settings().getBool(c.doneKey)) << "the tutorial was played to its end";
  EXPECT_EQ(trace.matching("setting " + std::string(c.doneKey) + " bool true").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stages, PlayAreaStageBotTutorials,
                         ::testing::Values(TutorialCase{"FirstTutorial", {1, 1}, "isHintDone"},
                                           TutorialCase{"CreamTutorial", {6, 1}, "isCreamHintDone"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
