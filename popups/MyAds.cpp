// The house banner layer: the strip, the three house banners in rotation and their taps.

#include "popups/MyAds.h"

#include <cstdio>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "platform/audio/AudioBackend.h"
#include "platform/config/Config.h"
#include "platform/draw/Sprite.h"
#include "platform/host/SystemServices.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

// Global draw order from back to front; the touch area lies above the banners but is fully
// transparent.
constexpr float kStripZ = 2, kBannerZ = 3, kTouchAreaZ = 4, kGetItZ = 5;

// Where the strip stands, in the orientation's design space.
Vec2 stripPosition(const DesignScale& scale) {
  // Only orientation 2 is upright and only location 1 is the top; other values fall back to
  // landscape and to the bottom edge.
  const bool portrait = deviceOrientation == 2;
  const bool top = bannerAdLocation == 1;
  if (portrait) return top ? scale.point(384, 973) : scale.point(384, 50);
  return top ? scale.point(512, 717) : scale.point(512, 50);
}

}  // namespace

// scale_ is const, so the design space is settled at construction and a later change of
// deviceOrientation does not reach this layer.
MyAds::MyAds()
    : scale_(DesignScale::ofView(deviceOrientation == 2 ? DesignScale::kPortrait : DesignScale::kLandscape)) {}

MyAds::~MyAds() = default;

std::string MyAds::bannerPicture(int k) {
  char name[64];
  // Banner 2 gives "banner_ad_2.png" for account 1 and "banner_ad_h4w2.png" for any other account.
  std::snprintf(name, sizeof name, AccountNo == 1 ? "banner_ad_%d.png" : "banner_ad_h4w%d.png", k);
  return name;
}

std::string MyAds::bannerStorePage(int k) {
  switch (k) {
    case 1: return config().get(config_keys::kHouseBannerPage1);
    case 2: return config().get(config_keys::kHouseBannerPage2);
    case 3: return config().get(config_keys::kHouseBannerPage3);
    default: return "";
  }
}

bool MyAds::init() {
  if (!Layer::init()) return false;

  const Vec2 at = stripPosition(scale_);

  strip_ = Sprite::create(deviceOrientation == 2 ? "block_portraint.png" : "block_landscape.png");
  // The strip stretches on each axis separately to fit the view, while the banners and the touch
  // area use the smaller uniform scale and keep their proportions.
  strip_->setScale(scale_.sx, scale_.sy);
  strip_->setPosition(at);
  strip_->setGlobalZOrder(kStripZ);
  addChild(strip_);

  for (int k = 1; k <= 3; ++k) {
    Sprite* banner = Sprite::create(bannerPicture(k));
    banner->setPosition(at);
    banner->setScale(scale_.min);
    banner->setGlobalZOrder(kBannerZ);
    addChild(banner);
    banners_[k - 1] = banner;
  }

  touchArea_ = Sprite::create("banner_touch.png");
  touchArea_->setPosition(at);
  touchArea_->setScale(scale_.min);
  // Transparent rather than invisible: the sprite serves as the rectangle that taps are tested
  // against.
  touchArea_->setOpacity(0);
  touchArea_->setGlobalZOrder(kTouchAreaZ);
  addChild(touchArea_);

  getIt_ = Sprite::create("BT_get_it.png");
  // These are coordinates inside the touch area, its parent, so the button moves and scales with
  // it.
  getIt_->setPosition(630, 42);
  getIt_->setGlobalZOrder(kGetItZ);
  touchArea_->addChild(getIt_);
  // The button is moved away and shrunk to nothing but still exists, because its opacity is what
  // onTouchesBegan reads to learn whether the house banners are showing.
  if (AccountNo == 2) {  // this picture set has no get-it button
    getIt_->setPosition(6300, 420);
    getIt_->setScale(0);
  }

  strip_->setVisible(false);
  getIt_->setOpacity(0);
  for (Sprite* banner : banners_) banner->setOpacity(0);

  listener_ = MultiTouchListener::create();
  listener_->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
  listener_->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
  listener_->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
  EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener_, this);

  schedule([this](float) { checkSchedule(); }, "checkSchedule");
  return true;
}

void MyAds::checkSchedule() {
  if (AdManage) {
    strip_->setVisible(false);
    getIt_->setOpacity(0);
    for (Sprite* banner : banners_) banner->setOpacity(0);
    AdmobHelper::hideAd();
    return;
  }

  strip_->setVisible(true);
  if (AdmobHelper::isInternetConnected() && !IsBannerShow.load()) {
    AdmobHelper::showAd();
    getIt_->setOpacity(0);
    // Opacity switches the three banners as a group, while visibility, set in rotationStep, picks
    // the one on turn. Keeping them apart lets the same banner return after the host's banner goes
    // away.
    for (Sprite* banner : banners_) banner->setOpacity(0);
    return;
  }

  AdmobHelper::hideAd();
  for (Sprite* banner : banners_) banner->setOpacity(255);
  getIt_->setOpacity(255);
  // Reached only while the house banners show, so the count pauses under the host's banner or when
  // ads are off and then resumes from the same frame.
  rotationStep();
}

void MyAds::rotationStep() {
  BannerSec += 1;
  if (BannerSec < kFramesPerBanner) return;
  BannerSec = 0;
  // Wraps before the increment, so WhichGame runs 1, 2, 3, 1. From 3 it becomes 0, then 1, and
  // kBannerOfStep[1] selects banner 2. Entry 0 of the table is there only to let the step be used
  // directly as the index.
  if (WhichGame == 3) WhichGame = 0;
  WhichGame += 1;
  static constexpr int kBannerOfStep[4] = {1, 2, 3, 1};  // step 1 shows 2, 2 shows 3, 3 shows 1
  BannerNo = kBannerOfStep[WhichGame];
  for (Sprite* banner : banners_) banner->setVisible(false);
  banners_[BannerNo - 1]->setVisible(true);
}

// Touch locations are GL coordinates, which are the world's.
Vec2 MyAds::worldPoint(const std::vector<Touch*>& touches) const { return touches.front()->getLocation(); }

// Keeps the latest position in both spaces; onTouchesEnded logs them.
void MyAds::rememberTouch(Vec2 world) {
  touchInWorld_ = world;
  touchInStrip_ = strip_->convertToNodeSpace(world);
}

void MyAds::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  const Vec2 world = worldPoint(touches);
  rememberTouch(world);

  // A bounding box is expressed in the parent's space, here this layer's, so the world point is
  // converted to the layer and not to the touch area.
  const Vec2 inLayer = convertToNodeSpace(world);
  if (!touchArea_->getBoundingBox().containsPoint(inLayer)) return;
  if (getIt_->getOpacity() == 0) return;  // the house banners are not showing

  audio().playEffect("playSound.mp3");
  FC_LOG("Banner no is %d", BannerNo);
  static const char* const kLinkLines[3] = {"Open Link 1", "Open Link 2", "Open Link3"};
  // BannerNo is a global that also indexes kLinkLines. Outside 1..3 the tap still plays its sound
  // but opens nothing.
  if (BannerNo >= 1 && BannerNo <= 3) {
    FC_LOG("%s", kLinkLines[BannerNo - 1]);
    openUrl(bannerStorePage(BannerNo));
  }
}

void MyAds::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  rememberTouch(worldPoint(touches));
}

void MyAds::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  rememberTouch(worldPoint(touches));
  FC_LOG("Move: X= %f  and  Y=%f", touchInStrip_.x, touchInStrip_.y);
  FC_LOG("temp: X= %f  and  Y=%f", touchInWorld_.x, touchInWorld_.y);
}
