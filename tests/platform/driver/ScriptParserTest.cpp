// The driver's script lines: what each line becomes, and which lines are refused.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/driver/Script.h"

namespace platform {
namespace {

// One script line with the parts of the Command it should become. AcceptedLine parses the line and
// compares these four parts; steps, value, arguments and seconds have tests of their own further
// down. A line that carries no time expects 0 frames, and one without coordinates an empty point
// list.
struct Accepted {
  const char* line;
  const char* word;  // the phrase of the word it is
  int frames;
  std::vector<Vec2> points;
  std::string text;
};

// Lets googletest print a case as its quoted line in failure messages. It has to stay in the
// namespace of Accepted to be found there.
std::ostream& operator<<(std::ostream& out, const Accepted& c) { return out << '"' << c.line << '"'; }

// "drag 100 200 300 400 0.5" -> "drag_100_200_300_400_0_5": a case's name from its line.
std::string caseName(std::string_view line) {
  // Letters and digits are copied and a run of other characters becomes a single underscore, with
  // none at either end. Signs are lost on the way: "wait 1" and "wait -1" both give "wait_1".
  // Googletest needs unique names within a suite, so two such lines cannot share one table.
  std::string name;
  for (char c : line) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

class AcceptedLine : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLine, BecomesItsCommand) {
  const Accepted& c = GetParam();
  ParsedLine parsed = parseScriptLine(c.line);
  // Stops here if the line was not accepted, since the std::get below would throw. The message
  // shows the parser's error, or "nothing" for a line taken as blank.
  ASSERT_TRUE(std::holds_alternative<Command>(parsed))
      << c.line << " -> " << (std::holds_alternative<ScriptError>(parsed) ? std::get<ScriptError>(parsed).message : "nothing");
  const Command& command = std::get<Command>(parsed);
  // The word is a pointer, so it is checked before its phrase is read.
  ASSERT_NE(command.word, nullptr);
  EXPECT_EQ(command.word->phrase, c.word);
  EXPECT_EQ(command.frames, c.frames);
  EXPECT_EQ(command.points, c.points);
  EXPECT_EQ(command.text, c.text);
}

// Seconds become frames at 60 a second, rounded to the nearest: 0.25 gives 15 and 13.5 gives 810,
// while 0.0083 is 0.498 frames and gives 0, and 0.0084 is 0.504 and gives 1. The rows also cover
// spaces around a line, a trailing comment and negative coordinates. Lines must stay distinct
// after caseName, which names the tests.
INSTANTIATE_TEST_SUITE_P(
    Lines, AcceptedLine,
    ::testing::Values(
        Accepted{"wait 1", "wait", 60, {}, ""},
        Accepted{"wait 0.25", "wait", 15, {}, ""},
        Accepted{"wait 0.0083", "wait", 0, {}, ""},        // rounds down below half a frame
        Accepted{"wait 0.0084", "wait", 1, {}, ""},        // rounds up above half a frame
        Accepted{"wait 13.5 # the intro", "wait", 810, {}, ""},
        Accepted{"frames 7", "frames", 7, {}, ""},
        Accepted{"frames 600000000", "frames", 600000000, {}, ""},  // the longest wait's frames
        Accepted{"  tap 512 384  ", "tap", 0, {Vec2(512, 384)}, ""},
        Accepted{"down 1.5 -2", "down", 0, {Vec2(1.5f, -2)}, ""},
        Accepted{"move 10 20", "move", 0, {Vec2(10, 20)}, ""},
        Accepted{"up 10 20", "up", 0, {Vec2(10, 20)}, ""},
        Accepted{"drag 100 200 300 400 0.5", "drag", 30, {Vec2(100, 200), Vec2(300, 400)}, ""},
        Accepted{"key back", "key back", 0, {}, ""},
        Accepted{"background", "background", 0, {}, ""},
        Accepted{"foreground", "foreground", 0, {}, ""},
        Accepted{"print scene", "print scene", 0, {}, ""},
        Accepted{"print tree", "print tree", 0, {}, ""},
        Accepted{"screenshot out/home.png", "screenshot", 0, {}, "out/home.png"},
        Accepted{"expect scene Splash", "expect scene", 0, {}, "Splash"},
        Accepted{"print global LevelTarget[3][2]", "print global", 0, {}, "LevelTarget[3][2]"},
        Accepted{"set global isDebug true", "set global", 0, {}, "isDebug"},
        Accepted{"print setting isSound", "print setting", 0, {}, "isSound"},
        Accepted{"print settings", "print settings", 0, {}, ""},
        Accepted{"set setting isSound bool true", "set setting", 0, {}, ""},
        Accepted{"print host-calls", "print host-calls", 0, {}, ""},
        Accepted{"host video-finished", "host", 0, {}, "video-finished"},
        Accepted{"print sounds", "print sounds", 0, {}, ""},
        Accepted{"print http", "print http", 0, {}, ""},
        Accepted{"print messages", "print messages", 0, {}, ""},
        Accepted{"print urls", "print urls", 0, {}, ""},
        Accepted{"clock set 2024-03-01T08:30:00", "clock set", 0, {}, "2024-03-01T08:30:00"}),
    [](const ::testing::TestParamInfo<Accepted>& info) { return caseName(info.param.line); });

TEST(ScriptParser, DragStepsDefaultToTenAndCanBeGiven) {
  // std::get throws if the line is refused, which fails the test, so no separate check of the
  // variant is needed.
  auto plain = std::get<Command>(parseScriptLine("drag 0 0 10 10 1"));
  auto given = std::get<Command>(parseScriptLine("drag 0 0 10 10 1 4"));
  EXPECT_EQ(plain.steps, 10);
  EXPECT_EQ(given.steps, 4);
}

TEST(ScriptParser, SetGlobalKeepsTheRestOfTheLineAsValue) {
  // The # inside the quotes belongs to the value, while the one after the closing quote starts a
  // comment. The value keeps its quotes and loses the spaces before the comment.
  auto c = std::get<Command>(parseScriptLine("set global AppName \"Food # Carts\"  # comment"));
  EXPECT_EQ(c.text, "AppName");
  EXPECT_EQ(c.value, "\"Food # Carts\"");
}

TEST(ScriptParser, HostPassesItsArguments) {
  // The arguments start after the name of the call; that name goes into text, as the "host
  // video-finished" row above shows.
  auto c = std::get<Command>(parseScriptLine("host ad-config a b"));
  EXPECT_EQ(c.arguments, (std::vector<std::string>{"a", "b"}));
}

TEST(ScriptParser, ClockAdvanceTakesSignedSeconds) {
  EXPECT_DOUBLE_EQ(std::get<Command>(parseScriptLine("clock advance -90.5")).seconds, -90.5);
}

TEST(ScriptParser, BlankAndCommentLinesAreNothing) {
  // A line with nothing to do is a third outcome, std::monostate, so a caller can tell it from
  // both a command and an error.
  for (const char* line : {"", "   ", "# a comment", "\t# indented comment"}) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(parseScriptLine(line))) << line;
  }
}

