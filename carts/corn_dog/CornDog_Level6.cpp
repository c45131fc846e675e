/*
 * Lets the player choose a dip sauce from a side picker and swaps the table bottle to match. A tap
 * runs from the picker to onWrapper, which throws a temporary bottle; its action sequence calls
 * DelayTask(5) on landing to change the picture. The choice is kept in sauce_, which the landing
 * reads, and in the global CornDog_SauceIndex, which the finale reads. Next passes through
 * Next_Wait(1), which slides the panel out, and then Next_Wait(3), which leaves.
 */
#include "carts/corn_dog/CornDog_Level6.h"

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/corn_dog/CornDogCart.h"
#include "carts/frame/DishPicture.h"
#include "carts/frame/ScenePage.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/random/Random.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace {

constexpr int kLeft = 1;  // Next's tag once the exit has run

// The sauces: tag k at (70, 1250 − 100·k) of a list 1200 high, the odd ones behind the
// rewarded videos 71 to 76.
constexpr carts::LockedItem kSauceLocks[] = {{1, 71}, {3, 72}, {5, 73}, {7, 74}, {9, 75}, {11, 76}};
// Twelve rows of 100 fill the 1200 exactly: tag 1 at 1150 is 50 below the top, tag 12 at 50 is 50
// above the bottom. Another row needs the height and the first place raised by 100 together.
constexpr carts::PickerPage kPages[] = {
    {nullptr, "corndog_screen5_souce_thumb%d.png", 12, 0, kSauceLocks, 1200, 1150, 100, 70},
};
const carts::PickerParameters kPicker = {
    .panelAt = design(1200, 384),
    .listAt = {0, 18},
    .listTrim = 40,
    .itemHeight = 100,
    .lockAt = {50, 20},
    .placeFirstPage = true,
    .thumbnailsFollowTouch = true,
    .pages = kPages,
};

const carts::SceneEffect kEffects[] = {corndog::sparkle("successParticles.plist"), corndog::kFireworks};
const carts::TouchLog kTouchLogs[] = {{"nodebakedDog", "coating2", false}};

const carts::SceneParameters kParameters = {
    .backdrop = corndog::kBackdrop,
    .overlay = corndog::kTable,
    .overlayAt = corndog::kTableAt,
    .leave = &ScreenManager::onCornDog_Level7,
    .notesButton = false,
    .sideMenu = corndog::kSideMenu,
    .next = {920, 81},
    .menuZ = 15,
    .completion = {.leadIn = 0.5},
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

}  // namespace

CornDog_Level6::CornDog_Level6() : CookingScene(kParameters), picker_(*this, kPicker) { attachPicker(picker_); }

void CornDog_Level6::addSprites() {
  corndog::addDish(*this, {}, carts::readDishPicture(corndog::kDishPicture));
  picker_.addPanel();
  picker_.addList({}, {[this](Ref* sender) { onWrapper(sender); }});
  nextButton()->setTag(0);
}

void CornDog_Level6::start() {
  settings().setBool(SettingKeys::isCornDogPlayed, true);
  TouchStatus(false);
  picker_.bringIn();
}

void CornDog_Level6::onWrapper(Ref* sender) {
  const int k = picker_.tapItem(sender);
  if (k == carts::VideoItemPicker::kNothingChosen) return;
  sauce_ = k;
  CornDog_SauceIndex = k;
  // The picker's panel holds no bottle: it is thrown from beside the panel at its height.
  Sprite* thrown = corndog::addSauceBottle(*this, k, Vec2(830 * sx(), picker_.panel()->getPositionY()), 0);
  DelayParticle(carts::kEffectSparkle, thrown, carts::centreOf(thrown));
  // Off for the flight, so that a second tap does not change sauce_ before DelayTask(5) reads it.
  TouchStatus(false);
  Node* sauce = named("tableSauce");
  thrown->runAction(act::sequence({
      act::jumpTo(0.5, named("tableBottle")->getPosition(), 150 * sy(), 1),  // onto the table bottle
      act::call([this, sauce] { DelayParticle(1 + (cRandom() & 1), sauce, carts::centreOf(sauce)); }),
      act::call([this] { onFeedBackSound(); }),
      callDelayTask(5),
      act::call([this] {
        if (!nextPressed_) TouchStatus(true);
      }),
      act::removeSelf(),
  }));
  // The 0.5 s matches the jump above: the table bottle returns as the thrown one lands and is
  // removed. Change both times together.
  named("tableBottle")->runAction(act::sequence({act::hide(), act::delay(0.5), act::show()}));
  if (!nextButton()->isEnabled()) DelayTask(1);
}

void CornDog_Level6::DelayTask(int n) {
  switch (n) {
    case 1:  // the completion, the banner hidden first
      switchBanner(carts::AdCall::HideAd);
      runCompletion();
      break;
    case 5: named<Sprite>("tableSauce")->setPicture(numberedName(corndog::kSaucePicture, sauce_)); break;
    default: break;
  }
}

void CornDog_Level6::onNextLevel(Ref* sender) {
  nextPressed_ = true;
  CookingScene::onNextLevel(sender);
}

void CornDog_Level6::Next_Wait(int code) {
  MenuItemImage* next = nextButton();
  if (code == 1) {
    if (next->getTag() != 0) return;  // the exit runs once
    next->setTag(kLeft);
    next->setEnabled(false);
    next->setVisible(false);
    switchBanner(carts::AdCall::ShowAd);
    TouchStatus(false);
    Sprite* board = picker_.panel();
    // The leave hangs on this sequence, so stopping the board's actions would keep the scene from
    // leaving. The 1 s slide follows the frame's two 0.2 s scalings of Next.
    board->runAction(act::sequence({act::moveTo(1, Vec2(1400 * sx(), board->getPositionY())), callNextWait(3)}));
  } else if (code == 3) {
    // Called directly, because code 1 is taken over above and the frame's own leaving branch does
    // not run for it.
    parameters().leave();
  } else {
    CookingScene::Next_Wait(code);
  }
}
