// The stage table's generator, run as the build runs it, on a copy of the stage file with one
// line broken: it must fail and name that line, and only that line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace {

using test_support::ProgramRun;
using test_support::runCommand;
using test_support::TempDirectory;

// Runs the generator as a separate program on a scratch copy of the stage file and judges it by
// exit code, output and the files it leaves. The file is read into lines, one line is changed in
// memory, and generate writes the result to a temporary directory, so the real file is only read.
// The untouched copy must compile silently; each broken one must end with code 1, a single report
// starting with path and line number, and no StageTable.cpp.
const char* const kStageFile = FC_SOURCE_DIR "/donut_shop/levels/stages.txt";

// getline drops the line ends and generate puts them back, so index i here is line i + 1 of the
// copy. A file that cannot be opened gives an empty list.
std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

ProgramRun generate(const TempDirectory& dir, const std::vector<std::string>& lines) {
  std::ofstream copy(dir.file("stages.txt"));
  for (const std::string& line : lines) copy << line << "\n";
  // Closed before the command runs; otherwise the end of the text could still sit in the stream's
  // buffer and the generator would read a shortened file.
  copy.close();
  // The quotes keep a path with spaces as one argument. 2>&1 joins the error stream to the output,
  // so reports are caught whichever stream they use.
  return runCommand("'" STAGE_TABLE_GENERATOR "' '" + dir.file("stages.txt") + "' '" + dir.file("StageTable.h") + "' '" +
                    dir.file("StageTable.cpp") + "' 2>&1");
}

// The index of the line that starts with the stage ("7-3") or band ("extras 1 to 10").
std::size_t lineOf(const std::vector<std::string>& lines, const std::string& start) {
  // rfind from position 0 matches only at the start of the line, so "1-1" does not find "11-1";
  // the added space stops it matching a longer number.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(start + " ", 0) == 0) return i;
  ADD_FAILURE() << "no line " << start;
  return 0;
}

// Column `column` of the line (0 for the stage, divided by '|') made `text`.
std::string withColumn(const std::string& line, int column, const std::string& text) {
  // Splits at '|', replaces one part and joins again: "a | b | c" with column 1 made "x" becomes
  // "a | x | c". at() throws when the line has too few columns.
  std::vector<std::string> columns;
  std::stringstream in(line);
  for (std::string part; std::getline(in, part, '|');) columns.push_back(part);
  columns.at(column) = " " + text + " ";
  std::string joined;
  for (std::size_t i = 0; i < columns.size(); ++i) joined += (i ? "|" : "") + columns[i];
  return joined;
}

TEST(StageTableGenerator, CompilesTheStageFileAsItStands) {
  TempDirectory dir;
  const ProgramRun run = generate(dir, linesOf(kStageFile));
  EXPECT_EQ(run.exitCode, 0);
  // Empty output also rules out warnings, because both streams are captured.
  EXPECT_EQ(run.output, "");
  EXPECT_TRUE(std::filesystem::exists(dir.file("StageTable.h")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("StageTable.cpp")));
}

