// The fries ketchup, played: recipe note 4 on the chosen packet, the bottle taken (its
// nozzle from the first pick on) and dragged over the chips' ketchup spots, a table of
// releases (seven spots, eight, all fifteen, covered spots passed again, one more on a later
// drag), the fourth notes row ticked from the first spot, the packet's design and the
// ketchup record for the finale, and Next on to the finale.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/fries/Level5.h"
#include "platform/ui/Menu.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

constexpr double kNextAfterRelease = 1.5;

// The spots in packet coordinates, as the scene places them.
const Vec2 kSpots[] = {
    {290, 526}, {330, 569}, {369, 578}, {416, 570}, {477, 586}, {524, 581}, {566, 555}, {613, 549},
    {667, 525}, {333, 455}, {370, 495}, {426, 486}, {499, 470}, {569, 486}, {602, 453},
};

class KetchupPlay : public StepFixture {
 protected:
  void start(Size screen) {
    startScene(&Level5::createScene, {.foodIndex = 3, .levelNumber = 4}, screen, {"Level6"});
  }
  // Globals as the packet choice and an earlier visit left them.
  void setGlobals() override {
    WrapperIndex = wrapper;
    for (int i = 0; i < 20; ++i) isAddedWobbin[i] = true;
  }
  int wrapper = 5;

  Level5* scene() const { return dynamic_cast<Level5*>(frame()); }
  Vec2 packet(float x, float y) const { return centred(460, x, y); }
  // Where the finger goes for the nozzle (100·min left of it, 35·sy above) to stand on spot i.
  Vec2 fingerOver(int spot) const {
    const Vec2 at = packet(kSpots[spot].x, kSpots[spot].y);
    return at + Vec2(100 * minScale(), -35 * sy());
  }
  // The bottle taken, the finger moved straight from spot to spot (one move each), lifted.
  void ketchup(const std::vector<int>& spots) {
    h().down(middleOf(node("bottle")));
    for (int spot : spots) h().move(fingerOver(spot));
    h().up(fingerOver(spots.back()));
  }
};

using FriesKetchupScene = OnEachScreen<KetchupPlay>;
using FriesKetchupEdges = OnTheDesignScreen<KetchupPlay>;

TEST_P(FriesKetchupScene, SevenSpotsSendTheBottleBackOneMoreCompletesTheKetchup) {
  expectBuiltWith(false, nullptr);
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), "FrenchFries_Note_1_4.png"), nullptr);
  EXPECT_EQ(frame()->backdrop()->getPictureName(), "screen5_bg.png");
  const fries::Packet& packet = scene()->packet();
  EXPECT_EQ(packet.front->getPictureName(), "screen4_packet5.png") << "the design chosen before";
  EXPECT_EQ(packet.back->getPosition(), this->packet(460, 308));
  EXPECT_EQ(packet.front->getPosition(), this->packet(460, 315));
  EXPECT_EQ(node("bottle")->getPosition(), this->packet(795, 235));
  for (int i = 0; i < fries::kChips; ++i) {
    EXPECT_FALSE(isAddedWobbin[i]) << "cleared at the build: " << i;
    EXPECT_FLOAT_EQ(packet.marks[std::size_t(i)]->getScaleY(), 0) << i;
    EXPECT_EQ(packet.marks[std::size_t(i)]->getParent(), packet.chips[std::size_t(i)]);
  }
  EXPECT_TRUE(isAddedWobbin[15]) << "the entries after the packet's are left alone";
  EXPECT_EQ(frame()->tick(3)->getPosition(), Vec2(106, 27500));

  openLevel();
  EXPECT_TRUE(handPointsAt(this->packet(795, 355)));
  h().sounds();
  ketchup({0, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "add.mp3"), 7);
  EXPECT_EQ(frame()->tick(3)->getPosition(), Vec2(106, 275)) << "row 4 from the first spot";
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.55);
  EXPECT_EQ(node("bottle")->getPosition(), this->packet(795, 235)) << "back home";
  EXPECT_FLOAT_EQ(node("bottle")->getRotation(), 0);
  EXPECT_TRUE(handPointsAt(this->packet(795, 355)));
  EXPECT_TRUE(scene()->isTouchOn());

  ketchup({7});
  EXPECT_TRUE(scene()->isDone());
  h().wait(kNextAfterRelease - 0.1);
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  h().wait(0.2);
  EXPECT_TRUE(scene()->nextButton()->isVisible());
  EXPECT_GT(node("bottle")->getPositionX(), onScreen(Vec2(1100, 0)).x) << "the bottle has flown off";
  for (int i = 0; i < fries::kChips; ++i) EXPECT_EQ(isAddedWobbin[i], i <= 7) << i;

  tapNode(scene()->nextButton());
  h().wait(0.45);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Level6");
  EXPECT_EQ(landings()[0].levelNumber, 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, FriesKetchupScene, ::testing::ValuesIn(kScreens), screenName);

// ---- the releases ---------------------------------------------------------------------------

struct ReleaseCase {
  const char* name;
  std::vector<std::vector<int>> drags;  // the spots each drag passes, in order
  bool done;
};
void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

