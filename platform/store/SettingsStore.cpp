/*
 * Keeps typed key-value settings in an SQLite table, with a full copy in memory that answers the
 * reads. Opening probes an existing file read-only, then opens it for writing and loads its rows,
 * or moves a damaged file aside and starts again. When no database can be used, db_ is null and
 * the map alone carries the values. Writes funnel through commit, which updates the file first and
 * the map and write log only after that succeeds. One mutex per store guards this state, and a
 * global one guards the pointer to the game's store.
 */
#include "platform/store/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {

struct SettingsStore::Lock {
  mutable std::mutex mutex;
};

namespace {

// Row types as stored in the "type" column.
constexpr int kRowBool = 0;
constexpr int kRowInt = 1;
constexpr int kRowString = 2;

// The longest key or string value the store keeps (the game's are a few dozen bytes).
constexpr std::size_t kMaxValueBytes = 1'000'000;

// These numbers are written into the file and loadAll matches stored rows against them, so
// renumbering one would make existing stores load with wrong types or skipped keys.
int rowType(SettingType type) {
  switch (type) {
    case SettingType::Bool: return kRowBool;
    case SettingType::Int: return kRowInt;
    case SettingType::String: return kRowString;
  }
  return kRowInt;
}

const char* typeName(SettingType type) {
  switch (type) {
    case SettingType::Bool: return "bool";
    case SettingType::Int: return "int";
    case SettingType::String: return "string";
  }
  return "?";
}

bool pathExistsWithContent(const std::string& path, bool& exists) {
  struct stat st;
  // stat follows links, so a link to a missing file counts as absent. An empty regular file sets
  // exists but returns false, and open then fills it like a new store instead of probing it.
  // Anything that is not a regular file counts as content whatever its size.
  exists = ::stat(path.c_str(), &st) == 0;
  return exists && (!S_ISREG(st.st_mode) || st.st_size > 0);
}

bool pathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

std::string asideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".unreadable-" + stamp;
  std::string name = base;
  // rename silently replaces its target, so a free name is needed. Several moves within one second
  // give the plain stamped name, then one ending in -2, then -3. A leftover -wal also makes a name
  // count as taken, since the journals move along under the same name.
  for (int n = 2; pathExists(name) || pathExists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// The pages in the database file; 0 for a file just made (or on failure).
int pageCount(sqlite3* db) {
  sqlite3_stmt* count = nullptr;
  int pages = 0;
  if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &count, nullptr) == SQLITE_OK && sqlite3_step(count) == SQLITE_ROW) {
    pages = sqlite3_column_int(count, 0);
  }
  sqlite3_finalize(count);
  return pages;
}

// True when the database holds no table, index or view at all.
bool hasNoTable(sqlite3* db) {
  sqlite3_stmt* count = nullptr;
  bool none = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr) == SQLITE_OK &&
              sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == 0;
  sqlite3_finalize(count);
  return none;
}

// The file can be read, but it or its folder (where the journal goes) cannot be written.
bool readableButNotWritable(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  return ::access(path.c_str(), R_OK) == 0 &&
         (::access(path.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0);
}

bool execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    FC_ERROR("settings: \"%s\" failed: %s", sql, message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return false;
  }
  return true;
}

}  // namespace

// --- SettingValue ---------------------------------------------------------------------------

bool SettingValue::asBool() const { return type != SettingType::String && number != 0; }
int SettingValue::asInt() const { return type == SettingType::String ? 0 : number; }
std::string SettingValue::asString() const { return type == SettingType::String ? text : std::string(); }

