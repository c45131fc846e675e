#include "carts/funnel_cake/FunnelCake_Level4.h"

#include <array>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "app/SoundSwitch.h"
#include "carts/frame/ScenePage.h"
#include "carts/funnel_cake/FunnelCakeCart.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/random/Random.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"

using namespace platform;

namespace {

// Where the cake and its plate stand, centred about the design's middle; the picker's panel.
constexpr Pos kPlateAt = work(480, 295);
constexpr Pos kCakeAt = work(480, 308);
constexpr Pos kCakeHint = near("plate", -100, 180);

// The odd thumbnails of each page wait behind the rewarded-video items 77 to 94.
constexpr carts::LockedItem kSprinkleLocks[] = {{1, 77}, {3, 78}, {5, 79}};
constexpr carts::LockedItem kCandyLocks[] = {{1, 80}, {3, 81}, {5, 82}, {7, 83}, {9, 84}};
constexpr carts::LockedItem kCreamLocks[] = {{1, 85}, {3, 86}, {5, 87}, {7, 88}, {9, 89}};
constexpr carts::LockedItem kPlateLocks[] = {{1, 90}, {3, 91}, {5, 92}, {7, 93}, {9, 94}};
constexpr carts::PickerPage kPickerPages[] = {
    // category button          thumbnails                          count tags locks           inner first step x
    {"funnel_sprinkles_%d.png", "screen6_sprinkles_thumb%d.png",    6,    100, kSprinkleLocks, 780,  715,  130, 55},
    {"funnel_candy_%d.png",     "funnel_cake_candy_thumb%d.png",    10,   200, kCandyLocks,    1300, 1235, 130, 55},
    {"funnel_cream_%d.png",     "funnel_cake_cream_thumb%d.png",    10,   300, kCreamLocks,    1300, 1235, 130, 55},
    {"funnel_plate_%d.png",     "funnel_cake_plate_thumb%d.png",    10,   400, kPlateLocks,    1300, 1235, 130, 58},
};
const carts::PickerParameters kPicker = {
    .panelAt = design(1200, 344),
    .panelIn = design(960, 260),
    .listTrim = 50,
    .itemHeight = 130,
    .lockAt = {50, 30},
    .buttonsIn = design(68, 530),
    .buttonsStep = -125,
    .buttonsSlideSeconds = 0.25,
    .buttonsGap = 0.25,
    .clicks = 3,
    .placeFirstPage = true,
    .pages = kPickerPages,
    // After a second the panel comes in, the list scrolling to its top from its first stop.
    .entrance = {.wait = 1, .stop = design(920, 344), .bounce = design(935, 344), .rest = design(925, 344),
                 .fromBottom = false},
};

const carts::SpriteRow kSprites[] = {
    // name        picture                    parent  place              scale             z  shown (anchor, rotation, opacity)
    {"plate",      "funnel_cake_plate10.png", nullptr, design(1300, 295), minScaled()},
    {"cake",       funnel_cake::kCakePicture, nullptr, design(1300, 308), minScaled()},
    // Its box is where a tap counts as a tap on the cake.
    {"tapArea",    funnel_cake::kCakePicture, nullptr, kCakeAt,           minScaled(0.95f), 0, false},
    // Along the cake's lower edge: a sprinkle that meets it stops there.
    {"catchStrip", "detect_hotizontal.png",   "cake",  {0.5f, 10, Unit::Content, Unit::Pixels, "cake"}, {1.5f, 1},
     0, true, {0.5f, 0.5f}, 0, 0},
};

const carts::TouchLog kTouchLogs[] = {{"nodeCakeFunnel", "cake", true}};

const carts::SceneParameters kParameters = {
    .backdrop = funnel_cake::kCartBackdrop,
    .ad = carts::AdCall::HideAd,
    .interstitial = carts::Interstitial::Admob,
    .interstitialBeforeBanner = true,
    .notesButton = false,
    .sideMenu = carts::SideMenuStops::KeepProportions,
    .next = {956, 695},
    .menuZ = 14,
    .completion = {.leadIn = 0.5},
    .sprites = kSprites,
    .touchLogs = kTouchLogs,
};

// ---- the sprinkles' shower ------------------------------------------------------------------

// Where each of the thirteen pieces starts: left of the cake's middle, on it, or right of
// it, by a random amount below `range` plus `base`, and `drop` below the tap.
enum Side { kLeft = -1, kMiddle = 0, kRight = 1 };
struct Start {
  Side side;
  int range, base, drop;
};
// For taps from 50 to 180 up the cake (band A), and above it (band B).
constexpr std::array<Start, 13> kBandA = {{
    {kLeft, 25, 115, 20}, {kLeft, 25, 80, 0}, {kLeft, 30, 70, 25}, {kLeft, 20, 55, 0}, {kLeft, 20, 30, 15},
    {kLeft, 15, 10, 10}, {kMiddle, 0, 0, 0}, {kRight, 15, 10, 25}, {kRight, 20, 30, 0}, {kRight, 20, 55, 10},
    {kRight, 30, 70, 15}, {kRight, 25, 80, 20}, {kRight, 25, 115, 0},
}};
constexpr std::array<Start, 13> kBandB = {{
    {kLeft, 10, 100, 20}, {kLeft, 10, 80, 0}, {kLeft, 10, 70, 30}, {kLeft, 10, 50, 0}, {kLeft, 10, 30, 0},
    {kLeft, 10, 10, 10}, {kMiddle, 0, 0, 0}, {kRight, 10, 10, 30}, {kRight, 10, 30, 0}, {kRight, 10, 50, 10},
    {kRight, 10, 70, 0}, {kRight, 10, 80, 20}, {kRight, 10, 100, 0},
}};
// Each piece falls straight down by a random amount below `range` plus `base`.
struct Fall {
  int range, base;
  double seconds;
};
constexpr std::array<Fall, 13> kFalls = {{
    {70, 10, 0.4}, {30, 1, 0.3}, {50, 30, 0.5}, {40, 20, 0.2}, {10, 1, 0.5}, {60, 40, 0.4}, {20, 1, 0.1},
    {70, 10, 0.2}, {30, 1, 0.4}, {50, 30, 0.5}, {40, 20, 0.4}, {10, 1, 0.5}, {60, 40, 0.4},
}};
// Piece i's picture: the sprinkle's own for every fourth, its three bits in turn between.
constexpr const char* kPiecePictures[] = {"screen6_sprinkles%d.png", "screen6_sprinkles%d_1.png",
                                          "screen6_sprinkles%d_2.png", "screen6_sprinkles%d_3.png"};
constexpr float kLowestTap = 50, kBandATop = 180;
constexpr double kDropSeconds = 0.6;

// A cream overlay moves only inside this box on the cake (all bounds excluded).
constexpr float kCreamLeft = 94, kCreamRight = 228, kCreamBottom = 60, kCreamTop = 160;

constexpr const char* kTapSound = "decoration_tap.mp3";

int randomBelow(int n) { return n > 0 ? cRandom() % n : 0; }

}  // namespace

