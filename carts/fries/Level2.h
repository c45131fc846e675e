#pragma once
// Level2: the fries cart's potato cutting. After recipe note 1 the player drags the two
// potatoes from the bowl into the fries cutter (each goes in the moment it meets the
// cutter's opening, shown in the cutter's first free place whichever potato it was); the
// handle then comes down, a tap on it presses it, the potatoes are cut and come out as a
// bunch of chips, and the completion brings Next (ScreenManager::onLevel3).

#include "carts/frame/CookingScene.h"

namespace platform {
class Sprite;
}

class Level2 : public carts::CookingScene {
  CART_SCENE(Level2)

  // The script: 1 a potato let go short of the cutter is back in the bowl, 3 the
  // completion, 4 the handle's hint.
  void DelayTask(int n) override;
  // Besides the potatoes (the tool table), the lowered handle takes a tap.
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // The potatoes in the cutter (0 to 2).
  int potatoesInCutter() const { return inCutter_; }

 protected:
  void addSprites() override;
  // The recipe note opens only while no potato has been cut in this run (noOfPotatos 0).
  void start() override;
  // The hint hand starts showing the way from the bowl to the cutter.
  void levelOpening() override;
  // A potato already in the cutter cannot be taken again.
  bool canPick(const carts::Tool& tool) const override;
  // The potato comes out in front of the bowl, in its cutter picture.
  void onToolPicked(const carts::Tool& tool) override;
  // The potato goes into the cutter.
  void useTool(const carts::Tool& tool) override;
  // The potato flies back; the hint shows the way again.
  void onToolReleased(const carts::Tool& tool) override;

 private:
  // The hint hand, after `wait`, over and over: from the point to the cutter in 1.5 s.
  void showTheWay(platform::Vec2 from, double wait);
  // The handle pressed: the cut, the slices falling, the bunch of chips.
  void cut();

  const char* potato_ = nullptr;  // the potato last picked (its node's name)
  int inCutter_ = 0;
};
