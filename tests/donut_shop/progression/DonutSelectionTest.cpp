// The level map, played: the top bar and the nodes by the stored progress, the spin
// button's day, the taps by region and state, the replay's stage, the drag and its bounds,
// the way back (button and key), popups holding the map, the prizes and flags its
// every-frame check takes, and the won-stage sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/clock/WallClock.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"
#include "tests/support/DesignScreen.h"

using namespace platform;
using namespace shop_test;

namespace {

using Target = std::function<Node*(DonutSelection*)>;
// A target is a function, not a node, because the tests start one map after another: the node is
// looked up at the tap, on the map running then, where a kept pointer would belong to an earlier
// map.
const Target kLivesBox = [](DonutSelection* m) { return m->livesHitArea(); };
const Target kDiamondBox = [](DonutSelection* m) { return m->diamondHitArea(); };
const Target kAchievements = [](DonutSelection* m) { return m->achievementsButton(); };
const Target kVideo = [](DonutSelection* m) { return m->videoButton(); };
const Target kSpin = [](DonutSelection* m) { return m->spinButton(); };
Target nodeTarget(int i) {
  return [i](DonutSelection* m) { return m->node(i); };
}

// Every level before `open` finished (4), `open` at its stage.
std::vector<std::pair<int, int>> finishedUpTo(int open, int stage) {
  // For example, finishedUpTo(3, 2) gives {1, 4}, {2, 4}, {3, 2}; with `open` at 1 the loop adds
  // nothing and the list holds just that level's stage.
  std::vector<std::pair<int, int>> values;
  for (int level = 1; level < open; ++level) values.push_back({level, 4});
  values.push_back({open, stage});
  return values;
}

// Popups of this kind sit on the map under tag 999. Counting them shows a second one stacked on
// the first, which looking up a single child by its tag would miss.
int shopPopupsOn(const Node* screen) {
  return int(std::count_if(screen->getChildren().begin(), screen->getChildren().end(),
                           [](const Node* child) { return child->getTag() == 999; }));
}

class LevelMap : public ShopFixture {
 protected:
  void tap(const Target& target) { tapNode(target(map())); }
  // A drag across the empty middle of the map with `moves` move events.
  void dragBy(int moves, bool toTheLeft) {
    // The ends are design units scaled to the screen, so the finger covers the same share of the
    // map at both sizes. The drag takes 0.5 s whatever `moves` is; more events just cut the same
    // way into smaller pieces.
    const float y = 420 * sy();
    const Vec2 left(150 * sx(), y), right(900 * sx(), y);
    h().drag(toTheLeft ? right : left, toTheLeft ? left : right, 0.5, moves);
  }
  float layerX(int k) const { return map()->backdropLayer(k)->getPositionX(); }
};

// ---- building --------------------------------------------------------------------------------

TEST_F(LevelMap, AFreshInstallShowsFiveLivesNoCoinsFiftyDiamondsAndTheFirstLevelOpen) {
  ShopRun run;
  // The flags start out true so that the checks below prove the map clears them; left at false,
  // they would pass without any reset.
  run.globals = [] { isUpgrageScreen = isLevelFail = isCoinDoubleAd = isOneTime = true; };
  startMap(run);
  DonutSelection* m = map();
  expectAFreshInstall(m);
  EXPECT_TRUE(isDonutFood);
  EXPECT_FALSE(isUpgrageScreen || isLevelFail || isCoinDoubleAd || isOneTime);
  EXPECT_TRUE(AdManage);
  Node* banner = m->getChildByTag(500);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->className(), "MyAds");
  EXPECT_TRUE(m->isTouchOn());
}

