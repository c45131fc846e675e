// The video-locked item picker, played on a bench scene shaped like another cart's picker:
// two pages of different sizes, locks on irregular thumbnails, thumbnails whose touch follows
// the scene's. What it pins: which locks a page starts with, what a tap chooses or offers,
// that the scene's touch switch (the frame's own calls included) reaches the list, the
// buttons and the thumbnails, the page swap and the panel's one slide, an unlock that waits
// for its page to be built, and the panel brought in by a scene's script.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "carts/frame/CookingScene.h"
#include "carts/frame/VideoItemPicker.h"
#include "platform/core/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"
#include "tests/carts/CartTestSupport.h"
#include "tests/carts/frame/VideoOfferSupport.h"

using namespace platform;
using namespace cart_test;
using carts::design;

namespace {

const carts::SceneParameters kBenchParameters = {
    .form = carts::SceneForm::Step,
    .backdrop = "bench_bg.png",
};

constexpr carts::LockedItem kFirstLocks[] = {{2, 91}, {3, 92}};
constexpr carts::LockedItem kSecondLocks[] = {{1, 93}};
constexpr carts::PickerPage kBenchPages[] = {
    // button          thumbnails            count tags locks         inner first step  x
    {"bench_a_%d.png", "bench_a%d_%d.png",   4,    10,  kFirstLocks,  900,  650,  100,  55},
    {"bench_b_%d.png", "bench_b%d.png",      3,    20,  kSecondLocks, 800,  650,  100,  58},
};
const carts::PickerParameters kBenchPicker = {
    .panelAt = design(1200, 384),
    .panelIn = design(960, 384),
    .listAt = {0, 15},
    .listTrim = 32,
    .itemHeight = 100,
    .lockAt = {40, 20},
    .buttonsAt = design(68, 500),
    .buttonsIn = design(100, 600),
    .buttonsStep = -150,
    .buttonsOutX = -120,
    .buttonsSlideSeconds = 0.4,
    .buttonsGap = 0.3,
    .clickEvery = 0.25,
    .placeFirstPage = true,
    .thumbnailsFollowTouch = true,
    .pages = kBenchPages,
};

// The bench's picker: kBenchPicker unless a test changes it before its run.
carts::PickerParameters gPicker = kBenchPicker;

class PickerBench : public carts::CookingScene {
 public:
  static Scene* createScene() { return sceneWith<PickerBench>(); }
  static PickerBench* create() { return createObject<PickerBench>(); }
  std::string className() const override { return "PickerBench"; }
  // The picker attached: the frame's touch switch reaches it and its locks are polled.
  PickerBench() : CookingScene(kBenchParameters), picker(*this, gPicker) { attachPicker(picker); }

  carts::VideoItemPicker picker;
  std::vector<std::pair<int, int>> chosen;  // (page, thumbnail) of each chosen tap

 protected:
  void addSprites() override {
    picker.addPanel();
    picker.addList([this](Ref* sender) { picker.openCategory(dynamic_cast<Node*>(sender)->getTag()); },
                   {[this](Ref* sender) { choose(1, sender); }, [this](Ref* sender) { choose(2, sender); }});
    picker.categoryButton(2)->setPosition(at(design(68, 300)));
  }

 private:
  void choose(int page, Ref* sender) {
    if (int k = picker.tapItem(sender)) chosen.emplace_back(page, k);
  }
};

constexpr double kNoteCloses = 6.5;

class Picker : public CartFixture {
 protected:
  void SetUp() override {
    gPicker = kBenchPicker;
    startRun(&PickerBench::createScene);
  }
  PickerBench* bench() const { return dynamic_cast<PickerBench*>(frame()); }
  carts::VideoItemPicker& picker() const { return bench()->picker; }
  void openCategory(int c) {
    tapNode(picker().categoryButton(c));
    h().wait(0.6);
  }

