// The campaign's ends: the no-more-job popup of a finished level, the all-levels-done popup
// (its way out and its reset, cancelled or confirmed), the reset's writes against the first-run
// defaults, and an app killed while it resets.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/FirstRunDefaults.h"
#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/CampaignReset.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"
#include "tests/support/TempDirectory.h"

using namespace platform;
using namespace shop_test;

namespace {

// ---- the reset's writes ----------------------------------------------------------------------

TEST(ShopCampaignReset, WritesTheFirstRunDefaultsLessTheInstallationsKeysThenTheShopsOwnKeysCleared) {
  const std::vector<SettingWrite> reset = donut_shop::campaignResetWrites();
  std::vector<SettingWrite> defaults;
  // The three keys left out here are the ones a reset must not write, so they keep their values
  // through it.
  for (const SettingWrite& write : firstRunDefaultWrites())
    if (write.key != "getPosterTurnIndex" && write.key != "isSound" && write.key != "isFirstTime")
      defaults.push_back(write);
  // An assertion and not an expectation, because the loops below index both lists by position.
  ASSERT_EQ(reset.size(), defaults.size() + 6);

  // The start as the reset writes it, then the rest in the first-run order.
  const std::vector<std::string> start = {"isHintDone",         "isCreamHintDone",         "WhichLevel",
                                          "isUpgradeFirstTime", "isUpgradeFyerIndication", "isUpgradePlateIndication"};
  // The first six are compared by name alone, as their order differs from the first-run list.
  // Their values are checked through the maps below.
  for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(reset[i].key, start[i]) << i;
  for (std::size_t i = start.size(); i < defaults.size(); ++i) EXPECT_EQ(reset[i], defaults[i]) << i;
  // The same keys and values.
  std::map<std::string, SettingValue> want, got;
  // Keyed by name, so order no longer matters. If a key were written twice the later value would
  // win, as it does when writes are applied in turn.
  for (const SettingWrite& write : defaults) want[write.key] = write.value;
  for (std::size_t i = 0; i < defaults.size(); ++i) got[reset[i].key] = reset[i].value;
  // The sizes are compared before the loop, because got[key] would add an empty entry for a key
  // that is absent. Equal sizes also rule out extra keys.
  EXPECT_EQ(got.size(), want.size());
  for (const auto& [key, value] : want) EXPECT_EQ(got[key], value) << key;
  const std::vector<SettingWrite> companions = {{"StoreTimeForLife", SettingValue::string("")},
                                                {"StoreTimeForVideoAd", SettingValue::string("")},
                                                {"StoreFullDate", SettingValue::integer(0)},
                                                {"WonStageLevel", SettingValue::integer(0)},
                                                {"WonStageNumber", SettingValue::integer(0)},
                                                {"WonStageCoins", SettingValue::integer(0)}};
  EXPECT_EQ(std::vector<SettingWrite>(reset.end() - 6, reset.end()), companions);
}

// A campaign played far: every key the reset writes, at another value.
std::vector<SettingWrite> aPlayedCampaign() {
  std::vector<SettingWrite> played;
  // Each write is taken by value, so it can be changed freely. The result keeps the reset's length
  // and order, and the test of the killed reset relies on that when it compares both lists by one
  // index.
  for (SettingWrite write : donut_shop::campaignResetWrites()) {
    // A bool is flipped and an int raised by 7, so 0 becomes 7 and 1 becomes 8. No such key can
    // read as both played and reset.
    if (write.value.type == SettingType::Bool) write.value = SettingValue::boolean(write.value.number == 0);
    else if (write.value.type == SettingType::Int) write.value = SettingValue::integer(write.value.number + 7);
    else write.value = SettingValue::string("1700000000");
    played.push_back(write);
  }
  return played;
}

// A stored value reads as the value written (a bool and an int by their number, a text by
// its text).
bool reads(const std::optional<SettingValue>& stored, const SettingValue& written) {
  // A key that is not in the store matches neither list, so it counts against both.
  if (!stored) return false;
  return written.type == SettingType::String ? stored->asString() == written.text : stored->asInt() == written.number;
}

// An exact match on four names. Keys of the video stamp, such as StoreTimeForVideoAd, do not match
// and so stay under the reset check.
bool isLifeStamp(const std::string& key) {
  return key == "StoreHourForLife" || key == "StoreMinForLife" || key == "StoreSecForLife" || key == "StoreTimeForLife";
}

// ---- the popups ------------------------------------------------------------------------------

class ShopCampaignEnd : public ShopFixture {
 protected:
  void startTheMap(StorePreparation store) {
    ShopRun run;
    run.store = std::move(store);
    startMap(run);
    // Gives the map time to open a popup by itself, as it does at the end of the campaign.
    h().wait(0.2);
  }
  void tapOn(const Node* node) { h().tap(test_support::middleOf(node)); }
  // Reads the store and not the global of the same name, so it shows whether a value was really
  // written.
  int stored(const std::string& key) { return h().settings().getInt(key); }
  // The store at the end of the campaign: level 40 won, the all-levels-done popup shown.
  static StorePreparation theCampaignOver() {
    return [](SettingsStore& s) {
      const std::vector<SettingWrite> played = aPlayedCampaign();
      // The played values go in first, and the writes below then replace some of them. The other
      // way round, the batch would overwrite the exact state that the tests need.
      s.writeBatch(played);
      s.setInt("WhichLevel", 41);
      for (int level = 1; level <= 40; ++level) s.setInt("LevelValue" + std::to_string(level), 4);
      // Level 41 is one past the last level, yet the store names it as the open one once level 40
      // is won.
      s.setInt("LevelValue41", 1);
      s.setBool("isAllLevelDone", true);
      s.setBool("isAllLevelShow", true);
      s.setInt("TotalLife", 5);  // full: the life clock writes nothing
      // Coins and diamonds are set away from the 0 and 50 that a reset leaves, so the change can
      // be seen.
      s.setInt("TotalCoin", 5000);
      s.setInt("TotalDiamond", 80);
      // This key and the next are read again after a confirmed reset, which has to leave both as
      // they are.
      s.setBool("isSound", false);
      s.setBool("V4VC_PlayVideo3", true);
    };
  }
};

TEST_F(ShopCampaignEnd, AFinishedLevelSendsThePlayerToTheHighestOpenLevel) {
  // Level 12 is the highest open one, at stage 2, and level 8 is finished with the value 4. A tap
  // on 8 therefore finds no job, and the button should lead to level 12, stage 2.
  startTheMap(progress(12, {{8, 4}, {12, 2}}));
  tapNode(map()->node(8));
  waitForBoard();
  ASSERT_NE(popup(), nullptr);
  ASSERT_EQ(popup()->builtCode(), kNoMoreJobPopup);
  EXPECT_EQ(popup()->closeButton()->getPosition(), Vec2(417, 499));
  EXPECT_EQ(popup()->findAJobButton()->getPosition(), Vec2(popup()->board()->getContentSize().width / 2, 71));
  (void)effects();
  tapOn(popup()->findAJobButton());
  EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"});
  // The swap to the start popup takes one frame, after which popup() returns a different object.
  h().frames(1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kStageStartPopup);
  EXPECT_EQ(LevelNumber, 12);
  EXPECT_EQ(SubLevelNumber, 2);
  // The request flag is already used up, so it cannot open a second start popup later.
  EXPECT_FALSE(isFindNewJob);
}

TEST_F(ShopCampaignEnd, TheNoMoreJobPopupsCloseLeavesTheMapAsItWas) {
  startTheMap(progress(12, {{8, 4}, {12, 2}}));
  tapNode(map()->node(8));
  waitForBoard();
  tapOn(popup()->closeButton());
  h().wait(0.5);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(AlertNo, 0);
  // Only the job button leads on to the open level. Closing must leave no request behind for the
  // map to act on.
  EXPECT_FALSE(isFindNewJob);
  EXPECT_EQ(stored("LevelValue8"), 4);
  EXPECT_EQ(stored("WhichLevel"), 12);
}

TEST_F(ShopCampaignEnd, TheAllLevelsDonePopupOpensOnEveryMapAndLeavesOnlyByItsButtons) {
  startTheMap(theCampaignOver());
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kAllLevelsDonePopup);
  EXPECT_EQ(popup()->closeButton()->getPosition(), kParkedCloseButton);
  waitForBoard();
  // Saved before the tap, since leaving must not change them.
  const int levelNumber = LevelNumber, scene = indexScene;
  tapOn(popup()->leaveButton());
  h().wait(0.3);
  EXPECT_EQ(h().sceneName(), "LevelSelect");
  EXPECT_EQ(LevelNumber, levelNumber) << "the shop's fade sets no global";
  EXPECT_EQ(indexScene, scene);
  // Back in the shop, at once again.
  SceneRunner::instance().replaceScene(DonutSelection::createScene());
  h().frames(1);
  // isAllLevelShow was already true in the store, so having been shown once does not keep the
  // popup from opening again.
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kAllLevelsDonePopup);
}

