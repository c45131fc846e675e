/*
 * Runs an application on the headless backend, feeds it input, and reads back its scene tree and
 * recorded calls. Time passes in frames: waits and drags are converted to a frame count, and touch
 * and key helpers hand over their events before running the frame that follows. The running scene
 * comes from the SceneRunner singleton; the harness itself keeps the backend, any application it
 * made, the data directory and system lines not yet asked for.
 */
#include "platform/driver/Harness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/audio/RecordingAudio.h"
#include "platform/config/LineText.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Screenshot.h"
#include "platform/driver/Script.h"
#include "platform/globals/GlobalRegistry.h"
#include "platform/host/RecordingHost.h"
#include "platform/host/SystemServices.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/store/SettingsStore.h"

namespace platform {

// ---- SceneApplication ----------------------------------------------------------------------

bool SceneApplication::applicationDidFinishLaunching() {
  // Calling an empty std::function throws, so it is tested first; an empty one and a null scene
  // both end in the same failure.
  Scene* scene = firstScene_ ? firstScene_() : nullptr;
  if (!scene) {
    FC_ERROR("the first scene could not be made");
    return false;
  }
  SceneRunner::instance().runWithScene(scene);
  return true;
}

void SceneApplication::applicationDidEnterBackground() { pauseForBackground(); }

void SceneApplication::applicationWillEnterForeground() { resumeFromBackground(); }

Scene* createEmptyScene() { return Scene::createWithLayer(Layer::create()); }

// ---- Harness -------------------------------------------------------------------------------

namespace {

std::string makeTemporaryDirectory() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "foodcarts-harness-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
  // buffer, and afterwards it is the path itself.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Writes a node before its children, two spaces deeper per level, so a grandchild of the root
// starts after four spaces.
void appendTree(const Node* node, int depth, std::vector<std::string>& out) {
  std::string line(std::size_t(depth) * 2, ' ');
  const Vec2 p = node->getPosition();
  const Size s = node->getContentSize();
  line += node->className() + " tag=" + std::to_string(node->getTag()) + " name=" + quoteForLine(node->getName()) +
          " pos=" + global_text::formatNumber(p.x) + "," + global_text::formatNumber(p.y) + " size=" + global_text::formatNumber(s.width) +
          "," + global_text::formatNumber(s.height) + (node->isVisible() ? " visible" : " hidden");
  out.push_back(std::move(line));
  for (const Node* child : node->sortedChildren()) appendTree(child, depth + 1, out);
}

}  // namespace

Harness::Harness(HeadlessOptions options) {
  if (options.dataDirectory.empty()) {
    options.dataDirectory = makeTemporaryDirectory();
    // Only a directory made here is owned and later removed; one passed in by the caller stays. If
    // none could be made, the flag stays false and the destructor removes nothing.
    ownsDataDirectory_ = !options.dataDirectory.empty();
  }
  dataDirectory_ = options.dataDirectory;
  backend_ = std::make_unique<HeadlessBackend>(options);
  for (const std::string& error : backend_->errors()) FC_ERROR("harness: %s", error.c_str());
}

Harness::~Harness() {
  backend_.reset();  // the run ends before its application goes
  sceneApplication_.reset();
  if (ownsDataDirectory_) {
    std::error_code ignored;
    // The error_code form reports a file-system failure instead of throwing, which from a
    // destructor would end the process.
    std::filesystem::remove_all(dataDirectory_, ignored);
  }
}

bool Harness::start(Application& application) { return backend_->launch(application); }

bool Harness::start(std::function<Scene*()> firstScene) {
  // Held in a member because the backend is launched with a reference to it, which must stay good
  // after this call returns.
  sceneApplication_ = std::make_unique<SceneApplication>(std::move(firstScene));
  return start(*sceneApplication_);
}

void Harness::frames(int n) { backend_->runFrames(n); }

void Harness::wait(double seconds) { frames(framesForSeconds(seconds)); }

void Harness::down(Vec2 at, int finger) {
  backend_->touch(TouchPhase::Began, finger, at);
  frames(1);
}

void Harness::move(Vec2 to, int finger) {
  backend_->touch(TouchPhase::Moved, finger, to);
  frames(1);
}

void Harness::up(Vec2 at, int finger) {
  backend_->touch(TouchPhase::Ended, finger, at);
  frames(1);
}

// Press and release fall in separate frames, so a tap takes two.
void Harness::tap(Vec2 at) {
  down(at);
  up(at);
}

// Spreads the moves over the frames between press and release. With 5 frames and 2 steps, the
// moves go out on frames 3 and 5, at half way and at the target; press and release add a frame
// each, 7 in all.
void Harness::drag(Vec2 from, Vec2 to, double seconds, int steps) {
  // At least one step, since steps is a divisor below.
  steps = std::max(steps, 1);
  // At least one frame per step, because the loop sends no more than one move a frame.
  const int span = std::max(framesForSeconds(seconds), steps);
  down(from);
  int done = 0;  // moves sent
  for (int frame = 1; frame <= span && !ended(); ++frame) {
    // Move k goes out on frame round(k x span / steps): evenly spread, the last on the last frame.
    const int due = int(std::llround(double(done + 1) * span / steps));
    if (frame >= due && done < steps) {
      ++done;
      const float t = float(done) / float(steps);
      // Sent straight to the backend: move() would run a frame of its own and stretch the drag.
      backend_->touch(TouchPhase::Moved, kFinger, from + (to - from) * t);
    }
    frames(1);
  }
  up(to);
}

// Press and release both reach the backend before the single frame runs.
void Harness::pressBack() {
  backend_->key(KeyCode::Back, true);
  backend_->key(KeyCode::Back, false);
  frames(1);
}

void Harness::background() { backend_->enterBackground(); }

void Harness::foreground() { backend_->enterForeground(); }

// Prefers the layer's class name to the scene's, and gives "none" when no scene is running.
std::string Harness::sceneName() const {
  Scene* scene = SceneRunner::instance().getRunningScene();
  if (!scene) return "none";
  Layer* layer = scene->getLayer();
  return layer ? layer->className() : scene->className();
}

std::vector<std::string> Harness::tree() const {
  std::vector<std::string> lines;
  if (Scene* scene = SceneRunner::instance().getRunningScene()) appendTree(scene, 0, lines);
  return lines;
}

bool Harness::screenshot(const std::string& path, std::string* error) {
  if (saveScreenshot(path)) return true;
  if (error) *error = "the picture could not be saved";
  return false;
}

// The qualifier is needed: a plain settings() would find this member and call itself without end.
SettingsStore& Harness::settings() { return platform::settings(); }

std::vector<std::string> Harness::hostCalls() { return backend_->host().takeLines(); }

std::vector<std::string> Harness::sounds() { return backend_->audio().takeLines(); }

std::vector<std::string> Harness::http() { return httpClient().takeRecordedLines(); }

// Messages and URLs come out of one recorder, so taking one kind must not lose the other. Lines
// without the prefix wait in pendingSystemLines_, in order. With "url a", "message b", "url c"
// recorded, messages() returns "message b" and a following urls() still returns the other two.
std::vector<std::string> Harness::systemLines(const char* prefix) {
  for (std::string& line : backend_->system().takeLines()) pendingSystemLines_.push_back(std::move(line));
  std::vector<std::string> taken;
  std::vector<std::string> kept;
  // A line shorter than the prefix simply does not match, as substr stops at the line's end.
  const std::string_view wanted(prefix);
  for (std::string& line : pendingSystemLines_) {
    (std::string_view(line).substr(0, wanted.size()) == wanted ? taken : kept).push_back(std::move(line));
  }
  pendingSystemLines_ = std::move(kept);
  return taken;
}

std::vector<std::string> Harness::messages() { return systemLines("message "); }

std::vector<std::string> Harness::urls() { return systemLines("url "); }

}  // namespace platform
