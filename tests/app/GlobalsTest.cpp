#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/Globals.h"
#include "app/GlobalsTable.h"

namespace {

// Every printable element of every global: "global NAME[i] VALUE" lines by reference.
std::map<std::string, std::string> snapshotGlobals() {
  std::map<std::string, std::string> lines;
  for (const GlobalEntry& e : gameGlobals()) {
    const std::string name(e.name);
    std::vector<std::string> references;
    if (e.kind == GlobalKind::StringList) {
      references.push_back(name + "[0]");  // answers an error while the list is empty
    } else if (e.rows == 0) {
      references.push_back(name);
    } else {
      for (int i = 0; i < e.rows; ++i) {
        if (e.columns == 0) references.push_back(name + "[" + std::to_string(i) + "]");
        for (int j = 0; j < e.columns; ++j)
          references.push_back(name + "[" + std::to_string(i) + "][" + std::to_string(j) + "]");
      }
    }
    for (const std::string& r : references) lines[r] = printGlobal(r).text;
  }
  return lines;
}

// The values as the program starts, taken before any test runs.
std::map<std::string, std::string>& startValues() {
  static std::map<std::string, std::string> values;
  return values;
}
class StartValues : public ::testing::Environment {
 public:
  void SetUp() override { startValues() = snapshotGlobals(); }
};
[[maybe_unused]] ::testing::Environment* const kStartValues = ::testing::AddGlobalTestEnvironment(new StartValues);

class Globals : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }
};

TEST_F(Globals, StartValuesAsTheGameExpectsThem) {
  struct Case {
    const char* reference;
    const char* value;
  };
  const Case cases[] = {
      {"SelectedLanguage", "1"},  {"deviceOrientation", "0"}, {"LevelNumber", "1"},
      {"FoodIndex", "1"},         {"isAvail", "false"},       {"IsBannerShow", "false"},
      {"isSplash", "true"},       {"isWebPosterLoaded", "3"}, {"index_Eat_Serve", "1"},
      {"BannerNo", "1"},          {"AccountNo", "1"},         {"bannerAdLocation", "2"},
      {"isPlayGoogleAccountIndex", "1"}, {"CallCount", "16"}, {"isDebug", "false"},
      {"indexCharachter", "1"},   {"requestVideoItemIndex", "1"}, {"CornDog_StickIndex", "2"},
      {"CornDog_SauceIndex", "2"}, {"FunnelCake_PlateIndex", "2"}, {"AlertNo", "1"},
      {"OpenLevelNumber", "1"},   {"SubLevelNumber", "1"},    {"TotalDiamond", "0"},
      {"DonutNo", "1"},           {"JuiceGlassUpgradeNo", "1"}, {"webPosterURL", "\"\""},
      {"webTexture[99]", "null"}, {"LevelTarget[50][9]", "0"}, {"isAddedWobbin[79]", "false"},
  };
  for (const Case& c : cases) {
    const auto& start = startValues();
    ASSERT_TRUE(start.count(c.reference)) << c.reference;
    EXPECT_EQ(start.at(c.reference), std::string("global ") + c.reference + " " + c.value);
  }
}

TEST_F(Globals, ResetBringsEveryGlobalBackToItsStartValue) {
  // Change every writable element, then reset.
  for (const GlobalEntry& e : gameGlobals()) {
    const std::string name(e.name);
    const char* value = e.kind == GlobalKind::Int ? "-7" : e.kind == GlobalKind::String ? "\"changed\"" : "true";
    if (e.kind == GlobalKind::CString || e.kind == GlobalKind::Texture) continue;
    if (e.kind == GlobalKind::StringList) {
      AnimationList.assign(3, "changed");
      continue;
    }
    if (e.rows == 0) {
      ASSERT_TRUE(setGlobal(name, value).ok) << name;
    }
    for (int i = 0; i < e.rows; ++i) {
      if (e.columns == 0) {
        ASSERT_TRUE(setGlobal(name + "[" + std::to_string(i) + "]", value).ok);
      }
      for (int j = 0; j < e.columns; ++j) {
        ASSERT_TRUE(setGlobal(name + "[" + std::to_string(i) + "][" + std::to_string(j) + "]", value).ok);
      }
    }
  }
  resetGlobals();
  const auto now = snapshotGlobals();
  for (const auto& [reference, line] : startValues()) EXPECT_EQ(now.at(reference), line) << reference;
}

