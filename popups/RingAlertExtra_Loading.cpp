// The loading popup (code 199): a loading picture with a bar that fills by itself, 100 ticks
// a second, and opens the scene of loadingScreenTag when it passes its cap (40 %, or 99 %
// once when a burger scene has set adTypeIndex).

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "platform/core/Action.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"

using namespace platform;

namespace {
constexpr float kLoadingGlobalZ = 15;
// Replaces loadingCap_ in updateLines when adTypeIndex is 1 at the moment the bar reaches its
// first cap.
constexpr float kRaisedCap = 99.0f;
constexpr const char* kTickKey = "updateLines";
}  // namespace

void RingAlertExtra::buildLoading() {
  AdmobHelper::hideAd();

  loadingLayer_ = Layer::create();
  addChild(loadingLayer_, 50);

  Sprite* background = addPicture(loadingLayer_, "loading_bg.png", scale_.point(512, 384));
  background->setScale(scale_.sx, scale_.sy);

  Sprite* rays = addPicture(loadingLayer_, "loading_rays.png", scale_.point(512, 475));
  rays->setScale(scale_.min);
  rays->runAction(act::repeatForever(act::rotateBy(5.0, 360)));

  Sprite* title = addPicture(loadingLayer_, numberedName("title_%d.png", SelectedLanguage), scale_.point(512, 475));
  title->setScale(scale_.min * 0.5f);
  title->runAction(act::repeatForever(act::sequence({act::scaleTo(0.5, scale_.min, scale_.min * 0.95f),
                                                     act::scaleTo(0.5, scale_.min * 0.95f, scale_.min),
                                                     act::scaleTo(0.5, scale_.min, scale_.min)})));

  // Added to the title, not to the layer, so the stars pulse with it and their position is
  // measured in the title's own size.
  ParticleSystem* stars = ParticleSystem::create("giftShopSuccessStars-1.plist");
  Size titleSize = title->getContentSize();
  stars->setPosition(titleSize.width / 2, titleSize.height / 2);
  stars->setScale(1.5f);
  title->addChild(stars);

  Sprite* barBack = addPicture(loadingLayer_, "loading_bar_back.png", scale_.point(512, 250));
  barBack->setScale(scale_.min);

  loadingBar_ = ProgressBar::create(Sprite::create("loadnig_line_inside.png"));
  loadingBar_->setType(ProgressBar::Type::Bar);
  // The bar changes in width only, and the midpoint's x of 0 pins its left end, so it fills from
  // left to right.
  loadingBar_->setBarChangeRate(Vec2(1, 0));
  loadingBar_->setMidpoint(Vec2(0, 1));
  loadingBar_->setPosition(243, 23);
  loadingBar_->setPercentage(0);
  barBack->addChild(loadingBar_);

  // finishLoading stops the tick by this same key.
  schedule([this](float) { updateLines(); }, 0.01f, kTickKey);

  for (Node* node : std::initializer_list<Node*>{loadingLayer_, background, rays, title, stars, barBack, loadingBar_}) {
    node->setGlobalZOrder(kLoadingGlobalZ);
  }
}

// One tick adds one percent. With a cap of 40, the tick that finds 40 moves the bar to 41, which
// is past 40.5, and loading finishes. If adTypeIndex is 1 at that tick, the cap becomes 99 and the
// bar runs on to 100.
void RingAlertExtra::updateLines() {
  if (!loadingBar_) return;
  const float p = loadingBar_->getPercentage();
  // True on the first tick only, since that tick already moves the bar to 1.
  if (p == 0) AdmobHelper::isAvailAd();
  // The exact comparison works because the percentage is a whole tick count and the caps are whole
  // numbers.
  if (p == loadingCap_) {
    if (adTypeIndex == 1) loadingCap_ = kRaisedCap;
    // Cleared so that the cap is not raised a second time when the bar reaches 99.
    adTypeIndex = 0;
  }
  if (p < loadingCap_ + 0.5f) {
    ++loadingTicks_;
    loadingBar_->setPercentage(float(loadingTicks_) * 1.0f);
  }
  if (loadingBar_->getPercentage() >= loadingCap_ + 0.5f) finishLoading();
}

void RingAlertExtra::finishLoading() {
  // Holds the popup until the method ends, since the steps below change the tree and may open
  // another scene.
  RefPtr<RingAlertExtra> keep(this);
  if (Node* opener = getParent()) {
    if (Node* poster = opener->getChildByTag(kWebPosterTag)) opener->removeChild(poster, true);
  }
  // Stopped before the bar goes, so no later tick can finish the loading again.
  unschedule(kTickKey);
  // The loading picture goes at once, so that it is not drawn during the fade out.
  if (loadingLayer_) {
    loadingLayer_->removeFromParent();
    loadingLayer_ = nullptr;
    // The bar lives inside the loading layer, so its pointer is cleared with it; updateLines
    // returns early on null.
    loadingBar_ = nullptr;
  }
  switch (loadingScreenTag) {
    case kLoadingToPizzaLevel5: ScreenManager::onPizza_Level5(); break;
    case kLoadingToFunnelCakeLevel5: ScreenManager::onFunnelCake_Level5(); break;
    default: break;  // no scene: the dimmed popup stays
  }
}
