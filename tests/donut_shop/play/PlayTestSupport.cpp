#include "tests/donut_shop/play/PlayTestSupport.h"

#include <ostream>

#include "app/Globals.h"
#include "app/LaunchTables.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;

namespace play_test {

std::ostream& operator<<(std::ostream& out, StageId id) { return out << id.level << "-" << id.stage; }

void PlayFixture::startStage(const PlayRun& run) {
  shop_test::ShopRun shop;
  shop.visible = run.visible;
  shop.seed = run.seed;
  shop.store = [run](SettingsStore& s) {
    s.setBool(SettingKeys::isHintDone, run.hintDone);
    s.setBool(SettingKeys::isCreamHintDone, run.creamHintDone);
    if (run.store) run.store(s);
  };
  shop.globals = [run] {
    // What the launch fills, then the stage the map chose.
    fillAnimationList();
    fillDonutShopTables();
    LevelNumber = run.stage.level;
    SubLevelNumber = run.stage.stage;
    if (run.globals) run.globals();
  };
  startWith(shop, &PlayArea::createScene);
  ASSERT_NE(area(), nullptr);
}

PlayArea* PlayFixture::area() const { return test_support::runningScreen<PlayArea>(); }

void PlayFixture::letTheStartNotesClose() {
  h().wait(3.2);
  // Until the start notes close themselves, do what their close does: isLevelStart, and the
  // popup gone without the close path.
  if (AllAlert* notes = popup(); notes && notes->builtCode() == kStartNotesPopup) {
    isLevelStart = true;
    notes->removeFromParent();
  }
  h().frames(1);
}

shop_test::StorePreparation kitchenAt(int level) {
  return [level](SettingsStore& s) {
    for (SettingKey key : {SettingKeys::NoOfPlate, SettingKeys::NoOfFrayer, SettingKeys::JuiceMachineValue,
                           SettingKeys::NoOfGlassUpgade, SettingKeys::DonutNo, SettingKeys::BowlValue1,
                           SettingKeys::BowlValue2, SettingKeys::BowlValue3, SettingKeys::NoOfBowl,
                           SettingKeys::SprinkleBoxValue})
      s.setInt(key, level);
  };
}

shop_test::StorePreparation highestKitchen() {
  return shop_test::all({kitchenAt(3), shop_test::setInt(std::string(SettingKeys::NoOfPlate.name), 4),
                         shop_test::setInt(std::string(SettingKeys::NoOfFrayer.name), 4)});
}

}  // namespace play_test
