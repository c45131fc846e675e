// The cart selection screen.

#include "screens/LevelSelect.h"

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
#include "platform/core/SceneRunner.h"
#include "platform/draw/Animation.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/input/EventDispatcher.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/MyAds.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlert_MoreGame.h"

using namespace platform;

namespace {

// Picks the motion animateItem gives a cart's chosen food item: a hop on the spot, or a short
// shrink and return.
enum class Idle { Jump, Pulse };

// One row per cart, indexed by the tag its button carries. The same tag goes into picture names,
// FoodIndex and the cases of Next_Wait, so a new or reordered row has to be matched in those
// places.
struct Cart {
  float x;                      // in the front layer's own coordinates
  int code;                     // LevelNumber of the cart's first scene
  const char* voice;            // "%d": SelectedLanguage
  Idle idle;
  // Between 1 and kMaxItems for a used row: ItemAction takes a remainder by it, so zero would
  // divide by zero, and a larger count would run past itemAt and items_.
  int items;
  Vec2 itemAt[LevelSelect::kMaxItems];  // on the cart button; the fries' items sit at its centre
};

// By tag (FoodIndex); entry 0 unused.
const Cart kCarts[LevelSelect::kCartCount + 1] = {
    {},
    {1159, 31, "pizza_%d.mp3", Idle::Pulse, 3, {{328, 190}, {398, 186}, {457, 186}}},
    {2600, 21, "burger_%d.mp3", Idle::Pulse, 5, {{124, 201}, {219, 201}, {113, 140}, {183, 145}, {231, 145}}},
    {3278, 1, "fries_%d.mp3", Idle::Jump, 2, {}},
    {4934, 41, "nachos_%d.mp3", Idle::Pulse, 2, {{239, 201}, {300, 201}}},
    {1856, 11, "hot dog_%d.mp3", Idle::Jump, 3, {{142, 154}, {225, 155}, {268, 155}}},
    {4324, 51, "corndog_%d.mp3", Idle::Jump, 4, {{121, 180}, {178, 185}, {228, 191}, {276, 197}}},
    {3831, 61, "funnel cake_%d.mp3", Idle::Pulse, 4, {{106, 167}, {157, 189}, {163, 158}, {211, 165}}},
    {392, 71, "donut.mp3", Idle::Jump, 3, {{100, 189}, {172, 186}, {243, 183}}},
};

// Shared by the eight buttons and, like Cart::x, given in the front layer's own coordinates, so
// the layer's scale and drag apply to it.
constexpr float kCartY = 300;
constexpr int kFriesTag = 3;
constexpr int kDonutTag = 8;

// "name_%d.png" for 1..count.
std::vector<std::string> frames(const char* format, int first, int last, int cart = 0) {
  std::vector<std::string> pictures;
  // Both ends are included. With cart 0 the format has a single number to fill; otherwise the cart
  // goes in first and the frame second, so "cart_%d_board_%d.png" with 1, 3 and cart 2 gives
  // cart_2_board_1.png to cart_2_board_3.png.
  for (int k = first; k <= last; ++k) pictures.push_back(cart ? numberedName(format, cart, k) : numberedName(format, k));
  return pictures;
}

// The point is in the node's own coordinates, so it suits children of that node and not its
// siblings.
Vec2 centreOf(const Node* node) {
  const Size size = node->getContentSize();
  return Vec2(size.width / 2, size.height / 2);
}

}  // namespace

LevelSelect::LevelSelect() = default;

LevelSelect::~LevelSelect() = default;

int LevelSelect::cartCode(int tag) { return tag >= 1 && tag <= kCartCount ? kCarts[tag].code : 0; }

// Tag 2 with language 3 gives "burger_3.mp3". The range test comes first because the tag indexes
// the table directly.
std::string LevelSelect::cartVoice(int tag, int language) {
  if (tag < 1 || tag > kCartCount) return "";
  return numberedName(kCarts[tag].voice, language);
}

