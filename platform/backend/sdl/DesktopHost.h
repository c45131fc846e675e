#pragma once
// The desktop host: answers the host activity's static methods as a player at a desktop
// would expect.
//
//  - "isConnected" answers the configured connectivity (setConnected: the --online /
//    --offline option, otherwise whether a web-service host is configured).
//  - Banners and interstitials ("showAd", "hideAd", "loadAdmob", "loadChartboost") change
//    nothing on screen; "isAvailAd" is answered with "interstitial-unavailable".
//  - A rewarded video ("loadAdcolony_Reward") counts as watched after a short pause; the
//    "video-finished" entry point is then called from the host's own thread, as a real
//    host would (the game's handler hands its effects to the game thread).
//  - "showMoreApps" opens the link in the default browser (http and https addresses only).
//  - "SharePoster" and "loadApp" (the ad configuration) are logged; the ad strings' values
//    never are.
//
// Every entry-point call is made on one worker thread, in the order the calls were asked.

#include <chrono>
#include <memory>
#include <string>

#include "platform/host/HostBridge.h"

namespace platform {

class DesktopHost {
 public:
  static constexpr std::chrono::milliseconds kVideoLength{1500};

  DesktopHost();
  ~DesktopHost();  // unregisters its methods; videos still running are dropped
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Registers the methods on `activityClassPath` (replacing earlier ones).
  void install(std::string activityClassPath, HostRegistry& registry = hostRegistry());
  void uninstall();

  void setConnected(bool connected);
  bool connected() const;

  // How long a rewarded video "plays" (default kVideoLength).
  void setVideoLength(std::chrono::milliseconds length);

  // Blocks until every entry-point call asked so far has been made.
  void waitUntilIdle();

 private:
  struct Worker;
  std::shared_ptr<Worker> worker_;
  std::string classPath_;
  HostRegistry* registry_ = nullptr;
};

}  // namespace platform
