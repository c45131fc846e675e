// The burger stirring scene, played: the spoon comes in, four stirring stages turn the mix
// one picture further each, one stage at a time however fast the player stirs; the spoon
// goes home when let go before the first stage and stays where it is let go afterwards;
// then it leaves and Next opens the patty scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/burger/Burger_Level3.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"
#include "tests/carts/burger/BurgerStepPlay.h"

using namespace platform;
using namespace burger_test;

namespace {

class StirringPlay : public BurgerStepFixture {
 protected:
  void start(Size screen) {
    // LevelNumber as the switch to the stirring scene leaves it
    startScene(&Burger_Level3::createScene, {.foodIndex = 2, .levelNumber = 22}, screen, {"Burger_Level4"});
  }
  Burger_Level3* scene() const { return dynamic_cast<Burger_Level3*>(frame()); }
  Sprite* spoon() const { return sprite("spoon"); }
  Sprite* mix() const { return sprite("mix"); }


  Vec2 spoonHome() const { return design(970, 395); }
  Vec2 spoonHint() const { return design(870, 415); }
  Vec2 panHint() const { return scene()->named("pan")->getPosition() + Vec2(-40, 90) * minScale(); }

  // One move a frame, back and forth over the pan, for `seconds`.
  void stir(double seconds) {
    for (int n = 0; n < int(seconds * 60); ++n) h().move(n % 2 == 0 ? stirA() : stirB());
  }
};

using StirringScene = OnEachScreen<StirringPlay>;
using StirringSceneEdges = OnTheDesignScreen<StirringPlay>;

TEST_P(StirringScene, FourStagesOfStirringThenTheSpoonLeavesAndNextOpensThePattyScene) {
  EXPECT_FALSE(scene()->tick(0)->isVisible());
  for (int row = 1; row < 9; ++row) EXPECT_TRUE(scene()->tick(row)->isVisible()) << "row " << row;
  openLevel();
  EXPECT_EQ(spoon()->getPosition(), spoonHome());
  EXPECT_TRUE(handPointsAt(spoonHint()));

  h().sounds();
  h().down(middleOf(spoon()));
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"tool_pick_up.mp3"});
  EXPECT_EQ(scene()->pickedTool(), 1);
  EXPECT_TRUE(handPointsAt(panHint()));

  h().move(stirA());
  EXPECT_EQ(spoon()->getPosition(), stirA()) << "its top-right corner follows the finger";
  EXPECT_EQ(spoon()->getPictureName(), "burger_screen3_stir1.png");
  EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 1) << "the first stage is praised";
  EXPECT_FALSE(hand()->isVisible());
  EXPECT_EQ(spoon()->getTag(), 1);

  const char* kMix[] = {"burger_screen3_beef2.png", "burger_screen3_beef3.png", "burger_screen3_beef4.png",
                        "burger_screen3_beef5.png"};
  for (int stage = 1; stage <= 4; ++stage) {
    stirUntil(stage);
    EXPECT_EQ(scene()->stepCounter(), stage);
    EXPECT_EQ(mix()->getPictureName(), kMix[stage - 1]);
  }
  EXPECT_EQ(scene()->pickedTool(), -1) << "the spoon is dropped";
  EXPECT_EQ(spoon()->getPictureName(), "burger_screen3_stir.png");
  const Vec2 dropped = spoon()->getPosition();
  h().move(stirB());
  EXPECT_EQ(spoon()->getPosition(), dropped) << "it no longer follows the finger";
  h().sounds();
  h().up(stirB());
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "letting go of nothing";
  h().down(middleOf(spoon()));
  h().up(middleOf(spoon()));
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "a spoon whose stages are done cannot be taken";

  h().wait(1.6);
  EXPECT_EQ(spoon()->getPosition(), Vec2(2000 * sx(), dropped.y));
  MenuItemImage* next = scene()->nextButton();
  EXPECT_TRUE(next->isEnabled()) << "the completion has begun";
  EXPECT_FALSE(next->isVisible());
  h().wait(0.9);  // the ribbons' second
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(next->isEnabled());
  for (int row = 0; row < 9; ++row) EXPECT_EQ(scene()->tick(row)->isVisible(), row > 0) << "no further tick";

  tapNode(next);
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Burger_Level4");
  EXPECT_EQ(landings()[0].levelNumber, 23) << "the patty scene's recipe note";
}

INSTANTIATE_TEST_SUITE_P(Screens, StirringScene, ::testing::ValuesIn(kScreens), screenName);