float LevelSelect::cartX(int tag) { return tag >= 1 && tag <= kCartCount ? kCarts[tag].x : 0; }

int LevelSelect::itemCount(int tag) { return tag >= 1 && tag <= kCartCount ? kCarts[tag].items : 0; }

// Tags start at 1 but carts_ at 0, so tag 8 reads carts_[7]. The result is also null until
// addCartButtons has run.
ImageButton* LevelSelect::cartButton(int tag) const {
  return tag >= 1 && tag <= kCartCount ? carts_[tag - 1] : nullptr;
}

// Here both indices are used as they come, since items_ leaves row and column 0 empty. The upper
// limit is the cart's own count, so item(3, 3) is null: the fries cart has two items.
Sprite* LevelSelect::item(int tag, int k) const {
  if (tag < 1 || tag > kCartCount || k < 1 || k > itemCount(tag)) return nullptr;
  return items_[tag][k];
}

// The steps build on each other: the carts need front_, the items and board animations need the
// carts, and SoundChecking needs the button made by addMenuItems. TouchStatus needs both listener_
// and menu_, so it can't be called before step 12.
bool LevelSelect::init() {
  if (!Layer::init()) return false;

  // 1. No host banner here; the house banner layer keeps it hidden.
  AdmobHelper::hideAd();
  // Set ahead of MyAds::create(), so the flag is already in place when that layer is built.
  AdManage = true;
  isDonutFood = false;
  addChild(MyAds::create(), MyAds::kZOrder, MyAds::kTag);
  AdmobHelper::loadAdmob();

  // 2. The scale factors came with the layer (scale_).

  // 3. The backdrop, back to front.
  back_ = addBackdropLayer("bg_layer_1.png", "bg_layer_1.png");
  // The layer has a single child at this point, the second picture, so front() is sure to be that
  // one. On the front layer this has to be read before the carts are added.
  backNext_ = static_cast<Sprite*>(back_->getChildren().front());
  middle_ = addBackdropLayer("bg_layer_2.png", "bg_layer_2.png");
  middleNext_ = static_cast<Sprite*>(middle_->getChildren().front());
  front_ = addBackdropLayer("bg_layer_3_1.png", "bg_layer_3_2.png");
  frontNext_ = static_cast<Sprite*>(front_->getChildren().front());

  // 4.-6. The carts, their boards and labels, the donut cart's decorations.
  addCartButtons();

  // 7. The food items, in groups.
  addCartItems(3);
  addCartItems(4);
  FC_LOG("log 1");
  addCartItems(8);
  addCartItems(1);
  addCartItems(5);
  FC_LOG("log 2");
  addCartItems(7);
  addCartItems(6);
  FC_LOG("log 3");
  addCartItems(2);
  FC_LOG("log 4");

  // 8. The idle animation.
  schedule([this](float) { ItemAction(); }, float(kIdleInterval), "ItemAction");

  // 9. The signboards.
  for (int tag = 1; tag <= kCartCount; ++tag)
    boards_[tag - 1]->runAction(act::repeatForever(act::animate(frames("cart_%d_board_%d.png", 1, 3, tag), 0.2f)));

  // 10. The sign on the front layer.
  Sprite* sign = Sprite::create("bg_label_1.png");
  // In the front layer's coordinates, so the sign is dragged along with the carts.
  sign->setPosition(133, 245);
  front_->addChild(sign);
  sign->runAction(act::repeatForever(act::animate(frames("bg_label_%d.png", 1, 3), 0.3f)));

  // 11. The drag.
  listener_ = MultiTouchListener::create();
  listener_->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
  listener_->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
  listener_->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_, this);

  // 12. Menu, sound, the per-frame check and the back key.
  addMenuItems();
  SoundChecking();
  schedule([this](float) { checkSchedule(); }, "checkSchedule");
  // This listener is not kept in a member, so TouchStatus does not switch it off; onKeyReleased
  // checks the menu's state for itself.
  auto* keys = KeyListener::create();
  keys->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