// --- Opening --------------------------------------------------------------------------------

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& path, Durability durability) {
  // The constructor is private, so make_unique cannot reach it. The lock is made before anything
  // else because the reads and commit dereference lock_ unconditionally.
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->lock_ = std::make_unique<Lock>();
  store->path_ = path;

  bool exists = false;
  // An absent or empty file skips the probe and is treated as NoTable, so that its opening is
  // reported as Created. Only Unreadable leads straight to the move aside; Readable, NoTable and
  // Inconclusive go on to a real open, which settles the doubtful case.
  bool hadContent = pathExistsWithContent(path, exists);
  // An existing store is first examined without writing, so that SQLite never touches
  // (checkpoints, truncates, deletes the journal of) a store that is to be moved aside.
  const Probe verdict = hadContent ? store->probe() : Probe::NoTable;
  if (verdict != Probe::Unreadable) {
    // Tested before openFile, which needs to write the file and create a journal in its folder. On
    // either outcome db_ is null afterwards, so commit changes the map alone.
    if (hadContent && readableButNotWritable(path)) {
      if (store->readThroughCopy()) {
        FC_ERROR("settings: the store %s can be read but not written: the saved progress is shown, but progress "
                 "cannot be saved in this run",
                 path.c_str());
        store->outcome_ = OpenOutcome::ReadOnly;
      } else {
        FC_ERROR("settings: the store %s cannot be written, nor read from a copy; values will last for this run only",
                 path.c_str());
        store->outcome_ = OpenOutcome::InMemoryOnly;
      }
      return store;
    }
    if (store->openFile(path, durability) && store->loadAll(store->db_)) {
      store->outcome_ = verdict == Probe::NoTable ? OpenOutcome::Created : OpenOutcome::Opened;
      return store;
    }
    // openFile turns on extended codes, whose low byte is the primary code: 267, a kind of
    // SQLITE_CORRUPT, gives 267 & 0xff = 11, which is SQLITE_CORRUPT itself. The code has to be
    // read before closeDatabase, as it lives in the connection.
    const int code = store->db_ ? sqlite3_errcode(store->db_) & 0xff : SQLITE_CANTOPEN;
    const bool damaged = store->damaged_ || code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    store->closeDatabase();
    // loadAll may have added some rows before it failed, and a store reported as in-memory or
    // recovered must start empty.
    store->values_.clear();
    if (!exists) {
      // Nothing was there to recover: the file cannot even be created.
      FC_ERROR("settings: cannot create the store %s; values will last for this run only", path.c_str());
      store->outcome_ = OpenOutcome::InMemoryOnly;
      return store;
    }
    if (!damaged) {
      // In use by another process, or not accessible: the store itself may be fine.
      FC_ERROR("settings: cannot open the store %s (%s); left it as it is; values will last for this run only",
               path.c_str(), sqlite3_errstr(code));
      store->outcome_ = OpenOutcome::InMemoryOnly;
      return store;
    }
  }

  // Move the unreadable store aside, with its journal files, and start a new one.
  std::string aside = asideName(path);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    FC_ERROR("settings: the store %s is unreadable and cannot be moved aside (%s); values will last for this "
             "run only",
             path.c_str(), std::strerror(errno));
    store->outcome_ = OpenOutcome::InMemoryOnly;
    return store;
  }
  store->movedAside_ = aside;
  // The companions keep their suffixes behind the new name, so the moved database still finds its
  // journal, and commits held only there are not lost with the move.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string companion = path + suffix;
    if (pathExists(companion) && std::rename(companion.c_str(), (aside + suffix).c_str()) != 0) {
      // A journal left in place would be replayed into the new store.
      FC_ERROR("settings: cannot move %s aside (%s); values will last for this run only", companion.c_str(),
               std::strerror(errno));
      store->outcome_ = OpenOutcome::InMemoryOnly;
      return store;
    }
  }
  FC_ERROR("settings: the store %s could not be read; moved it to %s and started a new empty store",
           path.c_str(), aside.c_str());
  if (store->openFile(path, durability) && store->loadAll(store->db_)) {
    store->outcome_ = OpenOutcome::RecoveredEmpty;
    return store;
  }
  store->closeDatabase();
  store->values_.clear();
  FC_ERROR("settings: cannot create a new store at %s; values will last for this run only", path.c_str());
  store->outcome_ = OpenOutcome::InMemoryOnly;
  return store;
}

bool SettingsStore::readThroughCopy() {
  // SQLite writes beside a store it reads (its journal's index), so the store and its
  // journal are read from a copy where it may.
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) return false;
  std::string folder = (temporary / "foodcarts-settings-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return false;
  const std::string copy = folder + "/settings.sqlite";
  bool copied = std::filesystem::copy_file(path_, copy, error);
  // The journal may hold commits that have not reached the main file, so it has to sit beside the
  // copy under the matching name, where openFile's connection replays it. A failed journal copy
  // fails the whole read rather than show older values.
  if (copied && pathExists(path_ + "-wal")) copied = std::filesystem::copy_file(path_ + "-wal", copy + "-wal", error);
  const bool read = copied && openFile(copy, Durability::AppKill) && loadAll(db_);
  closeDatabase();
  std::filesystem::remove_all(folder, error);
  if (!read) values_.clear();
  return read;
}

