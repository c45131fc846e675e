#pragma once
// HotDog_Level5: the hot dog cart's bun cutting. Three buns lie stacked on a plate; the top one
// first, each is dragged onto the dish, the knife slides in beside it, and the knife brought
// over the bun cuts it by itself in one 2 s stroke while the cutting sound loops; the cut bun
// is then laid on the serving plate. After the third Next leads to the toasted buns
// (ScreenManager::onHotDog_Level6).
//
// The step counter is the bun in play (1 to 3; 4 done). A bun's tag: 0 uncut on the bun plate,
// 1 uncut on the dish, 2 cut on the dish, 3 on the serving plate; a new sprite in each parent,
// named "bun1" to "bun3" wherever it is. The knife's rows need the current bun uncut on the
// dish; the cut starts at the first move that brings the knife's probe over the dish target.

#include "carts/frame/CookingScene.h"

class HotDog_Level5 : public carts::CookingScene {
  CART_SCENE(HotDog_Level5)

  // 2 the completion.
  void DelayTask(int n) override;
  // 1 the knife rocks (−10° and +10° a second each, for ever, action tag 1); 2 it stops upright.
  void KnifeTask(int n);
  // The bun takes the cut picture.
  void changeTexture(platform::Sprite* bun, int n);

  // Bun k (1 to 3) where it is now.
  platform::Sprite* bun(int k) const;

 protected:
  void addSprites() override;
  // The plates slide in.
  void levelOpening() override;
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void onToolReleased(const carts::Tool& tool) override;

 private:
  void landOnTheDish(int k);
  void cut(int k);
  void layOnThePlate(int k);
};
