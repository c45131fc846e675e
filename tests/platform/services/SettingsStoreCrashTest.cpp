// The store under a process that is killed (SIGKILL) while it writes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/store/SettingsStore.h"

namespace {

using platform::SettingsStore;
using platform::SettingValue;
using platform::SettingWrite;

constexpr int kBatchKeys = 178;

// Runs `work` in a child that reports progress numbers through a pipe; kills it with SIGKILL
// after `killAfter` reports plus a random pause, and returns the last number it reported
// (every report follows a write that returned).
template <class Work>
std::int32_t runAndKill(int killAfter, Work work) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    work([fd = fds[1]](std::int32_t done) {
      if (::write(fd, &done, sizeof done) != sizeof done) ::_exit(3);
    });
    ::_exit(0);
  }
  ::close(fds[1]);
  std::int32_t last = -1, value;
  int reports = 0;
  while (reports < killAfter && ::read(fds[0], &value, sizeof value) == sizeof value) {
    last = value;
    ++reports;
  }
  std::mt19937 pause(static_cast<unsigned>(::getpid()));
  ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(pause));
  ::kill(child, SIGKILL);
  while (::read(fds[0], &value, sizeof value) == sizeof value) last = value;  // reports made before death
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before it was killed";
  return last;
}

TEST(SettingsStoreCrash, EveryWriteThatReturnedSurvivesAKill) {
  services_test::TempDirectory dir;
  const std::string path = dir.file("settings.sqlite");
  for (int round = 0; round < 3; ++round) {
    std::int32_t last = runAndKill(300, [&path](auto report) {
      auto store = SettingsStore::open(path);
      for (std::int32_t i = store->getInt("counter") + 1;; ++i) {
        if (!store->setInt("counter", i) || !store->setString("text" + std::to_string(i % 10), std::to_string(i)))
          ::_exit(2);
        report(i);
      }
    });
    ASSERT_GT(last, 0);
    auto store = SettingsStore::open(path);
    ASSERT_EQ(store->openOutcome(), SettingsStore::OpenOutcome::Opened);
    int counter = store->getInt("counter");
    EXPECT_GE(counter, last);
    EXPECT_LE(counter, last + 1);  // at most the write in flight also landed
    // The string written right after the last reported counter landed too.
    EXPECT_EQ(store->getString("text" + std::to_string(last % 10)), std::to_string(last));
  }
}

TEST(SettingsStoreCrash, ABatchIsAllOrNothingUnderAKill) {
  services_test::TempDirectory dir;
  const std::string path = dir.file("settings.sqlite");
  for (int round = 0; round < 3; ++round) {
    std::int32_t last = runAndKill(20, [&path](auto report) {
      auto store = SettingsStore::open(path);
      for (std::int32_t n = store->getInt("key0") + 1;; ++n) {
        std::vector<SettingWrite> batch;
        for (int k = 0; k < kBatchKeys; ++k) batch.push_back({"key" + std::to_string(k), SettingValue::integer(n)});
        if (!store->writeBatch(batch)) ::_exit(2);
        report(n);
      }
    });
    ASSERT_GT(last, 0);
    auto store = SettingsStore::open(path);
    ASSERT_EQ(store->openOutcome(), SettingsStore::OpenOutcome::Opened);
    int batch = store->getInt("key0");
    EXPECT_GE(batch, last);
    EXPECT_LE(batch, last + 1);
    for (int k = 1; k < kBatchKeys; ++k) ASSERT_EQ(store->getInt("key" + std::to_string(k)), batch) << "key" << k;
  }
}

}  // namespace
