// The play area's header: the strip at the top that shows the stage's target with the value
// reached and a bar, what is left (customers, or seconds in a timed stage) and the stage's
// rules as icons; and the mark a broken rule leaves for the failed popup.

#include <algorithm>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaLayout.h"
#include "platform/draw/Label.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using namespace donut_shop::play;
using donut_shop::levels::Condition;

namespace {

// The header's icon of a rule.
const char* ruleIcon(Condition rule) {
  switch (rule) {
    case Condition::Dustbin: return "header_condition_1.png";
    case Condition::Burn: return "header_condition_2.png";
    case Condition::Angry: return "header_condition_3.png";
    case Condition::Timer: break;
  }
  return "";
}

Label* whiteLabel(Node* panel, const std::string& text, Vec2 at) {
  Label* label = Label::createWithTTF(text, kFont, kHeaderFontSize);
  label->setTextColor(Color4B{255, 255, 255, 255});
  label->setPosition(at);
  panel->addChild(label);
  return label;
}

// The offset of a text of `characters` characters; one of five or more stands as one of four.
int digitOffset(const std::array<int, 5>& offsets, int characters) { return offsets[std::clamp(characters, 1, 4)]; }

}  // namespace

void PlayArea::addHeaderSprites() {
  pauseButton = addToLayer("BT_pause.png", kPauseButtonAt, Fit::Min, 0);
  headerBoard = addToLayer(isTimer ? "header_board1.png" : "header_board2.png", kHeaderBoardAt, Fit::Min, kHeaderBoardZ);
  // Its number is the number of rule icons + 1: a timed stage's time limit has no icon.
  const int panelNumber = isTimer && ConditionNo >= 1 ? ConditionNo : ConditionNo + 1;
  const std::string panel = numberedName("header_%d.png", panelNumber);
  headerPanel = addToLayer(panel, kHeaderPanelParked, Fit::Min, kHeaderPanelZ);
  headerPanel->setName(panel);
  SetHeader();
}

void PlayArea::SetHeader() {
  // 1. The target bar, filling from the left.
  targetBar = ProgressBar::create("header_progress_bar.png");
  targetBar->setType(ProgressBar::Type::Bar);
  targetBar->setBarChangeRate(Vec2(1, 0));
  targetBar->setMidpoint(Vec2(0, 1));
  targetBar->setPosition(kTargetBarAt);
  targetBar->setPercentage(0);
  headerPanel->addChild(targetBar);

  // 2. and 3. The rule icons the header shows; the panel and the board's rest by the panel.
  conditionIconCount = std::max(0, ConditionNo - (isTimer ? 1 : 0));
  for (const HeaderPlacement& place : kHeaderPlacements) {
    if (headerPanel->getName() != place.panel) continue;
    headerPanel->setPosition(place.at.x * sx, place.at.y * sy);
    headerBoardPos = Vec2(place.boardX * minScale + place.at.x * (sx - minScale), kHeaderBoardRestY * sy);
  }
  headerBoard->setPosition(headerBoardPos);

  // 4. The rules' icons in the stage's order.
  const std::span<const Condition> rules = donut_shop::levels::stageRules(LevelNumber, SubLevelNumber);
  if (conditionIconCount == 1 && rules.size() >= 1) {
    conditionIcon1 = addPicture(headerPanel, ruleIcon(rules[0]), kOneRuleIconAt);
  } else if (conditionIconCount == 2 && rules.size() >= 2) {
    conditionIcon1 = Sprite::create(ruleIcon(rules[0]));
    conditionIcon1->setPosition(kTwoRuleIconsAt[0]);
    conditionIcon2 = Sprite::create(ruleIcon(rules[1]));
    conditionIcon2->setPosition(kTwoRuleIconsAt[1]);
    headerPanel->addChild(conditionIcon1);
    headerPanel->addChild(conditionIcon2);
  }

  // 5. to 7. What is left: customers, or the clock; the target's kind.
  customerCountIcon = addPicture(headerPanel, "header_customer.png", kLeftIconAt);
  customerCountIcon->setVisible(!isTimer);
  clockIcon = addPicture(headerPanel, "header_clock.png", kLeftIconAt);
  clockIcon->setVisible(isTimer);
  targetIcon = addPicture(headerPanel, numberedName("header_target_%d.png", targetKind), kTargetIconAt);

  // 8. to 13. The labels: what is left, and the value reached against the target about "/".
  headerLeftLabel = whiteLabel(headerPanel, std::to_string(timeLeft), kLeftLabelAt);
  slashLabel = whiteLabel(headerPanel, "/", kSlashLabelAt);
  std::copy(std::begin(kAchievedLabelOffsets), std::end(kAchievedLabelOffsets), achievedLabelOffset.begin());
  achievedLabel =
      whiteLabel(headerPanel, "0", Vec2(slashLabel->getPositionX() - achievedLabelOffset[1], kSlashLabelAt.y));
  std::copy(std::begin(kTargetLabelOffsets), std::end(kTargetLabelOffsets), targetLabelOffset.begin());
  const std::string target = std::to_string(stageTarget);
  targetLabel = whiteLabel(headerPanel, target,
                           Vec2(slashLabel->getPositionX() + digitOffset(targetLabelOffset, int(target.size())),
                                kSlashLabelAt.y));
}

// ---- rule conditions -------------------------------------------------------------------------

bool& PlayArea::ruleBroken(Condition rule) {
  switch (rule) {
    case Condition::Dustbin: return wasteRuleBroken;
    case Condition::Burn: return burnRuleBroken;
    case Condition::Angry:
    case Condition::Timer: break;
  }
  return angryRuleBroken;
}

void PlayArea::SetFailCondition() {
  const int level = LevelNumber, stage = SubLevelNumber;
  const std::span<const Condition> rules = donut_shop::levels::stageRules(level, stage);
  auto mark = [&](Condition rule) {
    const int condition = donut_shop::levels::conditionNumber(level, stage, rule);
    if (condition == 1) isCondition1Fail = true;
    if (condition == 2) isCondition2Fail = true;
  };
  if (rules.size() == 1) {
    // The stage's one rule, marked whatever flag was set; in 10-1 no one watches it.
    if (donut_shop::levels::watchesRule(level, stage, rules[0])) mark(rules[0]);
    return;
  }
  // Two rules: the first whose flag is set is marked, and its flag taken.
  for (Condition rule : rules) {
    bool& broken = ruleBroken(rule);
    if (!broken) continue;
    broken = false;
    mark(rule);
    return;
  }
}
