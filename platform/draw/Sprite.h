#pragma once
// A node that shows a picture (or a rectangle of one).

#include <string>

#include "platform/core/DrawList.h"
#include "platform/core/Node.h"
#include "platform/draw/Texture.h"

namespace platform {

class Sprite : public Node {
 public:
  static Sprite* create();  // no picture, size 0
  static Sprite* create(const std::string& fileName);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithTexture(Texture* texture, const Rect& rect);

  bool init();
  bool init(const std::string& fileName);
  bool init(Texture* texture, const Rect& rect);

  std::string className() const override { return "Sprite"; }

  // "The picture becomes X": the new picture's whole rect, and the content size resets to it.
  void setPicture(const std::string& fileName);
  // A new texture object keeps the current rect and content size.
  void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }
  const std::string& getPictureName() const { return pictureName_; }
  void setTextureRect(const Rect& rect);  // also sets the content size
  const Rect& getTextureRect() const { return rect_; }

  void setBlendMode(BlendMode mode) { blend_ = mode; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(DrawList& list, const DrawState& state) override;

  Sprite();

 protected:
  RefPtr<Texture> texture_;
  std::string pictureName_;
  Rect rect_;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace platform
