// The cart selection screen, played: the drag, the cart taps and their switches, the idle
// animation, the side menu, more games, the back key and the house banner it keeps empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "platform/config/Config.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/driver/Harness.h"
#include "platform/host/RecordingHost.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "popups/MyAds.h"
#include "screens/LevelSelect.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScreenTestSupport.h"

using namespace platform;
using namespace screen_test;

namespace {

// One cart and what a tap on it must lead to.
struct CartCase {
  int tag;
  const char* scene;  // the cart's first scene
  int code;           // LevelNumber
  const char* voice;  // in language 2
};

// The tags don't follow the order of the codes: tag 1 has 31 and tag 3 has 1. The donut voice has
// no language suffix, so its name is the same in language 2.
const CartCase kCarts[] = {
    {1, "Pizza_Level1", 31, "pizza_2.mp3"},
    {2, "Burger_Level1", 21, "burger_2.mp3"},
    {3, "Level1", 1, "fries_2.mp3"},
    {4, "Nachos_Level1", 41, "nachos_2.mp3"},
    {5, "HotDog_Ingrediants_Level1", 11, "hot dog_2.mp3"},
    {6, "CornDog_Level1", 51, "corndog_2.mp3"},
    {7, "FunnelCake_Level1", 61, "funnel cake_2.mp3"},
    {8, "DonutSelection", 71, "donut.mp3"},
};

// Above the carts and below the menu (design height 600): where a drag moves the backdrop.
float dragY() { return 600 * SceneRunner::instance().getVisibleSize().height / 768; }

class CartSelection : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    registerScene("LevelSelect", &LevelSelect::createScene);
    registerStandIn("Splash");
    for (const CartCase& c : kCarts) registerStandIn(c.scene);
  }

  // Builds a new harness on each call, so a test can start over for every size or case. Pointers
  // to the old screen are no longer valid afterwards.
  void start(Size visible = Size(1024, 768), bool online = false) {
    HeadlessOptions options;
    options.visibleSize = visible;
    options.online = online;
    ASSERT_TRUE(newHarness(options).start(&LevelSelect::createScene));
    ASSERT_NE(screen(), nullptr);
  }

  LevelSelect* screen() const { return runningScreen<LevelSelect>(); }
  float frontX() const { return screen()->frontLayer()->getPositionX(); }

  // Drags the backdrop left, one move event at a time, until the cart stands left of 60 % of
  // the screen or the backdrop stops.
  void bringOnScreen(int tag) {
    // The finger moves one pixel at a time because the step doesn't depend on the distance: many
    // short moves carry the backdrop further than one long one, and the finger stays within the
    // screen.
    const float width = SceneRunner::instance().getVisibleSize().width;
    ImageButton* cart = screen()->cartButton(tag);
    float x = width - 10;
    h().down({x, dragY()});
    while (onScreen(cart).x > 0.6f * width) {
      const float before = frontX();
      h().move({--x, dragY()});
      // An unchanged position means that the backdrop is at its bound. Without this exit a cart
      // that can't get past the 60 % mark would keep the loop running.
      if (frontX() == before) break;
    }
    h().up({x, dragY()});
  }
};

// ---- the drag ------------------------------------------------------------------------------

