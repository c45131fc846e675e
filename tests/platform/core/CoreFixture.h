#pragma once
// A fresh scene runner per test, frames of exactly 1/60 s, and nodes that tell when they die.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRunner.h"
#include "platform/log/Log.h"

namespace coretest {

using namespace platform;

constexpr double kFrame = 1.0 / 60;

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setVerboseLogging(false);
    runner().resetForTests();
    runner().setInputPhase(nullptr);
  }
  void TearDown() override {
    runner().setInputPhase(nullptr);
    runner().resetForTests();
  }
  static SceneRunner& runner() { return SceneRunner::instance(); }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) runner().stepFrame(kFrame);
  }
};

// A node that records its destruction in a flag the test owns.
class Watched : public Node {
 public:
  static Watched* create(bool* destroyed) {
    Watched* node = createObject<Watched>();
    node->destroyed_ = destroyed;
    return node;
  }
  ~Watched() override {
    if (destroyed_) *destroyed_ = true;
  }

 private:
  bool* destroyed_ = nullptr;
};

}  // namespace coretest
