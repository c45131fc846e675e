// The popups at the start of a stage, played: the stage start popup opened by the map (its
// stars, target row and note bubbles, Upgrade and Play, the upgrade pointer of level 7) and
// the start notes opened as the play area opens them (their row growing in, their close at
// 3.2 s, the dustbin note of level 6 the first time).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/DonutShopScenes.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

using namespace platform;
using namespace shop_test;

namespace {

struct Icon {
  const char* picture;
  Vec2 at;
  const char* name;  // a condition's node name
};

class StageStart : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    // The scenes the popup fades to, until they are in the build.
    registerStandIn("PlayArea");
    registerStandIn("UpgradeScreen");
  }
  // The map, with the start popup of the stage open on it as the map opens it for a node.
  AllAlert* openStartPopup(int level, int stage, StorePreparation store = {}) {
    ShopRun run;
    run.store = store;
    startMap(run);
    // Set after the map is up and before the popup opens, because the popup lays itself out for
    // the stage these two name at that moment.
    LevelNumber = level;
    SubLevelNumber = stage;
    AllAlert* p = open(kStageStartPopup);
    waitForBoard();
    return p;
  }
  // The start notes of the stage on a stand-in for the play area, as it opens them.
  AllAlert* openStartNotes(int level, int stage, StorePreparation store = {}) {
    ShopRun run;
    run.store = store;
    run.globals = [level, stage] {
      LevelNumber = level;
      SubLevelNumber = stage;
      // Lowered beforehand, so that finding it true later proves the notes raised it.
      isLevelStart = false;
    };
    startOpener("PlayArea", run);
    // Returns without waiting for the board, since the tests count the notes' timeline from the
    // moment of opening.
    return open(kStartNotesPopup);
  }
  void tapOn(const Node* node) { h().tap(test_support::middleOf(node)); }
};

// Compares the target and the conditions by picture and place, and the conditions by node name
// too. A fatal check in here ends just this helper; the calling test goes on.
void expectIcons(const AllAlert* p, const Icon& target, const std::vector<Icon>& conditions, const std::string& what) {
  ASSERT_NE(p->targetIcon(), nullptr) << what;
  EXPECT_EQ(p->targetIcon()->getPictureName(), target.picture) << what;
  EXPECT_EQ(p->targetIcon()->getPosition(), target.at) << what;
  // The positions are relative to the parent, so they mean what the tables say only while the icon
  // hangs on the board.
  EXPECT_EQ(p->targetIcon()->getParent(), p->board()) << what;
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    Sprite* icon = p->conditionIcon(int(k) + 1);
    ASSERT_NE(icon, nullptr) << what << ", condition " << k + 1;
    EXPECT_EQ(icon->getPictureName(), conditions[k].picture) << what << ", condition " << k + 1;
    EXPECT_EQ(icon->getPosition(), conditions[k].at) << what << ", condition " << k + 1;
    EXPECT_EQ(icon->getName(), conditions[k].name) << what << ", condition " << k + 1;
  }
  // Null one past the last condition shows that the popup made no icon too many.
  EXPECT_EQ(p->conditionIcon(int(conditions.size()) + 1), nullptr) << what;
}

// ---- the start popup -------------------------------------------------------------------------

TEST_F(StageStart, NodeOneOpensTheStartPopupOfTheFirstStage) {
  startMap();
  // Goes through the map's own node instead of opening the popup by its code, so the step from
  // node to stage is covered too.
  tapNode(map()->node(1));
  ASSERT_NE(popup(), nullptr);
  AllAlert* p = popup();
  EXPECT_EQ(p->builtCode(), kStageStartPopup);
  expectIcons(p, {"alert_start_icon2.png", {198, 214}, ""}, {}, "1-1");
  EXPECT_EQ(p->countLabel()->getString(), "40");
  EXPECT_EQ(p->countLabel()->getPosition(), Vec2(281, 214));
  EXPECT_EQ(p->countLabel()->getParent(), p->board());
  // A star stands for a stage already done in the level, so the first stage shows none.
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(p->star(k)->isVisible()) << k;
  EXPECT_TRUE(p->playButton()->isVisible());
  EXPECT_EQ(p->playButton()->getPictureName(), "alert_start_button3.png");
  EXPECT_FALSE(p->laterPlayButton()->isVisible());
  EXPECT_EQ(p->upgradeButton()->getPictureName(), "alert_start_button1.png");
  EXPECT_EQ(p->upgradeButton()->getPosition(), Vec2(126, 90));
  EXPECT_EQ(p->closeButton()->getPosition(), Vec2(421, 497));
}

