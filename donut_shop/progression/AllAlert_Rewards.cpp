// The popups of lives and video rewards.
//
// No lives (code 4): the countdown to the next life (AllAlert_Countdowns.cpp), a video for one
// life, and full lives for 100 diamonds; both buttons grey out once the lives are full (the
// popup's every-frame check). Lives full (5): an OK button. Diamonds for a video (6): its
// video button, greyed during the video pause. Video reward (7): the diamonds a finished
// video earned, collected once, flown to the diamond box of the screen below and handed to
// it (DiamonAddNo), which banks them.
//
// The videos are asked by the shop's video rule (ShopVideos.h) and paid by the screen below:
// the map gives the life, the map or the upgrade screen opens popup 7.

#include "app/Globals.h"
#include "app/Pictures.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopClock.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/ShopVideos.h"
#include "platform/clock/WallClock.h"
#include "platform/core/Action.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

constexpr float kLifeVideoY = 158, kLifeDiamondY = 74, kLivesFullOkY = 73, kCollectY = 67;
constexpr int kFullLivesPrice = 100;
constexpr int kVideoReward = 5;  // diamonds
constexpr Vec2 kParticleFrom{512, 384};
constexpr Vec2 kMapDiamondBox{785, 760}, kUpgradeScreenDiamondBox{600, 760};
constexpr int kParticleZ = 50;
constexpr double kFlightSeconds = 1;
// The board's way out: a pause, 1.1 times its scale in 0.2 s, then 0 in 0.2 s.
constexpr double kRewardShownSeconds = 2, kOkShownSeconds = 0.2, kBoardOutLegSeconds = 0.2;

}  // namespace

// ---- no lives --------------------------------------------------------------------------------

void AllAlert::addNoLives() {
  // 1. The close button stands where the frame put it; the interval is the half hour.
  // 2. The count and the heart, then the two buttons.
  addLifeCountdown();
  const float middle = board_->getContentSize().width / 2;
  lifeVideoButton_ = addPicture(board_, "alert_life_button2.png", Vec2(middle, kLifeVideoY));
  lifeDiamondButton_ = addPicture(board_, "alert_life_button1.png", Vec2(middle, kLifeDiamondY));
  // 3., 4. Full lives leave nothing to buy; full lives cost 100 diamonds.
  const int lives = donut_shop::readCounter(donut_shop::lives());
  if (lives >= donut_shop::kMaxLives) donut_shop::greyButton(lifeVideoButton_, "alert_life_button2_1.png");
  if (lives >= donut_shop::kMaxLives || donut_shop::readCounter(donut_shop::diamonds()) < kFullLivesPrice)
    donut_shop::greyButton(lifeDiamondButton_, "alert_life_button1_1.png");
  // 5.
  startLifeCountdown();
}

void AllAlert::tapNoLives(Vec2 inBoard) {
  if (donut_shop::reachesActive(lifeVideoButton_, inBoard)) {
    donut_shop::pressButton(lifeVideoButton_);
    donut_shop::askForVideo(donut_shop::VideoPurpose::Life);
    return;
  }
  if (donut_shop::reachesActive(lifeDiamondButton_, inBoard)) {
    donut_shop::pressButton(lifeDiamondButton_);
    // The price and the lives in one transaction; the popup stays, and greys its buttons on
    // the next frame.
    donut_shop::CounterBatch()
        .add(donut_shop::diamonds(), -kFullLivesPrice)
        .set(donut_shop::lives(), donut_shop::kMaxLives)
        .commit();
    // The map's top bar shows what was bought at once, not only on the next map.
    if (auto* map = dynamic_cast<DonutSelection*>(getParent())) {
      map->AddLife();
      map->UpdateDiamondLabel();
    }
  }
}

// ---- lives full ------------------------------------------------------------------------------

void AllAlert::addLivesFull() {
  okButton_ = addPicture(board_, "alert_life1_button.png", Vec2(board_->getContentSize().width / 2, kLivesFullOkY));
}

void AllAlert::tapLivesFull(Vec2 inBoard) {
  if (donut_shop::isUsed(okButton_) || !donut_shop::reaches(okButton_, inBoard)) return;
  donut_shop::markUsed(okButton_);  // the board goes once
  donut_shop::pressButton(okButton_);
  leaveAfter(kOkShownSeconds);
}

// Waits, then scales the board out and leaves without the close path (AlertNo keeps its code);
// `gone` runs just before the popup leaves.
void AllAlert::leaveAfter(double seconds, std::function<void()> gone) {
  board_->runAction(act::sequence({act::delay(seconds), act::scaleTo(kBoardOutLegSeconds, 1.1f * scale_.min),
                                   act::scaleTo(kBoardOutLegSeconds, 0), act::call([this, gone = std::move(gone)] {
                                     RefPtr<AllAlert> keep(this);
                                     if (gone) gone();
                                     removeFromParent();
                                   })}));
}

// ---- diamonds for a video --------------------------------------------------------------------

void AllAlert::tapDiamondVideo(Vec2 inBoard) {
  if (!donut_shop::reachesActive(videoButton_, inBoard)) return;
  donut_shop::pressButton(videoButton_);
  donut_shop::askForVideo(donut_shop::VideoPurpose::Diamonds);
}

// ---- the video reward ------------------------------------------------------------------------

void AllAlert::addVideoReward() {
  collectButton_ = addPicture(board_, "alert_reward1_button.png", Vec2(board_->getContentSize().width / 2, kCollectY));
}

void AllAlert::tapVideoReward(Vec2 inBoard) {
  if (donut_shop::isUsed(collectButton_) || !donut_shop::reaches(collectButton_, inBoard)) return;
  donut_shop::markUsed(collectButton_);  // collected once
  Delay_Value = 0;
  donut_shop::pressButton(collectButton_);
  // The video pause counts from now.
  const LocalTime now = wallClock().localNow();
  donut_shop::writeStamp(donut_shop::kVideoStamp, now);
  FC_LOG("store  ok hour  is %d", now.hour);
  FC_LOG("store ok min  is %d", now.minute);
  DelayTask(2);
}

ParticleSystem* AllAlert::flyPrize(Vec2 to, bool diamonds, std::function<void()> landed) {
  return flyPrize(this, scale_.point(kParticleFrom.x, kParticleFrom.y), to, diamonds, std::move(landed));
}

ParticleSystem* AllAlert::flyPrize(Node* parent, Vec2 from, Vec2 to, bool diamonds, std::function<void()> landed) {
  ParticleSystem* prize = ParticleSystem::create("CoinMoveParticle.plist");
  prize->setPosition(from);
  prize->setScaleY(-1);  // flipped vertically: it trails downwards as it rises
  if (diamonds) prize->setTexture(TextureCache::instance().get("diamond_particle.png"));
  parent->addChild(prize, kParticleZ);
  prize->runAction(act::sequence({act::moveTo(kFlightSeconds, to), act::hide(), act::call(std::move(landed))}));
  return prize;
}

// The video reward's pay-out: the diamonds fly to the diamond box of the screen below, which
// banks them as they land; the popup goes 2.4 s after the collect.
void AllAlert::payVideoReward() {
  Vec2 box = kMapDiamondBox;
  if (isUpgrageScreen) {
    Delay_Value = 1;
    box = kUpgradeScreenDiamondBox;
  }
  prizeParticle_ = flyPrize(scale_.point(box.x, box.y), true, [this] {
    DiamonAddNo = kVideoReward;
    DelaySound(1);
  });
  leaveAfter(kRewardShownSeconds);
}
