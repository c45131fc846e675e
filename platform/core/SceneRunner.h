#pragma once
// The scene runner: the one running scene, scene replacement (at once or with a fade),
// pause / resume / end, the frame loop switch, display settings and the frame itself.
//
// One frame = stepFrame(dt), in this order:
//   1. the virtual game clock advances by dt (platform/clock);
//   2. the game-thread queue is drained (platform/host/GameThread.h);
//   3. the input phase runs (setInputPhase: the input dispatcher delivers queued touches
//      and keys; it checks isInputBlocked() for touches during a fade);
//   4. unless paused: schedules, then actions, then the fade's clock;
//   5. the autorelease pool is drained.
// While the frame loop is stopped (background) a frame does nothing at all. While paused,
// steps 1-3 and 5 still run: touches and keys are delivered, drawing goes on, but actions
// and schedules stand still (actions started meanwhile run after resume).
//
// Drawing is separate: draw(list) visits the running scene (and, during a fade, the scene
// going away and the dimmer) into a DrawList, called by backends only when pixels are
// needed. The dimmer is one full-screen solid command of the fade colour with global z
// kDimmerGlobalZ, above everything.
//
// Fades. replaceScene(scene, duration, color): the new scene becomes the running scene at
// once (it enters, its actions and schedules run from then on, also during the fade). The
// scene going away leaves at once (its actions and schedules stop) but is kept and drawn
// while the dimmer darkens during the first half; during the second half the new scene is
// drawn while the dimmer clears. Replacing during a fade drops the scene that was fading
// out and starts a new fade from the current running scene.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/Action.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"

namespace platform {

class DrawList;

constexpr float kDimmerGlobalZ = std::numeric_limits<float>::max();

// The drawing surface a backend hands to the runner (its frame size becomes the visible
// size). Recorded only: the headless backend has no window.
class GLView : public Ref {
 public:
  static GLView* create(const std::string& name, Size frameSize = Size(1024, 768));
  const std::string& getName() const { return name_; }
  Size getFrameSize() const { return frameSize_; }
  void setFrameSize(Size size) { frameSize_ = size; }

 private:
  GLView() = default;
  std::string name_;
  Size frameSize_;
};

class SceneRunner {
 public:
  static SceneRunner& instance();

  enum class Projection { TwoD, ThreeD };

  // ---- scenes --------------------------------------------------------------------------
  // The first scene (same as replaceScene when a scene already runs).
  void runWithScene(Scene* scene);
  // Replaces the running scene at once; the old one leaves at once (its actions and
  // schedules stop) and is released at the end of the frame.
  void replaceScene(Scene* scene);
  // Replaces with a fade through `color` lasting `duration` seconds (0: at once).
  void replaceScene(Scene* scene, double duration, Color3B color = colors::black);
  Scene* getRunningScene() const;
  bool isFading() const;
  // The scene drawn fading out during a fade's first half, or null.
  Scene* getOutgoingScene() const;
  // True while a fade runs: touches are not delivered.
  bool isInputBlocked() const { return isFading(); }

  // ---- run state -----------------------------------------------------------------------
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // Asks the program to end; backends and the driver watch the flag.
  void end();
  bool hasEnded() const { return ended_; }
  // The frame loop (background / foreground).
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }

  // ---- display -------------------------------------------------------------------------
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return interval_; }
  Size getVisibleSize() const { return visibleSize_; }
  Vec2 getVisibleOrigin() const { return visibleOrigin_; }
  Size getWinSize() const { return visibleSize_; }
  void setVisibleSize(Size size) { visibleSize_ = size; }   // backends
  void setVisibleOrigin(Vec2 origin) { visibleOrigin_ = origin; }
  void setContentScaleFactor(float factor) { contentScale_ = factor; }
  float getContentScaleFactor() const { return contentScale_; }
  void setProjection(Projection projection) { projection_ = projection; }  // recorded only
  Projection getProjection() const { return projection_; }
  void setDisplayStats(bool on) { displayStats_ = on; }  // recorded only
  bool isDisplayStats() const { return displayStats_; }
  // The view; setting one also sets the visible size to its frame size.
  GLView* getOpenGLView() const { return view_.get(); }
  void setOpenGLView(GLView* view);

  // ---- frames --------------------------------------------------------------------------
  void stepFrame(double dt);
  void stepFrame() { stepFrame(interval_); }
  // Frames run so far (frames while the loop is stopped do not count).
  uint64_t getFrameCount() const { return frames_; }
  // The delta of the frame being run (or the last one).
  double getDeltaTime() const { return lastDelta_; }
  void draw(DrawList& list);

  // The input dispatcher's part of a frame (step 3). Kept across resetForTests().
  void setInputPhase(std::function<void()> phase) { inputPhase_ = std::move(phase); }

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actions_; }

  // Back to a fresh runner (tests): drops the scenes, schedules and actions, drains the
  // pool, restores every setting to its default. The input phase hook stays.
  void resetForTests();

 private:
  SceneRunner();
  void setRunning(Scene* scene);
  void finishFade();
  static void keepUntilEndOfFrame(Ref* object);
  void drawScene(DrawList& list, Scene* scene);
  void addDimmer(DrawList& list, double alpha);

  Scheduler scheduler_;
  ActionManager actions_;
  RefPtr<Scene> running_;
  RefPtr<Scene> outgoing_;
  bool fading_ = false;
  double fadeElapsed_ = 0;
  double fadeDuration_ = 0;
  Color3B fadeColor_ = colors::black;
  bool paused_ = false;
  bool ended_ = false;
  bool animating_ = true;
  double interval_ = 1.0 / 60;
  Size visibleSize_{1024, 768};
  Vec2 visibleOrigin_;
  float contentScale_ = 1;
  Projection projection_ = Projection::TwoD;
  bool displayStats_ = false;
  RefPtr<GLView> view_;
  uint64_t frames_ = 0;
  double lastDelta_ = 0;
  std::function<void()> inputPhase_;
};

}  // namespace platform
