#pragma once
// The headless driver's script language: one command a line, '#' starts a comment (outside
// double quotes), blank lines are ignored.
//
// The words of the language are one table (scriptWords()): each word's phrase ("wait",
// "print scene", "set global"), its usage line, what it takes, what it does and the text of
// its row in README.md. parseScriptLine finds a line's word and reads its arguments into a
// Command (or gives the error text, with the word's usage); the Driver runs the command
// through the word's handler. The README's tables are made from the same rows
// (scriptWordTable), and a test holds the README to them.

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

class Harness;

// Where a handler prints its answers ("print ..." lines) and its failures ("FAIL ..." lines).
class ScriptOutput {
 public:
  virtual ~ScriptOutput() = default;
  virtual void print(const std::string& line) = 0;
  virtual void fail(const std::string& message) = 0;
};

// The README's tables of words, in their order there.
enum class ScriptSection { TimeAndInput, Reading, Globals, Settings, HostAndRecords };

// What a word's handler is given once the line has been read.
struct Command;
using ScriptWordRun = void (*)(Harness& harness, ScriptOutput& output, const Command& command);

struct ScriptWord {
  std::string_view phrase;   // the fixed words that name it: "wait", "print global"
  std::string_view usage;    // "print global NAME", as the README and the errors give it
  ScriptSection section;
  std::string_view meaning;  // the README's text of its row (Markdown)
  // Reads what follows the phrase into the command; false when it is not what the word
  // takes (the line is refused with the usage).
  bool (*read)(const std::vector<std::string_view>& arguments, std::string_view line, Command& command);
  ScriptWordRun run;
};

// Every word, in README order.
std::span<const ScriptWord> scriptWords();

// The README's table of a section: a header row, then one row per word (words one after the
// other with the same meaning share a row).
std::string scriptWordTable(ScriptSection section);

struct Command {
  const ScriptWord* word = nullptr;
  int frames = 0;                 // wait (round(S x 60)), frames, drag
  int steps = 0;                  // drag
  std::vector<Vec2> points;       // tap/down/move/up: one; drag: start and end
  double seconds = 0;             // clock advance
  std::string text;               // file, name, key, entry point, time
  std::string value;              // set global
  std::vector<std::string> arguments;  // host
  std::string line;               // the line without its comment (set setting)
};

struct ScriptError {
  std::string message;  // printed after "FAIL "
};

// monostate: nothing to do (blank or comment).
using ParsedLine = std::variant<std::monostate, Command, ScriptError>;

ParsedLine parseScriptLine(std::string_view line);

// The line without its comment ('#' outside double quotes) and without surrounding blanks.
std::string_view stripScriptComment(std::string_view line);

// Frames of a wait: round(seconds x 60).
int framesForSeconds(double seconds);

// The longest wait (and drag) a script may ask for, and the most frames (and drag steps): a
// bound against counts that would overflow or never end.
inline constexpr double kLongestScriptWait = 1e7;
inline constexpr int kMostScriptFrames = 600'000'000;  // the longest wait's frames

}  // namespace platform
