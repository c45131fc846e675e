/*
 * Checks the named globals from two sides: text written and read through a registry by references
 * such as LevelTarget[40][3], and the C++ variables behind those references. A snapshot taken
 * before the first test is the yardstick for both the start value test and the reset test. The
 * fixture resets the globals around each test, because they are shared by the whole process and a
 * value left behind would reach the next test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/Globals.h"
#include "app/GlobalsTable.h"
#include "AppTestSupport.h"

namespace {

using Status = platform::GlobalRegistry::Status;

// Built by the lambda on first use and then shared. Sharing works because set() changes the
// globals themselves, which the fixture resets, and not the table.
platform::GlobalRegistry& registry() {
  static platform::GlobalRegistry table = [] {
    platform::GlobalRegistry r;
    registerGameGlobals(r);
    return r;
  }();
  return table;
}

// The value as the driver shows it, or the status when there is none.
std::string printGlobal(const std::string& reference) {
  std::string value;
  const Status status = registry().get(reference, value);
  // A failed lookup comes back as its status number in angle brackets, so a comparison that fails
  // shows the reason and not just a blank value.
  return status == Status::Ok ? value : "<status " + std::to_string(int(status)) + ">";
}
Status setGlobal(const std::string& reference, const std::string& value) { return registry().set(reference, value); }

// The values as the program starts, taken before any test runs.
std::map<std::string, std::string>& startValues() {
  static std::map<std::string, std::string> values;
  return values;
}
class StartValues : public ::testing::Environment {
 public:
  // Environments are set up before the first test, and so before a fixture calls resetGlobals().
  // The snapshot therefore holds the initialisers' values, not what a reset leaves.
  void SetUp() override { startValues() = snapshotGlobals(); }
};
// Runs during static initialisation, since an environment has to be registered before the tests
// start. Google Test takes ownership and deletes it.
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
  // Values are in the registry's printed form, so text carries its quotes. LevelTarget[50][9] is
  // the last element of a 51 by 10 table.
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
    // Stops here when the reference is missing, because at() below would throw.
    ASSERT_TRUE(start.count(c.reference)) << c.reference;
    EXPECT_EQ(start.at(c.reference), c.value) << c.reference;
  }
}

TEST_F(Globals, ResetBringsEveryGlobalBackToItsStartValue) {
  // Change every writable element, then reset.
  for (const GlobalEntry& e : gameGlobals()) {
    const std::string name(e.name);
    const char* value = e.kind == GlobalKind::Int ? "-7" : e.kind == GlobalKind::String ? "\"changed\"" : "true";
    // The registry does not set these kinds: webTexture[0] and AppActivityClassName give BadValue
    // in the refusal test.
    if (e.kind == GlobalKind::CString || e.kind == GlobalKind::Texture) continue;
    if (e.kind == GlobalKind::StringList) {
      // A list index is valid only within the current length, so the list is filled directly and
      // not by reference.
      AnimationList.assign(3, "changed");
      continue;
    }
    // Zero rows mark a plain variable and zero columns a one-dimensional array, so exactly one of
    // the three forms below applies. LevelTarget, with 51 rows and 10 columns, gets 510 writes,
    // from [0][0] to [50][9].
    if (e.rows == 0) {
      ASSERT_TRUE(setGlobal(name, value) == Status::Ok) << name;
    }
    for (int i = 0; i < e.rows; ++i) {
      if (e.columns == 0) {
        ASSERT_TRUE(setGlobal(name + "[" + std::to_string(i) + "]", value) == Status::Ok);
      }
      for (int j = 0; j < e.columns; ++j) {
        ASSERT_TRUE(setGlobal(name + "[" + std::to_string(i) + "][" + std::to_string(j) + "]", value) == Status::Ok);
      }
    }
  }
  resetGlobals();
  const auto now = snapshotGlobals();
  for (const auto& [reference, line] : startValues()) {
    // The host class path is configuration, set at launch; a reset keeps it.
    if (reference == "AppActivityClassName") continue;
    EXPECT_EQ(now.at(reference), line) << reference;
  }
}

TEST_F(Globals, EveryNameIsUnique) {
  std::set<std::string_view> names;
  // insert() reports false in second for a name already seen, so a duplicate is named in the
  // failure.
  for (const GlobalEntry& e : gameGlobals()) EXPECT_TRUE(names.insert(e.name).second) << e.name;
  EXPECT_EQ(registry().names().size(), gameGlobals().size());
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
  // The printed text can differ from the text set: a bool takes 0 and prints false, and a string
  // given without quotes is taken as it stands and printed with them. Quoted text loses its
  // escapes when set and gets them back when printed.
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
    EXPECT_EQ(setGlobal(c.reference, c.value), Status::Ok) << c.reference;
    EXPECT_EQ(printGlobal(c.reference), c.printed) << c.reference;
  }
  // Reads the variables directly, to show that set() reached the real storage.
  EXPECT_EQ(LevelTarget[40][3], 46);
  EXPECT_TRUE(IsBannerShow.load());
  EXPECT_EQ(webPosterGameLink, "say \"hi\"");
}

TEST_F(Globals, ListElementsPrintAsQuotedText) {
  // With two entries, index 2 is the first one out of range.
  AnimationList = {"_animation_happy", "_animation_smile"};
  EXPECT_EQ(printGlobal("AnimationList[1]"), "\"_animation_smile\"");
  std::string ignored;
  EXPECT_EQ(registry().get("AnimationList[2]", ignored), Status::BadIndex);
  EXPECT_EQ(setGlobal("AnimationList[0]", "\"_x\""), Status::Ok);
  EXPECT_EQ(AnimationList[0], "_x");
}

TEST_F(Globals, RefusedReferencesAndValues) {
  struct Case {
    const char* reference;
    const char* value;  // null: print only
    Status status;
  };
  // BadIndex covers an index on a plain variable, a missing or surplus index, a negative one, one
  // that is no number, and the first past the end, such as 20 for the 20 entries of RunningTaskNo.
  // 99999999999 is a number but does not fit an int, so it is a BadValue.
  const Case cases[] = {
      {"NoSuchGlobal", nullptr, Status::UnknownName},
      {"LevelNumber[0]", nullptr, Status::BadIndex},
      {"RunningTaskNo", nullptr, Status::BadIndex},
      {"RunningTaskNo[20]", nullptr, Status::BadIndex},
      {"RunningTaskNo[-1]", nullptr, Status::BadIndex},
      {"RunningTaskNo[1][1]", nullptr, Status::BadIndex},
      {"LevelTarget[51][0]", nullptr, Status::BadIndex},
      {"LevelTarget[1][10]", nullptr, Status::BadIndex},
      {"LevelTarget[1]", nullptr, Status::BadIndex},
      {"RunningTaskNo[x]", nullptr, Status::BadIndex},
      {"LevelNumber", "seven", Status::BadValue},
      {"LevelNumber", "99999999999", Status::BadValue},
      {"isDebug", "yes", Status::BadValue},
      {"webTexture[0]", "\"a.png\"", Status::BadValue},
      {"AppActivityClassName", "\"x/Y\"", Status::BadValue},
      {"webPosterURL", "\"unterminated", Status::BadValue},
  };
  for (const Case& c : cases) {
    std::string ignored;
    const Status status = c.value ? setGlobal(c.reference, c.value) : registry().get(c.reference, ignored);
    EXPECT_EQ(status, c.status) << c.reference << " " << (c.value ? c.value : "");
  }
  // A refused set must leave the variable alone, so both still hold their start values.
  EXPECT_EQ(LevelNumber, 1);
  EXPECT_FALSE(isDebug);
}

}  // namespace
