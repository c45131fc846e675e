#pragma once
// What the tests of the carts' showcases (a cart's first scene) share beyond the cart
// fixture: nothing reacting before Next shows, then Next on to the cart's next scene, and the
// story girl's greeting on the scene with the notes board closed.

#include <gtest/gtest.h>

#include "carts/frame/CookingScene.h"
#include "platform/core/Geometry.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Menu.h"
#include "tests/carts/CartTestSupport.h"

namespace cart_test {

class ShowcaseFixture : public CartFixture {
 protected:
  // Called just before Next shows at `nextShown` s: a tap where Next will stand, the back
  // key, the notes and the menu buttons do nothing (no exit popup, the notes board and the
  // side menu stay closed); at `nextShown` nothing has switched, Next shows and touch is on;
  // Next then leads to `scene` with `levelNumber` as its recipe note.
  void expectNothingReactsUntilNextThenNextLeadsTo(double nextShown, const char* scene, int levelNumber) {
    carts::CookingScene* showcase = frame();
    platform::MenuItemImage* next = showcase->nextButton();
    h().tap(onScreen(platform::Vec2(956, 595)));
    h().pressBack();
    tapNode(showcase->notesButton());
    tapNode(showcase->menuButton());
    EXPECT_EQ(popup(), nullptr) << "no exit popup";
    EXPECT_FALSE(showcase->notesBoard()->isVisible());
    EXPECT_FALSE(showcase->isSideMenuOpen());
    waitUntil(nextShown + 0.05);
    EXPECT_TRUE(landings().empty());
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(showcase->isTouchOn());

    tapNode(next);
    h().wait(0.5);
    ASSERT_EQ(landings().size(), 1u);
    EXPECT_EQ(landings()[0].scene, scene);
    EXPECT_EQ(landings()[0].levelNumber, levelNumber) << "the next scene's recipe note";
  }

  // The story girl, on the scene and not on the notes board, shows at 1 s with the board
  // closed, greets by 1.55 s (with one `hello` sound by 1.75 s where one is named) and is
  // gone again by 4.8 s.
  void expectStoryGirlGreets(const char* hello = nullptr) {
    carts::CookingScene* showcase = frame();
    platform::SkeletonAnimation* girl = showcase->storyGirl();
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->getParent(), showcase) << "on the scene, not on the notes board";
    waitUntil(1.0);
    EXPECT_FALSE(showcase->notesBoard()->isVisible());
    EXPECT_TRUE(girl->isVisible());
    EXPECT_EQ(girl->getPosition(), onScreen(platform::Vec2(435, -477)));
    waitUntil(1.55);
    EXPECT_EQ(girl->getCurrentAnimationName(0), "story_girl_Hiii_animation");
    if (hello) {
      waitUntil(1.75);
      EXPECT_EQ(matching(h().sounds(), hello).size(), 1u);
    }
    waitUntil(4.8);
    EXPECT_FALSE(girl->isVisible()) << "gone again";
  }
};

}  // namespace cart_test
