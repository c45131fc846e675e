#pragma once
// Burger_Level5: the burger cart's frying scene. The player oils the pan with the oil spoon
// in two pours (refilling the spoon from the oil bowl in between), then fries the four
// patties one at a time: drag a raw patty into the pan, let the first side fry, turn it over
// with the spatula, let the second side fry, lift it with the spatula and lay it on the
// serving plate. The oil and the frying patty ripple under 3D waves, and "fry.mp3" loops from
// 1.5 s after each drop until the patty is lifted. After the fourth patty Next leads to the
// assembly scene (ScreenManager::onBurger_Level6) and marks the next loading popup for its
// raised cap (adTypeIndex 1).
//
// Steps (the step counter): 0 first pour, 1 refill, 2 second pour, 3 the first raw patty
// into the pan, 4 turn it over, 5 lift it and lay it on the plate (the spatula is a
// two-stage tool: filled at the pan, emptied on the plate), 6 the next raw patty into the
// pan (then 4 and 5 again, for patties 2 to 4, counted by the patty counter).

#include "carts/frame/CookingScene.h"

class Burger_Level5 : public carts::CookingScene {
  CART_SCENE(Burger_Level5)

  // 1 the oil spoon made ready for the refill, 2 the raw patties arrive, 3 the oil's waves,
  // 5 the turned picture, 15 the completion.
  void DelayTask(int n) override;
  // A patty has been laid on the serving plate: count it and ready the pan for the next one,
  // or end the play after the fourth.
  void settikki();

  // Patties laid on the serving plate (0 to 4) and pours of oil done (0 to 2).
  int pattyCounter() const { return pattyCounter_; }
  int pourCounter() const { return pourCounter_; }

 protected:
  void addSprites() override;
  // Raw patties are taken in the order 3, 2, 1, 0.
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  // The lift: the patty goes from the pan onto the spatula.
  void onToolFilled(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;

 private:
  void pour();
  void dropPatty();
  void turnPatty();
  void layPatty();

  int pattyCounter_ = 0;
  int pourCounter_ = 0;
};