TEST_F(CartSelection, EachMoveEventStepsTheLayersByAFixedAmountWhateverItsLength) {
  // The three widths give an sx of 1, 1.25 and 2, so a step that ignored the scale would fail on
  // the last two.
  for (Size visible : {Size(1024, 768), Size(1280, 720), Size(2048, 1536)}) {
    SCOPED_TRACE(visible.width);
    start(visible);
    const float sx = visible.width / 1024;
    LevelSelect* s = screen();
    const float back = s->backLayer()->getPositionX(), middle = s->middleLayer()->getPositionX();
    const float front = frontX();
    EXPECT_FLOAT_EQ(front, 1300 * sx) << "the backdrop starts at its right bound";

    h().down({500, dragY()});
    h().move({800, dragY()});  // to the right: nothing moves
    EXPECT_FLOAT_EQ(frontX(), front);
    h().up({800, dragY()});

    // A new touch sets a new reference point, so 499 counts as left although the finger was last
    // at 800.
    h().down({500, dragY()});
    h().move({499, dragY()});  // one pixel to the left: one step
    EXPECT_FLOAT_EQ(frontX(), front - 20 * sx);
    // The layers move at a ratio of 4 : 2 : 1 from front to back. At a width of 1280 one step is
    // 25, 12.5 and 6.25.
    EXPECT_FLOAT_EQ(s->middleLayer()->getPositionX(), middle - 10 * sx);
    EXPECT_FLOAT_EQ(s->backLayer()->getPositionX(), back - 5 * sx);
    h().move({100, dragY()});  // 399 pixels: one step all the same
    EXPECT_FLOAT_EQ(frontX(), front - 40 * sx);
    EXPECT_FLOAT_EQ(s->middleLayer()->getPositionX(), middle - 20 * sx);
    EXPECT_FLOAT_EQ(s->backLayer()->getPositionX(), back - 10 * sx);
    h().up({100, dragY()});
  }
}

TEST_F(CartSelection, TheBackdropStopsAtItsBoundsTestedBeforeEachStep) {
  start();
  h().down({1000, dragY()});
  float x = 1000;
  // 260 moves of 20 make 5200, more than the 4150 between the bounds. From 1300, 207 steps lead to
  // -2840, still inside, so the 208th is allowed and ends at -2860; the remaining moves are
  // blocked.
  for (int k = 0; k < 260; ++k) h().move({--x, dragY()});
  const float leftmost = frontX();
  EXPECT_LE(leftmost, -2850.0f);
  EXPECT_GT(leftmost, -2850.0f - 20) << "at most one step beyond the bound";
  for (int k = 0; k < 260; ++k) h().move({++x, dragY()});
  // The small tolerance allows for float error that adds up over the steps.
  EXPECT_GE(frontX(), 1300.0f - 0.01f);
  EXPECT_LT(frontX(), 1300.0f + 20);
  h().up({x, dragY()});
}

TEST_F(CartSelection, AfterABlockedDragToTheRightTheLeftDragWaitsForTheFingerToPassTheLastStep) {
  start();
  const float front = frontX();
  h().down({500, dragY()});
  h().move({600, dragY()});  // blocked: the last step stays at 500
  h().move({550, dragY()});  // left of 600 but right of 500: still a drag to the right
  EXPECT_FLOAT_EQ(frontX(), front);
  h().move({480, dragY()});
  // One step of 20 only: the two blocked moves aren't made up for.
  EXPECT_FLOAT_EQ(frontX(), front - 20);
  h().up({480, dragY()});
}

// ---- cart taps -----------------------------------------------------------------------------

TEST_F(CartSelection, ACartTapRecordsTheCartPlaysItsVoiceAndOpensItsFirstScene) {
  for (const CartCase& c : kCarts) {
    SCOPED_TRACE(c.scene);
    // Globals and the creation list live outside the harness, so start() alone would not clear
    // them. The language is set after the reset, which would otherwise undo it.
    resetGlobals();
    standInCreations().clear();
    SelectedLanguage = 2;
    start();
    bringOnScreen(c.tag);
    // Drops the sounds of the start and the drag. Every later read likewise returns just what was
    // played since the one before.
    h().sounds();

    h().tap(onScreen(screen()->cartButton(c.tag)));
    EXPECT_EQ(FoodIndex, c.tag);
    EXPECT_EQ(LevelNumber, c.code);
    EXPECT_FALSE(screen()->isTouchOn());
    EXPECT_EQ(childrenOfClass(screen()->cartButton(c.tag), "ParticleSystem").size(), 1u) << "the sparkle";
    EXPECT_EQ(countOf(h().sounds(), "effect-play particle.mp3"), 1u);

    // The two waits put the start of the voice between 0.15 s and 0.25 s after the tap.
    h().wait(0.15);
    EXPECT_EQ(countOf(h().sounds(), c.voice), 0u);
    h().wait(0.1);
    EXPECT_EQ(countOf(h().sounds(), std::string("effect-play ") + c.voice), 1u);

    // The waits since the tap add up to 1.15 s here and 1.25 s after the next one, so the switch
    // must fall between the two.
    h().wait(0.9);  // 1.15 s after the tap
    EXPECT_EQ(h().sceneName(), "LevelSelect");
    h().wait(0.1);
    EXPECT_EQ(h().sceneName(), c.scene);
    ASSERT_EQ(standInCreations().size(), 1u);
    // Recorded when the scene was made, which shows that the level and scene index were set before
    // the switch and not after it.
    EXPECT_EQ(standInCreations().front().levelNumber, c.code);
    EXPECT_EQ(standInCreations().front().indexScene, 1);
    h().wait(0.5);  // the fade
  }
}

