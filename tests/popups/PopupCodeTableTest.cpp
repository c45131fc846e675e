// Every popup code opens its popup at its z-order and tag, over the dimmed backdrop.

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "platform/draw/Sprite.h"
#include "popups/PopupCodes.h"
#include "tests/popups/PopupTestSupport.h"

using namespace platform;
using namespace popup_test;

namespace {

struct CodeCase {
  int code;
  bool inDonutShop;
  int z;
  int tag;
  const char* card;  // the popup's card picture ("" when it has none)
};
// Names the case in GoogleTest's failure messages.
void PrintTo(const CodeCase& c, std::ostream* out) {
  *out << "code " << c.code << (c.inDonutShop ? " in the donut shop" : "");
}

// The tag separates popups that look alike: code 51 has the same z-order and card in both rows but
// carries tag 1001 only in the donut shop. Codes 32 and 199 have no card.
const CodeCase kCodes[] = {
    {1, false, 55, kInvalidTag, "lan_alert.png"},
    {2, false, 105, kInvalidTag, "lan_alert.png"},
    {3, false, 105, kInvalidTag, "social_media_alert.png"},
    {31, false, 55, kInvalidTag, "note_alert.png"},
    {32, false, 55, kInvalidTag, ""},
    {51, false, 101, kInvalidTag, "Alert_Exit.png"},
    {51, true, 101, 1001, "Alert_Exit.png"},
    {61, false, 55, 555, "Alert_Exit.png"},
    {199, false, 101, 101, ""},
};

class PopupCodeTable : public PopupFixture, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PopupCodeTable, OpensItsPopupAtItsPlaceOverTheBackdrop) {
  const CodeCase& c = GetParam();
  startRun(Size(1280, 720));
  // Set after the run starts and before the popup opens, because the tag of code 51 depends on it.
  isDonutFood = c.inDonutShop;
  RingAlertExtra* opened = opener()->open(c.code);
  ASSERT_NE(opened, nullptr);
  h().frames(1);

  ASSERT_EQ(popup(), opened);
  EXPECT_EQ(opened->getLocalZOrder(), c.z);
  EXPECT_EQ(opened->getTag(), c.tag);
  EXPECT_EQ(opened->builtCode(), c.code);
  EXPECT_FALSE(opener()->isTouchOn()) << "the opener waits with its touch off";

  Sprite* backdrop = opened->backdrop();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(opened->getChildren().front(), backdrop) << "the backdrop is the first child";
  EXPECT_EQ(backdrop->getPictureName(), "black_screen.png");
  EXPECT_EQ(backdrop->getOpacity(), 180);
  // The middle of the 1280x720 screen. The picture is stretched on each axis by itself, from
  // 1024x768: 1280 / 1024 = 1.25 across and 720 / 768 = 0.9375 down.
  EXPECT_EQ(backdrop->getPosition(), Vec2(640, 360));
  EXPECT_FLOAT_EQ(backdrop->getScaleX(), 1.25f);
  EXPECT_FLOAT_EQ(backdrop->getScaleY(), 720.0f / 768);

  // Tests the first character, so an empty name means that there must be no frame at all.
  if (*c.card) {
    ASSERT_NE(opened->frame(), nullptr);
    EXPECT_EQ(opened->frame()->getPictureName(), c.card);
  } else {
    EXPECT_EQ(opened->frame(), nullptr);
  }
}

// The suffix keeps the two cases of code 51 from getting the same test name, which GoogleTest does
// not accept.
INSTANTIATE_TEST_SUITE_P(EveryCode, PopupCodeTable, ::testing::ValuesIn(kCodes), [](const auto& info) {
  return "Code" + std::to_string(info.param.code) + (info.param.inDonutShop ? "InDonutShop" : "");
});

using PopupCodes = PopupFixture;

TEST_F(PopupCodes, ACodeWithoutAPopupGetsOnlyTheBackdropAndTakesNoTaps) {
  // 7 is a code that is not in the table above. The opener still gets a popup object, whose only
  // child is the backdrop.
  RingAlertExtra* opened = opener()->open(7);
  ASSERT_NE(opened, nullptr);
  h().frames(1);
  ASSERT_EQ(opened->getChildrenCount(), 1u);
  EXPECT_EQ(opened->getChildren().front(), opened->backdrop());
  // Tapped in the middle, where a card would be, and then given a second for any delayed action to
  // show.
  h().tap(onScreen({512, 384}));
  h().wait(1);
  EXPECT_EQ(popup(), opened);
  EXPECT_EQ(RingIndex, 0);
}

TEST_F(PopupCodes, CodesFrom200OnGetNoBackdrop) {
  RingAlertExtra* opened = opener()->open(kMoreGamesOpening);
  ASSERT_NE(opened, nullptr);
  // Without a backdrop the popup has no children at all, unlike an unknown code below 200.
  EXPECT_EQ(opened->backdrop(), nullptr);
  EXPECT_EQ(opened->getChildrenCount(), 0u);
}

TEST_F(PopupCodes, APopupTakesNoTapsOnceAnotherCodeIsWritten) {
  // An exit popup whose code is overwritten does not act on its No button.
  indexScene = 0;
  opener()->open(kPopupExit);
  // Lets the card finish opening first, so that the tap is ignored because of the code and not
  // because of the opening.
  h().wait(1);
  // Only the global changes; the exit popup stays on the screen. It compares this code with its
  // own when tapped, so its No button does nothing now.
  AlertIndexEx = kPopupLanguage;
  h().tap(onCard({297, 68}, kExitCard));
  h().wait(0.5);
  EXPECT_NE(popup(), nullptr);
  EXPECT_EQ(RingIndex, 0);
}

}  // namespace
