// The achievement tasks: the task table against the launch's tables, the achievements popup's
// rows for a table of stored progress, claims through the tiers, the task-done notice on the
// map, and a claim whose popup is closed, or whose app is killed, before its diamonds land.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/LaunchTables.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopTasks.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ScrollView.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"
#include "tests/support/TempDirectory.h"

using namespace platform;
using namespace shop_test;
using donut_shop::shopTask;

namespace {

// ---- the table -------------------------------------------------------------------------------

TEST(ShopTaskTable, HoldsTheLaunchsFirstGoalsAndClaims) {
  // These tables are process-wide globals and this test has no fixture, so it fills them itself
  // and resets them at the end; left filled, they would carry over into later tests of the same
  // run.
  fillDonutShopTables();
  for (int n = 1; n <= donut_shop::kTaskCount; ++n) {
    EXPECT_EQ(RunningTaskNo[n], shopTask(n).tier[0].goal) << n;
    EXPECT_EQ(ClaimCount[n], shopTask(n).tiers) << n;
  }
  // Tasks are numbered from 1, so slot 0 belongs to none of them, and slot 17 must stay 0 as well.
  EXPECT_EQ(RunningTaskNo[0], 0);
  EXPECT_EQ(RunningTaskNo[17], 0);
  resetGlobals();
}

// A tier's goal counts from the previous claim, while its mark counts from the start of the game.
// Task 11 has goals 100, 500 and 1200, so its marks are 100, 600 and 1800, and its prices 3 + 2 *
// t come to 3, 5 and 7.
TEST(ShopTaskTable, TiersPayThreeFiveSevenAndMarkTheirRunningTotals) {
  int tiered = 0;
  for (const donut_shop::ShopTask& task : donut_shop::shopTasks()) {
    ASSERT_TRUE(task.tiers == 1 || task.tiers == 3) << task.number;
    if (task.tiers == 1) {
      EXPECT_EQ(task.tier[0].price, 7) << task.number;
      EXPECT_EQ(task.tier[0].mark, task.tier[0].goal) << task.number;
      // Asking for the second picture of a task with a single claim must still give the plain name
      // without a tier suffix, since such a task has one picture for before and after its claim.
      EXPECT_EQ(donut_shop::taskTitlePicture(task.number, 2), numberedName("alert_achievement%d.png", task.number));
      continue;
    }
    ++tiered;
    int total = 0;
    for (int t = 0; t < 3; ++t) {
      // The goal is added before the comparison, so the mark of tier t includes that tier's own
      // goal.
      total += task.tier[t].goal;
      EXPECT_EQ(task.tier[t].mark, total) << task.number << " tier " << t + 1;
      EXPECT_EQ(task.tier[t].price, 3 + 2 * t) << task.number;
      EXPECT_GT(task.tier[t].goal, 0);
    }
    // The first tier's picture carries no suffix; the later ones end in _2 and _3.
    EXPECT_EQ(donut_shop::taskTitlePicture(task.number, 1), numberedName("alert_achievement%d.png", task.number));
    EXPECT_EQ(donut_shop::taskTitlePicture(task.number, 3), numberedName("alert_achievement%d_3.png", task.number));
    EXPECT_EQ(donut_shop::taskTitlePicture(task.number, 4), numberedName("alert_achievement%d_3.png", task.number))
        << "after its last claim a task keeps its last picture";
  }
  // The count also proves that the three-tier branch ran: a table holding nothing but single-claim
  // tasks would pass every check in the loop.
  EXPECT_EQ(tiered, 6);
}

// ---- the popup -------------------------------------------------------------------------------

// Drags the achievements list, as a finger does, until the row's claim button lies inside it.
void showTaskRow(Harness& h, const AllAlert* popup, int n) {
  // The view's corners are taken in world coordinates because the buttons and the drags are placed
  // there too. A drag is a third of the view's height and centred on its middle, so it starts and
  // ends inside the list.
  ScrollView* list = popup->taskList();
  const Vec2 bottom = list->convertToWorldSpace(Vec2(0, 0));
  const Vec2 top = list->convertToWorldSpace(Vec2(list->getViewSize().width, list->getViewSize().height));
  const float x = (bottom.x + top.x) / 2, middle = (bottom.y + top.y) / 2, step = (top.y - bottom.y) / 3;
  const ImageButton* button = popup->taskRow(n).claimButton;
  // The button's place is read afresh in each round, as the last drag has moved it. Thirty rounds
  // bound the search, so a list that doesn't scroll fails the test instead of hanging it.
  for (int tries = 0; tries < 30; ++tries) {
    const Vec2 low = button->convertToWorldSpace(Vec2(0, 0));
    const Vec2 high = button->convertToWorldSpace(Vec2(0, button->getContentSize().height));
    // Both edges must lie strictly inside the view, so a button cut by the list's edge is dragged
    // further before anyone taps it.
    if (low.y > bottom.y && high.y < top.y) return;
    const Vec2 at = test_support::middleOf(button);
    // A button below the middle has to rise, so the finger goes up; one above the middle takes the
    // opposite drag.
    const float way = at.y < middle ? step : -step;  // the list follows the finger
    h.drag({x, middle - way / 2}, {x, middle + way / 2}, 0.6, 12);
    h.wait(1.5);  // the glide ends
  }
  // FAIL leaves this helper but not the test that called it, so the caller's next checks still run
  // and may fail too.
  FAIL() << "row " << n << " never came into the list";
}

// The particles flown from a row's base, the last one flown last.
ParticleSystem* lastParticleOn(const Node* base) {
  // Each match replaces the one before it, so the result is the last particle system in child
  // order, or null when the base has none.
  ParticleSystem* last = nullptr;
  for (Node* child : base->getChildren())
    if (auto* particle = dynamic_cast<ParticleSystem*>(child)) last = particle;
  return last;
}

// Drives the achievements popup from the map as a player would, and reads a row back as plain
// values that can be compared. The row helpers look the popup up anew on each call, so they need
// it open and they follow it when it is closed and opened again.
class ShopTasks : public ShopFixture {
 protected:
  // Without an argument the preparation is empty and the map starts on the first-run defaults
  // alone.
  void startTheMap(StorePreparation store = {}) {
    ShopRun run;
    run.store = std::move(store);
    startMap(run);
    h().wait(0.2);
  }
  // Goes through the map's own button instead of opening the popup by its code, so the map's
  // handling of the tap is tested as well. The result is null if no popup came up.
  AllAlert* openAchievements() {
    tapNode(map()->achievementsButton());
    waitForBoard();
    return popup();
  }
  const AllAlert::TaskRow& row(int n) const { return popup()->taskRow(n); }

