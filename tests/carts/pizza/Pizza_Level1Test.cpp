// The pizza showcase, played: the seven ingredients' pop-in with its three sounds at once,
// the idle pulse from half a second on that never takes the flour, Next at 2.7 s with
// nothing reacting before, and the way on to the dough scene. The show's mechanics on their
// own are the frame's showcase bench (ShowcaseTest).

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/pizza/Pizza_Level1.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/pizza/PizzaPlay.h"

using namespace platform;
using namespace cart_test;
using namespace pizza_test;

namespace {

constexpr double kCompletion = 1.7;
constexpr double kNextShown = 2.7;

class ShowcasePlay : public PizzaFixture {
 protected:
  void start(Size screen) {
    // As the cart selection's tap leaves them: the pizza cart, its code as the note number.
    startScene(&Pizza_Level1::createScene, {.foodIndex = 1, .levelNumber = 31}, screen, {"Pizza_Level2"});
  }
  const std::vector<Sprite*>& items() const { return frame()->showcaseItems(); }
  std::size_t runningOnItems() const {
    std::size_t n = 0;
    for (Sprite* item : items()) n += item->getNumberOfRunningActions();
    return n;
  }
};

using PizzaShowcase = OnEachScreen<ShowcasePlay>;

TEST_P(PizzaShowcase, PopsInItsSevenIngredientsAndBringsNextAtItsTime) {
  const std::vector<std::string> opening = effectsPlayed(h().sounds());
  EXPECT_EQ(count(opening, "whoo_came.mp3"), 3) << "items 1, 3 and 5 sound in the first frame";
  EXPECT_FALSE(AdManage);
  EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 0u);
  EXPECT_EQ(frame()->backdrop()->getPictureName(), "scene1_bg.png");
  EXPECT_EQ(popup(), nullptr) << "a showcase opens no recipe note";
  ASSERT_EQ(items().size(), 7u);
  EXPECT_EQ(items()[0]->getPictureName(), "pizza_item_flour.png");
  EXPECT_EQ(items()[6]->getPictureName(), "pizza_item_souce.png");
  EXPECT_EQ(items()[4]->getPosition(), design(432, 236));
  for (int row = 0; row < 5; ++row) EXPECT_FALSE(frame()->tick(row)->isVisible()) << "the showcase ticks no row";
  EXPECT_EQ(frame()->notesSheet()->getPosition(), Vec2(238, 192)) << "the sheet's place on the board";
  EXPECT_EQ(frame()->tick(3)->getPosition(), Vec2(95, 287));

  // The first pulse starts at 0.5 s: one more action on the items, one frame after 29.
  waitUntil(0.5 - 1.0 / 60);
  const std::size_t before = runningOnItems();
  waitUntil(0.5);
  EXPECT_EQ(runningOnItems(), before + 1);

  // Nothing reacts before Next shows: not Next's place, not the side menu, not the back key.
  MenuItemImage* next = frame()->nextButton();
  waitUntil(kCompletion);
  EXPECT_TRUE(next->isEnabled()) << "the completion has begun";
  EXPECT_FALSE(next->isVisible());
  h().tap(middleOf(next));
  tapNode(frame()->menuButton());
  h().pressBack();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(frame()->isSideMenuOpen());
  waitUntil(kNextShown - 1.0 / 60);
  EXPECT_FALSE(next->isVisible());
  EXPECT_FALSE(frame()->isTouchOn());
  h().sounds();
  waitUntil(kNextShown);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 1);
  EXPECT_TRUE(landings().empty());

  tapNode(next);
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Pizza_Level2");
  EXPECT_EQ(landings()[0].levelNumber, 31) << "the dough scene's recipe note";
}

TEST_P(PizzaShowcase, OverALongRunTheFlourNeverPulsesAndAPulsedItemKeepsItsLargerSize) {
  const float m = minScale();
  std::set<std::size_t> pulsed;
  // Just before each pulse (0.5 s + 1.5 s·k) the one before has ended.
  for (int k = 1; k <= 60; ++k) {
    waitUntil(0.5 + 1.5 * k - 1.0 / 60);
    EXPECT_FLOAT_EQ(items()[0]->getScale(), m) << "the flour at pulse " << k;
    for (std::size_t i = 1; i < items().size(); ++i) {
      const float scale = items()[i]->getScale();
      if (std::abs(scale - 1.05f * m) < 1e-4f) {
        pulsed.insert(i);
      } else {
        EXPECT_FLOAT_EQ(scale, m) << "item " << i << " at pulse " << k;
        EXPECT_EQ(pulsed.count(i), 0u) << "item " << i << " shrank back after its pulse";
      }
    }
  }
  EXPECT_EQ(pulsed, (std::set<std::size_t>{1, 2, 3, 4, 5, 6})) << "every item but the flour pulses";
}

INSTANTIATE_TEST_SUITE_P(Screens, PizzaShowcase, ::testing::ValuesIn(kScreens), screenName);

}  // namespace
