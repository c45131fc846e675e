// The shop's buttons (what reaches them, the press, the greyed form, the one-time tag) and
// the shop's fade (by class name, no purge, no global written).

#include <gtest/gtest.h>

#include <cmath>

#include "app/Globals.h"
#include "donut_shop/progression/ShopButtons.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "tests/app/AppTestSupport.h"

using namespace platform;
using namespace donut_shop;

namespace {

// Drives the button helpers directly on one half-scale sprite, then the scene fade, counting
// frames at sixty a second. A button's state lives on the sprite itself: a running action locks
// it, an opacity below 255 greys it, and tag 10 marks it used. The helpers read these separately,
// so a caller has to pick the check that suits its button.
class ShopButtons : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Registered before the harness starts, because the opening scene is created by this name.
    registerStandIn("Opener");
    ASSERT_TRUE(newHarness({}).start([] { return createSceneNamed("Opener"); }));
    button_ = Sprite::create("alert_close.png");
    button_->setPosition(200, 100);
    // A scale other than 1 shows whether the touch box and the pulse follow the button's own
    // scale.
    button_->setScale(0.5f);
    SceneRunner::instance().getRunningScene()->getLayer()->addChild(button_);
  }
  // Belongs to the running scene once added; the fixture never deletes it.
  Sprite* button_ = nullptr;
};

TEST_F(ShopButtons, ATouchReachesAButtonInItsBoxWhileItRunsNoAction) {
  // Half of the drawn size, so the probes one unit inside and outside straddle the edge without
  // landing on it.
  const float halfWidth = button_->getContentSize().width * 0.5f / 2;
  const float halfHeight = button_->getContentSize().height * 0.5f / 2;
  EXPECT_TRUE(reaches(button_, {200, 100}));
  EXPECT_TRUE(reaches(button_, {200 + halfWidth - 1, 100 + halfHeight - 1})) << "inside the box scaled by 0.5";
  EXPECT_FALSE(reaches(button_, {200 + halfWidth + 1, 100}));
  EXPECT_FALSE(reaches(nullptr, {200, 100}));
  // A plain delay changes nothing visible, which shows that any running action locks the button,
  // not just the pulse.
  button_->runAction(act::delay(1));
  EXPECT_FALSE(reaches(button_, {200, 100})) << "a running action is the button's lock";
}

TEST_F(ShopButtons, APressPlaysTheClickPulsesFromTheButtonsScaleAndThenActs) {
  int acted = 0;
  (void)h().sounds();
  pressButton(button_, [&] { ++acted; });
  EXPECT_EQ(test_support::matching(h().sounds(), "effect-play playSound.mp3").size(), 1u);
  EXPECT_FALSE(reaches(button_, {200, 100})) << "no second press during the pulse";
  h().frames(6);  // 0.1 s
  // The pulse shrinks to nine tenths of the starting scale, 0.5 to 0.45, then returns. The
  // callback waits for the end of it, at frame 12.
  EXPECT_NEAR(button_->getScaleX(), 0.45f, 1e-4);
  EXPECT_EQ(acted, 0);
  h().frames(6);
  EXPECT_NEAR(button_->getScaleX(), 0.5f, 1e-4);
  EXPECT_EQ(acted, 1);
  EXPECT_TRUE(reaches(button_, {200, 100}));
}

TEST_F(ShopButtons, AGreyedButtonShowsItsGreyedPictureAndActsNoMore) {
  EXPECT_TRUE(isActive(button_));
  EXPECT_TRUE(reachesActive(button_, {200, 100}));
  greyButton(button_, "alert_life_button2_1.png");
  EXPECT_EQ(button_->getPictureName(), "alert_life_button2_1.png");
  // One step below full opacity: invisible to the player, yet enough for isActive to tell the two
  // states apart.
  EXPECT_EQ(button_->getOpacity(), 254);
  EXPECT_FALSE(isActive(button_));
  EXPECT_FALSE(reachesActive(button_, {200, 100}));
  EXPECT_TRUE(reaches(button_, {200, 100})) << "a button that cannot be greyed ignores the opacity";
}

TEST_F(ShopButtons, AButtonThatMayActOnceIsUsedFromItsTagTen) {
  EXPECT_FALSE(isUsed(button_));
  markUsed(button_);
  EXPECT_EQ(button_->getTag(), 10);
  EXPECT_TRUE(isUsed(button_));
}

TEST_F(ShopButtons, TheShopsFadeTakesAQuarterOfASecondPurgesNothingAndWritesNoGlobal) {
  registerStandIn("UpgradeScreen");
  LevelNumber = 12;
  indexScene = 1;
  h().frames(1);
  button_->removeFromParent();  // its picture is used by nothing now, and stays cached unless purged
  const auto before = snapshotGlobals();

  EXPECT_TRUE(fadeToShopScene("UpgradeScreen"));
  EXPECT_TRUE(SceneRunner::instance().isFading());
  // A quarter of a second is 15 frames, so the fade must still run after 14 and be over after 16.
  h().frames(14);
  EXPECT_TRUE(SceneRunner::instance().isFading());
  h().frames(2);
  EXPECT_FALSE(SceneRunner::instance().isFading());
  EXPECT_EQ(h().sceneName(), "UpgradeScreen");
  EXPECT_TRUE(TextureCache::instance().contains("alert_close.png"));
  EXPECT_EQ(snapshotGlobals(), before);
  // The opener and the new screen, so the fade created its target once; the target saw LevelNumber
  // 12 when it was created.
  ASSERT_EQ(standInCreations().size(), 2u);
  EXPECT_EQ(standInCreations().back().levelNumber, 12);
}

TEST_F(ShopButtons, AFadeToAClassNotInTheBuildChangesNothing) {
  // No scene is registered under this name, so the call reports false and starts no fade. The 20
  // frames below would have outlasted one.
  EXPECT_FALSE(fadeToShopScene("PlayArea"));
  EXPECT_FALSE(SceneRunner::instance().isFading());
  h().frames(20);
  EXPECT_EQ(h().sceneName(), "Opener");
}

}  // namespace
