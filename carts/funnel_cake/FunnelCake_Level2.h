#pragma once
// FunnelCake_Level2: the funnel cake cart's batter scene. After the recipe note the flour,
// the soda, the salt and the sugar come in one after another; each is dragged over the bowl,
// where it pours (the salt is shaken) and its heap grows in the bowl. Then a plate of two
// eggs: each egg, in either order, is knocked on the bowl's rim and opens in it. Then the
// milk, and last a hand mixer, dragged into the bowl and moved over its middle until seven
// stirs have turned the heaps into batter. Each ingredient ticks its notes row (the eggs one
// row for the two). Next leads to the frying scene (ScreenManager::onFunnelCake_Level3).
//
// The ingredients and the mixer are the step engine's tools. A tool is used only once (its
// tag marks it); an egg used and hidden can still be taken while the eggs' step lasts, but
// only goes back to its place on the plate. The mixer has two rows: waiting beside the bowl
// (its beaters' tip meeting the bowl drops it in) and in the bowl, where it follows the finger
// only inside the stirring box and every move with its tip over the bowl's middle counts a
// stir, at most one every half second.

#include "carts/frame/CookingScene.h"

class FunnelCake_Level2 : public carts::CookingScene {
  CART_SCENE(FunnelCake_Level2)

  // The script: 2 and 4 crack egg 1 and egg 2, 3 and 5 open them in the bowl, 15 the
  // completion.
  void DelayTask(int n) override;

  // Stirs counted so far, and eggs cracked.
  int stirCount() const { return stirs_; }
  int eggCount() const { return eggs_; }

 protected:
  bool canPick(const carts::Tool& tool) const override;
  bool followsFinger(const carts::Tool& tool) const override;
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void onToolReleased(const carts::Tool& tool) override;

 private:
  bool inStirringBox(platform::Vec2 point) const;
  void stir();
  void pour(const carts::Tool& tool);
  void crack(const carts::Tool& tool);

  int stirs_ = 0;
  int eggs_ = 0;
};
