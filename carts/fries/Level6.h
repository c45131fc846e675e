#pragma once
// Level6: the fries cart's finale. The packet of fries made in the scenes before (its design
// from WrapperIndex, its ketchup from isAddedWobbin) stands on the table. After the
// eat-or-serve popup a customer walks in; the player drags chips out of the packet one at a
// time, each eaten where it is let go. The seventh chip of a serving brings Next, the
// fifteenth ends the serving: the customer cheers and the eat/serve button drops in (eat: the
// same customer again from a refilled packet; serve: the next customer, who finds the packet
// refilled). Next opens the cart's final popup.

#include <vector>

#include "carts/frame/ServeFinale.h"
#include "carts/fries/FriesPacket.h"
#include "platform/audio/AudioBackend.h"

class Level6 : public carts::ServeFinale {
  CART_SCENE(Level6)

  // 3 the final popup, after which no chip is picked; the others are the finale's.
  void Next_Wait(int code) override;
  // 5 the eating sound, looped; 6 the swipe hint; 11 the eating sound of the seventh chip on,
  // looped and kept; 98 that one stopped; the others the frame's.
  void DelaySound(int code) override;
  // The refill: the fifteen chips and their ketchup built anew (nothing is rendered).
  void GeneratingRenderTexture() override;
  // Touch play: a chip picked, dragged out of the packet, eaten where it is let go; a release
  // of anything else may be the eat/serve button's tap.
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  const fries::Packet& packet() const { return packet_; }
  // The chips eaten from this serving (16 once it is over, until the eat/serve button).
  int eatenCount() const { return eaten_; }
  int pickedChip() const { return picked_; }

 protected:
  // The packet at packet (460, 198), scaled 0.6·min.
  void addDish() override;
  // The play begins with the first customer's walk-in.
  void levelOpening() override;
  // The swipe hint starts.
  void customerArrived() override;

 private:
  void eat(int chip);
  // The swipe hint's moves, for ever, after `wait`.
  void swipeHint(double wait);
  void stopSwipeHint();

  fries::Packet packet_;
  bool playing_ = false;
  bool dragged_ = false;
  int picked_ = -1;
  int eaten_ = 0;
  platform::EffectId eatingSound_ = 0;
};
