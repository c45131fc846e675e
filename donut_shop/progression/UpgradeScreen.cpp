// The donut shop's upgrade screen.

#include "donut_shop/progression/UpgradeScreen.h"

#include <functional>

#include "app/Celebrations.h"
#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopLabels.h"
#include "donut_shop/progression/ShopListeners.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/ShopVideos.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/store/SettingsStore.h"
#include "popups/PopupCodes.h"

using namespace platform;
using donut_shop::UpgradeItem;
using donut_shop::ValueKind;

namespace {

// ---- the top bar and the kitchen (design space) -------------------------------------------

constexpr Vec2 kBackAt{958, 712}, kCoinBoxAt{395, 734}, kDiamondBoxAt{653, 734};
constexpr Vec2 kCoinLabelAt{133, 33}, kDiamondLabelAt{119, 33}, kTapAreaAt{200, 33};  // in the boxes
constexpr float kWalletFontSize = 30;
constexpr Vec2 kBoardAt{515, 300};
constexpr std::uint8_t kDimmerOpacity = 150;
// The hint boards stand at design x 512 of an area centred about x 515.
constexpr float kHintX = 512, kHintCentre = 515, kHintY = 384;

// On the kitchen board, in its own pixels, by item.
constexpr Vec2 kItemAt[UpgradeScreen::kItems + 1] = {
    {}, {472, 192}, {456, 388}, {212, 368}, {197, 610}, {440, 610}, {699, 610}, {229, 181}, {698, 400}, {692, 202},
};
// The cloches of the items offered later (sprinkles, chocolate, strawberry, grape).
constexpr Vec2 kClocheAt[UpgradeScreen::kItems + 1] = {{}, {}, {}, {212, 423}, {197, 625}, {440, 625}, {699, 625}};
constexpr int kFirstCovered = donut_shop::kSprinkles, kLastCovered = donut_shop::kGrapeCream;
constexpr Vec2 kAwayFromTheBoard{10000, 100};
constexpr float kClocheFlightY = 1500;
constexpr double kRevealDelay = 0.6, kClocheFlightSeconds = 0.5, kPopSeconds = 0.1;

// ---- the popups (in their own pixels) ------------------------------------------------------

constexpr Vec2 kParkedClose{5120, 384};
constexpr float kPopupFontSize = 30, kUnlockFontSize = 40;
constexpr float kUnlockButtonY = 69, kUnlockLabelY = 144;
constexpr Vec2 kDoneCloseAt{421, 229};
constexpr Vec2 kUpgradeButtonAt{232, 68};
constexpr const char* kUpgradeButton = "alert_upgrade_button.png";
constexpr const char* kGreyedUpgradeButton = "alert_upgrade_button1.png";

// Where an item popup's children stand: the plate's layout, or the fryer's and the juicer's,
// which also show two times.
struct PopupLayout {
  Vec2 close;
  float nameY;
  Vec2 price, current, next;
};
constexpr PopupLayout kPlainPopup{{418, 287}, 318, {262, 140}, {180, 218}, {296, 218}};
constexpr PopupLayout kTimedPopup{{420, 321}, 344, {262, 131}, {180, 269}, {296, 269}};
constexpr Vec2 kCurrentTimeAt{180, 196}, kNextTimeAt{296, 196};

bool isTimed(int n) { return n == donut_shop::kDonutFryer || n == donut_shop::kJuicer; }
const PopupLayout& layoutOf(int n) { return isTimed(n) ? kTimedPopup : kPlainPopup; }

// The screen's popups open in three legs and close in two, each 0.2 s, relative to min.
constexpr double kPopupLegSeconds = 0.2;
constexpr double kItemOpenedDelay = 0.2, kUnlockClosedDelay = 0.3;
constexpr double kPlateStepDelay = 0.5;

std::string number(int value) { return std::to_string(value); }

Vec2 centreOf(const Node* node) {
  const Size size = node->getContentSize();
  return Vec2(size.width / 2, size.height / 2);
}

bool holds(const Node* button, Vec2 inParent) { return button->getBoundingBox().containsPoint(inParent); }

Label* popupLabel(Node* popup, const std::string& text, Vec2 at) {
  Label* label = donut_shop::shopLabel(text, kPopupFontSize);
  label->setPosition(at);
  popup->addChild(label);
  return label;
}

void click() { audio().playEffect(donut_shop::kShopButtonSound); }

}  // namespace

