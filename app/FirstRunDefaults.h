#pragma once
// The first-run defaults of the settings store: what a fresh installation starts with.
//
// The launch writes them, once per installation, as one all-or-nothing batch: an app killed
// during its first launch leaves either no default (the next launch writes them all) or all
// of them, never a store that reads as set up ("isFirstTime" true) without a wallet.

#include <span>
#include <string_view>
#include <vector>

#include "app/SettingsKeys.h"
#include "platform/store/SettingsStore.h"

// One line of the table: a plain key, or a family written for N = firstN..lastN ascending.
// Consecutive lines marked `eachN` go together: for each N, every one of them in turn.
struct FirstRunDefault {
  std::string_view key;  // a key, or a family's format
  platform::SettingType type;
  int value;             // a bool as 0 / 1
  int firstN = 0;
  int lastN = 0;
  bool family = false;
  bool eachN = false;
};

// The table, in writing order.
std::span<const FirstRunDefault> firstRunDefaultsTable();

// The table spelt out: the writes in order (178 of them).
std::vector<platform::SettingWrite> firstRunDefaultWrites();

// Writes the defaults into the store as one batch; false (and nothing written) when the
// batch could not be committed.
bool writeFirstRunDefaults(platform::SettingsStore& store);
