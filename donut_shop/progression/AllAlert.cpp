// The shop's popup layer: the frame every popup shares (creation, board, close button and
// close path, level title, stage globals, upgrade pointer, every-frame check, touches).
// Each popup's own contents and buttons are in the files beside this one.

#include "donut_shop/progression/AllAlert.h"

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopLabels.h"
#include "donut_shop/progression/ShopListeners.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/ShopVideos.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"

using namespace platform;

namespace {

constexpr float kLevelTitleX = 220, kStageTitleX = 305;  // on the board, at the code's height

// The digit offset tables, entries 1 to 4 for a value of 1 to 4 characters: how far left of a
// "/" a value ends and how far right of it the next begins.
constexpr std::array<int, 10> kLeftDigitOffsets{0, 15, 25, 32, 39};
constexpr std::array<int, 10> kRightDigitOffsets{0, 17, 25, 34, 43};

// The start popup's upgrade pointer.
constexpr Vec2 kCurtainAt{512, 384}, kUpgradeNoteAt{536, 489};
constexpr Vec2 kUpgradeNoteTextAt{462, 142};
constexpr float kUpgradeNoteTextWidth = 330, kUpgradeNoteFontSize = 25;
constexpr const char* kUpgradeNoteText = "Upgrading your kitchenware can help you cook faster and earn more money.";
constexpr int kPointerZ = 10;

}  // namespace

AllAlert::AllAlert() = default;

AllAlert::~AllAlert() = default;

bool AllAlert::init() {
  if (!Layer::init()) return false;
  code_ = findShopPopupCode(AlertNo);
  if (!code_) {
    FC_WARN("AllAlert: no shop popup has the code %d", AlertNo);
    return false;
  }

  // 1. The touch listener (it swallows nothing).
  listener_ = donut_shop::listenToTouches(this);

  // 2. The popup's own house banner, showing none.
  donut_shop::addBannerLayer(this);

  // 3. The scale factors came with the layer (scale_). 4. The dimmed screen.
  dimmer_ = Sprite::create("black_screen.png");
  dimmer_->setPosition(scale_.point(512, 384));
  dimmer_->setScale(scale_.sx, scale_.sy);
  dimmer_->setOpacity(kDimmerOpacity);
  addChild(dimmer_);

  // 5. No touch until the board is in; the popup.
  TouchStatus(false);
  addSprites();

  // 6. The every-frame check; the back key is ignored while a popup is up.
  schedule([this](float) { checkSchedule(); }, "checkSchedule");
  donut_shop::listenToTheBackKey(this);
  return true;
}

void AllAlert::addSprites() {
  addBoard();
  runScaleIn();
  addCloseButton();
  addLevelTitle();
  SetCommonTarget();
  addUpgradePointer();
  addContents();
}

void AllAlert::addBoard() {
  board_ = Sprite::create(code_->board);
  board_->setPosition(scale_.point(512, 384));
  board_->setScale(0);
  addChild(board_);
}

void AllAlert::runScaleIn() {
  const float m = scale_.min;
  switch (code_->scaleIn) {
    case BoardScaleIn::Bounce:
      board_->runAction(act::sequence({act::scaleTo(kScaleInLegSeconds, 1.1f * m),
                                       act::scaleTo(kScaleInLegSeconds, 0.9f * m),
                                       act::scaleTo(kScaleInLegSeconds, m), act::call([this] {
                                         TouchStatus(true);
                                         PauseIfFailed();
                                       })}));
      break;
    case BoardScaleIn::Stretch:
      board_->runAction(act::sequence(
          {act::scaleTo(kStretchSeconds, scale_.sx, scale_.sy), act::call([this] { TouchStatus(true); })}));
      break;
    case BoardScaleIn::AtOnce:
      board_->setScale(m);
      TouchStatus(true);
      break;
  }
}

void AllAlert::addCloseButton() { closeButton_ = addPicture(board_, "alert_close.png", code_->closeButton); }

void AllAlert::addLevelTitle() {
  if (code_->titleY <= 0) return;
  // A finished level's replay names the level alone.
  const bool replay = donut_shop::readCounter(donut_shop::levelValue(LevelNumber)) > 3;
  levelTitle_ = donut_shop::shopLabel(numberedName(replay ? "LEVEL %d" : "LEVEL %d - ", LevelNumber), kTitleFontSize);
  levelTitle_->setPosition(kLevelTitleX, code_->titleY);
  board_->addChild(levelTitle_);
  stageTitle_ = donut_shop::shopLabel(numberedName(" %d", SubLevelNumber), kTitleFontSize);
  stageTitle_->setPosition(kStageTitleX, code_->titleY);
  stageTitle_->setVisible(!replay);
  board_->addChild(stageTitle_);
}

