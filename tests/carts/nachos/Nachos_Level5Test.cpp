// The nachos finale, played: its opening (the host banner hidden, no house banner layer,
// AdManage and the audio as the scene before left them, the Sound button showing sound on),
// the dish rebuilt on the table, the turns in both modes (who comes, the ready flag of the
// serving animation, nine bites, the cheer, the eat/serve button's next turn), taps beside the
// dish, Next to the final popup and the back key. The finale's run itself is the frame's
// (its bench in ServeFinaleTest); these are the nachos cart's values.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "carts/nachos/Nachos_Level5.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

class NachosFinaleFixture : public StepFixture {
 protected:
  // The oven scene left AdManage true.
  void setGlobals() override { AdManage = true; }
  void start(Size screen) {
    startScene(&Nachos_Level5::createScene, {.foodIndex = 4, .levelNumber = 43}, screen);
  }
  Nachos_Level5* finale() const { return dynamic_cast<Nachos_Level5*>(frame()); }
  SkeletonAnimation* customer() const { return finale()->customer(); }
  Vec2 plate() const { return middleOf(finale()->named("eatingPlate")); }
  // Nine places over the plate.
  Vec2 onThePlate(int i) const {
    return plate() + Vec2(float(i % 3 - 1) * 90, float(i / 3 - 1) * 60) * minScale();
  }
  Color4B canvasAt(Vec2 world) const {
    RenderTexture* canvas = finale()->dishCanvas();
    return canvas->pixel(int(world.x), canvas->pixelHeight() - 1 - int(world.y));
  }
  // The serve button tapped; with `eat`, the answer set to eat before the popup closes.
  void answer(bool eat) {
    waitUntil(0.6);
    ASSERT_NE(popup(), nullptr);
    ASSERT_EQ(popup()->builtCode(), kPopupEatOrServe);
    tapNode(popup()->serveButton());
    if (eat) index_Eat_Serve = 1;
    h().wait(2.3);
    ASSERT_EQ(popup(), nullptr);
  }
  // Nine bites, the cheer and the 5.25 s until touch comes back.
  void eatTheMeal() {
    for (int i = 0; i < 9; ++i) h().tap(onThePlate(i));
    h().wait(5.3);
    ASSERT_TRUE(finale()->isTouchOn());
  }
};