TEST_F(StirringSceneEdges, LetGoBeforeTheFirstStageTheSpoonGoesHomeAfterwardsItStays) {
  openLevel();
  const Vec2 away = design(900, 650);
  h().sounds();
  path({middleOf(spoon()), away});
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_FALSE(scene()->isTouchOn());
  h().wait(0.25);
  EXPECT_EQ(spoon()->getPosition(), spoonHome());
  EXPECT_TRUE(scene()->isTouchOn()) << "no further wait before the hint";
  EXPECT_TRUE(handPointsAt(spoonHint()));
  EXPECT_EQ(scene()->stepCounter(), 0);

  // One stage done, then let go beside the pan: the spoon stays there, touch stays on.
  h().down(middleOf(spoon()));
  stirUntil(1);
  h().move(away);
  h().sounds();
  h().up(away);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_EQ(spoon()->getPictureName(), "burger_screen3_stir.png");
  EXPECT_TRUE(scene()->isTouchOn());
  h().wait(0.6);
  EXPECT_EQ(spoon()->getPosition(), away);
  EXPECT_FALSE(hand()->isVisible()) << "no hint";

  // Taken again from where it lies, it stirs on.
  h().down(middleOf(spoon()));
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_pick_up.mp3"), 1);
  stirUntil(2);
  EXPECT_EQ(scene()->stepCounter(), 2);
}

// Touch going off while the spoon is held after a stage (another finger on Notes) lets go of
// it as lifting the finger does then: it stays where it is, without a hint, and no later
// move of the first finger drags it.
TEST_F(StirringSceneEdges, TouchGoingOffAfterAStageLeavesTheHeldSpoonWhereItIs) {
  openLevel();
  h().down(middleOf(spoon()));
  stirUntil(1);
  const Vec2 away = design(900, 650);
  h().move(away);
  ASSERT_EQ(spoon()->getPosition(), away);
  h().sounds();

  const Vec2 notes = onScreen(Vec2(68, 590));
  h().down(notes, Harness::kFinger + 1);
  h().up(notes, Harness::kFinger + 1);
  ASSERT_TRUE(scene()->isNotesBoardShowing());
  EXPECT_EQ(scene()->pickedTool(), -1);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "tool_back_to_place.mp3"), 1);
  EXPECT_EQ(spoon()->getPictureName(), "burger_screen3_stir.png");
  h().wait(0.5);
  EXPECT_EQ(spoon()->getPosition(), away) << "it does not slide home";
  EXPECT_FALSE(hand()->isVisible());
  h().move(design(600, 300));
  EXPECT_EQ(spoon()->getPosition(), away);

  h().wait(5.2);  // the board closes and gives touch back
  h().up(design(600, 300));
  ASSERT_TRUE(scene()->isTouchOn());
  h().down(middleOf(spoon()));
  EXPECT_EQ(scene()->pickedTool(), 1) << "taken again from where it lies";
}

TEST_F(StirringSceneEdges, OneStageAtATimeWhileTheMixKeepsTurning) {
  openLevel();
  h().down(middleOf(spoon()));
  stir(0.9);  // 54 moves over the pan
  EXPECT_EQ(spoon()->getTag(), 1) << "only the first stage has started";
  EXPECT_EQ(scene()->stepCounter(), 0);
  EXPECT_FLOAT_EQ(mix()->getRotation(), 540);
  EXPECT_LT(mix()->getOpacity(), 255) << "dimming from 0.5 s";
  stir(0.1);
  EXPECT_EQ(scene()->stepCounter(), 1);
  EXPECT_EQ(mix()->getPictureName(), "burger_screen3_beef2.png");
  EXPECT_LE(mix()->getOpacity(), 210) << "dimmed to 200 by the end of the stage";

  // A finger held still stirs nothing.
  const int tag = spoon()->getTag();
  h().wait(2);
  EXPECT_EQ(spoon()->getTag(), tag);
  EXPECT_EQ(mix()->getOpacity(), 255);
  EXPECT_FLOAT_EQ(mix()->getRotation(), 600) << "the mix keeps its angle";
}

TEST_F(StirringSceneEdges, SpoonOverThePanWithItsTipOutsideStirsWithoutDipping) {
  openLevel();
  // At 4:3 the finger at (700, 300) puts the spoon over the pan's middle and its tip below
  // the pan.
  const Vec2 tipOut = design(700, 300);
  h().down(middleOf(spoon()));
  h().move(tipOut);
  EXPECT_EQ(spoon()->getTag(), 1) << "a stage starts";
  EXPECT_FLOAT_EQ(mix()->getRotation(), 10);
  EXPECT_EQ(spoon()->getPictureName(), "burger_screen3_stir.png");
  h().move(stirA());
  EXPECT_EQ(spoon()->getPictureName(), "burger_screen3_stir1.png");
  h().move(tipOut);
  EXPECT_EQ(spoon()->getPictureName(), "burger_screen3_stir1.png") << "it keeps the picture until let go";
}

}  // namespace
