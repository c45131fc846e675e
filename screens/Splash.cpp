// The home screen: layout, menu, visits, Play, more games, the featured game and the back key.
// The intro is in SplashIntro.cpp.

#include "screens/Splash.h"

#include <cstdio>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/MenuButton.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "app/SoundSwitch.h"
#include "platform/audio/AudioBackend.h"
#include "platform/config/Config.h"
#include "platform/core/Action.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/files/Files.h"
#include "platform/input/EventDispatcher.h"
#include "platform/log/Log.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlert.h"
#include "popups/RingAlert_MoreGame.h"
#include "screens/FeaturedGame.h"

using namespace platform;

namespace {

// With this anchor a node stands on its position, so a change of height moves its top and leaves
// its base still.
const Vec2 kBottomCentre(0.5f, 0);

}  // namespace

Splash::Splash() = default;

Splash::~Splash() = default;

// The order matters: ForMoreAlert and the intro lock both use listener_ and menu_, SoundChecking
// needs the sound button, and the featured game's frame reads framePosition_.
bool Splash::init() {
  // 1. The scale factors came with the layer (scale_).
  if (!Layer::init()) return false;

  // 2. No host banner on the home screen.
  AdmobHelper::hideAd();
  LevelNumber = 0;
  isDonutFood = false;

  // 3. Background, title, plates and foods.
  addLayout();

  // 4. Touch.
  listener_ = MultiTouchListener::create();
  listener_->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
  listener_->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
  listener_->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_, this);

  // 5. Menu, sound, the more-games list loaded off screen.
  addMenuItem();
  SoundChecking();
  // May switch touch off. That does not disturb the rest of init, which locks touch for the intro
  // anyway.
  ForMoreAlert();

  // 6. The featured game's corner.
  framePosition_ = scale_.point(935, 90);

  // 7. Odd visits: the web poster (online); even visits: an interstitial.
  if (isLoadChartBoost) {
    // Each branch flips the flag for the next visit, so the two kinds of advertisement take turns.
    isLoadChartBoost = false;
    AdmobHelper::loadChartBoost();
  } else {
    isLoadChartBoost = true;
    if (AdmobHelper::isInternetConnected()) {
      // This flag and the alert code are set before create(), so the popup is built with both in
      // place.
      isSplash = true;
      AlertIndex = kWebPosterFetch;
      if (Layer* poster = RingAlert::create()) addChild(poster, kWebPosterZ, kWebPosterTag);
    }
  }

  // 8. The featured game.
  requestNewGameIconWeb();

  // 9.-10. No touch until the intro has played.
  TouchStatus(false);
  Generatebird();

  // 11. Music volume.
  audio().setMusicVolume(0.8f);

  // 12.-13. The back key and the per-frame check.
  auto* keys = KeyListener::create();
  keys->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
  schedule([this](float) { checkSchedule(); }, "checkSchedule");
  return true;
}

// Builds the picture as it stands before the intro: plates in place, while the title, the foods
// and the loose parts are created hidden.
void Splash::addLayout() {
  background_ = Sprite::create("main_bg.png");
  background_->setPosition(scale_.point(512, 384));
  background_->setScale(scale_.sx, scale_.sy);
  addChild(background_);

  title_ = Sprite::create(numberedName("title_%d.png", SelectedLanguage));
  title_->setPosition(scale_.point(515, 1245));  // above the top edge until the intro drops it
  title_->setScale(scale_.min);
  title_->setAnchorPoint(kBottomCentre);
  title_->setVisible(false);
  addChild(title_);

  static const Vec2 kPlateAt[3] = {{211, 90}, {512, 52}, {801, 94}};
  static const Vec2 kFoodAt[3] = {{137, 922}, {131, 926}, {137, 900}};  // high above the plates
  for (int k = 1; k <= 3; ++k) {
    Sprite* plate = Sprite::create(numberedName("splash_food%d_plate.png", k));
    plate->setPosition(scale_.point(kPlateAt[k - 1].x, kPlateAt[k - 1].y));
    plate->setScale(scale_.min);
    plate->setAnchorPoint(kBottomCentre);
    addChild(plate);
    plates_[k - 1] = plate;

    Sprite* food = Sprite::create(numberedName("splash_food%d.png", k));
    // The position is in the plate's own coordinates and left unscaled, because the food inherits
    // the plate's scale. The plate itself is a child of the screen and so goes through scale_.
    food->setPosition(kFoodAt[k - 1]);
    food->setAnchorPoint(kBottomCentre);
    food->setVisible(false);
    plate->addChild(food);
    foods_[k - 1] = food;
  }

  static const Vec2 kPartAt[2] = {{135, 2}, {62, 14}};
  for (int k = 1; k <= 2; ++k) {
    Sprite* part = Sprite::create(numberedName("splash_food3_%d.png", k));
    part->setPosition(kPartAt[k - 1]);
    part->setAnchorPoint(kBottomCentre);
    part->setVisible(false);
    // Both parts belong to the third plate, which has index 2.
    plates_[2]->addChild(part);
    parts_[k - 1] = part;
  }
}

