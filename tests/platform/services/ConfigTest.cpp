/*
 * These tests check how configuration text turns into key values: what replaces a default, what
 * counts as a warning and what may be written to the log. Text goes in through loadText(),
 * loadFile() or set() and is read back with get(), which answers an unknown key with an empty
 * string. The last test ties the example file to the table of known keys, so a new key or a
 * changed default has to be made in both places.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/config/Config.h"
#include "platform/files/Files.h"
#include "tests/support/TempDirectory.h"

namespace {

using platform::Config;
namespace keys = platform::config_keys;

TEST(Config, FileValuesOverrideDefaultsAndOddLinesWarn) {
  Config config;
  const std::string defaultStore = config.get(keys::kAppStorePage);
  int warnings = config.loadText(
      "# the maker's service\n"
      "webservice.host = https://service.example.com  \n"
      "\n"
      "   # indented comment\n"
      "social.privacy=https://p.example/?a=b&c=d\n"
      "no.such.key = 1\n"
      "just some words\n"
      "host.activity_class =\n",
      "test.conf");
  // The two warnings are the unknown key and the line without an equals sign. Comments, blank
  // lines and an empty value are accepted silently.
  EXPECT_EQ(warnings, 2);
  // The two spaces after the address in the text are trimmed off.
  EXPECT_EQ(config.get(keys::kWebServiceHost), "https://service.example.com");
  // Only the first equals sign separates key from value; the later ones stay in the address.
  EXPECT_EQ(config.get(keys::kPrivacyPage), "https://p.example/?a=b&c=d");
  EXPECT_EQ(config.get(keys::kHostActivityClass), "");
  EXPECT_EQ(config.get(keys::kAppStorePage), defaultStore);
  EXPECT_EQ(config.get("no.such.key"), "");
  EXPECT_FALSE(config.set("no.such.key", "x"));
  config.resetToDefaults();
  EXPECT_EQ(config.get(keys::kWebServiceHost), "");  // offline unless configured
}

TEST(Config, AFileThatCannotBeReadChangesNothing) {
  test_support::TempDirectory folder;
  ASSERT_TRUE(platform::writeFileAtomically(folder.file("config.txt"), std::string_view("webservice.host = http://a\n")));
  Config config;
  // A folder path and a missing file must both fail, and the default has to survive each attempt.
  for (const std::string& path : {folder.path(), folder.file("missing.txt")}) {
    EXPECT_FALSE(config.loadFile(path)) << path;
    EXPECT_EQ(config.get(keys::kWebServiceHost), "") << path;
  }
  EXPECT_TRUE(config.loadFile(folder.file("config.txt")));
  EXPECT_EQ(config.get(keys::kWebServiceHost), "http://a");
}

TEST(Config, AdValuesNeverReachTheLog) {
  Config config;
  ::testing::internal::CaptureStderr();
  // Only the first line is well formed. The others lack an equals sign or name an unknown key, so
  // each could tempt a warning into quoting the line with its value.
  config.loadText(
      "ads.second_app_signature = 0123456789abcdef0123456789abcdef01234567\n"
      "ads.second_app_signature 0123456789abcdef0123456789abcdef01234567\n"
      "ads.first_app_id: 11112222~3333333333\n"
      "ads.unknown = 11112222~3333333333\n");
  config.get("no.key");
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log, "");  // the odd lines were reported
  // Searching for a fragment also catches a value that was logged only in part.
  EXPECT_EQ(log.find("0123456789abcdef"), std::string::npos) << log;
  EXPECT_EQ(log.find("3333333333"), std::string::npos) << log;
  // The signature is the last of the six strings, and the rejected lines did not disturb it.
  EXPECT_EQ(config.adConfiguration().back(), "0123456789abcdef0123456789abcdef01234567");
  EXPECT_EQ(config.adConfiguration().size(), 6u);
  for (const char* key : {keys::kAdFirstAppId, keys::kAdFirstUnit1, keys::kAdFirstUnit2, keys::kAdFirstUnit3,
                          keys::kAdSecondAppId, keys::kAdSecondAppSignature})
    EXPECT_TRUE(Config::isSecret(key)) << key;
  EXPECT_FALSE(Config::isSecret(keys::kWebServiceHost));
}

TEST(Config, TheExampleFileDocumentsEveryKeyWithItsDefault) {
  const std::string text = platform::readFileText(std::string(FC_SOURCE_DIR) + "/resources/config.example");
  ASSERT_FALSE(text.empty());
  Config fromExample;
  // Every key first gets a wrong value, so one that the example file leaves out still holds it and
  // fails the comparison below.
  for (const auto& key : Config::knownKeys()) fromExample.set(key.key, "not the default");
  EXPECT_EQ(fromExample.loadText(text, "config.example"), 0);
  std::set<std::string> keysSeen;
  for (const auto& key : Config::knownKeys()) {
    EXPECT_EQ(fromExample.get(key.key), key.defaultValue) << key.key;
    // insert() reports false for a key already seen, which exposes a duplicate in the table.
    EXPECT_TRUE(keysSeen.insert(key.key).second) << "twice: " << key.key;
  }
}

}  // namespace
