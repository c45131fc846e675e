// The funnel cake decorating scene, played: the cake and its plate slide in, the category
// buttons rise with three clicks and the panel comes in; a sprinkle dropped on the cake, a
// candy set, a cream and a plate chosen bring the completion once, with Next where the
// more-games button was and Replay gone. Then what counts as a category's first use, the
// sprinkles' two bands and their settling on the cake's lower edge, the cream moved only
// inside its box, a locked item and its video, and Replay before and after the completion.
// Last, Next: the loading popup to the finale, and the decorated cake saved as the dish
// picture with its margins.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "carts/funnel_cake/FunnelCake_Level4.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"
#include "tests/carts/frame/VideoOfferSupport.h"

using namespace platform;
using namespace cart_test;

namespace {

enum Category { kSprinkles = 1, kCandy, kCream, kPlate };

class FunnelDecoratingPlay : public StepFixture {
 protected:
  void start(Size screen) {
    // LevelNumber as the switch to the decorating scene leaves it; Replay switches to it again.
    startScene(&FunnelCake_Level4::createScene, {.foodIndex = 7, .levelNumber = 3}, screen,
               {"FunnelCake_Level4", "FunnelCake_Level5"});
  }
  FunnelCake_Level4* decorating() const { return dynamic_cast<FunnelCake_Level4*>(frame()); }
  const carts::VideoItemPicker& picker() const { return decorating()->picker(); }
  int used() const { return decorating()->usedCategories(); }
  Sprite* cake() const { return sprite("cake"); }
  float cakeWidth() const { return cake()->getContentSize().width; }
  // A point of the cake's own picture, on the screen.
  Vec2 onCake(float lx, float ly) const { return cake()->convertToWorldSpace(Vec2(lx, ly)); }

