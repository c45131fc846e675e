// The harness as tests use it: time, taps, drags and keys reach the running scene the way
// the game's players and host would produce them.

#include <gtest/gtest.h>

#include "platform/clock/GameClock.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Texture.h"
#include "platform/driver/Harness.h"
#include "platform/input/EventDispatcher.h"
#include "platform/store/SettingsStore.h"

namespace platform {
namespace {

// A layer that counts what reaches it.
class TapCounter : public Layer {
 public:
  static TapCounter* create() { return createObject<TapCounter>(); }
  static Scene* createScene() { return sceneWith<TapCounter>(); }
  std::string className() const override { return "TapCounter"; }

  // Hangs one all-at-once touch listener and one key listener on the layer. The callbacks capture
  // this and append to the members below, so tests inspect the layer afterwards instead of hooking
  // into delivery.
  bool init() override {
    if (!Layer::init()) return false;
    auto* touches = MultiTouchListener::create();
    // Records the first touch of the event with the frame it arrived in. Further touches of the
    // same event are not looked at, which suits the one-finger gestures these tests make.
    touches->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) {
      downs.push_back(t[0]->getLocation());
      downFrames.push_back(SceneRunner::instance().getFrameCount());
    };
    touches->onTouchesMoved = [this](const std::vector<Touch*>& t, Event*) {
      moves.push_back(t[0]->getLocation());
      moveFrames.push_back(SceneRunner::instance().getFrameCount());
    };
    touches->onTouchesEnded = [this](const std::vector<Touch*>& t, Event*) {
      ups.push_back(t[0]->getLocation());
      upFrames.push_back(SceneRunner::instance().getFrameCount());
    };
    EventDispatcher::instance().addListener(touches, this);
    auto* keys = KeyListener::create();
    // Counts releases of Back and ignores other keys, so a press followed by its release adds one,
    // not two.
    keys->onKeyReleased = [this](KeyCode code, Event*) { backs += code == KeyCode::Back ? 1 : 0; };
    EventDispatcher::instance().addListener(keys, this);
    return true;
  }

