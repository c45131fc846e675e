/*
 * Turns calls from the host into game state. Ad availability and banner flags are stored directly
 * in atomics, while work that touches settings, scenes or dialogs is queued as a lambda for the
 * game thread. The install function ties each entry point to a text name.
 */
#include "app/NativeEntryPoints.h"

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "platform/config/Config.h"
#include "platform/core/SceneRunner.h"
#include "platform/host/GameThread.h"
#include "platform/host/SystemServices.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

void myCppFunction() {
  platform::runOnGameThread([] {
    // Read inside the lambda, so the item is the one requested when the game thread gets here, and
    // the global is not read from the host's thread.
    const int item = requestVideoItemIndex;
    platform::settings().setBool(SettingKeys::V4VC_PlayVideo(item), true);
    platform::settings().setBool(SettingKeys::V4VC_VideoAdd, true);
    FC_LOG("Rewarded video finished: item %d unlocked", item);
  });
}

void myInternetMessage() {
  platform::runOnGameThread([] { platform::showMessageBox("No Ad to show", ""); });
}

void NotAvailAd() { isAvail = false; }
void AvailAd() { isAvail = true; }
// The flag runs opposite to the function names: true means the host's banner is down.
void ShowBannerAd() { IsBannerShow = false; }
void HideBannerAd() { IsBannerShow = true; }

void initGameViaNative() {
  platform::runOnGameThread([] {
    const std::vector<std::string> ads = platform::config().adConfiguration();
    // A short configuration yields empty strings: with 4 entries, values 4 and 5 are "". The
    // pointers belong to ads and are valid only until this lambda ends.
    auto value = [&](std::size_t i) { return i < ads.size() ? ads[i].c_str() : ""; };
    AdmobHelper::loadApp(value(0), value(1), value(2), value(3), value(4), value(5));
  });
}

void endGame() {
  platform::runOnGameThread([] { platform::SceneRunner::instance().end(); });
}

void installNativeEntryPoints(platform::HostEntryPoints& entryPoints) {
  struct Entry {
    const char* name;
    void (*entryPoint)();
  };
  const Entry entries[] = {
      {"video-finished", &myCppFunction},       {"no-ad", &myInternetMessage},
      {"interstitial-unavailable", &NotAvailAd}, {"interstitial-available", &AvailAd},
      {"ad-config", &initGameViaNative},        {"banner-shown", &ShowBannerAd},
      {"banner-hidden", &HideBannerAd},         {"quit", &endGame},
  };
  for (const Entry& e : entries)
    entryPoints.install(e.name, [entryPoint = e.entryPoint](const std::vector<std::string>&) { entryPoint(); });
}
