/*
 * Runs the play area for tests on a store and globals prepared for one stage, and offers two ways
 * to follow it. StageEvents compares the scene and the global flags with the previous frame's and
 * logs each change with its frame number, while KitchenHands taps what a fresh PlayAreaProbe shows
 * to be ready. Both move time on through the shared harness, so frames run by the hands are not
 * seen by a StageEvents object. Waits are counted in frames at 60 a second. Plates, slots, glasses
 * and customers are numbered from 1, which leaves 0 to mean none.
 */
#include "tests/donut_shop/play/PlayTestSupport.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/Globals.h"
#include "app/LaunchTables.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;

namespace play_test {

std::ostream& operator<<(std::ostream& out, StageId id) { return out << id.level << "-" << id.stage; }

void PlayFixture::startStage(const PlayRun& run) {
  shop_test::ShopRun shop;
  shop.visible = run.visible;
  shop.seed = run.seed;
  // The run is captured by copy, so neither preparation depends on how long the caller's PlayRun
  // lives.
  shop.store = [run](SettingsStore& s) {
    s.setBool(SettingKeys::isHintDone, run.hintDone);
    s.setBool(SettingKeys::isCreamHintDone, run.creamHintDone);
    // The run's own preparation comes last, so it can overwrite the two hint keys set above.
    if (run.store) run.store(s);
  };
  shop.globals = [run] {
    // What the launch fills, then the stage the map chose.
    fillAnimationList();
    fillDonutShopTables();
    LevelNumber = run.stage.level;
    SubLevelNumber = run.stage.stage;
    // Last again: a test can change the filled tables or the stage chosen just before.
    if (run.globals) run.globals();
  };
  startWith(shop, &PlayArea::createScene);
  ASSERT_NE(area(), nullptr);
}

PlayArea* PlayFixture::area() const { return test_support::runningScreen<PlayArea>(); }

// The coins are compared with the whole stored total, so a caller whose store began with coins
// must count those in. The map must also have opened the start popup of the next stage by itself.
void PlayFixture::expectTheBankedMap(int coins, StageId next) {
  ASSERT_EQ(h().sceneName(), "DonutSelection");
  EXPECT_EQ(h().settings().getInt("TotalCoin"), coins);
  EXPECT_EQ(h().settings().getInt("TotalDiamond"), 52);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kStageStartPopup);
  EXPECT_EQ(LevelNumber, next.level);
  EXPECT_EQ(SubLevelNumber, next.stage);
}

void PlayFixture::expectFourCustomersChTimeApart() {
  constexpr double kFrame = 1.0 / 60;
  StageEvents events(h());
  ASSERT_TRUE(events.runUntil("start", 4));
  // Customer 4 is due 3 * Ch_Time after the start; the extra 1.5 s leaves room for a late one to
  // be logged and reported with its time.
  events.run(3 * Ch_Time + 1.5);
  for (int k = 1; k <= 4; ++k) {
    // This must be asserted first, because when() gives an empty optional for an event that never
    // came and the next line dereferences it.
    ASSERT_TRUE(events.happened("sent " + std::to_string(k))) << events.list();
    EXPECT_NEAR(*events.when("sent " + std::to_string(k)), (k - 1) * Ch_Time, 3 * kFrame) << events.list();
  }
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  EXPECT_FALSE(probe().notesBoard()->isVisible());
}

void PlayFixture::letTheStartNotesClose() {
  // 3.2 s; on level 6 the first time 6.8 s, with the dustbin's note.
  for (int frame = 0; frame < 7 * 60; ++frame) {
    const AllAlert* notes = popup();
    // Another popup in the notes' place counts as closed too, so a caller that needs a clear
    // screen has to check for itself.
    if (!notes || notes->builtCode() != kStartNotesPopup) return;
    h().frames(1);
  }
  ADD_FAILURE() << "the start notes are still up after 7 s";
}

PlayFixture::~PlayFixture() = default;

StageEvents& PlayFixture::watchStage(const PlayRun& run) {
  startStage(run);
  letTheStartNotesClose();
  // Made only once the notes are gone, so its frame 0 is that moment. The fixture owns it, and a
  // second call replaces it, which ends the reference returned before.
  events_ = std::make_unique<StageEvents>(h());
  return *events_;
}

