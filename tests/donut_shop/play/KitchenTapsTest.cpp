// The kitchen worked by taps, at the centres of the pictures a player sees: the tray and the
// fryer, the plates and their toppings, the throw-away choice, the glasses, the pause button,
// the taps the kitchen refuses, the fry sound, and the tutorials' steps at these taps.

#include <gtest/gtest.h>

#include <functional>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "platform/core/SceneRunner.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

// Plays the kitchen by finger: a step taps the centre of a node's picture, lets frames pass and
// compares what the probe, the node names and the sound log show. Most tests follow a donut: the
// tray drops it into a slot, cookOne() waits for it, plateOne() moves it to a plate, and toppings,
// serving or the dustbin come after. start() has to come first, as it closes the start notes.
// Reading the sound log empties it, so a check covers the time since the last reading. The game's
// globals isLevelFail, isCondition1Fail and soundply are read too.
constexpr double kFrame = 1.0 / 60;

// The helpers are public because the refusal table's functions are lambdas that work on a
// KitchenTaps& from outside the class.
class KitchenTaps : public PlayFixture {
 public:
  // The steps are the refusal table's too.
  using PlayFixture::probe;

  // The stage started (its start notes closed), with every upgrade bought unless the test
  // says otherwise: four slots that cook in 2 s, four plates, three bowls, the sprinkles.
  void start(const PlayRun& run) {
    startStage(run);
    letTheStartNotesClose();
    h().frames(1);
    h().sounds();
  }
  void start(StageId stage) { start(PlayRun{.stage = stage, .store = highestKitchen()}); }

  // Goes through the screen position instead of calling the node, so a popup on top can take the
  // tap, and the place of a hidden node, such as an empty glass, can be tapped too.
  void tapOn(const Node* node) { h().tap(PlayAreaProbe::look(node).centre()); }
  void tapTray() { tapOn(probe().donutBase()); }
  void tapBowl(int b) { tapOn(probe().creamBowl()[b]); }
  void tapSprinkles() { tapOn(probe().sprinkleBox()); }
  // k must be a slot that the stage's upgrades built, since the others are null. The same holds
  // for plates.
  void tapSlot(int k) { tapOn(probe().fryerDonut()[k]); }
  void tapPlate(int p) { tapOn(probe().plateDonut()[p]); }

  // A slot's node carries its state in its name: DonutCooked, later DonutBurn, and DonutNotCooked
  // again once the slot is emptied. A plate's node keeps its topping in the same way.
  std::string slotName(int k) const { return probe().fryerDonut()[k]->getName(); }
  bool slotTaken(int k) const { return probe().fryerDonut()[k]->isVisible(); }
  bool plateFull(int p) const { return probe().plateDonut()[p]->isVisible(); }
  std::string kind(int p) const { return probe().plateDonut()[p]->getName(); }

  // A donut dropped and cooked: the slot it is in.
  int cookOne() {
    // The slot is worked out before the tap, because the tray fills the lowest free one and the
    // drop changes which that is. Slots 1 to 4 are looked at, so the kitchen must have all four
    // and one of them free; otherwise slot would stay 0. The limit of 3 s leaves room over the 2 s
    // of cooking.
    int slot = 0;
    for (int k = 1; k <= 4 && !slot; ++k)
      if (!slotTaken(k)) slot = k;
    tapTray();
    EXPECT_TRUE(secondsUntil([&] { return slotName(slot) == "DonutCooked"; }, 3)) << "slot " << slot;
    return slot;
  }
  // A donut dropped, cooked and plated: the plate it is on, its pop over.
  int plateOne() {
    // The plate is picked before the donut arrives, for the same reason as the slot in cookOne(),
    // and one of the four must be free. The 0.25 s afterwards let the pop end, so the caller finds
    // the plate at rest.
    int plate = 0;
    for (int p = 1; p <= 4 && !plate; ++p)
      if (!plateFull(p)) plate = p;
    tapSlot(cookOne());
    h().wait(0.25);
    EXPECT_TRUE(plateFull(plate)) << "plate " << plate;
    return plate;
  }
  // The plate's bin button shown by a dustbin tap.
  void openTheThrowAwayChoice() { tapOn(probe().dustbin()); }

  std::vector<std::string> effects() { return shop_test::ShopFixture::effects(); }
  // The thrown-away pictures on their way into the dustbin.
  std::vector<const Sprite*> thrown(const std::string& picture) const {
    // A thrown donut is a sprite of its own, a direct child of the play area at global order 1,
    // which tells it from other sprites with the same picture. It is removed after its flight, so
    // callers ask again after a wait instead of keeping the pointers.
    std::vector<const Sprite*> found;
    for (const Node* child : area()->getChildren())
      if (const auto* s = dynamic_cast<const Sprite*>(child);
          s && s->getPictureName() == picture && s->getGlobalZOrder() == 1)
        found.push_back(s);
    return found;
  }
};

