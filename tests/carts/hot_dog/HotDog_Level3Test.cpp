// The pan-fried sausages, played: opened only through its switch (recipe note 2), the oil
// poured in two 3 s pours, the plates sliding in, then three sausages each fried in the pan
// under the gauge while it browns at 5.25, 9.25 and 13.25 s and laid on the serving plate;
// picks by step and stage, the menu and popups during frying, a fried sausage let go off the
// plate, the rippling oil, Next on to the grilled sausages; and the loading popup's code 13,
// which opens no scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/hot_dog/HotDog_Level3.h"
#include "platform/draw/NodeGrid.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/hot_dog/HotDogPlay.h"

using namespace platform;
using namespace hotdog_test;

namespace {

// From a sausage's drop into the pan: its three browning pictures, and the end of frying.
constexpr double kBrowning[] = {5.25, 9.25, 13.25};

class PanFriedSausages : public OpenedThroughSwitch<HotDog_Level3> {
 protected:
  PanFriedSausages() : OpenedThroughSwitch(&ScreenManager::onHotDog_Level3, "HotDog_Level3", {"HotDog_Level4"}) {}
  Sprite* sausage(int k) const { return scene()->sausage(k); }
  Vec2 bowlAt(Vec2 probe) const { return probe + Vec2(25 * minScale(), -20 * sy()); }
  Vec2 pan() const { return design(515, 363); }
  Vec2 servingPlate() const { return design(345, 635); }