SettingsStore::Probe SettingsStore::probe() const {
  // Not an SQLite file at all.
  {
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    // Failing to open the file says nothing of its content, so it is no reason to move it aside.
    if (!file) return Probe::Inconclusive;
    char header[16] = {};
    std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    // The text has 15 characters and its closing NUL makes 16, the full header SQLite writes. A
    // shorter file already fails on the count.
    if (got != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
      FC_ERROR("settings: %s is not a settings store", path_.c_str());
      return Probe::Unreadable;
    }
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return Probe::Inconclusive;
  }
  Probe verdict = Probe::Readable;
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    if (!text || std::strcmp(reinterpret_cast<const char*>(text), "ok") != 0) {
      FC_ERROR("settings: %s fails its integrity check", path_.c_str());
      verdict = Probe::Unreadable;
    }
  } else if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) {
    FC_ERROR("settings: %s is damaged: %s", path_.c_str(), sqlite3_errstr(rc));
    verdict = Probe::Unreadable;
  } else {
    verdict = Probe::Inconclusive;  // e.g. a journal that only a writer can recover
  }
  sqlite3_finalize(check);
  if (verdict == Probe::Readable) {
    // Another program's database, or a store whose table is damaged.
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings LIMIT 1", -1, &select, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      // A missing table and a missing column both say "no such", and the schema table tells them
      // apart. No objects at all means NoTable, while other tables without a settings table, or a
      // settings table lacking a type column, mean Unreadable and the file is moved aside.
      const bool schema = std::strstr(sqlite3_errmsg(db), "no such") != nullptr;
      if (schema && hasNoTable(db)) {
        verdict = Probe::NoTable;  // made, then killed before its table was
      } else if (schema || rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) {
        FC_ERROR("settings: %s holds no readable settings: %s", path_.c_str(), sqlite3_errmsg(db));
        verdict = Probe::Unreadable;
      } else {
        verdict = Probe::Inconclusive;
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close_v2(db);
  return verdict;
}

SettingsStore::~SettingsStore() { closeDatabase(); }

// The order of the steps matters: locking is set before the first access in WAL mode, which keeps
// the index out of shared memory, and the table exists before the statements that name it are
// prepared. On false the connection may still be open, so that the caller can read its error code
// before closing it.
bool SettingsStore::openFile(const std::string& path, Durability durability) {
  damaged_ = false;
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    FC_ERROR("settings: cannot open %s: %s", path.c_str(), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return false;
  }
  sqlite3_busy_timeout(db_, 250);
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, static_cast<int>(kMaxValueBytes));
  // One process owns the store while the game runs; exclusive locking also keeps the WAL
  // index in memory instead of a shared-memory file.
  if (!execute(db_, "PRAGMA locking_mode=EXCLUSIVE")) return false;
  sqlite3_extended_result_codes(db_, 1);
  // A new file is made without waiting for the disk (switching it to WAL writes its first
  // page through a rollback journal, then the table): there is nothing in it to keep yet,
  // and a file cut short by a power loss is moved aside and made again at the next start.
  if (pageCount(db_) == 0 && !execute(db_, "PRAGMA synchronous=OFF")) return false;

  // The journal mode answers with the mode in force; anything but "wal" means no WAL.
  sqlite3_stmt* mode = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(mode, 0);
    wal = text && std::strcmp(reinterpret_cast<const char*>(text), "wal") == 0;
  }
  sqlite3_finalize(mode);
  if (!wal) {
    FC_ERROR("settings: %s: cannot use the WAL journal: %s", path.c_str(), sqlite3_errmsg(db_));
    return false;
  }
  if (!execute(db_,
               "CREATE TABLE IF NOT EXISTS settings ("
               " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID"))
    return false;
  // Set after the table is made, this also replaces the synchronous=OFF under which a new file was
  // built; without it, later commits would go unsynced for as long as the connection lives.
  const char* synchronous =
      durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  if (!execute(db_, synchronous)) return false;

  // A damaged file can pass the steps above; the check reads every page.
  sqlite3_stmt* check = nullptr;
  bool healthy = false;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(check, 0);
    healthy = text && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
  }
  sqlite3_finalize(check);
  if (!healthy) {
    FC_ERROR("settings: %s fails its integrity check", path.c_str());
    // quick_check reports damage as an ordinary row, not as an error code, so sqlite3_errcode
    // would not show it. This flag is how open learns that the file may be moved aside.
    damaged_ = true;
    return false;
  }

  auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK) return true;
    FC_ERROR("settings: cannot prepare \"%s\": %s", sql, sqlite3_errmsg(db_));
    return false;
  };
  // (Constraints or an upsert clause would make SQLite keep a statement journal for every
  // write, several times slower; the keys and types are checked here instead.)
  return prepare("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", &upsert_) &&
         prepare("BEGIN IMMEDIATE", &begin_) && prepare("COMMIT", &commit_) && prepare("ROLLBACK", &rollback_);
}