// A line that must be refused and how its message has to begin. The rest of the message is left
// open here; the ScriptWords tests below compare whole messages.
struct Refused {
  const char* line;
  const char* messageStart;
};

std::ostream& operator<<(std::ostream& out, const Refused& c) { return out << '"' << c.line << '"'; }

class RefusedLine : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLine, GivesItsError) {
  ParsedLine parsed = parseScriptLine(GetParam().line);
  ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << GetParam().line;
  // rfind with position 0 can match only at the very start, so a result of 0 means that the
  // message begins with the expected text.
  EXPECT_EQ(std::get<ScriptError>(parsed).message.rfind(GetParam().messageStart, 0), 0u)
      << std::get<ScriptError>(parsed).message;
}

// The first three rows match no known phrase and give "unknown command". The others start with a
// known word but carry wrong parts: too few or too many, not a number, or out of range. The limits
// mirror the accepted table: 600000000 frames pass there and 600000001 fail here, and a drag needs
// at least one step. "wait inf" and "wait 1e12" must fail instead of overflowing the frame count,
// and a date must exist, so month 13 is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedLine,
    ::testing::Values(
        Refused{"jump 1 2", "unknown command jump 1 2"},
        Refused{"print everything", "unknown command print everything"},
        Refused{"set color red", "unknown command set color red"},
        Refused{"wait", "bad command"},
        Refused{"wait -1", "bad command"},
        Refused{"wait soon", "bad command"},
        Refused{"wait inf", "bad command"},
        Refused{"wait 1e12", "bad command"},
        Refused{"frames 1.5", "bad command"},
        Refused{"frames -3", "bad command"},
        Refused{"frames 600000001", "bad command"},
        Refused{"tap 10", "bad command"},
        Refused{"tap 10 20 30", "bad command"},
        Refused{"tap x 20", "bad command"},
        Refused{"drag 0 0 10 10", "bad command"},
        Refused{"drag 0 0 10 10 1 0", "bad command"},
        Refused{"drag 0 0 10 10 1 600000001", "bad command"},
        Refused{"drag 0 0 10 10 1e12", "bad command"},
        Refused{"key enter", "bad command"},
        Refused{"background now", "bad command"},
        Refused{"screenshot shot.jpg", "bad command"},
        Refused{"expect tree Node", "bad command"},
        Refused{"print global", "bad command"},
        Refused{"set global isDebug", "bad command"},
        Refused{"set setting isSound colour blue", "bad command"},
        Refused{"set setting TotalCoin int many", "bad command"},
        Refused{"host", "bad command"},
        Refused{"clock set yesterday", "bad command"},
        Refused{"clock set 2024-13-01T08:30:00", "bad command"},
        Refused{"clock advance", "bad command"}),
    [](const ::testing::TestParamInfo<Refused>& info) { return caseName(info.param.line); });

