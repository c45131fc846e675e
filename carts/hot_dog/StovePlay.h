#pragma once
// The hot dog cart's stove play, which the grilled sausages (HotDog_Level4) and the toasted
// buns (HotDog_Level6) share. When the recipe note closes a tray with three items slides in
// from the right and the empty serving plate from the left. One after another, in a fixed
// order, each item is dragged from the tray onto the stove, where it slides to its place,
// cooks through its pictures and then jiggles; the frying sound loops from the first one on.
// Once all three have cooked they go, in the same order, onto the serving plate; the first
// pick from the stove stops the frying sound. Laying the last one ticks a notes row, stops
// the stove's steam and runs the completion.
//
// The step counter: 0 to 2 item k = step goes onto the stove, 3 to 5 item k = step − 3 onto
// the plate, 6 done. An item is a new sprite in each parent it enters (tray, stove, plate),
// named "item0" to "item2" wherever it is, with its stage in its tag (0 on the tray, 1 on the
// stove, 2 on the plate). The scene's other nodes: "tray", "stove", "stoveTop", "servingPlate",
// the detection boxes "stoveTarget", "plateTarget" and "probe", and "gaugeBack" with its
// "gaugeBar" (empty).
//
// A scene states its values and its tables from them:
//
//   constexpr hotdog::StoveValues kStove = {...};
//   constexpr auto kSprites = hotdog::stoveSprites(kStove);
//   constexpr auto kTools = hotdog::stoveTools(kStove);
//   carts::SceneParameters grillScene() {
//     carts::SceneParameters p = hotdog::stoveScene(kSprites, kTools);
//     p.leave = &ScreenManager::onHotDog_Level5;  // and its notes, its interstitial
//     return p;
//   }
//   HotDog_Level4::HotDog_Level4() : StovePlay(grillScene(), kStove) {}

#include <array>
#include <span>

#include "carts/frame/CookingScene.h"
#include "carts/frame/SceneParameters.h"
#include "carts/hot_dog/HotDogCart.h"

