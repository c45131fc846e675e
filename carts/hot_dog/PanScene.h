#pragma once
// What the hot dog cart's two pan scenes share, the onion frying (HotDog_Level2) and the
// pan-fried sausages (HotDog_Level3): the oil poured into the pan with the pouring bowl, filled
// at the oil pot and poured over the pan, twice. The first pour fills the pan oil to 0.75 and
// the bowl comes back home; the second fills it to 1 with a sparkle, a praise voice and the
// oil fume, the bowl hides and the oil pot leaves, and the scene's own next step comes in.
// The scenes differ in how long a pour takes (the pour animation and the pan oil's growth).
//
// Nodes the scene's table names: "pouringBowl" with its "bowlOil" (hidden until a fill),
// "oilPot", "pan", "panOil" (tag: pours done), the detection boxes "leftTarget" (the oil pot,
// where the bowl fills), "panTarget" and "probe". The bowl's row is pouringBowl() below.

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "carts/hot_dog/HotDogCart.h"

namespace hotdog {

// The probe's places from the finger: a bowl's, a spice spoon's, the stirring spoon's.
inline constexpr carts::Pos kBowlProbe = {-25, 20, carts::Unit::Min, carts::Unit::Sy};
inline constexpr carts::Pos kSpiceSpoonProbe = {-35, 0, carts::Unit::Min, carts::Unit::Sy};
inline constexpr carts::Pos kStirringSpoonProbe = {-50, -70, carts::Unit::Min, carts::Unit::Sy};

// Let go short of its target, a bowl or a spoon goes back in 0.5 s, turning upright.
inline constexpr carts::LetGo kBackInHalfASecond = {carts::Release::Home, carts::kBackToPlace, false, 0.5, true,
                                                    carts::kKeepScale, 0, true};

inline constexpr int kPouringBowl = 1;  // its picked-tool value
inline constexpr carts::Pos kPouringBowlHome = carts::design(599, 584);
inline constexpr int kCuePour = 3;      // the pour's loop ("pour1.mp3")

// The pouring bowl's row: filled at the left target, poured at the pan target, at step 0;
// its hints: while waiting beside it, held over the left target (empty) or the pan (filled).
constexpr carts::Tool pouringBowl() {
  carts::Tool row;
  row.node = "pouringBowl";
  row.step = 0;
  row.number = kPouringBowl;
  row.home = kPouringBowlHome;
  row.probeOffset = kBowlProbe;
  row.target = "panTarget";
  row.hints = {beside("pouringBowl", -40, 90), above("panTarget", 100)};
  row.hit = {nullptr, carts::work(555, 409)};
  row.release = kBackInHalfASecond;
  row.source = {"leftTarget", "bowlOil", nullptr, 0.8f, nullptr,
                {beside("pouringBowl", -40, 90), above("leftTarget", 100)}};
  return row;
}

class PanScene : public carts::CookingScene {
 public:
  // `pourSeconds`: the pour animation's length and the pan oil's growth.
  PanScene(const carts::SceneParameters& parameters, double pourSeconds);

 protected:
  // The hint at the pouring bowl.
  void levelOpening() override;
  // A fill gives the bowl fresh oil and points at the pan.
  void onToolFilled(const carts::Tool& tool) override;
  // The pour, the pouring bowl's use.
  void pourOil();
  // After the second pour: the scene's next step comes in `wait` seconds from the pour.
  virtual void afterSecondPour(double wait) = 0;
  // The oil fume's tag among the pan's children.
  static constexpr int kOilFumeTag = 101;

 private:
  double pourSeconds_;
};

}  // namespace hotdog