KitchenHands& PlayFixture::playStage(const PlayRun& run) {
  startStage(run);
  letTheStartNotesClose();
  hands_ = std::make_unique<KitchenHands>(h());
  return *hands_;
}

std::optional<double> PlayFixture::secondsUntil(const std::function<bool()>& holds, double limit) {
  // The condition is tested before any frame runs, so one that already holds gives 0. With a limit
  // of 2 the last test is at frame 120, exactly 2 s.
  for (int frame = 0; frame <= int(limit * 60); ++frame) {
    if (holds()) return frame / 60.0;
    h().frames(1);
  }
  return std::nullopt;
}

// ---- stage events ---------------------------------------------------------------------------

StageEvents::StageEvents(Harness& h) : h_(h) { look(); }

void StageEvents::run(double seconds) {
  const long frames = std::lround(seconds * 60);
  for (long i = 0; i < frames; ++i) {
    h_.frames(1);
    ++frame_;
    look();
  }
}

bool StageEvents::runUntil(const std::string& event, double limit) {
  const long frames = std::lround(limit * 60);
  // An event already in the log ends the wait without running a frame, even if it happened long
  // ago.
  for (long i = 0; i < frames && !happened(event); ++i) {
    h_.frames(1);
    ++frame_;
    look();
  }
  return happened(event);
}

std::optional<double> StageEvents::when(const std::string& event) const {
  for (const auto& [frame, what] : events_)
    if (what == event) return double(frame - startFrame_.value_or(0)) / 60;
  return std::nullopt;
}

// Stays 0 until the start has been seen.
double StageEvents::now() const { return double(frame_ - startFrame_.value_or(frame_)) / 60; }

std::string StageEvents::list() const {
  std::ostringstream out;
  for (const auto& [frame, what] : events_) out << double(frame - startFrame_.value_or(0)) / 60 << " " << what << "\n";
  return out.str();
}

void StageEvents::note(const std::string& event) { events_.emplace_back(frame_, event); }

void StageEvents::look() {
  // Looked at before everything else, so that events of the same frame are logged after "start"
  // and at time 0.
  if (!startFrame_ && isOneTime) {
    startFrame_ = frame_;
    note("start");
  }
  // Notes only the change from false to true; a flag that drops and rises again is noted again.
  auto flag = [this](bool now, bool& was, const char* event) {
    if (now && !was) note(event);
    was = now;
  };
  flag(isCondition1Fail, condition1_, "condition 1");
  flag(isCondition2Fail, condition2_, "condition 2");
  flag(isLevelFail, lost_, "lost");
  flag(isLevelDone, won_, "won");

  const PlayAreaProbe p;
  // With no play area only the flags above are followed, and the popup, label and customers keep
  // what was last seen.
  if (!p.valid()) return;
  const Node* popup = p.area().getChildByTag(donut_shop::kShopPopupTag);
  const int code = popup ? static_cast<const AllAlert*>(popup)->builtCode() : 0;
  if (code != popup_ && code != 0) note("popup " + std::to_string(code));
  // A closing popup is not noted but is remembered as 0, so the same popup opening again counts as
  // a new event.
  popup_ = code;
  if (p.headerLeftLabel() && p.headerLeftLabel()->getString() != leftLabel_) {
    // Remembered even before the start, so the label's first text does not turn up later as a
    // change.
    leftLabel_ = p.headerLeftLabel()->getString();
    if (startFrame_) note("left " + leftLabel_);
  }

  const int total = p.customerTotal();
  // One entry more than the customers, as index 0 is unused. It only grows, so what was seen of
  // earlier customers is kept.
  if (int(seen_.size()) <= total) seen_.resize(std::size_t(total) + 1);
  for (int k = 1; k <= total; ++k) {
    const CustomerView c = p.customerView(k);
    Seen& was = seen_[std::size_t(k)];
    const std::string who = std::to_string(k);
    if (c.sentAs != 0 && was.sentAs == 0) note("sent " + who);
    if (c.boardUp && !was.boardUp && !was.leaving) note("board " + who);
    if (c.mood != was.mood && c.mood != 0) note("mood " + who + " " + std::to_string(c.mood));
    // A customer whose board has been up and who now moves left is leaving. The test needs last
    // frame's x, so it must come before the updates below.
    if (was.boardUp && !was.leaving && c.position.x < was.x) {
      note("leaves " + who);
      was.leaving = true;
    }
    if (!c.visible && was.visible) note("hidden " + who);
    was.sentAs = c.sentAs;
    // Stays true once set: the board is noted once, and leaving is still recognised if the board
    // goes down before the customer moves.
    was.boardUp = was.boardUp || c.boardUp;
    was.mood = c.mood;
    was.visible = c.visible;
    was.x = c.position.x;
  }
}

