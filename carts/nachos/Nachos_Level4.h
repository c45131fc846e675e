#pragma once
// Nachos_Level4: the nachos cart's cream-and-sauce scene, with a first taste. The baked
// nachos lie on a plate; a bowl of cream and a serving spoon slide in from the right. A tap
// dips the empty spoon into the bowl, a drag brings the full spoon onto the plate and the
// cream spreads (row 7 of the notes); the bowl and spoon go and come back with sauce, and the
// same dip and drag spreads the sauce (row 8). Then Next is offered, and every tap on the
// plate is a bite out of the nachos (from the sixth each touch offers Next again). Next leads
// to the finale (ScreenManager::onNachosLevel5) whenever it is pressed.
//
// The spoon is the tool table's, at steps 0 (cream) and 1 (sauce) only: once the sauce has
// landed it takes no touch. When the bowl and spoon have gone after the sauce the dish is
// drawn into the scene's dish canvas (the backdrop, the empty pan and the plate with its
// toppings, which is then hidden), so that each bite cuts a hole that uncovers the empty pan.

#include "carts/frame/CookingScene.h"
#include "carts/frame/DishCanvas.h"

class Nachos_Level4 : public carts::CookingScene {
  CART_SCENE(Nachos_Level4)

  // The bowl and spoon brought in, changed to sauce, or taken away (by the step counter).
  void ToolEntry();
  // The spoon's hint; touch on 0.5 s later.
  void HandIndication();
  // The spoon back between the two halves of the bowl.
  void ChangeOrder();
  // After the sauce: the dish drawn into the canvas, then Next offered with a sparkle.
  void NotesAction();
  // The whole dish drawn into the canvas; the empty pan shows through the bites from now on.
  void GeneratingRenderTexture();
  // 1 a sparkle and a praise voice.
  void DelayParticle(int effect, platform::Node* node, platform::Vec2 at) override;
  void onNextLevel(platform::Ref* sender) override;
  // A bite, the stamp and the offer of Next, before the tool table's spoon.
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // ---- what the scene shows (tests and diagnostics) ----------------------------------------
  int biteCount() const { return bites_; }
  bool isEating() const { return eating_; }
  // The spoon is empty: a tap dips it.
  bool isScooping() const { return scooping_; }
  const carts::DishCanvas& dishCanvas() const { return dish_; }

 protected:
  void addSprites() override;
  void levelOpening() override;
  void onToolPicked(const carts::Tool& tool) override;
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void returnTool(const carts::Tool& tool, bool byFinger) override;

 private:
  // The spoon's hint shown (without turning touch on).
  void showHint();
  void dip();
  void hideHand();
  // Next enabled, then after `wait` shown (and with `sparkle` its sparkle and praise), and
  // touch on.
  void offerNext(double wait, bool sparkle);

  int bites_ = 0;
  bool scooping_ = true;
  bool eating_ = false;
  carts::DishCanvas dish_;
};
