/*
 * Runs SQLite statements on a file in a child process that exits with the database still open.
 */
#include "tests/support/KilledStore.h"

#include <sqlite3.h>

namespace test_support {

void startAStoreAndDie(const std::string& path, const std::vector<const char*>& statements) {
  inAKilledProcess([&] {
    // The connection stays open on purpose, so SQLite's cleanup at close does not run.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    for (const char* sql : statements) sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  });
}

}  // namespace test_support
