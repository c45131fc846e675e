#pragma once
// Pizza_Level3_1: the pizza cart's oil, sauce and cheese scene. The rolled dough lies on the
// black dish. The player brushes oil over it, then tomato sauce, then drags the grater onto
// the pizza and the cheese block onto the grater, after which five shreds of cheese are
// grated by themselves. Next leads to the toppings scene (ScreenManager::onPizza_Level4).
// The rolling scene opens this one directly, so it writes its own recipe note's number.
//
// Painting: at the first grab of the applier in a step a snapshot of the unpainted pizza
// (the backdrop, the dish, the dough and, for the sauce, the oil coat) covers the scene in
// the paint canvas, and the coat is shown beneath it. Every move stamps the paint brush, an
// eraser, where the previous move left it, uncovering the coat there. The applier's tip
// marks the 56 coverage points it passes; the 56th ends the step at once, even mid-stroke.
//
// The applier, the grater and the cheese block are the step engine's tools; their probe is
// the applier's tip. None of them sounds the frame's pick-up: a pick plays the button click.
// Let go, each goes back at its own pace and its hint hand shows again.

#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/DishCanvas.h"

class Pizza_Level3_1 : public carts::CookingScene {
  CART_SCENE(Pizza_Level3_1)

  // The next step (1 oil, 2 sauce, 3 cheese) and its tools' entrance.
  void ToolEntry();
  // 1 the oil applier, 2 the applier and bowl with sauce, 3 the sauce applier.
  void changeTexture(int n);
  // The current step's hint, and touch on 0.2 s later.
  void HandIndication();
  // The snapshot of the unpainted pizza into the paint canvas.
  void GeneratingRenderTexture();
  // The paint brush stamped into the canvas where it stands.
  void drawTextureRendering();
  // The next of the five grating passes; the fifth ends the scene.
  void CheeseAction();
  // 1: the applier back at its z 13.
  void changeOrder(int n);
  // 1 a sparkle with a praise voice above the scene; 4 Next shown first, then the ribbons.
  void DelayParticle(int effect, platform::Node* node, platform::Vec2 at) override;
  // The frame's Next press, with Next hidden and disabled at once.
  void onNextLevel(platform::Ref* sender) override;

  int workCounter() const { return work_; }
  int cheeseCounter() const { return cheese_; }
  const carts::DishCanvas& paintCanvas() const { return paint_; }
  const std::vector<platform::Sprite*>& coveragePoints() const { return points_; }

 protected:
  void addSprites() override;
  // LevelNumber is this scene's recipe note before the note opens.
  void start() override;
  void levelOpening() override;
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void returnTool(const carts::Tool& tool, bool byFinger) override;

 private:
  void parkBrush();
  // The hint of the step, without turning touch on.
  void showHint();
  // The applier's tip over the coat sounds the rubbing, at most once per 2.06 s.
  void rub();

  int work_ = 0;
  int cheese_ = 0;
  bool oilSnapshot_ = false;
  bool sauceSnapshot_ = false;
  unsigned rubSound_ = 0;
  carts::DishCanvas paint_;
  std::vector<platform::Sprite*> points_;  // children of the layer
};
