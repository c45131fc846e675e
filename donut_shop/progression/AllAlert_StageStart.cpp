// The popups at the start of a stage: the stage start popup (code 1), opened by the map for
// the stage the player is about to play, and the start notes (code 11), opened by the play
// area as it starts.
//
// The start popup names the stage (the frame's title), shows the level's stages already won
// as stars, announces the stage's target and fail conditions with a note bubble on each
// icon, and offers Play (to a new play area), Upgrade (to the upgrade screen) and the frame's
// close button. At shop level 7, until the first kitchen upgrade, a curtain and a note point
// at Upgrade: Play and the close button wait while it shows. Starting a stage spends no life:
// the map opens the popup only with a life left.
//
// The start notes repeat the target and the conditions over the kitchen, growing in one by
// one, and after 3.2 s tell the play area to start (isLevelStart) and leave. On level 6, the
// first time of the campaign ("isDeleteHint"), the board gives way to the dustbin note for
// 3.5 s first. They take no tap.

#include <algorithm>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopLabels.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/StageIcons.h"
#include "donut_shop/progression/UpgradeCatalogue.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"

using namespace platform;

namespace {

// Where the target row of a popup stands, by the stage's number of conditions (0 to 2).
struct TargetRowLayout {
  Vec2 target, count;
  Vec2 conditions[2];
};

constexpr TargetRowLayout kStartPopupRows[3] = {
    {{198, 214}, {281, 214}, {}},
    {{125, 212}, {210, 212}, {{334, 212}}},
    {{88, 212}, {172, 212}, {{293, 212}, {368, 212}}},
};
constexpr TargetRowLayout kStartNotesRows[3] = {
    {{462, 100}, {519, 100}, {}},
    {{379, 100}, {442, 100}, {{647, 100}}},
    {{379, 100}, {442, 100}, {{647, 100}, {747, 100}}},
};
// Made off the board, then moved by the layout.
constexpr Vec2 kStartPopupCountFirst{3400, 450}, kStartNotesCountFirst{3400, 100};
constexpr float kCountFontSize = 40;

constexpr Vec2 kStarFirst{1000, 520};
constexpr Vec2 kStarsAt[3] = {{96, 402}, {231, 402}, {368, 402}};
constexpr Vec2 kUpgradeButtonAt{126, 90}, kPlayButtonAt{339, 90};

// The note bubbles.
constexpr Vec2 kIconNoteAt{36, 104};
constexpr Vec2 kNoteTextAt{104, 70};
constexpr float kNoteTextWidth = 200, kNoteFontSize = 20;
constexpr double kNoteInSeconds = 0.2, kNoteShownSeconds = 2, kNoteOutSeconds = 0.1;
constexpr int kConditionNotesFromLevel = 6;

// The upgrade pointer.
constexpr int kUpgradePointerLevel = donut_shop::kUpgradesFromLevel;
constexpr double kUpgradePointerDelay = 0.5;

// The start notes.
constexpr double kTargetIconGrowsAt = 0.3, kCountGrowsAt = 0.4, kConditionGrowsAt[2] = {0.5, 0.6};
constexpr double kGrowSeconds = 0.2;
constexpr double kStartNotesSeconds = 3.2;
constexpr double kAfterDustbinNoteSeconds = 3.6;
constexpr double kBoardOutSeconds = 0.2, kDustbinNoteInSeconds = 0.3, kDustbinNoteShownSeconds = 3,
                 kDustbinNoteOutSeconds = 0.2;
constexpr int kDustbinNoteLevel = 6;

Action* growIn(double after) { return act::sequence({act::delay(after), act::scaleTo(kGrowSeconds, 1)}); }

}  // namespace

// ---- note bubbles ----------------------------------------------------------------------------

Sprite* AllAlert::addNoteBubble(Node* parent, Vec2 at, const std::string& text) {
  Sprite* bubble = addPicture(parent, "alert_start_note_board.png", at);
  bubble->setName("note");
  bubble->setScale(0);
  Label* label = donut_shop::shopLabel(text, kNoteFontSize, donut_shop::kShopBrown, kNoteTextWidth);
  label->setPosition(kNoteTextAt);
  bubble->addChild(label);
  return bubble;
}

Sprite* AllAlert::noteBubbleOf(const Node* icon) {
  return icon ? dynamic_cast<Sprite*>(icon->getChildByName("note")) : nullptr;
}

