#pragma once
// Pizza_Level2: the pizza cart's dough scene. A flour pack, a water jug, a spoon with a small
// bowl (yeast, then salt, then oil) and a mixer come in one after another; the player drags
// each to the big bowl, where it pours, and then stirs the bowl with the mixer until the
// dough is done. Each ingredient poured ticks its notes row. Next leads to the rolling scene
// (ScreenManager::onPizza_Level3).
//
// The pack, the jug and the spoon are the step engine's tools; the spoon is a two-stage tool
// filled at the small bowl's station. The mixer is a tool that never hits: while it is held
// every move over the bowl sounds the stir (at most once per 2.14 s), the first move with
// its probe over the oil heap enters the bowl, and each later stirring stage needs a further
// move at least 0.5 s after the one before. Once in the bowl it follows the finger only
// inside the stir area, stays where it is let go, and is pulled back inside the area.

#include "carts/frame/CookingScene.h"

class Pizza_Level2 : public carts::CookingScene {
  CART_SCENE(Pizza_Level2)

  // The script: 1 to 5 the next tool's arrival, 6 the oil stream's end, 7 to 11 the stirring
  // stages (11 also sends the mixer away), 15 the completion.
  void DelayTask(int n) override;
  // The frame's handshake, then the mixer clamp.
  void checkSchedule() override;

 protected:
  void addSprites() override;
  // The mixer has no step of its own: whether it is in the bowl decides its row.
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  bool followsFinger(const carts::Tool& tool) const override;
  bool probeHits(const carts::Tool& tool) override;
  void onToolFilled(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;

 private:
  bool inStirArea(platform::Vec2 point) const;
  // The mixer's first move with its probe over the oil heap: it enters the bowl, which waves.
  void enterBowl();
  // The z orders that put the tool (at toolZ) and the bowl front (at frontZ) over the bowl's
  // content.
  void layerOverBowl(platform::Node* tool, int toolZ, int frontZ);
};