TEST_F(ShopCampaignEnd, ResetThenCancelWritesNothing) {
  startTheMap(theCampaignOver());
  waitForBoard();
  AllAlert* p = popup();
  // Opening the map may have written settings of its own. From here on the log holds only what the
  // reset dialog causes.
  h().settings().clearWriteLog();
  tapOn(p->resetButton());
  EXPECT_TRUE(p->confirmationDimmer()->isVisible());
  // The dialog is shown and hidden by its scale, 1 or 0, and the dimmer behind it by visibility,
  // so both have to be checked.
  EXPECT_EQ(p->resetConfirmation()->getScale(), 1);
  // Were this tap to get through, the screen would change and p would no longer be usable below.
  tapOn(p->leaveButton());
  h().wait(0.3);
  EXPECT_EQ(h().sceneName(), "DonutSelection") << "under the confirmation the popup's buttons wait";
  tapOn(p->cancelButton());
  EXPECT_FALSE(p->confirmationDimmer()->isVisible());
  EXPECT_EQ(p->resetConfirmation()->getScale(), 0);
  EXPECT_TRUE(p->isTouchOn());
  // Leaves time for a write that might come late, after the dialog has gone.
  h().wait(1);
  EXPECT_TRUE(h().settings().writeLog().empty());
  EXPECT_EQ(stored("WhichLevel"), 41);
}

