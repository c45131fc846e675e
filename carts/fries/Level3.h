#pragma once
// Level3: the fries cart's frying. After recipe note 2 the player switches the stove on,
// drags the plate of raw chips over the pan so that they slide into the oil, salts them,
// waits while the timer fills, lifts them out with the colander in two loads (each scooped
// in the pan and poured onto the tray) and switches the stove off; the completion then
// brings Next (ScreenManager::onLevel4). The oil ripples in a wave from the switch-on, and
// the frying sound loops from the salt until the stove is off.

#include <vector>

#include "carts/frame/CookingScene.h"
#include "platform/core/Ref.h"
#include "platform/draw/Sprite.h"

class Level3 : public carts::CookingScene {
  CART_SCENE(Level3)

  // The script: 1 the chips from the plate into the pan, 3 into the oil (and the salt comes
  // in), 4 the salt goes and the colander comes in, 5 and 6 the chips' two colours.
  void DelayTask(int n) override;
  // The stove's switch takes a tap (on at step 0, off at step 5) before the tool table.
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  // A chip starting to slide joins the dropped chips, drawn each above the one before; one
  // in four comes with a whoosh.
  void changeOrder(platform::Sprite* chip);

  // Whether the colander holds a load (the colander back's tag).
  bool isColanderLoaded() const;

 protected:
  // The menu and the board; the salt's row keeps its tick parked nearer the sheet.
  void addMenuItem() override;
  void addSprites() override;
  // The hint hand points at the switch.
  void levelOpening() override;
  void onToolPicked(const carts::Tool& tool) override;
  // The colander scoops in the pan while it is empty, and pours on the tray once loaded.
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;

 private:
  void switchOn();
  void switchOff();
  void scoop();
  // The chips of a layer (0 to 2) in the oil, chips first to last - 1.
  void hideChips(int layer, int first, int last);

  // The chips that have started to slide into the pan, in order; it only grows.
  std::vector<platform::RefPtr<platform::Sprite>> dropped_;
};
