/*
 * Runs the game without a window by placing recording services where the game looks for audio and
 * system calls, then stepping the scene runner by a fixed frame time. Construction prepares the
 * run and installs the services, launch() starts the application, and input posted between
 * runFrames() calls waits in the dispatcher. Destruction undoes the installation in an order that
 * lets the scenes' last calls still be recorded.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <cstdlib>

#include "platform/audio/RecordingAudio.h"
#include "platform/clock/GameClock.h"
#include "platform/clock/WallClock.h"
#include "platform/config/Config.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/host/GameThread.h"
#include "platform/host/RecordingHost.h"
#include "platform/host/SystemServices.h"
#include "platform/backend/common/RunStart.h"
#include "platform/input/EventDispatcher.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/random/Random.h"
#include "platform/store/SettingsStore.h"

namespace platform {


HeadlessBackend::HeadlessBackend(const HeadlessOptions& options) : options_(options) {
  // Must precede the rest, since the host's class path below is read from the configuration loaded
  // here. Without a seed option the random source gets 0, which makes such runs repeatable.
  errors_ = startRun({.dataDirectory = options_.dataDirectory,
                      .assetDirectory = options_.assetDirectory,
                      .language = options_.language,
                      .configFile = options_.configFile,
                      .seed = options_.seed.value_or(0),
                      .wallClock = WallClock::Mode::FollowsGameClock});

  auto audio = std::make_unique<RecordingAudio>();
  // Ownership moves to the audio slot; this plain pointer only gives typed access and is valid as
  // long as nobody else replaces the installed backend. The system services follow the same
  // pattern.
  audio_ = audio.get();
  installAudio(std::move(audio));
  auto system = std::make_unique<RecordingSystemServices>();
  system_ = system.get();
  installSystemServices(std::move(system));
  host_ = std::make_unique<RecordingHost>();
  host_->install(config().get(config_keys::kHostActivityClass));
  host_->setConnected(options_.online);

  SceneRunner& runner = SceneRunner::instance();
  runner.setOpenGLView(GLView::create("foodcarts (headless)", options_.visibleSize));
  installInputPhase();
  httpClient().takeRecordedLines();  // nothing of an earlier run
}

HeadlessBackend::~HeadlessBackend() {
  // Runs before the scenes are destroyed, so queued work still finds them.
  drainGameThreadQueue();  // what the host or the web handed over still belongs to this run
  resetScenesAndInput();      // scenes go while the recorders still listen
  SceneRunner::instance().setInputPhase({});
  host_->uninstall();
  installSystemServices(nullptr);
  installAudio(nullptr);
  closeSettings();
  clearApplicationEndRequest();
  wallClock().setMode(WallClock::Mode::RealTime);
}

bool HeadlessBackend::launch(Application& application) {
  // Stored before the handler runs and kept if it fails, so the lifecycle calls reach the
  // application in either case.
  application_ = &application;
  if (!application.applicationDidFinishLaunching()) {
    FC_ERROR("headless: the application did not finish launching");
    return false;
  }
  return true;
}

int HeadlessBackend::runFrames(int n) {
  SceneRunner& runner = SceneRunner::instance();
  int run = 0;
  // The end is tested before each frame, so the frame that ends the game is counted: ending during
  // the third frame of runFrames(10) returns 3, and the next call returns 0.
  for (; run < n && !ended(); ++run) runner.stepFrame(kFrameSeconds);
  return run;
}

void HeadlessBackend::touch(TouchPhase phase, int id, Vec2 location) {
  EventDispatcher::instance().post(InputEvent::touch(phase, id, location));
}

void HeadlessBackend::key(KeyCode key, bool pressed) {
  EventDispatcher::instance().post(pressed ? InputEvent::keyPressed(key) : InputEvent::keyReleased(key));
}

void HeadlessBackend::enterBackground() {
  if (application_) application_->applicationDidEnterBackground();
}

void HeadlessBackend::enterForeground() {
  if (application_) application_->applicationWillEnterForeground();
}

bool HeadlessBackend::ended() const {
  return SceneRunner::instance().hasEnded() || applicationEndRequested();
}

}  // namespace platform
