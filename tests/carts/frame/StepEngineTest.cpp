// The step engine, played on a small bench scene built from a tool table: the recipe note
// and the level opening, the pick, drag, hit and release rules, a tool carried by another
// sprite, the notes board's guard, letting go of a held tool when touch goes off, the
// completion sequence, isDebug, the hint hand's moves and the sound cooldown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/frame/CookingScene.h"
#include "carts/frame/FrameTables.h"
#include "platform/core/Action.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;
using carts::design;
using carts::local;
using carts::near;
using carts::offset;

namespace {

// ---- the bench: a knife to the board (step 0), then a cup carried on a tray to the pot ----

constexpr std::array<Vec2, 3> kBenchRows = {{{100, 400}, {100, 300}, {100, 200}}};

// Steps count from 0 and tool numbers from 1, and pickedTool() reports the number. The knife's hit
// sets the counter to 1, ticks row 0 and goes on to script case 2; the cup's sets it to 2, ticks
// row 1 and goes on to case 15. The cup lives on the tray, so its home is in the tray's space, and
// its probe runs 50 to the left of it.
const carts::Tool kBenchTools[] = {
    // node   step no. home              drag     drag offset probe offset     target
    {"knife", 0,   1,  design(700, 300), nullptr, {},         {},              "board",
     // hints {waiting, held}             hit {sound, use at, counter, tick, next}    lifted look
     {design(700, 380), design(300, 380)}, {carts::kPraise, design(320, 320), 1, 0, 2}, "knife_lifted.png"},
    {"cup",   1,   2,  local(40, 40),    nullptr, {},         offset(-50, 0),  "pot",
     {near("tray", 0, 80), design(500, 600)}, {"pour.mp3", carts::kNoPlace, 2, 1, 15}},
};

// The design is 1024 wide, so the parked places at x 1200 and 1100 lie beyond the right edge until
// the opening brings the knife and the tray in.
const Vec2 kKnifeHome(700, 300), kKnifeParked(1200, 300), kBoardAt(300, 300), kPotAt(500, 520), kTrayAt(700, 550),
    kTrayParked(1100, 550);

// The probe waits at y 3940, far above the 768 high design, where it meets neither detector until
// a held tool takes it along. The cup names the tray as its parent and moves in with it, so the
// opening needs no entry for the cup.
const carts::SpriteRow kBenchSprites[] = {
    carts::detector("board", "detect_board.png", design(kBoardAt.x, kBoardAt.y)),
    carts::detector("pot", "detect_pot.png", design(kPotAt.x, kPotAt.y)),
    carts::detector("probe", "detect_probe.png", design(502, 3940)),
    {"knife", "knife.png", nullptr, design(kKnifeParked.x, kKnifeParked.y), carts::minScaled()},
    {"tray", "tray.png", nullptr, design(kTrayParked.x, kTrayParked.y), carts::minScaled()},
    {"cup", "cup.png", "tray", local(40, 40)},
};

// The mask 0b100 has bit 2 set, so row 2 is ticked from the start while rows 0 and 1 wait parked.
// The tables are file constants and outlive each bench built from them.
const carts::SceneParameters kBenchParameters = {
    .backdrop = "bench_bg.png",
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onBurger_Level3,
    .notes = {"bench_notes_%d.png", -10, kBenchRows, 0b100, carts::TickOff::Parked},
    .cooldown = {"fry.mp3", 0.6},
    .sprites = kBenchSprites,
    // The knife comes in after 0.5 s, the tray alongside it.
    .opening = {"knife", design(kKnifeHome.x, kKnifeHome.y), 0.5, design(700, 380), "tray",
                design(kTrayAt.x, kTrayAt.y)},
    .tools = kBenchTools,
};

// A scene script cut down to what the two tools need, with counters and a switch that the tests
// read or set from outside.
class ToolBench : public carts::CookingScene {
  CART_SCENE(ToolBench)

  void DelayTask(int code) override {
    // The codes are the last hit values of the tool table: 2 follows the knife and 15 follows the
    // cup.
    switch (code) {
      case 2:
        // Points the hand at the cup's waiting hint, 80 above the tray, then gives touch back,
        // which the knife's hit had turned off. Without this the cup could not be picked.
        pointHint(near("tray", 0, 80));
        TouchStatus(true);
        break;
      case 15: runCompletion(); break;
      default: break;
    }
  }

