#pragma once
// The dish canvas: a finished dish shown as one picture that bites can be taken out of.
//
// A render texture of the visible size (whole pixels) at the middle of the screen, z 10,
// hidden until the dish is first drawn. draw() shows the nodes of the shown-through list,
// clears the canvas to opaque black and draws the listed nodes into it in list order (each
// with its children, where and how it stands now), hides the shown-through nodes again
// (from then on they are seen only through the canvas) and, when there is one, draws the
// crop mask, which clears the canvas wherever it is opaque, so that only the dish and what
// it stands on stay. A bite draws the bite mask, an eraser too, at the touch point: the
// canvas turns transparent there and what lies under it in the scene shows through.
//
// Both masks lie behind the backdrop (z −1); the bite mask waits far out of sight. A scene
// builds its canvas once its listed nodes exist, and keeps the DishCanvas as a member:
//
//   const char* const kDrawn[] = {"backdrop", "emptyPan", "eatingPlate"};
//   const char* const kShownThrough[] = {"eatingPlate"};
//   const carts::DishCanvasParameters kDish = {
//       .drawn = kDrawn, .shownThroughCanvas = kShownThrough, .biteMaskScale = 1.1f, .cropMask = false};
//
//   void addSprites() override { ...; dish_.build(*this, scale_, kDish); }
//   ... dish_.draw();                               // the dish whole
//   ... dish_.bite(convertToNodeSpace(touch));      // one bite
//
// The nodes are looked up by name in the scene when the dish is drawn; a name the scene
// does not have is left out.

#include <span>
#include <vector>

#include "app/DesignScale.h"
#include "platform/core/Geometry.h"

namespace platform {
class Node;
class RenderTexture;
class Sprite;
}  // namespace platform

namespace carts {

class CookingScene;

// The scene's nodes of these names, in this order; a name the scene lacks is left out.
std::vector<platform::Node*> namedNodes(const CookingScene& scene, std::span<const char* const> names);

struct DishCanvasParameters {
  // Named nodes drawn into the canvas in this order, over opaque black.
  std::span<const char* const> drawn = {};
  // Named nodes shown for the drawing and hidden after it: seen only through the canvas.
  std::span<const char* const> shownThroughCanvas = {};
  const char* biteMask = "eating.png";  // the eraser a bite or a stamp draws
  float biteMaskScale = 1.4f;           // times the min scale
  bool cropMask = true;        // "bursh_Screen_Crop.png" at (512, 545), sx by sy, clears above the table
};

class DishCanvas {
 public:
  // Adds the bite mask, the canvas and the crop mask (if any) to the scene, in this order.
  void build(CookingScene& scene, const DesignScale& scale, const DishCanvasParameters& parameters);
  bool isBuilt() const { return canvas_ != nullptr; }

  // The dish drawn whole (see above); nothing before build().
  void draw();
  // One bite: the bite mask moved to the point (the scene's coordinates) and drawn.
  void bite(platform::Vec2 point);
  // The bite mask drawn into the canvas where it stands.
  void stamp();

  platform::RenderTexture* canvas() const { return canvas_; }
  platform::Sprite* biteMask() const { return biteMask_; }
  platform::Sprite* cropMask() const { return cropMask_; }

 private:
  const CookingScene* scene_ = nullptr;
  DishCanvasParameters parameters_;
  platform::Vec2 middle_;
  // Children of the scene; the tree owns them and the scene holds this object.
  platform::RenderTexture* canvas_ = nullptr;
  platform::Sprite* biteMask_ = nullptr;
  platform::Sprite* cropMask_ = nullptr;
};

}  // namespace carts
