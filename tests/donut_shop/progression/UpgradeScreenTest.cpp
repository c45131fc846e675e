// The upgrade screen played as a player plays it: the way in from the start popup and the ways
// out, the kitchen by the stored levels and "WhichLevel" (cloches, the reveal of an item once),
// the unlock popup, the item popups' prices and numbers, purchases (exactly the price, one
// coin short, two touches in one frame, a close in the same frame), the done popups, and the
// diamond video paid on this screen.

#include "donut_shop/progression/UpgradeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/input/EventDispatcher.h"
#include "platform/store/SettingsStore.h"
#include "popups/PopupCodes.h"
#include "tests/carts/frame/VideoOfferSupport.h"
#include "tests/donut_shop/play/StageBot.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

using namespace platform;
using namespace shop_test;

namespace {

// The fryer and the juicer are the two whose popups show times as well as numbers, so the layout
// checks treat them apart.
constexpr int kPlate = donut_shop::kDonutPlate, kDonuts = donut_shop::kDonuts, kFryer = donut_shop::kDonutFryer,
              kJuicer = donut_shop::kJuicer;

// Runs the real screen on a prepared store. Tests tap nodes, let time pass through h(), then
// compare the stored settings with what the screen shows. Waits matter throughout, because the
// screen ignores taps while a popup moves.
class ShopUpgradeScreen : public ShopFixture {
 protected:
  // The screen made on a store prepared over the first-run defaults, touch on.
  void startScreen(StorePreparation store = {}, Size visible = {1024, 768}) {
    ShopRun run;
    run.visible = visible;
    run.store = std::move(store);
    run.globals = [] { isDonutFood = true; };  // as the map leaves it
    startWith(run, &UpgradeScreen::createScene);
    ASSERT_NE(kitchen(), nullptr);
    // Touch comes on at 0.5 s; without this wait the first tap of a test would be lost.
    h().wait(0.55);
  }
  // Looked up anew at each call, so after replaceScene it gives the new screen. Pointers taken
  // from it earlier belong to the old one.
  UpgradeScreen* kitchen() const { return test_support::runningScreen<UpgradeScreen>(); }
  const UpgradeScreen::ItemPopup& popupOf(int n) const { return kitchen()->itemPopup(n); }
  void tapOn(const Node* node) { h().tap(test_support::middleOf(node)); }
  // A tap on the item, and its popup in (three legs of 0.2 s, then 0.2 s before touch).
  void openItem(int n) {
    tapOn(kitchen()->item(n));
    // The legs and the pause make 0.8 s; the 0.05 s on top carries the test past the frame that
    // turns touch on.
    h().wait(0.85);
  }
  // A closed popup stays in the scene at scale 0, so its scale tells whether it is open. One still
  // growing or shrinking counts as open.
  bool isOpen(const Node* popup) const { return popup->getScaleX() > 0; }
  int stored(const std::string& name) { return h().settings().getInt(name); }

  // Two fingers come down in the same frame, at `first` then at `second`, and go up.
  void twoTouchesInOneFrame(Vec2 first, Vec2 second) {
    EventDispatcher& input = EventDispatcher::instance();
    // The two touches need different ids to count as two fingers. Both are posted before a frame
    // runs, so the screen gets them in the same frame and in this order.
    input.post(InputEvent::touch(TouchPhase::Began, 11, first));
    input.post(InputEvent::touch(TouchPhase::Began, 12, second));
    h().frames(1);
    input.post(InputEvent::touch(TouchPhase::Ended, 11, first));
    input.post(InputEvent::touch(TouchPhase::Ended, 12, second));
    h().frames(1);
  }

