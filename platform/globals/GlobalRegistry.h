#pragma once
// The table of named globals that the driver reads and writes ("print global NAME",
// "set global NAME VALUE"). The game registers its globals at start; the platform knows
// none of them.
//
// A global is a scalar (NAME), an array (NAME[i]) or a table (NAME[i][j]); indices start
// at 0 and are checked against the sizes given at registration. Values travel as text:
// ints in decimal, floats in their shortest form, bools as true/false, strings in double
// quotes (escaped like every driver line). A string may be set quoted or bare.
//
// Header-only, so that the game can register globals without linking the driver.
// Game thread only.

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config/LineText.h"

namespace platform {

// Reads and writes one value as text.
struct GlobalAccess {
  std::function<std::string()> get;
  std::function<bool(std::string_view)> set;  // false when the text is not a value of its type
};

namespace global_text {

// A number in its shortest form that reads back the same; whole numbers without exponent
// ("40", not "4e+01").
inline std::string formatNumber(double value) { return formatNumberForLine(value); }

inline std::string format(int value) { return std::to_string(value); }
inline std::string format(bool value) { return value ? "true" : "false"; }
inline std::string format(float value) { return formatNumber(value); }
inline std::string format(double value) { return formatNumber(value); }
inline std::string format(const std::string& value) { return quoteForLine(value); }

inline bool parse(std::string_view text, int& out) {
  auto value = parseDecimalInt(trimBlanks(text));
  if (!value) return false;
  out = *value;
  return true;
}
inline bool parse(std::string_view text, bool& out) {
  text = trimBlanks(text);
  if (text != "true" && text != "1" && text != "false" && text != "0") return false;
  out = text == "true" || text == "1";
  return true;
}
inline bool parse(std::string_view text, double& out) {
  std::string copy(trimBlanks(text));
  if (copy.empty()) return false;
  char* end = nullptr;
  double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}
inline bool parse(std::string_view text, float& out) {
  double value = 0;
  if (!parse(text, value)) return false;
  out = float(value);
  return true;
}
inline bool parse(std::string_view text, std::string& out) {
  std::string_view trimmed = trimBlanks(text);
  if (!trimmed.empty() && trimmed.front() == '"') {  // quoted: must be a whole quoted text
    auto value = unquoteFromLine(trimmed);
    if (!value) return false;
    out = *value;
    return true;
  }
  out = std::string(trimmed);
  return true;
}

// Access to a variable of a plain type.
template <class T>
GlobalAccess access(T& variable) {
  return GlobalAccess{[&variable] { return format(variable); },
                      [&variable](std::string_view text) {
                        T value{};
                        if (!parse(text, value)) return false;
                        variable = value;
                        return true;
                      }};
}
// Access to an atomic flag or counter (the host's entry points write those from its thread).
template <class T>
GlobalAccess access(std::atomic<T>& variable) {
  return GlobalAccess{[&variable] { return format(T(variable.load())); },
                      [&variable](std::string_view text) {
                        T value{};
                        if (!parse(text, value)) return false;
                        variable.store(value);
                        return true;
                      }};
}

}  // namespace global_text

class GlobalRegistry {
 public:
  enum class Status { Ok, UnknownName, BadIndex, BadValue };

  // --- Registration (a name registered again replaces the earlier one) ---
  void add(const std::string& name, GlobalAccess access) {
    entries_[name] = Entry{0, {}, {}, [access](std::size_t, std::size_t) { return access; }};
  }
  // An array whose size may change (a list): `size` is asked at each access.
  void addArray(const std::string& name, std::function<std::size_t()> size,
                std::function<GlobalAccess(std::size_t)> element) {
    entries_[name] = Entry{1, std::move(size), {}, [element](std::size_t i, std::size_t) { return element(i); }};
  }
  void addTable(const std::string& name, std::size_t rows, std::size_t columns,
                std::function<GlobalAccess(std::size_t, std::size_t)> cell) {
    entries_[name] = Entry{2, [rows] { return rows; }, [columns] { return columns; }, std::move(cell)};
  }

