// The driver's script lines: what each line becomes, and which lines are refused.

#include <gtest/gtest.h>

#include "platform/driver/Script.h"

namespace platform {
namespace {

using K = Command::Kind;

struct Accepted {
  const char* line;
  K kind;
  int frames;
  std::vector<Vec2> points;
  std::string text;
};

class AcceptedLine : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLine, BecomesItsCommand) {
  const Accepted& c = GetParam();
  ParsedLine parsed = parseScriptLine(c.line);
  ASSERT_TRUE(std::holds_alternative<Command>(parsed))
      << c.line << " -> " << (std::holds_alternative<ScriptError>(parsed) ? std::get<ScriptError>(parsed).message : "nothing");
  const Command& command = std::get<Command>(parsed);
  EXPECT_EQ(command.kind, c.kind);
  EXPECT_EQ(command.frames, c.frames);
  EXPECT_EQ(command.points, c.points);
  EXPECT_EQ(command.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AcceptedLine,
    ::testing::Values(
        Accepted{"wait 1", K::Wait, 60, {}, ""},
        Accepted{"wait 0.25", K::Wait, 15, {}, ""},
        Accepted{"wait 0.0083", K::Wait, 0, {}, ""},        // rounds down below half a frame
        Accepted{"wait 0.0084", K::Wait, 1, {}, ""},        // rounds up above half a frame
        Accepted{"wait 13.5 # the intro", K::Wait, 810, {}, ""},
        Accepted{"frames 7", K::Frames, 7, {}, ""},
        Accepted{"  tap 512 384  ", K::Tap, 0, {Vec2(512, 384)}, ""},
        Accepted{"down 1.5 -2", K::Down, 0, {Vec2(1.5f, -2)}, ""},
        Accepted{"move 10 20", K::Move, 0, {Vec2(10, 20)}, ""},
        Accepted{"up 10 20", K::Up, 0, {Vec2(10, 20)}, ""},
        Accepted{"drag 100 200 300 400 0.5", K::Drag, 30, {Vec2(100, 200), Vec2(300, 400)}, ""},
        Accepted{"key back", K::KeyBack, 0, {}, ""},
        Accepted{"background", K::Background, 0, {}, ""},
        Accepted{"foreground", K::Foreground, 0, {}, ""},
        Accepted{"print scene", K::PrintScene, 0, {}, ""},
        Accepted{"print tree", K::PrintTree, 0, {}, ""},
        Accepted{"screenshot out/home.png", K::Screenshot, 0, {}, "out/home.png"},
        Accepted{"expect scene Splash", K::ExpectScene, 0, {}, "Splash"},
        Accepted{"print global LevelTarget[3][2]", K::PrintGlobal, 0, {}, "LevelTarget[3][2]"},
        Accepted{"set global isDebug true", K::SetGlobal, 0, {}, "isDebug"},
        Accepted{"print setting isSound", K::PrintSetting, 0, {}, "isSound"},
        Accepted{"print settings", K::PrintSettings, 0, {}, ""},
        Accepted{"set setting isSound bool true", K::SetSetting, 0, {}, ""},
        Accepted{"print host-calls", K::PrintHostCalls, 0, {}, ""},
        Accepted{"host video-finished", K::Host, 0, {}, "video-finished"},
        Accepted{"print sounds", K::PrintSounds, 0, {}, ""},
        Accepted{"print http", K::PrintHttp, 0, {}, ""},
        Accepted{"print messages", K::PrintMessages, 0, {}, ""},
        Accepted{"print urls", K::PrintUrls, 0, {}, ""},
        Accepted{"clock set 2024-03-01T08:30:00", K::ClockSet, 0, {}, "2024-03-01T08:30:00"}));

TEST(ScriptParser, DragStepsDefaultToTenAndCanBeGiven) {
  auto plain = std::get<Command>(parseScriptLine("drag 0 0 10 10 1"));
  auto given = std::get<Command>(parseScriptLine("drag 0 0 10 10 1 4"));
  EXPECT_EQ(plain.steps, 10);
  EXPECT_EQ(given.steps, 4);
}

TEST(ScriptParser, SetGlobalKeepsTheRestOfTheLineAsValue) {
  auto c = std::get<Command>(parseScriptLine("set global AppName \"Food # Carts\"  # comment"));
  EXPECT_EQ(c.text, "AppName");
  EXPECT_EQ(c.value, "\"Food # Carts\"");
}

TEST(ScriptParser, HostPassesItsArguments) {
  auto c = std::get<Command>(parseScriptLine("host ad-config a b"));
  EXPECT_EQ(c.arguments, (std::vector<std::string>{"a", "b"}));
}

TEST(ScriptParser, ClockAdvanceTakesSignedSeconds) {
  EXPECT_DOUBLE_EQ(std::get<Command>(parseScriptLine("clock advance -90.5")).seconds, -90.5);
}

TEST(ScriptParser, BlankAndCommentLinesAreNothing) {
  for (const char* line : {"", "   ", "# a comment", "\t# indented comment"}) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(parseScriptLine(line))) << line;
  }
}

struct Refused {
  const char* line;
  const char* messageStart;
};

class RefusedLine : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLine, GivesItsError) {
  ParsedLine parsed = parseScriptLine(GetParam().line);
  ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << GetParam().line;
  EXPECT_EQ(std::get<ScriptError>(parsed).message.rfind(GetParam().messageStart, 0), 0u)
      << std::get<ScriptError>(parsed).message;
}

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
        Refused{"tap 10", "bad command"},
        Refused{"tap 10 20 30", "bad command"},
        Refused{"tap x 20", "bad command"},
        Refused{"drag 0 0 10 10", "bad command"},
        Refused{"drag 0 0 10 10 1 0", "bad command"},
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
        Refused{"clock advance", "bad command"}));

}  // namespace
}  // namespace platform