// ---- the tray and the fryer ---------------------------------------------------------------

TEST_F(KitchenTaps, TheTrayDropsADonutIntoTheLowestFreeSlotAndTheFrySoundLoopsOnce) {
  start(StageId{1, 2});
  tapTray();
  EXPECT_TRUE(slotTaken(1));
  EXPECT_TRUE(probe().fryTimerBack()[1]->isVisible());
  EXPECT_EQ(probe().fryerDonutCount(), 1);
  EXPECT_EQ(effects(), std::vector<std::string>{"oil_pot.mp3"});
  h().wait(0.3);
  tapTray();
  EXPECT_TRUE(slotTaken(2));
  EXPECT_EQ(effects(), std::vector<std::string>{"oil_pot.mp3"});
  // Read about 0.3 s after the first drop, too early for its loop. The next reading, at about 0.8
  // s, is past the 0.74 s and must hold it.
  const std::vector<std::string> loop = test_support::matching(soundActions(h().sounds()), "fry.mp3");
  h().wait(0.5);
  const std::vector<std::string> started = test_support::matching(soundActions(h().sounds()), "fry.mp3");
  EXPECT_TRUE(loop.empty()) << "not before 0.74 s";
  EXPECT_EQ(started, std::vector<std::string>{"effect-play fry.mp3 1"}) << "looped, once for both";
  EXPECT_TRUE(probe().isFrySoundOn());
  // The second drop's own delay ends about 1.04 s after the first drop. This wait goes past that
  // and shows that it starts no second loop.
  h().wait(1);
  EXPECT_TRUE(test_support::matching(h().sounds(), "fry.mp3").empty());

  // The donut cooks 0.2 s after it is dropped.
  EXPECT_EQ(probe().slotView(2).state, SlotState::Frying);
  EXPECT_EQ(probe().slotView(3).state, SlotState::Empty);
  EXPECT_TRUE(secondsUntil([&] { return slotName(2) == "DonutCooked"; }, 1));
  EXPECT_EQ(probe().slotView(2).state, SlotState::Cooked);

  // With every slot busy the tray only squashes.
  tapTray();
  // With the tap before it this fills slots 3 and 4; the cooked donuts in 1 and 2 still hold
  // theirs. The fifth tap then finds no slot and must neither add a donut nor sound.
  tapTray();
  h().wait(0.2);
  h().sounds();
  tapTray();
  EXPECT_EQ(probe().fryerDonutCount(), 4);
  EXPECT_TRUE(effects().empty());
  EXPECT_GT(probe().donutBase()->getNumberOfRunningActions(), 0u) << "the squash";
}

TEST_F(KitchenTaps, ACookedDonutGoesToTheLowestFreePlateAsAPlainDonut) {
  start(StageId{1, 2});
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(plateOne(), p);
  EXPECT_EQ(kind(1), "S_D");
  EXPECT_EQ(probe().plateDonutCount(), 3);
  // Plates 1 and 3 full: the next goes to plate 2.
  openTheThrowAwayChoice();
  // Empties the middle plate, so the next donut shows that a gap is filled before plate 4 is used.
  tapOn(probe().plateBinButton()[2]);
  ASSERT_FALSE(plateFull(2));
  const int slot = cookOne();
  tapSlot(slot);
  EXPECT_TRUE(plateFull(2));
  EXPECT_FALSE(slotTaken(slot));
  // If the emptied slot kept the name DonutCooked, cookOne() would take the next donut dropped
  // there for a cooked one at once.
  EXPECT_EQ(slotName(slot), "DonutNotCooked");
  EXPECT_FALSE(probe().plateCream()[2]->isVisible());
  EXPECT_FALSE(probe().plateSprinkle()[2]->isVisible());
}

// ---- toppings ---------------------------------------------------------------------------------

struct ToppingCase {
  const char* name;
  std::vector<int> taps;  // 1..3 a cream bowl, 0 the sprinkle box
  const char* kind;
  const char* cream;  // the cream's picture, or "" for none
  bool sprinkles;
};

class Toppings : public KitchenTaps, public ::testing::WithParamInterface<ToppingCase> {};

