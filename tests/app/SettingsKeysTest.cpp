/*
 * Checks the table of setting names: how a family turns a number into a key, how a key is
 * recognised as a member of a family, and which type a key has. The tests need no store or
 * harness, as they work on the key tables alone. Some walk the complete lists, so a newly added
 * key or family is checked without touching the tests; the others use hand-picked names.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/SettingsKeys.h"

namespace {

TEST(SettingKeys, FamiliesFillTheirNumberInPlainDecimal) {
  struct Case {
    const SettingKeyFamily& family;
    int n;
    const char* key;
  };
  const Case cases[] = {
      {SettingKeys::LevelValue, 7, "LevelValue7"},
      {SettingKeys::LevelValue, 50, "LevelValue50"},
      {SettingKeys::V4VC_PlayVideo, 109, "V4VC_PlayVideo109"},
      {SettingKeys::webPosterGameLink, 2, "webPosterGameLink2"},
      {SettingKeys::isWebPosterLoadedInCache, 5, "isWebPosterLoadedInCache5"},
      {SettingKeys::Alert_Open, 16, "Alert_Open16"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.family(c.n), c.key);
}

// The second search starts just after the first percent sign, so another "%d" or any other use of
// the sign in the format fails.
TEST(SettingKeys, EveryFamilyHasExactlyOneNumberSlot) {
  for (const SettingKeyFamily& f : allSettingKeyFamilies()) {
    const std::string format(f.format);
    const std::size_t first = format.find("%d");
    ASSERT_NE(first, std::string::npos) << format;
    EXPECT_EQ(format.find('%', first + 1), std::string::npos) << format;
    EXPECT_LE(f.first, f.last) << format;
  }
}

// Plain names and family formats go into one set, where a failed insert means a duplicate. A plain
// name is also tried against each family, because a name such as "LevelValue7" would equal a
// member without equalling the format.
TEST(SettingKeys, NoTwoKeysOrFamilyMembersShareAName) {
  std::set<std::string> names;
  for (const SettingKey& k : allSettingKeys()) {
    EXPECT_TRUE(names.insert(std::string(k.name)).second) << k.name;
    for (const SettingKeyFamily& f : allSettingKeyFamilies())
      EXPECT_FALSE(f.contains(k.name)) << k.name << " is also in " << f.format;
  }
  for (const SettingKeyFamily& f : allSettingKeyFamilies())
    EXPECT_TRUE(names.insert(std::string(f.format)).second) << f.format;
}

// The family runs from 1 to 50, so 0 and 51 are out. A leading zero, a sign, trailing text, a
// missing number or a different letter case also rules a name out.
TEST(SettingKeys, FamilyMembershipNeedsAPlainNumberInRange) {
  struct Case {
    const char* key;
    bool member;
  };
  const Case cases[] = {
      {"LevelValue7", true},   {"LevelValue1", true},   {"LevelValue50", true},
      {"LevelValue0", false},  {"LevelValue51", false}, {"LevelValue07", false},
      {"LevelValue", false},   {"LevelValue7x", false}, {"levelValue7", false},
      {"LevelValue-1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingKeys::LevelValue.contains(c.key), c.member) << c.key;
}

TEST(SettingKeys, TypesOfKeysAndFamilyMembers) {
  using platform::SettingType;
  struct Case {
    const char* key;
    // Null means that the key must have no type.
    const SettingType* expected;
  };
  // Named constants are needed because the cases store addresses.
  static const SettingType kBool = SettingType::Bool, kInt = SettingType::Int, kString = SettingType::String;
  const Case cases[] = {
      {"isSound", &kBool},           {"TotalDiamond", &kInt},      {"webPosterGameLink3", &kString},
      {"isTaskDone4", &kInt},        {"DiamondClam4", &kBool},     {"V4VC_PlayVideo7", &kBool},
      {"isDeleteHint", &kBool},      {"NoSuchKey", nullptr},       {"UnlockItem6", nullptr},
  };
  for (const Case& c : cases) {
    const SettingType* type = settingTypeOf(c.key);
    if (!c.expected) {
      EXPECT_EQ(type, nullptr) << c.key;
    } else {
      // ASSERT leaves the test on null, before the next line dereferences the pointer.
      ASSERT_NE(type, nullptr) << c.key;
      EXPECT_EQ(*type, *c.expected) << c.key;
    }
  }
}

}  // namespace
