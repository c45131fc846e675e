#pragma once
// The picture buttons of the screens' and the cooking scenes' menus.

#include <functional>
#include <string>

#include "app/DesignScale.h"

namespace platform {
class MenuItemImage;
class Ref;
}  // namespace platform

using MenuCallback = std::function<void(platform::Ref*)>;

// A menu button showing the picture both normal and selected, at a place of the design,
// scaled by the min scale.
platform::MenuItemImage* menuButton(const std::string& picture, const DesignScale& scale, platform::Vec2 designAt,
                                    MenuCallback callback);

// The callback that calls the owner's handler (a screen's onSound, onHome ...).
template <class Owner>
MenuCallback callbackTo(Owner* owner, void (Owner::*handler)(platform::Ref*)) {
  return [owner, handler](platform::Ref* sender) { (owner->*handler)(sender); };
}
