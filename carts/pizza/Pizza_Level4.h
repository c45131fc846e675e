#pragma once
// Pizza_Level4: the pizza cart's toppings and oven scene, in two phases.
//
// Toppings: the plate and the raw pizza slide in, three page buttons (fruit, meat,
// vegetable) rise, and a page button brings the picker in from the right. The player chooses
// a thumbnail (some behind a rewarded video) and taps the pizza: each tap puts a raw topping
// where the finger is, and its baked twin at the same point on the baked pizza, which waits
// hidden. The tap after the fifth topping shows Next; the side menu offers Replay meanwhile.
//
// Oven: Next hides the toppings table behind the oven and its recipe note. The player opens
// the door, drags the squashed pizza on its tray into the oven, turns the knob (an 8 s
// countdown; the pizza is baked at 4 s, the beep at 7.8 s), turns it back and drags the
// baked pizza out onto the tray. The second Next saves the baked pizza as the dish picture
// "GeneratedRenderTexture.png", shows that picture, and opens the loading popup, which leads
// to the cutting scene (ScreenManager::onPizza_Level5).

#include <array>

#include "carts/frame/CookingScene.h"
#include "carts/frame/VideoItemPicker.h"

namespace platform {
class RenderTexture;
}

class Pizza_Level4 : public carts::CookingScene {
  CART_SCENE(Pizza_Level4)

  // Also switches the picker's list and page buttons.
  void TouchStatus(bool on) override;
  // The frame's close signal, then the picker's lock poll.
  void checkSchedule() override;
  // 1 the page buttons rise; the oven's 2 door closed, 3 baked, 5 the beep, 6 the tapping
  // hand, 15 the completion.
  void DelayTask(int n) override;
  // The first Next: the oven phase.
  void onNextLevel(platform::Ref* sender) override;
  // The second Next: the dish picture and the loading popup.
  void onLevelCompleted(platform::Ref* sender);
  void onReplay(platform::Ref* sender);
  // The picker's handlers: a page button, a thumbnail of each page.
  void btnAction(platform::Ref* sender);
  void FruitChange(platform::Ref* sender);
  void MeetChange(platform::Ref* sender);
  void VegetableChange(platform::Ref* sender);
  // The oven phase's sprites and its recipe note.
  void AddOvenSprites();
  // One second of the countdown.
  void ChangeTime();

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // ---- what the scene shows (tests) ----------------------------------------------------------
  const carts::VideoItemPicker& picker() const { return picker_; }
  int toppingCount() const { return toppings_; }
  int selectedItem(int page) const { return selected_[std::size_t(page - 1)]; }
  int ovenStep() const { return ovenStep_; }
  int pickedPizza() const { return picked_; }
  platform::RenderTexture* captureTexture() const { return capture_; }

 protected:
  void addMenuItem() override;
  void addSprites() override;
  void levelOpening() override;

 private:
  bool inOven() const;
  void choose(int page, platform::Ref* sender);
  void tapPizza();
  void tapOven();
  // The held pizza glides back to where it was taken; `byFinger` false when touch went off
  // by something else, which then turns it on again itself.
  void letGoOfPizza(bool byFinger);
  // The countdown label: the seconds left, two wide.
  void showCountdown();

  carts::VideoItemPicker picker_;
  std::array<int, 3> selected_ = {2, 2, 2};  // each page's item for the next tap
  int toppings_ = 0;
  bool nextRevealed_ = false;
  int ovenStep_ = 0;
  int picked_ = -1;  // the pizza held in the oven phase: 1 raw, 2 baked; 0 just dropped
  int countdown_ = 8;
  platform::RenderTexture* capture_ = nullptr;  // a child of the layer
};
