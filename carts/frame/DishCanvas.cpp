/*
 * Keeps a finished dish in one render texture and rubs parts out of it with eraser sprites.
 * build() comes first: it adds the masks and the hidden canvas to the scene and stores the scene
 * pointer through which draw() looks its nodes up anew. draw() starts from a cleared canvas, so
 * earlier bites vanish, while bite() and stamp() work on what the canvas already holds. Before
 * build() all three do nothing, because the pointers they test are null.
 */
#include "carts/frame/DishCanvas.h"

#include "carts/frame/CookingScene.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace carts {

namespace {

constexpr int kCanvasZ = 10;
constexpr int kMaskZ = -1;  // behind the backdrop: the masks are only drawn into the canvas
constexpr const char* kCropMaskPicture = "bursh_Screen_Crop.png";
const Vec2 kOutOfSight(100000, 100000);

}  // namespace

std::vector<Node*> namedNodes(const CookingScene& scene, std::span<const char* const> names) {
  std::vector<Node*> nodes;
  for (const char* name : names) {
    if (Node* node = scene.named(name)) nodes.push_back(node);
  }
  return nodes;
}

void DishCanvas::build(CookingScene& scene, const DesignScale& scale, const DishCanvasParameters& parameters) {
  scene_ = &scene;
  parameters_ = parameters;
  middle_ = Vec2(scale.visibleSize.width / 2, scale.visibleSize.height / 2);

  biteMask_ = Sprite::create(parameters.biteMask ? parameters.biteMask : "");
  biteMask_->setPosition(kOutOfSight);
  biteMask_->setScale(parameters.biteMaskScale * scale.min);
  biteMask_->setBlendMode(BlendMode::Eraser);
  scene.addChild(biteMask_, kMaskZ);

  canvas_ = RenderTexture::create(int(scale.visibleSize.width), int(scale.visibleSize.height));
  canvas_->setPosition(middle_);
  canvas_->setVisible(false);
  scene.addChild(canvas_, kCanvasZ);

  if (parameters.cropMask) {
    cropMask_ = Sprite::create(kCropMaskPicture);
    cropMask_->setName("cropMask");
    cropMask_->setPosition(scale.point(512, 545));
    cropMask_->setScale(scale.sx, scale.sy);
    cropMask_->setBlendMode(BlendMode::Eraser);
    scene.addChild(cropMask_, kMaskZ);
  }
}

void DishCanvas::draw() {
  if (!canvas_) return;
  const std::vector<Node*> throughCanvas = namedNodes(*scene_, parameters_.shownThroughCanvas);
  // These nodes may be hidden from an earlier draw, so they must be shown again before they are
  // drawn into the canvas.
  for (Node* node : throughCanvas) node->setVisible(true);
  canvas_->setVisible(true);

  canvas_->clear(Color4F{0, 0, 0, 1});
  canvas_->begin();
  for (Node* node : namedNodes(*scene_, parameters_.drawn)) canvas_->visitNode(node);
  canvas_->end();
  canvas_->setPosition(middle_);
  for (Node* node : throughCanvas) node->setVisible(false);

  // An eraser only affects what is already in the canvas, so this pass has to follow the drawing
  // of the dish.
  if (cropMask_) {
    canvas_->begin();
    canvas_->visitNode(cropMask_);
    canvas_->end();
  }
}

void DishCanvas::bite(Vec2 point) {
  if (!biteMask_) return;
  biteMask_->setPosition(point);
  stamp();
}

void DishCanvas::stamp() {
  if (!canvas_) return;
  canvas_->begin();
  canvas_->visitNode(biteMask_);
  canvas_->end();
}

}  // namespace carts