// Adds rows to values_ without clearing it, and a failure part way leaves the earlier rows there;
// callers clear the map when this returns false.
bool SettingsStore::loadAll(sqlite3* db) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
    FC_ERROR("settings: cannot read %s: %s", path_.c_str(), sqlite3_errmsg(db));
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    int type = sqlite3_column_int(select, 1);
    // The storage class is read before any text access, because a conversion by SQLite would make
    // the reported type undefined.
    int storage = sqlite3_column_type(select, 2);
    if (!key) continue;
    SettingValue value;
    if (type == kRowString && storage == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      // The text is fetched before its byte count, so the count matches the UTF-8 form. Passing
      // the length keeps NUL bytes inside a value.
      value = SettingValue::string(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
    } else if ((type == kRowBool || type == kRowInt) && storage == SQLITE_INTEGER) {
      sqlite3_int64 number = sqlite3_column_int64(select, 2);
      value = type == kRowBool ? SettingValue::boolean(number != 0) : SettingValue::integer(static_cast<int>(number));
    } else {
      FC_WARN("settings: skipped the key \"%s\" with a value of an unknown form", key);
      continue;
    }
    values_.insert_or_assign(std::string(key), std::move(value));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    FC_ERROR("settings: cannot read %s: %s", path_.c_str(), sqlite3_errmsg(db));
    return false;
  }
  return true;
}

