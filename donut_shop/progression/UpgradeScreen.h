#pragma once
// UpgradeScreen: the donut shop's kitchen, where coins buy the next level of the nine kitchen
// items of the upgrade catalogue (donut_shop/progression/UpgradeCatalogue.h). The stage start,
// done and failed popups fade here from their Upgrade buttons; the back button fades to a
// new level map, and the back key opens the exit popup (z 101, tag 1001).
//
// The screen: the wallet (coins, diamonds: a tap on the diamond box opens the shop's
// diamonds-for-a-video popup), the kitchen board with the items in the pictures of their
// levels, and a cloche over each item that a later shop level offers (sprinkles from 31,
// chocolate cream from 6, strawberry from 11, grape from 21); a cloche's tap names that level
// in the unlock popup. The first visit from the item's level on reveals it once: the cloche
// flies up and the item pops ("UnlockItem%d" written 1).
//
// A tap on an item opens its popup: its name, the two numbers of its effect now and after the
// purchase (the fryer and the juicer also their times), the price and Upgrade, greyed
// ("alert_upgrade_button1.png") while the price is above the coins. A fully upgraded item
// opens its done popup instead. Upgrade buys once: the button is disarmed at its tap, and the
// purchase, on the next frame, buys only while its popup is still open, the item is below its
// highest level and the price is at most the coins; its writes are one transaction. The popup
// then shrinks and the item shows its new level with a sparkle and a praise voice.
//
// At shop level 7 the screen guides the first upgrade (while its step can be done): the
// fryer's hint board, only the fryer answering and its popup left only by buying; then the
// plate's the same way. Buying the plate (or the fryer once the plate was bought) ends the
// guide ("isUpgradeFirstTime"); the guide's marks are written with the purchase.
//
// Touch is off for the first 0.5 s, while a popup opens or closes and for 0.5 s after a
// purchase. While a popup of the screen is open only its buttons answer; while a shop popup
// (tag 999) is up the screen takes no tap. Every frame: the exit popup's close gives touch
// back; a diamond video asked from the diamonds-for-a-video popup, while it is up, is paid by
// the video reward popup in its place; diamonds handed over (DiamonAddNo) are banked and shown
// after Delay_Value seconds.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "donut_shop/progression/UpgradeCatalogue.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"

namespace platform {
class Label;
class Sprite;
class Touch;
class Event;
}  // namespace platform

class UpgradeScreen : public platform::Layer {
 public:
  static constexpr int kItems = donut_shop::kUpgradeItemCount;
  static constexpr double kToolEntrySeconds = 0.5;
  static constexpr double kPurchaseLockSeconds = 0.5;

  static platform::Scene* createScene() { return platform::sceneWith<UpgradeScreen>(); }
  static UpgradeScreen* create() { return platform::createObject<UpgradeScreen>(); }
  bool init() override;
  std::string className() const override { return "UpgradeScreen"; }

  // Enables or disables the screen's touch listener.
  void TouchStatus(bool on);
  // 0.5 s after the screen is made: touch on.
  void ToolEntry();
  void checkSchedule();
  // The purchase of item n and its steps on the screen.
  void UpgradeAction(int n);
  // Kind 1: "particle.mp3", a sparkle at the position on the parent (drawn above the screen),
  // then a praise voice.
  void DelayParticle(int kind, platform::Node* parent, platform::Vec2 position);
  // One of the fifteen praise voices, by the C library's random source.
  void onFeedBackSound();
  void onKeyReleased(platform::KeyCode key, platform::Event* event);

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  // ---- the catalogue's tables, by item (1..9) ----------------------------------------------
  // The level each item is shown and sold at, as read when the screen was built.
  std::array<int, kItems + 1> ItemLevel{};
  // The coins that raise an item from a level to the next, [item][level].
  std::array<std::array<int, donut_shop::kHighestLevels + 1>, kItems + 1> UpgradePrice{};
  // What the next purchase of each item charges; 0 once fully upgraded.
  std::array<int, kItems + 1> CurrentPrice{};
  // The two numbers each item's popup shows.
  std::array<int, kItems + 1> CurrentValue{};
  std::array<int, kItems + 1> NextValue{};
  // The items that answer taps.
  std::array<bool, kItems + 1> ItemEnabled{};
  // The shop level the unlock popup names.
  int UnlockLevel = 1;

