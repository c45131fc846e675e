// The fries finale, played: the packet rebuilt from the packet choice and the ketchup, the
// eat-or-serve popup, the customer walking in (serving, or eating when the answer is eat),
// chips picked and dragged out of the packet and eaten where they are let go, the serving's
// thresholds (the first six chips, the seventh that brings Next, the fifteenth that ends the
// serving), a table of the eat/serve button in both modes, and Next with the final popup,
// after which no chip is picked.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "carts/fries/Level6.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

constexpr double kPopupCloses = 2.25;  // after the serve tap
constexpr double kWalkIn = 1.5;
constexpr double kNextAfterSeventh = 1.5;
constexpr double kButtonAfterFifteenth = 4.25;

// The ketchup the scene before left: on chips 0, 3, 6, 12 and 14.
bool ketchupOn(int chip) { return chip == 0 || chip == 3 || chip == 6 || chip == 12 || chip == 14; }

class FinalePlay : public StepFixture {
 protected:
  void start(Size screen) {
    startScene(&Level6::createScene, {.foodIndex = 3, .levelNumber = 4}, screen, {"LevelSelect"});
  }
  void setGlobals() override {
    WrapperIndex = 4;
    for (int i = 0; i < fries::kChips; ++i) isAddedWobbin[i] = ketchupOn(i);
    indexCharachter = customer;
  }
  int customer = 1;

  Level6* scene() const { return dynamic_cast<Level6*>(frame()); }
  const fries::Packet& packet() const { return scene()->packet(); }
  Vec2 packetAt(float x, float y) const { return centred(460, x, y); }

  // The popup's serve button tapped; with `eat` the answer is turned to eat before the popup
  // closes. The customer then walks in and touch comes on.
  void serve(bool eat = false) {
    waitUntil(0.6);
    ASSERT_NE(popup(), nullptr);
    tapNode(popup()->serveButton());
    if (eat) index_Eat_Serve = 1;
    h().wait(kPopupCloses + 0.05);
    ASSERT_EQ(popup(), nullptr);
    h().wait(kWalkIn + 0.05);
    ASSERT_TRUE(scene()->isTouchOn());
  }
  // Where a finger takes chip i: the middle of its box (the later chips, drawn over it and
  // taken first, are gone when chips are eaten from the last to the first).
  Vec2 onChip(int i) const { return middleOf(packet().chips[std::size_t(i)]); }
  // Chip i dragged out of the packet and let go; eaten. Waits until touch is back.
  void eatChip(int i) {
    const Vec2 from = onChip(i);
    path({from, from + Vec2(0, 120 * sy())}, 0.1, 3);
    ASSERT_TRUE(waitForTouch(2)) << "chip " << i;
  }
  // Eats `n` chips, the last ones first.
  void eatChips(int n) {
    for (int i = fries::kChips - 1; i >= fries::kChips - n; --i) ASSERT_NO_FATAL_FAILURE(eatChip(i));
  }
  int chipsShown() const {
    int shown = 0;
    for (Sprite* chip : packet().chips) shown += chip->isVisible() ? 1 : 0;
    return shown;
  }
  void expectWholePacket() const {
    ASSERT_EQ(chipsShown(), fries::kChips);
    for (int i = 0; i < fries::kChips; ++i) {
      Sprite* mark = packet().marks[std::size_t(i)];
      EXPECT_EQ(mark->getParent(), packet().chips[std::size_t(i)]) << i;
      EXPECT_TRUE(mark->isVisible()) << i;
      EXPECT_FLOAT_EQ(mark->getScaleY(), ketchupOn(i) ? 1 : 0) << "chip " << i;
      EXPECT_EQ(packet().chips[std::size_t(i)]->getPosition(), fries::kPacketChips[std::size_t(i)].at) << i;
    }
  }
};

using FriesFinale = OnEachScreen<FinalePlay>;
using FriesFinaleEdges = OnTheDesignScreen<FinalePlay>;

