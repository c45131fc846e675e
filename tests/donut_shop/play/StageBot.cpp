#include "tests/donut_shop/play/StageBot.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/store/SettingsStore.h"
#include "tests/donut_shop/play/PlayAreaProbe.h"

using namespace platform;
using donut_shop::levels::Condition;

namespace play_bot {

namespace {

// Whether a plate of `from` can still become `to` by toppings.
bool canBecome(const DonutMakeup& from, const DonutMakeup& to) {
  return from.donut && to.donut && (from.bowl == 0 || from.bowl == to.bowl) && (!from.sprinkles || to.sprinkles);
}

std::string pointText(Vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f,%.1f", double(p.x), double(p.y));
  return text;
}

std::string settingText(const SettingWrite& w) {
  switch (w.value.type) {
    case SettingType::Bool: return w.key + " bool " + (w.value.number ? "true" : "false");
    case SettingType::Int: return w.key + " int " + std::to_string(w.value.number);
    case SettingType::String: return w.key + " string \"" + w.value.text + "\"";
  }
  return w.key;
}

// A look at the kitchen and the counter, made once per decision.
struct Kitchen {
  explicit Kitchen(const PlayAreaProbe& p) : probe(p) {
    for (int n = 1; n <= p.entryCount(); ++n) {
      const CustomerView c = p.customerView(p.entryOrder()[n]);
      if (c.completed || (c.boardUp && !c.servable)) continue;  // served, or gone
      waiting.push_back(c);
    }
  }
  // The kinds the waiting customers (and those walking in) still want, earliest sent first.
  std::vector<std::string> wanted(bool servableOnly) const {
    std::vector<std::string> kinds;
    for (const CustomerView& c : waiting)
      if (c.servable || !servableOnly)
        for (const std::string& kind : c.unserved) kinds.push_back(kind);
    return kinds;
  }
  const PlayAreaProbe& probe;
  std::vector<CustomerView> waiting;
};

void removeOne(std::vector<std::string>& kinds, const std::string& kind) {
  const auto at = std::ranges::find(kinds, kind);
  if (at != kinds.end()) kinds.erase(at);
}

}  // namespace

// ---- trace -------------------------------------------------------------------------------------

void StageTrace::add(long frame, const std::string& what) { lines_.push_back("F" + std::to_string(frame) + " " + what); }

std::string StageTrace::text() const {
  std::string out;
  for (const std::string& line : lines_) out += line + "\n";
  return out;
}

std::vector<std::string> StageTrace::matching(const std::string& part) const {
  std::vector<std::string> found;
  for (const std::string& line : lines_)
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

bool endsTheStage(int popupCode) {
  return popupCode == kStageDonePopup || popupCode == kStageFailedPopup || popupCode == kMoreCustomersPopup ||
         popupCode == kMoreTimePopup;
}

// ---- the bot -----------------------------------------------------------------------------------

StageBot::StageBot(Harness& h, StageTrace* trace, BotOptions options) : h_(h), trace_(trace), options_(options) {
  // The settings written from now on go to the trace (the bot owns the store's write log).
  h_.settings().clearWriteLog();
}

int StageBot::popupCode() {
  const PlayAreaProbe p;
  if (!p.valid()) return 0;
  const auto* popup = dynamic_cast<const AllAlert*>(p.area().getChildByTag(donut_shop::kShopPopupTag));
  return popup ? popup->builtCode() : 0;
}

std::string StageBot::choose() const {
  const PlayAreaProbe p;
  if (!p.valid() || !p.isTouchOn() || popupCode() != 0) return "";
  const Kitchen k(p);
  const bool noWaste = p.watches(Condition::Dustbin);
  const std::vector<std::string> servable = k.wanted(true);
  auto wantedNow = [&](const std::string& kind) { return std::ranges::find(servable, kind) != servable.end(); };

  // 1. A full glass for someone who waits for juice.
  if (p.isGlassTapOn() && wantedNow("Juice"))
    for (int j = 1; j <= p.glassCount(); ++j)
      if (p.glassView(j).full && p.glassView(j).glass.runningActions == 0) return "glass " + std::to_string(j);

  // 2. A plate someone waits for as it is.
  std::vector<PlateView> plates;
  for (int q = 1; q <= p.plateCount(); ++q) plates.push_back(p.plateView(q));
  for (int q = 1; q <= p.plateCount(); ++q) {
    const PlateView& plate = plates[std::size_t(q - 1)];
    if (plate.full && !plate.busy && wantedNow(plate.kind)) return "plate " + std::to_string(q);
  }

  // What each plate is meant for: the donut kinds still wanted, less what the plates hold.
  std::vector<std::string> needs;
  for (const std::string& kind : k.wanted(false))
    if (kind != "Juice") needs.push_back(kind);
  std::vector<bool> meant(plates.size(), false);
  for (std::size_t i = 0; i < plates.size(); ++i) {
    if (!plates[i].full) continue;
    if (std::ranges::find(needs, plates[i].kind) != needs.end()) {
      removeOne(needs, plates[i].kind);
      meant[i] = true;
    }
  }
  int freePlates = 0;
  for (const PlateView& plate : plates) freePlates += plate.full ? 0 : 1;

  // 3. A cooked donut onto a free plate, before it burns; 4. a burnt one away.
  int inTheFryer = 0, freeSlot = 0;
  for (int s = 1; s <= p.slotCount(); ++s) {
    const SlotState state = p.slotView(s).state;
    if (state == SlotState::Cooked && freePlates > 0) return "slot " + std::to_string(s);
    if (state == SlotState::Burnt && !noWaste) return "slot " + std::to_string(s);
    if (state == SlotState::Frying || state == SlotState::Cooked) ++inTheFryer;
    if (state == SlotState::Empty && !freeSlot) freeSlot = s;
  }

  // 5. The toppings the plates need for what they are meant for. A bowl creams the lowest
  // plate without cream, the sprinkle box sprinkles the lowest plate without sprinkles.
  std::vector<std::string> open = needs;
  for (std::size_t i = 0; i < plates.size(); ++i) {
    const PlateView& plate = plates[i];
    if (!plate.full || meant[i] || plate.busy) continue;
    const DonutMakeup now = donutMakeup(plate.kind);
    if (!now.donut) continue;
    for (const std::string& kind : open) {
      const DonutMakeup to = donutMakeup(kind);
      if (!canBecome(now, to)) continue;
      // The topping this plate needs next, if a tap would reach this plate.
      const bool lowestWithoutCream = [&] {
        for (std::size_t l = 0; l < i; ++l)
          if (plates[l].full && !plates[l].cream) return false;
        return true;
      }();
      const bool lowestWithoutSprinkles = [&] {
        for (std::size_t l = 0; l < i; ++l)
          if (plates[l].full && !plates[l].sprinkles) return false;
        return true;
      }();
      if (to.bowl && !now.bowl && lowestWithoutCream && p.bowlInTheKitchen(to.bowl))
        return "bowl " + std::to_string(to.bowl);
      if (to.sprinkles && !now.sprinkles && lowestWithoutSprinkles && p.sprinklesInTheKitchen())
        return "sprinkle box";
      break;  // this plate waits for the tap that reaches it
    }
  }

  // 6. A raw donut while more are wanted than are on their way, each sure of a plate.
  // (A plate that can become nothing still wanted is no donut on its way.)
  int plateDonuts = 0;
  for (std::size_t i = 0; i < plates.size(); ++i)
    if (plates[i].full && !meant[i] && std::ranges::any_of(needs, [&](const std::string& kind) {
          return canBecome(donutMakeup(plates[i].kind), donutMakeup(kind));
        }))
      ++plateDonuts;
  const int stillWanted = int(needs.size());
  if (freeSlot && p.donutBaseLock() == 0 && inTheFryer + plateDonuts < stillWanted && inTheFryer < freePlates)
    return "tray";

  // 7. A plate no one wants, thrown away when the plates are all taken.
  if (!noWaste && freePlates == 0) {
    for (std::size_t i = 0; i < plates.size(); ++i) {
      const PlateView& plate = plates[i];
      if (meant[i] || plate.busy) continue;
      const DonutMakeup now = donutMakeup(plate.kind);
      const bool useful = std::ranges::any_of(needs, [&](const std::string& kind) { return canBecome(now, donutMakeup(kind)); });
      if (useful) continue;
      if (plate.binButton) return "bin button " + std::to_string(i + 1);
      return "dustbin";
    }
  }
  return "";
}

bool StageBot::tap(const std::string& target) {
  const PlayAreaProbe p;
  if (!p.valid()) return false;
  for (const TapTarget& t : p.tapTargets()) {
    if (t.name != target) continue;
    const Vec2 at = PlayAreaProbe::look(t.node).centre();
    if (trace_) trace_->add(frame_, "tap " + pointText(at) + " " + target);
    h_.tap(at);
    frame_ += 2;
    ++taps_;
    lastTap_ = frame_;
    noteTheFrame();
    return true;
  }
  return false;
}

StageResult StageBot::play(double limitSeconds, const std::function<void()>& afterEachFrame) {
  const long limit = long(limitSeconds * 60);
  const long start = frame_;
  StageResult result;
  noteTheFrame();
  while (frame_ - start < limit) {
    const int code = popupCode();
    if (endsTheStage(code)) {
      result.popup = code;
      break;
    }
    if (frame_ - lastTap_ >= long(options_.tapGap * 60)) {
      const std::string target = choose();
      if (!target.empty() && tap(target)) {
        if (afterEachFrame) afterEachFrame();
        continue;
      }
    }
    h_.frames(1);
    ++frame_;
    noteTheFrame();
    if (afterEachFrame) afterEachFrame();
  }
  result.frames = frame_ - start;
  result.taps = taps_;
  return result;
}

void StageBot::noteTheFrame() {
  if (!trace_) return;
  const int code = popupCode();
  if (code != popup_ && code != 0) trace_->add(frame_, "popup " + std::to_string(code));
  popup_ = code;
  const PlayAreaProbe p;
  if (p.valid()) {
    for (int n = sent_ + 1; n <= p.entryCount(); ++n) trace_->add(frame_, "sent " + std::to_string(p.entryOrder()[n]));
    sent_ = std::max(sent_, p.entryCount());
    if (p.doneCount() != finished_) trace_->add(frame_, "finished " + std::to_string(p.doneCount()));
    finished_ = p.doneCount();
    if (p.achievedValue() != achieved_)
      trace_->add(frame_, std::string(isLikeTarget ? "likes " : "dishes ") + std::to_string(p.achievedValue()));
    achieved_ = p.achievedValue();
  }
  if (TotalLocalCoin != coins_) trace_->add(frame_, "coins " + std::to_string(TotalLocalCoin));
  coins_ = TotalLocalCoin;
  for (const SettingWrite& w : h_.settings().writeLog()) trace_->add(frame_, "setting " + settingText(w));
  h_.settings().clearWriteLog();
}

}  // namespace play_bot