  // The recipe note, the opening and the list's scroll to its top.
  void openLevel() {
    StepFixture::openLevel();
    h().wait(1.5);
  }
  void openCategory(int c) {
    tapNode(picker().categoryButton(c));
    h().wait(0.6);
  }
  void tapItem(int c, int k) { tapNode(picker().thumbnail(c, k)); }
  void tapCake(float ly, float lx = -1) {
    h().tap(onCake(lx < 0 ? cakeWidth() / 2 : lx, ly));
    h().wait(0.7);  // a drop or a candy turns touch off for a moment
  }
  // Every category used once: sprinkle 2, candy 4, cream 2, plate 4.
  void useAllFour() {
    tapItem(kSprinkles, 2);
    tapCake(120);
    openCategory(kCandy);
    tapItem(kCandy, 4);
    tapCake(120, 100);
    openCategory(kCream);
    tapItem(kCream, 2);
    openCategory(kPlate);
    tapItem(kPlate, 4);
  }
  MenuItemImage* replay() const { return node<MenuItemImage>("replay"); }
};

using FunnelDecorating = OnEachScreen<FunnelDecoratingPlay>;
using FunnelDecoratingEdges = OnTheDesignScreen<FunnelDecoratingPlay>;

TEST_P(FunnelDecorating, ASprinkleACandyACreamAndAPlateBringNextOnceWhereTheMoreGamesButtonWas) {
  EXPECT_EQ(LevelNumber, 3);
  EXPECT_TRUE(AdManage);
  const std::vector<std::string> calls = h().hostCalls();
  const auto firstOf = [&calls](const std::string& call) {
    return std::find_if(calls.begin(), calls.end(), [&call](const std::string& line) {
      return line.find("host-call " + call) != std::string::npos;
    });
  };
  ASSERT_NE(firstOf("loadAdmob"), calls.end());
  EXPECT_LT(firstOf("hideAd"), firstOf("loadAdmob")) << "the banner hidden, then the interstitial";
  EXPECT_EQ(matching(calls, "loadAdmob").size(), 1u);
  EXPECT_NE(frame()->getChildByTag(500), nullptr) << "the house banner layer";
  EXPECT_TRUE(h().settings().getBool(SettingKeys::isFunnelPlayed));
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), RingAlertExtra::recipeNotePicture(7, SelectedLanguage, 3)), nullptr);
  EXPECT_EQ(frame()->notesButton(), nullptr);
  EXPECT_EQ(frame()->menu()->getLocalZOrder(), 14);

  // Touch comes back 3.5 s after the note closed, the cake and plate in, the panel resting.
  waitUntil(kRecipeNoteSeconds + 3.45);
  EXPECT_FALSE(frame()->isTouchOn());
  waitUntil(kRecipeNoteSeconds + 3.55);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(cake()->getPosition(), work(480, 308));
  EXPECT_EQ(sprite("plate")->getPosition(), work(480, 295));
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(picker().categoryButton(c)->getPosition(), design(68, 530 - 125.0f * float(c - 1))) << c;
  }
  waitUntil(kRecipeNoteSeconds + 3.8);
  EXPECT_EQ(picker().panel()->getPosition(), design(925, 344));
  h().wait(1.5);

  FunnelCake_PlateIndex = 7;
  useAllFour();
  const double fourthAt = now();
  EXPECT_EQ(FunnelCake_PlateIndex, 4);
  h().wait(0.3);
  EXPECT_EQ(sprite("plate")->getPictureName(), "funnel_cake_plate4.png");
  EXPECT_EQ(used(), 5) << "the completion has begun";
  MenuItemImage* next = frame()->nextButton();
  EXPECT_FALSE(frame()->moreGamesButton()->isVisible());
  EXPECT_FALSE(frame()->moreGamesButton()->isEnabled());
  EXPECT_FALSE(replay()->isVisible());
  EXPECT_EQ(replay()->getOpacity(), 0);
  EXPECT_EQ(next->getPosition(), design(956, 695));
  waitUntil(fourthAt + 1.45);
  EXPECT_FALSE(next->isVisible());
  waitUntil(fourthAt + 1.55);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(next->isEnabled());
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 1);

  // Used again, nothing starts a second completion.
  tapCake(120);
  h().wait(2);
  EXPECT_EQ(used(), 5);
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 1) << "the completion ran once";
}

INSTANTIATE_TEST_SUITE_P(Screens, FunnelDecorating, ::testing::ValuesIn(kScreens), screenName);

TEST_F(FunnelDecoratingEdges, TheButtonsRiseWithThreeClicksAndThePanelComesInAfterASecond) {
  // The opening starts with the recipe note's close signal.
  for (int n = 0; n < 8 * 60 && !frame()->hasOpeningStarted(); ++n) h().frames(1);
  ASSERT_TRUE(frame()->hasOpeningStarted());
  h().sounds();
  const double from = now() - 1.0 / 60;
  auto clicksUntil = [&](double at) {
    waitUntil(from + at);
    return count(effectsPlayed(h().sounds()), "playSound.mp3");
  };
  EXPECT_EQ(clicksUntil(1.95), 0);
  EXPECT_EQ(clicksUntil(2.05), 1) << "at 2 s";
  EXPECT_EQ(clicksUntil(2.45), 0);
  EXPECT_EQ(picker().panel()->getPosition(), design(1200, 344)) << "the panel waits a second";
  EXPECT_EQ(clicksUntil(2.55), 1) << "at 2.5 s";
  EXPECT_EQ(clicksUntil(2.95), 0);
  EXPECT_EQ(clicksUntil(3.05), 1) << "at 3 s";
  waitUntil(from + 3.27);
  EXPECT_NEAR(picker().panel()->getPositionX(), design(920, 344).x, 1.5f);
  waitUntil(from + 3.77);
  EXPECT_EQ(picker().panel()->getPosition(), design(925, 344));
  h().wait(2);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "playSound.mp3"), 0) << "three clicks only";
}

// ---- what counts ------------------------------------------------------------------------------

