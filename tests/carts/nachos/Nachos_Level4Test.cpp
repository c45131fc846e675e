// The nachos cream-and-sauce scene, played: its opening (the host banner hidden, AdManage as
// the oven left it, no house banner layer, no interstitial), the cream and then the sauce
// dipped and spread with their ticks, Next 3 s after the sauce, the bites (none before the
// sauce, a hole in the dish after it) and Next to the finale; what a touch on the spoon does
// at each point (dip, drag, nothing once the sauce is on), the spoon let go short of the
// plate, and touches where the spoon was after the sauce.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/NodeBoxes.h"
#include "carts/nachos/Nachos_Level4.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"
#include "tests/support/TempDirectory.h"

using namespace platform;
using namespace cart_test;

namespace {

// Plays the cream-and-sauce scene by touch alone and offers one helper per stage, to be called in
// order: start(), openLevel(), creamOn(), sauceOn(), with dip() and spread() as the halves of each
// coat. Each helper relies on the state the one before left. A failed ASSERT inside a helper
// returns from that helper alone, so tests wrap the calls in ASSERT_NO_FATAL_FAILURE to stop as
// well.
class NachosCreamFixture : public StepFixture {
 protected:
  // The oven scene left AdManage true.
  void setGlobals() override { AdManage = true; }
  // Must run before any other helper, since they all reach into the running frame. The
  // parameterised suites call it from SetUp; plain TEST_F tests call it themselves with the size
  // they want.
  void start(Size screen) {
    startScene(&Nachos_Level4::createScene, {.foodIndex = 4, .levelNumber = 43}, screen, {"Nachos_Level5"});
  }
  Nachos_Level4* scene() const { return dynamic_cast<Nachos_Level4*>(frame()); }
  Vec2 at(const char* node) const { return middleOf(frame()->named(node)); }
  Vec2 plateTarget() const { return design(511, 200); }
  // A point of the eating plate away from the drop target's way: its lower left.
  Vec2 onThePlate() const { return at("eatingPlate") + Vec2(-110, -60) * minScale(); }

