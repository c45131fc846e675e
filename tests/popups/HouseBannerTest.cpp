// The house banner layer on a screen that has a banner slot: no banner, the host's banner,
// or the three house banners in rotation, offline and online, and their taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/NativeEntryPoints.h"
#include "platform/config/Config.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/driver/Harness.h"
#include "popups/MyAds.h"
#include "tests/app/AppTestSupport.h"

using namespace platform;

namespace {

// A screen with a banner slot: AdManage as the test wrote it, the layer at its place.
class BannerScreen : public Layer {
 public:
  // createScene() is the factory start() hands to the harness, and a test can call it again to
  // replace the running scene.
  static BannerScreen* create() { return createObject<BannerScreen>(); }
  static Scene* createScene() { return sceneWith<BannerScreen>(); }
  bool init() override {
    if (!Layer::init()) return false;
    // The layer is built while the scene is being created, so globals a test writes before start()
    // are in place by then, and those written after it come too late for anything the layer reads
    // while being built.
    addChild(MyAds::create(), MyAds::kZOrder, MyAds::kTag);
    return true;
  }
  std::string className() const override { return "BannerScreen"; }
};

class HouseBanner : public AppFixture {
 protected:
  // A failed ASSERT here ends only this helper, not the test that called it.
  void start(bool online, Size visible = Size(1024, 768)) {
    HeadlessOptions options;
    options.online = online;
    options.visibleSize = visible;
    ASSERT_TRUE(newHarness(options).start(&BannerScreen::createScene));
  }

  // Looked up by tag in the running scene on every call, so it follows a scene replacement instead
  // of keeping a stale pointer. The cast is unchecked: the running scene must be a BannerScreen.
  MyAds* banner() const {
    return static_cast<MyAds*>(SceneRunner::instance().getRunningScene()->getLayer()->getChildByTag(MyAds::kTag));
  }
  Vec2 onStrip() const { return test_support::middleOf(banner()->touchArea()); }
  // The house banners drawn now, in drawing order (the last on top).
  std::vector<int> showing() const {
    // A banner that is visible but has opacity 0 does not count, which is how a transparent banner
    // is told from a drawn one. Going through k upwards gives the drawing order.
    std::vector<int> shown;
    for (int k = 1; k <= 3; ++k)
      if (banner()->banner(k)->isVisible() && banner()->banner(k)->getOpacity() > 0) shown.push_back(k);
    return shown;
  }
  // Runs frames until the next rotation instant; returns how many it took.
  int framesToNextRotation() {
    // A rotation shows as BannerSec coming back to 0. The do-while runs a frame before the first
    // check, so a call made right at a rotation measures the whole next period instead of
    // returning 0. If the counter stays off 0, the loop ends at 1000 frames.
    int frames = 0;
    do {
      h().frames(1);
      ++frames;
    } while (BannerSec != 0 && frames < 1000);
    return frames;
  }