  HostEntryPointsInstalled entryPoints_;
};

TEST_F(Picker, FirstPageHidesTheLocksOfUnlockedItemsAsItIsBuilt) {
  startRun([] {
    settings().setBool("V4VC_PlayVideo92", true);  // an earlier visit's video
    return PickerBench::createScene();
  });
  EXPECT_TRUE(picker().lockOf(91)->isVisible());
  EXPECT_FALSE(picker().lockOf(92)->isVisible());
  EXPECT_FALSE(picker().isPageBuilt(2));
  EXPECT_EQ(picker().lockOf(93), nullptr);
  // Placed with the list: thumbnail k at (55, 650 − 100·(k − 1)).
  EXPECT_EQ(picker().thumbnail(1, 4)->getPosition(), Vec2(55, 350));
  EXPECT_EQ(picker().lockOf(91)->getParent(), picker().thumbnail(1, 2));
}

TEST_F(Picker, ATapChoosesItsThumbnailUnlessItsItemIsStillLocked) {
  h().settings().setBool("V4VC_PlayVideo92", true);
  h().wait(kNoteCloses);
  openCategory(1);
  struct Case {
    int k;
    int offered;  // the item the offer asks for, 0: the tap chooses
  };
  const Case cases[] = {{1, 0}, {2, 91}, {3, 0}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("thumbnail " + std::to_string(c.k));
    bench()->chosen.clear();
    requestVideoItemIndex = 0;
    tapNode(picker().thumbnail(1, c.k));
    if (c.offered) {
      ASSERT_NE(popup(), nullptr);
      EXPECT_EQ(popup()->builtCode(), kPopupVideoOffer);
      EXPECT_EQ(requestVideoItemIndex, c.offered);
      EXPECT_TRUE(bench()->chosen.empty());
      tapNode(popupButton(popup(), kOfferClose));
      h().frames(1);
    } else {
      EXPECT_EQ(popup(), nullptr);
      EXPECT_EQ(bench()->chosen, (std::vector<std::pair<int, int>>{{1, c.k}}));
    }
  }
}

TEST_F(Picker, TheScenesTouchSwitchReachesTheListButtonsAndThumbnails) {
  h().wait(kNoteCloses);
  openCategory(1);
  auto pickerTakesTouch = [this] {
    return picker().list()->isEnabled() && picker().list()->isTouchEnabled() &&
           picker().categoryButton(1)->isTouchEnabled() && picker().thumbnail(1, 1)->isTouchEnabled();
  };
  EXPECT_TRUE(pickerTakesTouch());
  bench()->TouchStatus(false);
  EXPECT_FALSE(picker().list()->isEnabled());
  EXPECT_FALSE(picker().list()->isTouchEnabled());
  EXPECT_FALSE(picker().categoryButton(2)->isTouchEnabled());
  EXPECT_FALSE(picker().thumbnail(1, 3)->isTouchEnabled());
  tapNode(picker().thumbnail(1, 1));
  EXPECT_TRUE(bench()->chosen.empty());
  // The frame's own handshake turns it back on: a popup's close signal.
  RingIndex = kRingClosed;
  h().frames(1);
  EXPECT_TRUE(pickerTakesTouch());
  tapNode(picker().thumbnail(1, 1));
  EXPECT_EQ(bench()->chosen.size(), 1u);
}

TEST_F(Picker, OpeningACategoryShowsOnlyItsPageAndSlidesThePanelInOnce) {
  h().wait(kNoteCloses);
  EXPECT_EQ(picker().panel()->getPosition(), onScreen(Vec2(1200, 384)));
  tapNode(picker().categoryButton(2));
  EXPECT_EQ(picker().panel()->getTag(), 1);
  h().wait(0.5);
  EXPECT_EQ(picker().panel()->getPosition(), onScreen(Vec2(960, 384)));
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FALSE(picker().thumbnail(1, k)->isVisible()) << k;
    EXPECT_FALSE(picker().thumbnail(1, k)->isEnabled()) << k;
  }
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(picker().thumbnail(2, k)->isVisible()) << k;
    EXPECT_EQ(picker().thumbnail(2, k)->getPosition(), Vec2(58, 650 - 100 * (k - 1))) << k;
  }
  EXPECT_EQ(picker().list()->getInnerContainerSize().height, 800);
  EXPECT_EQ(picker().currentCategory(), 2);

  // Put back off the screen (as a scene's closing does), it stays there.
  picker().panel()->setPosition(onScreen(Vec2(1200, 384)));
  openCategory(1);
  EXPECT_EQ(picker().panel()->getPosition(), onScreen(Vec2(1200, 384)));
  EXPECT_EQ(picker().list()->getInnerContainerSize().height, 900);
  EXPECT_FALSE(picker().thumbnail(2, 1)->isVisible());
  EXPECT_TRUE(picker().thumbnail(1, 1)->isVisible());
}