TEST_P(FriesFinale, SevenChipsBringNextFifteenEndTheServingAndNextOpensTheFinalPopup) {
  EXPECT_TRUE(AdManage);
  EXPECT_FALSE(matching(h().hostCalls(), "host-call hideAd").empty());
  ASSERT_NE(frame()->getChildByTag(500), nullptr);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupEatOrServe);
  EXPECT_EQ(frame()->notesButton(), nullptr);
  EXPECT_EQ(frame()->menu()->getLocalZOrder(), 15);
  EXPECT_EQ(frame()->nextButton()->getPosition(), design(955, 75));
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  EXPECT_EQ(scene()->table()->getPictureName(), "table_eat_serve.png");
  EXPECT_EQ(scene()->dishCanvas(), nullptr) << "the packet is the dish";

  // The packet from the packet choice and the ketchup, on the table about x 460.
  EXPECT_EQ(packet().front->getPictureName(), "screen4_packet4.png");
  EXPECT_EQ(packet().back->getPosition(), packetAt(460, 198));
  EXPECT_EQ(packet().front->getPosition(), packetAt(460, 205));
  EXPECT_FLOAT_EQ(packet().back->getScale(), 0.6f * minScale());
  EXPECT_EQ(packet().back->getLocalZOrder(), 3);
  expectWholePacket();

  serve();
  SkeletonAnimation* boy = scene()->customer();
  ASSERT_NE(boy, nullptr);
  EXPECT_EQ(boy->getJsonFile(), "Lanvik_boy1_serve.json");
  EXPECT_EQ(boy->getPosition(), packetAt(397, 125));
  EXPECT_TRUE(hand()->isVisible()) << "the swipe hint";

  // Seven chips: Next 1.5 s after the seventh.
  eatChips(6);
  EXPECT_FALSE(scene()->nextButton()->isEnabled());
  h().sounds();
  const Vec2 seventh = onChip(8);
  path({seventh, seventh + Vec2(0, 120 * sy())}, 0.1, 3);
  h().wait(kNextAfterSeventh - 0.1);
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  h().wait(0.2);
  EXPECT_TRUE(scene()->nextButton()->isVisible());
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 0) << "the ribbons are taken away after 0.5 s";

  // The fifteenth: the cheer, and the eat/serve button 4.25 s later, down in 1 s.
  eatChips(14);
  h().sounds();
  const Vec2 fifteenth = onChip(0);
  path({fifteenth, fifteenth + Vec2(0, 120 * sy())}, 0.1, 3);
  EXPECT_EQ(scene()->eatenCount(), 16);
  h().wait(0.3);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "cheer.mp3"), 1);
  EXPECT_EQ(scene()->customer()->getCurrentAnimationName(0), "Boy1_happy");
  EXPECT_FALSE(scene()->eatServeButton()->isVisible());
  h().wait(kButtonAfterFifteenth - 0.3 - 0.1);
  EXPECT_FALSE(scene()->eatServeButton()->isVisible());
  EXPECT_EQ(chipsShown(), 0);
  h().wait(1.2);
  EXPECT_TRUE(scene()->eatServeButton()->isVisible());
  EXPECT_EQ(scene()->eatServeButton()->getPositionX(), packetAt(512, 260).x);
  EXPECT_NEAR(scene()->eatServeButton()->getPositionY(), packetAt(512, 260).y, 15 * sy()) << "bobbing about its rest";

  // Next: the customer rotation moves on and the final popup opens.
  tapNode(scene()->nextButton());
  EXPECT_EQ(indexCharachter, 2);
  h().wait(0.5);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupLastScreen);
  EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
  EXPECT_EQ(scene()->getTag(), 10);
  EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, FriesFinale, ::testing::ValuesIn(kScreens), screenName);

// ---- the serving's thresholds -------------------------------------------------------------

struct Threshold {
  const char* name;
  int chips;        // eaten (the last ones first)
  bool keptSound;   // the last one's eating sound is a kept loop stopped by itself
  bool next;        // Next comes 1.5 s after it
  bool servingEnds;
};
void PrintTo(const Threshold& c, std::ostream* out) { *out << c.name; }

const Threshold kThresholds[] = {
    {"TheSixth", 6, false, false, false},
    {"TheSeventh", 7, true, true, false},
    {"TheFifteenth", 15, true, true, true},
};

class FriesServingThreshold : public FinalePlay, public ::testing::WithParamInterface<Threshold> {
 protected:
  void SetUp() override {
    start(Size(1024, 768));
    serve();
  }
};