FunnelCake_Level4::FunnelCake_Level4() : CookingScene(kParameters), picker_(*this, kPicker) { attachPicker(picker_); }

bool FunnelCake_Level4::init() {
  settings().setBool(SettingKeys::isFunnelPlayed, true);  // nothing reads it
  return CookingScene::init();
}

void FunnelCake_Level4::addMenuItem() {
  CookingScene::addMenuItem();
  // Replay, offered until the completion makes it transparent.
  MenuItemImage* replay = addSideButton(
      "BT_Replay.png", [this](Ref* sender) { onReplay(sender); },
      [this] { return named("replay")->getOpacity() == 255; });
  replay->setName("replay");
}

void FunnelCake_Level4::addSprites() {
  // The cake's picture is drawn into this canvas when the player leaves; it starts
  // transparent and is never shown itself.
  const Size pixels = funnel_cake::dishPictureSize(minScale());
  canvas_ = RenderTexture::create(int(pixels.width), int(pixels.height));
  if (canvas_) {
    canvas_->clear(Color4F{0, 0, 0, 0});
    canvas_->setVisible(false);
    addChild(canvas_, 10);
  }
  picker_.addPanel();
  auto bound = [this](void (FunnelCake_Level4::*handler)(Ref*)) {
    return [this, handler](Ref* sender) { (this->*handler)(sender); };
  };
  picker_.addList(bound(&FunnelCake_Level4::btnAction),
                  {bound(&FunnelCake_Level4::SprinkleChange), bound(&FunnelCake_Level4::CandyChange),
                   bound(&FunnelCake_Level4::CreamChange), bound(&FunnelCake_Level4::PlateChange)});
}

void FunnelCake_Level4::levelOpening() {
  TouchStatus(false);
  named("plate")->runAction(act::sequence({
      act::delay(0.5),
      act::moveTo(1, at(kPlateAt)),
      callDelaySound(carts::kCueBoardCloses),
      callDelayTask(1),
      act::delay(2),
      callTouchStatus(true),
  }));
  named("cake")->runAction(act::sequence({act::delay(0.5), act::moveTo(1, at(kCakeAt))}));
}

