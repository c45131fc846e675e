#include "tests/carts/CartTestSupport.h"

#include <algorithm>
#include <cmath>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/ParticleSystem.h"
#include "popups/RingAlertExtra.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;

namespace cart_test {

namespace {

std::vector<Landing>& landingLog() {
  // Shared by all fixtures in the process, so startRun() has to empty it or a test would see
  // earlier landings.
  static std::vector<Landing> log;
  return log;
}

// Where a switch lands: a plain layer answering the class name.
void registerStandIn(const std::string& name) {
  registerScene(name, [name] {
    landingLog().push_back({name, LevelNumber});
    return Scene::createWithLayer(test_support::StandInLayer::create(name));
  });
}

}  // namespace

std::string screenName(const ::testing::TestParamInfo<Size>& info) {
  return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
}

void CartFixture::startRun(std::function<Scene*()> firstScene, Size visibleSize,
                           const std::vector<std::string>& standIns, bool soundOn) {
  // The previous run ends before the globals and the registry it was using are cleared.
  harness_.reset();
  resetGlobals();
  landingLog().clear();
  clearSceneRegistry();
  registerStandIn("LevelSelect");
  for (const std::string& name : standIns) registerStandIn(name);
  // A cart scene is opened by a ScreenManager switch, which marks a cooking scene.
  indexScene = 1;
  // Called after indexScene is set, so an override can replace that value too.
  setGlobals();

  HeadlessOptions options;
  options.visibleSize = visibleSize;
  options.seed = 7;
  options.online = online;
  options.dataDirectory = dataDirectory;
  screen_.visible = visibleSize;
  harness_ = std::make_unique<Harness>(options);
  applyHostConfiguration();
  // Written before start(), so that the first scene already finds the chosen sound switch.
  harness_->settings().setBool(SettingKeys::isSound, soundOn);
  // On failure this returns from startRun() only, leaving startFrame_ as it was; the calling test
  // goes on unless it checks.
  ASSERT_TRUE(harness_->start(std::move(firstScene)));
  startFrame_ = SceneRunner::instance().getFrameCount();
}

void CartFixture::startScene(Scene* (*createScene)(), SceneGlobals globals, Size visibleSize,
                             const std::vector<std::string>& standIns) {
  startRun(
      [createScene, globals] {
        // Set inside the factory because startRun() resets the globals first and would wipe values
        // set before it. A false debug leaves isDebug as setGlobals() left it.
        FoodIndex = globals.foodIndex;
        LevelNumber = globals.levelNumber;
        if (globals.debug) isDebug = true;
        return createScene();
      },
      visibleSize, standIns);
}

double CartFixture::now() const {
  return double(SceneRunner::instance().getFrameCount() - startFrame_) / 60.0;
}

void CartFixture::waitUntil(double seconds) {
  // Rounding keeps a product just under a whole number from losing a frame: 1.55 s is due at frame
  // 93. A time already passed runs nothing.
  const long long due = std::llround(seconds * 60);
  const long long done = (long long)(SceneRunner::instance().getFrameCount() - startFrame_);
  if (due > done) h().frames(int(due - done));
}

void CartFixture::TearDown() {
  harness_.reset();
  clearSceneRegistry();
  resetGlobals();
}

carts::CookingScene* CartFixture::frame() const { return test_support::runningScreen<carts::CookingScene>(); }

RingAlertExtra* CartFixture::popup() const { return test_support::firstChildOf<RingAlertExtra>(frame()); }

const std::vector<Landing>& CartFixture::landings() const { return landingLog(); }

Vec2 CartFixture::middleOf(const Node* node) { return test_support::middleOf(node); }

void CartFixture::path(const std::vector<Vec2>& points, double legSeconds, int steps, bool lift) {
  h().down(points.front());
  // With the defaults, 0.3 * 60 / 8 = 2.25 becomes 2, so one extra frame follows each move. Needs
  // at least one point and a positive step count.
  const int frames = std::max(1, int(legSeconds * 60 / steps));
  for (std::size_t leg = 1; leg < points.size(); ++leg) {
    for (int i = 1; i <= steps; ++i) {
      const float t = float(i) / float(steps);
      h().move(points[leg - 1] + (points[leg] - points[leg - 1]) * t);
      if (frames > 1) h().frames(frames - 1);
    }
  }
  if (lift) h().up(points.back());
}

bool CartFixture::waitForTouch(double limit) {
  // The check comes before the frame, so touch that is already on costs no time. A running scene
  // that is no CookingScene counts as touch off.
  for (int n = 0; n < int(limit * 60); ++n) {
    if (frame() && frame()->isTouchOn()) return true;
    h().frames(1);
  }
  return frame() && frame()->isTouchOn();
}

void CartFixture::tapExitStay(int finger) {
  // The scene form's stay button on the 440 x 320 exit card, shown at the screen's middle.
  const Vec2 at = screen_.onCard(Vec2(406, 271), Size(440, 320));
  h().down(at, finger);
  h().up(at, finger);
}

std::vector<std::string> CartFixture::matching(const std::vector<std::string>& lines, const std::string& part) {
  return test_support::matching(lines, part);
}

std::vector<std::string> CartFixture::effectsPlayed(const std::vector<std::string>& lines) {
  // "sound 1.250 effect-play nice work.mp3 0 12": the file is what stands between the action
  // and the last two words.
  std::vector<std::string> files;
  const std::string action = " effect-play ";
  for (const std::string& line : lines) {
    const std::size_t at = line.find(action);
    if (at == std::string::npos) continue;
    std::string rest = line.substr(at + action.size());
    // Cutting from the end keeps spaces in the file name: "nice work.mp3 0 12" becomes "nice
    // work.mp3 0", then "nice work.mp3".
    for (int words = 0; words < 2; ++words) rest = rest.substr(0, rest.rfind(' '));
    files.push_back(rest);
  }
  return files;
}

int particlesOf(const Node* node, const std::string& file) {
  int count = 0;
  // Looks at direct children only, not deeper; the node must not be null.
  for (const Node* child : node->getChildren()) {
    auto* system = dynamic_cast<const ParticleSystem*>(child);
    if (system && system->getFileName() == file) ++count;
  }
  return count;
}

}  // namespace cart_test