TEST_P(FriesServingThreshold, TheSeventhChipBringsNextAndTheFifteenthEndsTheServing) {
  const Threshold& c = GetParam();
  eatChips(c.chips - 1);
  h().sounds();
  const int last = fries::kChips - c.chips;
  const Vec2 from = onChip(last);
  path({from, from + Vec2(0, 120 * sy())}, 0.1, 3);
  h().wait(1.05);
  const std::vector<std::string> sounds = h().sounds();
  ASSERT_EQ(matching(sounds, "effect-play eat_sound_effect.mp3 1 ").size(), 1u) << "looped";
  EXPECT_EQ(!matching(sounds, "effect-stop ").empty(), c.keptSound);
  EXPECT_EQ(!matching(sounds, "effects-stop-all").empty(), !c.keptSound);
  EXPECT_FALSE(packet().chips[std::size_t(last)]->isVisible()) << "eaten";
  EXPECT_EQ(scene()->eatenCount(), c.servingEnds ? 16 : c.chips);
  h().wait(0.55);
  EXPECT_EQ(scene()->nextButton()->isVisible(), c.next);
  EXPECT_EQ(scene()->eatServeButton()->isVisible(), false);
  h().wait(kButtonAfterFifteenth);
  EXPECT_EQ(scene()->eatServeButton()->isVisible(), c.servingEnds);
  EXPECT_EQ(!hand()->isVisible(), c.servingEnds) << "the swipe hint goes with the serving";
}

INSTANTIATE_TEST_SUITE_P(Chips, FriesServingThreshold, ::testing::ValuesIn(kThresholds), caseName<Threshold>);

// ---- the eat/serve button in both modes -----------------------------------------------------

struct ButtonCase {
  const char* name;
  bool eat;
  int customer;      // indexCharachter before
  int nextCustomer;  // the one eating from the refilled packet
  const char* skeleton;
  double refilledAfter;  // seconds after the tap
};
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

const ButtonCase kButtonCases[] = {
    // The same customer: the button's three squeezes and its way up, then the refill.
    {"EatModeTheSameCustomer", true, 2, 2, "Zestoria_girl1_eating.json", 1.75},
    // The next customer walks in (0.75 s, 1 s off, 1.5 s in) and finds the packet refilled.
    {"ServeModeTheNextCustomer", false, 4, 1, "Lanvik_boy1_serve.json", 3.25},
};

class FriesEatServeButton : public FinalePlay, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  void SetUp() override {
    customer = GetParam().customer;
    start(Size(1024, 768));
    serve(GetParam().eat);
  }
};

TEST_P(FriesEatServeButton, TheButtonBringsAWholePacketToTheSameOrTheNextCustomer) {
  const ButtonCase& c = GetParam();
  if (c.eat) {
    EXPECT_EQ(scene()->customer()->getCurrentAnimationName(0), carts::customerOf(c.customer).eating)
        << "eating from the opening on";
    EXPECT_TRUE(scene()->customer()->isTrackLooping(0));
  }
  eatChips(15);
  h().wait(kButtonAfterFifteenth + 1.1);
  ASSERT_TRUE(scene()->eatServeButton()->isVisible());
  ASSERT_TRUE(scene()->nextButton()->isVisible());

  h().sounds();
  tapNode(scene()->eatServeButton());
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "playSound.mp3"), 1);
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  EXPECT_FALSE(scene()->nextButton()->isEnabled());
  EXPECT_EQ(scene()->eatenCount(), 0);
  h().wait(c.refilledAfter - 0.1);
  EXPECT_EQ(chipsShown(), 0) << "not refilled yet";
  h().wait(0.2);
  expectWholePacket();
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_FALSE(scene()->eatServeButton()->isVisible());
  EXPECT_EQ(indexCharachter, c.nextCustomer);
  EXPECT_EQ(scene()->customer()->getJsonFile(), c.skeleton);
  EXPECT_EQ(scene()->customer()->getPosition(), packetAt(397, 125));

  // A new serving: seven more chips bring Next again.
  eatChips(7);
  h().wait(kNextAfterSeventh);
  EXPECT_TRUE(scene()->nextButton()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Modes, FriesEatServeButton, ::testing::ValuesIn(kButtonCases), caseName<ButtonCase>);

// ---- the chips' play ----------------------------------------------------------------------

