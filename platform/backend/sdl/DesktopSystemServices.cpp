/*
 * Shows message boxes through SDL and opens web addresses by starting an external program. Each
 * started program gets a thread that waits for its exit, so launch() returns without waiting, and
 * the destructor joins these threads.
 */
#include "platform/backend/sdl/DesktopSystemServices.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log/Log.h"

extern char** environ;

namespace platform {

DesktopSystemServices::DesktopSystemServices(std::string opener) : opener_(std::move(opener)) {}

DesktopSystemServices::~DesktopSystemServices() { waitForOpeners(); }

void DesktopSystemServices::showMessageBox(const std::string& title, const std::string& message) {
  FC_LOG("message box: %s", title.c_str());
  // Blocks the calling thread until the player closes the box.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), window_) != 0) {
    FC_WARN("message box: cannot be shown (%s)", SDL_GetError());
  }
}

bool DesktopSystemServices::launch(const std::string& address) {
  if (!isOpenableUrl(address)) {
    FC_WARN("open url: refused an address that is not a plain http or https address");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string program = opener_;
  std::string argument = address;
  // The address travels as a single argument with no shell in between, so its characters are not
  // interpreted.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (failed != 0) {
    FC_WARN("open url: cannot start %s (%s)", program.c_str(), std::strerror(failed));
    return false;
  }
  FC_LOG("open url: handed to %s", program.c_str());
  std::lock_guard<std::mutex> lock(mutex_);
  reapers_.emplace_back([child, program] {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated; collecting the exit status keeps
    // the child from remaining a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      FC_WARN("open url: %s did not open the address", program.c_str());
    }
  });
  // True means the program was started; a failure to open the address is only logged later.
  return true;
}

void DesktopSystemServices::waitForOpeners() {
  std::vector<std::thread> reapers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Joining happens outside the lock, so a concurrent launch() is not held up by a slow opener.
    reapers.swap(reapers_);
  }
  for (std::thread& reaper : reapers) reaper.join();
}

}  // namespace platform
