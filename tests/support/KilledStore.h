#pragma once
// Store files as a process killed while it wrote them leaves them.

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace test_support {

// Runs `work` in a child process that ends without closing anything, as a killed one does.
template <class Work>
void inAKilledProcess(Work work) {
  const pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

// SQLite statements run on a new file by a process that is then killed.
void startAStoreAndDie(const std::string& path, const std::vector<const char*>& statements);

// What the store's first opening leaves when it is killed after choosing its journal, before
// its table was made.
inline const std::vector<const char*> kStoreJournalChosen = {"PRAGMA locking_mode=EXCLUSIVE",
                                                             "PRAGMA journal_mode=WAL"};

}  // namespace test_support