  // The two fills and pours; then the plates slide in and touch comes back.
  void oilThePan() {
    waitSinceOpening(kRecipeNoteSeconds + 0.05);
    ASSERT_TRUE(scene()->isTouchOn());
    for (int pour = 0; pour < 2; ++pour) {
      path({middleOf(sprite("pouringBowl")), bowlAt(design(365, 635)), bowlAt(pan())});
      ASSERT_TRUE(waitForTouch(8));
    }
    ASSERT_EQ(scene()->stepCounter(), 1);
  }
  // Sausage k carried into the pan: the time of the move that dropped it.
  double drop(int k) { return carryInto(("sausage" + std::to_string(k)).c_str(), pan(), sprite("panOil")); }
  bool picks(int k) { return touchPicks(sausage(k)); }
};

TEST_F(PanFriedSausages, OpensOnlyThroughItsSwitchWithRecipeNoteTwoAndTheOnionRowsTicked) {
  EXPECT_EQ(LevelNumber, 2);
  EXPECT_EQ(indexScene, 1);
  expectBuiltWith(false, "loadAdmob");
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  EXPECT_EQ(RingAlertExtra::recipeNotePicture(FoodIndex, SelectedLanguage, LevelNumber), "HotDog_Note_1_2.png");
  waitSinceOpening(1.4);
  EXPECT_EQ(plays(h().sounds(), "HotDog_vocal_1_2.mp3", false), 1);
  for (int row = 1; row <= 7; ++row) {
    const float y = scene()->parameters().notes.rows[std::size_t(row - 1)].y;
    EXPECT_FLOAT_EQ(scene()->tick(row - 1)->getPositionY(), row >= 3 ? y : 100 * y) << "row " << row;
  }
  // The oil ripples from 1.5 s on.
  EXPECT_EQ(node("ripple")->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(node("panOil")->getParent(), node("ripple"));
}

TEST_F(PanFriedSausages, TheLoadingPopupsCodeThirteenOpensNoScene) {
  startRun([] { return Scene::createWithLayer(test_support::StandInLayer::create("Before")); });
  registerScene("HotDog_Level3", &HotDog_Level3::createScene);
  loadingScreenTag = 13;
  AlertIndexEx = kPopupLoading;
  test_support::runningScreen<Layer>()->addChild(RingAlertExtra::create(), 199);
  h().wait(2);
  EXPECT_EQ(h().sceneName(), "Before") << "no loading code reaches the pan-fried sausages";
}

class PanFriedSausagesPlay : public PanFriedSausages, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { open(GetParam()); }
};

TEST_P(PanFriedSausagesPlay, ThreeSausagesFriedOneByOneAndLaidCompleteTheSceneAndNextOpensTheGrill) {
  ASSERT_NO_FATAL_FAILURE(oilThePan());
  EXPECT_FLOAT_EQ(sprite("panOil")->getScale(), 1);
  expectNear(sprite("rawPlate")->getPosition(), design(726, 635), "the raw plate in");
  expectNear(sprite("servingPlate")->getPosition(), design(345, 635), "the serving plate in");
  EXPECT_TRUE(handPointsAt(design(680, 655)));
  h().sounds();

  double laid = 0;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("sausage " + std::to_string(k));
    const double dropped = drop(k);
    EXPECT_EQ(sausage(k)->getParent(), sprite("panOil"));
    EXPECT_EQ(sausage(k)->getTag(), 1);
    EXPECT_FALSE(scene()->isTouchOn());
    EXPECT_TRUE(scene()->menu()->isEnabled()) << "the menu stays usable while it fries";
    for (int stage = 0; stage < 3; ++stage) {
      waitUntil(dropped + kBrowning[stage] - 0.05);
      EXPECT_EQ(sausage(k)->getPictureName(), "hotdog_screen3_sausage" + std::to_string(stage + 1) + ".png");
      waitUntil(dropped + kBrowning[stage] + 0.05);
      EXPECT_EQ(sausage(k)->getPictureName(), "hotdog_screen3_sausage" + std::to_string(stage + 2) + ".png");
    }
    EXPECT_FLOAT_EQ(node<ProgressBar>("gaugeBar")->getPercentage(), 100);
    EXPECT_TRUE(scene()->isTouchOn());
    EXPECT_TRUE(handPointsAt(Vec2(515 * sx() - 46 * minScale(), 383 * sy())));
    const std::vector<std::string> frying = h().sounds();
    EXPECT_EQ(plays(frying, "fry.mp3", true), 1);

    path({middleOf(sausage(k)), servingPlate()});
    laid = now();
    EXPECT_EQ(sausage(k)->getParent(), sprite("servingPlate"));
    EXPECT_EQ(sausage(k)->getPictureName(), "hotdog_screen3_sausage4.png");
    EXPECT_GE(stops(h().sounds()), 1) << "the pick ends the frying loop";
    EXPECT_EQ(scene()->stepCounter(), k + 1);
    h().wait(1.05);
    expectNear(sausage(k)->getPosition(), Vec2(152, 35 + 40 * float(k)), "on the serving plate");
    EXPECT_FLOAT_EQ(sausage(k)->getScale(), 0.65f);
    EXPECT_EQ(cart_test::particlesOf(sausage(k), "successParticles.plist"), 1) << "the sparkle on it";
    EXPECT_FLOAT_EQ(node<ProgressBar>("gaugeBar")->getPercentage(), 0);
    if (k < 3) {
      ASSERT_TRUE(waitForTouch(1));
    }
  }
  // The completion 0.5 s after the last one has settled (1.5 s after its lay); Next 1 s later.
  for (int n = 0; n < 120 && cart_test::particlesOf(scene()->backdrop(), "ribbon_fall.plist") == 0; ++n) h().frames(1);
  const double ribbons = now();
  EXPECT_NEAR(ribbons - laid, 1.5, 0.1);
  waitUntil(ribbons + 0.95);
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  waitUntil(ribbons + 1.02);
  ASSERT_TRUE(scene()->nextButton()->isVisible());
  expectNear(sprite("rawPlate")->getPosition(), design(1200, 635), "the empty raw plate has gone");
  expectNextLeadsTo("HotDog_Level4", 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, PanFriedSausagesPlay, ::testing::ValuesIn(kScreens), screenName);

// ---- picks by step and stage ------------------------------------------------------------------

TEST_F(PanFriedSausages, OnlyTheCurrentSausagePicksRawFromThePlateOrFriedFromThePanNeverWhileItFries) {
  ASSERT_NO_FATAL_FAILURE(oilThePan());
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // Raw: only the current one; the ones laid before it never again.
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(picks(k), k == step) << "sausage " << k << " before the drop";
      ASSERT_TRUE(waitForTouch(2));
    }
    const double dropped = drop(step);
    // Frying: touch comes back by the notes board or a popup, the sausage still waits.
    tapNode(scene()->notesButton());
    waitUntil(dropped + 7);
    ASSERT_TRUE(scene()->isTouchOn()) << "the notes board closed";
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(picks(k)) << "sausage " << k << " while frying";
    waitUntil(dropped + kBrowning[2] + 0.05);
    for (int k = 1; k <= 3; ++k) {
      if (k != step) {
        EXPECT_FALSE(picks(k)) << "sausage " << k << " beside the fried one";
      }
    }
    EXPECT_TRUE(picks(step)) << "fried, from the pan";
    ASSERT_TRUE(waitForTouch(1));
    path({middleOf(sausage(step)), servingPlate()});
    ASSERT_TRUE(waitForTouch(4));
  }
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(picks(k)) << "sausage " << k << " after the last";
}

