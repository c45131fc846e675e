/*
 * Registers one recording handler per table entry and answers connectivity queries from a flag. A
 * call through the registry reaches a handler, which masks a secret argument, formats the call as
 * a line and stores it until takeLines hands it over. Handlers and host share one state object,
 * with the lines under a mutex and the flag atomic.
 */
#include "platform/host/RecordingHost.h"

#include <atomic>
#include <mutex>

#include "platform/config/LineText.h"

namespace platform {
namespace {

// The 5 in the last entry counts from zero, so it marks the sixth of loadApp's six strings.
constexpr HostMethodSignature kActivityMethods[] = {
    {"showAd", "()V"},
    {"hideAd", "()V"},
    {"loadAdmob", "()V"},
    {"loadChartboost", "()V"},
    {"isAvailAd", "()V"},
    {"loadAdcolony_Reward", "()V"},
    {"showMoreApps", "(Ljava/lang/String;)V"},
    {"SharePoster", "()V"},
    {"isConnected", "()Z"},
    {"loadApp",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
     "String;)V",
     5},
};

}  // namespace

// Each registered handler holds a shared pointer to this, so a copy of a handler that outlives the
// host still has valid state.
struct RecordingHost::State {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::atomic<bool> connected{false};
};

std::span<const HostMethodSignature> RecordingHost::activityMethods() { return kActivityMethods; }

RecordingHost::RecordingHost() : state_(std::make_shared<State>()) {}

RecordingHost::~RecordingHost() { uninstall(); }

void RecordingHost::install(std::string activityClassPath, HostRegistry& registry) {
  // Must run before classPath_ and registry_ change, because removal uses the old values to find
  // the earlier entries.
  uninstall();
  classPath_ = std::move(activityClassPath);
  registry_ = &registry;
  for (const HostMethodSignature& m : kActivityMethods) {
    std::string name = m.name;
    bool answers = std::string_view(m.signature).ends_with(")Z");
    const int secret = m.secretArgument;
    registry.add(classPath_, m.name, m.signature,
                 [state = state_, name, answers, secret](const HostArguments& arguments) -> std::optional<bool> {
                   HostArguments shown = arguments;
                   if (secret >= 0 && secret < static_cast<int>(shown.size())) {
                     auto* text = std::get_if<std::string>(&shown[static_cast<std::size_t>(secret)]);
                     // An empty secret is recorded as empty, not masked.
                     if (text && !text->empty()) *text = "(hidden)";
                   }
                   {
                     std::lock_guard<std::mutex> lock(state->mutex);
                     state->lines.push_back(formatHostCallLine(name, shown));
                   }
                   if (answers) return state->connected.load();
                   return std::nullopt;
                 });
  }
}

void RecordingHost::uninstall() {
  // The pointer is null before install and after removal, so a repeated call does nothing;
  // otherwise the registry must still exist.
  if (!registry_) return;
  for (const HostMethodSignature& m : kActivityMethods) registry_->remove(classPath_, m.name, m.signature);
  registry_ = nullptr;
}

void RecordingHost::setConnected(bool connected) { state_->connected.store(connected); }
bool RecordingHost::connected() const { return state_->connected.load(); }

std::vector<std::string> RecordingHost::takeLines() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<std::string> taken;
  taken.swap(state_->lines);
  return taken;
}

// Each argument brings its own leading space, so a call without any gives just "host-call
// isConnected".
std::string formatHostCallLine(std::string_view method, const HostArguments& arguments) {
  std::string line = "host-call ";
  line += method;
  for (const HostArgument& argument : arguments) {
    line += ' ';
    if (const auto* text = std::get_if<std::string>(&argument)) {
      line += quoteForLine(*text);
    } else if (const auto* number = std::get_if<int>(&argument)) {
      line += std::to_string(*number);
    } else {
      line += std::get<bool>(argument) ? "true" : "false";
    }
  }
  return line;
}

}  // namespace platform