// One callback for every video: a video finished elsewhere unlocks the item last asked for,
// which this scene sees once the item's page exists.
TEST_F(Picker, AnUnlockForAPageNotYetBuiltIsSeenOnceItIs) {
  h().wait(kNoteCloses);
  requestVideoItemIndex = 93;
  hostFinishesVideo();
  h().frames(2);
  EXPECT_TRUE(h().settings().getBool("V4VC_PlayVideo93"));
  EXPECT_EQ(picker().lockOf(93), nullptr);
  tapNode(picker().categoryButton(2));
  ImageButton* lock = picker().lockOf(93);
  ASSERT_NE(lock, nullptr);
  h().frames(1);
  EXPECT_FALSE(lock->isVisible());
  EXPECT_TRUE(bench()->isTouchOn());
  h().wait(0.6);
  tapNode(picker().thumbnail(2, 1));
  EXPECT_EQ(bench()->chosen, (std::vector<std::pair<int, int>>{{2, 1}}));
}

// The category buttons come in one after another, each with a click of the ticker, which
// stops after one click per button; they leave at their own heights.
TEST_F(Picker, CategoryButtonsSlideInOneAfterAnotherWithAClickEachAndOutAtTheirHeights) {
  h().wait(kNoteCloses);
  ImageButton* first = picker().categoryButton(1);
  ImageButton* second = picker().categoryButton(2);
  const Vec2 firstStop = onScreen(Vec2(100, 600)), secondStop = onScreen(Vec2(100, 450));
  h().sounds();
  const double start = now();
  picker().slideButtonsIn();
  waitUntil(start + 0.27);
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"playSound.mp3"});
  EXPECT_NE(first->getPosition(), firstStop) << "the first slides for 0.4 s";
  EXPECT_NE(second->getPosition(), secondStop);
  waitUntil(start + 0.42);
  EXPECT_EQ(first->getPosition(), firstStop);
  EXPECT_NE(second->getPosition(), secondStop) << "the second starts 0.3 s after the first";
  waitUntil(start + 0.72);
  EXPECT_EQ(second->getPosition(), secondStop);
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>{"playSound.mp3"}) << "the second click";
  h().wait(1);
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "two buttons, two clicks";
  EXPECT_FALSE(bench()->isScheduled("buttonclick"));

  second->runAction(picker().slideButtonOut(2));
  h().wait(0.45);
  EXPECT_EQ(second->getPosition(), onScreen(Vec2(-120, 450)));
  EXPECT_EQ(first->getPosition(), firstStop);
}

// A ticker of its own length: three clicks for the bench's two buttons, then silence.
TEST_F(Picker, TheClickTickerCanSoundANumberOfClicksOfItsOwn) {
  gPicker.clicks = 3;
  startRun(&PickerBench::createScene);
  h().wait(kNoteCloses);
  h().sounds();
  const double start = now();
  picker().slideButtonsIn();
  waitUntil(start + 0.25 * 3 + 0.05);
  EXPECT_EQ(effectsPlayed(h().sounds()), std::vector<std::string>(3, "playSound.mp3"));
  EXPECT_FALSE(bench()->isScheduled("buttonclick"));
  h().wait(1);
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty());
}

// ---- the panel brought in by the scene's script -----------------------------------------------

struct EntranceCase {
  const char* name;
  carts::PanelEntrance entrance;
  Vec2 stop, rest;  // design places
};
void PrintTo(const EntranceCase& c, std::ostream* out) { *out << c.name; }

