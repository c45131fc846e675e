// The play area's payment and counts: a coin stage's customer pays with a coin that pops up
// at its place and a trail that flies off the top, the coins landing 0.9 s later; a dish or
// like stage pays at once, and its dishes and likes fly into the header. The header shows
// the value reached against the target; the customers still to serve count down; the
// achievement counters of the shop's tasks count up to their caps.

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Globals.h"
#include "app/SettingsKeys.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaLayout.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "donut_shop/progression/WonStage.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"

using namespace platform;
using namespace donut_shop::play;

namespace {

// The coin: up from its bottom edge after a moment, shown a while, then its trail.
constexpr double kCoinWait = 0.1, kCoinUpSeconds = 0.1, kCoinShownSeconds = 0.5;
constexpr double kTrailSeconds = 0.2;
// A dish's and a like's flight into the header.
constexpr double kHeaderFlightSeconds = 0.3;
constexpr float kDishGlobalZ = 1;

}  // namespace

// ---- customers still to serve ----------------------------------------------------------------

void PlayArea::DecreaseCustomer() {
  // A timed stage shows its seconds there; the count never goes below 0.
  if (isTimer || customersLeft <= 0) return;
  --customersLeft;
  headerLeftLabel->setString(std::to_string(customersLeft));
  // The board slides down to announce the last customer.
  if (customersLeft == 1) dropTheHeaderBoard();
}

// ---- payment ---------------------------------------------------------------------------------

void PlayArea::addToTheStageCoins(int coins) {
  TotalLocalCoin += coins;
  // Coins landing after the win belong to it.
  if (!isLevelDone) return;
  donut_shop::CounterBatch batch;
  donut_shop::recordWonStageCoins(batch, TotalLocalCoin);
  batch.commit();
}

void PlayArea::payAtOnce(int k) {
  addToTheStageCoins(coinValue[k]);
  DecreaseCustomer();
  ++doneCount;
  CheckLevelDone();
}

void PlayArea::CoinAction(int k) {
  DecreaseCustomer();
  Sprite* paid = coin[k];
  paid->setScaleX(minScale);  // it grows from its bottom edge: only its height is 0
  paid->runAction(act::sequence(
      {act::delay(kCoinWait),
       act::spawn({act::show(), act::scaleTo(kCoinUpSeconds, minScale), act::call([this] { DelaySound(1); })}),
       act::delay(kCoinShownSeconds), act::hide(), act::call([this, k] {
         ParticleSystem* trail = ParticleSystem::create("CoinMoveParticle.plist");
         trail->setPosition(coin[k]->getPosition());
         trail->setScaleY(-1);
         addChild(trail, kCoinTrailZ);
         trail->runAction(act::sequence({act::moveTo(kTrailSeconds, Vec2(kCoinTrailTo.x * sx, kCoinTrailTo.y * sy)),
                                         act::hide(), act::call([this] { DelaySound(2); }),
                                         act::call([this, k] { onCoinArrived(k); }), act::removeSelf()}));
       })}));
}

void PlayArea::onCoinArrived(int k) {
  FC_LOG("coin value  of %d is %d", k, coinValue[k]);
  addToTheStageCoins(coinValue[k]);
  refreshTarget(TotalLocalCoin);
  ++doneCount;
  CheckLevelDone();
}

// ---- dishes and likes into the header --------------------------------------------------------

int PlayArea::placeOf(int k) const {
  // A customer being served stands at one of the four places: the nearest.
  int place = 1;
  for (int p = 2; p <= kPlaces; ++p)
    if (std::abs(customer[k]->getPositionX() - float(kPlaceX[p]) * sx) <
        std::abs(customer[k]->getPositionX() - float(kPlaceX[place]) * sx))
      place = p;
  return place;
}

void PlayArea::PlateMoveAction(int k) {
  const Vec2 from = kDishFrom[placeOf(k)];
  Sprite* dish = Sprite::create("header_target_2.png");
  dish->setPosition(from.x * sx, from.y * sy);
  dish->setScale(minScale);
  dish->setGlobalZOrder(kDishGlobalZ);
  addChild(dish);
  dish->runAction(act::sequence({act::moveTo(kHeaderFlightSeconds, Vec2(kDishTo.x * sx, kDishTo.y * sy)), act::hide(),
                                 act::call([this] { refreshTarget(achievedValue); }), act::removeSelf()}));
}

void PlayArea::MoveLike(int k) {
  Sprite* like = Sprite::create("customer_food_like.png");
  like->setPosition(kLikeFrom[placeOf(k)]);
  headerPanel->addChild(like);
  like->runAction(act::sequence({act::moveTo(kHeaderFlightSeconds, kLikeTo), act::hide(),
                                 act::call([this] { refreshTarget(achievedValue); }), act::removeSelf()}));
}

void PlayArea::refreshTarget(int value) {
  const std::string text = std::to_string(value);
  achievedLabel->setString(text);
  const int characters = achievedLabel->getStringLength();
  FC_LOG("length is %d", characters);
  // Right-aligned against the slash; a number of five digits or more stands as one of four.
  achievedLabel->setPositionX(slashLabel->getPositionX() - float(achievedLabelOffset[std::clamp(characters, 1, 4)]));
  // Past the target the bar is given the percentage as it is.
  if (stageTarget > 0) targetPercent = value * 100 / stageTarget;
  targetBar->setPercentage(float(targetPercent));
}

// ---- achievement counters --------------------------------------------------------------------

void PlayArea::CountCustomer() { countTask(kOrdersCompletedTask); }

void PlayArea::countTask(const TaskCounter& task) {
  // One transaction: the counter with the goal it reaches. A counter at its cap stays there
  // and marks its last goal again.
  const std::string counter = SettingKeys::TaskCount(task.task);
  int count = settings().getInt(counter);
  std::vector<SettingWrite> writes;
  if (count < task.cap()) writes.push_back({counter, SettingValue::integer(++count)});
  if (std::ranges::find(task.marks, count) != task.marks.end()) {
    writes.push_back({SettingKeys::isTaskDone(task.task), SettingValue::integer(1)});
    writes.push_back({SettingKeys::Alert_Open(task.task), SettingValue::boolean(false)});
  }
  if (!writes.empty()) settings().writeBatch(writes);
}
