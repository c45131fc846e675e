#pragma once
// CornDog_Level5: the corn dog cart's sauces and garnish, in two phases on one screen. The
// baked corn dog lies on its stick (the stick scene's choice). First three sauce bottles
// come in; the player drags each until its nozzle meets the corn dog, and it zig-zags down
// the dog while its sauce is revealed from the top in 4 s; after the third Next shows. Next
// sends the bottles away and opens recipe note 5; when it closes, two tabs and a picker of
// ten toppings and eight fruits (some behind rewarded videos) come in, and each tap on the
// corn dog's body places the chosen item. Every placed item is baked into the garnish canvas
// with the sauces, and the canvas is saved as the cart's dish picture "bakedDogGarnished.png";
// after the third item Next shows again and leads to the sauce dip
// (ScreenManager::onCornDog_Level6). Next's tag is the phase: 0 sauces, 1 garnish, 2 leaving.
//
// The bottles are the step engine's tools, their nozzle the probe; the garnish is the scene's
// own touch play on the frame's picker. A placed item's picture, final scale and place are
// kept as it is placed, so that its bake, 0.15 s later, draws exactly that item whatever is
// tapped in between.

#include <deque>
#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/VideoItemPicker.h"

namespace platform {
class ProgressBar;
class RenderTexture;
}  // namespace platform

class CornDog_Level5 : public carts::CookingScene {
  CART_SCENE(CornDog_Level5)

  // The script: 1 the garnish's completion, 4 the sauces' completion, 5 the bake of the item
  // placed first among those not yet baked, 8 the poured bottle marked used.
  void DelayTask(int n) override;
  // 1 Next by its tag (the phase switch, the leave), 3 recipe note 5 before the garnish.
  void Next_Wait(int code) override;
  // The bottles in (the level opening).
  void ToolEntry();
  // A topping or a fruit tapped in the picker.
  void onWrapper(platform::Ref* sender);
  void onFruits(platform::Ref* sender);
  // The garnish canvas drawn into the dish picture and saved.
  void GenerateImage();
  // The garnish: a tab, the list laid out by the tab, an item placed on the corn dog's body.
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // ---- what the scene shows (tests) ----------------------------------------------------------
  const carts::VideoItemPicker& picker() const { return picker_; }
  platform::RenderTexture* garnishCanvas() const { return canvas_; }
  platform::ProgressBar* sauceBar(int k) const;
  // 0 in the sauce phase, 1 from the garnish's start.
  int phase() const { return phase_; }
  int sauceCount() const { return sauces_; }
  int garnishCount() const { return garnishes_; }
  int selectedTab() const { return tab_; }
  int selectedItem() const { return item_; }
  // Where the last item was placed.
  platform::Vec2 dropPoint() const { return drop_; }

 protected:
  void addSprites() override;
  // The first close signal brings the bottles, the close of recipe note 5 the garnish.
  void levelOpening() override;
  // A bottle not yet poured, in the sauce phase.
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  // The pour down the corn dog.
  void useTool(const carts::Tool& tool) override;
  // The probe is parked and the bottle takes its picture again.
  void onToolReleased(const carts::Tool& tool) override;

 private:
  // An item as it was placed: what the bake draws.
  struct Placed {
    std::string picture;
    float scale = 1;
    platform::Vec2 at;
  };
  void startGarnish();
  void place(platform::Vec2 touch);
  void bake(const Placed& item);

  carts::VideoItemPicker picker_;
  int entries_ = 0;
  int phase_ = 0;
  int sauces_ = 0;
  int bottle_ = 0;  // the bottle last picked, 1 to 3
  platform::Vec2 home_;
  int tab_ = 1;
  int item_ = 2;
  int garnishes_ = 0;
  platform::Vec2 drop_;
  std::deque<Placed> unbaked_;
  // Children of the scene; the tree owns them.
  platform::RenderTexture* canvas_ = nullptr;
  std::vector<platform::ProgressBar*> bars_;
  std::vector<platform::Node*> body_;
};
