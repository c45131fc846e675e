#pragma once
// The bridge to the host activity, inward: the eight native entry points through which the
// host answers. The host may call them on a thread of its own. The flags they set (isAvail,
// IsBannerShow) are atomic and set at once; every other effect (the settings writes of a
// finished video, the message box, the ad configuration call, ending the application) is
// handed to the game thread and runs there at the start of the next frame, in call order.

#include "platform/host/HostEntryPoints.h"

// The activity's entry points.
void myCppFunction();      // a rewarded video finished: unlock item requestVideoItemIndex
void myInternetMessage();  // no ad can be shown
void NotAvailAd();         // no interstitial available
void AvailAd();            // an interstitial is available
void ShowBannerAd();       // the host's banner is up
void HideBannerAd();       // the host's banner is down (the house banner takes its place)
void initGameViaNative();  // the host asks for the ad configuration
// The quit entry point (the host's class Feedback).
void endGame();

// Installs the eight under the driver's names: video-finished, no-ad,
// interstitial-unavailable, interstitial-available, ad-config, banner-shown, banner-hidden,
// quit.
void installNativeEntryPoints(platform::HostEntryPoints& entryPoints = platform::hostEntryPoints());
