#pragma once
// Helpers of the app tests: stand-in scenes for the classes other parts of the game build,
// the recorded sound actions without their time stamps, a snapshot of every global, and the
// fixture of the tests that play the game's screens.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/GlobalsTable.h"
#include "app/SceneRegistry.h"
#include "platform/core/Scene.h"
#include "platform/driver/Harness.h"
#include "tests/app/KeptHostClass.h"
#include "tests/support/SceneTestSupport.h"

// What a stand-in scene saw when it was created.
struct StandInCreation {
  std::string className;
  int levelNumber;
  int indexScene;
};

inline std::vector<StandInCreation>& standInCreations() {
  static std::vector<StandInCreation> creations;
  return creations;
}

// A layer that answers a given class name.
using test_support::StandInLayer;

// Registers a stand-in for a scene class that another part of the game builds.
inline void registerStandIn(const std::string& className) {
  registerScene(className, [className] {
    standInCreations().push_back({className, LevelNumber, indexScene});
    return platform::Scene::createWithLayer(StandInLayer::create(className));
  });
}

// "sound 1.250 music-play bg_start.mp3 1" -> "music-play bg_start.mp3 1"; effect ids dropped
// ("effect-play playSound.mp3 0 3" -> "effect-play playSound.mp3 0").
inline std::vector<std::string> soundActions(const std::vector<std::string>& lines) {
  std::vector<std::string> actions;
  for (const std::string& line : lines) {
    std::string_view rest(line);
    for (int words = 0; words < 2 && !rest.empty(); ++words) {
      const std::size_t space = rest.find(' ');
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    std::string action(rest);
    if (action.rfind("effect-play ", 0) == 0) action = action.substr(0, action.rfind(' '));
    actions.push_back(action);
  }
  return actions;
}

// Every printable element of every global, by reference ("LevelTarget[1][2]").
inline std::map<std::string, std::string> snapshotGlobals() {
  static platform::GlobalRegistry registry = [] {
    platform::GlobalRegistry r;
    registerGameGlobals(r);
    return r;
  }();
  std::map<std::string, std::string> values;
  auto read = [&](const std::string& reference) {
    std::string value;
    const auto status = registry.get(reference, value);
    values[reference] = status == platform::GlobalRegistry::Status::Ok ? value : "<" + std::to_string(int(status)) + ">";
  };
  for (const GlobalEntry& e : gameGlobals()) {
    const std::string name(e.name);
    if (e.kind == GlobalKind::StringList) {
      const auto& list = *static_cast<const std::vector<std::string>*>(e.address);
      values[name + ".size"] = std::to_string(list.size());
      for (std::size_t i = 0; i < list.size(); ++i) read(name + "[" + std::to_string(i) + "]");
    } else if (e.rows == 0) {
      read(name);
    } else {
      for (int i = 0; i < e.rows; ++i) {
        if (e.columns == 0) read(name + "[" + std::to_string(i) + "]");
        for (int j = 0; j < e.columns; ++j) read(name + "[" + std::to_string(i) + "][" + std::to_string(j) + "]");
      }
    }
  }
  return values;
}

// What the tests that play the game's screens stand on: each starts with the globals reset,
// no scene registered and no stand-in creation noted, and ends with its harness gone, the
// registry and the globals reset again and the host class path
// (configuration, which applyHostConfiguration() rewrites) as it was before the test.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    clearSceneRegistry();
    standInCreations().clear();
  }
  void TearDown() override {
    harness_.reset();
    clearSceneRegistry();
    resetGlobals();
  }

  // A fresh harness with these options (the last one goes first: one at a time), the host
  // calls going to the class the recording host answers on. The test starts it.
  platform::Harness& newHarness(const platform::HeadlessOptions& options) {
    harness_.reset();
    harness_ = std::make_unique<platform::Harness>(options);
    applyHostConfiguration();
    return *harness_;
  }
  platform::Harness& h() { return *harness_; }

  std::unique_ptr<platform::Harness> harness_;

 private:
  KeptHostClass hostClass_;
};
