#pragma once
// Burger_Level3: the burger cart's stirring scene. The player stirs the meat mix in the pan
// with a spoon: four stirring stages turn the mix picture one step further each; then the
// spoon leaves and Next leads to the patty scene (ScreenManager::onBurger_Level4).
//
// The spoon is the step engine's one tool, with a row per stage. It never "hits": while it
// is held, every move over the pan turns the mix and may start the next stage, and the drag
// goes on. Let go before the first stage is done it goes home; afterwards it stays.

#include "carts/frame/CookingScene.h"

class Burger_Level3 : public carts::CookingScene {
  CART_SCENE(Burger_Level3)

  // The stages: 1 to 4 complete stirring stages 1 to 4 (4 also sends the spoon away), 5 the
  // completion.
  void DelayTask(int n) override;

 protected:
  // The stirring rule; a stage start never ends the drag.
  bool probeHits(const carts::Tool& tool) override;
  // The spoon shows its plain picture again.
  void onToolReleased(const carts::Tool& tool) override;
};