TEST_F(LevelMap, TheNodesShowTheStoredProgress) {
  struct Shows {
    int node;
    const char* picture;
    const char* number;  // null: hidden
  };
  struct Case {
    const char* what;
    int whichLevel;
    std::vector<std::pair<int, int>> values;
    std::vector<Shows> shows;
  };
  // The stored value picks the picture: 1, 2 and 3 give button 1, 2 and 3, and a finished level
  // (4) keeps button 3, so it looks like one at its last stage. Level 7, once finished, gets
  // button 5 with a number picture of its own, also at value 9 after replays. A node past the open
  // level shows button 11 and no number.
  const Case cases[] = {
      {"level 3 at stage 2", 3, finishedUpTo(3, 2),
       {{1, "selection_button3.png", "selection_button_no1.png"},
        {2, "selection_button3.png", "selection_button_no2.png"},
        {3, "selection_button2.png", "selection_button_no3.png"},
        {4, "selection_button11.png", nullptr}}},
      {"level 7 finished, 9 at stage 3", 9, finishedUpTo(9, 3),
       {{7, "selection_button5.png", "selection_button5_7.png"},
        {8, "selection_button3.png", "selection_button_no8.png"},
        {9, "selection_button3.png", "selection_button_no9.png"}}},
      {"level 7 replayed", 8, {{7, 9}, {8, 1}},
       {{7, "selection_button5.png", "selection_button5_7.png"}, {8, "selection_button1.png", "selection_button_no8.png"}}},
      {"level 14 at its last stage", 14, {{14, 3}},
       {{14, "selection_button3.png", "selection_button_no14.png"}, {15, "selection_button11.png", nullptr}}},
      {"the campaign over", 41, finishedUpTo(41, 1),
       {{40, "selection_button3.png", "selection_button_no40.png"},
        {41, "selection_button1.png", "selection_button_no41.png"},
        {42, "selection_button11.png", nullptr}}},
      {"a store beyond the last node", 60, {{50, 2}}, {{50, "selection_button2.png", "selection_button_no50.png"}}},
  };
  for (const Case& c : cases) {
    ShopRun run;
    run.store = progress(c.whichLevel, c.values);
    startMap(run);
    for (const Shows& s : c.shows) {
      EXPECT_EQ(map()->node(s.node)->getPictureName(), s.picture) << c.what << ", node " << s.node;
      // A null number in the table means the number sprite must be hidden; its picture is then
      // left unchecked, since a hidden sprite's picture says nothing.
      EXPECT_EQ(map()->nodeNumber(s.node)->isVisible(), s.number != nullptr) << c.what << ", node " << s.node;
      if (s.number) {
        EXPECT_EQ(map()->nodeNumber(s.node)->getPictureName(), s.number) << c.what << ", node " << s.node;
      }
    }
  }
}

TEST_F(LevelMap, TheSpinButtonShowsWhileTheDaysSpinIsDue) {
  struct Case {
    bool spunBefore;  // "IsSpinFirstTime"
    int storeDate;
    bool shown;
  };
  // Today is the 10th and no full date is stored, so the day of the month decides: 10 hides the
  // button, 9 and 0 show it. The first row has the 10 as well but was never spun, so its date
  // doesn't count.
  const Case cases[] = {{false, 10, true}, {true, 10, false}, {true, 9, true}, {true, 0, true}};
  for (const Case& c : cases) {
    ShopRun run;
    run.store = all({setBool("IsSpinFirstTime", c.spunBefore), setInt("StoreDate", c.storeDate)});
    run.globals = [] { wallClock().setLocal("2024-05-10T12:00:00"); };
    startMap(run);
    EXPECT_EQ(map()->spinButton()->isVisible(), c.shown) << c.spunBefore << " " << c.storeDate;
  }
}

// ---- taps ------------------------------------------------------------------------------------