// The three layers are added to the screen without a z value, so the order of the calls in init
// sets which one lies in front.
Sprite* LevelSelect::addBackdropLayer(const std::string& first, const std::string& second) {
  Sprite* layer = Sprite::create(first);
  // Half of a 2600-wide picture is 1300, so the left edge of the first picture starts at the left
  // edge of the view.
  layer->setPosition(scale_.point(1300, 384));
  layer->setScale(scale_.sx, scale_.sy);
  addChild(layer);
  Sprite* next = Sprite::create(second);
  // The second picture is a child, so it takes over the layer's scale and movement and its
  // position is left unscaled. Its centre is 1300 + 2600 = 3900, which makes the two pictures meet
  // at 2600.
  next->setPosition(3900, 384);
  layer->addChild(next);
  return layer;
}

// The z values fix the stacking on a cart whatever the order of creation: board 1, donut wheel 2,
// label 3, donut sign 4.
void LevelSelect::addCartButtons() {
  for (int tag = 1; tag <= kCartCount; ++tag) {
    ImageButton* button = ImageButton::create(numberedName("cart_%d.png", tag));
    button->setPressedActionEnabled(true);
    button->setZoomScale(0.001f);
    front_->addChild(button);
    // The tag is the only link from a button back to its row in kCarts; onLevel reads it to learn
    // which cart was tapped.
    button->setTag(tag);
    button->addClickEventListener([this](Ref* sender) { onLevel(sender); });
    carts_[tag - 1] = button;

    Sprite* board = Sprite::create(numberedName("cart_%d_board_1.png", tag));
    board->setPosition(centreOf(button));
    button->addChild(board, 1);
    boards_[tag - 1] = board;

    Sprite* label = Sprite::create(numberedName("cart_%d_label_%d.png", tag, SelectedLanguage));
    label->setPosition(centreOf(button));
    button->addChild(label, 3);
    labels_[tag - 1] = label;
  }

  ImageButton* donut = carts_[kDonutTag - 1];
  donutWheel_ = Sprite::create("cart8_img1.png");
  donutWheel_->setPosition(278, 325);
  donut->addChild(donutWheel_, 2);
  // Each round adds a full turn, so the wheel ends at the angle it began with and repeats without
  // a jump.
  donutWheel_->runAction(act::repeatForever(act::rotateBy(5, 360)));
  donutSign_ = Sprite::create("cart8_img2.png");
  donutSign_->setPosition(centreOf(donut));
  donut->addChild(donutSign_, 4);
  // Starts at frame 2 because cart8_img1.png is the wheel, not a frame of the sign.
  donutSign_->runAction(act::repeatForever(act::animate(frames("cart8_img%d.png", 2, 3), 0.3f)));

  // The carts do not stand in tag order. From left to right the tags are 8, 1, 5, 2, 3, 7, 6, 4,
  // from x 392 to x 4934, within the 5200 that the two front pictures cover.
  for (int tag = 1; tag <= kCartCount; ++tag) carts_[tag - 1]->setPosition(kCarts[tag].x, kCartY);
}

// Adds the food pictures to a button that addCartButtons has already made. Each call touches one
// cart only, so the order of the calls in init does not change what overlaps what.
void LevelSelect::addCartItems(int tag) {
  ImageButton* button = carts_[tag - 1];
  for (int k = 1; k <= kCarts[tag].items; ++k) {
    Sprite* sprite = Sprite::create(numberedName("cart_%d_item_%d.png", tag, k));
    if (tag == kFriesTag) {
      sprite->setPosition(centreOf(button));
      button->addChild(sprite, -1);  // behind the cart's picture
    } else {
      // Items count from 1 in picture names and in items_, but from 0 in itemAt: item 1 of the
      // pizza cart stands at itemAt[0], which is (328, 190).
      sprite->setPosition(kCarts[tag].itemAt[k - 1]);
      button->addChild(sprite);
    }
    items_[tag][k] = sprite;
  }
}

