/*
 * Checks the settings a new player starts with, first as a plain list and then in a store. The
 * list tests look at the number of writes, their types, values and order, and at keys that must
 * stay out. The store tests write the list to a file in a temporary directory, compare the store's
 * log with it, reopen the file, and read keys through a type other than the one they were written
 * with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/FirstRunDefaults.h"
#include "app/SettingsKeys.h"
#include "tests/support/TempDirectory.h"

namespace {

using test_support::TempDirectory;

using platform::SettingType;
using platform::SettingValue;
using platform::SettingWrite;

// Gives the index of the first write of the key, or writes.size() when there is none, so check the
// result before using it as an index.
std::size_t positionOf(const std::vector<SettingWrite>& writes, const std::string& key) {
  return std::size_t(std::find_if(writes.begin(), writes.end(),
                                  [&](const SettingWrite& w) { return w.key == key; }) -
                     writes.begin());
}

TEST(FirstRunDefaults, SpellOut178WritesWithoutARepeatedKey) {
  const auto writes = firstRunDefaultWrites();
  EXPECT_EQ(writes.size(), 178u);
  std::set<std::string> keys;
  for (const SettingWrite& w : writes) EXPECT_TRUE(keys.insert(w.key).second) << w.key;
}

TEST(FirstRunDefaults, EveryWriteIsAKnownKeyWithItsOwnType) {
  for (const SettingWrite& w : firstRunDefaultWrites()) {
    const SettingType* type = settingTypeOf(w.key);
    // An unknown key yields null, so the test has to stop here before the type is dereferenced.
    ASSERT_NE(type, nullptr) << w.key;
    EXPECT_EQ(w.value.type, *type) << w.key;
    EXPECT_NE(w.value.type, SettingType::String) << w.key;
  }
}

TEST(FirstRunDefaults, ValuesAPlayerStartsWith) {
  const auto writes = firstRunDefaultWrites();
  struct Case {
    const char* key;
    SettingValue value;
  };
  // The expected values carry their type as well: isTaskDone16 is the integer 0, while
  // DiamondClam16 is the boolean false. Numbered families are sampled, such as LevelValue at 1, 2
  // and 50, where only the first starts at 1.
  const Case cases[] = {
      {"isFirstTime", SettingValue::boolean(true)},    {"isSound", SettingValue::boolean(true)},
      {"getPosterTurnIndex", SettingValue::integer(1)}, {"TotalDiamond", SettingValue::integer(50)},
      {"TotalCoin", SettingValue::integer(0)},          {"TotalLife", SettingValue::integer(5)},
      {"WhichLevel", SettingValue::integer(1)},         {"LevelValue1", SettingValue::integer(1)},
      {"LevelValue2", SettingValue::integer(0)},        {"LevelValue50", SettingValue::integer(0)},
      {"NoOfBowl", SettingValue::integer(0)},           {"SprinkleBoxValue", SettingValue::integer(0)},
      {"BowlValue3", SettingValue::integer(1)},         {"CharacterStayTime", SettingValue::integer(1)},
      {"isTaskDone16", SettingValue::integer(0)},       {"DiamondClam16", SettingValue::boolean(false)},
      {"UnlockItem5", SettingValue::integer(0)},        {"V4VC_VideoAdd", SettingValue::boolean(false)},
      {"isDeleteHint", SettingValue::boolean(false)},
  };
  for (const Case& c : cases) {
    const std::size_t at = positionOf(writes, c.key);
    ASSERT_LT(at, writes.size()) << c.key;
    EXPECT_EQ(writes[at].value, c.value) << c.key;
  }
}

TEST(FirstRunDefaults, OrderOfTheBatch) {
  const auto writes = firstRunDefaultWrites();
  // Stops the test on a wrong count, so that the fixed indexes and back() below never touch a list
  // that is too short.
  ASSERT_EQ(writes.size(), 178u);
  EXPECT_EQ(writes[0].key, "getPosterTurnIndex");
  EXPECT_EQ(writes[1].key, "isSound");
  EXPECT_EQ(writes[2].key, "isFirstTime");
  EXPECT_EQ(writes.back().key, "isDeleteHint");
  // The shop levels ascend; each task's five keys come together before the next task's.
  for (int n = 1; n < 50; ++n)
    EXPECT_EQ(positionOf(writes, SettingKeys::LevelValue(n)) + 1, positionOf(writes, SettingKeys::LevelValue(n + 1)));
  // The 50 level keys are adjacent, and the first task key must follow the last of them directly.
  const std::size_t firstTask = positionOf(writes, "TaskCount1");
  EXPECT_EQ(firstTask, positionOf(writes, "LevelValue50") + 1);
  const char* perTask[] = {"TaskCount%d", "ClamCount%d", "isTaskDone%d", "DiamondClam%d", "Alert_Open%d"};
  for (int n = 1; n <= 16; ++n)
    for (int k = 0; k < 5; ++k) {
      // The family only serves to build the key's name; its Int is not compared, which is why it
      // can also stand for DiamondClam, written as a boolean.
      const SettingKeyFamily family{perTask[k], SettingType::Int, 1, 16};
      // Task n starts (n - 1) × 5 places after the first: DiamondClam2 (n = 2, k = 3) sits at
      // firstTask + 8, and Alert_Open16 at firstTask + 79, right before UnlockItem1.
      EXPECT_EQ(positionOf(writes, family(n)), firstTask + std::size_t((n - 1) * 5 + k)) << family(n);
    }
  EXPECT_EQ(positionOf(writes, "UnlockItem1"), positionOf(writes, "Alert_Open16") + 1);
}

TEST(FirstRunDefaults, KeysThatNoDefaultSeeds) {
  const auto writes = firstRunDefaultWrites();
  const SettingKeyFamily* unseededFamilies[] = {&SettingKeys::V4VC_PlayVideo, &SettingKeys::isWebPosterLoadedInCache,
                                                &SettingKeys::webPosterGameLink};
  const SettingKey unseeded[] = {SettingKeys::lastPosterWas, SettingKeys::youLeftAt, SettingKeys::isCornDogPlayed,
                                 SettingKeys::isFunnelPlayed};
  // Families are tested by membership, which covers their numbered keys, and single keys by name.
  for (const SettingWrite& w : writes) {
    for (const SettingKeyFamily* f : unseededFamilies) EXPECT_FALSE(f->contains(w.key)) << w.key;
    for (const SettingKey& k : unseeded) EXPECT_NE(w.key, k.name);
  }
}

TEST(FirstRunDefaults, GoIntoTheStoreAsOneBatchInTableOrder) {
  TempDirectory dir;
  auto store = platform::SettingsStore::open(dir.file("settings.sqlite"));
  // Both defaults are true, so reading false here shows that the values found later come from the
  // batch and not from the store's answer for a missing key.
  EXPECT_FALSE(store->getBool(SettingKeys::isFirstTime));
  EXPECT_FALSE(store->getBool(SettingKeys::isSound));
  ASSERT_TRUE(writeFirstRunDefaults(*store));
  EXPECT_EQ(store->writeLog(), firstRunDefaultWrites());
  EXPECT_EQ(store->allValues().size(), 178u);
  // Lets go of the first store before the same file is opened again, so the values below have to
  // come from the file.
  store.reset();
  auto reopened = platform::SettingsStore::open(dir.file("settings.sqlite"));
  EXPECT_EQ(reopened->openOutcome(), platform::SettingsStore::OpenOutcome::Opened);
  EXPECT_TRUE(reopened->getBool(SettingKeys::isFirstTime));
  EXPECT_EQ(reopened->getInt(SettingKeys::TotalDiamond), 50);
  EXPECT_EQ(reopened->allValues().size(), 178u);
}

// The shop's task flags are written with one type and read with the other.
TEST(FirstRunDefaults, MixedTypeKeysReadAcrossTypes) {
  TempDirectory dir;
  auto store = platform::SettingsStore::open(dir.file("settings.sqlite"));
  ASSERT_TRUE(writeFirstRunDefaults(*store));
  // The default is the integer 0 and reads as false; DiamondClam goes the other way, with false
  // and true read as 0 and 1. Code that reads these flags relies on both conversions.
  EXPECT_FALSE(store->getBool(SettingKeys::isTaskDone(3)));
  store->setInt(SettingKeys::isTaskDone(3), 1);
  EXPECT_TRUE(store->getBool(SettingKeys::isTaskDone(3)));
  EXPECT_EQ(store->getInt(SettingKeys::DiamondClam(5)), 0);
  store->setBool(SettingKeys::DiamondClam(5), true);
  EXPECT_EQ(store->getInt(SettingKeys::DiamondClam(5)), 1);
  EXPECT_EQ(store->getString(SettingKeys::webPosterGameLink(2)), "");
}

}  // namespace
