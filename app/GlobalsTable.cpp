/*
 * Gives the game's global variables text names, so that a registry can show and change them while
 * the game runs. One constant table records each variable's name, kind, address and extents.
 * registerGameGlobals walks it and picks a single value, an array or a two-index table for each
 * entry, and accessOf turns an entry and an element offset into the getter and setter the registry
 * works with. The address is untyped, so the kind alone decides how the memory is read. Registered
 * callbacks refer back to table entries, which works because the table lives as long as the
 * program.
 */
#include "app/GlobalsTable.h"

#include <atomic>
#include <iterator>
#include <functional>
#include <vector>

#include "app/Globals.h"
#include "platform/config/LineText.h"

namespace {

// The name in the table is the variable's own name.
#define FC_VALUE(variable, kind) GlobalEntry{#variable, GlobalKind::kind, (void*)&(variable)}
// std::size takes the extent from the array's own declaration, so a resized array needs no change
// here. It does not compile for a plain pointer. Columns stay 0, which marks the entry as having
// one index.
#define FC_ARRAY(variable, kind) \
  GlobalEntry{#variable, GlobalKind::kind, (void*)&(variable)[0], int(std::size(variable))}
// Stores the address of the first element of the first row. The rows of a built-in two-dimensional
// array lie one after another, so that address and the two extents reach every element.
#define FC_TABLE(variable, kind)                                                          \
  GlobalEntry{#variable, GlobalKind::kind, (void*)&(variable)[0][0], int(std::size(variable)), \
              int(std::size((variable)[0]))}

// The kind in each line must match the variable's declared type. The cast to void* drops the type,
// so the compiler does not notice a mismatch, and accessOf would then read the memory as something
// else. An atomic flag therefore needs AtomicBool, not Bool.
const GlobalEntry kGlobals[] = {
    // App shell and navigation
    FC_VALUE(AppActivityClassName, CString),
    FC_VALUE(SelectedLanguage, Int),
    FC_VALUE(deviceOrientation, Int),
    FC_VALUE(LevelNumber, Int),
    FC_VALUE(FoodIndex, Int),
    FC_VALUE(loadingScreenTag, Int),
    FC_VALUE(indexScene, Int),
    FC_VALUE(isAvail, AtomicBool),
    FC_VALUE(IsBannerShow, AtomicBool),
    FC_ARRAY(SubLevelCount, Int),
    FC_VALUE(isSplash, Bool),
    FC_VALUE(isWebPosterLoaded, Int),
    FC_VALUE(isLoadChartBoost, Bool),
    FC_VALUE(isNewGameTextureLoaded, Bool),
    FC_ARRAY(webNewGameTexture, Texture),
    FC_ARRAY(webStrIconURL1, String),
    FC_VALUE(webIconLink_Stable, String),
    // Popups, ads and cross-promotion
    FC_VALUE(RingIndex, Int),
    FC_VALUE(AlertIndexEx, Int),
    FC_VALUE(AlertIndex, Int),
    FC_VALUE(AlertIndex_MoreGame, Int),
    FC_VALUE(index_Eat_Serve, Int),
    FC_VALUE(recentChangesLanguage, Int),
    FC_VALUE(adTypeIndex, Int),
    FC_VALUE(AdManage, Bool),
    FC_VALUE(BannerNo, Int),
    FC_VALUE(BannerSec, Int),
    FC_VALUE(WhichGame, Int),
    FC_VALUE(AccountNo, Int),
    FC_VALUE(bannerAdLocation, Int),
    FC_VALUE(isPlayGoogleAccountIndex, Int),
    FC_VALUE(isLoadMoreGames, Bool),
    FC_VALUE(isLoadedAllImageFromServer, Int),
    FC_VALUE(CallCount, Int),
    FC_ARRAY(webStrIconURL, String),
    FC_ARRAY(webStrMoregameURL, String),
    FC_ARRAY(webStrName, String),
    FC_ARRAY(webTexture, Texture),
    FC_VALUE(webPosterURL, String),
    FC_VALUE(webPosterGameLink, String),
    // The carts
    FC_VALUE(isDebug, Bool),
    FC_VALUE(indexCharachter, Int),
    FC_VALUE(requestVideoItemIndex, Int),
    FC_VALUE(WrapperIndex, Int),
    FC_ARRAY(isAddedWobbin, Bool),
    FC_VALUE(noOfPotatos, Int),
    FC_VALUE(CornDog_StickIndex, Int),
    FC_VALUE(CornDog_SauceIndex, Int),
    FC_VALUE(FunnelCake_PlateIndex, Int),
    // The donut shop
    FC_VALUE(AlertNo, Int),
    FC_VALUE(OpenLevelNumber, Int),
    FC_VALUE(SubLevelNumber, Int),
    FC_VALUE(TotalCoin, Int),
    FC_VALUE(TotalDiamond, Int),
    FC_VALUE(TotalLife, Int),
    FC_VALUE(isDonutFood, Bool),
    FC_VALUE(CoinAddNo, Int),
    FC_VALUE(DiamonAddNo, Int),
    FC_VALUE(Delay_Value, Int),
    FC_VALUE(isVideoForDiamond, Bool),
    FC_VALUE(isVideoForLife, Bool),
    FC_VALUE(isAutoLifeAdd, Bool),
    FC_VALUE(isOpenLifeAlert, Bool),
    FC_VALUE(isTaskDoneAlert, Bool),
    FC_VALUE(isFindNewJob, Bool),
    FC_VALUE(isUpgrageScreen, Bool),
    FC_ARRAY(isAlertOpen, Bool),
    FC_ARRAY(RunningTaskNo, Int),
    FC_ARRAY(ClaimCount, Int),
    FC_ARRAY(TaskPrice, Int),
    FC_VALUE(Target_min, Int),
    FC_VALUE(Target_sec, Int),
    FC_TABLE(LevelTarget, Int),
    FC_VALUE(isCoinTarget, Bool),
    FC_VALUE(isPlateTarget, Bool),
    FC_VALUE(isLikeTarget, Bool),
    FC_VALUE(isTimer, Bool),
    FC_VALUE(ConditionNo, Int),
    FC_VALUE(isLevelStart, Bool),
    FC_VALUE(isCoinDoubleAd, Bool),
    FC_VALUE(isCustomerAdd_UseDiamond, Bool),
    FC_VALUE(isTimeFinish, Bool),
    FC_VALUE(isOutOfTime_Ch_Close, Bool),
    FC_VALUE(isCondition1Fail, Bool),
    FC_VALUE(isCondition2Fail, Bool),
    FC_VALUE(DoneTargetValue, Int),
    FC_VALUE(TotalLocalCoin, Int),
    FC_VALUE(isOneTime, Bool),
    FC_VALUE(isLevelDone, Bool),
    FC_VALUE(isLevelFail, Bool),
    FC_VALUE(isAddMoreCustomerOrTime, Bool),
    FC_VALUE(Ch_Time, Int),
    FC_VALUE(Ch_StayTime, Int),
    FC_VALUE(DonutNo, Int),
    FC_VALUE(FryerNo, Int),
    FC_VALUE(PlateNo, Int),
    FC_VALUE(BowlNo, Int),
    FC_VALUE(SprinkleNo, Int),
    FC_VALUE(JuiceGlassNo, Int),
    FC_VALUE(JuiceGlassUpgradeNo, Int),
    FC_ARRAY(CreamNo, Int),
    FC_ARRAY(DonutCookTime, Int),
    FC_ARRAY(JuiceMakeTime, Int),
    FC_VALUE(AnimationList, StringList),
    FC_VALUE(soundply, Int),
    FC_ARRAY(CustomerCount, Int),
};

#undef FC_VALUE
#undef FC_ARRAY
#undef FC_TABLE

// The offset counts elements of T, not bytes. A const entry still yields a writable reference,
// because the const covers the stored pointer and not what it points to.
template <class T>
T& at(const GlobalEntry& e, std::size_t offset) {
  return static_cast<T*>(e.address)[offset];
}

// Read-only text for the values the driver may show but not change.
platform::GlobalAccess readOnly(std::function<std::string()> get) {
  // The setter ignores its text and returns false, so a set is refused and the variable stays
  // untouched.
  return {std::move(get), [](std::string_view) { return false; }};
}

// The offset is a flat element index, 0 for a single value. It is not checked against the entry's
// extents here, so the caller must keep it in range.
platform::GlobalAccess accessOf(const GlobalEntry& e, std::size_t offset) {
  using namespace platform::global_text;
  switch (e.kind) {
    case GlobalKind::Int: return access(at<int>(e, offset));
    case GlobalKind::Bool: return access(at<bool>(e, offset));
    case GlobalKind::AtomicBool: return access(at<std::atomic<bool>>(e, offset));
    case GlobalKind::String: return access(at<std::string>(e, offset));
    case GlobalKind::CString: {
      // Takes the address of the pointer variable rather than the text it points to, so the getter
      // follows a later reassignment. A null pointer reads as null without quotes, which keeps it
      // apart from the quoted text "null".
      const char** text = &at<const char*>(e, offset);
      return readOnly([text] { return *text ? platform::quoteForLine(*text) : std::string("null"); });
    }
    case GlobalKind::Texture: {
      // Holds the variable's address, so a texture loaded after registration shows up. The null
      // test has to come before the call to name().
      const GameTexture* texture = &at<GameTexture>(e, offset);
      return readOnly([texture] { return *texture ? platform::quoteForLine((*texture)->name()) : std::string("null"); });
    }
    case GlobalKind::StringList: {
      // For this kind the address is that of the vector itself, not of its first element. The
      // operator [] does not check bounds, so the offset must be below the current size.
      auto* list = static_cast<std::vector<std::string>*>(e.address);
      return access((*list)[offset]);
    }
  }
  // Every enumerator returns above; this line gives a result for a value outside the enumeration.
  return readOnly([] { return std::string(); });
}

}  // namespace

std::span<const GlobalEntry> gameGlobals() { return kGlobals; }

// Scans the table for an exact, case-sensitive match of the bare name; a reference with an index
// such as NAME[2] finds nothing. The pointer stays valid for the whole run, and is null for an
// unknown name.
const GlobalEntry* findGlobal(std::string_view name) {
  for (const GlobalEntry& e : kGlobals)
    if (e.name == name) return &e;
  return nullptr;
}

void registerGameGlobals(platform::GlobalRegistry& registry) {
  for (const GlobalEntry& e : kGlobals) {
    const std::string name(e.name);
    // This test must come first: FC_VALUE leaves rows at 0 for a string list, so the next branch
    // would otherwise register the whole list as one value.
    if (e.kind == GlobalKind::StringList) {
      auto* list = static_cast<std::vector<std::string>*>(e.address);
      // The size is asked for at each call because the list can be cleared and refilled at run
      // time. Capturing e by reference is sound since it names the table's element, not a loop
      // copy.
      registry.addArray(name, [list] { return list->size(); }, [&e](std::size_t i) { return accessOf(e, i); });
    } else if (e.rows == 0) {
      registry.add(name, accessOf(e, 0));
    } else if (e.columns == 0) {
      // A built-in array cannot change its extent, so the count is copied once. Element access is
      // still built for each index asked for.
      registry.addArray(name, [rows = std::size_t(e.rows)] { return rows; },
                        [&e](std::size_t i) { return accessOf(e, i); });
    } else {
      // Flattens the two indices row by row: with 4 columns, [2][3] becomes 2 * 4 + 3 = offset 11.
      registry.addTable(name, std::size_t(e.rows), std::size_t(e.columns),
                        [&e](std::size_t i, std::size_t j) { return accessOf(e, i * std::size_t(e.columns) + j); });
    }
  }
}
