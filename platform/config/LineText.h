#pragma once
// Small text helpers shared by the driver's output lines and the configuration file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text in double quotes, with \" \\ \n \t \r escaped.
std::string quoteForLine(std::string_view text);

// The reverse of quoteForLine for a token that starts and ends with '"'; empty when malformed.
std::optional<std::string> unquoteFromLine(std::string_view quoted);

// The text without leading and trailing blanks (space, tab, CR, LF).
std::string_view trimBlanks(std::string_view text);

// A whole decimal int (optional sign, no blanks, within int range); empty otherwise.
std::optional<int> parseDecimalInt(std::string_view text);

// A number formatted for a driver line: shortest form that reads back the same ("0.8", "1").
std::string formatNumberForLine(double value);
// The same for a float: the shortest form that reads back as the same float (0.8f gives "0.8").
std::string formatNumberForLine(float value);

}  // namespace platform
