// The cooking scene frame: creation, the menu and side menu, the notes board, the back key,
// the popup handshake, the shared sound cues and effects, the praise voices and the sound
// cooldown. The step engine and the completion sequence are in CookingScene_Steps.cpp.

#include "carts/frame/CookingScene.h"

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/MenuButton.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "app/SoundSwitch.h"
#include "carts/frame/FrameTables.h"
#include "carts/frame/VideoItemPicker.h"
#include "platform/audio/AudioBackend.h"
#include "platform/config/Config.h"
#include "platform/core/Action.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/input/EventDispatcher.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"

#include "popups/MyAds.h"
#include "popups/RingAlert_MoreGame.h"

using namespace platform;

namespace carts {

namespace {

constexpr int kHintHands = 7;
constexpr int kHintHandZ = 12;
// The recipe note opens above the notes board, and the house banner stays above even the exit
// popup and the more-games list, which share one level.
constexpr int kBoardZ = 50;
constexpr int kRecipeNoteZ = 55;
constexpr int kExitPopupZ = 101;
constexpr int kMoreGamesZ = 101;
constexpr int kHouseBannerZ = 105;
constexpr int kHouseBannerTag = 500;
constexpr uint8_t kBoardDimmerOpacity = 200;
// The length of the board sprite's sequence in onIngrediants: 1 s opening, four wobbles of 0.4 s,
// 2 s of reading and 1 s closing make 5.6. Change one of those steps and this must follow, or the
// board hides early or lingers.
constexpr double kBoardSeconds = 5.6;

// Design positions of the fixed buttons.
constexpr Vec2 kMenuAt{68, 695};
constexpr Vec2 kMoreGamesAt{956, 695};
constexpr Vec2 kNotesAt{68, 590};

constexpr const char* kDust = "backDustyParticles.plist";
constexpr const char* kHand = "Indication_Hand.png";

}  // namespace

CookingScene::CookingScene(const SceneParameters& parameters) : parameters_(parameters) {}

CookingScene::~CookingScene() = default;

// Building happens here and not in the constructor, because addSprites and start are virtual and a
// scene's overrides are reached only once the whole object is constructed. The order matters: the
// hint hands and the menu exist before addSprites, so a scene can already use nextButton() there,
// and start comes after everything it may move or switch.
bool CookingScene::init() {
  if (!Layer::init()) return false;
  const SceneParameters& p = parameters_;

  listener_ = MultiTouchListener::create();
  listener_->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event* event) {
    onTouchesBegan(touches, event);
  };
  listener_->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event* event) {
    onTouchesMoved(touches, event);
  };
  // Must be assigned before onTouchesCancelled below, which copies the function as it stands at
  // that moment.
  listener_->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event* event) {
    onTouchesEnded(touches, event);
  };
  // A touch the platform takes away ends like a lifted finger: a held tool goes home.
  listener_->onTouchesCancelled = listener_->onTouchesEnded;
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_, this);

  // Called once per scene, on one side or the other of the house banner as
  // interstitialBeforeBanner says. A value other than the two tested requests nothing.
  auto requestInterstitial = [&p] {
    if (p.interstitial == Interstitial::ChartBoost) AdmobHelper::loadChartBoost();
    if (p.interstitial == Interstitial::Admob) AdmobHelper::loadAdmob();
  };
  callHostBanner(p.ad);
  if (p.writesAdManage) AdManage = p.ad == AdCall::HideAd;
  if (p.interstitialBeforeBanner) requestInterstitial();
  if (p.houseBanner) addHouseBanner();
  if (!p.interstitialBeforeBanner) requestInterstitial();

  buildBackdrop();
  buildHintHands();
  addMenuItem();
  if (p.form == SceneForm::Showcase) buildShowcaseItems();
  buildSprites(p.sprites);
  addSprites();
  if (p.soundChecking) SoundChecking();
  start();
  schedule([this](float) { checkSchedule(); }, "checkSchedule");
  if (p.backKey) {
    auto* keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
  }
  return true;
}

// ---- the banner ---------------------------------------------------------------------------

void CookingScene::callHostBanner(AdCall call) {
  if (call == AdCall::ShowAd) {
    AdmobHelper::showAd();
  } else {
    AdmobHelper::hideAd();
  }
}