  // The point lists and the frame lists grow together: downs[i] arrived in frame downFrames[i],
  // and the same holds for moves and ups.
  std::vector<Vec2> downs, moves, ups;
  std::vector<uint64_t> downFrames, moveFrames, upFrames;
  int backs = 0;
};

// The cast is unchecked, so this may be called only while the running scene was made by
// TapCounter::createScene.
TapCounter* runningCounter() {
  return static_cast<TapCounter*>(SceneRunner::instance().getRunningScene()->getLayer());
}

// Googletest builds a new fixture for each test, so each test gets its own Harness and starts from
// frame 0.
struct HarnessTest : ::testing::Test {
  Harness h;
  TapCounter* counter = nullptr;
  // The counter can be fetched only after start, when a scene is running. If start fails,
  // ASSERT_TRUE leaves SetUp early and the test body is skipped.
  void SetUp() override {
    ASSERT_TRUE(h.start(TapCounter::createScene));
    counter = runningCounter();
  }
  uint64_t frame() const { return SceneRunner::instance().getFrameCount(); }
};

TEST_F(HarnessTest, WaitRunsRoundedSixtiethsOfASecond) {
  // 0.51 s is 30.6 frames, rounded to 31. Game time then follows the frames run, 31/60 s or about
  // 0.517, and not the 0.51 asked for.
  h.wait(0.51);
  EXPECT_EQ(frame(), 31u);
  EXPECT_NEAR(gameSeconds(), 31.0 / 60, 1e-9);
  h.frames(4);
  EXPECT_EQ(frame(), 35u);
}

TEST_F(HarnessTest, TapIsADownOneFrameThenAnUp) {
  h.tap(Vec2(300, 200));
  ASSERT_EQ(counter->downs.size(), 1u);
  ASSERT_EQ(counter->ups.size(), 1u);
  EXPECT_EQ(counter->downs[0], Vec2(300, 200));
  EXPECT_EQ(counter->ups[0], Vec2(300, 200));
  // The frame numbers are compared with each other, so the test does not depend on which frame the
  // down lands in.
  EXPECT_EQ(counter->upFrames[0], counter->downFrames[0] + 1);
  EXPECT_EQ(frame(), 2u) << "the up is delivered before tap returns";
}

TEST_F(HarnessTest, DragSpreadsItsMovesOverItsTimeAndEndsAtItsEndPoint) {
  // Five steps split the way from (0,100) to (100,200) into moves of (20,20): the first lands on
  // (20,120), the fifth on the end point. The 0.5 s are 30 frames, so the moves lie 30 / 5 = 6
  // frames apart.
  h.drag(Vec2(0, 100), Vec2(100, 200), 0.5, 5);
  ASSERT_EQ(counter->moves.size(), 5u);
  EXPECT_EQ(counter->moves.front(), Vec2(20, 120));
  EXPECT_EQ(counter->moves.back(), Vec2(100, 200));
  EXPECT_EQ(counter->moveFrames.back() - counter->downFrames[0], 30u) << "last move 0.5 s after the down";
  for (std::size_t i = 1; i < counter->moveFrames.size(); ++i) {
    EXPECT_EQ(counter->moveFrames[i] - counter->moveFrames[i - 1], 6u);
  }
  ASSERT_EQ(counter->ups.size(), 1u);
  EXPECT_EQ(counter->ups[0], Vec2(100, 200));
}

TEST_F(HarnessTest, QuickDragStillSendsEveryStep) {
  // With no time to spread over, the three steps must still arrive as three moves, 10 units apart,
  // and not collapse into one jump to the end.
  h.drag(Vec2(0, 0), Vec2(30, 0), 0, 3);
  EXPECT_EQ(counter->moves, (std::vector<Vec2>{Vec2(10, 0), Vec2(20, 0), Vec2(30, 0)}));
}

TEST_F(HarnessTest, KeysArriveWhileTheRunnerIsPaused) {
  SceneRunner::instance().pause();
  h.pressBack();
  EXPECT_EQ(counter->backs, 1);
  h.tap(Vec2(5, 5));
  EXPECT_EQ(counter->downs.size(), 1u) << "touches too";
}

TEST_F(HarnessTest, TouchesDuringAFadeAreNotDelivered) {
  // The new scene counts as the running one as soon as the fade begins, so runningCounter already
  // returns its layer. From here on the old counter is compared as a pointer but not read.
  SceneRunner::instance().replaceScene(TapCounter::createScene(), 0.5);
  TapCounter* next = runningCounter();
  ASSERT_NE(next, counter);
  h.tap(Vec2(10, 10));
  h.pressBack();
  EXPECT_TRUE(next->downs.empty());
  EXPECT_EQ(next->backs, 0);
  // 0.5 s is 30 frames, as long as the whole fade, and the assertion makes sure it is over before
  // the next tap.
  h.wait(0.5);
  ASSERT_FALSE(SceneRunner::instance().isFading());
  h.tap(Vec2(10, 10));
  // One down and not two: the tap made during the fade was dropped, not kept for later.
  EXPECT_EQ(next->downs.size(), 1u);
  EXPECT_EQ(next->ups.size(), 1u);
}

TEST_F(HarnessTest, BackgroundStopsTheFramesUntilForeground) {
  h.frames(3);
  h.background();
  // In the foreground this would run 60 frames; the count stays at 3, and the two frames after
  // foreground bring it to 5.
  h.wait(1);
  EXPECT_EQ(frame(), 3u);
  EXPECT_TRUE(SceneRunner::instance().isPaused());
  h.foreground();
  h.frames(2);
  EXPECT_EQ(frame(), 5u);
  EXPECT_FALSE(SceneRunner::instance().isPaused());
}

TEST_F(HarnessTest, ReadsTheSceneNameAndTree) {
  EXPECT_EQ(h.sceneName(), "TapCounter");
  Node* child = Node::create();
  child->setTag(7);
  child->setName("plate");
  child->setPosition(12.5f, 40);
  child->setContentSize(Size(30, 20));
  child->setVisible(false);
  counter->addChild(child);
  // Each level is indented by two more spaces, and numbers print without needless decimals: 12.5
  // stays 12.5, while 40 has no point.
  EXPECT_EQ(h.tree(), (std::vector<std::string>{
                          "Scene tag=-1 name=\"\" pos=0,0 size=1024,768 visible",
                          "  TapCounter tag=-1 name=\"\" pos=0,0 size=1024,768 visible",
                          "    Node tag=7 name=\"plate\" pos=12.5,40 size=30,20 hidden",
                      }));
}

TEST(HarnessRun, ScreenshotIsAPictureOfTheVisibleSize) {
  HeadlessOptions options;
  options.visibleSize = Size(320, 200);
  Harness h(options);
  ASSERT_TRUE(h.start(TapCounter::createScene));
  EXPECT_EQ(SceneRunner::instance().getVisibleSize(), Size(320, 200));
  const std::string path = h.dataDirectory() + "/shot.png";
  ASSERT_TRUE(h.screenshot(path));
  // Decoding the file proves that it holds a real picture; checking that it exists would not.
  auto image = Image::decodeFile(path);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 320);
  EXPECT_EQ(image->height, 200);
  std::string error;
  // The folder does not exist, so the call must return false and explain itself in error.
  EXPECT_FALSE(h.screenshot(h.dataDirectory() + "/missing/folder/shot.png", &error));
  EXPECT_FALSE(error.empty());
}

TEST(HarnessRun, EveryHarnessStartsAFreshRun) {
  // Declared outside the block because the first harness has to be destroyed before the second is
  // made, while its folder name is still needed for the comparison.
  std::string firstData;
  {
    Harness first;
    ASSERT_TRUE(first.start(TapCounter::createScene));
    first.settings().setInt("TotalCoin", 40);
    first.down(Vec2(1, 1));  // left down at the end of the run
    first.wait(1);
    firstData = first.dataDirectory();
  }
  Harness second;
  EXPECT_NE(second.dataDirectory(), firstData);
  EXPECT_EQ(second.sceneName(), "none");
  EXPECT_FALSE(second.settings().valueOf("TotalCoin").has_value());
  EXPECT_EQ(gameSeconds(), 0);
  EXPECT_EQ(EventDispatcher::instance().activeTouchCount(), 0u);
  ASSERT_TRUE(second.start(TapCounter::createScene));
  // An up without a down in this run has no touch to end, so the new layer must not see it.
  second.up(Vec2(1, 1));
  EXPECT_TRUE(runningCounter()->ups.empty()) << "the touch of the earlier run is gone";
}

}  // namespace
}  // namespace platform
