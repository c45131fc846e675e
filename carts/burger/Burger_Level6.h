#pragma once
// Burger_Level6: the burger cart's assembly scene. The bottom bun with its patty drops onto
// the plate; the player adds toppings one by one from the picker (cheese, meat and vegetable
// pages, five items of each behind a rewarded video), each topping falling onto the stack
// and bouncing while the whole burger squashes; the top bun closes the burger by itself
// after the seventh topping, or when the player presses Next after at least four. Next saves
// the burger as the dish picture "bakedBurgerGarnished.png" and opens the finale
// (ScreenManager::onBurger_Level7).

#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/VideoItemPicker.h"

class Burger_Level6 : public carts::CookingScene {
  CART_SCENE(Burger_Level6)

  // The script: 1 start of play, 2 the closing after the seventh topping, 3 Next offered,
  // 4 the squash, 5 the completion.
  void DelayTask(int n) override;
  // 3 saves the dish picture and leaves 0.01 s later; 1 and 2 are the frame's.
  void Next_Wait(int code) override;
  // Also switches the picker's list and category buttons.
  void TouchStatus(bool on) override;
  // The frame's close signal and opening, then the picker's lock poll.
  void checkSchedule() override;
  // Closes the burger (when the seventh topping has not) and leaves with the dish picture.
  void onNextLevel(platform::Ref* sender) override;

  // The picker's handlers: a category button, a thumbnail of each page.
  void btnAction(platform::Ref* sender);
  void CheeseChange(platform::Ref* sender);
  void MeetChange(platform::Ref* sender);
  void VegetableChange(platform::Ref* sender);
  // Opens the finale; runs 0.01 s after the dish picture is saved.
  void WaitToSaveFile();

  // ---- what the scene shows (tests) ----------------------------------------------------------
  const carts::VideoItemPicker& picker() const { return picker_; }
  const std::vector<platform::Sprite*>& toppings() const { return toppings_; }
  // Bottom bun, the toppings in placement order, then the top bun once the burger closes.
  const std::vector<platform::Node*>& burgerStack() const { return stack_; }
  int toppingCount() const { return int(toppings_.size()); }

 protected:
  // The picker, between the bottom bun and the toppings.
  void addSprites() override;
  void levelOpening() override;

 private:
  // A topping of the picture falls onto the stack.
  void placeTopping(const std::string& picture);
  // The y the next layer lands above: the last topping's, or the bottom bun's before any.
  float stackTopY() const;
  // The top bun joins the stack and runs to 30·sy above its top.
  void closeBurger(bool squashFirst);
  platform::Node* topBun() const;

  carts::VideoItemPicker picker_;
  // The placed toppings and the burger stack, in the order they came; the tree owns them.
  std::vector<platform::Sprite*> toppings_;
  std::vector<platform::Node*> stack_;
  bool leaving_ = false;
};
