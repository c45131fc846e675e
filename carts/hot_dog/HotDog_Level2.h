#pragma once
// HotDog_Level2: the hot dog cart's onion frying, in eight steps on the gas stove: oil from the
// pot poured into the pan with the pouring bowl, twice; the onion bowl tipped over the pan
// (32 bits and four large slices fly in); a first stir until the gauge is full (the onions
// brown at 50 % and 100 %); the garlic bowl; the paprika and then the salt, each dipped with
// its spoon at its bowl and sprinkled over the pan; a second stir (the spices fade at 20 %,
// the onions darken at 70 %, the pan turns into fried onions at 90 %, done at 100 % or at a
// release from 90 %); and two spoonfuls of fried onions laid on the plate. The notes rows 7,
// 3, 4, 5 and 6 are ticked as their steps end. Next leads to the grilled sausages
// (ScreenManager::onHotDog_Level4).
//
// The step counter: 0 oil, 1 onions, 2 first stir, 3 garlic, 4 paprika, 5 salt, 6 second
// stir, 7 plating. The gauge counts the moves of a stir over the pan in half-percents.

#include <vector>

#include "carts/hot_dog/PanScene.h"

class HotDog_Level2 : public hotdog::PanScene {
  CART_SCENE(HotDog_Level2)

  // 2 the completion; 3 the pan target grown for a stir (4: and moved down, the first time),
  // 5 shrunk for the scoops; 6 the left target moved onto the plate.
  void DelayTask(int n) override;
  // The sprite turned back by 2° (from 360° or more: to 0°).
  void changeRotation(platform::Node* sprite);
  // The sprite drawn over its siblings (local z 2).
  void changeOrder(platform::Node* sprite);

  // The gauge of the stir under way, in half-percents (0 to 200).
  int stirCount() const { return stirCount_; }

 protected:
  void addSprites() override;
  void onToolPicked(const carts::Tool& tool) override;
  // The stirs: every move over the pan stirs; the stir's hit is its end at 100 %.
  bool probeHits(const carts::Tool& tool) override;
  // The plating spoon's scoop.
  void onToolFilled(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;
  void onToolReleased(const carts::Tool& tool) override;
  carts::Pos hintAfterRelease(const carts::Tool& tool) const override;
  void afterSecondPour(double wait) override;

 private:
  bool stir(bool second);
  void pourOnions();
  void endFirstStir();
  void pourGarlic();
  void sprinkle(int spice);
  void endSecondStir();
  void layOnions();
  // The large slices and the bits show the pictures of a frying stage (1 to 4).
  void fryStage(int stage);
  std::vector<platform::Sprite*> onions() const;

  int stirCount_ = 0;
};
