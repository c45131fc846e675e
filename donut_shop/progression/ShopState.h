#pragma once
// The donut shop's state: persisted counters with their global mirrors, the level progress
// and the mailbox flags through which the shop's popups answer the screens. The shop keeps
// no state object of its own; these are the rules every shop screen and popup follows.
//
// Counters ("TotalCoin", "TotalDiamond", "TotalLife", "WhichLevel", "LevelValue%d"). The key
// is the truth; its mirror (TotalCoin, TotalDiamond, TotalLife, OpenLevelNumber of
// app/Globals.h) is never written but by reading the key again. Every change:
//   1. reads the key, 2. writes the new value, 3. reads the key back into the mirror,
//   4. shows the mirror on the label, if there is one ("%d"; lives "%d/").
//
//   donut_shop::addToCounter(donut_shop::coins(), TotalLocalCoin, coinLabel_);
//
// A change that moves several values at once (a banking, a price paid for a reward, a
// purchase) is one CounterBatch: one transaction of the store, all or nothing, so an app
// killed in between never keeps half of it; the mirrors are read back after it.
//
//   donut_shop::CounterBatch()
//       .add(donut_shop::coins(), TotalLocalCoin, coinLabel_)
//       .add(donut_shop::diamonds(), 4, diamondLabel_)
//       .commit();
//
// Mailbox flags (isOpenLifeAlert, isFindNewJob, isLevelDone ...): a popup sets one just
// before it goes away or replaces the scene; the flag survives the scene change. The reader's
// every-frame check takes it once: the flag is cleared first, then the reader acts. A reader
// that must not act under a popup leaves the flag waiting while a shop popup is up.
//
//   if (donut_shop::takeMailUnlessPopupUp(isFindNewJob, this)) { ... }

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/store/SettingsStore.h"

namespace platform {
class Label;
}

namespace donut_shop {

// ---- counters ------------------------------------------------------------------------------

// A persisted counter: its key, the global that mirrors it (null for a level's progress,
// which has none) and how a label shows it.
struct Counter {
  std::string key;
  int* mirror = nullptr;
  const char* labelFormat = "%d";
};

Counter coins();                // "TotalCoin" -> TotalCoin
Counter diamonds();             // "TotalDiamond" -> TotalDiamond
Counter lives();                // "TotalLife" -> TotalLife, shown "%d/" (lives out of 5)
Counter openLevel();            // "WhichLevel" -> OpenLevelNumber
Counter levelValue(int level);  // "LevelValue%d": 0 locked, 1..3 the stage to play, 4 and up finished

// The value in the counter's key.
int readCounter(const Counter& counter);
// The counter rule for one change: the key's value plus `delta` (or `value`) is written, then
// read back into the mirror and shown on the label. Returns the value read back.
int addToCounter(const Counter& counter, int delta, platform::Label* label = nullptr);
int setCounter(const Counter& counter, int value, platform::Label* label = nullptr);
// The label shows the counter's mirror (its key when it has none) in the counter's format.
void showCounter(platform::Label* label, const Counter& counter);
// A value as the counter's label shows it: "5/" for five lives, "40" for forty coins.
std::string counterText(const Counter& counter, int value);

// Several changes written as one transaction. Each add() reads the key's value as the batch
// already has it (two adds to one counter add up); commit() writes everything in the order
// given, then reads every counter's key back into its mirror and shows it on its label.
class CounterBatch {
 public:
  CounterBatch& add(const Counter& counter, int delta, platform::Label* label = nullptr);
  CounterBatch& set(const Counter& counter, int value, platform::Label* label = nullptr);
  // Another key written in the same transaction (a kitchen level, a task count).
  CounterBatch& write(platform::SettingWrite other);
  // False when the store could not commit the batch: then nothing was written and the
  // mirrors and labels show the values the keys kept.
  bool commit();

 private:
  struct Shown {
    Counter counter;
    platform::Label* label;
  };
  int pendingValue(const Counter& counter) const;

  std::vector<platform::SettingWrite> writes_;
  std::vector<Shown> counters_;
};

// ---- level progress ------------------------------------------------------------------------

// The shop levels on the map.
inline constexpr int kShopLevelCount = 50;
// The levels a finished one of which can be played again (7, 14, ... 49).
bool isReplayableLevel(int level);
// From this shop level on ("WhichLevel" above 6) the kitchen can be upgraded: the stage
// popups' upgrade buttons show their kitchen picture, and the start popup of the level points
// at Upgrade until the first upgrade.
inline constexpr int kUpgradesFromLevel = 7;

// ---- mailbox flags -------------------------------------------------------------------------

// Where every opener adds a shop popup, and how a screen tells that one is up.
inline constexpr int kShopPopupZ = 105;
inline constexpr int kShopPopupTag = 999;

// Whether a shop popup is up on the screen: it has a child with tag 999.
bool isShopPopupUp(const platform::Node* screen);

// Takes a set flag: clears it and answers true, once. False when it is not set.
bool takeMail(bool& flag);
// The same, but while a shop popup is up on the screen the flag waits (false, still set).
bool takeMailUnlessPopupUp(bool& flag, const platform::Node* screen);

}  // namespace donut_shop
