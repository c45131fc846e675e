// The hot dog cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's hot dog cart, then the seven scenes of
// the chain (the showcase, the onion frying, the grilled sausages, the bun cutting, the toasted
// buns, the assembly with its dish picture and the finale) to the final popup. Each scene is
// photographed into the build folder (screenshots/hot_dog_cart/WxH/), and the inputs and waits
// of the play are written beside the photographs as a driver script (the play of
// tests/scripts/hot_dog_cart.txt and hot_dog_cart_1280x720.txt). At the design size and on a
// wide screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "carts/frame/CookingScene.h"
#include "carts/frame/ServeFinale.h"
#include "carts/hot_dog/HotDog_Level2.h"
#include "carts/hot_dog/StovePlay.h"
#include "main/GameScenes.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/driver/Harness.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "screens/LevelSelect.h"
#include "screens/Splash.h"
#include "tests/app/KeptHostClass.h"
#include "tests/support/DesignScreen.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;

namespace {

const char* const kHotDogScenes[] = {"HotDog_Ingrediants_Level1", "HotDog_Level2", "HotDog_Level4", "HotDog_Level5",
                                     "HotDog_Level6",             "HotDog_Level7", "HotDog_Level8"};

// A scene switch fades for 0.25 s; a photograph waits until the new scene is all there is.
constexpr double kFadeSeconds = 0.3;

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A coordinate as the driver script reads it back: six decimals at most, no trailing zeros.
std::string number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", double(value));
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}
std::string point(Vec2 at) { return number(at.x) + " " + number(at.y); }

using test_support::middleOf;
using test_support::runningScreen;

