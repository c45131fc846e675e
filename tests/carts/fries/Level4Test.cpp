// The fries packet choice, played: recipe note 3 with rows 1 to 3 ticked, the chips dropping
// into the plain packet, the picker of eight designs brought in, a table of the designs
// (free, or behind a video that is or is not watched yet: the offer or the choice), the
// host's finished video unlocking a design, the completion after the first choice, one
// house banner however often the player chooses, Next on to the ketchup, and unlocks kept
// for a later play on the same data directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "carts/fries/FriesCart.h"
#include "carts/fries/Level4.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollView.h"
#include "popups/MyAds.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/StepPlay.h"
#include "tests/carts/frame/VideoOfferSupport.h"
#include "tests/support/TempDirectory.h"

using namespace platform;
using namespace cart_test;

namespace {

constexpr double kChipsIn = 5.0;     // the last chip stops wobbling 5 s after the opening
constexpr double kChipsDown = 5.5;   // and lands 0.5 s later
constexpr double kPickerIn = 6.25;   // touch back 1.25 s later
constexpr double kNextAfterChoice = 1.5;

// Designs 2, 4, 6, 7 and 8 are behind the rewarded-video items 51 to 55.
int itemOf(int design) {
  switch (design) {
    case 2: return 51;
    case 4: return 52;
    case 6: return 53;
    case 7: return 54;
    case 8: return 55;
    default: return 0;
  }
}

class PacketPlay : public StepFixture {
 protected:
  void start(Size screen) {
    startScene(&Level4::createScene, {.foodIndex = 3, .levelNumber = 3}, screen, {"Level5"});
  }
  Level4* scene() const { return dynamic_cast<Level4*>(frame()); }
  ImageButton* design(int t) const { return scene()->picker().thumbnail(1, t); }
  // The recipe note closes; the chips drop and the picker comes in.
  void openPicker() {
    waitUntil(kRecipeNoteSeconds + kPickerIn + 0.05);
    ASSERT_TRUE(scene()->isTouchOn());
  }
  // Scrolls the list (dragged near its left edge) until the design's touch area is all in
  // view, then taps it near its left edge: clear of the more-games button over the panel's
  // top.
  void tapDesign(int t) {
    ScrollView* list = scene()->picker().list();
    const Rect view = list->getParent()->nodeToWorldTransform().applyToRect(list->getBoundingBox());
    auto box = [&] { return design(t)->getParent()->nodeToWorldTransform().applyToRect(design(t)->getBoundingBox()); };
    auto shown = [&] { return box().minY() >= view.minY() - 1 && box().maxY() <= view.maxY() + 1; };
    for (int n = 0; n < 6 && !shown(); ++n) {
      const bool below = box().minY() < view.minY();
      const float from = below ? view.minY() + 20 : view.maxY() - 20;
      const float to = below ? view.maxY() - 20 : view.minY() + 20;
      const float x = view.minX() + 20 * minScale();  // clear of the more-games button too
      path({Vec2(x, from), Vec2(x, to)}, 0.5, 10);
      h().wait(1);  // the glide and any spring back are over
    }
    ASSERT_TRUE(shown()) << "design " << t;
    h().tap(Vec2(box().minX() + 20 * minScale(), box().midY()));
  }
  int houseBanners() const {
    int banners = 0;
    for (Node* child : frame()->getChildren()) banners += dynamic_cast<MyAds*>(child) ? 1 : 0;
    return banners;
  }
  HostEntryPointsInstalled entryPoints_;
};

using FriesPacketScene = OnEachScreen<PacketPlay>;
using FriesPacketEdges = OnTheDesignScreen<PacketPlay>;

TEST_P(FriesPacketScene, ChipsDropThePickerComesAndAFreeDesignCompletesTheChoice) {
  expectBuiltWith(false, "loadAdmob");
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(pictureNode(popup(), "FrenchFries_Note_1_3.png"), nullptr);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(frame()->tick(row)->getPosition(), fries::kNoteRows[row]);
  EXPECT_EQ(frame()->tick(3)->getPosition(), Vec2(106, 27500));

  // The packet stands about the line x = 460·sx, plain, its chips waiting above it.
  const fries::Packet& packet = scene()->packet();
  EXPECT_EQ(packet.back->getPosition(), centred(460, 460, 308));
  EXPECT_EQ(packet.front->getPosition(), centred(460, 460, 315));
  EXPECT_EQ(packet.front->getPictureName(), "screen4_packet1.png");
  EXPECT_FLOAT_EQ(packet.back->getScale(), minScale());
  for (int i = 0; i < fries::kChips; ++i) {
    EXPECT_FALSE(packet.chips[std::size_t(i)]->isVisible()) << i;
    EXPECT_EQ(packet.chips[std::size_t(i)]->getTag(), fries::kPacketChips[std::size_t(i)].k) << i;
  }
  EXPECT_EQ(scene()->picker().panel()->getPosition(), onScreen(Vec2(1200, 384)));

  // The opening: the chips drop one after another; touch stays off until the picker rests.
  const double opening = kRecipeNoteSeconds;
  waitUntil(opening + 0.1);
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_TRUE(packet.chips[0]->isVisible());
  EXPECT_FALSE(packet.chips[14]->isVisible());
  waitUntil(opening + kChipsIn + 0.02);
  EXPECT_FLOAT_EQ(packet.chips[14]->getRotation(), fries::kPacketChips[14].rotation) << "the last wobble is over";
  waitUntil(opening + kChipsDown + 0.02);
  for (int i = 0; i < fries::kChips; ++i) {
    const fries::PacketChip& row = fries::kPacketChips[std::size_t(i)];
    EXPECT_EQ(packet.chips[std::size_t(i)]->getPosition(), row.at) << i;
    EXPECT_FLOAT_EQ(packet.chips[std::size_t(i)]->getRotation(), row.rotation) << i;
    EXPECT_EQ(packet.chips[std::size_t(i)]->isFlippedX(), row.mirrored) << i;
  }
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_FALSE(scene()->menu()->isEnabled());
  waitUntil(opening + kPickerIn - 0.05);
  EXPECT_FALSE(scene()->isTouchOn());
  waitUntil(opening + kPickerIn + 0.05);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(scene()->picker().list()->isEnabled());
  EXPECT_EQ(scene()->picker().panel()->getPosition(), onScreen(Vec2(925, 384)));

  // Design 3 is free: taken at once; Next shows 1.5 s later.
  h().sounds();
  tapDesign(3);
  EXPECT_EQ(WrapperIndex, 3);
  EXPECT_EQ(packet.front->getPictureName(), "screen4_packet3.png");
  EXPECT_EQ(particlesOf(packet.front, "successParticles.plist"), 1);
  EXPECT_TRUE(AdManage) << "the host banner goes with a choice";
  h().wait(kNextAfterChoice - 0.1);
  EXPECT_FALSE(scene()->nextButton()->isVisible());
  h().wait(0.2);
  EXPECT_TRUE(scene()->nextButton()->isVisible());

  tapNode(scene()->nextButton());
  h().wait(0.45);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "Level5");
  EXPECT_EQ(landings()[0].levelNumber, 4);
  EXPECT_EQ(WrapperIndex, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, FriesPacketScene, ::testing::ValuesIn(kScreens), screenName);

// ---- the eight designs ------------------------------------------------------------------------

struct DesignCase {
  const char* name;
  int design;
  bool watched;  // its video watched in an earlier play (the key already true)
  bool chosen;   // else the video offer opens
};
void PrintTo(const DesignCase& c, std::ostream* out) { *out << c.name; }

const DesignCase kDesignCases[] = {
    {"OneIsFree", 1, false, true},         {"TwoIsLocked", 2, false, false},
    {"TwoWatchedBefore", 2, true, true},   {"ThreeIsFree", 3, false, true},
    {"FourIsLocked", 4, false, false},     {"FiveIsFree", 5, false, true},
    {"SixIsLocked", 6, false, false},      {"SevenIsLocked", 7, false, false},
    {"SevenWatchedBefore", 7, true, true}, {"EightIsLocked", 8, false, false},
    {"EightWatchedBefore", 8, true, true},
};

class FriesPacketDesign : public PacketPlay, public ::testing::WithParamInterface<DesignCase> {
 protected:
  void SetUp() override {
    // The key as an earlier play left it in the settings store.
    if (GetParam().watched) {
      dataDirectory = data_.path();
      start(Size(1024, 768));
      h().settings().setBool(SettingKeys::V4VC_PlayVideo(itemOf(GetParam().design)), true);
    }
    start(Size(1024, 768));
    openPicker();
  }
  test_support::TempDirectory data_;
};

TEST_P(FriesPacketDesign, AFreeOrWatchedDesignIsChosenALockedOneOffersTheVideo) {
  const DesignCase& c = GetParam();
  const int item = itemOf(c.design);
  if (item != 0) {
    ASSERT_NE(scene()->picker().lockOf(item), nullptr);
    EXPECT_EQ(scene()->picker().lockOf(item)->isVisible(), !c.watched) << "the lock of a watched design is gone";
  }
  WrapperIndex = 6;
  requestVideoItemIndex = 1;
  tapDesign(c.design);
  if (c.chosen) {
    EXPECT_EQ(WrapperIndex, c.design);
    EXPECT_EQ(scene()->packet().front->getPictureName(), "screen4_packet" + std::to_string(c.design) + ".png");
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(scene()->isTouchOn());
    EXPECT_EQ(requestVideoItemIndex, 1);
    return;
  }
  EXPECT_EQ(WrapperIndex, 6) << "nothing chosen";
  EXPECT_EQ(scene()->packet().front->getPictureName(), "screen4_packet1.png");
  EXPECT_EQ(requestVideoItemIndex, item);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupVideoOffer);
  EXPECT_EQ(popup()->getTag(), 555);
  EXPECT_EQ(popup()->getLocalZOrder(), 55);
  EXPECT_FALSE(scene()->isTouchOn());
  EXPECT_FALSE(scene()->picker().list()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Designs, FriesPacketDesign, ::testing::ValuesIn(kDesignCases), caseName<DesignCase>);

// ---- the video, the completion, the banner ---------------------------------------------------

TEST_F(FriesPacketEdges, TheFinishedVideoUnlocksTheDesignWhichTheNextTapChooses) {
  openPicker();
  tapDesign(7);
  ASSERT_NE(popup(), nullptr);
  ImageButton* lock = scene()->picker().lockOf(54);
  ASSERT_TRUE(lock->isVisible());

  hostFinishesVideo();
  h().frames(1);
  EXPECT_FALSE(lock->isVisible());
  EXPECT_EQ(popup(), nullptr) << "the offer is taken away";
  EXPECT_EQ(RingIndex, 0) << "without a close signal";
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_EQ(WrapperIndex, 1) << "the unlock chooses nothing";
  EXPECT_FALSE(scene()->nextButton()->isEnabled());

  tapDesign(7);
  EXPECT_EQ(WrapperIndex, 7);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(scene()->nextButton()->isEnabled());
}

TEST_F(FriesPacketEdges, TheOfferClosedGivesTouchBackWithTheDesignStillLocked) {
  openPicker();
  tapDesign(2);
  h().wait(0.1);
  tapNode(popupButton(popup(), kOfferClose));
  h().frames(2);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(scene()->isTouchOn());
  EXPECT_TRUE(scene()->picker().lockOf(51)->isVisible());
  EXPECT_EQ(WrapperIndex, 1);
}

TEST_F(FriesPacketEdges, EveryChoiceKeepsTheHostBannerHiddenWithOneHouseBannerAndOneCompletion) {
  openPicker();
  EXPECT_FALSE(AdManage);
  EXPECT_EQ(houseBanners(), 1);
  const int designs[] = {1, 3, 5, 1, 3, 5, 1, 3, 5, 1};
  for (int t : designs) {
    tapDesign(t);
    h().wait(kNextAfterChoice + 0.1);  // past the completion of the first
  }
  EXPECT_EQ(WrapperIndex, 1);
  EXPECT_TRUE(AdManage);
  EXPECT_EQ(houseBanners(), 1) << "each choice's banner layer takes the place of the one before";
  EXPECT_EQ(frame()->getChildByTag(500), frame()->houseBanner());
  EXPECT_EQ(particlesOf(frame()->backdrop(), "ribbon_fall.plist"), 1) << "one completion";
}

TEST_F(FriesPacketEdges, ADesignUnlockedInOnePlayNeedsNoVideoInALaterPlay) {
  test_support::TempDirectory data;
  dataDirectory = data.path();
  start(Size(1024, 768));
  openPicker();
  tapDesign(6);
  hostFinishesVideo();
  h().frames(1);
  ASSERT_FALSE(scene()->picker().lockOf(53)->isVisible());

  // The player comes back to the game another day: the same settings store.
  start(Size(1024, 768));
  EXPECT_FALSE(scene()->picker().lockOf(53)->isVisible());
  EXPECT_TRUE(scene()->picker().lockOf(54)->isVisible());
  openPicker();
  tapDesign(6);
  EXPECT_EQ(WrapperIndex, 6);
  EXPECT_EQ(popup(), nullptr);
}

}  // namespace
