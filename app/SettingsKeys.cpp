/*
 * Builds numbered settings keys, recognises them again and finds the declared type of a key.
 * Building and recognising both split the family's format at its "%d", so a key built from a
 * number in the family's range is also accepted by contains. The lookup works from two lists of
 * the declared keys and families.
 */
#include "app/SettingsKeys.h"

#include <array>

// The format must hold "%d"; its two characters are replaced by the number. The number is not
// checked against first..last.
std::string SettingKeyFamily::operator()(int n) const {
  const std::size_t at = format.find("%d");
  std::string key(format.substr(0, at));
  key += std::to_string(n);
  key += format.substr(at + 2);
  return key;
}

bool SettingKeyFamily::contains(std::string_view key) const {
  const std::size_t at = format.find("%d");
  const std::string_view prefix = format.substr(0, at);
  const std::string_view suffix = format.substr(at + 2);
  // Leaves at least one character for the number and keeps prefix and suffix from overlapping:
  // "LevelValue" alone has 10 characters, not more than 10, and is refused.
  if (key.size() <= prefix.size() + suffix.size()) return false;
  if (key.substr(0, prefix.size()) != prefix) return false;
  if (key.substr(key.size() - suffix.size()) != suffix) return false;
  const std::string_view digits = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
  // Gives each number one spelling, the one std::to_string produces: "LevelValue7" matches and
  // "LevelValue07" does not.
  if (digits.size() > 1 && digits.front() == '0') return false;  // no leading zeros
  int n = 0;
  for (char c : digits) {
    // The limit is tested before the next digit is added, so n reaches at most 1000009 and a long
    // run of digits cannot overflow the int.
    if (c < '0' || c > '9' || n > 100000) return false;
    n = n * 10 + (c - '0');
  }
  return n >= first && n <= last;
}

namespace {
using namespace SettingKeys;

// Kept by hand: a key declared in the header but not listed here is unknown to settingTypeOf.
constexpr std::array kKeys = {
    isFirstTime, isSound, getPosterTurnIndex, lastPosterWas, youLeftAt, V4VC_VideoAdd,
    isCornDogPlayed, isFunnelPlayed, WhichLevel, TotalCoin, TotalDiamond, TotalLife,
    isAllLevelDone, isAllLevelShow, WonStageLevel, WonStageNumber, WonStageCoins, NoOfPlate, NoOfFrayer, JuiceMachineValue, DonutNo,
    NoOfGlassUpgade, NoOfBowl, SprinkleBoxValue, BowlValue1, BowlValue2, BowlValue3,
    isHintDone, isCreamHintDone, isDeleteHint, isUpgradeFirstTime, isUpgradeFyerIndication,
    isUpgradePlateIndication, StoreHourForLife, StoreMinForLife, StoreSecForLife,
    StoreHourForVideoAd, StoreMinForVideoAd, StoreSecForVideoAd, DisplayAdTime,
    ShowVideoForDiamond, IsSpinFirstTime, StoreDate, StoreTimeForLife, StoreTimeForVideoAd, StoreFullDate,
    StoreHourForSpin, StoreMinForSpin,
    StoreSecForForSpin, CharacterStayTime, ShowVideoForLife, AddShowCount, isStoreTime,
};

// Families need the same care as plain keys: one left out makes all its numbered keys unknown.
constexpr std::array kFamilies = {
    isWebPosterLoadedInCache, webPosterGameLink, V4VC_PlayVideo, LevelValue, UnlockItem,
    TaskCount, ClamCount, isTaskDone, DiamondClam, Alert_Open,
};
}  // namespace

std::span<const SettingKey> allSettingKeys() { return kKeys; }
std::span<const SettingKeyFamily> allSettingKeyFamilies() { return kFamilies; }

// Tries exact names first, then the families: "UnlockItem3" is no plain key, but matches its
// family and gives Int, while "UnlockItem6" is past the last number and gives null. The pointer
// refers to a static table and stays valid.
const platform::SettingType* settingTypeOf(std::string_view key) {
  for (const SettingKey& k : kKeys)
    if (k.name == key) return &k.type;
  for (const SettingKeyFamily& f : kFamilies)
    if (f.contains(key)) return &f.type;
  return nullptr;
}
