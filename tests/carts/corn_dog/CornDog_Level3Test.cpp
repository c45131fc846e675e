// The corn dog stick scene, played through its switch as a player would: the recipe note,
// the panel of sticks brought in and pulsing, the locked sticks and the host's video-finished
// call from a thread of its own, the plate that the first stick brings, the sausage dragged
// onto the stick's tip (or let go short of it), the banner switch, Next on to the moulds, and
// CornDog_StickIndex kept across the scenes and Home. At 1024 x 768 and at 1280 x 720.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/SceneRegistry.h"
#include "app/ScreenManager.h"
#include "app/SettingsKeys.h"
#include "carts/corn_dog/CornDog_Level3.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollView.h"
#include "popups/PopupCodes.h"
#include "popups/RingAlertExtra.h"
#include "tests/carts/corn_dog/CornDogPlay.h"
#include "tests/carts/frame/VideoOfferSupport.h"

using namespace platform;
using namespace cart_test;
using namespace corndog_test;

namespace {

constexpr int kFirstItem = 56;  // the rewarded-video item of stick 1; stick 2k − 1 has 55 + k

class StickPlay : public CornDogFixture {
 protected:
  void start(Size screen, const std::function<void()>& beforeSwitch = {}) {
    openThrough(kCornDogCart, &ScreenManager::onCornDog_Level3, "CornDog_Level3", &CornDog_Level3::createScene,
                screen, {"CornDog_Level4"}, beforeSwitch);
  }
  CornDog_Level3* scene() const { return dynamic_cast<CornDog_Level3*>(frame()); }
  const carts::VideoItemPicker& picker() const { return scene()->picker(); }
  ImageButton* stick(int k) const { return picker().thumbnail(1, k); }
  void tapStick(int k) { tapThumbnail(scene()->picker(), 1, k); }

  // A stick applied, and the plate's jump (touch off for 1 s) over.
  void applyStick(int k) {
    tapStick(k);
    ASSERT_TRUE(waitForTouch(3));
    h().frames(1);
  }
  // The finger whose probe (the finger plus (115·min, 105·min)) lies on the stick's tip.
  Vec2 fingerOnTip() const { return work(565, 439) - Vec2(115 * minScale(), 105 * minScale()); }
  Vec2 plateSausage() const { return middleOf(node("plateSausage")); }
  // The sausage dragged from the plate onto the stick (the finger stays down).
  void skewer() {
    path({plateSausage(), fingerOnTip()}, 0.4, 8, false);
    h().up(fingerOnTip());
  }
  bool stickApplied(int k) const {
    return node<Sprite>("stick")->isVisible() && node<Sprite>("stick")->getPictureName() == numbered(k);
  }
  static std::string numbered(int k) { return "screen3_stick" + std::to_string(k) + ".png"; }

  HostEntryPointsInstalled entryPoints_;
};

using CornDogStickScene = OnEachScreen<StickPlay>;

TEST_P(CornDogStickScene, OpensWithItsRecipeNoteAndBringsThePanelInAfterIt) {
  EXPECT_EQ(LevelNumber, 2);
  EXPECT_FALSE(AdManage);
  const std::vector<std::string> calls = h().hostCalls();
  EXPECT_EQ(matching(calls, "loadAdmob").size(), 1u);
  EXPECT_EQ(matching(calls, "showAd").size(), 1u);
  EXPECT_EQ(houseBanners(), 1);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->builtCode(), kPopupRecipeNote);
  EXPECT_FALSE(frame()->isTouchOn());
  EXPECT_EQ(frame()->nextButton()->getPosition(), design(920, 70));
  Sprite* panel = picker().panel();
  EXPECT_EQ(panel->getPosition(), design(1200, 384));

  waitSinceOpening(kRecipeNoteSeconds + 0.1);
  EXPECT_FALSE(frame()->isTouchOn()) << "the panel is on its way";
  waitSinceOpening(kRecipeNoteSeconds + 1.3);
  ASSERT_TRUE(frame()->isTouchOn());
  expectNear(panel->getPosition(), design(925, 384), "the panel rests at 925");
  // The pulse: from 1.1·min back to min, forever, until a stick is chosen.
  float largest = 0;
  for (int n = 0; n < 60; ++n) {
    h().frames(1);
    largest = std::max(largest, panel->getScale());
  }
  EXPECT_NEAR(largest, 1.1f * minScale(), 0.01f);
  EXPECT_EQ(node<Sprite>("plate")->getPosition(), design(-400, 281)) << "the plate waits off screen";
  expectCartSideMenu();
}

struct StickTap {
  const char* name;
  int stick;
  bool unlockedBefore;  // the item's key already true when the scene opens
  bool skewered;        // tapped after the sausage is on the stick
  bool offers;          // the video offer opens
};

