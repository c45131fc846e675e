/*
 * Keeps one scene running, swaps it for another at once or under a fade, and drives the frame that
 * moves game time on. replaceScene changes the scene references and the fade state, stepFrame
 * feeds the delta to schedules, actions and the fade's clock, and draw turns that state into
 * commands without advancing it. Scenes let go wait in the autorelease pool, which stepFrame
 * drains last.
 */
#include "platform/core/SceneRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/clock/GameClock.h"
#include "platform/core/DrawList.h"
#include "platform/host/GameThread.h"
#include "platform/log/Log.h"

namespace platform {

GLView* GLView::create(const std::string& name, Size frameSize) {
  auto* view = new GLView();
  view->name_ = name;
  view->frameSize_ = frameSize;
  view->autorelease();
  return view;
}

SceneRunner& SceneRunner::instance() {
  // Never destroyed: nodes released during the program's exit still reach it.
  static SceneRunner* runner = new SceneRunner();
  return *runner;
}

SceneRunner::SceneRunner() = default;

// ---- scenes --------------------------------------------------------------------------------

void SceneRunner::runWithScene(Scene* scene) { replaceScene(scene); }

void SceneRunner::replaceScene(Scene* scene) { replaceScene(scene, 0, colors::black); }

void SceneRunner::replaceScene(Scene* scene, double duration, Color3B color) {
  if (!scene) {
    FC_WARN("SceneRunner: replaceScene with a null scene ignored");
    return;
  }
  if (scene == running_.get()) return;
  // Holds the new scene while the old one's onExit and cleanup run; it may be the very scene that
  // was fading out, which outgoing_ is about to let go.
  RefPtr<Scene> incoming(scene);
  RefPtr<Scene> leaving = running_;
  // A fade already running loses the scene it was fading out.
  RefPtr<Scene> dropped = outgoing_;
  outgoing_.reset();
  fading_ = false;
  if (leaving) {
    leaving->onExit();
    leaving->cleanup();
  }
  // A fade needs a scene to fade from, so the first scene appears at once. fadeDuration_ is above
  // 0 whenever fading_ is set, which draw relies on when it divides.
  if (std::isfinite(duration) && duration > 0 && leaving) {
    outgoing_ = leaving;
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
    fadeColor_ = color;
  }
  running_ = incoming;
  incoming->onEnter();
  // The scenes let go live on until the end of the frame: the switch is often made from a
  // callback of the scene going away, which goes on running after this returns.
  keepUntilEndOfFrame(leaving.get());
  keepUntilEndOfFrame(dropped.get());
}

Scene* SceneRunner::getRunningScene() const { return running_.get(); }

bool SceneRunner::isFading() const { return fading_; }

Scene* SceneRunner::getOutgoingScene() const { return fading_ ? outgoing_.get() : nullptr; }

void SceneRunner::keepUntilEndOfFrame(Ref* object) {
  if (!object) return;
  // The extra reference goes to the pool, so the object outlives the caller's RefPtr until the
  // next drain.
  object->retain();
  object->autorelease();
}

void SceneRunner::finishFade() {
  fading_ = false;
  keepUntilEndOfFrame(outgoing_.get());
  outgoing_.reset();
}

// ---- run state -----------------------------------------------------------------------------

void SceneRunner::pause() { paused_ = true; }
void SceneRunner::resume() { paused_ = false; }
void SceneRunner::end() { ended_ = true; }
void SceneRunner::stopAnimation() { animating_ = false; }
void SceneRunner::startAnimation() { animating_ = true; }

void SceneRunner::setAnimationInterval(double seconds) {
  if (std::isfinite(seconds) && seconds > 0) {
    interval_ = seconds;
  } else {
    FC_WARN("SceneRunner: frame interval %f ignored", seconds);
  }
}

void SceneRunner::setOpenGLView(GLView* view) {
  view_ = view;
  if (view) visibleSize_ = view->getFrameSize();
}

// ---- frames --------------------------------------------------------------------------------

void SceneRunner::stepFrame(double dt) {
  if (!animating_) return;
  // A NaN would stick in every elapsed sum it is added to, and a negative delta would turn timers
  // back.
  if (!std::isfinite(dt) || dt < 0) {
    FC_WARN("SceneRunner: frame delta %f treated as 0", dt);
    dt = 0;
  }
  ++frames_;
  lastDelta_ = dt;
  scheduler_.beginFrame();
  advanceGameClock(dt);
  drainGameThreadQueue();
  if (inputPhase_) inputPhase_();
  if (!paused_) {
    scheduler_.update(dt);
    actions_.update(dt);
    // Tested after schedules and actions, so a fade started by one of their callbacks already
    // counts this frame's delta.
    if (fading_) {
      fadeElapsed_ += dt;
      if (timeReached(fadeElapsed_, fadeDuration_)) finishFade();
    }
  }
  AutoreleasePool::drain();
}

void SceneRunner::drawScene(DrawList& list, Scene* scene) {
  if (!scene) return;
  DrawState root;
  scene->visit(list, root);
}

// Rounds alpha to a byte: 0.5 gives 127.5, stored as 128.
void SceneRunner::addDimmer(DrawList& list, double alpha) {
  DrawCommand dimmer;
  dimmer.quadSize = visibleSize_;
  dimmer.transform = AffineTransform{1, 0, 0, 1, visibleOrigin_.x, visibleOrigin_.y};
  dimmer.color = Color4B{fadeColor_.r, fadeColor_.g, fadeColor_.b,
                         uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
  dimmer.globalZ = kDimmerGlobalZ;
  list.add(std::move(dimmer));
}

void SceneRunner::draw(DrawList& list) {
  if (!fading_) {
    drawScene(list, running_.get());
    return;
  }
  // With a duration of 2 s, 0.5 s elapsed gives t = 0.25: the outgoing scene under a half-opaque
  // dimmer. At 1.5 s, t = 0.75 puts the same dimmer over the running scene. Alpha peaks at t =
  // 0.5, which hides the change of scene.
  double t = std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0);
  if (t < 0.5) {
    drawScene(list, outgoing_.get());
    addDimmer(list, t * 2);
  } else {
    drawScene(list, running_.get());
    addDimmer(list, (1 - t) * 2);
  }
}

void SceneRunner::resetForTests() {
  // Moved out first, so code in onExit and cleanup finds no running scene and no fade.
  RefPtr<Scene> running = std::move(running_);
  running_.reset();
  RefPtr<Scene> outgoing = std::move(outgoing_);
  outgoing_.reset();
  fading_ = false;
  if (running) {
    running->onExit();
    running->cleanup();
  }
  running.reset();
  // No onExit here: replaceScene called it when this scene was replaced.
  outgoing.reset();
  scheduler_.clear();
  actions_.clear();
  // Draining may release objects that autorelease others in their destructors.
  for (int round = 0; round < 100 && AutoreleasePool::pending() > 0; ++round) AutoreleasePool::drain();
  // Destructors run by the drain may have scheduled callbacks or started actions again.
  scheduler_.clear();
  actions_.clear();
  fadeElapsed_ = fadeDuration_ = 0;
  fadeColor_ = colors::black;
  paused_ = ended_ = false;
  animating_ = true;
  interval_ = 1.0 / 60;
  visibleSize_ = Size(1024, 768);
  visibleOrigin_ = Vec2();
  contentScale_ = 1;
  projection_ = Projection::TwoD;
  displayStats_ = false;
  view_.reset();
  frames_ = 0;
  lastDelta_ = 0;
}

}  // namespace platform