UpgradeScreen::UpgradeScreen() = default;

UpgradeScreen::~UpgradeScreen() = default;

const UpgradeScreen::ItemPopup& UpgradeScreen::itemPopup(int n) const {
  static const ItemPopup kNone{};
  return n >= 1 && n <= kItems ? popups_[std::size_t(n)] : kNone;
}

Sprite* UpgradeScreen::item(int n) const { return n >= 1 && n <= kItems ? items_[std::size_t(n)] : nullptr; }
Sprite* UpgradeScreen::cloche(int n) const { return n >= 1 && n <= kItems ? cloches_[std::size_t(n)] : nullptr; }
bool UpgradeScreen::isFixed(int n) const { return n >= 1 && n <= kItems && fixed_[std::size_t(n)]; }

bool UpgradeScreen::init() {
  if (!Layer::init()) return false;

  // 1. The touch listener.
  listener_ = donut_shop::listenToTouches(this);

  // 2. On this screen the shop's popups aim their diamonds here; no banner.
  isUpgrageScreen = true;
  donut_shop::addBannerLayer(this);

  // 3. The scale factors came with the layer (scale_). 4. The background.
  background_ = addPicture(this, "upgrade_bg.png", scale_.point(512, 384));
  background_->setScale(scale_.sx, scale_.sy);

  // 5. The screen's nodes and tables.
  addSprites();

  // 6. Touch from 0.5 s on.
  TouchStatus(false);
  runAction(act::sequence({act::delay(kToolEntrySeconds), act::call([this] { ToolEntry(); })}));

  // 7. The every-frame check and the back key.
  schedule([this](float) { checkSchedule(); }, "checkSchedule");
  donut_shop::listenToTheBackKey(this);
  return true;
}

// ---- building ------------------------------------------------------------------------------

void UpgradeScreen::addSprites() {
  // 1. The top bar, the kitchen board, the dimmer.
  addTopBar();
  board_ = addPicture(this, "upgrade_bg1.png", scale_.point(kBoardAt.x, kBoardAt.y));
  board_->setScale(scale_.min);
  dimmer_ = addPicture(this, "black_screen.png", scale_.point(512, 384));
  dimmer_->setScale(scale_.sx, scale_.sy);
  dimmer_->setOpacity(kDimmerOpacity);
  dimmer_->setVisible(false);

  // 2. The levels; 3.-6. the cloches and the items; 7. the prices.
  for (int n = 1; n <= kItems; ++n) ItemLevel[n] = donut_shop::readShownLevel(n);
  addKitchen();
  for (int n = 1; n <= kItems; ++n) {
    for (int level = 0; level <= donut_shop::kHighestLevels; ++level)
      UpgradePrice[n][level] = donut_shop::upgradePrice(n, level);
    CurrentPrice[n] = UpgradePrice[n][ItemLevel[n]];
  }

  // 8. The hint boards of the first upgrade; at level 7 the guide's step, if it can be done.
  fryerHint_ = addHintBoard("indication_fryer_upgrade.png");
  plateHint_ = addHintBoard("indication_donut_plate_upgrade.png");
  followTheGuide(donut_shop::guideStepAt(LevelNumber));

  // 9. The unlock popup; 10.-12. the item popups and their done popups, their close buttons
  // placed unless the guide's step holds one back.
  addUnlockPopup();
  for (int n = 1; n <= kItems; ++n) addItemPopup(n);
  placeCloseButtons();
}

// The guide's step: its hint board and only its item answering; without a step every item.
void UpgradeScreen::followTheGuide(donut_shop::GuideStep step) {
  guideStep_ = step;
  ItemEnabled.fill(step == donut_shop::GuideStep::None);
  ItemEnabled[0] = false;
  if (step == donut_shop::GuideStep::Fryer) {
    ItemEnabled[donut_shop::kDonutFryer] = true;
    fryerHint_->setVisible(true);
  } else if (step == donut_shop::GuideStep::Plate) {
    ItemEnabled[donut_shop::kDonutPlate] = true;
    plateHint_->setVisible(true);
  }
}

