#pragma once
// What every cart's end-to-end test stands on: a fresh game launched through the headless
// harness at the size under test, the screens before the cart played as a player plays them
// (the loading screen, the home screen's intro and Play, the carts dragged until the cart
// shows and tapped), each scene left by its Next once it offers it, finger paths, waits for
// touch and scenes, and a photograph of each scene in the build folder
// (screenshots/<cart>/WxH/) for a person to look at.
//
// The player's inputs (tap, down, move, up, drag here, not the harness's own) are also
// written down as a headless driver script, each after the frames that passed before it,
// with the scenes reached as `expect scene` lines: screenshots/<cart>/WxH/play.txt, the same
// play for the driver (tests/scripts/<cart>_cart.txt is made from it).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "platform/core/Geometry.h"
#include "platform/driver/Harness.h"
#include "tests/app/KeptHostClass.h"
#include "tests/support/DesignScreen.h"

class RingAlertExtra;

namespace cart_test {

class CartEndToEnd : public ::testing::TestWithParam<platform::Size> {
 protected:
  // The screenshots' folder under the build folder's screenshots/ ("burger_cart").
  explicit CartEndToEnd(std::string shotsFolder) : shotsFolder_(std::move(shotsFolder)) {}
  void SetUp() override;
  void TearDown() override;

  platform::Harness& h() { return *harness_; }
  float sx() const { return screen_.sx(); }
  float sy() const { return screen_.sy(); }
  float minScale() const { return screen_.minScale(); }
  // The scenes' ways of writing places: (x·sx, y·sy), and about a centre line c.
  platform::Vec2 design(float x, float y) const { return screen_.onScreen(platform::Vec2(x, y)); }
  platform::Vec2 centred(float c, float x, float y) const {
    return platform::Vec2(x * minScale() + c * (sx() - minScale()), y * sy());
  }
  platform::Vec2 work(float x, float y) const { return centred(512, x, y); }

  carts::CookingScene* scene() const;
  platform::Node* named(const char* name) const { return scene()->named(name); }
  // The running scene's last popup layer, or null.
  RingAlertExtra* popup() const;

  void photograph(const std::string& name);
  // Frames until the scene of that class runs (false after `limit` seconds).
  bool waitForScene(const std::string& name, double limit = 3);
  // Frames until the cooking scene's touch listener is on.
  bool waitForTouch(double limit = 12);
  // Next shown and touch on: the scene is done.
  bool waitForNext(double limit = 6);
  // The player's inputs, recorded for the driver script.
  void tap(platform::Vec2 at);
  void down(platform::Vec2 at);
  void move(platform::Vec2 to);
  void up(platform::Vec2 at);
  void drag(platform::Vec2 from, platform::Vec2 to, double seconds, int steps);
  // A line of the driver script (a comment, an `expect` or `print` line) after the frames
  // that have passed.
  void note(const std::string& line);
  // Down at the first point, moves along each leg, up at the last.
  void path(const std::vector<platform::Vec2>& points, double legSeconds = 0.3, int steps = 8);
  // Next tapped once the scene is done; the next scene of the cart opens.
  void leaveFor(const char* nextScene);
  // From the loading screen to the cart selection screen, then the cart of the tag (its
  // FoodIndex) tapped, until its first scene runs.
  void launchToTheCart(int tag, const char* firstScene);
  // Once the finale's Next has been tapped: the last screen opens with the visit recorded
  // ("youLeftAt" 1), is photographed, and its Home leads back to the cart selection.
  void homeFromTheLastScreen(const std::string& photo);

  // A scene switch fades for 0.25 s; a photograph waits until the new scene is all there is.
  static constexpr double kFadeSeconds = 0.3;

 private:
  std::string shotsFolder_;
  std::unique_ptr<platform::Harness> harness_;
  test_support::DesignScreen screen_;
  KeptHostClass hostClass_;  // the host configuration the game applies, put back after the test
  std::filesystem::path shots_;
  int shotCount_ = 0;
  // The driver script so far, and the frame its last line left off at.
  void record(const std::string& line);
  // The line recorded, the input made, the frames it took counted in.
  void recorded(const std::string& line, const std::function<void()>& input);
  std::vector<std::string> script_;
  uint64_t recordedTo_ = 0;
};

// The screens every cart is played on, named as WxH.
inline const platform::Size kEndToEndScreens[] = {{1024, 768}, {1280, 720}};
std::string endToEndScreenName(const ::testing::TestParamInfo<platform::Size>& info);

}  // namespace cart_test
