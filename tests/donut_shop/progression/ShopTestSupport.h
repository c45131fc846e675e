#pragma once
// What the donut shop's tests stand on: a fixture that opens the level map (or a stand-in
// screen that opens shop popups the way the play area does) on a store prepared as a test
// wants it, from the first-run defaults, and plays it through the headless harness.
//
// The shop's scenes are registered as the game registers them, with stand-ins for the
// scenes of other floors the shop fades to (the cart selection screen) and for the shop's
// scenes that are not in this build yet.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "platform/core/Geometry.h"
#include "platform/driver/Harness.h"
#include "platform/store/SettingsStore.h"
#include "tests/app/AppTestSupport.h"

namespace shop_test {

// Keys written over the first-run defaults before the first scene is made.
using StorePreparation = std::function<void(platform::SettingsStore&)>;

// A run of the shop: the screen's size, the store and the globals before the first scene.
struct ShopRun {
  platform::Size visible{1024, 768};
  StorePreparation store;         // over the first-run defaults
  std::function<void()> globals;  // after the launch's mirrors are loaded and the cart selection
                                  // screen's LevelNumber 71 and indexScene 1 are set
  std::optional<unsigned> seed;
};

class ShopFixture : public AppFixture {
 protected:
  void SetUp() override;

  // A fresh run whose first scene the factory makes, once the store and the globals are
  // prepared.
  void startWith(const ShopRun& run, std::function<platform::Scene*()> firstScene);
  // A fresh run whose first scene is the level map.
  void startMap(const ShopRun& run);
  void startMap() { startMap(ShopRun{}); }
  // A fresh run whose first scene is a stand-in screen named `opener` (the play area's
  // place), with the store prepared the same way.
  void startOpener(const std::string& opener, const ShopRun& run = {});

  DonutSelection* map() const { return test_support::runningScreen<DonutSelection>(); }
  // The running screen's layer, whatever it is.
  platform::Layer* screen() const;
  // The shop popup (tag 999) on the running screen, or null.
  AllAlert* popup() const;
  // Opens the shop popup of `code` on the running screen, as its opener does.
  AllAlert* open(int code);

  // Where a player taps the node: the middle of its picture as drawn.
  void tapNode(const platform::Node* node) { h().tap(test_support::middleOf(node)); }
  // A point of the popup's board on the screen (the board at its full scale).
  platform::Vec2 onBoard(platform::Vec2 inBoard) const;
  // The popup's board has come in and the popup takes touches.
  void waitForBoard() { h().wait(0.65); }

  float sx() const;
  float sy() const;

  // The sound effects played since the last look, by file name.
  std::vector<std::string> effects();
};

// What a launch does before its first scene, on the harness's data directory: the first-run
// defaults (only when `firstRun`: an empty store), the keys of `store` over them, the shop's
// tables and the mirrors loaded from the store.
void loadLaunchState(bool firstRun, const StorePreparation& store = {});
// The same, then a new map: the first scene of a test that launches on a data directory.
platform::Scene* launchTheMap(bool firstRun, const StorePreparation& store = {});
// Runs `play` in a forked child on a harness over the data directory, and kills the child
// (SIGKILL) as soon as `play` returns, as an app killed there. True when the child got there
// and was killed.
bool playThenKill(const std::string& dataDirectory, const std::function<void(platform::Harness&)>& play);

// The map as a fresh install shows it: "5/" and "5" lives, "0" coins, "50" diamonds, node 1
// open at stage 1 with its number, nodes 2 to 50 locked, the day's spin on offer.
void expectAFreshInstall(const DonutSelection* map);

// Store preparations.
StorePreparation progress(int whichLevel, const std::vector<std::pair<int, int>>& levelValues);
StorePreparation setInt(const std::string& key, int value);
StorePreparation setBool(const std::string& key, bool value);
StorePreparation all(std::vector<StorePreparation> steps);
// The life or video stamp taken at a local time "YYYY-MM-DDTHH:MM:SS", as the game writes it
// (hour, minute, second and the dated instant); or as an older store holds it, without its date.
StorePreparation lifeStampAt(const std::string& localTime);
StorePreparation videoStampAt(const std::string& localTime);
StorePreparation lifeStampClock(int hour, int minute, int second);
StorePreparation videoStampClock(int hour, int minute, int second);

}  // namespace shop_test
