#pragma once
// Pizza_Level3: the pizza cart's rolling scene. A spoon dusts flour on the work surface, a
// mixing bowl tips the kneaded dough onto it, and the player rolls the dough flat with the
// rolling pin: 15 strokes, the dough picture changing at 5, 10 and 15. The rolled dough is
// lifted onto the black dish and wobbles, and 3 s later the scene fades straight into the
// oil, sauce and cheese scene (Pizza_Level3_1), not through a scene switch: no textures are
// purged and no global is written. Next never shows.
//
// The pin is the step engine's one tool. It never hits: a move with the pin over the dough
// counts a stroke while the backdrop's 0.3 s stroke cooldown is not running, each stroke
// ripples the dough with a wave of its own, and the roll sound plays at most once per 2.5 s.
// Let go, it goes back above the dough and the strokes counted so far stay.

#include "carts/frame/CookingScene.h"

class Pizza_Level3 : public carts::CookingScene {
  CART_SCENE(Pizza_Level3)

  // The next scripted step (1 flour, 2 dough, 3 the pin, 4 onto the dish) and its script.
  void ToolEntry();
  // The flour puffs as the spoon lands.
  void SpoonAction();
  // Touch on 0.2 s later; in step 3 the pin's hint.
  void HandIndication();
  // The fade to the oil, sauce and cheese scene.
  void DoneAction();

  int strokes() const { return strokes_; }

 protected:
  void addSprites() override;
  void levelOpening() override;
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  bool probeHits(const carts::Tool& tool) override;
  void returnTool(const carts::Tool& tool, bool byFinger) override;

 private:
  void showPinHint();
  // The 15th stroke: the rolling ends with the finger still down.
  void finishRolling();

  int strokes_ = 0;
};