// One player action of a case: open a category, tap a thumbnail, or tap the cake at a height.
struct Act {
  enum Kind { Open, Item, Cake } kind;
  int a = 0, b = 0;
};
struct CountCase {
  const char* name;
  std::vector<Act> acts;
  int used;
  int plateIndex;  // FunnelCake_PlateIndex after (it starts at 2)
};
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

using FunnelDecoratingCounts = OnTheOpenedLevel<FunnelDecoratingPlay, CountCase>;

TEST_P(FunnelDecoratingCounts, EachCategoryCountsAtItsFirstUseOnly) {
  const CountCase& c = GetParam();
  for (const Act& act : c.acts) {
    if (act.kind == Act::Open) openCategory(act.a);
    if (act.kind == Act::Item) tapItem(act.a, act.b);
    if (act.kind == Act::Cake) tapCake(float(act.a), act.b > 0 ? float(act.b) : -1);
  }
  EXPECT_EQ(used(), c.used);
  EXPECT_EQ(FunnelCake_PlateIndex, c.plateIndex);
  EXPECT_FALSE(frame()->nextButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    FirstUses, FunnelDecoratingCounts,
    ::testing::Values(
        CountCase{"ChoosingASprinkleCountsNothing", {{Act::Item, kSprinkles, 4}}, 0, 2},
        CountCase{"TwoSprinkleDropsCountOnce", {{Act::Cake, 120}, {Act::Cake, 150}}, 1, 2},
        CountCase{"ChoosingACandyCountsNothing", {{Act::Open, kCandy}, {Act::Item, kCandy, 4}}, 0, 2},
        CountCase{"TwoCandiesCountOnce", {{Act::Open, kCandy}, {Act::Cake, 120, 100}, {Act::Cake, 100, 200}}, 1, 2},
        CountCase{"ACreamCountsAtItsTapTwoCountOnce",
                  {{Act::Open, kCream}, {Act::Item, kCream, 2}, {Act::Item, kCream, 4}}, 1, 2},
        CountCase{"TwoPlatesCountOnceTheLastIsKept",
                  {{Act::Open, kPlate}, {Act::Item, kPlate, 2}, {Act::Item, kPlate, 4}}, 1, 4},
        CountCase{"ACakeTapWithCreamCurrentDoesNothing", {{Act::Open, kCream}, {Act::Cake, 120}}, 0, 2},
        CountCase{"SprinklesAndCandyTogetherCountTwo",
                  {{Act::Cake, 120}, {Act::Open, kCandy}, {Act::Cake, 120, 100}}, 2, 2}),
    caseName<CountCase>);

// ---- the sprinkles ----------------------------------------------------------------------------

struct BandCase {
  const char* name;
  float ly;
  int pieces;   // 0: nothing dropped
  bool bandA;
};
void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }

using FunnelSprinkleBands = OnTheOpenedLevel<FunnelDecoratingPlay, BandCase>;

TEST_P(FunnelSprinkleBands, ATapBelow50DropsNothingUpTo180TheWideBandAboveItTheNarrowOne) {
  const BandCase& c = GetParam();
  h().sounds();
  h().tap(onCake(cakeWidth() / 2, c.ly));
  const auto& pieces = decorating()->sprinklePieces();
  ASSERT_EQ(int(pieces.size()), c.pieces);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "decoration_tap.mp3"), c.pieces ? 1 : 0);
  EXPECT_EQ(used(), c.pieces ? 1 : 0);
  if (!c.pieces) return;
  EXPECT_FALSE(frame()->isTouchOn()) << "off for 0.6 s";
  const float middle = cakeWidth() / 2;
  // The outermost pieces: band A 115 to 139 from the middle, band B 100 to 109.
  const float left = middle - pieces[0]->getPositionX(), right = pieces[12]->getPositionX() - middle;
  for (float out : {left, right}) {
    if (c.bandA) {
      EXPECT_GE(out, 115);
      EXPECT_LE(out, 139);
    } else {
      EXPECT_GE(out, 100);
      EXPECT_LE(out, 109);
    }
  }
  EXPECT_FLOAT_EQ(pieces[6]->getPositionX(), middle) << "the middle piece";
  EXPECT_EQ(pieces[0]->getPictureName(), "screen6_sprinkles2.png") << "sprinkle 2 before any choice";
  EXPECT_EQ(pieces[1]->getPictureName(), "screen6_sprinkles2_1.png");
  h().wait(0.65);
  EXPECT_TRUE(frame()->isTouchOn());
}