TEST_F(StageStart, TheStartPopupLaysOutTheStageByItsConditions) {
  struct Case {
    const char* what;
    int level, stage;
    StorePreparation store;
    Icon target;
    const char* count;
    Vec2 countAt;
    std::vector<Icon> conditions;
    int stars;
    const char* play;         // the Play button that shows
    const char* upgrade;      // the Upgrade button's picture
    const char* levelTitle;   // a finished level's replay names the level alone
  };
  // Stars are the stage number less one: 2-3 shows two, 10-2 shows one and the replay of 14-1
  // none. Stage 1 has its own Play picture, and the Upgrade picture changes once progress is past
  // level 6. The count moves from x 281 to 210 to 172 as conditions are added. The row for 7-3
  // marks the first upgrade as made, or the pointer of level 7 would raise the curtain that is
  // expected hidden below.
  const Case cases[] = {
      {"no condition", 2, 3, progress(2, {{1, 4}, {2, 3}}), {"alert_start_icon2.png", {198, 214}, ""}, "60",
       {281, 214}, {}, 2, "alert_start_button2.png", "alert_start_button1.png", "LEVEL 2 - "},
      {"one rule", 6, 2, progress(6, {{6, 2}}), {"alert_start_icon3.png", {125, 212}, ""}, "8", {210, 212},
       {{"alert_start_icon7.png", {334, 212}, "Angry"}}, 1, "alert_start_button2.png", "alert_start_button1.png",
       "LEVEL 6 - "},
      {"two conditions", 10, 2, progress(10, {{10, 2}}), {"alert_start_icon2.png", {88, 212}, ""}, "145",
       {172, 212}, {{"alert_start_icon1.png", {293, 212}, "Timer"}, {"alert_start_icon6.png", {368, 212}, "Burn"}}, 1,
       "alert_start_button2.png", "alert_start_button4.png", "LEVEL 10 - "},
      {"a timed stage", 7, 3, all({progress(8, {{7, 3}}), setBool("isUpgradeFirstTime", true)}), {"alert_start_icon2.png", {125, 212}, ""}, "130", {210, 212},
       {{"alert_start_icon1.png", {334, 212}, "Timer"}}, 2, "alert_start_button2.png", "alert_start_button4.png",
       "LEVEL 7 - "},
      {"likes, a dustbin", 12, 3, progress(12, {{12, 3}}), {"alert_start_icon4.png", {125, 212}, ""}, "8",
       {210, 212}, {{"alert_start_icon5.png", {334, 212}, "Dustbin"}}, 2, "alert_start_button2.png",
       "alert_start_button4.png", "LEVEL 12 - "},
      {"a replay of a finished level", 14, 1, progress(20, {{14, 6}}), {"alert_start_icon2.png", {125, 212}, ""},
       "250", {210, 212}, {{"alert_start_icon5.png", {334, 212}, "Dustbin"}}, 0, "alert_start_button3.png",
       "alert_start_button4.png", "LEVEL 14"},
  };
  for (const Case& c : cases) {
    AllAlert* p = openStartPopup(c.level, c.stage, c.store);
    expectIcons(p, c.target, c.conditions, c.what);
    EXPECT_EQ(p->countLabel()->getString(), c.count) << c.what;
    EXPECT_EQ(p->countLabel()->getPosition(), c.countAt) << c.what;
    EXPECT_EQ(p->countLabel()->getFontSize(), 40) << c.what;
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(p->star(k)->isVisible(), k <= c.stars) << c.what << ", star " << k;
      EXPECT_EQ(p->star(k)->getPictureName(), "alert_start_star" + std::to_string(k) + ".png");
    }
    EXPECT_EQ(p->star(2)->getPosition(), Vec2(231, 402));
    // Two Play buttons stand in the same place and one of them shows; the next line makes sure
    // that it is exactly one.
    Sprite* play = p->playButton()->isVisible() ? p->playButton() : p->laterPlayButton();
    EXPECT_NE(p->playButton()->isVisible(), p->laterPlayButton()->isVisible()) << c.what << ": one Play button";
    EXPECT_EQ(play->getPictureName(), c.play) << c.what;
    EXPECT_EQ(play->getPosition(), Vec2(339, 90)) << c.what;
    EXPECT_EQ(p->upgradeButton()->getPictureName(), c.upgrade) << c.what;
    EXPECT_EQ(p->levelTitle()->getString(), c.levelTitle) << c.what;
    EXPECT_FALSE(p->upgradeCurtain()->isVisible()) << c.what;
  }
}

