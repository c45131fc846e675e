// The kitchen tutorials played by taps: each as a table of what the player does and what the
// kitchen shows and holds after it (the dimmed kitchen's picture, the note, the tray's lock,
// the fryer and the plates, the glasses, the touch, the pause, the tutorial's key), with the
// taps a player makes out of order among them; a tray tap before the dimming comes; and a
// tutorial's donut lost (thrown away from its plate, or burnt and thrown away), after which
// the tray drops a donut again and the tutorial is played on to its end.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

// What the player does.
enum class Do {
  Wait,         // only time passes
  UntilCooked,  // time passes until slot 1's donut is cooked
  UntilBurnt,   // ... until it is burnt
  Tray,
  Slot1,   // the donut of fryer slot 1
  Plate1,  // the donut on plate 1: serves it
  Glass1,
  Bowl1,  // the chocolate cream
  Dustbin,
  BinButton1,
  Pause,  // the pause button; a pause popup that opens is resumed after the look
  Back,   // the back key; likewise
};

// What the kitchen shows and holds after it. Null picture or text: hidden.
struct Look {
  const char* overlay;
  const char* note;
  int lock;  // donutBaseLock
  SlotState slot1;
  int platesFull;
  bool glassesTake;  // isGlassTapOn
  bool touch;
  bool paused;  // a pause popup is up
  bool done;    // the tutorial's key
};

struct Step {
  const char* what;
  Do act;
  double seconds;  // Wait: how long; the others: how long after it before the look
  Look look;
};

constexpr double kTapSettles = 0.25;  // a pop or a squash over

class PlayAreaTutorial : public PlayFixture {
 protected:
  // A tutorial stage started: its start notes closed and the stage's first frame run.
  void start(StageId stage, shop_test::StorePreparation store) {
    startStage(PlayRun{.stage = stage, .store = std::move(store), .hintDone = stage.level != 1,
                       .creamHintDone = stage.level != 6});
    letTheStartNotesClose();
    h().frames(1);
    ASSERT_TRUE(isOneTime);
  }

  void tapOn(const Node* node) { h().tap(PlayAreaProbe::look(node).centre()); }

  void take(const Step& step) {
    const PlayAreaProbe p = probe();
    switch (step.act) {
      case Do::Wait: h().wait(step.seconds); return;
      case Do::UntilCooked:
      case Do::UntilBurnt: {
        const SlotState want = step.act == Do::UntilCooked ? SlotState::Cooked : SlotState::Burnt;
        ASSERT_TRUE(secondsUntil([want] { return PlayAreaProbe().slotView(1).state == want; }, 20));
        h().wait(step.seconds);
        return;
      }
      case Do::Tray: tapOn(p.donutBase()); break;
      case Do::Slot1: tapOn(p.fryerDonut()[1]); break;
      case Do::Plate1: tapOn(p.plateDonut()[1]); break;
      case Do::Glass1:
        ASSERT_TRUE(p.juiceGlass()[1]->isVisible()) << "a full glass to tap";
        tapOn(p.juiceGlass()[1]);
        break;
      case Do::Bowl1: tapOn(p.creamBowl()[1]); break;
      case Do::Dustbin: tapOn(p.dustbin()); break;
      case Do::BinButton1: tapOn(p.plateBinButton()[1]); break;
      case Do::Pause: tapOn(p.pauseButton()); break;
      case Do::Back: h().pressBack(); break;
    }
    h().wait(step.seconds);
  }

  void expectLook(const Look& want, const char* doneKey) {
    const PlayAreaProbe p = probe();
    const Sprite* overlay = p.blackOverlay();
    EXPECT_EQ(overlay->isVisible(), want.overlay != nullptr);
    if (want.overlay) {
      EXPECT_EQ(overlay->getPictureName(), want.overlay);
    }
    EXPECT_EQ(p.notesBoard()->isVisible(), want.note != nullptr);
    if (want.note) {
      EXPECT_EQ(p.notesLabel()->getString(), want.note);
    }
    EXPECT_EQ(p.donutBaseLock(), want.lock);
    EXPECT_EQ(p.slotView(1).state, want.slot1);
    int full = 0;
    for (int q = 1; q <= p.plateCount(); ++q) full += p.plateView(q).full ? 1 : 0;
    EXPECT_EQ(full, want.platesFull);
    EXPECT_EQ(p.isGlassTapOn(), want.glassesTake);
    EXPECT_EQ(p.isTouchOn(), want.touch);
    const AllAlert* up = popup();
    EXPECT_EQ(up != nullptr && up->builtCode() == kPausePopup, want.paused);
    EXPECT_EQ(h().settings().getBool(doneKey), want.done);
  }