void CookingScene::addHouseBanner() {
  // One layer at a time: each layer asks the host every frame and answers a banner tap, so
  // a second one would rotate the banners twice as fast and open a tapped page twice.
  if (getChildByTag(kHouseBannerTag)) removeChildByTag(kHouseBannerTag);
  if (MyAds* banner = MyAds::create()) addChild(banner, kHouseBannerZ, kHouseBannerTag);
}

// Unlike init, which writes AdManage only for scenes with writesAdManage, this sets it on each
// call: true for HideAd, false for ShowAd. The house banner is replaced as well, even in a scene
// that started without one.
void CookingScene::switchBanner(AdCall call) {
  callHostBanner(call);
  AdManage = call == AdCall::HideAd;
  addHouseBanner();
}

// Null when no house banner is up; the cast passes a null child through.
MyAds* CookingScene::houseBanner() const { return dynamic_cast<MyAds*>(getChildByTag(kHouseBannerTag)); }

// The backdrop is also the parent of the dust, the ribbons and the four fireworks, so moving,
// scaling or hiding it affects those effects too.
void CookingScene::buildBackdrop() {
  const SceneParameters& p = parameters_;
  backdrop_ = Sprite::create(p.backdrop ? p.backdrop : "");
  backdrop_->setName("backdrop");
  backdrop_->setPosition(512 * scale_.sx, 384 * scale_.sy);
  backdrop_->setScale(scale_.sx, scale_.sy);
  addChild(backdrop_);
  if (p.overlay) {
    Sprite* overlay = Sprite::create(p.overlay);
    overlay->setPosition(at(p.overlayAt));
    overlay->setScale(scale_.sx, scale_.sy);
    addChild(overlay);
  }
  if (p.dust) {
    ParticleSystem* dust = ParticleSystem::create(kDust);
    // Plain design coordinates, without scale_: the dust is a child of the backdrop, which already
    // carries the scale, and multiplying here would apply it twice.
    dust->setPosition(512, 384);
    dust->setGlobalZOrder(1);
    backdrop_->addChild(dust);
  }
}

void CookingScene::buildHintHands() {
  for (int i = 0; i < kHintHands; ++i) {
    Sprite* hand = Sprite::create(kHand);
    // Hands 0 to 4 are the small ones, 5 and 6 are drawn at full size.
    hand->setScale(i < 5 ? 0.7f * scale_.min : scale_.min);
    hand->setVisible(false);
    addChild(hand, kHintHandZ);
    hands_.push_back(hand);
  }
}

// An index outside the row gives null, so callers must check before using the hand.
Sprite* CookingScene::hintHand(int index) const {
  return index >= 0 && index < int(hands_.size()) ? hands_[std::size_t(index)] : nullptr;
}

// ---- the menu -----------------------------------------------------------------------------

MenuItemImage* CookingScene::makeButton(const std::string& picture, Vec2 designAt,
                                        std::function<void(Ref*)> callback) {
  return ::menuButton(picture, scale_, designAt, std::move(callback));
}