TEST_F(StageStart, EachIconsNoteBubbleShowsItsTextForTwoSeconds) {
  // A stage with two conditions has three bubbles, so the test can tell whether a tap opens just
  // the one it is aimed at.
  AllAlert* p = openStartPopup(10, 2, progress(10, {{10, 2}}));
  Sprite* burn = p->conditionIcon(2);
  Sprite* bubble = AllAlert::noteBubbleOf(burn);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->getPictureName(), "alert_start_note_board.png");
  EXPECT_EQ(bubble->getPosition(), Vec2(36, 104));
  auto* text = dynamic_cast<Label*>(bubble->getChildren().front());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Don't burn out food.");
  EXPECT_EQ(text->getFontSize(), 20);
  EXPECT_EQ(text->getPosition(), Vec2(104, 70));
  EXPECT_EQ(bubble->getScale(), 0);

  // The bubble is fully open by 0.25 s, still open at about 2.05 s and closed at about 2.25 s. Had
  // the second tap restarted the two seconds, the bubble would still be showing at the last check.
  tapOn(burn);
  h().wait(0.25);
  EXPECT_EQ(bubble->getScale(), 1);
  tapOn(burn);  // a bubble that shows runs on
  h().wait(1.8);
  EXPECT_EQ(bubble->getScale(), 1) << "shown for 2 s";
  h().wait(0.2);
  EXPECT_EQ(bubble->getScale(), 0);
  EXPECT_EQ(AllAlert::noteBubbleOf(p->conditionIcon(1))->getScale(), 0) << "only the tapped icon's note";
  EXPECT_EQ(AllAlert::noteBubbleOf(p->targetIcon())->getScale(), 0);

  // Reads the text out of a bubble without opening it, as the label exists while the bubble is at
  // scale 0.
  auto noteOf = [](const Node* icon) {
    return dynamic_cast<Label*>(AllAlert::noteBubbleOf(icon)->getChildren().front())->getString();
  };
  EXPECT_EQ(noteOf(p->targetIcon()), "Earn 145 coins to complete this level.");
  EXPECT_EQ(noteOf(p->conditionIcon(1)), "Maximun Time of this level.");
}

TEST_F(StageStart, TheTargetNoteAnswersOnTheFirstLevelsToo) {
  AllAlert* p = openStartPopup(1, 1);
  tapOn(p->targetIcon());
  h().wait(0.25);
  EXPECT_EQ(AllAlert::noteBubbleOf(p->targetIcon())->getScale(), 1);
  // The tap must stay with the icon and not close the popup or start the stage.
  EXPECT_EQ(popup(), p) << "a note is no way out";
}

TEST_F(StageStart, PlayFadesToANewPlayAreaAndSpendsNoLife) {
  struct Case {
    int level, stage;
    StorePreparation store;
  };
  // 1-1 shows the first Play button and 3-2 the later one, so both are tapped in turn.
  const Case cases[] = {{1, 1, {}}, {3, 2, progress(3, {{3, 2}})}};
  for (const Case& c : cases) {
    AllAlert* p = openStartPopup(c.level, c.stage, c.store);
    // Clears earlier records, so that the single creation counted below is the one Play caused.
    standInCreations().clear();
    (void)effects();
    tapOn(p->playButton()->isVisible() ? p->playButton() : p->laterPlayButton());
    EXPECT_EQ(h().sceneName(), "PlayArea") << c.level;
    EXPECT_TRUE(SceneRunner::instance().isFading()) << c.level;
    h().wait(0.25);
    EXPECT_FALSE(SceneRunner::instance().isFading()) << c.level << ": the shop's 0.25 s fade";
    ASSERT_EQ(standInCreations().size(), 1u);
    // Taken when the scene was made: the stage globals must be right before the fade starts,
    // because the play area is built from them.
    EXPECT_EQ(standInCreations()[0].levelNumber, c.level) << "the play area is made for the popup's stage";
    EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"});
    // Starting a stage costs nothing; the five lives of the run are untouched in the store and in
    // the global.
    EXPECT_EQ(h().settings().getInt("TotalLife"), 5);
    EXPECT_EQ(TotalLife, 5);
    EXPECT_EQ(AlertNo, kStageStartPopup) << "the popup went with its scene";
  }
}