// The popup of the guide's step can be left only by buying.
void UpgradeScreen::placeCloseButtons() {
  for (int n = 1; n <= kItems; ++n) {
    const bool heldBack = (n == donut_shop::kDonutFryer && guideStep_ == donut_shop::GuideStep::Fryer) ||
                          (n == donut_shop::kDonutPlate && guideStep_ == donut_shop::GuideStep::Plate);
    popups_[n].close->setPosition(heldBack ? kParkedClose : layoutOf(n).close);
  }
}

void UpgradeScreen::addTopBar() {
  auto add = [this](const char* picture, Vec2 at) {
    Sprite* sprite = addPicture(this, picture, scale_.point(at.x, at.y));
    sprite->setScale(scale_.min);
    return sprite;
  };
  backButton_ = add("Donuts_BT_Level_Back.png", kBackAt);
  coinBox_ = add("coin_box.png", kCoinBoxAt);
  coinLabel_ = donut_shop::shopLabel(number(TotalCoin), kWalletFontSize, donut_shop::kShopWhite);
  coinLabel_->setPosition(kCoinLabelAt);
  coinBox_->addChild(coinLabel_);
  diamondBox_ = add("diamond_box.png", kDiamondBoxAt);
  diamondLabel_ = donut_shop::shopLabel(number(TotalDiamond), kWalletFontSize, donut_shop::kShopWhite);
  diamondLabel_->setPosition(kDiamondLabelAt);
  diamondBox_->addChild(diamondLabel_);
  diamondTapArea_ = addPicture(diamondBox_, "detectSpr_img.png", kTapAreaAt);
  diamondTapArea_->setVisible(false);
}

void UpgradeScreen::addKitchen() {
  // The cloches first, so that the items they leave draw above them.
  for (int n = kFirstCovered; n <= kLastCovered; ++n) cloches_[n] = addPicture(board_, "upgrade_cloche.png", kClocheAt[n]);
  for (int n = 1; n <= kItems; ++n) items_[n] = addPicture(board_, donut_shop::itemPicture(n, ItemLevel[n]), kAwayFromTheBoard);

  items_[donut_shop::kDonutPlate]->setPosition(kItemAt[donut_shop::kDonutPlate]);
  items_[donut_shop::kDonuts]->setPosition(kItemAt[donut_shop::kDonuts]);
  for (int n = kFirstCovered; n <= kLastCovered; ++n) revealOrCover(n);
  for (int n : {donut_shop::kDonutFryer, donut_shop::kJuiceGlass, donut_shop::kJuicer}) items_[n]->setPosition(kItemAt[n]);

  // A fully upgraded item opens its done popup.
  for (int n = 1; n <= kItems; ++n) {
    if (!donut_shop::isFullyUpgraded(n, ItemLevel[n])) continue;
    fixed_[n] = true;
    items_[n]->setPicture(donut_shop::itemPicture(n, donut_shop::upgradeItem(n).highestLevel));
  }
}

// Below its level an item stays under its cloche, away from the board; the first visit from
// its level on reveals it once; later visits show it uncovered.
void UpgradeScreen::revealOrCover(int n) {
  const UpgradeItem& entry = donut_shop::upgradeItem(n);
  Sprite* item = items_[n];
  Sprite* cover = cloches_[n];
  if (settings().getInt(SettingKeys::WhichLevel) < entry.offeredFrom) {
    fixed_[n] = true;
    return;
  }
  item->setPosition(kItemAt[n]);
  const std::string revealed = SettingKeys::UnlockItem(entry.reveal);
  if (settings().getInt(revealed) != 0) {
    cover->setVisible(false);
    return;
  }
  settings().setInt(revealed, 1);
  item->setVisible(false);
  cover->setGlobalZOrder(1);  // it flies up above the screen
  cover->runAction(act::sequence({act::delay(kRevealDelay),
                                  act::moveTo(kClocheFlightSeconds, Vec2(kClocheAt[n].x, kClocheFlightY)), act::hide()}));
  item->runAction(act::sequence({act::delay(kRevealDelay), act::show(), act::scaleTo(kPopSeconds, 0.9f),
                                 act::scaleTo(kPopSeconds, 1.0f)}));
}