namespace hotdog {

// Where one item stands in each of its places.
struct StoveItem {
  carts::Pos onTray;     // on the tray (in its picture)
  int trayZ = 0;         //   its z there (the stack's order)
  carts::Pos onStove;    // where it cooks (in the stove's picture)
  carts::Pos stoveHint;  // where the hint points at it on the stove (on screen)
  carts::Pos onPlate;    // where it lies on the serving plate (in its picture)
};

struct StoveValues {
  const char* stove = nullptr;  // the stove's picture and its top's, which steams
  const char* stoveTop = nullptr;
  carts::Scale stoveTarget = carts::screenScaled(2, 1);  // the stove's detection box
  const char* onTray = nullptr;    // an item's picture on the tray, as it enters the stove, and on the plate
  const char* onStove = nullptr;
  const char* onPlate = nullptr;
  float trayScale = 0.65f;         // its scale on the tray, and on its way back there
  float liftedFromTray = 1;        // carried from the tray
  int liftedTrayZ = 1;             //   and its z on the tray meanwhile
  float stoveScale = 1;            // entering the stove
  float liftedFromStove = 1;       // carried from the stove
  float backOnStove = carts::kKeepScale;  // let go short of the plate: its scale on the way back
  double backToStoveSeconds = 0.5;        //   and the way's time
  float plateScale = 0.65f;        // settled on the plate
  std::span<const char* const> cooking = {};  // the pictures it cooks through, the last one kept
  double cookingSeconds = 2;       //   each shown this long
  std::array<StoveItem, 3> items = {};
  std::array<float, 3> trayHintOffsets = {25, 70, 100};  // the tray hint above the tray, by step
  int lastTick = 0;                // the notes row (tickOf) ticked as the last item is laid
};

// The item's node name, wherever it is.
inline constexpr const char* kItemNames[3] = {"item0", "item1", "item2"};
inline constexpr int kOnTray = 0, kOnStove = 1, kOnPlate = 2;
inline constexpr int kCarried = 2;  // the picked-tool value of a carried item
inline constexpr int kSteamTag = 501;
inline constexpr float kTrayY = 635;  // the tray's and the serving plate's design y

// Where the hint points at the tray's item of a step: from the left of the tray (a released
// item) or over the tray's right (an item to take next).
constexpr carts::Pos trayHintAside(const StoveValues& v, int step) { return beside("tray", -46, v.trayHintOffsets[step]); }
constexpr carts::Pos trayHintOver(const StoveValues& v, int step) { return carts::design(680, kTrayY + v.trayHintOffsets[step]); }

constexpr std::array<carts::SpriteRow, 12> stoveSprites(const StoveValues& v) {
  using carts::SpriteRow;
  auto item = [&v](int k) {
    return SpriteRow{kItemNames[k], v.onTray, "tray", v.items[std::size_t(k)].onTray, carts::fixedScale(v.trayScale),
                     v.items[std::size_t(k)].trayZ, true, {0.5f, 0.5f}, 0, 255, kOnTray};
  };
  return {{
      carts::detector("plateTarget", "detectDiff.png", carts::design(365, kTrayY), carts::screenScaled(2, 1)),
      carts::detector("stoveTarget", "detectDiff.png", carts::design(512, 415), v.stoveTarget),
      carts::detector("probe", "detectSpr_img.png", carts::design(502, 394)),
      // name          picture        parent  place                         scale               z  shown
      {"servingPlate", kPlatePicture, nullptr, carts::design(-200, kTrayY), carts::minScaled(), 0, false},
      {"stove", v.stove, nullptr, carts::work(512, 318), carts::minScaled()},
      {"stoveTop", v.stoveTop, "stove", carts::contentCentre("stove")},
      {"tray", kPlatePicture, nullptr, carts::design(1200, kTrayY), carts::minScaled(), 0, false},
      item(0),
      item(1),
      item(2),
      kGaugeFrame,
      kGaugeBar,
  }};
}

// A row per step: item k onto the stove at steps k, onto the plate at steps k + 3.
constexpr std::array<carts::Tool, 6> stoveTools(const StoveValues& v) {
  std::array<carts::Tool, 6> rows{};
  for (int step = 0; step < 6; ++step) {
    const bool toStove = step < 3;
    const int k = step % 3;
    carts::Tool& row = rows[std::size_t(step)];
    row.node = kItemNames[k];
    row.step = step;
    row.number = kCarried;
    row.target = toStove ? "stoveTarget" : "plateTarget";
    row.hints = {toStove ? trayHintAside(v, step) : v.items[std::size_t(k)].stoveHint, above(row.target, 75)};
    // The script counts the step on; laying the last item ticks its row; laying leaves the menu on.
    row.hit = {nullptr, carts::kNoPlace, step + 1, step == 5 ? v.lastTick : carts::kNone, carts::kNone, !toStove};
    row.release = toStove ? carts::LetGo{carts::Release::Home, carts::kBackToPlace, false, 1, true, v.trayScale, 0.75}
                          : carts::LetGo{carts::Release::Home, carts::kBackToPlace, false, v.backToStoveSeconds, true,
                                         v.backOnStove, 0.75};
    row.pickStopsEffects = !toStove;  // the frying sound ends with the first pick from the stove
  }
  return rows;
}

// What the stove scenes have in common: the backdrop, the frying loop (cue 5), the steam
// (effect 0: tagged 501 under the stove top) and the puff (effect 5), the sparkle, the hints
// at once after a return, the log of a move in the stove's picture.
carts::SceneParameters stoveScene(std::span<const carts::SpriteRow> sprites, std::span<const carts::Tool> tools);

class StovePlay : public carts::CookingScene {
 public:
  StovePlay(const carts::SceneParameters& parameters, const StoveValues& values);

  // 1 the jiggle of the item that has just reached its place on the stove, 2 the completion.
  void DelayTask(int n) override;

  const StoveValues& stoveValues() const { return values_; }
  // Item k where it is now.
  platform::Sprite* item(int k) const;

 protected:
  // The steam.
  void addSprites() override;
  // The tray and the serving plate slide in.
  void levelOpening() override;
  bool canPick(const carts::Tool& tool) const override;
  void onToolPicked(const carts::Tool& tool) override;
  void useTool(const carts::Tool& tool) override;

 private:
  void ontoStove(int k);
  void ontoPlate(int k);

  StoveValues values_;
};

}  // namespace hotdog
