#pragma once
// The headless host: registers every static method the game calls on the host activity
// class and records each call.
//
// Each call gives one driver line "host-call METHOD ARG...", METHOD the Java name
// ("loadChartboost", "isConnected"), strings in double quotes (escaped as quoteForLine),
// ints in decimal, bools as true/false. "isConnected" answers the configured connectivity
// (setConnected; the driver's --online / --offline; default offline).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostBridge.h"

namespace platform {

struct HostMethodSignature {
  const char* name;
  const char* signature;
  // Index of an argument that is a secret (the ad configuration's application signature):
  // recorded lines show it as "(hidden)" when it is not empty. -1: none.
  int secretArgument = -1;
};

class RecordingHost {
 public:
  // The ten static methods of the host activity, with their JNI signatures.
  static std::span<const HostMethodSignature> activityMethods();

  RecordingHost();
  ~RecordingHost();  // unregisters what install() registered
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  // Registers the methods on `activityClassPath` in the registry (replacing earlier ones).
  void install(std::string activityClassPath, HostRegistry& registry = hostRegistry());
  void uninstall();

  void setConnected(bool connected);
  bool connected() const;

  // The lines recorded since the last take, in call order.
  std::vector<std::string> takeLines();

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::string classPath_;
  HostRegistry* registry_ = nullptr;
};

// "host-call METHOD ARG..." for one call.
std::string formatHostCallLine(std::string_view method, const HostArguments& arguments);

}  // namespace platform
