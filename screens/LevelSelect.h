#pragma once
// The cart selection screen: a wide backdrop in three parallax layers that the player drags
// sideways, with the eight food carts on the front layer. A cart tap records the cart
// (FoodIndex) and its code (LevelNumber), plays a sparkle and, 0.2 s later, the cart's
// voice, and 1 s after that opens the cart's first scene through the scene switch.
//
// Layers: back "bg_layer_1.png" twice, middle "bg_layer_2.png" twice, front
// "bg_layer_3_1.png" then "bg_layer_3_2.png"; each is two 2600-wide pictures side by side,
// the second a child of the first. A move event of a drag moves them by a fixed step
// whatever its length: 5, 10 and 20 times sx, to the left while the front layer stands
// right of -2850 sx, to the right while it stands left of 1300 sx (where it starts).
//
// A cart tap turns the screen's touch, its menu and every cart button off, so a second tap
// cannot switch twice. When the switch does not happen (the cart's scenes are not in this
// build) they come back on, so the screen stays usable.
//
// The side menu: Menu slides Sound and Home out and back; Home and the back key return to
// the home screen; more games opens the more-games list when it has been loaded from the
// home screen and the device is online, else the maker's developer page in the store. The
// house banner layer is added with AdManage true: no banner shows on this screen.

#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"
#include "platform/input/Touch.h"

namespace platform {
class ImageButton;
class Menu;
class MenuItemImage;
class Sprite;
class Ref;
}  // namespace platform

class LevelSelect : public platform::Layer {
 public:
  static constexpr int kCartCount = 8;
  static constexpr int kMaxItems = 5;
  // A cart's voice plays this long after the tap; the cart opens this long after the voice.
  static constexpr double kVoiceDelay = 0.2;
  static constexpr double kOpenDelay = 1.0;
  static constexpr double kIdleInterval = 1.5;
  // Drag steps per move event (times sx) and the front layer's bounds (times sx).
  static constexpr float kBackStep = 5, kMiddleStep = 10, kFrontStep = 20;
  static constexpr float kFrontLeftBound = -2850, kFrontRightBound = 1300;

  static platform::Scene* createScene() { return platform::sceneWith<LevelSelect>(); }
  static LevelSelect* create() { return platform::createObject<LevelSelect>(); }
  bool init() override;
  std::string className() const override { return "LevelSelect"; }

  // A cart button's click.
  void onLevel(platform::Ref* sender);
  // The delayed steps of a cart tap: 1 opens the cart, 2 plays its voice.
  void Next_Wait(int n);
  // The idle animation of the carts' food items (every 1.5 s).
  void ItemAction();

  void SoundChecking();
  void onSound(platform::Ref* sender);
  void onMenu(platform::Ref* sender);
  void enableMenu();
  void onHome(platform::Ref* sender);
  void onMoreGame(platform::Ref* sender);
  void onKeyReleased(platform::KeyCode key, platform::Event* event);
  void checkSchedule();
  // Switches the drag and the menu together.
  void TouchStatus(bool on);

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  // ---- the carts' data ------------------------------------------------------------------
  // The cart code a tap writes to LevelNumber (tag 1..8; 0 for another value).
  static int cartCode(int tag);
  // The cart's voice in the language ("donut.mp3" whatever the language).
  static std::string cartVoice(int tag, int language);
  // The button's x in the front layer's own coordinates.
  static float cartX(int tag);
  static int itemCount(int tag);

  // ---- what the screen shows (tests and diagnostics) ------------------------------------
  platform::Sprite* backLayer() const { return back_; }
  platform::Sprite* middleLayer() const { return middle_; }
  platform::Sprite* frontLayer() const { return front_; }
  platform::ImageButton* cartButton(int tag) const;
  platform::Sprite* item(int tag, int k) const;
  platform::Menu* menu() const { return menu_; }
  platform::MenuItemImage* menuItem() const { return menuItem_; }
  platform::MenuItemImage* soundItem() const { return soundItem_; }
  platform::MenuItemImage* homeItem() const { return homeItem_; }
  platform::MenuItemImage* moreGamesItem() const { return moreGamesItem_; }
  bool isSideMenuOpen() const { return sideMenuOpen_; }
  bool isTouchOn() const;
  float sx() const { return scale_.sx; }
  float sy() const { return scale_.sy; }
  float minScale() const { return scale_.min; }

  LevelSelect();
  ~LevelSelect() override;

 private:
  platform::Sprite* addBackdropLayer(const std::string& first, const std::string& second);
  void addCartButtons();
  void addCartItems(int tag);
  void addMenuItems();
  void animateItem(int tag, int k);
  void setCartButtonsEnabled(bool on);
  platform::Vec2 worldPoint(const std::vector<platform::Touch*>& touches) const;

  const DesignScale scale_ = DesignScale::ofView();

  // Children of the screen (or of the front layer, or of a cart); the tree owns them.
  platform::Sprite* back_ = nullptr;
  platform::Sprite* middle_ = nullptr;
  platform::Sprite* front_ = nullptr;
  platform::Sprite* backNext_ = nullptr;
  platform::Sprite* middleNext_ = nullptr;
  platform::Sprite* frontNext_ = nullptr;
  platform::ImageButton* carts_[kCartCount] = {};
  platform::Sprite* boards_[kCartCount] = {};
  platform::Sprite* labels_[kCartCount] = {};
  platform::Sprite* items_[kCartCount + 1][kMaxItems + 1] = {};  // [tag][item], from 1
  platform::Sprite* donutWheel_ = nullptr;
  platform::Sprite* donutSign_ = nullptr;

  platform::Menu* menu_ = nullptr;
  platform::MenuItemImage* menuItem_ = nullptr;
  platform::MenuItemImage* soundItem_ = nullptr;
  platform::MenuItemImage* homeItem_ = nullptr;
  platform::MenuItemImage* moreGamesItem_ = nullptr;
  bool sideMenuOpen_ = false;

  platform::Vec2 current_;
  platform::Vec2 previous_;
  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher
};
