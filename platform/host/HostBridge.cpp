/*
 * Looks up host methods by exact class path, name and signature, and checks a call's arguments
 * against the signature text before running the handler. callStatic and hasMethod both consult the
 * process-wide registry. An empty answer from callStatic can mean an unregistered method,
 * mismatched arguments, a void signature or a handler that returned nothing, so a caller that must
 * tell a missing method apart asks hasMethod.
 */
#include "platform/host/HostBridge.h"

#include "platform/log/Log.h"

namespace platform {

void HostRegistry::add(std::string classPath, std::string name, std::string signature, HostMethod method) {
  methods_.insert_or_assign(Key{std::move(classPath), std::move(name), std::move(signature)}, std::move(method));
}

void HostRegistry::remove(std::string_view classPath, std::string_view name, std::string_view signature) {
  // A tuple of views compares directly with the stored string keys because the map uses
  // std::less<>, so no strings are copied for the lookup.
  auto it = methods_.find(std::make_tuple(classPath, name, signature));
  if (it != methods_.end()) methods_.erase(it);
}

void HostRegistry::clear() { methods_.clear(); }

const HostMethod* HostRegistry::find(std::string_view classPath, std::string_view name,
                                     std::string_view signature) const {
  auto it = methods_.find(std::make_tuple(classPath, name, signature));
  return it == methods_.end() ? nullptr : &it->second;
}

HostRegistry& hostRegistry() {
  static HostRegistry registry;
  return registry;
}

bool HostBridge::argumentsMatch(std::string_view signature, const HostArguments& arguments) {
  // The shortest accepted form is three characters, "()V".
  if (signature.size() < 3 || signature.front() != '(') return false;
  std::size_t close = signature.find(')');
  if (close == std::string_view::npos) return false;
  std::string_view result = signature.substr(close + 1);
  if (result != "V" && result != "Z") return false;
  std::string_view parameters = signature.substr(1, close - 1);
  constexpr std::string_view kString = "Ljava/lang/String;";
  std::size_t index = 0;
  // Each pass takes one type off the front and one argument: "(Ljava/lang/String;I)V" needs a
  // string and then an int, which leaves the index at 2.
  while (!parameters.empty()) {
    if (index >= arguments.size()) return false;
    const HostArgument& argument = arguments[index++];
    if (parameters.starts_with(kString)) {
      if (!std::holds_alternative<std::string>(argument)) return false;
      parameters.remove_prefix(kString.size());
    } else if (parameters.front() == 'I') {
      if (!std::holds_alternative<int>(argument)) return false;
      parameters.remove_prefix(1);
    } else if (parameters.front() == 'Z') {
      if (!std::holds_alternative<bool>(argument)) return false;
      parameters.remove_prefix(1);
    } else {
      return false;  // a parameter type the bridge does not pass
    }
  }
  // Surplus arguments fail here; too few fail inside the loop.
  return index == arguments.size();
}

bool HostBridge::hasMethod(std::string_view classPath, std::string_view name, std::string_view signature) {
  return hostRegistry().find(classPath, name, signature) != nullptr;
}

std::optional<bool> HostBridge::callStatic(std::string_view classPath, std::string_view name,
                                           std::string_view signature, const HostArguments& arguments) {
  const HostMethod* method = hostRegistry().find(classPath, name, signature);
  if (!method) return std::nullopt;  // the host lacks it: the call does nothing
  if (!argumentsMatch(signature, arguments)) {
    FC_ERROR("host: the arguments of %.*s do not fit its signature %.*s; not called", static_cast<int>(name.size()),
             name.data(), static_cast<int>(signature.size()), signature.data());
    return std::nullopt;
  }
  std::optional<bool> answer = (*method)(arguments);
  // A void signature hides whatever the handler returned.
  if (signature.ends_with(")V")) return std::nullopt;
  return answer;
}

}  // namespace platform