TEST_F(ShopCampaignEnd, ResetConfirmedStartsTheShopOverAndKeepsWhatIsNotTheShops) {
  startTheMap(theCampaignOver());
  waitForBoard();
  tapOn(popup()->resetButton());
  h().wait(0.3);
  tapOn(popup()->confirmButton());
  // The globals are already reset at the tap, before the new map opens, so the map cannot start
  // from the old amounts.
  EXPECT_EQ(TotalCoin, 0);
  EXPECT_EQ(TotalDiamond, 50);
  EXPECT_EQ(TotalLife, 5);
  EXPECT_EQ(OpenLevelNumber, 1);
  h().wait(0.4);
  ASSERT_EQ(h().sceneName(), "DonutSelection");
  EXPECT_EQ(popup(), nullptr) << "no all-levels-done popup any more";
  expectAFreshInstall(map());
  // Every key reset, but the life stamp, which the new map takes anew (a fresh install's does).
  for (const SettingWrite& write : donut_shop::campaignResetWrites()) {
    // The remaining keys are compared with the reset's own list, so a key added to the reset is
    // covered here without further work.
    if (isLifeStamp(write.key)) continue;
    EXPECT_TRUE(reads(h().settings().valueOf(write.key), write.value)) << write.key;
  }
  // The new stamp depends on the clock, so the test asks only that the played value is gone.
  EXPECT_NE(h().settings().getString("StoreTimeForLife"), "1700000000");
  EXPECT_FALSE(h().settings().getBool("isSound")) << "the sound switch keeps its value";
  EXPECT_TRUE(h().settings().getBool("V4VC_PlayVideo3")) << "a cart item unlocked by video stays unlocked";
  // One of the three keys that the reset leaves out.
  EXPECT_TRUE(h().settings().getBool("isFirstTime"));
}

// ---- a reset killed ------------------------------------------------------------------------

TEST_F(ShopCampaignEnd, AResetKilledFindsEveryKeyResetOrNone) {
  // Both lists have the same order, so index i names the same key in each.
  const std::vector<SettingWrite> reset = donut_shop::campaignResetWrites(), played = aPlayedCampaign();
  // Three delays, so that the kill lands at different points of the writing.
  for (int micros : {2000, 7000, 23000}) {
    // A new directory for each kill, so that no store is carried over from the round before.
    test_support::TempDirectory dir;
    // A played campaign and its reset, written in turn over and over, until the kill.
    ASSERT_TRUE(playThenKillWhile(
        dir.path(),
        [&played](Harness& child) {
          child.start([] { return launchTheMap(true); });
          child.settings().writeBatch(played);  // from here on the keys read either way
        },
        [&played] {
          // Each half is meant to reach the store as a whole. A kill may fall inside either one,
          // and the store must then still hold the other complete state.
          settings().writeBatch(played);
          donut_shop::resetTheCampaign();
        },
        micros));
    HeadlessOptions options;
    options.dataDirectory = dir.path();
    // An empty scene is started instead of the map, because a map would take a new life stamp and
    // change keys before they are read.
    ASSERT_TRUE(newHarness(options).start(&createEmptyScene));  // the store as the kill left it
    int asReset = 0, asPlayed = 0;
    for (std::size_t i = 0; i < reset.size(); ++i) {
      const std::optional<SettingValue> value = h().settings().valueOf(reset[i].key);
      asReset += reads(value, reset[i].value);
      asPlayed += reads(value, played[i].value);
    }
    // One of the two counts has to cover every key. If three keys read as reset and the rest as
    // played, neither count is full and the check fails.
    EXPECT_TRUE(asReset == int(reset.size()) || asPlayed == int(reset.size()))
        << "killed at " << micros << " us: " << asReset << " keys reset, " << asPlayed << " as played";
  }
}

}  // namespace
