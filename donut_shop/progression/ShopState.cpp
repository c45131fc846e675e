/*
 * Moves the shop's persisted numbers between the settings store, their global mirrors and the
 * labels, and takes the flags that popups leave for screens. A Counter ties key, mirror and format
 * together; a single change goes through setCounter, while CounterBatch queues absolute values and
 * touches no mirror or label until commit. Both paths end in the same read-back, so a mirror
 * follows what the store holds, not what was asked for.
 */
#include "donut_shop/progression/ShopState.h"

#include <algorithm>
#include <cstdio>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "platform/draw/Label.h"

using platform::SettingValue;
using platform::SettingWrite;
using platform::settings;

namespace donut_shop {

// ---- counters ------------------------------------------------------------------------------

Counter coins() { return {std::string(SettingKeys::TotalCoin.name), &TotalCoin}; }
Counter diamonds() { return {std::string(SettingKeys::TotalDiamond.name), &TotalDiamond}; }
Counter lives() { return {std::string(SettingKeys::TotalLife.name), &TotalLife, "%d/"}; }
Counter openLevel() { return {std::string(SettingKeys::WhichLevel.name), &OpenLevelNumber}; }
Counter levelValue(int level) { return {SettingKeys::LevelValue(level), nullptr}; }

int readCounter(const Counter& counter) { return settings().getInt(counter.key); }

namespace {

// Step 3 of the rule: the key read back into the mirror.
int readBack(const Counter& counter) {
  const int value = readCounter(counter);
  if (counter.mirror) *counter.mirror = value;
  return value;
}

}  // namespace

int setCounter(const Counter& counter, int value, platform::Label* label) {
  settings().setInt(counter.key, value);  // a refused write leaves the key, and so the mirror, as it was
  const int stored = readBack(counter);
  showCounter(label, counter);
  return stored;
}

// The base is the key, not the mirror, so a stale mirror is never added onto. The sum is not
// clamped: a limit such as five lives is the caller's to apply.
int addToCounter(const Counter& counter, int delta, platform::Label* label) {
  return setCounter(counter, readCounter(counter) + delta, label);
}

std::string counterText(const Counter& counter, int value) {
  // A sign, ten digits, the slash of the lives and the terminator fit; snprintf would cut a longer
  // text short.
  char text[32];
  std::snprintf(text, sizeof text, counter.labelFormat, value);
  return text;
}

void showCounter(platform::Label* label, const Counter& counter) {
  if (!label) return;
  label->setString(counterText(counter, counter.mirror ? *counter.mirror : readCounter(counter)));
}

// Searches from the newest write backwards, so the last value queued for the key wins, even one
// queued through write(). With 40 coins stored, add 10 and add 5 queue 50 and then 55.
int CounterBatch::pendingValue(const Counter& counter) const {
  auto last = std::find_if(writes_.rbegin(), writes_.rend(),
                           [&](const SettingWrite& w) { return w.key == counter.key; });
  return last != writes_.rend() ? last->value.asInt() : readCounter(counter);
}

CounterBatch& CounterBatch::add(const Counter& counter, int delta, platform::Label* label) {
  return set(counter, pendingValue(counter) + delta, label);
}

CounterBatch& CounterBatch::set(const Counter& counter, int value, platform::Label* label) {
  writes_.push_back({counter.key, SettingValue::integer(value)});
  counters_.push_back({counter, label});
  return *this;
}

CounterBatch& CounterBatch::write(SettingWrite other) {
  writes_.push_back(std::move(other));
  return *this;
}

bool CounterBatch::commit() {
  const bool written = settings().writeBatch(writes_);
  for (const Shown& shown : counters_) {
    readBack(shown.counter);
    showCounter(shown.label, shown.counter);
  }
  return written;
}

// ---- level progress ------------------------------------------------------------------------

bool isReplayableLevel(int level) { return level >= 7 && level <= 49 && level % 7 == 0; }

// ---- mailbox flags -------------------------------------------------------------------------

bool isShopPopupUp(const platform::Node* screen) { return screen && screen->getChildByTag(kShopPopupTag); }

bool takeMail(bool& flag) {
  if (!flag) return false;
  flag = false;
  return true;
}

// The popup test must come first: && then skips takeMail and the flag keeps its value. A null
// screen counts as having no popup.
bool takeMailUnlessPopupUp(bool& flag, const platform::Node* screen) {
  return !isShopPopupUp(screen) && takeMail(flag);
}

}  // namespace donut_shop