TEST_F(StageStart, UpgradeFadesToTheUpgradeScreenOrWithoutOneGivesThePopupItsTapsBack) {
  AllAlert* p = openStartPopup(8, 1, progress(8, {{8, 1}}));
  // With the name unregistered the tap has nowhere to go. The popup turns its touches off for a
  // fade, so it has to turn them on again here or it would stay dead on the screen.
  unregisterScene("UpgradeScreen");
  tapOn(p->upgradeButton());
  EXPECT_EQ(h().sceneName(), "DonutSelection");
  EXPECT_TRUE(p->isTouchOn()) << "nothing to fade to: the popup answers again";
  h().wait(0.3);

  // The same popup is tapped a second time, which proves that it really answers and does not
  // merely report that its touches are on.
  registerStandIn("UpgradeScreen");
  tapOn(p->upgradeButton());
  EXPECT_EQ(h().sceneName(), "UpgradeScreen");
}

// ---- the upgrade pointer of level 7 ----------------------------------------------------------

TEST_F(StageStart, LevelSevenPointsAtUpgradeUntilTheFirstUpgrade) {
  struct Case {
    const char* what;
    int level;
    int whichLevel;
    bool upgraded;  // "isUpgradeFirstTime"
    bool pointer;
    int coins = 700;  // enough for the fryer and the plate: the first upgrade can be made
  };
  // The pointer needs all three: level 7 as the popup's level, no upgrade made yet, and coins
  // enough for a first upgrade. Each of the rows without it breaks one of these, while the replay
  // rows show that progress beyond level 7 makes no difference.
  const Case cases[] = {
      {"level 7 before any upgrade", 7, 7, false, true},
      {"level 7 after the first upgrade", 7, 7, true, false},
      {"a replay of level 7 before any upgrade", 7, 12, false, true},
      {"a replay of level 7 after it", 7, 12, true, false},
      {"level 8 before any upgrade", 8, 8, false, false},
      {"level 7 with too few coins for either first upgrade", 7, 7, false, false, 299},
  };
  for (const Case& c : cases) {
    ShopRun run;
    run.store = all({progress(c.whichLevel, {{c.level, 1}}), setBool("isUpgradeFirstTime", c.upgraded),
                     setInt("TotalCoin", c.coins)});
    startMap(run);
    LevelNumber = c.level;
    SubLevelNumber = 1;
    // Opened without waiting for the board, because the checks below count from this moment.
    AllAlert* p = open(kStageStartPopup);
    EXPECT_EQ(p->upgradeCurtain()->isVisible(), c.pointer) << c.what << ": up at once";
    // 0.45 s and then 0.55 s lie on either side of the half second at which the note appears.
    h().wait(0.45);
    EXPECT_FALSE(p->upgradeNote()->isVisible()) << c.what;
    if (c.pointer) {
      // The curtain is visible from the start but fully transparent, so it can hold back taps
      // before it is seen.
      EXPECT_EQ(p->upgradeCurtain()->getOpacity(), 0) << c.what;
    }
    h().wait(0.1);
    EXPECT_EQ(p->upgradeNote()->isVisible(), c.pointer) << c.what << ": after 0.5 s";
    if (c.pointer) {
      EXPECT_EQ(p->upgradeCurtain()->getOpacity(), 255) << c.what;
    }
    h().wait(0.2);

    // Both ways past the pointer are tried. Without the pointer the first tap already leaves for
    // the play area, and the tap on the close button must not change that.
    tapOn(p->playButton());
    tapOn(p->closeButton());
    h().wait(0.5);
    if (c.pointer) {
      EXPECT_EQ(h().sceneName(), "DonutSelection") << c.what << ": Play waits";
      ASSERT_EQ(popup(), p) << c.what << ": and so does the close button";
      EXPECT_FALSE(p->isClosing()) << c.what;
      // The pointer must leave this one button working, or the player would be stuck.
      tapOn(p->upgradeButton());
      EXPECT_EQ(h().sceneName(), "UpgradeScreen") << c.what << ": Upgrade is the way on";
    } else {
      EXPECT_EQ(h().sceneName(), "PlayArea") << c.what;
    }
  }
}

// ---- the start notes -------------------------------------------------------------------------