class HotDogCartEndToEnd : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    resetGlobals();
    clearSceneRegistry();
    registerGameScenes();
    const Size visible = GetParam();
    screen_.visible = visible;
    shots_ = std::filesystem::path(FC_BINARY_DIR) / "screenshots" / "hot_dog_cart" /
             (std::to_string(int(visible.width)) + "x" + std::to_string(int(visible.height)));
    std::filesystem::remove_all(shots_);
    std::filesystem::create_directories(shots_);
    HeadlessOptions options;
    options.visibleSize = visible;
    options.language = "en";
    harness_ = std::make_unique<Harness>(options);
  }
  void TearDown() override {
    std::ofstream(shots_ / "played.txt") << played_;
    harness_.reset();
    clearSceneRegistry();
    resetGlobals();
  }

  // ---- the player's inputs, each written down as the driver script's line ------------------

  void line(const std::string& text) {
    flushFrames();
    played_ += text + "\n";
  }
  void comment(const std::string& text) { line("\n# " + text); }
  void frames(int n) {
    harness_->frames(n);
    pendingFrames_ += n;
  }
  void wait(double seconds) { frames(int(std::lround(seconds * 60))); }
  void tap(Vec2 at) {
    line("tap " + point(at));
    harness_->tap(at);
  }
  void down(Vec2 at) {
    line("down " + point(at));
    harness_->down(at);
  }
  void move(Vec2 to) {
    line("move " + point(to));
    harness_->move(to);
  }
  void up(Vec2 at) {
    line("up " + point(at));
    harness_->up(at);
  }
  void drag(Vec2 from, Vec2 to) {
    line("drag " + point(from) + " " + point(to) + " 0.3 10");
    harness_->drag(from, to, 0.3, 10);
  }
  void expectScene(const std::string& name) {
    line("expect scene " + name);
    EXPECT_EQ(harness_->sceneName(), name);
  }
  // Down at the first point, six moves along each leg (a frame each), up at the last.
  void path(const std::vector<Vec2>& points) {
    down(points.front());
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
      for (int i = 1; i <= 6; ++i) move(points[leg - 1] + (points[leg] - points[leg - 1]) * (float(i) / 6));
    }
    up(points.back());
  }

  // ---- reading the game -----------------------------------------------------------------------

  float sx() const { return screen_.sx(); }
  float sy() const { return screen_.sy(); }
  float minScale() const { return screen_.minScale(); }
  Vec2 design(float x, float y) const { return screen_.onScreen(Vec2(x, y)); }
  // A place of a group centred about the design x c: (x·min + c·(sx − min), y·sy).
  Vec2 centred(float c, float x, float y) const { return Vec2(x * minScale() + c * (sx() - minScale()), y * sy()); }
  Vec2 work(float x, float y) const { return centred(512, x, y); }

  carts::CookingScene* scene() const { return runningScreen<carts::CookingScene>(); }
  Node* named(const char* name) const { return scene()->named(name); }

  void photograph(const std::string& name) {
    std::string error;
    EXPECT_TRUE(harness_->screenshot((shots_ / (twoDigits(++shotCount_) + "_" + name + ".png")).string(), &error))
        << error;
  }
  bool waitForScene(const std::string& name, double limit = 3) {
    for (int n = 0; n < int(limit * 60) && harness_->sceneName() != name; ++n) frames(1);
    return harness_->sceneName() == name;
  }
  bool waitForTouch(double limit = 15) {
    for (int n = 0; n < int(limit * 60) && !(scene() && scene()->isTouchOn()); ++n) frames(1);
    return scene() && scene()->isTouchOn();
  }
  bool waitForNext(double limit = 6) {
    for (int n = 0; n < int(limit * 60); ++n) {
      if (scene()->nextButton()->isVisible() && scene()->isTouchOn()) return true;
      frames(1);
    }
    return false;
  }
  // Next tapped once the scene is done; the next scene of the cart opens.
  void leaveFor(const char* nextScene) {
    ASSERT_TRUE(waitForNext()) << harness_->sceneName() << " never offered Next";
    photograph(harness_->sceneName() + "_done");
    tap(middleOf(scene()->nextButton()));
    ASSERT_TRUE(waitForScene(nextScene, 8)) << "Next did not lead to " << nextScene;
    wait(kFadeSeconds);
    photograph(nextScene);
  }
  // A step scene's play starts when its opening has brought what comes first and the hint
  // hand points at it (touch is on from the recipe note's close, while the plates slide in).
  void openLevel(const char* scene, const std::string& what) {
    comment(what);
    expectScene(scene);
    ASSERT_TRUE(waitForTouch()) << scene << " never took touch";
    for (int n = 0; n < 3 * 60 && !this->scene()->hintHand(6)->isVisible(); ++n) frames(1);
    ASSERT_TRUE(this->scene()->hintHand(6)->isVisible()) << scene << " never pointed the way";
  }

  // ---- the screens before the cart ----------------------------------------------------------

  void launchToTheHotDogCart() {
    expectScene("LoadingScreen");
    photograph("LoadingScreen");
    ASSERT_TRUE(waitForScene("Splash", 4));
    comment("The home screen: its intro takes no touch; then Play.");
    expectScene("Splash");
    wait(Splash::kIntroSeconds + 0.2);
    Splash* home = runningScreen<Splash>();
    ASSERT_TRUE(home && home->isIntroFinished());
    photograph("Splash");
    tap(middleOf(home->playSprite()));
    ASSERT_TRUE(waitForScene("LevelSelect", 2));
    comment("The cart selection screen: drag the carts left until the hot dog cart shows, tap it.");
    expectScene("LevelSelect");
    frames(1);
    photograph("LevelSelect");
    ImageButton* hotDog = runningScreen<LevelSelect>()->cartButton(5);
    const float width = GetParam().width, y = 600 * sy();
    for (int n = 0; n < 20 && middleOf(hotDog).x > width - 150; ++n) drag({width - 24, y}, {100, y});
    ASSERT_GT(middleOf(hotDog).x, 100);
    ASSERT_LT(middleOf(hotDog).x, width - 100);
    wait(0.3);
    tap(middleOf(hotDog));
    EXPECT_EQ(FoodIndex, 5);
    ASSERT_TRUE(waitForScene("HotDog_Ingrediants_Level1", 2));
    EXPECT_EQ(LevelNumber, 11);
    wait(kFadeSeconds);
    photograph("HotDog_Ingrediants_Level1");
    comment("The showcase: the ingredients pop in; Next when the show is over.");
    expectScene("HotDog_Ingrediants_Level1");
  }

  // ---- the hot dog scenes, as their pictures and hints ask ----------------------------------

  void fryOnions() {  // HotDog_Level2
    ASSERT_NO_FATAL_FAILURE(openLevel("HotDog_Level2",
                                      "The onion frying: oil filled at the pot and poured twice, the onions, two stirs, "
                                      "garlic, paprika, salt, two spoonfuls on the plate."));
    auto bowlAt = [this](Vec2 probe) { return probe + Vec2(25 * minScale(), -20 * sy()); };
    auto spiceSpoonAt = [this](Vec2 probe) { return probe + Vec2(35 * minScale(), 0); };
    auto stirringSpoonAt = [this](Vec2 probe) { return probe + Vec2(50 * minScale(), 70 * sy()); };
    const Vec2 left = design(405, 631), pan = design(515, 363), bigPan = design(515, 330);
    auto stir = [&] {
      auto* frying = runningScreen<HotDog_Level2>();
      down(middleOf(named("stirringSpoon")));
      for (int n = 0; n < 400 && scene()->pickedTool() != -1; ++n) {
        move(stirringSpoonAt(bigPan + Vec2(n % 2 == 0 ? -12.0f : 12.0f, 0)));
      }
      up(stirringSpoonAt(bigPan));
      EXPECT_EQ(frying->stirCount(), 200);
    };
    for (int pour = 0; pour < 2; ++pour) {
      path({middleOf(named("pouringBowl")), bowlAt(left), bowlAt(pan)});
      ASSERT_TRUE(waitForTouch());
    }
    path({middleOf(named("onionBowl")), bowlAt(pan)});
    ASSERT_TRUE(waitForTouch());
    stir();
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("garlicBowl")), bowlAt(bigPan)});
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("paprikaSpoon")), spiceSpoonAt(left), spiceSpoonAt(bigPan)});
    ASSERT_TRUE(waitForTouch());
    wait(0.55);  // the salt spoon is still on its way in when touch comes back
    path({middleOf(named("saltSpoon")), spiceSpoonAt(left), spiceSpoonAt(bigPan)});
    ASSERT_TRUE(waitForTouch());
    stir();
    ASSERT_TRUE(waitForTouch());
    for (int spoonful = 0; spoonful < 2; ++spoonful) {
      path({middleOf(named("stirringSpoon")), stirringSpoonAt(design(515, 330)), stirringSpoonAt(design(510, 632))});
      if (spoonful == 0) {
        ASSERT_TRUE(waitForTouch());
      }
    }
    ASSERT_EQ(scene()->stepCounter(), 7);
  }

  // The stove play: three items onto the stove, each once touch is back, then onto the plate.
  void stovePlay(const char* sceneName, const std::string& what) {
    ASSERT_NO_FATAL_FAILURE(openLevel(sceneName, what));
    auto item = [this](int k) { return named(hotdog::kItemNames[k]); };
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(waitForTouch());
      path({middleOf(item(k)), design(512, 415)});
    }
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(waitForTouch());
      path({middleOf(item(k)), design(365, 635)});
    }
    ASSERT_EQ(scene()->stepCounter(), 6);
  }

  void cutBuns() {  // HotDog_Level5
    ASSERT_NO_FATAL_FAILURE(openLevel("HotDog_Level5",
                                      "The bun cutting: each bun onto the dish, the knife over it, the cut bun onto the "
                                      "plate."));
    const Vec2 dish = work(515, 335);
    for (int k = 1; k <= 3; ++k) {
      const std::string bun = "bun" + std::to_string(k);
      ASSERT_TRUE(waitForTouch());
      path({middleOf(named(bun.c_str())), dish});
      ASSERT_TRUE(waitForTouch());
      path({middleOf(named("knife")), dish + Vec2(60 * minScale(), -50 * sy())});
      ASSERT_TRUE(waitForTouch());
      path({middleOf(named(bun.c_str())), design(345, 635)});
    }
    ASSERT_EQ(scene()->stepCounter(), 4);
  }

  void assemble() {  // HotDog_Level7
    ASSERT_NO_FATAL_FAILURE(openLevel("HotDog_Level7",
                                      "The assembly: the sausage into the bun, three toppings from the bowl, the "
                                      "mayonnaise bottle onto the plate; Next writes the dish picture."));
    const Vec2 bun = centred(425, 425, 245);
    path({middleOf(named("looseSausage")), bun});
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(waitForTouch());
      path({middleOf(named("toppingBowl")), bun + Vec2(0, 20 * sy())});
    }
    ASSERT_TRUE(waitForTouch());
    path({middleOf(named("bottle")), centred(425, 425, 156) + Vec2(100, 70) * minScale()});
    ASSERT_TRUE(waitForNext(12));
  }

  void serveAndEat() {  // HotDog_Level8
    comment("The finale: serve; nine bites on the plate; Next opens the final popup.");
    expectScene("HotDog_Level8");
    auto* finale = runningScreen<carts::ServeFinale>();
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(LevelNumber, 7);
    EXPECT_TRUE(AdManage);
    RingAlertExtra* popup = test_support::firstChildOf<RingAlertExtra>(finale);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->builtCode(), kPopupEatOrServe);
    wait(0.6);
    tap(middleOf(popup->serveButton()));
    ASSERT_TRUE(waitForTouch(5));
    photograph("HotDog_Level8_served");
    const int customer = indexCharachter;
    const Vec2 plate = design(512, 191);
    for (int k = 0; k < 9; ++k) {
      tap(plate + Vec2(float(k % 3 - 1) * 150, float(k / 3 - 1) * 70) * minScale());
      if (k == 0) photograph("HotDog_Level8_first_bite");
    }
    EXPECT_EQ(finale->biteCount(), 9);
    ASSERT_TRUE(waitForNext(7));
    photograph("HotDog_Level8_eaten");
    tap(middleOf(finale->nextButton()));
    EXPECT_EQ(indexCharachter, carts::nextCustomer(customer));
    wait(2.1);
    line("print global AlertIndexEx");
    line("print global indexCharachter");
    line("print setting youLeftAt");
    EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
    EXPECT_EQ(harness_->settings().getInt(SettingKeys::youLeftAt), 1);
    photograph("HotDog_Level8_final_popup");
  }

  std::unique_ptr<Harness> harness_;

 private:
  void flushFrames() {
    if (pendingFrames_ > 0) played_ += "frames " + std::to_string(pendingFrames_) + "\n";
    pendingFrames_ = 0;
  }

  test_support::DesignScreen screen_;
  KeptHostClass hostClass_;  // the host configuration the game applies, put back after the test
  std::filesystem::path shots_;
  int shotCount_ = 0;
  std::string played_;
  int pendingFrames_ = 0;
};

