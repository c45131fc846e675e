// The toasted buns, played: the cart's stove play with the toaster's values. Opened by the bun
// cutting's Next (recipe note 5), the three buns toasted on the stove through five pictures of
// 1 s and laid on the plate in order, the buns' row ticked at the last so that the board shows
// all seven, the frying loop until the first pick from the stove, a toasted bun let go off the
// plate, the tray hint by step, and Next on to the assembly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/hot_dog/HotDog_Level6.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/hot_dog/HotDogPlay.h"

using namespace platform;
using namespace hotdog_test;

namespace {

class ToastedBuns : public OpenedThroughSwitch<HotDog_Level6> {
 protected:
  ToastedBuns() : OpenedThroughSwitch(&ScreenManager::onHotDog_Level6, "HotDog_Level6", {"HotDog_Level7"}) {}
  Sprite* bun(int k) const { return scene()->item(k); }
  Vec2 stove() const { return design(512, 415); }
  Vec2 plate() const { return design(365, 635); }
  Vec2 onStove(Vec2 local) const { return sprite("stove")->convertToWorldSpace(local); }

  void openLevel() {
    waitSinceOpening(kRecipeNoteSeconds + 1.05);
    ASSERT_TRUE(scene()->isTouchOn());
  }
  // Bun k onto the stove: the time of the move that dropped it.
  double toast(int k) { return carryInto(hotdog::kItemNames[k], stove(), sprite("stove")); }
  void toastAll() {
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(waitForTouch());
      toast(k);
    }
    ASSERT_TRUE(waitForTouch(7));
  }
};

TEST_F(ToastedBuns, OpensWithRecipeNoteFiveAndAllRowsButTheBunsTicked) {
  EXPECT_EQ(LevelNumber, 5);
  expectBuiltWith(false, "loadAdmob");
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  waitSinceOpening(1.4);
  EXPECT_EQ(plays(h().sounds(), "HotDog_vocal_1_5.mp3", false), 1);
  for (int row = 1; row <= 7; ++row) {
    const float y = scene()->parameters().notes.rows[std::size_t(row - 1)].y;
    EXPECT_FLOAT_EQ(scene()->tick(row - 1)->getPositionY(), row == 2 ? 100 * y : y) << "row " << row;
  }
  EXPECT_NE(sprite("stoveTop")->getChildByTag(501), nullptr) << "the steam";
}

class ToastedBunsPlay : public ToastedBuns, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { open(GetParam()); }
};

TEST_P(ToastedBunsPlay, ThreeBunsToastedAndLaidInOrderTickTheLastRowAndNextOpensTheAssembly) {
  openLevel();
  expectNear(sprite("tray")->getPosition(), design(726, 635), "the bun tray in");
  h().sounds();
  const Vec2 places[] = {{325, 145}, {240, 275}, {412, 270}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("bun " + std::to_string(k));
    ASSERT_TRUE(waitForTouch());
    const double dropped = toast(k);
    EXPECT_EQ(bun(k)->getPictureName(), "hotdog_screen6_bread1.png");
    EXPECT_FLOAT_EQ(bun(k)->getScale(), 0.45f);
    if (k == 2) {
      // Its toast, picture by picture, 1 s each from its arrival; the last one stays.
      for (int picture = 2; picture <= 6; ++picture) {
        waitUntil(dropped + 1 + (picture - 2) + 0.05);
        EXPECT_EQ(bun(k)->getPictureName(), "hotdog_screen6_bread" + std::to_string(picture) + ".png");
      }
      EXPECT_FALSE(scene()->isTouchOn()) << "until the third has toasted";
      waitUntil(dropped + 6.05);
      EXPECT_EQ(bun(k)->getPictureName(), "hotdog_screen6_bread6.png");
      EXPECT_TRUE(scene()->isTouchOn());
      EXPECT_TRUE(handPointsAt(work(485, 290)));
    } else {
      waitUntil(dropped + 1.05);
      expectNear(bun(k)->getPosition(), places[k], "at its stove place", 2.1f);
      EXPECT_TRUE(handPointsAt(design(680, 635 + (k == 0 ? 70 : 100))));
    }
  }
  EXPECT_EQ(plays(h().sounds(), "fry.mp3", true), 1);

  const Vec2 plated[] = {{152, 150}, {152, 80}, {152, 140}};
  const Vec2 nextHints[] = {work(420, 481), work(575, 481)};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("laying bun " + std::to_string(k));
    ASSERT_TRUE(waitForTouch(2));
    h().down(middleOf(bun(k)));
    if (k == 0) {
      EXPECT_GE(stops(h().sounds()), 1) << "the first pick from the stove ends the frying loop";
    }
    h().wait(0.3);
    EXPECT_FLOAT_EQ(bun(k)->getScale(), 0.8f);
    h().move(plate());
    h().up(plate());
    EXPECT_EQ(bun(k)->getParent(), sprite("servingPlate"));
    EXPECT_EQ(bun(k)->getPictureName(), "hotdog_screen6_bread7.png");
    EXPECT_TRUE(scene()->menu()->isEnabled());
    h().wait(1.05);
    expectNear(bun(k)->getPosition(), plated[k], "on the serving plate");
    EXPECT_FLOAT_EQ(bun(k)->getScale(), 0.55f);
    if (k < 2) {
      ASSERT_TRUE(waitForTouch(1));
      EXPECT_TRUE(handPointsAt(nextHints[k]));
    }
  }
  for (int row = 1; row <= 7; ++row) {
    EXPECT_FLOAT_EQ(scene()->tick(row - 1)->getPositionY(), scene()->parameters().notes.rows[std::size_t(row - 1)].y)
        << "all seven rows ticked";
  }
  EXPECT_EQ(sprite("stoveTop")->getChildByTag(501), nullptr);
  h().wait(1.5);
  expectNextLeadsTo("HotDog_Level7", 6);
}

INSTANTIATE_TEST_SUITE_P(Screens, ToastedBunsPlay, ::testing::ValuesIn(kScreens), screenName);

TEST_F(ToastedBuns, ABunLetGoOffTheTrayTargetPointsBackAtItByStep) {
  openLevel();
  const float offsets[] = {25, 70, 100};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    ASSERT_TRUE(waitForTouch());
    path({middleOf(bun(k)), design(850, 300)});  // clear of the wide stove target
    h().wait(1.05);
    EXPECT_EQ(bun(k)->getParent(), sprite("tray"));
    EXPECT_FLOAT_EQ(bun(k)->getScale(), 0.65f);
    EXPECT_TRUE(handPointsAt(Vec2(726 * sx() - 46 * minScale(), (635 + offsets[k]) * sy())));
    toast(k);
  }
}

TEST_F(ToastedBuns, ABunTakenFromTheStoveAndLetGoGoesBackSmallerAndStopsJiggling) {
  openLevel();
  toastAll();
  const Vec2 place = bun(0)->getPosition();
  h().sounds();
  path({middleOf(bun(0)), design(800, 560)});
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(1.05);
  EXPECT_EQ(bun(0)->getParent(), sprite("stove"));
  expectNear(bun(0)->getPosition(), place, "back at its place");
  EXPECT_FLOAT_EQ(bun(0)->getScale(), 0.45f);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(handPointsAt(work(485, 290)));
  const Vec2 resting = bun(0)->getPosition();
  h().wait(1.2);
  EXPECT_EQ(bun(0)->getPosition(), resting) << "no more jiggle";
  EXPECT_EQ(plays(h().sounds(), "fry.mp3", true), 0);
  EXPECT_EQ(bun(1)->getParent(), sprite("stove")) << "the other two still on the stove";
}

}  // namespace