  // Counts the calls of levelOpening, so that a test can tell a second opening from the first.
  int openings = 0;
  std::vector<int> uses;
  bool soundWhileDragging = false;

 protected:
  void levelOpening() override {
    ++openings;
    CookingScene::levelOpening();
  }
  // The hit test is asked while a tool is being dragged, which makes it a handy place to request
  // the cooldown sound over and over. The answer itself is left to the base class.
  bool probeHits(const carts::Tool& tool) override {
    if (soundWhileDragging && !isSoundCoolingDown()) soapSound(1);
    return CookingScene::probeHits(tool);
  }
  // Notes which tool was used, then lets 0.5 s pass before the script's next case. The cup is
  // hidden first, being number 2; the knife stays in sight where it was put down.
  void useTool(const carts::Tool& tool) override {
    uses.push_back(tool.number);
    Node* node = named(tool.node);
    node->runAction(act::sequence({tool.number == 2 ? act::hide() : nullptr, act::delay(0.5),
                                   callDelayTask(tool.hit.next)}));
  }
};

ToolBench::ToolBench() : CookingScene(kBenchParameters) {}

// The recipe note closes by itself at this time. The tests look 0.05 s to either side of it.
constexpr double kNoteCloses = 6.25;
// 6.25 + 0.5 + 1 = 7.75 s, with 0.15 s to spare.
constexpr double kKnifeHomeAt = 7.9;  // the opening: 0.5 s wait and a 1 s entrance

class StepBench : public CartFixture {
 protected:
  // At 1024 x 768 the screen has the size of the design, so design points and pixels agree unless
  // a test starts again with another size.
  void SetUp() override { start(Size(1024, 768)); }
  // May be called again inside a test: it begins a new run at the given size in place of the one
  // SetUp began.
  void start(Size visible) {
    startRun(&ToolBench::createScene, visible, {"Burger_Level3"});
  }
  // Null when the running scene is not a ToolBench, so tests that play another scene have to go
  // through frame().
  ToolBench* bench() const { return dynamic_cast<ToolBench*>(frame()); }
  Node* node(const char* name) const { return bench()->named(name); }
  Sprite* hand() const { return bench()->hintHand(6); }
  // A node's position is in its parent's space, so it is the parent that converts it. For the cup
  // this makes the difference between the tray's space and the screen's.
  Vec2 worldOf(const Node* n) const { return n->getParent()->convertToWorldSpace(n->getPosition()); }
  static bool closeTo(Vec2 a, Vec2 b) { return a.distance(b) < 0.01f; }
  // The hand points at `point`, bobbing 10 up and down from it.
  static bool bobsAround(const Sprite* hand, Vec2 point) {
    // The x must match and the y may be up to 10 away, as the moment of the check can fall
    // anywhere in the bob.
    const Vec2 at = hand->getPosition();
    return hand->isVisible() && std::abs(at.x - point.x) < 0.01f && std::abs(at.y - point.y) <= 10.01f;
  }

  void openUp() {
    waitUntil(kKnifeHomeAt);
    // Drops the sounds of the note and the entrance, so a test hears just what it causes itself.
    h().sounds();
  }
  // The knife dragged onto the board; its use ends 0.5 s later with touch back on.
  void doKnifeStep() {
    openUp();
    h().drag(onScreen(kKnifeHome), onScreen(kBoardAt), 0.5);
    // The use lasts 0.5 s; 0.6 s is enough for script case 2 to have run and turned touch on
    // again.
    h().wait(0.6);
    h().sounds();
  }
};

TEST_F(StepBench, RecipeNoteComesFirstAndItsCloseBringsTheFirstToolOnce) {
  RingAlertExtra* note = popup();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->builtCode(), kPopupRecipeNote);
  EXPECT_EQ(note->getLocalZOrder(), 55);
  EXPECT_FALSE(bench()->isTouchOn());
  EXPECT_FALSE(bench()->menu()->isEnabled());
  // While the note is up the knife is still parked: the opening waits for the note to close.
  EXPECT_EQ(node("knife")->getPosition(), onScreen(kKnifeParked));
  EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 1u);

  waitUntil(kNoteCloses - 0.05);
  // At 6.20 s the note is still open, and at 6.30 s the opening must have been called exactly
  // once.
  EXPECT_EQ(bench()->openings, 0);
  waitUntil(kNoteCloses + 0.05);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(RingIndex, 0);
  EXPECT_EQ(bench()->openings, 1);
  EXPECT_FALSE(bench()->isTouchOn()) << "the opening keeps the touch listener off";
  EXPECT_TRUE(bench()->menu()->isEnabled()) << "... and the menu on";

  h().sounds();
  waitUntil(kKnifeHomeAt);
  EXPECT_EQ(node("knife")->getPosition(), onScreen(kKnifeHome));
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"whoo_came.mp3"});
  EXPECT_TRUE(bench()->isTouchOn());
  EXPECT_TRUE(bobsAround(hand(), onScreen(Vec2(700, 380))));
  EXPECT_FLOAT_EQ(hand()->getRotation(), 180);
  EXPECT_EQ(node("tray")->getPosition(), onScreen(kTrayAt)) << "the tray came alongside, in the same second";

  // A later close signal only turns touch back on.
  h().pressBack();
  h().wait(1);
  // Staying closes the exit popup, which is the second close signal this scene gets. It must not
  // be taken for the recipe note's and start the opening again.
  tapExitStay();
  h().wait(0.4);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(bench()->isTouchOn());
  EXPECT_EQ(bench()->openings, 1);
}

