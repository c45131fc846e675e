#pragma once
// CornDog_Level3: the corn dog cart's stick scene. After the recipe note a panel of twelve
// sticks slides in from the right (the odd ones locked behind a rewarded video) and pulses
// until a stick is chosen. The chosen stick appears beside the table and is what the later
// scenes draw the corn dog on (CornDog_StickIndex); the first one brings a plate with a
// sausage, which the player drags onto the stick's tip, where it slides on. Sticks may be
// changed until Next, which leads to the moulds (ScreenManager::onCornDog_Level4).
//
// The sausage is a tool of the step engine: picked only once a stick is shown, its probe at
// the finger plus (115·min, 105·min) skewers it on the circle about the stick's tip; let go
// short of the circle it goes back to where the drag began and onto the plate.

#include "carts/frame/CookingScene.h"
#include "carts/frame/VideoItemPicker.h"

class CornDog_Level3 : public carts::CookingScene {
  CART_SCENE(CornDog_Level3)

  // The script: 1 the completion, 3 the panel's pulse as it first stops.
  void DelayTask(int n) override;
  // A stick tapped: the video offer for a locked one, else the stick applied.
  void onWrapper(platform::Ref* sender);

  // ---- what the scene shows (tests) ----------------------------------------------------------
  const carts::VideoItemPicker& picker() const { return picker_; }
  bool isSausageOnStick() const;

 protected:
  void addSprites() override;
  // The first close signal: the panel is brought in, touch off until it rests.
  void levelOpening() override;
  // The sausage only while it lies on the plate beside a shown stick.
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  // The probe's box meets the circle about the stick's tip, at most once every 2 s.
  bool probeHits(const carts::Tool& tool) override;
  // The skewering: the sausage slides onto the stick and the plate leaves.
  void useTool(const carts::Tool& tool) override;
  // Let go short of the stick: back to the drag's start, then onto the plate.
  void returnTool(const carts::Tool& tool, bool byFinger) override;

 private:
  carts::VideoItemPicker picker_;
  platform::Vec2 dragStart_;
};
