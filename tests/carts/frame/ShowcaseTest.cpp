// The showcase form, played on bench showcases of seven and eight items: the pop-in with its
// final pictures, the completion half a second after the last item starts and Next a second
// after it, the story girl in the scene or on the notes board, and the two idle pulses over
// the ranges a showcase gives them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Menu.h"
#include "tests/carts/CartTestSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

// Eight bench items; the even ones take a final picture when their pop-in ends.
const carts::ShowcaseItem kItems[] = {
    {"bench_item0.png", {100, 300}, "bench_item0_done.png"},
    {"bench_item1.png", {220, 600}},
    {"bench_item2.png", {340, 300}, "bench_item2_done.png"},
    {"bench_item3.png", {460, 600}},
    {"bench_item4.png", {580, 300}, "bench_item4_done.png"},
    {"bench_item5.png", {700, 600}},
    {"bench_item6.png", {820, 300}, "bench_item6_done.png"},
    {"bench_item7.png", {940, 600}},
};
// Items 0 to 6 of the same array, viewed and not copied. The last of them, item 6, is an even one
// and so ends on a final picture.
const std::span<const carts::ShowcaseItem> kSeven = std::span(kItems).first(7);

// Fills in the parameters that the showcase tests share. The items go in as a span, so the array
// behind them has to outlive the parameters; here that is the file's own kItems.
constexpr carts::SceneParameters showcase(std::span<const carts::ShowcaseItem> items, carts::IdlePulse pulse,
                                          carts::ItemRange range,
                                          carts::StoryGirlPlace girl = carts::StoryGirlPlace::InScene) {
  return {.form = carts::SceneForm::Showcase,
          .backdrop = "bench_bg.png",
          .notes = {"bench_notes_%d.png"},
          .storyGirl = girl,
          .showcase = {items, pulse, range}};
}

// The parameters the next bench is made with.
const carts::SceneParameters* benchParameters = nullptr;

// The scene is started through createScene, which is handed over as a bare function, so the
// parameters reach the constructor through benchParameters instead of an argument.
class ShowcaseBench : public carts::CookingScene {
  CART_SCENE(ShowcaseBench)
};

// Dereferences the pointer, which starts out null: open() has to set it before the scene is made.
ShowcaseBench::ShowcaseBench() : CookingScene(*benchParameters) {}

class ShowcaseFixture : public CartFixture {
 protected:
  // Keeps the address of the parameters, so the caller must pass an object that lives on after
  // this call, such as a table row or a fixture member, and not a temporary.
  void open(const carts::SceneParameters& parameters) {
    benchParameters = &parameters;
    startRun(&ShowcaseBench::createScene);
  }
  const std::vector<Sprite*>& items() const { return frame()->showcaseItems(); }
};

// ---- the show -------------------------------------------------------------------------------

struct Show {
  const char* name;
  carts::SceneParameters parameters;
  // Seven items: 0.2·6 + 0.5 = 1.7 s. Eight items: 0.2·7 + 0.5 = 1.9 s.
  double completion;  // the last item starts at 0.2·(n − 1) s; the completion 0.5 s later
};
// GoogleTest finds this by its name and prints a failing case as its name instead of as raw bytes.
void PrintTo(const Show& c, std::ostream* out) { *out << c.name; }

// Both ranges take in every item of their show, as the second number of a range is the last index
// and not a count.
const Show kShows[] = {
    {"SevenItems", showcase(kSeven, carts::IdlePulse::RandomScale, {0, 6}), 1.7},
    {"EightItems", showcase(kItems, carts::IdlePulse::RandomScale, {0, 7}), 1.9},
};

class ShowcaseShow : public ShowcaseFixture, public ::testing::WithParamInterface<Show> {
 protected:
  void SetUp() override { open(GetParam().parameters); }
};