  // The recipe note closes at 6.25 s; the bowl and spoon arrive 1 s later, the hint turns
  // touch on again 0.5 s after that.
  void openLevel() {
    // The note's 6.25 s, the 1 s arrival and the 0.5 s hint add up to 7.75 s; waiting until 7.85 s
    // leaves 0.1 s of slack.
    waitUntil(6.25 + 1.6);
    ASSERT_TRUE(frame()->isTouchOn());
  }
  // Needs an empty spoon: a press on a full one picks it up instead of dipping it. Returns once
  // touch is back on, so that a drag can follow directly.
  void dip() {
    tapNode(frame()->named("spoon"));
    h().wait(0.6);
    ASSERT_TRUE(waitForTouch());
  }
  // The full spoon onto the plate; true when it landed.
  bool spread() {
    // Compared with the count before the drag rather than a fixed number, so the same helper
    // serves the cream (0 to 1) and the sauce (1 to 2).
    const int step = frame()->stepCounter();
    path({at("spoon"), plateTarget()});
    return frame()->stepCounter() == step + 1;
  }
  // Starts from an empty spoon at step 0 and ends with the bowl holding sauce, the spoon empty
  // again and touch on, which is the state sauceOn() expects.
  void creamOn() {
    ASSERT_NO_FATAL_FAILURE(dip());
    ASSERT_TRUE(spread());
    h().wait(3.1);  // the bowl and spoon come back with sauce, the hint turns touch on
    ASSERT_TRUE(waitForTouch());
  }
  // Returns as soon as the sauce has landed, without waiting for touch, so a caller can read now()
  // right after it as the start of the 3 s before Next.
  void sauceOn() {
    ASSERT_NO_FATAL_FAILURE(dip());
    ASSERT_TRUE(spread());
  }
  Color4B canvasAt(Vec2 world) const {
    RenderTexture* canvas = scene()->dishCanvas().canvas();
    // World y counts up from the bottom while picture rows count down from the top, hence the
    // flip: on a canvas 720 high, y = 200 is read from row 519.
    return canvas->pixel(int(world.x), canvas->pixelHeight() - 1 - int(world.y));
  }
};

class NachosCream : public NachosCreamFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { start(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Screens, NachosCream, ::testing::ValuesIn(kScreens), screenName);

TEST_P(NachosCream, OpensWithTheBannerHiddenNoBannerLayerNoInterstitialAndItsNote) {
  EXPECT_TRUE(AdManage) << "as the oven scene left it";
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(matching(calls, "host-call hideAd").size(), 1u);
  EXPECT_TRUE(matching(calls, "showAd").empty());
  EXPECT_TRUE(matching(calls, "loadAdmob").empty());
  EXPECT_TRUE(matching(calls, "loadChartboost").empty());
  EXPECT_EQ(frame()->getChildByTag(500), nullptr) << "no house banner layer";
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  EXPECT_EQ(LevelNumber, 43);
  // Rows count from 1 and ticks from 0. Six ticks are there at the start; row 7, tick(6), comes
  // with the cream and row 8, tick(7), with the sauce.
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(frame()->tick(row - 1)->isVisible(), row <= 6) << "row " << row;
  EXPECT_EQ(frame()->menu()->getLocalZOrder(), 14);
  EXPECT_EQ(frame()->nextButton()->getPosition(), design(956, 200));

  ASSERT_NO_FATAL_FAILURE(openLevel());
  // The bowl about its centre 518, the spoon resting in it, the plate about 532.
  EXPECT_EQ(frame()->named("creamBowl")->getPosition(), design(518, 385));
  EXPECT_EQ(frame()->named("spoon")->getPosition(), centred(518, 632, 424));
  EXPECT_EQ(frame()->named("eatingPlate")->getPosition(), design(532, 129));
  EXPECT_TRUE(frame()->named("spoonHand")->isVisible());
}

TEST_P(NachosCream, CreamThenSauceThenBitesThatUncoverThePanAndNextToTheFinale) {
  ASSERT_NO_FATAL_FAILURE(openLevel());
  // Called to empty the sound log, so that the next reading holds just what the tap below causes.
  h().sounds();
  tapNode(frame()->named("eatingPlate"));
  EXPECT_EQ(scene()->biteCount(), 0);
  EXPECT_TRUE(matching(h().sounds(), "eat_sound_effect.mp3").empty()) << "no bite before the sauce";

  ASSERT_NO_FATAL_FAILURE(dip());
  EXPECT_TRUE(frame()->named("spoonCream")->isVisible());
  ASSERT_TRUE(spread());
  EXPECT_TRUE(frame()->tick(6)->isVisible()) << "row 7";
  EXPECT_FALSE(frame()->tick(7)->isVisible());
  // This wait and the 2 s one below make up the 3.1 s of creamOn(), split here to look at the
  // fully spread cream before the bowl returns.
  h().wait(1.1);
  EXPECT_FLOAT_EQ(frame()->named("plateCream")->getScale(), 1);
  h().wait(2);
  EXPECT_TRUE(frame()->named("bowlSauce")->isVisible()) << "the bowl is back with sauce";
  EXPECT_FALSE(frame()->named("bowlCream")->isVisible());
  ASSERT_TRUE(waitForTouch());
  tapNode(frame()->named("eatingPlate"));
  EXPECT_EQ(scene()->biteCount(), 0) << "still no bite";

  ASSERT_NO_FATAL_FAILURE(dip());
  EXPECT_TRUE(frame()->named("spoonSauce")->isVisible());
  h().sounds();
  // Dragged by hand instead of through spread(), so that the time is read right before the release
  // that lands the sauce and starts the wait for Next.
  h().down(at("spoon"));
  h().move(plateTarget());
  const double landed = now();
  h().up(plateTarget());
  ASSERT_EQ(frame()->stepCounter(), 2);
  EXPECT_TRUE(frame()->tick(7)->isVisible()) << "row 8";
  EXPECT_TRUE(scene()->isEating());
  // The two waits bracket the 3 s mark by 0.05 s each side, so an offer that comes early fails as
  // surely as one that comes late.
  waitUntil(landed + 2.95);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  waitUntil(landed + 3.05);
  EXPECT_TRUE(frame()->nextButton()->isVisible()) << "Next 3 s after the sauce";
  EXPECT_EQ(particlesOf(frame()->nextButton(), "successSparkle_small.plist"), 1);
  // The plate has to be hidden once its picture is in the canvas; left visible, it would show
  // through each bite in place of the empty pan.
  EXPECT_FALSE(frame()->named("eatingPlate")->isVisible()) << "seen only through the canvas";
  EXPECT_TRUE(frame()->named("emptyPan")->isVisible());

  // A bite: the sound, and a hole in the canvas through which the empty pan shows.
  const Vec2 bite = onThePlate();
  const Vec2 inTheHole = bite + Vec2(0, -22 * minScale());
  // Opaque before the bite, so the zero alpha afterwards is the bite's doing. The point 22 units
  // below the touch falls in the hole and the one 60 above stays outside it, which bounds the
  // hole's reach.
  EXPECT_EQ(canvasAt(inTheHole).a, 255);
  h().sounds();
  h().tap(bite);
  EXPECT_EQ(scene()->biteCount(), 1);
  EXPECT_EQ(matching(h().sounds(), "eat_sound_effect.mp3").size(), 1u);
  EXPECT_EQ(canvasAt(inTheHole).a, 0);
  EXPECT_EQ(canvasAt(bite + Vec2(0, 60 * minScale())).a, 255) << "the rest of the dish stays";
  h().wait(0.5);
  const test_support::TempDirectory folder;  // its own: both screen sizes run at once
  const std::string shot = folder.file("nachos_bitten.png");
  ASSERT_TRUE(h().screenshot(shot));
  const std::optional<Image> picture = Image::decodeFile(shot);
  ASSERT_TRUE(picture);
  auto* pan = frame()->named<Sprite>("emptyPan");
  // The same point in the pan's own space gives the texture pixel that should lie under the hole.
  // Both pictures store their top row first, so each lookup flips y by its own height.
  const Vec2 texel = pan->convertToNodeSpace(inTheHole);
  const Image panPicture = pan->getTexture()->toImage();
  EXPECT_EQ(picture->pixel(int(inTheHole.x), picture->height - 1 - int(inTheHole.y)),
            panPicture.pixel(int(texel.x), panPicture.height - 1 - int(texel.y)))
      << "the screen shows the empty pan in the hole";

  tapNode(frame()->nextButton());
  EXPECT_FALSE(frame()->nextButton()->isVisible()) << "hidden at once";
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Nachos_Level5");
  EXPECT_EQ(landings()[0].levelNumber, 43);
}

// ---- the spoon ---------------------------------------------------------------------------------

enum class SpoonAt { CreamEmpty, CreamFull, SauceEmpty, SauceFull, SauceOn };
// What a press on the spoon should lead to: it fills itself without being picked up, it is picked
// up and follows the finger, or the press has no effect.
enum class Does { Dips, Drags, Nothing };

struct SpoonCase {
  // Also becomes the test's name suffix, so it must be unique and made of letters and digits,
  // without spaces.
  const char* name;
  SpoonAt at;
  Does does;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpoonCase; without it a failure would print the struct's raw bytes.
void PrintTo(const SpoonCase& c, std::ostream* out) { *out << c.name; }

class SpoonTouch : public NachosCreamFixture, public ::testing::WithParamInterface<SpoonCase> {
 protected:
  void SetUp() override { start(Size(1280, 720)); }
};

TEST_P(SpoonTouch, ATapOnTheSpoonDipsItWhileEmptyAndTakesItWhileFull) {
  const SpoonCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(openLevel());
  // Relies on the order of the SpoonAt values: everything from SauceEmpty on needs the cream
  // spread first. SauceFull, for instance, runs creamOn() and then dip(), while CreamFull runs
  // dip() alone.
  if (c.at >= SpoonAt::SauceEmpty) {
    ASSERT_NO_FATAL_FAILURE(creamOn());
  }
  if (c.at == SpoonAt::CreamFull || c.at == SpoonAt::SauceFull) {
    ASSERT_NO_FATAL_FAILURE(dip());
  }
  if (c.at == SpoonAt::SauceOn) {
    ASSERT_NO_FATAL_FAILURE(sauceOn());
    // Past both the return of touch about 1 s after the sauce and Next at 3 s, so the press meets
    // a settled scene.
    h().wait(4);
  }
  Node* spoon = frame()->named("spoon");
  // After the sauce the spoon has left, so the press goes to its old resting place instead of its
  // current position.
  const Vec2 where = c.at == SpoonAt::SauceOn ? centred(518, 632, 424) : at("spoon");
  const Vec2 before = spoon->getPosition();
  h().sounds();
  h().down(where);
  const std::vector<std::string> sounds = effectsPlayed(h().sounds());
  switch (c.does) {
    // The press itself starts the dip, before any release: no tool is picked and touch goes off at
    // once, which keeps a second touch from interrupting it.
    case Does::Dips:
      EXPECT_EQ(frame()->pickedTool(), -1);
      EXPECT_FALSE(frame()->isTouchOn());
      EXPECT_FALSE(scene()->isScooping()) << "full from now on";
      EXPECT_EQ(sounds, std::vector<std::string>{"playSound.mp3"});
      h().up(where);
      // The checks fall 0.35, 0.65 and 1.2 s after the press: spoon filled and bowl contents
      // shrunk, spoon back at rest with the hand shown, then touch on again.
      h().wait(0.35);
      EXPECT_TRUE(frame()->named(c.at == SpoonAt::CreamEmpty ? "spoonCream" : "spoonSauce")->isVisible());
      EXPECT_FLOAT_EQ(frame()->named(c.at == SpoonAt::CreamEmpty ? "bowlCream" : "bowlSauce")->getScale(), 0.8f);
      h().wait(0.3);
      EXPECT_EQ(spoon->getPosition(), before) << "back out of the bowl";
      EXPECT_TRUE(frame()->named("spoonHand")->isVisible());
      h().wait(0.55);
      EXPECT_TRUE(frame()->isTouchOn());
      break;
    case Does::Drags:
      EXPECT_NE(frame()->pickedTool(), -1);
      EXPECT_EQ(spoon->getLocalZOrder(), 12) << "above the bowl";
      EXPECT_EQ(sounds, std::vector<std::string>{"playSound.mp3"});
      EXPECT_FALSE(frame()->named("spoonHand")->isVisible());
      h().move(design(800, 600));
      EXPECT_EQ(spoon->getPosition(), design(800, 600));
      h().up(design(800, 600));
      break;
    // Both the press and the release are checked, because either one switching touch off would
    // block the bites and Next.
    case Does::Nothing:
      EXPECT_EQ(frame()->pickedTool(), -1);
      EXPECT_TRUE(sounds.empty());
      EXPECT_TRUE(frame()->isTouchOn()) << "touch stays on";
      h().up(where);
      EXPECT_TRUE(frame()->isTouchOn());
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, SpoonTouch,
                         ::testing::Values(SpoonCase{"EmptyForTheCreamDips", SpoonAt::CreamEmpty, Does::Dips},
                                           SpoonCase{"FullOfCreamIsTaken", SpoonAt::CreamFull, Does::Drags},
                                           SpoonCase{"EmptyForTheSauceDips", SpoonAt::SauceEmpty, Does::Dips},
                                           SpoonCase{"FullOfSauceIsTaken", SpoonAt::SauceFull, Does::Drags},
                                           SpoonCase{"WhereItRestedOnceTheSauceIsOn", SpoonAt::SauceOn, Does::Nothing}),
                         [](const ::testing::TestParamInfo<SpoonCase>& info) { return info.param.name; });

TEST_F(NachosCreamFixture, TheFullSpoonLetGoShortOfThePlateGoesBackStillFull) {
  start(Size(1024, 768));
  ASSERT_NO_FATAL_FAILURE(openLevel());
  ASSERT_NO_FATAL_FAILURE(dip());
  // Taken with the spoon full and at rest, so the return can be compared with it exactly.
  const Vec2 station = frame()->named("spoon")->getPosition();
  path({at("spoon"), design(850, 650)});
  EXPECT_FALSE(frame()->isTouchOn());
  // The way back takes 0.5 s, sampled at 0.45 and 0.55 s; touch follows another 0.5 s later and is
  // checked at 1.05 s.
  h().wait(0.45);
  EXPECT_NE(frame()->named("spoon")->getPosition(), station);
  h().wait(0.1);
  EXPECT_EQ(frame()->named("spoon")->getPosition(), station);
  EXPECT_EQ(frame()->named("spoon")->getLocalZOrder(), 4) << "between the bowl's halves again";
  EXPECT_TRUE(frame()->named("spoonHand")->isVisible());
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(0.5);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(frame()->stepCounter(), 0);
  EXPECT_TRUE(frame()->named("spoonCream")->isVisible()) << "still full";
  EXPECT_FALSE(scene()->isScooping());
  ASSERT_TRUE(spread()) << "and spread without a second dip";
}

// ---- after the sauce ------------------------------------------------------------------------------

TEST_F(NachosCreamFixture, TouchesWhereTheSpoonWasAfterTheSauceNeverTurnTouchOff) {
  start(Size(1024, 768));
  ASSERT_NO_FATAL_FAILURE(openLevel());
  ASSERT_NO_FATAL_FAILURE(creamOn());
  ASSERT_NO_FATAL_FAILURE(sauceOn());
  h().wait(0.2);
  // Has to be read before touch returns, because by then the spoon is already moving away.
  const Vec2 landing = frame()->named("spoon")->getPosition();  // on the plate
  ASSERT_TRUE(waitForTouch()) << "on 1 s after the sauce";
  // The spoon is on its way out: it takes no touch any more.
  const Vec2 leaving = middleOf(frame()->named("spoon"));
  h().down(leaving);
  EXPECT_EQ(frame()->pickedTool(), -1);
  // Ends on the drop target on purpose: had the press picked the spoon up, this release would be a
  // landing on the plate.
  h().move(plateTarget());
  h().up(plateTarget());
  EXPECT_TRUE(frame()->isTouchOn());
  for (Vec2 where : {landing, centred(518, 632, 424)}) {  // where it landed, where it rested
    h().down(where);
    EXPECT_EQ(frame()->pickedTool(), -1);
    h().move(where + Vec2(-200, 0));
    h().up(where + Vec2(-200, 0));
    EXPECT_TRUE(frame()->isTouchOn());
  }
  // Touch came back about 1 s after the sauce, so 2 s more, plus the time the touches took, passes
  // the 3 s at which Next shows.
  h().wait(2);
  ASSERT_TRUE(frame()->nextButton()->isVisible());
  tapNode(frame()->nextButton());
  h().wait(0.5);
  EXPECT_EQ(landings().size(), 1u) << "Next works";
}

TEST_F(NachosCreamFixture, BitesCountFromTheSauceOnAndFromTheSixthEachTouchOffersNext) {
  start(Size(1280, 720));
  ASSERT_NO_FATAL_FAILURE(openLevel());
  ASSERT_NO_FATAL_FAILURE(creamOn());
  ASSERT_NO_FATAL_FAILURE(sauceOn());
  const double landed = now();
  ASSERT_TRUE(waitForTouch());
  EXPECT_EQ(scene()->biteCount(), 0) << "counting starts now";
  h().sounds();
  // The sound log is not emptied after this tap, so the count of exactly five sounds below also
  // proves that a miss is silent.
  h().tap(onThePlate() + Vec2(400, 0) * minScale());  // beside the plate
  EXPECT_EQ(scene()->biteCount(), 0);
  while (scene()->biteCount() < 5) h().tap(onThePlate());
  EXPECT_EQ(matching(h().sounds(), "eat_sound_effect.mp3").size(), 5u) << "a sound each";
  EXPECT_FALSE(frame()->nextButton()->isEnabled()) << "five bites offer nothing";
  // An offer enables Next immediately but shows it 1 s later, so isEnabled() reveals the offer
  // while isVisible() is still false.
  h().tap(onThePlate());
  EXPECT_EQ(scene()->biteCount(), 6);
  EXPECT_TRUE(frame()->nextButton()->isEnabled()) << "offered at once";
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  const double sixth = now();
  // The sauce shows Next by itself 3 s after landing, so the check below proves something about
  // the bites just when it comes earlier. A sixth bite 1.4 s after the landing, say, is checked at
  // 2.45 s.
  ASSERT_LT(sixth + 1.05, landed + 3) << "before the sauce's own offer";
  waitUntil(sixth + 1.05);
  EXPECT_TRUE(frame()->nextButton()->isVisible()) << "shown 1 s after the sixth bite";
}

TEST_F(NachosCreamFixture, AnOfferOfNextStillWaitingDoesNotBringItBackOnceItIsPressed) {
  start(Size(1024, 768));
  ASSERT_NO_FATAL_FAILURE(openLevel());
  ASSERT_NO_FATAL_FAILURE(creamOn());
  ASSERT_NO_FATAL_FAILURE(sauceOn());
  // Lets the sauce's own offer at 3 s come and go, leaving the sixth bite's offer as the one still
  // pending when Next is pressed.
  h().wait(3.2);
  ASSERT_TRUE(frame()->nextButton()->isVisible());
  while (scene()->biteCount() < 6) h().tap(onThePlate());  // the sixth offers Next 1 s later
  h().wait(0.7);
  tapNode(frame()->nextButton());
  // 0.7 s and 0.35 s put this 1.05 s after the sixth bite, just past its 1 s offer, yet only 0.35
  // s after the press, before the scene has changed.
  h().wait(0.35);  // the offer's time has come, Next still pulsing before the scene leaves
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  EXPECT_FALSE(frame()->isTouchOn()) << "leaving";
  h().wait(0.2);
  // Exactly one landing, so the late offer neither stopped the change of scene nor caused a second
  // one.
  EXPECT_EQ(landings().size(), 1u);
}

}  // namespace