TEST_F(StepBench, BackKeyWorksDuringTheOpening) {
  // At 6.45 s the opening runs with touch off. The back key must answer all the same, so it cannot
  // depend on the touch state alone.
  waitUntil(kNoteCloses + 0.2);
  ASSERT_FALSE(bench()->isTouchOn());
  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupExit);
}

TEST_F(StepBench, OnlyTheToolOfTheCurrentStepCanBePicked) {
  openUp();
  // The cup's step has not come.
  h().down(CartFixture::middleOf(node("cup")));
  // The cup belongs to step 1 and the counter is still at 0.
  EXPECT_EQ(bench()->pickedTool(), -1);
  h().move(onScreen(Vec2(600, 500)));
  h().up(onScreen(Vec2(600, 500)));
  EXPECT_TRUE(h().sounds().empty()) << "no pick, no sound, no release";
  // Compared without onScreen, because this is the cup's place on the tray.
  EXPECT_EQ(node("cup")->getPosition(), Vec2(40, 40));

  // The knife's step is over once it has been used.
  h().drag(onScreen(kKnifeHome), onScreen(kBoardAt), 0.5);
  h().wait(0.6);
  ASSERT_EQ(bench()->stepCounter(), 1);
  h().sounds();
  // The knife is touched where it stands now, at its use place; a touch at its old home would
  // prove nothing.
  h().down(CartFixture::middleOf(node("knife")));
  EXPECT_EQ(bench()->pickedTool(), -1);
  h().up(CartFixture::middleOf(node("knife")));
  EXPECT_TRUE(h().sounds().empty());
}

TEST_F(StepBench, HeldToolFollowsTheFingerAndItsHitFiresBeforeTheFingerLifts) {
  openUp();
  h().down(onScreen(kKnifeHome));
  // 1 is the knife's number in the table, not its index, which is 0.
  EXPECT_EQ(bench()->pickedTool(), 1);
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"tool_pick_up.mp3"});
  EXPECT_EQ(static_cast<Sprite*>(node("knife"))->getPictureName(), "knife_lifted.png");
  EXPECT_TRUE(bobsAround(hand(), onScreen(Vec2(300, 380)))) << "the hand points at the target";

  // 200 to the right of the board's centre: near enough to show the drag, too far for a hit.
  h().move(onScreen(Vec2(500, 310)));
  EXPECT_TRUE(closeTo(node("knife")->getPosition(), onScreen(Vec2(500, 310))));
  EXPECT_TRUE(closeTo(node("probe")->getPosition(), onScreen(Vec2(500, 310))));
  EXPECT_EQ(bench()->stepCounter(), 0);

  // The hit comes from the move itself, with the finger still down. It lets go of the tool, moves
  // the counter on and turns touch off in one go.
  h().move(onScreen(kBoardAt));
  EXPECT_EQ(bench()->uses, std::vector<int>{1});
  EXPECT_EQ(bench()->pickedTool(), -1);
  EXPECT_EQ(bench()->stepCounter(), 1);
  // The finger is at (300, 300) and the knife at (320, 320), so the use place has replaced the
  // finger's.
  EXPECT_EQ(node("knife")->getPosition(), onScreen(Vec2(320, 320))) << "snapped to its use place";
  EXPECT_FALSE(bench()->isTouchOn());
  EXPECT_FALSE(hand()->isVisible());
  EXPECT_EQ(bench()->tick(0)->getPosition(), kBenchRows[0]) << "its row is ticked";
  const std::vector<std::string> played = effectsPlayed(h().sounds());
  ASSERT_EQ(played.size(), 1u);
  // The praise may be any voice of the list, so the test asks whether the sound is one of them and
  // not which one.
  EXPECT_NE(std::find(carts::kPraiseVoices.begin(), carts::kPraiseVoices.end(), played[0]),
            carts::kPraiseVoices.end())
      << played[0];

  h().up(onScreen(kBoardAt));
  EXPECT_TRUE(h().sounds().empty()) << "lifting the finger after the hit does nothing";
  h().wait(0.6);
  EXPECT_EQ(node("knife")->getPosition(), onScreen(Vec2(320, 320)));
  EXPECT_TRUE(bench()->isTouchOn()) << "the script's next case turned touch back on";
}

