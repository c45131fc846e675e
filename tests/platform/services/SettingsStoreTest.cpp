/*
 * Checks the settings store on real files in temporary folders: type conversions, batches, the
 * write log, recovery from damaged files and the text lines that show or set a value. The tests
 * follow a common path: write, destroy the store, open the same path again and compare, because
 * only a reopened store proves what reached the file. The open outcome tells whether the store was
 * created, opened, recovered empty, opened read-only or kept in memory. An open store holds a lock
 * on its file, so a test has to let go of one before it reopens the path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/KilledStore.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

using platform::SettingsStore;
using platform::SettingType;
using platform::SettingValue;
using platform::SettingWrite;
using services_test::TempDirectory;

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The path is the same at each call, so a second call within a test reopens the file that the
  // first one made.
  std::unique_ptr<SettingsStore> open() { return SettingsStore::open(dir.file("settings.sqlite")); }
  TempDirectory dir;
};

struct ConversionCase {
  const char* name;
  std::optional<SettingValue> written;  // empty: never written
  bool asBool;
  int asInt;
  const char* asString;
};

// Booleans and integers convert into each other, with any nonzero integer reading as true. Strings
// do not convert in either direction: "12" reads as 0 and false, and a number reads as an empty
// string. A missing key reads as false, 0 and an empty string.
const ConversionCase kConversions[] = {
    {"missing", std::nullopt, false, 0, ""},
    {"bool true", SettingValue::boolean(true), true, 1, ""},
    {"bool false", SettingValue::boolean(false), false, 0, ""},
    {"int 1", SettingValue::integer(1), true, 1, ""},
    {"int 0", SettingValue::integer(0), false, 0, ""},
    {"int negative", SettingValue::integer(-7), true, -7, ""},
    {"int largest", SettingValue::integer(2147483647), true, 2147483647, ""},
    {"int smallest", SettingValue::integer(-2147483647 - 1), true, -2147483647 - 1, ""},
    {"string", SettingValue::string("hello \"world\""), false, 0, "hello \"world\""},
    {"string that looks like a number", SettingValue::string("12"), false, 0, "12"},
    {"empty string", SettingValue::string(""), false, 0, ""},
};

TEST_F(SettingsStoreTest, ReadsFollowTheConversionRulesBeforeAndAfterReopening) {
  {
    auto store = open();
    for (const ConversionCase& c : kConversions) {
      if (c.written) {
        ASSERT_TRUE(store->write({c.name, *c.written})) << c.name;
      }
    }
    for (const ConversionCase& c : kConversions) {
      EXPECT_EQ(store->getBool(c.name), c.asBool) << c.name;
      EXPECT_EQ(store->getInt(c.name), c.asInt) << c.name;
      EXPECT_EQ(store->getString(c.name), c.asString) << c.name;
    }
  }
  auto reopened = open();
  EXPECT_EQ(reopened->openOutcome(), SettingsStore::OpenOutcome::Opened);
  for (const ConversionCase& c : kConversions) {
    // Compares the type as well as the value, so a stored true may not come back as the integer 1,
    // and a key that was never written must stay missing.
    EXPECT_EQ(reopened->valueOf(c.name), c.written) << c.name;
    EXPECT_EQ(reopened->getBool(c.name), c.asBool) << c.name;
    EXPECT_EQ(reopened->getInt(c.name), c.asInt) << c.name;
    EXPECT_EQ(reopened->getString(c.name), c.asString) << c.name;
  }
}

TEST_F(SettingsStoreTest, AKeyHoldsOneValueOfTheTypeLastWritten) {
  {
    auto store = open();
    EXPECT_EQ(store->openOutcome(), SettingsStore::OpenOutcome::Created);
    EXPECT_TRUE(store->startedEmpty());
    store->setInt("isTaskDone3", 1);
    store->setBool("DiamondClam5", true);
    store->setString("flip", "text");
    store->setInt("flip", 4);
    store->setInt("same", 2);
    store->setInt("same", 2);  // rewriting the value it holds changes nothing
    EXPECT_TRUE(store->getBool("isTaskDone3"));
    EXPECT_EQ(store->getInt("DiamondClam5"), 1);
  }
  auto store = open();
  EXPECT_FALSE(store->startedEmpty());
  EXPECT_EQ(store->valueOf("flip"), SettingValue::integer(4));
  // The integer written last replaced the text entirely, so a read as string finds nothing to
  // return.
  EXPECT_EQ(store->getString("flip"), "");
  EXPECT_EQ(store->valueOf("same"), SettingValue::integer(2));
  EXPECT_EQ(store->valueOf("DiamondClam5"), SettingValue::boolean(true));
}

TEST_F(SettingsStoreTest, ABatchWithABadWriteChangesNothing) {
  auto store = open();
  store->setInt("kept", 5);
  // Emptied here so that the check of the log below sees only what the failed batches might have
  // added.
  store->clearWriteLog();
  std::vector<SettingWrite> batch = {
      {"kept", SettingValue::integer(6)},
      {"new", SettingValue::string("x")},
      {"huge", SettingValue::string(std::string(2'000'000, 'x'))},  // refused in mid-transaction
      {"later", SettingValue::integer(1)},
  };
  EXPECT_FALSE(store->writeBatch(batch));
  // The text is also refused as a single write, which shows that its size is the reason and not
  // its place in the batch.
  EXPECT_FALSE(store->setString("huge", batch[2].value.text));
  // An empty key spoils the whole batch too: the valid write before it must not take effect.
  std::vector<SettingWrite> emptyKey = {{"kept", SettingValue::integer(7)}, {"", SettingValue::integer(1)}};
  EXPECT_FALSE(store->writeBatch(emptyKey));
  EXPECT_EQ(store->getInt("kept"), 5);
  EXPECT_FALSE(store->valueOf("huge"));
  EXPECT_FALSE(store->valueOf("new"));
  EXPECT_TRUE(store->writeLog().empty());

  // The store still works after the failed batch, and the file agrees with memory.
  batch.erase(batch.begin() + 2);
  EXPECT_TRUE(store->writeBatch(batch));
  // Closes the store first, since the reopened one has to read the file and needs its lock.
  store.reset();
  auto reopened = open();
  EXPECT_EQ(reopened->getInt("kept"), 6);
  EXPECT_EQ(reopened->getString("new"), "x");
  EXPECT_EQ(reopened->getInt("later"), 1);
}

TEST_F(SettingsStoreTest, ABatchWritingAKeyTwiceKeepsTheLastValue) {
  {
    auto store = open();
    store->setInt("k", 0);
    // The last value equals the stored one on purpose. If a write were skipped because it matches
    // the value from before the batch, the second one would be dropped and the key would end up as
    // 1.
    std::vector<SettingWrite> batch = {{"k", SettingValue::integer(1)}, {"k", SettingValue::integer(0)}};
    ASSERT_TRUE(store->writeBatch(batch));
    EXPECT_EQ(store->getInt("k"), 0);
  }
  EXPECT_EQ(open()->getInt("k"), 0);
}

TEST_F(SettingsStoreTest, WriteLogKeepsTheOrderOfWritesButNotSeeds) {
  auto store = open();
  std::vector<SettingWrite> seeds = {{"seeded", SettingValue::integer(3)}};
  // Seeds are stored like other values but stay out of the log, so the expected list starts with
  // the first real write.
  ASSERT_TRUE(store->seed(seeds));
  store->setBool("b", true);
  std::vector<SettingWrite> batch = {{"i", SettingValue::integer(2)}, {"s", SettingValue::string("t")}};
  store->writeBatch(batch);
  // Writes the value that the key already holds; the log must still record it, which gives "b" two
  // entries.
  store->setBool("b", true);
  std::vector<SettingWrite> expected = {{"b", SettingValue::boolean(true)},
                                        {"i", SettingValue::integer(2)},
                                        {"s", SettingValue::string("t")},
                                        {"b", SettingValue::boolean(true)}};
  EXPECT_EQ(store->writeLog(), expected);
  EXPECT_EQ(store->getInt("seeded"), 3);
  store->clearWriteLog();
  EXPECT_TRUE(store->writeLog().empty());
}

// --- Unreadable stores ------------------------------------------------------------------------

void writeBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the caller opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(SettingsStoreTest, AnUnreadableStoreIsMovedAsideAndANewOneStarted) {
  const std::string path = dir.file("settings.sqlite");
  const std::string garbage = "this is not a settings store, but it is somebody's data";
  writeBytes(path, garbage);
  // A journal left beside the bad file has to move along with it; if it stayed, it would lie next
  // to the new store under the name that SQLite looks for.
  writeBytes(path + "-wal", "stale journal");

  auto store = SettingsStore::open(path);
  EXPECT_EQ(store->openOutcome(), SettingsStore::OpenOutcome::RecoveredEmpty);
  EXPECT_TRUE(store->startedEmpty());
  ASSERT_FALSE(store->movedAsidePath().empty());
  EXPECT_EQ(platform::readFileText(store->movedAsidePath()), garbage);
  EXPECT_EQ(platform::readFileText(store->movedAsidePath() + "-wal"), "stale journal");
  EXPECT_TRUE(store->allValues().empty());

  // The replacement has to be a working store at the original path, and the next open must find it
  // in order.
  ASSERT_TRUE(store->setInt("TotalCoin", 9));
  store.reset();
  auto reopened = SettingsStore::open(path);
  EXPECT_EQ(reopened->openOutcome(), SettingsStore::OpenOutcome::Opened);
  EXPECT_EQ(reopened->getInt("TotalCoin"), 9);
}

TEST_F(SettingsStoreTest, AStoreWithDamagedPagesIsMovedAside) {
  const std::string path = dir.file("settings.sqlite");
  {
    auto store = SettingsStore::open(path);
    std::vector<SettingWrite> many;
    // 400 values of 50 bytes come to 20000 bytes, enough to fill more than the three pages
    // asserted below.
    for (int i = 0; i < 400; ++i) many.push_back({"key" + std::to_string(i), SettingValue::string(std::string(50, 'v'))});
    ASSERT_TRUE(store->writeBatch(many));
  }
  // Closing checkpointed the journal into the file; scribble over the pages after the first.
  std::string bytes = platform::readFileText(path);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // The first 4096 bytes stay intact, so the file still begins like a valid database and the
  // damage shows only when later pages are read.
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  writeBytes(path, bytes);

  auto store = SettingsStore::open(path);
  EXPECT_EQ(store->openOutcome(), SettingsStore::OpenOutcome::RecoveredEmpty);
  // The damaged file must be kept byte for byte, so that whatever can be saved from it is not
  // lost.
  EXPECT_EQ(platform::readFileText(store->movedAsidePath()), bytes);
  EXPECT_EQ(store->getString("key1"), "");
}

// Separates a start that was cut short from a foreign or damaged file. The first kind holds no
// data, so it is simply created again, without a message or a moved file. A valid database with
// some other table may hold someone's data, so it counts as unreadable and the store starts empty.
TEST_F(SettingsStoreTest, AFileKilledBeforeItsTableWasMadeIsNoStoreYet) {
  struct Case {
    const char* name;
    std::vector<const char*> statements;  // null: an empty file
    bool noStoreYet;
  } cases[] = {
      {"an empty file", {}, true},
      {"killed after choosing its journal", test_support::kStoreJournalChosen, true},
      {"killed while making its table",
       {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL", "BEGIN IMMEDIATE",
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID"},
       true},
      {"another program's database", {"CREATE TABLE games (name TEXT)"}, false},
  };
  for (const Case& c : cases) {
    TempDirectory folder;
    const std::string path = folder.file("settings.sqlite");
    // No statements stands for a file of zero bytes, which is written directly instead of by a
    // dying process.
    if (c.statements.empty()) {
      writeBytes(path, "");
    } else {
      test_support::startAStoreAndDie(path, c.statements);
    }
    ::testing::internal::CaptureStderr();
    auto store = SettingsStore::open(path);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store->startedEmpty()) << c.name;
    if (c.noStoreYet) {
      EXPECT_EQ(store->openOutcome(), SettingsStore::OpenOutcome::Created) << c.name;
      EXPECT_TRUE(store->movedAsidePath().empty()) << c.name;
      EXPECT_EQ(log, "") << c.name;  // no alarm
    } else {
      EXPECT_EQ(store->openOutcome(), SettingsStore::OpenOutcome::RecoveredEmpty) << c.name;
    }
    // Whatever was found at the path, the store must be usable afterwards and keep its value
    // across a reopen.
    ASSERT_TRUE(store->setInt("TotalCoin", 3)) << c.name;
    store.reset();
    EXPECT_EQ(SettingsStore::open(path)->getInt("TotalCoin"), 3) << c.name;
    if (c.noStoreYet) {
      // Looks at the whole folder, because a file could have been moved aside without
      // movedAsidePath() reporting it.
      for (const std::string& name : folder.names())
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << c.name << ": " << name;
    }
  }
}

TEST_F(SettingsStoreTest, AStoreThatCanBeReadButNotWrittenShowsItsValuesAndKeepsChangesForTheRun) {
  struct Case {
    const char* name;
    bool killed;  // the last run was killed: its last writes are in the journal
  } cases[] = {{"closed", false}, {"killed", true}};
  for (const Case& c : cases) {
    TempDirectory folder;
    const std::string path = folder.file("settings.sqlite");
    {
      auto store = SettingsStore::open(path);
      ASSERT_TRUE(store->setInt("TotalCoin", 120));
    }
    test_support::inAKilledProcess([&] {
      auto store = SettingsStore::open(path);
      store->setInt("WhichLevel", 3);
      store->setString("webPosterGameLink1", "market://x");
      // _exit skips destructors, so the store is not closed and its last writes stay in the
      // journal. In the other case the lambda returns and the store is closed in the normal way.
      if (c.killed) ::_exit(0);
    });
    // Confirms the setup: the journal file is there only after the killed run, so the two cases
    // really differ.
    ASSERT_EQ(std::filesystem::exists(path + "-wal"), c.killed) << c.name;
    // The names and bytes are taken before the read-only run and compared after it, to show that
    // opening and writing left the disk untouched.
    const std::vector<std::string> before = folder.names();
    const std::string bytes = platform::readFileText(path);
    {
      test_support::ReadOnlyFolder readOnly(folder.path());
      if (!readOnly.ok()) GTEST_SKIP() << "no way to make a folder read-only here";
      ::testing::internal::CaptureStderr();
      auto store = SettingsStore::open(path);
      const std::string log = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(store->openOutcome(), SettingsStore::OpenOutcome::ReadOnly) << c.name;
      EXPECT_FALSE(store->startedEmpty()) << c.name;
      EXPECT_EQ(store->getInt("TotalCoin"), 120) << c.name;
      // In the killed case this value has to come out of the journal, although the folder does not
      // allow the journal to be merged into the file.
      EXPECT_EQ(store->getInt("WhichLevel"), 3) << c.name;
      EXPECT_EQ(store->getString("webPosterGameLink1"), "market://x") << c.name;
      // The write reports success although it lasts only for this run: the next read gives 130,
      // while the reopened store below is back at 120.
      EXPECT_TRUE(store->setInt("TotalCoin", 130)) << c.name;
      EXPECT_EQ(store->getInt("TotalCoin"), 130) << c.name;
      // Exactly one line is logged, even though a write was made while the store could not save.
      EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
      EXPECT_NE(log.find("progress cannot be saved"), std::string::npos) << c.name << ": " << log;
    }
    // Nothing was written, moved or left behind.
    EXPECT_EQ(folder.names(), before) << c.name;
    EXPECT_EQ(platform::readFileText(path), bytes) << c.name;
    EXPECT_EQ(SettingsStore::open(path)->getInt("TotalCoin"), 120) << c.name;
  }
}

TEST_F(SettingsStoreTest, AStoreInUseElsewhereIsLeftAlone) {
  auto owner = open();
  ASSERT_TRUE(owner->setInt("TotalCoin", 4));
  // A locked store is healthy, so it must not be treated as unreadable: moving it aside would pull
  // the file from under its owner. The second store works in memory instead.
  auto second = open();  // the first holds the store's lock
  EXPECT_EQ(second->openOutcome(), SettingsStore::OpenOutcome::InMemoryOnly);
  EXPECT_TRUE(second->movedAsidePath().empty());
  owner.reset();
  second.reset();
  auto reopened = open();
  EXPECT_EQ(reopened->openOutcome(), SettingsStore::OpenOutcome::Opened);
  EXPECT_EQ(reopened->getInt("TotalCoin"), 4);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeCreatedLivesInMemory) {
  // The parent folder does not exist, so no file can be made there. Writes are kept in memory, and
  // the rule against empty keys still holds.
  auto store = SettingsStore::open(dir.file("no-such-folder/settings.sqlite"));
  EXPECT_EQ(store->openOutcome(), SettingsStore::OpenOutcome::InMemoryOnly);
  EXPECT_TRUE(store->setInt("a", 3));
  EXPECT_EQ(store->getInt("a"), 3);
  EXPECT_FALSE(store->setInt("", 1));
}

// --- Driver lines -----------------------------------------------------------------------------

TEST(SettingLines, FormatEachTypeAndMissingKeys) {
  struct Case {
    std::optional<SettingValue> value;
    const char* line;
  } cases[] = {
      {SettingValue::boolean(true), "setting K bool true"},
      {SettingValue::boolean(false), "setting K bool false"},
      {SettingValue::integer(-3), "setting K int -3"},
      {SettingValue::string("a \"b\" \\ c\nd"), "setting K string \"a \\\"b\\\" \\\\ c\\nd\""},
      {SettingValue::string(""), "setting K string \"\""},
      {std::nullopt, "setting K missing"},
  };
  // Strings are quoted, with quotes, backslashes and newlines escaped, so each setting stays on
  // one line. An empty string prints as two quotes, which sets it apart from a missing key.
  for (const Case& c : cases) EXPECT_EQ(platform::formatSettingLine("K", c.value), c.line);
}

TEST(SettingLines, PrintSettingsIsSortedByKey) {
  TempDirectory dir;
  auto store = SettingsStore::open(dir.file("s.sqlite"));
  store->setInt("b", 2);
  store->setString("a", "x");
  store->setBool("C", true);
  // The order is by character code and not alphabetical, so the capital "C" comes before "a".
  std::vector<std::string> expected = {"setting C bool true", "setting a string \"x\"", "setting b int 2"};
  EXPECT_EQ(platform::formatAllSettings(*store), expected);
}

TEST(SettingLines, ParseSetSettingCommands) {
  struct Case {
    const char* line;
    // Empty means that the line must be rejected as a whole.
    std::optional<SettingWrite> expected;
  } cases[] = {
      {"set setting isSound bool true", SettingWrite{"isSound", SettingValue::boolean(true)}},
      {"set setting isSound bool 0", SettingWrite{"isSound", SettingValue::boolean(false)}},
      {"  set  setting TotalCoin int -25  ", SettingWrite{"TotalCoin", SettingValue::integer(-25)}},
      {"set setting link string \"a \\\"q\\\" b\"", SettingWrite{"link", SettingValue::string("a \"q\" b")}},
      {"set setting link string two words", SettingWrite{"link", SettingValue::string("two words")}},
      {"set setting link string", SettingWrite{"link", SettingValue::string("")}},
      {"set setting isSound bool yes", std::nullopt},
      {"set setting TotalCoin int 12abc", std::nullopt},
      {"set setting TotalCoin int 99999999999", std::nullopt},
      {"set setting TotalCoin float 1.5", std::nullopt},
      {"set setting link string \"unterminated", std::nullopt},
      {"set setting", std::nullopt},
      {"set settings k int 1", std::nullopt},
  };
  // Extra blanks around and between the words are allowed. An unquoted string takes the rest of
  // the line, and no text at all gives an empty string. Numbers must be whole and fit an int:
  // 12abc has trailing letters and 99999999999 is above 2147483647, so both are rejected.
  for (const Case& c : cases) EXPECT_EQ(platform::parseSetSettingCommand(c.line), c.expected) << c.line;
}

}  // namespace