void SettingsStore::closeDatabase() {
  // Statements go first: sqlite3_close_v2 would keep the connection alive, with its file lock,
  // until the last one is finalized. Pointers are set back to null so that a second call, such as
  // the destructor's after a failed open, does nothing.
  for (sqlite3_stmt** statement : {&upsert_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

// --- Reads ------------------------------------------------------------------------------------

bool SettingsStore::getBool(std::string_view key) const {
  std::lock_guard<std::mutex> lock(lock_->mutex);
  auto it = values_.find(key);
  return it != values_.end() && it->second.asBool();
}

int SettingsStore::getInt(std::string_view key) const {
  std::lock_guard<std::mutex> lock(lock_->mutex);
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second.asInt();
}

std::string SettingsStore::getString(std::string_view key) const {
  std::lock_guard<std::mutex> lock(lock_->mutex);
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second.asString();
}

std::optional<SettingValue> SettingsStore::valueOf(std::string_view key) const {
  std::lock_guard<std::mutex> lock(lock_->mutex);
  auto it = values_.find(key);
  // Unlike the typed reads, this tells a missing key from a stored false, 0 or empty text.
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<SettingWrite> SettingsStore::allValues() const {
  std::lock_guard<std::mutex> lock(lock_->mutex);
  std::vector<SettingWrite> all;
  all.reserve(values_.size());
  for (const auto& [key, value] : values_) all.push_back({key, value});
  return all;
}

// --- Writes -----------------------------------------------------------------------------------

bool SettingsStore::setBool(std::string_view key, bool value) {
  return write({std::string(key), SettingValue::boolean(value)});
}
bool SettingsStore::setInt(std::string_view key, int value) {
  return write({std::string(key), SettingValue::integer(value)});
}
bool SettingsStore::setString(std::string_view key, std::string_view value) {
  return write({std::string(key), SettingValue::string(std::string(value))});
}
bool SettingsStore::write(const SettingWrite& write) { return commit(std::span(&write, 1), true); }
bool SettingsStore::writeBatch(std::span<const SettingWrite> writes) { return commit(writes, true); }
bool SettingsStore::seed(std::span<const SettingWrite> writes) { return commit(writes, false); }

std::vector<SettingWrite> SettingsStore::writeLog() const {
  std::lock_guard<std::mutex> lock(lock_->mutex);
  return writeLog_;
}

void SettingsStore::clearWriteLog() {
  std::lock_guard<std::mutex> lock(lock_->mutex);
  writeLog_.clear();
}

// Called by commit with the lock held and db_ open, alone or inside its transaction. SQLITE_STATIC
// means SQLite does not copy the text, so write must stay alive until the step is done; the
// pointers left behind are cleared at the next call, before the statement runs again.
bool SettingsStore::bindAndStep(const SettingWrite& write) {
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  // Stays in force when the size test fails, so an oversized key or text skips the binding and
  // reaches the common error path. The test also keeps the casts to int in range.
  int rc = SQLITE_TOOBIG;
  if (write.key.size() <= kMaxValueBytes && write.value.text.size() <= kMaxValueBytes) {
    rc = sqlite3_bind_text(upsert_, 1, write.key.data(), static_cast<int>(write.key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, rowType(write.value.type));
    if (rc == SQLITE_OK) {
      rc = write.value.type == SettingType::String
               ? sqlite3_bind_text(upsert_, 3, write.value.text.data(), static_cast<int>(write.value.text.size()),
                                   SQLITE_STATIC)
               : sqlite3_bind_int(upsert_, 3, write.value.number);
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  if (rc != SQLITE_DONE) {
    FC_ERROR("settings: cannot write the %s key \"%s\": %s", typeName(write.value.type), write.key.c_str(),
             rc == SQLITE_TOOBIG ? "too long" : sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

// Works in the order checks, file, memory: a failure before the last loop returns with the map and
// the log untouched. With db_ null the file step is skipped and the writes still succeed.
bool SettingsStore::commit(std::span<const SettingWrite> writes, bool logWrites) {
  std::lock_guard<std::mutex> lock(lock_->mutex);
  for (const SettingWrite& w : writes) {
    // Checked for the whole batch before anything is written. loadAll rebuilds keys from C
    // strings, so a key made of a, NUL and b would come back as "a" at the next start.
    if (w.key.empty() || w.key.find('\0') != std::string::npos) {
      FC_ERROR("settings: refused a write with an empty or malformed key");
      return false;
    }
  }
  if (db_) {
    // Only values that differ from the committed ones need to reach the file.
    // A key written twice in one batch is compared with its earlier write, not the file.
    std::vector<const SettingWrite*> changed;
    changed.reserve(writes.size());
    // With 1 stored, a batch of 2 then 1 for the same key puts both in changed, and the file ends
    // at 1. Compared with the stored value alone, the second would be dropped and the file would
    // keep 2 while the map says 1. The views and pointers refer to writes, which outlives this
    // block.
    std::map<std::string_view, const SettingValue*> pending;
    for (const SettingWrite& w : writes) {
      const SettingValue* current = nullptr;
      if (auto p = pending.find(w.key); p != pending.end()) {
        current = p->second;
      } else if (auto it = values_.find(w.key); it != values_.end()) {
        current = &it->second;
      }
      // Equality covers the type too: changing int 1 to bool true keeps the number but still has
      // to rewrite the row's type.
      if (!current || !(*current == w.value)) changed.push_back(&w);
      pending[w.key] = &w.value;
    }
    if (changed.size() == 1) {
      // One statement outside a transaction commits by itself.
      if (!bindAndStep(*changed.front())) return false;
    } else if (changed.size() > 1) {
      auto run = [](sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
      };
      if (!run(begin_)) {
        FC_ERROR("settings: cannot start a batch: %s", sqlite3_errmsg(db_));
        return false;
      }
      bool ok = true;
      for (const SettingWrite* w : changed) {
        if (!(ok = bindAndStep(*w))) break;
      }
      if (ok && !run(commit_)) {
        FC_ERROR("settings: cannot commit a batch of %zu writes: %s", changed.size(), sqlite3_errmsg(db_));
        ok = false;
      }
      if (!ok) {
        // Some errors make SQLite roll back by itself; autocommit is then on again and another
        // ROLLBACK would fail.
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
        return false;
      }
    }
  }
  // Reached only once the file holds the changes or when no database is open. Unchanged writes are
  // logged as well, and for a repeated key the last value remains in the map.
  for (const SettingWrite& w : writes) {
    values_.insert_or_assign(w.key, w.value);
    if (logWrites) writeLog_.push_back(w);
  }
  return true;
}

// --- The game's store -------------------------------------------------------------------------

namespace {
// Guards the pointer only; calls on the store itself rely on its own lock.
std::mutex gStoreMutex;
std::unique_ptr<SettingsStore> gStore;
}  // namespace

SettingsStore& openSettings(const std::string& path, SettingsStore::Durability durability) {
  std::string where = path.empty() ? writableDirectory() + "settings.sqlite" : path;
  std::lock_guard<std::mutex> lock(gStoreMutex);
  // The old connection holds an exclusive lock, so opening the same file before this would find it
  // busy and end in memory only. References handed out earlier by openSettings or settings end
  // here.
  gStore.reset();  // close first: one connection per file
  gStore = SettingsStore::open(where, durability);
  return *gStore;
}

SettingsStore& settings() {
  {
    // The inner block gives up the lock before openSettings takes the same mutex, which is not
    // recursive.
    std::lock_guard<std::mutex> lock(gStoreMutex);
    if (gStore) return *gStore;
  }
  return openSettings();
}

void closeSettings() {
  std::lock_guard<std::mutex> lock(gStoreMutex);
  gStore.reset();
}

// --- Driver lines -----------------------------------------------------------------------------

std::string formatSettingLine(std::string_view key, const std::optional<SettingValue>& value) {
  // A key coins holding int 5 gives "setting coins int 5"; without a value it gives "setting coins
  // missing".
  std::string line = "setting ";
  line += key;
  if (!value) return line + " missing";
  line += ' ';
  line += typeName(value->type);
  line += ' ';
  switch (value->type) {
    case SettingType::Bool: line += value->number ? "true" : "false"; break;
    case SettingType::Int: line += std::to_string(value->number); break;
    case SettingType::String: line += quoteForLine(value->text); break;
  }
  return line;
}

std::vector<std::string> formatAllSettings(const SettingsStore& store) {
  std::vector<std::string> lines;
  // allValues has released the store's lock by the time the lines are built, so formatting holds
  // up no writer.
  for (const SettingWrite& w : store.allValues()) lines.push_back(formatSettingLine(w.key, w.value));
  return lines;
}

std::optional<SettingWrite> parseSetSettingCommand(std::string_view line) {
  std::string_view rest = trimBlanks(line);
  auto nextWord = [&rest]() {
    rest = trimBlanks(rest);
    std::size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    return word;
  };
  if (nextWord() != "set" || nextWord() != "setting") return std::nullopt;
  std::string_view key = nextWord();
  std::string_view type = nextWord();
  // The value is the whole remainder, not one word: "set setting name string two words" yields the
  // key name and the text "two words". Blanks at its ends are dropped unless quotes enclose them.
  std::string_view value = trimBlanks(rest);
  if (key.empty()) return std::nullopt;
  SettingWrite write{std::string(key), {}};
  if (type == "bool") {
    if (value == "true" || value == "1") {
      write.value = SettingValue::boolean(true);
    } else if (value == "false" || value == "0") {
      write.value = SettingValue::boolean(false);
    } else {
      return std::nullopt;
    }
  } else if (type == "int") {
    auto number = parseDecimalInt(value);
    if (!number) return std::nullopt;
    write.value = SettingValue::integer(*number);
  } else if (type == "string") {
    // An opening quote commits the value to the quoted form, so a malformed one is refused rather
    // than stored raw. Without a quote, an empty remainder gives an empty string.
    if (!value.empty() && value.front() == '"') {
      auto text = unquoteFromLine(value);
      if (!text) return std::nullopt;
      write.value = SettingValue::string(std::move(*text));
    } else {
      write.value = SettingValue::string(std::string(value));
    }
  } else {
    return std::nullopt;
  }
  return write;
}

}  // namespace platform
