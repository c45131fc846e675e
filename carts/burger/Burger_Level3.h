#pragma once
// Burger_Level3: the burger cart's stirring scene. The player stirs the meat mix in the pan
// with a spoon: four stirring stages turn the mix picture one step further each; then the
// spoon leaves and Next leads to the patty scene (ScreenManager::onBurger_Level4).
//
// The spoon is the step engine's one tool. It never "hits": while it is held, every move
// over the pan turns the mix and may start the next stage, and the drag goes on.

#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"

class Burger_Level3 : public carts::CookingScene {
 public:
  static platform::Scene* createScene() { return platform::sceneWith<Burger_Level3>(); }
  static Burger_Level3* create() { return platform::createObject<Burger_Level3>(); }
  std::string className() const override { return "Burger_Level3"; }

  Burger_Level3();

  // The stages: 1 to 4 complete stirring stages 1 to 4 (4 also sends the spoon away), 5 the
  // completion.
  void DelayTask(int n) override;

  // Releasing the spoon before the first stage sends it home; afterwards it stays.
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  // Touch going off while the spoon is held lets go of it as a touch up does: after the
  // first stage it stays where it is.
  void TouchStatus(bool on) override;

 protected:
  void addSprites() override;
  void levelOpening() override;
  // The spoon can be taken until the fourth stage is done.
  bool canPick(const carts::Tool& tool) const override;
  // The stirring rule; a stage start never ends the drag.
  bool probeHits(const carts::Tool& tool) override;
  void onToolReleased(const carts::Tool& tool) override;

 private:
  // The scene's sprites; the tree owns them.
  platform::Sprite* panCentre_ = nullptr;
  platform::Sprite* probe_ = nullptr;
  platform::Sprite* pan_ = nullptr;
  platform::Sprite* mix_ = nullptr;
  platform::Sprite* spoon_ = nullptr;  // its tag counts the stages started
};