TEST_P(Toppings, NameThePlateByWhatItHolds) {
  const ToppingCase& c = GetParam();
  start(StageId{1, 2});
  const int plate = plateOne();
  for (int tap : c.taps) {
    if (tap == 0)
      tapSprinkles();
    else
      tapBowl(tap);
    h().wait(0.25);
  }
  EXPECT_EQ(kind(plate), c.kind);
  const SpriteView cream = PlayAreaProbe::look(probe().plateCream()[plate]);
  EXPECT_EQ(cream.visible, *c.cream != '\0');
  if (*c.cream) {
    EXPECT_EQ(cream.picture, c.cream);
  }
  EXPECT_EQ(probe().plateSprinkle()[plate]->isVisible(), c.sprinkles);
  // Checked in each case, also while the sprinkles are hidden: the picture goes by the sprinkle
  // level and is there before the box is tapped.
  EXPECT_EQ(probe().plateSprinkle()[plate]->getPictureName(), "donut_sprinkle_3.png");
  EXPECT_EQ(probe().plateDonut()[plate]->getPictureName(), "plate_donut_3.png") << "the plate keeps its picture";

  // As the probe tells it.
  const PlateView view = probe().plateView(plate);
  EXPECT_TRUE(view.full);
  EXPECT_EQ(view.kind, c.kind);
  EXPECT_EQ(view.cream, *c.cream != '\0');
  EXPECT_EQ(view.sprinkles, c.sprinkles);
  EXPECT_FALSE(view.busy);
}

