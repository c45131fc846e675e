#pragma once
// PlayArea: the donut shop's play area, the scene in which one stage (LevelNumber,
// SubLevelNumber) is played. Customers walk up to four places at the counter with orders of
// one to three items; the player fries donuts, plates them, tops them with cream and
// sprinkles, lets the juicer fill glasses and serves each item before the customer's patience
// runs out. The stage ends won or lost and hands its result to the shop's popups (AllAlert)
// through the globals of app/Globals.h.
//
// The scene is one layer. When it is made it opens the start notes (a shop popup, z 105, tag
// 999) over the freshly built kitchen; nothing moves until they close and set isLevelStart,
// which the every-frame check takes. While any shop popup (a child with tag 999) is up, the
// kitchen's taps, the back key, the clock and every delayed popup step do nothing.
//
// The kitchen's state lives in its nodes: a fryer donut's name says cooked ("DonutCooked") or
// burnt ("DonutBurn"), a sprite's visibility whether its slot, plate or glass is taken, a
// plate donut's name its item kind; a station is busy exactly while its timer node runs an
// action. Every per-customer, per-place, per-plate, per-slot and per-glass array is indexed
// from 1; entry 0 is never used.
//
// The class is one header over several files, one per concern: PlayArea.cpp (creation, touch
// switch, back key, cues), PlayArea_Setup.cpp (the stage's set-up and its customers),
// PlayArea_Kitchen.cpp (the kitchen's pictures), PlayArea_Header.cpp (the header and the
// rules' marks), PlayArea_StageLoop.cpp (the every-frame check, the clock, pause),
// PlayArea_Customers.cpp (arrival, patience, moods), PlayArea_Serving.cpp (items handed to
// customers), PlayArea_Payment.cpp (coins, dishes, likes and the counters),
// PlayArea_StageEnd.cpp (the decision, the won stage's progress and the popups),
// PlayArea_Fryer.cpp, PlayArea_Juicer.cpp, PlayArea_Taps.cpp (the kitchen's taps). Its
// numbers are the tables of PlayAreaTables.h and the stage data of donut_shop/levels/Stages.h.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/input/EventListener.h"

namespace donut_shop::levels {
enum class Condition : std::uint8_t;
}
namespace donut_shop::play {
enum class Fit;
struct TaskCounter;
}
namespace platform {
class Event;
class Label;
class ParticleSystem;
class ProgressBar;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace platform

class PlayArea : public platform::Layer {
 public:
  static platform::Scene* createScene() { return platform::sceneWith<PlayArea>(); }
  static PlayArea* create() { return platform::createObject<PlayArea>(); }
  bool init() override;
  std::string className() const override { return "PlayArea"; }

  // Enables or disables the play area's touch listener.
  void TouchStatus(bool enabled);

  // ---- set-up (PlayArea_Setup.cpp) ----------------------------------------------------------
  // The stage from the store and the stage data, then the kitchen and its customers.
  void addSprites();
  // firstGroup: a shuffled permutation of 0..n-1 drawn with platform::cRandom().
  void generateNumber(int n);
  // The stage's target, CustomerCount[LevelNumber], timeLeft, orderSize and orderThumbs.
  void SetCustomerOrder();
  // A timed stage's twenty order pictures of its twelve extra customers, appended.
  void TimeOutExtraCharacter();
  // The coins an item of the kind pays with this kitchen's upgrades (0 for no kind).
  int itemPrice(const std::string& kind) const;

  // ---- header (PlayArea_Header.cpp) ---------------------------------------------------------
  // The header panel's target bar, icons and labels; the panel and the board at their places.
  void SetHeader();
  // A broken rule (its flag set by the rule's watcher) marks its condition for the failed
  // popup: isCondition1Fail or isCondition2Fail.
  void SetFailCondition();

  // ---- the stage loop (PlayArea_StageLoop.cpp) ----------------------------------------------
  // Every frame: a popup layer's close signal, the stage's start when the start notes close.
  void checkSchedule();
  // Every second of a timed stage: the seconds counted down on the header; at 0 the stage is
  // decided. It stands still while a shop popup is up.
  void StartTimer();
  // The customers, their patience bars and the fryer slots' timers stand still (and go on):
  // what waits for a popup of the stage's end.
  void PauseAction();
  void ResumeAction();

