// The last screen of a cart (code 1) and the exit popup (code 51).

#include <string>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "app/SoundSwitch.h"
#include "platform/audio/AudioBackend.h"
#include "platform/config/Config.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"

using namespace platform;

namespace {

// The three-step squash of a tapped button, 0.25 s each.
Action* buttonPulse() {
  // Takes 0.75 s and ends at scale 1, so it suits buttons whose resting scale inside the frame is
  // 1. tapLastScreen's 0.75 s frame delay relies on this length.
  return act::sequence({act::scaleTo(0.25, 0.96f, 1.0f), act::scaleTo(0.25, 1.0f, 0.96f), act::scaleTo(0.25, 1.0f)});
}

}  // namespace

// ---- last screen ----------------------------------------------------------------------------

void RingAlertExtra::buildLastScreen() {
  // Written while the popup is being built, so it is set whichever button is tapped, or none.
  settings().setInt(SettingKeys::youLeftAt, 1);
  audio().playEffect("win_contest_music.mp3");

  Layer* inner = Layer::create();
  // The z order of 50 keeps the card above the backdrop, which was added at the default order.
  addChild(inner, 50);
  frame_ = Sprite::create("lan_alert.png");
  frame_->setPosition(scale_.point(512, 384));
  frame_->setScale(scale_.min);
  inner->addChild(frame_);

  Size frameSize = frame_->getContentSize();
  addPicture(frame_, numberedName("Alert_Last_Screen_Text_%d.png", SelectedLanguage),
            Vec2(frameSize.width / 2, frameSize.height / 2 - 130));

  homeButton_ = addPicture(frame_, "BT_Home.png", Vec2(294, 120));
  rateButton_ = addPicture(frame_, "BT_Rate.png", Vec2(474, 120));
  for (Sprite* button : {homeButton_, rateButton_}) {
    // Hiding matters beyond looks: tapLastScreen checks isVisible(), so neither button answers
    // before show() at 1.1 s. The entry animation ends at 1.1 + 0.5 + 0.75 = 2.35 s.
    button->setScale(0);
    button->setVisible(false);
    button->runAction(act::sequence({act::delay(1.1), act::show(), act::scaleTo(0.5, 1.0f),
                                     act::scaleTo(0.25, 0.96f, 1.0f), act::scaleTo(0.25, 1.0f, 0.96f),
                                     act::scaleTo(0.25, 1.0f)}));
  }

  const float m = scale_.min;
  // The frame already has scale m, so the first step is a 0.5 s hold. The callbacks come at 0.5 +
  // 5 * 0.2 = 1.5 s, while Home can be tapped from 1.1 s on; leaving_ covers that gap.
  frame_->runAction(act::sequence({
      act::scaleTo(0.5, m),
      act::scaleTo(0.2, m * 0.96f, m), act::scaleTo(0.2, m, m * 0.96f),
      act::scaleTo(0.2, m * 0.96f, m), act::scaleTo(0.2, m, m * 0.96f),
      act::scaleTo(0.2, m),
      // Once Home was tapped the popup is leaving: its touch stays off.
      act::call([this] { if (!leaving_) TouchStatus(true); }),
      act::call([this] { loadAds(); }),
  }));
}

void RingAlertExtra::loadAds() { AdmobHelper::loadChartBoost(); }

void RingAlertExtra::tapLastScreen(Vec2 inFrame) {
  if (hits(homeButton_, inFrame) && homeButton_->isVisible()) {
    audio().playEffect(kButtonSound);
    // Ends the entry animation if it is still running, so that it does not scale the button
    // against the pulse.
    homeButton_->stopAllActions();
    TouchStatus(false);
    leaving_ = true;
    homeButton_->runAction(buttonPulse());
    const float m = scale_.min;
    // Waits out the button's pulse, then squashes and shrinks the card; the screen changes 0.75 +
    // 3 * 0.2 = 1.35 s after the tap.
    frame_->runAction(act::sequence({act::delay(0.75), act::scaleTo(0.2, m * 0.96f, m),
                                     act::scaleTo(0.2, m, m * 0.96f), act::scaleTo(0.2, 0.0f),
                                     act::call([this] { closeRingAlertDelay(2); })}));
  } else if (hits(rateButton_, inFrame) && rateButton_->isVisible() &&
             rateButton_->getNumberOfRunningActions() == 0) {
    audio().playEffect(kButtonSound);
    rateButton_->stopAllActions();
    // The popup stays open with touch on. Because a running action blocks this branch, repeated
    // taps during the 0.75 s pulse do not open the store page twice.
    rateButton_->runAction(
        act::sequence({buttonPulse(), act::call([this] { closeRingAlertDelay(7); })}));
  }
}

