/*
 * Checks that numbers are written to text lines in their shortest form, with negative zero as a
 * plain 0.
 */
#include <gtest/gtest.h>

#include "platform/config/LineText.h"

namespace platform {
namespace {

struct NumberCase {
  double value;
  const char* text;
};

TEST(LineText, NumbersPrintInTheirShortestFormAndWholeNumbersWithoutExponent) {
  const NumberCase cases[] = {
      {0, "0"}, {-0.0, "0"}, {40, "40"}, {1024, "1024"}, {-7, "-7"}, {100000000, "100000000"},
      {0.5, "0.5"}, {0.8, "0.8"}, {12.25, "12.25"}, {-0.125, "-0.125"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumberForLine(c.value), c.text) << c.value;
    // 0.8f widened to double is no longer 0.8, yet it must print the same.
    EXPECT_EQ(formatNumberForLine(static_cast<float>(c.value)), c.text) << c.value;
  }
}

}  // namespace
}  // namespace platform
