#pragma once
// The game's configuration values: addresses, host class paths and the ad configuration.
//
// Every key has a documented default (resources/config.example lists them all). A file of
// "key = value" lines ('#' starts a comment line, blank lines are ignored, values are taken
// as they stand after trimming) overrides them: the driver's --config FILE. An unknown key
// or a malformed line gives a warning with its line number, never its value.
//
// The ad configuration strings are secrets as far as logs go: no value of any key is ever
// logged by this class, and `isSecret` tells other code which ones must never be logged.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace config_keys {
inline constexpr const char* kWebServiceHost = "webservice.host";
inline constexpr const char* kAppStorePage = "store.app_page";
inline constexpr const char* kDeveloperPage = "store.developer_page";
inline constexpr const char* kFacebookPage = "social.facebook";
inline constexpr const char* kTwitterPage = "social.twitter";
inline constexpr const char* kYouTubePage = "social.youtube";
inline constexpr const char* kPrivacyPage = "social.privacy";
inline constexpr const char* kHouseBannerPage1 = "banner.store_page1";
inline constexpr const char* kHouseBannerPage2 = "banner.store_page2";
inline constexpr const char* kHouseBannerPage3 = "banner.store_page3";
inline constexpr const char* kHostActivityClass = "host.activity_class";
inline constexpr const char* kHostQuitClass = "host.quit_class";
inline constexpr const char* kAdFirstAppId = "ads.first_app_id";
inline constexpr const char* kAdFirstUnit1 = "ads.first_unit1";
inline constexpr const char* kAdFirstUnit2 = "ads.first_unit2";
inline constexpr const char* kAdFirstUnit3 = "ads.first_unit3";
inline constexpr const char* kAdSecondAppId = "ads.second_app_id";
inline constexpr const char* kAdSecondAppSignature = "ads.second_app_signature";
}  // namespace config_keys

struct ConfigKey {
  const char* key;
  const char* defaultValue;
  const char* meaning;
  bool secret;  // never logged
};

class Config {
 public:
  // Every known key with its default, in the order of resources/config.example.
  static std::span<const ConfigKey> knownKeys();
  static bool isKnown(std::string_view key);
  static bool isSecret(std::string_view key);

  Config();  // every key at its default

  // Reads a configuration file; false (nothing changed) when it cannot be read (missing, a
  // folder, not readable).
  bool loadFile(const std::string& path);
  // Applies "key = value" lines; returns the number of lines warned about.
  int loadText(std::string_view text, std::string_view sourceName = "configuration");

  // The value of a known key; an unknown key gives a warning and "".
  const std::string& get(std::string_view key) const;
  // Sets a known key (false and a warning for an unknown one).
  bool set(std::string_view key, std::string value);
  void resetToDefaults();

  // The six ad configuration strings in the order the host expects them.
  std::vector<std::string> adConfiguration() const;

 private:
  std::vector<std::string> values_;  // parallel to knownKeys()
};

// The game's configuration.
Config& config();

}  // namespace platform
