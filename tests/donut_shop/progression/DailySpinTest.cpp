// The daily spin on the map: its segments, the spin's timeline, the prize banked at the tap
// and shown as it lands, the offer by date, and a spin cut short by a killed app.

#include <gtest/gtest.h>

#include <string>

#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/clock/WallClock.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/random/Random.h"
#include "platform/store/SettingsStore.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"
#include "tests/support/TempDirectory.h"

using namespace platform;
using namespace shop_test;

namespace {

// A seed whose first draw stops the wheel on segment k (the spin draws at its tap).
unsigned seedForSegment(int k) {
  // The search has no upper limit, so k must lie in 1 to 10, the values the expression can give;
  // with k = 11 it would not end. It also leaves the generator one draw past its seed, so a caller
  // has to seed again with the returned value.
  for (unsigned seed = 0;; ++seed) {
    seedRandom(seed);
    if (cRandom() % 10 + 1 == k) return seed;
  }
}

class DailySpin : public ShopFixture {
 protected:
  void startTheMap(const std::string& now, StorePreparation store = {}, Size visible = {1024, 768}) {
    ShopRun run;
    run.visible = visible;
    run.store = store;
    run.globals = [now] { wallClock().setLocal(now); };
    startMap(run);
  }
  // The map's spin button, then the popup's, the wheel drawing segment k.
  AllAlert* spin(int k) {
    tapNode(map()->spinButton());
    // The board starts out transparent and the popup takes no touch while it comes in, so the tap
    // on the wheel's button has to wait.
    waitForBoard();
    AllAlert* p = popup();
    // Seeding comes after the popup is open and directly before the tap, so that the tap's draw is
    // the first from this seed; a draw in between would stop the wheel on another segment.
    seedRandom(seedForSegment(k));
    h().tap(test_support::middleOf(p->spinButton()));
    return p;
  }
};

TEST(SpinSegments, EachSegmentStopsTheWheelAtItsAngleAndPaysItsPrize) {
  struct Case {
    int k;
    float rotation;
    int prize;
    bool diamonds;
  };
  // Odd segments pay coins and even ones diamonds. Segment 10 rests at 0, not at 360.
  const Case cases[] = {{1, 35, 50, false},  {2, 72, 5, true},    {3, 107, 250, false}, {4, 145, 4, true},
                        {5, 180, 150, false}, {6, 215, 1, true},   {7, 250, 100, false}, {8, 285, 3, true},
                        {9, 322, 200, false}, {10, 0, 2, true}};
  for (const Case& c : cases) {
    const SpinSegment segment = AllAlert::spinSegment(c.k);
    EXPECT_EQ(segment.rotation, c.rotation) << c.k;
    EXPECT_EQ(segment.prize, c.prize) << c.k;
    EXPECT_EQ(segment.inDiamonds(), c.diamonds) << c.k;
  }
  EXPECT_EQ(AllAlert::spinSegment(0).prize, 0);
  EXPECT_EQ(AllAlert::spinSegment(11).prize, 0);
}

TEST_F(DailySpin, TheSpinPopupIsAWheelUnderItsFrameWithASpinButton) {
  startTheMap("2024-05-10T12:00:00");
  tapNode(map()->spinButton());
  AllAlert* p = popup();
  ASSERT_EQ(p->builtCode(), kDailySpinPopup);
  // Read right after the tap with no wait, which catches the board before it has come in.
  EXPECT_EQ(p->board()->getOpacity(), 0);
  EXPECT_EQ(p->wheel()->getPictureName(), "spin_2.png");
  EXPECT_EQ(p->wheel()->getPosition(), Vec2(240, 280));
  EXPECT_EQ(p->spinButton()->getPictureName(), "spin_4.png");
  EXPECT_EQ(p->spinButton()->getPosition(), Vec2(240, 233));
  EXPECT_EQ(p->board()->getChildren().back(), p->spinButton()) << "added last";
  const Sprite* stand = nullptr;
  for (const Node* child : p->board()->getChildren())
    if (auto* sprite = dynamic_cast<const Sprite*>(child); sprite && sprite->getPictureName() == "spin_1.png") stand = sprite;
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->getPosition(), Vec2(232, -33));
  EXPECT_EQ(stand->getLocalZOrder(), -1);
}

