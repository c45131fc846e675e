// The burger showcase, played: its nine ingredients' pop-in, the completion with Next at its
// time, the idle pulse that leaves the first ingredient alone, the notes board without
// dimming (with the story girl above it), the back key and the way on to the mixing scene.
// The show's mechanics on their own are the frame's showcase bench (ShowcaseTest).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "carts/burger/Burger_Level1.h"
#include "carts/frame/FrameTables.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

// The tests look a twentieth or a tenth of a second to either side of this time, so a change in
// the pop-in or ribbon length must be carried over here.
constexpr double kNextShown = 3.1;  // 2.1 s of pop-in, then 1 s of ribbons

// Builds each allowed name and compares it whole, so indexes run from 0 to kFireworkCount - 1 and
// fW_ followed by kFireworkCount itself is refused.
bool isFireworkFile(const std::string& file) {
  for (int n = 0; n < carts::kFireworkCount; ++n) {
    if (file == "fW_" + std::to_string(n) + ".plist") return true;
  }
  return false;
}

// Plays the scene on a single 1024 x 768 screen. The helpers look the scene up afresh on each
// call, and showcase() gives null if the current frame is of another type, so they are only for
// use while the showcase is running.
class BurgerShowcase : public CartFixture {
 protected:
  // Burger_Level2 is named here as the scene to land on, and a switch to it is then read back from
  // landings() instead of being played.
  void SetUp() override { startRun(&Burger_Level1::createScene, Size(1024, 768), {"Burger_Level2"}); }
  Burger_Level1* showcase() const { return dynamic_cast<Burger_Level1*>(frame()); }
  const std::vector<Sprite*>& items() const { return showcase()->showcaseItems(); }
  float scaleOf(std::size_t item) const { return items()[item]->getScale(); }
};

TEST_F(BurgerShowcase, BuildsTheFrameAroundTheShow) {
  EXPECT_FALSE(AdManage) << "the host banner may show";
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_FALSE(matching(calls, "host-call showAd").empty());
  EXPECT_TRUE(matching(calls, "loadChartboost").empty()) << "no interstitial request";
  EXPECT_TRUE(matching(calls, "loadAdmob").empty());
  Node* banner = showcase()->getChildByTag(500);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->className(), "MyAds");
  EXPECT_EQ(banner->getLocalZOrder(), 105);

  Sprite* backdrop = showcase()->backdrop();
  EXPECT_EQ(backdrop->getPictureName(), "burger_screen1_bg.png");
  EXPECT_EQ(backdrop->getPosition(), onScreen(Vec2(512, 384)));
  EXPECT_EQ(particlesOf(backdrop, "backDustyParticles.plist"), 1);
  // Hands 0 to 4 are drawn at 0.7 of the screen's scale, hands 5 and 6 at full scale; all of them
  // stay hidden until a hint needs one.
  for (int i = 0; i < 7; ++i) {
    Sprite* hand = showcase()->hintHand(i);
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getLocalZOrder(), 12);
    EXPECT_FLOAT_EQ(hand->getScale(), (i < 5 ? 0.7f : 1.0f) * minScale()) << i;
  }
  EXPECT_EQ(showcase()->menu()->getLocalZOrder(), 10);
  EXPECT_EQ(showcase()->notesBoard()->getLocalZOrder(), 50);
  EXPECT_FALSE(showcase()->notesBoard()->isVisible());
  EXPECT_EQ(popup(), nullptr) << "a showcase opens no recipe note";
}

TEST_F(BurgerShowcase, IngredientsPopInOneAfterAnotherInTableOrder) {
  ASSERT_EQ(items().size(), 9u);
  EXPECT_EQ(items()[0]->getPictureName(), "burger_screen1_item1.png");
  EXPECT_EQ(items()[1]->getPictureName(), "burger_screen1_item4.png");
  EXPECT_EQ(items()[8]->getPictureName(), "burger_screen1_item6.png");
  // No time has passed yet, so the scale is exactly 0. The loop below relies on that: a scale
  // other than 0 means that the item has started.
  for (Sprite* item : items()) EXPECT_EQ(item->getScale(), 0.0f);

  // Mid-pop of item i: items 0..i have started, later ones not, except the one item that the
  // first idle pulse (at 0.5 s) may have started early.
  int early = -1;
  // Item i starts at 0.2 * i s and is looked at 0.1 s later: item 3 starts at 0.6 s and is checked
  // at 0.7 s. The last check is at 1.7 s, before the second pulse at 2.0 s, so at most one item
  // can be ahead of its turn.
  for (std::size_t i = 0; i < items().size(); ++i) {
    waitUntil(0.2 * double(i) + 0.1);
    for (std::size_t j = 0; j <= i; ++j) EXPECT_GT(scaleOf(j), 0.0f) << "item " << j << " at item " << i;
    for (std::size_t j = i + 1; j < items().size(); ++j) {
      if (scaleOf(j) == 0.0f) continue;
      EXPECT_GE(now(), 0.5) << "item " << j << " started before the first pulse";
      // The first item found early is remembered, and in later rounds any other early item fails
      // the comparison.
      if (early < 0) early = int(j);
      EXPECT_EQ(int(j), early) << "only the pulsed item may start early";
    }
  }
  // The last item starts at 0.2 * 8 = 1.6 s and has had 0.25 s to grow. Only a lower bound is
  // checked, because a pulsed item may be larger than its resting size.
  waitUntil(1.85);
  for (std::size_t i = 0; i < items().size(); ++i) EXPECT_GT(scaleOf(i), 0.9f * minScale()) << "item " << i;
}

