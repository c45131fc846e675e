#pragma once
// What the game asks of the system besides the host: a message box, opening an address in
// the browser, ending the application.
//
// showMessageBox/openUrl go to the installed SystemServices (a recording one for headless
// runs, the window's later; default: one that only logs). openUrl accepts only http:// and
// https:// addresses without blanks or control characters; anything else is refused with a
// log line and never reaches the system.
//
// Ending the application sets a flag that the runner and the driver read; a hook (the
// window backend's) may be set to act on it at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  virtual void showMessageBox(const std::string& title, const std::string& message) = 0;
  // Receives only addresses that passed isOpenableUrl.
  virtual void openUrl(const std::string& address) = 0;
};

// Records the driver lines: message "TITLE" "TEXT" and url "ADDRESS" (quoted as quoteForLine).
class RecordingSystemServices : public SystemServices {
 public:
  void showMessageBox(const std::string& title, const std::string& message) override;
  void openUrl(const std::string& address) override;
  std::vector<std::string> takeLines();

 private:
  std::vector<std::string> lines_;
};

SystemServices& systemServices();
// Installs (null: back to the logging default); returns the previous one.
std::unique_ptr<SystemServices> installSystemServices(std::unique_ptr<SystemServices> services);

void showMessageBox(const std::string& title, const std::string& message);
// True when the address was handed on.
bool openUrl(const std::string& address);
bool isOpenableUrl(std::string_view address);

// Ending the application.
void requestApplicationEnd();
bool applicationEndRequested();
void clearApplicationEndRequest();  // a new run (tests)
void setApplicationEndHook(std::function<void()> hook);  // called on each request

}  // namespace platform