  // A pause popup's resume, as a player taps it once it has come in.
  void resumeIfPaused() {
    const AllAlert* up = popup();
    if (!up || up->builtCode() != kPausePopup) return;
    waitForBoard();
    h().tap(test_support::middleOf(popup()->resumeButton()));
    h().wait(kTapSettles);
    ASSERT_EQ(popup(), nullptr);
  }

  void play(const std::vector<Step>& steps, const char* doneKey) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      ASSERT_NO_FATAL_FAILURE(take(step));
      expectLook(step.look, doneKey);
      ASSERT_NO_FATAL_FAILURE(resumeIfPaused());
    }
  }

  // Customers sent to the counter, in their order.
  std::vector<int> sent() const {
    std::vector<int> order;
    for (int n = 1; n <= probe().entryCount(); ++n) order.push_back(probe().entryOrder()[n]);
    return order;
  }
};

constexpr SlotState kEmpty = SlotState::Empty, kFrying = SlotState::Frying, kCooked = SlotState::Cooked,
                    kBurnt = SlotState::Burnt;

// ---- the first tutorial ----------------------------------------------------------------------------

// Stage 1-1: customer 1 orders a plain donut and a juice. Two fryer slots, so that the tray's
// lock shows; the first-run plate and glass.
const std::vector<Step> kFirstTutorial = {
    //                                                     overlay          note                   lock slot1  plates glasses touch paused done
    {"before its first second", Do::Wait, 0.5, {nullptr, nullptr, 0, kEmpty, 0, false, true, false, false}},
    {"1 s after customer 1 is sent", Do::Wait, 0.6, {"black_1.png", "Tap on donut.", 0, kEmpty, 0, false, true, false, false}},
    {"the pause button", Do::Pause, kTapSettles, {"black_1.png", "Tap on donut.", 0, kEmpty, 0, false, true, false, false}},
    {"the back key", Do::Back, kTapSettles, {"black_1.png", "Tap on donut.", 0, kEmpty, 0, false, true, false, false}},
    {"the tray", Do::Tray, kTapSettles, {"black_2_1.png", nullptr, 1, kFrying, 0, false, true, false, false}},
    {"the tray again", Do::Tray, kTapSettles, {"black_2_1.png", nullptr, 1, kFrying, 0, false, true, false, false}},
    {"the frying donut", Do::Slot1, kTapSettles, {"black_2_1.png", nullptr, 1, kFrying, 0, false, true, false, false}},
    {"cooked", Do::UntilCooked, 0, {"black_2.png", "Tap on fry donut.", 1, kCooked, 0, false, true, false, false}},
    {"left in the fryer", Do::Wait, 20, {"black_2.png", "Tap on fry donut.", 1, kCooked, 0, false, true, false, false}},
    {"a full glass too early", Do::Glass1, kTapSettles, {"black_2.png", "Tap on fry donut.", 1, kCooked, 0, false, true, false, false}},
    {"the cooked donut", Do::Slot1, kTapSettles, {"black_3.png", "Tap on ready donut.", 1, kEmpty, 1, false, true, false, false}},
    {"a full glass still too early", Do::Glass1, kTapSettles, {"black_3.png", "Tap on ready donut.", 1, kEmpty, 1, false, true, false, false}},
    {"the plate", Do::Plate1, kTapSettles, {"black_4.png", "Tap on juice glass.", 1, kEmpty, 0, true, true, false, false}},
    {"the pause button again", Do::Pause, kTapSettles, {"black_4.png", "Tap on juice glass.", 1, kEmpty, 0, true, true, false, false}},
    {"a full glass", Do::Glass1, 0, {nullptr, nullptr, 0, kEmpty, 0, true, true, false, true}},
};