Sprite* UpgradeScreen::addHintBoard(const char* picture) {
  Sprite* hint = addPicture(this, picture, Vec2(scale_.centredX(kHintX, kHintCentre), kHintY * scale_.sy));
  hint->setScale(scale_.min);
  hint->setVisible(false);
  const float h = hint->getContentSize().height;
  addPicture(hint, "black_half.png", Vec2(-256, h / 2));
  addPicture(hint, "black_half.png", Vec2(1280, h / 2));
  return hint;
}

void UpgradeScreen::addUnlockPopup() {
  unlockPopup_ = addPicture(this, "alert_upgrade_unlock.png", scale_.point(512, 384));
  unlockPopup_->setScale(0);
  const float middle = unlockPopup_->getContentSize().width / 2;
  unlockButton_ = addPicture(unlockPopup_, "alert_upgrade_unlock_button.png", Vec2(middle, kUnlockButtonY));
  unlockLabel_ = donut_shop::shopLabel(numberedName("Level %d", UnlockLevel), kUnlockFontSize, donut_shop::kShopRed);
  unlockLabel_->setPosition(middle, kUnlockLabelY);
  unlockPopup_->addChild(unlockLabel_);
}

void UpgradeScreen::addItemPopup(int n) {
  const UpgradeItem& entry = donut_shop::upgradeItem(n);
  const PopupLayout& layout = layoutOf(n);
  ItemPopup& p = popups_[n];
  p.board = addPicture(this, entry.popupPicture, scale_.point(512, 384));
  p.board->setScale(0);
  const float middle = p.board->getContentSize().width / 2;
  // The close button waits off the popup until the popup is built.
  p.close = addPicture(p.board, "alert_close.png", kParkedClose);
  p.name = popupLabel(p.board, entry.name, Vec2(middle, layout.nameY));
  p.upgrade = addPicture(p.board, kUpgradeButton, kUpgradeButtonAt);
  armUpgradeButton(n);

  p.done = addPicture(this, donut_shop::donePopupPicture(n), scale_.point(512, 384));
  p.done->setScale(0);
  p.doneClose = addPicture(p.done, "alert_close.png", kDoneCloseAt);

  // The price, the two numbers and, for the fryer and the juicer, the two times.
  p.price = popupLabel(p.board, "", layout.price);
  p.current = popupLabel(p.board, "", layout.current);
  p.next = popupLabel(p.board, "", layout.next);
  if (isTimed(n)) {
    p.currentTime = popupLabel(p.board, "", kCurrentTimeAt);
    p.nextTime = popupLabel(p.board, "", kNextTimeAt);
  }
  const donut_shop::ShownValues values = donut_shop::shownValues(n, ItemLevel[n]);
  CurrentValue[n] = values.current;
  NextValue[n] = values.next;
  showPrice(n);
  showValues(n);
}

void UpgradeScreen::showPrice(int n) { popups_[n].price->setString(number(UpgradePrice[n][ItemLevel[n]])); }

void UpgradeScreen::showValues(int n) {
  ItemPopup& p = popups_[n];
  p.current->setString(number(CurrentValue[n]));
  p.next->setString(number(NextValue[n]));
  if (n == donut_shop::kDonutFryer) {
    p.currentTime->setString(donut_shop::fryerTimeText(CurrentValue[n]));
    p.nextTime->setString(donut_shop::fryerTimeText(NextValue[n]));
  } else if (n == donut_shop::kJuicer) {
    p.currentTime->setString(donut_shop::juicerTimeText(CurrentValue[n]));
    p.nextTime->setString(donut_shop::juicerTimeText(NextValue[n]));
  }
}

void UpgradeScreen::armUpgradeButton(int n) {
  ItemPopup& p = popups_[n];
  p.upgradeArmed = CurrentPrice[n] <= TotalCoin;
  p.upgrade->setPicture(p.upgradeArmed ? kUpgradeButton : kGreyedUpgradeButton);
}

// ---- the screen's popups -------------------------------------------------------------------

