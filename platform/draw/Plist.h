#pragma once
// Property lists as the particle files keep them: an XML <plist> whose top <dict> maps
// <key>s to <real>, <integer>, <string>, <true/>, <false/> (and nested <dict>/<array>,
// which this reader skips).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class PlistDict {
 public:
  // nullopt when the text is not XML or has no top-level <dict>.
  static std::optional<PlistDict> parse(std::string_view xml);

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  // A number (true is 1, false 0); `fallback` when the key is missing or not a number.
  double number(const std::string& key, double fallback = 0) const;
  // The value's text ("true"/"false" for booleans); `fallback` when missing.
  std::string text(const std::string& key, const std::string& fallback = "") const;
  std::size_t size() const { return values_.size(); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace platform
