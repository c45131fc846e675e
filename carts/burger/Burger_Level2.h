#pragma once
// Burger_Level2: the burger cart's mixing scene. Eight ingredients go into the non-stick pan
// one after another: beef, egg, garlic, milk, onion, pepper, salt and sauce. The plate
// brings seven of them, its picture turning into each ingredient's bowl; the milk comes in
// its own jug and is poured; pepper, salt and sauce are taken from the bowl with a spoon
// and emptied over the pan. Next leads to the stirring scene (ScreenManager::onBurger_Level3).

#include <string>

#include "carts/frame/CookingScene.h"

class Burger_Level2 : public carts::CookingScene {
 public:
  static platform::Scene* createScene() { return platform::sceneWith<Burger_Level2>(); }
  static Burger_Level2* create() { return platform::createObject<Burger_Level2>(); }
  std::string className() const override { return "Burger_Level2"; }

  Burger_Level2();

  // The script: 1 the hint over the plate, 2 to 9 the entrances (5 the milk's pour), 15 the
  // completion.
  void DelayTask(int n) override;
  // The scene's own effects 5 to 8 (garlic, onion, pepper, salt); the rest are the frame's.
  void DelayParticle(int effect, platform::Node* node, platform::Vec2 at) override;

 protected:
  void addSprites() override;
  void levelOpening() override;
  void onToolPicked(const carts::Tool& tool) override;
  // The spoons fill at the bowl first; only a full spoon meets the pan.
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void onToolReleased(const carts::Tool& tool) override;
  carts::Pos hintAfterRelease(const carts::Tool& tool) const override;

 private:
  // After `wait` the node slides out to the left at height y in 0.5 s.
  void slideOut(platform::Node* node, double wait, float y);
  // The carrier slides out from the height it has now, parks off stage and calls
  // DelayTask(next).
  void leaveCarrier(double wait, int next);
  // The carrier shows the next ingredient's bowl and comes in.
  void carrierEntrance(const char* picture, platform::Node* content);
  // What a spoon carries and the bowl it takes it from.
  platform::Sprite* spoonLoad(int tool) const;
  platform::Sprite* bowlOf(int tool) const;

  // The scene's sprites; the tree owns them.
  platform::Sprite* bowlTarget_ = nullptr;
  platform::Sprite* panTarget_ = nullptr;
  platform::Sprite* probe_ = nullptr;
  platform::Sprite* pan_ = nullptr;
  platform::Sprite* panBeef_ = nullptr;
  platform::Sprite* panEgg_ = nullptr;
  platform::Sprite* panGarlic_ = nullptr;
  platform::Sprite* panMilk_ = nullptr;
  platform::Sprite* panOnion_ = nullptr;
  platform::Sprite* panPepper_ = nullptr;
  platform::Sprite* panSalt_ = nullptr;
  platform::Sprite* panSauce_ = nullptr;
  platform::Sprite* plate_ = nullptr;
  platform::Sprite* plateBeef_ = nullptr;
  platform::Sprite* eggBowl_ = nullptr;
  platform::Sprite* bowlGarlic_ = nullptr;
  platform::Sprite* bowlOnion_ = nullptr;
  platform::Sprite* bowlPepper_ = nullptr;
  platform::Sprite* pepperSpoon_ = nullptr;
  platform::Sprite* pepperLoad_ = nullptr;
  platform::Sprite* bowlSalt_ = nullptr;
  platform::Sprite* saltSpoon_ = nullptr;
  platform::Sprite* saltLoad_ = nullptr;
  platform::Sprite* bowlSauce_ = nullptr;
  platform::Sprite* sauceSpoon_ = nullptr;
  platform::Sprite* sauceLoad_ = nullptr;
  platform::Sprite* sauceDrip_ = nullptr;
  platform::Sprite* milkJug_ = nullptr;
  platform::Sprite* pouringJug_ = nullptr;
  platform::Sprite* milkStream_ = nullptr;
  platform::Sprite* jugMilk_ = nullptr;
};
