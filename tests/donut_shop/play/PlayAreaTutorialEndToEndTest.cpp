// The kitchen tutorials played from launch as a player plays them, on a fresh data directory:
// the loading screen, the home screen's intro and Play, the donut cart, the map, a level's
// node and Play, the start notes; then the first tutorial of stage 1-1 tap by tap, the stage
// served to its done popup, the map that banks it, and stage 1-2, which starts as any stage.
// And the cream tutorial of stage 6-1 on a store that has come that far, with its first donut
// left to burn and thrown away.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "main/GameScenes.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "screens/LevelSelect.h"
#include "screens/Splash.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;
using test_support::middleOf;
using test_support::runningScreen;

namespace {

constexpr double kTapSettles = 0.25;  // a pop or a squash over
constexpr double kFrame = 1.0 / 60;

class PlayAreaTutorialEndToEnd : public PlayFixture {
 protected:
  // The whole game's scenes, as the program registers them.
  void SetUp() override {
    AppFixture::SetUp();
    registerGameScenes();
  }
  void TearDown() override {
    app_.reset();
    PlayFixture::TearDown();
  }

  // From launch through the home screen's intro and Play to the cart selection screen.
  void launchToTheCarts() {
    newHarness({});
    app_ = std::make_unique<AppDelegate>();
    ASSERT_TRUE(h().start(app_->application()));
    EXPECT_EQ(h().sceneName(), "LoadingScreen");
    h().wait(3.6 + Splash::kIntroSeconds);
    ASSERT_EQ(h().sceneName(), "Splash");
    h().tap(middleOf(runningScreen<Splash>()->playSprite()));
    h().wait(1.1);
    ASSERT_EQ(h().sceneName(), "LevelSelect");
  }
  // The donut cart, and the map it fades to.
  void openTheShop() {
    h().tap(middleOf(runningScreen<LevelSelect>()->cartButton(8)));
    h().wait(1.3);
    ASSERT_EQ(h().sceneName(), "DonutSelection");
    h().wait(0.3);  // its fade over
  }
  // The level's node, dragged into view; the start popup's Play of its stage; the play area
  // with its start notes.
  void playTheNode(int level, bool laterStage = false) {
    for (int n = 0; n < 10 && middleOf(map()->node(level)).x > 800; ++n) h().drag({900, 420}, {300, 420}, 0.5, 20);
    tapNode(map()->node(level));
    ASSERT_NE(popup(), nullptr);
    ASSERT_EQ(popup()->builtCode(), kStageStartPopup);
    EXPECT_EQ(LevelNumber, level);
    waitForBoard();
    tapNode(laterStage ? popup()->laterPlayButton() : popup()->playButton());
    h().wait(0.3);
    ASSERT_EQ(h().sceneName(), "PlayArea");
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), kStartNotesPopup);
  }

  void tapOn(const Node* node) { h().tap(PlayAreaProbe::look(node).centre()); }
  // The pause button and the back key, each tried: true when either opened the pause popup.
  bool pauseOrBackAnswers() {
    tapOn(probe().pauseButton());
    const bool byButton = popup() != nullptr;
    if (byButton) resume();
    h().pressBack();
    const bool byKey = popup() != nullptr;
    if (byKey) resume();
    return byButton || byKey;
  }
  void resume() {
    waitForBoard();
    tapNode(popup()->resumeButton());
    h().wait(kTapSettles);
    ASSERT_EQ(popup(), nullptr);
  }
  bool overlayShows(const char* picture, const char* note) const {
    const PlayAreaProbe p = probe();
    return p.blackOverlay()->isVisible() && p.blackOverlay()->getPictureName() == picture &&
           (note ? p.notesBoard()->isVisible() && p.notesLabel()->getString() == note : !p.notesBoard()->isVisible());
  }
  // Customers 2, 3 and 4 sent Ch_Time seconds apart, counted from now.
  void expectTheOthersToCome() {
    StageEvents events(h());
    events.run(2 * Ch_Time + 0.5);
    ASSERT_TRUE(events.happened("sent 4")) << events.list();
    EXPECT_NEAR(*events.when("sent 2"), 0, 3 * kFrame) << events.list();
    EXPECT_NEAR(*events.when("sent 3"), Ch_Time, 3 * kFrame) << events.list();
    EXPECT_NEAR(*events.when("sent 4"), 2 * Ch_Time, 3 * kFrame) << events.list();
  }

  std::unique_ptr<AppDelegate> app_;
};