  // A member, so the host's entry points are in place for the whole of each test; the video test
  // needs them when the host reports a finished video.
  cart_test::HostEntryPointsInstalled entryPoints_;
};

// ---- in and out ------------------------------------------------------------------------------

TEST_F(ShopUpgradeScreen, TheStartPopupsUpgradeFadesHere) {
  // Takes the player's own way in: the map's node, the start popup's Upgrade button, then the
  // fade. The other tests make the screen directly.
  startMap();
  h().wait(0.2);
  tapNode(map()->node(1));
  waitForBoard();
  ASSERT_EQ(popup()->builtCode(), kStageStartPopup);
  tapNode(popup()->upgradeButton());
  h().wait(0.3);
  ASSERT_EQ(h().sceneName(), "UpgradeScreen");
  // The map clears this flag again, as the back button's test checks.
  EXPECT_TRUE(isUpgrageScreen);
  EXPECT_NE(kitchen()->getChildByTag(500), nullptr) << "the house banner layer";
  EXPECT_TRUE(AdManage);
}

// Makes the screen without startScreen, whose wait would already have passed the moment under
// test.
TEST_F(ShopUpgradeScreen, TakesTapsFromHalfASecond) {
  ShopRun run;
  run.store = setInt("TotalCoin", 5000);
  startWith(run, &UpgradeScreen::createScene);
  h().wait(0.4);
  EXPECT_FALSE(kitchen()->isTouchOn());
  // At 0.4 s the tap must be dropped, not kept for later: the same tap after touch comes on is
  // what opens the popup.
  tapOn(kitchen()->item(kPlate));
  EXPECT_FALSE(kitchen()->isPopupOpen()) << "before 0.5 s";
  h().wait(0.1);
  EXPECT_TRUE(kitchen()->isTouchOn());
  tapOn(kitchen()->item(kPlate));
  EXPECT_TRUE(kitchen()->isPopupOpen());
}

TEST_F(ShopUpgradeScreen, TheBackButtonFadesToANewMap) {
  startScreen();
  (void)effects();
  tapOn(kitchen()->backButton());
  // effects() hands over the sounds since its last call and empties the list. The call before the
  // tap clears the earlier ones, so exactly one click is left here.
  EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"});
  h().wait(0.5);
  EXPECT_EQ(h().sceneName(), "DonutSelection");
  EXPECT_FALSE(isUpgrageScreen) << "the map's own";
}

TEST_F(ShopUpgradeScreen, TheBackKeyOpensTheExitPopupAndNothingMoreWhileItIsOpen) {
  startScreen();
  (void)effects();
  // The back key does not leave the screen as the back button does; it puts the exit popup over it
  // and turns the kitchen's touch off.
  h().pressBack();
  ASSERT_NE(kitchen()->getChildByTag(kDonutShopExitTag), nullptr);
  EXPECT_EQ(kitchen()->getChildByTag(kDonutShopExitTag)->getLocalZOrder(), 101);
  EXPECT_FALSE(kitchen()->isTouchOn());
  EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"});
  h().pressBack();
  h().frames(2);
  // The children are counted because getChildByTag would find one popup just as well if a second
  // lay behind it.
  int exits = 0;
  for (Node* child : kitchen()->getChildren()) exits += child->getTag() == kDonutShopExitTag;
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(effects().empty());
  // Its close gives the screen its touch back.
  RingIndex = kRingClosed;
  // The popup's close is played by setting RingIndex directly. The screen picks the value up in
  // its next frame, sets it back to 0 and turns its touch on.
  h().frames(1);
  EXPECT_EQ(RingIndex, 0);
  EXPECT_TRUE(kitchen()->isTouchOn());
}

// ---- the kitchen -----------------------------------------------------------------------------

TEST_F(ShopUpgradeScreen, TheItemsShowTheirLevelsAndTheClochesCoverWhatLaterLevelsOffer) {
  // Each row checks picture, cloche and fixed state for all nine items, so a stored key that
  // changed the wrong item would show.
  struct Case {
    const char* what;
    StorePreparation store;
    std::vector<int> levels;   // the pictures' levels, items 1..9
    std::vector<int> covered;  // the items under their cloches
    std::vector<int> full;     // fully upgraded
  };
  // "UnlockItem1" to "UnlockItem4" belong to items 3 to 6. In the second row 2 and 3 are set, so
  // the chocolate and strawberry creams (4 and 5) stand free while 3 and 6 stay covered. The last
  // row's glass, stored at 8, is drawn and treated as level 3.
  const Case cases[] = {
      {"a fresh kitchen", {}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {3, 4, 5, 6}, {}},
      {"level 11, grown",
       all({progress(11, {}), setInt("UnlockItem2", 1), setInt("UnlockItem3", 1), setInt("NoOfPlate", 4),
            setInt("DonutNo", 3), setInt("NoOfFrayer", 2), setInt("BowlValue1", 2)}),
       {4, 3, 1, 2, 1, 1, 2, 1, 1}, {3, 6}, {1, 2}},
      {"level 31, every item offered",
       all({progress(31, {}), setInt("UnlockItem1", 1), setInt("UnlockItem2", 1), setInt("UnlockItem3", 1),
            setInt("UnlockItem4", 1), setInt("SprinkleBoxValue", 3), setInt("JuiceMachineValue", 3),
            setInt("NoOfFrayer", 4)}),
       {1, 1, 3, 1, 1, 1, 4, 1, 3}, {}, {3, 7, 9}},
      {"a level stored past the highest", setInt("NoOfGlassUpgade", 8), {1, 1, 1, 1, 1, 1, 1, 3, 1}, {3, 4, 5, 6}, {8}},
  };
  for (const Case& c : cases) {
    startScreen(c.store);
    for (int n = 1; n <= UpgradeScreen::kItems; ++n) {
      const std::string what = std::string(c.what) + ", item " + std::to_string(n);
      const Sprite* item = kitchen()->item(n);
      EXPECT_EQ(item->getPictureName(), "upgrade_item" + std::to_string(n) + "_" +
                                            std::to_string(c.levels[std::size_t(n - 1)]) + ".png")
          << what;
      const bool covered = std::find(c.covered.begin(), c.covered.end(), n) != c.covered.end();
      const bool full = std::find(c.full.begin(), c.full.end(), n) != c.full.end();
      // A covered item is moved far outside the visible area, so a tap on the board reaches its
      // cloche and not the item.
      EXPECT_EQ(item->getPosition() == Vec2(10000, 100), covered) << what << ": away from the board";
      // Items offered from the start have no cloche, and cloche() gives null for them.
      if (const Sprite* cover = kitchen()->cloche(n)) {
        EXPECT_EQ(cover->isVisible(), covered) << what;
      }
      // Fixed covers two cases that sell nothing: an item still under its cloche and one at its
      // highest level.
      EXPECT_EQ(kitchen()->isFixed(n), covered || full) << what;
    }
  }
}

TEST_F(ShopUpgradeScreen, AnItemReachedByTheShopsLevelIsRevealedOnce) {
  // Level 6 offers the chocolate cream, and "UnlockItem2" is not set yet, so this visit plays the
  // reveal.
  startScreen(progress(6, {}));
  // The screen is 0.55 s in: the chocolate cream waits under its cloche.
  const Sprite* cover = kitchen()->cloche(donut_shop::kChocolateCream);
  const Sprite* cream = kitchen()->item(donut_shop::kChocolateCream);
  // The flag is stored before the cloche has moved. A player who leaves in the middle of the
  // reveal will therefore not see it again.
  EXPECT_EQ(stored("UnlockItem2"), 1);
  EXPECT_EQ(stored("UnlockItem3"), 0);
  EXPECT_FALSE(cream->isVisible());
  // The cream already stands in its place on the board, only hidden, unlike covered items, which
  // are parked away from it.
  EXPECT_EQ(cream->getPosition(), Vec2(197, 610));
  EXPECT_TRUE(cover->isVisible());
  EXPECT_EQ(cover->getGlobalZOrder(), 1);
  h().wait(0.3);  // 0.85 s: the cloche flies up, the cream pops
  EXPECT_GT(cover->getPositionY(), 625);
  EXPECT_TRUE(cream->isVisible());
  h().wait(0.4);  // 1.25 s
  EXPECT_FALSE(cover->isVisible());
  // Well above the top of the 768-high screen, where the flight ends.
  EXPECT_EQ(cover->getPositionY(), 1500);
  EXPECT_EQ(cream->getScale(), 1);
  EXPECT_FALSE(kitchen()->isFixed(donut_shop::kChocolateCream));
  // The strawberry cream waits for level 11, so one reveal must not uncover the next item.
  EXPECT_TRUE(kitchen()->cloche(donut_shop::kStrawberryCream)->isVisible());

  // The next visit shows it without its cloche at once.
  SceneRunner::instance().replaceScene(UpgradeScreen::createScene());
  h().frames(2);
  // The screen is new, so the nodes are asked for again; `cover` and `cream` belonged to the one
  // just replaced.
  EXPECT_FALSE(kitchen()->cloche(donut_shop::kChocolateCream)->isVisible());
  EXPECT_TRUE(kitchen()->item(donut_shop::kChocolateCream)->isVisible());
  // No running action means that the cream was simply placed, not popped a second time.
  EXPECT_EQ(kitchen()->item(donut_shop::kChocolateCream)->getNumberOfRunningActions(), 0u);
}

TEST_F(ShopUpgradeScreen, AClochesTapNamesTheLevelThatOffersItsItem) {
  const std::pair<int, const char*> cases[] = {{donut_shop::kSprinkles, "Level 31"},
                                               {donut_shop::kChocolateCream, "Level 6"},
                                               {donut_shop::kStrawberryCream, "Level 11"},
                                               {donut_shop::kGrapeCream, "Level 21"}};
  // The screen is started once for all four cloches, so each round also proves that the popup
  // closed fully and can open again with another label.
  startScreen();
  for (auto [n, label] : cases) {
    tapOn(kitchen()->cloche(n));
    h().wait(0.85);
    EXPECT_EQ(kitchen()->unlockPopup()->getScale(), 1) << label;
    EXPECT_EQ(kitchen()->unlockLabel()->getString(), label);
    EXPECT_TRUE(kitchen()->dimmer()->isVisible()) << label;
    // Touch is on again while the popup is open, because its own button needs it. What holds the
    // kitchen back is the open popup, as the next tap shows.
    EXPECT_TRUE(kitchen()->isTouchOn()) << label;
    // Under the open popup the kitchen takes no tap.
    tapOn(kitchen()->item(kPlate));
    EXPECT_FALSE(isOpen(popupOf(kPlate).board)) << label;
    tapOn(kitchen()->unlockButton());
    // Touch goes off with the tap and stays off while the popup shrinks, so a second tap cannot
    // reach the kitchen too early.
    EXPECT_FALSE(kitchen()->isTouchOn()) << label;
    h().wait(0.75);  // out in 0.4 s, then 0.3 s
    EXPECT_EQ(kitchen()->unlockPopup()->getScale(), 0) << label;
    EXPECT_FALSE(kitchen()->dimmer()->isVisible()) << label;
    EXPECT_TRUE(kitchen()->isTouchOn()) << label;
    EXPECT_FALSE(kitchen()->isPopupOpen()) << label;
  }
}

// ---- the item popups -------------------------------------------------------------------------

TEST_F(ShopUpgradeScreen, AnItemsPopupShowsItsPriceAndTheNumbersOfItsLevel) {
  // The texts are compared as shown, so the row also covers turning the numbers into labels. Items
  // without times leave the last two empty.
  struct Case {
    const char* what;
    StorePreparation store;
    int item;
    std::string name, price, current, next, currentTime, nextTime;
  };
  const Case cases[] = {
      {"the plate at 1", {}, kPlate, "Donut Plate", "300", "1", "2", "", ""},
      {"the donuts at 2", setInt("DonutNo", 2), kDonuts, "Donuts", "3000", "8", "12", "", ""},
      {"the fryer at 3", setInt("NoOfFrayer", 3), kFryer, "Donut Fryer", "2500", "3", "4", "4", "3"},
      {"the juicer at 1", {}, kJuicer, "Juicer", "400", "1", "2", "5", "4"},
      {"the glass at 2", setInt("NoOfGlassUpgade", 2), donut_shop::kJuiceGlass, "Juice Glass", "1300", "12", "20", "",
       ""},
      {"the sprinkles before any", all({progress(31, {}), setInt("UnlockItem1", 1)}), donut_shop::kSprinkles,
       "Sprinkles", "2000", "5", "10", "", ""},
  };
  for (const Case& c : cases) {
    // With 9000 coins each price here can be paid, so the Upgrade button must have its normal
    // picture.
    startScreen(all({setInt("TotalCoin", 9000), c.store}));
    (void)effects();
    openItem(c.item);
    // Valid as long as this screen is, so it is taken again after each startScreen.
    const UpgradeScreen::ItemPopup& p = popupOf(c.item);
    ASSERT_EQ(p.board->getScale(), 1) << c.what;
    EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"}) << c.what;
    EXPECT_TRUE(kitchen()->dimmer()->isVisible()) << c.what;
    EXPECT_EQ(p.name->getString(), c.name) << c.what;
    EXPECT_EQ(p.price->getString(), c.price) << c.what;
    EXPECT_EQ(p.current->getString(), c.current) << c.what;
    EXPECT_EQ(p.next->getString(), c.next) << c.what;
    EXPECT_EQ(p.upgrade->getPictureName(), "alert_upgrade_button.png") << c.what;
    // The fryer and the juicer use a layout of their own, with the close, the price and the next
    // number in other places.
    const bool timed = c.item == kFryer || c.item == kJuicer;
    EXPECT_EQ(p.close->getPosition(), timed ? Vec2(420, 321) : Vec2(418, 287)) << c.what;
    EXPECT_EQ(p.price->getPosition(), timed ? Vec2(262, 131) : Vec2(262, 140)) << c.what;
    EXPECT_EQ(p.next->getPosition(), timed ? Vec2(296, 269) : Vec2(296, 218)) << c.what;
    if (timed) {
      // The times follow the level and the one after it: the fryer at 3 shows "4" and then "3",
      // its entries for levels 3 and 4.
      EXPECT_EQ(p.currentTime->getString(), c.currentTime) << c.what;
      EXPECT_EQ(p.nextTime->getString(), c.nextTime) << c.what;
    }
    tapOn(p.close);
    // Closing takes less time than opening; by now the board is at scale 0 and the kitchen answers
    // again.
    h().wait(0.45);
    EXPECT_EQ(p.board->getScale(), 0) << c.what;
    EXPECT_TRUE(kitchen()->isTouchOn()) << c.what;
  }
}

TEST_F(ShopUpgradeScreen, WithExactlyThePriceThePurchaseGoesThroughAndShowsTheNextLevel) {
  // The second size is wider and lower, so it checks that the buttons are still hit and the
  // purchase still works in another shape of window.
  for (Size visible : {Size(1024, 768), Size(1280, 720)}) {
    const std::string what = visible.width == 1024 ? "1024x768" : "1280x720";
    startScreen(setInt("TotalCoin", 1200), visible);
    openItem(kDonuts);
    const UpgradeScreen::ItemPopup& p = popupOf(kDonuts);
    (void)effects();
    tapOn(p.upgrade);
    // Checked before any wait: the purchase is stored with the tap, and the popup's shrinking
    // comes after it.
    EXPECT_EQ(stored("DonutNo"), 2) << what;
    EXPECT_EQ(stored("TotalCoin"), 0) << what;
    EXPECT_EQ(stored("TaskCount6"), 1) << what;
    // The donuts count for the kitchen on reaching level 2, so this first purchase raises both
    // counters.
    EXPECT_EQ(stored("TaskCount16"), 1) << what;
    EXPECT_EQ(TotalCoin, 0) << what;
    EXPECT_EQ(kitchen()->coinLabel()->getString(), "0") << what;
    // Touch stays off from the purchase until the popup has gone, which keeps a second tap from
    // buying the next level unseen.
    EXPECT_FALSE(kitchen()->isTouchOn()) << what;
    h().wait(0.45);  // the popup has shrunk: the kitchen shows the new level
    EXPECT_EQ(p.board->getScale(), 0) << what;
    EXPECT_FALSE(kitchen()->dimmer()->isVisible()) << what;
    EXPECT_EQ(kitchen()->item(kDonuts)->getPictureName(), "upgrade_item2_2.png") << what;
    // The popup is refilled for level 2 while it is closed, so the next opening shows 8, 12 and
    // 3000 at once.
    EXPECT_EQ(p.current->getString(), "8") << what;
    EXPECT_EQ(p.next->getString(), "12") << what;
    EXPECT_EQ(p.price->getString(), "3000") << what;
    EXPECT_EQ(kitchen()->CurrentPrice[kDonuts], 3000) << what;
    EXPECT_EQ(p.upgrade->getPictureName(), "alert_upgrade_button1.png") << what << ": 0 coins now";
    const std::vector<std::string> sounds = effects();
    // Only the click has a fixed place. The sparkle may come anywhere after it, and the praise
    // voice is covered by the count alone.
    EXPECT_EQ(sounds.front(), "playSound.mp3") << what;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "particle.mp3"), sounds.end()) << what;
    EXPECT_EQ(sounds.size(), 3u) << what << ": the click, the sparkle and a praise voice";
    h().wait(0.1);
    EXPECT_TRUE(kitchen()->isTouchOn()) << what;
  }
}

