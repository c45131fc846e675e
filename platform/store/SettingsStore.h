#pragma once
// The persisted key-value settings store.
//
// Each key holds one value of type bool, int or string. A missing key reads as false, 0 or
// "". A bool reads as int 1 / 0 and an int other than 0 reads as bool true. A string key
// read as bool or int, and a bool or int key read as string, read as the default (false,
// 0, "").
//
// Every write is durable by itself: it is a committed SQLite transaction (WAL journal, one
// row per key) before the call returns, so the value survives the app being killed and a
// crash never leaves a torn store. With Durability::AppKill (the default) a commit reaches
// the operating system before the write returns (WAL with synchronous=NORMAL: SQLite
// guarantees such commits across application crashes: the commit's frames are written to
// the WAL file, and so handed to the kernel, before the call returns; the next open replays
// them; a power cut may lose the last commits but never corrupts the store).
// Durability::PowerLoss also syncs every commit to the disk (synchronous=FULL) at the cost of
// an fsync per write (about 150 µs on a local SSD against under 10 µs).
//
// Reads come from an in-memory copy of the committed values. A failed write leaves both
// the file and the copy as they were, logs an error and returns false. Keys must not be
// empty; keys and string values are limited to 1,000,000 bytes.
//
// While open, the store is locked to this process (SQLite's exclusive locking mode): the
// in-memory copy can only be trusted while nobody else writes the file. To look at the
// values while the game's store is open, ask it (valueOf, allValues), not a second store.
//
// A store file that cannot be read (not a store, damaged) is never overwritten: it is
// renamed aside (suffix ".unreadable-YYYYMMDD-HHMMSS", with its -wal/-shm companions) with a
// log line, and a new empty store is started; `openOutcome()` then reports `RecoveredEmpty`.
// A store file that holds no table at all (its first opening was killed before the store's
// table was made) is no store yet: it is made the store, as a missing file is (`Created`).
// A store that can be read but not written (a read-only folder or file) is read from a copy
// in the temporary folder, with its journal, and its values are shown; later writes last
// for this run only, said once in the log (`ReadOnly`). A store that cannot be opened for
// another reason (locked by another process, no access) is left as it is and the values
// live in memory for this run (`InMemoryOnly`).
//
// Thread-safe (one lock); the game uses it from the game thread.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config/LineText.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

enum class SettingType { Bool, Int, String };

// One stored value with the type it was last written with.
struct SettingValue {
  SettingType type = SettingType::Int;
  int number = 0;     // Bool: 0 or 1; Int: the value
  std::string text;   // String: the value

  static SettingValue boolean(bool value) { return {SettingType::Bool, value ? 1 : 0, {}}; }
  static SettingValue integer(int value) { return {SettingType::Int, value, {}}; }
  static SettingValue string(std::string value) { return {SettingType::String, 0, std::move(value)}; }

  // Reads under the store's conversion rules.
  bool asBool() const;
  int asInt() const;
  std::string asString() const;

  bool operator==(const SettingValue&) const = default;
};

// One write: a key and the value written to it.
struct SettingWrite {
  std::string key;
  SettingValue value;
  bool operator==(const SettingWrite&) const = default;
};

class SettingsStore {
 public:
  enum class Durability { AppKill, PowerLoss };
  enum class OpenOutcome {
    Opened,          // an existing store was read
    Created,         // there was no store file; a new empty one was made
    RecoveredEmpty,  // the store was unreadable, moved aside; a new empty one was made
    ReadOnly,        // the store was read but cannot be written: changes last for this run
    InMemoryOnly,    // not even a new file could be made: values last only for this run
  };

  // Opens the store at `path` (created when missing, recovered when unreadable, as above).
  // Never fails: at worst the store lives in memory only (with an error logged).
  static std::unique_ptr<SettingsStore> open(const std::string& path,
                                             Durability durability = Durability::AppKill);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  OpenOutcome openOutcome() const { return outcome_; }
  // True when the store started empty (created, recovered or in memory only): the launch
  // writes defaults.
  bool startedEmpty() const { return outcome_ != OpenOutcome::Opened && outcome_ != OpenOutcome::ReadOnly; }
  const std::string& path() const { return path_; }
  // Where the unreadable store was moved (empty unless RecoveredEmpty).
  const std::string& movedAsidePath() const { return movedAside_; }

  // --- Reads (missing key: false, 0, "") ---
  bool getBool(std::string_view key) const;
  int getInt(std::string_view key) const;
  std::string getString(std::string_view key) const;

  // --- Writes, each a committed transaction; false when it could not be committed ---
  bool setBool(std::string_view key, bool value);
  bool setInt(std::string_view key, int value);
  bool setString(std::string_view key, std::string_view value);
  bool write(const SettingWrite& write);

  // Commits several writes as one transaction, in order: all or nothing. False (and no
  // value changed) when the transaction could not be committed.
  bool writeBatch(std::span<const SettingWrite> writes);

  // --- For the harness and the tests ---
  // The value of a key with the type it was last written with; empty when missing.
  std::optional<SettingValue> valueOf(std::string_view key) const;
  // Every key with its value, sorted by key.
  std::vector<SettingWrite> allValues() const;
  // Writes values like write() / writeBatch() but without adding them to the write log.
  bool seed(std::span<const SettingWrite> writes);
  // The writes made through set*/write/writeBatch since the last clear, in order.
  std::vector<SettingWrite> writeLog() const;
  void clearWriteLog();

 private:
  SettingsStore() = default;
  enum class Probe { Readable, NoTable, Unreadable, Inconclusive };
  Probe probe() const;
  bool openFile(const std::string& path, Durability durability);
  bool readThroughCopy();
  bool loadAll(sqlite3* db);
  void closeDatabase();
  bool commit(std::span<const SettingWrite> writes, bool logWrites);
  bool bindAndStep(const SettingWrite& write);

  std::string path_;
  std::string movedAside_;
  OpenOutcome outcome_ = OpenOutcome::Opened;
  bool damaged_ = false;  // the last open failed on a damaged file
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::map<std::string, SettingValue, std::less<>> values_;
  std::vector<SettingWrite> writeLog_;
  struct Lock;
  std::unique_ptr<Lock> lock_;
};

// --- The game's store -----------------------------------------------------------------------

// Opens the game's store (replacing one already open). Default path: the writable
// directory's "settings.sqlite".
SettingsStore& openSettings(const std::string& path = {},
                            SettingsStore::Durability durability = SettingsStore::Durability::AppKill);
// The game's store; opened at the default path on first use.
SettingsStore& settings();
// Closes the game's store (the next settings() opens it again).
void closeSettings();

// --- Driver lines -------------------------------------------------------------------------

// "setting KEY TYPE VALUE" (TYPE bool|int|string; bool as true/false; a string in double
// quotes with \" \\ \n \t \r escaped) or "setting KEY missing".
std::string formatSettingLine(std::string_view key, const std::optional<SettingValue>& value);
// One formatSettingLine per key of the store, sorted by key ("print settings").
std::vector<std::string> formatAllSettings(const SettingsStore& store);

// Parses "set setting KEY bool|int|string VALUE". VALUE: true/false (or 1/0) for bool, a
// decimal int for int, and for string either a double-quoted text with the escapes above or
// the rest of the line as it stands. Empty when malformed.
std::optional<SettingWrite> parseSetSettingCommand(std::string_view line);

}  // namespace platform