void Splash::addMenuItem() {
  play_ = Sprite::create("play.png");
  play_->setPosition(121, 190);
  play_->setScale(0);
  play_->setAnchorPoint(kBottomCentre);
  play_->setVisible(false);
  // Play hangs on the middle food and moves along with it. Its position and its touch test are
  // therefore in that food's coordinates.
  foods_[1]->addChild(play_);

  playHighlight_ = Sprite::create("play1.png");
  playHighlight_->setPosition(95, 45);
  playHighlight_->setAnchorPoint(kBottomCentre);
  play_->addChild(playHighlight_);
  // The rocking goes 6, 0, -9, 0 degrees in 1.2 s and ends upright, so the repeat has no visible
  // seam.
  playHighlight_->runAction(act::repeatForever(act::sequence(
      {act::rotateTo(0.3, 6), act::rotateTo(0.3, 0), act::rotateTo(0.3, -9), act::rotateTo(0.3, 0)})));

  auto item = [this](const std::string& picture, void (Splash::*callback)(Ref*), Vec2 design) {
    return menuButton(picture, scale_, design, callbackTo(this, callback));
  };
  // Sound, Share and Language unfold upwards in the intro.
  auto folded = [this](MenuItemImage* menuItem) {
    // Full width with no height makes the button invisible while keeping its place in the menu.
    menuItem->setScale(scale_.min, 0);
    menuItem->setAnchorPoint(kBottomCentre);
  };

  soundItem_ = item(kSoundOnPicture, &Splash::onSound, Vec2(65, 652));
  folded(soundItem_);
  shareItem_ = item("BT_Share.png", &Splash::onShar, Vec2(65, 552));
  folded(shareItem_);
  languageItem_ = item("BT_lan.png", &Splash::onLanguage, Vec2(962, 536));
  folded(languageItem_);

  rateItem_ = item(numberedName("BT_Splash_Rateus_%d.png", SelectedLanguage), &Splash::onRateUs, Vec2(512, 38));
  rateItem_->setScale(scale_.min);
  // First the whole button shrinks to 0.96, then it becomes narrower, 0.9, while its height
  // returns to full size.
  rateItem_->runAction(
      act::repeatForever(act::sequence(
          {act::scaleTo(0.5, 0.96f * scale_.min), act::scaleTo(0.2, 0.9f * scale_.min, scale_.min)})));

  socialItem_ = item("BT_info.png", &Splash::onSocial, Vec2(65, 60));
  socialItem_->setScale(scale_.min);
  socialItem_->setOpacity(0);

  menu_ = Menu::create({soundItem_, languageItem_, socialItem_, shareItem_, rateItem_});
  menu_->setPosition(0, 0);
  addChild(menu_, 5);

  // A plain sprite, tested by hand; its y uses the min scale.
  moreGames_ = Sprite::create(numberedName("BT_Level_MoreApps_%d.png", SelectedLanguage));
  moreGames_->setPosition(959 * scale_.sx, 652 * scale_.min);
  moreGames_->setScale(scale_.min, 0);
  moreGames_->setAnchorPoint(kBottomCentre);
  addChild(moreGames_);
}

void Splash::SoundChecking() { applySoundSwitch(menuSoundButton(soundItem_, scale_.min)); }

void Splash::ForMoreAlert() {
  // openMoreGames tests the same two conditions, so a list that was not loaded here for one of
  // these reasons is not opened there while the reason lasts.
  if (isPlayGoogleAccountIndex != 1 || !AdmobHelper::isInternetConnected()) return;
  TouchStatus(false);
  AlertIndex_MoreGame = kMoreGamesOpening;
  if (Layer* list = RingAlert_MoreGame::create()) {
    addChild(list, kMoreGamesZ, kMoreGamesTag);
    // Far outside the view and without size, the list can load without being seen.
    list->setPosition(50000, 6000);
    list->setScale(0);
  }
}