  void showRow(int n) { showTaskRow(h(), popup(), n); }
  // The row is scrolled into view first because the tap goes to a point on the screen. Nothing is
  // waited for afterwards, so the caller can check what the click itself did before any timed step
  // follows.
  void claim(int n) {
    showRow(n);
    h().tap(test_support::middleOf(row(n).claimButton));
  }
  // Half a second lets the popup leave the screen; after that popup() gives null, and row() must
  // not be called until a popup is open again.
  void closePopup() {
    h().tap(test_support::middleOf(popup()->closeButton()));
    h().wait(0.5);
  }

  // What a row shows.
  struct Shown {
    std::string count, goal, price;
    int percent;
    bool claim;    // its claim button shows
    bool claimed;  // the claimed look: its other base, no price
    std::string title;
  };
  Shown shown(int n) const {
    // The percentage is cut to a whole number, not rounded: 2 of 3 reads as 66, and 4 of 15 as 26.
    const AllAlert::TaskRow& r = row(n);
    return {r.count->getString(),
            r.goal->getString(),
            r.price->getString(),
            int(r.bar->getPercentage()),
            r.claimButton->isVisible(),
            r.base->getPictureName() == "alert_achievement_base1.png" && !r.price->isVisible(),
            r.title->getPictureName()};
  }
  // The price is compared only for rows that aren't expected to look claimed, because a claimed
  // row hides its price label and its text no longer matters.
  void expectShown(int n, const Shown& want, const std::string& what) const {
    const Shown got = shown(n);
    EXPECT_EQ(got.count, want.count) << what;
    EXPECT_EQ(got.goal, want.goal) << what;
    if (!want.claimed) {
      EXPECT_EQ(got.price, want.price) << what;
    }
    EXPECT_EQ(got.percent, want.percent) << what;
    EXPECT_EQ(got.claim, want.claim) << what;
    EXPECT_EQ(got.claimed, want.claimed) << what;
    EXPECT_EQ(got.title, want.title) << what;
  }
  // Reads the store and not the TotalDiamond global, so a payment that reached only memory would
  // be noticed.
  int storedDiamonds() { return h().settings().getInt("TotalDiamond"); }
};

TEST_F(ShopTasks, AFreshGameListsEveryTaskAtNoughtOfItsFirstGoalOpenAtTheTop) {
  startTheMap();
  AllAlert* p = openAchievements();
  ASSERT_EQ(p->builtCode(), kAchievementsPopup);
  for (int n = 1; n <= donut_shop::kTaskCount; ++n) {
    const bool tiered = donut_shop::isTieredTask(n);
    expectShown(n,
                {"0", std::to_string(shopTask(n).tier[0].goal), tiered ? "3" : "7", 0, false, false,
                 numberedName("alert_achievement%d.png", n)},
                "task " + std::to_string(n));
    // Rows are 150 apart going down: task 1 at 2340, task 2 at 2190, task 16 at 90.
    EXPECT_EQ(row(n).base->getPosition(), Vec2(320, 2340 - 150 * (n - 1))) << n;
  }
  // The list: the board's width, 50 in from its foot and its top, opening at task 1.
  ScrollView* list = p->taskList();
  EXPECT_EQ(list->getPosition(), Vec2(0, 50));
  EXPECT_EQ(list->getViewSize(), Size(660, 440));
  EXPECT_EQ(list->getInnerContainerSize(), Size(660, 2416));
  // The container is taller than the view, so showing its top means pushing it down by the
  // difference, to -1976. Row 1, at 2340 in the container, then lies at 364 within the 440 high
  // view, while row 5, at 1740, lies 236 below its foot.
  EXPECT_EQ(list->getInnerContainerPosition().y, 440 - 2416) << "the top of the list shows";
  const Vec2 firstRow = test_support::middleOf(row(1).base);
  EXPECT_TRUE(list->isPointInView(firstRow));
  EXPECT_FALSE(list->isPointInView(test_support::middleOf(row(5).base)));
  // The progress about the "/": "0" at 268 - 15, the goal at 268 + 17 (one digit) or + 34 (three).
  EXPECT_EQ(row(1).count->getPosition(), Vec2(253, 40));
  // Task 1's first goal has one digit and task 11's has three, which gives the two offsets of the
  // goal label.
  EXPECT_EQ(row(1).goal->getPosition(), Vec2(285, 40));
  EXPECT_EQ(row(11).goal->getPosition(), Vec2(302, 40));
}

TEST_F(ShopTasks, EachRowShowsItsTierFromTheStoredProgress) {
  struct Case {
    const char* what;
    StorePreparation store;
    int task;
    Shown want;
  };
  // A row shows the stored count less the marks already claimed, held at the current goal. Task 11
  // at 300 with one claim shows 300 - 100 = 200 of 500, or 40 percent; at 650 it has 550, shown as
  // 500. Task 1 counts finished levels from the level reached and not from TaskCount1: level 12
  // with one claim gives 11 - 5 = 6 of 10. After the last claim the row stays full at the last
  // goal.
  const Case cases[] = {
      {"task 11 at exactly 100", setInt("TaskCount11", 100), 11,
       {"100", "100", "3", 100, true, false, "alert_achievement11.png"}},
      {"task 11 at 650, no claim yet", setInt("TaskCount11", 650), 11,
       {"100", "100", "3", 100, true, false, "alert_achievement11.png"}},
      {"task 11 at 650, one claim", all({setInt("TaskCount11", 650), setInt("ClamCount11", 1)}), 11,
       {"500", "500", "5", 100, true, false, "alert_achievement11_2.png"}},
      {"task 11 at 300, one claim", all({setInt("TaskCount11", 300), setInt("ClamCount11", 1)}), 11,
       {"200", "500", "5", 40, false, false, "alert_achievement11_2.png"}},
      {"task 12 at 100, one claim", all({setInt("TaskCount12", 100), setInt("ClamCount12", 1)}), 12,
       {"60", "120", "5", 50, false, false, "alert_achievement12_2.png"}},
      {"task 15 after its three claims", all({setInt("TaskCount15", 1110), setInt("ClamCount15", 3)}), 15,
       {"700", "700", "", 100, false, true, "alert_achievement15_3.png"}},
      {"task 1 at level 4", progress(4, {}), 1, {"3", "5", "3", 60, false, false, "alert_achievement1.png"}},
      {"task 1 at level 6", progress(6, {}), 1, {"5", "5", "3", 100, true, false, "alert_achievement1.png"}},
      {"task 1 at level 20, one claim", all({progress(20, {}), setInt("TaskCount1", 2), setInt("ClamCount1", 1)}), 1,
       {"10", "10", "5", 100, true, false, "alert_achievement1_2.png"}},
      {"task 1 at level 12, one claim", all({progress(12, {}), setInt("TaskCount1", 1), setInt("ClamCount1", 1)}), 1,
       {"6", "10", "5", 60, false, false, "alert_achievement1_2.png"}},
      {"task 1 after three claims", all({progress(35, {}), setInt("TaskCount1", 3), setInt("ClamCount1", 3)}), 1,
       {"15", "15", "", 100, false, true, "alert_achievement1_3.png"}},
      {"task 3, two fryer upgrades", setInt("TaskCount3", 2), 3,
       {"2", "3", "7", 66, false, false, "alert_achievement3.png"}},
      {"task 16 at 9", setInt("TaskCount16", 9), 16, {"9", "9", "7", 100, true, false, "alert_achievement16.png"}},
      {"task 2 claimed", all({setInt("TaskCount2", 2), setInt("ClamCount2", 1), setBool("DiamondClam2", true)}), 2,
       {"2", "2", "", 100, false, true, "alert_achievement2.png"}},
  };
  // Each case starts a new run on its own prepared store, so no count or claim of one case reaches
  // the next.
  for (const Case& c : cases) {
    startTheMap(c.store);
    openAchievements();
    ASSERT_NE(popup(), nullptr) << c.what;
    expectShown(c.task, c.want, c.what);
    if (c.want.claim) {
      EXPECT_GT(row(c.task).claimButton->getNumberOfRunningActions(), 0u) << c.what << ": it pulses";
      EXPECT_FALSE(h().settings().getBool(numberedName("isTaskDone%d", c.task))) << c.what << ": the mark is taken";
    }
  }
}

TEST_F(ShopTasks, AnOfferedClaimPulsesAndStaysOnOfferWhenThePopupIsOpenedAgain) {
  // The done mark is written as an integer and read back as a bool. Alert_Open11 is set along with
  // it because that flag records a notice already shown, and this test wants the list and not the
  // notice.
  startTheMap(all({setInt("TaskCount11", 100), setInt("isTaskDone11", 1), setBool("Alert_Open11", true)}));
  openAchievements();
  ASSERT_TRUE(shown(11).claim);
  EXPECT_FALSE(h().settings().getBool("isTaskDone11")) << "cleared when its button shows";
  // The pulse is seen by comparing the scale at two moments 0.3 s apart.
  const float scale = row(11).claimButton->getScale();
  h().wait(0.3);
  EXPECT_NE(row(11).claimButton->getScale(), scale) << "the button pulses";
  closePopup();
  ASSERT_EQ(popup(), nullptr);
  openAchievements();
  EXPECT_TRUE(shown(11).claim) << "the goal still stands reached";
  // Offering a claim, even twice, pays nothing: the 50 diamonds of a first run are untouched.
  EXPECT_EQ(storedDiamonds(), 50);
}

// ---- claims ----------------------------------------------------------------------------------

TEST_F(ShopTasks, ATieredTaskThroughItsThreeClaims) {
  // 1800 is 100 + 500 + 1200, the last tier's mark, so each claim finds the next goal already
  // reached and all three can be made in one visit.
  startTheMap(setInt("TaskCount11", 1800));
  openAchievements();
  const int prices[3] = {3, 5, 7};
  const char* goals[3] = {"100", "500", "1200"};
  int diamonds = 50;
  for (int t = 0; t < 3; ++t) {
    const std::string tier = "claim " + std::to_string(t + 1);
    ASSERT_EQ(shown(11).goal, goals[t]) << tier;
    ASSERT_EQ(shown(11).price, std::to_string(prices[t])) << tier;
    ASSERT_TRUE(shown(11).claim) << tier;
    // In the second and third rounds the row is already inside the list, so this taps at once
    // without dragging.
    claim(11);
    diamonds += prices[t];
    // Claimed and paid at the click.
    EXPECT_EQ(storedDiamonds(), diamonds) << tier;
    EXPECT_EQ(TotalDiamond, diamonds) << tier;
    EXPECT_EQ(h().settings().getInt("ClamCount11"), t + 1) << tier;
    EXPECT_TRUE(h().settings().getBool("Alert_Open11")) << tier;
    EXPECT_TRUE(isAlertOpen[11]) << tier;
    EXPECT_EQ(popup()->selectedTask(), 11);
    EXPECT_TRUE(shown(11).claimed) << tier << ": the claimed look at once";
    EXPECT_FALSE(shown(11).claim) << tier;
    // The store and the global already hold the new total here, but the map's label must keep the
    // old one until the diamonds arrive.
    EXPECT_EQ(map()->diamondLabel()->getString(), std::to_string(diamonds - prices[t])) << tier;
    // Looked up right after the tap, and taken as the last child because earlier claims may have
    // left particles on the same base.
    ParticleSystem* flying = lastParticleOn(row(11).base);
    ASSERT_NE(flying, nullptr) << tier;
    EXPECT_TRUE(flying->isVisible()) << tier;
    EXPECT_NEAR(flying->getPositionY(), 26, 20) << tier << ": from the claim button";
    // Starts the timeline measured from the click. The waits that follow add up to 1.25, 3.05 and
    // 3.25 s, so changing one shifts every later check.
    h().wait(1.05);
    EXPECT_EQ(flying->getPosition(), Vec2(537, 600)) << tier;
    EXPECT_EQ(map()->diamondLabel()->getString(), std::to_string(diamonds)) << tier << ": shown as it lands";
    EXPECT_EQ(DiamonAddNo, 0) << tier << ": nothing left for the map to bank";
    // The third claim has no next tier, and goals[t + 1] would run past the array.
    if (t == 2) break;
    // The goal moves on at the click while the price lags behind, so between the two steps the
    // globals hold the new goal with the old price.
    EXPECT_EQ(RunningTaskNo[11], std::stoi(goals[t + 1])) << tier << ": the next goal at once";
    EXPECT_EQ(TaskPrice[11], prices[t]) << tier;
    h().wait(0.2);  // 1.25 s
    EXPECT_EQ(TaskPrice[11], prices[t + 1]) << tier << ": the next price at 1.2 s";
    EXPECT_TRUE(shown(11).claimed) << tier;
    h().wait(1.8);  // 3.05 s
    EXPECT_FALSE(shown(11).claimed) << tier << ": the row is back at 3 s";
    EXPECT_EQ(shown(11).count, goals[t + 1]) << tier;
    EXPECT_EQ(shown(11).title, "alert_achievement11_" + std::to_string(t + 2) + ".png") << tier;
    // The row comes back before its button does; the offer follows in a step of its own, which the
    // next wait reaches.
    EXPECT_FALSE(shown(11).claim) << tier;
    h().wait(0.2);  // 3.25 s
    EXPECT_TRUE(shown(11).claim) << tier << ": the next goal is reached already";
  }
  // Longer than the 3.25 s a row needs to come back with its button, so a row that wrongly
  // reopened after its last claim would show it here.
  h().wait(4);
  EXPECT_TRUE(shown(11).claimed) << "after the last claim";
  EXPECT_FALSE(shown(11).claim);
  EXPECT_EQ(storedDiamonds(), 50 + 3 + 5 + 7);
  EXPECT_EQ(h().settings().getInt("ClamCount11"), 3);
}

TEST_F(ShopTasks, AClaimPaysThePriceTheRowShowedAndMovesTheTaskOn) {
  struct Case {
    const char* what;
    StorePreparation store;
    int task;
    int paid;
    Shown after;  // 3.3 s after the claim
  };
  // Task 11 at 700 has 700 - 600 = 100 of 1200 after its second claim, 8 percent. Task 14 at 150
  // used up its whole first goal and restarts at 0. Task 1 at level 20 has 19 finished levels,
  // less 5 and 10, which leaves 4 of 15.
  const Case cases[] = {
      {"task 11 at 650", setInt("TaskCount11", 650), 11, 3,
       {"500", "500", "5", 100, true, false, "alert_achievement11_2.png"}},
      {"task 11 at 700, second claim", all({setInt("TaskCount11", 700), setInt("ClamCount11", 1)}), 11, 5,
       {"100", "1200", "7", 8, false, false, "alert_achievement11_3.png"}},
      {"task 14, first claim", setInt("TaskCount14", 150), 14, 3,
       {"0", "500", "5", 0, false, false, "alert_achievement14_2.png"}},
      {"task 1 at level 20, second claim", all({progress(20, {}), setInt("TaskCount1", 2), setInt("ClamCount1", 1)}),
       1, 5, {"4", "15", "7", 26, false, false, "alert_achievement1_3.png"}},
      {"task 3, the fryer's one claim", setInt("TaskCount3", 3), 3, 7,
       {"3", "3", "", 100, false, true, "alert_achievement3.png"}},
  };
  for (const Case& c : cases) {
    startTheMap(c.store);
    openAchievements();
    claim(c.task);
    EXPECT_EQ(storedDiamonds(), 50 + c.paid) << c.what;
    // Just past the 3.25 s at which a reached next tier offers its button again, so the row is
    // settled.
    h().wait(3.3);
    expectShown(c.task, c.after, c.what);
    EXPECT_EQ(storedDiamonds(), 50 + c.paid) << c.what << ": once";
    // DiamondClam is set only by tasks with a single claim; a tiered task records its progress in
    // ClamCount alone.
    EXPECT_EQ(h().settings().getBool(numberedName("DiamondClam%d", c.task)), !donut_shop::isTieredTask(c.task)) << c.what;
  }
}

TEST_F(ShopTasks, AClaimButtonClickedTwicePaysOnce) {
  startTheMap(setInt("TaskCount16", 9));
  openAchievements();
  showRow(16);
  // The point is kept from before the first tap, because the second must land on the same spot
  // even though the row has changed by then.
  const Vec2 at = test_support::middleOf(row(16).claimButton);
  h().tap(at);
  h().tap(at);
  h().wait(4);
  // The start's 50 plus one payment of 7; a second payment would give 64.
  EXPECT_EQ(storedDiamonds(), 57);
  EXPECT_EQ(h().settings().getInt("ClamCount16"), 1);
}

// ---- a claim cut short -----------------------------------------------------------------------

TEST_F(ShopTasks, AClaimClosedAtOnceKeepsItsDiamondsOnce) {
  startTheMap(setInt("TaskCount11", 100));
  openAchievements();
  claim(11);
  // The popup is closed while the diamonds are still in flight, so their landing can't be what
  // updates the map's label.
  h().tap(test_support::middleOf(popup()->closeButton()));
  h().wait(0.5);
  ASSERT_EQ(popup(), nullptr);
  EXPECT_EQ(map()->diamondLabel()->getString(), "53") << "the map shows the claim's diamonds";
  // Outlasts the popup's whole claim timeline, so a payment left running after the close would
  // show up as a second 3 diamonds.
  h().wait(3);
  EXPECT_EQ(storedDiamonds(), 53);
  EXPECT_EQ(TotalDiamond, 53);
  EXPECT_EQ(DiamonAddNo, 0);
  // A new map reads its label anew, which shows that the total doesn't depend on the old screen;
  // the two frames let the scene change take effect.
  SceneRunner::instance().replaceScene(DonutSelection::createScene());
  h().frames(2);
  EXPECT_EQ(map()->diamondLabel()->getString(), "53");
  openAchievements();
  expectShown(11, {"0", "500", "5", 0, false, false, "alert_achievement11_2.png"}, "the next tier");
}

TEST_F(ShopTasks, AnAppKilledJustAfterAClaimKeepsTheClaimAndItsDiamondsOnce) {
  // Both processes use this directory, and it is all that passes from the killed run to the next
  // one.
  test_support::TempDirectory dir;
  // The steps run in the child on its own harness, so they use the one passed in and not the
  // fixture's helpers, which act on the fixture's. A failed check in the child wouldn't be
  // reported here either; the result is judged from the store afterwards.
  ASSERT_TRUE(playThenKill(dir.path(), [](Harness& h) {
    h.start([] { return launchTheMap(true, setInt("TaskCount11", 100)); });
    auto* m = test_support::runningScreen<DonutSelection>();
    h.wait(0.2);
    h.tap(test_support::middleOf(m->achievementsButton()));
    h.wait(0.7);
    auto* p = dynamic_cast<AllAlert*>(m->getChildByTag(999));
    showTaskRow(h, p, 11);
    // The tap is the last act before the kill, with no wait for the flight, so only what the click
    // itself stored can survive.
    h.tap(test_support::middleOf(p->taskRow(11).claimButton));
  }));

  HeadlessOptions options;
  options.dataDirectory = dir.path();
  // Launched with firstRun false, because writing the defaults again would cover the very values
  // under test.
  ASSERT_TRUE(newHarness(options).start([] { return launchTheMap(false); }));
  ASSERT_NE(map(), nullptr);
  EXPECT_EQ(map()->diamondLabel()->getString(), "53");
  EXPECT_EQ(storedDiamonds(), 53);
  EXPECT_EQ(h().settings().getInt("ClamCount11"), 1);
  EXPECT_TRUE(h().settings().getBool("Alert_Open11"));
  h().wait(0.2);
  openAchievements();
  ASSERT_NE(popup(), nullptr);
  expectShown(11, {"0", "500", "5", 0, false, false, "alert_achievement11_2.png"}, "claimed once");
}

// ---- the task-done notice --------------------------------------------------------------------

TEST_F(ShopTasks, TheNoticeShowsTheFirstTaskMarkedDoneInItsTiersPicture) {
  struct Case {
    const char* what;
    StorePreparation store;
    const char* picture;
  };
  // The picture is that of the tier after the claims made: two claims give the third picture, and
  // three claims keep it. With two marks the lower number wins, and with none the popup falls back
  // to task 1.
  const Case cases[] = {
      {"no task marked", {}, "alert_achievement1.png"},
      {"the fryer's task", setInt("isTaskDone3", 1), "alert_achievement3.png"},
      {"the lower of two", all({setInt("isTaskDone12", 1), setInt("isTaskDone5", 1)}), "alert_achievement5.png"},
      {"task 1's third goal", all({setInt("isTaskDone1", 1), setInt("ClamCount1", 2)}), "alert_achievement1_3.png"},
      {"task 13 past its last claim", all({setInt("isTaskDone13", 1), setInt("ClamCount13", 3)}),
       "alert_achievement13_3.png"},
  };
  for (const Case& c : cases) {
    ShopRun run;
    run.store = c.store;
    startOpener("StandIn", run);
    open(kTaskDonePopup);
    waitForBoard();
    AllAlert* p = popup();
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_EQ(p->noticePicture()->getPictureName(), c.picture) << c.what;
    EXPECT_EQ(p->noticePicture()->getPosition(), Vec2(327, 171));
    EXPECT_EQ(p->noticeBar()->getPercentage(), 100);
    EXPECT_EQ(p->noticeBar()->getPosition(), Vec2(272, 38));
    EXPECT_EQ(p->noticeButton()->getPosition(), Vec2(330, 64));
    EXPECT_EQ(p->closeButton()->getPosition(), kParkedCloseButton) << "only its button leads on";
  }
}

TEST_F(ShopTasks, TwoGoalsReachedTogetherBringTheLowerTasksNoticeOnceNoPopupIsUpThenBothClaims) {
  startTheMap();
  tapNode(map()->livesHitArea());  // the lives-full popup
  waitForBoard();
  ASSERT_EQ(AlertNo, kLivesFullPopup);
  // A stage's writers reach two goals while a popup is up.
  for (auto [task, count] : {std::pair{13, 500}, std::pair{11, 100}}) {
    // Task 13 is written before task 11, so the notice for 11 can't come from the order of
    // writing. Clearing Alert_Open makes each notice due.
    h().settings().setInt(numberedName("TaskCount%d", task), count);
    h().settings().setInt(numberedName("isTaskDone%d", task), 1);
    h().settings().setBool(numberedName("Alert_Open%d", task), false);
  }
  h().wait(0.5);
  EXPECT_EQ(AlertNo, kLivesFullPopup) << "the notice waits";
  closePopup();
  // One frame is enough: the map raises the waiting notice as soon as no popup is up.
  h().frames(1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kTaskDonePopup);
  EXPECT_EQ(popup()->noticePicture()->getPictureName(), "alert_achievement11.png");
  EXPECT_TRUE(isAlertOpen[11]);
  EXPECT_TRUE(h().settings().getBool("Alert_Open11"));

  waitForBoard();
  h().tap(test_support::middleOf(popup()->noticeButton()));
  h().wait(0.7);  // the board goes: 0.2 s, then out in 0.4 s; then the map opens the list
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kAchievementsPopup);
  // The flag must be down once the list is open, and the board must have settled before its rows
  // are read.
  EXPECT_FALSE(isTaskDoneAlert);
  waitForBoard();
  EXPECT_TRUE(shown(11).claim);
  EXPECT_TRUE(shown(13).claim);
  closePopup();
  // Time enough for another notice to appear if task 13's mark were still set.
  h().wait(0.5);
  EXPECT_EQ(popup(), nullptr) << "both marks were taken by the list";

  // A notice shown in this run does not come back in it, even for the task's next goal.
  h().settings().setInt("isTaskDone11", 1);
  // The store now asks for the notice again, but isAlertOpen[11] is still true in memory, and
  // replacing the scene doesn't reset it.
  h().settings().setBool("Alert_Open11", false);
  SceneRunner::instance().replaceScene(DonutSelection::createScene());
  h().wait(0.5);
  EXPECT_EQ(popup(), nullptr);
}

}  // namespace
