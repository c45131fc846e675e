#pragma once
// FunnelCake_Level4: the funnel cake cart's decorating scene. After the recipe note the
// fried cake slides in on a plate, four category buttons rise on the left (sprinkles,
// candy, cream, plate) and the item panel comes in on the right. A sprinkle or a candy is
// chosen in the panel and put on the cake with a tap on it (a shower of thirteen pieces that
// settle on the cake's lower edge, or one candy where the finger is); a cream jumps onto the
// cake at once and can be moved on it; a plate replaces the plate under the cake and is
// remembered for the finale (FunnelCake_PlateIndex). Eighteen items wait behind a rewarded
// video. Once each category has been used, Next comes where the more-games button was, and
// Replay (a third side-menu button, offered until then) goes.
//
// There is no tool table: the progress is the number of categories used. Every decoration is
// a child of the cake, so that the cake's picture carries them all.

#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/VideoItemPicker.h"
#include "platform/core/Ref.h"
#include "platform/draw/Sprite.h"

namespace platform {
class RenderTexture;
}

class FunnelCake_Level4 : public carts::CookingScene {
  CART_SCENE(FunnelCake_Level4)

  bool init() override;
  // The close signal, the locks' poll, the sprinkles' stop on the cake's edge, the completion.
  void checkSchedule() override;
  // 1 the picker comes in, 2 the plate's new picture, 3 a cream lands, 7 the completion.
  void DelayTask(int n) override;
  // 1 (Next): the loading popup to the finale, and the decorated cake saved as the dish
  // picture; 2 the recipe note.
  void Next_Wait(int code) override;
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // The picker's handlers: a category button, a thumbnail of each page.
  void btnAction(platform::Ref* sender);
  void SprinkleChange(platform::Ref* sender);
  void CandyChange(platform::Ref* sender);
  void CreamChange(platform::Ref* sender);
  void PlateChange(platform::Ref* sender);
  void onReplay(platform::Ref* sender);

  // ---- what the scene shows (tests) ----------------------------------------------------------
  const carts::VideoItemPicker& picker() const { return picker_; }
  int usedCategories() const { return used_; }
  int category() const { return category_; }
  const std::vector<platform::RefPtr<platform::Sprite>>& sprinklePieces() const { return pieces_; }
  const std::vector<platform::RefPtr<platform::Sprite>>& creams() const { return creams_; }
  platform::RenderTexture* dishCanvas() const { return canvas_; }

 protected:
  void addMenuItem() override;
  void addSprites() override;
  void levelOpening() override;

 private:
  enum Category { kSprinkles = 1, kCandy, kCream, kPlate };
  static constexpr int kLeave = 1;  // the Next press's Next_Wait code
  // The chosen thumbnail of a sprinkle or candy page pulses, the others stop; the hint hand
  // points at the cake.
  void choose(Category category, int k);
  // The category's first use counts.
  void use(Category category);
  void dropSprinkles(platform::Vec2 onCake);
  void placeCandy(platform::Vec2 onCake);

  carts::VideoItemPicker picker_;
  int category_ = kSprinkles;
  int chosen_[4] = {2, 2, 2, 2};  // each category's chosen item
  bool usedFlags_[4] = {};
  int used_ = 0;
  // Children of the cake.
  std::vector<platform::RefPtr<platform::Sprite>> pieces_;  // the sprinkles' pieces
  std::vector<platform::RefPtr<platform::Sprite>> creams_;  // the cream overlays, which a press selects
  int selected_ = -1;                      // the cream overlay being moved
  platform::RenderTexture* canvas_ = nullptr;  // the dish picture's canvas (a hidden child)
};
