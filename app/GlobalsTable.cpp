#include "app/GlobalsTable.h"

#include <atomic>
#include <iterator>
#include <optional>
#include <vector>

#include "app/Globals.h"
#include "platform/config/LineText.h"

namespace {

// The name in the table is the variable's own name.
#define FC_VALUE(variable, kind) GlobalEntry{#variable, GlobalKind::kind, (void*)&(variable)}
#define FC_ARRAY(variable, kind) \
  GlobalEntry{#variable, GlobalKind::kind, (void*)&(variable)[0], int(std::size(variable))}
#define FC_TABLE(variable, kind)                                                          \
  GlobalEntry{#variable, GlobalKind::kind, (void*)&(variable)[0][0], int(std::size(variable)), \
              int(std::size((variable)[0]))}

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

struct Reference {
  const GlobalEntry* entry = nullptr;
  std::vector<int> indices;
};

GlobalAnswer failure(std::string text) { return {false, std::move(text)}; }

// "NAME", "NAME[i]" or "NAME[i][j]".
std::optional<Reference> parseReference(std::string_view text, std::string& error) {
  const std::size_t bracket = text.find('[');
  Reference ref;
  ref.entry = findGlobal(text.substr(0, bracket));
  if (!ref.entry) {
    error = "no global " + std::string(text.substr(0, bracket));
    return std::nullopt;
  }
  std::string_view rest = bracket == std::string_view::npos ? std::string_view() : text.substr(bracket);
  while (!rest.empty()) {
    const std::size_t close = rest.find(']');
    std::optional<int> index;
    if (rest.front() == '[' && close != std::string_view::npos) index = platform::parseDecimalInt(rest.substr(1, close - 1));
    if (!index) {
      error = "malformed index in " + std::string(text);
      return std::nullopt;
    }
    ref.indices.push_back(*index);
    rest = rest.substr(close + 1);
  }
  return ref;
}

// The element's address, checking the indices against the global's shape.
void* elementAddress(const Reference& ref, std::string& error) {
  const GlobalEntry& e = *ref.entry;
  const std::size_t wanted = e.kind == GlobalKind::StringList ? 1 : e.rows == 0 ? 0 : e.columns == 0 ? 1 : 2;
  if (ref.indices.size() != wanted) {
    error = "global " + std::string(e.name) + " takes " + std::to_string(wanted) + " index(es)";
    return nullptr;
  }
  if (e.kind == GlobalKind::StringList) {
    auto& list = *static_cast<std::vector<std::string>*>(e.address);
    const int i = ref.indices[0];
    if (i < 0 || i >= int(list.size())) {
      error = "index out of range for " + std::string(e.name) + " (size " + std::to_string(list.size()) + ")";
      return nullptr;
    }
    return &list[std::size_t(i)];
  }
  int offset = 0;
  if (wanted >= 1) {
    const int i = ref.indices[0];
    if (i < 0 || i >= e.rows) {
      error = "index out of range for " + std::string(e.name);
      return nullptr;
    }
    offset = i;
  }
  if (wanted == 2) {
    const int j = ref.indices[1];
    if (j < 0 || j >= e.columns) {
      error = "index out of range for " + std::string(e.name);
      return nullptr;
    }
    offset = offset * e.columns + j;
  }
  switch (e.kind) {
    case GlobalKind::Int: return static_cast<int*>(e.address) + offset;
    case GlobalKind::Bool: return static_cast<bool*>(e.address) + offset;
    case GlobalKind::AtomicBool: return static_cast<std::atomic<bool>*>(e.address) + offset;
    case GlobalKind::String: return static_cast<std::string*>(e.address) + offset;
    case GlobalKind::CString: return static_cast<const char**>(e.address) + offset;
    case GlobalKind::Texture: return static_cast<GameTexture*>(e.address) + offset;
    case GlobalKind::StringList: break;
  }
  return nullptr;
}

std::string formatValue(GlobalKind kind, void* at) {
  switch (kind) {
    case GlobalKind::Int: return std::to_string(*static_cast<int*>(at));
    case GlobalKind::Bool: return *static_cast<bool*>(at) ? "true" : "false";
    case GlobalKind::AtomicBool: return static_cast<std::atomic<bool>*>(at)->load() ? "true" : "false";
    case GlobalKind::String:
    case GlobalKind::StringList: return platform::quoteForLine(*static_cast<std::string*>(at));
    case GlobalKind::CString: {
      const char* text = *static_cast<const char**>(at);
      return text ? platform::quoteForLine(text) : "null";
    }
    case GlobalKind::Texture: {
      const GameTexture& texture = *static_cast<GameTexture*>(at);
      return texture ? platform::quoteForLine(texture->name()) : "null";
    }
  }
  return {};
}

std::optional<bool> parseBool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

}  // namespace

std::span<const GlobalEntry> gameGlobals() { return kGlobals; }

const GlobalEntry* findGlobal(std::string_view name) {
  for (const GlobalEntry& e : kGlobals)
    if (e.name == name) return &e;
  return nullptr;
}

GlobalAnswer printGlobal(std::string_view reference) {
  reference = platform::trimBlanks(reference);
  std::string error;
  const std::optional<Reference> ref = parseReference(reference, error);
  if (!ref) return failure(error);
  void* at = elementAddress(*ref, error);
  if (!at) return failure(error);
  return {true, "global " + std::string(reference) + " " + formatValue(ref->entry->kind, at)};
}

GlobalAnswer setGlobal(std::string_view reference, std::string_view value) {
  reference = platform::trimBlanks(reference);
  value = platform::trimBlanks(value);
  std::string error;
  const std::optional<Reference> ref = parseReference(reference, error);
  if (!ref) return failure(error);
  void* at = elementAddress(*ref, error);
  if (!at) return failure(error);
  const std::string name(ref->entry->name);
  switch (ref->entry->kind) {
    case GlobalKind::Int: {
      const std::optional<int> number = platform::parseDecimalInt(value);
      if (!number) return failure("global " + name + " wants an int");
      *static_cast<int*>(at) = *number;
      break;
    }
    case GlobalKind::Bool:
    case GlobalKind::AtomicBool: {
      const std::optional<bool> flag = parseBool(value);
      if (!flag) return failure("global " + name + " wants true or false");
      if (ref->entry->kind == GlobalKind::Bool)
        *static_cast<bool*>(at) = *flag;
      else
        static_cast<std::atomic<bool>*>(at)->store(*flag);
      break;
    }
    case GlobalKind::String:
    case GlobalKind::StringList: {
      std::string text(value);
      if (!value.empty() && value.front() == '"') {
        const std::optional<std::string> unquoted = platform::unquoteFromLine(value);
        if (!unquoted) return failure("malformed quoted text for global " + name);
        text = *unquoted;
      }
      *static_cast<std::string*>(at) = std::move(text);
      break;
    }
    case GlobalKind::CString:
    case GlobalKind::Texture: return failure("global " + name + " is read-only");
  }
  return printGlobal(reference);
}