// The times given to waitUntil count from the start of the run and must rise. Each event is
// bracketed by a look 0.05 s before it and one 0.05 s after it.
TEST_P(ShowcaseShow, CompletesHalfASecondAfterTheLastItemStartsAndShowsNextASecondLater) {
  const double completion = GetParam().completion;
  MenuItemImage* next = frame()->nextButton();
  ASSERT_EQ(items().size(), GetParam().parameters.showcase.items.size());
  h().frames(1);
  const std::vector<std::string> atStart = effectsPlayed(h().sounds());
  // Integer division gives the number of odd items: 7 / 2 = 3 (items 1, 3 and 5) and 8 / 2 = 4
  // (item 7 as well).
  EXPECT_EQ(std::count(atStart.begin(), atStart.end(), "whoo_came.mp3"), long(items().size() / 2))
      << "one whoosh for each odd item, all at the start";

  waitUntil(completion - 0.05);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_FALSE(frame()->isTouchOn());
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 0);
  waitUntil(completion + 0.05);
  // The completion enables Next a second before it shows it, so the two states are checked apart.
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(next->isVisible());
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 1);
  waitUntil(completion + 0.95);
  EXPECT_FALSE(next->isVisible());
  waitUntil(completion + 1.05);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(frame()->menu()->isEnabled());
}

// The last even index is found by rounding down: for seven items 6 / 2 * 2 = 6, for eight 7 / 2 *
// 2 = 6. Both shows therefore watch items 0 and 6.
TEST_P(ShowcaseShow, AnItemTakesItsFinalPictureWhenItsPopInEnds) {
  // Item k pops from 0.2·k s to 0.2·k + 0.2 s; the first and the last even item are watched.
  for (int k : {0, int(items().size() - 1) / 2 * 2}) {
    SCOPED_TRACE("item " + std::to_string(k));
    const double popEnd = 0.2 * k + 0.2;
    waitUntil(popEnd - 0.05);
    // Seven items are the first seven of kItems, so the same index fits both shows.
    EXPECT_EQ(items()[std::size_t(k)]->getPictureName(), kItems[k].picture);
    EXPECT_GT(items()[std::size_t(k)]->getScale(), 0.0f) << "popping";
    waitUntil(popEnd + 0.05);
    EXPECT_EQ(items()[std::size_t(k)]->getPictureName(), kItems[k].finalPicture);
    EXPECT_FLOAT_EQ(items()[std::size_t(k)]->getScale(), minScale());
  }
  // By now the run is at 1.45 s, long after item 1 ended its pop-in at 0.4 s.
  EXPECT_EQ(items()[1]->getPictureName(), kItems[1].picture) << "an item without one keeps its picture";
}

INSTANTIATE_TEST_SUITE_P(Shows, ShowcaseShow, ::testing::ValuesIn(kShows),
                         [](const ::testing::TestParamInfo<Show>& info) { return info.param.name; });

// ---- the story girl -----------------------------------------------------------------------

struct Girl {
  const char* name;
  carts::StoryGirlPlace place;
  bool onBoard;
};
void PrintTo(const Girl& c, std::ostream* out) { *out << c.name; }

class StoryGirl : public ShowcaseFixture, public ::testing::WithParamInterface<Girl> {
 protected:
  // The parameters depend on the test's own case, so they are built here and kept in a member: the
  // bench reads them through a pointer.
  void SetUp() override {
    parameters_ = showcase(kSeven, carts::IdlePulse::RandomScale, {0, 6}, GetParam().place);
    open(parameters_);
  }
  carts::SceneParameters parameters_;
};

TEST_P(StoryGirl, WalksInGreetsWithTheHelloVoiceAndWalksOut) {
  SkeletonAnimation* girl = frame()->storyGirl();
  ASSERT_NE(girl, nullptr);
  // The cast gives both branches of the conditional the common type Node*.
  EXPECT_EQ(girl->getParent(), GetParam().onBoard ? static_cast<Node*>(frame()->notesBoard()) : frame());
  EXPECT_EQ(girl->getLocalZOrder(), GetParam().onBoard ? 1 : 50);
  EXPECT_FALSE(girl->isVisible());
  // The expected place is the same for both parents, because a position is relative to the parent.
  EXPECT_EQ(girl->getPosition(), Vec2(1024 * sx(), -477 * sy()));
  EXPECT_FLOAT_EQ(girl->getScale(), 0.61f * minScale());

  waitUntil(1.05);
  EXPECT_TRUE(girl->isVisible());
  EXPECT_EQ(girl->getPosition(), Vec2(435 * sx(), -477 * sy()));
  waitUntil(1.45);
  EXPECT_EQ(girl->getCurrentAnimationName(0), "");
  waitUntil(1.55);
  EXPECT_EQ(girl->getCurrentAnimationName(0), "story_girl_Hiii_animation");
  EXPECT_FALSE(girl->isTrackLooping(0));
  // Reading the sounds also drops them, so the count below covers just the time from 1.55 s to
  // 1.75 s.
  h().sounds();
  waitUntil(1.75);
  const std::vector<std::string> played = effectsPlayed(h().sounds());
  EXPECT_EQ(std::count(played.begin(), played.end(), "hello_1.mp3"), 1) << "the greeting voice at 1.7 s";

  waitUntil(4.7);
  EXPECT_TRUE(girl->isVisible());
  waitUntil(4.8);
  EXPECT_FALSE(girl->isVisible());
  // Having walked out, she is hidden at the place she started from, off to the right.
  EXPECT_EQ(girl->getPosition(), Vec2(1024 * sx(), -477 * sy()));
}