class PanelBroughtIn : public CartFixture, public ::testing::WithParamInterface<EntranceCase> {
 protected:
  void SetUp() override {
    gPicker = kBenchPicker;
    gPicker.panelIn = carts::kNoPlace;
    gPicker.entrance = GetParam().entrance;
    startRun(&PickerBench::createScene, Size(1280, 720));
  }
  PickerBench* bench() const { return dynamic_cast<PickerBench*>(frame()); }
  carts::VideoItemPicker& picker() const { return bench()->picker; }
  float listY() const { return picker().list()->getInnerContainer()->getPositionY(); }
  float topY() const {
    return picker().list()->getViewSize().height - picker().list()->getInnerContainerSize().height;
  }
  static bool closeTo(Vec2 a, Vec2 b) { return a.distance(b) < 1e-3f; }
};

TEST_P(PanelBroughtIn, ThePanelReachesItsRestAndTheListItsTopWhileTouchWaits) {
  const EntranceCase& c = GetParam();
  const carts::PanelEntrance& e = c.entrance;
  h().wait(kNoteCloses);
  bench()->TouchStatus(false);
  ASSERT_FLOAT_EQ(listY(), topY()) << "a new list shows its top";
  // Where and when the panel is as its first stop's call runs.
  int stops = 0;
  Vec2 atStop;
  double stoppedAt = 0;
  const double start = now();
  picker().bringIn([&] {
    ++stops;
    atStop = picker().panel()->getPosition();
    stoppedAt = now();
  });

  waitUntil(start + 0.15);
  EXPECT_FLOAT_EQ(listY(), e.fromBottom ? 0 : topY()) << "its last items in view, or its first";
  const double stopAt = start + e.wait + e.seconds;
  waitUntil(stopAt - 0.05);
  EXPECT_EQ(stops, 0);
  waitUntil(stopAt + 0.05);
  ASSERT_EQ(stops, 1);
  EXPECT_TRUE(closeTo(atStop, onScreen(c.stop))) << atStop.x << "," << atStop.y;
  EXPECT_NEAR(stoppedAt, stopAt, 1.5 / 60);
  EXPECT_FALSE(bench()->isTouchOn());

  waitUntil(stopAt + 2 * e.bounceSeconds + 0.01);
  EXPECT_TRUE(closeTo(picker().panel()->getPosition(), onScreen(c.rest)));
  EXPECT_TRUE(bench()->isTouchOn());
  EXPECT_TRUE(picker().list()->isTouchEnabled());
  if (e.fromBottom) {
    EXPECT_NE(listY(), topY()) << "still scrolling up";
    waitUntil(stopAt + e.toTop - 0.1);
    EXPECT_LT(listY(), 0);
    EXPECT_GT(listY(), topY()) << "up to its top in toTop seconds";
  }
  waitUntil(stopAt + e.toTop + 0.05);
  EXPECT_FLOAT_EQ(listY(), topY());
  EXPECT_TRUE(closeTo(picker().panel()->getPosition(), onScreen(c.rest)));
  EXPECT_EQ(stops, 1);
  // Brought in, the panel does not slide again at a category tap.
  picker().openCategory(2);
  h().wait(0.6);
  EXPECT_TRUE(closeTo(picker().panel()->getPosition(), onScreen(c.rest)));
}

INSTANTIATE_TEST_SUITE_P(
    Carts, PanelBroughtIn,
    ::testing::Values(
        // The fries packets: at once, 0.75 s to 920, the list from its bottom.
        EntranceCase{"FriesPacketsFromTheBottom", {}, {920, 384}, {925, 384}},
        // The funnel cake items: after 1 s, lower, the list from its top.
        EntranceCase{"FunnelCakeItemsAfterAWait",
                     {.wait = 1,
                      .stop = design(920, 344),
                      .bounce = design(935, 344),
                      .rest = design(925, 344),
                      .fromBottom = false},
                     {920, 344},
                     {925, 344}}),
    [](const ::testing::TestParamInfo<EntranceCase>& info) { return info.param.name; });

}  // namespace