TEST_F(PlayAreaTutorial, TheFirstTutorialWalksThroughOneOrderAndEndsAtTheGlass) {
  ASSERT_NO_FATAL_FAILURE(start({1, 1}, shop_test::setInt("NoOfFrayer", 2)));
  play(kFirstTutorial, "isHintDone");

  // The others come Ch_Time seconds apart from the end tap on, with their moods (the key is
  // read at each walk), and customer 5 takes the place of customer 1, whose order the glass
  // completed.
  StageEvents events(h());
  events.run(2 * Ch_Time + 1.5);
  EXPECT_TRUE(probe().customerView(1).completed);
  EXPECT_EQ(probe().slotView(2).state, kEmpty) << "the locked tray never used the second slot";
  EXPECT_EQ(sent(), (std::vector<int>{1, 2, 5, 3, 4})) << events.list();
  ASSERT_TRUE(events.happened("sent 4")) << events.list();
  EXPECT_NEAR(*events.when("sent 3"), Ch_Time, 3.0 / 60) << events.list();
  EXPECT_NEAR(*events.when("sent 4") - *events.when("sent 3"), Ch_Time, 1.0 / 60) << events.list();
  EXPECT_TRUE(events.happened("mood 2 1")) << events.list();
  EXPECT_FALSE(probe().blackOverlay()->isVisible()) << "no overlay comes with them";
  play({{"the pause button after the end", Do::Pause, kTapSettles,
         {nullptr, nullptr, 0, kEmpty, 0, true, true, true, true}}},
       "isHintDone");
}

// ---- the cream tutorial -----------------------------------------------------------------------------

// Stage 6-1: customer 1 orders a chocolate-cream donut. Two fryer slots.
const std::vector<Step> kCreamTutorial = {
    //                                                     overlay          note                   lock slot1  plates glasses touch paused done
    {"customer 1 at the counter", Do::Wait, 1.1, {nullptr, nullptr, 0, kEmpty, 0, false, true, false, false}},
    {"the pause button", Do::Pause, kTapSettles, {nullptr, nullptr, 0, kEmpty, 0, false, true, true, false}},
    {"the back key", Do::Back, kTapSettles, {nullptr, nullptr, 0, kEmpty, 0, false, true, false, false}},
    {"the bowl with no donut", Do::Bowl1, kTapSettles, {nullptr, nullptr, 0, kEmpty, 0, false, true, false, false}},
    {"the tray", Do::Tray, kTapSettles, {nullptr, nullptr, 1, kFrying, 0, false, true, false, false}},
    {"the tray again", Do::Tray, kTapSettles, {nullptr, nullptr, 1, kFrying, 0, false, true, false, false}},
    {"cooked", Do::UntilCooked, 0, {nullptr, nullptr, 1, kCooked, 0, false, true, false, false}},
    {"a full glass", Do::Glass1, kTapSettles, {nullptr, nullptr, 1, kCooked, 0, false, true, false, false}},
    {"the pause button while it cooks", Do::Pause, kTapSettles, {nullptr, nullptr, 1, kCooked, 0, false, true, true, false}},
    {"the cooked donut", Do::Slot1, 0, {nullptr, nullptr, 1, kEmpty, 1, false, false, false, false}},
    {"half a second", Do::Wait, 0.5, {"black_5.png", "Tap on cream bowl.", 1, kEmpty, 1, false, true, false, false}},
    {"the pause button on the plate", Do::Pause, kTapSettles, {"black_5.png", "Tap on cream bowl.", 1, kEmpty, 1, false, true, false, false}},
    {"the back key on the plate", Do::Back, kTapSettles, {"black_5.png", "Tap on cream bowl.", 1, kEmpty, 1, false, true, false, false}},
    {"a full glass on the plate", Do::Glass1, kTapSettles, {"black_5.png", "Tap on cream bowl.", 1, kEmpty, 1, false, true, false, false}},
    {"the chocolate bowl", Do::Bowl1, kTapSettles, {nullptr, nullptr, 0, kEmpty, 1, true, true, false, true}},
    {"the back key after the end", Do::Back, kTapSettles, {nullptr, nullptr, 0, kEmpty, 1, true, true, true, true}},
};