// Builds the frame hidden, then either shows it at once with a texture that is already loaded or
// passes frame and icon to a FeaturedGame, which fills them in later.
void Splash::requestNewGameIconWeb() {
  frame_ = Sprite::create(numberedName("web_New_Game_Frame_%d.png", SelectedLanguage));
  frame_->setPosition(framePosition_);
  frame_->setScale(scale_.min);
  addChild(frame_, kFeaturedGameZ);
  frame_->runAction(
      act::repeatForever(act::sequence({act::scaleTo(0.25, 0.95f * scale_.min), act::scaleTo(0.25, scale_.min)})));

  const Size frameSize = frame_->getContentSize();
  icon_ = Sprite::create("web_new_game_icon.png");
  icon_->setPosition(frameSize.width / 2, frameSize.height / 2 + 13);
  icon_->setScale(1.0784314f);
  // Negative z values draw behind the frame's own picture: the icon at -1, with the rays at -2
  // behind it.
  frame_->addChild(icon_, -1);

  Sprite* rays = Sprite::create("web_rays.png");
  rays->setPosition(frameSize.width / 2, frameSize.height / 2);
  frame_->addChild(rays, -2);
  rays->runAction(act::repeatForever(act::rotateBy(4, 360)));

  frame_->setVisible(false);

  // Both the flag and the texture are tested, as the texture is dereferenced just below. The
  // return skips a second request.
  if (isNewGameTextureLoaded && webNewGameTexture[0]) {
    frame_->setVisible(true);
    icon_->setTexture(webNewGameTexture[0].get());
    return;
  }
  // The featured game's document and icon download: when online, the "singlegame" document;
  // its callbacks show the frame with the downloaded icon (screens/FeaturedGame.h).
  FeaturedGame* featured = FeaturedGame::create(frame_, icon_);
  addChild(featured, FeaturedGame::kZOrder);
  featured->requestNewGameIconWeb();
}

void Splash::TouchStatus(bool on) {
  // Drag and menu are switched as a pair; isTouchOn reports true only when both are on.
  listener_->setEnabled(on);
  menu_->setEnabled(on);
}

bool Splash::isTouchOn() const { return listener_->isEnabled() && menu_->isEnabled(); }

void Splash::checkSchedule() {
  // A popup closed during the intro leaves RingIndex set, so the event waits: touch comes back in
  // the first frame after the intro has finished, not in the middle of it.
  if (RingIndex == kRingClosed && introFinished_) {
    RingIndex = 0;
    TouchStatus(true);
  }
  if (isWebPosterLoaded == 1) {
    // Tested every frame, so touch that something else turns on while the poster shows is taken
    // away again.
    if (menu_->isEnabled()) TouchStatus(false);  // untouchable while a poster shows
  } else if (isWebPosterLoaded == 2 && introFinished_) {
    // Moving from 2 to 3 makes the end of the poster count once; otherwise touch would be forced
    // on again in later frames.
    isWebPosterLoaded = 3;
    if (!menu_->isEnabled()) TouchStatus(true);
  }
}

void Splash::Next_Wait(int) {
  // Set to 3 so that checkSchedule no longer acts on a poster while the screen is being left.
  isWebPosterLoaded = 3;
  ScreenManager::onLevelSelect();
}

// ---- buttons -------------------------------------------------------------------------------

void Splash::buttonPulse(Node* button) {
  // Ends at the min scale on both axes, so it suits only buttons that rest at that size. The whole
  // pulse takes 0.4 s.
  button->runAction(act::sequence({act::scaleTo(0.2, 1.05f * scale_.min), act::scaleTo(0.2, scale_.min)}));
  audio().playEffect(kButtonSound);
}

void Splash::onSound(Ref*) { toggleSoundSwitch(menuSoundButton(soundItem_, scale_.min), SoundScreen::Home); }

void Splash::onShar(Ref*) {
  buttonPulse(shareItem_);
  AdmobHelper::SharePoster();
}

// At the popup code's place: language and social at z 105, the exit popup at z 101.
void Splash::openPopup(int code) {
  // Turned on again by checkSchedule when the popup reports its closing through RingIndex.
  TouchStatus(false);
  openRingAlertExtra(this, code);
}

