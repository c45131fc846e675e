// The popup layer: creation, backdrop, touch, the close-and-link actions and the code table.
// Each popup's own build and taps are in the files beside this one.

#include "popups/RingAlertExtra.h"

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "platform/config/Config.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/host/SystemServices.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "popups/PopupCodes.h"

using namespace platform;

// Turns the global AlertIndexEx into one built popup and keeps the two tied together. init()
// copies the code into code_, and both the choice of builder and the routing of taps switch on
// that copy. A touch passes from the listener to onTouchesBegan, which converts the point to the
// space of the popup's buttons and hands it to that popup's tap handler. Handlers close either
// through the numbered actions, through the delayed someDelayToSet, or by removing the layer
// themselves. openRingAlertExtra must write AlertIndexEx before creating the layer, since init()
// reads it.
RingAlertExtra::RingAlertExtra() = default;

RingAlertExtra::~RingAlertExtra() = default;

bool RingAlertExtra::init() {
  if (!Layer::init()) return false;
  // Read once: later writes to the global do not change what this layer is, they only make
  // onTouchesBegan see a mismatch and ignore the tap.
  code_ = AlertIndexEx;

  listener_ = MultiTouchListener::create();
  listener_->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
  listener_->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
  listener_->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_, this);

  // Added before the builder runs, so popup parts added later at the same z order draw over it. It
  // is stretched per axis to follow the view's shape, while the cards use the single scale_.min
  // and keep their proportions.
  if (code_ < kFirstCodeWithoutBackdrop) {
    backdrop_ = Sprite::create("black_screen.png");
    backdrop_->setPosition(scale_.point(512, 384));
    backdrop_->setScale(scale_.sx, scale_.sy);
    backdrop_->setOpacity(180);
    addChild(backdrop_);
  }

  switch (code_) {
    case kPopupLastScreen: buildLastScreen(); break;
    case kPopupLanguage: buildLanguage(); break;
    case kPopupSocial: buildSocial(); break;
    case kPopupRecipeNote: buildRecipeNote(); break;
    case kPopupEatOrServe: buildEatOrServe(); break;
    case kPopupExit: buildExit(); break;
    case kPopupVideoOffer: buildVideoOffer(); break;
    case kPopupLoading: buildLoading(); break;
    default: break;  // only the backdrop
  }
  // Has to follow the builder: it reads frame_ and exitOnHomeScreen_, which buildExit sets.
  addMenuItem();
  return true;
}

void RingAlertExtra::TouchStatus(bool on) {
  if (listener_) listener_->setEnabled(on);
}

bool RingAlertExtra::isTouchEnabled() const { return listener_ && listener_->isEnabled(); }

bool RingAlertExtra::frameIdle() const { return frame_ && frame_->getNumberOfRunningActions() == 0; }

// The bounding box is in the space of the button's parent, so the point must already be converted
// to that space. A null button counts as a miss.
bool RingAlertExtra::hits(Node* button, Vec2 point) const {
  return button && button->getBoundingBox().containsPoint(point);
}

void RingAlertExtra::scheduleSomeDelayToSet() {
  // RingIndex changes only when the timer fires, so callers write AlertIndexEx = 0 themselves to
  // stop further taps during the wait.
  scheduleOnce([this](float) { someDelayToSet(); }, 0.25f, "someDelayToSet");
}

void RingAlertExtra::someDelayToSet() {
  RefPtr<RingAlertExtra> keep(this);  // removal may drop the last reference
  RingIndex = kRingClosed;
  AlertIndexEx = 0;
  removeFromParent();
}

void RingAlertExtra::closeRingAlertDelay(int n) {
  RefPtr<RingAlertExtra> keep(this);
  switch (n) {
    case 1:
      RingIndex = kRingClosed;
      removeFromParent();
      // Tests the global, not code_: a popup that wrote 0 before asking for action 1 gets the
      // plain removal.
      if (AlertIndexEx == kPopupLanguage && recentChangesLanguage == 1) {
        ScreenManager::goToScene(createSceneNamed("Splash"));
      }
      break;
    case 2:
      // Resumed first, so the cart selection screen is not entered with the runner paused.
      SceneRunner::instance().resume();
      ScreenManager::onLevelSelect();
      break;
    case 7:
      AdmobHelper::showMoreApps(config().get(config_keys::kAppStorePage).c_str());
      break;
    case 8: openUrl(config().get(config_keys::kFacebookPage)); break;
    case 9: openUrl(config().get(config_keys::kTwitterPage)); break;
    case 10: openUrl(config().get(config_keys::kYouTubePage)); break;
    case 11: openUrl(config().get(config_keys::kPrivacyPage)); break;
    case 20:
      // Differs from action 1 in skipping the language test, so no scene change can follow.
      RingIndex = kRingClosed;
      removeFromParent();
      break;
    default: break;
  }
}

void RingAlertExtra::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  RefPtr<RingAlertExtra> keep(this);  // a tap may remove the popup or replace the scene
  Vec2 location = touches.front()->getLocation();
  FC_LOG("Touch............Found");

  // A popup answers only for the code it was built for; an answered exit or eat-or-serve
  // popup has written 0 and takes no more taps.
  if (AlertIndexEx != code_) return;
  // The eat-or-serve popup has no frame_ to convert with; its button is a child of the layer,
  // hence the layer's own space.
  switch (code_) {
    case kPopupLastScreen: tapLastScreen(frame_->convertToNodeSpace(location)); break;
    case kPopupLanguage:
    case kPopupSocial: tapLanguageOrSocial(frame_->convertToNodeSpace(location)); break;
    case kPopupEatOrServe: tapEatOrServe(convertToNodeSpace(location)); break;
    case kPopupExit: tapExit(frame_->convertToNodeSpace(location)); break;
    case kPopupVideoOffer: tapVideoOffer(frame_->convertToNodeSpace(location)); break;
    default: break;  // the recipe note and the loading popup take no taps
  }
}

void RingAlertExtra::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void RingAlertExtra::onTouchesEnded(const std::vector<Touch*>&, Event*) {}

// ---- the code table -------------------------------------------------------------------------

PopupPlacement placementOfPopup(int alertIndexEx, bool inDonutShop) {
  // Under one parent, a higher z covers a lower one: language and social at 105 lie over exit and
  // loading at 101. For example, code 51 in the donut shop gives z 101 with kDonutShopExitTag,
  // while code 31 gives z 55 and no usable tag.
  switch (alertIndexEx) {
    case kPopupLanguage:
    case kPopupSocial: return {105, kInvalidTag};
    case kPopupExit: return inDonutShop ? PopupPlacement{101, kDonutShopExitTag} : PopupPlacement{101, kInvalidTag};
    case kPopupVideoOffer: return {55, kVideoOfferTag};
    case kPopupLoading: return {101, kLoadingPopupTag};
    case kPopupLastScreen:
    case kPopupRecipeNote:
    case kPopupEatOrServe:
    default: return {55, kInvalidTag};
  }
}

// Returns null for a null opener, leaving AlertIndexEx untouched, or when creation fails, in which
// case the global already holds the code. The opener's tree owns the returned popup.
RingAlertExtra* openRingAlertExtra(Node* opener, int code) {
  if (!opener) return nullptr;
  AlertIndexEx = code;
  RingAlertExtra* popup = RingAlertExtra::create();
  if (!popup) return nullptr;
  PopupPlacement at = placementOfPopup(code, isDonutFood);
  opener->addChild(popup, at.z, at.tag);
  return popup;
}