INSTANTIATE_TEST_SUITE_P(Heights, FunnelSprinkleBands,
                         ::testing::Values(BandCase{"At49", 49, 0, true}, BandCase{"At50", 50, 13, true},
                                           BandCase{"At180", 180, 13, true}, BandCase{"At181", 181, 13, false}),
                         caseName<BandCase>);

TEST_F(FunnelDecoratingEdges, FallingPiecesSettleWhereTheyFirstMeetTheCakesLowerEdge) {
  openLevel();
  tapCake(100);
  h().tap(onCake(cakeWidth() / 2, 70));
  const auto& pieces = decorating()->sprinklePieces();
  ASSERT_EQ(pieces.size(), 26u);
  const Rect strip = node("catchStrip")->getBoundingBox();
  // Each piece's place when it was first seen meeting the strip along the cake's lower edge.
  std::vector<Vec2> metAt(pieces.size());
  std::vector<bool> met(pieces.size(), false);
  for (int frame = 0; frame < 60; ++frame) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (met[i] || !pieces[i]->getBoundingBox().intersectsRect(strip)) continue;
      met[i] = true;
      metAt[i] = pieces[i]->getPosition();
    }
    h().frames(1);
  }
  int settled = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i]->getNumberOfRunningActions(), 0u) << "piece " << i << " has come to rest";
    if (!met[i]) continue;
    ++settled;
    // It stopped where it met the strip (within one frame of its fall: 80 units in 0.2 s).
    EXPECT_LE(metAt[i].y - pieces[i]->getPositionY(), 80.0f / 0.2f / 60 + 0.01f) << "piece " << i;
  }
  EXPECT_GT(settled, 0) << "some pieces reach the lower edge";
  EXPECT_LT(settled, 26) << "and some end their fall above it";
}

// ---- the cream --------------------------------------------------------------------------------

TEST_F(FunnelDecoratingEdges, ACreamJumpsOntoTheCakeAndMovesOnlyInsideItsBox) {
  openLevel();
  openCategory(kCream);
  tapItem(kCream, 2);
  EXPECT_EQ(used(), 1) << "counted at the tap";
  EXPECT_TRUE(decorating()->creams().empty()) << "still flying";
  h().wait(1.1);
  ASSERT_EQ(decorating()->creams().size(), 1u);
  Sprite* cream = decorating()->creams()[0].get();
  EXPECT_EQ(cream->getParent(), cake());
  EXPECT_EQ(cream->getPosition(), Vec2(cakeWidth() / 2, cake()->getContentSize().height / 2));
  EXPECT_EQ(cream->getPictureName(), "funnel_cake_cream2.png");

  struct Move {
    Vec2 to;      // in the cake
    Vec2 after;   // where the cream then is
  };
  const Vec2 start = cream->getPosition();
  const Move moves[] = {
      {{200, 100}, {200, 100}},  // inside
      {{230, 100}, {200, 100}},  // right of the box
      {{100, 159}, {100, 159}},  // inside, near its top
      {{94, 120}, {100, 159}},   // on the left bound: outside
      {{150, 160}, {100, 159}},  // on the top bound: outside
      {{150, 61}, {150, 61}},
  };
  h().down(onCake(start.x, start.y));
  for (const Move& m : moves) {
    h().move(onCake(m.to.x, m.to.y));
    EXPECT_NEAR(cream->getPositionX(), m.after.x, 0.01f) << m.to.x << "," << m.to.y;
    EXPECT_NEAR(cream->getPositionY(), m.after.y, 0.01f) << m.to.x << "," << m.to.y;
  }
  h().up(onCake(150, 61));
  // A drag that did not start on a cream moves none.
  h().down(onCake(30, 200));
  h().move(onCake(180, 120));
  h().up(onCake(180, 120));
  EXPECT_NEAR(cream->getPositionX(), 150, 0.01f);
}