TEST_F(StepBench, ReleasedShortOfItsTargetTheToolGoesHomeWithTouchOffMeanwhile) {
  openUp();
  h().down(onScreen(kKnifeHome));
  h().move(onScreen(Vec2(500, 310)));
  h().sounds();
  h().up(onScreen(Vec2(500, 310)));
  const std::vector<std::string> sounds = h().sounds();
  // The order matters: were all effects stopped after the return sound had begun, it would be cut
  // off at once.
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_NE(sounds[0].find("effects-stop-all"), std::string::npos);
  EXPECT_NE(sounds[1].find("effect-play tool_back_to_place.mp3"), std::string::npos);
  EXPECT_EQ(static_cast<Sprite*>(node("knife"))->getPictureName(), "knife.png");
  EXPECT_EQ(bench()->pickedTool(), -1);
  EXPECT_FALSE(bench()->isTouchOn());
  EXPECT_FALSE(hand()->isVisible());

  // After 0.25 s the knife is already home but touch is still off; by 0.55 s it is back on.
  // Looking twice keeps the two apart.
  h().wait(0.25);
  EXPECT_EQ(node("knife")->getPosition(), onScreen(kKnifeHome));
  EXPECT_FALSE(bench()->isTouchOn());
  h().wait(0.3);
  EXPECT_TRUE(bench()->isTouchOn());
  EXPECT_TRUE(bobsAround(hand(), onScreen(Vec2(700, 380)))) << "back over the waiting tool";
  EXPECT_EQ(bench()->stepCounter(), 0);
  EXPECT_TRUE(bench()->uses.empty());
}

TEST_F(StepBench, ACarriedToolIsTouchedAndDraggedInItsCarriersSpace) {
  // 600 / 768 = 0.78125, while the width stays at scale 1.
  start(Size(1024, 600));  // min scale 0.78: the tray's space differs from the screen's
  doKnifeStep();
  ASSERT_EQ(bench()->stepCounter(), 1);
  Node* cup = node("cup");
  // The offset from the tray is scaled with the sprites: 80 · 0.78125 = 62.5 pixels above it.
  EXPECT_TRUE(bobsAround(hand(), node("tray")->getPosition() + Vec2(0, 80 * minScale())));

  h().down(CartFixture::middleOf(cup));
  ASSERT_EQ(bench()->pickedTool(), 2);
  EXPECT_TRUE(bobsAround(hand(), onScreen(Vec2(500, 600))));
  const Vec2 somewhere = onScreen(Vec2(640, 650));
  h().move(somewhere);
  EXPECT_TRUE(closeTo(worldOf(cup), somewhere)) << "the cup stands under the finger";
  // The probe is placed in the scene's space, so its offset of -50 is scaled by sx alone, here 1.
  EXPECT_TRUE(closeTo(node("probe")->getPosition(), somewhere + Vec2(-50 * sx(), 0)));

  h().sounds();
  // With the cup at (550, 520) the probe is at (500, 520), the centre of the pot. The cup itself
  // need not be there.
  h().move(onScreen(kPotAt + Vec2(50, 0)));  // the probe, 50 to the left, meets the pot
  EXPECT_EQ(bench()->stepCounter(), 2);
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"pour.mp3"}) << "its own hit sound";
  EXPECT_EQ(bench()->tick(1)->getPosition(), kBenchRows[1]);
}

