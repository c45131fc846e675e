#pragma once
// An off-screen picture that nodes are drawn into, usable as a texture and shown as a node.
//
//   auto* canvas = RenderTexture::create(int(visible.width), int(visible.height));
//   canvas->clear(Color4F{0, 0, 0, 1});      // or no clear: drawings build up
//   canvas->begin();
//   canvas->visitNode(table);                 // any nodes, with their world transforms
//   canvas->visitNode(dish);                  // and their children, in this order
//   canvas->end();                            // drawn now: a save or read that follows sees it
//   canvas->saveToFile("bakedBurgerGarnished.png", ImageFormat::PNG);
//
// World space maps onto the picture as onto the screen: world (0, 0) is its bottom-left
// pixel corner. The texture's rows run top to bottom like every other texture, so a sprite
// made from it shows the picture upright without flipping.
//
// As a node it shows its picture over its content size (the texture's size) around its
// anchor point, (0.5, 0.5) by default, with its opacity, colour and blend mode.

#include <string>

#include "platform/core/DrawList.h"
#include "platform/core/Node.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"

namespace platform {

class RenderTexture : public Node {
 public:
  // Null for a size below 1 or above 16384.
  static RenderTexture* create(int width, int height);
  // A transparent render texture of the picture's size.
  static RenderTexture* createWithFormatOf(const Image& image);
  bool init(int width, int height);

  std::string className() const override { return "RenderTexture"; }

  // Fills the picture at once (components 0..1, not premultiplied): {0,0,0,1} opaque black,
  // {0,0,0,0} transparent.
  void clear(Color4F color);
  // Starts collecting the nodes to draw.
  void begin();
  // Same as clear(color) then begin().
  void beginWithClear(Color4F color);
  // Draws the node (and its children) with its world transform; between begin() and end().
  // Outside a begin/end pair it is drawn at once.
  void visitNode(Node* node);
  // Draws the commands collected since begin() into the picture.
  void end();
  bool isDrawing() const { return drawing_; }

  // Writes the picture to the writable directory under a plain file name, atomically
  // (temporary file, then rename). PNG keeps the alpha unless withAlpha is false; JPEG is
  // composed over black. False on a refused name or a failed write.
  bool saveToFile(const std::string& fileName, ImageFormat format = ImageFormat::PNG,
                  bool withAlpha = true);
  // Same into a full path (tests, screenshots).
  bool saveToPath(const std::string& path, ImageFormat format = ImageFormat::PNG,
                  bool withAlpha = true);

  Texture* getTexture() const { return texture_.get(); }
  // A sprite showing the picture (the same one each call; it is not a child of this node).
  Sprite* getSprite();
  RenderTarget& target() { return *target_; }
  Image newImage() const { return target_->toImage(); }
  Color4B pixel(int x, int y) const { return target_->pixel(x, y); }
  int pixelWidth() const { return target_->width(); }
  int pixelHeight() const { return target_->height(); }

  void setBlendMode(BlendMode mode) { blend_ = mode; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(DrawList& list, const DrawState& state) override;

  RenderTexture();
  ~RenderTexture() override;

 private:
  void flush();
  std::unique_ptr<RenderTarget> target_;
  RefPtr<Texture> texture_;
  RefPtr<Sprite> sprite_;
  DrawList pending_;
  bool drawing_ = false;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace platform
