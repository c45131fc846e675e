// The countdowns of two popups, measured against a stamp on the wall clock (ShopClock.h).
//
// The no-lives popup (code 4) counts down the half hour to the next life from the life stamp
// the map's life clock also keeps, with a heart that fills as the minutes go. At zero it hands
// one life to the map (isVideoForLife and isAutoLifeAdd, taken by the map's next frame) and
// moves the life stamp, so the half hour is paid once even if the popup closes now; 3 s
// later it counts the next half hour. A count already over when the popup opens is that zero.
//
// The diamonds-for-a-video popup (code 6) counts the 15-minute pause between two diamond
// videos from the video stamp, while the pause applies ("DisplayAdTime" true,
// "ShowVideoForDiamond" false); at zero the pause is over and its video button turns active.
//
// Each count ticks once a second; should the wall clock jump ahead of it (the app away in the
// background, the clock moved) the count follows the clock. The labels read "mm:" and "ss".

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopClock.h"
#include "donut_shop/progression/ShopLabels.h"
#include "platform/clock/WallClock.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

using namespace platform;

namespace {

constexpr int kLifeMinutes = 30, kVideoPauseMinutes = 15;
constexpr Vec2 kLifeMinutesAt{246, 433}, kLifeSecondsAt{288, 433};
constexpr Vec2 kVideoMinutesAt{206, 372}, kVideoSecondsAt{248, 372};
constexpr float kCountFontSize = 30;
constexpr Vec2 kHeartAt{263, 328};
constexpr float kHeartFull = 100, kHeartFillsTo = 98;
constexpr double kRestartSeconds = 3;
constexpr float kVideoButtonY = 76;
constexpr const char* kVideoButton = "alert_reward_button.png";
constexpr const char* kGreyedVideoButton = "alert_reward_button1.png";
constexpr float kTickSeconds = 1;
constexpr const char* kLifeTick = "CheckLifeAdTime";
constexpr const char* kVideoTick = "CheckDiamondAdTime";

// "05", "12": two digits at least.
std::string twoDigits(int value) { return numberedName(value >= 10 ? "%d" : "0%d", value); }

}  // namespace

// ---- building ----------------------------------------------------------------------------

Label* AllAlert::addCountLabel(const std::string& text, Vec2 at) {
  Label* label = donut_shop::shopLabel(text, kCountFontSize);
  label->setPosition(at);
  board_->addChild(label);
  return label;
}

void AllAlert::addLifeCountdown() {
  countdownMinutes_ = kLifeMinutes;
  minutesLabel_ = addCountLabel("30:", kLifeMinutesAt);
  secondsLabel_ = addCountLabel("00", kLifeSecondsAt);
  // The heart fills from its bottom edge.
  heart_ = ProgressBar::create("alert_life_heart.png");
  heart_->setType(ProgressBar::Type::Bar);
  heart_->setBarChangeRate(Vec2(0, 1));
  heart_->setMidpoint(Vec2(0.5f, 0));
  heart_->setPercentage(0);
  heart_->setPosition(kHeartAt);
  board_->addChild(heart_);
}

void AllAlert::startLifeCountdown() {
  CalculateTime();
  if (secondsLeft_ == 0) {
    handLifeOver();  // a life fell due before the popup opened: it is not held back
    return;
  }
  setHeart();
  schedule([this](float) { CheckLifeAdTime(); }, kTickSeconds, kLifeTick);
}

void AllAlert::addVideoPause() {
  countdownMinutes_ = kVideoPauseMinutes;
  minutesLabel_ = addCountLabel("00:", kVideoMinutesAt);
  secondsLabel_ = addCountLabel("00", kVideoSecondsAt);
  videoButton_ = addPicture(board_, kVideoButton, Vec2(board_->getContentSize().width / 2, kVideoButtonY));
  donut_shop::greyButton(videoButton_, kGreyedVideoButton);
  // No pause before the first diamond video was rewarded, nor once it has run out.
  if (!settings().getBool(SettingKeys::DisplayAdTime) || settings().getBool(SettingKeys::ShowVideoForDiamond)) {
    activateVideoButton();
    return;
  }
  CalculateTime();  // ends the pause when it has run out meanwhile
  if (secondsLeft_ > 0) schedule([this](float) { CheckDiamondAdTime(); }, kTickSeconds, kVideoTick);
}

// ---- the count -----------------------------------------------------------------------------

const donut_shop::StampKeys& AllAlert::countdownStamp() const {
  return builtCode() == kNoLivesPopup ? donut_shop::kLifeStamp : donut_shop::kVideoStamp;
}

