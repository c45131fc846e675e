#pragma once
// What a frame asks the renderer to draw: textured or solid quads with a transform,
// tint, opacity, blend and optional clip, in drawing order. Commands of a higher global
// z draw after (above) every command of a lower one; equal global z keeps tree order.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/draw/Texture.h"

namespace platform {

class RenderTarget;

enum class BlendMode : uint8_t {
  Normal,    // premultiplied source over
  Additive,  // source added onto the destination
  Eraser,    // destination × (1 − source alpha): cuts holes
};

struct DrawCommand {
  RefPtr<Texture> texture;  // null: a solid quad filled with `color`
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