TEST_F(ShopUpgradeScreen, OneCoinShortTheUpgradeButtonIsGreyedAndOnlyTheCloseLeaves) {
  // One less than the donuts' first price of 1200.
  startScreen(setInt("TotalCoin", 1199));
  openItem(kDonuts);
  const UpgradeScreen::ItemPopup& p = popupOf(kDonuts);
  EXPECT_EQ(p.upgrade->getPictureName(), "alert_upgrade_button1.png");
  tapOn(p.upgrade);
  // Time enough for a purchase that came late to show in the checks below.
  h().wait(0.5);
  EXPECT_EQ(stored("DonutNo"), 1);
  EXPECT_EQ(stored("TotalCoin"), 1199);
  EXPECT_EQ(p.board->getScale(), 1) << "the popup stays";
  // The popup does not close itself when the coins are short, so its close button must still work.
  tapOn(p.close);
  h().wait(0.45);
  EXPECT_EQ(p.board->getScale(), 0);
  EXPECT_FALSE(kitchen()->isPopupOpen());
}

TEST_F(ShopUpgradeScreen, TwoTouchesOnUpgradeInOneFrameBuyOnce) {
  struct Case {
    const char* what;
    StorePreparation store;
    int item;
    int coinsAfter, levelAfter;
  };
  // The second row is the telling one: 9000 would pay 1200 and then 3000, so a second purchase
  // would leave 4800 instead of 7800. The third starts one level below the top, where 5000 - 2300
  // leaves 2700.
  const Case cases[] = {
      {"the donuts", setInt("TotalCoin", 1500), kDonuts, 300, 2},
      {"the donuts, with coins for two", setInt("TotalCoin", 9000), kDonuts, 7800, 2},
      {"the plate's last level", all({setInt("TotalCoin", 5000), setInt("NoOfPlate", 3)}), kPlate, 2700, 4},
  };
  for (const Case& c : cases) {
    startScreen(c.store);
    openItem(c.item);
    // Measured before the touches, since the popup starts to move once the purchase is made.
    const Vec2 upgrade = test_support::middleOf(popupOf(c.item).upgrade);
    twoTouchesInOneFrame(upgrade, upgrade);
    h().wait(1);
    EXPECT_EQ(stored("TotalCoin"), c.coinsAfter) << c.what;
    EXPECT_EQ(stored(std::string(donut_shop::upgradeItem(c.item).key.name)), c.levelAfter) << c.what;
    // None of the stores sets this counter, so it starts from nothing and a 1 means a single
    // purchase.
    EXPECT_EQ(stored(std::string("TaskCount") + std::to_string(donut_shop::upgradeItem(c.item).task)), 1)
        << c.what << ": one purchase";
  }
}