int AllAlert::secondsLeftByTheClock() const {
  const LocalTime now = wallClock().localNow();
  return donut_shop::secondsLeft(donut_shop::stampInstant(countdownStamp(), now), now.time, countdownMinutes_ * 60);
}

void AllAlert::CalculateTime() {
  Target_min = 0;
  Target_sec = 0;
  const LocalTime now = wallClock().localNow();
  const donut_shop::StampClock stored = donut_shop::storedClock(countdownStamp());
  FC_LOG("current hour  is %d", now.hour);
  FC_LOG("current min  is %d", now.minute);
  FC_LOG("current sec  is %d", now.second);
  FC_LOG("store hour  is %d", stored.hour);
  FC_LOG("store min  is %d", stored.minute);
  FC_LOG("store sec  is %d", stored.second);
  if (now.hour != stored.hour) FC_LOG("target min1 is%d", stored.minute + countdownMinutes_);

  const std::optional<std::time_t> stamp = donut_shop::stampInstant(countdownStamp(), now);
  secondsLeft_ = donut_shop::secondsLeft(stamp, now.time, countdownMinutes_ * 60);
  // When the interval ends, on the wall clock.
  const LocalTime target = toLocalTime(now.time + secondsLeft_);
  Target_min = target.minute;
  Target_sec = target.second;
  if (secondsLeft_ == 0 && builtCode() == kDiamondVideoPopup) endVideoPause();

  FC_LOG("target min is%d", Target_min);
  FC_LOG("target sec is%d", Target_sec);
  FC_LOG("count min is%d", secondsLeft_ / 60);
  FC_LOG("count sec is%d", secondsLeft_ % 60);
  showCount();
}

void AllAlert::showCount() {
  minutesLabel_->setString(twoDigits(secondsLeft_ / 60) + ":");
  secondsLabel_->setString(twoDigits(secondsLeft_ % 60));
}

// The heart stands at the part of the half hour gone by, in whole minutes, and fills to 98 %
// over the minutes left before the one now running.
void AllAlert::setHeart() {
  const int minutesAhead = std::max(0, (secondsLeft_ + 59) / 60 - 1);
  heart_->stopAllActions();
  heart_->setPercentage(float((kLifeMinutes - minutesAhead) * 100 / kLifeMinutes));
  heart_->runAction(act::progressTo(minutesAhead * 60.0, kHeartFillsTo));
}

// ---- the ticks -----------------------------------------------------------------------------

void AllAlert::CheckLifeAdTime() {
  if (countFinished_) return;
  tickCount();
  if (secondsLeft_ == 0) handLifeOver();
}

void AllAlert::CheckDiamondAdTime() {
  if (countFinished_) return;
  tickCount();
  if (secondsLeft_ > 0) return;
  countFinished_ = true;
  endVideoPause();
  unschedule(kVideoTick);
}

void AllAlert::tickCount() {
  secondsLeft_ = std::max(0, secondsLeft_ - 1);
  // The wall clock has run ahead of the ticks: the count follows it.
  const int byTheClock = secondsLeftByTheClock();
  if (byTheClock + 1 < secondsLeft_) {
    secondsLeft_ = byTheClock;
    if (heart_) setHeart();
  }
  showCount();
}

// The lives countdown at zero: one life to the map, and the next half hour 3 s later.
void AllAlert::handLifeOver() {
  countFinished_ = true;
  heart_->stopAllActions();
  heart_->setPercentage(kHeartFull);
  isVideoForLife = true;
  isAutoLifeAdd = true;
  unschedule(kLifeTick);
  // The half hour is paid: the map's clock counts the next one from now, whatever happens to
  // this popup in the next 3 s.
  donut_shop::writeStamp(donut_shop::kLifeStamp, wallClock().localNow());
  runAction(act::sequence({act::delay(kRestartSeconds), act::call([this] { DelayTask(5); })}));
}

void AllAlert::activateVideoButton() {
  videoButton_->setPicture(kVideoButton);
  videoButton_->setOpacity(donut_shop::kActiveOpacity);
}

// The pause since the last diamond video has run out.
void AllAlert::endVideoPause() {
  settings().setBool(SettingKeys::ShowVideoForDiamond, true);
  activateVideoButton();
}

// The next half hour, from a new stamp.
void AllAlert::restartLifeCountdown() {
  donut_shop::writeStamp(donut_shop::kLifeStamp, wallClock().localNow());
  CalculateTime();
  setHeart();
  countFinished_ = false;
  schedule([this](float) { CheckLifeAdTime(); }, kTickSeconds, kLifeTick);
}