TEST_F(DailySpin, TheSpinBanksItsPrizeAtTheTapAndShowsItWhenItLands) {
  struct Case {
    int k;
    const char* coins;     // the map's labels when the prize has landed
    const char* diamonds;
    Vec2 box;              // where its particle flies, in design units
  };
  // One prize per currency, on a wallet of 0 coins and 50 diamonds: segment 10 adds 2 diamonds,
  // segment 3 adds 250 coins, and the other label must stay as it was.
  const Case cases[] = {{10, "0", "52", {785, 760}}, {3, "250", "50", {512, 760}}};
  for (const Size visible : {Size(1024, 768), Size(1280, 720)}) {
    for (const Case& c : cases) {
      const std::string what = std::to_string(c.k) + " at " + std::to_string(int(visible.width));
      startTheMap("2024-05-10T12:00:00", {}, visible);
      // The axes scale separately: at 1280x720 sx is 1.25 and sy 0.9375, so the box at (785, 760)
      // is expected at (981.25, 712.5).
      const float sx = visible.width / 1024, sy = visible.height / 768;
      AllAlert* p = spin(c.k);
      EXPECT_EQ(p->spunSegment(), c.k) << what;
      // Banked at the tap, with the day of the spin.
      EXPECT_EQ(std::to_string(h().settings().getInt("TotalCoin")), c.coins) << what;
      EXPECT_EQ(std::to_string(h().settings().getInt("TotalDiamond")), c.diamonds) << what;
      EXPECT_TRUE(h().settings().getBool("IsSpinFirstTime")) << what;
      // The day is kept twice, as the day of the month and as year, month and day in one number;
      // the second tells this 10th from the 10th of another month.
      EXPECT_EQ(h().settings().getInt("StoreDate"), 10) << what;
      EXPECT_EQ(h().settings().getInt("StoreFullDate"), 20240510) << what;
      EXPECT_EQ(map()->coinLabel()->getString(), "0") << what << ": shown when it lands";
      EXPECT_EQ(map()->diamondLabel()->getString(), "50") << what;

      h().wait(2);
      const float turned = p->wheel()->getRotation();
      h().wait(1);
      EXPECT_NEAR(p->wheel()->getRotation() - turned, 360, 0.5) << what << ": 360 degrees a second";
      // This ends 50 ms past the stop at 6 s. Segment 3 must then read 107, not the turns' 2160
      // degrees plus 107, so the running angle is replaced at the landing.
      h().wait(3.05);  // about 6.05 s
      EXPECT_FLOAT_EQ(p->wheel()->getRotation(), AllAlert::spinSegment(c.k).rotation) << what << ": settled on its segment";
      ASSERT_NE(p->prizeParticle(), nullptr) << what << ": the pay-out at 6 s";
      EXPECT_EQ(map()->coinLabel()->getString(), "0") << what;
      // The checks at 6.95 s and 7.05 s bracket the end of the particle's one-second flight.
      h().wait(0.9);  // about 6.95 s
      EXPECT_TRUE(p->prizeParticle()->isVisible()) << what;
      h().wait(0.1);  // about 7.05 s
      EXPECT_EQ(p->prizeParticle()->getPosition(), Vec2(c.box.x * sx, c.box.y * sy)) << what;
      EXPECT_FALSE(p->prizeParticle()->isVisible()) << what;
      EXPECT_EQ(map()->coinLabel()->getString(), c.coins) << what << ": the label as the prize lands";
      EXPECT_EQ(map()->diamondLabel()->getString(), c.diamonds) << what;
      EXPECT_EQ(CoinAddNo + DiamonAddNo, 0) << what << ": nothing left for the map to bank again";
      h().wait(1.3);  // about 8.35 s
      ASSERT_EQ(popup(), p) << what;
      h().wait(0.1);
      EXPECT_EQ(popup(), nullptr) << what << ": gone at 8.4 s";
      // AlertNo keeps its code after the popup is gone, so it can't tell whether a popup is still
      // up.
      EXPECT_EQ(AlertNo, kDailySpinPopup) << what;
      // Two more seconds give a late second banking time to show; segment 3 would then read 500
      // coins.
      h().wait(2);
      EXPECT_EQ(std::to_string(h().settings().getInt("TotalCoin")), c.coins) << what << ": banked once";
      EXPECT_EQ(std::to_string(h().settings().getInt("TotalDiamond")), c.diamonds) << what;
    }
  }
}

TEST_F(DailySpin, TheWheelSpinsOncePerPopup) {
  startTheMap("2024-05-10T12:00:00");
  AllAlert* p = spin(3);
  h().wait(0.3);
  // The wheel is still turning at 0.3 s. A second spin would bank at this tap, so the total can be
  // checked with no further wait.
  h().tap(test_support::middleOf(p->spinButton()));
  EXPECT_EQ(h().settings().getInt("TotalCoin"), 250);
}

