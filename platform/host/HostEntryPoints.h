#pragma once
// The native entry points through which the host answers the game, by the names the
// driver's "host ENTRYPOINT [ARGS]" uses. The game installs its handlers here; the driver
// calls them from a thread of its own, as the host would (a handler sets atomic flags and
// hands everything else to the game thread with runOnGameThread).
//
// Header-only, so that the game can install its entry points without linking the driver.

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using HostEntryPoint = std::function<void(const std::vector<std::string>& arguments)>;

class HostEntryPoints {
 public:
  // The names the driver knows, one per entry point of the host.
  static constexpr std::array<std::string_view, 8> kNames = {
      "video-finished",         // a rewarded video finished
      "no-ad",                  // no ad can be shown
      "interstitial-unavailable",
      "interstitial-available",
      "ad-config",              // the host asks for the ad configuration
      "banner-shown",
      "banner-hidden",
      "quit",                   // the host ends the application
  };
  static bool isKnownName(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
  }

  // False (nothing installed) for a name that is not one of kNames.
  bool install(std::string_view name, HostEntryPoint entryPoint) {
    if (!isKnownName(name)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    entries_[std::string(name)] = std::move(entryPoint);
    return true;
  }
  void uninstall(std::string_view name) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.erase(std::string(name));
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
  }
  bool isInstalled(std::string_view name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.count(std::string(name)) > 0;
  }
  // The installed handler, or an empty function.
  HostEntryPoint find(std::string_view name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = entries_.find(std::string(name));
    return found == entries_.end() ? HostEntryPoint{} : found->second;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, HostEntryPoint> entries_;
};

// The process's entry points.
inline HostEntryPoints& hostEntryPoints() {
  static HostEntryPoints entryPoints;
  return entryPoints;
}

}  // namespace platform