TEST_F(CartSelection, ASecondTapBeforeTheSwitchChangesNothing) {
  start();
  bringOnScreen(5);
  h().sounds();
  h().tap(onScreen(screen()->cartButton(5)));
  h().wait(0.5);
  h().tap(onScreen(screen()->cartButton(5)));
  // Another cart is tried too, since a second choice would overwrite FoodIndex and LevelNumber
  // even without a second switch.
  h().tap(onScreen(screen()->cartButton(1)));
  EXPECT_EQ(FoodIndex, 5);
  EXPECT_EQ(LevelNumber, 11);
  h().wait(2);
  const std::vector<std::string> sounds = h().sounds();
  EXPECT_EQ(countOf(sounds, "particle.mp3"), 1u);
  // Matches the voice in any language, as no language is set here.
  EXPECT_EQ(countOf(sounds, "hot dog_"), 1u);
  EXPECT_EQ(standInCreations().size(), 1u) << "one switch";
  EXPECT_EQ(h().sceneName(), "HotDog_Ingrediants_Level1");
}

TEST_F(CartSelection, ACartWhoseScenesAreNotInTheBuildLeavesTheScreenUsable) {
  unregisterScene("Pizza_Level1");
  start();
  bringOnScreen(1);
  h().tap(onScreen(screen()->cartButton(1)));
  EXPECT_EQ(LevelNumber, 31);
  h().wait(1.3);
  EXPECT_EQ(h().sceneName(), "LevelSelect");
  // The tap turned touch off, and with no scene to go to the screen must turn it on again; the tap
  // on cart 8 proves that a later choice still works.
  EXPECT_TRUE(screen()->isTouchOn());
  h().tap(onScreen(screen()->cartButton(8)));
  EXPECT_EQ(FoodIndex, 8);
  h().wait(1.3);
  EXPECT_EQ(h().sceneName(), "DonutSelection");
}

TEST_F(CartSelection, TheBackKeyDoesNothingOnceACartWasTapped) {
  start();
  // Cart 8 can be tapped at the starting position, so no drag is needed.
  h().tap(onScreen(screen()->cartButton(8)));
  h().pressBack();
  // Longer than the 0.3 s in which the back key reaches Splash elsewhere, but shorter than the
  // cart's own switch after more than 1.15 s. A working back key would therefore show up here.
  h().wait(0.5);
  EXPECT_EQ(h().sceneName(), "LevelSelect");
  EXPECT_TRUE(std::none_of(standInCreations().begin(), standInCreations().end(),
                           [](const StandInCreation& c) { return c.className == "Splash"; }));
}

// ---- idle animation ------------------------------------------------------------------------