TEST(StageTableGenerator, ALineBreakingARuleFailsNamingThatLine) {
  enum class Edit { Column, Delete, Repeat };
  struct Case {
    const char* what;
    const char* line;  // the stage or band it breaks
    Edit edit;
    int column;
    const char* text;
    const char* reason;  // what the report says
    const char* named = nullptr;  // the line it names when not the broken one: a stage's or band's
  };
  // Each edit breaks one rule and leaves the rest of the file alone. The second band list still
  // has 20 items, but its first two orders hold 1 and 2 instead of 2 and 1, so it passes only a
  // check of the total. A deleted line cannot be reported itself: the next stage or band is named,
  // or, after the last stage, the one before it.
  const Case cases[] = {
      {"unknown item code", "1-1", Edit::Column, 4, "D+J J J D+X J D", "unknown item code 'X'"},
      {"unknown condition", "6-2", Edit::Column, 1, "dishes 8, Grumpy", "unknown condition 'Grumpy'"},
      {"fewer regular orders than CC", "1-1", Edit::Column, 4, "D+J J J D+D J", "5 regular orders for CC 6"},
      {"more regular orders than CC", "2-2", Edit::Column, 2, "7", "6 regular orders for CC 7"},
      {"an order of no item", "1-1", Edit::Column, 4, "D+J J J D+D + D", "an order of no item"},
      {"an order of four items", "1-1", Edit::Column, 4, "D+J+J+D J J D+D J D", "more than three items"},
      {"an extra order of four items", "6-1", Edit::Column, 5, "C1+D J C1+C1+J+D", "more than three items"},
      {"a timed stage without a time limit", "7-3", Edit::Column, 3, "-", "needs a time limit"},
      {"Timer not first", "10-2", Edit::Column, 1, "coins 145, Burn, Timer", "'Timer' must be the first"},
      {"an untimed stage with a time limit", "7-2", Edit::Column, 3, "45", "has no time limit"},
      {"a band list of 19 items", "extras 1 to 10", Edit::Column, 1,
       "C1+J D C1+J D+D C1 J+J C1+J D C1+J D+D C1 J", "twelve orders of 2 1 2 2 1 2 2 1 2 2 1 2 items"},
      {"a band list of 20 items in other counts", "extras 11 to 20", Edit::Column, 1,
       "C1 J+D C2+J D+D C2 J+J C1+J D C2+J D+D C1 J+J", "twelve orders of 2 1 2 2 1 2 2 1 2 2 1 2 items"},
      {"a stage missing", "7-3", Edit::Delete, 0, nullptr, "stage 7-3 missing before 8-1", "8-1"},
      {"the last stage missing", "40-3", Edit::Delete, 0, nullptr, "stage 40-3 missing after 40-2", "40-2"},
      {"a stage given twice", "7-2", Edit::Repeat, 0, nullptr, "stage 7-2 given twice (first at line"},
      {"a band missing", "extras 11 to 20", Edit::Delete, 0, nullptr, "levels 11 to 20 have no band", "extras 21 to 30"},
  };
  const std::vector<std::string> original = linesOf(kStageFile);
  // Forty levels of three stages already make 120 lines, so a file that was not read, or only in
  // part, stops the test here.
  ASSERT_GT(original.size(), 120u);
  for (const Case& c : cases) {
    std::vector<std::string> lines = original;
    const std::size_t at = lineOf(lines, c.line);
    std::size_t broken = at;  // the line the report must name, from 0
    switch (c.edit) {
      case Edit::Column: lines[at] = withColumn(lines[at], c.column, c.text); break;
      case Edit::Delete: lines.erase(lines.begin() + at); break;
      case Edit::Repeat:
        lines.insert(lines.begin() + at + 1, lines[at]);
        // The copy goes in right after the original, and the report must name this second one; the
        // first appears only in the message text.
        broken = at + 1;
        break;
    }
    // Looked up after the edit, because a deletion moves the later lines up by one: with 7-3 gone,
    // 8-1 stands where 7-3 was.
    if (c.named) broken = lineOf(lines, c.named);
    // A new directory for each case, so a table written for an earlier one cannot be mistaken for
    // this one's.
    TempDirectory dir;
    const ProgramRun run = generate(dir, lines);
    EXPECT_EQ(run.exitCode, 1) << c.what;
    // The report counts lines from 1, the vector from 0.
    const std::string named = dir.file("stages.txt") + ":" + std::to_string(broken + 1) + ": ";
    EXPECT_EQ(run.output.rfind(named, 0), 0u) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.what << ": " << run.output;
    // The first line end must be the last character, so a second report caused by the same broken
    // line fails the case.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << c.what << ": one report only: " << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("StageTable.cpp"))) << c.what;
  }
}

}  // namespace