TEST_F(StepBench, ParkedTicksAreOutOfSightUntilTheirRowIsDone) {
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(bench()->tick(row)->isVisible()) << row;
  // A parked tick stands at 100 times its row's height, 400 becoming 40000. It stays visible
  // there, so a tick's position and not its visibility tells whether the row is done.
  EXPECT_EQ(bench()->tick(0)->getPosition(), Vec2(100, 40000));
  EXPECT_EQ(bench()->tick(1)->getPosition(), Vec2(100, 30000));
  EXPECT_EQ(bench()->tick(2)->getPosition(), kBenchRows[2]) << "ticked at the start";
  EXPECT_TRUE(bench()->boardDimmer()->isVisible()) << "a step scene's board dims the scene";
}

TEST_F(StepBench, WhileTheBoardShowsNothingIsPickedEvenIfTouchComesBack) {
  // At 6.40 s the opening has turned touch off but left the menu on, so Notes can still be tapped.
  waitUntil(kNoteCloses + 0.15);
  h().tap(onScreen(Vec2(68, 590)));  // the opening keeps the menu on
  ASSERT_TRUE(bench()->isNotesBoardShowing());
  waitUntil(kKnifeHomeAt);
  ASSERT_TRUE(bench()->isTouchOn()) << "the entrance turned touch back on meanwhile";
  h().sounds();

  h().down(onScreen(kKnifeHome));
  EXPECT_EQ(bench()->pickedTool(), -1);
  h().up(onScreen(kKnifeHome));
  h().tap(onScreen(Vec2(68, 695)));  // Menu
  // Touch is on again here, so it is the showing board and not the touch state that holds back the
  // pick and the side menu.
  EXPECT_FALSE(bench()->isSideMenuOpen());
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "no pick, no side menu";

  h().tap(onScreen(Vec2(68, 590)));  // Notes again: only its pulse and click
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"playSound.mp3"});

  // This is 12.1 s. The board opened at about 6.4 s and stays for 5.6 s, so it is gone by now.
  waitUntil(kNoteCloses + 0.15 + 5.7);
  EXPECT_FALSE(bench()->isNotesBoardShowing());
  h().down(onScreen(kKnifeHome));
  EXPECT_EQ(bench()->pickedTool(), 1);
}

// The side menu slid out and the board opened while the opening keeps the menu on; the
// knife's entrance then turns touch back on under the board: of the menu only Notes answers.
TEST_F(StepBench, WhileTheBoardShowsTheMenuButtonsDoNothingEvenWithTouchOn) {
  waitUntil(kNoteCloses + 0.15);
  // The side menu has to be opened before the board, as Menu does nothing while the board shows.
  h().tap(onScreen(Vec2(68, 695)));  // Menu: Home and Sound slide out
  h().wait(0.3);
  ASSERT_TRUE(bench()->isSideMenuOpen());
  h().tap(onScreen(Vec2(68, 590)));  // Notes
  ASSERT_TRUE(bench()->isNotesBoardShowing());
  waitUntil(kKnifeHomeAt);
  ASSERT_TRUE(bench()->menu()->isEnabled());
  // Empties both records, so that the checks below see nothing but what the three taps cause.
  h().sounds();
  h().hostCalls();

  const bool soundWas = h().settings().getBool("isSound");
  h().tap(onScreen(Vec2(288, 695)));  // Sound
  h().tap(onScreen(Vec2(178, 695)));  // Home
  h().tap(onScreen(Vec2(956, 695)));  // More games
  EXPECT_TRUE(h().sounds().empty()) << "no click, no change of the sound";
  EXPECT_EQ(h().settings().getBool("isSound"), soundWas);
  EXPECT_EQ(bench()->soundButton()->getNormalImage()->getPictureName(), "BT_Sound.png");
  EXPECT_TRUE(matching(h().hostCalls(), "showMoreApps").empty());
  // Leaving a scene takes a moment, so the test waits before it concludes that Home did not leave.
  h().wait(0.5);
  EXPECT_TRUE(landings().empty());
  EXPECT_EQ(h().sceneName(), "ToolBench");
}

