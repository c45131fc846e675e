#pragma once
// CornDog_Level2: the corn dog cart's batter. After the recipe note eight tools come in one
// after another from the right and go into the bowl: two spoonfuls of flour into a sifter
// that slides in over the bowl, then a tap shakes the sifter; the cornflour into the sifter
// and another tap; the milk; a spoonful of oil; two eggs, each knocked on the rim and
// cracked in; the salt; a spoonful of sugar; and the whisk, stirred in the bowl until the
// batter has passed six stages. Each ingredient in the bowl ticks its notes row. The whisk
// is then lifted away and Next leads to the stick (ScreenManager::onCornDog_Level3).
//
// The tools are the step engine's; the sifter is tapped, not dragged. The whisk never hits:
// while it is held, every move with its probe over the bowl fades the batter in and, once it
// is whole, moves it on a stage at most once a second. Once it has been in the bowl the whisk
// follows the finger only inside the stir area and stays where it is let go.

#include <vector>

#include "carts/frame/CookingScene.h"

class CornDog_Level2 : public carts::CookingScene {
  CART_SCENE(CornDog_Level2)

  // The script: 2 the completion, 3 the next tool's entry.
  void DelayTask(int n) override;
  // The frame's effects, then what the salt, the sugar and the milk streams do besides.
  void DelayParticle(int effect, platform::Node* node, platform::Vec2 at) override;
  // The next tool in and the one before out (the entries, counted).
  void ToolEntry();
  // 8 and 9: egg 1 or egg 2 takes the cracked egg's picture.
  void changeTexture(int n);
  // The frame's picks, then the sifter's shake at steps 1 and 3.
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // ---- what the scene shows (tests) ----------------------------------------------------------
  int entryCount() const { return entries_; }
  int eggCount() const { return eggs_; }
  // The batter's stage, -1 before the first to 5 when it is done.
  int stirStage() const;

 protected:
  void addSprites() override;
  // The first close signal: the first tool's entry, the touch listener off until it is in.
  void levelOpening() override;
  // The flour spoon until its second spoonful, an egg not yet cracked, the whisk's row by
  // whether it has been in the bowl.
  bool canPick(const carts::Tool& tool) const override;
  // What each tool shows as it is taken up; the bowl's target moves; the hand points there.
  void onToolPicked(const carts::Tool& tool) override;
  // Inside the stir area only, once the whisk has been in the bowl.
  bool followsFinger(const carts::Tool& tool) const override;
  // The stirring rule (the whisk never hits); the frame's test for the other tools.
  bool probeHits(const carts::Tool& tool) override;
  // Each tool's drop into the bowl.
  void useTool(const carts::Tool& tool) override;
  // The sifter sent away with the first spoonful undone; the waves end with the whisk.
  void onToolReleased(const carts::Tool& tool) override;

 private:
  // A tap on the sifter at step 1 or 3 shakes its flour into the bowl.
  void shake();
  // One move of the whisk with its probe over the bowl.
  void stir();
  void dropFlour();
  void dropEgg(const carts::Tool& tool);

  int entries_ = 0;
  int eggs_ = 0;
  platform::Vec2 home_;  // where the picked tool was when it was picked
};
