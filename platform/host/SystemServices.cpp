/*
 * Sends message boxes and addresses to one replaceable process-wide object, which starts out as
 * the logging one. Free functions are the entry points, and the one for addresses checks them
 * before the object is reached. Ending the application takes a separate path: an atomic flag that
 * stays set until it is cleared, and a mutex-guarded hook that runs on the requesting thread.
 */
#include "platform/host/SystemServices.h"

#include <atomic>
#include <cctype>
#include <mutex>

#include "platform/config/LineText.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Without a window or a harness: the message and the address only reach the log.
class LoggingSystemServices : public SystemServices {
 public:
  void showMessageBox(const std::string& title, const std::string& message) override {
    FC_LOG("message box: %s: %s", title.c_str(), message.c_str());
  }
  void openUrl(const std::string& address) override { FC_LOG("open url: %s", address.c_str()); }
};

std::unique_ptr<SystemServices>& installed() {
  static std::unique_ptr<SystemServices> services = std::make_unique<LoggingSystemServices>();
  return services;
}

std::atomic<bool> gEndRequested{false};
std::mutex gHookMutex;
std::function<void()> gEndHook;

}  // namespace

void RecordingSystemServices::showMessageBox(const std::string& title, const std::string& message) {
  lines_.push_back("message " + quoteForLine(title) + " " + quoteForLine(message));
}

void RecordingSystemServices::openUrl(const std::string& address) { lines_.push_back("url " + quoteForLine(address)); }

std::vector<std::string> RecordingSystemServices::takeLines() {
  std::vector<std::string> taken;
  taken.swap(lines_);
  return taken;
}

SystemServices& systemServices() { return *installed(); }

// After the swap the parameter holds the previous object, so the caller owns it; references taken
// earlier from systemServices() last only as long as the caller keeps it.
std::unique_ptr<SystemServices> installSystemServices(std::unique_ptr<SystemServices> services) {
  if (!services) services = std::make_unique<LoggingSystemServices>();
  std::swap(services, installed());
  return services;
}

void showMessageBox(const std::string& title, const std::string& message) {
  systemServices().showMessageBox(title, message);
}

bool isOpenableUrl(std::string_view address) {
  auto hasScheme = [address](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      // Only the address is lowered, so schemes must be passed in lower case.
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    }
    return true;
  };
  if (!hasScheme("http://") && !hasScheme("https://")) return false;
  for (char c : address) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;  // blanks and control characters
  }
  return true;
}

bool openUrl(const std::string& address) {
  if (!isOpenableUrl(address)) {
    FC_WARN("open url: refused an address that is not a plain http or https address");
    return false;
  }
  systemServices().openUrl(address);
  return true;
}

void requestApplicationEnd() {
  // Set before the hook runs, so the hook already sees the request.
  gEndRequested.store(true);
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(gHookMutex);
    // Copied out and called unlocked, so that a hook may itself call setApplicationEndHook without
    // deadlocking.
    hook = gEndHook;
  }
  if (hook) hook();
}

bool applicationEndRequested() { return gEndRequested.load(); }
void clearApplicationEndRequest() { gEndRequested.store(false); }

void setApplicationEndHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(gHookMutex);
  gEndHook = std::move(hook);
}

}  // namespace platform
