// The play area's header by stage (its panel, what is left, the target, the rule icons) at
// both screen shapes, and the marks a broken rule leaves for the failed popup.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Globals.h"
#include "tests/donut_shop/play/PlayAreaHand.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;
using donut_shop::levels::Condition;

namespace {

// One rule icon as the header should show it. The icon is a child of the panel, so `at` is in the
// panel's own coordinates and does not move with `panelAt`.
struct RuleIcon {
  const char* picture;
  Vec2 at;
};

// One stage and the header expected right after it starts. In the table the panel picture goes
// with the number of rules: `header_1.png` for none, `header_2.png` for one, `header_3.png` for
// two.
struct HeaderCase {
  StageId stage;
  const char* panel;
  Vec2 panelAt;  // design
  bool clock;    // the clock and the seconds, else the customers' icon and their count
  const char* left;
  const char* target;
  // Measured from x 324, and wider for longer numbers so the text clears the slash: 17 for one
  // digit, 25 for two, 34 for three, 43 for four. A new row needs the offset that fits its
  // target's length.
  float targetOffset;  // right of "/"
  const char* targetIcon;
  // In icon order: the first entry is checked against `conditionIcon1`, the second against
  // `conditionIcon2`. The test looks at two icons, so a third entry would fail the count without
  // being compared itself.
  std::vector<RuleIcon> rules;
};

// gtest prints a failing parameter through this; without it the report would show the struct's raw
// bytes.
std::ostream& operator<<(std::ostream& out, const HeaderCase& c) { return out << c.stage; }

class StageHeader : public PlayFixture, public ::testing::WithParamInterface<HeaderCase> {};

// Everything is read straight after the start, before anything is earned, which is why the
// achieved count is "0" and the bar stands at 0 in every row.
TEST_P(StageHeader, ShowsTheStagesTargetWhatIsLeftAndItsRules) {
  const HeaderCase& c = GetParam();
  startStage(c.stage);
  const PlayAreaProbe p = probe();
  const SpriteView panel = PlayAreaProbe::look(p.headerPanel());
  EXPECT_EQ(panel.picture, c.panel);
  EXPECT_EQ(panel.name, c.panel);
  EXPECT_EQ(panel.position, c.panelAt);
  EXPECT_EQ(panel.localZ, 40);
  EXPECT_EQ(PlayAreaProbe::look(p.headerBoard()).picture, c.clock ? "header_board1.png" : "header_board2.png");

  // The two icons exclude each other: a timed stage hides the customers' icon, a counted one hides
  // the clock.
  EXPECT_EQ(p.clockIcon()->isVisible(), c.clock);
  EXPECT_EQ(p.customerCountIcon()->isVisible(), !c.clock);
  EXPECT_EQ(p.headerLeftLabel()->getString(), c.left);
  EXPECT_EQ(p.achievedLabel()->getString(), "0");
  EXPECT_EQ(p.achievedLabel()->getPosition(), Vec2(324 - 15, 44));
  EXPECT_EQ(p.slashLabel()->getString(), "/");
  EXPECT_EQ(p.targetLabel()->getString(), c.target);
  EXPECT_EQ(p.targetLabel()->getPosition(), Vec2(324 + c.targetOffset, 44));
  EXPECT_EQ(PlayAreaProbe::look(p.targetIcon()).picture, c.targetIcon);
  EXPECT_EQ(p.targetBar()->getPercentage(), 0);
  EXPECT_EQ(p.targetBar()->getParent(), p.headerPanel());

  EXPECT_EQ(p.conditionIconCount(), int(c.rules.size()));
  const Sprite* icons[] = {p.conditionIcon1(), p.conditionIcon2()};
  // Runs over both icon places, not over the rules, so that a place without a rule is checked too:
  // with one rule, icon 2 must be null.
  for (std::size_t i = 0; i < 2; ++i) {
    if (i >= c.rules.size()) {
      EXPECT_EQ(icons[i], nullptr) << "icon " << i + 1;
      continue;
    }
    // Ends the test here on a null icon, as the lines below dereference it.
    ASSERT_NE(icons[i], nullptr) << "icon " << i + 1;
    EXPECT_EQ(icons[i]->getPictureName(), c.rules[i].picture);
    EXPECT_EQ(icons[i]->getPosition(), c.rules[i].at);
    EXPECT_EQ(icons[i]->getParent(), p.headerPanel());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StageHeader,
    ::testing::Values(
        //         stage    panel           at          clock  left  target  offset icon
        HeaderCase{{1, 1}, "header_1.png", {574, 733}, false, "6",  "40",   25, "header_target_1.png", {}},
        HeaderCase{{1, 3}, "header_1.png", {574, 733}, false, "6",  "6",    17, "header_target_2.png", {}},
        HeaderCase{{2, 2}, "header_1.png", {574, 733}, false, "6",  "4",    17, "header_target_3.png", {}},
        HeaderCase{{7, 3}, "header_1.png", {574, 733}, true,  "45", "130",  34, "header_target_1.png", {}},
        HeaderCase{{10, 1}, "header_2.png", {534, 736}, false, "10", "145", 34, "header_target_1.png",
                   {{"header_condition_3.png", {528, 38}}}},
        HeaderCase{{10, 2}, "header_2.png", {534, 736}, true,  "40", "145", 34, "header_target_1.png",
                   {{"header_condition_2.png", {528, 38}}}},
        HeaderCase{{7, 1}, "header_2.png", {534, 736}, false, "8",  "5",    17, "header_target_3.png",
                   {{"header_condition_1.png", {528, 38}}}},
        HeaderCase{{36, 2}, "header_3.png", {520, 733}, false, "23", "1200", 43, "header_target_1.png",
                   {{"header_condition_3.png", {526, 40}}, {"header_condition_1.png", {584, 41}}}},
        HeaderCase{{38, 2}, "header_3.png", {520, 733}, false, "26", "1000", 43, "header_target_1.png",
                   {{"header_condition_2.png", {526, 40}}, {"header_condition_3.png", {584, 41}}}},
        HeaderCase{{40, 2}, "header_2.png", {534, 736}, true,  "95", "1400", 43, "header_target_1.png",
                   {{"header_condition_2.png", {528, 38}}}}),
    [](const auto& info) {
      // The name holds level and stage alone, so a stage can have one row in this table; a second
      // would give gtest a duplicate test name.
      return "Stage" + std::to_string(info.param.stage.level) + "_" + std::to_string(info.param.stage.stage);
    });

// ---- the board's rest -----------------------------------------------------------------------

struct BoardRestCase {
  StageId stage;
  Size visible;
  // Scaled by the smaller of the two screen ratios, unlike the board's height, which follows the
  // vertical ratio.
  float leftOfThePanel;  // design units, times min
};

class HeaderBoardRest : public PlayFixture, public ::testing::WithParamInterface<BoardRestCase> {};

TEST_P(HeaderBoardRest, KeepsItsDistanceToThePanelOnEveryScreenShape) {
  const BoardRestCase& c = GetParam();
  startStage(PlayRun{.stage = c.stage, .visible = c.visible});
  const PlayAreaProbe p = probe();
  // At 1280x720 the ratios are 1.25 across and 0.9375 down, so `min` is 0.9375: the board rests
  // 238 * 0.9375 = 223.125 left of the panel, at y 750 * 0.9375 = 703.125. At 1024x768 both ratios
  // are 1.
  const float sy = c.visible.height / 768, min = std::min(c.visible.width / 1024, sy);
  EXPECT_NEAR(p.headerBoard()->getPositionX(), p.headerPanel()->getPositionX() - c.leftOfThePanel * min, 1e-3);
  EXPECT_FLOAT_EQ(p.headerBoard()->getPositionY(), 750 * sy);
  // The stored rest position must match where the board really stands, since other tests measure
  // the board's drop against it.
  EXPECT_EQ(p.headerBoard()->getPosition(), p.headerBoardPos());
  // One below the panel's 40, so the board draws behind the panel where they share a parent.
  EXPECT_EQ(p.headerBoard()->getLocalZOrder(), 39);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeaderBoardRest,
                         ::testing::Values(BoardRestCase{{1, 1}, {1024, 768}, 238}, BoardRestCase{{1, 1}, {1280, 720}, 238},
                                           BoardRestCase{{10, 2}, {1280, 720}, 238},
                                           BoardRestCase{{36, 2}, {1280, 720}, 234}),
                         [](const auto& info) {
                           // The width keeps the two rows of stage 1-1 apart. The cast to int
                           // drops the decimal point, which a gtest name may not contain.
                           return "Stage" + std::to_string(info.param.stage.level) + "_" +
                                  std::to_string(info.param.stage.stage) + "_" +
                                  std::to_string(int(info.param.visible.width));
                         });

// ---- rule conditions ------------------------------------------------------------------------

struct MarkCase {
  const char* name;
  StageId stage;
  // Set directly through the hand, so a row can break a rule its stage does not have.
  std::vector<Condition> broken;  // the flags set before the call
  int calls;
  bool condition1, condition2;
  std::vector<Condition> stillBroken;  // the flags the calls leave set
};

class RuleMarks : public PlayFixture, public ::testing::WithParamInterface<MarkCase> {};

// Sets the flags by hand, calls `SetFailCondition` without playing the stage to a loss, then
// compares both the marks and the flags left over. Rows that expect false rely on `startStage`
// leaving both condition globals false.
TEST_P(RuleMarks, MarkTheBrokenRulesCondition) {
  const MarkCase& c = GetParam();
  startStage(c.stage);
  PlayAreaHand hand(area());
  for (Condition rule : c.broken) hand.breakRule(rule);
  // The number of calls matters with two rules. In 38-2 with Burn and Angry set, the first call
  // marks condition 1 and clears Burn; the second finds Angry, marks condition 2 and clears it.
  for (int i = 0; i < c.calls; ++i) area()->SetFailCondition();
  EXPECT_EQ(isCondition1Fail, c.condition1);
  EXPECT_EQ(isCondition2Fail, c.condition2);
  const PlayAreaProbe p = probe();
  // All three flags are compared, so one missing from `stillBroken` must be clear, not merely
  // unmentioned.
  auto still = [&](Condition rule) { return std::ranges::count(c.stillBroken, rule) > 0; };
  EXPECT_EQ(p.wasteRuleBroken(), still(Condition::Dustbin));
  EXPECT_EQ(p.burnRuleBroken(), still(Condition::Burn));
  EXPECT_EQ(p.angryRuleBroken(), still(Condition::Angry));
}

using enum Condition;
// In 36-2 and 38-2 the condition number follows the icon order of the header table: 36-2 shows the
// angry icon first, so Angry marks 1 and Dustbin marks 2. That does not carry over to timed
// stages: 10-2 has a single icon, yet Burn marks condition 2. In 10-1 the angry icon is shown but
// the flag marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Stages, RuleMarks,
    ::testing::Values(
        // One rule: its condition, whatever flag is set; the flags stay.
        MarkCase{"WasteIn7_1", {7, 1}, {Dustbin}, 1, true, false, {Dustbin}},
        MarkCase{"BurnAfterTheTimeIn10_2", {10, 2}, {Burn}, 1, false, true, {Burn}},
        MarkCase{"AngryAfterTheTimeIn37_1", {37, 1}, {Angry}, 1, false, true, {Angry}},
        MarkCase{"AngryShownButNotWatchedIn10_1", {10, 1}, {Angry}, 1, false, false, {Angry}},
        MarkCase{"NoRuleIn1_1", {1, 1}, {Dustbin}, 1, false, false, {Dustbin}},
        // Two rules: the first whose flag is set, one a call, its flag taken.
        MarkCase{"AngryFirstIn36_2", {36, 2}, {Angry}, 1, true, false, {}},
        MarkCase{"WasteSecondIn36_2", {36, 2}, {Dustbin}, 1, false, true, {}},
        MarkCase{"BurnSecondIn36_3", {36, 3}, {Burn}, 1, false, true, {}},
        MarkCase{"BothOneCallIn38_2", {38, 2}, {Burn, Angry}, 1, true, false, {Angry}},
        MarkCase{"BothTwoCallsIn38_2", {38, 2}, {Burn, Angry}, 2, true, true, {}},
        MarkCase{"NeitherIn38_2", {38, 2}, {Dustbin}, 1, false, false, {Dustbin}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