INSTANTIATE_TEST_SUITE_P(Places, StoryGirl,
                         ::testing::Values(Girl{"InTheScene", carts::StoryGirlPlace::InScene, false},
                                           Girl{"OnTheNotesBoard", carts::StoryGirlPlace::OnNotesBoard, true}),
                         [](const ::testing::TestParamInfo<Girl>& info) { return info.param.name; });

// ---- the idle pulses ------------------------------------------------------------------------

struct Pulse {
  const char* name;
  carts::SceneParameters parameters;
  int watched;        // the item watched
  bool pulses;        // whether a seeded run of a minute pulses it
  // For the random pulse this is the completion of the eight items plus 1.5 s: 1.9 + 1.5 = 3.4 s.
  double firstPulse;  // no item changes size between the pop-in's end and this
};
void PrintTo(const Pulse& c, std::ostream* out) { *out << c.name; }

// Two rows watch an item just outside the range: item 7 with the range 0 to 6, and item 0 with the
// range 1 to 6. They show that both ends of a range are kept.
const Pulse kPulses[] = {
    {"RandomScaleOverZeroToSeven", showcase(kItems, carts::IdlePulse::RandomScale, {0, 7}), 7, true, 1.9 + 1.5},
    {"RandomScaleOverZeroToSix", showcase(kItems, carts::IdlePulse::RandomScale, {0, 6}), 7, false, 1.9 + 1.5},
    {"UpdateLinesOverOneToSeven", showcase(kItems, carts::IdlePulse::UpdateLines, {1, 7}), 7, true, 0.5},
    {"UpdateLinesOverOneToSixLeavesTheFirstAlone", showcase(kSeven, carts::IdlePulse::UpdateLines, {1, 6}), 0, false,
     0.5},
};

class IdlePulse : public ShowcaseFixture, public ::testing::WithParamInterface<Pulse> {
 protected:
  void SetUp() override { open(GetParam().parameters); }
  // Whether any item is off its popped size (each item counts from its pop-in's end).
  bool anyItemPulsing() const {
    for (std::size_t k = 0; k < items().size(); ++k) {
      // Item k counts from 0.05 s after its pop-in, so that its growth is not taken for a pulse:
      // item 0 from 0.25 s, item 7 from 1.65 s. The tolerance absorbs float rounding.
      if (now() > 0.2 * double(k) + 0.25 && std::abs(items()[k]->getScale() - minScale()) > 1e-4f) return true;
    }
    return false;
  }
};

TEST_P(IdlePulse, PulsesOnlyTheItemsOfItsRangeFromItsFirstCall) {
  const Pulse& pulse = GetParam();
  waitUntil(pulse.firstPulse - 0.05);
  // Skipped where the first call comes at 0.5 s: at 0.45 s the later items have not popped in yet,
  // so there is no settled row to look at.
  if (pulse.firstPulse > 1) {
    EXPECT_FALSE(anyItemPulsing()) << "no pulse before the first call";
  }
  bool watchedPulsed = false;
  while (now() < 60) {
    // The item is looked at after every single frame, as a pulse ends at the size it began with
    // and a longer wait could step over it.
    h().frames(1);
    const Sprite* item = items()[std::size_t(pulse.watched)];
    watchedPulsed = watchedPulsed || std::abs(item->getScale() - minScale()) > 1e-4f;
  }
  EXPECT_EQ(watchedPulsed, pulse.pulses) << "item " << pulse.watched << " in a minute of pulses";
}

INSTANTIATE_TEST_SUITE_P(Ranges, IdlePulse, ::testing::ValuesIn(kPulses),
                         [](const ::testing::TestParamInfo<Pulse>& info) { return info.param.name; });

}  // namespace