// Opened during play, the board keeps touch and the back key off for its 5.6 s, then turns
// touch on whatever switched it off meanwhile.
TEST_F(StepBench, TheBoardHoldsTouchAndTheBackKeyForItsTimeThenGivesTouchBack) {
  openUp();
  h().tap(onScreen(Vec2(68, 590)));
  ASSERT_TRUE(bench()->isNotesBoardShowing());
  EXPECT_FALSE(bench()->isTouchOn());
  EXPECT_FALSE(bench()->menu()->isEnabled());
  h().pressBack();
  EXPECT_EQ(popup(), nullptr) << "the back key waits for the board";
  h().wait(3);
  bench()->TouchStatus(false);  // anything else that turns touch off meanwhile
  // 3 + 2.55 = 5.55 s, just short of the board's 5.6 s; the next wait passes it at 5.65 s.
  h().wait(2.55);
  EXPECT_TRUE(bench()->isNotesBoardShowing());
  EXPECT_FALSE(bench()->isTouchOn());
  h().wait(0.1);
  EXPECT_FALSE(bench()->isNotesBoardShowing());
  EXPECT_TRUE(bench()->isTouchOn());
  EXPECT_TRUE(bench()->menu()->isEnabled());
  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupExit);
}

// How touch goes off while the knife is held by finger 1.
struct TouchOff {
  const char* name;
  // A plain function pointer, so the ways listed below must be lambdas without captures. What they
  // need comes in as arguments.
  void (*act)(Harness& h, Vec2 notesButton);
  int popupCode;  // the popup it opens (0: none)
};
std::ostream& operator<<(std::ostream& out, const TouchOff& c) { return out << c.name; }

class HeldToolLetGo : public StepBench, public ::testing::WithParamInterface<TouchOff> {};

TEST_P(HeldToolLetGo, TheToolGoesHomeAndNoLaterTouchDragsIt) {
  openUp();
  // Fingers are numbered so that finger 1 can stay down through the whole test while others tap
  // and drag.
  h().down(onScreen(kKnifeHome), 1);
  h().move(onScreen(Vec2(500, 310)), 1);
  ASSERT_EQ(bench()->pickedTool(), 1);
  h().sounds();

  GetParam().act(h(), onScreen(Vec2(68, 590)));
  EXPECT_FALSE(bench()->isTouchOn());
  EXPECT_EQ(bench()->pickedTool(), -1);
  const std::vector<std::string> sounds = h().sounds();
  // Here the release differs from a lifted finger, which stops all effects first: that would
  // silence the click of the button just pressed.
  EXPECT_TRUE(matching(sounds, "effects-stop-all").empty()) << "the click is not cut short";
  EXPECT_EQ(matching(sounds, "tool_back_to_place.mp3").size(), 1u);
  EXPECT_EQ(static_cast<Sprite*>(node("knife"))->getPictureName(), "knife.png");
  h().wait(0.3);
  EXPECT_EQ(node("knife")->getPosition(), onScreen(kKnifeHome));
  // One second in all. After a lifted finger touch would be back by 0.55 s, so this tells the two
  // kinds of release apart.
  h().wait(0.7);
  EXPECT_FALSE(bench()->isTouchOn()) << "letting go does not turn touch back on";
  if (GetParam().popupCode != 0) {
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), GetParam().popupCode);
  }

  // Touch back on (board closed, or the popup left), finger 1 still down: nothing drags.
  if (GetParam().popupCode == kPopupExit) tapExitStay(4);
  // With the second already waited this makes 6 s, more than the 5.6 s for which the board holds
  // touch.
  h().wait(5);
  ASSERT_TRUE(bench()->isTouchOn());
  h().move(onScreen(Vec2(400, 500)), 1);
  // A new finger pressed away from the knife must not take up the old hold, any more than finger 1
  // still moving may.
  h().down(onScreen(Vec2(600, 150)), 3);
  h().move(onScreen(Vec2(350, 200)), 3);
  EXPECT_EQ(node("knife")->getPosition(), onScreen(kKnifeHome));
  EXPECT_EQ(bench()->pickedTool(), -1);
  h().up(onScreen(Vec2(350, 200)), 3);
  h().up(onScreen(Vec2(400, 500)), 1);
  // Lifting both fingers must not send the knife home a second time.
  EXPECT_TRUE(matching(h().sounds(), "tool_back_to_place").empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldToolLetGo,
                         ::testing::Values(TouchOff{"SecondFingerOnNotes",
                                                    [](Harness& h, Vec2 notes) {
                                                      h.down(notes, 2);
                                                      h.up(notes, 2);
                                                    },
                                                    0},
                                           TouchOff{"BackKey", [](Harness& h, Vec2) { h.pressBack(); }, kPopupExit}),
                         [](const ::testing::TestParamInfo<TouchOff>& info) { return info.param.name; });

