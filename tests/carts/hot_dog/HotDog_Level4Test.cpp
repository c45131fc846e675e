// The grilled sausages, played: opened through its switch as the onion frying's Next opens it,
// the raw plate and the serving plate sliding in, the three sausages onto the grill and, once
// grilled, onto the serving plate in their fixed order, the frying loop from the first drop to
// the first pick from the grill, sausages let go short of the grill and of the plate, the
// steam, the notes board and Next on to the bun cutting. The stove play itself is the cart's
// (carts/hot_dog/StovePlay.h); the toasted buns play it again with their own values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/hot_dog/HotDog_Level4.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/hot_dog/HotDogPlay.h"

using namespace platform;
using namespace hotdog_test;

namespace {

class GrilledSausages : public OpenedThroughSwitch<HotDog_Level4> {
 protected:
  GrilledSausages() : OpenedThroughSwitch(&ScreenManager::onHotDog_Level4, "HotDog_Level4", {"HotDog_Level5"}) {}
  Sprite* item(int k) const { return scene()->item(k); }
  Vec2 grill() const { return design(512, 415); }
  Vec2 plate() const { return design(365, 635); }
  // A grill place or a plate place (in the stove's or the plate's picture) on the screen.
  Vec2 onStove(Vec2 local) const { return sprite("stove")->convertToWorldSpace(local); }
  Vec2 onPlate(Vec2 local) const { return sprite("servingPlate")->convertToWorldSpace(local); }

  // The recipe note closes and the plates slide in.
  void openLevel() {
    waitSinceOpening(kRecipeNoteSeconds + 1.05);
    ASSERT_TRUE(scene()->isTouchOn());
  }
  void carry(int k, Vec2 to) { path({middleOf(item(k)), to}); }
  // The three sausages onto the grill, each once touch is back; then until they have grilled.
  void grillAll() {
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(waitForTouch());
      carry(k, grill());
    }
    ASSERT_TRUE(waitForTouch(8));
  }
  // Which of the three sausages a touch down picks now (-1 for none).
  int pickedBy(int k) { return touchPicks(item(k)) ? k : -1; }
};

TEST_F(GrilledSausages, OpensThroughItsSwitchWithRecipeNoteThreeAndTheGrillSteaming) {
  EXPECT_EQ(LevelNumber, 3);
  EXPECT_EQ(indexScene, 1);
  expectBuiltWith(false, nullptr);  // no interstitial
  RingAlertExtra* note = popup();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->builtCode(), kPopupRecipeNote);
  EXPECT_EQ(note->getLocalZOrder(), 55);
  waitSinceOpening(1.4);  // the note reads itself 1.33 s after it opened
  EXPECT_EQ(plays(h().sounds(), "HotDog_vocal_1_3.mp3", false), 1);

  EXPECT_EQ(scene()->backdrop()->getPictureName(), "burger_screen2_bg.png");
  Node* steam = sprite("stoveTop")->getChildByTag(501);
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(dynamic_cast<ParticleSystem*>(steam)->getFileName(), "ironSteam.plist");
  EXPECT_EQ(steam->getOpacity(), 150);
  EXPECT_EQ(steam->getLocalZOrder(), -1);
  EXPECT_EQ(cart_test::particlesOf(scene()->moreGamesButton(), "ribbon_click.plist"), 1);
  EXPECT_EQ(scene()->nextButton()->getPosition(), design(956, 595));
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  for (int row = 1; row <= 7; ++row) {
    const Vec2 tick = scene()->tick(row - 1)->getPosition();
    EXPECT_FLOAT_EQ(tick.y, row >= 3 ? scene()->parameters().notes.rows[std::size_t(row - 1)].y
                                      : 100 * scene()->parameters().notes.rows[std::size_t(row - 1)].y)
        << "row " << row;
  }
  EXPECT_FALSE(scene()->isTouchOn()) << "touch waits for the note";
}

class GrilledSausagesPlay : public GrilledSausages, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { open(GetParam()); }
};

