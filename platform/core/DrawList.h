#pragma once
// What a frame asks the renderer to draw: textured or solid quads with a transform,
// tint, opacity, blend and optional clip, in drawing order. Commands of a higher global
// z draw after (above) every command of a lower one; equal global z keeps tree order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace platform {

class RenderTarget;
class Texture;  // the pixels of draw/Texture.h; the list only holds them

// The texture a command draws from, kept alive by its reference count while the command
// lives. It is made where the texture's class is known (the drawing nodes); the list copies
// and drops it knowing only that a texture is a Ref.
class TextureHandle {
 public:
  TextureHandle() = default;
  TextureHandle(std::nullptr_t) {}
  template <class T>
  TextureHandle(T* texture) : texture_(texture), counted_(texture) {
    if (counted_) counted_->retain();
  }
  template <class T>
  TextureHandle(const RefPtr<T>& texture) : TextureHandle(texture.get()) {}
  TextureHandle(const TextureHandle& other) : texture_(other.texture_), counted_(other.counted_) {
    if (counted_) counted_->retain();
  }
  TextureHandle(TextureHandle&& other) noexcept
      : texture_(std::exchange(other.texture_, nullptr)), counted_(std::exchange(other.counted_, nullptr)) {}
  TextureHandle& operator=(TextureHandle other) noexcept {
    std::swap(texture_, other.texture_);
    std::swap(counted_, other.counted_);
    return *this;
  }
  ~TextureHandle() {
    if (counted_) counted_->release();
  }

  Texture* get() const { return texture_; }
  Texture* operator->() const { return texture_; }
  Texture& operator*() const { return *texture_; }
  explicit operator bool() const { return texture_ != nullptr; }
  // A reference of its own to the same texture (where the texture's class is known).
  template <class T>
  operator RefPtr<T>() const {
    return RefPtr<T>(texture_);
  }
  friend bool operator==(const TextureHandle& a, const Texture* b) { return a.texture_ == b; }

 private:
  Texture* texture_ = nullptr;
  Ref* counted_ = nullptr;  // the same object as a Ref
};

enum class BlendMode : uint8_t {
  Normal,    // premultiplied source over
  Additive,  // source added onto the destination
  Eraser,    // destination × (1 − source alpha): cuts holes
};

struct DrawCommand {
  TextureHandle texture;    // null: a solid quad filled with `color`
  Rect sourceRect;          // texels used, in texture pixels (origin top-left)
  Size quadSize;            // the quad in node space spans (0,0)-(w,h), y up
  AffineTransform transform;  // quad space -> world space
  Color4B color{255, 255, 255, 255};  // rgb tint; a = opacity
  BlendMode blend = BlendMode::Normal;
  bool clipped = false;
  Rect clip;                // world space
  float globalZ = 0;
  // Content drawn by code instead of a quad (wave grids, radial bars). Called at draw time.
  std::function<void(RenderTarget&, const DrawCommand&)> custom;
};

class DrawList {
 public:
  void add(DrawCommand command) { commands_.push_back(std::move(command)); }
  // Fills the command's transform, opacity, tint, clip and global z from a node's state.
  static DrawCommand fromState(const DrawState& state);
  std::vector<DrawCommand>& commands() { return commands_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  // Stable sort by global z, as the renderer draws.
  void sortByGlobalZ();
  void clear() { commands_.clear(); }
  bool empty() const { return commands_.empty(); }

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace platform