INSTANTIATE_TEST_SUITE_P(Screens, HotDogCartEndToEnd, ::testing::Values(Size(1024, 768), Size(1280, 720)),
                         [](const auto& info) {
                           return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

TEST_P(HotDogCartEndToEnd, FromLaunchThroughTheSevenHotDogScenesToTheFinalPopup) {
  AppDelegate app;
  ASSERT_TRUE(harness_->start(app.application()));
  for (const char* name : kHotDogScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheHotDogCart());
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level2"));
  EXPECT_EQ(LevelNumber, 1);
  ASSERT_NO_FATAL_FAILURE(fryOnions());
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level4"));
  EXPECT_EQ(LevelNumber, 3);
  ASSERT_NO_FATAL_FAILURE(stovePlay("HotDog_Level4",
                                    "The grilled sausages: three onto the grill, once grilled onto the serving plate."));
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level5"));
  ASSERT_NO_FATAL_FAILURE(cutBuns());
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level6"));
  ASSERT_NO_FATAL_FAILURE(stovePlay("HotDog_Level6",
                                    "The toasted buns: three onto the stove, once toasted onto the serving plate."));
  for (int row = 0; row < 7; ++row) {
    EXPECT_FLOAT_EQ(scene()->tick(row)->getPositionY(), scene()->parameters().notes.rows[std::size_t(row)].y)
        << "every row ticked";
  }
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level7"));
  ASSERT_NO_FATAL_FAILURE(assemble());
  ASSERT_NO_FATAL_FAILURE(leaveFor("HotDog_Level8"));
  ASSERT_NO_FATAL_FAILURE(serveAndEat());
  EXPECT_EQ(harness_->sceneName(), "HotDog_Level8") << "the final popup lies over the finale";
}

}  // namespace
