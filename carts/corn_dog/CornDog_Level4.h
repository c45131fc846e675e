#pragma once
// CornDog_Level4: the corn dog cart's moulds and oven, in two phases. First the player dips
// a spoon in the batter and pours it into the tray's three moulds, one spoonful a mould,
// drags the six skewered sausages (on the stick chosen in the stick scene) from a plate into
// the tray, and taps a topping onto each from a picker of ten (five behind a rewarded video);
// Next then starts the second phase: three more spoonfuls cover the sausages, the oven door
// closes, a tap on the switch brings up the switch panel, and each of its two knobs is turned
// four steps by drags to the right. The corn dogs bake, the door opens, and the second Next
// leads to the sauces (ScreenManager::onCornDog_Level5). Next's tag is the phase.
//
// The loaded spoon and the plate sausages are the step engine's tools; the spoon is dipped by
// a tap while it is empty, the moulds and the tray's slots are found in probeHits, the
// toppings, the switch and the knobs are taps and drags of the scene's own.

#include <array>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/VideoItemPicker.h"

class CornDog_Level4 : public carts::CookingScene {
  CART_SCENE(CornDog_Level4)

  // The script: 1 the completion, 2 the picker brought in, 4 the first phase's Next,
  // 5 the door closes, 6 the knobs ready, 7 a knob set, 8 the oven opens.
  void DelayTask(int n) override;
  // 1: the first Next switches the phase, the second leaves.
  void Next_Wait(int code) override;
  // The tools in and out (the entries, counted).
  void ToolEntry();
  // A topping tapped: the video offer for a locked one, else the topping selected.
  void onWrapper(platform::Ref* sender);
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // ---- what the scene shows (tests) ----------------------------------------------------------
  const carts::VideoItemPicker& picker() const { return picker_; }
  int entryCount() const { return entries_; }
  int selectedTopping() const { return topping_; }
  int knobSteps(int knob) const { return knob == 1 || knob == 2 ? knobSteps_[std::size_t(knob - 1)] : 0; }
  // 0 in the first phase, 1 from the first Next on.
  int phase() const;

 protected:
  void addSprites() override;
  // The first close signal: the first entry, a frame later.
  void levelOpening() override;
  // The spoon once loaded; a plate sausage still on the plate.
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  // The first empty mould's pour point, or the first free slot of the tray, that the probe meets.
  bool probeHits(const carts::Tool& tool) override;
  // A spoonful poured into its mould; a sausage laid in its slot.
  void useTool(const carts::Tool& tool) override;

 private:
  void dip();
  void pour();
  void laySausage(const carts::Tool& tool);
  void addTopping(platform::Vec2 touch);
  void turnKnob();
  // The moulds of the pass under way (1 to 3).
  platform::Node* mould(int k) const;

  carts::VideoItemPicker picker_;
  int entries_ = 0;
  int topping_ = 2;              // what a tap on a tray sausage adds
  int target_ = 0;               // the pour point or slot (1-based) that probeHits found
  platform::Vec2 home_;          // where the picked tool was
  int knob_ = 0;                 // the knob last taken, 1 or 2
  std::array<int, 2> knobSteps_{};
  platform::Vec2 knobStart_;     // where the finger came down on it, in the panel
};
