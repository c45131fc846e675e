#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "platform/draw/Texture.h"
#include "platform/files/Files.h"

namespace {

// The table keeps the last line of a name, so a second line would silently override the
// first: each picture is listed once, on a line the parser takes.
TEST(PlaceholderSizes, EveryLineIsOnePictureListedOnce) {
  const std::string path = std::string(FC_SOURCE_DIR) + "/resources/placeholder-sizes.tsv";
  const std::string text = platform::readFileText(path);
  ASSERT_FALSE(text.empty()) << path;

  std::map<std::string, int> firstLine;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string name = line.substr(0, line.find('\t'));
    EXPECT_EQ(platform::parsePlaceholderSizes(line).count(name), 1u)
        << "line " << number << " is not a size entry: " << line;
    auto [it, inserted] = firstLine.emplace(name, number);
    EXPECT_TRUE(inserted) << name << " on line " << number << " is already on line " << it->second;
  }
  EXPECT_FALSE(firstLine.empty());
}

}  // namespace