const ReleaseCase kReleases[] = {
    {"SevenSpotsGoBack", {{0, 1, 2, 3, 4, 5, 6}}, false},
    {"EightSpotsComplete", {{0, 1, 2, 3, 4, 5, 6, 7}}, true},
    {"AllFifteen", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}}, true},
    {"CoveredSpotsPassedAgainCountOnce", {{0, 1, 2, 3, 0, 1, 2, 3, 9, 10, 11}}, false},
    {"SevenTwiceOver", {{0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}}, false},
    {"SevenThenOneMore", {{9, 10, 11, 12, 13, 14, 8}, {8, 2}}, true},
};

using FriesKetchupRelease = OnTheOpenedLevel<KetchupPlay, ReleaseCase>;

TEST_P(FriesKetchupRelease, MoreThanSevenSpotsAtTheReleaseCompleteTheScene) {
  const ReleaseCase& c = GetParam();
  std::set<int> covered;
  h().sounds();
  for (const std::vector<int>& drag : c.drags) {
    ketchup(drag);
    covered.insert(drag.begin(), drag.end());
    h().wait(0.8);  // back home, or flown off
  }
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "add.mp3"), int(covered.size())) << "one a spot";
  EXPECT_EQ(scene()->coveredSpots(), int(covered.size()));
  EXPECT_EQ(scene()->isDone(), c.done);
  for (int i = 0; i < fries::kChips; ++i) {
    const bool on = covered.count(i) == 1;
    EXPECT_EQ(isAddedWobbin[i], on) << i;
    EXPECT_FLOAT_EQ(scene()->packet().marks[std::size_t(i)]->getScaleY(), on ? 1 : 0) << i;
  }
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), c.done ? 1 : 0);
  EXPECT_TRUE(scene()->isTouchOn());

  // Afterwards the bottle is taken again only while the scene is not done.
  h().down(middleOf(node("bottle")));
  EXPECT_EQ(scene()->pickedTool() != -1, !c.done);
}

INSTANTIATE_TEST_SUITE_P(Releases, FriesKetchupRelease, ::testing::ValuesIn(kReleases), caseName<ReleaseCase>);

// ---- the edges -------------------------------------------------------------------------------

TEST_F(FriesKetchupEdges, TheFirstPickPutsTheBottleWithItsNozzleOverThePacket) {
  openLevel();
  Node* atRest = node("bottle");
  EXPECT_EQ(atRest->getLocalZOrder(), 0);
  h().sounds();
  h().down(middleOf(atRest));
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_pick_up.mp3"), 1);
  EXPECT_FALSE(hand()->isVisible());
  auto* held = node<Sprite>("bottle");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->getPictureName(), "screen4_ketchup2.png");
  EXPECT_EQ(held->getTag(), 99);
  EXPECT_EQ(held->getLocalZOrder(), 2);
  h().wait(0.25);
  EXPECT_FLOAT_EQ(held->getRotation(), -45);
  h().up(middleOf(held));
  h().wait(0.6);
  // Taken again, it is the same bottle.
  h().down(middleOf(held));
  EXPECT_EQ(node("bottle"), held);
  EXPECT_EQ(scene()->pickedTool(), 1);
}

TEST_F(FriesKetchupEdges, TouchesOffTheBottleMoveAndCoverNothing) {
  openLevel();
  h().sounds();
  path({fingerOver(0), fingerOver(1), fingerOver(2)});
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
  EXPECT_EQ(scene()->coveredSpots(), 0);
  EXPECT_EQ(node("bottle")->getPosition(), centred(460, 795, 235));
}

TEST_F(FriesKetchupEdges, NothingCompletesWhileTheFingerIsStillDown) {
  openLevel();
  h().down(middleOf(node("bottle")));
  for (int spot = 0; spot < fries::kChips; ++spot) h().move(fingerOver(spot));
  h().wait(1);
  EXPECT_EQ(scene()->coveredSpots(), 15);
  EXPECT_FALSE(scene()->isDone());
  EXPECT_FALSE(scene()->nextButton()->isEnabled());
  h().up(fingerOver(14));
  EXPECT_TRUE(scene()->isDone());
}

class FriesKetchupOnAnUnchosenPacket : public KetchupPlay {
 protected:
  void SetUp() override {
    wrapper = 0;
    start(Size(1024, 768));
  }
};

TEST_F(FriesKetchupOnAnUnchosenPacket, ShowsTheFirstDesignAndRecordsItForTheFinale) {
  EXPECT_EQ(scene()->packet().front->getPictureName(), "screen4_packet1.png");
  EXPECT_EQ(WrapperIndex, 1);
}

class FriesKetchupUnderDebug : public KetchupPlay {
 protected:
  void SetUp() override {
    startScene(&Level5::createScene, {.foodIndex = 3, .levelNumber = 4, .debug = true}, Size(1024, 768), {"Level6"});
    openLevel();
  }
};

TEST_F(FriesKetchupUnderDebug, NextShowsFromTheStartAndTheCompletingReleaseAddsNoCompletion) {
  EXPECT_TRUE(scene()->nextButton()->isVisible());
  ketchup({0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_TRUE(scene()->isDone());
  h().wait(2);
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 0);
}

}  // namespace
