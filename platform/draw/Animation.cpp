/*
 * Plays a list of pictures on a sprite as a timed action. Animation holds the settings; Animate
 * turns the action's progress from 0 to 1 into a picture index and, if asked to, puts the earlier
 * look back at the end or on an early stop.
 */
#include "platform/draw/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/Sprite.h"

namespace platform {
namespace {

class Animate : public IntervalAction {
 public:
  // The duration is fixed here, while pictures and loops are read at each update, so later changes
  // to them alter the pace and not the length.
  explicit Animate(Animation* animation) : IntervalAction(animation->getDuration()), animation_(animation) {}

  void startWithTarget(Node* target) override {
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = -1;
    if (sprite_) {
      originalPicture_ = sprite_->getPictureName();
      originalTexture_ = sprite_->getTexture();
      originalRect_ = sprite_->getTextureRect();
    }
  }

  void update(double t) override {
    const auto& pictures = animation_->getPictures();
    if (!sprite_ || pictures.empty()) return;
    if (t >= 1 && animation_->getRestoreOriginalFrame()) {
      restore();
      return;
    }
    // Two pictures in two loops make 4 frames: t = 0.6 gives 2.4, so index 2, which wraps to
    // picture 0. At t = 1 index 4 is held to 3, the last picture.
    double frames = double(pictures.size()) * double(animation_->getLoops());
    // A small allowance, so that a frame whose start falls on this step's time shows now
    // despite the rounding of summed frame times.
    double position = std::floor(std::clamp(t, 0.0, 1.0) * frames + 1e-6);
    long long index = std::min<long long>((long long)position, (long long)frames - 1);
    // With 0 loops the index comes out as -1; the first picture shows.
    if (index < 0) index = 0;
    show(int(index % (long long)pictures.size()));
  }

  void stop() override {
    // update restores when t reaches 1, so this covers a stop before that, while sprite_ is still
    // set.
    if (sprite_ && animation_->getRestoreOriginalFrame() && !isDone()) restore();
    sprite_ = nullptr;
    IntervalAction::stop();
  }

 private:
  void show(int frame) {
    if (frame == shown_) return;
    shown_ = frame;
    sprite_->setPicture(animation_->getPictures()[std::size_t(frame)]);
  }

  void restore() {
    shown_ = -1;
    if (!originalPicture_.empty()) {
      sprite_->setPicture(originalPicture_);
    } else if (originalTexture_) {
      sprite_->setTexture(originalTexture_.get());
      sprite_->setTextureRect(originalRect_);
    }
  }

  RefPtr<Animation> animation_;
  Sprite* sprite_ = nullptr;
  int shown_ = -1;
  std::string originalPicture_;
  RefPtr<Texture> originalTexture_;
  Rect originalRect_;
};

}  // namespace

Animation* Animation::create(const std::vector<std::string>& pictures, float delayPerFrame, unsigned loops) {
  return createObject<Animation>(pictures, delayPerFrame, loops);
}

bool Animation::init(const std::vector<std::string>& pictures, float delayPerFrame, unsigned loops) {
  pictures_ = pictures;
  setDelayPerUnit(delayPerFrame);
  loops_ = loops;
  return true;
}

namespace act {

Action* animate(Animation* animation) {
  // An empty animation of length 0 stands in for null, so the caller gets an action either way.
  if (!animation) animation = Animation::create({}, 0);
  return static_cast<Action*>((new Animate(animation))->autorelease());
}

Action* animate(const std::vector<std::string>& pictures, float delayPerFrame, unsigned loops,
                bool restoreOriginalFrame) {
  Animation* animation = Animation::create(pictures, delayPerFrame, loops);
  animation->setRestoreOriginalFrame(restoreOriginalFrame);
  return animate(animation);
}

}  // namespace act
}  // namespace platform