void Splash::onLanguage(Ref*) {
  buttonPulse(languageItem_);
  openPopup(kPopupLanguage);
}

void Splash::onSocial(Ref*) {
  buttonPulse(socialItem_);
  openPopup(kPopupSocial);
}

void Splash::onRateUs(Ref*) {
  buttonPulse(rateItem_);
  AdmobHelper::showMoreApps(config().get(config_keys::kAppStorePage).c_str());
}

void Splash::onKeyReleased(KeyCode, Event*) {
  // The menu is off while a popup is open, so a second release cannot put another popup on top.
  // The intro is checked separately.
  if (!menu_->isEnabled() || !introFinished_) return;
  audio().playEffect(kButtonSound);
  AdmobHelper::isAvailAd();
  openPopup(kPopupExit);
}

// ---- touch ---------------------------------------------------------------------------------

void Splash::openDeveloperPage() { AdmobHelper::showMoreApps(config().get(config_keys::kDeveloperPage).c_str()); }

// The list opens only if the device is online, the stored document is longer than the short limit
// and its pictures have all been loaded. If one of these fails, the developer page opens in its
// place.
void Splash::openMoreGames() {
  buttonPulse(moreGames_);
  if (isPlayGoogleAccountIndex != 1 || !AdmobHelper::isInternetConnected()) {
    openDeveloperPage();
    return;
  }
  // The cached more-games document; a missing file counts as empty.
  const std::optional<std::string> path = writablePath("moregame.json");
  documentPath_ = path.value_or("");
  // Without a path the size is 0, which fails the length test below and leads to the developer
  // page.
  const std::uint64_t size = path ? fileSize(*path) : 0;
  if (size <= kShortMoreGamesDocument || isLoadedAllImageFromServer != 1) {
    openDeveloperPage();
    return;
  }
  // The cart selection screen reads this flag too: once it is set here, its own more-games button
  // may open the list.
  isLoadMoreGames = true;
  TouchStatus(false);
  AlertIndex_MoreGame = kMoreGamesOpening;
  if (Layer* list = RingAlert_MoreGame::create()) addChild(list, kMoreGamesZ, kMoreGamesTag);
}

void Splash::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  const Vec2 world = touches.front()->getLocation();  // GL coordinates are the world's
  FC_LOG("Began: X= %f  and  Y=%f", world.x, world.y);

  // A bounding box is given in the parent's coordinates, so the touch is converted to the space of
  // the middle food, the parent of play_. The more-games sprite below is a child of the screen and
  // uses the screen's space.
  if (play_->getBoundingBox().containsPoint(foods_[1]->convertToNodeSpace(world))) {
    isSplash = false;
    // The poster is taken down first, so it does not stay up during the delay before the scene
    // changes.
    if (getChildByTag(kWebPosterTag)) removeChildByTag(kWebPosterTag, true);
    audio().playEffect("particle.mp3");
    // Locks the screen for the length of kPlayDelay, so a second tap cannot start Play again.
    TouchStatus(false);
    ParticleSystem* hearts = ParticleSystem::create("Pink_Hearts.plist");
    hearts->setPosition(85, 85);
    play_->addChild(hearts);
    play_->runAction(act::sequence({act::scaleTo(0.2, 1, 0.95f), act::scaleTo(0.2, 1)}));
    // The wait leaves time for the hearts and the squeeze of the button to be seen. Next_Wait
    // ignores its argument here.
    scheduleOnce([this](float) { Next_Wait(0); }, float(kPlayDelay), "Next_Wait");
  } else if (moreGames_->getBoundingBox().containsPoint(convertToNodeSpace(world))) {
    openMoreGames();
  }

  // The featured game, once its icon is there and the title has dropped in.
  if (isNewGameTextureLoaded && introFinished_ && frame_->isVisible() &&
      frame_->getBoundingBox().containsPoint(convertToNodeSpace(world)) && title_->getPositionY() < 768 * scale_.sy) {
    // The title starts at 1245 sy, above the view's top edge at 768 sy, so a tap before its drop
    // does not get here.
    audio().playEffect(kButtonSound);
    AdmobHelper::showMoreApps(webIconLink_Stable.c_str());
  }
}

void Splash::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  const Vec2 world = touches.front()->getLocation();
  FC_LOG("Move: X= %f  and  Y=%f", world.x, world.y);
}

// Buttons react when the touch begins, so nothing is left to do at its end.
void Splash::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
