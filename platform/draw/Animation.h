#pragma once
// Frame animations: a sprite shows a list of picture files one after another, each for the
// same delay, as an action.
//
//   auto* hand = Sprite::create("Indication_Hand_Anim_1.png");
//   hand->runAction(act::repeatForever(act::animate(
//       Animation::create({"Indication_Hand_Anim_2.png", "Indication_Hand_Anim_1.png"}, 0.2f))));
//
// Frame k (from 0) shows from k·delay to (k+1)·delay within each loop. When the animation
// ends the sprite keeps its last frame, unless "restore original frame" is set: then it
// goes back to the picture it showed before the animation started (also when stopped early).
// The action lasts pictures × delay × loops seconds. A target that is not a Sprite, or an
// animation without pictures, does nothing for its duration.

#include <string>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Ref.h"

namespace platform {

class Animation : public Ref {
 public:
  static Animation* create(const std::vector<std::string>& pictures, float delayPerFrame, unsigned loops = 1);
  bool init(const std::vector<std::string>& pictures, float delayPerFrame, unsigned loops);

  void addPicture(const std::string& fileName) { pictures_.push_back(fileName); }
  const std::vector<std::string>& getPictures() const { return pictures_; }
  void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
  float getDelayPerUnit() const { return delay_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  unsigned getLoops() const { return loops_; }
  void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
  bool getRestoreOriginalFrame() const { return restore_; }
  double getDuration() const { return double(delay_) * double(pictures_.size()) * double(loops_); }

  Animation() = default;

 private:
  std::vector<std::string> pictures_;
  float delay_ = 0;
  unsigned loops_ = 1;
  bool restore_ = false;
};

namespace act {
// Plays the animation once (with its loops) on a sprite.
Action* animate(Animation* animation);
// The same, built on the spot.
Action* animate(const std::vector<std::string>& pictures, float delayPerFrame, unsigned loops = 1,
                bool restoreOriginalFrame = false);
}  // namespace act

}  // namespace platform