void LevelSelect::addMenuItems() {
  // Menu, Sound and Home share this spot at first; onMenu later slides Sound and Home away from
  // it.
  const Vec2 corner(68, 710);
  auto item = [this](const std::string& picture, void (LevelSelect::*callback)(Ref*), Vec2 design) {
    return menuButton(picture, scale_, design, callbackTo(this, callback));
  };
  menuItem_ = item("BT_Menu.png", &LevelSelect::onMenu, corner);
  soundItem_ = item(kSoundOnPicture, &LevelSelect::onSound, corner);
  homeItem_ = item("BT_Home.png", &LevelSelect::onHome, corner);
  moreGamesItem_ = item(numberedName("BT_Level_MoreApps_%d.png", SelectedLanguage), &LevelSelect::onMoreGame,
                        Vec2(956, 710));

  menu_ = Menu::create({soundItem_, homeItem_, moreGamesItem_, menuItem_});
  menu_->setPosition(0, 0);
  addChild(menu_, 10);
  soundItem_->setVisible(false);
  homeItem_->setVisible(false);
}

// ---- cart taps -----------------------------------------------------------------------------

void LevelSelect::onLevel(Ref* sender) {
  auto* button = dynamic_cast<ImageButton*>(sender);
  if (!button) return;
  audio().playEffect("particle.mp3");
  // Next_Wait reads FoodIndex after the delays, when the sender is no longer at hand, so it is
  // stored before the sequence starts.
  FoodIndex = button->getTag();
  LevelNumber = cartCode(FoodIndex);
  TouchStatus(false);
  // The cart buttons belong neither to the drag listener nor to the menu, so TouchStatus does not
  // cover them.
  setCartButtonsEnabled(false);  // one tap, one switch

  // Step 2 comes before step 1: the voice plays 0.2 s after the tap and the cart opens at 0.2 +
  // 1.0 = 1.2 s. The second delay counts from the start of the voice, not from its end.
  runAction(act::sequence({act::delay(kVoiceDelay), act::call([this] { Next_Wait(2); }), act::delay(kOpenDelay),
                           act::call([this] { Next_Wait(1); })}));

  ParticleSystem* sparkle = ParticleSystem::create("success.plist");
  sparkle->setPosition(centreOf(button));
  button->addChild(sparkle);
}

// Works from FoodIndex alone, so onLevel must have set it. Values of n other than 1 and 2 do
// nothing.
void LevelSelect::Next_Wait(int n) {
  if (n == 2) {
    audio().playEffect(cartVoice(FoodIndex, SelectedLanguage));
    return;
  }
  if (n != 1) return;

  // Kept so that the test after the switch can tell whether the running scene has changed.
  Scene* before = SceneRunner::instance().getRunningScene();
  switch (FoodIndex) {
    case 1: ScreenManager::onPizza_Level1(); break;
    case 2: ScreenManager::onBurger_Level1(); break;
    case 3: ScreenManager::onLevel1(); break;
    case 4: ScreenManager::onNachosLevel1(); break;
    case 5: ScreenManager::onHotDog_Level1_Ingrediants(); break;
    case 6: ScreenManager::onCornDog_Level1(); break;
    case 7: ScreenManager::onFunnelCake_Level1(); break;
    case 8: ScreenManager::onDonutSelection(); break;
    default: break;
  }
  // The cart's scenes are not in this build: the screen stays, usable again.
  if (SceneRunner::instance().getRunningScene() == before && before == getScene()) {
    // Reached only if the running scene is the same as before the call and is the one that holds
    // this layer. In the other case the input stays off.
    TouchStatus(true);
    setCartButtonsEnabled(true);
  }
}

// Relies on addCartButtons having filled the whole of carts_; the entries are not tested for null.
void LevelSelect::setCartButtonsEnabled(bool on) {
  for (ImageButton* button : carts_) button->setTouchEnabled(on);
}

