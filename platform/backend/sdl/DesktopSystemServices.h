#pragma once
// The window's system services: message boxes are SDL message boxes over the game window,
// addresses open in the default browser.
//
// An address is opened by running the opener program (default "xdg-open") directly with
// the address as its one argument: no shell ever sees it, and only plain http and https
// addresses (isOpenableUrl) are handed on. The child is reaped by a thread of its own, so
// the game never waits for the browser.

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/SystemServices.h"

struct SDL_Window;

namespace platform {

class DesktopSystemServices : public SystemServices {
 public:
  explicit DesktopSystemServices(std::string opener = "xdg-open");
  ~DesktopSystemServices() override;  // waits for the openers it started

  // The window the message boxes belong to (may be null).
  void setWindow(SDL_Window* window) { window_ = window; }

  void showMessageBox(const std::string& title, const std::string& message) override;
  void openUrl(const std::string& address) override { launch(address); }

  // Starts the opener for the address; false when the address is refused or the opener
  // cannot be started.
  bool launch(const std::string& address);

  // Waits until every opener started so far has ended.
  void waitForOpeners();

 private:
  std::string opener_;
  SDL_Window* window_ = nullptr;
  std::mutex mutex_;
  std::vector<std::thread> reapers_;
};

}  // namespace platform
