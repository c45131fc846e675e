#pragma once
// HotDog_Level3: the hot dog cart's pan-fried sausages. Oil is poured into the pan as in the
// onion frying (filled at the pot, poured twice, 3 s a pour); the raw plate and the serving
// plate slide in; then three sausages, one at a time: each is dragged from the raw plate into
// the pan oil, fries for twelve seconds under the gauge while it browns in three pictures
// (the layer takes no touch meanwhile, the menu does), and is then laid on the serving plate.
// The pan oil ripples under a 3D wave. After the third Next leads to the grilled sausages
// (ScreenManager::onHotDog_Level4). Only ScreenManager::onHotDog_Level3 opens the scene; no
// scene of the chain calls it.
//
// The step counter: 0 the oil, 1 to 3 sausage k = counter, 4 done. A sausage's tag: 0 on the
// raw plate, 1 in the pan, 2 on the serving plate; a new sprite in each parent, named
// "sausage1" to "sausage3" wherever it is.

#include "carts/hot_dog/PanScene.h"

class HotDog_Level3 : public hotdog::PanScene {
  CART_SCENE(HotDog_Level3)

  // 2 the completion.
  void DelayTask(int n) override;
  // The sausage takes the frying picture n ("hotdog_screen3_sausage%d.png").
  void changeTexture(platform::Sprite* sausage, int n);

  // Sausage k (1 to 3) where it is now.
  platform::Sprite* sausage(int k) const;
  // The sausage in the pan is still frying (its timeline has not reached the last picture).
  bool isFrying() const { return frying_; }

 protected:
  // The pan oil's waves.
  void addSprites() override;
  // A sausage in the pan only once it has fried.
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void afterSecondPour(double wait) override;

 private:
  void intoThePan(int k);
  void ontoThePlate(int k);

  bool frying_ = false;
};
