/*
 * Defines the shared state of the game and can put it back to its starting values without
 * restarting the process. The starting values are written twice, once in the definitions and once
 * in resetGlobals, and the two must agree. Launch overwrites several of them, such as the
 * language, the orientation and the wallet mirrors, so the values here hold only until then.
 */
#include "app/Globals.h"

#include <algorithm>
#include <iterator>

// ---- App shell and navigation ------------------------------------------------------------

const char* AppActivityClassName = "";
int SelectedLanguage = 1;
// Stays 0 until launch has measured the visible area and chosen 1 or 2.
int deviceOrientation = 0;
int LevelNumber = 1;
int FoodIndex = 1;
int loadingScreenTag = 0;
int indexScene = 0;
// Atomic because host threads may write it; each load or store stands alone, so this flag and the
// next are not updated as a pair.
std::atomic<bool> isAvail{false};
std::atomic<bool> IsBannerShow{false};
// Also zeroed at launch when the first-run defaults are about to be written. Valid indexes are 0
// to 49.
int SubLevelCount[50] = {};
bool isSplash = true;
int isWebPosterLoaded = 3;
bool isLoadChartBoost = false;
bool isNewGameTextureLoaded = false;
// The elements start as empty references, so a user must check for a texture before drawing it.
GameTexture webNewGameTexture[5];
std::string webStrIconURL1[100];
std::string webIconLink_Stable;

// ---- Popups, ads and cross-promotion -----------------------------------------------------

int RingIndex = 0;
int AlertIndexEx = 0;
int AlertIndex = 0;
int AlertIndex_MoreGame = 0;
int index_Eat_Serve = 1;
int recentChangesLanguage = 0;
int adTypeIndex = 0;
bool AdManage = false;
int BannerNo = 1;
int BannerSec = 0;
int WhichGame = 0;
int AccountNo = 1;
int bannerAdLocation = 2;
int isPlayGoogleAccountIndex = 1;
bool isLoadMoreGames = false;
int isLoadedAllImageFromServer = 0;
int CallCount = 16;
std::string webStrIconURL[100];
std::string webStrMoregameURL[100];
std::string webStrName[100];
GameTexture webTexture[100];
std::string webPosterURL;
std::string webPosterGameLink;

// ---- The carts ---------------------------------------------------------------------------

bool isDebug = false;
int indexCharachter = 1;
int requestVideoItemIndex = 1;
int WrapperIndex = 1;
bool isAddedWobbin[80] = {};
int noOfPotatos = 0;
int CornDog_StickIndex = 2;
int CornDog_SauceIndex = 2;
int FunnelCake_PlateIndex = 2;

// ---- The donut shop ----------------------------------------------------------------------

int AlertNo = 1;
int OpenLevelNumber = 1;
int SubLevelNumber = 1;
// Zero here does not mean an empty wallet: launch loads this and the next two from the settings
// store. Changing a mirror alone does not change the stored amount.
int TotalCoin = 0;
int TotalDiamond = 0;
int TotalLife = 0;
bool isDonutFood = false;
int CoinAddNo = 0;
int DiamonAddNo = 0;
int Delay_Value = 0;
bool isVideoForDiamond = false;
bool isVideoForLife = false;
bool isAutoLifeAdd = false;
bool isOpenLifeAlert = false;
bool isTaskDoneAlert = false;
bool isFindNewJob = false;
bool isUpgrageScreen = false;
bool isAlertOpen[18] = {};
int RunningTaskNo[20] = {};
int ClaimCount[20] = {};
int TaskPrice[20] = {};
int Target_min = 0;
int Target_sec = 0;
// Rows 0 to 50 and columns 0 to 9 are valid, so a number from 1 to 50 can index a row directly.
int LevelTarget[51][10] = {};
bool isCoinTarget = false;
bool isPlateTarget = false;
bool isLikeTarget = false;
bool isTimer = false;
int ConditionNo = 0;
bool isLevelStart = false;
bool isCoinDoubleAd = false;
bool isCustomerAdd_UseDiamond = false;
bool isTimeFinish = false;
bool isOutOfTime_Ch_Close = false;
bool isCondition1Fail = false;
bool isCondition2Fail = false;
int DoneTargetValue = 0;
int TotalLocalCoin = 0;
bool isOneTime = false;
bool isLevelDone = false;
bool isLevelFail = false;
bool isAddMoreCustomerOrTime = false;
int Ch_Time = 0;
int Ch_StayTime = 0;
int DonutNo = 1;
int FryerNo = 1;
int PlateNo = 1;
int BowlNo = 1;
int SprinkleNo = 1;
int JuiceGlassNo = 1;
int JuiceGlassUpgradeNo = 1;
int CreamNo[5] = {};
int DonutCookTime[5] = {};
int JuiceMakeTime[5] = {};
std::vector<std::string> AnimationList;
int soundply = 0;
int CustomerCount[60] = {};

