#pragma once
// What every screen and popup of the shop registers as it is made: a listener of all touches
// at once for its three touch handlers, a listener of the back key for its onKeyReleased, and
// the house banner layer with AdManage 1, so that no host banner shows over it.
//
//   listener_ = donut_shop::listenToTouches(this);
//   donut_shop::listenToTheBackKey(this);

#include <vector>

#include "platform/input/EventDispatcher.h"
#include "platform/input/EventListener.h"
#include "platform/input/Touch.h"

namespace platform {
class Node;
}

namespace donut_shop {

template <class Screen>
platform::MultiTouchListener* listenToTouches(Screen* screen) {
  using platform::Event;
  using platform::Touch;
  auto* listener = platform::MultiTouchListener::create();
  listener->onTouchesBegan = [screen](const std::vector<Touch*>& t, Event* e) { screen->onTouchesBegan(t, e); };
  listener->onTouchesMoved = [screen](const std::vector<Touch*>& t, Event* e) { screen->onTouchesMoved(t, e); };
  listener->onTouchesEnded = [screen](const std::vector<Touch*>& t, Event* e) { screen->onTouchesEnded(t, e); };
  platform::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, screen);
  return listener;
}

template <class Screen>
void listenToTheBackKey(Screen* screen) {
  auto* keys = platform::KeyListener::create();
  keys->onKeyReleased = [screen](platform::KeyCode key, platform::Event* e) { screen->onKeyReleased(key, e); };
  platform::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, screen);
}

// AdManage 1 and the house banner layer on the parent (z 105, tag 500).
void addBannerLayer(platform::Node* parent);

}  // namespace donut_shop
