// The donut shop played from launch as a player plays it, on a fresh data directory: the
// loading screen, the home screen's intro and Play, the cart selection screen's donut cart,
// the map, node 1 and Play, stage 1-1 through its first tutorial and served to its done popup
// by taps alone, the done popup's continue and the map that banks the stage. Then the game
// launched again on the same data directory, and once more after a run killed (SIGKILL) on
// the banked map: each time the same road reaches a map that shows the same campaign, and
// 1-2 starts as any stage. No setting or global is set by the test. Each screen is
// photographed into the build folder (screenshots/donut_shop/WxH/); the first run's inputs
// are written down as a driver script there (play.txt, from which tests/scripts/donut_shop.txt
// is made). At the design size and on a wide screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "main/GameScenes.h"
#include "platform/core/SceneRunner.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "screens/LevelSelect.h"
#include "screens/Splash.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;
using test_support::middleOf;
using test_support::runningScreen;

namespace {

uint64_t frameNow() { return SceneRunner::instance().getFrameCount(); }

std::string point(Vec2 at) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g %.9g", double(at.x), double(at.y));
  return text;
}

// What the map shows of the campaign.
struct MapLook {
  std::string lives, livesOutOf, coins, diamonds;
  std::vector<std::string> nodes;
  bool operator==(const MapLook&) const = default;
};
std::ostream& operator<<(std::ostream& out, const MapLook& look) {
  out << look.lives << look.livesOutOf << " lives, " << look.coins << " coins, " << look.diamonds << " diamonds;";
  for (const std::string& node : look.nodes) out << " " << node;
  return out;
}
MapLook lookAt(const DonutSelection* m) {
  MapLook look{m->livesLabel()->getString(), m->livesOutOfLabel()->getString(), m->coinLabel()->getString(),
               m->diamondLabel()->getString(), {}};
  for (int i = 1; i <= DonutSelection::kNodeCount; ++i) look.nodes.push_back(m->node(i)->getPictureName());
  return look;
}

