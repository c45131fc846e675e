// The scene runner: switching scenes (at once and with a fade), pause, the frame loop
// switch and the parts of a frame.

#include <cmath>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/clock/GameClock.h"
#include "platform/core/DrawList.h"
#include "platform/draw/Texture.h"
#include "platform/host/GameThread.h"

namespace coretest {
namespace {

// A full-screen layer that draws one command named by its id and counts its frames.
class Screen : public Layer {
 public:
  static Screen* create() { return createObject<Screen>(); }
  // create() takes no arguments, so id and the flag are set after init() has run; init() must not
  // depend on them. The returned scene owns the layer.
  static Scene* createScene(float id, bool* destroyed = nullptr) {
    Screen* layer = create();
    layer->id = id;
    layer->destroyed = destroyed;
    return Scene::createWithLayer(layer);
  }
  bool init() override {
    if (!Layer::init()) return false;
    // Ticks once per frame while the scene's schedules run, which makes ticks a measure of how
    // long the screen was active.
    schedule([this](float) { ++ticks; }, "checkSchedule");
    return true;
  }
  std::string className() const override { return "Screen"; }
  void draw(DrawList& list, const DrawState& state) override {
    DrawCommand command;
    command.quadSize = Size(id, 0);
    command.globalZ = state.globalZ;
    list.add(std::move(command));
  }
  ~Screen() override {
    if (destroyed) *destroyed = true;
  }
  float id = 0;
  int ticks = 0;
  bool* destroyed = nullptr;
};

// The cast is unchecked, so this may be given only scenes whose layer is a Screen.
Screen* screenOf(Scene* scene) { return static_cast<Screen*>(scene->getLayer()); }

// What one drawn frame showed: the ids of the screens in drawing order, and the strength of the
// fade's black cover if there was one.
struct Drawn {
  std::vector<float> screens;
  int dimmerAlpha = -1;  // -1: no dimmer
};

// Draws the runner's present state without stepping it, so it can be called repeatedly between
// frames. Commands are told apart by global z: the one at kDimmerGlobalZ must be an untextured
// black quad of the full visible size, and everything else counts as a screen.
Drawn drawFrame() {
  DrawList list;
  SceneRunner::instance().draw(list);
  Drawn drawn;
  for (const DrawCommand& c : list.commands()) {
    if (c.globalZ == kDimmerGlobalZ) {
      EXPECT_EQ(c.texture.get(), nullptr);
      EXPECT_EQ(c.quadSize, SceneRunner::instance().getVisibleSize());
      EXPECT_EQ(c.color.r, 0);
      drawn.dimmerAlpha = c.color.a;
    } else {
      drawn.screens.push_back(c.quadSize.width);
    }
  }
  return drawn;
}

class SceneRunnerTest : public CoreTest {};

TEST_F(SceneRunnerTest, LayerAndSceneBasics) {
  // Set before the scene is made, because the layer takes its size from the runner when it is
  // created.
  runner().setVisibleSize(Size(1280, 720));
  Scene* scene = sceneWith<Screen>();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getLayer()->className(), "Screen");
  EXPECT_EQ(scene->getLayer()->getContentSize(), Size(1280, 720));
  EXPECT_EQ(Layer::create()->className(), "Layer");
  // A scene is not built around a missing layer; the null passes through.
  EXPECT_EQ(Scene::createWithLayer(nullptr), nullptr);
}

TEST_F(SceneRunnerTest, FadeRunsTheIncomingSceneAtOnceAndDrawsBothHalves) {
  bool firstGone = false;
  Scene* first = Screen::createScene(1, &firstGone);
  runner().runWithScene(first);
  frames(5);
  EXPECT_EQ(screenOf(first)->ticks, 5);

  Scene* second = Screen::createScene(2);
  runner().replaceScene(second, 0.5);
  // The switch happens inside the call: the new scene is already running and the old one has
  // exited before a single frame of the fade.
  EXPECT_EQ(runner().getRunningScene(), second);
  EXPECT_TRUE(second->isRunning());
  EXPECT_FALSE(first->isRunning());
  EXPECT_TRUE(runner().isInputBlocked());

  // The steps are cumulative over a fade of 0.5 s, or 30 frames, with t the share that has passed.
  // The dimmer rises to full at the middle and falls again: after 6 frames t is 0.2 and alpha 0.4
  // * 255 = 102; after 14, 238; after 16, the mirror value 238, now over the new scene. After 30
  // there is no dimmer command at all.
  struct Step {
    int framesBefore;
    std::vector<float> screens;
    int dimmerAlpha;
  } steps[] = {
      {0, {1}, 0},    // the old scene, not yet dimmed
      {6, {1}, 102},  // t = 0.2: darkening over the old scene
      {8, {1}, 238},  // t = 0.47
      {2, {2}, 238},  // t = 0.53: the new scene under the dimmer
      {8, {2}, 102},  // t = 0.8: clearing
      {6, {2}, -1},   // done
  };
  for (const Step& s : steps) {
    frames(s.framesBefore);
    SCOPED_TRACE(testing::Message() << "frame " << runner().getFrameCount());
    // Once the fade ends the first scene has been released, so its layer may be read only while
    // the runner still holds it as outgoing.
    if (runner().getOutgoingScene()) {
      EXPECT_EQ(screenOf(first)->ticks, 5);  // it left at once
    }
    Drawn d = drawFrame();
    EXPECT_EQ(d.screens, s.screens);
    EXPECT_EQ(d.dimmerAlpha, s.dimmerAlpha);
  }
  EXPECT_FALSE(runner().isInputBlocked());
  // All 30 frames of the fade count for the incoming scene, though it was not drawn during the
  // first half.
  EXPECT_EQ(screenOf(second)->ticks, 30);  // its schedules ran through the fade
  EXPECT_TRUE(firstGone);                  // released once the fade was over
}

TEST_F(SceneRunnerTest, ReplacingDuringAFadeIsSafe) {
  bool firstGone = false, secondGone = false;
  runner().runWithScene(Screen::createScene(1, &firstGone));
  Scene* second = Screen::createScene(2, &secondGone);
  runner().replaceScene(second, 0.5);
  frames(10);
  Scene* third = Screen::createScene(3);
  // Ten frames into the first fade, a second one starts. The scene that was coming in becomes the
  // outgoing one, and the original first scene has no further part to play.
  runner().replaceScene(third, 0.5);
  EXPECT_EQ(runner().getOutgoingScene(), second);
  EXPECT_FALSE(second->isRunning());
  frames(1);
  // The first scene is let go by the next frame, while the second must survive because the new
  // fade still draws it.
  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(secondGone);
  EXPECT_EQ(drawFrame().screens, std::vector<float>{2});
  // Together with the frame above this makes 31, one more than the new fade needs.
  frames(30);
  EXPECT_TRUE(secondGone);
  EXPECT_EQ(drawFrame().screens, std::vector<float>{3});
  EXPECT_EQ(drawFrame().dimmerAlpha, -1);
}

TEST_F(SceneRunnerTest, SwitchFromACallbackOfTheSceneGoingAway) {
  bool firstGone = false;
  Scene* first = Screen::createScene(1, &firstGone);
  runner().runWithScene(first);
  Screen* layer = screenOf(first);
  Node* sprite = Node::create();
  layer->addChild(sprite);
  std::vector<std::string> log;
  // The delay of 0.1 s is 6 frames, so the switch comes from within the action manager's own pass,
  // on a node belonging to the scene being replaced.
  sprite->runAction(act::sequence({act::delay(0.1), act::call([&, layer] {
                                     runner().replaceScene(Screen::createScene(2));
                                     // Writing to the layer after the switch shows that
                                     // replaceScene() defers the release: the old scene must
                                     // outlive the callback that replaced it.
                                     layer->ticks = -100;  // the layer is still there
                                     log.push_back(firstGone ? "gone" : "alive");
                                   }),
                                   act::call([&] { log.push_back("not run: the old scene left"); })}));
  frames(6);
  EXPECT_EQ(log, std::vector<std::string>{"alive"});
  // The release has still happened by the end of the same run of frames, so deferring it does not
  // leak the scene.
  EXPECT_TRUE(firstGone);
  EXPECT_EQ(drawFrame().screens, std::vector<float>{2});
}

TEST_F(SceneRunnerTest, PauseStopsActionsAndSchedulesButNotInputOrDrawing) {
  // The scene pointer stays usable throughout, since the runner owns the running scene.
  Scene* scene = Screen::createScene(1);
  runner().runWithScene(scene);
  Node* mover = Node::create();
  screenOf(scene)->addChild(mover);
  mover->runAction(act::moveBy(1.0, Vec2(60, 0)));
  int inputs = 0;
  runner().setInputPhase([&] { ++inputs; });
  frames(10);
  runner().pause();
  EXPECT_TRUE(runner().isPaused());
  mover->runAction(act::rotateBy(kFrame, 45));  // queued while paused
  frames(30);
  EXPECT_EQ(mover->getPositionX(), 10);
  EXPECT_EQ(mover->getRotation(), 0);
  EXPECT_EQ(screenOf(scene)->ticks, 10);
  // Input runs in all 40 frames, the 30 paused ones included; otherwise nothing could ever ask the
  // game to resume.
  EXPECT_EQ(inputs, 40);
  EXPECT_EQ(drawFrame().screens, std::vector<float>{1});
  runner().resume();
  frames(50);
  // The move continues from 10 for another 50 frames and ends at exactly 60, with no jump for the
  // time spent paused. The turn queued in the pause runs now.
  EXPECT_EQ(mover->getPositionX(), 60);
  EXPECT_EQ(mover->getRotation(), 45);
  EXPECT_EQ(screenOf(scene)->ticks, 60);
}

TEST_F(SceneRunnerTest, AFrameRunsItsPartsInOrder) {
  // The game clock is shared by the whole process, so it is zeroed here for the reading at the end
  // to cover just this test's 60 frames.
  resetGameClock();
  std::vector<std::string> log;
  Scene* scene = Screen::createScene(1);
  runner().runWithScene(scene);
  Node* layer = scene->getLayer();
  layer->schedule([&](float) { log.push_back("schedule"); }, "s");
  layer->runAction(act::call([&] { log.push_back("action"); }));
  runner().setInputPhase([&] { log.push_back("input"); });
  // The queue is filled last but must be served first, so the expected log cannot come from the
  // order of registration.
  runOnGameThread([&] { log.push_back("queue"); });
  bool released = false;
  layer->scheduleOnce([&](float) { Watched::create(&released); }, 0, "make");  // autoreleased
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"queue", "input", "schedule", "action"}));
  // Nobody retained the node made during the frame, so the pool has to be drained before the frame
  // is over.
  EXPECT_TRUE(released);
  EXPECT_EQ(AutoreleasePool::pending(), 0u);
  EXPECT_EQ(runner().getFrameCount(), 1u);
  frames(59);
  EXPECT_NEAR(gameSeconds(), 1.0, 1e-9);
}

