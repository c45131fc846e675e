// The map's life clock: lives come back over wall-clock time, one for every half hour since
// the life stamp, up to five (ShopClock.h); and the life a video or the no-lives popup's
// countdown hands over. The clock runs every frame but while the no-lives popup is up, whose
// countdown then takes over.

#include "app/Globals.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopClock.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/clock/WallClock.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"

using namespace platform;
using donut_shop::readCounter;

namespace {
constexpr Vec2 kLifeParticleAt{119, 33};  // in the lives box
}  // namespace

void DonutSelection::StoreTime() { donut_shop::writeStamp(donut_shop::kLifeStamp, wallClock().localNow()); }

void DonutSelection::AddLife() {
  TotalLife = readCounter(donut_shop::lives());
  donut_shop::showCounter(livesLabel_, donut_shop::lives());
}

void DonutSelection::CalculateTime() {
  const LocalTime now = wallClock().localNow();
  const std::optional<std::time_t> stamp = donut_shop::stampInstant(donut_shop::kLifeStamp, now);
  if (!stamp) {  // the stamp was lost since the map opened: the clock starts from now
    StoreTime();
    return;
  }
  const donut_shop::LifeClockReading reading = donut_shop::readLifeClock(*stamp, now.time, readCounter(donut_shop::lives()));
  if (!lifeClockLogged_) {
    lifeClockLogged_ = true;
    const donut_shop::StampClock stored = donut_shop::storedClock(donut_shop::kLifeStamp);
    FC_LOG("Store Hour for life is%d", stored.hour);
    FC_LOG("Store Min for life is%d", stored.minute);
    FC_LOG("Hour is%d", int(reading.elapsed / 3600));
    FC_LOG("Minute is%d", int(reading.elapsed % 3600 / 60));
  }
  if (reading.restamp) AddCalulatedLife(reading.lives);
}

// The lives due, with the stamp moved to now, in one transaction: the stamp first, then the lives.
void DonutSelection::AddCalulatedLife(int lives) {
  donut_shop::CounterBatch batch;
  for (SettingWrite& write : donut_shop::stampWrites(donut_shop::kLifeStamp, wallClock().localNow()))
    batch.write(std::move(write));
  if (lives != readCounter(donut_shop::lives())) batch.set(donut_shop::lives(), lives);
  batch.commit();
  AddLife();
}

void DonutSelection::LifeAddAction(donut_shop::CounterBatch batch) {
  const bool full = readCounter(donut_shop::lives()) >= donut_shop::kMaxLives;
  if (!full) batch.add(donut_shop::lives(), 1);
  batch.commit();
  if (full) return;
  ParticleSystem* burst = ParticleSystem::create("finish1.plist");
  burst->setPosition(kLifeParticleAt);
  livesBox_->addChild(burst);
  AddLife();
}