void FunnelCake_Level4::checkSchedule() {
  CookingScene::checkSchedule();  // the close signal, then the locks' poll
  // A falling piece that meets the strip along the cake's lower edge settles there.
  const Rect strip = named("catchStrip")->getBoundingBox();
  for (const auto& piece : pieces_) {
    if (piece->getBoundingBox().intersectsRect(strip)) piece->stopAllActions();
  }
  if (used_ == 4 && !nextButton()->isEnabled()) {
    used_ = 5;
    DelayTask(7);
  }
}

void FunnelCake_Level4::DelayTask(int n) {
  switch (n) {
    case 1:  // the category buttons rise with their clicks, the panel comes in
      picker_.slideButtonsIn();
      picker_.bringIn();
      break;
    case 2:
      named<Sprite>("plate")->setPicture(numberedName("funnel_cake_plate%d.png", chosen_[kPlate - 1]));
      break;
    case 3: {  // a cream lands on the cake and stays, movable
      Sprite* cake = named<Sprite>("cake");
      Sprite* cream = Sprite::create(numberedName("funnel_cake_cream%d.png", chosen_[kCream - 1]));
      cream->setPosition(carts::centreOf(cake));
      cream->setScale(0.8f * minScale());
      cake->addChild(cream);
      creams_.push_back(cream);
      break;
    }
    case 7: {  // every category used: Next in the more-games button's place
      MenuItemImage* more = moreGamesButton();
      more->setEnabled(false);
      more->setVisible(false);
      more->setPosition(at(design(956, 2000)));
      auto* replay = named<MenuItemImage>("replay");
      replay->setEnabled(false);
      replay->setVisible(false);
      replay->setOpacity(0);
      runCompletion();
      break;
    }
    default:
      break;
  }
}

void FunnelCake_Level4::Next_Wait(int code) {
  if (code != kLeave) {
    CookingScene::Next_Wait(code);
    return;
  }
  loadingScreenTag = kLoadingToFunnelCakeLevel5;
  TouchStatus(false);
  openRingAlertExtra(this, kPopupLoading);
  // The cake at the min scale, its lower-left corner on the canvas's: what hangs over its
  // right and top edges stays in the picture's margins. The file is whole before this
  // returns, long before the loading bar can open the finale; the decorated cake stays in
  // view behind the popup, as the picture just saved.
  Sprite* cake = named<Sprite>("cake");
  if (!canvas_) {
    cake->setScale(minScale());
    return;
  }
  Sprite* shown = carts::saveDishIntoCanvas(*canvas_, *cake, minScale(), funnel_cake::kDishPicture);
  placeNode(shown, design(700, 555));
  addChild(shown);
}

void FunnelCake_Level4::onReplay(Ref*) {
  if (named("replay")->getOpacity() != 255) return;
  audio().stopAllEffects();
  audio().playEffect(kButtonSound);
  ScreenManager::onFunnelCake_Level4();
}

// ---- the picker -----------------------------------------------------------------------------

void FunnelCake_Level4::btnAction(Ref* sender) {
  audio().playEffect(kButtonSound);
  auto* button = dynamic_cast<Node*>(sender);
  if (!button) return;
  picker_.openCategory(button->getTag());
  category_ = button->getTag();
}

void FunnelCake_Level4::choose(Category category, int k) {
  chosen_[category - 1] = k;
  for (int n = 1; n <= kPickerPages[category - 1].count; ++n) {
    if (ImageButton* thumbnail = picker_.thumbnail(category, n)) thumbnail->stopAllActions();
  }
  if (ImageButton* thumbnail = picker_.thumbnail(category, k)) {
    thumbnail->runAction(act::repeatForever(act::sequence({act::scaleTo(0.2, 0.85f), act::scaleTo(0.2, 1)})));
  }
  pointHint(kCakeHint);
}

void FunnelCake_Level4::use(Category category) {
  if (usedFlags_[category - 1]) return;
  usedFlags_[category - 1] = true;
  ++used_;
}

void FunnelCake_Level4::SprinkleChange(Ref* sender) {
  if (const int k = picker_.tapItem(sender)) choose(kSprinkles, k);
}

void FunnelCake_Level4::CandyChange(Ref* sender) {
  if (const int k = picker_.tapItem(sender)) choose(kCandy, k);
}

void FunnelCake_Level4::CreamChange(Ref* sender) {
  const int k = picker_.tapItem(sender);
  if (!k) return;
  chosen_[kCream - 1] = k;
  // It jumps from the panel onto the cake; touch stays on, so several may fly at once.
  Sprite* flying = Sprite::create(numberedName("funnel_cake_cream%d.png", k));
  flying->setScale(0);
  flying->setPosition(800 * sx(), picker_.panel()->getPositionY());
  addChild(flying);
  flying->runAction(act::sequence({
      act::spawn({act::scaleTo(1, 0.8f * minScale()), act::jumpTo(1, named("cake")->getPosition(), 200 * sy(), 1)}),
      callDelayTask(3),
      act::removeSelf(),
  }));
  use(kCream);
}

