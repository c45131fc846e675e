#pragma once
// What the play area's tests stand on: a fixture that opens the play area of a stage, as the
// start popup's Play opens it, on a store prepared from the first-run defaults, with the
// launch's tables filled; and the probe of the running play area.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "donut_shop/play/PlayArea.h"
#include "platform/core/Geometry.h"
#include "tests/donut_shop/play/PlayAreaProbe.h"
#include "tests/donut_shop/progression/ShopTestSupport.h"

namespace play_test {

// A stage, written level-stage.
struct StageId {
  int level = 1;
  int stage = 1;
};
std::ostream& operator<<(std::ostream& out, StageId id);

// A run of the play area.
struct PlayRun {
  StageId stage;
  platform::Size visible{1024, 768};
  shop_test::StorePreparation store{};  // over the first-run defaults
  // Both kitchen tutorials are finished unless the test wants one of them to run.
  bool hintDone = true;
  bool creamHintDone = true;
  std::function<void()> globals{};  // after LevelNumber and SubLevelNumber are set
  std::optional<unsigned> seed{};
};

// A player's hands in the kitchen: taps at the middle of what the kitchen shows, and a plate
// of a kind made the way a player makes it (the tray, the cooked donut onto a plate, the
// bowl's cream, the sprinkles). Toppings go onto the lowest plate that lacks them, so a test
// that wants several plates tops the lower ones first.
class KitchenHands {
 public:
  explicit KitchenHands(platform::Harness& h) : h_(h) {}
  // Every tap goes through `tapper` (a test that writes the play down as it goes); the
  // harness's own tap when none is given.
  KitchenHands(platform::Harness& h, std::function<void(platform::Vec2)> tapper) : h_(h), tapper_(std::move(tapper)) {}

  void tapOn(const platform::Node* node);
  // A donut dropped and cooked: the slot it cooked in (0: no slot free, or not cooked within
  // `limit` seconds).
  int cookOne(double limit = 8);
  // A donut of the kind ("S_D", "C_D", ... "SP_GD") on the lowest free plate, its pops over:
  // the plate (0 when it did not get there).
  int plateOne(const std::string& kind = "S_D");
  // The plate or glass tapped and its pop over: what the tap served has been served.
  void servePlate(int p);
  void serveGlass(int j);
  // The lowest full glass once the juicer has filled one (0: none within `limit` seconds).
  int fullGlass(double limit = 8);
  // Frames until the condition holds, at most `limit` seconds; false when it did not.
  bool waitUntil(const std::function<bool()>& holds, double limit);
  // The stage played on, each tap as nextServingTap() chooses it a tenth of a second after
  // the last, until the condition holds (at most `limit` seconds); false when it did not.
  bool serveUntil(const std::function<bool()>& holds, double limit);
  // The first tutorial of stage 1-1 played as its notes ask, from the moment the kitchen
  // dims: the tray, the cooked donut onto plate 1, the plate, then the glass that ends it.
  // False when a step did not come.
  bool playTheFirstTutorial();

 private:
  platform::Harness& h_;
  std::function<void(platform::Vec2)> tapper_;
};

// What a player taps now to serve everyone in a stage of plain donuts and juice, in the order
// a player thinks of it: a juice or a plate someone waits for, a cooked donut onto a free
// plate, a burnt one away, a new donut while more are wanted than are made. Null: nothing to
// do now.
const platform::Node* nextServingTap();

class StageEvents;

class PlayFixture : public shop_test::ShopFixture {
 protected:
  ~PlayFixture() override;

  // A fresh run whose first scene is the play area of the stage.
  void startStage(const PlayRun& run);
  void startStage(StageId stage) { startStage(PlayRun{.stage = stage}); }

  PlayArea* area() const;
  PlayAreaProbe probe() const { return PlayAreaProbe(area()); }

  // Seconds of play until the condition holds, looked at every frame (0 when it holds now),
  // or nothing within `limit`.
  std::optional<double> secondsUntil(const std::function<bool()>& holds, double limit);

  // Runs the game until the start notes have closed (3.2 s, 6.8 s with the dustbin's note):
  // the stage starts in the next frame.
  void letTheStartNotesClose();

  // The stage started (its start notes closed), and a player's hands in its kitchen.
  KitchenHands& playStage(const PlayRun& run);
  KitchenHands& hands() { return *hands_; }
  // The stage started and watched from its start (its events stamped from then on).
  StageEvents& watchStage(const PlayRun& run);
  StageEvents& events() { return *events_; }
  // The map has banked the stage won before `next`: the coins and "52" diamonds stored, and
  // the start popup of `next` up.
  void expectTheBankedMap(int coins, StageId next);
  // From the stage's start (its start notes up or closing): the first four customers sent
  // Ch_Time seconds apart, and no tutorial overlay or note.
  void expectFourCustomersChTimeApart();
  // Customer k waits to be served: its patience bar runs.
  bool servable(int k) const { return probe().customerView(k).servable; }

 private:
  std::unique_ptr<KitchenHands> hands_;
  std::unique_ptr<StageEvents> events_;
};

// What a player sees happen in a running stage, each event stamped in seconds since the stage
// started (the frame in which the play area took the start notes' signal):
//   "start"          the stage started
//   "sent K"         customer K was sent to the counter
//   "board K"        its order board came up (it reached its place)
//   "mood K M"       it took mood M (1 happy .. 4 angry)
//   "leaves K"       it started to walk off
//   "hidden K"       it was gone
//   "left N"         the header's number of what is left became N
//   "condition N"    condition N of the stage was marked broken
//   "lost", "won"    the stage was decided
//   "popup C"        a shop popup of code C opened
class StageEvents {
 public:
  // Made before the stage starts, it notes the start when it comes; made after, it counts
  // from its own making.
  explicit StageEvents(platform::Harness& h);

  // Runs the game frame by frame for this long, noting what happens.
  void run(double seconds);
  // Runs until the event has happened, at most `limit` seconds; false when it did not.
  bool runUntil(const std::string& event, double limit);
  // When the event happened first, in seconds since the start.
  std::optional<double> when(const std::string& event) const;
  bool happened(const std::string& event) const { return when(event).has_value(); }
  // Seconds since the start (negative before it).
  double now() const;
  // Every event, "SECONDS EVENT", for failure messages.
  std::string list() const;

 private:
  struct Seen {
    int sentAs = 0;
    bool boardUp = false;
    int mood = 0;
    bool leaving = false;
    bool visible = true;
    float x = 0;
  };
  void note(const std::string& event);
  void look();

  platform::Harness& h_;
  long frame_ = 0;
  std::optional<long> startFrame_;
  std::vector<std::pair<long, std::string>> events_;
  std::vector<Seen> seen_;
  std::string leftLabel_;
  bool condition1_ = false, condition2_ = false, lost_ = false, won_ = false;
  int popup_ = 0;
};

// The store preparations of a kitchen: every upgrade key at the level (the bowls and the
// sprinkle box too), and the kitchen with every upgrade bought (4 plates, 4 fryer slots,
// everything else at 3).
shop_test::StorePreparation kitchenAt(int level);
shop_test::StorePreparation highestKitchen();

}  // namespace play_test
