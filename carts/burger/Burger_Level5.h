#pragma once
// Burger_Level5: the burger cart's frying scene. The player oils the pan with the oil spoon
// in two pours (refilling the spoon from the oil bowl in between), then fries the four
// patties one at a time: drag a raw patty into the pan, let the first side fry, turn it over
// with the spatula, let the second side fry, lift it with the spatula and lay it on the
// serving plate. The oil and the frying patty ripple under 3D waves, and "fry.mp3" loops from
// 1.5 s after each drop until the patty is lifted. After the fourth patty Next leads to the
// assembly scene (ScreenManager::onBurger_Level6) and marks the next loading popup for its
// raised cap (adTypeIndex 1).
//
// Steps (the step counter): 0 first pour, 1 refill, 2 second pour, 3 the first raw patty
// into the pan, 4 turn it over, 5 lift it and lay it on the plate, 6 the next raw patty into
// the pan (then 4 and 5 again, for patties 2 to 4, counted by the patty counter).

#include <string>

#include "carts/frame/CookingScene.h"

namespace platform {
class NodeGrid;
class ParticleSystem;
}  // namespace platform

class Burger_Level5 : public carts::CookingScene {
 public:
  static platform::Scene* createScene() { return platform::sceneWith<Burger_Level5>(); }
  static Burger_Level5* create() { return platform::createObject<Burger_Level5>(); }
  std::string className() const override { return "Burger_Level5"; }

  Burger_Level5();

  // 1 the oil spoon made ready for the refill, 2 the raw patties arrive, 3 the oil's waves,
  // 4 the next picture of the first side, 5 the turned picture, 6 the next picture of the
  // second side, 15 the completion.
  void DelayTask(int n) override;
  // The frame's cues plus 4 "pour1.mp3" and 5 "fry.mp3", both looping.
  void DelaySound(int n) override;
  // The frame's effects (this scene's sparkle as 1) plus 5, the frying particles.
  void DelayParticle(int n, platform::Node* parent, platform::Vec2 at) override;
  // 1 marks the next loading popup (adTypeIndex 1) and opens the assembly scene.
  void Next_Wait(int code) override;
  // A patty has been laid on the serving plate: count it and ready the pan for the next one,
  // or end the play after the fourth.
  void settikki();

  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  void onTouchesMoved(const std::vector<platform::Touch*>& touches, platform::Event* event) override;
  // A tool let go short of its target goes back by its own rule (see the .cpp's table).
  void onTouchesEnded(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // ---- what the scene shows (tests and diagnostics) --------------------------------------
  int pattyCounter() const { return pattyCounter_; }
  int pourCounter() const { return pourCounter_; }
  float rawPlateOffset() const { return rawOffset_; }
  float servingPlateOffset() const { return servingOffset_; }
  platform::Sprite* oilSpoon() const { return oilSpoon_; }
  platform::Sprite* spoonOil() const { return spoonOil_; }
  platform::Sprite* oilStream() const { return oilStream_; }
  platform::Sprite* oilBowl() const { return oilBowl_; }
  platform::Sprite* pan() const { return pan_; }
  platform::Sprite* panOil() const { return panOil_; }
  platform::NodeGrid* panOilGrid() const { return panOilGrid_; }
  platform::Sprite* panPatty() const { return panPatty_; }
  platform::NodeGrid* panPattyGrid() const { return panPattyGrid_; }
  platform::Sprite* spatula() const { return spatula_; }
  platform::Sprite* spatulaPatty() const { return spatulaPatty_; }
  platform::Sprite* rawPlate() const { return rawPlate_; }
  platform::Sprite* servingPlate() const { return servingPlate_; }
  platform::Sprite* rawPatty(int k) const { return k >= 0 && k < 4 ? rawPatties_[k] : nullptr; }
  platform::Sprite* friedPatty(int k) const { return k >= 0 && k < 4 ? friedPatties_[k] : nullptr; }
  platform::Sprite* panTarget() const { return panTarget_; }
  platform::Sprite* probe() const { return probe_; }
  platform::ParticleSystem* fryingParticles() const { return fryingParticles_; }

 protected:
  void addSprites() override;
  void levelOpening() override;
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  bool probeHits(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;

 private:
  // The frame's pointHint(place) as a step of a sequence.
  platform::Action* callHint(const carts::Pos& place);
  // A released tool goes home in 0.25 s, the hint points again and touch comes back on.
  void sendHome(platform::Node* tool, const carts::Pos& home, const carts::Pos& hint, bool touchOff);
  // The move handlers' second log line: the touch in the raw plate's own coordinates.
  void logOnRawPlate() const;
  void pour();
  void dropPatty();
  void turnPatty();
  // The lift of a step-5 drag: the patty goes from the pan onto the spatula.
  void liftPatty();
  void layPatty();

  int pattyCounter_ = 0;
  int pourCounter_ = 0;
  int firstSideFrames_ = 0;
  int secondSideFrames_ = 0;
  float rawOffset_ = 0;
  float servingOffset_ = 0;

  // Children of the layer (the tree owns them).
  platform::Sprite* oilBowlTarget_ = nullptr;
  platform::Sprite* panTarget_ = nullptr;
  platform::Sprite* probe_ = nullptr;
  platform::Sprite* pan_ = nullptr;
  platform::Sprite* servingPlate_ = nullptr;
  platform::Sprite* rawPlate_ = nullptr;
  platform::Sprite* friedPatties_[4] = {};
  platform::Sprite* rawPatties_[4] = {};
  platform::Sprite* spatula_ = nullptr;
  platform::Sprite* spatulaPatty_ = nullptr;
  platform::NodeGrid* panPattyGrid_ = nullptr;
  platform::Sprite* panPatty_ = nullptr;
  platform::Sprite* oilBowl_ = nullptr;
  platform::Sprite* oilSpoon_ = nullptr;
  platform::Sprite* spoonOil_ = nullptr;
  platform::Sprite* oilStream_ = nullptr;
  platform::NodeGrid* panOilGrid_ = nullptr;
  platform::Sprite* panOil_ = nullptr;
  platform::ParticleSystem* fryingParticles_ = nullptr;
};