  // ---- customers (PlayArea_Customers.cpp) ---------------------------------------------------
  // Customer k (1..4) walks to its place; during a kitchen tutorial without its moods.
  void CharcterEntry(int k);
  // The next customer walks to the place customer k has left, while the stage has customers
  // to come.
  void EnterNewChracter(int k);
  // Extra customer k (a continue's) walks to the next of places 1, 2 and 3.
  void ExtraCharcterEntry(int k);
  // Customer k at its place: its board comes up and its patience runs.
  void StartProgress(int k);
  // Customer k's next mood, one every quarter of its patience; at the angry one with its
  // order unfinished, it leaves.
  void PlayAnimation(int k);
  // An angry customer starts to walk off: it counts as finished in an untimed stage, and
  // pays for the items it was served.
  void onCustomerLeftAngry(int k);

  // ---- payment and counts (PlayArea_Payment.cpp) -------------------------------------------
  // One customer fewer to serve, on the header (untimed stages).
  void DecreaseCustomer();
  // An order completed: the orders-completed task counter.
  void CountCustomer();
  // A coin stage's payment of customer k: counted off, its coin pops up at its place, a trail
  // flies off the top, and 0.9 s after the call its coins are paid (onCoinArrived).
  void CoinAction(int k);
  void onCoinArrived(int k);
  // A dish stage's served item flies from above customer k into the header.
  void PlateMoveAction(int k);
  // A like stage's like flies from customer k into the header.
  void MoveLike(int k);

  // ---- the stage's end (PlayArea_StageEnd.cpp) ---------------------------------------------
  // After a customer finished: once every customer of an untimed stage has, the stage is
  // decided against its target.
  void CheckLevelDone();
  void LevelDoneAction();
  // The target missed: a continue offer (once per stage, above level 5) or the failed popup.
  void LevelFailAction();
  // A rule broken: the failed popup.
  void CallLevelFail();

  // ---- fryer (PlayArea_Fryer.cpp), by slot k ----------------------------------------------
  // Slot k's look: 1 frying, 2 cooked, 3 burnt (its donut's two frames, and a bob).
  void FryAnimation(int stage, int k);
  // Cooking: two halves of DonutCookTime[FryerNo] / 2 whole seconds, then cooked, then the
  // burning starts.
  void MakeDonut(int k);
  // Burning: two halves of 6 s (never before the first tutorial is done), then burnt.
  void BurnDonut(int k);
  // The slot's timer back to its cooking pictures at 0 %, what it ran cancelled.
  void SetNormalDonutProgress(int k);
  void SetBurnDonutProgress(int k);
  void onDonutCooked(int k);
  void onDonutBurnt(int k);
  void onBurnTimerEnd(int k);

  // ---- juicer (PlayArea_Juicer.cpp) -------------------------------------------------------
  // The stage's first mixing, which fills every glass slot.
  void MakeJuice();
  // The glasses made by the stage's first mixing fly to their slots.
  void onJuiceReady(const std::vector<platform::Sprite*>& flying);
  // A mixing's end: the juicer stands still, showing its juice.
  void onMixerIdle();
  void ResetJuiceProgress();
  // A refill mixing's end: every empty slot filled, unless the stage is decided.
  void CheckGlassNo();

  // ---- serving (PlayArea_Serving.cpp) ------------------------------------------------------
  // The plate servePlate / the glass serveGlass served to the earliest-sent waiting customer
  // whose order still asks for its kind; nothing when no one does.
  void DonutAction();
  void JuiceAction();
  // A plate's food thrown away: its picture jumps from the finger into the dustbin, and a
  // no-waste stage fails (PlayArea_Taps.cpp).
  void DustbinAction();

  // ---- cues (PlayArea.cpp) ------------------------------------------------------------------
  // 1 "coin_in.mp3", 2 "score_coin_star.mp3", 3 "glass.mp3", once each; any other n nothing.
  void DelaySound(int n);
  // 2: the juicer's picture at rest, "mixer%d_2.png" with JuiceGlassNo; any other n nothing.
  void DelayTask(int n);