TEST_F(ShopUpgradeScreen, AnUpgradeClosedInTheSameFrameBuysNothing) {
  startScreen(setInt("TotalCoin", 1500));
  openItem(kDonuts);
  const UpgradeScreen::ItemPopup& p = popupOf(kDonuts);
  // The close wins although the finger on Upgrade comes down first and goes up first.
  twoTouchesInOneFrame(test_support::middleOf(p.upgrade), test_support::middleOf(p.close));
  h().wait(1);
  EXPECT_EQ(stored("TotalCoin"), 1500);
  EXPECT_EQ(stored("DonutNo"), 1);
  EXPECT_EQ(p.board->getScale(), 0);
  EXPECT_FALSE(kitchen()->isPopupOpen());
  // The popup ends as after a plain close: no dead touch and no popup still held as open.
  EXPECT_TRUE(kitchen()->isTouchOn());
  // The popup opens again as it was, Upgrade armed.
  openItem(kDonuts);
  // Proves that the cancelled purchase left nothing behind that would block the next one.
  tapOn(p.upgrade);
  EXPECT_EQ(stored("DonutNo"), 2);
}

TEST_F(ShopUpgradeScreen, AFullyUpgradedItemOpensItsDonePopupAndNoPrice) {
  // The last fryer level with exactly its price of 2500 and a task counter one short of the goal
  // of 3, so a single purchase completes both.
  startScreen(all({setInt("TotalCoin", 2500), setInt("NoOfFrayer", 3), setInt("TaskCount3", 2)}));
  openItem(kFryer);
  tapOn(popupOf(kFryer).upgrade);
  h().wait(0.6);
  EXPECT_EQ(stored("NoOfFrayer"), 4);
  EXPECT_EQ(stored("isTaskDone3"), 1) << "the fryer's task reached its goal";
  EXPECT_EQ(kitchen()->item(kFryer)->getPictureName(), "upgrade_item7_4.png");
  EXPECT_TRUE(kitchen()->isFixed(kFryer));
  // A price of 0 marks an item with nothing left to sell, not one that is free.
  EXPECT_EQ(kitchen()->CurrentPrice[kFryer], 0);
  // Its second time would be read past the table: it shows nothing.
  EXPECT_EQ(popupOf(kFryer).currentTime->getString(), "3");
  EXPECT_EQ(popupOf(kFryer).nextTime->getString(), "");

  tapOn(kitchen()->item(kFryer));
  // The done popup is ready sooner than an item's popup, for which openItem waits 0.85 s.
  h().wait(0.65);
  const UpgradeScreen::ItemPopup& p = popupOf(kFryer);
  // The done picture is a popup apart from the price board, which is why the board is still at
  // scale 0 below.
  EXPECT_EQ(p.done->getPictureName(), "alert_upgrade_done7.png");
  EXPECT_EQ(p.done->getScale(), 1);
  EXPECT_EQ(p.board->getScale(), 0) << "no price offered";
  EXPECT_TRUE(kitchen()->isTouchOn());
  // It has a close of its own; the board's close is not on show here.
  tapOn(p.doneClose);
  h().wait(0.45);
  EXPECT_EQ(p.done->getScale(), 0);
  EXPECT_FALSE(kitchen()->dimmer()->isVisible());
  EXPECT_FALSE(kitchen()->isPopupOpen());
}

