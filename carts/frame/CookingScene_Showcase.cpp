// The cooking scene frame's showcase: a cart's first scene, whose ingredients pop in one
// after another while the story girl walks in and greets, then the completion brings Next,
// and an idle pulse keeps one random ingredient throbbing.

#include "carts/frame/CookingScene.h"

#include "carts/frame/FrameTables.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/random/Random.h"
#include "platform/skeleton/SkeletonAnimation.h"

using namespace platform;

namespace carts {

namespace {

// The pop-in: item k waits kPopGap·k and grows for kPopSeconds; the completion follows
// kAfterLastStart after the last item started.
constexpr double kPopGap = 0.2;
constexpr double kPopSeconds = 0.2;
constexpr double kAfterLastStart = 0.5;
constexpr const char* kPopSound = "whoo_came.mp3";

constexpr int kShowPopIn = 1;
constexpr int kShowCompletion = 2;
constexpr int kShowGreeting = 3;

constexpr const char* kGreeting = "story_girl_Hiii_animation";
constexpr double kGreetingVoiceAt = 1.7;
constexpr int kStoryGirlZ = 50;  // the notes board's level: above it, below the popups

constexpr float kPulseInterval = 1.5f;
constexpr float kUpdateLinesFirst = 0.5f;

}  // namespace

// Keeps items_ in step with show.items, one sprite per row in the same order. popIn() and
// changeTexture() use one index for both lists, so a skipped row would give later items the wrong
// picture.
void CookingScene::buildShowcaseItems() {
  const Showcase& show = parameters_.showcase;
  for (const ShowcaseItem& item : show.items) {
    Sprite* sprite = Sprite::create(item.picture ? item.picture : "");
    sprite->setPosition(item.at.x * scale_.sx, item.at.y * scale_.sy);
    // Scale 0 hides the item until popIn() grows it to scale_.min.
    sprite->setScale(0);
    addChild(sprite);
    items_.push_back(sprite);
  }
  if (show.pulse == IdlePulse::UpdateLines) {
    schedule([this](float) { updateLines(); }, kPulseInterval, kRepeatForever, kUpdateLinesFirst, "updateLines");
  }
}

void CookingScene::buildStoryGirl() {
  storyGirl_ = SkeletonAnimation::createWithJsonFile("story_girl.json", "story_girl.atlas", 1);
  storyGirl_->setScale(0.61f * scale_.min);
  storyGirl_->setPosition(1024 * scale_.sx, -477 * scale_.sy);
  storyGirl_->setVisible(false);
  // Needs the notes board built first; without one she goes straight onto the scene, even when the
  // parameters ask for the board.
  if (parameters_.storyGirl == StoryGirlPlace::OnNotesBoard && board_) {
    board_->addChild(storyGirl_, 1);
  } else {
    addChild(storyGirl_, kStoryGirlZ);
  }
  // She walks in, greets and walks out again: 4.7666667 s in all.
  storyGirl_->runAction(act::sequence({
      act::show(),
      act::moveTo(1, Vec2(435 * scale_.sx, -477 * scale_.sy)),
      act::delay(0.5),
      callDelayTask(kShowGreeting),
      act::delay(2.2666667),
      act::moveTo(1, Vec2(1024 * scale_.sx, -477 * scale_.sy)),
      act::hide(),
  }));
  // A timer apart from her walk: her greeting animation starts at 1 + 0.5 = 1.5 s and the voice
  // follows 0.2 s later. Changing the walk's times means changing kGreetingVoiceAt too.
  backdrop_->runAction(act::sequence({act::delay(kGreetingVoiceAt), callDelaySound(kCueHello)}));
}

void CookingScene::DelayTask(int code) {
  if (parameters_.form != SceneForm::Showcase) return;
  switch (code) {
    case kShowPopIn:
      popIn();
      break;
    case kShowCompletion:
      runCompletion();
      // This pulse waits for the completion, when the pop-in has ended, so the two never scale the
      // same item at once.
      if (parameters_.showcase.pulse == IdlePulse::RandomScale) {
        schedule([this](float) { RandomScale(); }, kPulseInterval, "RandomScale");
      }
      break;
    case kShowGreeting:
      if (storyGirl_) storyGirl_->setAnimation(0, kGreeting, false);
      break;
    default:
      break;
  }
}

// Queues the whole show in one pass, with t as each item's start. Three items start at 0, 0.2 and
// 0.4 s; the last is full size at 0.6 s and the completion comes at 0.9 s. With no items, nothing
// is queued, the completion included.
void CookingScene::popIn() {
  double t = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int k = int(i);
    const bool changes = parameters_.showcase.items[i].finalPicture != nullptr;
    items_[i]->runAction(act::sequence({
        act::delay(t),
        act::scaleTo(kPopSeconds, scale_.min),
        changes ? act::call([this, k] { changeTexture(k); }) : nullptr,
    }));
    if (i % 2 == 1) audio().playEffect(kPopSound);
    if (i + 1 == items_.size()) {
      // A second action beside the item's own growth, so its delay counts from the start of the
      // show and must include t.
      items_[i]->runAction(act::sequence({act::delay(t + kAfterLastStart), callDelayTask(kShowCompletion)}));
    }
    t += kPopGap;
  }
}

void CookingScene::changeTexture(int k) {
  const auto& items = parameters_.showcase.items;
  if (k < 0 || k >= int(items_.size()) || !items[std::size_t(k)].finalPicture) return;
  items_[std::size_t(k)]->setPicture(items[std::size_t(k)].finalPicture);
}

void CookingScene::updateLines() {
  const ItemRange range = parameters_.showcase.pulseItems;
  // Both ends of the range can come up: first 2 and last 5 give 2 + (0 to 3). last must not be
  // below first, since last = first - 1 would make the divisor zero.
  const int k = range.first + cRandom() % (range.last - range.first + 1);
  if (k < 0 || k >= int(items_.size())) return;
  // The item rests at 1.05 of its normal scale until it is picked again, whereas RandomScale()
  // returns it to scale_.min.
  items_[std::size_t(k)]->runAction(act::sequence({act::scaleTo(0.5, 0.95f * scale_.min), act::scaleTo(0.5, 1.05f * scale_.min)}));
}

void CookingScene::RandomScale() {
  const ItemRange range = parameters_.showcase.pulseItems;
  const int k = randomInt(range.first, range.last);
  if (k < 0 || k >= int(items_.size())) return;
  items_[std::size_t(k)]->runAction(
      act::sequence({act::delay(0), act::scaleTo(0.7, 0.9f * scale_.min), act::scaleTo(0.7, scale_.min)}));
}

}  // namespace carts