  template <class T>
  void bind(const std::string& name, T& variable) {
    add(name, global_text::access(variable));
  }
  template <class T, std::size_t N>
  void bindArray(const std::string& name, T (&array)[N]) {
    addArray(name, [] { return N; }, [&array](std::size_t i) { return global_text::access(array[i]); });
  }
  template <class T>
  void bindVector(const std::string& name, std::vector<T>& list) {
    addArray(name, [&list] { return list.size(); },
             [&list](std::size_t i) { return global_text::access(list[i]); });
  }
  template <class T, std::size_t R, std::size_t C>
  void bindTable(const std::string& name, T (&table)[R][C]) {
    addTable(name, R, C, [&table](std::size_t i, std::size_t j) { return global_text::access(table[i][j]); });
  }

  void remove(const std::string& name) { entries_.erase(name); }
  void clear() { entries_.clear(); }
  bool contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
  }

  // --- Access by expression: NAME, NAME[i] or NAME[i][j] ---
  Status get(std::string_view expression, std::string& value) const {
    std::optional<GlobalAccess> found;
    Status status = resolve(expression, found);
    if (status == Status::Ok) value = found->get();
    return status;
  }
  Status set(std::string_view expression, std::string_view text) {
    std::optional<GlobalAccess> found;
    Status status = resolve(expression, found);
    if (status != Status::Ok) return status;
    return found->set(text) ? Status::Ok : Status::BadValue;
  }

  // Splits "NAME[i][j]" into its name and indices; empty when malformed.
  static std::optional<std::pair<std::string, std::vector<std::size_t>>> parseExpression(std::string_view text) {
    std::size_t open = text.find('[');
    std::string name(text.substr(0, open));
    if (name.empty() || name.find_first_of(" \t]") != std::string::npos) return std::nullopt;
    std::vector<std::size_t> indices;
    while (open != std::string_view::npos && open < text.size()) {
      if (text[open] != '[') return std::nullopt;
      std::size_t close = text.find(']', open);
      if (close == std::string_view::npos) return std::nullopt;
      auto index = parseDecimalInt(text.substr(open + 1, close - open - 1));
      if (!index || *index < 0) return std::nullopt;
      indices.push_back(std::size_t(*index));
      open = close + 1;
      if (open == text.size()) break;
    }
    if (indices.size() > 2) return std::nullopt;
    return std::make_pair(std::move(name), std::move(indices));
  }

 private:
  struct Entry {
    int dimensions = 0;
    std::function<std::size_t()> rows;
    std::function<std::size_t()> columns;
    std::function<GlobalAccess(std::size_t, std::size_t)> access;
  };

  Status resolve(std::string_view expression, std::optional<GlobalAccess>& out) const {
    auto parsed = parseExpression(expression);
    if (!parsed) {
      std::size_t open = expression.find('[');
      return contains(expression.substr(0, open)) ? Status::BadIndex : Status::UnknownName;
    }
    auto found = entries_.find(parsed->first);
    if (found == entries_.end()) return Status::UnknownName;
    const Entry& entry = found->second;
    const auto& indices = parsed->second;
    if (int(indices.size()) != entry.dimensions) return Status::BadIndex;
    std::size_t i = indices.size() > 0 ? indices[0] : 0;
    std::size_t j = indices.size() > 1 ? indices[1] : 0;
    if (entry.dimensions >= 1 && i >= entry.rows()) return Status::BadIndex;
    if (entry.dimensions == 2 && j >= entry.columns()) return Status::BadIndex;
    out = entry.access(i, j);
    return Status::Ok;
  }

  std::map<std::string, Entry, std::less<>> entries_;
};

// The process's registry.
inline GlobalRegistry& globalRegistry() {
  static GlobalRegistry registry;
  return registry;
}

}  // namespace platform
