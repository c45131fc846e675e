#pragma once
// Where the cross-promotion popups plug into the home and cart selection screens.
//
// The web poster (`RingAlert`, opened by the home screen on its odd visits while online) and
// the more-games list (`RingAlert_MoreGame`, opened by the more-games buttons) are popup
// classes of their own. Each registers its `create()` here when it is in the build:
//
//   setWebPosterFactory([] { return static_cast<platform::Layer*>(RingAlert::create()); });
//   setMoreGamesListFactory([] { return static_cast<platform::Layer*>(RingAlert_MoreGame::create()); });
//
// Until a class is registered its popup is not in the build: the screens then do what they
// do when the list or poster cannot show (the more-games buttons open the maker's developer
// page through the host; the home screen shows no poster).

#include <functional>

#include "platform/core/Scene.h"

using PopupLayerFactory = std::function<platform::Layer*()>;

// Null clears the registration.
void setWebPosterFactory(PopupLayerFactory factory);
void setMoreGamesListFactory(PopupLayerFactory factory);

bool hasWebPoster();
bool hasMoreGamesList();

// A new popup layer, or null when its class is not in the build (or its creation failed).
platform::Layer* createWebPoster();
platform::Layer* createMoreGamesList();
