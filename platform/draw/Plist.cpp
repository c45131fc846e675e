/*
 * Flattens the top-level dictionary of an XML property list into a string map, then converts
 * values only when they are asked for. parse() pairs each key element with the value element after
 * it, and number() and text() read the stored strings, so the XML tree is not needed after
 * parsing.
 */
#include "platform/draw/Plist.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

std::optional<PlistDict> PlistDict::parse(std::string_view xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) dict = doc.child("dict");
  if (!dict) return std::nullopt;

  PlistDict result;
  std::string key;
  bool haveKey = false;
  for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    const char* name = node.name();
    if (std::strcmp(name, "key") == 0) {
      key = node.child_value();
      haveKey = true;
      continue;
    }
    if (!haveKey) continue;  // a value without a key
    // The key is used up even when the value's type is skipped below, so a later value without a
    // key can't be stored under it. A repeated key keeps its last stored value.
    haveKey = false;
    if (std::strcmp(name, "true") == 0) {
      result.values_[key] = "true";
    } else if (std::strcmp(name, "false") == 0) {
      result.values_[key] = "false";
    } else if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0 ||
               std::strcmp(name, "string") == 0 || std::strcmp(name, "data") == 0) {
      // An empty element stores "", which text() returns as is but number() turns into the
      // fallback.
      result.values_[key] = node.child_value();
    }
    // dict, array, date: not used by the game's files
  }
  return result;
}

double PlistDict::number(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (it->second == "true") return 1;
  if (it->second == "false") return 0;
  const char* begin = it->second.c_str();
  char* end = nullptr;
  // strtod sets errno only on failure, so an old ERANGE would reject a good number.
  errno = 0;
  double value = std::strtod(begin, &end);
  // Trailing text is accepted: "12px" gives 12, while "px", "1e999" and "nan" give the fallback.
  if (end == begin || errno == ERANGE || !std::isfinite(value)) return fallback;
  return value;
}

std::string PlistDict::text(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

}  // namespace platform