TEST_F(LevelMap, EachTapOpensItsPopupByRegionAndState) {
  struct Case {
    const char* what;
    Target target;
    StorePreparation store;
    int lives;
    int code;  // 0: nothing opens
    int level, stage;  // LevelNumber and SubLevelNumber afterwards
  };
  // 71 and 1 are what the globals hold before the tap, so a row ending with them says the tap
  // chose no level. Node 3 without a life leaves them alone, while finished node 8 sets the level
  // though it can't be played again.
  const Case cases[] = {
      {"lives box, full", kLivesBox, {}, 5, kLivesFullPopup, 71, 1},
      {"lives box, four lives", kLivesBox, {}, 4, kNoLivesPopup, 71, 1},
      {"lives box, none", kLivesBox, {}, 0, kNoLivesPopup, 71, 1},
      {"diamond box", kDiamondBox, {}, 5, kDiamondVideoPopup, 71, 1},
      {"achievements", kAchievements, {}, 5, kAchievementsPopup, 71, 1},
      {"video", kVideo, {}, 5, kDiamondVideoPopup, 71, 1},
      {"spin", kSpin, {}, 5, kDailySpinPopup, 71, 1},
      {"spin, taken today", kSpin, all({setBool("IsSpinFirstTime", true), setInt("StoreDate", 10)}), 5, 0, 71, 1},
      {"node 1, one life", nodeTarget(1), {}, 1, kStageStartPopup, 1, 1},
      {"node 3 at stage 2", nodeTarget(3), progress(3, finishedUpTo(3, 2)), 3, kStageStartPopup, 3, 2},
      {"node 3, no life", nodeTarget(3), progress(3, finishedUpTo(3, 2)), 0, kNoLivesPopup, 71, 1},
      {"finished node 8", nodeTarget(8), progress(9, finishedUpTo(9, 1)), 5, kNoMoreJobPopup, 8, 1},
      {"locked node 4", nodeTarget(4), progress(3, finishedUpTo(3, 2)), 5, 0, 71, 1},
  };
  for (const Case& c : cases) {
    ShopRun run;
    run.store = c.store;
    run.globals = [&c] {
      wallClock().setLocal("2024-05-10T12:00:00");
      TotalLife = c.lives;
      LevelNumber = 71;  // as the cart selection screen leaves it
      SubLevelNumber = 1;
      // AlertNo outlives its popup, so without this the rows where nothing opens would read the
      // code of the row before.
      AlertNo = 0;
    };
    startMap(run);
    (void)effects();
    // The read just above empties the list of sounds, so the next effects() returns what this tap
    // played and nothing from the map's start.
    tap(c.target);
    EXPECT_EQ(AlertNo, c.code) << c.what;
    if (c.code) {
      ASSERT_NE(popup(), nullptr) << c.what;
      EXPECT_EQ(popup()->builtCode(), c.code) << c.what;
      EXPECT_EQ(popup()->getLocalZOrder(), 105) << c.what;
      EXPECT_EQ(shopPopupsOn(map()), 1) << c.what;
      EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"}) << c.what;
    } else {
      EXPECT_EQ(popup(), nullptr) << c.what;
      EXPECT_TRUE(effects().empty()) << c.what;
    }
    EXPECT_EQ(LevelNumber, c.level) << c.what;
    EXPECT_EQ(SubLevelNumber, c.stage) << c.what;
    // The button goes as the popup opens, before the wheel has been spun.
    if (c.code == kDailySpinPopup) {
      EXPECT_FALSE(map()->spinButton()->isVisible()) << c.what;
    }
  }
}

TEST_F(LevelMap, AFinishedReplayableLevelIsPlayedAgainAtAStageTheSeedDraws) {
  // Starts a new map from the same store at each call, so the seed is the one thing that differs
  // between two results.
  auto replayStage = [this](unsigned seed) {
    ShopRun run;
    run.store = progress(8, finishedUpTo(8, 1));
    run.seed = seed;
    startMap(run);
    tap(nodeTarget(7));
    EXPECT_EQ(AlertNo, kStageStartPopup);
    EXPECT_EQ(LevelNumber, 7);
    return SubLevelNumber;
  };
  std::set<int> stages;
  // Twelve seeds are enough to meet the three stages, and as the draws depend on the seed alone,
  // the outcome is the same on each run of the test.
  for (unsigned seed = 0; seed < 12; ++seed) {
    const int stage = replayStage(seed);
    EXPECT_GE(stage, 1);
    EXPECT_LE(stage, 3);
    EXPECT_EQ(replayStage(seed), stage) << "seed " << seed << ": one seed, one stage";
    stages.insert(stage);
  }
  EXPECT_EQ(stages.size(), 3u) << "every stage can be drawn";
}

