// The driver's named globals: scalars, arrays and tables read and written as text.

#include <gtest/gtest.h>

#include "platform/globals/GlobalRegistry.h"

namespace platform {
namespace {

using Status = GlobalRegistry::Status;

// Variables of each kind the registry can bind, with known start values, and a registry bound to
// them by name. Tests go in through the registry's text and check the variables themselves, or the
// other way round. The registry is the last member, so it is destroyed before the variables it is
// bound to. Each test gets a new fixture, so writes do not carry over.
struct Globals : ::testing::Test {
  int LevelNumber = 3;
  bool isDebug = false;
  float scale = 0.5f;
  float speed = 40;
  std::string name = "Food \"Carts\"";
  std::atomic<bool> isAvail{false};
  int RunningTaskNo[4] = {0, 11, 12, 13};
  int LevelTarget[3][2] = {{0, 0}, {0, 7}, {0, 9}};
  std::vector<std::string> AnimationList = {"happy", "smile"};
  GlobalRegistry registry;

  // Scalars, fixed arrays, two-dimensional tables and vectors each have their own way of binding.
  // This decides how many indices an expression must give: none, one, two and one.
  void SetUp() override {
    registry.bind("LevelNumber", LevelNumber);
    registry.bind("isDebug", isDebug);
    registry.bind("scale", scale);
    registry.bind("speed", speed);
    registry.bind("name", name);
    registry.bind("isAvail", isAvail);
    registry.bindArray("RunningTaskNo", RunningTaskNo);
    registry.bindTable("LevelTarget", LevelTarget);
    registry.bindVector("AnimationList", AnimationList);
  }

  // Folds a failure into the returned text as "<status N>", so a comparison that fails shows the
  // status and not just an empty string.
  std::string read(const char* expression) {
    std::string value;
    Status status = registry.get(expression, value);
    return status == Status::Ok ? value : "<status " + std::to_string(int(status)) + ">";
  }
};

TEST_F(Globals, ValuesReadInTheirDriverForm) {
  EXPECT_EQ(read("LevelNumber"), "3");
  EXPECT_EQ(read("isDebug"), "false");
  EXPECT_EQ(read("scale"), "0.5");
  EXPECT_EQ(read("speed"), "40") << "whole numbers without exponent";
  // Strings come back in quotes with the inner quotes escaped, so the value Food "Carts" reads as
  // "Food \"Carts\"".
  EXPECT_EQ(read("name"), "\"Food \\\"Carts\\\"\"");
  EXPECT_EQ(read("isAvail"), "false");
  EXPECT_EQ(read("RunningTaskNo[2]"), "12");
  EXPECT_EQ(read("LevelTarget[2][1]"), "9");
  EXPECT_EQ(read("AnimationList[1]"), "\"smile\"");
}

TEST_F(Globals, WritesReachTheVariables) {
  struct Case { const char* expression; const char* text; };
  // The rows also show which spellings are taken: a bool may be given as true or 1, and a string
  // with quotes, which are removed, or without, as angry.
  for (Case c : {Case{"LevelNumber", "-12"}, Case{"isDebug", "true"}, Case{"scale", "1.25"},
                 Case{"name", "\"a b\""}, Case{"isAvail", "1"}, Case{"RunningTaskNo[3]", "40"},
                 Case{"LevelTarget[1][0]", "5"}, Case{"AnimationList[0]", "angry"}}) {
    EXPECT_EQ(registry.set(c.expression, c.text), Status::Ok) << c.expression;
  }
  // The variables are read directly and not through the registry, which proves that the writes
  // went to them and not to a copy.
  EXPECT_EQ(LevelNumber, -12);
  EXPECT_TRUE(isDebug);
  EXPECT_FLOAT_EQ(scale, 1.25f);
  EXPECT_EQ(name, "a b");
  EXPECT_TRUE(isAvail.load());
  EXPECT_EQ(RunningTaskNo[3], 40);
  EXPECT_EQ(LevelTarget[1][0], 5);
  EXPECT_EQ(AnimationList[0], "angry");
}

TEST_F(Globals, BadNamesIndicesAndValuesAreRefusedAndChangeNothing) {
  struct Case { const char* expression; const char* text; Status status; };
  // Three kinds of refusal: an unknown name, an index that is absent, superfluous, out of range or
  // not a number, and a value that does not fit the type. LevelTarget is 3 by 2, so [1][2] is one
  // past the end of its row; AnimationList holds two entries, so [2] is past its end.
  for (Case c : {Case{"Missing", "1", Status::UnknownName},
                 Case{"RunningTaskNo", "1", Status::BadIndex},       // an array needs its index
                 Case{"LevelNumber[0]", "1", Status::BadIndex},      // a scalar takes none
                 Case{"RunningTaskNo[4]", "1", Status::BadIndex},    // one past the end
                 Case{"LevelTarget[1]", "1", Status::BadIndex},
                 Case{"LevelTarget[1][2]", "1", Status::BadIndex},
                 Case{"LevelTarget[x][0]", "1", Status::BadIndex},
                 Case{"AnimationList[2]", "x", Status::BadIndex},    // lists are checked at their size now
                 Case{"LevelNumber", "three", Status::BadValue},
                 Case{"LevelNumber", "1.5", Status::BadValue},
                 Case{"isDebug", "yes", Status::BadValue},
                 Case{"scale", "nan", Status::BadValue},
                 Case{"name", "\"unterminated", Status::BadValue}}) {
    EXPECT_EQ(registry.set(c.expression, c.text), c.status) << c.expression << " = " << c.text;
  }
  // A refused write must leave the old value in place, so targets of the refused rows still hold
  // what they started with, such as 13 in RunningTaskNo[3].
  EXPECT_EQ(LevelNumber, 3);
  EXPECT_FALSE(isDebug);
  EXPECT_EQ(name, "Food \"Carts\"");
  EXPECT_EQ(RunningTaskNo[3], 13);
}

}  // namespace
}  // namespace platform