// ---- a player's hands ---------------------------------------------------------------------------

namespace {

// How long a plate's pop runs (0.2 s for a donut put on it or topped), with frames to spare:
// a plate that pops takes no tap.
constexpr double kPopOver = 0.25;

}  // namespace

void KitchenHands::tapOn(const Node* node) {
  const Vec2 at = PlayAreaProbe::look(node).centre();
  if (tapper_)
    tapper_(at);
  else
    h_.tap(at);
}

// Follows the tutorial's fixed order on slot 1, plate 1 and glass 1, and gives up with false at
// the first step that does not come in time. The glass is checked before the plate is served,
// because the tap on it has to follow.
bool KitchenHands::playTheFirstTutorial() {
  if (!waitUntil([] { return PlayAreaProbe().blackOverlay()->isVisible(); }, 6)) return false;
  tapOn(PlayAreaProbe().donutBase());
  if (!waitUntil([] { return PlayAreaProbe().slotView(1).state == SlotState::Cooked; }, 8)) return false;
  tapOn(PlayAreaProbe().fryerDonut()[1]);
  h_.wait(kPopOver);
  if (!PlayAreaProbe().juiceGlass()[1]->isVisible()) return false;
  servePlate(1);
  tapOn(PlayAreaProbe().juiceGlass()[1]);
  h_.wait(kPopOver);
  return !PlayAreaProbe().blackOverlay()->isVisible();
}

bool KitchenHands::waitUntil(const std::function<bool()>& holds, double limit) {
  for (int frame = 0; frame <= int(limit * 60); ++frame) {
    if (holds()) return true;
    h_.frames(1);
  }
  return false;
}

bool KitchenHands::serveUntil(const std::function<bool()>& holds, double limit) {
  constexpr int kFramesBetweenTaps = 6, kTapFrames = 2;
  // Starts full so that the first tap can come at once. A tap counts as two frames, so after one
  // at frame 0 the next is looked for at frame 6.
  int sinceTap = kFramesBetweenTaps;
  for (int frame = 0; frame <= int(limit * 60);) {
    if (holds()) return true;
    const Node* target = sinceTap >= kFramesBetweenTaps ? nextServingTap() : nullptr;
    if (target) {
      tapOn(target);
      frame += kTapFrames;
      sinceTap = kTapFrames;
    } else {
      h_.frames(1);
      ++frame;
      ++sinceTap;
    }
  }
  return false;
}

// Picks the most urgent tap: a wanted glass, a wanted plate, a cooked donut with a free plate, a
// burnt one to throw away, and last the tray. Null means there is nothing to do but wait.
const Node* nextServingTap() {
  const PlayAreaProbe p;
  auto wanted = [&](const std::string& kind) {
    for (int k = 1; k <= p.customerTotal(); ++k) {
      const CustomerView c = p.customerView(k);
      if (c.servable && std::ranges::count(c.unserved, kind) > 0) return true;
    }
    return false;
  };
  for (int j = 1; j <= p.glassCount(); ++j)
    if (p.glassView(j).full && !p.glassView(j).glass.runningActions && wanted("Juice")) return p.juiceGlass()[j];
  int freePlate = 0, madeDonuts = 0;
  for (int q = 1; q <= p.plateCount(); ++q) {
    const PlateView plate = p.plateView(q);
    if (!plate.full && !freePlate) freePlate = q;
    if (plate.full) ++madeDonuts;
    if (plate.full && !plate.busy && wanted(plate.kind)) return p.plateDonut()[q];
  }
  int freeSlot = 0;
  for (int k = 1; k <= p.slotCount(); ++k) {
    const SlotState state = p.slotView(k).state;
    if (state == SlotState::Cooked && freePlate) return p.fryerDonut()[k];
    if (state == SlotState::Burnt) return p.fryerDonut()[k];
    if (state == SlotState::Empty && !freeSlot) freeSlot = k;
    // A cooked donut gets here only when no plate is free; it still counts as made.
    if (state == SlotState::Frying || state == SlotState::Cooked) ++madeDonuts;
  }
  // Donuts still wanted by the customers who wait or are still to come.
  int stillWanted = 0;
  for (int k = 1; k <= CustomerCount[LevelNumber]; ++k) {
    const CustomerView c = p.customerView(k);
    // Leaves out customers already served in full and those whose board has been up but who can no
    // longer be served. One still walking in has no board yet and is counted.
    if (c.completed || (c.sentAs != 0 && !c.servable && c.boardUp)) continue;
    stillWanted += int(std::ranges::count(c.unserved, std::string("S_D")));
  }
  // Donuts on plates and in the fryer count against the orders: with two plated, one frying and
  // three wanted, 3 < 3 fails and the tray is left alone.
  if (freeSlot && madeDonuts < stillWanted) return p.donutBase();
  return nullptr;
}