TEST_F(StepBench, CompletionShowsNextASecondAfterTheRibbonsAndNextLeaves) {
  doKnifeStep();
  h().down(CartFixture::middleOf(node("cup")));
  h().move(onScreen(kPotAt + Vec2(50, 0)));
  ASSERT_EQ(bench()->stepCounter(), 2);
  // The hit has already let go of the cup, so lifting the finger must not disturb the completion
  // to come.
  h().up(onScreen(kPotAt + Vec2(50, 0)));
  MenuItemImage* next = bench()->nextButton();
  EXPECT_FALSE(next->isEnabled());
  // The cup's use takes 0.5 s and then script case 15 runs the completion, which has just happened
  // at 0.55 s.
  h().wait(0.55);  // the cup's use, then the completion
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(next->isVisible());
  int ribbons = 0;
  for (Node* child : bench()->backdrop()->getChildren()) {
    // The backdrop may have children of other kinds; for those the cast gives null and they are
    // passed over.
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (system && system->getFileName() == "ribbon_fall.plist") {
      ++ribbons;
      EXPECT_EQ(system->getPosition(), Vec2(512, 768));
      EXPECT_EQ(system->getGlobalZOrder(), 1.0f);
    }
  }
  EXPECT_EQ(ribbons, 1);
  // 0.55 + 0.9 = 1.45 s after the hit, just before Next is due at 1.5 s; the next wait goes on to
  // 1.6 s.
  h().wait(0.9);
  EXPECT_FALSE(next->isVisible());
  h().wait(0.15);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(bench()->isTouchOn());

  h().tap(onScreen(Vec2(956, 595)));
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level3");
  EXPECT_EQ(landings()[0].levelNumber, 22);
}

class DebugBench : public StepBench {
 protected:
  // Set through this hook and not in the test bodies, which run after SetUp has already started
  // the scene.
  void setGlobals() override { isDebug = true; }
};

TEST_F(DebugBench, NextIsThereFromTheStartAndLeavesBeforeTheFirstStep) {
  EXPECT_TRUE(bench()->nextButton()->isVisible());
  EXPECT_TRUE(bench()->nextButton()->isEnabled());
  openUp();
  // No tool has been used, so the tap below shows that Next does not wait for the steps here.
  EXPECT_EQ(bench()->stepCounter(), 0);
  h().tap(onScreen(Vec2(956, 595)));
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level3");
}

TEST_F(DebugBench, TheBackKeyIsIgnoredBetweenANextTapAndLeaving) {
  openUp();
  h().tap(onScreen(Vec2(956, 595)));
  EXPECT_FALSE(bench()->isTouchOn());
  h().wait(0.1);  // Next pulses for 0.4 s before the scene leaves
  h().pressBack();
  EXPECT_EQ(popup(), nullptr);
  // 0.1 + 0.4 = 0.5 s since the tap, more than the 0.4 s pulse. The ignored key must not have kept
  // the scene from leaving.
  h().wait(0.4);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level3");
}

// A scene whose Next hides as soon as it is pressed.
const carts::SceneParameters kHidingNextParameters = [] {
  // A copy of the bench parameters with a single field changed, so a difference between the two
  // scenes can come from that field alone. kBenchParameters stands earlier in the file and is
  // therefore set up first.
  carts::SceneParameters p = kBenchParameters;
  p.nextHidesOnPress = true;
  return p;
}();
// Needs no script of its own: the test presses Next before any step has been played.
class HidingNextBench : public carts::CookingScene {
  CART_SCENE(HidingNextBench)
};
HidingNextBench::HidingNextBench() : CookingScene(kHidingNextParameters) {}

class NextPress : public DebugBench, public ::testing::WithParamInterface<bool> {
 protected:
  // Replaces the SetUp of StepBench, which would always start a ToolBench. The debug flag is
  // inherited and makes Next available from the start.
  void SetUp() override {
    startRun(GetParam() ? &HidingNextBench::createScene : &ToolBench::createScene, Size(1024, 768),
             {"Burger_Level3"});
  }
};

