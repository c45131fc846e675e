#pragma once
// Level4: the fries cart's packet choice. After recipe note 3 fifteen cooked chips drop into
// a plain packet; then the picker of eight packet designs comes in from the right. A tap on
// a design dresses the packet with it and records it in WrapperIndex; designs 2, 4, 6, 7 and
// 8 wait behind a rewarded video (items 51 to 55). The first accepted choice completes the
// scene; Next leads to the ketchup (ScreenManager::onLevel5).

#include "carts/frame/CookingScene.h"
#include "carts/frame/VideoItemPicker.h"
#include "carts/fries/FriesPacket.h"

class Level4 : public carts::CookingScene {
  CART_SCENE(Level4)

  // The script: 1 the completion, 2 the picker comes in (its first stop scrolls the list
  // from its last designs to its first).
  void DelayTask(int n) override;
  // Also switches the picker's list.
  void TouchStatus(bool on) override;
  // The frame's close signal and opening, then the picker's lock poll.
  void checkSchedule() override;
  // A packet design tapped.
  void onWrapper(platform::Ref* sender);

  const carts::VideoItemPicker& picker() const { return picker_; }
  const fries::Packet& packet() const { return packet_; }

 protected:
  // The picker's panel and list, then the packet.
  void addSprites() override;
  // The chips drop into the packet, one after another; then the picker comes in.
  void levelOpening() override;

 private:
  carts::VideoItemPicker picker_;
  fries::Packet packet_;
};