void UpgradeScreen::openPopup(Sprite* popup, double thenDelay, std::function<void()> then) {
  const float m = scale_.min;
  std::vector<Action*> steps = {act::scaleTo(kPopupLegSeconds, 1.1f * m), act::scaleTo(kPopupLegSeconds, 0.9f * m),
                                act::scaleTo(kPopupLegSeconds, m)};
  if (thenDelay > 0) steps.push_back(act::delay(thenDelay));
  steps.push_back(act::call(std::move(then)));
  popup->runAction(act::sequence(steps));
}

void UpgradeScreen::closePopup(Sprite* popup, double thenDelay, std::function<void()> then) {
  std::vector<Action*> steps = {act::scaleTo(kPopupLegSeconds, 1.1f * scale_.min), act::scaleTo(kPopupLegSeconds, 0)};
  if (thenDelay > 0) steps.push_back(act::delay(thenDelay));
  steps.push_back(act::call(std::move(then)));
  popup->runAction(act::sequence(steps));
}

void UpgradeScreen::showDimmer(bool shown) { dimmer_->setVisible(shown); }

// ---- touches -------------------------------------------------------------------------------

void UpgradeScreen::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  RefPtr<UpgradeScreen> keep(this);
  const Vec2 world = touches.front()->getLocation();
  touchPoint_ = convertToNodeSpace(world);
  // 1. A shop popup is up: it has the taps.
  if (donut_shop::isShopPopupUp(this)) return;
  // 2., 3. The buttons of the screen's popups.
  if (tapUnlockButton(world) || tapItemPopups(world)) return;
  // 4. Under an open popup nothing else answers.
  if (popupOpen_) return;
  // 5.-8. The diamond box, the items, the cloches, the back button.
  const Vec2 inBoard = board_->convertToNodeSpace(world);
  if (tapDiamondBox(world) || tapItems(inBoard) || tapCloches(inBoard)) return;
  tapBackButton(touchPoint_);
}

bool UpgradeScreen::tapUnlockButton(Vec2 world) {
  if (!unlockArmed_ || unlockPopup_->getScaleX() <= 0 || !holds(unlockButton_, unlockPopup_->convertToNodeSpace(world)))
    return false;
  TouchStatus(false);
  unlockArmed_ = false;
  popupOpen_ = false;
  click();
  showDimmer(false);
  closePopup(unlockPopup_, kUnlockClosedDelay, [this] {
    TouchStatus(true);
    unlockArmed_ = true;
  });
  return true;
}

bool UpgradeScreen::tapItemPopups(Vec2 world) {
  for (int n = 1; n <= kItems; ++n) {
    ItemPopup& p = popups_[n];
    if (p.board->getScaleX() > 0) {
      const Vec2 inPopup = p.board->convertToNodeSpace(world);
      if (p.closeArmed && holds(p.close, inPopup)) {
        TouchStatus(false);
        p.closeArmed = false;
        popupOpen_ = false;
        openItem_ = 0;
        click();
        showDimmer(false);
        closePopup(p.board, 0, [this, n] {
          TouchStatus(true);
          popups_[n].closeArmed = true;
        });
        return true;
      }
      // Upgrade buys once: disarmed at its tap, the purchase on the next frame.
      if (p.upgradeArmed && holds(p.upgrade, inPopup)) {
        click();
        p.upgradeArmed = false;
        p.upgrade->runAction(act::call([this, n] { UpgradeAction(n); }));
        return true;
      }
    }
    if (p.done->getScaleX() > 0 && p.doneCloseArmed && holds(p.doneClose, p.done->convertToNodeSpace(world))) {
      TouchStatus(false);
      showDimmer(false);
      p.doneCloseArmed = false;
      popupOpen_ = false;
      click();
      closePopup(p.done, 0, [this, n] {
        TouchStatus(true);
        popups_[n].doneCloseArmed = true;
      });
      return true;
    }
  }
  return false;
}

bool UpgradeScreen::tapDiamondBox(Vec2 world) {
  if (!donut_shop::reaches(diamondTapArea_, diamondBox_->convertToNodeSpace(world))) return false;
  click();
  openShopPopup(this, kDiamondVideoPopup);
  return true;
}