TEST_P(NextPress, NextHidesAtOnceOnlyWhereTheSceneSaysAndLeavesAfterItsPulseEitherWay) {
  const bool hides = GetParam();
  openUp();
  // Taken from frame(), since bench() is null when the scene is a HidingNextBench.
  MenuItemImage* next = frame()->nextButton();
  h().tap(onScreen(Vec2(956, 595)));
  EXPECT_EQ(next->isVisible(), !hides);
  EXPECT_EQ(next->isEnabled(), !hides);
  h().wait(0.2);
  // At 0.2 s the pulse is under way and the button is smaller than its resting size. This holds
  // for the hidden button too, so hiding must not stop its actions.
  EXPECT_LT(next->getScale(), frame()->minScale()) << "the pulse runs, shown or not";
  EXPECT_TRUE(landings().empty());
  h().wait(0.3);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level3");
}

INSTANTIATE_TEST_SUITE_P(Forms, NextPress, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("HidesOnPress") : std::string("StaysShown");
                         });

struct HandMove {
  const char* name;
  // 2 bobs up and down, 1 sways from side to side and 0 just places the hand.
  int mode;
  double at;      // seconds after ArrowMove
  // The sideways swing scales with the width: 75 pixels are 60 · 1.25. The bob keeps its 10, as
  // the height is the design's own 768.
  Vec2 offsetBy;  // from the given point, in pixels at sx = 1.25 (visible 1280 x 768)
};
std::ostream& operator<<(std::ostream& out, const HandMove& c) { return out << c.name; }

class HintHand : public StepBench, public ::testing::WithParamInterface<HandMove> {};

TEST_P(HintHand, MovesAroundItsPoint) {
  // Starts again with a wider screen, so that a swing left unscaled would miss its expected place
  // by 15 pixels.
  start(Size(1280, 768));
  const Vec2 point(400, 300);
  bench()->ArrowMove(hand(), point, 180, GetParam().mode);
  EXPECT_TRUE(hand()->isVisible());
  // Checked before any time passes: the hand is put on its point at once and moves from there.
  EXPECT_EQ(hand()->getPosition(), point);
  EXPECT_FLOAT_EQ(hand()->getRotation(), 180);
  h().wait(GetParam().at);
  EXPECT_TRUE(closeTo(hand()->getPosition(), point + GetParam().offsetBy)) << hand()->getPosition().x << ","
                                                                        << hand()->getPosition().y;
}

// The bob is down at 0.2 s, back at 0.4 s and up at 0.6 s. From there it goes from +10 straight to
// -10 by 0.8 s, without a stop at the point. The sway reaches its left end at 0.3 s, its right end
// at 0.9 s and is home at 1.2 s.
INSTANTIATE_TEST_SUITE_P(Modes, HintHand,
                         ::testing::Values(HandMove{"BobDown", 2, 0.2, {0, -10}}, HandMove{"BobBack", 2, 0.4, {0, 0}},
                                           HandMove{"BobUp", 2, 0.6, {0, 10}},
                                           HandMove{"BobStraightDownAgain", 2, 0.8, {0, -10}},
                                           HandMove{"SwayLeft", 1, 0.3, {-75, 0}},
                                           HandMove{"SwayRight", 1, 0.9, {75, 0}},
                                           HandMove{"SwayHome", 1, 1.2, {0, 0}},
                                           HandMove{"PlacedOnly", 0, 0.5, {0, 0}}),
                         [](const ::testing::TestParamInfo<HandMove>& info) { return info.param.name; });

TEST_F(StepBench, CooldownSoundStartsAtMostOncePerCooldownWhileDragging) {
  openUp();
  // Switched on after the opening, so that the sound is asked for in the drag below and nowhere
  // else.
  bench()->soundWhileDragging = true;
  // 1.5 s of moves, one every frame, short of the board.
  h().drag(onScreen(kKnifeHome), onScreen(Vec2(450, 600)), 1.5, 90);
  const std::vector<std::string> played = effectsPlayed(h().sounds());
  const auto fries = std::count(played.begin(), played.end(), "fry.mp3");
  // Starts about 0.6 s apart fall at roughly 0, 0.6 and 1.2 s, which makes three. Two are allowed
  // because the first request may come a little late; without the cooldown there could be one for
  // each move.
  EXPECT_GE(fries, 2);
  EXPECT_LE(fries, 3) << "90 moves in 1.5 s, a 0.6 s cooldown";
}

}  // namespace