TEST_F(PanFriedSausages, WhileASausageFriesTheMenuWorksAndAClosedPopupDoesNotReleaseIt) {
  ASSERT_NO_FATAL_FAILURE(oilThePan());
  const double dropped = drop(1);
  h().hostCalls();
  tapNode(scene()->menuButton());
  h().wait(0.3);
  EXPECT_TRUE(scene()->isSideMenuOpen());
  tapNode(scene()->moreGamesButton());
  EXPECT_FALSE(matching(h().hostCalls(), "showMoreApps").empty()) << "offline: the store page";
  h().wait(0.5);
  h().pressBack();
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupExit);
  h().wait(0.6);
  tapExitStay();
  h().wait(0.5);
  ASSERT_TRUE(scene()->isTouchOn()) << "the popup's close signal";
  EXPECT_LT(now(), dropped + kBrowning[2]);
  EXPECT_FALSE(picks(1));
  waitUntil(dropped + kBrowning[2] + 0.05);
  EXPECT_TRUE(picks(1));
}

TEST_F(PanFriedSausages, AFriedSausageLetGoOffThePlateGoesBackIntoThePanStillAndTheFryingStaysOff) {
  ASSERT_NO_FATAL_FAILURE(oilThePan());
  const double dropped = drop(1);
  waitUntil(dropped + kBrowning[2] + 0.05);
  h().sounds();
  const Vec2 from = middleOf(sausage(1));
  const Vec2 pickedAt = sausage(1)->getPosition();
  path({from, design(700, 560)});
  EXPECT_EQ(plays(h().sounds(), "tool_back_to_place.mp3", false), 1);
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.55);
  EXPECT_EQ(sausage(1)->getParent(), sprite("panOil"));
  expectNear(sausage(1)->getPosition(), pickedAt, "back where it was taken");
  EXPECT_FLOAT_EQ(sausage(1)->getScale(), 1);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(handPointsAt(Vec2(515 * sx() - 46 * minScale(), 383 * sy())));
  const Vec2 resting = sausage(1)->getPosition();
  h().wait(1);
  EXPECT_EQ(sausage(1)->getPosition(), resting) << "no jiggle";
  EXPECT_EQ(plays(h().sounds(), "fry.mp3", true), 0) << "the frying loop stays off";
}

TEST_F(PanFriedSausages, ARawSausageLetGoShortOfThePanGoesBackToTheRawPlate) {
  ASSERT_NO_FATAL_FAILURE(oilThePan());
  const Vec2 home = sausage(1)->getPosition();
  path({middleOf(sausage(1)), design(700, 450)});
  h().wait(1.05);
  EXPECT_EQ(sausage(1)->getParent(), sprite("rawPlate"));
  expectNear(sausage(1)->getPosition(), home, "back on the raw plate");
  EXPECT_FLOAT_EQ(sausage(1)->getScale(), 0.65f);
  EXPECT_TRUE(handPointsAt(Vec2(726 * sx() - 46 * minScale(), 660 * sy())));
}

}  // namespace
