#pragma once
// The eat-and-serve finale: the last scene of every cart, written once.
//
// The finished dish lies on a table under a roof. The eat-or-serve popup opens first; when
// it closes, one of the four customer characters (indexCharachter, carried across scenes and
// carts) walks in from the left. Every tap on the dish takes a bite out of it; the bite that
// reaches the cart's count makes the customer cheer, brings the eat/serve button down and
// shows Next. Next moves the customer rotation on and opens the final popup; the eat/serve
// button starts another turn (eat: the same customer, the dish whole again; serve: the next
// customer walks in and the dish is whole again when it arrives).
//
// The dish is drawn into the dish canvas (carts/frame/DishCanvas.h): the cart's listed nodes
// over opaque black, the nodes shown only through the canvas hidden, the crop mask clearing
// all but the table and the dish. A bite clears the bite mask's shape out of the canvas at
// the touch point, and what lies under it (an empty plate, the table) shows through. The
// dish is drawn whole only at the start of a turn; a bite is one sprite.
//
// The customer's stand and leave points and the eat/serve button's path are centred about
// the design x `centre` (512, the middle, unless the cart's table is laid out about another).
//
// A cart's finale derives from ServeFinale, hands it the frame's scene parameters
// (finaleScene()) and its FinaleParameters, and builds its dish in addDish() with named
// nodes:
//
//   const char* const kDrawn[] = {kFinaleTable, "dishStand", "dish"};
//   const char* const kShownThroughCanvas[] = {"dish"};
//   const char* const kBiteArea[] = {"dish"};
//   const carts::FinaleParameters kFinale = {
//       .table = "table_eat_serve_burger.png",
//       .choice = carts::MealChoice::AlwaysServe,
//       .dish = {.drawn = kDrawn, .shownThroughCanvas = kShownThroughCanvas},
//       .biteArea = kBiteArea,
//   };
//   class Burger_Level7 : public carts::ServeFinale {
//     Burger_Level7() : ServeFinale(carts::finaleScene(), kFinale) {}
//     void addDish() override;  // the stand and the dish picture (dishPicture("...png"))
//   };
//
// A finale whose dish is not a picture (the fries packet) gives `canvas = false`, builds its
// own dish and touch play, and uses the shared parts: the customers (charachterAnimation),
// the cheer (Next_Wait(4)), the end of a meal (endMeal()), the eat/serve button's turn
// (serveAgain(), with GeneratingRenderTexture() as its refill) and Next.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "carts/frame/CookingScene.h"
#include "carts/frame/DishCanvas.h"
#include "carts/frame/DishPicture.h"
#include "platform/draw/Texture.h"

namespace carts {

// ---- the customers --------------------------------------------------------------------------

// One customer character. Each skeleton is a stem: "<stem>.json" with "<stem>.atlas".
struct CustomerCharacter {
  const char* eatingSkeleton;   // eat mode, and the cheer in both modes
  const char* servingSkeleton;  // serve mode: the walk-in and the serving animation
  const char* eating;           // looped, in the eating skeleton
  const char* serving;          // once, in the serving skeleton
  const char* happy;            // once, in the eating skeleton: the cheer
};

// By indexCharachter 1 to 4: boy 1, girl 1, boy 2, girl 2.
inline constexpr std::array<CustomerCharacter, 4> kCustomers = {{
    {"Lanvik_boy1_animation", "Lanvik_boy1_serve", "Boy1_eating", "Boy1_serve", "Boy1_happy"},
    {"Zestoria_girl1_eating", "Zestoria_girl1_serve", "Girl1_eating", "Girl1_serve", "Girl1_happy"},
    {"Lanvik_boy2_eating", "Lanvik_boy2_serve", "Boy2_eating", "Boy2_serve", "Boy2_happy"},
    {"Zestoria_girl2_eating", "Zestoria_girl2_serve", "Girl2_eating", "Girl2_serve", "Girl2_happy"},
}};

// The customer of an indexCharachter value (a value outside 1..4 counts as 1).
const CustomerCharacter& customerOf(int indexCharachter);
// The customer after this one: 4 is followed by 1.
int nextCustomer(int indexCharachter);

// ---- parameters ---------------------------------------------------------------------------

// How the popup's answer is read.
enum class MealChoice : std::uint8_t {
  AlwaysServe,  // the customer is always served; index_Eat_Serve is not read (burger)
  ByAnswer,     // index_Eat_Serve 1 eats, any other value serves
};

// The name of the table node, for the drawn list.
inline constexpr const char* kFinaleTable = "table";

struct FinaleParameters {
  const char* table = "table_eat_serve.png";  // at (512·sx, 165·sy), sx by sy, z 2
  bool halo = true;                  // "tap_to_eat1.png" turning behind the eat/serve button
  bool buttonPictureOnArrival = false;  // the button takes its picture again when the customer comes
  MealChoice choice = MealChoice::ByAnswer;
  bool canvas = true;                // the dish canvas with its bite and crop masks
  DishCanvasParameters dish = {};    // what the canvas draws (kFinaleTable for the table)
  // Named nodes: the bite area (a tap inside the box of any of them bites; their boxes count
  // while they are hidden).
  std::span<const char* const> biteArea = {};
  int bitesToFinish = 9;             // the bite that ends the meal
  // The design x that the customer's stand (397) and leave (1024) points and the eat/serve
  // button's path (512) are centred about: a design x of X stands at X·min + (sx − min)·centre.
  float centre = 512;
};

// What the finales of every cart have of the frame; the carts differ in these options.
struct FinaleSceneOptions {
  bool houseBanner = true;     // MyAds at z 105, tag 500
  bool writesAdManage = true;  // AdManage true with the hidden host banner
  bool soundChecking = true;   // the sound switch applied when the scene opens
  bool debugShowsNext = false; // isDebug shows Next from the start
};

// The frame's finale form: the table backdrop, the host banner hidden, the eat-or-serve
// popup first, no notes board, no dust, no back key, Next at (955, 75), the menu at z 15.
SceneParameters finaleScene(FinaleSceneOptions options = {});

// ---- the scene ----------------------------------------------------------------------------

class ServeFinale : public CookingScene {
 public:
  ServeFinale(const SceneParameters& scene, const FinaleParameters& finale);
  ~ServeFinale() override;

