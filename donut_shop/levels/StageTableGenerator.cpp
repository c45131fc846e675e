// Compiles the donut shop's stage file into a constant table, run by the build:
//
//   stage_table_generator STAGES.txt TABLE.h TABLE.cpp
//
// It checks every line against the file's rules (its header comment states them) and writes
// the two files only when all hold. Each broken rule is reported as "STAGES.txt:LINE: reason"
// on standard error, and the program then exits 1, which stops the build.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "donut_shop/levels/StageData.h"

using namespace donut_shop::levels;

namespace {

// The grid the file must fill: 40 levels of 3 stages, 120 rows. A stage's index in it is (level -
// 1) * 3 + stage - 1, so 7-3 has index 20 and 40-3 has 119.
constexpr int kLevels = 40;
constexpr int kStagesPerLevel = 3;
// These two limits equal the lengths of Stage::conditionSlots and Order::slots. The readers check
// against them before they store, so a limit raised without its array would let them write past
// its end.
constexpr std::size_t kMostConditions = 2;
constexpr std::size_t kMostItems = 3;
// The item counts of a level band's twelve extra orders.
constexpr int kExtraOrderSizes[] = {2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2};

// ---- text --------------------------------------------------------------------------------

std::string_view trim(std::string_view text) {
  // '\r' counts as blank, so a file with Windows line endings reads the same. Text of blanks alone
  // gives an empty view.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Empty parts are kept: "D++J" gives "D", "" and "J", and an empty text gives one empty part.
// Callers count on that when they take parts[0] or check the number of columns. The parts are
// views into the text, which has to outlive them.
std::vector<std::string_view> split(std::string_view text, char divider) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(divider, start);
    parts.push_back(trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Dropping the empty parts makes a run of spaces divide like a single one, so the file may align
// its columns freely.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  for (std::string_view part : split(text, ' '))
    if (!part.empty()) found.push_back(part);
  return found;
}

// A whole number above 0 written in digits.
std::optional<int> count(std::string_view text) {
  // At most six digits keeps the value at 999999 or less, so std::stoi cannot overflow. A sign is
  // refused with every other non-digit; leading zeros pass, so "007" is 7.
  if (text.empty() || text.size() > 6 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int value = std::stoi(std::string(text));
  if (value == 0) return std::nullopt;
  return value;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The position doubles as the enumerator's value, because both name tables stand in the order of
// their enums: "Burn" is at 3, and Condition(3) is Burn. A name added to a table must keep that
// order.
template <std::size_t N>
std::optional<std::size_t> indexOf(const std::string_view (&names)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return i;
  return std::nullopt;
}

std::string stageName(int level, int stage) { return std::to_string(level) + "-" + std::to_string(stage); }
// Turns an index back into a name: 20 / 3 + 1 is 7 and 20 % 3 + 1 is 3, so 20 is "7-3".
std::string stageName(int index) { return stageName(index / kStagesPerLevel + 1, index % kStagesPerLevel + 1); }

// ---- what the file says ------------------------------------------------------------------

// A reason a line breaks a rule; empty when it holds.
using Broken = std::string;

// A stage as parsed. The spans in row stay empty, since the orders wait in the two vectors until
// writeTable gives them a place in the shared array.
struct StageLine {
  int line = 0;
  Stage row{};
  std::vector<Order> regular, extra;
};

struct BandLine {
  int line = 0;
  int firstLevel = 0, lastLevel = 0;  // 0: and above
  std::vector<Order> orders;
};

// Reads one order such as "C1+J" into slots[0] and slots[1] with size 2. After a failure the order
// may be half filled, and readOrders drops it.
Broken readOrder(std::string_view text, Order& order) {
  const std::vector<std::string_view> codes = split(text, '+');
  // Tested before the single missing item below, so that a lone "+", which splits into two empty
  // parts, is reported as an order of no item.
  if (std::ranges::all_of(codes, [](std::string_view code) { return code.empty(); }))
    return "an order of no item: " + quoted(text);
  if (codes.size() > kMostItems) return "an order of more than three items: " + quoted(text);
  // The caller's Order comes uninitialized, and size is the write position in the loop below, so
  // it has to be zeroed first.
  order = Order{};
  for (std::string_view code : codes) {
    if (code.empty()) return "an order with an item missing: " + quoted(text);
    const auto known = std::ranges::find(kItemCodes, code, &ItemCode::code);
    if (known == std::end(kItemCodes)) return "unknown item code " + quoted(code) + " in " + quoted(text);
    order.slots[order.size++] = known->item;
  }
  return {};
}

// Orders are divided by spaces, so an order has none inside: "D + J" is read as three orders, and
// the "+" is refused. Empty text adds nothing and is no error here; the callers compare the number
// of orders.
Broken readOrders(std::string_view text, std::vector<Order>& orders) {
  for (std::string_view word : words(text)) {
    Order order;
    if (Broken broken = readOrder(word, order); !broken.empty()) return broken;
    orders.push_back(order);
  }
  return {};
}

// "coins 145, Timer, Burn"
Broken readTarget(std::string_view text, Stage& row) {
  const std::vector<std::string_view> parts = split(text, ',');
  const std::vector<std::string_view> target = words(parts[0]);
  if (target.size() != 2) return "a target is a kind and a count (" + quoted("coins 40") + "), not " + quoted(parts[0]);
  const auto kind = indexOf(kTargetKindNames, target[0]);
  if (!kind) return "unknown target kind " + quoted(target[0]) + " (coins, dishes or likes)";
  const auto number = count(target[1]);
  if (!number) return "the target count " + quoted(target[1]) + " is not a number above 0";
  row.kind = TargetKind(*kind);
  row.target = *number;
  // Must come before the loop, which stores into the two condition slots without a bounds check.
  // The subtraction cannot wrap, as split gives at least one part.
  if (parts.size() - 1 > kMostConditions) return "more than two conditions";
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const auto condition = indexOf(kConditionNames, parts[i]);
    if (!condition) return "unknown condition " + quoted(parts[i]) + " (Timer, Angry, Dustbin or Burn)";
    // conditions() spans only the ones stored so far, so each new condition is compared with those
    // before it. A slot left unused holds 0, which is Timer, so read the conditions through the
    // span and not from the slots.
    if (std::ranges::count(row.conditions(), Condition(*condition))) return "condition " + quoted(parts[i]) + " given twice";
    row.conditionSlots[row.conditionCount++] = Condition(*condition);
  }
  // Two places rely on Timer being first: readStageBody looks only at the first condition to tell
  // a timed stage, and stageRules in Stages.cpp drops the first one to get the rules.
  const auto timer = std::ranges::find(row.conditions(), Condition::Timer);
  if (timer != row.conditions().end() && timer != row.conditions().begin()) return "'Timer' must be the first condition";
  return {};
}

// Reads columns 1 to 5; readStage has read column 0, and readLine has made sure there are six. It
// stops at the first broken rule, so a stage body gives one report at most.
Broken readStageBody(const std::vector<std::string_view>& columns, StageLine& stage) {
  Stage& row = stage.row;
  if (Broken broken = readTarget(columns[1], row); !broken.empty()) return broken;
  const bool timed = !row.conditions().empty() && row.conditions()[0] == Condition::Timer;

  const auto customers = count(columns[2]);
  if (!customers) return "CC " + quoted(columns[2]) + " is not a number above 0";
  row.customers = *customers;

  // Timer and the time limit have to agree, because Stage::timed() looks at timeLimit alone. A '-'
  // leaves it at 0, which means untimed.
  if (columns[3] == "-") {
    if (timed) return "a timed stage (with 'Timer') needs a time limit, not '-'";
  } else {
    const auto seconds = count(columns[3]);
    if (!seconds) return "the time limit " + quoted(columns[3]) + " is neither seconds nor '-'";
    if (!timed) return "an untimed stage (without 'Timer') has no time limit: '-', not " + quoted(columns[3]);
    row.timeLimit = *seconds;
  }

  if (Broken broken = readOrders(columns[4], stage.regular); !broken.empty()) return broken;
  // CC is written beside the list as a cross-check: a CC of 5 with four orders is reported as "4
  // regular orders for CC 5".
  if (int(stage.regular.size()) != row.customers)
    return std::to_string(stage.regular.size()) + " regular orders for CC " + std::to_string(row.customers);

  // 'twelve' is only a marker. The orders themselves come from the level's band, so stage.extra
  // stays empty for a timed stage, as it does for an untimed one with '-'.
  if (timed) {
    if (columns[5] != "twelve") return "a timed stage's extra customers are 'twelve', not " + quoted(columns[5]);
  } else if (columns[5] == "twelve") {
    return "'twelve' extra customers come only in a timed stage";
  } else if (columns[5] != "-") {
    if (Broken broken = readOrders(columns[5], stage.extra); !broken.empty()) return broken;
  }
  return {};
}

// "1 to 10" or "31 and above"
Broken readBandLevels(std::string_view text, BandLine& band) {
  const Broken unreadable = "a band is 'extras FIRST to LAST' or 'extras FIRST and above', not " + quoted(text);
  const std::vector<std::string_view> parts = words(text);
  if (parts.size() != 3) return unreadable;
  const std::optional<int> first = count(parts[0]);
  if (!first) return unreadable;
  band.firstLevel = *first;
  if (parts[1] == "and" && parts[2] == "above") {
    // 0 can stand for an open end because count() refuses 0, so no written last level is mistaken
    // for it.
    band.lastLevel = 0;
    return {};
  }
  const std::optional<int> last = parts[1] == "to" ? count(parts[2]) : std::nullopt;
  if (!last) return unreadable;
  // Equal ends are allowed: "10 to 10" is a band of one level.
  if (*last < *first) return "the band " + quoted(text) + " ends before it starts";
  band.lastLevel = *last;
  return {};
}

Broken readBandOrders(std::string_view text, BandLine& band) {
  if (Broken broken = readOrders(text, band.orders); !broken.empty()) return broken;
  std::vector<int> sizes;
  for (const Order& order : band.orders) sizes.push_back(order.size);
  // Compares length and order as well as the values, so eleven orders fail, and so does a band
  // that starts 1 2 instead of 2 1.
  if (!std::ranges::equal(sizes, kExtraOrderSizes)) {
    std::string got;
    for (int size : sizes) got += (got.empty() ? "" : " ") + std::to_string(size);
    return "a band lists twelve orders of 2 1 2 2 1 2 2 1 2 2 1 2 items (twenty), not " + std::to_string(sizes.size()) +
           " orders of " + (got.empty() ? "none" : got);
  }
  return {};
}

// Reads the stage file line by line and keeps what it parsed. A broken rule is reported and
// reading goes on, so one run can list the faults of many lines. stages() and bands() are complete
// only after read() has returned true.
class StageFile {
 public:
  explicit StageFile(std::string path) : path_(std::move(path)) {}

  // Reads and checks the whole file; false when it cannot be read or a rule is broken.
  bool read() {
    std::ifstream in(path_);
    if (!in) {
      std::cerr << path_ << ": cannot be read\n";
      return false;
    }
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      // Everything from '#' on is a comment; without one, find gives npos and substr takes the
      // whole line. The view points into text, which the next getline overwrites, so the parsers
      // keep numbers and items and no views.
      const std::string_view content = trim(std::string_view(text).substr(0, text.find('#')));
      if (!content.empty()) readLine(line, content);
      lastLine_ = line;
    }
    // Stages missing at the end, or a last band that is not open, show only once the whole file
    // has been read.
    checkEnd();
    return !broken_;
  }

  const std::vector<StageLine>& stages() const { return stages_; }
  const std::vector<BandLine>& bands() const { return bands_; }

 private:
  void report(int line, const std::string& reason) {
    std::cerr << path_ << ":" << line << ": " << reason << "\n";
    broken_ = true;
  }

  void readLine(int line, std::string_view content) {
    const std::vector<std::string_view> columns = split(content, '|');
    // Checked before the column count, since a band line has two columns and a stage line six.
    if (content.starts_with("extras")) return readBand(line, columns);
    if (columns.size() != 6)
      return report(line, "a stage line has six columns divided by '|' (stage, target, CC, time, orders, extras), not " +
                              std::to_string(columns.size()));
    readStage(line, columns);
  }

  void readStage(int line, const std::vector<std::string_view>& columns) {
    const std::vector<std::string_view> key = split(columns[0], '-');
    const auto level = key.size() == 2 ? count(key[0]) : std::nullopt;
    const auto stage = key.size() == 2 ? count(key[1]) : std::nullopt;
    if (!level || !stage) return report(line, "not a stage: " + quoted(columns[0]) + " (L-S, as in 7-3)");
    // count() lets larger numbers through, and they would land on wrong indexes: 1-4 would get
    // index 3, which belongs to 2-1.
    if (*level > kLevels || *stage > kStagesPerLevel)
      return report(line, "no stage " + stageName(*level, *stage) + ": levels run from 1 to 40, stages from 1 to 3");
    // The stage is marked as given before its body is read. A fault in the body therefore does not
    // also make the next line report this stage as missing.
    if (!takeInOrder(line, (*level - 1) * kStagesPerLevel + *stage - 1)) return;

    StageLine parsed;
    parsed.line = line;
    parsed.row.level = *level;
    parsed.row.stage = *stage;
    if (Broken broken = readStageBody(columns, parsed); !broken.empty()) return report(line, broken);
    stages_.push_back(std::move(parsed));
  }

  // Stage `index` (0 for 1-1) comes next: false when it was given before or comes too early.
  bool takeInOrder(int line, int index) {
    const std::string name = stageName(index);
    // Has to come before the order check: a repeated stage also lies below nextStage_ and would be
    // reported as out of order.
    if (const auto seen = seenAt_.find(index); seen != seenAt_.end()) {
      report(line, "stage " + name + " given twice (first at line " + std::to_string(seen->second) + ")");
      return false;
    }
    if (index < nextStage_) {
      report(line, "stage " + name + " out of order, after " + stageName(nextStage_ - 1));
      return false;
    }
    // A gap is reported but the stage is accepted, and counting goes on from it, so one gap gives
    // one report. With 1-3 read last, nextStage_ is 3; 2-2 has index 4, which reports "stage 2-1
    // missing before 2-2" and moves nextStage_ to 5.
    if (index > nextStage_) report(line, missing(nextStage_, index) + " before " + name);
    seenAt_[index] = line;
    nextStage_ = index + 1;
    lastStageLine_ = line;
    return true;
  }

  // Names the stages from `from` up to but not including `to`: (3, 6) gives "stages 2-1 to 2-3
  // missing".
  static std::string missing(int from, int to) {
    return to - from == 1 ? "stage " + stageName(from) + " missing"
                          : "stages " + stageName(from) + " to " + stageName(to - 1) + " missing";
  }

  void readBand(int line, const std::vector<std::string_view>& columns) {
    if (columns.size() != 2) return report(line, "an extras line has two columns divided by '|' (band, orders)");
    BandLine band;
    band.line = line;
    const std::string_view levels = trim(columns[0].substr(std::string_view("extras").size()));
    if (Broken broken = readBandLevels(levels, band); !broken.empty()) return report(line, broken);
    // An open band has lastLevel 0, so it must be caught here; the sum below would otherwise
    // expect the next band at level 1.
    if (!bands_.empty() && bands_.back().lastLevel == 0)
      return report(line, "a band after the band of " + std::to_string(bands_.back().firstLevel) + " and above");
    // After a band 1 to 10 the next must start at 11; one that starts at 13 is reported as "levels
    // 11 to 12 have no band". The lookup in Stages.cpp tests only a band's last level, so it needs
    // bands without gaps or overlaps.
    const int expected = bands_.empty() ? 1 : bands_.back().lastLevel + 1;
    if (band.firstLevel > expected)
      report(line, "levels " + std::to_string(expected) + " to " + std::to_string(band.firstLevel - 1) +
                       " have no band (the bands follow each other from level 1)");
    else if (band.firstLevel < expected)
      report(line, "the band starts at level " + std::to_string(band.firstLevel) + ", inside the band before it");
    if (Broken broken = readBandOrders(columns[1], band); !broken.empty()) report(line, broken);
    bands_.push_back(std::move(band));  // the next band follows this one, broken or not
  }

  void checkEnd() {
    const int all = kLevels * kStagesPerLevel;
    if (nextStage_ < all)
      report(std::max(lastStageLine_, 1), missing(nextStage_, all) + (nextStage_ > 0 ? " after " + stageName(nextStage_ - 1) : ""));
    if (bands_.empty())
      report(lastLine_, "no extras lines: the timed stages' extra orders are missing");
    else if (bands_.back().lastLevel != 0)
      report(bands_.back().line, "the last band runs on: 'extras " + std::to_string(bands_.back().firstLevel) + " and above'");
  }

  std::string path_;
  bool broken_ = false;
  int lastLine_ = 0;
  int lastStageLine_ = 0;
  int nextStage_ = 0;          // index of the stage that comes next (0 for 1-1)
  std::map<int, int> seenAt_;  // stage index -> its line
  std::vector<StageLine> stages_;
  std::vector<BandLine> bands_;
};

// ---- the table ---------------------------------------------------------------------------

const char* enumerator(TargetKind kind) {
  // The names are pasted into the generated code, so each must be spelled as in C++. A new kind
  // needs a case here, or the table gets an empty field.
  switch (kind) {
    case TargetKind::Coins: return "TargetKind::Coins";
    case TargetKind::Dishes: return "TargetKind::Dishes";
    case TargetKind::Likes: return "TargetKind::Likes";
  }
  return "";
}

// The orders of every stage and band, one array; each row's spans point into it.
class OrderArray {
 public:
  // "{kOrders + first, count}" for the orders, appended under the comment.
  std::string add(const std::vector<Order>& orders, const std::string& comment) {
    // The position is taken before size_ grows. With 12 orders in the array, adding five returns
    // "{kOrders + 12, 5}" and the next call starts at 17.
    const std::size_t first = size_;
    if (!orders.empty()) {
      body_ << "    // " << comment << "\n   ";
      for (const Order& order : orders) {
        body_ << " {{";
        // The file's item codes are also the enumerator names, so they can be printed after
        // "Item::". An order of C1 and J becomes "{{Item::C1, Item::J}, 2},".
        for (std::size_t i = 0; i < order.size; ++i) body_ << (i ? ", " : "") << "Item::" << itemCode(order.slots[i]).code;
        // size is a std::uint8_t, which a stream would print as a character; the cast makes it a
        // number.
        body_ << "}, " << int(order.size) << "},";
      }
      body_ << "\n";
    }
    size_ += orders.size();
    return orders.empty() ? "{}" : "{kOrders + " + std::to_string(first) + ", " + std::to_string(orders.size()) + "}";
  }
  std::string text() const { return body_.str(); }

 private:
  std::ostringstream body_;
  std::size_t size_ = 0;
};

bool writeFile(const std::string& path, const std::string& text) {
  std::filesystem::path file(path);
  // A bare file name has no parent path, and then there is no directory to create.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(path);
  out << text;
  return bool(out);
}

// Call it only after read() has returned true, as it checks nothing itself. Both texts are built
// in memory first, and the files are opened only at the end.
bool writeTable(const StageFile& file, const std::string& source, const std::string& headerPath, const std::string& codePath) {
  // Only the file name goes into the output, so the generated text does not depend on the
  // directory the build runs in.
  const std::string from = std::filesystem::path(source).filename().string();
  const std::string banner = "// Generated from " + from + " by stage_table_generator: edit " + from + ", not this file.\n";

  std::ostringstream header;
  header << "#pragma once\n" << banner
         << "\n#include \"donut_shop/levels/StageData.h\"\n\nnamespace donut_shop::levels {\n\n"
         << "inline constexpr int kLevelCount = " << kLevels << ";\n"
         << "inline constexpr int kStagesPerLevel = " << kStagesPerLevel << ";\n"
         << "inline constexpr int kStageCount = " << file.stages().size() << ";\n"
         << "inline constexpr int kExtraOrderBandCount = " << file.bands().size() << ";\n\n"
         << "// Every stage in order, 1-1 to " << kLevels << "-" << kStagesPerLevel << ".\n"
         << "extern const Stage kStages[kStageCount];\n"
         << "// The level bands in order from level 1.\n"
         << "extern const ExtraOrderBand kExtraOrderBands[kExtraOrderBandCount];\n\n"
         << "}  // namespace donut_shop::levels\n";

  // Stages and bands share this one array. Its text is taken only after both loops, when each
  // add() has put its orders in.
  OrderArray orders;
  std::ostringstream stages, bands;
  for (const StageLine& s : file.stages()) {
    const Stage& row = s.row;
    const std::string name = stageName(row.level, row.stage) + " (" + from + ":" + std::to_string(s.line) + ")";
    const std::string regular = orders.add(s.regular, name);
    const std::string extra = orders.add(s.extra, name + ", extra customers");
    // The values are written without field names, so they must follow the declaration order of
    // Stage; a field added there needs its value at the same place here. The bands below follow
    // ExtraOrderBand in the same way.
    stages << "    {" << row.level << ", " << row.stage << ", " << enumerator(row.kind) << ", " << row.target << ", {";
    for (std::size_t i = 0; i < row.conditionCount; ++i)
      stages << (i ? ", " : "") << "Condition::" << kConditionNames[std::size_t(row.conditionSlots[i])];
    stages << "}, " << int(row.conditionCount) << ", " << row.customers << ", " << row.timeLimit << ", " << regular << ", "
           << extra << "},\n";
  }
  for (const BandLine& b : file.bands()) {
    const std::string levels = std::to_string(b.firstLevel) + (b.lastLevel ? " to " + std::to_string(b.lastLevel) : " and above");
    bands << "    {" << b.firstLevel << ", " << b.lastLevel << ", "
          << orders.add(b.orders, "extras " + levels + " (" + from + ":" + std::to_string(b.line) + ")") << "},\n";
  }

  // kOrders stands before the tables that point into it. The include matters too: the header's
  // extern declarations give the constexpr tables external linkage, without which Stages.cpp could
  // not link to them.
  std::ostringstream code;
  code << banner << "\n#include \"donut_shop/levels/StageTable.h\"\n\nnamespace donut_shop::levels {\n\nnamespace {\n\n"
       << "constexpr Order kOrders[] = {\n" << orders.text() << "};\n\n}  // namespace\n\n"
       << "constexpr Stage kStages[kStageCount] = {\n"
       << "    // level, stage, target kind and count, conditions, CC, time limit, regular and extra orders\n"
       << stages.str() << "};\n\n"
       << "constexpr ExtraOrderBand kExtraOrderBands[kExtraOrderBandCount] = {\n"
       << "    // first and last level (0: and above), orders\n"
       << bands.str() << "};\n\n}  // namespace donut_shop::levels\n";

  return writeFile(headerPath, header.str()) && writeFile(codePath, code.str());
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means a wrong call; 1 means a broken stage file or a failed write.
  if (argc != 4) {
    std::cerr << "usage: stage_table_generator STAGES.txt TABLE.h TABLE.cpp\n";
    return 2;
  }
  StageFile file(argv[1]);
  // Returning here leaves the files of an earlier run untouched.
  if (!file.read()) return 1;
  if (!writeTable(file, argv[1], argv[2], argv[3])) {
    std::cerr << argv[2] << ", " << argv[3] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