// ---- a locked item ----------------------------------------------------------------------------

TEST_F(FunnelDecoratingEdges, ALockedPlateOpensTheVideoOfferAndItsVideoUnlocksItWithinAFrame) {
  HostEntryPointsInstalled entryPoints;
  openLevel();
  openCategory(kPlate);
  ImageButton* lock = picker().lockOf(91);
  ASSERT_NE(lock, nullptr) << "plate 3 is item 91";
  EXPECT_TRUE(lock->isVisible());
  tapItem(kPlate, 3);
  EXPECT_EQ(requestVideoItemIndex, 91);
  EXPECT_EQ(AlertIndexEx, kPopupVideoOffer);
  EXPECT_NE(frame()->getChildByTag(kVideoOfferTag), nullptr);
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(0.3);
  EXPECT_EQ(used(), 0) << "nothing chosen";
  EXPECT_EQ(FunnelCake_PlateIndex, 2);
  EXPECT_EQ(sprite("plate")->getPictureName(), "funnel_cake_plate10.png");

  hostFinishesVideo();
  h().frames(1);
  EXPECT_FALSE(lock->isVisible());
  EXPECT_EQ(frame()->getChildByTag(kVideoOfferTag), nullptr) << "the offer closed";
  EXPECT_TRUE(frame()->isTouchOn());
  tapItem(kPlate, 3);
  EXPECT_EQ(FunnelCake_PlateIndex, 3);
  EXPECT_EQ(used(), 1);
}

// ---- Replay -----------------------------------------------------------------------------------

TEST_F(FunnelDecoratingEdges, ReplayBeforeTheCompletionRebuildsTheSceneAndAfterItDoesNothing) {
  openLevel();
  tapNode(frame()->menuButton());
  h().wait(0.3);
  ASSERT_TRUE(replay()->isVisible());
  EXPECT_EQ(replay()->getPosition(), Vec2(68 * sx() + 330 * minScale(), 695 * sy()));
  // Before the completion it rebuilds the scene with recipe note 3.
  tapNode(replay());
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "FunnelCake_Level4");
  EXPECT_EQ(landings()[0].levelNumber, 3);
}

TEST_F(FunnelDecoratingEdges, AfterTheCompletionReplayIsNeitherOfferedNorAnswers) {
  openLevel();
  useAllFour();
  h().wait(1.6);
  tapNode(frame()->menuButton());
  h().wait(0.3);
  EXPECT_TRUE(frame()->isSideMenuOpen());
  EXPECT_FALSE(replay()->isVisible());
  EXPECT_FALSE(replay()->isEnabled());
  decorating()->onReplay(replay());
  h().wait(0.5);
  EXPECT_TRUE(landings().empty());
}

// ---- Next: the dish picture ------------------------------------------------------------------

class FunnelDishPicturePlay : public FunnelDecoratingPlay {
 protected:
  // Every category used, and a candy hanging over the cake's top-right corner (its middle
  // just inside the tap area): Next offered.
  void decorateToTheCorner() {
    openLevel();
    useAllFour();
    openCategory(kCandy);
    tapCake(230, 310);
    ASSERT_TRUE(waitForTouch());
    h().wait(1.6);
    ASSERT_TRUE(frame()->nextButton()->isVisible());
  }
};

using FunnelDishPicture = OnEachScreen<FunnelDishPicturePlay>;