class DonutShopEndToEnd : public PlayFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    registerGameScenes();
    const std::string size = std::to_string(int(GetParam().width)) + "x" + std::to_string(int(GetParam().height));
    shots_ = std::filesystem::path(FC_BINARY_DIR) / "screenshots" / "donut_shop" / size;
    data_ = std::filesystem::path(FC_BINARY_DIR) / "e2e-data" / "donut_shop" / size;
    for (const auto& dir : {shots_, data_}) {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
    }
  }
  void TearDown() override {
    app_.reset();
    std::ofstream out(shots_ / "play.txt");
    for (const std::string& line : script_) out << line << "\n";
    PlayFixture::TearDown();
  }

  // The game launched on the test's data directory, as the program launches it.
  void launch() {
    resetGlobals();
    HeadlessOptions options;
    options.visibleSize = GetParam();
    options.dataDirectory = data_.string();
    options.language = "en";
    options.seed = 0;  // the driver's own
    newHarness(options);
    app_ = std::make_unique<AppDelegate>();
    ASSERT_TRUE(h().start(app_->application()));
  }
  // The run over: the app and its harness gone, as a process that has ended.
  void endTheRun() {
    app_.reset();
    harness_.reset();
    recording_ = false;
  }

  void photograph(const std::string& name) {
    std::string error;
    char number[16];
    std::snprintf(number, sizeof number, "%02d_", ++shotCount_);
    EXPECT_TRUE(h().screenshot((shots_ / (number + name + ".png")).string(), &error)) << error;
  }
  // A tap, written down while the first run is recorded.
  void tap(Vec2 at) {
    record("tap " + point(at));
    h().tap(at);
    recordedTo_ = frameNow();
  }
  void note(const std::string& line) {
    record(line);
    recordedTo_ = frameNow();
  }
  void expectScene(const char* name) {
    ASSERT_EQ(h().sceneName(), name);
    note(std::string("expect scene ") + name);
  }

  // From launch to the map: the loading screen, the home screen after its intro and its
  // Play, the cart selection screen and its donut cart.
  void roadToTheMap(const std::string& run) {
    ASSERT_NO_FATAL_FAILURE(expectScene("LoadingScreen"));
    photograph(run + "LoadingScreen");
    h().wait(3.6);
    ASSERT_NO_FATAL_FAILURE(expectScene("Splash"));
    h().wait(Splash::kIntroSeconds);
    photograph(run + "Splash");
    tap(middleOf(runningScreen<Splash>()->playSprite()));
    h().wait(1.1);
    ASSERT_NO_FATAL_FAILURE(expectScene("LevelSelect"));
    photograph(run + "LevelSelect");
    tap(middleOf(runningScreen<LevelSelect>()->cartButton(8)));
    h().wait(1.6);
    ASSERT_NO_FATAL_FAILURE(expectScene("DonutSelection"));
    photograph(run + "DonutSelection");
  }
  // Node 1 tapped: its start popup, at the stage it opens.
  void openNode1(int stage) {
    tap(middleOf(map()->node(1)));
    ASSERT_NE(popup(), nullptr);
    ASSERT_EQ(popup()->builtCode(), kStageStartPopup);
    EXPECT_EQ(LevelNumber, 1);
    EXPECT_EQ(SubLevelNumber, stage);
    waitForBoard();
  }
  // The start popup's Play: the play area with its start notes.
  void play(const Sprite* button, const std::string& photo) {
    tap(middleOf(button));
    h().wait(0.3);
    ASSERT_NO_FATAL_FAILURE(expectScene("PlayArea"));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->builtCode(), kStartNotesPopup);
    photograph(photo);
  }
  // The map reached again from launch: the campaign as banked, and 1-2 offered.
  void relaunchToTheSameMap(const std::string& run, const MapLook& banked) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(roadToTheMap(run));
    EXPECT_EQ(lookAt(map()), banked);
    EXPECT_TRUE(h().settings().getBool("isHintDone"));
    ASSERT_NO_FATAL_FAILURE(openNode1(2));
    photograph(run + "start_popup_1-2");
  }

  std::unique_ptr<AppDelegate> app_;
  std::filesystem::path shots_, data_;
  int shotCount_ = 0;

 private:
  void record(const std::string& line) {
    if (!recording_) return;
    if (script_.empty()) recordedTo_ = frameNow();
    if (frameNow() > recordedTo_) script_.push_back("frames " + std::to_string(frameNow() - recordedTo_));
    script_.push_back(line);
  }
  bool recording_ = true;
  std::vector<std::string> script_;
  uint64_t recordedTo_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Screens, DonutShopEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(DonutShopEndToEnd, FromLaunchThroughStage1_1ToTheBankedMapAndBackAfterARestartAndAKill) {
  ASSERT_NO_FATAL_FAILURE(launch());
  ASSERT_NO_FATAL_FAILURE(roadToTheMap(""));
  shop_test::expectAFreshInstall(map());
  ASSERT_NO_FATAL_FAILURE(openNode1(1));
  photograph("start_popup_1-1");
  ASSERT_NO_FATAL_FAILURE(play(popup()->playButton(), "PlayArea_1-1"));

  // The first tutorial, then the stage served on to its done popup.
  KitchenHands hands(h(), [this](Vec2 at) { tap(at); });
  ASSERT_TRUE(hands.waitUntil([] { return PlayAreaProbe().blackOverlay()->isVisible(); }, 6));
  photograph("PlayArea_1-1_tutorial");
  ASSERT_TRUE(hands.playTheFirstTutorial());
  EXPECT_TRUE(h().settings().getBool("isHintDone"));
  ASSERT_TRUE(hands.serveUntil([&] { return popup() != nullptr; }, 200)) << "the stage never ended";
  ASSERT_EQ(popup()->builtCode(), kStageDonePopup);
  const int coins = TotalLocalCoin;
  EXPECT_GE(coins, 40);
  waitForBoard();
  note("print global AlertNo");
  photograph("done_popup_1-1");

  // Continue: the map banks the stage and offers 1-2.
  tap(middleOf(popup()->continueButton()));
  h().wait(3);
  ASSERT_NO_FATAL_FAILURE(expectScene("DonutSelection"));
  note("print setting TotalCoin");
  note("print setting TotalDiamond");
  note("print setting LevelValue1");
  ASSERT_NO_FATAL_FAILURE(expectTheBankedMap(coins, {1, 2}));
  EXPECT_EQ(map()->coinLabel()->getString(), std::to_string(coins));
  EXPECT_EQ(map()->diamondLabel()->getString(), "52");
  EXPECT_EQ(h().settings().getInt("LevelValue1"), 2);
  waitForBoard();
  photograph("banked_map");
  const std::string lives = map()->livesLabel()->getString();
  endTheRun();

  // Launched again after the run ended: the map built on the banked stage, node 1 at stage 2.
  MapLook banked{lives, "5", std::to_string(coins), "52", {"selection_button2.png"}};
  banked.nodes.resize(DonutSelection::kNodeCount, "selection_button11.png");
  ASSERT_NO_FATAL_FAILURE(relaunchToTheSameMap("relaunch_", banked));
  endTheRun();

  // A run killed on the banked map, then launched again.
  ASSERT_TRUE(shop_test::playThenKill(data_.string(), [](Harness& child) {
    AppDelegate app;
    if (!child.start(app.application())) _exit(4);
    child.wait(3.6 + Splash::kIntroSeconds);
    child.tap(middleOf(runningScreen<Splash>()->playSprite()));
    child.wait(1.1);
    child.tap(middleOf(runningScreen<LevelSelect>()->cartButton(8)));
    child.wait(1.6);
    if (child.sceneName() != "DonutSelection") _exit(5);
  }));
  ASSERT_NO_FATAL_FAILURE(relaunchToTheSameMap("killed_", banked));

  // 1-2: four customers Ch_Time seconds apart and no tutorial overlay.
  ASSERT_NO_FATAL_FAILURE(play(popup()->laterPlayButton(), "PlayArea_1-2"));
  ASSERT_NO_FATAL_FAILURE(expectFourCustomersChTimeApart());
  photograph("PlayArea_1-2_customers");
}

}  // namespace