void CookingScene::addMenuItem() {
  const SceneParameters& p = parameters_;
  // Calling through the member pointer still dispatches virtually: a scene that overrides
  // onNextLevel gets the press although the frame's method is named below.
  auto bound = [this](void (CookingScene::*handler)(Ref*)) {
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
  };
  soundButton_ = makeButton(kSoundOnPicture, kMenuAt, bound(&CookingScene::onSound));
  homeButton_ = makeButton("BT_Home.png", kMenuAt, bound(&CookingScene::onHome));
  moreGamesButton_ = makeButton(numberedName("BT_Level_MoreApps_%d.png", SelectedLanguage), kMoreGamesAt,
                                bound(&CookingScene::onMoreGame));
  menuButton_ = makeButton("BT_Menu.png", kMenuAt, bound(&CookingScene::onMenu));
  nextButton_ = makeButton("BT_Level_Next.png", p.next, bound(&CookingScene::onNextLevel));
  std::vector<MenuItem*> items{soundButton_, homeButton_, moreGamesButton_, menuButton_, nextButton_};
  if (p.notesButton) {
    notesButton_ = makeButton("BT_Notes_Ingrediants.png", kNotesAt, bound(&CookingScene::onIngrediants));
    items.push_back(notesButton_);
  }
  // The order here sets the stops of the open menu: index 0, home, goes to slot 1 and index 1,
  // sound, to slot 2. At scale 1 that is x = 68 + 110 = 178 and 68 + 220 = 288. Both start hidden
  // on the menu button's own place.
  sideButtons_ = {homeButton_, soundButton_};
  menu_ = Menu::createWithArray(items);
  menu_->setPosition(0, 0);
  addChild(menu_, p.menuZ);

  nextButton_->runAction(act::repeatForever(
      act::sequence({act::scaleTo(0.5, 0.95f * scale_.min), act::scaleTo(0.5, 1.05f * scale_.min)})));
  homeButton_->setVisible(false);
  soundButton_->setVisible(false);
  // Next starts out usable only if both isDebug and the scene's debugShowsNext are set. Otherwise
  // it is disabled as well as hidden, and a scene may read the enabled state to tell whether Next
  // has been brought in.
  if (!(isDebug && p.debugShowsNext)) {
    nextButton_->setEnabled(false);
    nextButton_->setVisible(false);
  }
  // Without a notes picture board_ stays null, which isNotesBoardShowing and onIngrediants allow
  // for.
  if (p.notes.picture) buildNotesBoard();
  if (p.form == SceneForm::Showcase && p.showcase.storyGirl) buildStoryGirl();
}

// Call this only after addMenuItem, since it adds to menu_ and takes the next slot after home and
// sound.
MenuItemImage* CookingScene::addSideButton(const char* picture, std::function<void(Ref*)> callback,
                                           std::function<bool()> offered) {
  MenuItemImage* item = makeButton(picture, kMenuAt, std::move(callback));
  item->setVisible(false);
  menu_->addChild(item);
  sideButtons_.push_back(item);
  // The list of conditions runs parallel to sideButtons_, but home and sound never filled their
  // entries. For the first added button the resize goes from 0 to 3: entries 0 and 1 become empty
  // functions, which count as offered, and entry 2 takes the condition.
  sideButtonOffered_.resize(sideButtons_.size());
  sideButtonOffered_.back() = std::move(offered);
  return item;
}

// A missing entry or an empty function means offered. A real condition is asked anew on each call,
// so the answer may differ between opening and closing the menu.
bool CookingScene::isSideButtonOffered(std::size_t i) const {
  return i >= sideButtonOffered_.size() || !sideButtonOffered_[i] || sideButtonOffered_[i]();
}

void CookingScene::buildNotesBoard() {
  const NotesSheet& notes = parameters_.notes;
  board_ = Layer::create();
  board_->setPosition(0, 0);
  board_->setVisible(false);
  addChild(board_, kBoardZ);

  dimmer_ = Sprite::create("black_screen.png");
  dimmer_->setPosition(512 * scale_.sx, 384 * scale_.sy);
  dimmer_->setScale(scale_.sx, scale_.sy);
  dimmer_->setOpacity(kBoardDimmerOpacity);
  // A showcase's board opens without dimming the scene.
  dimmer_->setVisible(parameters_.form != SceneForm::Showcase);
  board_->addChild(dimmer_);

  boardSprite_ = Sprite::create("note_board.png");
  // The board starts on the notes button at scale 0, the place and size from which onIngrediants
  // lets it fly out and to which it returns.
  boardSprite_->setPosition(kNotesAt.x * scale_.sx, kNotesAt.y * scale_.sy);
  boardSprite_->setScale(0);
  board_->addChild(boardSprite_);
  // The content size is the picture's own and does not shrink with scale 0, so the title and the
  // sheet can be laid out now.
  const Size boardSize = boardSprite_->getContentSize();

  Sprite* title = Sprite::create(numberedName("note_board_text_%d.png", SelectedLanguage));
  title->setPosition(boardSize.width / 2, boardSize.height / 2);
  boardSprite_->addChild(title);

  sheet_ = Sprite::create(numberedName(notes.picture, SelectedLanguage));
  sheet_->setPosition(notes.at ? *notes.at : Vec2(boardSize.width / 2, boardSize.height / 2 + notes.offsetY));
  boardSprite_->addChild(sheet_);

  for (std::size_t row = 0; row < notes.rows.size(); ++row) {
    const Vec2 place = notes.rows[row];
    // Bit n stands for row n: a value of 5 ticks rows 0 and 2. The test of row < 32 comes first,
    // so no shift by 32 or more is made; later rows start unticked.
    const bool ticked = row < 32 && (notes.tickedAtStart >> row & 1u) != 0;
    Sprite* tick = Sprite::create("right_tick.png");
    if (ticked || notes.off == TickOff::Hidden) {
      tick->setPosition(place);
      tick->setVisible(ticked);
    } else {
      // This tick is kept out of sight by distance, not by visibility: a row at y 200 puts it at
      // 20000 until showTick brings it back.
      tick->setPosition(place.x, place.y * 100);
    }
    sheet_->addChild(tick);
    ticks_.push_back(tick);
  }
}

