// The juicer, its glasses emptied as serving will empty them: the stage's first mixing by
// juicer level, the refills, two glasses filled by one mixing, and a stage decided while the
// juicer mixes.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/Globals.h"
#include "tests/app/AppTestSupport.h"
#include "tests/donut_shop/play/PlayAreaHand.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;
using shop_test::setInt;

namespace {

constexpr double kFrame = 1.0 / 60;

class Juicer : public PlayFixture {
 protected:
  // The stage's start notes closed at this juicer level; the juicer's first mixing starts in
  // the next frame.
  void start(StageId stage, int juicerLevel) {
    startStage(PlayRun{.stage = stage, .store = setInt("JuiceMachineValue", juicerLevel)});
    letTheStartNotesClose();
    hand_ = std::make_unique<PlayAreaHand>(area());
    level_ = juicerLevel;
  }
  PlayAreaHand& hand() { return *hand_; }

  std::string mixerPicture() const { return probe().mixer()->getPictureName(); }
  std::string picture(const char* format) const {
    char name[64];
    std::snprintf(name, sizeof name, format, level_);
    return name;
  }
  bool mixing() const { return probe().juiceTimerSecond()->getNumberOfRunningActions() > 0; }
  bool full(int j) const { return probe().juiceGlass()[j]->isVisible(); }
  bool allFull() const {
    for (int j = 1; j <= level_; ++j)
      if (!full(j)) return false;
    return true;
  }
  std::size_t glassSounds() { return test_support::matching(h().sounds(), "glass.mp3").size(); }

  std::unique_ptr<PlayAreaHand> hand_;
  int level_ = 1;
};

// ---- the stage's first mixing ---------------------------------------------------------------

struct JuicerLevelCase {
  int level;
  double timerEnds;  // seconds after the stage's start
  double glassesLand;
  double refilled;   // seconds from a glass served to the slot full again
};

class JuicerLevels : public Juicer, public ::testing::WithParamInterface<JuicerLevelCase> {};

TEST_P(JuicerLevels, FillEveryGlassAtTheStartAndRefillAServedOne) {
  const JuicerLevelCase& c = GetParam();
  start({1, 2}, c.level);
  h().frames(1);  // the stage starts: the juicer mixes
  h().sounds();
  ASSERT_TRUE(mixing());
  std::set<std::string> frames;
  std::set<float> widths;
  for (int frame = 0; frame < 30; ++frame) {
    h().frames(1);
    frames.insert(mixerPicture());
    widths.insert(probe().mixer()->getScaleX());
  }
  EXPECT_GE(frames.size(), 4u);
  for (const std::string& frame : frames) EXPECT_EQ(frame.rfind(picture("mixer%d_ani_"), 0), 0u) << frame;
  EXPECT_GE(widths.size(), 2u) << "it shakes";
  EXPECT_TRUE(probe().juiceTimerBack()->isVisible());

  const std::optional<double> idle = secondsUntil([&] { return !mixing(); }, 6);
  ASSERT_TRUE(idle.has_value());
  EXPECT_NEAR(*idle + 31 * kFrame, c.timerEnds, 2 * kFrame);
  EXPECT_EQ(mixerPicture(), picture("mixer%d_3.png"));
  EXPECT_FALSE(probe().juiceTimerBack()->isVisible());
  EXPECT_EQ(probe().juiceTimerFirst()->getPercentage(), 0);
  EXPECT_EQ(probe().juiceTimerSecond()->getPercentage(), 0);
  EXPECT_EQ(probe().mixer()->getScaleX(), 1);
  for (int j = 1; j <= c.level; ++j) EXPECT_FALSE(full(j)) << "glass " << j << " waits for its flight";

  const std::optional<double> landed = secondsUntil([&] { return allFull(); }, 3);
  ASSERT_TRUE(landed.has_value());
  EXPECT_NEAR(*idle + 31 * kFrame + *landed, c.glassesLand, 2 * kFrame);
  EXPECT_EQ(glassSounds(), std::size_t(c.level)) << "one for each glass";
  EXPECT_EQ(mixerPicture(), picture("mixer%d_2.png"));

  // The first glass served: the refill starts at once and fills it again.
  h().wait(1);
  hand().turnTheRefillOn();
  hand().emptyGlass(1);
  h().frames(1);
  EXPECT_TRUE(mixing()) << "the refill starts in that frame";
  const std::optional<double> refilled = secondsUntil([&] { return full(1); }, 6);
  ASSERT_TRUE(refilled.has_value());
  EXPECT_NEAR(*refilled + kFrame, c.refilled, 2 * kFrame);
  EXPECT_EQ(glassSounds(), 1u);
  h().wait(3);
  EXPECT_FALSE(mixing()) << "with every glass full the juicer rests";
}

INSTANTIATE_TEST_SUITE_P(Levels, JuicerLevels,
                         ::testing::Values(JuicerLevelCase{1, 4, 5.3, 4.3}, JuicerLevelCase{2, 4, 4.3, 4.3},
                                           JuicerLevelCase{3, 2, 3.3, 2.3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// ---- refills -----------------------------------------------------------------------------

TEST_F(Juicer, NoGlassIsRefilledBeforeTheFirstIsServed) {
  start({1, 2}, 2);
  h().wait(6);
  ASSERT_TRUE(allFull());
  hand().emptyGlass(2);
  h().wait(6);
  EXPECT_FALSE(full(2));
  EXPECT_FALSE(mixing());
}

TEST_F(Juicer, TwoGlassesServedDuringOneMixingAreBothFilledAtItsEnd) {
  start({1, 2}, 3);
  h().wait(4);
  ASSERT_TRUE(allFull());
  hand().turnTheRefillOn();
  hand().emptyGlass(1);
  h().wait(0.5);
  ASSERT_TRUE(mixing());
  hand().emptyGlass(3);
  h().sounds();
  const std::optional<double> filled = secondsUntil([&] { return allFull(); }, 4);
  ASSERT_TRUE(filled.has_value());
  EXPECT_NEAR(0.5 + *filled, 2.3, 2 * kFrame) << "both at the end of the mixing the first began";
  EXPECT_EQ(glassSounds(), 2u);
  h().wait(3);
  EXPECT_FALSE(mixing());
}

TEST_F(Juicer, AStageDecidedDuringAMixingFillsNoGlassAndStartsNoMixing) {
  start({7, 1}, 1);  // above level 5: the loss waits for a continue offer, the juicer runs on
  h().wait(6);
  ASSERT_TRUE(allFull());
  hand().turnTheRefillOn();
  hand().emptyGlass(1);
  h().wait(1);
  ASSERT_TRUE(mixing());
  area()->LevelFailAction();
  h().sounds();
  h().wait(8);
  EXPECT_FALSE(full(1));
  EXPECT_EQ(glassSounds(), 0u);
  EXPECT_FALSE(mixing());
  EXPECT_EQ(mixerPicture(), "mixer1_3.png") << "the mixing's end still shows the juicer stopped";
}

}  // namespace
