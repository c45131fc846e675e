// A won stage kept in the store until the map banks it: the app killed (SIGKILL) with the done
// popup up, then launched again on the same data directory, banks the win once on its first
// map (reached through the cart selection screen, whose code LevelNumber then holds) and
// offers the next stage; and the same when the map is reached through the cart selection
// screen with the won stage still waiting.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "main/GameScenes.h"
#include "platform/draw/Sprite.h"
#include "platform/driver/Harness.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "screens/LevelSelect.h"
#include "screens/Splash.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempDirectory.h"

using namespace platform;
using test_support::middleOf;
using test_support::runningScreen;
using test_support::TempDirectory;

namespace {

class PlayAreaWonStageKept : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    registerGameScenes();
  }
  static HeadlessOptions on(const std::string& directory) {
    HeadlessOptions options;
    options.dataDirectory = directory;
    return options;
  }
  static AllAlert* popupOn(Node* screen) {
    return screen ? dynamic_cast<AllAlert*>(screen->getChildByTag(999)) : nullptr;
  }
  // From launch to the cart selection screen, then the donut cart's map.
  static void launchToTheMap(Harness& h, AppDelegate& app) {
    ASSERT_TRUE(h.start(app.application()));
    h.wait(3.6 + Splash::kIntroSeconds);
    ASSERT_EQ(h.sceneName(), "Splash");
    h.tap(middleOf(runningScreen<Splash>()->playSprite()));
    h.wait(1.1);
    ASSERT_EQ(h.sceneName(), "LevelSelect");
    h.settings().setBool("isHintDone", true);  // the first tutorial played before
    h.tap(middleOf(runningScreen<LevelSelect>()->cartButton(8)));
    h.wait(1.3);
    ASSERT_EQ(h.sceneName(), "DonutSelection");
  }
  // On the map: node 1's start popup, Play, and stage 1-1 won with 40 coins as its
  // comparison wins it, until its done popup is up.
  static void winTheFirstStage(Harness& h) {
    h.wait(1.5);  // the map settles
    h.tap(middleOf(runningScreen<DonutSelection>()->node(1)));
    h.wait(0.7);
    AllAlert* start = popupOn(runningScreen<DonutSelection>());
    ASSERT_NE(start, nullptr);
    h.tap(middleOf(start->playButton()));
    h.wait(0.3 + 3.3);
    ASSERT_EQ(h.sceneName(), "PlayArea");
    TotalLocalCoin = 40;
    runningScreen<PlayArea>()->LevelDoneAction();
    h.wait(1.2);
    AllAlert* done = popupOn(runningScreen<PlayArea>());
    ASSERT_NE(done, nullptr);
    ASSERT_EQ(done->builtCode(), kStageDonePopup);
  }
  static void expectBankedOnce(Harness& h) {
    SettingsStore& store = h.settings();
    EXPECT_EQ(store.getInt("TotalCoin"), 40);
    EXPECT_EQ(store.getInt("TotalDiamond"), 52);
    EXPECT_EQ(store.getInt("LevelValue1"), 2);
    EXPECT_FALSE(store.valueOf("LevelValue71").has_value()) << "no level named by a cart's code";
    EXPECT_EQ(store.getInt("WonStageLevel"), 0) << "the record cleared";
    AllAlert* next = popupOn(runningScreen<DonutSelection>());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->builtCode(), kStageStartPopup);
    EXPECT_EQ(LevelNumber, 1);
    EXPECT_EQ(SubLevelNumber, 2);
  }
};

TEST_F(PlayAreaWonStageKept, AnAppKilledOnTheDonePopupBanksTheWinOnceAfterItsRelaunch) {
  TempDirectory dir;
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    Harness h(on(dir.path()));
    AppDelegate app;
    launchToTheMap(h, app);
    winTheFirstStage(h);
    const char ready = ::testing::Test::HasFailure() ? 'f' : 'w';
    if (write(channel[1], &ready, 1) != 1) _exit(3);
    for (;;) pause();  // the done popup stays up until the kill
  }
  close(channel[1]);
  char ready = 0;
  ASSERT_EQ(read(channel[0], &ready, 1), 1);
  close(channel[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(ready, 'w') << "the child reached the done popup";

  resetGlobals();
  {
    Harness h(on(dir.path()));
    AppDelegate app;
    launchToTheMap(h, app);
    EXPECT_FALSE(isLevelDone) << "a new run";
    h.wait(1.3);
    expectBankedOnce(h);
  }
  // And only once: the next launch's map finds nothing to bank.
  resetGlobals();
  Harness h(on(dir.path()));
  AppDelegate app;
  launchToTheMap(h, app);
  h.wait(1.3);
  EXPECT_EQ(h.settings().getInt("TotalCoin"), 40);
  EXPECT_EQ(h.settings().getInt("LevelValue1"), 2);
}

TEST_F(PlayAreaWonStageKept, AMapReachedThroughTheExitPopupsWayToTheCartsBanksTheStageThatWasWon) {
  TempDirectory dir;
  Harness h(on(dir.path()));
  AppDelegate app;
  launchToTheMap(h, app);
  winTheFirstStage(h);
  // Away from the done popup without the map (the upgrade screen's exit popup leaves for the
  // cart selection screen this way), then back through the donut cart.
  ScreenManager::onLevelSelect();
  h.wait(0.5);
  ASSERT_EQ(h.sceneName(), "LevelSelect");
  EXPECT_TRUE(isLevelDone) << "the won stage still waits";
  h.tap(middleOf(runningScreen<LevelSelect>()->cartButton(8)));
  EXPECT_EQ(LevelNumber, 71);
  h.wait(1.3);
  ASSERT_EQ(h.sceneName(), "DonutSelection");
  h.wait(1.3);
  expectBankedOnce(h);
}

}  // namespace