TEST_F(SceneRunnerTest, StoppedFrameLoopDoesNothing) {
  resetGameClock();
  Scene* scene = Screen::createScene(1);
  runner().runWithScene(scene);
  int inputs = 0;
  runner().setInputPhase([&] { ++inputs; });
  runner().stopAnimation();
  bool queued = false;
  // Work handed over while the loop is stopped is neither run nor dropped; it waits for the first
  // frame after startAnimation().
  runOnGameThread([&] { queued = true; });
  frames(10);
  EXPECT_EQ(runner().getFrameCount(), 0u);
  EXPECT_EQ(inputs, 0);
  EXPECT_FALSE(queued);
  // The game clock stands still too, so time-based code sees no gap after the restart.
  EXPECT_EQ(gameSeconds(), 0.0);
  EXPECT_EQ(screenOf(scene)->ticks, 0);
  runner().startAnimation();
  frames(1);
  EXPECT_TRUE(queued);
  EXPECT_EQ(inputs, 1);
  EXPECT_EQ(screenOf(scene)->ticks, 1);
}

TEST_F(SceneRunnerTest, SettingsAndResetForTests) {
  runner().setAnimationInterval(1.0 / 30);
  runner().setContentScaleFactor(2);
  runner().setProjection(SceneRunner::Projection::ThreeD);
  runner().setDisplayStats(true);
  // Attaching a view also takes over its size as the visible size, which the check below relies
  // on.
  runner().setOpenGLView(GLView::create("view", Size(800, 600)));
  runner().end();
  EXPECT_EQ(runner().getVisibleSize(), Size(800, 600));
  EXPECT_TRUE(runner().hasEnded());
  bool gone = false;
  runner().runWithScene(Screen::createScene(1, &gone));
  // Leaves a five-second action behind on a node that nothing owns, so the reset has real work to
  // clear in the action manager.
  Node::create()->runAction(act::delay(5));

  // The runner is a single shared instance. Any setting that outlived this call would leak into
  // later tests, so each value changed above is checked against its default below.
  runner().resetForTests();
  EXPECT_TRUE(gone);
  EXPECT_EQ(runner().getRunningScene(), nullptr);
  EXPECT_EQ(runner().getScheduler().count(), 0u);
  EXPECT_EQ(runner().getActionManager().getNumberOfRunningActions(), 0u);
  EXPECT_EQ(runner().getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(runner().getVisibleSize(), Size(1024, 768));
  EXPECT_EQ(runner().getContentScaleFactor(), 1);
  EXPECT_EQ(runner().getProjection(), SceneRunner::Projection::TwoD);
  EXPECT_FALSE(runner().isDisplayStats());
  EXPECT_FALSE(runner().hasEnded());
  EXPECT_EQ(runner().getOpenGLView(), nullptr);
  EXPECT_EQ(runner().getFrameCount(), 0u);
}

}  // namespace
}  // namespace coretest
