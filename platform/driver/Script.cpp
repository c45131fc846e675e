/*
 * Reads one script line into a Command and carries that command out against the Harness and the
 * process-wide globals, host entry points and wall clock. The table kWords ties the two halves
 * together: a row's reader checks the arguments and fills the Command fields that the same row's
 * handler later uses without checking again. Reading changes nothing in the game, so a refused
 * line has no effect. Failures met while running, such as an unknown global, go to ScriptOutput
 * and not into the parse result.
 */
#include "platform/driver/Script.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/clock/WallClock.h"
#include "platform/config/LineText.h"
#include "platform/driver/Harness.h"
#include "platform/globals/GlobalRegistry.h"
#include "platform/host/HostEntryPoints.h"
#include "platform/store/SettingsStore.h"

namespace platform {

namespace {

using Arguments = std::vector<std::string_view>;

// Splits at spaces and tabs only and knows nothing of quotes, so "a b" in double quotes gives two
// words. The views point into `text`, whose storage must outlive them.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    // Trailing blanks leave start == i at the end of the text; without this test they would add an
    // empty word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The text after the first `count` words.
std::string_view restAfterWords(std::string_view text, std::size_t count) {
  // Skips whole words but leaves the blanks inside the remainder as written, which joining split
  // words again would lose: with count 3, `set global NAME a  b` gives `a  b`. With fewer words
  // than `count`, i stops at the end and the result is empty.
  std::size_t i = 0;
  for (std::size_t w = 0; w < count; ++w) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
  }
  return trimBlanks(text.substr(i));
}

// The whole word must be a finite number: `3.5` passes, while `3.5s`, `inf`, `nan` and an
// overflowing `1e999` are refused.
std::optional<double> parseNumber(std::string_view word) {
  // strtod needs a terminating zero, which a view into the middle of a line does not have.
  std::string copy(word);
  // strtod consumes nothing of an empty string, so the end test below would hold and the result
  // would be 0.
  if (copy.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// ---- what the words take --------------------------------------------------------------------

bool takesNothing(const Arguments& a, std::string_view, Command&) { return a.empty(); }

// The limit is checked before the conversion: the longest wait, 10000000 s, gives 600000000
// frames, which fits an int. `frames` is written only on success.
bool readSeconds(std::string_view word, int& frames) {
  const std::optional<double> s = parseNumber(word);
  if (!s || *s < 0 || *s > kLongestScriptWait) return false;
  frames = framesForSeconds(*s);
  return true;
}

// `smallest` is 0 for a frame count and 1 for drag steps; the upper bound is the same for both.
bool readCount(std::string_view word, int smallest, int& out) {
  const std::optional<int> n = parseDecimalInt(word);
  if (!n || *n < smallest || *n > kMostScriptFrames) return false;
  out = *n;
  return true;
}

// Appends to `points`, so two calls in a row give a drag its start at index 0 and its end at index
// 1. Both numbers are parsed before anything is added, and no range is applied to them.
bool readPoint(std::string_view x, std::string_view y, std::vector<Vec2>& points) {
  const std::optional<double> px = parseNumber(x), py = parseNumber(y);
  if (!px || !py) return false;
  points.emplace_back(float(*px), float(*py));
  return true;
}

// Stores frames, not seconds, so `wait` and `frames` share one handler: `wait 3.5` becomes 210
// frames and `wait 0.005` rounds to 0.
bool takesSeconds(const Arguments& a, std::string_view, Command& c) {
  return a.size() == 1 && readSeconds(a[0], c.frames);
}

bool takesCount(const Arguments& a, std::string_view, Command& c) {
  return a.size() == 1 && readCount(a[0], 0, c.frames);
}

bool takesPoint(const Arguments& a, std::string_view, Command& c) {
  return a.size() == 2 && readPoint(a[0], a[1], c.points);
}

// On a refusal the command may already hold a point or two; parseScriptLine then returns an error
// and drops it.
bool takesDrag(const Arguments& a, std::string_view, Command& c) {
  if (a.size() != 5 && a.size() != 6) return false;
  if (!readPoint(a[0], a[1], c.points) || !readPoint(a[2], a[3], c.points) || !readSeconds(a[4], c.frames))
    return false;
  // Set before the optional argument is looked at: with five arguments the return below stops at
  // its first test and 10 stays, with six readCount replaces it.
  c.steps = 10;
  return a.size() == 5 || readCount(a[5], 1, c.steps);
}

bool takesName(const Arguments& a, std::string_view, Command& c) {
  if (a.size() != 1) return false;
  c.text = std::string(a[0]);
  return true;
}

// The length test asks for at least one character before the extension, so a bare `.png` is
// refused. The extension must be in lower case, and a path with blanks fails because takesName
// accepts a single word.
bool takesPictureFile(const Arguments& a, std::string_view line, Command& c) {
  return takesName(a, line, c) && c.text.size() >= 5 && c.text.ends_with(".png");
}

// The name must be one word, but the value may hold blanks, so the arguments only prove that a
// value is there and its text is cut from the line.
bool takesNameAndValue(const Arguments& a, std::string_view line, Command& c) {
  if (a.size() < 2) return false;
  c.text = std::string(a[0]);
  // The three words skipped are `set`, `global` and the name, which ties this reader to a phrase
  // of two words.
  c.value = std::string(restAfterWords(line, 3));
  return true;
}

// Only tests that the line can be parsed. The parsed write has no field in Command, so
// runSetSetting parses c.line again.
bool takesSettingWrite(const Arguments&, std::string_view line, Command&) {
  return parseSetSettingCommand(line).has_value();
}

// Any name is accepted here; whether it can be called is decided when the command runs, so a wrong
// name answers `no entry point` and not `bad command`. The words are copied because they are views
// into the script line, which the Command may outlive.
bool takesEntryPoint(const Arguments& a, std::string_view, Command& c) {
  if (a.empty()) return false;
  c.text = std::string(a[0]);
  for (std::size_t i = 1; i < a.size(); ++i) c.arguments.emplace_back(a[i]);
  return true;
}

// Tests the format while reading, so a malformed time is refused with the usage; the text itself
// is kept for runClockSet.
bool takesLocalTime(const Arguments& a, std::string_view line, Command& c) {
  return takesName(a, line, c) && parseLocalTime(c.text).has_value();
}

// Unlike readSeconds this accepts negative values and sets no limit, since the number moves the
// clock and runs no frames.
bool takesSignedSeconds(const Arguments& a, std::string_view, Command& c) {
  if (a.size() != 1) return false;
  const std::optional<double> s = parseNumber(a[0]);
  if (!s) return false;
  c.seconds = *s;
  return true;
}

// ---- what the words do ----------------------------------------------------------------------

void printAll(ScriptOutput& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out.print(line);
}

// Serves both `wait` and `frames`, whose readers fill the same field.
void runFrames(Harness& h, ScriptOutput&, const Command& c) { h.frames(c.frames); }
// Here and in the next three handlers points[0] exists because takesPoint refuses a line that does
// not give exactly one point.
void runTap(Harness& h, ScriptOutput&, const Command& c) { h.tap(c.points[0]); }
void runDown(Harness& h, ScriptOutput&, const Command& c) { h.down(c.points[0]); }
void runMove(Harness& h, ScriptOutput&, const Command& c) { h.move(c.points[0]); }
void runUp(Harness& h, ScriptOutput&, const Command& c) { h.up(c.points[0]); }
// Harness::drag takes seconds, so the frame count is turned back: 0.51 s was read as 31 frames and
// goes on as 31 / 60.0, which rounds to 31 again. Dividing by the integer 60 would give 0.
void runDrag(Harness& h, ScriptOutput&, const Command& c) {
  h.drag(c.points[0], c.points[1], c.frames / 60.0, c.steps);
}
void runKeyBack(Harness& h, ScriptOutput&, const Command&) { h.pressBack(); }
void runBackground(Harness& h, ScriptOutput&, const Command&) { h.background(); }
void runForeground(Harness& h, ScriptOutput&, const Command&) { h.foreground(); }

void runPrintScene(Harness& h, ScriptOutput& out, const Command&) { out.print("scene " + h.sceneName()); }
void runPrintTree(Harness& h, ScriptOutput& out, const Command&) { printAll(out, h.tree()); }
// The success line is printed only after the file has been saved, so a script's reader can take it
// as the sign that the picture is there.
void runScreenshot(Harness& h, ScriptOutput& out, const Command& c) {
  std::string error;
  if (h.screenshot(c.text, &error)) {
    out.print("screenshot " + c.text);
  } else {
    out.fail("screenshot " + c.text + ": " + error);
  }
}
// A match prints nothing, so a passing script's output holds just the answers it asked for.
void runExpectScene(Harness& h, ScriptOutput& out, const Command& c) {
  const std::string got = h.sceneName();
  if (got != c.text) out.fail("expected scene " + c.text + " got " + got);
}

// `value` is filled by the get in the switch condition, before a case prints it. Statuses other
// than Ok and UnknownName are reported as a bad index.
void runPrintGlobal(Harness&, ScriptOutput& out, const Command& c) {
  std::string value;
  switch (globalRegistry().get(c.text, value)) {
    case GlobalRegistry::Status::Ok: out.print("global " + c.text + " " + value); break;
    case GlobalRegistry::Status::UnknownName: out.fail("unknown global " + c.text); break;
    default: out.fail("bad index " + c.text); break;
  }
}
// Success is silent. The cases name the statuses one by one, so a new status needs a case of its
// own here or it passes without a message.
void runSetGlobal(Harness&, ScriptOutput& out, const Command& c) {
  switch (globalRegistry().set(c.text, c.value)) {
    case GlobalRegistry::Status::Ok: break;
    case GlobalRegistry::Status::UnknownName: out.fail("unknown global " + c.text); break;
    case GlobalRegistry::Status::BadIndex: out.fail("bad index " + c.text); break;
    case GlobalRegistry::Status::BadValue: out.fail("bad value for global " + c.text + ": " + c.value); break;
  }
}

void runPrintSetting(Harness& h, ScriptOutput& out, const Command& c) {
  out.print(formatSettingLine(c.text, h.settings().valueOf(c.text)));
}
void runPrintSettings(Harness& h, ScriptOutput& out, const Command&) { printAll(out, formatAllSettings(h.settings())); }
// One message covers two failures: a line that does not parse and a write the store refuses. The
// order of the test matters, because *write may be read only when the parse gave a value.
void runSetSetting(Harness& h, ScriptOutput& out, const Command& c) {
  auto write = parseSetSettingCommand(c.line);
  if (!write || !h.settings().write(*write)) out.fail("cannot write setting: " + c.line);
}

void runPrintHostCalls(Harness& h, ScriptOutput& out, const Command&) { printAll(out, h.hostCalls()); }
void runHost(Harness&, ScriptOutput& out, const Command& c) {
  // A name outside the known list is never looked up. It gives an empty entry point, which tests
  // false just like a known one that has not been installed, so both end in the same failure.
  HostEntryPoint entry = HostEntryPoints::isKnownName(c.text) ? hostEntryPoints().find(c.text) : HostEntryPoint{};
  if (!entry) {
    out.fail("no entry point " + c.text);
    return;
  }
  // As the host does: from a thread of its own. Effects on the game thread follow in the
  // next frame.
  std::thread caller([&entry, &c] { entry(c.arguments); });
  // Waits for the call to return: the thread holds references to `entry` and `c`, and the next
  // command must not start while the call is still running.
  caller.join();
}
void runPrintSounds(Harness& h, ScriptOutput& out, const Command&) { printAll(out, h.sounds()); }
void runPrintHttp(Harness& h, ScriptOutput& out, const Command&) { printAll(out, h.http()); }
void runPrintMessages(Harness& h, ScriptOutput& out, const Command&) { printAll(out, h.messages()); }
void runPrintUrls(Harness& h, ScriptOutput& out, const Command&) { printAll(out, h.urls()); }
void runClockSet(Harness&, ScriptOutput& out, const Command& c) {
  if (!wallClock().setLocal(c.text)) out.fail("bad time " + c.text);
}
void runClockAdvance(Harness&, ScriptOutput&, const Command& c) { wallClock().advance(c.seconds); }

// ---- the words ------------------------------------------------------------------------------

using S = ScriptSection;

// Row order carries meaning: parseScriptLine takes the first row that matches, and scriptWordTable
// merges equal meanings only when their rows are neighbours. No phrase here is the opening words
// of another; if one were, the longer would have to come first. In a new row the reader must fill
// whatever fields the handler uses.
constexpr ScriptWord kWords[] = {
    {"wait", "wait SECONDS", S::TimeAndInput, "runs round(SECONDS × 60) frames; SECONDS from 0 to 10000000",
     takesSeconds, runFrames},
    {"frames", "frames N", S::TimeAndInput, "runs N frames; N from 0 to 600000000", takesCount, runFrames},
    {"tap", "tap X Y", S::TimeAndInput, "a touch-down, one frame, then a touch-up at the same point and one frame",
     takesPoint, runTap},
    {"down", "down X Y", S::TimeAndInput, "one touch event and one frame", takesPoint, runDown},
    {"move", "move X Y", S::TimeAndInput, "one touch event and one frame", takesPoint, runMove},
    {"up", "up X Y", S::TimeAndInput, "one touch event and one frame", takesPoint, runUp},
    {"drag", "drag X1 Y1 X2 Y2 SECONDS [STEPS]", S::TimeAndInput,
     "a down and a frame, then STEPS moves (default 10) spread evenly over max(round(SECONDS × 60), STEPS) "
     "frames, the last at X2 Y2, then an up and a frame; SECONDS as for `wait`, STEPS from 1 to 600000000",
     takesDrag, runDrag},
    {"key back", "key back", S::TimeAndInput, "the platform's back key pressed and released, and one frame",
     takesNothing, runKeyBack},
    {"background", "background", S::TimeAndInput,
     "the application's background handler (the game stops its frame loop: frames do nothing until "
     "`foreground`)",
     takesNothing, runBackground},
    {"foreground", "foreground", S::TimeAndInput, "the application's foreground handler", takesNothing,
     runForeground},

    {"print scene", "print scene", S::Reading,
     "`scene CLASSNAME`: the class of the running scene's layer (`none` before the first scene)", takesNothing,
     runPrintScene},
    {"print tree", "print tree", S::Reading,
     "the running scene's nodes in drawing order, one a line, indented two spaces per level: `CLASS tag=TAG "
     "name=\"NAME\" pos=X,Y size=W,H visible` (or `hidden`)",
     takesNothing, runPrintTree},
    {"screenshot", "screenshot FILE.png", S::Reading,
     "draws the running scene at the visible size and saves it; answers `screenshot FILE.png`", takesPictureFile,
     runScreenshot},
    {"expect scene", "expect scene NAME", S::Reading,
     "nothing when the running scene's layer is NAME; otherwise `FAIL expected scene NAME got OTHER`", takesName,
     runExpectScene},

    {"print global", "print global NAME", S::Globals,
     "`global NAME VALUE`; NAME may be `NAME[i]` (array) or `NAME[i][j]` (table), indices from 0; bools "
     "`true`/`false`, strings in double quotes",
     takesName, runPrintGlobal},
    {"set global", "set global NAME VALUE", S::Globals, "sets it; a string may be given quoted or bare",
     takesNameAndValue, runSetGlobal},

    {"print setting", "print setting KEY", S::Settings,
     "`setting KEY TYPE VALUE` (TYPE `bool`, `int` or `string`) or `setting KEY missing`", takesName,
     runPrintSetting},
    {"print settings", "print settings", S::Settings, "one `setting` line per key, sorted by key", takesNothing,
     runPrintSettings},
    {"set setting", "set setting KEY TYPE VALUE", S::Settings,
     "writes it: `true`/`false` for bool, a decimal for int, a quoted or bare text for string", takesSettingWrite,
     runSetSetting},

    {"print host-calls", "print host-calls", S::HostAndRecords,
     "`host-call METHOD ARG...` per call the game made to the host, in order; METHOD is the host method's own "
     "name as it is looked up (`loadChartboost`, `isConnected`), strings are in double quotes; the ad "
     "configuration's application signature (the last argument of `loadApp`) shows as `\"(hidden)\"`",
     takesNothing, runPrintHostCalls},
    {"host", "host ENTRYPOINT [ARGS]", S::HostAndRecords,
     "calls one of the host's entry points into the game from another thread, as the host does: "
     "`video-finished`, `no-ad`, `interstitial-unavailable`, `interstitial-available`, `ad-config`, "
     "`banner-shown`, `banner-hidden`, `quit`; their effects on the game thread follow in the next frame. "
     "`FAIL no entry point NAME` for any other name or one the game has not installed",
     takesEntryPoint, runHost},
    {"print sounds", "print sounds", S::HostAndRecords,
     "`sound TIME ACTION ARGS` per call to the audio player; TIME in virtual seconds since the start with three "
     "decimals; ACTION one of `music-play FILE LOOP`, `music-pause`, `music-resume`, `music-stop`, "
     "`music-volume V`, `effect-play FILE LOOP ID`, `effect-pause ID`, `effect-resume ID`, `effect-stop ID`, "
     "`effects-pause-all`, `effects-resume-all`, `effects-stop-all`, `effects-volume V` (LOOP `0`/`1`)",
     takesNothing, runPrintSounds},
    {"print http", "print http", S::HostAndRecords, "`http TIME GET URL` per web request sent (TIME as for sounds)",
     takesNothing, runPrintHttp},
    {"print messages", "print messages", S::HostAndRecords, "`message \"TITLE\" \"TEXT\"` per message box",
     takesNothing, runPrintMessages},
    {"print urls", "print urls", S::HostAndRecords, "`url \"ADDRESS\"` per address opened in the browser",
     takesNothing, runPrintUrls},
    {"clock set", "clock set YYYY-MM-DDTHH:MM:SS", S::HostAndRecords,
     "sets the wall clock (local time); it then moves with the game's frames", takesLocalTime, runClockSet},
    {"clock advance", "clock advance SECONDS", S::HostAndRecords, "moves the wall clock (negative: back)",
     takesSignedSeconds, runClockAdvance},
};

// How many words the phrase has.
std::size_t wordCount(std::string_view phrase) { return splitWords(phrase).size(); }

// Does the line start with the phrase's words?
bool startsWith(const std::vector<std::string_view>& words, std::string_view phrase) {
  // Compares whole words, so `print settings` does not match the phrase `print setting`, and extra
  // blanks between the words of a phrase do no harm.
  const std::vector<std::string_view> fixed = splitWords(phrase);
  // Without this a line shorter than the phrase, such as `print` alone, would be read past its
  // last word.
  if (words.size() < fixed.size()) return false;
  for (std::size_t i = 0; i < fixed.size(); ++i)
    if (words[i] != fixed[i]) return false;
  return true;
}

// The message has no `FAIL` in front, as that is added where it is printed. `usage` may hold
// several usages already joined by the caller.
ScriptError badCommand(std::string_view line, std::string_view usage) {
  return ScriptError{"bad command " + quoteForLine(line) + " (usage: " + std::string(usage) + ")"};
}

ScriptError unknownCommand(std::string_view line) { return ScriptError{"unknown command " + std::string(line)}; }

}  // namespace

std::span<const ScriptWord> scriptWords() { return kWords; }

// Collects the usages of neighbouring rows with the same meaning and writes the row once a
// different meaning comes. `down`, `move` and `up` thus end as one row with three usages in its
// first cell.
std::string scriptWordTable(ScriptSection section) {
  std::string table = section == ScriptSection::TimeAndInput ? "| Command | What it does |\n|---|---|\n"
                                                             : "| Command | Answer |\n|---|---|\n";
  const ScriptWord* row = nullptr;  // the first word of the row being written
  std::string usages;
  // Does nothing while `row` is null, so the call made before the first row of a section writes no
  // empty line.
  auto endRow = [&] {
    if (row) table += "| " + usages + " | " + std::string(row->meaning) + " |\n";
  };
  for (const ScriptWord& word : kWords) {
    if (word.section != section) continue;
    // Compares with the row being collected, not with earlier ones; equal meanings separated by
    // another row would be written twice.
    if (row && row->meaning == word.meaning) {
      usages += ", `" + std::string(word.usage) + "`";
      continue;
    }
    endRow();
    row = &word;
    usages = "`" + std::string(word.usage) + "`";
  }
  // The last row has no successor to trigger its writing.
  endRow();
  return table;
}

// Halves round away from zero: 0.125 s is 7.5 frames and gives 8. The cast to int does not check
// its range, so a caller must bound the seconds first, as readSeconds does.
int framesForSeconds(double seconds) { return int(std::llround(seconds * 60.0)); }

// Follows the quotes from the left: `set global NAME "a#b" # note` is cut at the second `#`. A
// quote that is never closed keeps a later `#` in the text. The result is a view into `line`, not
// a copy.
std::string_view stripScriptComment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // Stepping over the escaped character keeps `\"` from ending the quoted text; outside quotes a
    // backslash is an ordinary character.
    if (quoted && c == '\\') {
      ++i;  // an escaped character inside quotes
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '#' && !quoted) {
      return trimBlanks(line.substr(0, i));
    }
  }
  return trimBlanks(line);
}

