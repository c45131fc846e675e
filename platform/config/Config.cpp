/*
 * Stores one string per entry of a fixed key table, with each value at the same index as its key.
 * Reads and writes look up that index first, so an unknown key is refused with a warning and the
 * set of keys cannot grow at run time. A file is read whole and passed to loadText(), which
 * overwrites the values it names and leaves the rest as they were. Nothing here locks, so threads
 * that share an instance must coordinate themselves.
 */
#include "platform/config/Config.h"

#include <fstream>
#include <sstream>

#include "platform/config/LineText.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using namespace config_keys;

// The defaults. The web-service host is empty: the game stays offline unless configured.
// The addresses are the shipped build's placeholders; the ad strings are empty until the
// build is given its own (the host receives them as they are).
constexpr ConfigKey kKeys[] = {
    {kWebServiceHost, "", "the maker's web-service host, e.g. https://service.example.com (empty: offline)", false},
    {kAppStorePage, "https://play.google.com/store/apps/details?id=com.foodcarts.game", "this app's store page",
     false},
    {kDeveloperPage, "https://play.google.com/store/apps/developer?id=Foodcarts",
     "the maker's developer page on the store", false},
    {kFacebookPage, "https://www.facebook.com/foodcarts", "the maker's Facebook page", false},
    {kTwitterPage, "https://twitter.com/foodcarts", "the maker's Twitter page", false},
    {kYouTubePage, "https://www.youtube.com/@foodcarts", "the maker's YouTube channel", false},
    {kPrivacyPage, "https://foodcarts.example/privacy", "the privacy policy page", false},
    {kHouseBannerPage1, "https://play.google.com/store/apps/details?id=com.foodcarts.bakery",
     "store page opened by house banner 1", false},
    {kHouseBannerPage2, "https://play.google.com/store/apps/details?id=com.foodcarts.icecream",
     "store page opened by house banner 2", false},
    {kHouseBannerPage3, "https://play.google.com/store/apps/details?id=com.foodcarts.candy",
     "store page opened by house banner 3", false},
    {kHostActivityClass, "com/foodcarts/game/AppActivity", "the host activity's class path (slash form)", false},
    {kHostQuitClass, "com/foodcarts/game/Feedback", "the host's second class path, owner of the quit entry point",
     false},
    {kAdFirstAppId, "", "first ad network: application id (publisher number, '~', ten digits)", true},
    {kAdFirstUnit1, "", "first ad network: ad-unit id 1 (publisher number, '/', ten digits)", true},
    {kAdFirstUnit2, "", "first ad network: ad-unit id 2", true},
    {kAdFirstUnit3, "", "first ad network: ad-unit id 3", true},
    {kAdSecondAppId, "", "second ad network: application id (24 hexadecimal digits)", true},
    {kAdSecondAppSignature, "", "second ad network: application signature (40 hexadecimal digits); a secret", true},
};

// A linear search that returns the position in both kKeys and values_, or -1 for an unknown key.
// The comparison is exact, so case matters.
int indexOf(std::string_view key) {
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    if (key == kKeys[i].key) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::span<const ConfigKey> Config::knownKeys() { return kKeys; }
bool Config::isKnown(std::string_view key) { return indexOf(key) >= 0; }
// An unknown key counts as not secret, so false does not prove that the key exists.
bool Config::isSecret(std::string_view key) {
  int i = indexOf(key);
  return i >= 0 && kKeys[i].secret;
}

Config::Config() { resetToDefaults(); }

// Values are appended in table order, which is what makes an index from indexOf() valid for
// values_. Clearing first destroys the old strings, so references obtained from get() must not be
// kept across this call.
void Config::resetToDefaults() {
  values_.clear();
  for (const ConfigKey& k : kKeys) values_.emplace_back(k.defaultValue);
}

bool Config::loadFile(const std::string& path) {
  std::ifstream in;
  if (isReadableFile(path)) in.open(path, std::ios::binary);  // not a missing file, nor a folder
  if (!in.is_open()) {
    FC_ERROR("config: cannot read %s", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  loadText(text.str(), path);
  // Lines that were warned about do not make the load fail; their count is dropped here.
  return true;
}

// Good lines take effect even when others are malformed. When a key appears twice, the later line
// wins.
int Config::loadText(std::string_view text, std::string_view sourceName) {
  int warnings = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line feed; the rest then becomes empty and the loop ends after this
    // line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    line = trimBlanks(line);
    if (line.empty() || line.front() == '#') continue;
    // The first '=' splits the line, so "a = b=c" has the key "a" and the value "b=c". A '#' after
    // the value stays part of it.
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      FC_WARN("config: %.*s:%d: not a \"key = value\" line", static_cast<int>(sourceName.size()), sourceName.data(),
              lineNumber);
      ++warnings;
      continue;
    }
    std::string_view key = trimBlanks(line.substr(0, equals));
    std::string_view value = trimBlanks(line.substr(equals + 1));
    int index = indexOf(key);
    if (index < 0) {
      FC_WARN("config: %.*s:%d: unknown key \"%.*s\"", static_cast<int>(sourceName.size()), sourceName.data(),
              lineNumber, static_cast<int>(key.size()), key.data());
      ++warnings;
      continue;
    }
    values_[static_cast<std::size_t>(index)] = std::string(value);
  }
  return warnings;
}

// The reference points into values_: a later set() of the same key changes the text seen through
// it. Copy the string if it has to outlive such changes.
const std::string& Config::get(std::string_view key) const {
  static const std::string kEmpty;
  int index = indexOf(key);
  if (index < 0) {
    FC_WARN("config: asked for the unknown key \"%.*s\"", static_cast<int>(key.size()), key.data());
    return kEmpty;
  }
  return values_[static_cast<std::size_t>(index)];
}

bool Config::set(std::string_view key, std::string value) {
  int index = indexOf(key);
  if (index < 0) {
    FC_WARN("config: cannot set the unknown key \"%.*s\"", static_cast<int>(key.size()), key.data());
    return false;
  }
  values_[static_cast<std::size_t>(index)] = std::move(value);
  return true;
}

// The order of this list is part of the contract with the host. The strings are copies, so later
// changes to the configuration do not reach a list already returned.
std::vector<std::string> Config::adConfiguration() const {
  return {get(kAdFirstAppId), get(kAdFirstUnit1), get(kAdFirstUnit2),
          get(kAdFirstUnit3), get(kAdSecondAppId), get(kAdSecondAppSignature)};
}

Config& config() {
  static Config instance;
  return instance;
}

}  // namespace platform
