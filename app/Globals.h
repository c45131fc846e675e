#pragma once
// The game's globals: the one definition of every variable through which scenes, popups
// and the host's entry points share state. Each holds its starting value when the program
// starts; none is persisted (the settings store keeps what survives a restart).
//
// Only the game thread reads or writes them, except `isAvail` and `IsBannerShow`, which the
// host's entry points may set from a thread of their own: those two are atomic.
//
// Arrays are indexed from 1 where their meaning says so; entry 0 is then never used.
// Textures are held by reference so that a texture purge never leaves one dangling.

#include <atomic>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/draw/Texture.h"

using GameTexture = platform::RefPtr<platform::Texture>;

// ---- App shell and navigation ------------------------------------------------------------

// The host activity's Java class path (slash form): every host call is looked up on it. Set
// from the configuration before the first host call; nothing else writes it.
extern const char* AppActivityClassName;
extern int SelectedLanguage;          // 1..6, the number in localised file names
extern int deviceOrientation;         // 1 landscape, 2 portrait (decided at launch)
extern int LevelNumber;               // carts: recipe note of the scene; donut shop: shop level
extern int FoodIndex;                 // cart picked: 1 pizza .. 8 donut shop
extern int loadingScreenTag;          // scene the loading popup opens
extern int indexScene;                // 0 while the home screen is current, else 1
extern std::atomic<bool> isAvail;     // host: an interstitial is available
extern std::atomic<bool> IsBannerShow;  // host: its banner is NOT shown (house banner shows)
extern int SubLevelCount[50];
extern bool isSplash;                 // the home screen is alive
extern int isWebPosterLoaded;         // 1 poster up, 2 closed, 3 idle
extern bool isLoadChartBoost;
extern bool isNewGameTextureLoaded;
extern GameTexture webNewGameTexture[5];
extern std::string webStrIconURL1[100];
extern std::string webIconLink_Stable;

// ---- Popups, ads and cross-promotion -----------------------------------------------------

extern int RingIndex;                 // close signal: 0 or 20
extern int AlertIndexEx;
extern int AlertIndex;
extern int AlertIndex_MoreGame;
extern int index_Eat_Serve;           // 1 eat, 2 serve
extern int recentChangesLanguage;
extern int adTypeIndex;
extern bool AdManage;
extern int BannerNo;
extern int BannerSec;
extern int WhichGame;
extern int AccountNo;                 // build switch
extern int bannerAdLocation;          // build switch: 1 top, 2 bottom
extern int isPlayGoogleAccountIndex;  // build switch
extern bool isLoadMoreGames;
extern int isLoadedAllImageFromServer;
extern int CallCount;                 // build switch
extern std::string webStrIconURL[100];
extern std::string webStrMoregameURL[100];
extern std::string webStrName[100];
extern GameTexture webTexture[100];
extern std::string webPosterURL;
extern std::string webPosterGameLink;

// ---- The carts ---------------------------------------------------------------------------

extern bool isDebug;                  // build switch: Next usable from the start
extern int indexCharachter;           // finale customer 1..4
extern int requestVideoItemIndex;     // N of "V4VC_PlayVideo%d" of the item last asked for
extern int WrapperIndex;
extern bool isAddedWobbin[80];
extern int noOfPotatos;
extern int CornDog_StickIndex;
extern int CornDog_SauceIndex;
extern int FunnelCake_PlateIndex;

// ---- The donut shop ----------------------------------------------------------------------

extern int AlertNo;
extern int OpenLevelNumber;           // mirror of "WhichLevel"
extern int SubLevelNumber;
extern int TotalCoin;                 // mirror of "TotalCoin"
extern int TotalDiamond;              // mirror of "TotalDiamond"
extern int TotalLife;                 // mirror of "TotalLife"
extern bool isDonutFood;
extern int CoinAddNo;
extern int DiamonAddNo;
extern int Delay_Value;
extern bool isVideoForDiamond;
extern bool isVideoForLife;
extern bool isAutoLifeAdd;
extern bool isOpenLifeAlert;
extern bool isTaskDoneAlert;
extern bool isFindNewJob;
extern bool isUpgrageScreen;
extern bool isAlertOpen[18];
extern int RunningTaskNo[20];
extern int ClaimCount[20];
extern int TaskPrice[20];
extern int Target_min;
extern int Target_sec;
extern int LevelTarget[51][10];
extern bool isCoinTarget;
extern bool isPlateTarget;
extern bool isLikeTarget;
extern bool isTimer;
extern int ConditionNo;
extern bool isLevelStart;
extern bool isCoinDoubleAd;
extern bool isCustomerAdd_UseDiamond;
extern bool isTimeFinish;
extern bool isOutOfTime_Ch_Close;
extern bool isCondition1Fail;
extern bool isCondition2Fail;
extern int DoneTargetValue;
extern int TotalLocalCoin;
extern bool isOneTime;
extern bool isLevelDone;
extern bool isLevelFail;
extern bool isAddMoreCustomerOrTime;
extern int Ch_Time;
extern int Ch_StayTime;
extern int DonutNo;
extern int FryerNo;
extern int PlateNo;
extern int BowlNo;
extern int SprinkleNo;
extern int JuiceGlassNo;
extern int JuiceGlassUpgradeNo;
extern int CreamNo[5];
extern int DonutCookTime[5];
extern int JuiceMakeTime[5];
extern std::vector<std::string> AnimationList;
extern int soundply;
extern int CustomerCount[60];

// Every global back at its starting value (a fresh process; tests that launch twice).
void resetGlobals();