Sprite* CookingScene::tick(int row) const {
  return row >= 0 && row < int(ticks_.size()) ? ticks_[std::size_t(row)] : nullptr;
}

// Sets both place and visibility, because an unticked row may be waiting in either way. A row
// already ticked stays as it is, and a row outside the sheet is ignored. ticks_ holds one entry
// per row, so a tick that was found also has its place in rows.
void CookingScene::showTick(int row) {
  Sprite* mark = tick(row);
  if (!mark) return;
  mark->setPosition(parameters_.notes.rows[std::size_t(row)]);
  mark->setVisible(true);
}

bool CookingScene::isNotesBoardShowing() const { return board_ && board_->isVisible(); }

bool CookingScene::isTouchOn() const { return listener_ && listener_->isEnabled(); }

void CookingScene::SoundChecking() {
  applySoundSwitch(menuSoundButton(soundButton_, scale_.min));
}

// A showcase starts its script straight away. The other forms open the start popup through
// Next_Wait(2), and their level begins later, when checkSchedule sees the popup's close signal and
// calls levelOpening.
void CookingScene::start() {
  if (parameters_.form == SceneForm::Showcase) {
    TouchStatus(false);
    DelayTask(1);
  } else {
    Next_Wait(2);
  }
}

// The one switch for touches, menu buttons and picker together. A held tool is let go before the
// listener goes off, because the lifted finger would no longer be reported and the tool would stay
// in the air. The null checks allow for a scene without a picker.
void CookingScene::TouchStatus(bool on) {
  if (!on) letGoOfHeldTool();
  if (listener_) listener_->setEnabled(on);
  if (menu_) menu_->setEnabled(on);
  if (picker_) picker_->setTouch(on);
}

// Switches the scene's own touches only; menu and picker keep their state.
void CookingScene::setTouchListener(bool on) {
  if (!on) letGoOfHeldTool();
  if (listener_) listener_->setEnabled(on);
}

// Ends at scale_.min whatever the node's scale was before, so it suits only nodes that rest at
// that scale.
void CookingScene::pulse(Node* node, float factor) {
  node->runAction(act::sequence({act::scaleTo(0.2, factor * scale_.min), act::scaleTo(0.2, scale_.min)}));
}

// The two layouts differ in what the 110 step is scaled by. With sx 2 and min 1, slot 1 stands at
// 68·2 + 110 = 246 when proportions are kept, and at (68 + 110)·2 = 356 otherwise.
Vec2 CookingScene::sideStop(int slot) const {
  if (parameters_.sideMenu == SideMenuStops::KeepProportions) {
    return Vec2(kMenuAt.x * scale_.sx + 110.0f * float(slot) * scale_.min, kMenuAt.y * scale_.sy);
  }
  return Vec2((kMenuAt.x + 110.0f * float(slot)) * scale_.sx, kMenuAt.y * scale_.sy);
}

void CookingScene::onMenu(Ref*) {
  if (isNotesBoardShowing()) return;
  audio().playEffect(kButtonSound);
  const Vec2 closed(kMenuAt.x * scale_.sx, kMenuAt.y * scale_.sy);
  for (std::size_t i = 0; i < sideButtons_.size(); ++i) {
    MenuItemImage* button = sideButtons_[i];
    if (!isSideButtonOffered(i)) {
      // not offered now: it stays where it is, out of sight
    } else if (!sideMenuOpen_) {
      button->setVisible(true);
      button->runAction(act::moveTo(0.2, sideStop(int(i) + 1)));
    } else {
      button->runAction(act::sequence({act::moveTo(0.2, closed), act::hide()}));
    }
    // Disabled while they move, offered or not; enableMenu gives back the offered ones.
    button->setEnabled(false);
  }
  menuButton_->setEnabled(false);
  // The two scalings of 0.1 s last as long as the 0.2 s slide, so the buttons become usable as
  // they arrive. sideMenuOpen_ is flipped only after the loop, which needs the old value.
  menuButton_->runAction(act::sequence({act::scaleTo(0.1, 1.05f * scale_.min), act::scaleTo(0.1, scale_.min),
                                        act::call([this] { enableMenu(); })}));
  sideMenuOpen_ = !sideMenuOpen_;
}

