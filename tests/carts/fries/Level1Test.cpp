// The fries showcase, played: the scene built on the table with the cart's notes sheet, the
// seven ingredients popping in with their final pictures, the greeting and Next at their
// times with touch off until then, the story girl seen only on the open notes board, touches
// that change nothing, and Next on to the potato cutting. The show's mechanics on their own
// are the frame's showcase bench (ShowcaseTest).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "carts/fries/Level1.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Menu.h"
#include "tests/carts/StepPlay.h"

using namespace platform;
using namespace cart_test;

namespace {

// Both times are seconds since the scene started, like the argument of `waitUntil`. The item
// starting at 1.2 is the seventh, index 6 at 0.2 s a step.
constexpr double kCompletion = 1.7;  // the last item starts at 1.2 s
// One second after the greeting. Until then touch and the menu are off, so a tap or drag meant to
// have an effect must come later than this.
constexpr double kNextShown = 2.7;

// What one ingredient shows while it grows, what it shows from its arrival on, and its place in
// design coordinates, which `design()` converts for the screen under test.
struct Item {
  const char* first;
  const char* final;
  Vec2 at;
};
// The order matters: entry k is compared with `items()[k]` and its arrival time is worked out from
// k, so a reordered scene needs the same reordering here.
const Item kItems[] = {
    {"screen1_bottle2_1.png", "screen1_bottle2.png", {332, 581}},
    {"screen1_bottle3_1.png", "screen1_bottle3.png", {525, 577}},
    {"screen1_bottle4_1.png", "screen1_bottle4.png", {718, 580}},
    {"screen1_salt2.png", "screen1_salt1.png", {888, 562}},
    {"screen1_bottle1_1.png", "screen1_bottle1.png", {184, 329}},
    {"screen1_potato_bowl1.png", "screen1_potato_bowl2.png", {512, 281}},
    {"screen1_bottle5_1.png", "screen1_bottle5.png", {810, 308}},
};

// Whether the node is drawn: it and every node above it shown.
bool drawn(const Node* node) {
  // A node's own flag is not enough: a child of a hidden parent still reports itself visible. The
  // walk stops at the first hidden ancestor and succeeds once it runs past the root.
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

class FriesShowcase : public StepFixture {
 protected:
  void start(Size screen) {
    // As the cart selection screen leaves it for the fries cart.
    startScene(&Level1::createScene, {.foodIndex = 3, .levelNumber = 1}, screen, {"Level2"});
  }
  // In the order they pop in, the first one at index 0.
  const std::vector<Sprite*>& items() const { return frame()->showcaseItems(); }
};

using FriesShowcaseScene = OnEachScreen<FriesShowcase>;
using FriesShowcaseEdges = OnTheDesignScreen<FriesShowcase>;

TEST_P(FriesShowcaseScene, StandsOnTheTableWithTheHostBannerAndTheCartsNotes) {
  expectBuiltWith(false, nullptr);
  EXPECT_EQ(popup(), nullptr) << "no recipe note";

  EXPECT_EQ(frame()->backdrop()->getPictureName(), "bg_common.png");
  Sprite* table = picture("screen1_table.png");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getParent(), frame());
  EXPECT_EQ(table->getPosition(), design(512, 301));
  EXPECT_FLOAT_EQ(table->getScaleX(), sx());
  EXPECT_FLOAT_EQ(table->getScaleY(), sy());

  EXPECT_EQ(frame()->nextButton()->getPosition(), design(956, 595));
  Sprite* sheet = pictureNode(frame()->boardSprite(), "fries_notes_1.png");
  ASSERT_NE(sheet, nullptr);
  const Size board = frame()->boardSprite()->getContentSize();
  // Centred across the board, and 100 below its middle in the board's own coordinates.
  EXPECT_EQ(sheet->getPosition(), Vec2(board.width / 2, board.height / 2 - 100));
  // No row is done: every tick is shown, parked at 100 times its row's height.
  const float rows[] = {448, 390, 334, 275};
  // The first row's tick, for example, stands at y 448 * 100 = 44800, far outside the sheet, so it
  // can be visible and still not be seen.
  for (int row = 0; row < 4; ++row) {
    Sprite* tick = frame()->tick(row);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->getParent(), sheet);
    EXPECT_EQ(tick->getPosition(), Vec2(106, rows[row] * 100)) << "row " << row + 1;
  }
  // The notes have four rows, so the index after the last one gives null.
  EXPECT_EQ(frame()->tick(4), nullptr);
}

TEST_P(FriesShowcaseScene, SevenItemsPopInTakingTheirFinalPicturesAsTheyArrive) {
  ASSERT_EQ(items().size(), std::size(kItems));
  h().frames(1);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "whoo_came.mp3"), 3) << "three whooshes at once";
  for (std::size_t k = 0; k < items().size(); ++k) {
    SCOPED_TRACE("item " + std::to_string(k));
    Sprite* item = items()[k];
    EXPECT_EQ(item->getParent(), frame());
    EXPECT_EQ(item->getLocalZOrder(), 0);
    EXPECT_EQ(item->getPosition(), design(kItems[k].at.x, kItems[k].at.y));
    // Each item takes 0.2 s to grow and the next starts as it arrives: item 2 starts at 0.4 and
    // arrives at 0.6, item 6 arrives at 1.4.
    const double arrives = 0.2 * double(k) + 0.2;
    // Just short of arrival the item must be partly grown and still in its first picture. For item
    // 2 the two looks are at 0.55 and 0.62, either side of the swap at 0.6.
    waitUntil(arrives - 0.05);
    EXPECT_EQ(item->getPictureName(), kItems[k].first);
    EXPECT_GT(item->getScale(), 0.0f);
    EXPECT_LT(item->getScale(), minScale());
    // The last item has no follower to look at.
    if (k + 1 < items().size()) {
      EXPECT_EQ(items()[k + 1]->getScale(), 0.0f) << "the next one waits";
    }
    waitUntil(arrives + 0.02);
    EXPECT_EQ(item->getPictureName(), kItems[k].final);
    EXPECT_FLOAT_EQ(item->getScale(), minScale());
  }
}

