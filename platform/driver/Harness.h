#pragma once
// The test harness: plays the game headless as a player would and reads what a player,
// the host or a saved file would see. Tests and the script driver both stand on it.
//
//   platform::Harness h;                       // fresh run, temporary data directory
//   h.start(myApplication);                    // or h.start([] { return MyScene::createScene(); })
//   h.wait(3.5);                               // round(3.5 x 60) frames of 1/60 s
//   h.tap({512, 384});
//   EXPECT_EQ(h.sceneName(), "Splash");
//
// Every harness starts a fresh run (scene runner, input, clocks, services, settings in its
// data directory) and puts the process back when destroyed. One harness at a time.
//
// Input timing: each input call queues its event(s) and runs the frame that delivers them,
// so its effect is visible when the call returns:
//   down / move / up / pressBack  one frame;
//   tap                           down, one frame, up, one frame;
//   drag                          down and a frame, then STEPS moves spread evenly over
//                                 max(round(S x 60), STEPS) frames (the last one at the
//                                 end point), then the up and a frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Geometry.h"

namespace platform {

class Scene;
class SettingsStore;

// An application that runs a given first scene: what platform tests start, and what the
// game executable runs until the game's own application is linked.
class SceneApplication : public Application {
 public:
  explicit SceneApplication(std::function<Scene*()> firstScene) : firstScene_(std::move(firstScene)) {}
  // Runs the first scene (false when it cannot be made).
  bool applicationDidFinishLaunching() override;
  // Stops the frame loop, pauses the runner and the sounds.
  void applicationDidEnterBackground() override;
  // Restarts the frame loop and resumes the runner.
  void applicationWillEnterForeground() override;

 private:
  std::function<Scene*()> firstScene_;
};

// A scene holding one empty Layer.
Scene* createEmptyScene();

class Harness {
 public:
  // An empty data directory in `options` means a new temporary one, removed at the end.
  explicit Harness(HeadlessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // ---- start -----------------------------------------------------------------------------
  // Launches the application (kept by reference: it must outlive the harness's run).
  bool start(Application& application);
  // Launches a SceneApplication with this first scene.
  bool start(std::function<Scene*()> firstScene);

  // ---- time ------------------------------------------------------------------------------
  void frames(int n);
  void wait(double seconds);  // round(seconds x 60) frames

  // ---- input (visible-size pixels, origin bottom-left, y up) -----------------------------
  void tap(Vec2 at);
  void down(Vec2 at, int finger = kFinger);
  void move(Vec2 to, int finger = kFinger);
  void up(Vec2 at, int finger = kFinger);
  void drag(Vec2 from, Vec2 to, double seconds, int steps = 10);
  void pressBack();  // the back key pressed and released
  void background();
  void foreground();

  // ---- reading ---------------------------------------------------------------------------
  // The className() of the running scene's layer ("none" without a running scene; the
  // scene's own class name when it holds no layer).
  std::string sceneName() const;
  // The running scene's nodes, one a line, two spaces of indent per level:
  //   CLASS tag=TAG name="NAME" pos=X,Y size=W,H visible|hidden
  std::vector<std::string> tree() const;
  // Draws the running scene and saves it as a PNG file; false (and `error`) when it fails.
  bool screenshot(const std::string& path, std::string* error = nullptr);
  SettingsStore& settings();
  // Lines recorded since the last read of the same kind.
  std::vector<std::string> hostCalls();
  std::vector<std::string> sounds();
  std::vector<std::string> http();
  std::vector<std::string> messages();
  std::vector<std::string> urls();

  // The game ended the application.
  bool ended() const { return backend_->ended(); }
  // The data directory of this run.
  const std::string& dataDirectory() const { return dataDirectory_; }
  HeadlessBackend& backend() { return *backend_; }

  // The finger used by tap and drag (and by down, move and up unless told otherwise).
  static constexpr int kFinger = 1;

 private:
  std::vector<std::string> systemLines(const char* prefix);

  std::string dataDirectory_;
  bool ownsDataDirectory_ = false;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<SceneApplication> sceneApplication_;
  std::vector<std::string> pendingSystemLines_;  // read from the recorder, not yet asked for
};

}  // namespace platform
