// The language popup (code 2) and the social popup (code 3): one card each, opening and
// closing with the same animations.

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SoundSwitch.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"

using namespace platform;

namespace {

// Flag k sits at index k - 1: flags 1 to 3 in the row at y 330, flags 4 to 6 in the row at y 155.
// The positions are in the card's own coordinates.
constexpr Vec2 kFlagPositions[6] = {{199, 330}, {384, 330}, {569, 330}, {199, 155}, {384, 155}, {569, 155}};

struct SocialLink {
  const char* picture;
  Vec2 position;
};
// In closeRingAlertDelay's order: 8 Facebook, 9 Twitter, 10 YouTube, 11 privacy policy.
constexpr SocialLink kSocialLinks[4] = {
    {"BT_facebook.png", {125, 135}},
    {"BT_twitter.png", {217, 135}},
    {"BT_youtube.png", {309, 135}},
    {"privacy.png", {217, 69}},
};
// A link's code is this base plus its index in kSocialLinks, so the table order is fixed: index 0
// gives 8 and index 3 gives 11.
constexpr int kFirstLinkAction = 8;

// The press of a flag or link: to 0.9 and back, 0.2 s each.
Action* pressPulse() { return act::sequence({act::scaleTo(0.2, 0.9f), act::scaleTo(0.2, 1.0f)}); }

}  // namespace

// Needs frame_ at scale 0, as both build methods leave it. With m = 1 the card grows to (1, 0.95),
// swings to (0.95, 1) and settles at 1, about 1.3 s after the call.
void RingAlertExtra::runCardOpening() {
  const float m = scale_.min;
  frame_->runAction(act::sequence({act::delay(0.2), act::scaleTo(0.5, m, m * 0.95f),
                                   act::scaleTo(0.3, m * 0.95f, m), act::scaleTo(0.3, m)}));
}

// The frame waits 0.4 s, exactly the length of the button's press (0.2 + 0.2), before it moves.
// The fade follows hide(), so it is not seen and only holds back the callback, which comes about
// 1.9 s after the tap. closeCode is captured by value because the callback runs long after this
// method has returned.
void RingAlertExtra::runCardClosing(int closeCode) {
  const float m = scale_.min;
  closeButton_->runAction(act::sequence({act::scaleTo(0.2, 0.92f), act::scaleTo(0.2, 1.0f)}));
  frame_->runAction(act::sequence({act::delay(0.4), act::scaleTo(0.5, m * 0.95f, m),
                                   act::scaleTo(0.5, m, m * 0.95f), act::hide(), act::fadeTo(0.5, 0),
                                   act::call([this, closeCode] { closeRingAlertDelay(closeCode); })}));
}

void RingAlertExtra::buildLanguage() {
  audio().playEffect("popup_open.mp3");
  frame_ = Sprite::create("lan_alert.png");
  frame_->setPosition(scale_.point(512, 384));
  frame_->setScale(0);
  addChild(frame_);
  addPicture(frame_, numberedName("lan_alert%d.png", SelectedLanguage),
             Vec2(frame_->getContentSize().width / 2, 450));
  // The push order matters: tapLanguageOrSocial turns index i in flags_ back into language i + 1.
  for (int k = 1; k <= 6; ++k) flags_.push_back(addPicture(frame_, numberedName("lan_%d.png", k), kFlagPositions[k - 1]));
  closeButton_ = addPicture(frame_, "web_close.png", Vec2(711, 507));
  runCardOpening();
}

void RingAlertExtra::buildSocial() {
  audio().playEffect("popup_open.mp3");
  frame_ = Sprite::create("social_media_alert.png");
  frame_->setPosition(scale_.point(512, 384));
  frame_->setScale(0);
  addChild(frame_);
  Size frameSize = frame_->getContentSize();
  addPicture(frame_, numberedName("social_media_alert_text_%d.png", SelectedLanguage),
             Vec2(frameSize.width / 2, frameSize.height / 2));
  // links_ keeps the table's order, from which a tap works out its code.
  for (const SocialLink& link : kSocialLinks) links_.push_back(addPicture(frame_, link.picture, link.position));

  // Takes the last entry of kSocialLinks to be the privacy link; a link added after it would get
  // the blinking picture instead.
  Sprite* privacy = links_.back();
  Size privacySize = privacy->getContentSize();
  // A child of the link, so it shrinks and grows with the link's press. It is shown and hidden for
  // 0.2 s each.
  Sprite* blink = addPicture(privacy, "privacy1.png", Vec2(privacySize.width / 2, privacySize.height / 2));
  blink->setVisible(false);
  blink->runAction(act::repeatForever(act::sequence({act::delay(0.2), act::show(), act::delay(0.2), act::hide()})));

  closeButton_ = addPicture(frame_, "web_close.png", Vec2(398, 305));
  runCardOpening();
}

void RingAlertExtra::tapLanguageOrSocial(Vec2 inFrame) {
  // Nothing acts while the card opens or closes.
  if (!frameIdle()) return;

  if (hits(closeButton_, inFrame) && closeButton_->isVisible()) {
    audio().playEffect(kButtonSound);
    // Comes before the animation starts, so that the wait until the callback begins with touches
    // already off.
    TouchStatus(false);
    // Closing the language card without a choice passes 20, while picking a flag passes 1, as
    // closing the social card does.
    runCardClosing(code_ == kPopupLanguage ? 20 : 1);
    return;
  }

  if (code_ == kPopupLanguage) {
    for (std::size_t i = 0; i < flags_.size(); ++i) {
      Sprite* flag = flags_[i];
      if (!hits(flag, inFrame)) continue;
      audio().playEffect(kButtonSound);
      TouchStatus(false);
      // Written at once, not after the pulse, so the new language is already set when
      // closeRingAlertDelay runs 0.65 s later (0.4 s pulse and 0.25 s delay).
      SelectedLanguage = int(i) + 1;
      recentChangesLanguage = 1;
      flag->runAction(act::sequence({pressPulse(), act::delay(0.25), act::call([this] { closeRingAlertDelay(1); })}));
      return;  // only the first flag hit acts
    }
    return;
  }

  for (std::size_t i = 0; i < links_.size(); ++i) {
    Sprite* link = links_[i];
    if (!hits(link, inFrame)) continue;
    audio().playEffect(kButtonSound);
    TouchStatus(false);
    const int action = kFirstLinkAction + int(i);
    // Unlike a flag, a link turns touches on again, just before its code is passed on, 0.5 s after
    // the tap.
    link->runAction(act::sequence({pressPulse(), act::delay(0.1), act::call([this, action] {
                                     TouchStatus(true);
                                     closeRingAlertDelay(action);
                                   })}));
    return;
  }
}