TEST_P(FunnelDishPicture, NextOpensTheLoadingPopupAndSavesTheCakeAtItsLowerLeftWithEmptyMargins) {
  ASSERT_NO_FATAL_FAILURE(decorateToTheCorner());
  const std::string file = *writablePath("GeneratedRenderTexture.png");
  removeFile(file);
  tapNode(frame()->nextButton());
  EXPECT_FALSE(fileExists(file)) << "the button's pulse first";
  for (int n = 0; n < 60 && loadingScreenTag != 65; ++n) h().frames(1);
  // The loading popup and the picture, in the same frame.
  EXPECT_EQ(loadingScreenTag, 65);
  EXPECT_EQ(AlertIndexEx, kPopupLoading);
  ASSERT_NE(frame()->getChildByTag(101), nullptr);
  EXPECT_EQ(frame()->getChildByTag(101)->getLocalZOrder(), 101);
  EXPECT_FALSE(frame()->isTouchOn());
  ASSERT_TRUE(fileExists(file));
  const std::vector<uint8_t> bytes = readFileBytes(file);
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[24], 8) << "8 bits a channel";
  EXPECT_EQ(bytes[25], 6) << "RGBA";
  const std::optional<Image> picture = Image::decodeFile(file);
  ASSERT_TRUE(picture);
  const float m = minScale();
  const int cakeW = int(320 * m), cakeH = int(240 * m);  // the cake, drawn at the min scale
  ASSERT_EQ(picture->width, int(320 * m * 1.25f));
  ASSERT_EQ(picture->height, int(240 * m * 1.25f));
  // Rows run from the top: the cake fills the lower-left cakeW by cakeH pixels.
  auto at = [&picture](int x, int yUp) { return picture->pixel(x, picture->height - 1 - yUp); };
  for (auto [x, y] : {std::pair{1, 1}, std::pair{cakeW - 2, 1}, std::pair{1, cakeH - 2}, std::pair{cakeW / 2, cakeH / 2}}) {
    EXPECT_EQ(at(x, y).a, 255) << "the cake at " << x << "," << y;
  }
  // The right and top margins are empty but where the corner candy hangs over.
  const Rect candy(279 * m - 1, 199 * m - 1, 64 * m + 2, 64 * m + 2);
  int opaque = 0, stray = 0;
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      if (x < cakeW && y < cakeH) continue;
      const bool covered = at(x, y).a > 0;
      if (!covered) continue;
      (candy.containsPoint(Vec2(float(x), float(y))) ? opaque : stray) += 1;
    }
  }
  EXPECT_EQ(stray, 0) << "margin pixels covered away from the candy";
  EXPECT_GT(at(int(322 * m), int(230 * m)).a, 0) << "the candy over the right edge stays in the picture";
  EXPECT_GT(opaque, 0);

  // The cake hidden behind, the picture just saved shown in its place.
  Sprite* cake = this->cake();
  EXPECT_FALSE(cake->isVisible());
  EXPECT_EQ(cake->getLocalZOrder(), -10);
  EXPECT_FLOAT_EQ(cake->getScale(), m);
  EXPECT_EQ(cake->getPosition(), Vec2(float(cakeW / 2), float(cakeH / 2)));
  Sprite* shown = sprite("dishPicture");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getPosition(), design(700, 555));
  EXPECT_EQ(shown->getTexture(), decorating()->dishCanvas()->getTexture());
  EXPECT_EQ(decorating()->dishCanvas()->pixel(cakeW / 2, picture->height - 1 - cakeH / 2).a, 255);

  h().wait(1);
  ASSERT_FALSE(landings().empty()) << "the loading popup opens the finale";
  EXPECT_EQ(landings().back().scene, "FunnelCake_Level5");
  EXPECT_EQ(landings().back().levelNumber, 4);
}

INSTANTIATE_TEST_SUITE_P(Screens, FunnelDishPicture, ::testing::ValuesIn(kScreens), screenName);

}  // namespace
