/*
 * Plays one stage of the shop in a run of its own and reports how it ended, or why it could not be
 * entered. The store and its mirrored globals are written first and the map scene is created after
 * them; from there on, simulated drags and taps lead to the stage, where the bot takes over.
 * Globals outlive a harness, so they are reset before each run.
 */
#include "tests/donut_shop/play/StageSweep.h"

#include <string>

#include "app/FirstRunDefaults.h"
#include "app/Globals.h"
#include "app/LaunchTables.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/driver/Harness.h"
#include "platform/store/SettingsStore.h"
#include "tests/donut_shop/play/PlayAreaProbe.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;

namespace play_bot {

namespace {

// The store of a sweep's stage over the first-run defaults, and the mirrors the launch loads.
void prepare(SettingsStore& s, SweepStage stage) {
  // The defaults go in first, so that the values below replace them and not the other way round.
  writeFirstRunDefaults(s);
  for (SettingKey key : {SettingKeys::JuiceMachineValue, SettingKeys::NoOfGlassUpgade, SettingKeys::DonutNo,
                         SettingKeys::BowlValue1, SettingKeys::BowlValue2, SettingKeys::BowlValue3,
                         SettingKeys::NoOfBowl, SettingKeys::SprinkleBoxValue})
    s.setInt(key, 3);
  s.setInt(SettingKeys::NoOfPlate, 4);
  s.setInt(SettingKeys::NoOfFrayer, 4);
  for (SettingKey key : {SettingKeys::isHintDone, SettingKeys::isCreamHintDone, SettingKeys::isDeleteHint,
                         SettingKeys::isUpgradeFirstTime})
    s.setBool(key, true);
  s.setInt(SettingKeys::TotalLife, 5);
  s.setInt(SettingKeys::WhichLevel, 40);
  s.setInt(SettingKeys::LevelValue(stage.level), stage.stage);
  // Read back only after the writes above, so that the globals agree with the store:
  // OpenLevelNumber becomes 40.
  TotalCoin = s.getInt(SettingKeys::TotalCoin);
  TotalDiamond = s.getInt(SettingKeys::TotalDiamond);
  TotalLife = s.getInt(SettingKeys::TotalLife);
  OpenLevelNumber = s.getInt(SettingKeys::WhichLevel);
  // What the launch fills, and what the cart selection screen's donut cart leaves.
  fillAnimationList();
  fillDonutShopTables();
  // The swept levels end at 40, so the later check of LevelNumber against the stage cannot pass on
  // this value; entering the stage has to change it.
  LevelNumber = 71;
  indexScene = 1;
}

Vec2 middle(const Node* node) { return PlayAreaProbe::look(node).centre(); }

const AllAlert* popupOn(const Node* screen) {
  return screen ? dynamic_cast<const AllAlert*>(screen->getChildByTag(donut_shop::kShopPopupTag)) : nullptr;
}

}  // namespace

std::vector<SweepStage> allSweepStages() {
  std::vector<SweepStage> stages;
  for (int level = 1; level <= 40; ++level)
    for (int stage = 1; stage <= 3; ++stage) stages.push_back({level, stage});
  return stages;
}

SweepOutcome sweepStage(SweepStage stage, const SweepOptions& options, StageTrace* trace) {
  SweepOutcome out{stage, {}, {}};
  resetGlobals();  // a fresh launch's globals
  HeadlessOptions run;
  run.visibleSize = options.visible;
  run.seed = options.seed;
  Harness h(run);
  // The store is filled inside the start callback, before the scene is created, so the map is
  // built from the prepared progress.
  if (!h.start([stage] {
        prepare(platform::settings(), stage);
        return DonutSelection::createScene();
      })) {
    out.entered = "no map";
    return out;
  }
  const auto* map = test_support::runningScreen<DonutSelection>();
  if (!map) {
    out.entered = "no map";
    return out;
  }
  // The level's node into view: each drag moves the map a step per move event.
  const float width = float(options.visible.width), height = float(options.visible.height);
  // At a width of 1024 each drag pulls about 410 to the left, until the node's centre is at 819 or
  // less. The position is read anew on each pass, and the limit of 40 drags ends the loop if the
  // node never gets there.
  for (int drags = 0; drags < 40 && middle(map->node(stage.level)).x > 0.8f * width; ++drags)
    h.drag({0.75f * width, 0.55f * height}, {0.35f * width, 0.55f * height}, 0.2, 20);
  h.wait(0.2);
  h.tap(middle(map->node(stage.level)));
  h.wait(0.7);
  const AllAlert* start = popupOn(map);
  if (!start || start->builtCode() != kStageStartPopup) {
    out.entered = "no start popup";
    return out;
  }
  // The popup has two play buttons, and the tap goes to the second when the first is hidden.
  h.tap(middle(start->playButton()->isVisible() ? start->playButton() : start->laterPlayButton()));
  h.wait(0.3);
  if (h.sceneName() != "PlayArea" || LevelNumber != stage.level || SubLevelNumber != stage.stage) {
    out.entered = "not in the stage's play area";
    return out;
  }
  StageBot bot(h, trace);
  out.result = bot.play(options.limitSeconds, options.afterEachFrame);
  return out;
}

}  // namespace play_bot
