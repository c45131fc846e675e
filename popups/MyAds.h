#pragma once
// MyAds: the house banner layer. Every screen with a banner slot adds it (z 105, tag 500)
// after writing AdManage (false: a banner may show; true: no banner). Every frame it
// chooses between the host's banner and its own three house banners:
//
//   AdManage true                       strip hidden, house banners transparent, host banner
//                                       hidden
//   online and the host banner is up    strip shown, house banners transparent, host asked
//   (IsBannerShow false)                to show its banner
//   offline, or no host banner          host banner hidden, house banners shown in rotation:
//   (IsBannerShow true)                 one every 180 frames, in the order 2, 3, 1, 2 ...
//
// The host is asked on every frame, not only on changes. The rotation counters are globals
// (BannerSec, WhichGame, BannerNo): a new layer goes on counting where the last one stopped.
// Until its first rotation instant all three pictures stand at the same place (banner 3 on
// top) while BannerNo still names the previous one; a tap then opens BannerNo's page.
//
// A tap on the strip while the house banners show opens the store page of house banner
// BannerNo (configuration "banner.store_page1" .. "banner.store_page3") in the browser.

#include <string>
#include <vector>

#include "app/DesignScale.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"

namespace platform {
class Sprite;
class Touch;
class Event;
}  // namespace platform

class MyAds : public platform::Layer {
 public:
  // Where openers put the layer.
  static constexpr int kZOrder = 105;
  static constexpr int kTag = 500;
  // Frames each house banner shows.
  static constexpr int kFramesPerBanner = 180;

  static MyAds* create() { return platform::createObject<MyAds>(); }
  bool init() override;
  std::string className() const override { return "MyAds"; }

  // The per-frame decision (scheduled every frame from creation).
  void checkSchedule();

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);

  // The picture of house banner k (1..3) for the build's picture set (AccountNo).
  static std::string bannerPicture(int k);
  // The store page of house banner k (1..3) from the configuration; "" for another k.
  static std::string bannerStorePage(int k);

  // ---- what the layer shows (tests and diagnostics) ---------------------------------------
  platform::Sprite* strip() const { return strip_; }
  platform::Sprite* banner(int k) const { return k >= 1 && k <= 3 ? banners_[k - 1] : nullptr; }
  platform::Sprite* touchArea() const { return touchArea_; }
  platform::Sprite* getItButton() const { return getIt_; }

  MyAds();
  ~MyAds() override;

 private:
  void rotationStep();
  platform::Vec2 worldPoint(const std::vector<platform::Touch*>& touches) const;
  void rememberTouch(platform::Vec2 world);

  // The design of the device's orientation: 768 x 1024 upright, else 1024 x 768.
  const DesignScale scale_;

  // Children of the layer (the get-it button: of the touch area); the tree owns them.
  platform::Sprite* strip_ = nullptr;
  platform::Sprite* banners_[3] = {nullptr, nullptr, nullptr};
  platform::Sprite* touchArea_ = nullptr;
  platform::Sprite* getIt_ = nullptr;
  platform::MultiTouchListener* listener_ = nullptr;  // held by the dispatcher

  platform::Vec2 touchInStrip_;
  platform::Vec2 touchInWorld_;
};
