#pragma once
// The table of the game's globals by name, for the headless driver's `print global NAME`
// and `set global NAME VALUE`.
//
// A reference names a global, an array element as NAME[i] or a table entry as NAME[i][j].
// Values print as the driver shows them: ints in decimal, bools true/false, strings in
// double quotes (escaped like every driver line), a texture as its quoted name or null.
// Textures and the host's class path are read-only.

#include <span>
#include <string>
#include <string_view>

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

struct GlobalAnswer {
  bool ok = false;
  std::string text;  // the line "global NAME VALUE", or what went wrong
};

// "global NAME VALUE" for a reference.
GlobalAnswer printGlobal(std::string_view reference);

// Sets a reference from a value text: a decimal int; true/false (or 1/0) for a bool; a
// double-quoted text (or the bare text) for a string. Answers with the new "global" line.
GlobalAnswer setGlobal(std::string_view reference, std::string_view value);
