#pragma once
// Level5: the fries cart's ketchup. The packet chosen before stands on the counter with the
// ketchup bottle beside it; the player drags the bottle over the chips, and the first time
// its nozzle passes a chip's ketchup spot a line of ketchup runs down that chip (recorded in
// isAddedWobbin for the finale). Let go with more than seven spots covered, the bottle flies
// off and the completion brings Next (ScreenManager::onLevel6); with fewer it goes back.

#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/fries/FriesPacket.h"

class Level5 : public carts::CookingScene {
  CART_SCENE(Level5)

  // A finger lifted from the bottle: the covered spots decide where it goes.
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  const fries::Packet& packet() const { return packet_; }
  // The spots covered so far (tagged 999).
  int coveredSpots() const;
  bool isDone() const { return done_; }

 protected:
  // isAddedWobbin cleared; the packet of WrapperIndex, the spots, the bottle, the nozzle.
  void addSprites() override;
  // The hint hand over the bottle.
  void levelOpening() override;
  // Not once the scene is done.
  bool canPick(const carts::Tool& tool) const override;
  // The bottle in the hand (the first pick puts the bottle with its nozzle in its place).
  void onToolPicked(const carts::Tool& tool) override;
  // Every move: the spots the nozzle passes take their ketchup; the drag never ends here.
  bool probeHits(const carts::Tool& tool) override;

 private:
  void coverSpot(int i);
  void letGo(platform::Vec2 touch);

  fries::Packet packet_;
  bool done_ = false;
};
