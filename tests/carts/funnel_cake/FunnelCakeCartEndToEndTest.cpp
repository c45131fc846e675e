// The funnel cake cart played from launch as a player plays it: the loading screen, the home
// screen's intro and Play, the cart selection screen's funnel cake cart, then the showcase,
// the batter (flour, soda, salt, sugar, the two eggs, the milk and seven stirs) and the
// frying (the hand, the bowl's pour, the stove lit, the trace, the stove out, the tongs), the
// decorating (a sprinkle, a candy, a cream, a plate) and its Next, which saves the cake's
// picture and opens the loading popup, then the finale (served, nine bites on the plate, the
// cheer, Next) and the last screen, whose Home leads back to the carts. Each scene is
// photographed into the build folder (screenshots/funnel_cake_cart/WxH/) for a person to look
// at. At the design size and on a wide screen.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "carts/funnel_cake/FunnelCake_Level4.h"
#include "carts/funnel_cake/FunnelCake_Level5.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/CartEndToEnd.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;
using test_support::matching;
using test_support::middleOf;

namespace {

const char* const kFunnelCakeScenes[] = {"FunnelCake_Level1", "FunnelCake_Level2", "FunnelCake_Level3",
                                         "FunnelCake_Level4", "FunnelCake_Level5"};

class FunnelCakeCartEndToEnd : public cart_test::CartEndToEnd {
 protected:
  FunnelCakeCartEndToEnd() : CartEndToEnd("funnel_cake_cart") {}

  Vec2 at(const char* node) const { return middleOf(named(node)); }
  // The rows (1 to 7) of the notes sheet whose ticks show.
  std::vector<int> tickedRows() const {
    std::vector<int> rows;
    for (int r = 1; r <= 7; ++r) {
      if (scene()->tick(r - 1)->isVisible()) rows.push_back(r);
    }
    return rows;
  }

  // ---- the funnel cake scenes, as their pictures and hints ask -------------------------------

  void showcase() {  // FunnelCake_Level1: nothing to do but wait for Next
    EXPECT_EQ(LevelNumber, 61) << "the cart's code";
    EXPECT_EQ(indexScene, 1);
    EXPECT_FALSE(AdManage);
    h().wait(1.5);
    photograph("FunnelCake_Level1_show");
  }

  void makeTheBatter() {  // FunnelCake_Level2: seven ingredients, then the mixer
    EXPECT_EQ(LevelNumber, 1);
    EXPECT_FALSE(AdManage);
    EXPECT_EQ(matching(h().hostCalls(), "loadChartboost").size(), 1u);
    EXPECT_EQ(AlertIndexEx, kPopupRecipeNote);
    const Vec2 bowl = work(515, 485);
    for (const char* tool : {"flour", "soda", "salt", "sugar", "egg1", "egg2", "milk"}) {
      SCOPED_TRACE(tool);
      ASSERT_TRUE(waitForTouch());
      path({at(tool), bowl});
      if (std::string(tool) == "sugar") {
        h().wait(1);
        photograph("FunnelCake_Level2_sugar");
      }
    }
    EXPECT_EQ(tickedRows(), (std::vector<int>{1, 2, 3, 4, 6, 7}));
    ASSERT_TRUE(waitForTouch());
    path({at("mixer"), work(600, 400)});  // the beaters' tip into the bowl
    ASSERT_TRUE(waitForTouch());
    // Stirring: the beaters' tip over the bowl's middle, a stir every half second.
    const Vec2 stir = work(520, 335) + Vec2(75 * sx(), 100 * sy());
    down(at("mixer"));
    for (int n = 0; n < 7; ++n) {
      move(stir + Vec2(n % 2 ? 6.0f : -6.0f, 0));
      h().wait(0.55);
      if (n == 3) photograph("FunnelCake_Level2_stirring");
    }
    up(stir);
    EXPECT_EQ(scene()->stepCounter(), 7);
  }

  // (x·min, y·sy): where the frying scene's tools rest.
  Vec2 rest(float x, float y) const { return Vec2(x * minScale(), y * sy()); }