  // ---- what the screen shows (tests and diagnostics) ---------------------------------------
  // An item's popup and its done popup.
  struct ItemPopup {
    platform::Sprite* board = nullptr;
    platform::Sprite* close = nullptr;
    platform::Label* name = nullptr;
    platform::Sprite* upgrade = nullptr;
    platform::Label* price = nullptr;
    platform::Label* current = nullptr;
    platform::Label* next = nullptr;
    platform::Label* currentTime = nullptr;  // the fryer and the juicer
    platform::Label* nextTime = nullptr;
    platform::Sprite* done = nullptr;
    platform::Sprite* doneClose = nullptr;
    // A disarmed button ignores taps.
    bool closeArmed = true;
    bool upgradeArmed = true;
    bool doneCloseArmed = true;
  };
  const ItemPopup& itemPopup(int n) const;  // 1..9; empty beyond
  platform::Sprite* item(int n) const;      // 1..9
  platform::Sprite* cloche(int n) const;    // items 3..6; null for the others
  bool isFixed(int n) const;                // not yet offered, or fully upgraded
  platform::Sprite* backButton() const { return backButton_; }
  platform::Sprite* coinBox() const { return coinBox_; }
  platform::Sprite* diamondBox() const { return diamondBox_; }
  platform::Sprite* diamondTapArea() const { return diamondTapArea_; }
  platform::Label* coinLabel() const { return coinLabel_; }
  platform::Label* diamondLabel() const { return diamondLabel_; }
  platform::Sprite* board() const { return board_; }
  platform::Sprite* dimmer() const { return dimmer_; }
  platform::Sprite* fryerHint() const { return fryerHint_; }
  platform::Sprite* plateHint() const { return plateHint_; }
  platform::Sprite* unlockPopup() const { return unlockPopup_; }
  platform::Sprite* unlockButton() const { return unlockButton_; }
  platform::Label* unlockLabel() const { return unlockLabel_; }
  bool isPopupOpen() const { return popupOpen_; }
  donut_shop::GuideStep guideStep() const { return guideStep_; }
  bool isTouchOn() const;
  const DesignScale& scale() const { return scale_; }

  UpgradeScreen();
  ~UpgradeScreen() override;

 private:
  void addSprites();
  void addTopBar();
  void addKitchen();
  void revealOrCover(int n);
  platform::Sprite* addHintBoard(const char* picture);
  void addUnlockPopup();
  void addItemPopup(int n);
  void followTheGuide(donut_shop::GuideStep step);
  void placeCloseButtons();
  void showPrice(int n);
  void showValues(int n);
  // The Upgrade button armed while the item's price is at most the coins, greyed otherwise.
  void armUpgradeButton(int n);
  void refreshAfterPurchase(int n, int newLevel);

  // The taps, in their order; each true when it took the tap.
  bool tapUnlockButton(platform::Vec2 world);
  bool tapItemPopups(platform::Vec2 world);
  bool tapDiamondBox(platform::Vec2 world);
  bool tapItems(platform::Vec2 inBoard);
  bool tapCloches(platform::Vec2 inBoard);
  bool tapBackButton(platform::Vec2 inLayer);

  // The screen's popups open and close (scales relative to min); `then` when it is over.
  void openPopup(platform::Sprite* popup, double thenDelay, std::function<void()> then);
  void closePopup(platform::Sprite* popup, double thenDelay, std::function<void()> then);
  void showDimmer(bool shown);

  const DesignScale scale_ = DesignScale::ofView();

  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher
  // Children of the screen (or of a box, of the board, of a popup); the tree owns them.
  platform::Sprite* background_ = nullptr;
  platform::Sprite* backButton_ = nullptr;
  platform::Sprite* coinBox_ = nullptr;
  platform::Sprite* diamondBox_ = nullptr;
  platform::Sprite* diamondTapArea_ = nullptr;
  platform::Label* coinLabel_ = nullptr;
  platform::Label* diamondLabel_ = nullptr;
  platform::Sprite* board_ = nullptr;
  platform::Sprite* dimmer_ = nullptr;
  platform::Sprite* fryerHint_ = nullptr;
  platform::Sprite* plateHint_ = nullptr;
  platform::Sprite* unlockPopup_ = nullptr;
  platform::Sprite* unlockButton_ = nullptr;
  platform::Label* unlockLabel_ = nullptr;
  bool unlockArmed_ = true;
  std::array<platform::Sprite*, kItems + 1> items_{};
  std::array<platform::Sprite*, kItems + 1> cloches_{};
  std::array<bool, kItems + 1> fixed_{};
  std::array<ItemPopup, kItems + 1> popups_{};
  donut_shop::GuideStep guideStep_ = donut_shop::GuideStep::None;
  bool popupOpen_ = false;
  int openItem_ = 0;  // the item whose popup is open, 0 for none

  platform::Vec2 touchPoint_;
};
