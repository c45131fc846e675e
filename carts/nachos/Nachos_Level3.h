#pragma once
// Nachos_Level3: the nachos cart's oven scene. The player bakes the nachos in a wall oven, one
// part of it at a time: opens the door, drags the pan from the table into the oven, closes
// the door, turns the switch on, waits while the oven's display counts 8 seconds down and
// the nachos turn baked, turns the switch off, opens the door and drags the baked pan back
// onto the table. Each step takes a tap or a drag on one part only (tag 10), which a hand
// points at; then ribbons fall and Next leads to the cream-and-sauce scene
// (ScreenManager::onNachosLevel4).
//
// The oven's parts are children of the oven. The switch keeps its state in its opacity (255
// off, 254 on, which look the same). The doors and the switch are the scene's own taps; the
// table pan is the tool table's, in steps 1 and 6.

#include <string>

#include "carts/frame/CookingScene.h"

namespace platform {
class Label;
}

class Nachos_Level3 : public carts::CookingScene {
  CART_SCENE(Nachos_Level3)

  // The step's part made acceptable (tag 10) and its hint shown; touch on 0.5 s later.
  void HandIndication();
  // 6 shows the door hand.
  void DelayTask(int code) override;
  // What the switch does once it has turned: baking starts (on) or ends (off).
  void SwitchTapAction();
  // One second of the countdown.
  void TimerMethod();
  // The doors and the switch, tested before the tool table's table pan.
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // ---- what the scene shows (tests and diagnostics) ----------------------------------------
  int timer() const { return timer_; }
  platform::Label* timerLabel() const { return timerLabel_; }

 protected:
  void addSprites() override;
  void levelOpening() override;
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void returnTool(const carts::Tool& tool, bool byFinger) override;

 private:
  // The step's part made acceptable and its hint shown (without turning touch on).
  void showHint();
  // The tap on a part of the oven with tag 10 (the first that holds), if any.
  bool tapPart(platform::Vec2 point);
  // The pointer hand shown at the place, tapping.
  void tappingHand(platform::Vec2 place);
  void stopHand(const char* name);

  int timer_ = 8;
  platform::Label* timerLabel_ = nullptr;  // a child of the oven; the tree owns it
};
