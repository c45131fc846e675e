/*
 * Shows a rectangle of a texture as one quad. Whole pictures and sub-rectangles both go through
 * setTextureRect, which keeps the content size equal to the rectangle. draw then takes the content
 * size as the quad's size, so a content size set afterwards stretches the picture.
 */
#include "platform/draw/Sprite.h"

namespace platform {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() { return createObject<Sprite>(); }
Sprite* Sprite::create(const std::string& fileName) { return createObject<Sprite>(fileName); }

Sprite* Sprite::createWithTexture(Texture* texture) {
  if (!texture) return nullptr;
  return createObject<Sprite>(texture, Rect(Vec2(), texture->contentSize()));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
  if (!texture) return nullptr;
  return createObject<Sprite>(texture, rect);
}

bool Sprite::init() { return true; }

bool Sprite::init(const std::string& fileName) {
  setPicture(fileName);
  return texture_ != nullptr;
}

bool Sprite::init(Texture* texture, const Rect& rect) {
  if (!texture) return false;
  texture_ = texture;
  pictureName_ = texture->name();
  setTextureRect(rect);
  return true;
}

void Sprite::setPicture(const std::string& fileName) {
  Texture* texture = TextureCache::instance().get(fileName);
  // Without a texture, the sprite keeps its former picture, name and size.
  if (!texture) return;
  texture_ = texture;
  pictureName_ = fileName;
  setTextureRect(Rect(Vec2(), texture->contentSize()));
}

void Sprite::setTexture(Texture* texture) {
  texture_ = texture;
  // A null texture leaves the name and rectangle in place; draw skips the sprite until a texture
  // is set again.
  if (!texture) return;
  pictureName_ = texture->name();
  // A sprite that had no picture takes the texture's whole rect.
  if (rect_.size.width <= 0 || rect_.size.height <= 0) {
    setTextureRect(Rect(Vec2(), texture->contentSize()));
  }
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::draw(DrawList& list, const DrawState& state) {
  Size size = getContentSize();
  if (!texture_ || size.width <= 0 || size.height <= 0) return;
  DrawCommand command = DrawList::fromState(state);
  command.texture = texture_;
  command.sourceRect = rect_;
  command.quadSize = size;
  command.blend = blend_;
  if (isFlippedX() || isFlippedY()) {
    AffineTransform flip;
    if (isFlippedX()) {
      flip.a = -1;
      flip.tx = size.width;
    }
    if (isFlippedY()) {
      flip.d = -1;
      flip.ty = size.height;
    }
    // The flip stands on the right, so it acts first, in the sprite's own coordinates. With width
    // 100, x = 30 goes to 70, and the quad still covers 0 to 100.
    command.transform = command.transform * flip;
  }
  list.add(std::move(command));
}

}  // namespace platform
