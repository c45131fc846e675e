#pragma once
// Burger_Level2: the burger cart's mixing scene. Eight ingredients go into the non-stick pan
// one after another: beef, egg, garlic, milk, onion, pepper, salt and sauce. The plate
// brings seven of them, its picture turning into each ingredient's bowl; the milk comes in
// its own jug and is poured; pepper, salt and sauce are taken from the bowl with a spoon
// (two-stage tools: filled at the bowl, emptied over the pan). Next leads to the stirring
// scene (ScreenManager::onBurger_Level3).

#include "carts/frame/CookingScene.h"

class Burger_Level2 : public carts::CookingScene {
  CART_SCENE(Burger_Level2)

  // The script: 2 to 9 the entrances (5 the milk's pour), 15 the completion.
  void DelayTask(int n) override;

 protected:
  // The egg's preview in the pan, and the pan target moved for it.
  void onToolPicked(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void onToolReleased(const carts::Tool& tool) override;

 private:
  // After `wait` the node slides out to the left at height y in 0.5 s.
  void slideOut(const char* node, double wait, float y);
  // The plate slides out from the height it has now, parks off stage and calls
  // DelayTask(next).
  void leaveCarrier(double wait, int next);
};
