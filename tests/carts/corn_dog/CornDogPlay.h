#pragma once
// What the corn dog cart's scene tests share beyond the step fixture (which opens a scene
// through its ScreenManager switch: openThrough(kCornDogCart, ...)): the house banner layers
// on the scene, the cart's side menu stops, the level opened after the switch, and a
// thumbnail of the video picker tapped.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carts/frame/NodeBoxes.h"
#include "carts/frame/VideoItemPicker.h"
#include "platform/core/Geometry.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollView.h"
#include "tests/carts/StepPlay.h"

namespace corndog_test {

inline constexpr int kCornDogCart = 6;  // FoodIndex of the corn dog cart
inline constexpr int kHouseBannerTag = 500;

class CornDogFixture : public cart_test::StepFixture {
 protected:
  // The house banner layers on the running scene.
  int houseBanners() const {
    int n = 0;
    for (platform::Node* child : frame()->getChildren()) n += child->getTag() == kHouseBannerTag ? 1 : 0;
    return n;
  }

  // The side menu opened: Home and Sound stop 110 and 220 min units right of the menu button.
  void expectCartSideMenu() {
    tapNode(frame()->menuButton());
    h().wait(0.3);
    ASSERT_TRUE(frame()->isSideMenuOpen());
    const float left = 68 * sx();
    EXPECT_NEAR(frame()->homeButton()->getPositionX(), left + 110 * minScale(), 0.01f);
    EXPECT_NEAR(frame()->soundButton()->getPositionX(), left + 220 * minScale(), 0.01f);
    EXPECT_NEAR(frame()->homeButton()->getPositionY(), 695 * sy(), 0.01f);
    EXPECT_NEAR(frame()->soundButton()->getPositionY(), 695 * sy(), 0.01f);
  }

  // The recipe note closes 6.25 s after the scene opened, and its close signal starts the
  // level opening; touch comes on at its end.
  void openLevelThrough() {
    waitSinceOpening(kRecipeNoteSeconds);
    ASSERT_TRUE(waitForTouch());
  }

  // The picker's list scrolled so that thumbnail k of page c stands as near the middle of
  // its view as it goes, then tapped low in its row (the top row lies partly under the
  // more-games button).
  void tapThumbnail(const carts::VideoItemPicker& picker, int c, int k) {
    platform::ScrollView* list = picker.list();
    platform::ImageButton* item = picker.thumbnail(c, k);
    const float view = list->getContentSize().height, inner = list->getInnerContainerSize().height;
    list->setInnerContainerPosition(platform::Vec2(0, std::clamp(view / 2 - item->getPositionY(), view - inner, 0.0f)));
    const platform::Rect row = carts::worldBox(item);
    h().tap(platform::Vec2(row.midX(), row.minY() + 0.15f * row.size.height));
  }
};

}  // namespace corndog_test