TEST_F(ShopUpgradeScreen, AFryerStoredAtItsHighestShowsNoSecondTime) {
  // The fryer is full as the screen is made, so the texts come from the first filling and not from
  // a purchase.
  startScreen(setInt("NoOfFrayer", 4));
  EXPECT_EQ(kitchen()->CurrentValue[kFryer], 4);
  // The number past the highest level still exists in the catalogue, while the time for level 5
  // does not, so one label is filled and the other is empty.
  EXPECT_EQ(kitchen()->NextValue[kFryer], 5);
  EXPECT_EQ(popupOf(kFryer).currentTime->getString(), "3");
  EXPECT_EQ(popupOf(kFryer).nextTime->getString(), "");
}

TEST_F(ShopUpgradeScreen, APurchaseThatReachesItsTasksGoalBringsItsNoticeOnTheMap) {
  // Exactly the juicer's two prices, 400 + 1800, which take it from 1 to 3.
  startScreen(all({setInt("TotalCoin", 2200), setInt("JuiceMachineValue", 1)}));
  for (int purchase = 0; purchase < 2; ++purchase) {
    openItem(kJuicer);
    tapOn(popupOf(kJuicer).upgrade);
    // Waits until the popup has closed and touch is back, or the next round's tap on the juicer
    // would be lost.
    h().wait(0.6);
  }
  EXPECT_EQ(stored("JuiceMachineValue"), 3);
  EXPECT_EQ(stored("TaskCount2"), 2);
  EXPECT_EQ(stored("isTaskDone2"), 1);
  // The juicer counts for the kitchen at level 3, so two purchases give 1 here.
  EXPECT_EQ(stored("TaskCount16"), 1);
  tapOn(kitchen()->backButton());
  h().wait(0.6);
  ASSERT_EQ(h().sceneName(), "DonutSelection");
  // The notice opens on the map without a tap, from the mark stored on the upgrade screen. The
  // picture's number is the task's, 2, and not the item's.
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kTaskDonePopup);
  EXPECT_EQ(popup()->noticePicture()->getPictureName(), "alert_achievement2.png");
}

// ---- diamonds --------------------------------------------------------------------------------

