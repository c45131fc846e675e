#pragma once
// The bridge to the host activity's static methods.
//
// A host method is found by its class path (slash form, e.g. "com/example/App"), its Java
// name and its JNI signature, like a static method through JNI. A host implementation (the
// recording host for headless runs, later a real one) registers its methods in the host
// registry; with nothing registered every call does nothing.
//
// A call passes strings, ints and bools. The arguments must match the signature's
// parameter list (String, int / I, boolean / Z); a mismatch is a programming error: logged,
// and the method is not called. The answer is an optional bool: empty when the method is
// missing or returns void, the method's answer for a "...)Z" method. Used on the game thread.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace platform {

using HostArgument = std::variant<std::string, int, bool>;
using HostArguments = std::vector<HostArgument>;
using HostMethod = std::function<std::optional<bool>(const HostArguments&)>;

class HostRegistry {
 public:
  void add(std::string classPath, std::string name, std::string signature, HostMethod method);
  void remove(std::string_view classPath, std::string_view name, std::string_view signature);
  void clear();  // "no host": every call does nothing
  const HostMethod* find(std::string_view classPath, std::string_view name,
                         std::string_view signature) const;
  std::size_t size() const { return methods_.size(); }

 private:
  using Key = std::tuple<std::string, std::string, std::string>;
  std::map<Key, HostMethod, std::less<>> methods_;
};

// The process's registry.
HostRegistry& hostRegistry();

class HostBridge {
 public:
  // Calls the static method; nothing happens when it is missing (empty answer).
  static std::optional<bool> callStatic(std::string_view classPath, std::string_view name,
                                        std::string_view signature, const HostArguments& arguments = {});

  // True when a method with this class path, name and signature is registered.
  static bool hasMethod(std::string_view classPath, std::string_view name, std::string_view signature);

  // Whether the arguments fit the JNI signature's parameters (only String, I and Z are
  // supported) and the return type is V or Z.
  static bool argumentsMatch(std::string_view signature, const HostArguments& arguments);
};

}  // namespace platform
