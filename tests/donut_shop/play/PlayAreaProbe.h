#pragma once
// PlayAreaProbe: a read-only look into the running play area, for tests and the bot that
// plays stages through the harness. It reads the play area's members by their names and
// describes its customers and sprites as a player sees them; it calls no game code and
// changes nothing.
//
//   PlayAreaProbe probe;                       // the running scene's play area
//   ASSERT_TRUE(probe.valid());
//   EXPECT_EQ(probe.lastCustomer(), 4);        // a member, by its name
//   const CustomerView c = probe.customerView(1);
//   const SpriteView tray = probe.look(probe.donutBase());
//   h.tap(tray.centre());                      // where a player taps it
//
// The views are snapshots: take a new one after time has passed.

#include <string>
#include <vector>

#include "donut_shop/levels/StageData.h"
#include "donut_shop/play/PlayArea.h"
#include "platform/core/Geometry.h"
// The kinds of node the probe hands out, whole.
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

// A node as it stands now: its name, picture, visibility, running actions and the box it
// covers on the screen (world coordinates: visible-size pixels, origin bottom left).
struct SpriteView {
  bool exists = false;
  std::string name;
  std::string picture;  // the sprite's picture file ("" for a node that shows none)
  bool visible = false;         // its own flag
  bool shownOnScreen = false;   // it and every parent up to the scene are visible
  std::size_t runningActions = 0;
  platform::Rect worldBox;
  platform::Vec2 position;  // in its parent's space
  float scaleX = 0, scaleY = 0;
  int localZ = 0;
  float globalZ = 0;

  // Where a player taps it: the middle of its world box.
  platform::Vec2 centre() const { return {worldBox.midX(), worldBox.midY()}; }
};

// A customer k (1..N) of the stage.
struct CustomerView {
  bool exists = false;
  int k = 0;
  int skeleton = 0;            // 1..15
  std::string jsonFile;        // "%d_character.json"
  std::string animation;       // the animation of track 0
  bool animationLoops = false;
  platform::Vec2 position;     // on the layer
  int z = 0;
  bool visible = false;
  bool paused = false;
  bool walking = false;        // the skeleton runs an action (a walk, a mood's wait)
  int sentAs = 0;              // its position in entryOrder (1 = sent first), 0 until sent
  int place = 0;               // the counter place (1..4) it was sent to, 0 until sent
  int mood = 0;                // 0 not at the counter, 1 happy, 2 smile, 3 sad, 4 angry
  bool boardUp = false;        // its order board shows (scale above 0)
  float patience = 0;          // its patience bar's percentage, 100 full
  bool servable = false;       // its patience bar runs: it waits to be served
  int orderSize = 0;
  std::vector<std::string> orderPictures;  // its order pictures from the stage's list, in board order
  std::vector<std::string> unserved;       // the kinds its board still asks for, in board order
  int served = 0;
  bool completed = false;
  int coinValue = 0;
};

// A fryer slot k (1..4).
enum class SlotState { Empty, Frying, Cooked, Burnt };
struct SlotView {
  bool exists = false;
  SlotState state = SlotState::Empty;
  SpriteView donut;
};

// A plate p (1..4).
struct PlateView {
  bool exists = false;
  bool full = false;
  std::string kind;      // its item kind while full ("S_D", "SP_CD" ...)
  bool cream = false;
  int creamBowl = 0;     // the bowl (1..3) whose cream it holds
  bool sprinkles = false;
  bool binButton = false;  // its throw-away button shows
  bool busy = false;       // it runs an action (a pop, a serve): a tap on it is refused
  SpriteView donut;
};

// A glass slot j (1..3).
struct GlassView {
  bool exists = false;
  bool full = false;
  bool filling = false;  // empty, with a glass on its way
  SpriteView glass;
};

// Something the kitchen's taps test, by the name a trace shows ("tray", "sprinkle box",
// "dustbin", "bowl B", "slot K", "plate P", "bin button P", "glass J", "pause").
struct TapTarget {
  std::string name;
  const platform::Node* node;
};

// What a plate's item kind is made of (the kinds' table of the game): the bowl (1..3) of its
// cream, 0 for none, and its sprinkles; `donut` false for a kind that is no donut.
struct DonutMakeup {
  bool donut = false;
  int bowl = 0;
  bool sprinkles = false;
};
DonutMakeup donutMakeup(std::string_view kind);