// Every word refuses a line that is not what it takes with its own usage line: its phrase
// alone when it takes something, else its phrase with a word too many.
TEST(ScriptWords, RefuseAWrongLineWithTheirUsage) {
  // The loop runs over the parser's own word list, so a new word is tested without a change here.
  for (const ScriptWord& word : scriptWords()) {
    // A usage equal to the phrase means that the word takes nothing, so one word too many makes
    // the line wrong. Otherwise the bare phrase is already wrong because its parts are absent.
    const std::string line = std::string(word.phrase) + (word.usage == word.phrase ? " extra" : "");
    const ParsedLine parsed = parseScriptLine(line);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << line;
    // The whole message is compared, so it must quote the line as written and then show the usage
    // of this very word.
    EXPECT_EQ(std::get<ScriptError>(parsed).message,
              "bad command \"" + line + "\" (usage: " + std::string(word.usage) + ")");
  }
}

TEST(ScriptWords, AFirstWordOfSeveralPhrasesAloneListsTheirUsages) {
  // "clock" is no complete phrase, only the start of "clock set" and "clock advance", so the error
  // lists both usages, joined by a bar.
  const ParsedLine parsed = parseScriptLine("clock");
  ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
  EXPECT_EQ(std::get<ScriptError>(parsed).message,
            "bad command \"clock\" (usage: clock set YYYY-MM-DDTHH:MM:SS | clock advance SECONDS)");
}

// The README's tables of script commands are the words' own rows.
TEST(ScriptWords, TheReadmeShowsEveryWordsRow) {
  // FC_SOURCE_DIR has to be defined by the build as a string literal; it leads to the README in
  // the source tree, wherever the test is run from.
  std::ifstream file(std::string(FC_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(file) << "README.md";
  std::stringstream readme;
  readme << file.rdbuf();
  // The sections are listed by hand, so a new ScriptSection is compared with the README only after
  // it is added here.
  for (ScriptSection section : {ScriptSection::TimeAndInput, ScriptSection::Reading, ScriptSection::Globals,
                                ScriptSection::Settings, ScriptSection::HostAndRecords}) {
    const std::string table = scriptWordTable(section);
    // The table must occur in the README character for character, line breaks included. A change
    // to a word's row therefore needs the same change there, and the failure message prints the
    // text to paste.
    EXPECT_NE(readme.str().find(table), std::string::npos) << "README.md lacks this table:\n" << table;
  }
}

}  // namespace
}  // namespace platform
