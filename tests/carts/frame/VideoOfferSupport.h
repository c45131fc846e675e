#pragma once
// What the tests of the video-locked pickers share: the host's video-finished call made from
// a thread of its own, as the host makes it, and the video offer's buttons where the popup
// draws them.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/NativeEntryPoints.h"
#include "platform/draw/Sprite.h"
#include "platform/host/HostEntryPoints.h"
#include "popups/RingAlertExtra.h"

namespace cart_test {

// Installs the game's entry points for the test and removes them again.
struct HostEntryPointsInstalled {
  HostEntryPointsInstalled() { installNativeEntryPoints(); }
  ~HostEntryPointsInstalled() { platform::hostEntryPoints().clear(); }
};

// The host's "video-finished" entry point, called on a thread of the host's.
inline void hostFinishesVideo() {
  platform::HostEntryPoint entry = platform::hostEntryPoints().find("video-finished");
  ASSERT_TRUE(entry);
  std::thread host([&entry] { entry({}); });
  host.join();
}

// The child of the popup's card showing the picture, or null.
inline platform::Sprite* popupButton(const RingAlertExtra* popup, const std::string& picture) {
  if (!popup || !popup->frame()) return nullptr;
  for (platform::Node* child : popup->frame()->getChildren()) {
    auto* sprite = dynamic_cast<platform::Sprite*>(child);
    if (sprite && sprite->getPictureName() == picture) return sprite;
  }
  return nullptr;
}

inline constexpr const char* kOfferClose = "web_close.png";

}  // namespace cart_test