  // ---- the finale's operations (the game's names) ----------------------------------------
  // 1 nothing; 2 the eat-or-serve popup; 3 the final popup; 4 the cheer.
  void Next_Wait(int code) override;
  // 1 eating (eat mode finales), 2 serving, 3 the next customer, 99 ready again.
  virtual void charachterAnimation(int n);
  // The whole dish drawn into the canvas (a finale without a canvas: its refill).
  virtual void GeneratingRenderTexture();
  // One bite: the bite mask drawn into the canvas where it stands.
  void drawTextureRendering();
  void onNextLevel(platform::Ref* sender) override;
  void onTouchesBegan(const std::vector<platform::Touch*>& touches, platform::Event* event) override;

  // ---- what the scene shows (tests and diagnostics) --------------------------------------
  const FinaleParameters& finale() const { return finale_; }
  platform::Sprite* table() const { return table_; }
  platform::Sprite* eatServeButton() const { return button_; }
  platform::Sprite* halo() const { return halo_; }
  platform::Sprite* roof() const { return roof_; }
  platform::Sprite* biteMask() const { return dish_.biteMask(); }
  platform::Sprite* cropMask() const { return dish_.cropMask(); }
  platform::RenderTexture* dishCanvas() const { return dish_.canvas(); }
  platform::SkeletonAnimation* customer() const { return customer_; }
  int biteCount() const { return bites_; }
  bool isReady() const { return ready_; }
  // This turn is eaten (eat mode) rather than served.
  bool isEatMode() const;
  // Whether the point (world coordinates) lies in the bite area.
  bool inBiteArea(platform::Vec2 point) const;

 protected:
  // The table, the eat/serve button, the cart's dish (addDish), the masks, the canvas and
  // the roof, in this order.
  void addSprites() final;
  // The cart's dish: its nodes, named as its FinaleParameters list them.
  virtual void addDish() {}
  // The eat-or-serve popup, and 0.2 s later the dish drawn into the canvas.
  void start() override;
  // The first close signal: the customer walks in.
  void levelOpening() override;
  // That first customer has reached the table, just before touch goes on (a cart's own start
  // of the meal: a hint).
  virtual void customerArrived() {}

  // The dish picture the scene before saved in the writable directory (DishPicture.h): read
  // anew (readDishPicture) or through the texture cache (cachedDishPicture). A missing or
  // undecodable file gives a transparent stand-in of `standIn` pixels, so the bite area and
  // the meal work all the same. The first form: read anew, a picture of the visible size.
  platform::Texture* dishPicture(const std::string& fileName);
  platform::Texture* dishPicture(const std::string& fileName, DishReading reading, platform::Size standIn);
  // Where a design place of the finale's centred parts stands: (x about the centre, y·sy).
  platform::Vec2 centred(platform::Vec2 place) const;

  // A bite at the point: sound, count, the mask drawn, the particles, the serving animation.
  void bite(platform::Vec2 point);
  // The eat/serve button's tap: the button leaves; eat mode brings the dish back, serve mode
  // brings the next customer; Next goes away and the count starts again.
  void serveAgain();
  // The meal is over: the cheer, then the eat/serve button comes down and Next shows.
  void endMeal();
  void setBiteCount(int bites) { bites_ = bites; }

 private:
  // A customer skeleton at (x, y), scaled 0.9·min, added at z 1.
  platform::SkeletonAnimation* addCustomer(const char* stem, platform::Vec2 at);
  // The customer's walk-in from the left; `then` runs when it has arrived.
  void walkIn(platform::Action* then);
  platform::Action* callCharachterAnimation(int n);

  FinaleParameters finale_;
  bool ready_ = true;
  int bites_ = 0;

  // Children of the layer; the tree owns them.
  platform::Sprite* table_ = nullptr;
  platform::Sprite* button_ = nullptr;
  platform::Sprite* halo_ = nullptr;
  platform::Sprite* roof_ = nullptr;
  DishCanvas dish_;
  platform::SkeletonAnimation* customer_ = nullptr;
};

}  // namespace carts