TEST_F(BurgerShowcase, FourWhooshesStartTogetherAndTheGreetingFollows) {
  // One frame has to run before the sounds of the scene's start are in the log.
  h().frames(1);
  const std::vector<std::string> atStart = effectsPlayed(h().sounds());
  EXPECT_EQ(std::count(atStart.begin(), atStart.end(), "whoo_came.mp3"), 4);

  waitUntil(1.65);
  // Reading the sounds also empties the log, so the exact comparison below sees only what was
  // played between 1.65 and 1.75 s.
  EXPECT_TRUE(matching(h().sounds(), "hello_").empty());
  waitUntil(1.75);
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"hello_1.mp3"});
}

TEST_F(BurgerShowcase, NextComesWithRibbonsFireworkAndPraiseAtItsTime) {
  MenuItemImage* next = showcase()->nextButton();
  EXPECT_FALSE(showcase()->isTouchOn());
  EXPECT_FALSE(showcase()->menu()->isEnabled());
  EXPECT_FALSE(next->isVisible());
  EXPECT_FALSE(next->isEnabled());

  waitUntil(2.05);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_EQ(particlesOf(showcase()->backdrop(), "ribbon_fall.plist"), 0);
  waitUntil(2.15);
  EXPECT_TRUE(next->isEnabled()) << "enabled at once, still hidden";
  EXPECT_FALSE(next->isVisible());
  EXPECT_EQ(particlesOf(showcase()->backdrop(), "ribbon_fall.plist"), 1);
  // Drops the sounds heard so far; the count of exactly two further down depends on it.
  h().sounds();

  waitUntil(kNextShown - 0.05);
  EXPECT_FALSE(next->isVisible());
  EXPECT_FALSE(showcase()->isTouchOn());
  waitUntil(kNextShown + 0.05);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(showcase()->isTouchOn());
  EXPECT_TRUE(showcase()->menu()->isEnabled());
  int fireworks = 0;
  // The button's children include more than particles, so only particle systems are counted. Each
  // must sit at the button's centre, given in the button's own coordinates.
  for (Node* child : next->getChildren()) {
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (!system) continue;
    EXPECT_TRUE(isFireworkFile(system->getFileName())) << system->getFileName();
    const Size size = next->getContentSize();
    EXPECT_EQ(system->getPosition(), Vec2(size.width / 2, size.height / 2));
    ++fireworks;
  }
  EXPECT_EQ(fireworks, 1);
  std::vector<std::string> played = effectsPlayed(h().sounds());
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0], carts::kEffectSound);
  EXPECT_NE(std::find(carts::kPraiseVoices.begin(), carts::kPraiseVoices.end(), played[1]),
            carts::kPraiseVoices.end())
      << played[1];
}

TEST_F(BurgerShowcase, NextOpensTheMixingSceneWithItsRecipeNote) {
  // Next is tapped by its place on the screen, since the first tap comes while the button is still
  // hidden.
  const Vec2 nextAt = onScreen(Vec2(956, 595));
  waitUntil(2.5);
  h().tap(nextAt);  // not shown yet
  h().wait(1);
  EXPECT_TRUE(landings().empty());

  waitUntil(kNextShown + 0.1);
  h().sounds();
  h().tap(nextAt);
  const std::vector<std::string> sounds = h().sounds();
  EXPECT_FALSE(matching(sounds, "effects-stop-all").empty());
  EXPECT_EQ(effectsPlayed(sounds), std::vector<std::string>{"playSound.mp3"});
  EXPECT_FALSE(showcase()->isTouchOn()) << "touch off while leaving";
  // The switch must come between 0.3 and 0.5 s after the tap: none is recorded at the first check,
  // exactly one at the second.
  h().wait(0.3);
  EXPECT_TRUE(landings().empty()) << "the button's pulse comes first";
  h().wait(0.2);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level2");
  EXPECT_EQ(landings()[0].levelNumber, 21) << "the burger cart's first recipe note";
  h().wait(0.3);
  EXPECT_EQ(h().sceneName(), "Burger_Level2");
}

