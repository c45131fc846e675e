#pragma once
// Where a point of the game's 1024 x 768 design stands on a screen of another size, as the
// tests tap it: x scaled by sx, y by sy, and a popup's card at the min scale at the middle.

#include "platform/core/Geometry.h"

namespace test_support {

struct DesignScreen {
  platform::Size visible{1024, 768};

  float sx() const { return visible.width / 1024; }
  float sy() const { return visible.height / 768; }
  float minScale() const { return sx() < sy() ? sx() : sy(); }

  // A design point on the screen.
  platform::Vec2 onScreen(platform::Vec2 design) const { return platform::Vec2(design.x * sx(), design.y * sy()); }
  // A point of a card (content size `card`) shown at the screen's middle at the min scale.
  platform::Vec2 onCard(platform::Vec2 inCard, platform::Size card) const {
    const platform::Vec2 centre = onScreen(platform::Vec2(512, 384));
    return platform::Vec2(centre.x + (inCard.x - card.width / 2) * minScale(),
                          centre.y + (inCard.y - card.height / 2) * minScale());
  }
};

}  // namespace test_support