bool UpgradeScreen::tapItems(Vec2 inBoard) {
  for (int n = 1; n <= kItems; ++n) {
    if (!ItemEnabled[n] || !donut_shop::reaches(items_[n], inBoard)) continue;
    ItemPopup& p = popups_[n];
    popupOpen_ = true;
    click();
    TouchStatus(false);
    showDimmer(true);
    if (fixed_[n]) {
      openPopup(p.done, 0, [this] { TouchStatus(true); });
      return true;
    }
    openItem_ = n;
    if (n == donut_shop::kDonutFryer) fryerHint_->setVisible(false);
    if (n == donut_shop::kDonutPlate) plateHint_->setVisible(false);
    FC_LOG("price is %d", CurrentPrice[n]);
    armUpgradeButton(n);
    openPopup(p.board, kItemOpenedDelay, [this] { TouchStatus(true); });
    return true;
  }
  return false;
}

bool UpgradeScreen::tapCloches(Vec2 inBoard) {
  for (int n = kFirstCovered; n <= kLastCovered; ++n) {
    Sprite* cover = cloches_[n];
    if (!cover->isVisible() || !donut_shop::reaches(cover, inBoard)) continue;
    if (guideStep_ != donut_shop::GuideStep::None) return true;  // the guide first
    popupOpen_ = true;
    click();
    TouchStatus(false);
    showDimmer(true);
    UnlockLevel = donut_shop::upgradeItem(n).offeredFrom;
    unlockLabel_->setString(numberedName("Level %d", UnlockLevel));
    openPopup(unlockPopup_, kItemOpenedDelay, [this] { TouchStatus(true); });
    return true;
  }
  return false;
}

bool UpgradeScreen::tapBackButton(Vec2 inLayer) {
  if (!donut_shop::reaches(backButton_, inLayer)) return false;
  TouchStatus(false);
  donut_shop::pressButton(backButton_, [] { donut_shop::fadeToShopScene("DonutSelection"); });
  return true;
}

void UpgradeScreen::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (!touches.empty()) touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
}

void UpgradeScreen::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touchPoint_ = convertToNodeSpace(touches.front()->getLocation());
  FC_LOG("Move: X= %f  and  Y=%f", touchPoint_.x, touchPoint_.y);
}

void UpgradeScreen::onKeyReleased(KeyCode, Event*) {
  if (getChildByTag(kDonutShopExitTag)) return;
  click();
  TouchStatus(false);
  if (!openRingAlertExtra(this, kPopupExit)) TouchStatus(true);
}

void UpgradeScreen::TouchStatus(bool on) { listener_->setEnabled(on); }

bool UpgradeScreen::isTouchOn() const { return listener_->isEnabled(); }

void UpgradeScreen::ToolEntry() { TouchStatus(true); }

// ---- the purchase --------------------------------------------------------------------------