TEST_P(CornDogStickScene, ATapOnAStickAppliesItOrOffersItsVideo) {
  const StickTap taps[] = {
      {"AFreeStick", 2, false, false, false},
      {"ALockedStick", 1, false, false, true},
      {"ALockedStickOfTheLastRow", 11, false, false, true},
      {"AStickUnlockedEarlier", 5, true, false, false},
      {"AFreeStickLastInTheList", 12, false, false, false},
      {"AFreeStickAfterTheSkewering", 8, false, true, false},
      {"ALockedStickAfterTheSkewering", 3, false, true, true},
  };
  for (const StickTap& tap : taps) {
    SCOPED_TRACE(tap.name);
    const int item = tap.stick % 2 == 1 ? kFirstItem + tap.stick / 2 : 0;
    start(GetParam(), [&] {
      if (tap.unlockedBefore) h().settings().setBool(SettingKeys::V4VC_PlayVideo(item), true);
    });
    if (item) {
      EXPECT_EQ(picker().lockOf(item)->isVisible(), !tap.unlockedBefore);
    }
    openLevelThrough();
    if (tap.skewered) {
      applyStick(6);
      skewer();
      h().wait(2.1);
      ASSERT_TRUE(scene()->isSausageOnStick());
    }
    const Vec2 platePlace = node("plate")->getPosition();
    h().sounds();
    tapStick(tap.stick);
    h().frames(1);
    const std::vector<std::string> sounds = effectsPlayed(h().sounds());
    EXPECT_EQ(count(sounds, "playSound.mp3"), 1) << "the click";
    if (tap.offers) {
      ASSERT_NE(popup(), nullptr);
      EXPECT_EQ(popup()->builtCode(), kPopupVideoOffer);
      EXPECT_EQ(popup()->getTag(), kVideoOfferTag);
      EXPECT_EQ(requestVideoItemIndex, item);
      EXPECT_EQ(CornDog_StickIndex, tap.skewered ? 6 : 2) << "unchanged";
      EXPECT_FALSE(frame()->isTouchOn());
      EXPECT_FALSE(stickApplied(tap.stick));
      EXPECT_EQ(praiseCount(sounds), 0);
    } else {
      EXPECT_EQ(popup(), nullptr);
      EXPECT_EQ(CornDog_StickIndex, tap.stick);
      EXPECT_TRUE(stickApplied(tap.stick));
      EXPECT_EQ(praiseCount(sounds), 1);
      EXPECT_EQ(particlesOf(node("stick"), "successParticles.plist"), tap.skewered ? 2 : 1);
      h().wait(1.1);
      if (tap.skewered) {
        EXPECT_EQ(node("plate")->getPosition(), platePlace) << "the plate does not come back";
      } else {
        expectNear(node("plate")->getPosition(), design(345, 281), "the first stick brings the plate");
        EXPECT_TRUE(handPointsAt(design(345, 401)));
      }
      EXPECT_TRUE(frame()->isTouchOn());
      EXPECT_EQ(picker().panel()->getNumberOfRunningActions(), 0u) << "the pulse has stopped";
    }
  }
}