TEST_P(FriesShowcaseScene, GreetsAtOnePointSevenAndShowsNextAtTwoPointSeven) {
  MenuItemImage* next = frame()->nextButton();
  waitUntil(1.65);
  EXPECT_TRUE(matching(h().sounds(), "hello_").empty());
  waitUntil(kCompletion + 0.05);
  EXPECT_EQ(count(effectsPlayed(h().sounds()), "hello_1.mp3"), 1);
  // Next is enabled even while hidden, so its visibility is what tells whether it has been
  // offered.
  EXPECT_TRUE(next->isEnabled());
  EXPECT_FALSE(next->isVisible());

  // Touch, the menu and Next are checked on both sides of 2.7 s, at 2.65 and 2.75, to show that
  // they change together.
  waitUntil(kNextShown - 0.05);
  EXPECT_FALSE(next->isVisible());
  EXPECT_FALSE(frame()->isTouchOn());
  EXPECT_FALSE(frame()->menu()->isEnabled());
  waitUntil(kNextShown + 0.05);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(frame()->menu()->isEnabled());
  EXPECT_EQ(praiseCount(effectsPlayed(h().sounds())), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, FriesShowcaseScene, ::testing::ValuesIn(kScreens), screenName);

TEST_F(FriesShowcaseEdges, MenuAndBackKeyDoNothingBeforeNextThenNextOpensThePotatoCutting) {
  // At 2.5 s the show is still running; the last tap falls where Next will appear.
  waitUntil(kNextShown - 0.2);
  h().pressBack();
  tapNode(frame()->menuButton());
  tapNode(frame()->notesButton());
  h().tap(design(956, 595));
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(frame()->isSideMenuOpen());
  EXPECT_FALSE(frame()->isNotesBoardShowing());
  // This runs past 2.7 s, so an early tap that was merely held back until touch returned would
  // show up as a landing.
  h().wait(1);
  EXPECT_TRUE(landings().empty());

  // Reading the sounds empties the log, so the check below sees only what the tap on Next plays.
  h().sounds();
  h().tap(design(956, 595));
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"playSound.mp3"});
  h().wait(0.45);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Level2");
  // The number stays 1 on the way to the cutting, which starts from it; it becomes 2 only when the
  // cutting leaves for Level3.
  EXPECT_EQ(landings()[0].levelNumber, 1) << "the fries cart's first recipe note";
}

TEST_F(FriesShowcaseEdges, TheStoryGirlIsSeenOnlyWhileTheNotesBoardIsOpen) {
  SkeletonAnimation* girl = frame()->storyGirl();
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->getParent(), frame()->notesBoard());
  EXPECT_EQ(girl->getLocalZOrder(), 1);
  // Before the greeting at 1.7 s the girl is already visible by her own flag, and only her closed
  // parent board hides her.
  waitUntil(1.55);
  EXPECT_TRUE(girl->isVisible());
  EXPECT_EQ(girl->getCurrentAnimationName(0), "story_girl_Hiii_animation");
  EXPECT_FALSE(drawn(girl)) << "on stage, but the board is closed";

  // The notes button answers only once touch is on, so the board cannot be opened earlier to look
  // at her.
  waitUntil(kNextShown + 0.1);
  tapNode(frame()->notesButton());
  EXPECT_TRUE(drawn(girl)) << "walking out in front of the open board";
  EXPECT_FALSE(frame()->boardDimmer()->isVisible()) << "a showcase's board dims nothing";
  waitUntil(4.8);
  EXPECT_FALSE(girl->isVisible()) << "she has walked off";
}

TEST_F(FriesShowcaseEdges, TouchesOnTheItemsAndTableChangeNothing) {
  // Touch has to be on here, otherwise the drag and tap would be ignored for that reason and the
  // test would prove nothing.
  waitUntil(kNextShown + 0.1);
  std::vector<Vec2> places;
  for (Sprite* item : items()) places.push_back(item->getPosition());
  h().sounds();
  // From the potato bowl over the first bottle to a bare spot of the table, so that an item that
  // could be dragged would end up away from its recorded place.
  path({middleOf(items()[5]), middleOf(items()[0]), design(600, 200)});
  h().tap(middleOf(items()[2]));
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
  for (std::size_t k = 0; k < items().size(); ++k) {
    EXPECT_EQ(items()[k]->getPosition(), places[k]) << "item " << k;
    EXPECT_EQ(items()[k]->getPictureName(), kItems[k].final) << "item " << k;
  }
  // Still -1 after the drag: no item was taken up as a tool.
  EXPECT_EQ(frame()->pickedTool(), -1);
  EXPECT_TRUE(frame()->isTouchOn());
}

}  // namespace