void UpgradeScreen::UpgradeAction(int n) {
  ItemPopup& p = popups_[n];
  // The guide's marks join the purchase: the fryer's purchase passes its step; the plate's
  // ends the guide, and so does the fryer's once the plate was bought.
  const bool plateDone = settings().getBool(SettingKeys::isUpgradePlateIndication);
  const bool fryer = n == donut_shop::kDonutFryer, plate = n == donut_shop::kDonutPlate;
  const bool endsTheGuide = plate || (fryer && plateDone);
  std::vector<SettingWrite> marks;
  if (fryer) marks.push_back({std::string(SettingKeys::isUpgradeFyerIndication.name), SettingValue::boolean(true)});
  if (plate) marks.push_back({std::string(SettingKeys::isUpgradePlateIndication.name), SettingValue::boolean(true)});
  if (endsTheGuide) marks.push_back({std::string(SettingKeys::isUpgradeFirstTime.name), SettingValue::boolean(true)});

  // Bought only from its open popup (a close in the same frame wins), and by the store's rule.
  const donut_shop::UpgradePurchase purchase =
      popupOpen_ && openItem_ == n ? donut_shop::purchaseUpgrade(n, marks) : donut_shop::UpgradePurchase{};
  if (!purchase.bought) {
    armUpgradeButton(n);
    return;
  }
  if (endsTheGuide) {
    followTheGuide(donut_shop::GuideStep::None);
    placeCloseButtons();
  } else if (fryer) {
    // The plate's step 0.5 s later, if it can be done; the items wait until then.
    ItemEnabled.fill(false);
    runAction(act::sequence({act::delay(kPlateStepDelay), act::call([this] {
                               followTheGuide(donut_shop::canBuy(donut_shop::kDonutPlate) ? donut_shop::GuideStep::Plate
                                                                                          : donut_shop::GuideStep::None);
                               placeCloseButtons();
                             })}));
  }
  // 1. The coins, shown on the next frame.
  coinLabel_->runAction(act::sequence(
      {act::delay(0), act::call([this] { donut_shop::showCounter(coinLabel_, donut_shop::coins()); })}));
  // 2. The purchase's numbers: a level item shows its level, a coin item its level-2 pair.
  const int newLevel = purchase.newLevel;
  if (donut_shop::upgradeItem(n).values == ValueKind::Level || !donut_shop::isFullyUpgraded(n, newLevel)) {
    const donut_shop::ShownValues values = donut_shop::shownValues(n, newLevel);
    CurrentValue[n] = values.current;
    NextValue[n] = values.next;
  }
  // 3. The popup shrinks, then the kitchen shows the new level.
  p.board->runAction(act::sequence({act::scaleTo(kPopupLegSeconds, 1.1f * scale_.min), act::scaleTo(kPopupLegSeconds, 0),
                                    act::call([this, n, newLevel] { refreshAfterPurchase(n, newLevel); })}));
  // 4. Touch back 0.1 s after the refresh.
  popupOpen_ = false;
  openItem_ = 0;
  TouchStatus(false);
  runAction(act::sequence({act::delay(kPurchaseLockSeconds), act::call([this, n] {
                             TouchStatus(true);
                             popups_[n].closeArmed = true;
                           })}));
}

void UpgradeScreen::refreshAfterPurchase(int n, int newLevel) {
  showDimmer(false);
  if (donut_shop::isFullyUpgraded(n, newLevel)) fixed_[n] = true;
  Sprite* picture = items_[n];
  DelayParticle(1, picture, centreOf(picture));
  picture->runAction(act::sequence({act::scaleTo(kPopSeconds, 0.9f), act::scaleTo(kPopSeconds, 1.0f)}));
  picture->setPicture(donut_shop::itemPicture(n, newLevel));
  ItemLevel[n] = newLevel;
  CurrentPrice[n] = UpgradePrice[n][newLevel];
  showPrice(n);
  showValues(n);
  armUpgradeButton(n);
}

void UpgradeScreen::DelayParticle(int kind, Node* parent, Vec2 position) {
  if (kind != 1 || !parent) return;
  audio().playEffect(kEffectSound);
  ParticleSystem* sparkle = ParticleSystem::create("successParticles.plist");
  sparkle->setPosition(position);
  sparkle->setGlobalZOrder(1);
  sparkle->setAutoRemoveOnFinish(true);
  parent->addChild(sparkle);
  onFeedBackSound();
}

void UpgradeScreen::onFeedBackSound() {
  audio().playEffect(kPraiseVoices[std::size_t(cRandom()) % kPraiseVoices.size()]);
}

// ---- every frame ---------------------------------------------------------------------------

void UpgradeScreen::checkSchedule() {
  // 1. The exit popup closed.
  if (RingIndex == kRingClosed) {
    RingIndex = 0;
    TouchStatus(true);
  }
  // 2. A diamond video asked from the diamonds-for-a-video popup, while it is up, has played:
  // the video reward popup takes its place. Any other finished video is not this screen's.
  if (donut_shop::isVideoDue(donut_shop::VideoPurpose::Diamonds, this)) {
    donut_shop::CounterBatch batch;
    donut_shop::grantVideo(batch);
    batch.commit();
    removeChildByTag(donut_shop::kShopPopupTag);
    openShopPopup(this, kVideoRewardPopup);
  }
  // 3. Diamonds handed over: banked, the label after the prize's own delay.
  if (DiamonAddNo > 0) {
    donut_shop::addToCounter(donut_shop::diamonds(), DiamonAddNo);
    diamondLabel_->runAction(act::sequence(
        {act::delay(Delay_Value), act::call([this] { donut_shop::showCounter(diamondLabel_, donut_shop::diamonds()); })}));
    DiamonAddNo = 0;
  }
}