TEST_F(BurgerShowcase, BackKeyIsIgnoredUntilNextShowsThenOpensTheExitPopup) {
  waitUntil(kNextShown - 0.1);
  // Touch is still off at this moment, as the completion has not finished.
  h().pressBack();
  EXPECT_EQ(popup(), nullptr);

  waitUntil(kNextShown + 0.1);
  h().sounds();
  h().pressBack();
  RingAlertExtra* exit = popup();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->getLocalZOrder(), 101);
  EXPECT_EQ(AlertIndexEx, kPopupExit);
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"playSound.mp3"});
  EXPECT_FALSE(showcase()->isTouchOn());
  h().pressBack();
  int popups = 0;
  // Counts the popups among the scene's children, because popup() hands back a single one and
  // would not reveal a second stacked on it.
  for (Node* child : showcase()->getChildren()) popups += dynamic_cast<RingAlertExtra*>(child) ? 1 : 0;
  EXPECT_EQ(popups, 1) << "the back key does nothing while the popup is up";

  // Staying: the close signal turns touch back on and restarts nothing.
  h().wait(1);
  tapExitStay();
  h().wait(0.4);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(RingIndex, 0);
  EXPECT_TRUE(showcase()->isTouchOn());
  EXPECT_TRUE(showcase()->nextButton()->isVisible());
  EXPECT_EQ(particlesOf(showcase()->backdrop(), "ribbon_fall.plist"), 1) << "no second completion";
  // The log was last emptied when the popup opened, so this covers the whole time it was up and
  // the return to the scene.
  EXPECT_TRUE(matching(h().sounds(), "whoo_came.mp3").empty()) << "no second pop-in";
}

TEST_F(BurgerShowcase, IdlePulseLeavesItemZeroAloneAndPulsedItemsLarger) {
  // Pulses start at 0.5, 2.0, 3.5 ... s and take 1 s; at 9.2 s the sixth has ended and the
  // seventh not begun.
  waitUntil(9.2);
  // Item 0 must be back at exactly the resting size, which also shows that the pop-in itself
  // leaves no enlargement behind.
  EXPECT_FLOAT_EQ(scaleOf(0), minScale()) << "item 0 never pulses";
  int pulsed = 0;
  for (std::size_t i = 1; i < items().size(); ++i) {
    const float scale = scaleOf(i);
    const bool atRest = std::abs(scale - minScale()) < 1e-5f;
    // A pulse leaves its item 5 % above the resting size. At 9.2 s no pulse is running, so each
    // item must match one of the two sizes and nothing in between.
    const bool larger = std::abs(scale - 1.05f * minScale()) < 1e-5f;
    EXPECT_TRUE(atRest || larger) << "item " << i << " at " << scale;
    pulsed += larger ? 1 : 0;
  }
  // Six pulses need not fall on six different items, so the test asks for no more than one
  // enlarged item.
  EXPECT_GE(pulsed, 1);
}

TEST_F(BurgerShowcase, NotesBoardOpensWithoutDimmingAndNoTicks) {
  waitUntil(kNextShown + 0.1);
  h().sounds();
  tapNode(showcase()->notesButton());
  Layer* board = showcase()->notesBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_FALSE(showcase()->boardDimmer()->isVisible()) << "a showcase's board has no dimmer";
  for (int row = 0; row < 9; ++row) EXPECT_FALSE(showcase()->tick(row)->isVisible()) << row;
  EXPECT_EQ(effectsPlayed(h().sounds()), (std::vector<std::string>{"playSound.mp3", "popup_open.mp3"}));
  EXPECT_FALSE(showcase()->isTouchOn());

  // The story girl, still walking out, is drawn above the open board.
  SkeletonAnimation* girl = showcase()->storyGirl();
  EXPECT_TRUE(girl->isVisible());
  const std::vector<Node*> order = showcase()->sortedChildren();
  // A node's place is its index in the sorted children. Later ones are drawn on top, so a greater
  // place means above.
  const auto place = [&](Node* node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
  EXPECT_GT(place(girl), place(board));
  EXPECT_LT(girl->getLocalZOrder(), 55) << "below the popups";

  h().pressBack();
  EXPECT_EQ(popup(), nullptr) << "the back key waits for the board";
  // The board closes by itself between 5.4 and 5.7 s after it opens, and touch comes back with it.
  // The back key pressed meanwhile must not have shortened that time.
  h().wait(5.4);
  EXPECT_TRUE(board->isVisible());
  h().wait(0.3);
  EXPECT_FALSE(board->isVisible());
  EXPECT_TRUE(showcase()->isTouchOn());
}

}  // namespace