class NachosFinale : public NachosFinaleFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override { start(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Screens, NachosFinale, ::testing::ValuesIn(kScreens), screenName);

TEST_P(NachosFinale, OpensWithTheBannerHiddenAndTheNachosRebuiltOnTheTable) {
  EXPECT_TRUE(AdManage) << "as the scene before left it";
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(matching(calls, "host-call hideAd").size(), 1u);
  EXPECT_TRUE(matching(calls, "showAd").empty());
  EXPECT_EQ(finale()->getChildByTag(500), nullptr) << "no house banner layer";
  EXPECT_EQ(finale()->halo(), nullptr) << "no ring behind the eat/serve button";
  EXPECT_EQ(finale()->table()->getPictureName(), "table_eat_serve.png");

  auto* pan = finale()->named<Sprite>("emptyPan");
  auto* eatingPlate = finale()->named<Sprite>("eatingPlate");
  ASSERT_NE(pan, nullptr);
  ASSERT_NE(eatingPlate, nullptr);
  for (Sprite* sprite : {pan, eatingPlate}) {
    EXPECT_EQ(sprite->getPosition(), design(512, 189));
    EXPECT_FLOAT_EQ(sprite->getScale(), minScale());
    EXPECT_EQ(sprite->getLocalZOrder(), 3);
  }
  ASSERT_EQ(eatingPlate->getChildren().size(), 2u);
  EXPECT_EQ(dynamic_cast<Sprite*>(eatingPlate->getChildren()[0])->getPictureName(), "nachos_screen4_cream_pan.png");
  EXPECT_EQ(eatingPlate->getChildren()[0]->getPosition(), Vec2(141, 141));
  EXPECT_EQ(dynamic_cast<Sprite*>(eatingPlate->getChildren()[1])->getPictureName(), "nachos_screen4_souce_pan.png");
  EXPECT_EQ(eatingPlate->getChildren()[1]->getPosition(), Vec2(236, 126));
  EXPECT_FLOAT_EQ(finale()->biteMask()->getScale(), 1.4f * minScale());

  // 0.2 s in, the dish is drawn into the canvas and the plate is seen only through it.
  waitUntil(0.3);
  EXPECT_TRUE(finale()->dishCanvas()->isVisible());
  EXPECT_FALSE(eatingPlate->isVisible());
  EXPECT_TRUE(pan->isVisible());
  EXPECT_EQ(canvasAt(plate()).a, 255);

  h().pressBack();
  EXPECT_EQ(AlertIndexEx, kPopupEatOrServe) << "the back key does nothing";
}

TEST_F(NachosFinaleFixture, WithTheSoundOffTheMusicStaysAndTheButtonShowsSoundOnUntilTapped) {
  startRun([] {
    FoodIndex = 4;
    LevelNumber = 43;
    return Nachos_Level5::createScene();
  }, Size(1024, 768), {}, /*soundOn=*/false);
  const std::vector<std::string> sounds = h().sounds();
  EXPECT_TRUE(matching(sounds, "music-").empty()) << "the audio as the scene before left it";
  EXPECT_TRUE(matching(sounds, "effects-volume").empty());
  MenuItemImage* sound = frame()->soundButton();
  EXPECT_EQ(sound->getNormalImage()->getPictureName(), "BT_Sound.png");

  answer(false);
  h().wait(1.6);
  tapNode(frame()->menuButton());
  h().wait(0.3);
  tapNode(sound);
  EXPECT_TRUE(h().settings().getBool(SettingKeys::isSound)) << "the first tap turns the sound on";
}

// ---- turns ---------------------------------------------------------------------------------------

struct TurnCase {
  const char* name;
  bool eat;
  int indexCharachter;     // who comes
  const char* walksInAs;   // the skeleton the customer comes in
  const char* animation;   // what it plays after the first bite
  int nextAfterButton;     // indexCharachter once the eat/serve button has brought the next turn
  const char* nextAs;      // the skeleton of the customer at the table then
};
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class NachosTurn : public NachosFinaleFixture, public ::testing::WithParamInterface<TurnCase> {
 protected:
  void setGlobals() override {
    NachosFinaleFixture::setGlobals();
    indexCharachter = GetParam().indexCharachter;
  }
  void SetUp() override { start(Size(1280, 720)); }
};

TEST_P(NachosTurn, NineBitesTheCheerAndTheEatServeButtonsNextTurn) {
  const TurnCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(answer(c.eat));
  SkeletonAnimation* who = customer();
  ASSERT_NE(who, nullptr);
  EXPECT_EQ(who->getJsonFile(), std::string(c.walksInAs) + ".json");
  EXPECT_LT(who->getPositionX(), 0);
  EXPECT_EQ(who->getCurrentAnimationName(0), c.eat ? c.animation : "") << "eating while it walks in, or not";
  h().wait(1.55);
  ASSERT_TRUE(finale()->isTouchOn());
  EXPECT_NEAR(who->getPositionX(), centred(512, 397, 125).x, 0.01f);

  // A tap beside the plate is no bite.
  h().sounds();
  h().tap(design(150, 400));
  EXPECT_EQ(finale()->biteCount(), 0);
  EXPECT_TRUE(matching(h().sounds(), "eat_sound_effect.mp3").empty());

  h().tap(onThePlate(0));
  EXPECT_EQ(finale()->biteCount(), 1);
  EXPECT_EQ(who->getCurrentAnimationName(0), c.animation);
  EXPECT_EQ(canvasAt(onThePlate(0)).a, 0) << "a hole over the empty pan";
  if (!c.eat) {
    // Serving: a bite within 2 s of the animation's start starts no new one.
    EXPECT_FALSE(finale()->isReady());
    h().wait(1);
    h().tap(onThePlate(1));
    EXPECT_GT(who->getTrackTime(0), 0.9f);
    h().wait(1.05);
    EXPECT_TRUE(finale()->isReady());
  }
  for (int i = finale()->biteCount(); i < 9; ++i) h().tap(onThePlate(i));
  EXPECT_EQ(finale()->biteCount(), 9);
  EXPECT_FALSE(finale()->isTouchOn());
  h().wait(0.3);
  ASSERT_NE(customer(), nullptr);
  EXPECT_NE(customer()->getCurrentAnimationName(0).find("_happy"), std::string::npos) << "the cheer";
  h().wait(3.9);
  EXPECT_FALSE(finale()->nextButton()->isVisible());
  EXPECT_FALSE(finale()->eatServeButton()->isVisible());
  h().wait(0.1);
  EXPECT_TRUE(finale()->nextButton()->isVisible()) << "4.25 s after the ninth bite";
  EXPECT_TRUE(finale()->eatServeButton()->isVisible());
  h().wait(1.1);
  ASSERT_TRUE(finale()->isTouchOn());

  tapNode(finale()->eatServeButton());
  EXPECT_EQ(finale()->biteCount(), 0);
  EXPECT_FALSE(finale()->nextButton()->isVisible());
  h().wait(3.3);
  ASSERT_TRUE(finale()->isTouchOn());
  EXPECT_EQ(indexCharachter, c.nextAfterButton);
  EXPECT_EQ(customer()->getJsonFile(), std::string(c.nextAs) + ".json");
  EXPECT_EQ(canvasAt(onThePlate(0)).a, 255) << "the whole dish again";
  h().tap(onThePlate(4));
  EXPECT_EQ(finale()->biteCount(), 1) << "a new meal";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, NachosTurn,
    ::testing::Values(
        TurnCase{"ServedToTheFirstBoyThenTheFirstGirlComes", false, 1, "Lanvik_boy1_serve", "Boy1_serve", 2,
                 "Zestoria_girl1_serve"},
        TurnCase{"ServedToTheSecondGirlThenTheFirstBoyComes", false, 4, "Zestoria_girl2_serve", "Girl2_serve", 1,
                 "Lanvik_boy1_serve"},
        TurnCase{"EatenByTheFirstGirlWhoEatsAgain", true, 2, "Zestoria_girl1_eating", "Girl1_eating", 2,
                 "Zestoria_girl1_eating"}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST_P(NachosFinale, NextMovesTheCustomerOnAndOpensTheFinalPopup) {
  ASSERT_NO_FATAL_FAILURE(answer(false));
  h().wait(1.6);
  ASSERT_NO_FATAL_FAILURE(eatTheMeal());
  EXPECT_EQ(indexCharachter, 1);
  tapNode(finale()->nextButton());
  EXPECT_EQ(indexCharachter, 2);
  h().wait(0.5);
  EXPECT_EQ(AlertIndexEx, kPopupLastScreen);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupLastScreen);
  EXPECT_EQ(h().settings().getInt(SettingKeys::youLeftAt), 1);
}

}  // namespace