class PlayAreaProbe {
 public:
  // The play area of the running scene (none: valid() is false).
  PlayAreaProbe();
  explicit PlayAreaProbe(const PlayArea* area) : area_(area) {}

  bool valid() const { return area_ != nullptr; }
  const PlayArea& area() const { return *area_; }

  // ---- the members, by name ---------------------------------------------------------------
#define PLAY_AREA_MEMBER(name) \
  const auto& name() const { return area_->name; }
  PLAY_AREA_MEMBER(visibleSize)
  PLAY_AREA_MEMBER(sx)
  PLAY_AREA_MEMBER(sy)
  PLAY_AREA_MEMBER(minScale)
  PLAY_AREA_MEMBER(touchListener)
  PLAY_AREA_MEMBER(bg)
  PLAY_AREA_MEMBER(touchPoint)
  PLAY_AREA_MEMBER(firstGroup)
  PLAY_AREA_MEMBER(firstGroupCount)
  PLAY_AREA_MEMBER(secondGroup)
  PLAY_AREA_MEMBER(skeletonY)
  PLAY_AREA_MEMBER(boardPos)
  PLAY_AREA_MEMBER(customer)
  PLAY_AREA_MEMBER(customerSkeleton)
  PLAY_AREA_MEMBER(customerX)
  PLAY_AREA_MEMBER(orderBoard)
  PLAY_AREA_MEMBER(patienceBar)
  PLAY_AREA_MEMBER(orderThumb)
  PLAY_AREA_MEMBER(orderTick)
  PLAY_AREA_MEMBER(coin)
  PLAY_AREA_MEMBER(likeIcon)
  PLAY_AREA_MEMBER(moodStage)
  PLAY_AREA_MEMBER(servedCount)
  PLAY_AREA_MEMBER(coinValue)
  PLAY_AREA_MEMBER(orderCompleted)
  PLAY_AREA_MEMBER(lastCustomer)
  PLAY_AREA_MEMBER(entryOrder)
  PLAY_AREA_MEMBER(entryCount)
  PLAY_AREA_MEMBER(extraCustomers)
  PLAY_AREA_MEMBER(extraEntered)
  PLAY_AREA_MEMBER(addedCustomers)
  PLAY_AREA_MEMBER(customersLeft)
  PLAY_AREA_MEMBER(doneCount)
  PLAY_AREA_MEMBER(targetKind)
  PLAY_AREA_MEMBER(stageTarget)
  PLAY_AREA_MEMBER(achievedValue)
  PLAY_AREA_MEMBER(targetPercent)
  PLAY_AREA_MEMBER(timeLeft)
  PLAY_AREA_MEMBER(donutPrice)
  PLAY_AREA_MEMBER(chocoCreamPrice)
  PLAY_AREA_MEMBER(strawCreamPrice)
  PLAY_AREA_MEMBER(grapeCreamPrice)
  PLAY_AREA_MEMBER(sprinklePrice)
  PLAY_AREA_MEMBER(juicePrice)
  PLAY_AREA_MEMBER(pauseButton)
  PLAY_AREA_MEMBER(headerBoard)
  PLAY_AREA_MEMBER(headerBoardPos)
  PLAY_AREA_MEMBER(headerPanel)
  PLAY_AREA_MEMBER(clockIcon)
  PLAY_AREA_MEMBER(customerCountIcon)
  PLAY_AREA_MEMBER(targetIcon)
  PLAY_AREA_MEMBER(conditionIcon1)
  PLAY_AREA_MEMBER(conditionIcon2)
  PLAY_AREA_MEMBER(conditionIconCount)
  PLAY_AREA_MEMBER(targetBar)
  PLAY_AREA_MEMBER(achievedLabel)
  PLAY_AREA_MEMBER(targetLabel)
  PLAY_AREA_MEMBER(slashLabel)
  PLAY_AREA_MEMBER(headerLeftLabel)
  PLAY_AREA_MEMBER(achievedLabelOffset)
  PLAY_AREA_MEMBER(targetLabelOffset)
  PLAY_AREA_MEMBER(fryer)
  PLAY_AREA_MEMBER(fryerPart)
  PLAY_AREA_MEMBER(fryerSlotPos)
  PLAY_AREA_MEMBER(fryerDonut)
  PLAY_AREA_MEMBER(fryTimerBack)
  PLAY_AREA_MEMBER(fryTimerCover)
  PLAY_AREA_MEMBER(fryTimerFirst)
  PLAY_AREA_MEMBER(fryTimerSecond)
  PLAY_AREA_MEMBER(burnSmoke)
  PLAY_AREA_MEMBER(fryFire)
  PLAY_AREA_MEMBER(fryerDonutCount)
  PLAY_AREA_MEMBER(isFrySoundOn)
  PLAY_AREA_MEMBER(tableBack)
  PLAY_AREA_MEMBER(tableTop)
  PLAY_AREA_MEMBER(plateTable)
  PLAY_AREA_MEMBER(platePos)
  PLAY_AREA_MEMBER(plateDonut)
  PLAY_AREA_MEMBER(plateCream)
  PLAY_AREA_MEMBER(plateSprinkle)
  PLAY_AREA_MEMBER(plateBinButton)
  PLAY_AREA_MEMBER(plateCreamKind)
  PLAY_AREA_MEMBER(plateTouchPoint)
  PLAY_AREA_MEMBER(plateDonutCount)
  PLAY_AREA_MEMBER(servePlate)
  PLAY_AREA_MEMBER(donutBase)
  PLAY_AREA_MEMBER(donutBaseLock)
  PLAY_AREA_MEMBER(creamBowl)
  PLAY_AREA_MEMBER(sprinkleBox)
  PLAY_AREA_MEMBER(mixer)
  PLAY_AREA_MEMBER(juiceTimerBack)
  PLAY_AREA_MEMBER(juiceTimerCover)
  PLAY_AREA_MEMBER(juiceTimerFirst)
  PLAY_AREA_MEMBER(juiceTimerSecond)
  PLAY_AREA_MEMBER(glassTable)
  PLAY_AREA_MEMBER(juiceGlass)
  PLAY_AREA_MEMBER(emptyGlassSlots)
  PLAY_AREA_MEMBER(emptyGlassCount)
  PLAY_AREA_MEMBER(serveGlass)
  PLAY_AREA_MEMBER(isJuiceRefillOn)
  PLAY_AREA_MEMBER(isGlassTapOn)
  PLAY_AREA_MEMBER(dustbin)
  PLAY_AREA_MEMBER(dustbinPos)
  PLAY_AREA_MEMBER(isBinTouch)
  PLAY_AREA_MEMBER(blackOverlay)
  PLAY_AREA_MEMBER(notesBoard)
  PLAY_AREA_MEMBER(notesLabel)
  PLAY_AREA_MEMBER(wasteRuleBroken)
  PLAY_AREA_MEMBER(burnRuleBroken)
  PLAY_AREA_MEMBER(angryRuleBroken)
  PLAY_AREA_MEMBER(orderSize)
  PLAY_AREA_MEMBER(orderThumbs)
  PLAY_AREA_MEMBER(servedPicture)
#undef PLAY_AREA_MEMBER

  // ---- the stage ------------------------------------------------------------------------------
  // Customers 1..N of the stage: the regular ones and the extras.
  int customerTotal() const;
  // Customer k's order pictures, taken from the stage's list as its board takes them.
  std::vector<std::string> orderPicturesOf(int k) const;
  bool isTouchOn() const;

  // ---- the kitchen ----------------------------------------------------------------------------
  // How many the kitchen holds.
  int slotCount() const;
  int plateCount() const;
  int glassCount() const;
  // The cream bowls and the sprinkle box the kitchen has (in their places on the screen).
  bool bowlInTheKitchen(int b) const;
  bool sprinklesInTheKitchen() const;
  // The stage's rules, and whether breaking one fails the stage.
  std::vector<donut_shop::levels::Condition> rules() const;
  bool watches(donut_shop::levels::Condition rule) const;
  // Every tap target of the kitchen as it stands, in the order the taps test them.
  std::vector<TapTarget> tapTargets() const;

  // ---- views ----------------------------------------------------------------------------------
  CustomerView customerView(int k) const;
  SlotView slotView(int k) const;
  PlateView plateView(int p) const;
  GlassView glassView(int j) const;
  static SpriteView look(const platform::Node* node);

 private:
  const PlayArea* area_ = nullptr;
};