TEST_F(DailySpin, TheSpinIsOfferedOnceADay) {
  struct Case {
    const char* what;
    StorePreparation store;
    const char* today;
    bool offered;
  };
  // Fills the same three keys a spin writes: 20240531 gives StoreDate 31 and StoreFullDate
  // 20240531.
  auto spunOn = [](int date) {
    return all({setBool("IsSpinFirstTime", true), setInt("StoreDate", date % 100), setInt("StoreFullDate", date)});
  };
  // With a full date stored, the spin is offered when that date is before today: 20240505 against
  // 20240605 is offered though both are a 5th, and 20240511 against 20240510 is not. Without one,
  // the days of the month are compared, and a different day counts as due.
  const Case cases[] = {
      {"never spun", {}, "2024-05-10T09:00:00", true},
      {"spun today", spunOn(20240510), "2024-05-10T23:59:00", false},
      {"spun yesterday", spunOn(20240509), "2024-05-10T00:01:00", true},
      {"spun on the 31st, the 1st", spunOn(20240531), "2024-06-01T08:00:00", true},
      {"spun on the 5th, the 5th of the next month", spunOn(20240505), "2024-06-05T08:00:00", true},
      {"spun tomorrow (the clock set back)", spunOn(20240511), "2024-05-10T08:00:00", false},
      {"an older store: spun on a 10th, the 10th", all({setBool("IsSpinFirstTime", true), setInt("StoreDate", 10)}),
       "2024-05-10T08:00:00", false},
      {"an older store: spun on a 9th, the 10th", all({setBool("IsSpinFirstTime", true), setInt("StoreDate", 9)}),
       "2024-05-10T08:00:00", true},
  };
  for (const Case& c : cases) {
    startTheMap(c.today, c.store);
    EXPECT_EQ(map()->spinButton()->isVisible(), c.offered) << c.what;
  }
}

TEST_F(DailySpin, ASpinOnTheThirtyFirstIsOfferedAgainOnTheFirstAndNotBefore) {
  startTheMap("2024-05-31T23:50:00");
  spin(1);
  // Nine seconds outlast the popup, which goes at 8.4 s, so the map is replaced with no spin still
  // running.
  h().wait(9);
  auto aNewMap = [this] {
    SceneRunner::instance().replaceScene(DonutSelection::createScene());
    h().frames(1);
  };
  aNewMap();
  EXPECT_FALSE(map()->spinButton()->isVisible()) << "the day's spin is taken";
  // The day of the month falls from 31 to 1 here, so a check for a larger day would wrongly hold
  // the spin back.
  wallClock().setLocal("2024-06-01T00:10:00");
  aNewMap();
  EXPECT_TRUE(map()->spinButton()->isVisible()) << "the next day's";
}

// ---- a spin cut short ------------------------------------------------------------------------

// The map on the data directory as a launch finds it, at a time of day.
Scene* launchTheMapAt(bool firstRun, const std::string& now) {
  // The clock has to be set before the map is built, since a new map settles from the date whether
  // its spin button shows.
  wallClock().setLocal(now);
  return launchTheMap(firstRun);
}

TEST_F(DailySpin, AnAppKilledThreeSecondsIntoTheSpinKeepsThePrizeAndTheDaysSpin) {
  test_support::TempDirectory dir;
  const int k = 3;  // 250 coins
  const unsigned seed = seedForSegment(k);
  ASSERT_TRUE(playThenKill(dir.path(), [seed](Harness& h) {
    h.start([] { return launchTheMapAt(true, "2024-05-10T12:00:00"); });
    auto* m = test_support::runningScreen<DonutSelection>();
    h.tap(test_support::middleOf(m->spinButton()));
    h.wait(0.7);
    auto* p = dynamic_cast<AllAlert*>(m->getChildByTag(999));
    seedRandom(seed);
    h.tap(test_support::middleOf(p->spinButton()));
    // Three seconds is halfway to the landing at 6 s: the prize is banked, but no label shows it
    // yet.
    h.wait(3);
  }));

  HeadlessOptions options;
  // The second launch reads the directory the killed run wrote, six hours later on the same date,
  // so the coins can come only from the store.
  options.dataDirectory = dir.path();
  ASSERT_TRUE(newHarness(options).start([] { return launchTheMapAt(false, "2024-05-10T18:00:00"); }));
  ASSERT_NE(map(), nullptr);
  EXPECT_EQ(map()->coinLabel()->getString(), "250") << "the prize is in the wallet";
  EXPECT_EQ(h().settings().getInt("TotalCoin"), 250);
  EXPECT_FALSE(map()->spinButton()->isVisible()) << "and the day's spin is taken";
}

}  // namespace
