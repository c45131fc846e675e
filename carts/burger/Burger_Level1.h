#pragma once
// Burger_Level1: the burger cart's first scene, the ingredients showcase. The nine
// ingredients pop in one after another, the story girl walks in and says hello, and the Next
// button comes with ribbons, a firework and a praise voice; an idle pulse keeps making one
// ingredient throb. Next leads to the mixing scene (ScreenManager::onBurger_Level2).

#include <string>

#include "carts/frame/CookingScene.h"

class Burger_Level1 : public carts::CookingScene {
 public:
  static platform::Scene* createScene() { return platform::sceneWith<Burger_Level1>(); }
  static Burger_Level1* create() { return platform::createObject<Burger_Level1>(); }
  std::string className() const override { return "Burger_Level1"; }

  Burger_Level1();

  // The show: 1 the pop-in, 2 the completion, 3 the story girl's greeting.
  void DelayTask(int n) override;
  // One idle pulse: one of the items 1 to 8 throbs.
  void updateLines();

 protected:
  void addMenuItem() override;
  void addSprites() override;
};