void CookingScene::enableMenu() {
  // The sound button serves as the sign that onMenu has disabled the side buttons. It can, because
  // it has no condition and therefore counts as offered each time.
  if (!soundButton_->isEnabled()) {
    for (std::size_t i = 0; i < sideButtons_.size(); ++i) {
      if (isSideButtonOffered(i)) sideButtons_[i]->setEnabled(true);
    }
  }
  menuButton_->setEnabled(true);
}

void CookingScene::onSound(Ref*) {
  if (isNotesBoardShowing()) return;
  toggleSoundSwitch(menuSoundButton(soundButton_, scale_.min), SoundScreen::CookingScene);
}

void CookingScene::onHome(Ref*) {
  if (isNotesBoardShowing()) return;
  // Effects are stopped before the button sound is played; the other way round the click would be
  // cut off too.
  audio().stopAllEffects();
  audio().playEffect(kButtonSound);
  menu_->setEnabled(false);
  ScreenManager::onLevelSelect();
}

void CookingScene::onMoreGame(Ref*) {
  if (isNotesBoardShowing()) return;
  pulse(moreGamesButton_, 0.9f);
  audio().playEffect(kButtonSound);
  // The list inside the app opens only if all three conditions hold. Otherwise the host is asked
  // to show the developer page, and touch stays as it was.
  if (isPlayGoogleAccountIndex == 1 && AdmobHelper::isInternetConnected() && isLoadMoreGames) {
    TouchStatus(false);
    AlertIndex_MoreGame = kMoreGamesOpening;
    if (RingAlert_MoreGame* list = RingAlert_MoreGame::create()) addChild(list, kMoreGamesZ, kMoreGamesTag);
    return;
  }
  AdmobHelper::showMoreApps(config().get(config_keys::kDeveloperPage).c_str());
}

void CookingScene::onNextLevel(Ref*) {
  // A showcase takes Next even while its board shows; the other forms ignore it then.
  if (parameters_.form != SceneForm::Showcase && isNotesBoardShowing()) return;
  audio().stopAllEffects();
  audio().playEffect(kButtonSound);
  TouchStatus(false);
  if (parameters_.nextHidesOnPress) {
    nextButton_->setEnabled(false);
    nextButton_->setVisible(false);
  }
  // Next_Wait follows the press by 0.4 s. TouchStatus(false) has turned the menu off, so a second
  // press cannot queue a second leave, unless one of the scene's running actions turns touch on
  // meanwhile. A scene with such actions must guard against it, as CornDog_Level6 does with
  // nextPressed_.
  nextButton_->runAction(
      act::sequence({act::scaleTo(0.2, 0.95f * scale_.min), act::scaleTo(0.2, scale_.min), callNextWait(parameters_.nextCode)}));
}

void CookingScene::onIngrediants(Ref*) {
  pulse(notesButton_, 0.9f);
  audio().playEffect(kButtonSound);
  if (!board_ || isNotesBoardShowing()) return;
  TouchStatus(false);
  const Vec2 home(kNotesAt.x * scale_.sx, kNotesAt.y * scale_.sy);
  // The middle steps pass the 0.95 back and forth between width and height, so the board wobbles;
  // the last of them restores an even scale before the reading time.
  boardSprite_->runAction(act::sequence({
      callDelaySound(kCueBoardOpens),
      act::spawn({act::scaleTo(1, scale_.min), act::moveTo(1, Vec2(512 * scale_.sx, 384 * scale_.sy)), act::rotateBy(1, 360)}),
      act::scaleTo(0.4, 0.95f * scale_.min, scale_.min),
      act::scaleTo(0.4, scale_.min, 0.95f * scale_.min),
      act::scaleTo(0.4, 0.95f * scale_.min, scale_.min),
      act::scaleTo(0.4, scale_.min),
      act::delay(2),
      callDelaySound(kCueBoardCloses),
      act::spawn({act::scaleTo(1, 0), act::moveTo(1, home), act::rotateBy(1, 360)}),
  }));
  // Runs beside the sprite's sequence with no link but the equal length. Touch, turned off above,
  // comes back at its end.
  board_->runAction(act::sequence({act::show(), act::delay(kBoardSeconds), act::hide(), callTouchStatus(true)}));
}

