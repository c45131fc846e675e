#pragma once
// What the popup tests stand on: stand-in screens that open popups the way the game's
// screens do, and a fixture that plays them through the headless harness.
//
// The stand-ins follow the opener's side of the popup handshake: touch off, popup code,
// the popup added at its place; every frame, a close signal (RingIndex 20) is taken back to
// 0 and touch comes back on. The home stand-in also has the home screen's 13.5 s intro
// (no touch, no back key, close signals wait) and its back key that opens the exit popup.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"
#include "platform/draw/Sprite.h"
#include "platform/driver/Harness.h"
#include "platform/input/EventListener.h"
#include "popups/RingAlertExtra.h"
#include "tests/app/KeptHostClass.h"
#include "tests/support/DesignScreen.h"

namespace popup_test {

// A screen that opens popups and waits for their close signal.
class OpenerStandIn : public platform::Layer {
 public:
  static OpenerStandIn* create() { return platform::createObject<OpenerStandIn>(); }
  static platform::Scene* createScene() { return platform::sceneWith<OpenerStandIn>(); }
  bool init() override;
  std::string className() const override { return name_; }
  void setClassName(std::string name) { name_ = std::move(name); }

  void TouchStatus(bool on) { touch_->setEnabled(on); }
  bool isTouchOn() const { return touch_->isEnabled(); }
  // Touch off, then the popup of `code` at its place (openRingAlertExtra).
  RingAlertExtra* open(int code);
  virtual void checkSchedule();

  int closeSignals = 0;  // close signals taken back

 protected:
  platform::MultiTouchListener* touch_ = nullptr;
  std::string name_ = "OpenerStandIn";
};

// The home screen's share of the handshake: the intro, the back key, the close signal.
class HomeStandIn : public OpenerStandIn {
 public:
  static constexpr double kIntroSeconds = 13.5;
  static HomeStandIn* create() { return platform::createObject<HomeStandIn>(); }
  static platform::Scene* createScene() { return platform::sceneWith<HomeStandIn>(); }
  bool init() override;
  void checkSchedule() override;

  bool introFinished = false;
  int languageWhenBuilt = 0;  // SelectedLanguage when this home screen was made
  static int built;           // home screens made since the fixture started
};

// The first sprite under `root` (depth first) that shows this picture, or null.
platform::Sprite* findPicture(platform::Node* root, const std::string& picture);

// A plain scene under a name ("LevelSelect", "Pizza_Level5"): where a switch lands.
platform::Scene* namedScene(const std::string& className);

class PopupFixture : public ::testing::Test {
 protected:
  void SetUp() override { startRun(platform::Size(1024, 768)); }
  void TearDown() override;

  // A fresh run at this visible size, with the opener stand-in as the running screen and
  // stand-ins registered for the screens popups switch to.
  void startRun(platform::Size visibleSize, bool homeScreen = false);

  platform::Harness& h() { return *harness_; }
  OpenerStandIn* opener() const;
  // The popup layer now on the running screen, or null.
  RingAlertExtra* popup() const;

  // Where a player taps: a point of the 1024 x 768 design scaled to the screen, and a point
  // of a card (content size `card`) shown at the centre of the screen at the min scale.
  platform::Vec2 onScreen(platform::Vec2 design) const { return screen_.onScreen(design); }
  platform::Vec2 onCard(platform::Vec2 inCard, platform::Size card) const { return screen_.onCard(inCard, card); }
  float sx() const { return screen_.sx(); }
  float sy() const { return screen_.sy(); }
  float minScale() const { return screen_.minScale(); }

  // Recorded lines that contain `part`.
  static std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& part);

 private:
  std::unique_ptr<platform::Harness> harness_;
  test_support::DesignScreen screen_;
  KeptHostClass hostClass_;  // startRun() applies the host configuration
};

// Card sizes the taps aim at (resources/placeholder-sizes.tsv).
inline const platform::Size kLanguageCard(780, 560);
inline const platform::Size kExitCard(440, 320);
inline const platform::Size kSocialCard(434, 330);

}  // namespace popup_test
