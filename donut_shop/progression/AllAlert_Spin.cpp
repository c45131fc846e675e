// The daily spin (code 8): a wheel of ten segments under a frame, and a spin button; no close
// button (the popup leaves by its spin alone).
//
// The tap spins the wheel once: the segment and its prize are drawn at the tap and banked at
// once, in one transaction with the day of the spin ("IsSpinFirstTime", "StoreDate" and the
// full date, "StoreFullDate"), so a spin cut short by closing the app keeps its prize and
// uses up the day. The wheel turns 360 degrees a second for 5 s, then settles in 1 s on the
// drawn segment, the shorter way; the prize flies to the map's coin or diamond box, whose
// label shows it as it lands (7 s); the popup is gone at 8.4 s.

#include <array>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopClock.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/clock/WallClock.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/random/Random.h"

using namespace platform;

namespace {

// The segments, 1 to 10: the wheel's rotation when it stops on one, and its prize. A prize
// below 10 is diamonds, from 10 on coins.
constexpr std::array<SpinSegment, 10> kSegments{{
    {35, 50}, {72, 5}, {107, 250}, {145, 4}, {180, 150}, {215, 1}, {250, 100}, {285, 3}, {322, 200}, {0, 2},
}};
constexpr int kCoinPrizesFrom = 10;

constexpr Vec2 kStandAt{232, -33};
constexpr int kStandZ = -1;
constexpr float kSpinButtonY = 233;
constexpr float kDegreesASecond = 360;
constexpr double kSpinSeconds = 5, kSettleSeconds = 1;
constexpr Vec2 kMapCoinBox{512, 760}, kMapDiamondBox{785, 760};
constexpr double kPrizeShownSeconds = 2;

}  // namespace

SpinSegment AllAlert::spinSegment(int k) {
  return k >= 1 && k <= int(kSegments.size()) ? kSegments[k - 1] : SpinSegment{};
}

bool SpinSegment::inDiamonds() const { return prize < kCoinPrizesFrom; }

void AllAlert::addDailySpin() {
  board_->setOpacity(0);  // the board only gives the size and takes the scale-in
  const Vec2 centre(board_->getContentSize().width / 2, board_->getContentSize().height / 2);
  Sprite* stand = addPicture(board_, "spin_1.png", kStandAt);
  stand->setLocalZOrder(kStandZ);
  wheel_ = addPicture(board_, "spin_2.png", centre);
  addPicture(board_, "spin_3.png", centre);  // the frame over the wheel
  spinButton_ = addPicture(board_, "spin_4.png", Vec2(centre.x, kSpinButtonY));
}

void AllAlert::tapDailySpin(Vec2 inBoard) {
  if (donut_shop::isUsed(spinButton_) || !donut_shop::reaches(spinButton_, inBoard)) return;
  // 1. Once per popup.
  donut_shop::markUsed(spinButton_);
  // 2. The day of the spin, its segment and its prize, in one transaction.
  Delay_Value = 1;
  spunSegment_ = cRandom() % int(kSegments.size()) + 1;
  const SpinSegment segment = spinSegment(spunSegment_);
  const LocalTime today = wallClock().localNow();
  donut_shop::CounterBatch()
      .write({std::string(SettingKeys::IsSpinFirstTime.name), SettingValue::boolean(true)})
      .write({std::string(SettingKeys::StoreDate.name), SettingValue::integer(today.day)})
      .write({std::string(SettingKeys::StoreFullDate.name), SettingValue::integer(donut_shop::fullDate(today))})
      .add(segment.inDiamonds() ? donut_shop::diamonds() : donut_shop::coins(), segment.prize)
      .commit();
  // 3.-5. The press, the spin, the stop after 5 s.
  donut_shop::pressButton(spinButton_);
  wheel_->runAction(act::repeatForever(act::rotateBy(1, kDegreesASecond)));
  runAction(act::sequence({act::delay(kSpinSeconds), act::call([this] { SpinStop(); })}));
}

void AllAlert::SpinStop() {
  wheel_->stopAllActions();
  wheel_->runAction(act::sequence({act::rotateTo(kSettleSeconds, spinSegment(spunSegment_).rotation),
                                   act::call([this] { DelayTask(1); })}));
}

// The spin's pay-out, shown: the prize banked at the tap flies to its box, whose label shows
// it as it lands.
void AllAlert::payDailySpin() {
  const SpinSegment segment = spinSegment(spunSegment_);
  const Vec2 box = segment.inDiamonds() ? kMapDiamondBox : kMapCoinBox;
  prizeParticle_ = flyPrize(scale_.point(box.x, box.y), segment.inDiamonds(), [this, segment] {
    DelaySound(1);
    if (auto* map = dynamic_cast<DonutSelection*>(getParent())) {
      if (segment.inDiamonds()) map->UpdateDiamondLabel();
      else map->UpdateCoinLabel();
    }
  });
  leaveAfter(kPrizeShownSeconds);
}
