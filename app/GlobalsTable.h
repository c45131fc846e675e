#pragma once
// The table of the game's globals by name, registered in the platform's global registry for
// the headless driver's `print global NAME` and `set global NAME VALUE`.
//
// A reference names a global, an array element as NAME[i] or a table entry as NAME[i][j].
// Values travel as the registry's text: ints in decimal, bools true/false, strings in double
// quotes; a texture shows as its quoted name or null. Textures and the host's class path are
// read-only (a set answers a bad value).

#include <span>
#include <string_view>

#include "platform/globals/GlobalRegistry.h"

enum class GlobalKind { Int, Bool, AtomicBool, String, CString, Texture, StringList };

struct GlobalEntry {
  std::string_view name;
  GlobalKind kind;
  void* address;
  int rows = 0;     // 0: a single value; otherwise the first index's extent
  int columns = 0;  // 0: no second index; otherwise the second index's extent
};

// Every game global, in the order of their definition.
std::span<const GlobalEntry> gameGlobals();
const GlobalEntry* findGlobal(std::string_view name);

// Registers every game global (replacing earlier registrations of the same names).
void registerGameGlobals(platform::GlobalRegistry& registry = platform::globalRegistry());
