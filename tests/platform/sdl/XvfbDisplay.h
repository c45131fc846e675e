/*
 * start() looks for the server program, spawns it and blocks on a pipe until the server has named
 * its display; only then does it change the environment. stop() undoes the process and the
 * environment separately, so it serves a failed start as well as the destructor. DISPLAY belongs
 * to the whole process, so start() has to come before the tested code connects to X.
 */
#pragma once
// A private X display for the window tests: Xvfb started on a free display number
// (-displayfd), DISPLAY pointed at it while it runs.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

extern char** environ;

namespace sdl_test {

class XvfbDisplay {
 public:
  // Where Xvfb is (empty when it is not installed).
  static std::string findProgram() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // With no colon left, end becomes dirs.size() and start one more than that, which ends the
    // loop. "/usr/bin:/bin" tries /usr/bin/Xvfb, then /bin/Xvfb.
    for (std::size_t start = 0; start <= dirs.size();) {
      std::size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      start = end + 1;
    }
    return {};
  }

  // Starts Xvfb; `error` tells why when it returns false.
  bool start(std::string& error) {
    std::string program = findProgram();
    if (program.empty()) {
      error = "Xvfb is not installed (Debian package xvfb)";
      return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
      error = "no pipe";
      return false;
    }
    std::string fd = std::to_string(fds[1]);
    std::string screen = "1280x1024x24";
    const char* argv[] = {program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                          "-nolisten", "tcp", "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps the write end under the same number that was put in argv after -displayfd.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    // The parent must also give up its write end before reading, or a server that exits without
    // reporting would never produce end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (failed != 0) {
      ::close(fds[0]);
      // After a failed spawn the value of pid_ is unspecified; zero keeps stop() from signalling
      // it.
      pid_ = 0;
      error = "Xvfb could not be started";
      return false;
    }
    // Xvfb writes its display number and a newline once it accepts clients.
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    // End of file before any digit means no display came up. display_ is still empty, so stop()
    // ends the child and leaves DISPLAY alone.
    if (number.empty()) {
      stop();
      error = "Xvfb did not report a display";
      return false;
    }
    display_ = ":" + number;
    if (const char* old = std::getenv("DISPLAY")) oldDisplay_ = old;
    ::setenv("DISPLAY", display_.c_str(), 1);
    return true;
  }

  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = 0;
    }
    if (!display_.empty()) {
      if (oldDisplay_) {
        ::setenv("DISPLAY", oldDisplay_->c_str(), 1);
      } else {
        ::unsetenv("DISPLAY");
      }
      display_.clear();
    }
  }

  ~XvfbDisplay() { stop(); }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
  // Empty means DISPLAY was not set at all, which stop() restores by unsetting it rather than by
  // setting an empty value.
  std::optional<std::string> oldDisplay_;
};

}  // namespace sdl_test