// ---- exit popup -----------------------------------------------------------------------------

void RingAlertExtra::buildExit() {
  FC_LOG("ex-init1");
  // Fixed at build time, so the text, the buttons and tapExit agree even if indexScene changes
  // while the popup is open.
  exitOnHomeScreen_ = indexScene == 0;
  frame_ = Sprite::create("Alert_Exit.png");
  frame_->setPosition(scale_.point(512, 384));
  frame_->setScale(scale_.min);
  addChild(frame_);
  Size frameSize = frame_->getContentSize();
  // The home screen has its own text, since its question is about quitting the game, not leaving a
  // scene.
  addPicture(frame_,
            numberedName(exitOnHomeScreen_ ? "Alert_Exit2_text_%d.png" : "Alert_Exit_text_%d.png", SelectedLanguage),
            Vec2(frameSize.width / 2, frameSize.height / 2));
  FC_LOG("ex-init2");
  // addMenuItem() adds the buttons at the end of the creation.
  frame_->runAction(
      act::sequence({act::scaleTo(0.2, scale_.min * 1.1f), act::scaleTo(0.2, scale_.min), act::delay(0.5)}));
}

void RingAlertExtra::addMenuItem() {
  if (code_ != kPopupExit || !frame_) return;
  // One set of buttons is created and the other stays null, so tapExit must branch on the same
  // flag.
  if (exitOnHomeScreen_) {
    yesButton_ = addPicture(frame_, "BT_Yes.png", Vec2(137, 68));
    noButton_ = addPicture(frame_, "BT_No.png", Vec2(297, 68));
  } else {
    // The "No" picture serves here as the corner close button, not as an answer beside "Yes".
    closeButton_ = addPicture(frame_, "BT_No.png", Vec2(406, 271));
    leaveButton_ = addPicture(frame_, numberedName("BT_Exit_No_now%d.png", SelectedLanguage), Vec2(119, 85));
    rateButton_ = addPicture(frame_, numberedName("BT_Exit_Rateus_%d.png", SelectedLanguage), Vec2(309, 85));
  }
}

void RingAlertExtra::tapExit(Vec2 inFrame) {
  if (exitOnHomeScreen_) {
    if (hits(noButton_, inFrame)) {
      audio().playEffect(kButtonSound);
      scheduleSomeDelayToSet();
      // Zeroed now, not when the timer fires, so a second tap within the 0.25 s is ignored.
      AlertIndexEx = 0;
    } else if (hits(yesButton_, inFrame)) {
      AlertIndexEx = 0;
      // Silences what is playing before the button sound starts; the other way round, the button
      // sound would be cut off too.
      audio().stopAllEffects();
      audio().playEffect(kButtonSound);
      SceneRunner::instance().end();
    }
    return;
  }

  if (hits(closeButton_, inFrame)) {
    audio().playEffect(kButtonSound);
    // The donut shop closes at once: the same globals as in someDelayToSet are written here
    // without the wait.
    if (isDonutFood) {
      RingIndex = kRingClosed;
      AlertIndexEx = 0;
      removeFromParent();
      return;
    }
    scheduleSomeDelayToSet();
    AlertIndexEx = 0;
  } else if (hits(leaveButton_, inFrame)) {
    AlertIndexEx = 0;
    audio().stopAllEffects();
    audio().playEffect(kButtonSound);
    // Moves the whole layer far outside the view, so the popup vanishes immediately although its
    // removal is still 0.25 s away.
    setPosition(50000, 50000);
    scheduleSomeDelayToSet();
    ScreenManager::onLevelSelect();
  } else if (hits(rateButton_, inFrame)) {
    audio().playEffect(kButtonSound);
    // AlertIndexEx keeps its code and the popup stays, so the player can still choose to stay or
    // leave after the store page.
    AdmobHelper::showMoreApps(config().get(config_keys::kAppStorePage).c_str());
  }
}
