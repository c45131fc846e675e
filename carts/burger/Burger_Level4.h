#pragma once
// Burger_Level4: the burger cart's patty scene. Four times over, the player takes a portion
// from the mound of meat mix, drops it on the shaping plate, presses it flat with three taps
// and carries the finished patty to the patty plate, where it stays. Next marks the coming
// loading popup for an interstitial (adTypeIndex 1) and leads to the frying scene
// (ScreenManager::onBurger_Level5).
//
// The portion and the finished patty are step engine tools; the presses are taps on the
// patty, each accepted once while the step counter and the patty's tag agree.

#include <vector>

#include "carts/frame/CookingScene.h"

class Burger_Level4 : public carts::CookingScene {
  CART_SCENE(Burger_Level4)

  // 1 to 3: the presses take effect; 5: the completion.
  void DelayTask(int n) override;
  // Readies the patty for the next portion.
  void settikki();

  // The presses, besides the step engine's picks.
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // Patties laid on the patty plate, 0 to 4.
  int portionCounter() const { return portions_; }

 protected:
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void onToolReleased(const carts::Tool& tool) override;

 private:
  int portions_ = 0;
};