int KitchenHands::cookOne(double limit) {
  const PlayAreaProbe before;
  int slot = 0;
  // The slot is chosen before the tray is tapped, and the wait then watches that slot alone, so
  // this relies on the tray filling the lowest empty one.
  for (int k = 1; k <= before.slotCount() && !slot; ++k)
    if (before.slotView(k).state == SlotState::Empty) slot = k;
  if (!slot) return 0;
  tapOn(before.donutBase());
  return waitUntil([slot] { return PlayAreaProbe().slotView(slot).state == SlotState::Cooked; }, limit) ? slot : 0;
}

int KitchenHands::plateOne(const std::string& kind) {
  const DonutMakeup toppings = donutMakeup(kind);
  if (!toppings.donut) return 0;
  int plate = 0;
  for (int p = 1; p <= PlayAreaProbe().plateCount() && !plate; ++p)
    if (!PlayAreaProbe().plateView(p).full) plate = p;
  // Nothing is cooked when no plate is free, since the donut would have nowhere to go.
  const int slot = plate ? cookOne() : 0;
  if (!slot) return 0;
  tapOn(PlayAreaProbe().fryerDonut()[slot]);
  h_.wait(kPopOver);
  if (toppings.bowl) {
    tapOn(PlayAreaProbe().creamBowl()[toppings.bowl]);
    h_.wait(kPopOver);
  }
  if (toppings.sprinkles) {
    tapOn(PlayAreaProbe().sprinkleBox());
    h_.wait(kPopOver);
  }
  const PlateView made = PlayAreaProbe().plateView(plate);
  // The plate is read back, so a tap that did not take gives 0 and not a plate of another kind.
  return made.full && made.kind == kind ? plate : 0;
}

void KitchenHands::servePlate(int p) {
  tapOn(PlayAreaProbe().plateDonut()[p]);
  h_.wait(kPopOver);
}

int KitchenHands::fullGlass(double limit) {
  int glass = 0;
  waitUntil(
      [&] {
        const PlayAreaProbe p;
        // The search stops at the lowest full glass; if the limit passes, glass is still 0 and
        // that is returned.
        for (int j = 1; j <= p.glassCount() && !glass; ++j)
          if (p.glassView(j).full) glass = j;
        return glass != 0;
      },
      limit);
  return glass;
}

void KitchenHands::serveGlass(int j) {
  tapOn(PlayAreaProbe().juiceGlass()[j]);
  h_.wait(kPopOver);
}

// ---- kitchens -----------------------------------------------------------------------------------

shop_test::StorePreparation kitchenAt(int level) {
  return [level](SettingsStore& s) {
    for (SettingKey key : {SettingKeys::NoOfPlate, SettingKeys::NoOfFrayer, SettingKeys::JuiceMachineValue,
                           SettingKeys::NoOfGlassUpgade, SettingKeys::DonutNo, SettingKeys::BowlValue1,
                           SettingKeys::BowlValue2, SettingKeys::BowlValue3, SettingKeys::NoOfBowl,
                           SettingKeys::SprinkleBoxValue})
      s.setInt(key, level);
  };
}

shop_test::StorePreparation highestKitchen() {
  // kitchenAt(3) also writes the plate and fryer keys, so the two 4s have to come after it.
  return shop_test::all({kitchenAt(3), shop_test::setInt(std::string(SettingKeys::NoOfPlate.name), 4),
                         shop_test::setInt(std::string(SettingKeys::NoOfFrayer.name), 4)});
}

}  // namespace play_test