// The order of the toppings makes no difference to the kind: bowl 1 then sprinkles and sprinkles
// then bowl 1 both end as SP_CD. A plate takes one cream and one lot of sprinkles, so in {2, 0, 1,
// 0} the last two taps find the only donut topped already and it stays SP_ST_D.
INSTANTIATE_TEST_SUITE_P(
    Transitions, Toppings,
    ::testing::Values(
        //          name                        taps     kind       cream            sprinkles
        ToppingCase{"Plain",                    {},      "S_D",     "",              false},
        ToppingCase{"Chocolate",                {1},     "C_D",     "cream1_3.png",  false},
        ToppingCase{"Strawberry",               {2},     "ST_D",    "cream2_3.png",  false},
        ToppingCase{"Grape",                    {3},     "G_D",     "cream3_3.png",  false},
        ToppingCase{"Sprinkled",                {0},     "SP_D",    "",              true},
        ToppingCase{"ChocolateThenSprinkles",   {1, 0},  "SP_CD",   "cream1_3.png",  true},
        ToppingCase{"StrawberryThenSprinkles",  {2, 0},  "SP_ST_D", "cream2_3.png",  true},
        ToppingCase{"GrapeThenSprinkles",       {3, 0},  "SP_GD",   "cream3_3.png",  true},
        ToppingCase{"SprinklesThenChocolate",   {0, 1},  "SP_CD",   "cream1_3.png",  true},
        ToppingCase{"SprinklesThenStrawberry",  {0, 2},  "SP_ST_D", "cream2_3.png",  true},
        ToppingCase{"SprinklesThenGrape",       {0, 3},  "SP_GD",   "cream3_3.png",  true},
        ToppingCase{"ASecondCreamIsSkipped",    {1, 2},  "C_D",     "cream1_3.png",  false},
        ToppingCase{"SecondSprinklesAreSkipped", {0, 0}, "SP_D",    "",              true},
        ToppingCase{"AllSkippedOnceTopped",     {2, 0, 1, 0}, "SP_ST_D", "cream2_3.png", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each topping goes to the lowest plate that lacks it. Bowl 2 and the sprinkles both land on plate
// 1; bowl 1 then passes over it, because it has cream, and turns plate 2 from S_D into C_D.
TEST_F(KitchenTaps, ASecondBowlTapCreamsTheNextPlateWithoutCream) {
  start(StageId{1, 2});
  plateOne();
  plateOne();
  tapBowl(2);
  tapSprinkles();
  EXPECT_EQ(kind(1), "SP_ST_D");
  EXPECT_EQ(kind(2), "S_D");
  h().wait(0.1);
  tapBowl(1);
  EXPECT_EQ(kind(1), "SP_ST_D");
  EXPECT_EQ(kind(2), "C_D");
  EXPECT_EQ(probe().plateCreamKind()[2], 1);
}

// ---- refusals ---------------------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  // Runs after the stage has started. It may be empty, as expectNothing may; the test asks first,
  // because calling an empty std::function throws.
  std::function<void(KitchenTaps&)> setUp;
  std::function<void(KitchenTaps&)> tap;
  // For what the snapshot does not hold, such as the bin buttons or a bowl's scale.
  std::function<void(KitchenTaps&)> expectNothing;
};

class Refusals : public KitchenTaps, public ::testing::WithParamInterface<RefusalCase> {
 public:
  // What a refused tap leaves: the kitchen as it was, and no sound.
  struct Kitchen {
    // One text for each slot and plate, + when shown or - when hidden, followed by the name: an
    // emptied slot reads -DonutNotCooked, a plain donut on a plate +S_D.
    std::vector<std::string> slots, plates;
    int donuts = 0, plated = 0;
    bool refill = false;
    int servedPlate = 0, servedGlass = 0;
    // Compares member by member, so a new field joins the comparison by itself, but kitchen() has
    // to fill it.
    bool operator==(const Kitchen&) const = default;
  };
  Kitchen kitchen() const {
    Kitchen k;
    const PlayAreaProbe p = probe();
    for (int i = 1; i <= 4; ++i) {
      k.slots.push_back(std::string(slotTaken(i) ? "+" : "-") + slotName(i));
      k.plates.push_back(std::string(plateFull(i) ? "+" : "-") + kind(i));
    }
    k.donuts = p.fryerDonutCount();
    k.plated = p.plateDonutCount();
    k.refill = p.isJuiceRefillOn();
    k.servedPlate = p.servePlate();
    k.servedGlass = p.serveGlass();
    return k;
  }
};

TEST_P(Refusals, ChangeNothing) {
  const RefusalCase& c = GetParam();
  start(StageId{1, 2});
  if (c.setUp) c.setUp(*this);
  // Lets the pops and sounds of the preparation pass before the snapshot, so that a difference
  // found later comes from the refused tap.
  h().wait(0.3);
  h().sounds();
  const Kitchen before = kitchen();
  c.tap(*this);
  // With the wait before the tap this makes a little over 0.6 s, short of the fry loop's 0.74 s
  // and of the 2 s of cooking. Longer waits would let the frying donut's case change by itself.
  h().wait(0.3);
  EXPECT_EQ(kitchen(), before);
  EXPECT_TRUE(effects().empty());
  if (c.expectNothing) c.expectNothing(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, Refusals,
    ::testing::Values(
        RefusalCase{"TheSprinkleBoxWithNoPlateLackingSprinkles",
                    [](KitchenTaps& t) {
                      // The one plated donut gets its sprinkles here, so the tap under test finds
                      // no plate that lacks them.
                      t.plateOne();
                      t.tapSprinkles();
                    },
                    [](KitchenTaps& t) { t.tapSprinkles(); }, {}},
        RefusalCase{"ABowlWithNoPlateLackingCream", {}, [](KitchenTaps& t) { t.tapBowl(1); },
                    [](KitchenTaps& t) {
                      EXPECT_EQ(t.probe().creamBowl()[1]->getScaleX(), 1) << "its squash is over";
                    }},
        RefusalCase{"ACookedDonutWithEveryPlateFull",
                    [](KitchenTaps& t) {
                      // Each donut leaves slot 1 for its plate before the next is dropped, so the
                      // fifth one cooks in slot 1 again, which is the slot then tapped.
                      for (int i = 0; i < 4; ++i) t.plateOne();
                      t.cookOne();
                    },
                    [](KitchenTaps& t) { t.tapSlot(1); }, {}},
        RefusalCase{"ADonutStillFrying", [](KitchenTaps& t) { t.tapTray(); }, [](KitchenTaps& t) { t.tapSlot(1); }, {}},
        RefusalCase{"AnEmptyGlass", {}, [](KitchenTaps& t) { t.tapOn(t.probe().juiceGlass()[1]); }, {}},
        RefusalCase{"TheDustbinWithNoDonutOnAPlate", {}, [](KitchenTaps& t) { t.openTheThrowAwayChoice(); },
                    [](KitchenTaps& t) {
                      for (int p = 1; p <= 4; ++p) EXPECT_FALSE(t.probe().plateBinButton()[p]->isVisible());
                      EXPECT_FALSE(t.probe().isBinTouch()) << "taken back when the touch ends";
                    }},
        RefusalCase{"AnythingOnceTheStageIsDecided",
                    [](KitchenTaps& t) {
                      t.plateOne();
                      // Sets the game's flag directly instead of breaking a rule. The donut is
                      // plated first, so that the plate, bowl and dustbin taps have something they
                      // could change.
                      isLevelFail = true;
                    },
                    [](KitchenTaps& t) {
                      t.tapTray();
                      t.tapPlate(1);
                      t.tapBowl(1);
                      t.openTheThrowAwayChoice();
                    },
                    [](KitchenTaps& t) { EXPECT_FALSE(t.probe().plateBinButton()[1]->isVisible()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The second tap must not count: an accepted serve tap plays snd_ButtonM.mp3 once, so two accepted
// taps would leave two in the log.
TEST_F(KitchenTaps, APlateStillPoppingTakesNoSecondServeTap) {
  start(StageId{1, 2});
  const int plate = plateOne();
  h().sounds();
  tapPlate(plate);
  EXPECT_EQ(probe().servePlate(), plate);
  tapPlate(plate);  // 2 frames later: the pop back is over, but not its serve step
  h().wait(0.3);
  EXPECT_EQ(effects(), std::vector<std::string>{"snd_ButtonM.mp3"});
}

TEST_F(KitchenTaps, ThePlatesAndGlassesServeTapsPopThenHandOverTheirNumber) {
  start(PlayRun{.stage = {1, 2}, .store = highestKitchen()});
  h().wait(3.5);  // the glasses are full
  plateOne();
  // The second plate is tapped, and later the second glass, so that the number handed over is seen
  // to follow the tap and not just to be the first.
  const int plate = plateOne();
  h().sounds();
  tapPlate(plate);
  EXPECT_EQ(probe().servePlate(), plate);
  EXPECT_GT(probe().plateDonut()[plate]->getNumberOfRunningActions(), 0u) << "its pop, then the serving";
  EXPECT_GT(probe().dustbin()->getNumberOfRunningActions(), 0u) << "the bin buttons wait 0.5 s";
  h().wait(0.15);
  EXPECT_EQ(probe().plateDonut()[plate]->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(probe().plateDonut()[plate]->getScaleX(), 1);

  ASSERT_TRUE(probe().juiceGlass()[2]->isVisible());
  tapOn(probe().juiceGlass()[2]);
  EXPECT_EQ(probe().serveGlass(), 2);
  // The first glass tap turns the refill on; before that the juicer does not fill an emptied glass
  // again.
  EXPECT_TRUE(probe().isJuiceRefillOn());
  h().wait(0.15);
  EXPECT_FLOAT_EQ(probe().juiceGlass()[2]->getScaleX(), 1) << "the squash is over";
  EXPECT_EQ(effects(), (std::vector<std::string>{"snd_ButtonM.mp3", "snd_ButtonM.mp3"}));
}

// ---- the throw-away choice ---------------------------------------------------------------------

TEST_F(KitchenTaps, TheDustbinOffersToThrowAwayThePlatesThatHoldADonut) {
  start(StageId{1, 2});
  plateOne();
  plateOne();
  openTheThrowAwayChoice();
  const PlayAreaProbe p = probe();
  EXPECT_TRUE(p.plateBinButton()[1]->isVisible());
  EXPECT_TRUE(p.plateBinButton()[2]->isVisible());
  EXPECT_FALSE(p.plateBinButton()[3]->isVisible());

  // One button throws its plate away; its picture jumps into the dustbin.
  const Vec2 from = PlayAreaProbe::look(p.plateBinButton()[1]).centre();
  tapOn(p.plateBinButton()[1]);
  EXPECT_FALSE(plateFull(1));
  // Using a button closes that button alone, and the choice stays open for plate 2.
  EXPECT_FALSE(p.plateBinButton()[1]->isVisible());
  EXPECT_TRUE(p.plateBinButton()[2]->isVisible());
  EXPECT_EQ(probe().plateDonutCount(), 1);
  const std::vector<const Sprite*> flying = thrown("plate_donut_3.png");
  ASSERT_EQ(flying.size(), 1u);
  // The picture may have moved toward the dustbin during the frames of the tap, so its start is
  // checked by an upper bound and not by an exact place.
  EXPECT_LT(flying[0]->getPositionX(), from.x + 1) << "from the finger";
  // Just short of the flight's end: the picture is beside the dustbin but still there, and 0.2 s
  // later it has been removed.
  h().wait(0.29);
  EXPECT_NEAR(thrown("plate_donut_3.png")[0]->getPositionX(), probe().dustbinPos().x, 10) << "into the dustbin";
  h().wait(0.2);
  EXPECT_TRUE(thrown("plate_donut_3.png").empty()) << "and gone";

  // A tap elsewhere closes the choice.
  h().tap({512, 600});
  EXPECT_FALSE(probe().plateBinButton()[2]->isVisible());
  EXPECT_TRUE(plateFull(2));
}

// Where the plate and its button lie under the same finger, the plate takes the tap: its number
// goes to the serving, the donut stays and the choice closes.
TEST_F(KitchenTaps, APlateTapUnderItsBinButtonServesAndThrowsNothingAway) {
  start(StageId{1, 2});
  const int plate = plateOne();
  openTheThrowAwayChoice();
  const Rect onPlate = PlayAreaProbe::look(probe().plateDonut()[plate]).worldBox;
  const Rect button = PlayAreaProbe::look(probe().plateBinButton()[plate]).worldBox;
  // The shared area runs from the larger of the two lower edges to the smaller of the two upper
  // ones. A plate from x 0 to 100 and a button from x 60 to 140 would share a width of 40 starting
  // at 60.
  const Rect both(std::max(onPlate.minX(), button.minX()), std::max(onPlate.minY(), button.minY()),
                  std::min(onPlate.maxX(), button.maxX()) - std::max(onPlate.minX(), button.minX()),
                  std::min(onPlate.maxY(), button.maxY()) - std::max(onPlate.minY(), button.minY()));
  // If the boxes did not meet, a width or height would be zero or negative, and the middle would
  // not lie on both pictures.
  ASSERT_GT(both.size.width, 0);
  ASSERT_GT(both.size.height, 0);
  h().tap({both.midX(), both.midY()});
  EXPECT_TRUE(plateFull(plate));
  EXPECT_EQ(probe().servePlate(), plate);
  EXPECT_FALSE(probe().plateBinButton()[plate]->isVisible()) << "the same tap closed the choice";
  EXPECT_TRUE(thrown("plate_donut_3.png").empty());
}

// A burnt donut needs no bin button: the tap on its slot empties the slot and sends the picture
// off. Stage 1-2 does not forbid waste, so it goes on.
TEST_F(KitchenTaps, ABurntDonutTappedGoesToTheDustbin) {
  start(StageId{1, 2});
  const int slot = cookOne();
  ASSERT_TRUE(secondsUntil([&] { return slotName(slot) == "DonutBurn"; }, 13));
  tapSlot(slot);
  EXPECT_FALSE(slotTaken(slot));
  EXPECT_EQ(slotName(slot), "DonutNotCooked");
  EXPECT_FALSE(probe().burnSmoke()[slot]->isVisible());
  EXPECT_EQ(probe().fryerDonutCount(), 0);
  EXPECT_EQ(thrown("donut3_3_3.png").size(), 1u);
  EXPECT_FALSE(isLevelFail);
}

struct WasteCase {
  StageId stage;
  bool fails;
  bool burnt;  // a burnt donut thrown away, else a plate
};

class ThrowingAway : public KitchenTaps, public ::testing::WithParamInterface<WasteCase> {};

// Both ways of wasting a donut must end alike. The flags change with the tap itself and the popup
// follows about 0.5 s later. In a stage without the rule the search runs its whole second and
// comes back empty, which is why the time is read only when a failure is expected.
TEST_P(ThrowingAway, FailsAStageWithTheNoWasteRule) {
  const WasteCase& c = GetParam();
  start(c.stage);
  if (c.burnt) {
    const int slot = cookOne();
    ASSERT_TRUE(secondsUntil([&] { return slotName(slot) == "DonutBurn"; }, 13));
    tapSlot(slot);
  } else {
    plateOne();
    openTheThrowAwayChoice();
    tapOn(probe().plateBinButton()[1]);
  }
  EXPECT_EQ(isLevelFail, c.fails);
  EXPECT_EQ(isCondition1Fail, c.fails);
  EXPECT_EQ(probe().wasteRuleBroken(), c.fails);
  const std::optional<double> failed = secondsUntil([&] { return popup() != nullptr; }, 1);
  EXPECT_EQ(failed.has_value(), c.fails);
  if (c.fails) {
    // The count starts after the tap, which has already used 2 frames of the 0.5 s, so about 0.467
    // s are left, give or take 0.033 s.
    EXPECT_NEAR(*failed, 0.5 - 2 * kFrame, 2 * kFrame);
    EXPECT_EQ(popup()->builtCode(), kStageFailedPopup);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, ThrowingAway,
                         ::testing::Values(WasteCase{{7, 1}, true, false}, WasteCase{{7, 2}, false, false},
                                           WasteCase{{7, 1}, true, true}, WasteCase{{7, 2}, false, true}),
                         [](const auto& info) {
                           // Each stage occurs twice in the table, so the name also tells Burnt
                           // from Plate; GoogleTest needs a different name for each case.
                           return "Stage" + std::to_string(info.param.stage.level) + "_" +
                                  std::to_string(info.param.stage.stage) + (info.param.burnt ? "Burnt" : "Plate");
                         });

// ---- the fry sound -----------------------------------------------------------------------------

TEST_F(KitchenTaps, TheFryLoopStopsWhenTheLastDonutLeavesTheFryer) {
  start(StageId{1, 2});
  const int first = cookOne();
  tapTray();
  h().wait(0.8);
  // One start for two donuts: the first drop's loop began while that donut cooked, and the second
  // drop, now 0.8 s old and past its own delay, has added none.
  const std::vector<std::string> started = test_support::matching(soundActions(h().sounds()), "fry.mp3");
  ASSERT_EQ(started.size(), 1u);
  tapSlot(first);  // to a plate: a donut still fries
  EXPECT_TRUE(test_support::matching(h().sounds(), "effect-stop").empty());
  ASSERT_TRUE(secondsUntil([&] { return slotName(2) == "DonutCooked"; }, 3));
  ASSERT_TRUE(secondsUntil([&] { return slotName(2) == "DonutBurn"; }, 13));
  tapSlot(2);  // to the dustbin: the fryer is empty
  // The stop has to name the loop that plays, whose number the global soundply holds, and it must
  // come once.
  EXPECT_EQ(test_support::matching(h().sounds(), "effect-stop " + std::to_string(soundply)).size(), 1u);
  EXPECT_FALSE(probe().isFrySoundOn());

  // The next drop starts it again 0.74 s later.
  tapTray();
  // The tap's 2 frames and these 0.7 s make about 0.73 s, just under the delay; the 0.1 s that
  // follow go past it.
  h().wait(0.7);
  EXPECT_TRUE(test_support::matching(h().sounds(), "fry.mp3").empty());
  h().wait(0.1);
  EXPECT_EQ(test_support::matching(soundActions(h().sounds()), "effect-play fry.mp3 1").size(), 1u);
}

TEST_F(KitchenTaps, AStageFailedWithinTheDropsDelayPlaysNoFryLoopAfterItsFailedPopup) {
  start(StageId{7, 1});  // no waste
  plateOne();
  h().wait(1);
  tapTray();  // its loop falls due 0.74 s later
  openTheThrowAwayChoice();
  tapOn(probe().plateBinButton()[1]);  // the stage fails
  ASSERT_TRUE(isLevelFail);
  h().sounds();
  // Long enough for both events: the popup comes about 0.5 s after the throw, and the loop would
  // be due 0.74 s after the drop. The delayed start must not outlive the failure.
  h().wait(2);
  ASSERT_NE(popup(), nullptr);
  EXPECT_TRUE(test_support::matching(h().sounds(), "effect-play fry.mp3").empty());
  EXPECT_FALSE(probe().isFrySoundOn());
}

struct LeavingCase {
  const char* name;
  bool paused;  // the loop paused by the pause popup first
};

class LeavingTheKitchen : public KitchenTaps, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTheKitchen, StopsTheFryLoop) {
  start(StageId{1, 2});
  tapTray();
  h().wait(1);
  ASSERT_TRUE(probe().isFrySoundOn());
  // Noted while the loop plays, so that the pause and the stop are matched to this very sound
  // whatever soundply holds after the scene has changed.
  const std::string loop = std::to_string(soundply);
  if (GetParam().paused) {
    h().pressBack();
    ASSERT_EQ(test_support::matching(h().sounds(), "effect-pause " + loop).size(), 1u);
    SceneRunner::instance().resume();  // as the pause popup's quit resumes it before it leaves
  }
  // Empties the log, so that the one stop counted below comes from leaving the scene and not from
  // the pause before it.
  h().sounds();
  ASSERT_TRUE(donut_shop::fadeToShopScene("DonutSelection"));
  h().wait(0.5);
  ASSERT_EQ(h().sceneName(), "DonutSelection");
  EXPECT_EQ(test_support::matching(h().sounds(), "effect-stop " + loop).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Loops, LeavingTheKitchen,
                         ::testing::Values(LeavingCase{"Playing", false}, LeavingCase{"Paused", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the pause button and popups ----------------------------------------------------------------

TEST_F(KitchenTaps, ThePauseButtonOpensThePausePopupUnderWhichNoKitchenTapCounts) {
  start(StageId{1, 2});
  plateOne();
  h().sounds();
  tapOn(probe().pauseButton());
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPausePopup);
  EXPECT_TRUE(SceneRunner::instance().isPaused());
  EXPECT_EQ(effects(), std::vector<std::string>{"playSound.mp3"});
  // The kitchen's tools beside the popup's board.
  const int donuts = probe().fryerDonutCount();
  // Each of these three taps would show if it counted: a donut in the fryer, C_D on plate 1, a bin
  // button over it.
  tapTray();
  tapBowl(1);
  openTheThrowAwayChoice();
  EXPECT_EQ(probe().fryerDonutCount(), donuts);
  EXPECT_EQ(kind(1), "S_D");
  EXPECT_FALSE(probe().plateBinButton()[1]->isVisible());

  // After the resume (its button's pulse) the kitchen answers at once.
  h().tap(test_support::middleOf(popup()->resumeButton()));
  h().wait(0.3);
  ASSERT_EQ(popup(), nullptr);
  tapTray();
  EXPECT_EQ(probe().fryerDonutCount(), donuts + 1);
}

TEST_F(KitchenTaps, ATouchThatMovesMovesNothingAndItsEndIsNoted) {
  start(StageId{1, 2});
  const Vec2 tray = PlayAreaProbe::look(probe().donutBase()).centre();
  // The touch goes down on the tray and comes up at (700, 600). The donut drops when it goes down,
  // so it counts although the finger leaves the tray, and touchPoint() ends where the finger did.
  h().drag(tray, {700, 600}, 0.3);
  EXPECT_EQ(probe().touchPoint(), Vec2(700, 600));
  EXPECT_EQ(probe().fryerDonutCount(), 1) << "the touch began on the tray";
  EXPECT_EQ(probe().donutBase()->getPosition(), Vec2(245, 106)) << "nothing follows the finger";
  EXPECT_FALSE(probe().isBinTouch());
}

// ---- the tutorials' taps ------------------------------------------------------------------------

TEST_F(KitchenTaps, TheFirstTutorialsTrayTakesOneDonutAndItsPlateShowsTheNextStep) {
  // No upgrade is bought here, so there is one slot and one plate. cookOne() and plateOne() look
  // at four of each and cannot be used, hence the direct taps below.
  start(PlayRun{.stage = {1, 1}, .hintDone = false});
  h().wait(1.1);
  ASSERT_TRUE(probe().blackOverlay()->isVisible());
  tapOn(probe().pauseButton());
  EXPECT_EQ(popup(), nullptr) << "no pause while the overlay shows";

  tapTray();
  EXPECT_EQ(probe().donutBaseLock(), 1);
  EXPECT_EQ(probe().blackOverlay()->getPictureName(), "black_2_1.png");
  EXPECT_FALSE(probe().notesBoard()->isVisible());
  tapTray();
  EXPECT_EQ(probe().fryerDonutCount(), 1) << "the tray is locked";

  // A wider limit than the 3 s in cookOne(), because this fryer has no upgrade.
  ASSERT_TRUE(secondsUntil([&] { return slotName(1) == "DonutCooked"; }, 7));
  EXPECT_EQ(probe().blackOverlay()->getPictureName(), "black_2.png");
  tapSlot(1);
  EXPECT_TRUE(plateFull(1));
  EXPECT_EQ(probe().blackOverlay()->getPictureName(), "black_3.png");
  EXPECT_EQ(probe().notesLabel()->getString(), "Tap on ready donut.");
  h().wait(3.5);
  // The glass must be full first: an empty one refuses the tap as well, and the next check would
  // then say nothing about the tutorial.
  ASSERT_TRUE(probe().juiceGlass()[1]->isVisible());
  tapOn(probe().juiceGlass()[1]);
  EXPECT_EQ(probe().serveGlass(), 0) << "no glass answers before the donut is served";
  EXPECT_FALSE(h().settings().getBool(SettingKeys::isHintDone));
}

TEST_F(KitchenTaps, TheCreamTutorialEndsWithTheChocolateCreamOnThePlatedDonut) {
  start(PlayRun{.stage = {6, 1}, .store = shop_test::setInt("NoOfFrayer", 4), .creamHintDone = false});
  // The pause button works until the donut is on a plate.
  tapOn(probe().pauseButton());
  ASSERT_NE(popup(), nullptr);
  h().tap(test_support::middleOf(popup()->resumeButton()));
  h().wait(0.3);
  ASSERT_EQ(popup(), nullptr);

  tapTray();
  EXPECT_EQ(probe().donutBaseLock(), 1);
  ASSERT_TRUE(secondsUntil([&] { return slotName(1) == "DonutCooked"; }, 3));
  tapSlot(1);
  // Plating the donut turns touches off, and within 0.5 s they are back together with the overlay,
  // so that no tap falls between the two steps.
  EXPECT_FALSE(probe().isTouchOn()) << "until the tutorial's last step shows";
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  h().wait(0.5);
  EXPECT_TRUE(probe().isTouchOn());
  EXPECT_TRUE(probe().blackOverlay()->isVisible());
  EXPECT_EQ(probe().blackOverlay()->getPictureName(), "black_5.png");
  EXPECT_TRUE(probe().notesBoard()->isVisible());
  EXPECT_EQ(probe().notesLabel()->getString(), "Tap on cream bowl.");
  tapOn(probe().pauseButton());
  EXPECT_EQ(popup(), nullptr) << "no pause while the overlay shows";

  // Made right before the bowl tap, so that the times below count from the end of the tutorial.
  StageEvents events(h());
  tapBowl(1);
  EXPECT_EQ(kind(1), "C_D");
  EXPECT_TRUE(h().settings().getBool(SettingKeys::isCreamHintDone));
  // One tap has to give back what the tutorial held: the glasses answer again, the tray is
  // unlocked and the overlay goes. Anything left behind would block the rest of the stage.
  EXPECT_TRUE(probe().isGlassTapOn());
  EXPECT_EQ(probe().donutBaseLock(), 0);
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  EXPECT_FALSE(probe().notesBoard()->isVisible());
  events.run(17);
  // Customer 2 is sent as the tutorial ends and the next two follow 8 s apart, so 17 s of running
  // take in the sends at 0, 8 and 16 s. The 3 frames leave room for the tap.
  EXPECT_NEAR(*events.when("sent 2"), 0, 3 * kFrame);
  EXPECT_NEAR(*events.when("sent 3"), 8, 3 * kFrame);
  EXPECT_NEAR(*events.when("sent 4"), 16, 3 * kFrame);
  EXPECT_EQ(probe().customerView(2).mood, 3) << "customers after the tutorial have their moods: 16 s of 28";
}

}  // namespace
