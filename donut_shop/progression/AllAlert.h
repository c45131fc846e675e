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
// A code's contents come with its popup: its builder joins addContents() and its buttons
// tapContents() (both switch on the code), in a file AllAlert_<Popup>.cpp beside this one.
// Until then a popup shows its board and its close button.
//
// The close button (tested first for every code, once: its tag 10 is the close latch) resumes
// the scene runner, scales the board out and runs ClosePopup: the done and failed popups fade
// to a new map, the others are removed; AlertNo becomes 0. The listener swallows nothing: the
// screen beneath receives every touch too and ignores it while a child with tag 999 exists.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"

namespace platform {
class Label;
class Sprite;
class Touch;
class Event;
}  // namespace platform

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
  // Every frame: a close signal of a general popup above; full lives grey popup 4's buttons.
  void checkSchedule();
  void onKeyReleased(platform::KeyCode key, platform::Event* event);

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
  // The code's own contents and buttons (none yet: a popup's issue adds its case).
  void addContents();
  void tapContents(platform::Vec2 inBoard);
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

  std::array<int, 10> leftOffsets_{};
  std::array<int, 10> rightOffsets_{};
  platform::Vec2 touchPoint_;
};

// The opener's last two steps: AlertNo = code, then a new popup added to the opener at z 105
// with tag 999. Null (nothing added) when the popup could not be made.
AllAlert* openShopPopup(platform::Node* opener, int code);