namespace {
// The array is taken by reference so that its length is deduced and cannot be passed wrongly. T is
// deduced from both arguments, so the value needs the exact element type: std::string() works for
// a string array where a plain literal would not compile.
template <class T, std::size_t N>
void fill(T (&array)[N], const T& value) {
  std::fill(std::begin(array), std::end(array), value);
}
}  // namespace

// Repeats the initialisers above by hand, so a new global needs a line here as well; otherwise a
// second launch in the same process begins with the leftover value. Run it on the game thread, as
// the plain variables have no locking. The settings store is not touched.
void resetGlobals() {
  // AppActivityClassName is configuration, not state: it keeps its value.
  SelectedLanguage = 1;
  deviceOrientation = 0;
  LevelNumber = 1;
  FoodIndex = 1;
  loadingScreenTag = 0;
  indexScene = 0;
  // A host thread may set either flag again while the rest of the reset is still running.
  isAvail = false;
  IsBannerShow = false;
  fill(SubLevelCount, 0);
  isSplash = true;
  isWebPosterLoaded = 3;
  isLoadChartBoost = false;
  isNewGameTextureLoaded = false;
  // Overwriting the elements with empty references gives up this array's hold on its textures.
  fill(webNewGameTexture, GameTexture());
  fill(webStrIconURL1, std::string());
  webIconLink_Stable.clear();

  RingIndex = 0;
  AlertIndexEx = 0;
  AlertIndex = 0;
  AlertIndex_MoreGame = 0;
  index_Eat_Serve = 1;
  recentChangesLanguage = 0;
  adTypeIndex = 0;
  AdManage = false;
  BannerNo = 1;
  BannerSec = 0;
  WhichGame = 0;
  AccountNo = 1;
  bannerAdLocation = 2;
  isPlayGoogleAccountIndex = 1;
  isLoadMoreGames = false;
  isLoadedAllImageFromServer = 0;
  // Returns to the built-in value, so a different setting made at run time is lost.
  CallCount = 16;
  fill(webStrIconURL, std::string());
  fill(webStrMoregameURL, std::string());
  fill(webStrName, std::string());
  fill(webTexture, GameTexture());
  webPosterURL.clear();
  webPosterGameLink.clear();

  isDebug = false;
  indexCharachter = 1;
  requestVideoItemIndex = 1;
  WrapperIndex = 1;
  fill(isAddedWobbin, false);
  noOfPotatos = 0;
  // These three restart at 2, unlike the indexes before them, which restart at 1.
  CornDog_StickIndex = 2;
  CornDog_SauceIndex = 2;
  FunnelCake_PlateIndex = 2;

  AlertNo = 1;
  OpenLevelNumber = 1;
  SubLevelNumber = 1;
  // Only the mirrors are cleared. They show 0 until launch reads the stored amounts again.
  TotalCoin = 0;
  TotalDiamond = 0;
  TotalLife = 0;
  isDonutFood = false;
  CoinAddNo = 0;
  DiamonAddNo = 0;
  Delay_Value = 0;
  isVideoForDiamond = false;
  isVideoForLife = false;
  isAutoLifeAdd = false;
  isOpenLifeAlert = false;
  isTaskDoneAlert = false;
  isFindNewJob = false;
  isUpgrageScreen = false;
  fill(isAlertOpen, false);
  fill(RunningTaskNo, 0);
  fill(ClaimCount, 0);
  fill(TaskPrice, 0);
  Target_min = 0;
  Target_sec = 0;
  // Goes row by row because an element of the two-dimensional array is itself an array, which
  // cannot be assigned from an int.
  for (auto& row : LevelTarget) fill(row, 0);
  isCoinTarget = false;
  isPlateTarget = false;
  isLikeTarget = false;
  isTimer = false;
  ConditionNo = 0;
  isLevelStart = false;
  isCoinDoubleAd = false;
  isCustomerAdd_UseDiamond = false;
  isTimeFinish = false;
  isOutOfTime_Ch_Close = false;
  isCondition1Fail = false;
  isCondition2Fail = false;
  DoneTargetValue = 0;
  TotalLocalCoin = 0;
  isOneTime = false;
  isLevelDone = false;
  isLevelFail = false;
  isAddMoreCustomerOrTime = false;
  Ch_Time = 0;
  Ch_StayTime = 0;
  // This and the six numbers after it restart at 1, while the arrays that follow restart at 0.
  DonutNo = 1;
  FryerNo = 1;
  PlateNo = 1;
  BowlNo = 1;
  SprinkleNo = 1;
  JuiceGlassNo = 1;
  JuiceGlassUpgradeNo = 1;
  fill(CreamNo, 0);
  fill(DonutCookTime, 0);
  fill(JuiceMakeTime, 0);
  AnimationList.clear();
  soundply = 0;
  fill(CustomerCount, 0);
}