TEST_F(Globals, EveryNameIsUnique) {
  std::set<std::string_view> names;
  for (const GlobalEntry& e : gameGlobals()) EXPECT_TRUE(names.insert(e.name).second) << e.name;
  EXPECT_EQ(findGlobal("LevelTarget")->rows, 51);
  EXPECT_EQ(findGlobal("LevelTarget")->columns, 10);
  EXPECT_EQ(findGlobal("SubLevelCount")->rows, 50);
}

TEST_F(Globals, SetThenPrintByKind) {
  struct Case {
    const char* reference;
    const char* value;
    const char* printed;
  };
  const Case cases[] = {
      {"LevelNumber", "34", "34"},
      {"LevelNumber", "-2", "-2"},
      {"isDebug", "true", "true"},
      {"isDebug", "0", "false"},
      {"IsBannerShow", "true", "true"},
      {"webPosterGameLink", "\"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\""},
      {"webPosterURL", "http://x/a b.png", "\"http://x/a b.png\""},
      {"RunningTaskNo[16]", "9", "9"},
      {"LevelTarget[40][3]", "46", "46"},
      {"isAlertOpen[17]", "true", "true"},
      {"webStrName[99]", "\"Cake\"", "\"Cake\""},
  };
  for (const Case& c : cases) {
    const GlobalAnswer set = setGlobal(c.reference, c.value);
    EXPECT_TRUE(set.ok) << c.reference << ": " << set.text;
    EXPECT_EQ(printGlobal(c.reference).text, std::string("global ") + c.reference + " " + c.printed);
  }
  EXPECT_EQ(LevelTarget[40][3], 46);
  EXPECT_TRUE(IsBannerShow.load());
  EXPECT_EQ(webPosterGameLink, "say \"hi\"");
}

TEST_F(Globals, ListElementsPrintAsQuotedText) {
  AnimationList = {"_animation_happy", "_animation_smile"};
  EXPECT_EQ(printGlobal("AnimationList[1]").text, "global AnimationList[1] \"_animation_smile\"");
  EXPECT_FALSE(printGlobal("AnimationList[2]").ok);
  EXPECT_TRUE(setGlobal("AnimationList[0]", "\"_x\"").ok);
  EXPECT_EQ(AnimationList[0], "_x");
}

TEST_F(Globals, RefusedReferencesAndValues) {
  struct Case {
    const char* reference;
    const char* value;  // null: print only
  };
  const Case cases[] = {
      {"NoSuchGlobal", nullptr},     {"LevelNumber[0]", nullptr},  {"RunningTaskNo", nullptr},
      {"RunningTaskNo[20]", nullptr}, {"RunningTaskNo[-1]", nullptr}, {"RunningTaskNo[1][1]", nullptr},
      {"LevelTarget[51][0]", nullptr}, {"LevelTarget[1][10]", nullptr}, {"LevelTarget[1]", nullptr},
      {"RunningTaskNo[x]", nullptr}, {"RunningTaskNo[1", nullptr},  {"LevelNumber", "seven"},
      {"LevelNumber", "99999999999"}, {"isDebug", "yes"},          {"webTexture[0]", "\"a.png\""},
      {"AppActivityClassName", "\"x/Y\""}, {"webPosterURL", "\"unterminated"},
  };
  for (const Case& c : cases) {
    const GlobalAnswer answer = c.value ? setGlobal(c.reference, c.value) : printGlobal(c.reference);
    EXPECT_FALSE(answer.ok) << c.reference << " " << (c.value ? c.value : "") << ": " << answer.text;
    EXPECT_FALSE(answer.text.empty());
  }
  EXPECT_EQ(LevelNumber, 1);
}

}  // namespace