void CookingScene::onKeyReleased(KeyCode, Event*) {
  // The menu is disabled along with touch while a popup, the notes board or an exit is running, so
  // the key cannot stack an exit popup on top of them.
  if (!menu_->isEnabled()) return;
  audio().playEffect(kButtonSound);
  TouchStatus(false);
  openPopup(kPopupExit, kExitPopupZ);
}

void CookingScene::openPopup(int code, int z) {
  // create() takes no argument, so the popup's kind travels in this global and has to be set
  // first.
  AlertIndexEx = code;
  if (RingAlertExtra* popup = RingAlertExtra::create()) addChild(popup, z);
}

// ---- the handshake and the numbered dispatchers ---------------------------------------------

void CookingScene::checkSchedule() {
  if (RingIndex == kRingClosed) {
    // The signal is cleared before anything reacts to it, so it is handled once and a new one
    // raised inside levelOpening is not wiped out.
    RingIndex = 0;
    TouchStatus(true);
    // Only the first close opens the level; later ones, such as that of the exit popup, just give
    // touch back. Touch is turned on before levelOpening, so a scene that turns it off there has
    // the last word.
    if (!openingLatch_) {
      openingLatch_ = true;
      levelOpening();
    }
  }
  if (picker_) picker_->poll();
}

void CookingScene::Next_Wait(int code) {
  // nextCode is tested before 2, so a scene must not use 2 as its nextCode: start() would then
  // leave the scene instead of opening the start popup.
  if (code == parameters_.nextCode) {
    if (parameters_.leaveMarksInterstitial) adTypeIndex = 1;
    if (parameters_.leave) parameters_.leave();
  } else if (code == 2) {
    TouchStatus(false);
    openPopup(parameters_.startPopup, kRecipeNoteZ);
  }
}

// The scene's own cues come first, then the stop code, then the shared table, and the first match
// ends the search. A scene row can therefore replace a shared cue, and a row without a file
// silences it. An unknown code does nothing.
void CookingScene::DelaySound(int code) {
  for (const SceneCue& cue : parameters_.cues) {
    if (cue.code == code) {
      if (cue.file) audio().playEffect(numberedName(cue.file, SelectedLanguage), cue.loop);
      return;
    }
  }
  if (code == kCueStopEffects) {
    audio().stopAllEffects();
    return;
  }
  for (const Cue& cue : kSharedCues) {
    if (cue.code == code) {
      audio().playEffect(numberedName(cue.file, SelectedLanguage));
      return;
    }
  }
}

namespace {

void addParticles(Node* parent, const std::string& file, Vec2 where, bool aboveScene) {
  ParticleSystem* particles = ParticleSystem::create(file);
  particles->setPosition(where);
  if (aboveScene) particles->setGlobalZOrder(1);
  parent->addChild(particles);
}

}  // namespace

const SceneEffect* CookingScene::effectRow(int effect) const {
  for (const SceneEffect& row : parameters_.effects) {
    if (row.code == effect) return &row;
  }
  return nullptr;
}

void CookingScene::dropRibbons(Node* carrier) {
  audio().playEffect(kEffectSound);
  addParticles(carrier, kRibbonsFile, kRibbonsAt, true);
}