void AllAlert::showNoteBubble(Sprite* bubble) {
  if (!bubble || bubble->getNumberOfRunningActions() > 0) return;
  bubble->runAction(act::sequence({act::scaleTo(kNoteInSeconds, 1), act::delay(kNoteShownSeconds),
                                   act::scaleTo(kNoteOutSeconds, 0)}));
}

// ---- the stage start popup -------------------------------------------------------------------

Sprite* AllAlert::star(int k) const { return k >= 1 && k <= 3 ? stars_[k - 1] : nullptr; }

void AllAlert::addStageStart() {
  // 1. The close button stands where the frame put it.
  // 2. The stars: the stages of the level already won.
  for (int k = 0; k < 3; ++k) {
    stars_[k] = addPicture(board_, numberedName("alert_start_star%d.png", k + 1), kStarFirst);
    stars_[k]->setVisible(false);
    stars_[k]->setPosition(kStarsAt[k]);
    stars_[k]->setVisible(k + 1 < SubLevelNumber);
  }
  // 3. The target row.
  SetAllTareget();
  // 4. Upgrade.
  upgradeButton_ = addPicture(board_, "alert_start_button1.png", kUpgradeButtonAt);
  if (donut_shop::readCounter(donut_shop::openLevel()) >= donut_shop::kUpgradesFromLevel)
    upgradeButton_->setPicture("alert_start_button4.png");
  // 5. Play: the first stage's picture or a later stage's.
  playButton_ = addPicture(board_, "alert_start_button3.png", kPlayButtonAt);
  laterPlayButton_ = addPicture(board_, "alert_start_button2.png", kPlayButtonAt);
  playButton_->setVisible(SubLevelNumber == 1);
  laterPlayButton_->setVisible(SubLevelNumber != 1);
  // 6. The upgrade pointer at level 7 until the first upgrade, while the guide's step can be
  // done on the upgrade screen (otherwise the player could neither buy nor play). The curtain
  // is up at once (Play and the close button wait from now) but shows, as a whole, only after
  // 0.5 s.
  if (!platform::settings().getBool(SettingKeys::isUpgradeFirstTime) &&
      donut_shop::readCounter(donut_shop::openLevel()) >= donut_shop::kUpgradesFromLevel &&
      LevelNumber == kUpgradePointerLevel && donut_shop::guideStepAt(LevelNumber) != donut_shop::GuideStep::None) {
    curtain_->setCascadeOpacityEnabled(true);
    curtain_->setOpacity(0);
    curtain_->setVisible(true);
    curtain_->runAction(act::sequence({act::delay(kUpgradePointerDelay), act::call([this] { curtain_->setOpacity(255); })}));
    upgradeNote_->runAction(act::sequence({act::delay(kUpgradePointerDelay), act::show()}));
  }
}

void AllAlert::SetAllTareget() {
  countLabel_ = donut_shop::shopLabel(numberedName("%d", donut_shop::levels::stageTarget(LevelNumber, SubLevelNumber)),
                                      kCountFontSize);
  countLabel_->setPosition(kStartPopupCountFirst);
  board_->addChild(countLabel_);

  const std::vector<donut_shop::StageIcon> conditions = donut_shop::conditionIcons(LevelNumber, SubLevelNumber);
  const TargetRowLayout& row = kStartPopupRows[std::min<std::size_t>(conditions.size(), 2)];
  for (std::size_t k = 0; k < conditions.size() && k < 2; ++k) {
    Sprite* icon = addPicture(board_, numberedName(donut_shop::kPopupIconPicture, conditions[k].number),
                              row.conditions[k]);
    icon->setName(conditions[k].name);
    addNoteBubble(icon, kIconNoteAt, conditions[k].note);
    conditionIcons_.push_back(icon);
  }
  const donut_shop::StageIcon target = donut_shop::targetIcon(LevelNumber, SubLevelNumber);
  targetIcon_ = addPicture(board_, numberedName(donut_shop::kPopupIconPicture, target.number), row.target);
  addNoteBubble(targetIcon_, kIconNoteAt, target.note);
  countLabel_->setPosition(row.count);
}