TEST_F(StageStart, TheStartNotesGrowTheirRowInAndStartThePlayAfterThreeSeconds) {
  struct Case {
    const char* what;
    int level, stage;
    Icon target;
    const char* count;
    Vec2 countAt;
    std::vector<Icon> conditions;
  };
  const Case cases[] = {
      {"1-1", 1, 1, {"start_icon2.png", {462, 100}, ""}, "40", {519, 100}, {}},
      {"8-2", 8, 2, {"start_icon3.png", {379, 100}, ""}, "14", {442, 100}, {{"start_icon7.png", {647, 100}, "Angry"}}},
      {"10-2", 10, 2, {"start_icon2.png", {379, 100}, ""}, "145", {442, 100},
       {{"start_icon1.png", {647, 100}, "Timer"}, {"start_icon6.png", {747, 100}, "Burn"}}},
  };
  for (const Case& c : cases) {
    AllAlert* p = openStartNotes(c.level, c.stage);
    EXPECT_EQ(p->getLocalZOrder(), 105);
    EXPECT_EQ(p->getTag(), 999);
    expectIcons(p, c.target, c.conditions, c.what);
    EXPECT_EQ(p->countLabel()->getString(), c.count) << c.what;
    EXPECT_EQ(p->countLabel()->getPosition(), c.countAt) << c.what;
    // Anchored at its left edge, the count keeps its distance from the icon whether it has two
    // digits or three.
    EXPECT_EQ(p->countLabel()->getAnchorPoint(), Vec2(0, 0.5f)) << c.what;

    // Each part grows from 0 in 0.2 s: the target at 0.3 s, the count at 0.4 s, the
    // conditions at 0.5 s and 0.6 s.
    std::vector<const Node*> parts{p->targetIcon(), p->countLabel()};
    // The order of this list is the order of appearance, and the start times below are worked out
    // from it.
    for (std::size_t k = 1; k <= c.conditions.size(); ++k) parts.push_back(p->conditionIcon(int(k)));
    double now = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // Part 2, the first condition, starts at 0.3 + 0.2 = 0.5 s, so it is looked at at 0.45 s and
      // 0.55 s.
      const double startsAt = 0.3 + 0.1 * double(i);
      // Waits up to 0.05 s before the part's start. From the second part on this comes to zero,
      // since the previous pass ended at just that moment.
      h().wait(startsAt - 0.05 - now);
      EXPECT_EQ(parts[i]->getScale(), 0) << c.what << ", part " << i << " before " << startsAt;
      h().wait(0.1);
      now = startsAt + 0.05;
      EXPECT_GT(parts[i]->getScale(), 0) << c.what << ", part " << i << " after " << startsAt;
    }
    // The last possible part starts at 0.6 s and is full size at 0.8 s. Waiting for 0.85 s brings
    // rows with fewer parts to the same time, so the waits below fit them all.
    h().wait(0.85 - now);
    for (const Node* part : parts) EXPECT_EQ(part->getScale(), 1) << c.what;

    // 3.15 s and 3.25 s enclose the close at 3.2 s.
    h().wait(2.3);  // 3.15 s
    EXPECT_FALSE(isLevelStart) << c.what;
    ASSERT_EQ(popup(), p) << c.what;
    h().wait(0.1);  // 3.25 s
    EXPECT_TRUE(isLevelStart) << c.what << ": the play area starts";
    EXPECT_EQ(popup(), nullptr) << c.what;
    EXPECT_EQ(AlertNo, kStartNotesPopup) << c.what << ": no close path";
  }
}