void AllAlert::SetCommonTarget() {
  leftOffsets_ = kLeftDigitOffsets;
  rightOffsets_ = kRightDigitOffsets;
  donut_shop::levels::setStageGlobals(LevelNumber, SubLevelNumber);
}

int AllAlert::leftDigitOffset(int characters) const {
  return characters >= 0 && characters < int(leftOffsets_.size()) ? leftOffsets_[characters] : 0;
}

int AllAlert::rightDigitOffset(int characters) const {
  return characters >= 0 && characters < int(rightOffsets_.size()) ? rightOffsets_[characters] : 0;
}

void AllAlert::addUpgradePointer() {
  curtain_ = Sprite::create("alert_start_black_indication.png");
  curtain_->setPosition(scale_.point(kCurtainAt.x, kCurtainAt.y));
  curtain_->setScale(scale_.min);
  addChild(curtain_, kPointerZ);
  const float h = curtain_->getContentSize().height;
  addPicture(curtain_, "black_half.png", Vec2(-256, h / 2));
  addPicture(curtain_, "black_half.png", Vec2(1280, h / 2));
  curtain_->setVisible(false);

  upgradeNote_ = Sprite::create("alert_notes.png");
  upgradeNote_->setPosition(scale_.point(kUpgradeNoteAt.x, kUpgradeNoteAt.y));
  upgradeNote_->setScale(scale_.min);
  addChild(upgradeNote_, kPointerZ);
  Label* text =
      donut_shop::shopLabel(kUpgradeNoteText, kUpgradeNoteFontSize, donut_shop::kShopBrown, kUpgradeNoteTextWidth);
  text->setPosition(kUpgradeNoteTextAt);
  upgradeNote_->addChild(text);
  upgradeNote_->setVisible(false);
}

void AllAlert::addContents() {
  switch (builtCode()) {
    case kStageStartPopup: addStageStart(); break;
    case kStartNotesPopup: addStartNotes(); break;
    case kStageDonePopup: addStageDone(); break;
    case kStageFailedPopup: addStageFailed(); break;
    case kPausePopup: addPause(); break;
    case kNoLivesPopup: addNoLives(); break;
    case kLivesFullPopup: addLivesFull(); break;
    case kVideoRewardPopup: addVideoReward(); break;
    case kDailySpinPopup: addDailySpin(); break;
    case kAchievementsPopup: addAchievements(); break;
    case kTaskDonePopup: addTaskDoneNotice(); break;
    case kDiamondVideoPopup: addVideoPause(); break;
    case kMoreCustomersPopup:
    case kMoreTimePopup: addContinueOffer(); break;
    default: break;  // a popup still to come shows its board and its close button
  }
}

// The buttons of the code, tested after the close button.
void AllAlert::tapContents(Vec2 inBoard) {
  switch (builtCode()) {
    case kStageStartPopup: tapStageStart(inBoard); break;
    case kStageDonePopup: tapStageDone(inBoard); break;
    case kStageFailedPopup: tapStageFailed(inBoard); break;
    case kPausePopup: tapPause(inBoard); break;
    case kMoreCustomersPopup:
    case kMoreTimePopup: tapContinueOffer(inBoard); break;
    case kNoLivesPopup: tapNoLives(inBoard); break;
    case kLivesFullPopup: tapLivesFull(inBoard); break;
    case kDiamondVideoPopup: tapDiamondVideo(inBoard); break;
    case kVideoRewardPopup: tapVideoReward(inBoard); break;
    case kDailySpinPopup: tapDailySpin(inBoard); break;
    case kTaskDonePopup: tapTaskDoneNotice(inBoard); break;
    default: break;  // the start notes take no tap; the achievements' claim buttons click
  }
}

Sprite* AllAlert::conditionIcon(int k) const {
  return k >= 1 && k <= int(conditionIcons_.size()) ? conditionIcons_[k - 1] : nullptr;
}

// ---- closing -------------------------------------------------------------------------------

bool AllAlert::isClosing() const { return donut_shop::isUsed(closeButton_); }

bool AllAlert::tapCloseButton(Vec2 inBoard) {
  if (!closeButton_->getBoundingBox().containsPoint(inBoard)) return false;
  if (isClosing() || curtain_->isVisible()) return false;
  SceneRunner::instance().resume();
  donut_shop::markUsed(closeButton_);
  audio().playEffect(donut_shop::kShopButtonSound);
  board_->runAction(act::sequence({act::scaleTo(kScaleInLegSeconds, 1.1f * scale_.min),
                                   act::scaleTo(kScaleInLegSeconds, 0.0f), act::call([this] { ClosePopup(); })}));
  return true;
}