TEST_F(LevelMap, WhileAPopupIsUpNoTapDragOrBackKeyReachesTheMap) {
  startMap();
  tap(kAchievements);
  // One second lets the popup finish coming in, so the taps below meet a popup that is fully up
  // and not one still opening.
  h().wait(1);
  tap(nodeTarget(1));
  tap(kLivesBox);
  EXPECT_EQ(AlertNo, kAchievementsPopup);
  EXPECT_EQ(shopPopupsOn(map()), 1);
  dragBy(10, true);
  EXPECT_EQ(map()->scrollSteps(), 0);
  // 600 is where the front layer starts; one step taken would have put it at 580.
  EXPECT_EQ(layerX(4), 600);
  h().pressBack();
  h().wait(0.5);
  EXPECT_EQ(map()->getChildByTag(kDonutShopExitTag), nullptr);
  EXPECT_EQ(h().sceneName(), "DonutSelection");
}

// ---- the drag --------------------------------------------------------------------------------

TEST_F(LevelMap, ADragMovesTheLayersOneStepPerMoveEventBetweenTheirBounds) {
  // Units a layer moves per step, from layer 1 to layer 4. The uneven steps give the map its
  // depth: after ten steps layer 1 stands at 580 and layer 4 at 400.
  const float steps[] = {2, 5, 10, 20};
  for (Size visible : {Size(1024, 768), Size(1280, 720)}) {
    ShopRun run;
    run.visible = visible;
    startMap(run);
    const float s = sx();
    auto expectSteps = [&](int n, const char* when) {
      EXPECT_EQ(map()->scrollSteps(), n) << when;
      for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(layerX(k), (600 - steps[k - 1] * float(n)) * s) << when << ", layer " << k;
    };

    // The map starts at its right bound, so ten moves to the right must not take the count below
    // 0.
    dragBy(10, false);
    expectSteps(0, "to the right at the start");
    dragBy(10, true);
    expectSteps(10, "ten moves to the left, whatever their length");
    // 600 moves are more than the 415 steps there are. Layer 4 then stands at 600 - 20 * 415 =
    // -7700, before scaling.
    dragBy(600, true);
    expectSteps(415, "at the left bound");
    EXPECT_FLOAT_EQ(layerX(4), -7700 * s);
    // These two nodes show what the left bound means: at 870 of 1024 node 40 is the last one a
    // drag can bring on screen, and node 41 at 1100 stays out of reach.
    EXPECT_NEAR(test_support::middleOf(map()->node(40)).x, 870 * s, 1e-3);
    EXPECT_NEAR(test_support::middleOf(map()->node(41)).x, 1100 * s, 1e-3) << "right of the screen";
    dragBy(5, false);
    expectSteps(410, "back to the right");
    // From 410 the same 600 moves must stop at 0; an unchecked count would reach -190.
    dragBy(600, false);
    expectSteps(0, "at the right bound");
  }
}

TEST_F(LevelMap, AMoveWithoutSidewaysChangeScrollsNothing) {
  startMap();
  // The finger keeps x at 500 and moves in y alone, so two move events arrive and neither may
  // count as a step.
  h().down({500, 420});
  h().move({500, 300});
  h().move({500, 450});
  h().up({500, 450});
  EXPECT_EQ(map()->scrollSteps(), 0);
}

// ---- the way back ----------------------------------------------------------------------------

