// The loading screen: the splash picture for 3 s, then a 0.5 s fade to the home screen.

#include <gtest/gtest.h>

#include <cmath>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "main/GameScenes.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Harness.h"
#include "screens/LoadingScreen.h"
#include "tests/app/AppTestSupport.h"

namespace {

using platform::Harness;
using platform::SceneRunner;

class Loading : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    standInCreations().clear();
    registerGameScenes();
    registerStandIn("Splash");
  }
  void TearDown() override {
    clearSceneRegistry();
    resetGlobals();
  }
};

// Frames until the home screen runs, with a tap every `tapEvery` frames (0: none).
int framesUntilHome(Harness& h, int tapEvery) {
  // The loop ends as soon as the home screen is the running scene, which is when the fade begins,
  // not when it ends. The 600 limit makes a screen that never leaves fail the test instead of
  // hanging it.
  int frames = 0;
  while (h.sceneName() == "LoadingScreen" && frames < 600) {
    if (tapEvery && frames % tapEvery == 0) {
      h.tap({512, 384});
      // A tap is counted as two frames and a plain step as one, so both runs are measured on the
      // same scale.
      frames += 2;
    } else {
      h.frames(1);
      ++frames;
    }
  }
  return frames;
}

TEST_F(Loading, ShowsThreeSecondsThenFadesHalfASecondToTheHomeScreen) {
  Harness h;
  AppDelegate app;
  registerStandIn("Splash");  // in place of the home screen the application registered
  ASSERT_TRUE(h.start(app.application()));
  // The checks stand on both sides of each change: 2.95 s is before the switch and 3.05 s after
  // it, 3.45 s is still in the fade and 3.55 s past its end.
  h.wait(2.95);
  EXPECT_EQ(h.sceneName(), "LoadingScreen");
  h.wait(0.1);
  EXPECT_EQ(h.sceneName(), "Splash");
  EXPECT_TRUE(SceneRunner::instance().isFading());
  h.wait(0.4);
  EXPECT_TRUE(SceneRunner::instance().isFading());
  h.wait(0.1);
  EXPECT_FALSE(SceneRunner::instance().isFading());
  // The home screen is made once, for the fade, and not again when the fade is over.
  EXPECT_EQ(standInCreations().size(), 1u);
}

TEST_F(Loading, TapsNeitherSkipNorDelayTheFade) {
  // Each run has its own block, so the first harness and application are gone before the second
  // ones start.
  int untouched = 0, tapped = 0;
  {
    Harness h;
    AppDelegate app;
    ASSERT_TRUE(h.start(app.application()));
    untouched = framesUntilHome(h, 0);
  }
  {
    Harness h;
    AppDelegate app;
    ASSERT_TRUE(h.start(app.application()));
    tapped = framesUntilHome(h, 20);
  }
  // 180 frames are 3 s at 60 frames a second. The second run taps at frames 0, 20, 40 and so on up
  // to 160.
  EXPECT_EQ(untouched, 180);
  EXPECT_EQ(tapped, untouched);
}

TEST_F(Loading, TheBackKeyDoesNothing) {
  Harness h;
  AppDelegate app;
  ASSERT_TRUE(h.start(app.application()));
  h.pressBack();
  h.pressBack();
  EXPECT_EQ(h.sceneName(), "LoadingScreen");
  EXPECT_FALSE(h.ended());
}

TEST_F(Loading, HidesTheHostBannerAndSetsTheMusicVolumeFromTheSoundSwitch) {
  for (bool soundOn : {true, false}) {
    Harness h;
    h.settings().setBool(SettingKeys::isFirstTime, true);  // set up already: no defaults
    h.settings().setBool(SettingKeys::isSound, soundOn);
    AppDelegate app;
    ASSERT_TRUE(h.start(app.application()));
    // The whole list is compared, so one more host call during the start fails the test as well.
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{"host-call hideAd"});
    EXPECT_EQ(h.backend().audio().musicVolume(), soundOn ? 1.0f : 0.0f);
    EXPECT_EQ(soundActions(h.sounds()), std::vector<std::string>{soundOn ? "music-volume 1" : "music-volume 0"});
  }
}

TEST_F(Loading, TheSplashPictureCoversTheVisibleArea) {
  // The first and last sizes are 4:3, while 1280 x 720 is wider, so a picture that kept 4:3
  // proportions inside the screen would leave gaps there.
  const platform::Size sizes[] = {{1024, 768}, {1280, 720}, {2048, 1536}};
  for (const platform::Size& size : sizes) {
    platform::HeadlessOptions options;
    options.visibleSize = size;
    Harness h(options);
    ASSERT_TRUE(h.start(&LoadingScreen::createScene));
    platform::Sprite* splash = nullptr;
    // The picture is found by its file name among the layer's direct children; null means that
    // none of them shows it.
    for (platform::Node* child : SceneRunner::instance().getRunningScene()->getLayer()->getChildren())
      if (auto* sprite = dynamic_cast<platform::Sprite*>(child); sprite && sprite->getPictureName() == "splash.png")
        splash = sprite;
    ASSERT_NE(splash, nullptr);
    const platform::Rect box = splash->getBoundingBox();
    // All four edges must match within half a pixel, so a picture that hangs over the screen fails
    // just as one that falls short.
    EXPECT_NEAR(box.minX(), 0, 0.5) << size.width;
    EXPECT_NEAR(box.minY(), 0, 0.5) << size.width;
    EXPECT_NEAR(box.maxX(), size.width, 0.5) << size.width;
    EXPECT_NEAR(box.maxY(), size.height, 0.5) << size.width;
  }
}

TEST_F(Loading, TheFadeToTheHomeScreenBypassesTheSceneSwitch) {
  Harness h;
  AppDelegate app;
  registerStandIn("Splash");  // in place of the home screen the application registered
  ASSERT_TRUE(h.start(app.application()));
  // The two globals and the extra cached texture are markers: a switch that reset the level state
  // or emptied the texture cache would change them.
  LevelNumber = 5;
  indexScene = 1;
  platform::TextureCache::instance().get("unused-probe.png");
  const std::size_t cached = platform::TextureCache::instance().size();
  h.wait(3.1);
  ASSERT_EQ(h.sceneName(), "Splash");
  EXPECT_EQ(LevelNumber, 5);
  EXPECT_EQ(indexScene, 1);
  EXPECT_EQ(platform::TextureCache::instance().size(), cached);
}

TEST_F(Loading, WithoutAHomeScreenInTheBuildItStays) {
  Harness h;
  AppDelegate app;
  // The registry is emptied after the application is constructed, because the application
  // registers a home screen itself.
  clearSceneRegistry();
  registerScene("LoadingScreen", &LoadingScreen::createScene);
  ASSERT_TRUE(h.start(app.application()));
  // 4 s is past the 3.5 s at which the fade would have ended.
  h.wait(4);
  EXPECT_EQ(h.sceneName(), "LoadingScreen");
}

}  // namespace