TEST_F(PlayAreaTutorial, TheCreamTutorialShowsTheBowlOnceTheDonutIsPlatedAndEndsWithItsCream) {
  ASSERT_NO_FATAL_FAILURE(start({6, 1}, shop_test::setInt("NoOfFrayer", 2)));
  ASSERT_TRUE(probe().bowlInTheKitchen(1));
  play(kCreamTutorial, "isCreamHintDone");

  EXPECT_EQ(probe().plateView(1).kind, "C_D") << "the end tap creams the plate as any bowl tap";
  EXPECT_EQ(probe().serveGlass(), 0) << "no glass answered during the tutorial";
  StageEvents events(h());
  events.run(2 * Ch_Time + 1.5);
  EXPECT_EQ(sent(), (std::vector<int>{1, 2, 3, 4})) << events.list();
  tapOn(probe().plateDonut()[1]);
  h().wait(kTapSettles);
  EXPECT_TRUE(probe().customerView(1).completed) << "the creamed donut serves customer 1";
  // Now the glasses answer.
  ASSERT_TRUE(probe().juiceGlass()[1]->isVisible());
  tapOn(probe().juiceGlass()[1]);
  EXPECT_EQ(probe().serveGlass(), 1);
}

TEST_F(PlayAreaTutorial, TheCreamTutorialsDonutBurnsInItsUsualTime) {
  ASSERT_NO_FATAL_FAILURE(start({6, 1}, {}));
  tapOn(probe().donutBase());
  ASSERT_TRUE(secondsUntil([] { return PlayAreaProbe().slotView(1).state == kCooked; }, 8));
  const std::optional<double> burnt = secondsUntil([] { return PlayAreaProbe().slotView(1).state == kBurnt; }, 13);
  ASSERT_TRUE(burnt.has_value());
  EXPECT_NEAR(*burnt, 12, 0.05);
}

// ---- taps out of order -------------------------------------------------------------------------------

TEST_F(PlayAreaTutorial, ATrayTapBeforeTheDimmingDropsADonutUnlockedAndTheTutorialGoesOn) {
  // Two slots and two plates: the early donut and the tutorial's own.
  ASSERT_NO_FATAL_FAILURE(
      start({1, 1}, shop_test::all({shop_test::setInt("NoOfFrayer", 2), shop_test::setInt("NoOfPlate", 2)})));
  h().wait(0.5);
  tapOn(probe().donutBase());
  EXPECT_EQ(probe().fryerDonutCount(), 1);
  EXPECT_EQ(probe().donutBaseLock(), 0) << "the tutorial has not asked for the tray yet";
  h().wait(0.6);
  ASSERT_TRUE(probe().blackOverlay()->isVisible());
  EXPECT_EQ(probe().blackOverlay()->getPictureName(), "black_1.png");
  tapOn(probe().donutBase());
  EXPECT_EQ(probe().fryerDonutCount(), 2);
  EXPECT_EQ(probe().donutBaseLock(), 1);

  // The early donut cooks first and goes onto plate 1; thrown away from there, it leaves the
  // tutorial's own donut in the fryer, which carries the tutorial on: the tray stays locked.
  ASSERT_TRUE(secondsUntil([] { return PlayAreaProbe().slotView(1).state == kCooked; }, 8));
  tapOn(probe().fryerDonut()[1]);
  h().wait(kTapSettles);
  EXPECT_EQ(probe().blackOverlay()->getPictureName(), "black_3.png");
  tapOn(probe().dustbin());
  tapOn(probe().plateBinButton()[1]);
  EXPECT_FALSE(probe().plateView(1).full);
  EXPECT_EQ(probe().donutBaseLock(), 1);
  EXPECT_EQ(probe().blackOverlay()->getPictureName(), "black_3.png");

  ASSERT_TRUE(secondsUntil([] { return PlayAreaProbe().slotView(2).state == kCooked; }, 8));
  tapOn(probe().fryerDonut()[2]);
  h().wait(kTapSettles);
  ASSERT_TRUE(probe().plateView(1).full);
  tapOn(probe().plateDonut()[1]);
  h().wait(kTapSettles);
  EXPECT_EQ(probe().blackOverlay()->getPictureName(), "black_4.png");
  tapOn(probe().juiceGlass()[1]);
  EXPECT_TRUE(h().settings().getBool("isHintDone"));
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
}

// ---- a tutorial's donut lost ----------------------------------------------------------------------------