TEST_F(LevelMap, TheBackButtonFadesToTheCartSelectionScreenWithoutAPurgeOrAGlobal) {
  ShopRun run;
  // A value that no tap in this test sets: finding 71 in the next screen's creation record and in
  // the global afterwards proves the way back left it alone.
  run.globals = [] { LevelNumber = 71; };
  startMap(run);
  (void)effects();
  const float m = map()->scale().min;
  tapNode(map()->backButton());
  EXPECT_FALSE(map()->isTouchOn());
  EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"});
  h().frames(4);
  EXPECT_NEAR(map()->backButton()->getScale(), 0.9f * m, 0.02f) << "the pulse";
  map()->TouchStatus(true);  // even with the touch back, the pulse keeps a second tap out
  tapNode(map()->backButton());
  h().wait(0.2);
  EXPECT_EQ(h().sceneName(), "LevelSelect");
  h().wait(0.3);
  // A second fade started by the second tap would have built the screen twice and left two records
  // here.
  EXPECT_EQ(standInCreations().size(), 1u) << "one fade";
  EXPECT_EQ(standInCreations().front().levelNumber, 71);
  EXPECT_EQ(LevelNumber, 71);
  // The map's background is still in the texture cache after the map has gone.
  EXPECT_TRUE(TextureCache::instance().contains("selection_bg4_1.png")) << "no purge";
}

TEST_F(LevelMap, TheBackKeyOpensTheExitPopupWhoseCloseGivesTheMapItsTouchBack) {
  startMap();
  (void)effects();
  h().pressBack();
  auto* exit = dynamic_cast<RingAlertExtra*>(map()->getChildByTag(kDonutShopExitTag));
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->getLocalZOrder(), 101);
  EXPECT_EQ(AlertIndexEx, kPopupExit);
  EXPECT_FALSE(map()->isTouchOn());
  EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"});
  // The list was emptied by the check above, so an empty one now means the second press made no
  // sound and opened nothing.
  h().pressBack();
  EXPECT_EQ(effects(), std::vector<std::string>{}) << "no second exit popup";

  h().wait(1);
  const test_support::DesignScreen screen;
  // The tap point is given in the card's own units and turned into a screen position with the
  // frame's size, so it follows the card's placement.
  h().tap(screen.onCard(Vec2(406, 271), exit->frame()->getContentSize()));  // stay
  EXPECT_EQ(map()->getChildByTag(kDonutShopExitTag), nullptr);
  // The popup is removed at the tap, but the map takes the close signal in its every-frame check:
  // one frame later RingIndex is back to 0 and the touch is on.
  h().frames(1);
  EXPECT_EQ(RingIndex, 0);
  EXPECT_TRUE(map()->isTouchOn());
}

TEST_F(LevelMap, TheExitPopupsLeaveReturnsToTheCartSelectionScreen) {
  startMap();
  h().pressBack();
  auto* exit = dynamic_cast<RingAlertExtra*>(map()->getChildByTag(kDonutShopExitTag));
  ASSERT_NE(exit, nullptr);
  h().wait(1);
  const test_support::DesignScreen screen;
  h().tap(screen.onCard(Vec2(119, 85), exit->frame()->getContentSize()));  // leave
  EXPECT_EQ(h().sceneName(), "LevelSelect");
  // Leaving through the popup sets LevelNumber to 0, unlike the back button, which keeps it.
  EXPECT_EQ(LevelNumber, 0);
}

// ---- the every-frame check -------------------------------------------------------------------

TEST_F(LevelMap, PrizesHandedToTheMapAreBankedOnItsNextFrame) {
  startMap();
  CoinAddNo = 250;
  // One frame's check takes the handed amount: the global goes to 0, so the next frame can't add
  // it again, and the store and TotalCoin rise together. The label follows later.
  h().frames(1);
  EXPECT_EQ(CoinAddNo, 0);
  EXPECT_EQ(h().settings().getInt("TotalCoin"), 250);
  EXPECT_EQ(TotalCoin, 250);
  EXPECT_EQ(map()->coinLabel()->getString(), "0");
  // About 0.97 s after the banking the label must still be old, and 0.1 s later it must be new,
  // which pins the delay to one second.
  h().wait(0.95);
  EXPECT_EQ(map()->coinLabel()->getString(), "0");
  h().wait(0.1);
  EXPECT_EQ(map()->coinLabel()->getString(), "250") << "a second after the banking";

  // Diamonds wait while a life's video is pending, and show after the prize's own delay.
  isVideoForLife = true;
  DiamonAddNo = 5;
  Delay_Value = 1;
  // Three frames pass with the video pending: the 5 must stay in the global, not be dropped, and
  // the wallet must stay at 50 until the flag clears.
  h().frames(3);
  EXPECT_EQ(DiamonAddNo, 5);
  EXPECT_EQ(h().settings().getInt("TotalDiamond"), 50);
  isVideoForLife = false;
  h().frames(1);
  EXPECT_EQ(DiamonAddNo, 0);
  EXPECT_EQ(TotalDiamond, 55);
  h().wait(0.9);
  EXPECT_EQ(map()->diamondLabel()->getString(), "50");
  h().wait(0.15);
  EXPECT_EQ(map()->diamondLabel()->getString(), "55");

  DiamonAddNo = 3;
  // With no delay the label shows the new sum within two frames: 55 + 3 = 58.
  Delay_Value = 0;
  h().frames(2);
  EXPECT_EQ(map()->diamondLabel()->getString(), "58");
}

TEST_F(LevelMap, AFailedStageWithoutLivesLeftOpensTheNoLivesPopupOnTheNewMap) {
  ShopRun run;
  // Raised before the map starts, as a failed stage would leave it. The first check clears the
  // flag as it opens the popup, so the popup doesn't come back on later frames.
  run.globals = [] { isOpenLifeAlert = true; };
  startMap(run);
  h().frames(1);
  EXPECT_FALSE(isOpenLifeAlert);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kNoLivesPopup);
}

TEST_F(LevelMap, ANewJobOpensTheHighestOpenLevelOnceNoPopupIsUp) {
  ShopRun run;
  run.store = progress(12, finishedUpTo(12, 2));
  startMap(run);
  tap(kLivesBox);
  waitForBoard();
  // Raised while the lives popup is up. The flag has to survive these frames, or the new job would
  // be lost.
  isFindNewJob = true;
  h().frames(5);
  EXPECT_TRUE(isFindNewJob) << "waits under the popup";
  h().tap(test_support::middleOf(popup()->closeButton()));
  // With the popup closed, the check takes the flag and opens the stage popup. Level 12 and stage
  // 2 come from the stored progress, as no node was tapped.
  h().wait(0.5);
  EXPECT_FALSE(isFindNewJob);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kStageStartPopup);
  EXPECT_EQ(LevelNumber, 12);
  EXPECT_EQ(SubLevelNumber, 2);
}

TEST_F(LevelMap, TheMapsCheckRunsBeforeTheCheckOfAPopupItOpened) {
  startMap();
  tap(kLivesBox);
  h().frames(2);  // the popup's board is coming in: its touch is still off
  ASSERT_FALSE(popup()->isTouchOn());
  // With both touches off, the close signal gives its touch back to whichever check reads it first
  // and clears it. If the popup's check ran first, the map would stay without touch while its
  // popup took taps.
  map()->TouchStatus(false);
  RingIndex = kRingClosed;
  h().frames(1);
  EXPECT_TRUE(map()->isTouchOn()) << "the map took the close signal first";
  EXPECT_FALSE(popup()->isTouchOn());
}

// ---- the won stage ---------------------------------------------------------------------------

struct WonStage {
  const char* what;
  StorePreparation store;  // as the play area leaves it
  int level, stage, coins;
  int coinsAfter, diamondsAfter;
  int wonKey, wonValue;  // "LevelValue%d" of the level won, afterwards
  int nextLevel, nextStage;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const WonStage& c, std::ostream* os) { *os << c.what; }

class WonStageOnTheMap : public LevelMap, public ::testing::WithParamInterface<WonStage> {};

