// The shop's state rules: the counter rule (the key is the truth, the mirror is read back
// from it), several changes as one transaction, the level progress facts and the mailbox
// flags.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/core/Scene.h"
#include "platform/draw/Label.h"
#include "platform/store/SettingsStore.h"
#include "tests/app/AppTestSupport.h"

using namespace platform;
using namespace donut_shop;

namespace {

// Exercises the counter helpers, the replay rule and the mailbox flags against a real settings
// store, with an empty scene running. A counter change reads the key, adds to it, writes it, and
// then copies the stored value to the global mirror and to a label if one was given. Tests plant
// wrong mirror values first, so that a helper trusting the mirror would be caught.
class ShopState : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(newHarness({}).start(&createEmptyScene));
  }
  SettingsStore& store() { return h().settings(); }
};

// Holds the function that makes the counter, not a counter, plus the address of the global it
// mirrors, so one test body can run over all four.
struct CounterCase {
  Counter (*counter)();
  const char* key;
  int* mirror;
  const char* shown;  // 7 + 3 on the label
};

// Lives are the odd one out, since their label ends in a slash.
const CounterCase kCounters[] = {
    {&coins, "TotalCoin", &TotalCoin, "10"},
    {&diamonds, "TotalDiamond", &TotalDiamond, "10"},
    {&lives, "TotalLife", &TotalLife, "10/"},
    {&openLevel, "WhichLevel", &OpenLevelNumber, "10"},
};

TEST_F(ShopState, AChangeStartsFromTheKeyAndReadsTheKeyBackIntoTheMirrorAndTheLabel) {
  for (const CounterCase& c : kCounters) {
    store().setInt(c.key, 7);
    *c.mirror = 99;  // whatever the mirror says, the key is the truth
    Label* label = Label::createWithTTF("", "Arial_Rounded_MT_Bold.ttf", 30);
    // Stored 7 plus 3 gives 10; starting from the mirror would have given 102.
    EXPECT_EQ(addToCounter(c.counter(), 3, label), 10) << c.key;
    EXPECT_EQ(store().getInt(c.key), 10) << c.key;
    EXPECT_EQ(*c.mirror, 10) << c.key;
    EXPECT_EQ(label->getString(), c.shown) << c.key;

    EXPECT_EQ(setCounter(c.counter(), 5), 5) << c.key;
    EXPECT_EQ(*c.mirror, 5) << c.key;
    EXPECT_EQ(label->getString(), c.shown) << c.key << ": a label that is not given keeps its text";
  }
}

TEST_F(ShopState, ALevelsProgressIsACounterWithoutAMirror) {
  store().setInt("LevelValue7", 4);
  // The sum stands in for four separate comparisons: a level counter has no mirror, so changing it
  // must leave these globals alone.
  const int before = TotalCoin + TotalDiamond + TotalLife + OpenLevelNumber;
  EXPECT_EQ(addToCounter(levelValue(7), 1), 5);
  EXPECT_EQ(store().getInt("LevelValue7"), 5);
  EXPECT_EQ(readCounter(levelValue(8)), 0) << "a missing key reads 0";
  EXPECT_EQ(TotalCoin + TotalDiamond + TotalLife + OpenLevelNumber, before);
}

TEST_F(ShopState, ABatchAddsUpItsChangesWritesThemTogetherAndReadsEveryMirrorBack) {
  store().setInt("TotalCoin", 100);
  store().setInt("TotalDiamond", 50);
  // Wrong on purpose: adding the changes to the mirror would give 41 for the coins instead of the
  // stored 142.
  TotalCoin = TotalDiamond = -1;
  Label* coinLabel = Label::createWithTTF("", "Arial_Rounded_MT_Bold.ttf", 30);
  store().clearWriteLog();

  // Later changes build on earlier ones in the same batch: coins go from 100 to 140 to 142, and
  // diamonds from 50 to 0. The label is given with the first coin change, yet shows the final
  // total.
  const bool committed = CounterBatch()
                             .add(coins(), 40, coinLabel)
                             .add(diamonds(), -50)
                             .add(coins(), 2)  // sees the 140 the batch already holds
                             .write({"NoOfFrayer", SettingValue::integer(2)})
                             .commit();
  EXPECT_TRUE(committed);
  EXPECT_EQ(store().getInt("TotalCoin"), 142);
  EXPECT_EQ(store().getInt("TotalDiamond"), 0);
  EXPECT_EQ(store().getInt("NoOfFrayer"), 2);
  EXPECT_EQ(TotalCoin, 142);
  EXPECT_EQ(TotalDiamond, 0);
  EXPECT_EQ(coinLabel->getString(), "142") << "a label shows its counter once the batch is in";
  // Both coin writes stay in the log, so the batch doesn't merge changes to one key.
  const std::vector<SettingWrite> expected{{"TotalCoin", SettingValue::integer(140)},
                                           {"TotalDiamond", SettingValue::integer(0)},
                                           {"TotalCoin", SettingValue::integer(142)},
                                           {"NoOfFrayer", SettingValue::integer(2)}};
  EXPECT_EQ(store().writeLog(), expected) << "the writes in the order given";
}

TEST_F(ShopState, TheReplayableLevelsAreTheSevenths) {
  // The range reaches past both ends because -7, 0 and 56 are multiples of seven that must not
  // count as replayable; a bare remainder check would accept them.
  for (int level = -7; level <= 56; ++level) {
    const bool replayable = level == 7 || level == 14 || level == 21 || level == 28 || level == 35 ||
                            level == 42 || level == 49;
    EXPECT_EQ(isReplayableLevel(level), replayable) << level;
  }
}

TEST_F(ShopState, MailIsTakenOnceAndWaitsWhileAShopPopupIsUp) {
  bool flag = false;
  EXPECT_FALSE(takeMail(flag));
  flag = true;
  EXPECT_TRUE(takeMail(flag));
  EXPECT_FALSE(flag) << "cleared before the reader acts";
  EXPECT_FALSE(takeMail(flag)) << "once";

  Node* screen = Node::create();
  // A child with another tag, to show that the popup check goes by the tag and not by the screen
  // having children.
  screen->addChild(Node::create(), 0, 998);
  flag = true;
  EXPECT_FALSE(isShopPopupUp(screen));
  EXPECT_TRUE(takeMailUnlessPopupUp(flag, screen)) << "another child is no shop popup";

  Node* popup = Node::create();
  screen->addChild(popup, kShopPopupZ, kShopPopupTag);
  flag = true;
  EXPECT_TRUE(isShopPopupUp(screen));
  // A refused take leaves the flag set, so the message is delayed and not lost; the reader gets it
  // on a later try, once the popup has been removed.
  EXPECT_FALSE(takeMailUnlessPopupUp(flag, screen));
  EXPECT_TRUE(flag) << "the flag waits under the popup";
  screen->removeChild(popup);
  EXPECT_TRUE(takeMailUnlessPopupUp(flag, screen));
  EXPECT_FALSE(flag);
}

}  // namespace