void AllAlert::tapStageStart(Vec2 inBoard) {
  // 1., 2. Play (of the first or of a later stage), while no curtain is up.
  bool acted = false;
  for (Sprite* play : {playButton_, laterPlayButton_}) {
    if (play->isVisible() && !curtain_->isVisible() && donut_shop::reaches(play, inBoard)) {
      donut_shop::pressButton(play);
      donut_shop::fadeToShopScene("PlayArea");
      acted = true;
      break;
    }
  }
  // 3. Upgrade works while the curtain shows: it is the way on at level 7.
  if (!acted && upgradeButton_->getBoundingBox().containsPoint(inBoard)) {
    TouchStatus(false);
    if (upgradeButton_->getNumberOfRunningActions() == 0) donut_shop::pulseButton(upgradeButton_);
    platform::audio().playEffect(donut_shop::kShopButtonSound);
    // Without an upgrade screen in the build the popup takes taps again.
    if (!donut_shop::fadeToShopScene("UpgradeScreen")) TouchStatus(true);
    acted = true;
  }
  // 4. The target's note.
  if (!acted && targetIcon_->getBoundingBox().containsPoint(inBoard)) {
    showNoteBubble(noteBubbleOf(targetIcon_));
    acted = true;
  }
  // 5. The conditions' notes, whatever came before, from the level where conditions begin.
  if (LevelNumber < kConditionNotesFromLevel) return;
  for (Sprite* icon : conditionIcons_)
    if (icon->getBoundingBox().containsPoint(inBoard)) showNoteBubble(noteBubbleOf(icon));
}

// ---- the start notes -------------------------------------------------------------------------

void AllAlert::addStartNotes() {
  // 1. The close button is parked off the board by the frame. 2. The dustbin note, hidden.
  dustbinNote_ = addPicture(this, "alert_notes_dustbin.png", scale_.point(512, 384));
  dustbinNote_->setScale(0);

  // 3. The target row, each part at scale 0.
  countLabel_ = donut_shop::shopLabel(numberedName("%d", donut_shop::levels::stageTarget(LevelNumber, SubLevelNumber)),
                                      kCountFontSize);
  countLabel_->setAnchorPoint(Vec2(0, 0.5f));
  countLabel_->setPosition(kStartNotesCountFirst);
  countLabel_->setScale(0);
  board_->addChild(countLabel_);
  const std::vector<donut_shop::StageIcon> conditions = donut_shop::conditionIcons(LevelNumber, SubLevelNumber);
  const TargetRowLayout& row = kStartNotesRows[std::min<std::size_t>(conditions.size(), 2)];
  const donut_shop::StageIcon target = donut_shop::targetIcon(LevelNumber, SubLevelNumber);
  targetIcon_ = addPicture(board_, numberedName(donut_shop::kStartNotesIconPicture, target.number), row.target);
  targetIcon_->setScale(0);
  for (std::size_t k = 0; k < conditions.size() && k < 2; ++k) {
    Sprite* icon = addPicture(board_, numberedName(donut_shop::kStartNotesIconPicture, conditions[k].number),
                              row.conditions[k]);
    icon->setName(conditions[k].name);
    icon->setScale(0);
    conditionIcons_.push_back(icon);
  }
  countLabel_->setPosition(row.count);

  // 4. They grow in one after the other.
  targetIcon_->runAction(growIn(kTargetIconGrowsAt));
  countLabel_->runAction(growIn(kCountGrowsAt));
  for (std::size_t k = 0; k < conditionIcons_.size(); ++k) conditionIcons_[k]->runAction(growIn(kConditionGrowsAt[k]));

  // 5. The close, on the popup layer; first the dustbin note, once a campaign, on level 6.
  if (LevelNumber == kDustbinNoteLevel && !platform::settings().getBool(SettingKeys::isDeleteHint)) {
    platform::settings().setInt(SettingKeys::isDeleteHint, 1);  // written as an int, read as a bool
    runAction(act::sequence({act::delay(kStartNotesSeconds), act::call([this] { ShowDustbinNote(); }),
                             act::delay(kAfterDustbinNoteSeconds), act::call([this] { StartNotesDone(); })}));
  } else {
    runAction(act::sequence({act::delay(kStartNotesSeconds), act::call([this] { StartNotesDone(); })}));
  }
}

void AllAlert::ShowDustbinNote() {
  board_->runAction(act::scaleTo(kBoardOutSeconds, 0));
  dustbinNote_->runAction(act::sequence({act::scaleTo(kDustbinNoteInSeconds, scale_.min),
                                         act::delay(kDustbinNoteShownSeconds),
                                         act::scaleTo(kDustbinNoteOutSeconds, 0)}));
}

void AllAlert::StartNotesDone() {
  RefPtr<AllAlert> keep(this);  // the removal may drop the last reference
  isLevelStart = true;
  removeFromParent();  // AlertNo keeps 11 until the next popup
}