TEST_F(FriesFinaleEdges, AChipFollowsTheFingerAboveEverythingAndIsEatenWhereverItIsLetGo) {
  serve();
  Sprite* chip = packet().chips[14];
  Sprite* mark = packet().marks[14];
  h().sounds();
  h().down(onChip(14));
  EXPECT_EQ(scene()->pickedChip(), 14);
  EXPECT_GE(count(effectsPlayed(h().sounds()), "tool_pick_up.mp3"), 1) << "one for each chip under the finger";
  EXPECT_FALSE(hand()->isVisible()) << "the swipe hint goes";
  const Vec2 away = design(850, 600);
  h().move(away);
  EXPECT_EQ(chip->getGlobalZOrder(), 1);
  EXPECT_EQ(mark->getGlobalZOrder(), 1);
  EXPECT_LT((chip->getParent()->convertToWorldSpace(chip->getPosition()) - away).length(), 0.5f);
  h().up(away);
  EXPECT_FALSE(mark->isVisible());
  EXPECT_EQ(chip->getPictureName(), "french_fries4_2.png") << "a bite at once";
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.55);
  EXPECT_EQ(chip->getPictureName(), "french_fries4_3.png");
  EXPECT_TRUE(chip->isVisible());
  h().wait(0.5);
  EXPECT_FALSE(chip->isVisible());
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_EQ(scene()->eatenCount(), 1);
  h().wait(0.5);
  EXPECT_TRUE(hand()->isVisible()) << "the swipe hint again, a second after the chip went";
}

TEST_F(FriesFinaleEdges, AChipOfPictureTwoIsEatenInOneFrame) {
  serve();
  eatChips(2);  // chips 14 and 13; chip 12 is of picture 2
  const Vec2 from = onChip(12);
  path({from, from + Vec2(0, 120 * sy())}, 0.1, 3);
  EXPECT_EQ(packet().chips[12]->getPictureName(), "french_fries2_2.png");
  h().wait(0.45);
  EXPECT_TRUE(packet().chips[12]->isVisible());
  h().wait(0.1);
  EXPECT_EQ(packet().chips[12]->getPictureName(), "french_fries2_2.png") << "no second frame";
  EXPECT_FALSE(packet().chips[12]->isVisible());
  EXPECT_TRUE(scene()->isTouchOn());
}

TEST_F(FriesFinaleEdges, ATapOnAChipPicksItButEatsNothingUntilADrag) {
  serve();
  h().tap(onChip(14));
  EXPECT_EQ(scene()->pickedChip(), 14) << "kept: only a drag's release lets go";
  EXPECT_EQ(scene()->eatenCount(), 0);
  EXPECT_TRUE(packet().chips[14]->isVisible());
  // The next drag, wherever it starts, takes the chip picked before.
  path({design(150, 300), design(200, 400)}, 0.1, 3);
  EXPECT_EQ(scene()->eatenCount(), 1);
  EXPECT_EQ(scene()->pickedChip(), -1);
}

TEST_F(FriesFinaleEdges, ServedTheCustomerPlaysTheServeAnimationOnlyWhenReady) {
  serve();
  SkeletonAnimation* boy = scene()->customer();
  eatChip(14);
  EXPECT_EQ(boy->getCurrentAnimationName(0), "Boy1_serve");
  EXPECT_FALSE(scene()->isReady());
  boy->setAnimation(0, "idle", false);
  eatChip(13);  // within the 2 s of the first: nothing new
  EXPECT_EQ(boy->getCurrentAnimationName(0), "idle");
  h().wait(1);
  eatChip(12);
  EXPECT_EQ(boy->getCurrentAnimationName(0), "Boy1_serve");
}

TEST_F(FriesFinaleEdges, AfterTheFinalPopupHasOpenedNoChipIsPicked) {
  serve();
  eatChips(7);
  h().wait(kNextAfterSeventh);
  tapNode(scene()->nextButton());
  h().wait(0.5);
  ASSERT_NE(popup(), nullptr);
  // Even with touch back on, the scene takes no chip.
  scene()->TouchStatus(true);
  h().sounds();
  h().down(onChip(7));
  EXPECT_EQ(scene()->pickedChip(), -1);
  EXPECT_TRUE(matching(h().sounds(), "tool_pick_up.mp3").empty());
}

class FriesFinaleOfTheFourthCustomer : public FinalePlay {
 protected:
  void SetUp() override {
    customer = 4;
    WrapperIndex = 0;
    start(Size(1024, 768));
  }
  void setGlobals() override {
    FinalePlay::setGlobals();
    WrapperIndex = 0;  // no packet chosen
  }
};

TEST_F(FriesFinaleOfTheFourthCustomer, ShowsTheFirstDesignAndNextBringsTheFirstCustomerRoundAgain) {
  EXPECT_EQ(packet().front->getPictureName(), "screen4_packet1.png");
  EXPECT_EQ(WrapperIndex, 1);
  serve();
  EXPECT_EQ(scene()->customer()->getJsonFile(), "Zestoria_girl2_serve.json");
  eatChips(7);
  h().wait(kNextAfterSeventh);
  tapNode(scene()->nextButton());
  EXPECT_EQ(indexCharachter, 1) << "4 is followed by 1";
}

}  // namespace
