#pragma once
// The home screen: the background, the localised title, three food plates with the Play
// button on the middle one, a menu (sound, share, language, social links, rate), a
// more-games button and the featured game's framed icon.
//
// Every creation plays a 13.5 s intro (Generatebird / DelayTask / DelaySound): an overlay
// with rays and a skeleton for 11 s over a fixed track of sounds, then 2.5 s in which the
// foods drop onto their plates, the title falls in with its voice, Play spins in and the
// buttons unfold. Touch, the menu and the back key are off until its last step; a close
// signal (RingIndex 20) or a closed poster written meanwhile waits for its end.
//
// Visits alternate (isLoadChartBoost): the 1st, 3rd, 5th ... creation in a run shows the web
// poster when online, the 2nd, 4th ... asks the host for an interstitial of the second ad
// network. Play leads after 1 s to the cart selection screen. The back key (after the
// intro, while the menu is on) opens the exit popup.
//
// More games opens the more-games list (popups/RingAlert_MoreGame.h) once its document and
// icons are there and the device is online, else the maker's developer page; the featured
// game's icon comes through FeaturedGame (screens/FeaturedGame.h).

#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"
#include "platform/input/Touch.h"

namespace platform {
class Menu;
class MenuItemImage;
class Sprite;
class Ref;
}  // namespace platform

class Splash : public platform::Layer {
 public:
  // Phase one of the intro lasts this long; the whole intro this long.
  static constexpr double kOverlaySeconds = 11.0;
  static constexpr double kIntroSeconds = 13.5;
  // Play leads to the cart selection screen this long after the tap.
  static constexpr double kPlayDelay = 1.0;
  // A cached more-games document of this many bytes or fewer counts as missing.
  static constexpr std::size_t kShortMoreGamesDocument = 15;
  // Where the cross-promotion popups go.
  static constexpr int kWebPosterZ = 102;
  static constexpr int kMoreGamesZ = 101;
  static constexpr int kFeaturedGameZ = 14;
  static constexpr int kOverlayZ = 15;

  static platform::Scene* createScene() { return platform::sceneWith<Splash>(); }
  static Splash* create() { return platform::createObject<Splash>(); }
  bool init() override;
  std::string className() const override { return "Splash"; }

  // Builds the Play sprite, its highlight, the menu and the more-games sprite.
  void addMenuItem();
  void SoundChecking();
  // Loads the more-games list off screen so that a later tap can open it at once.
  void ForMoreAlert();
  // Builds the featured game's frame; shows the icon downloaded on an earlier visit.
  void requestNewGameIconWeb();
  // Switches the touch listener and the menu together.
  void TouchStatus(bool on);

  // The intro.
  void Generatebird();
  void DelayTask(int n);
  void DelaySound(int n);

  void checkSchedule();
  // Play's delayed step: the poster state back to idle, then the cart selection screen.
  void Next_Wait(int n);

  void onSound(platform::Ref* sender);
  void onShar(platform::Ref* sender);
  void onLanguage(platform::Ref* sender);
  void onRateUs(platform::Ref* sender);
  void onSocial(platform::Ref* sender);

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onKeyReleased(platform::KeyCode key, platform::Event* event);

  // ---- what the screen shows (tests and diagnostics) ------------------------------------
  bool isIntroFinished() const { return introFinished_; }
  bool isTouchOn() const;
  platform::Menu* menu() const { return menu_; }
  platform::Sprite* title() const { return title_; }
  platform::Sprite* playSprite() const { return play_; }
  platform::Sprite* moreGamesSprite() const { return moreGames_; }
  platform::Sprite* plate(int k) const { return k >= 1 && k <= 3 ? plates_[k - 1] : nullptr; }
  platform::Sprite* food(int k) const { return k >= 1 && k <= 3 ? foods_[k - 1] : nullptr; }
  platform::Layer* overlay() const { return overlay_; }
  platform::Sprite* featuredGameFrame() const { return frame_; }
  platform::MenuItemImage* soundItem() const { return soundItem_; }
  platform::MenuItemImage* shareItem() const { return shareItem_; }
  platform::MenuItemImage* languageItem() const { return languageItem_; }
  platform::MenuItemImage* socialItem() const { return socialItem_; }
  platform::MenuItemImage* rateItem() const { return rateItem_; }
  float sx() const { return scale_.sx; }
  float sy() const { return scale_.sy; }
  float minScale() const { return scale_.min; }

  Splash();
  ~Splash() override;

 private:
  void addLayout();
  void addSoundTrack();
  void buttonPulse(platform::Node* button);
  void openMoreGames();
  void openDeveloperPage();
  void openPopup(int code);

  const DesignScale scale_ = DesignScale::ofView();
  bool introFinished_ = false;
  std::string documentPath_;  // the last web document read

  // Children of the screen (or of a plate, food or the frame); the tree owns them.
  platform::Sprite* background_ = nullptr;
  platform::Sprite* title_ = nullptr;
  platform::Sprite* playHighlight_ = nullptr;
  platform::Sprite* play_ = nullptr;
  platform::Sprite* moreGames_ = nullptr;
  platform::Sprite* plates_[3] = {};
  platform::Sprite* foods_[3] = {};
  platform::Sprite* parts_[2] = {};
  platform::Layer* overlay_ = nullptr;

  platform::Menu* menu_ = nullptr;
  platform::MenuItemImage* soundItem_ = nullptr;
  platform::MenuItemImage* languageItem_ = nullptr;
  platform::MenuItemImage* socialItem_ = nullptr;
  platform::MenuItemImage* shareItem_ = nullptr;
  platform::MenuItemImage* rateItem_ = nullptr;

  platform::Vec2 framePosition_;
  platform::Sprite* frame_ = nullptr;
  platform::Sprite* icon_ = nullptr;

  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher
};
