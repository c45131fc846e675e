/*
 * Converts strings and numbers to and from single-line text so that values survive the round trip.
 * The parsers return an empty optional for malformed input, and the number formatters try growing
 * precision until the text reads back equal.
 */
#include <cmath>
#include "platform/config/LineText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace platform {

std::string quoteForLine(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    // The backslash is escaped too; otherwise a literal backslash followed by n would read back as
    // a line feed.
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

std::optional<std::string> unquoteFromLine(std::string_view quoted) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '"') return std::nullopt;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 2 >= quoted.size()) return std::nullopt;  // a backslash escaping the closing quote
    // The index moves past the escaped character here, so an escaped quote is not taken for a bare
    // one on the next round.
    switch (quoted[++i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view trimBlanks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> parseDecimalInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // std::from_chars accepts a minus sign but not a plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking the end pointer rejects trailing text such as "12a"; an out-of-range number is
  // reported through the error code.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string formatNumberForLine(double value) {
  if (value == 0) value = 0;  // no "-0"
  char buffer[32];
  // Whole numbers print plainly ("40", not "4e+01").
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  // Seventeen significant digits are enough for any finite double. NaN equals nothing, so it runs
  // through all rounds and keeps the last text.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

std::string formatNumberForLine(float value) {
  if (value == 0) value = 0;
  char buffer[32];
  if (std::fabs(value) < 1e15f && value == std::trunc(value)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    return buffer;
  }
  // Comparing as float matters: 0.8f widened to double is about 0.800000012, yet "0.8" already
  // reads back as the same float, so one digit is enough.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

}  // namespace platform
