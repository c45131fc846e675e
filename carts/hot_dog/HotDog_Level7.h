#pragma once
// HotDog_Level7: the hot dog cart's assembly. The sausage is dragged from its plate into the
// bun; one topping bowl brings onion, seaweed and shoga in turn, each poured over the bun; the
// mayonnaise bottle dropped on the plate then draws its zigzag line by itself: the bottle and
// an eraser dot walk their paths while the dot clears a cover drawn over the dish, so that the
// mayonnaise picture under it shows along the nozzle's path. Next saves the bun plate and the
// whole mayonnaise picture as the dish picture "RenderedImage.png" and, once the file is
// written, opens the finale (ScreenManager::onHotDog_Level8).
//
// The step counter: 0 the sausage, 1 to 3 the bowl (onion, seaweed, shoga), 4 the bottle.

#include <array>

#include "carts/frame/CookingScene.h"
#include "carts/frame/DishCanvas.h"

class HotDog_Level7 : public carts::CookingScene {
  CART_SCENE(HotDog_Level7)

  // 1 and 3 the bowl refilled (seaweed, shoga), 2 the completion, 4 the drawing starts (once),
  // 5 it stops and the bottle leaves, 6 the bottle and the dot start their walk.
  void DelayTask(int n) override;
  // Next: the dish picture, then the finale.
  void onNextLevel(platform::Ref* sender) override;
  // The cover drawn over the dish: the backdrop and the bun plate, over opaque black.
  void GeneratingRenderTexture();
  // One stamp of the eraser dot into the cover, where the dot is now.
  void drawTextureRendering();
  // Next's hand-off: the dish picture written, then WaitToSaveFile.
  void GenerateImage();
  // Opens the finale; runs 0.01 s after the dish picture is written.
  void WaitToSaveFile();

  // The cover over the dish (its canvas) and the eraser dot (its bite mask).
  const carts::DishCanvas& cover() const { return cover_; }
  bool isDrawing() const { return drawingLatch_; }

 protected:
  void addSprites() override;
  // The bun plate and the sausage plate slide in.
  void levelOpening() override;
  void onToolPicked(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void onToolReleased(const carts::Tool& tool) override;

 private:
  void sausageIntoTheBun();
  void pourTopping(int step);
  void bottleOnThePlate();

  carts::DishCanvas cover_;
  bool drawingLatch_ = false;
  bool leaving_ = false;
};
