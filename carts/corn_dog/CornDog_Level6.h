#pragma once
// CornDog_Level6: the corn dog cart's sauce dip. The two corn dogs lie on a plate, each its
// baked coating on the chosen stick (CornDog_StickIndex) under the dish picture the garnish
// scene saved. A picker of twelve sauces (six behind rewarded videos) slides in at once:
// there is no recipe note and no tool step. A tapped sauce is thrown as a bottle onto the
// table beside the plate, where it stays as the table bottle of that sauce
// (CornDog_SauceIndex); the first one brings Next, later ones change the sauce. Next slides
// the picker out and, 1.4 s after the tap, opens the finale (ScreenManager::onCornDog_Level7).
// Next's tag guards the exit: it runs once.

#include "carts/frame/CookingScene.h"
#include "carts/frame/VideoItemPicker.h"

class CornDog_Level6 : public carts::CookingScene {
  CART_SCENE(CornDog_Level6)

  // The script: 1 the completion, 5 the table bottle takes the chosen sauce.
  void DelayTask(int n) override;
  // 1 the exit (once), 3 the finale.
  void Next_Wait(int code) override;
  // The frame's Next; from the press on, touch stays off (a bottle still in the air lands
  // without turning it on).
  void onNextLevel(platform::Ref* sender) override;
  // A sauce tapped: the video offer for a locked one, else the sauce applied.
  void onWrapper(platform::Ref* sender);

  // ---- what the scene shows (tests) ----------------------------------------------------------
  const carts::VideoItemPicker& picker() const { return picker_; }
  int chosenSauce() const { return sauce_; }

 protected:
  void addSprites() override;
  // "isCornDogPlayed" set, and the picker brought in at once: no recipe note.
  void start() override;

 private:
  carts::VideoItemPicker picker_;
  int sauce_ = 0;         // the last sauce applied here
  bool nextPressed_ = false;
};