// The tutorial's donut gone unserved frees the tray and the tutorial asks for it again: the
// first tutorial with its first step's look, the cream tutorial with nothing shown, as before
// its first drop. Without this the tray stayed locked for good, the tutorial's customer waited
// for ever and (the overlay up) there was no pause to leave by.
enum class Loss { ThrownFromThePlate, BurntAndThrownAway };

struct LossCase {
  const char* name;
  StageId stage;
  Loss loss;
  Look after;  // the look once the donut is gone
};

void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }

class PlayAreaTutorialLostDonut : public PlayAreaTutorial, public ::testing::WithParamInterface<LossCase> {};

TEST_P(PlayAreaTutorialLostDonut, FreesTheTrayAndTheTutorialIsPlayedOnToItsEnd) {
  const LossCase& c = GetParam();
  const bool first = c.stage.level == 1;
  const char* doneKey = first ? "isHintDone" : "isCreamHintDone";
  ASSERT_NO_FATAL_FAILURE(start(c.stage, {}));
  h().wait(1.1);

  // The tutorial's donut, lost.
  std::vector<Step> loss = {{"the tray", Do::Tray, kTapSettles, {}}};
  if (c.loss == Loss::ThrownFromThePlate) {
    loss.push_back({"cooked", Do::UntilCooked, 0, {}});
    loss.push_back({"the cooked donut", Do::Slot1, 0.6, {}});
    loss.push_back({"the dustbin", Do::Dustbin, 0, {}});
    loss.push_back({"the plate's bin button", Do::BinButton1, kTapSettles, {}});
  } else {
    loss.push_back({"burnt", Do::UntilBurnt, 0, {}});
    loss.push_back({"the burnt donut", Do::Slot1, kTapSettles, {}});
  }
  for (const Step& step : loss) {
    SCOPED_TRACE(step.what);
    ASSERT_NO_FATAL_FAILURE(take(step));
  }
  expectLook(c.after, doneKey);
  ASSERT_NO_FATAL_FAILURE(resumeIfPaused());

  // The tray drops the tutorial's donut again, and the tutorial goes on to its end.
  take({"the tray", Do::Tray, kTapSettles, {}});
  EXPECT_EQ(probe().donutBaseLock(), 1);
  EXPECT_EQ(probe().slotView(1).state, kFrying);
  if (first) {
    EXPECT_EQ(probe().blackOverlay()->getPictureName(), "black_2_1.png");
  }
  const std::vector<Step> toTheEnd =
      first ? std::vector<Step>{{"cooked", Do::UntilCooked, 0, {}},
                                {"the cooked donut", Do::Slot1, kTapSettles, {}},
                                {"the plate", Do::Plate1, kTapSettles, {}},
                                {"a full glass", Do::Glass1, kTapSettles, {}}}
            : std::vector<Step>{{"cooked", Do::UntilCooked, 0, {}},
                                {"the cooked donut", Do::Slot1, 0.6, {}},
                                {"the chocolate bowl", Do::Bowl1, kTapSettles, {}}};
  for (const Step& step : toTheEnd) {
    SCOPED_TRACE(step.what);
    ASSERT_NO_FATAL_FAILURE(take(step));
  }
  if (!first) {
    EXPECT_EQ(probe().plateView(1).kind, "C_D");
  }
  EXPECT_TRUE(h().settings().getBool(doneKey));
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  EXPECT_EQ(probe().donutBaseLock(), 0);
  h().wait(0.1);
  EXPECT_EQ(sent(), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    , PlayAreaTutorialLostDonut,
    ::testing::Values(
        // The first tutorial's donut never burns: only its plate can be thrown away.
        LossCase{"FirstTutorialPlateThrownAway", {1, 1}, Loss::ThrownFromThePlate,
                 {"black_1.png", "Tap on donut.", 0, kEmpty, 0, false, true, false, false}},
        LossCase{"CreamTutorialPlateThrownAway", {6, 1}, Loss::ThrownFromThePlate,
                 {nullptr, nullptr, 0, kEmpty, 0, false, true, false, false}},
        LossCase{"CreamTutorialBurntDonutThrownAway", {6, 1}, Loss::BurntAndThrownAway,
                 {nullptr, nullptr, 0, kEmpty, 0, false, true, false, false}}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace
