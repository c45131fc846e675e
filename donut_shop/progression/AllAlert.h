#pragma once
// AllAlert: the donut shop's popup layer. One layer class that builds one of sixteen popups,
// chosen by AlertNo when it is made (codes in donut_shop/progression/ShopPopupCodes.h); the
// map, the play area and the upgrade screen open it with openShopPopup (z 105, tag 999) and
// learn its outcome only through the mailbox flags and counters of ShopState.h.
//
// The frame every popup shares, built in this order: the touch listener; the house banner as
// the popup's own child with AdManage 1 (no banner while a popup is up); the dimmed screen;
// the board of the code at the screen's centre, scaling in from 0 (the popup takes touches
// once it is in; the failed popup then pauses the scene beneath); the close button; the level
// title of the stage popups; the stage's globals (SetCommonTarget); the start popup's upgrade
// pointer, hidden; then the code's own contents. Then the every-frame check and a key listener
// that ignores the back key.
//
// A code's contents and buttons are in a file of its popups beside this one: AllAlert_StageStart
// (1, 11), AllAlert_StageEnd (2, 3, 12, 13, 14), AllAlert_Countdowns and AllAlert_Rewards (4 to
// 7), AllAlert_Spin (8), AllAlert_Tasks (9, 10); addContents() and tapContents() switch on the
// code. The campaign's end (15, 16) shows its board and close button until it comes.
//
// The close button (tested first for every code, once: its tag 10 is the close latch) resumes
// the scene runner, scales the board out and runs ClosePopup: the done and failed popups fade
// to a new map, the others are removed; AlertNo becomes 0. The listener swallows nothing: the
// screen beneath receives every touch too and ignores it while a child with tag 999 exists.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "donut_shop/progression/ShopClock.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"

namespace platform {
class ImageButton;
class Label;
class ParticleSystem;
class ProgressBar;
class Ref;
class ScrollView;
class Sprite;
class Touch;
class Event;
}  // namespace platform

// A segment of the daily spin's wheel: where the wheel stops on it, and its prize.
struct SpinSegment {
  float rotation = 0;  // degrees
  int prize = 0;       // coins from 10 on, diamonds below
  bool inDiamonds() const;
};

class AllAlert : public platform::Layer {
 public:
  static constexpr int kTitleFontSize = 30;
  static constexpr std::uint8_t kDimmerOpacity = 150;
  static constexpr double kScaleInLegSeconds = 0.2;  // Bounce, each leg; also the close's two legs
  static constexpr double kStretchSeconds = 0.3;

  static AllAlert* create() { return platform::createObject<AllAlert>(); }
  bool init() override;
  std::string className() const override { return "AllAlert"; }

  // Enables or disables the popup's touch listener.
  void TouchStatus(bool on);
  // 1 "score_coin_star.mp3"; 99 stops every effect.
  void DelaySound(int n);
  // The common close path: the video purposes dropped, the schedules stopped, the done and
  // failed popups fade to a new map and the others leave their screen, the continue offers
  // declined (isOutOfTime_Ch_Close), AlertNo 0.
  void ClosePopup();
  // The stage's target kind, conditions and timer for LevelNumber and SubLevelNumber, and
  // the digit offset tables.
  void SetCommonTarget();
  // The failed popup, once in, holds the scene runner paused (the stage beneath stands
  // still); touches still arrive, and its buttons resume the runner.
  void PauseIfFailed();
  // Every frame: a close signal of a general popup above; the done popup's doubling video;
  // full lives grey popup 4's buttons.
  void checkSchedule();
  void onKeyReleased(platform::KeyCode key, platform::Event* event);

  // ---- the stage start popup (code 1) and the start notes (code 11) --------------------------
  // The start popup's target row: the count, the target icon and the stage's condition icons,
  // each with its note bubble, laid out by their number.
  void SetAllTareget();
  // The start notes of level 6, the first time: the board goes and the dustbin note shows.
  void ShowDustbinNote();
  // The start notes are over: isLevelStart, and the popup leaves without the close path.
  void StartNotesDone();

  // ---- the stage end popups: done (2), failed (3), pause (12), continue offers (13, 14) -------
  // The failed popup's result row: the value reached (red below the count), "/", the count,
  // the target and condition icons, a sign under each condition (pulsing when it was broken).
  void SetFailTareget();

  // ---- the countdowns of the no-lives (4) and diamonds-for-a-video (6) popups ---------------
  // The count from the popup's stamp and the wall clock, shown on its labels.
  void CalculateTime();
  // The ticks, every second.
  void CheckLifeAdTime();
  void CheckDiamondAdTime();
  // The popups' timed steps: 1 the spin's pay-out, 2 the video reward's, 3 a task claim's and
  // 4 its tier's row refresh (of the task last claimed), 5 the lives countdown starting again
  // 3 s after it handed its life over.
  void DelayTask(int n);

  // ---- the daily spin (code 8, AllAlert_Spin.cpp) ------------------------------------------
  // The wheel's segments, 1 to 10; an empty segment beyond them.
  static SpinSegment spinSegment(int k);
  // 5 s after the tap: the wheel stops on the segment drawn at the tap, then the pay-out.
  void SpinStop();

  // ---- the achievement tasks (AllAlert_Tasks.cpp): achievements (9), the task-done notice (10)
  // A claim button's click: the claim of the task its tag numbers.
  void onTask(platform::Ref* sender);
  // A claim's diamonds have flown to their row's top: the map's label shows them.
  void AddTaskDiamond();
  // A task's row in the achievements popup: its base and what stands on it.
  struct TaskRow {
    platform::Sprite* base = nullptr;
    platform::Sprite* title = nullptr;
    platform::Label* price = nullptr;
    platform::ImageButton* claimButton = nullptr;
    platform::Label* slash = nullptr;
    platform::Label* count = nullptr;
    platform::Label* goal = nullptr;
    platform::ProgressBar* bar = nullptr;
  };
  const TaskRow& taskRow(int n) const;  // 1..16; empty beyond, or on another popup
  platform::ScrollView* taskList() const { return taskList_; }
  int selectedTask() const { return selectedTask_; }  // the task last claimed, 0 before
  // The task-done notice: its button, and the picture of the task with its full bar.
  platform::Sprite* noticeButton() const { return noticeButton_; }
  platform::Sprite* noticePicture() const { return noticePicture_; }
  platform::ProgressBar* noticeBar() const { return noticeBar_; }

  // A popup that asked for a video drops its purpose when it leaves, by whatever path.
  void onExit() override;

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  // ---- the digit offset tables: by the number of characters of a value (1 to 4) --------------
  int leftDigitOffset(int characters) const;
  int rightDigitOffset(int characters) const;

  // ---- what the popup shows (tests and diagnostics) -----------------------------------------
  int builtCode() const { return code_ ? code_->code : 0; }
  platform::Sprite* dimmer() const { return dimmer_; }
  platform::Sprite* board() const { return board_; }
  platform::Sprite* closeButton() const { return closeButton_; }
  platform::Label* levelTitle() const { return levelTitle_; }
  platform::Label* stageTitle() const { return stageTitle_; }
  platform::Sprite* upgradeCurtain() const { return curtain_; }
  platform::Sprite* upgradeNote() const { return upgradeNote_; }
  bool isTouchOn() const;
  bool isClosing() const;
  // The stage popups' target row (start popup, start notes, failed popup).
  platform::Label* countLabel() const { return countLabel_; }
  platform::Sprite* targetIcon() const { return targetIcon_; }
  platform::Sprite* conditionIcon(int k) const;  // 1 or 2; null beyond the stage's conditions
  // The note bubble on an icon of the start popup (or on the continue offers' board).
  static platform::Sprite* noteBubbleOf(const platform::Node* icon);
  // The start popup.
  platform::Sprite* star(int k) const;  // 1..3
  platform::Sprite* upgradeButton() const { return upgradeButton_; }
  platform::Sprite* playButton() const { return playButton_; }            // stage 1
  platform::Sprite* laterPlayButton() const { return laterPlayButton_; }  // stages 2 and 3
  // The start notes.
  platform::Sprite* dustbinNote() const { return dustbinNote_; }
  // The done popup (and the video buttons of the continue offers).
  platform::Sprite* continueButton() const { return continueButton_; }
  platform::Sprite* videoButton() const { return videoButton_; }
  platform::Sprite* stagePicture() const { return stagePicture_; }
  platform::Label* coinsLabel() const { return coinsLabel_; }
  // The failed popup (its upgrade button is upgradeButton()).
  platform::Sprite* retryButton() const { return retryButton_; }
  platform::Label* reachedLabel() const { return reachedLabel_; }
  platform::Label* slashLabel() const { return slashLabel_; }
  platform::Sprite* sign(int k) const;  // 1 or 2
  // The pause popup and its life-lost confirmation.
  platform::Sprite* quitButton() const { return quitButton_; }
  platform::Sprite* resumeButton() const { return resumeButton_; }
  platform::Sprite* confirmationDimmer() const { return confirmationDimmer_; }
  platform::Sprite* lifeLostBoard() const { return lifeLostBoard_; }
  platform::Sprite* lifeLostCancelButton() const { return lifeLostCancel_; }
  platform::Sprite* lifeLostQuitButton() const { return lifeLostQuit_; }
  // The countdowns: "mm:" and "ss", the seconds left, and the no-lives popup's heart.
  platform::Label* minutesLabel() const { return minutesLabel_; }
  platform::Label* secondsLabel() const { return secondsLabel_; }
  int countSecondsLeft() const { return secondsLeft_; }
  platform::ProgressBar* heart() const { return heart_; }
  // The lives and video reward popups.
  platform::Sprite* lifeVideoButton() const { return lifeVideoButton_; }
  platform::Sprite* lifeDiamondButton() const { return lifeDiamondButton_; }
  platform::Sprite* okButton() const { return okButton_; }
  platform::Sprite* collectButton() const { return collectButton_; }
  // The daily spin.
  platform::Sprite* wheel() const { return wheel_; }
  platform::Sprite* spinButton() const { return spinButton_; }
  int spunSegment() const { return spunSegment_; }  // 0 before the spin
  // The prize flying to its box (the video reward, the spin), once it flies.
  platform::ParticleSystem* prizeParticle() const { return prizeParticle_; }
  // The continue offers.
  platform::Sprite* diamondsButton() const { return diamondsButton_; }
  platform::Sprite* noteBubble() const { return noteBubble_; }
  platform::Vec2 lastTouchPoint() const { return touchPoint_; }

  AllAlert();
  ~AllAlert() override;

 private:
  // The part of the popup every code shares, then the code's own contents.
  void addSprites();
  void addBoard();
  void runScaleIn();
  void addCloseButton();
  void addLevelTitle();
  void addUpgradePointer();
  // The code's own contents and buttons, by the code (AllAlert_<Popup>.cpp).
  void addContents();
  void tapContents(platform::Vec2 inBoard);
  // AllAlert_StageStart.cpp
  void addStageStart();
  void tapStageStart(platform::Vec2 inBoard);
  void addStartNotes();
  // A note bubble ("alert_start_note_board.png", scale 0) on the parent with its text, and its
  // showing: in 0.2 s, 2 s, out in 0.1 s, unless it runs already.
  platform::Sprite* addNoteBubble(platform::Node* parent, platform::Vec2 at, const std::string& text);
  static void showNoteBubble(platform::Sprite* bubble);
  // AllAlert_StageEnd.cpp
  void addStageDone();
  void tapStageDone(platform::Vec2 inBoard);
  void answerCoinDoubling();
  void addStageFailed();
  void tapStageFailed(platform::Vec2 inBoard);
  void addPause();
  void tapPause(platform::Vec2 inBoard);
  void addContinueOffer();
  void tapContinueOffer(platform::Vec2 inBoard);
  // AllAlert_Countdowns.cpp
  platform::Label* addCountLabel(const std::string& text, platform::Vec2 at);
  void addLifeCountdown();
  void startLifeCountdown();
  void addVideoPause();
  const donut_shop::StampKeys& countdownStamp() const;
  int secondsLeftByTheClock() const;
  void showCount();
  void setHeart();
  void tickCount();
  void handLifeOver();
  void restartLifeCountdown();
  void activateVideoButton();
  void endVideoPause();
  // AllAlert_Rewards.cpp
  void addNoLives();
  void tapNoLives(platform::Vec2 inBoard);
  void addLivesFull();
  void tapLivesFull(platform::Vec2 inBoard);
  void tapDiamondVideo(platform::Vec2 inBoard);
  void addVideoReward();
  void tapVideoReward(platform::Vec2 inBoard);
  void payVideoReward();
  // After a pause the board scales out and the popup leaves without the close path; `gone`
  // runs just before it leaves.
  void leaveAfter(double seconds, std::function<void()> gone = {});
  // A prize's particle from the screen's centre to its box, then `landed`.
  platform::ParticleSystem* flyPrize(platform::Vec2 to, bool diamonds, std::function<void()> landed);
  // The same from a point of a parent of the popup's (at z 50 on it), flying 1 s.
  platform::ParticleSystem* flyPrize(platform::Node* parent, platform::Vec2 from, platform::Vec2 to, bool diamonds,
                                     std::function<void()> landed);
  // AllAlert_Tasks.cpp
  void addAchievements();
  void addTaskRow(int n);
  void showTaskProgress(int n);
  void payTaskClaim(int n);
  void refreshTaskRow(int n);
  void addTaskDoneNotice();
  void tapTaskDoneNotice(platform::Vec2 inBoard);
  // AllAlert_Spin.cpp
  void addDailySpin();
  void tapDailySpin(platform::Vec2 inBoard);
  void payDailySpin();
  // The close button's test and answer; true when it took the tap.
  bool tapCloseButton(platform::Vec2 inBoard);
  // The first touch of an event, in the board's space.
  platform::Vec2 boardPoint(const std::vector<platform::Touch*>& touches) const;

  const DesignScale scale_ = DesignScale::ofView();
  const ShopPopupCode* code_ = nullptr;

  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher
  // Children of the layer (or of the board); the tree owns them.
  platform::Sprite* dimmer_ = nullptr;
  platform::Sprite* board_ = nullptr;
  platform::Sprite* closeButton_ = nullptr;
  platform::Label* levelTitle_ = nullptr;
  platform::Label* stageTitle_ = nullptr;
  platform::Sprite* curtain_ = nullptr;
  platform::Sprite* upgradeNote_ = nullptr;
  // The no-lives popup's two buttons, made by its contents: greyed once the lives are full.
  platform::Sprite* lifeVideoButton_ = nullptr;
  platform::Sprite* lifeDiamondButton_ = nullptr;
  // The stage popups' target row.
  platform::Label* countLabel_ = nullptr;
  platform::Sprite* targetIcon_ = nullptr;
  std::vector<platform::Sprite*> conditionIcons_;
  // The start popup.
  std::array<platform::Sprite*, 3> stars_{};
  platform::Sprite* upgradeButton_ = nullptr;
  platform::Sprite* playButton_ = nullptr;
  platform::Sprite* laterPlayButton_ = nullptr;
  // The start notes.
  platform::Sprite* dustbinNote_ = nullptr;
  // The done popup; the continue offers' video button.
  platform::Sprite* continueButton_ = nullptr;
  platform::Sprite* videoButton_ = nullptr;
  platform::Sprite* stagePicture_ = nullptr;
  platform::Label* coinsLabel_ = nullptr;
  // The failed popup.
  platform::Sprite* retryButton_ = nullptr;
  platform::Label* reachedLabel_ = nullptr;
  platform::Label* slashLabel_ = nullptr;
  std::vector<platform::Sprite*> signs_;
  // The pause popup.
  platform::Sprite* quitButton_ = nullptr;
  platform::Sprite* resumeButton_ = nullptr;
  platform::Sprite* confirmationDimmer_ = nullptr;
  platform::Sprite* lifeLostBoard_ = nullptr;
  platform::Sprite* lifeLostCancel_ = nullptr;
  platform::Sprite* lifeLostQuit_ = nullptr;
  // The countdowns.
  int countdownMinutes_ = 0;  // the interval: 30 for lives, 15 for the video pause
  int secondsLeft_ = 0;
  bool countFinished_ = false;
  platform::Label* minutesLabel_ = nullptr;
  platform::Label* secondsLabel_ = nullptr;
  platform::ProgressBar* heart_ = nullptr;
  // The lives full and video reward popups.
  platform::Sprite* okButton_ = nullptr;
  platform::Sprite* collectButton_ = nullptr;
  // The daily spin.
  platform::Sprite* wheel_ = nullptr;
  platform::Sprite* spinButton_ = nullptr;
  int spunSegment_ = 0;
  platform::ParticleSystem* prizeParticle_ = nullptr;
  // The continue offers.
  platform::Sprite* diamondsButton_ = nullptr;
  platform::Sprite* noteBubble_ = nullptr;
  // The achievements popup: the list, its rows (from 1), what each row shows (the count and
  // the bar of its tier), the task last claimed, the claims whose diamonds are still flying.
  platform::ScrollView* taskList_ = nullptr;
  std::array<TaskRow, 17> taskRows_{};
  std::array<int, 17> taskCounts_{};
  std::array<int, 17> taskPercents_{};
  int selectedTask_ = 0;
  int payOutsFlying_ = 0;
  // The task-done notice.
  platform::Sprite* noticeButton_ = nullptr;
  platform::Sprite* noticePicture_ = nullptr;
  platform::ProgressBar* noticeBar_ = nullptr;

  std::array<int, 10> leftOffsets_{};
  std::array<int, 10> rightOffsets_{};
  platform::Vec2 touchPoint_;
};

// The opener's last two steps: AlertNo = code, then a new popup added to the opener at z 105
// with tag 999. Null (nothing added) when the popup could not be made.
AllAlert* openShopPopup(platform::Node* opener, int code);