void AllAlert::ClosePopup() {
  RefPtr<AllAlert> keep(this);  // the removal may drop the last reference
  // 1. A video asked from this popup no longer earns its reward.
  isVideoForDiamond = false;
  isVideoForLife = false;
  // 2. Every schedule of the popup (the diamond video's countdown among them).
  unscheduleAllCallbacks();
  // 3. The done and failed popups lead to a new map; the others leave their screen as it was.
  const int code = builtCode();
  if (code == kStageDonePopup || code == kStageFailedPopup)
    donut_shop::fadeToShopScene("DonutSelection");
  else
    removeFromParent();
  // 4. A continue offer closed is declined.
  if (code == kMoreCustomersPopup || code == kMoreTimePopup) isOutOfTime_Ch_Close = true;
  // 5.
  AlertNo = 0;
}

void AllAlert::onExit() {
  Layer::onExit();
  // The popups with a video button: a video asked here pays nothing once the popup is gone.
  switch (builtCode()) {
    case kStageDonePopup:
    case kNoLivesPopup:
    case kDiamondVideoPopup:
    case kMoreCustomersPopup:
    case kMoreTimePopup: donut_shop::dropVideoPurposes(); break;
    default: break;
  }
  // A life the countdown handed over, not yet taken by the map, goes with the popup.
  if (builtCode() == kNoLivesPopup) isAutoLifeAdd = false;
  // Claims banked whose diamonds were still flying: the map's label shows them now.
  if (builtCode() == kAchievementsPopup && payOutsFlying_ > 0) {
    payOutsFlying_ = 0;
    if (auto* map = dynamic_cast<DonutSelection*>(getParent())) map->UpdateDiamondLabel();
  }
}

void AllAlert::PauseIfFailed() {
  if (builtCode() == kStageFailedPopup) SceneRunner::instance().pause();
}

// ---- every frame, keys, sounds -------------------------------------------------------------

void AllAlert::checkSchedule() {
  // 1. A general popup above this one closed.
  if (RingIndex == kRingClosed) {
    RingIndex = 0;
    TouchStatus(true);
  }
  // 2. The done popup's doubling video, once it has played.
  if (builtCode() == kStageDonePopup) answerCoinDoubling();
  // 3. Full lives: the no-lives popup's buttons take their greyed forms and act no more.
  if (builtCode() == kNoLivesPopup && donut_shop::readCounter(donut_shop::lives()) == 5) {
    if (donut_shop::isActive(lifeVideoButton_)) donut_shop::greyButton(lifeVideoButton_, "alert_life_button2_1.png");
    if (donut_shop::isActive(lifeDiamondButton_))
      donut_shop::greyButton(lifeDiamondButton_, "alert_life_button1_1.png");
  }
}

void AllAlert::onKeyReleased(KeyCode, Event*) {}

void AllAlert::DelayTask(int n) {
  switch (n) {
    case 1: payDailySpin(); break;
    case 2: payVideoReward(); break;
    case 3: payTaskClaim(selectedTask_); break;
    case 4: refreshTaskRow(selectedTask_); break;
    case 5: restartLifeCountdown(); break;
    default: break;
  }
}

void AllAlert::DelaySound(int n) {
  if (n == 1) audio().playEffect("score_coin_star.mp3");
  if (n == 99) audio().stopAllEffects();
}

void AllAlert::TouchStatus(bool on) {
  if (listener_) listener_->setEnabled(on);
  if (taskList_) taskList_->setTouchEnabled(on);  // its claim buttons with it
}

bool AllAlert::isTouchOn() const { return listener_ && listener_->isEnabled(); }

// ---- touches -------------------------------------------------------------------------------

Vec2 AllAlert::boardPoint(const std::vector<Touch*>& touches) const {
  return board_->convertToNodeSpace(touches.front()->getLocation());
}

void AllAlert::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  RefPtr<AllAlert> keep(this);  // a button may remove the popup or replace the scene
  touchPoint_ = boardPoint(touches);
  if (tapCloseButton(touchPoint_)) return;
  tapContents(touchPoint_);
}

void AllAlert::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (!touches.empty()) touchPoint_ = boardPoint(touches);
}

void AllAlert::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touchPoint_ = boardPoint(touches);
  FC_LOG("Move: X= %f  and  Y=%f", touchPoint_.x, touchPoint_.y);
}

// ---- opening -------------------------------------------------------------------------------

AllAlert* openShopPopup(Node* opener, int code) {
  if (!opener) return nullptr;
  AlertNo = code;
  AllAlert* popup = AllAlert::create();
  if (popup) opener->addChild(popup, donut_shop::kShopPopupZ, donut_shop::kShopPopupTag);
  return popup;
}