TEST_F(CartSelection, EveryOneAndAHalfSecondsOneItemOfEachCartJumpsOrPulsesAndComesBack) {
  start();
  LevelSelect* s = screen();
  // Resting places, taken before the first animation, to prove that repeated jumps don't let an
  // item drift.
  std::map<Sprite*, Vec2> home;
  for (int tag = 1; tag <= LevelSelect::kCartCount; ++tag)
    for (int k = 1; k <= LevelSelect::itemCount(tag); ++k) home[s->item(tag, k)] = s->item(tag, k)->getPosition();

  // Counts the items of one cart with a running action; exactly one is expected in each round.
  auto animatedItems = [&](int tag) {
    int animated = 0;
    for (int k = 1; k <= LevelSelect::itemCount(tag); ++k) animated += s->item(tag, k)->getNumberOfRunningActions() > 0;
    return animated;
  };

  h().wait(1.45);
  for (int tag = 1; tag <= LevelSelect::kCartCount; ++tag) EXPECT_EQ(animatedItems(tag), 0) << "cart " << tag;
  for (int round = 0; round < 3; ++round) {
    // The waits add up to 1.55, 3.05 and 4.55 s, each 0.05 s after a round begins. The 1.05 s wait
    // that follows outlasts the longer animation and still ends before the next round.
    h().wait(round == 0 ? 0.1 : 0.45);  // just after 1.5 s, 3 s, 4.5 s
    for (int tag = 1; tag <= LevelSelect::kCartCount; ++tag) EXPECT_EQ(animatedItems(tag), 1) << "cart " << tag;
    h().wait(1.05);  // a jump lasts 1 s, a pulse 0.7 s
    for (auto& [item, at] : home) {
      EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
      EXPECT_EQ(item->getPosition(), at);
      EXPECT_FLOAT_EQ(item->getScale(), 1);
    }
  }
}

// ---- the side menu, Home and the back key --------------------------------------------------

TEST_F(CartSelection, TheMenuSlidesSoundAndHomeOutAndBack) {
  start();
  LevelSelect* s = screen();
  const float sx = s->sx(), sy = s->sy(), m = s->minScale();
  EXPECT_FALSE(s->homeItem()->isVisible());
  EXPECT_FALSE(s->soundItem()->isVisible());

  h().tap(onScreen(s->menuItem()));
  EXPECT_TRUE(s->isSideMenuOpen());
  EXPECT_TRUE(s->homeItem()->isVisible());
  EXPECT_FALSE(s->menuItem()->isEnabled());
  // Without the disabled menu item this tap would close the menu again halfway through its slide.
  h().tap(onScreen(s->menuItem()));  // during its own animation: no effect
  EXPECT_TRUE(s->isSideMenuOpen());
  h().wait(0.25);
  // The starting point scales with sx but the distance with the min scale. At 1024 x 768 both are
  // 1, so Home ends at x 168 and Sound at 268.
  EXPECT_EQ(s->homeItem()->getPosition(), Vec2(68 * sx + 100 * m, 705 * sy));
  EXPECT_EQ(s->soundItem()->getPosition(), Vec2(68 * sx + 200 * m, 705 * sy));
  EXPECT_TRUE(s->menuItem()->isEnabled());
  EXPECT_TRUE(s->homeItem()->isEnabled());

  h().tap(onScreen(s->menuItem()));
  EXPECT_FALSE(s->isSideMenuOpen());
  h().wait(0.25);
  EXPECT_FALSE(s->homeItem()->isVisible());
  EXPECT_FALSE(s->soundItem()->isVisible());
  EXPECT_EQ(s->homeItem()->getPosition(), Vec2(68 * sx, 705 * sy));
}

TEST_F(CartSelection, HomeAndTheBackKeyReturnToTheHomeScreen) {
  for (bool useBackKey : {false, true}) {
    SCOPED_TRACE(useBackKey ? "back key" : "Home");
    standInCreations().clear();
    start();
    h().tap(onScreen(screen()->menuItem()));
    if (useBackKey) {
      h().pressBack();  // the side menu is still moving: the back key works all the same
    } else {
      h().wait(0.25);
      // Drops the sounds of the menu tap, because the list below is compared as a whole.
      h().sounds();
      h().tap(onScreen(screen()->homeItem()));
      EXPECT_EQ(soundActions(h().sounds()),
                (std::vector<std::string>{"effects-stop-all", "effect-play playSound.mp3 0"}));
    }
    // screen() is null once another scene is running, so this accepts either a finished switch or
    // a screen whose touch is off.
    EXPECT_FALSE(screen() && screen()->isTouchOn());
    h().wait(0.3);
    EXPECT_EQ(h().sceneName(), "Splash");
    ASSERT_EQ(standInCreations().size(), 1u);
    // Home is entered with scene index 0, a cart's scene with 1.
    EXPECT_EQ(standInCreations().front().indexScene, 0);
  }
}