// Looks for a row whose phrase opens the line and lets its reader decide on the rest; the second
// search only picks the error message. The returned Command owns its strings, so `rawLine` may go
// away afterwards.
ParsedLine parseScriptLine(std::string_view rawLine) {
  const std::string_view line = stripScriptComment(rawLine);
  // Also ensures that there is a first word, which words[0] below relies on.
  if (line.empty()) return std::monostate{};
  const std::vector<std::string_view> words = splitWords(line);

  // The word whose phrase the line starts with.
  for (const ScriptWord& word : kWords) {
    if (!startsWith(words, word.phrase)) continue;
    Command c;
    // The pointer stays valid because the table lives as long as the program.
    c.word = &word;
    c.line = std::string(line);
    const Arguments arguments(words.begin() + std::ptrdiff_t(wordCount(word.phrase)), words.end());
    // A matched phrase settles the outcome: when its reader refuses the arguments, no later row is
    // tried.
    if (!word.read(arguments, line, c)) return badCommand(line, word.usage);
    return c;
  }

  // A first word that starts phrases but none of them: with one phrase ("key back"), its
  // usage; with several ("print ...", "clock ..."), all of theirs when nothing follows it.
  std::string usages;
  int phrases = 0;
  for (const ScriptWord& word : kWords) {
    // For a phrase without a blank, find gives npos and substr the whole phrase. Such a phrase
    // would have matched in the loop above, so the rows counted here have phrases of several
    // words.
    if (word.phrase.substr(0, word.phrase.find(' ')) != words[0]) continue;
    usages += (phrases++ ? " | " : "") + std::string(word.usage);
  }
  // `key front` gets the usage of `key back`, and `clock` alone gets both clock usages joined by `
  // | `. `clock stop` is an unknown command, since listing the usages would not tell which one was
  // meant.
  if (phrases == 1 || (phrases > 1 && words.size() == 1)) return badCommand(line, usages);
  return unknownCommand(line);
}

}  // namespace platform