  // Matches whole lines only. The cast makes the signed result of std::count comparable with the
  // unsigned counts in the tests.
  static std::size_t count(const std::vector<std::string>& lines, const std::string& line) {
    return std::size_t(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(HouseBanner, AScreenWithoutBannerShowsNothingAndKeepsTheHostBannerHidden) {
  AdManage = true;
  start(/*online=*/true);
  // Reading the log drops the calls made during the start, so the 30 calls counted below belong to
  // the 30 frames.
  h().hostCalls();
  h().frames(30);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(count(calls, "host-call hideAd"), 30u) << "every frame";
  EXPECT_EQ(calls.size(), 30u) << "nothing but hideAd";
  EXPECT_FALSE(banner()->strip()->isVisible());
  EXPECT_TRUE(showing().empty());
  h().tap(onStrip());
  EXPECT_TRUE(h().urls().empty());
  EXPECT_EQ(BannerSec, 0);
}

TEST_F(HouseBanner, OnlineWithTheHostBannerUpTheHouseBannersStayTransparent) {
  start(/*online=*/true);
  h().hostCalls();
  // 400 frames are more than two rotation periods of 180. A counter that ran would stand near 400
  // - 360 = 40 at the end, so BannerSec at 0 means it did not run.
  h().frames(400);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(count(calls, "host-call showAd"), 400u);
  EXPECT_EQ(count(calls, "host-call isConnected"), 400u);
  EXPECT_EQ(count(calls, "host-call hideAd"), 0u);
  EXPECT_TRUE(banner()->strip()->isVisible());
  EXPECT_TRUE(showing().empty());
  EXPECT_EQ(banner()->getItButton()->getOpacity(), 0);
  EXPECT_EQ(BannerSec, 0) << "no rotation while the host banner is up";
  h().tap(onStrip());
  EXPECT_TRUE(h().urls().empty());
}

// Offline, or online once the host reports its banner hidden: the house banners rotate.
TEST_F(HouseBanner, TheHouseBannersRotateEveryHundredAndEightyFrames) {
  // Both ways into the rotation must give the same sequence. resetGlobals() comes before each
  // start because BannerSec and BannerNo outlive a layer, and the second round would otherwise go
  // on from the first.
  for (bool online : {false, true}) {
    SCOPED_TRACE(online ? "online, host banner hidden" : "offline");
    resetGlobals();
    start(online);
    if (online) {
      // The join ends the host's call before the next frame runs, so the frames below see its
      // effect from the first one on.
      std::thread host(HideBannerAd);  // the host calls from a thread of its own
      host.join();
    }
    h().frames(1);
    h().hostCalls();
    // Taken from the counter rather than assumed, so the test does not depend on how many checks
    // ran during the start. With first at 2, the rotation is due after 178 more frames.
    const int first = BannerSec;  // frames counted so far (the first check ran at the start)
    EXPECT_EQ(showing(), (std::vector<int>{1, 2, 3})) << "all three at first, banner 3 on top";
    EXPECT_EQ(BannerNo, 1);
    EXPECT_EQ(framesToNextRotation(), 180 - first);
    EXPECT_EQ(showing(), std::vector<int>{2});
    // The first rotation went from 1 to 2. The next four go to 3, wrap round to 1, then on to 2
    // and 3.
    for (int expected : {3, 1, 2, 3}) {
      EXPECT_EQ(framesToNextRotation(), 180);
      EXPECT_EQ(BannerNo, expected);
      EXPECT_EQ(showing(), std::vector<int>{expected});
    }
    const std::vector<std::string> calls = h().hostCalls();
    EXPECT_EQ(count(calls, "host-call showAd"), 0u);
    // One hideAd for each frame since the log was emptied. With first at 2 that is 178 + 720 =
    // 898.
    EXPECT_EQ(count(calls, "host-call hideAd"), std::size_t(180 - first + 4 * 180));
    EXPECT_TRUE(banner()->strip()->isVisible());
    EXPECT_EQ(banner()->getItButton()->getOpacity(), 255);
  }
}

TEST_F(HouseBanner, ATapOpensTheStorePageOfTheBannerNumberEvenInTheFirstPeriod) {
  start(/*online=*/false);
  // The pages are set after the layer was built, so the tap opens the right one only if the
  // address is read later than that.
  config().set(config_keys::kHouseBannerPage1, "https://store.example/one");
  config().set(config_keys::kHouseBannerPage2, "https://store.example/two");
  h().frames(5);
  h().sounds();
  h().tap(onStrip());  // banner 3 is drawn on top, but BannerNo still names page 1
  EXPECT_EQ(h().urls(), std::vector<std::string>{"url \"https://store.example/one\""});
  const std::vector<std::string> sounds = h().sounds();
  // Searched as a part of the line, because the log line may hold more than the effect's name.
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                          [](const std::string& line) { return line.find("effect-play playSound.mp3") != std::string::npos; }),
            1);
  framesToNextRotation();
  h().tap(onStrip());
  EXPECT_EQ(h().urls(), std::vector<std::string>{"url \"https://store.example/two\""});
  h().tap({20, 700});  // off the strip
  EXPECT_TRUE(h().urls().empty());
}

TEST_F(HouseBanner, ANewLayerGoesOnCountingWhereTheLastOneStopped) {
  start(/*online=*/false);
  h().frames(100);
  const int counted = BannerSec;
  // The counter is a global, so the new layer takes it over. With counted at 101, its first frame
  // makes 102 and the rotation is due 180 - 101 - 1 = 78 frames later.
  SceneRunner::instance().replaceScene(BannerScreen::createScene());
  h().frames(1);
  EXPECT_EQ(BannerSec, counted + 1);
  EXPECT_EQ(framesToNextRotation(), 180 - counted - 1);
  EXPECT_EQ(BannerNo, 2);
}

TEST_F(HouseBanner, TheStripStandsAtTheEdgeOfTheOrientationAndTheBuildsPictureSet) {
  struct Case {
    int orientation, location, account;
    Size visible;
    Vec2 design;  // strip position in the orientation's design space
    const char* strip;
    const char* banner1;
  };
  // Orientation 1 is landscape and 2 portrait; location 1 puts the strip near the top and 2 near
  // the bottom. Account 2 changes the banner picture and scales the get-it button to 0.
  const Case cases[] = {
      {1, 2, 1, Size(1280, 720), Vec2(512, 50), "block_landscape.png", "banner_ad_1.png"},
      {1, 1, 1, Size(1280, 720), Vec2(512, 717), "block_landscape.png", "banner_ad_1.png"},
      {2, 2, 1, Size(720, 1280), Vec2(384, 50), "block_portraint.png", "banner_ad_1.png"},
      {2, 1, 2, Size(720, 1280), Vec2(384, 973), "block_portraint.png", "banner_ad_h4w1.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.strip) + " " + std::to_string(c.location) + " " + c.banner1);
    resetGlobals();
    // These globals are written after the reset, which would wipe them, and before start(), which
    // builds the layer.
    deviceOrientation = c.orientation;
    bannerAdLocation = c.location;
    AccountNo = c.account;
    start(/*online=*/false, c.visible);
    // The design space is 768x1024 in portrait and 1024x768 in landscape, and both axes scale on
    // their own. For 1280x720, sx is 1.25 and sy 0.9375, so (512, 50) becomes (640, 46.875).
    const float sx = c.visible.width / (c.orientation == 2 ? 768.0f : 1024.0f);
    const float sy = c.visible.height / (c.orientation == 2 ? 1024.0f : 768.0f);
    const Vec2 expected(c.design.x * sx, c.design.y * sy);
    EXPECT_EQ(banner()->strip()->getPictureName(), c.strip);
    EXPECT_EQ(banner()->strip()->getPosition(), expected);
    EXPECT_EQ(banner()->banner(1)->getPictureName(), c.banner1);
    EXPECT_EQ(banner()->banner(1)->getPosition(), expected);
    EXPECT_EQ(banner()->touchArea()->getPosition(), expected);
    EXPECT_EQ(banner()->getItButton()->getScale(), c.account == 2 ? 0.0f : 1.0f);
  }
}

}  // namespace