// A scene's row replaces the shared effect of the same code. Sparkle and firework need a node and
// return before the sound without one, with place read in that node's coordinates; the four
// fireworks and the ribbons ignore both arguments and go to the backdrop.
void CookingScene::DelayParticle(int effect, Node* node, Vec2 place) {
  if (const SceneEffect* row = effectRow(effect)) {
    playEffectRow(*row, node, place);
    return;
  }
  switch (effect) {
    case kEffectSparkle:
      if (!node) return;
      audio().playEffect(kEffectSound);
      addParticles(node, parameters_.sparkle, place, false);
      break;
    case kEffectFirework:
      if (!node) return;
      audio().playEffect(kEffectSound);
      addParticles(node, numberedName(kFireworkFile, cRandom() % kFireworkCount), place, false);
      break;
    case kEffectFourFireworks:
      audio().playEffect(kEffectSound);
      for (const Firework& firework : kFourFireworks) addParticles(backdrop_, firework.file, firework.at, true);
      break;
    case kEffectRibbons: dropRibbons(backdrop_); break;
    default:
      break;  // a scene's own effects are cases of its DelayParticle
  }
}

void CookingScene::playEffectRow(const SceneEffect& row, Node* node, Vec2 place) {
  // A parent named in the row wins over the caller's node. If neither is there, the effect is
  // dropped before its sound plays.
  Node* parent = row.parent ? named(row.parent) : node;
  if (!parent || !row.particles) return;
  if (row.sound) audio().playEffect(row.sound);
  // The number starts at 0: with drawnFrom 3 the file is number 0, 1 or 2.
  const std::string file = row.drawnFrom > 0 ? numberedName(row.particles, cRandom() % row.drawnFrom) : row.particles;
  ParticleSystem* particles = ParticleSystem::create(file);
  if (row.texture) {
    // The particles borrow the texture of a picture that is never shown.
    Sprite* lender = Sprite::create(row.texture);
    lender->setPosition(512 * scale_.sx, 384 * scale_.sy);
    lender->setScale(scale_.min);
    lender->setVisible(false);
    addChild(lender);
    particles->setTexture(lender->getTexture());
  }
  if (row.name) particles->setName(row.name);
  if (row.tag != -1) particles->setTag(row.tag);
  particles->setOpacity(row.opacity);
  particles->setScale(row.scale.x, row.scale.y);
  particles->setRotation(row.rotation);
  if (row.globalZ != 0) particles->setGlobalZOrder(row.globalZ);
  parent->addChild(particles, row.z);
  if (row.at.isSet()) {
    placeNode(particles, row.at);
  } else {
    particles->setPosition(place);
  }
  // Both delays count from now and run side by side: hideAfter 2 with removeAfter 5 hides at 2 s
  // and removes at 5 s, not at 7.
  if (row.hideAfter > 0) particles->runAction(act::sequence({act::delay(row.hideAfter), act::hide()}));
  if (row.removeAfter > 0) particles->runAction(act::sequence({act::delay(row.removeAfter), act::removeSelf()}));
}

void CookingScene::onFeedBackSound() {
  audio().playEffect(kPraiseVoices[std::size_t(cRandom()) % kPraiseVoices.size()]);
}

// The cooldown starts whatever play is; a value other than 1 only leaves out the sound.
void CookingScene::soapSound(int play) {
  soundCooldown_ = true;
  if (play == 1 && parameters_.cooldown.sound) audio().playEffect(parameters_.cooldown.sound);
  scheduleOnce([this](float) { changeSoundVarValue(); }, float(parameters_.cooldown.seconds),
               "changeSoundVarValue");
}

void CookingScene::changeSoundVarValue() { soundCooldown_ = false; }

// These wrap a call as an action step, and nothing happens until the step is reached. The calls
// are virtual, so a scene's own DelayTask or Next_Wait runs. They hold a bare pointer to the
// scene, so run them only on nodes that do not outlive it.
Action* CookingScene::callDelayTask(int code) { return act::call([this, code] { DelayTask(code); }); }
Action* CookingScene::callDelaySound(int code) { return act::call([this, code] { DelaySound(code); }); }
Action* CookingScene::callNextWait(int code) { return act::call([this, code] { Next_Wait(code); }); }
Action* CookingScene::callTouchStatus(bool on) { return act::call([this, on] { TouchStatus(on); }); }
// The place is copied into the action, so the caller's Pos may be gone by the time the hint is
// shown.
Action* CookingScene::callPointHint(const Pos& place, HintTurn turn) {
  return act::call([this, place, turn] { pointHint(place, turn); });
}
Action* CookingScene::callSwayHint(const Pos& place) {
  return act::call([this, place] { swayHint(place); });
}

}  // namespace carts