TEST_F(ShopUpgradeScreen, TheDiamondBoxsVideoIsPaidOnThisScreen) {
  // Follows one reward from the offer to the label: video asked from this screen, finished by the
  // host, collected, stored, then shown.
  startScreen();
  tapOn(kitchen()->diamondTapArea());
  waitForBoard();
  ASSERT_NE(popup(), nullptr);
  ASSERT_EQ(popup()->builtCode(), kDiamondVideoPopup);
  tapOn(popup()->videoButton());
  cart_test::hostFinishesVideo();
  // The screen notices the finished video in its next frame and puts the reward popup in place of
  // the offer.
  h().frames(1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kVideoRewardPopup);
  // The key is cleared as the reward popup appears, so the same video cannot be paid twice.
  EXPECT_FALSE(h().settings().getBool("V4VC_VideoAdd"));
  waitForBoard();
  tapOn(popup()->collectButton());
  h().wait(1.05);  // the diamonds fly to this screen's box, then are handed over
  // The store starts at 50 and the video adds 5. Both the setting and its mirror have changed by
  // now, and nothing is left waiting in DiamonAddNo.
  EXPECT_EQ(stored("TotalDiamond"), 55);
  EXPECT_EQ(TotalDiamond, 55);
  EXPECT_EQ(DiamonAddNo, 0);
  EXPECT_EQ(kitchen()->diamondLabel()->getString(), "50") << "a second after the banking";
  h().wait(1);
  EXPECT_EQ(kitchen()->diamondLabel()->getString(), "55");
}

TEST_F(ShopUpgradeScreen, AVideoKeyLeftByACartsVideoPaysNothingHere) {
  // The key is already set when the screen is made, with no video asked for from here.
  startScreen(setBool("V4VC_VideoAdd", true));
  // The leftover key alone opens no reward popup on entry.
  EXPECT_EQ(popup(), nullptr);
  tapOn(kitchen()->diamondTapArea());
  h().wait(1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kDiamondVideoPopup) << "popup 6 stays: no video was asked from it";
  EXPECT_EQ(stored("TotalDiamond"), 50);
}

TEST_F(ShopUpgradeScreen, UnderAShopPopupTheKitchenTakesNoTap) {
  startScreen(setInt("TotalCoin", 5000));
  tapOn(kitchen()->diamondTapArea());
  waitForBoard();
  // The kitchen must also stay still under a shop popup, which is a separate layer from the item
  // and unlock popups.
  tapOn(kitchen()->item(kPlate));
  // isPopupOpen speaks for the kitchen's own popups, so it stays false although the diamond offer
  // is open.
  EXPECT_FALSE(kitchen()->isPopupOpen());
  EXPECT_EQ(popupOf(kPlate).board->getScale(), 0);
}

TEST_F(ShopUpgradeScreen, UnderAnOpenPopupOnlyItsButtonsAnswer) {
  startScreen(setInt("TotalCoin", 5000));
  openItem(kPlate);
  // The plate's popup is the one that must come through the taps below unchanged.
  const UpgradeScreen::ItemPopup& plate = popupOf(kPlate);
  (void)effects();
  // One tap for each kind of target under the popup: the diamond box, another item, a cloche and
  // the way back to the map.
  tapOn(kitchen()->diamondTapArea());
  tapOn(kitchen()->item(kJuicer));
  tapOn(kitchen()->cloche(donut_shop::kGrapeCream));
  tapOn(kitchen()->backButton());
  // Long enough for a fade or a popup started by one of those taps to be seen.
  h().wait(1);
  EXPECT_EQ(h().sceneName(), "UpgradeScreen");
  EXPECT_EQ(popup(), nullptr) << "no shop popup";
  EXPECT_EQ(popupOf(kJuicer).board->getScale(), 0);
  EXPECT_EQ(kitchen()->unlockPopup()->getScale(), 0);
  EXPECT_EQ(plate.board->getScale(), 1);
  EXPECT_TRUE(effects().empty()) << "not even a click";
  // Its own close still does.
  tapOn(plate.close);
  h().wait(0.45);
  EXPECT_EQ(plate.board->getScale(), 0);
  // The same tap that was ignored above now opens the juicer, so the block ended with the popup.
  tapOn(kitchen()->item(kJuicer));
  h().wait(0.85);
  EXPECT_EQ(popupOf(kJuicer).board->getScale(), 1);
}

// ---- the guided first upgrade at shop level 7 ------------------------------------------------

class ShopFirstUpgrade : public ShopUpgradeScreen {
 protected:
  // The upgrade screen at a shop level (LevelNumber, as the stage popup left it).
  void startAtLevel(int level, StorePreparation store) {
    ShopRun run;
    // Progress is never below 7, so a lower `level` means going back to a level already passed.
    // The guide must then go by LevelNumber and not by the progress.
    run.store = all({progress(std::max(level, 7), {{7, 1}}), std::move(store)});
    run.globals = [level] {
      isDonutFood = true;
      LevelNumber = level;
    };
    startWith(run, &UpgradeScreen::createScene);
    ASSERT_NE(kitchen(), nullptr);
    h().wait(0.55);
  }
  // The items that answer a tap, in rising order, so the list can be compared directly with the
  // expected one.
  std::vector<int> enabledItems() const {
    std::vector<int> items;
    for (int n = 1; n <= UpgradeScreen::kItems; ++n)
      if (kitchen()->ItemEnabled[n]) items.push_back(n);
    return items;
  }
  // The guide takes a popup's close away by moving it to this spot far outside the screen; any
  // other position means that the player can use it.
  bool closeInPlace(int n) const { return popupOf(n).close->getPosition() != Vec2(5120, 384); }
  // Opens the popup, taps Upgrade and waits until touch is back. It does not check that the
  // purchase went through, so callers compare the stored values.
  void buy(int n) {
    openItem(n);
    tapOn(popupOf(n).upgrade);
    h().wait(0.6);
  }
};