// ---- idle animation ------------------------------------------------------------------------

void LevelSelect::ItemAction() {
  int drawn[kCartCount + 1] = {};
  // The remainder plus 1 gives an item number from 1 to the cart's count: with three items, a
  // random 7 gives 7 % 3 + 1 = 2. The draws are made in tag order, before the first animation
  // starts.
  for (int tag = 1; tag <= kCartCount; ++tag) drawn[tag] = cRandom() % kCarts[tag].items + 1;
  // The carts' order from left to right on the front layer.
  for (int tag : {8, 1, 5, 2, 3, 7, 6, 4}) animateItem(tag, drawn[tag]);
}

void LevelSelect::animateItem(int tag, int k) {
  Sprite* sprite = items_[tag][k];
  if (!sprite) return;
  // The hop takes 1 s and the pulse 0.1 + 0.3 + 0.3 = 0.7 s, both shorter than the 1.5 s interval.
  // An item is therefore at rest when it is next chosen, which matters for the hop: it uses the
  // current position as its landing point.
  if (kCarts[tag].idle == Idle::Jump)
    sprite->runAction(act::jumpTo(1, sprite->getPosition(), 50, 1));
  else
    sprite->runAction(act::sequence({act::delay(0.1), act::scaleTo(0.3, 0.9f), act::scaleTo(0.3, 1.0f)}));
}

// ---- sound and side menu -------------------------------------------------------------------

void LevelSelect::SoundChecking() { applySoundSwitch(menuSoundButton(soundItem_, scale_.min)); }

void LevelSelect::onSound(Ref*) {
  toggleSoundSwitch(menuSoundButton(soundItem_, scale_.min), SoundScreen::CartSelection);
}

void LevelSelect::onMenu(Ref*) {
  audio().playEffect(kButtonSound);
  if (!sideMenuOpen_) {
    homeItem_->setVisible(true);
    // The corner scales with sx but the gap between buttons with the smaller scale, like the
    // pictures themselves. With sx 1.2 and min 1.0, Home stops at 81.6 + 100 = 181.6 and Sound at
    // 281.6.
    homeItem_->runAction(act::moveTo(0.2, Vec2(68 * scale_.sx + 100 * scale_.min, 705 * scale_.sy)));
    soundItem_->setVisible(true);
    soundItem_->runAction(act::moveTo(0.2, Vec2(68 * scale_.sx + 200 * scale_.min, 705 * scale_.sy)));
    sideMenuOpen_ = true;
  } else {
    const Vec2 corner(68 * scale_.sx, 705 * scale_.sy);
    // Hiding comes last in the sequence, so the button is still seen while it slides back.
    homeItem_->runAction(act::sequence({act::moveTo(0.2, corner), act::hide()}));
    soundItem_->runAction(act::sequence({act::moveTo(0.2, corner), act::hide()}));
    sideMenuOpen_ = false;
  }
  // All three stay off until enableMenu runs at the end of the Menu button's pulse. That pulse
  // takes 0.1 + 0.1 s, as long as the slide, so a second tap cannot reverse a slide halfway.
  homeItem_->setEnabled(false);
  soundItem_->setEnabled(false);
  menuItem_->setEnabled(false);
  menuItem_->runAction(act::sequence(
      {act::scaleTo(0.1, 1.05f * scale_.min), act::scaleTo(0.1, scale_.min), act::call([this] { enableMenu(); })}));
}

void LevelSelect::enableMenu() {
  // Sound and Home are switched off together, so the state of Sound stands for both.
  if (!soundItem_->isEnabled()) {
    homeItem_->setEnabled(true);
    soundItem_->setEnabled(true);
  }
  menuItem_->setEnabled(true);
}

void LevelSelect::onHome(Ref*) {
  // Stopped before the button sound is played, otherwise the tap's own sound would be cut off too.
  audio().stopAllEffects();
  audio().playEffect(kButtonSound);
  TouchStatus(false);
  ScreenManager::onSplash();
}