TEST_F(PlayAreaTutorialEndToEnd, AFreshInstallPlaysTheFirstTutorialThroughStage1_1AndGoesOnTo1_2) {
  ASSERT_NO_FATAL_FAILURE(launchToTheCarts());
  ASSERT_NO_FATAL_FAILURE(openTheShop());
  shop_test::expectAFreshInstall(map());
  ASSERT_NO_FATAL_FAILURE(playTheNode(1));
  EXPECT_FALSE(h().settings().getBool("isHintDone"));

  // Only customer 1 comes; a second after it is sent the kitchen dims and asks for the tray.
  StageEvents events(h());
  ASSERT_TRUE(events.runUntil("sent 1", 4)) << events.list();
  const std::optional<double> dimmed = secondsUntil([&] { return probe().blackOverlay()->isVisible(); }, 2);
  ASSERT_TRUE(dimmed.has_value());
  EXPECT_NEAR(*dimmed, 1, 2 * kFrame);
  EXPECT_TRUE(overlayShows("black_1.png", "Tap on donut."));
  EXPECT_FALSE(pauseOrBackAnswers());

  KitchenHands hands(h());
  tapOn(probe().donutBase());
  EXPECT_TRUE(overlayShows("black_2_1.png", nullptr));
  EXPECT_EQ(probe().fryerDonutCount(), 1);
  tapOn(probe().donutBase());
  EXPECT_EQ(probe().fryerDonutCount(), 1) << "the tray is locked";

  ASSERT_TRUE(hands.waitUntil([] { return PlayAreaProbe().slotView(1).state == SlotState::Cooked; }, 8));
  EXPECT_TRUE(overlayShows("black_2.png", "Tap on fry donut."));
  h().wait(15);
  EXPECT_EQ(probe().slotView(1).state, SlotState::Cooked) << "it never burns";
  EXPECT_FALSE(pauseOrBackAnswers());

  tapOn(probe().fryerDonut()[1]);
  h().wait(kTapSettles);
  EXPECT_TRUE(overlayShows("black_3.png", "Tap on ready donut."));
  ASSERT_TRUE(probe().juiceGlass()[1]->isVisible());
  tapOn(probe().juiceGlass()[1]);
  h().wait(kTapSettles);
  EXPECT_TRUE(probe().juiceGlass()[1]->isVisible()) << "a glass takes no tap yet";
  EXPECT_TRUE(overlayShows("black_3.png", "Tap on ready donut."));

  hands.servePlate(1);
  EXPECT_TRUE(overlayShows("black_4.png", "Tap on juice glass."));
  EXPECT_EQ(probe().customerView(1).served, 1);
  EXPECT_FALSE(pauseOrBackAnswers());

  // The glass ends the tutorial and completes customer 1's order; the others come.
  tapOn(probe().juiceGlass()[1]);
  EXPECT_TRUE(h().settings().getBool("isHintDone"));
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  EXPECT_FALSE(probe().notesBoard()->isVisible());
  ASSERT_NO_FATAL_FAILURE(expectTheOthersToCome());
  EXPECT_TRUE(probe().customerView(1).completed);

  // The stage played on to its done popup; continue leads to the map, which banks it.
  ASSERT_TRUE(hands.serveUntil([&] { return popup() != nullptr; }, 200)) << "the stage never ended";
  ASSERT_EQ(popup()->builtCode(), kStageDonePopup);
  EXPECT_EQ(AlertNo, kStageDonePopup);
  const int coins = TotalLocalCoin;
  EXPECT_EQ(coins, 4 * 6 + 4 * 8) << "D+J J J D+D J D at 6 a donut and 8 a juice";
  waitForBoard();
  tapNode(popup()->continueButton());
  h().wait(3);
  ASSERT_NO_FATAL_FAILURE(expectTheBankedMap(coins, {1, 2}));

  // Stage 1-2: four customers Ch_Time seconds apart, no overlay, and the pause answers.
  waitForBoard();
  tapNode(popup()->laterPlayButton());
  h().wait(0.3);
  ASSERT_EQ(h().sceneName(), "PlayArea");
  ASSERT_NO_FATAL_FAILURE(expectFourCustomersChTimeApart());
  EXPECT_TRUE(pauseOrBackAnswers());
}