TEST_F(StageStart, TheStartNotesOfLevelSixShowTheDustbinNoteOnceACampaign) {
  struct Case {
    const char* what;
    int level;
    bool noteSeen;  // "isDeleteHint"
    bool dustbin;
  };
  // The note needs level 6 and an unseen hint; the second and third rows each lack one of the two.
  const Case cases[] = {
      {"level 6, the first time", 6, false, true},
      {"level 6, the next time", 6, true, false},
      {"level 7, the first time", 7, false, false},
  };
  for (const Case& c : cases) {
    AllAlert* p = openStartNotes(c.level, 1, setBool("isDeleteHint", c.noteSeen));
    Sprite* note = p->dustbinNote();
    EXPECT_EQ(note->getPictureName(), "alert_notes_dustbin.png") << c.what;
    EXPECT_EQ(note->getParent(), p) << c.what;
    EXPECT_EQ(note->getPosition(), Vec2(512, 384)) << c.what;
    EXPECT_EQ(note->getScale(), 0) << c.what;
    // Read as the raw stored value and not through getBool, because the type written is part of
    // what is checked.
    const std::optional<SettingValue> written = h().settings().valueOf("isDeleteHint");
    ASSERT_TRUE(written.has_value()) << c.what;
    if (c.dustbin) {
      // The row starts from a stored bool false, so an integer 1 can only come from the popup. It
      // is there right after opening, before the note has been shown.
      EXPECT_EQ(*written, SettingValue::integer(1)) << c.what << ": written as the int 1";
    } else {
      EXPECT_EQ(written->asBool(), c.noteSeen) << c.what << ": left alone";
    }

    h().wait(3.15);
    EXPECT_FALSE(isLevelStart) << c.what;
    EXPECT_EQ(p->board()->getScale(), 1) << c.what;
    h().wait(0.1);  // 3.25 s
    // Without the dustbin note the stage starts at 3.2 s as usual, and the popup is gone for the
    // checks that follow.
    if (!c.dustbin) {
      EXPECT_TRUE(isLevelStart) << c.what;
      EXPECT_EQ(popup(), nullptr) << c.what;
      continue;
    }
    // At 3.25 s the other rows have started; here the note comes in between and holds the start
    // back.
    EXPECT_FALSE(isLevelStart) << c.what;
    h().wait(0.3);  // 3.55 s: the board is gone, the note in
    EXPECT_EQ(p->board()->getScale(), 0) << c.what;
    EXPECT_EQ(note->getScale(), 1) << c.what;
    // From here the note alone is on view: full at 3.55 s, shrinking at 6.55 s and gone at 6.75 s,
    // with the start held until 6.8 s.
    h().wait(3);  // 6.55 s: the note has gone again after its 3 s
    EXPECT_LT(note->getScale(), 1) << c.what;
    h().wait(0.2);  // 6.75 s
    EXPECT_EQ(note->getScale(), 0) << c.what;
    EXPECT_FALSE(isLevelStart) << c.what;
    ASSERT_EQ(popup(), p) << c.what;
    h().wait(0.1);  // 6.85 s
    EXPECT_TRUE(isLevelStart) << c.what << ": play starts 6.8 s after the popup opened";
    EXPECT_EQ(popup(), nullptr) << c.what;
    EXPECT_EQ(AlertNo, kStartNotesPopup) << c.what;
  }
}

TEST_F(StageStart, FromTheMapPlayLeadsToThePlayAreaWhoseStartNotesStartTheStage) {
  registerDonutShopScenes();  // the real play area
  startMap();
  tapNode(map()->node(1));
  waitForBoard();
  tapOn(popup()->playButton());
  EXPECT_EQ(h().sceneName(), "PlayArea");
  AllAlert* notes = popup();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->builtCode(), kStartNotesPopup);
  EXPECT_EQ(notes->countLabel()->getString(), "40");
  // isOneTime is the sign that the stage is running; it has to stay down while the notes are up.
  EXPECT_FALSE(isOneTime);
  // 3.1 s and 3.3 s enclose the moment at which the notes close.
  h().wait(3.1);
  EXPECT_FALSE(isOneTime) << "nothing starts under the notes";
  h().wait(0.2);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(isLevelStart) << "taken by the play area";
  EXPECT_TRUE(isOneTime) << "the stage has started";
}

TEST_F(StageStart, TheStartNotesTakeNoTap) {
  AllAlert* p = openStartNotes(10, 2);
  h().wait(1);
  // Rules out that the taps below go unanswered merely because the popup's touches are off.
  ASSERT_TRUE(p->isTouchOn());
  (void)effects();
  // The casts bring the icons and the board to one pointer type, which the braced list needs for
  // its element type to be deduced.
  for (const Node* part : {static_cast<const Node*>(p->targetIcon()), static_cast<const Node*>(p->conditionIcon(2)),
                           static_cast<const Node*>(p->board())})
    tapOn(part);
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(p->getNumberOfRunningActions(), 1u) << "only the close sequence runs";
  EXPECT_EQ(AllAlert::noteBubbleOf(p->conditionIcon(2)), nullptr) << "the start notes have no bubbles";
  // Brings the time to about 3.3 s: the taps neither stopped nor delayed the start.
  h().wait(2.3);
  EXPECT_TRUE(isLevelStart);
}

}  // namespace