void LevelSelect::onMoreGame(Ref*) {
  moreGamesItem_->runAction(act::sequence({act::scaleTo(0.2, 1.05f * scale_.min), act::scaleTo(0.2, scale_.min)}));
  audio().playEffect(kButtonSound);
  // The more-games list when the home screen has loaded it; else the store page.
  if (isPlayGoogleAccountIndex == 1 && AdmobHelper::isInternetConnected() && isLoadMoreGames) {
    // Stays off while the list is open; checkSchedule turns it on again once RingIndex reports the
    // list closed.
    TouchStatus(false);
    AlertIndex_MoreGame = kMoreGamesOpening;
    if (Layer* list = RingAlert_MoreGame::create()) {
      addChild(list, 101, kMoreGamesTag);
      return;
    }
    // The list could not be created, so nothing would report a closing later. Touch comes back
    // here and the store page opens instead.
    TouchStatus(true);
  }
  AdmobHelper::showMoreApps(config().get(config_keys::kDeveloperPage).c_str());
}

void LevelSelect::onKeyReleased(KeyCode, Event*) {
  // The menu is off during a cart's opening and while the more-games list is up, so a key release
  // is ignored then.
  if (!menu_->isEnabled()) return;
  audio().playEffect(kButtonSound);
  TouchStatus(false);
  ScreenManager::onSplash();
}

void LevelSelect::checkSchedule() {
  if (RingIndex == kRingClosed) {
    // Clearing the code makes the closing count once. If it stayed set, touch would be turned on
    // again every frame and undo the TouchStatus(false) of a cart tap.
    RingIndex = 0;
    TouchStatus(true);
  }
}

// Leaves the cart buttons alone; a caller that must lock them too uses setCartButtonsEnabled.
void LevelSelect::TouchStatus(bool on) {
  listener_->setEnabled(on);
  menu_->setEnabled(on);
}

bool LevelSelect::isTouchOn() const { return listener_->isEnabled() && menu_->isEnabled(); }

// ---- the drag ------------------------------------------------------------------------------

// Touch locations are GL coordinates, which are the world's.
Vec2 LevelSelect::worldPoint(const std::vector<Touch*>& touches) const { return touches.front()->getLocation(); }

void LevelSelect::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  current_ = worldPoint(touches);
  FC_LOG("began: X= %f  and  Y=%f", current_.x, current_.y);
  // The first move is then compared with the point of the press and not with the end of an earlier
  // drag.
  previous_ = current_;
}

void LevelSelect::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  current_ = worldPoint(touches);
  FC_LOG("Move: X= %f  and  Y=%f", current_.x, current_.y);

  float direction = 0;
  // The bound is tested before the step, so the last step may pass it. From 1300, 207 steps of 20
  // reach -2840, still right of -2850, and one more ends at -2860 (all times sx).
  if (previous_.x > current_.x && front_->getPositionX() > kFrontLeftBound * scale_.sx)
    direction = -1;
  else if (previous_.x < current_.x && front_->getPositionX() < kFrontRightBound * scale_.sx)
    direction = 1;
  // previous_ keeps its old value here. At the left bound, a drag from x 500 to 300 leaves it at
  // 500, so the layers start back to the right only when the finger is beyond 500.
  if (direction == 0) return;

  // The layers step together, so their offsets stay in the ratio 1 : 2 : 4 and a drag back
  // restores the same picture. Over 208 steps the back layer moves 1040, the middle 2080 and the
  // front 4160, times sx.
  back_->setPositionX(back_->getPositionX() + direction * kBackStep * scale_.sx);
  middle_->setPositionX(middle_->getPositionX() + direction * kMiddleStep * scale_.sx);
  front_->setPositionX(front_->getPositionX() + direction * kFrontStep * scale_.sx);
  previous_ = current_;
}

// The layers move only on move events, so they stop as soon as the finger does.
void LevelSelect::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