TEST_F(CartSelection, SoundFollowsTheSwitchAndItsButtonTurnsItBackOn) {
  start();  // a fresh store: the sound is off
  LevelSelect* s = screen();
  EXPECT_EQ(s->soundItem()->getNormalImage()->getPictureName(), "BT_Mute.png");
  h().tap(onScreen(s->menuItem()));
  h().wait(0.25);
  h().sounds();
  h().tap(onScreen(s->soundItem()));
  EXPECT_TRUE(h().settings().getBool(SettingKeys::isSound));
  EXPECT_EQ(s->soundItem()->getNormalImage()->getPictureName(), "BT_Sound.png");
  // The order counts as well: first the button's effect, then the music, then the effects volume.
  EXPECT_EQ(soundActions(h().sounds()), (std::vector<std::string>{"effect-play playSound.mp3 0",
                                                                  "music-play bg_start.mp3 1", "effects-volume 1"}));
}

// ---- more games ----------------------------------------------------------------------------

TEST_F(CartSelection, MoreGamesOpensTheLoadedListOnlineElseTheDeveloperPage) {
  struct Case {
    const char* name;
    bool online, loaded, opensList;
  };
  // The list needs both a connection and the loaded flags; each of the other two cases takes one
  // of them away.
  const Case cases[] = {
      {"loaded, online", true, true, true},
      {"offline", false, true, false},
      {"never opened from the home screen", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetGlobals();
    // Set after resetGlobals(), which would clear it, and before start(), so that the screen finds
    // it when it is built.
    isLoadMoreGames = c.loaded;
    isLoadedAllImageFromServer = c.loaded ? 1 : 0;  // the home screen loads the list with its icons
    start(Size(1024, 768), c.online);
    h().hostCalls();
    h().tap(onScreen(screen()->moreGamesItem()));
    const std::vector<std::string> calls = h().hostCalls();
    Node* list = screen()->getChildByTag(1001);
    if (c.opensList) {
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->className(), "RingAlert_MoreGame");
      EXPECT_EQ(list->getLocalZOrder(), 101);
      EXPECT_EQ(AlertIndex_MoreGame, 200);
      EXPECT_FALSE(screen()->isTouchOn());
      EXPECT_EQ(countOf(calls, "showMoreApps"), 0u);
      RingIndex = 20;  // the list closes
      // One frame is enough, as the screen checks for the close signal every frame.
      h().frames(1);
      EXPECT_EQ(RingIndex, 0);
      EXPECT_TRUE(screen()->isTouchOn());
    } else {
      EXPECT_EQ(list, nullptr);
      EXPECT_EQ(countOf(calls, "host-call showMoreApps \"" + config().get(config_keys::kDeveloperPage) + "\""), 1u);
      EXPECT_TRUE(screen()->isTouchOn());
    }
  }
}

// ---- the house banner ----------------------------------------------------------------------

TEST_F(CartSelection, TheHouseBannerLayerShowsNothingAndKeepsTheHostBannerHidden) {
  // Set to true beforehand, so that the check after start() proves the screen itself clears it.
  isDonutFood = true;
  start(Size(1024, 768), /*online=*/true);
  EXPECT_FALSE(isDonutFood);
  EXPECT_TRUE(AdManage);
  auto* banner = dynamic_cast<MyAds*>(screen()->getChildByTag(500));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getLocalZOrder(), 105);
  h().frames(10);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(countOf(calls, "host-call loadAdmob"), 1u);
  // The ten frames must bring at least ten calls, so hiding is repeated and not done just once.
  // The record hasn't been read since start(), so it may hold more, and the single loadAdmob
  // covers the start too.
  EXPECT_GE(countOf(calls, "host-call hideAd"), 10u);
  EXPECT_EQ(countOf(calls, "host-call showAd"), 0u);
  EXPECT_FALSE(banner->strip()->isVisible());
}

}  // namespace
