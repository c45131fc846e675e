#include "platform/driver/Script.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/clock/WallClock.h"
#include "platform/config/LineText.h"
#include "platform/store/SettingsStore.h"

namespace platform {

namespace {

std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The text after the first `count` words.
std::string_view restAfterWords(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t w = 0; w < count; ++w) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
  }
  return trimBlanks(text.substr(i));
}

std::optional<double> parseNumber(std::string_view word) {
  std::string copy(word);
  if (copy.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Longer waits than this are refused (they would overflow the frame count).
constexpr double kLongestWait = 1e7;

ScriptError badCommand(std::string_view line, std::string_view usage) {
  return ScriptError{"bad command " + quoteForLine(line) + " (usage: " + std::string(usage) + ")"};
}

}  // namespace

int framesForSeconds(double seconds) { return int(std::llround(seconds * 60.0)); }

std::string_view stripScriptComment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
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

ParsedLine parseScriptLine(std::string_view rawLine) {
  const std::string_view line = stripScriptComment(rawLine);
  if (line.empty()) return std::monostate{};
  const std::vector<std::string_view> w = splitWords(line);
  const std::string_view verb = w[0];
  Command c;
  c.line = std::string(line);

  auto point = [&](std::size_t at, Vec2& out) {
    auto x = parseNumber(w[at]);
    auto y = parseNumber(w[at + 1]);
    if (!x || !y) return false;
    out = Vec2(float(*x), float(*y));
    return true;
  };
  auto exactly = [&](std::size_t n) { return w.size() == n; };

  // Commands without arguments.
  static const std::map<std::string, Command::Kind, std::less<>> kBare = {
      {"background", Command::Kind::Background}, {"foreground", Command::Kind::Foreground}};
  if (auto bare = kBare.find(verb); bare != kBare.end()) {
    if (!exactly(1)) return badCommand(line, std::string(verb));
    c.kind = bare->second;
    return c;
  }

  if (verb == "wait") {
    std::optional<double> s;
    if (!exactly(2) || !(s = parseNumber(w[1])) || *s < 0 || *s > kLongestWait) {
      return badCommand(line, "wait SECONDS");
    }
    c.kind = Command::Kind::Wait;
    c.frames = framesForSeconds(*s);
    return c;
  }
  if (verb == "frames") {
    std::optional<int> n;
    if (!exactly(2) || !(n = parseDecimalInt(w[1])) || *n < 0) return badCommand(line, "frames N");
    c.kind = Command::Kind::Frames;
    c.frames = *n;
    return c;
  }
  static const std::map<std::string, Command::Kind, std::less<>> kPointed = {
      {"tap", Command::Kind::Tap}, {"down", Command::Kind::Down},
      {"move", Command::Kind::Move}, {"up", Command::Kind::Up}};
  if (auto pointed = kPointed.find(verb); pointed != kPointed.end()) {
    Vec2 p;
    if (!exactly(3) || !point(1, p)) return badCommand(line, std::string(verb) + " X Y");
    c.kind = pointed->second;
    c.points = {p};
    return c;
  }
  if (verb == "drag") {
    const char* usage = "drag X1 Y1 X2 Y2 SECONDS [STEPS]";
    Vec2 from, to;
    std::optional<double> s;
    if ((w.size() != 6 && w.size() != 7) || !point(1, from) || !point(3, to) ||
        !(s = parseNumber(w[5])) || *s < 0 || *s > kLongestWait) {
      return badCommand(line, usage);
    }
    c.steps = 10;
    if (w.size() == 7) {
      auto steps = parseDecimalInt(w[6]);
      if (!steps || *steps < 1) return badCommand(line, usage);
      c.steps = *steps;
    }
    c.kind = Command::Kind::Drag;
    c.points = {from, to};
    c.frames = framesForSeconds(*s);
    return c;
  }
  if (verb == "key") {
    if (!exactly(2) || w[1] != "back") return badCommand(line, "key back");
    c.kind = Command::Kind::KeyBack;
    return c;
  }
  if (verb == "print") {
    if (w.size() < 2) return badCommand(line, "print WHAT");
    static const std::map<std::string, Command::Kind, std::less<>> kPrint = {
        {"scene", Command::Kind::PrintScene},       {"tree", Command::Kind::PrintTree},
        {"settings", Command::Kind::PrintSettings}, {"host-calls", Command::Kind::PrintHostCalls},
        {"sounds", Command::Kind::PrintSounds},     {"http", Command::Kind::PrintHttp},
        {"messages", Command::Kind::PrintMessages}, {"urls", Command::Kind::PrintUrls}};
    if (auto what = kPrint.find(w[1]); what != kPrint.end()) {
      if (!exactly(2)) return badCommand(line, "print " + std::string(w[1]));
      c.kind = what->second;
      return c;
    }
    if (w[1] == "global" || w[1] == "setting") {
      if (!exactly(3)) return badCommand(line, "print " + std::string(w[1]) + " NAME");
      c.kind = w[1] == "global" ? Command::Kind::PrintGlobal : Command::Kind::PrintSetting;
      c.text = std::string(w[2]);
      return c;
    }
    return ScriptError{"unknown command " + std::string(line)};
  }
  if (verb == "screenshot") {
    if (!exactly(2) || w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png") {
      return badCommand(line, "screenshot FILE.png");
    }
    c.kind = Command::Kind::Screenshot;
    c.text = std::string(w[1]);
    return c;
  }
  if (verb == "expect") {
    if (!exactly(3) || w[1] != "scene") return badCommand(line, "expect scene NAME");
    c.kind = Command::Kind::ExpectScene;
    c.text = std::string(w[2]);
    return c;
  }
  if (verb == "set") {
    if (w.size() >= 2 && w[1] == "global") {
      if (w.size() < 4) return badCommand(line, "set global NAME VALUE");
      c.kind = Command::Kind::SetGlobal;
      c.text = std::string(w[2]);
      c.value = std::string(restAfterWords(line, 3));
      return c;
    }
    if (w.size() >= 2 && w[1] == "setting") {
      if (!parseSetSettingCommand(line)) return badCommand(line, "set setting KEY bool|int|string VALUE");
      c.kind = Command::Kind::SetSetting;
      return c;
    }
    return ScriptError{"unknown command " + std::string(line)};
  }
  if (verb == "host") {
    if (w.size() < 2) return badCommand(line, "host ENTRYPOINT [ARGS]");
    c.kind = Command::Kind::Host;
    c.text = std::string(w[1]);
    for (std::size_t i = 2; i < w.size(); ++i) c.arguments.emplace_back(w[i]);
    return c;
  }
  if (verb == "clock") {
    if (exactly(3) && w[1] == "set") {
      if (!parseLocalTime(w[2])) return badCommand(line, "clock set YYYY-MM-DDTHH:MM:SS");
      c.kind = Command::Kind::ClockSet;
      c.text = std::string(w[2]);
      return c;
    }
    if (exactly(3) && w[1] == "advance") {
      auto s = parseNumber(w[2]);
      if (!s) return badCommand(line, "clock advance SECONDS");
      c.kind = Command::Kind::ClockAdvance;
      c.seconds = *s;
      return c;
    }
    return badCommand(line, "clock set YYYY-MM-DDTHH:MM:SS | clock advance SECONDS");
  }
  return ScriptError{"unknown command " + std::string(line)};
}

}  // namespace platform