TEST_P(GrilledSausagesPlay, ThreeSausagesGrilledAndLaidInOrderCompleteTheSceneAndNextOpensTheBunCutting) {
  openLevel();
  expectNear(sprite("tray")->getPosition(), design(726, 635), "the raw plate in place");
  expectNear(sprite("servingPlate")->getPosition(), design(345, 635), "the serving plate in place");
  EXPECT_TRUE(sprite("tray")->isVisible());
  EXPECT_TRUE(handPointsAt(design(680, 655)));
  h().sounds();

  const float hintOffsets[] = {70, 100};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("sausage " + std::to_string(k));
    ASSERT_TRUE(waitForTouch());
    carry(k, grill());
    EXPECT_EQ(item(k)->getParent(), sprite("stove")) << "a new sprite on the grill";
    EXPECT_EQ(item(k)->getTag(), 1);
    EXPECT_EQ(scene()->stepCounter(), k + 1);
    EXPECT_FALSE(scene()->isTouchOn());
    EXPECT_FALSE(scene()->menu()->isEnabled()) << "touch and the menu are off while it slides";
    h().wait(1.05);
    const Vec2 slots[] = {{219, 100}, {219, 180}, {219, 270}};
    expectNear(middleOf(item(k)), onStove(slots[k]), "in its grill slot", 2.1f);
    if (k < 2) {
      EXPECT_TRUE(scene()->isTouchOn());
      EXPECT_TRUE(handPointsAt(design(680, 635 + hintOffsets[k])));
    }
  }
  EXPECT_EQ(plays(h().sounds(), "fry.mp3", true), 1) << "the frying loop starts with the first sausage";
  expectNear(sprite("tray")->getPosition(), design(1200, 635), "the empty raw plate has gone");
  EXPECT_FALSE(scene()->isTouchOn()) << "until the third has grilled";
  ASSERT_TRUE(waitForTouch(6.5));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(item(k)->getPictureName(), "hotdog_screen4_sausage4.png");
  EXPECT_TRUE(handPointsAt(work(500, 285)));

  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("laying sausage " + std::to_string(k));
    ASSERT_TRUE(waitForTouch());
    carry(k, plate());
    EXPECT_EQ(item(k)->getParent(), sprite("servingPlate"));
    EXPECT_EQ(item(k)->getTag(), 2);
    EXPECT_EQ(item(k)->getPictureName(), "hotdog_screen4_sausage4.png");
    EXPECT_FALSE(scene()->isTouchOn());
    EXPECT_TRUE(scene()->menu()->isEnabled()) << "the menu stays usable while it is laid";
    h().wait(1.05);
    expectNear(item(k)->getPosition(), Vec2(152, 75 + 40 * float(k)), "on the serving plate");
    EXPECT_FLOAT_EQ(item(k)->getScale(), 0.65f);
    EXPECT_EQ(cart_test::particlesOf(item(k), "successParticles.plist"), 1);
  }
  EXPECT_EQ(sprite("stoveTop")->getChildByTag(501), nullptr) << "the steam stops with the last one";
  EXPECT_EQ(scene()->tick(0)->getPosition(), Vec2(106, 440)) << "row 1 ticked";
  EXPECT_FLOAT_EQ(scene()->tick(1)->getPositionY(), 39000) << "row 2 stays parked";

  h().wait(1.5);
  ASSERT_TRUE(scene()->nextButton()->isVisible());
  EXPECT_TRUE(scene()->isTouchOn());
  expectNextLeadsTo("HotDog_Level5", 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, GrilledSausagesPlay, ::testing::ValuesIn(kScreens), screenName);

// ---- picks by step ------------------------------------------------------------------------------

TEST_F(GrilledSausages, OnlyTheSausageWhoseTurnItIsIsPickedFromTheParentItIsIn) {
  openLevel();
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(waitForTouch(8));
    ASSERT_EQ(scene()->stepCounter(), step);
    const int turn = step % 3;
    for (int k = 0; k < 3; ++k) {
      // Sausages already laid lie on the serving plate and are never picked again.
      const int want = k == turn ? k : -1;
      EXPECT_EQ(pickedBy(k), want) << "touching sausage " << k;
      ASSERT_TRUE(waitForTouch(2));
    }
    carry(turn, step < 3 ? grill() : plate());
  }
  ASSERT_TRUE(waitForTouch(4));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(pickedBy(k), -1) << "nothing after the last";
}

// ---- let go short of the target ---------------------------------------------------------------

TEST_F(GrilledSausages, ARawSausageLetGoShortOfTheGrillGoesBackToTheRawPlateSmallAgain) {
  openLevel();
  const Vec2 home = item(0)->getPosition();
  path({middleOf(item(0)), design(600, 560)});
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_FALSE(scene()->menu()->isEnabled());
  EXPECT_EQ(plays(h().sounds(), "tool_back_to_place.mp3", false), 1);
  h().wait(0.8);
  EXPECT_FALSE(scene()->isTouchOn()) << "1 s on its way back";
  EXPECT_FLOAT_EQ(item(0)->getScale(), 0.65f);
  h().wait(0.25);
  expectNear(item(0)->getPosition(), home, "back on the raw plate");
  EXPECT_EQ(item(0)->getParent(), sprite("tray"));
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(handPointsAt(Vec2(726 * sx() - 46 * minScale(), 660 * sy())));
  EXPECT_EQ(scene()->stepCounter(), 0);
}

TEST_F(GrilledSausages, AGrilledSausageLetGoShortOfThePlateGoesBackWithoutItsSizzleAndTheFryingStaysOff) {
  openLevel();
  grillAll();
  h().sounds();
  h().down(middleOf(item(0)));
  const std::vector<std::string> picked = h().sounds();
  ASSERT_EQ(scene()->pickedTool(), 2);
  ASSERT_GE(picked.size(), 2u);
  EXPECT_NE(picked[0].find("effects-stop-all"), std::string::npos) << "the frying loop ends with the pick";
  EXPECT_NE(picked[1].find("tool_pick_up.mp3"), std::string::npos);
  const Vec2 pickedAt = item(0)->getPosition();
  h().move(design(600, 560));
  h().up(design(600, 560));
  h().wait(0.55);
  expectNear(item(0)->getPosition(), pickedAt, "back where it was taken");
  EXPECT_EQ(item(0)->getParent(), sprite("stove"));
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(handPointsAt(work(500, 285)));
  const Vec2 resting = item(0)->getPosition();
  const float turned = item(0)->getRotation();
  h().wait(1.2);
  EXPECT_EQ(item(0)->getPosition(), resting) << "no sizzle";
  EXPECT_EQ(item(0)->getRotation(), turned);
  EXPECT_EQ(plays(h().sounds(), "fry.mp3", true), 0) << "the frying sound does not come back";
}

}  // namespace
