#include "app/FirstRunDefaults.h"

namespace {
using namespace SettingKeys;

constexpr FirstRunDefault set(SettingKey key, int value) {
  return {key.name, key.type, value};
}
// A family for N = first..last, ascending.
constexpr FirstRunDefault set(SettingKeyFamily family, int first, int last, int value) {
  return {family.format, family.type, value, first, last, true, false};
}
// A family that goes together with its neighbours marked the same: for each N, all of them.
constexpr FirstRunDefault setEachN(SettingKeyFamily family, int first, int last, int value) {
  return {family.format, family.type, value, first, last, true, true};
}

constexpr FirstRunDefault kDefaults[] = {
    // 1. the installation
    set(getPosterTurnIndex, 1),
    set(isSound, true),
    set(isFirstTime, true),
    // 2. tutorials and pointers
    set(isUpgradeFirstTime, false),
    set(isUpgradeFyerIndication, false),
    set(isUpgradePlateIndication, false),
    set(isHintDone, false),
    set(isCreamHintDone, false),
    // 3. shop level, kitchen and wallet
    set(WhichLevel, 1),
    set(CharacterStayTime, 1),
    set(NoOfPlate, 1),
    set(NoOfFrayer, 1),
    set(JuiceMachineValue, 1),
    set(DonutNo, 1),
    set(NoOfGlassUpgade, 1),
    set(NoOfBowl, 0),
    set(SprinkleBoxValue, 0),
    set(BowlValue1, 1),
    set(BowlValue2, 1),
    set(BowlValue3, 1),
    set(TotalDiamond, 50),
    set(TotalCoin, 0),
    set(TotalLife, 5),
    // 4. the end of the shop
    set(isAllLevelDone, false),
    set(isAllLevelShow, false),
    // 5. shop levels: the first open, the rest locked
    set(LevelValue, 1, 1, 1),
    set(LevelValue, 2, 50, 0),
    // 6. tasks: for N = 1 to 16, these five in this order
    setEachN(TaskCount, 1, 16, 0),
    setEachN(ClamCount, 1, 16, 0),
    setEachN(isTaskDone, 1, 16, 0),
    setEachN(DiamondClam, 1, 16, false),
    setEachN(Alert_Open, 1, 16, false),
    // 7. kitchen item unlock animations
    set(UnlockItem, 1, 5, 0),
    // 8. clocks
    set(StoreHourForVideoAd, 0),
    set(StoreMinForVideoAd, 0),
    set(StoreSecForVideoAd, 0),
    set(StoreHourForSpin, 0),
    set(StoreMinForSpin, 0),
    set(StoreSecForForSpin, 0),
    set(StoreHourForLife, 0),
    set(StoreMinForLife, 0),
    set(StoreSecForLife, 0),
    // 9. videos, spin and hints
    set(DisplayAdTime, false),
    set(IsSpinFirstTime, false),
    set(StoreDate, 0),
    set(ShowVideoForDiamond, false),
    set(ShowVideoForLife, false),
    set(AddShowCount, 0),
    set(V4VC_VideoAdd, false),
    set(isStoreTime, false),
    set(isDeleteHint, false),
};

platform::SettingWrite toWrite(const FirstRunDefault& line, std::string key) {
  platform::SettingValue value = line.type == platform::SettingType::Bool
                                     ? platform::SettingValue::boolean(line.value != 0)
                                     : platform::SettingValue::integer(line.value);
  return {std::move(key), std::move(value)};
}
}  // namespace

std::span<const FirstRunDefault> firstRunDefaultsTable() { return kDefaults; }

std::vector<platform::SettingWrite> firstRunDefaultWrites() {
  std::vector<platform::SettingWrite> writes;
  const std::span<const FirstRunDefault> table = kDefaults;
  for (std::size_t i = 0; i < table.size();) {
    const FirstRunDefault& line = table[i];
    if (!line.family) {
      writes.push_back(toWrite(line, std::string(line.key)));
      ++i;
      continue;
    }
    // The run of lines that go together (one line unless marked eachN).
    std::size_t end = i + 1;
    if (line.eachN)
      while (end < table.size() && table[end].eachN && table[end].firstN == line.firstN &&
             table[end].lastN == line.lastN)
        ++end;
    for (int n = line.firstN; n <= line.lastN; ++n)
      for (std::size_t j = i; j < end; ++j)
        writes.push_back(toWrite(table[j], SettingKeyFamily{table[j].key, table[j].type, n, n}(n)));
    i = end;
  }
  return writes;
}

bool writeFirstRunDefaults(platform::SettingsStore& store) {
  const std::vector<platform::SettingWrite> writes = firstRunDefaultWrites();
  return store.writeBatch(writes);
}
