#pragma once
// Pizza_Level5: the pizza cart's cutting scene. The baked pizza, read from the dish picture
// the oven scene saved, lies on its plates in the middle of the table. A pizza cutter slides
// in; dragged until its wheel (190·min left of and below the finger) reaches the pizza, it
// cuts by itself: one pass across, a second cutter down through it, to a looping cutting
// sound. Next slides the plates out and opens the finale (ScreenManager::onPizza_Level6).
//
// The cutter is the step engine's one tool, its probe the wheel. Dropped short, it goes back
// to where it was taken.

#include "carts/frame/CookingScene.h"

class Pizza_Level5 : public carts::CookingScene {
  CART_SCENE(Pizza_Level5)

  // 5 the completion.
  void DelayTask(int n) override;
  // 1 the plates leave, then 3; 3 the finale; 2 the frame's recipe note.
  void Next_Wait(int code) override;
  // The cut is over: a sparkle and a praise voice on the pizza, then the completion.
  void setPizzaCutting();

 protected:
  void addSprites() override;
  void levelOpening() override;
  void onToolPicked(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void returnTool(const carts::Tool& tool, bool byFinger) override;

 private:
  platform::Vec2 cutterHome_;  // where the cutter was taken
};