  void fry() {  // FunnelCake_Level3: hand, bowl, knob, trace, knob, tongs
    EXPECT_EQ(LevelNumber, 2);
    EXPECT_TRUE(AdManage);
    EXPECT_EQ(matching(h().hostCalls(), "loadAdmob").size(), 1u);
    ASSERT_TRUE(waitForTouch());  // the recipe note, then the funnel, the bowl and the hand
    path({at("hand"), rest(365, 223)});
    ASSERT_TRUE(waitForTouch());
    path({at("bowl"), rest(338, 580)});
    h().wait(4);
    photograph("FunnelCake_Level3_pouring");
    ASSERT_TRUE(waitForTouch());
    tap(at("knob"));
    ASSERT_TRUE(waitForTouch());  // 5 s of heating
    // The funnel's tip over the pan, to and fro, until the cake is drawn.
    const Vec2 overPan = rest(338, 450) + Vec2(0, 100 * minScale());
    down(at("funnel"));
    for (int n = 0; n < 5 * 60 && scene()->stepCounter() == 3; ++n) {
      move(overPan + Vec2(float(n % 20 - 10) * 6, 0));
    }
    up(overPan);
    EXPECT_EQ(scene()->stepCounter(), 4);
    h().wait(3);
    photograph("FunnelCake_Level3_frying");
    ASSERT_TRUE(waitForTouch());
    tap(at("knob"));
    ASSERT_TRUE(waitForTouch());
    // The tongs' jaws (130·min left of and below the finger) onto the cake, then the plate.
    const Vec2 jaws = Vec2(130, 130) * minScale();
    path({at("tongs"), rest(351, 408) + jaws, named("plate")->getPosition() + jaws});
    EXPECT_EQ(scene()->stepCounter(), 6);
  }

  // FunnelCake_Level4: a sprinkle, a candy, a cream and a plate.
  void decorate() {
    EXPECT_EQ(LevelNumber, 3);
    EXPECT_TRUE(AdManage);
    EXPECT_TRUE(h().settings().getBool(SettingKeys::isFunnelPlayed));
    auto* decorating = dynamic_cast<FunnelCake_Level4*>(scene());
    ASSERT_NE(decorating, nullptr);
    const carts::VideoItemPicker& picker = decorating->picker();
    ASSERT_TRUE(waitForTouch());  // the recipe note, the cake and the picker come in
    h().wait(1.5);
    Node* cake = named("cake");
    const float middle = cake->getContentSize().width / 2;
    auto tapCake = [&](float lx, float ly) {
      tap(cake->convertToWorldSpace(Vec2(lx, ly)));
      h().wait(0.7);
    };
    tap(middleOf(picker.thumbnail(1, 4)));
    tapCake(middle, 70);
    h().wait(0.5);
    photograph("FunnelCake_Level4_sprinkles");
    tap(middleOf(picker.categoryButton(2)));
    h().wait(0.6);
    tap(middleOf(picker.thumbnail(2, 2)));
    tapCake(middle - 60, 150);
    tap(middleOf(picker.categoryButton(3)));
    h().wait(0.6);
    tap(middleOf(picker.thumbnail(3, 4)));
    h().wait(1.1);
    tap(middleOf(picker.categoryButton(4)));
    h().wait(0.6);
    tap(middleOf(picker.thumbnail(4, 4)));
    EXPECT_EQ(FunnelCake_PlateIndex, 4);
    ASSERT_TRUE(waitForNext());
    EXPECT_EQ(scene()->nextButton()->getPosition(), design(956, 695));
    photograph("FunnelCake_Level4_done");
  }