  // ---- input --------------------------------------------------------------------------------
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event);
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event);
  // Any key released is the back key: the pause popup, unless a shop popup is up or a
  // kitchen tutorial runs.
  void onKeyReleased(platform::KeyCode key, platform::Event* event);

  PlayArea();
  ~PlayArea() override;

 private:
  // Tests read the running play area through their probe, and stand in for a part's callers
  // that come later through their hand (tests/donut_shop/play/).
  friend class PlayAreaProbe;
  friend class PlayAreaHand;

  // ---- set-up steps ---------------------------------------------------------------------------
  void grantBowlsAndSprinkles();
  void readUpgradeLevels();
  void setCustomerTimes();
  void setPrices();
  void drawCustomerOrder();
  void addCustomers();
  void addCustomer(int k, int z);
  void sendToTheRightSide(int k);

  // ---- layout steps (PlayArea_Kitchen.cpp, PlayArea_Header.cpp) -------------------------------
  // A picture on the layer at a design position.
  platform::Sprite* addToLayer(const std::string& picture, platform::Vec2 design, donut_shop::play::Fit fit, int z);
  // A station's timer: a back picture beside the station, its two halves (the first filling
  // from the top, the second from the bottom) and the cover over them.
  struct TwoHalfTimer {
    platform::Sprite* back = nullptr;
    platform::ProgressBar* first = nullptr;
    platform::ProgressBar* second = nullptr;
    platform::Sprite* cover = nullptr;
  };
  TwoHalfTimer addTwoHalfTimer(platform::Node* station);
  void addHeaderSprites();
  void addCustomerBoard(int k);
  void placeCoin(int k, int place);
  void addOrderPictures();
  void addCounterAndPlates();
  void addFryer();
  void addCreamBowls();
  void addJuicer();
  void addDustbinAndOverlay();
  // The flag of a rule (Dustbin, Burn, Angry) that its watcher sets when the rule is broken.
  bool& ruleBroken(donut_shop::levels::Condition rule);
  // Customers 1..N: the regular ones and the extras.
  int customerTotal() const;
  // How many of each the kitchen holds: the upgrade level within what the kitchen has room for.
  int plateCount() const;
  int fryerSlotCount() const;
  int glassCount() const;
  // The name of mood m (1 happy .. 4 angry) of skeleton n: n followed by AnimationList's entry.
  static std::string moodAnimation(int n, int m);
  // The pause popup, from the back key and the pause button.
  void openPausePopup();

  // ---- fryer and juicer steps ----------------------------------------------------------------
  int halfCookingSeconds() const;
  double juiceMakingSeconds() const;
  bool isStageDecided() const;
  // The mixing's look and timer; `atTheEnd` runs when its timer is full.
  void startMixing(std::function<void()> atTheEnd);
  platform::Sprite* addFlyingGlass();
  void flyGlass(platform::Sprite* flying, int slot);
  // The glass of the slot lands `after` seconds from now: "glass.mp3", the glass full, the
  // juicer at rest.
  void landGlass(int slot, double after);
  // The every-frame refill: a mixing started while the juicer is idle and a slot empty.
  void refillTheGlasses();

  // ---- the kitchen's taps (PlayArea_Taps.cpp), in the order a touch tries them -------------
  bool tapTraySprinklesOrDustbin();
  void dropDonut(int k);
  bool isDonutInTheFryer() const;
  // The fry loop, started 0.74 s after a drop while a donut fries and the stage goes on, and
  // stopped when the last donut leaves the fryer.
  void startFrySound();
  void stopFrySoundWhenTheFryerIsEmpty();
  bool tapCreamBowls();
  void endTheCreamTutorial();
  void endTheFirstTutorial();
  // A tutorial's end: the tray free, the tutorial stored as done, the overlay gone, the other
  // customers on their way.
  void endATutorial(std::string_view doneKey);
  // Customers 2, 3 and 4, Ch_Time seconds apart: a tutorial's end.
  void sendTheOtherCustomers();
  bool tapFryer(platform::Vec2 inFryer);
  void emptyFryerSlot(int k);
  void plateTheDonut(int k, int p);
  void throwTheBurntDonutAway(int k);
  // A picture jumps from the finger into the dustbin and is gone.
  void throwIntoTheDustbin(const std::string& picture);
  // Food thrown away in a no-waste stage fails it.
  void watchTheNoWasteRule();
  void tapPlates(platform::Vec2 onTable);
  bool tapBinButtons();
  void tapGlasses();

  // ---- serving and payment steps -----------------------------------------------------------
  struct OrderItem {
    int k = 0;  // the customer, 0: no one
    int j = 0;  // the item on its board
  };
  // The first picture of the kind on the board of a waiting customer, in entryOrder order.
  OrderItem findCustomerFor(const std::string& kind, bool logKinds) const;
  // The item handed over: its picture named "Done", the flying picture, the tick; the dish
  // counted; the order completed with its last item.
  void deliverItem(OrderItem item, const std::string& picture);
  void completeOrder(int k);
  void giveALike(int k);
  // The counter place (1..4) where customer k stands.
  int placeOf(int k) const;
  // The header's value reached against the target: its number by its digits, its bar.
  void refreshTarget(int value);
  // A dish or like stage's payment, at once; the customer counted as finished.
  void payAtOnce(int k);
  // Coins into TotalLocalCoin (and into the won stage's record once the stage is won).
  void addToTheStageCoins(int coins);
  // A task counter one higher (up to its cap) and the goal marked at each mark, one batch.
  static void countTask(const donut_shop::play::TaskCounter& task);
  // A won stage's progress: the next level opened when a level's third stage is won the
  // first time, and task 1's milestones; one batch.
  void writeTheWin();

  // ---- stage loop and customers' steps ------------------------------------------------------
  void startTheStage();
  void dropTheHeaderBoard();
  // A continue offer's answers: the stage going on (the sound, the header board back), the
  // video's, and what is granted.
  void continueAfterTheVideo();
  void continueTheStage();
  void grantTime(int seconds);
  void grantCustomers(int wanted);
  template <class F>
  void forEachWaitingNode(F&& f);
  // The value reached against the target: the stage won or lost.
  void compareWithTheTarget();
  bool isFirstTutorialRunning() const;
  bool isCreamTutorialRunning() const;
  // Where customer k stands at a design x: its skeleton's y.
  platform::Vec2 standingPoint(int k, float designX) const;
  // The 1 s walk to the counter, then the board and the patience, then (unless a tutorial
  // holds them) the moods.
  void walkToTheCounter(int k, float designX, bool withMoods);
  void sendToTheCounter(int k);
  // A quarter of a customer's patience: the time of each mood.
  int moodSeconds() const;
  void leaveAngry(int k);

  // ---- view and scale -------------------------------------------------------------------------
  platform::Size visibleSize;
  float sx = 0, sy = 0, minScale = 0;
  platform::MultiTouchListener* touchListener = nullptr;  // held by the event dispatcher
  platform::Sprite* bg = nullptr;
  platform::Vec2 touchPoint;

  // The nodes below are the play area's descendants: the tree owns them and they live as long
  // as the scene.

  // ---- customer skeleton choice ---------------------------------------------------------------
  std::array<int, 15> firstGroup{};  // all -1 until drawn
  int firstGroupCount = 0;
  std::array<int, 15> secondGroup{};  // the skeleton numbers 1..15 in drawing order
  std::array<int, 45> skeletonY{};    // by skeleton number
  std::array<platform::Vec2, 23> boardPos{};

  // ---- customers, by customer k -----------------------------------------------------------------
  std::array<platform::SkeletonAnimation*, 50> customer{};
  std::array<int, 45> customerSkeleton{};
  std::array<int, 45> customerX{};  // design x of the place the customer walks to
  std::array<platform::Sprite*, 50> orderBoard{};
  std::array<platform::ProgressBar*, 50> patienceBar{};
  std::array<std::array<platform::Sprite*, 40>, 45> orderThumb{};  // [k][j], item j = 1..3
  std::array<std::array<platform::Sprite*, 40>, 45> orderTick{};
  std::array<platform::Sprite*, 50> coin{};
  std::array<platform::Sprite*, 60> likeIcon{};
  std::array<int, 45> moodStage{};  // 0 not at the counter, 1 happy, 2 smile, 3 sad, 4 angry
  std::array<int, 45> servedCount{};
  std::array<int, 50> coinValue{};
  std::array<bool, 50> orderCompleted{};

  // ---- queue and counters ---------------------------------------------------------------------
  int lastCustomer = 4;  // the highest customer sent so far (1 to 4 come at the start)
  std::array<int, 50> entryOrder{};
  int entryCount = 0;
  int extraCustomers = 0;  // beyond CustomerCount[LevelNumber]: 0, 3 or 12
  int extraEntered = 0;
  int addedCustomers = 0;
  int customersLeft = 0;
  int doneCount = 0;

  // ---- target ---------------------------------------------------------------------------------
  int targetKind = 0;  // 1 coins, 2 dishes, 3 likes
  int stageTarget = 0;
  int achievedValue = 0;
  int targetPercent = 0;
  int timeLeft = 0;  // seconds in a timed stage, else the first customers-left value

  // ---- prices, coins per part of an item ------------------------------------------------------
  int donutPrice = 0, chocoCreamPrice = 0, strawCreamPrice = 0, grapeCreamPrice = 0, sprinklePrice = 0,
      juicePrice = 0;

  // ---- header ---------------------------------------------------------------------------------
  platform::Sprite* pauseButton = nullptr;
  platform::Sprite* headerBoard = nullptr;
  platform::Vec2 headerBoardPos;
  platform::Sprite* headerPanel = nullptr;
  platform::Sprite* clockIcon = nullptr;
  platform::Sprite* customerCountIcon = nullptr;
  platform::Sprite* targetIcon = nullptr;
  platform::Sprite* conditionIcon1 = nullptr;
  platform::Sprite* conditionIcon2 = nullptr;
  int conditionIconCount = 0;
  platform::ProgressBar* targetBar = nullptr;
  platform::Label* achievedLabel = nullptr;
  platform::Label* targetLabel = nullptr;
  platform::Label* slashLabel = nullptr;
  platform::Label* headerLeftLabel = nullptr;
  std::array<int, 5> achievedLabelOffset{};  // by digit count 1..4
  std::array<int, 5> targetLabelOffset{};

  // ---- fryer, by slot -------------------------------------------------------------------------
  platform::Sprite* fryer = nullptr;
  std::array<platform::Sprite*, 8> fryerPart{};  // picture layers 1..6
  std::array<platform::Vec2, 5> fryerSlotPos{};
  std::array<platform::Sprite*, 5> fryerDonut{};
  std::array<platform::Sprite*, 10> fryTimerBack{};
  std::array<platform::Sprite*, 10> fryTimerCover{};
  std::array<platform::ProgressBar*, 10> fryTimerFirst{};
  std::array<platform::ProgressBar*, 10> fryTimerSecond{};  // carries the slot's timeline
  std::array<platform::ParticleSystem*, 5> burnSmoke{};
  std::array<platform::ParticleSystem*, 5> fryFire{};
  int fryerDonutCount = 0;
  bool isFrySoundOn = false;

  // ---- counter, plates and toppings -----------------------------------------------------------
  platform::Sprite* tableBack = nullptr;
  platform::Sprite* tableTop = nullptr;
  platform::Sprite* plateTable = nullptr;
  std::array<platform::Vec2, 5> platePos{};
  std::array<platform::Sprite*, 5> plateDonut{};  // named by its item kind while shown
  std::array<platform::Sprite*, 5> plateCream{};
  std::array<platform::Sprite*, 5> plateSprinkle{};
  std::array<platform::Sprite*, 5> plateBinButton{};
  std::array<int, 5> plateCreamKind{};  // the bowl whose cream lies on the plate
  std::array<platform::Vec2, 5> plateTouchPoint{};
  int plateDonutCount = 0;
  int servePlate = 0;
  platform::Sprite* donutBase = nullptr;  // the tray of raw donuts
  int donutBaseLock = 0;
  std::array<platform::Sprite*, 4> creamBowl{};  // 1 chocolate, 2 strawberry, 3 grape
  platform::Sprite* sprinkleBox = nullptr;

  // ---- juicer, by glass slot ------------------------------------------------------------------
  platform::Sprite* mixer = nullptr;
  platform::Sprite* juiceTimerBack = nullptr;
  platform::Sprite* juiceTimerCover = nullptr;
  platform::ProgressBar* juiceTimerFirst = nullptr;
  platform::ProgressBar* juiceTimerSecond = nullptr;  // carries the mixing's timeline
  platform::Sprite* glassTable = nullptr;
  std::array<platform::Sprite*, 4> juiceGlass{};  // shown: a full glass
  std::array<int, 5> emptyGlassSlots{};
  int emptyGlassCount = 0;
  int serveGlass = 0;
  bool isJuiceRefillOn = false;
  bool isGlassTapOn = false;

  // ---- dustbin and tutorial overlay -----------------------------------------------------------
  platform::Sprite* dustbin = nullptr;
  platform::Vec2 dustbinPos;
  bool isBinTouch = false;
  platform::Sprite* blackOverlay = nullptr;
  platform::Sprite* notesBoard = nullptr;
  platform::Label* notesLabel = nullptr;

  // ---- stage rules ----------------------------------------------------------------------------
  bool wasteRuleBroken = false;
  bool burnRuleBroken = false;
  bool angryRuleBroken = false;

  // ---- order data -----------------------------------------------------------------------------
  std::array<std::array<int, 50>, 50> orderSize{};  // [stage][customer]
  std::vector<std::string> orderThumbs;              // one order picture per item, customers in order
  std::string servedPicture;
};