const std::vector<int> kEveryItem = {1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST_F(ShopFirstUpgrade, TheGuidesStepByTheStoredFlagsCoinsAndLevels) {
  using donut_shop::GuideStep;
  struct Case {
    const char* what;
    int level;
    StorePreparation store;
    GuideStep step;
    std::vector<int> enabled;
    // False only for the item whose step is running: its popup can then be left just by buying.
    bool fryerClose, plateClose;  // in place
  };
  // The fryer's first level costs 400 and the plate's 300. So 700 starts with the fryer, 399 skips
  // to the plate and 299 starts nothing. "isUpgradeFirstTime" alone does not end the guide: with
  // the plate bought early, the fryer's step still runs.
  const Case cases[] = {
      {"the end of level 6, 700 coins", 7, setInt("TotalCoin", 700), GuideStep::Fryer, {kFryer}, false, true},
      {"too few coins for either", 7, setInt("TotalCoin", 299), GuideStep::None, kEveryItem, true, true},
      {"too few coins for the fryer", 7, setInt("TotalCoin", 399), GuideStep::Plate, {kPlate}, true, false},
      {"the fryer at its highest", 7, all({setInt("TotalCoin", 700), setInt("NoOfFrayer", 4)}), GuideStep::Plate,
       {kPlate}, true, false},
      {"the fryer's step done", 7, all({setInt("TotalCoin", 700), setBool("isUpgradeFyerIndication", true)}),
       GuideStep::Plate, {kPlate}, true, false},
      {"the plate bought before level 7", 7,
       all({setInt("TotalCoin", 700), setInt("NoOfPlate", 2), setBool("isUpgradePlateIndication", true),
            setBool("isUpgradeFirstTime", true)}),
       GuideStep::Fryer, {kFryer}, false, true},
      {"the guide done", 7,
       all({setInt("TotalCoin", 700), setBool("isUpgradeFyerIndication", true), setBool("isUpgradePlateIndication", true),
            setBool("isUpgradeFirstTime", true)}),
       GuideStep::None, kEveryItem, true, true},
      {"another level", 8, setInt("TotalCoin", 700), GuideStep::None, kEveryItem, true, true},
  };
  for (const Case& c : cases) {
    startAtLevel(c.level, c.store);
    EXPECT_EQ(kitchen()->guideStep(), c.step) << c.what;
    EXPECT_EQ(enabledItems(), c.enabled) << c.what;
    // Each hint is compared with the step in both directions, so a hint left over from the other
    // step fails as well.
    EXPECT_EQ(kitchen()->fryerHint()->isVisible(), c.step == GuideStep::Fryer) << c.what;
    EXPECT_EQ(kitchen()->plateHint()->isVisible(), c.step == GuideStep::Plate) << c.what;
    EXPECT_EQ(closeInPlace(kFryer), c.fryerClose) << c.what;
    EXPECT_EQ(closeInPlace(kPlate), c.plateClose) << c.what;
    // The donuts are never guided and serve as the control: their close stays where it was in each
    // row.
    EXPECT_TRUE(closeInPlace(kDonuts)) << c.what;
  }
}

TEST_F(ShopFirstUpgrade, APlateBoughtBeforeLevelSevenLeavesTheFryersStepWhoseBuyingEndsTheGuide) {
  startAtLevel(7, all({setInt("TotalCoin", 700), setInt("NoOfPlate", 2), setBool("isUpgradePlateIndication", true),
                       setBool("isUpgradeFirstTime", true)}));
  // The flag for the first upgrade is already set by the plate, but the fryer's own flag is not,
  // and that decides the step.
  ASSERT_EQ(kitchen()->guideStep(), donut_shop::GuideStep::Fryer);
  buy(kFryer);
  EXPECT_EQ(stored("NoOfFrayer"), 2);
  EXPECT_TRUE(h().settings().getBool("isUpgradeFyerIndication"));
  EXPECT_TRUE(h().settings().getBool("isUpgradeFirstTime"));
  // The 300 coins left would pay for a plate at level 1, but the plate's step is already marked as
  // done, so the guide does not go on to it.
  EXPECT_EQ(kitchen()->guideStep(), donut_shop::GuideStep::None);
  EXPECT_EQ(enabledItems(), kEveryItem);
  EXPECT_TRUE(closeInPlace(kFryer));
  EXPECT_FALSE(kitchen()->plateHint()->isVisible());
  // The next visit at level 7 runs no guide.
  SceneRunner::instance().replaceScene(UpgradeScreen::createScene());
  // A new screen works its step out from the stored flags, so this proves that the end of the
  // guide was saved.
  h().frames(2);
  EXPECT_EQ(kitchen()->guideStep(), donut_shop::GuideStep::None);
}

TEST_F(ShopFirstUpgrade, TheFryerBoughtAtAnotherLevelLeadsToThePlatesStepWhosePopupCanBeClosed) {
  // The player is back at level 5, so no step runs on entry even though the coins would do for
  // one.
  startAtLevel(5, setInt("TotalCoin", 700));
  ASSERT_EQ(kitchen()->guideStep(), donut_shop::GuideStep::None);
  // Buying the fryer marks its step at any level. The 700 - 400 = 300 coins left are just the
  // plate's price, so the plate's step follows.
  buy(kFryer);
  EXPECT_TRUE(h().settings().getBool("isUpgradeFyerIndication"));
  EXPECT_FALSE(h().settings().getBool("isUpgradeFirstTime"));
  EXPECT_EQ(kitchen()->guideStep(), donut_shop::GuideStep::Plate);
  // The other items are held back here as at level 7; the difference is that the plate's close
  // stays in place.
  EXPECT_EQ(enabledItems(), std::vector<int>{kPlate});
  EXPECT_TRUE(closeInPlace(kPlate)) << "away from level 7 the plate's popup keeps its close";
  openItem(kPlate);
  tapOn(popupOf(kPlate).close);
  h().wait(0.45);
  EXPECT_FALSE(kitchen()->isPopupOpen());
  // Closing the popup leaves the plate unbought, so the player is not forced to spend the coins.
  EXPECT_EQ(stored("NoOfPlate"), 1);
}

TEST_F(ShopFirstUpgrade, FromTheStartPopupOfLevelSevenTheFryerThenThePlate) {
  ShopRun run;
  // 700 coins are exactly the fryer's 400 and the plate's 300, so both steps can be paid and
  // nothing is left over.
  run.store = all({progress(7, {{7, 1}}), setInt("TotalCoin", 700), setBool("isHintDone", true)});
  startMap(run);
  h().wait(0.2);
  tapNode(map()->node(7));
  h().wait(0.65);
  AllAlert* start = popup();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->upgradeCurtain()->isVisible());
  EXPECT_TRUE(start->upgradeNote()->isVisible());
  // Both buttons are tapped while the curtain is up; the popup must neither start the stage nor
  // close.
  tapNode(start->playButton());
  tapNode(start->closeButton());
  h().wait(0.5);
  ASSERT_EQ(popup(), start) << "Play and close wait for the first upgrade";
  tapNode(start->upgradeButton());
  h().wait(0.3);
  ASSERT_EQ(h().sceneName(), "UpgradeScreen");
  // Together with the 0.3 s above this passes the half second before the kitchen takes taps.
  h().wait(0.3);

  // The fryer's step: only the fryer answers; its popup is left only by buying.
  EXPECT_TRUE(kitchen()->fryerHint()->isVisible());
  // A plate and a cloche are tried because the step has to hold back both kinds of target.
  tapOn(kitchen()->item(kPlate));
  tapOn(kitchen()->cloche(donut_shop::kChocolateCream));
  h().wait(0.85);
  EXPECT_FALSE(kitchen()->isPopupOpen()) << "neither the plate nor a cloche";
  openItem(kFryer);
  // The hint goes as soon as the popup opens, before anything is bought.
  EXPECT_FALSE(kitchen()->fryerHint()->isVisible());
  EXPECT_FALSE(closeInPlace(kFryer));
  tapOn(popupOf(kFryer).upgrade);
  EXPECT_EQ(stored("NoOfFrayer"), 2);
  EXPECT_EQ(stored("TotalCoin"), 300);
  EXPECT_TRUE(h().settings().getBool("isUpgradeFyerIndication"));
  // Between the two steps no item answers, so the player cannot open one before the plate's hint
  // is shown.
  EXPECT_TRUE(enabledItems().empty()) << "until the plate's step";
  h().wait(0.55);

  // The plate's step, 0.5 s later.
  EXPECT_TRUE(kitchen()->plateHint()->isVisible());
  EXPECT_EQ(enabledItems(), std::vector<int>{kPlate});
  // The fryer's close is put back once its step is over, though the fryer itself does not answer
  // until the guide ends.
  EXPECT_TRUE(closeInPlace(kFryer));
  tapOn(kitchen()->item(kFryer));
  h().wait(0.85);
  EXPECT_FALSE(kitchen()->isPopupOpen());
  openItem(kPlate);
  EXPECT_FALSE(kitchen()->plateHint()->isVisible());
  EXPECT_FALSE(closeInPlace(kPlate));
  tapOn(popupOf(kPlate).upgrade);
  EXPECT_EQ(stored("NoOfPlate"), 2);
  // 700 - 400 - 300 leaves 0.
  EXPECT_EQ(stored("TotalCoin"), 0);
  EXPECT_TRUE(h().settings().getBool("isUpgradePlateIndication"));
  EXPECT_TRUE(h().settings().getBool("isUpgradeFirstTime"));
  // After the plate the guide has no further step, so the items are freed with the purchase itself
  // and not after a wait.
  EXPECT_EQ(enabledItems(), kEveryItem);
  EXPECT_TRUE(closeInPlace(kPlate));
  h().wait(0.6);

  // Back on the map, level 7 starts as any other.
  tapOn(kitchen()->backButton());
  h().wait(0.6);
  ASSERT_EQ(h().sceneName(), "DonutSelection");
  tapNode(map()->node(7));
  h().wait(0.65);
  ASSERT_NE(popup(), nullptr);
  // The curtain depends on the stored guide flags, so the map built after the purchases no longer
  // shows it.
  EXPECT_FALSE(popup()->upgradeCurtain()->isVisible());

  // Its Play answers now, and the bot plays 7-1 on the kitchen just bought to the stage's end.
  tapNode(popup()->playButton());
  h().wait(0.3);
  ASSERT_EQ(h().sceneName(), "PlayArea");
  EXPECT_EQ(LevelNumber, 7);
  EXPECT_EQ(SubLevelNumber, 1);
  // Keeps what happened in the stage, so a run that does not end prints its events with the
  // failure.
  play_bot::StageTrace trace;
  const play_bot::StageResult result = play_bot::StageBot(h(), &trace).play(600);
  EXPECT_TRUE(result.ended()) << trace.text();
  // A stage could end with nobody served, so reaching the end alone would not prove that the
  // bought kitchen works.
  EXPECT_GT(trace.matching("finished").size(), 0u) << "customers served";
}

TEST_F(ShopFirstUpgrade, WithTooFewCoinsForEitherLevelSevenPlaysAsAnyOther) {
  ShopRun run;
  // One coin below the plate's 300, the cheaper of the two. No step could be paid for, and holding
  // Play back would leave the player stuck.
  run.store = all({progress(7, {{7, 1}}), setInt("TotalCoin", 299)});
  startMap(run);
  h().wait(0.2);
  tapNode(map()->node(7));
  h().wait(0.65);
  ASSERT_NE(popup(), nullptr);
  EXPECT_FALSE(popup()->upgradeCurtain()->isVisible());
  tapNode(popup()->playButton());
  h().wait(0.5);
  EXPECT_EQ(h().sceneName(), "PlayArea");
}

}  // namespace