  // FunnelCake_Level4's Next: the loading popup and the cake's picture in one frame, then the
  // finale.
  void handOverTheCake() {
    const std::string file = *writablePath("GeneratedRenderTexture.png");
    ASSERT_FALSE(fileExists(file));
    tap(middleOf(scene()->nextButton()));
    for (int n = 0; n < 60 && loadingScreenTag != 65; ++n) h().frames(1);
    ASSERT_EQ(loadingScreenTag, 65);
    EXPECT_EQ(AlertIndexEx, kPopupLoading);
    EXPECT_NE(scene()->getChildByTag(101), nullptr) << "the loading popup";
    ASSERT_TRUE(fileExists(file));
    const std::optional<Image> picture = Image::decodeFile(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, int(320 * minScale() * 1.25f));
    EXPECT_EQ(picture->height, int(240 * minScale() * 1.25f));
    const int cakeWidth = int(320 * minScale()), cakeHeight = int(240 * minScale());
    EXPECT_EQ(picture->pixel(cakeWidth / 2, picture->height - cakeHeight / 2).a, 255) << "the cake at the lower left";
    EXPECT_EQ(picture->pixel(picture->width - 1, 0).a, 0) << "the margins empty";
    ASSERT_TRUE(waitForScene("FunnelCake_Level5", 10)) << "the loading popup leads to the finale";
    EXPECT_EQ(LevelNumber, 4);
    h().wait(kFadeSeconds);
    note("expect scene FunnelCake_Level5");
    photograph("FunnelCake_Level5");
  }

  // FunnelCake_Level5: served; nine taps on the plate; the cheer; Next to the last screen.
  void serveTheCake() {
    auto* finale = dynamic_cast<FunnelCake_Level5*>(scene());
    ASSERT_NE(finale, nullptr);
    EXPECT_EQ(scene()->getChildByTag(500), nullptr) << "no house banner";
    Sprite* plate = dynamic_cast<Sprite*>(named("plate"));
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getPictureName(), "funnel_cake_plate4.png") << "the plate chosen";
    h().wait(0.6);
    ASSERT_NE(popup(), nullptr);
    tap(middleOf(popup()->serveButton()));
    ASSERT_TRUE(waitForTouch(5));
    const Rect box = plate->getBoundingBox();
    h().sounds();
    for (int i = 0; i < 9; ++i) {
      tap(Vec2(box.origin.x + box.size.width * (0.25f + 0.25f * float(i % 3)),
               box.origin.y + box.size.height * (0.3f + 0.2f * float(i / 3))));
    }
    EXPECT_EQ(finale->biteCount(), 9);
    photograph("FunnelCake_Level5_eaten");
    const int customer = indexCharachter;
    ASSERT_TRUE(waitForNext(6));
    EXPECT_FALSE(matching(h().sounds(), "effect-play cheer.mp3").empty()) << "the customer cheers";
    tap(middleOf(finale->nextButton()));
    EXPECT_EQ(indexCharachter, customer % 4 + 1);
    homeFromTheLastScreen("FunnelCake_Level5_last_screen");
  }
};

INSTANTIATE_TEST_SUITE_P(Screens, FunnelCakeCartEndToEnd, ::testing::ValuesIn(cart_test::kEndToEndScreens),
                         cart_test::endToEndScreenName);

TEST_P(FunnelCakeCartEndToEnd, FromLaunchThroughTheFiveFunnelCakeScenesToTheLastScreenAndBack) {
  AppDelegate app;
  ASSERT_TRUE(h().start(app.application()));
  for (const char* name : kFunnelCakeScenes) {
    ASSERT_TRUE(isSceneRegistered(name)) << name << " is not registered: main/GameScenes.cpp registers every scene";
  }

  ASSERT_NO_FATAL_FAILURE(launchToTheCart(7, "FunnelCake_Level1"));
  ASSERT_NO_FATAL_FAILURE(showcase());
  ASSERT_NO_FATAL_FAILURE(leaveFor("FunnelCake_Level2"));
  ASSERT_NO_FATAL_FAILURE(makeTheBatter());
  ASSERT_NO_FATAL_FAILURE(leaveFor("FunnelCake_Level3"));
  ASSERT_NO_FATAL_FAILURE(fry());
  ASSERT_NO_FATAL_FAILURE(leaveFor("FunnelCake_Level4"));
  ASSERT_NO_FATAL_FAILURE(decorate());
  ASSERT_NO_FATAL_FAILURE(handOverTheCake());
  ASSERT_NO_FATAL_FAILURE(serveTheCake());
}

}  // namespace