TEST_F(PlayAreaTutorialEndToEnd, TheCreamTutorialOfStage6_1SurvivesABurntDonutAndEndsWithTheChocolateBowl) {
  ASSERT_NO_FATAL_FAILURE(launchToTheCarts());
  // A player who has won levels 1 to 5.
  SettingsStore& store = h().settings();
  store.setBool("isHintDone", true);
  store.setInt("WhichLevel", 6);
  for (int level = 1; level <= 5; ++level) store.setInt("LevelValue" + std::to_string(level), 4);
  store.setInt("LevelValue6", 1);
  ASSERT_NO_FATAL_FAILURE(openTheShop());
  ASSERT_NO_FATAL_FAILURE(playTheNode(6));
  EXPECT_FALSE(store.getBool("isCreamHintDone"));

  StageEvents events(h());
  ASSERT_TRUE(events.runUntil("start", 8)) << "the start notes with the dustbin's note";
  events.run(2);
  EXPECT_EQ(probe().entryCount(), 1) << "only customer 1 comes";
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  EXPECT_TRUE(pauseOrBackAnswers()) << "the pause button works before the plate";

  // The tutorial's donut left to burn and thrown away frees the tray.
  KitchenHands hands(h());
  tapOn(probe().donutBase());
  EXPECT_EQ(probe().donutBaseLock(), 1);
  ASSERT_TRUE(hands.waitUntil([] { return PlayAreaProbe().slotView(1).state == SlotState::Burnt; }, 20));
  tapOn(probe().fryerDonut()[1]);
  EXPECT_EQ(probe().slotView(1).state, SlotState::Empty);
  EXPECT_EQ(probe().donutBaseLock(), 0);
  tapOn(probe().donutBase());
  EXPECT_EQ(probe().slotView(1).state, SlotState::Frying);
  EXPECT_EQ(probe().donutBaseLock(), 1);

  // The cooked donut onto a plate: touch off, and half a second later the bowl's step.
  ASSERT_TRUE(hands.waitUntil([] { return PlayAreaProbe().slotView(1).state == SlotState::Cooked; }, 8));
  tapOn(probe().fryerDonut()[1]);
  EXPECT_FALSE(probe().isTouchOn());
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  h().wait(0.5);
  EXPECT_TRUE(probe().isTouchOn());
  EXPECT_TRUE(overlayShows("black_5.png", "Tap on cream bowl."));
  EXPECT_FALSE(pauseOrBackAnswers());
  ASSERT_TRUE(probe().juiceGlass()[1]->isVisible());
  tapOn(probe().juiceGlass()[1]);
  EXPECT_EQ(probe().serveGlass(), 0) << "no glass answers during the tutorial";

  // The chocolate bowl ends it: the glasses answer and the others come.
  tapOn(probe().creamBowl()[1]);
  EXPECT_TRUE(store.getBool("isCreamHintDone"));
  EXPECT_TRUE(probe().isGlassTapOn());
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  EXPECT_FALSE(probe().notesBoard()->isVisible());
  EXPECT_EQ(probe().plateView(1).kind, "C_D");
  ASSERT_NO_FATAL_FAILURE(expectTheOthersToCome());
  tapOn(probe().juiceGlass()[1]);
  EXPECT_EQ(probe().serveGlass(), 1);
}

}  // namespace
