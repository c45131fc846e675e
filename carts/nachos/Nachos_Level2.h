#pragma once
// Nachos_Level2: the nachos cart's pan scene. On the table the player layers nachos in a pan
// in six stages: chips poured from their bowl, two spoonfuls of beans (the spoon is dipped
// into the bowl by a tap first), then tomato, onion and chili, each poured from a spoon of
// its own, and last the cheese, grated over the pan once the grater sits on it. Each stage's
// tools slide in from the right while the previous ones leave to the left; a sparkle, a
// praise voice and a tick on the notes board close it and bring Next, which brings the next
// stage's tools, and after the sixth leads to the oven scene (ScreenManager::onNachosLevel3).
//
// The stage counter is the frame's step counter, and each stage's tools are rows of the tool
// table at that step. What is dragged is let go when its own box meets the pan target's box;
// a tool let go short of the pan goes back to its station in 0.5 s and its hint starts again.
// The scene points with three hands of its own (the tool hint, the cheese hint and the pan
// pointer shown while a tool is dragged).

#include "carts/frame/CookingScene.h"

class Nachos_Level2 : public carts::CookingScene {
  CART_SCENE(Nachos_Level2)

  // The next stage: its progress back to 0, the stage counter up by one, the tools of the
  // stage before leaving and its own coming in 1 s, the hint when the hinted tool arrives.
  void ToolEntry();
  // The hint of the stage (0.15 s later touch on): the tool hint swaying by the bowl in
  // stages 1 to 5 (which makes the stage's ingredient spoon pickable), the cheese hint
  // showing the way onto the pan in stage 6.
  void HandIndication();
  // One stroke of the grater over the pan (three in all).
  void CheeseAction();
  // The tick of the stage's row on the notes board.
  void NotesAction();
  // Next's press ends with 1: the oven scene once the sixth stage is done, the next stage's
  // tools before; 2 the recipe note; 3 the next stage's tools.
  void Next_Wait(int code) override;
  // 1 Next shown with a sparkle, a praise voice and the stage's tick.
  void DelayParticle(int effect, platform::Node* node, platform::Vec2 at) override;
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // ---- what the scene shows (tests and diagnostics) ----------------------------------------
  int stage() const { return stepCounter(); }
  // 2 once the stage's ingredient is in (beans: 1 after the first spoonful), 1 once the
  // grater sits on the pan.
  int stageProgress() const { return progress_; }
  // Stage 2: the bean spoon is empty and a tap dips it. Stage 6: the cheese waits for the
  // grater to sit on the pan.
  bool isToolGateSet() const { return gate_; }
  int graterStrokes() const { return strokes_; }

 protected:
  void addSprites() override;
  void levelOpening() override;
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void returnTool(const carts::Tool& tool, bool byFinger) override;

 private:
  // The stage's hint hand started (without turning touch on).
  void showHint();
  // The bean spoon dipped into its bowl: it comes out full (opacity 254).
  void dip();
  void pourChips();
  void landSpoonful();
  void pourSpoon(int tool);
  void setGrater();
  void setCheese();
  // The hint hands stopped and hidden.
  void hideHands(bool toolHand, bool cheeseHand);

  int progress_ = 0;
  bool gate_ = false;
  int strokes_ = 0;
};