void FunnelCake_Level4::PlateChange(Ref* sender) {
  const int k = picker_.tapItem(sender);
  if (!k) return;
  chosen_[kPlate - 1] = k;
  FunnelCake_PlateIndex = k;
  Sprite* plate = named<Sprite>("plate");
  Sprite* growing = Sprite::create(numberedName("funnel_cake_plate%d.png", k));
  growing->setPosition(carts::centreOf(plate));
  growing->setScale(0);
  plate->addChild(growing);
  growing->runAction(act::sequence({act::scaleTo(0.25, 1), callDelayTask(2), act::removeSelf()}));
  use(kPlate);
}

// ---- the cake -------------------------------------------------------------------------------

void FunnelCake_Level4::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesBegan(touches, event);
  if (touches.empty()) return;
  const Vec2 onCake = named("cake")->convertToNodeSpace(touchPoint());
  if (named("tapArea")->getBoundingBox().containsPoint(touchPoint())) {
    hideHint();
    if (category_ == kSprinkles && onCake.y >= kLowestTap) dropSprinkles(onCake);
    if (category_ == kCandy) placeCandy(onCake);
  }
  // Whatever else it did, a press takes the cream it lies on (the one added last).
  selected_ = -1;
  for (std::size_t i = 0; i < creams_.size(); ++i) {
    if (creams_[i]->getBoundingBox().containsPoint(onCake)) selected_ = int(i);
  }
}

void FunnelCake_Level4::onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesMoved(touches, event);
  if (touches.empty() || selected_ < 0) return;
  const Vec2 onCake = named("cake")->convertToNodeSpace(touchPoint());
  if (onCake.x > kCreamLeft && onCake.x < kCreamRight && onCake.y > kCreamBottom && onCake.y < kCreamTop) {
    creams_[std::size_t(selected_)]->setPosition(onCake);
  }
}

void FunnelCake_Level4::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
  CookingScene::onTouchesEnded(touches, event);
  selected_ = -1;
}

void FunnelCake_Level4::dropSprinkles(Vec2 onCake) {
  use(kSprinkles);
  // Each drop adds a pulse to the Next button that waits hidden.
  nextButton()->runAction(
      act::repeatForever(act::sequence({act::scaleTo(0.3, 0.93f * minScale()), act::scaleTo(0.3, minScale())})));
  TouchStatus(false);
  audio().playEffect(kTapSound);
  Sprite* cake = named<Sprite>("cake");
  const int sprinkle = chosen_[kSprinkles - 1];
  std::array<Sprite*, 13> shower{};
  for (std::size_t i = 0; i < shower.size(); ++i) {
    Sprite* piece = Sprite::create(numberedName(kPiecePictures[i % 4], sprinkle));
    piece->setRotation(float(cRandom() % 360 + 1));
    piece->setScale(0.85f);
    cake->addChild(piece);
    pieces_.push_back(piece);
    shower[i] = piece;
  }
  const auto& band = onCake.y <= kBandATop ? kBandA : kBandB;
  const float middle = cake->getContentSize().width / 2;
  for (std::size_t i = 0; i < shower.size(); ++i) {
    const Start& s = band[i];
    const float across = s.side == kMiddle ? 0 : float(s.side * (randomBelow(s.range) + s.base));
    shower[i]->setPosition(middle + across, onCake.y - float(s.drop));
  }
  for (std::size_t i = 0; i < shower.size(); ++i) {
    const Fall& f = kFalls[i];
    shower[i]->runAction(act::moveBy(f.seconds, Vec2(0, -float(randomBelow(f.range) + f.base))));
  }
  runAction(act::sequence({act::delay(kDropSeconds), callTouchStatus(true)}));
}

void FunnelCake_Level4::placeCandy(Vec2 onCake) {
  use(kCandy);
  TouchStatus(false);
  audio().playEffect(kTapSound);
  Sprite* candy = Sprite::create(numberedName("funnel_cake_candy_%d.png", chosen_[kCandy - 1]));
  candy->setPosition(onCake);
  candy->setScale(0);
  named("cake")->addChild(candy);
  candy->runAction(act::sequence({
      act::spawn({act::scaleTo(0.25, 1), act::rotateTo(0.25, float(cRandom() % 360 + 1))}),
      callTouchStatus(true),
  }));
}
