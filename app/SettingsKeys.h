#pragma once
// Every key and key family of the game's settings store, in one place.
//
// A key has one type, the type it is written with (the store converts on read: a bool reads
// as int 1 / 0, an int other than 0 reads as bool true; "isTaskDone%d", "DiamondClam%d" and
// "isDeleteHint" rely on that). A family is a format with exactly one "%d", filled with the
// number in plain decimal: SettingKeys::LevelValue(7) is "LevelValue7".
//
//   platform::settings().getBool(SettingKeys::isSound);
//   platform::settings().setInt(SettingKeys::LevelValue(7), 2);

#include <span>
#include <string>
#include <string_view>

#include "platform/store/SettingsStore.h"

struct SettingKey {
  std::string_view name;
  platform::SettingType type;
  constexpr operator std::string_view() const { return name; }
};

struct SettingKeyFamily {
  std::string_view format;  // exactly one "%d"
  platform::SettingType type;
  int first;  // the numbers the game uses, first..last
  int last;
  // The key of number n ("LevelValue%d", 7 -> "LevelValue7").
  std::string operator()(int n) const;
  // Whether `key` is a member of this family with a number in first..last.
  bool contains(std::string_view key) const;
};

namespace SettingKeys {
using enum platform::SettingType;

// ---- Installation and sound ----
inline constexpr SettingKey isFirstTime{"isFirstTime", Bool};
inline constexpr SettingKey isSound{"isSound", Bool};

// ---- Web poster ----
inline constexpr SettingKey getPosterTurnIndex{"getPosterTurnIndex", Int};
inline constexpr SettingKeyFamily isWebPosterLoadedInCache{"isWebPosterLoadedInCache%d", Bool, 1, 5};
inline constexpr SettingKeyFamily webPosterGameLink{"webPosterGameLink%d", String, 1, 5};
inline constexpr SettingKey lastPosterWas{"lastPosterWas", Int};
inline constexpr SettingKey youLeftAt{"youLeftAt", Int};

// ---- Rewarded videos (cart items: burger 1-15, fries 51-55, corn dog 56-76, funnel cake
// 77-94, pizza 96-109) ----
inline constexpr SettingKeyFamily V4VC_PlayVideo{"V4VC_PlayVideo%d", Bool, 1, 109};
inline constexpr SettingKey V4VC_VideoAdd{"V4VC_VideoAdd", Bool};

// ---- Carts played ----
inline constexpr SettingKey isCornDogPlayed{"isCornDogPlayed", Bool};
inline constexpr SettingKey isFunnelPlayed{"isFunnelPlayed", Bool};

// ---- Donut shop: wallet and levels ----
inline constexpr SettingKey WhichLevel{"WhichLevel", Int};
inline constexpr SettingKeyFamily LevelValue{"LevelValue%d", Int, 1, 50};
inline constexpr SettingKey TotalCoin{"TotalCoin", Int};
inline constexpr SettingKey TotalDiamond{"TotalDiamond", Int};
inline constexpr SettingKey TotalLife{"TotalLife", Int};
inline constexpr SettingKey isAllLevelDone{"isAllLevelDone", Bool};
inline constexpr SettingKey isAllLevelShow{"isAllLevelShow", Bool};
// A won stage the map has still to bank, missing until the first win: written by the play area
// when the stage is won, cleared (level 0) by the map's banking.
inline constexpr SettingKey WonStageLevel{"WonStageLevel", Int};
inline constexpr SettingKey WonStageNumber{"WonStageNumber", Int};
inline constexpr SettingKey WonStageCoins{"WonStageCoins", Int};

// ---- Donut shop: kitchen upgrades ----
inline constexpr SettingKey NoOfPlate{"NoOfPlate", Int};
inline constexpr SettingKey NoOfFrayer{"NoOfFrayer", Int};
inline constexpr SettingKey JuiceMachineValue{"JuiceMachineValue", Int};
inline constexpr SettingKey DonutNo{"DonutNo", Int};
inline constexpr SettingKey NoOfGlassUpgade{"NoOfGlassUpgade", Int};
inline constexpr SettingKey NoOfBowl{"NoOfBowl", Int};
inline constexpr SettingKey SprinkleBoxValue{"SprinkleBoxValue", Int};
inline constexpr SettingKey BowlValue1{"BowlValue1", Int};
inline constexpr SettingKey BowlValue2{"BowlValue2", Int};
inline constexpr SettingKey BowlValue3{"BowlValue3", Int};
inline constexpr SettingKeyFamily UnlockItem{"UnlockItem%d", Int, 1, 5};

// ---- Donut shop: tasks (written with one type and read with the other where noted) ----
inline constexpr SettingKeyFamily TaskCount{"TaskCount%d", Int, 1, 16};
inline constexpr SettingKeyFamily ClamCount{"ClamCount%d", Int, 1, 16};
inline constexpr SettingKeyFamily isTaskDone{"isTaskDone%d", Int, 1, 16};     // read as bool
inline constexpr SettingKeyFamily DiamondClam{"DiamondClam%d", Bool, 1, 16};  // read as int
inline constexpr SettingKeyFamily Alert_Open{"Alert_Open%d", Bool, 1, 16};

// ---- Donut shop: tutorials and pointers ----
inline constexpr SettingKey isHintDone{"isHintDone", Bool};
inline constexpr SettingKey isCreamHintDone{"isCreamHintDone", Bool};
inline constexpr SettingKey isDeleteHint{"isDeleteHint", Bool};  // the shop writes it as int
inline constexpr SettingKey isUpgradeFirstTime{"isUpgradeFirstTime", Bool};
inline constexpr SettingKey isUpgradeFyerIndication{"isUpgradeFyerIndication", Bool};
inline constexpr SettingKey isUpgradePlateIndication{"isUpgradePlateIndication", Bool};

// ---- Donut shop: clocks, videos and the daily spin ----
inline constexpr SettingKey StoreHourForLife{"StoreHourForLife", Int};
inline constexpr SettingKey StoreMinForLife{"StoreMinForLife", Int};
inline constexpr SettingKey StoreSecForLife{"StoreSecForLife", Int};
inline constexpr SettingKey StoreHourForVideoAd{"StoreHourForVideoAd", Int};
inline constexpr SettingKey StoreMinForVideoAd{"StoreMinForVideoAd", Int};
inline constexpr SettingKey StoreSecForVideoAd{"StoreSecForVideoAd", Int};
inline constexpr SettingKey DisplayAdTime{"DisplayAdTime", Bool};
inline constexpr SettingKey ShowVideoForDiamond{"ShowVideoForDiamond", Bool};
inline constexpr SettingKey IsSpinFirstTime{"IsSpinFirstTime", Bool};
inline constexpr SettingKey StoreDate{"StoreDate", Int};
// The dates of the stamps above, missing until first written: the instants of the life and
// video stamps in seconds since the epoch as decimal text (an int of 32 bits would run out in
// 2038), written in one transaction with their hour, minute and second.
inline constexpr SettingKey StoreTimeForLife{"StoreTimeForLife", String};
inline constexpr SettingKey StoreTimeForVideoAd{"StoreTimeForVideoAd", String};
// The full date of the last daily spin, YYYYMMDD, written with "StoreDate" (its day of the
// month alone), missing until the first spin.
inline constexpr SettingKey StoreFullDate{"StoreFullDate", Int};

// ---- Written by the first run and the shop's reset; nothing reads them ----
inline constexpr SettingKey StoreHourForSpin{"StoreHourForSpin", Int};
inline constexpr SettingKey StoreMinForSpin{"StoreMinForSpin", Int};
inline constexpr SettingKey StoreSecForForSpin{"StoreSecForForSpin", Int};
inline constexpr SettingKey CharacterStayTime{"CharacterStayTime", Int};
inline constexpr SettingKey ShowVideoForLife{"ShowVideoForLife", Bool};
inline constexpr SettingKey AddShowCount{"AddShowCount", Int};
inline constexpr SettingKey isStoreTime{"isStoreTime", Bool};

}  // namespace SettingKeys

// Every plain key and every family above (tests, diagnostics).
std::span<const SettingKey> allSettingKeys();
std::span<const SettingKeyFamily> allSettingKeyFamilies();

// The declared type of a key: a plain key, or a member of a family; empty when the game
// does not know the key.
const platform::SettingType* settingTypeOf(std::string_view key);