TEST_P(WonStageOnTheMap, IsBankedAtOneSecondAndTheNextStageOfferedAtOnePointTwo) {
  const WonStage& c = GetParam();
  ShopRun run;
  // The wallet starts at 100 coins, so a row paying 40 has to end at 140 and a total overwritten
  // instead of added to would show.
  run.store = all({c.store, setInt("TotalCoin", 100)});
  run.globals = [&c] {
    isLevelDone = true;
    LevelNumber = c.level;
    SubLevelNumber = c.stage;
    TotalLocalCoin = c.coins;
  };
  startMap(run);
  // The first check takes the win and shuts the map's touch, so nothing can be tapped between here
  // and the next stage's popup.
  h().frames(1);
  EXPECT_FALSE(isLevelDone);
  EXPECT_FALSE(map()->isTouchOn());
  h().wait(0.9);
  EXPECT_EQ(h().settings().getInt("TotalCoin"), 100) << "nothing banked before 1 s";
  EXPECT_EQ(map()->coinLabel()->getString(), "100");
  (void)effects();
  // This crosses the one-second mark. The sounds were emptied just before, so the one expected
  // below belongs to the banking.
  h().wait(0.1);
  EXPECT_EQ(h().settings().getInt("TotalCoin"), c.coinsAfter);
  EXPECT_EQ(h().settings().getInt("TotalDiamond"), c.diamondsAfter);
  EXPECT_EQ(TotalCoin, c.coinsAfter);
  EXPECT_EQ(TotalDiamond, c.diamondsAfter);
  EXPECT_EQ(map()->coinLabel()->getString(), std::to_string(c.coinsAfter));
  EXPECT_EQ(map()->diamondLabel()->getString(), std::to_string(c.diamondsAfter));
  EXPECT_EQ(effects(), std::vector<std::string>{"score_coin_star.mp3"});
  EXPECT_EQ(popup(), nullptr);

  h().wait(0.2);
  // The won level's stored value goes up by one: stage 2 of level 3 leaves 3, and stage 3 of level
  // 5 leaves 4, which means finished.
  EXPECT_EQ(h().settings().getInt(SettingKeys::LevelValue(c.level)), c.wonValue);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kStageStartPopup);
  EXPECT_EQ(LevelNumber, c.nextLevel);
  EXPECT_EQ(SubLevelNumber, c.nextStage);
  EXPECT_TRUE(map()->isTouchOn());
}

// Diamonds start at 50 and grow by twice the stage: 52, 54 or 56. After stage 1 or 2 of the open
// level its next stage is offered; after stage 3 it is the first stage of the next level. A replay
// leads back to the open level, here 12 at stage 2. The test names use the index because
// GoogleTest allows no spaces in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, WonStageOnTheMap,
    ::testing::Values(
        WonStage{"stage 2 of the open level 3", progress(3, finishedUpTo(3, 2)), 3, 2, 40, 140, 54, 3, 3, 3, 3},
        WonStage{"stage 1 of level 1", {}, 1, 1, 45, 145, 52, 1, 2, 1, 2},
        // The play area opened level 6 when it saw stage 3 of level 5 won.
        WonStage{"stage 3 of level 5", all({progress(6, finishedUpTo(5, 3)), setInt("LevelValue6", 1)}), 5, 3, 60,
                 160, 56, 5, 4, 6, 1},
        // ... and marked the replayable level 7 finished.
        WonStage{"stage 3 of level 7", progress(8, finishedUpTo(8, 1)), 7, 3, 130, 230, 56, 7, 5, 8, 1},
        WonStage{"a replay of level 7 at stage 2", progress(12, [] {
                   // Index 6 is level 7, as the list starts at level 1. Its 5 stands for a level
                   // finished and replayed before, so this win takes it to 6.
                   auto values = finishedUpTo(12, 2);
                   values[6].second = 5;
                   return values;
                 }()), 7, 2, 30, 130, 54, 7, 6, 12, 2}),
    [](const ::testing::TestParamInfo<WonStage>& info) { return "case" + std::to_string(info.index); });

