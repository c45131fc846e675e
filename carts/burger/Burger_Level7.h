#pragma once
// Burger_Level7: the burger cart's finale. The burger made in the assembly scene, read from
// its dish picture, lies on its stand on the table; the customer is always served, and nine
// bites eat it. Next leads to the final popup; the eat/serve button brings the next customer
// and a whole burger.

#include <string>

#include "carts/burger/BurgerDishPicture.h"
#include "carts/frame/ServeFinale.h"

class Burger_Level7 : public carts::ServeFinale {
 public:
  static platform::Scene* createScene() { return platform::sceneWith<Burger_Level7>(); }
  static Burger_Level7* create() { return platform::createObject<Burger_Level7>(); }
  std::string className() const override { return "Burger_Level7"; }

  Burger_Level7();

  // The dish picture's file in the writable directory, written by the assembly scene.
  static constexpr const char* kDishFile = burger::kDishPicture;

  platform::Sprite* dishStand() const { return stand_; }
  platform::Sprite* dish() const { return dish_; }

 protected:
  void addDish() override;

 private:
  platform::Sprite* stand_ = nullptr;  // children of the layer; the tree owns them
  platform::Sprite* dish_ = nullptr;
};
