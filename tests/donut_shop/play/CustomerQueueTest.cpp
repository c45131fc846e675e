// The customers of a stage played with no tap: when each comes, where it stands, its moods
// and its walk off, who takes its place, and the tutorial's one customer.

#include <gtest/gtest.h>

#include <cmath>

#include "app/Globals.h"
#include "tests/donut_shop/play/PlayTestSupport.h"

using namespace platform;
using namespace play_test;

namespace {

constexpr double kFrame = 1.0 / 60;

class CustomerQueue : public PlayFixture {};

// ---- the timeline ----------------------------------------------------------------------------

struct Timed {
  // Must match the recorded event text exactly. In "mood 2 4" the first number is the customer and
  // the second the mood.
  const char* event;
  double seconds;  // since the stage started
};

struct TimelineCase {
  const char* name;
  StageId stage;
  // Has to reach past the latest expected event: 100 s for a popup at 97, 47 s for a mood at 46.
  double runFor;
  std::vector<Timed> events;
  // Holds only for the length of the run: "lost" is absent from the first 47 seconds of 6-1, not
  // from the stage as a whole.
  std::vector<const char*> never;
};

class CustomerTimeline : public PlayFixture, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(CustomerTimeline, FollowsThePatienceOfTheStage) {
  const TimelineCase& c = GetParam();
  startStage(c.stage);
  letTheStartNotesClose();
  // The recorder is made after the start notes have closed, and the start must then come within
  // 0.1 s. The expected times count from that start.
  StageEvents events(h());
  ASSERT_TRUE(events.runUntil("start", 0.1));
  events.run(c.runFor);
  for (const Timed& e : c.events) {
    const std::optional<double> at = events.when(e.event);
    // Stops before the optional is read, and prints the recorded events to show what came instead.
    ASSERT_TRUE(at.has_value()) << e.event << " never happened:\n" << events.list();
    EXPECT_NEAR(*at, e.seconds, 2 * kFrame) << e.event;
  }
  for (const char* e : c.never) EXPECT_FALSE(events.happened(e)) << e << "\n" << events.list();
}

// The times follow from the patience. In 1-1 customer 1 walks for 1 s, then changes mood every 40
// / 4 = 10 s, at 1, 11, 21 and 31, and leaves at 41. Its replacement is sent 4 s later, at 45, and
// leaves at 45 + 1 + 40 = 86. Customer 6 replaces customer 2 at 55 and leaves at 96, which loses
// the stage. In 6-1 the step is 28 / 4 = 7 s, so customer 1 leaves at 29 and is replaced at 33.
INSTANTIATE_TEST_SUITE_P(
    Stages, CustomerTimeline,
    ::testing::Values(
        // 1-1: six customers ten seconds apart, forty seconds of patience.
        TimelineCase{"Patience40",
                     {1, 1},
                     100,
                     {{"sent 1", 0},      {"board 1", 1},    {"mood 1 1", 1},   {"mood 1 2", 11},  {"mood 1 3", 21},
                      {"mood 1 4", 31},   {"leaves 1", 41},  {"hidden 1", 43},  {"sent 5", 45},    {"board 5", 46},
                      {"sent 2", 10},     {"board 2", 11},   {"mood 2 2", 21},  {"mood 2 4", 41},  {"leaves 2", 51},
                      {"sent 6", 55},     {"sent 3", 20},    {"leaves 3", 61},  {"sent 4", 30},    {"leaves 4", 71},
                      {"leaves 5", 86},   {"leaves 6", 96},  {"left 5", 41},    {"left 4", 51},    {"left 3", 61},
                      {"left 2", 71},     {"left 1", 86},    {"left 0", 96},    {"lost", 96},      {"popup 3", 97}},
                     {"sent 7", "condition 1"}},
        // 6-1: eight seconds apart, twenty-eight seconds of patience.
        TimelineCase{"Patience28",
                     {6, 1},
                     47,
                     {{"sent 1", 0},     {"board 1", 1},   {"mood 1 2", 8},   {"mood 1 3", 15}, {"mood 1 4", 22},
                      {"leaves 1", 29},  {"hidden 1", 31}, {"sent 5", 33},    {"board 5", 34},  {"sent 2", 8},
                      {"sent 3", 16},    {"sent 4", 24},   {"mood 4 4", 46}, {"leaves 2", 37}},
                     {"lost"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerQueue, TheFirstFourComeFromTheirSidesToTheirPlacesAndTheReplacementsFromTheLeft) {
  startStage(PlayRun{.stage = {1, 1}, .visible = {1280, 720}});
  // Places are given for a screen 1024 wide and 768 high. At 1280 by 720, x is scaled by 1.25 and
  // y by 0.9375, so place 767 lies at 958.75. The unequal factors would expose a mix-up of the two
  // axes.
  const float sx = 1280.0f / 1024;
  letTheStartNotesClose();
  StageEvents events(h());
  // Half a second into each walk: coming from its side, towards its place.
  const struct {
    int k;
    double sentAt;
    bool fromTheRight;
    float placeX;
  } walks[] = {{1, 0, false, 0}, {2, 10, true, 767}, {3, 20, false, 267}, {4, 30, true, 512},
               {5, 45, false, 0}, {6, 55, false, 767}};
  for (const auto& w : walks) {
    SCOPED_TRACE("customer " + std::to_string(w.k));
    const std::string sent = "sent " + std::to_string(w.k);
    ASSERT_TRUE(events.runUntil(sent, 60)) << events.list();
    EXPECT_NEAR(*events.when(sent), w.sentAt, 2 * kFrame);
    // A walk lasts 1 s, so this is its midpoint. The two waits of each round add up to 1.1 s, well
    // short of the next customer's sending.
    events.run(0.5);
    const CustomerView half = probe().customerView(w.k);
    // Customer 1 walks from -500 * 1.25 = -625 to 0, so it should be near -312.5. It covers about
    // 10.4 a frame, and the tolerance of one and a half frames is about 15.6.
    const float start = (w.fromTheRight ? 1200 : -500) * sx, end = w.placeX * sx;
    const float perFrame = std::abs(end - start) / 60;
    EXPECT_NEAR(half.position.x, (start + end) / 2, 1.5f * perFrame) << "halfway";
    events.run(0.6);
    const CustomerView there = probe().customerView(w.k);
    EXPECT_FLOAT_EQ(there.position.x, end);
    // The height depends on which skeleton the customer has, so it is read from the skeleton table
    // and not fixed here.
    EXPECT_FLOAT_EQ(there.position.y, probe().skeletonY()[there.skeleton] * 720.0f / 768);
    // Customers 5 and 6 take over places 1 and 2, whose customers are the first to leave.
    EXPECT_EQ(there.place, w.k <= 4 ? w.k : w.k - 4);
    EXPECT_TRUE(there.boardUp);
    EXPECT_TRUE(there.servable);
  }
  const PlayAreaProbe p = probe();
  EXPECT_EQ(p.entryCount(), 6);
  // The order list is read from index 1; index 0 is not part of it.
  EXPECT_EQ(std::vector<int>(p.entryOrder().begin() + 1, p.entryOrder().begin() + 7),
            (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(p.lastCustomer(), 6);
}

// ---- who takes a place ------------------------------------------------------------------------

struct ReplacementCase {
  const char* name;
  StageId stage;
  int sent;  // customers sent in all when replacements stop
};

class Replacements : public PlayFixture, public ::testing::WithParamInterface<ReplacementCase> {};

// The replacement call is made directly, with no frame run after the stage is set up, so customers
// 1 to 4 are not yet in the entry order. Forty calls are more than the longest case needs (22 - 4
// = 18), and the surplus ones must send nobody.
TEST_P(Replacements, GoOnWhileTheStageHasCustomersToCome) {
  const ReplacementCase& c = GetParam();
  startStage(c.stage);
  // Place 1 left again and again: each time the next customer, until none is left to come.
  for (int i = 0; i < 40; ++i) area()->EnterNewChracter(1);
  const PlayAreaProbe p = probe();
  EXPECT_EQ(p.lastCustomer(), c.sent);
  EXPECT_EQ(p.entryCount(), c.sent - 4) << "customers 1 to 4 are sent by the stage's start";
  for (int n = 1; n <= p.entryCount(); ++n) EXPECT_EQ(p.entryOrder()[n], 4 + n);
  for (int k = 5; k <= c.sent; ++k) EXPECT_EQ(p.customerX()[k], 0) << "place 1's x";
}

// 7-1 stops at its 8 regular customers, since its extras wait for a continue. 7-3 is timed and
// runs on through its extras: 10 + 12 = 22.
INSTANTIATE_TEST_SUITE_P(Stages, Replacements,
                         ::testing::Values(ReplacementCase{"UntimedUpToTheRegularCustomers", {1, 1}, 6},
                                           ReplacementCase{"UntimedNotTheExtras", {7, 1}, 8},
                                           ReplacementCase{"TimedThroughTheTwelveExtras", {7, 3}, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerQueue, TheExtraCustomersOfAContinueTakePlacesOneToThreeFromTheirSides) {
  startStage(StageId{7, 1});  // 8 regular customers
  letTheStartNotesClose();
  StageEvents events(h());
  // Extra customers are numbered on from the regular ones, so the first after 8 is 9. All three
  // are sent before a frame runs, which puts them ahead of customer 1 in the entry order.
  for (int k = 9; k <= 11; ++k) area()->ExtraCharcterEntry(k);
  events.run(0.5);
  const PlayAreaProbe p = probe();
  // Checked mid-walk, while each is still on the side of its place that it came from; once they
  // have arrived the side can no longer be told.
  EXPECT_LT(p.customerView(9).position.x, 0) << "from the left";
  EXPECT_GT(p.customerView(10).position.x, 767) << "from the right";
  EXPECT_LT(p.customerView(11).position.x, 267) << "from the left";
  events.run(0.6);
  const float places[] = {0, 767, 267};
  for (int e = 1; e <= 3; ++e) {
    const CustomerView c = probe().customerView(8 + e);
    EXPECT_EQ(c.position.x, places[e - 1]) << "customer " << 8 + e;
    EXPECT_EQ(c.place, e);
    EXPECT_TRUE(c.boardUp);
    EXPECT_EQ(c.mood, 1);
  }
  EXPECT_EQ(probe().extraEntered(), 3);
  EXPECT_EQ(std::vector<int>(probe().entryOrder().begin() + 1, probe().entryOrder().begin() + 5),
            (std::vector<int>{9, 10, 11, 1}))
      << "in the order sent: the stage's first customer comes in the next frame";
}

TEST_F(CustomerQueue, ALostStageTakesNoReplacement) {
  startStage(StageId{7, 3});
  // A timed stage with customers still to come is used, so only this flag can hold the replacement
  // back. Without it the same call would send customer 5.
  isLevelFail = true;
  area()->EnterNewChracter(1);
  EXPECT_EQ(probe().lastCustomer(), 4);
  EXPECT_EQ(probe().entryCount(), 0);
}

TEST_F(CustomerQueue, TheTutorialsCustomerComesAloneAndWaitsHappyWithFullPatience) {
  startStage(PlayRun{.stage = {1, 1}, .hintDone = false});
  letTheStartNotesClose();
  StageEvents events(h());
  ASSERT_TRUE(events.runUntil("start", 0.1));
  // The tutorial's steps come in order: glasses off at the start, touch given back during the
  // walk, and overlay and notes once the 1 s walk is over. The checks at 0.5 s and 1.1 s fall on
  // either side of that last step.
  EXPECT_FALSE(probe().isGlassTapOn());
  events.run(0.5);
  EXPECT_TRUE(probe().isTouchOn()) << "its walk gives the touch back";
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  events.run(0.6);
  EXPECT_TRUE(probe().blackOverlay()->isVisible()) << "1 s after its walk starts";
  EXPECT_TRUE(probe().notesBoard()->isVisible());
  // Far beyond the 41 s after which this stage's first customer leaves in ordinary play, so full
  // patience here means that it never began to run down.
  events.run(120);
  const CustomerView first = probe().customerView(1);
  EXPECT_TRUE(first.boardUp);
  EXPECT_TRUE(first.servable);
  EXPECT_EQ(first.patience, 100);
  EXPECT_EQ(first.mood, 0) << "it never starts its moods";
  EXPECT_EQ(first.animation, std::to_string(first.skeleton) + "_animation_happy");
  EXPECT_TRUE(first.animationLoops);
  EXPECT_FALSE(events.happened("sent 2")) << events.list();
  EXPECT_FALSE(events.happened("leaves 1"));
}

TEST_F(CustomerQueue, TheCreamTutorialsCustomerComesAloneWithoutTheOverlay) {
  startStage(PlayRun{.stage = {6, 1}, .creamHintDone = false});
  letTheStartNotesClose();
  StageEvents events(h());
  ASSERT_TRUE(events.runUntil("start", 0.1));
  // In ordinary play 6-1 sends its second customer at 8 s and loses its first at 29 s; a minute
  // covers both.
  events.run(60);
  EXPECT_EQ(probe().entryCount(), 1);
  EXPECT_FALSE(probe().blackOverlay()->isVisible());
  EXPECT_EQ(probe().customerView(1).patience, 100);
  EXPECT_TRUE(probe().isTouchOn());
}

}  // namespace
