/*
 * Blocks writing to a folder and its direct entries, then undoes it on destruction. The
 * constructor chooses between permissions and the immutable flag once, and the destructor follows
 * that choice.
 */
#include "tests/support/ReadOnlyFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {
namespace {

bool setImmutable(const std::string& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // The current flags are read first so that only the immutable bit changes.
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) paths_.push_back(entry.path().string());
  // The folder must stay last: the destructor takes the first path in reverse order for the folder
  // and gives it 0755.
  paths_.push_back(folder);
  immutable_ = ::geteuid() == 0;
  for (const std::string& path : paths_) {
    if (immutable_) {
      setImmutable(path, true);
    } else {
      ::chmod(path.c_str(), path == folder ? 0555 : 0444);
    }
  }
  // The outcome is judged by asking the system whether the folder is still writable, not by the
  // result of each step.
  ok_ = ::access(folder.c_str(), W_OK) != 0;
}

ReadOnlyFolder::~ReadOnlyFolder() {
  for (auto it = paths_.rbegin(); it != paths_.rend(); ++it) {
    if (immutable_) {
      setImmutable(*it, false);
    } else {
      ::chmod(it->c_str(), it == paths_.rbegin() ? 0755 : 0644);
    }
  }
}

}  // namespace test_support