TEST_P(CornDogStickScene, AWatchedVideoUnlocksTheStickWithinAFrameAndTheNextTapAppliesIt) {
  openLevelThrough();
  // An offer closed by its button: touch comes back, and the panel does not slide in again.
  tapStick(3);
  Sprite* close = popupButton(popup(), kOfferClose);
  ASSERT_NE(close, nullptr);
  h().wait(0.6);
  tapNode(close);
  h().wait(0.3);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(picker().lockOf(kFirstItem + 1)->isVisible());
  expectNear(picker().panel()->getPosition(), design(925, 384), "the panel stays");
  EXPECT_EQ(picker().panel()->getNumberOfRunningActions(), 1u) << "its pulse only";

  tapStick(1);
  ASSERT_NE(popup(), nullptr);
  hostFinishesVideo();
  h().frames(1);
  EXPECT_FALSE(picker().lockOf(kFirstItem)->isVisible());
  EXPECT_EQ(popup(), nullptr) << "the offer is taken away";
  EXPECT_EQ(RingIndex, 0) << "without a close signal";
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_EQ(CornDog_StickIndex, 2) << "the unlock applies nothing";
  tapStick(1);
  h().frames(1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(CornDog_StickIndex, 1);
  EXPECT_TRUE(stickApplied(1));
}

TEST_P(CornDogStickScene, TheSausageWaitsForAStickAndLetGoShortOfTheTipGoesBackOntoThePlate) {
  openLevelThrough();
  // Where the plate will stand: nothing to pick up yet.
  path({design(345, 281), design(420, 330)}, 0.2, 4, false);
  EXPECT_EQ(frame()->pickedTool(), -1);
  h().up(design(420, 330));

  applyStick(2);
  const Vec2 from = plateSausage();
  const Vec2 shortOfTip = from + (fingerOnTip() - from) * 0.25f;
  h().sounds();
  path({from, shortOfTip}, 0.3, 6, false);
  EXPECT_EQ(frame()->pickedTool(), 1);
  EXPECT_FALSE(node("plateSausage")->isVisible());
  EXPECT_TRUE(node("sausage")->isVisible());
  expectNear(node("sausage")->getPosition(), shortOfTip, "the sausage follows the finger");
  EXPECT_FLOAT_EQ(node("sausage")->getRotation(), -45);
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "a silent pick";
  h().up(shortOfTip);
  EXPECT_FALSE(frame()->isTouchOn());
  h().wait(0.75);
  EXPECT_FALSE(node("sausage")->isVisible());
  expectNear(node("sausage")->getPosition(), from, "back where the drag began");
  EXPECT_FLOAT_EQ(node("sausage")->getRotation(), 0);
  EXPECT_TRUE(node("plateSausage")->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(handPointsAt(design(345, 401)));
  EXPECT_FALSE(scene()->isSausageOnStick());
  EXPECT_TRUE(effectsPlayed(h().sounds()).empty()) << "nothing sounds on the way back";

  // Picked again from the plate, it skewers.
  skewer();
  h().wait(2.1);
  EXPECT_TRUE(scene()->isSausageOnStick());
}

TEST_P(CornDogStickScene, TheSkeweringHidesTheBannerAndNextShows1Point5SAfterTheSlide) {
  openLevelThrough();
  applyStick(4);
  // Move by move towards the tip until the sausage is skewered.
  const Vec2 from = plateSausage();
  h().down(from);
  for (int i = 1; i <= 20 && !scene()->isSausageOnStick(); ++i) h().move(from + (fingerOnTip() - from) * (float(i) / 20));
  const double hitAt = now();
  ASSERT_TRUE(scene()->isSausageOnStick());
  EXPECT_FALSE(frame()->isTouchOn());
  EXPECT_TRUE(AdManage);
  EXPECT_EQ(houseBanners(), 1) << "the new layer replaced the old one";
  h().up(fingerOnTip());  // not delivered: touch is off
  EXPECT_EQ(frame()->pickedTool(), -1);

  waitUntil(hitAt + 2.05);
  expectNear(node("sausage")->getPosition(), work(606, 480), "slid along the stick");
  EXPECT_TRUE(node("sausage")->isVisible());
  EXPECT_FALSE(node("plateSausage")->isVisible());
  EXPECT_LT(node("plate")->getPositionX(), 0) << "the plate has left";
  waitUntil(hitAt + 3.5 - 0.05);
  EXPECT_FALSE(frame()->nextButton()->isVisible());
  waitUntil(hitAt + 3.55);
  EXPECT_TRUE(frame()->nextButton()->isVisible());
  EXPECT_TRUE(frame()->isTouchOn());
  EXPECT_TRUE(AdManage);
  EXPECT_EQ(houseBanners(), 1);

  // The sausage cannot be taken off again.
  path({middleOf(node("sausage")), design(300, 300)}, 0.2, 4);
  EXPECT_TRUE(scene()->isSausageOnStick());
  expectNear(node("sausage")->getPosition(), work(606, 480), "stays on the stick");

  tapNode(frame()->nextButton());
  h().wait(0.5);
  ASSERT_EQ(landings().size(), 1u);
  EXPECT_EQ(landings()[0].scene, "CornDog_Level4");
  EXPECT_EQ(landings()[0].levelNumber, 3);
  EXPECT_EQ(CornDog_StickIndex, 4);
}

TEST_P(CornDogStickScene, TheStickIndexOutlastsHomeAndANewVisitUntilAnotherStickIsApplied) {
  openLevelThrough();
  applyStick(10);
  ASSERT_EQ(CornDog_StickIndex, 10);
  tapNode(frame()->menuButton());
  h().wait(0.3);
  tapNode(frame()->homeButton());
  h().wait(0.1);
  ASSERT_EQ(h().sceneName(), "LevelSelect");
  EXPECT_EQ(CornDog_StickIndex, 10);

  ScreenManager::onCornDog_Level3();
  h().wait(kFadeSeconds);
  ASSERT_EQ(h().sceneName(), "CornDog_Level3");
  EXPECT_EQ(CornDog_StickIndex, 10) << "a new visit keeps it";
  EXPECT_FALSE(node("stick")->isVisible());
  waitUntil(now() + kRecipeNoteSeconds);
  ASSERT_TRUE(waitForTouch());
  tapStick(6);
  EXPECT_EQ(CornDog_StickIndex, 6);
}

INSTANTIATE_TEST_SUITE_P(Screens, CornDogStickScene, ::testing::ValuesIn(kScreens), screenName);

}  // namespace