TEST_F(LevelMap, AtTheEndOfTheCampaignTheWonStageOpensTheAllLevelsPopupAndMovesNothing) {
  ShopRun run;
  // finishedUpTo(41, 1) puts level 40 at 4; the entry after it sets it back to 3, so that a step
  // forward would show as 4 below.
  run.store = all({progress(41, finishedUpTo(41, 1)), setInt("LevelValue40", 3), setBool("isAllLevelDone", true)});
  run.globals = [] {
    isLevelDone = true;
    LevelNumber = 40;
    SubLevelNumber = 3;
    TotalLocalCoin = 50;
  };
  startMap(run);
  // This passes both the banking at 1 s and the popup at 1.2 s. The wallet was fresh, so it ends
  // at 0 + 50 coins and 50 + 2 * 3 diamonds.
  h().wait(1.3);
  EXPECT_EQ(TotalCoin, 50) << "the stage is banked";
  EXPECT_EQ(TotalDiamond, 56);
  EXPECT_EQ(h().settings().getInt("LevelValue40"), 3) << "nothing moves on";
  // Once this is stored, later maps open the same popup as they start.
  EXPECT_TRUE(h().settings().getBool("isAllLevelShow"));
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kAllLevelsDonePopup);
  EXPECT_EQ(LevelNumber, 40);
  EXPECT_FALSE(map()->isTouchOn()) << "the popup leaves the map through its own buttons";
}

TEST_F(LevelMap, TheRewardParticlesRiseFromTheBottomToTheBoxes) {
  ShopRun run;
  // At this size the two axes scale differently, 1.25 across and 0.9375 up, so a swapped or shared
  // factor would miss the boxes.
  run.visible = Size(1280, 720);
  run.globals = [] {
    isLevelDone = true;
    LevelNumber = SubLevelNumber = 1;
  };
  startMap(run);
  h().frames(1);
  ParticleSystem* coins = map()->coinParticle();
  ParticleSystem* diamonds = map()->diamondParticle();
  ASSERT_TRUE(coins && diamonds);
  for (ParticleSystem* p : {coins, diamonds}) {
    EXPECT_EQ(p->getFileName(), "CoinMoveParticle.plist");
    EXPECT_EQ(p->getScaleY(), -1) << "flipped";
    EXPECT_EQ(p->getLocalZOrder(), 50);
    // The start is at 18.75. The way up to 688.125 takes a second, about 11 units in a sixtieth of
    // one, so 15 covers the frame already flown.
    EXPECT_NEAR(p->getPositionY(), 20 * 0.9375f, 15) << "at the bottom (a frame's flight at most)";
  }
  // Both particles load the same description file; the diamonds differ by a texture put in
  // afterwards, which must not change the coins' own.
  EXPECT_EQ(diamonds->getTexture(), TextureCache::instance().get("diamond_particle.png"));
  EXPECT_NE(coins->getTexture(), diamonds->getTexture());
  // The flight ends with the banking at one second: both particles stand on their boxes and are
  // hidden at once.
  h().wait(1);
  EXPECT_EQ(coins->getPosition(), Vec2(525 * 1.25f, 734 * 0.9375f));
  EXPECT_EQ(diamonds->getPosition(), Vec2(785 * 1.25f, 734 * 0.9375f));
  EXPECT_FALSE(coins->isVisible());
  EXPECT_FALSE(diamonds->isVisible());
}

TEST_F(LevelMap, OnceTheCampaignIsOverEveryNewMapOpensTheAllLevelsPopupAndAWinWaits) {
  ShopRun run;
  // This flag alone is enough; the level progress is that of a fresh install.
  run.store = setBool("isAllLevelShow", true);
  run.globals = [] {
    isLevelDone = true;
    TotalLocalCoin = 20;
  };
  startMap(run);
  // No frame has been waited for, so the popup comes with the start of the map and not from a
  // later check.
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(AlertNo, kAllLevelsDonePopup);
  // Two seconds would be enough for the whole won-stage sequence, so the flag still set and the 20
  // coins unbanked show it hasn't begun.
  h().wait(2);
  EXPECT_TRUE(isLevelDone) << "the won stage waits under the popup";
  EXPECT_EQ(TotalCoin, 0);
  tap(nodeTarget(1));
  EXPECT_EQ(AlertNo, kAllLevelsDonePopup);
  EXPECT_EQ(shopPopupsOn(map()), 1);
}

}  // namespace
