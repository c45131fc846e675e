#pragma once
// The software renderer: draws a DrawList into a RenderTarget with pixman.
//
// World space is the visible area with y up; the target's rows run top to bottom, so a world
// point (x, y) lands on pixel column x, row (height − y). Commands draw in order of their
// global z (stable: equal z keeps list order). Each quad is composited with its affine
// transform, its source rectangle, opacity and tint (multiplied), and its clip rectangle:
//   Normal   premultiplied source over destination;
//   Additive source added onto the destination;
//   Eraser   destination × (1 − source alpha): cuts holes, adds no colour.
// Quads that are only moved by whole pixels are copied texel for texel (nearest); scaled,
// rotated or skewed quads are sampled bilinearly (Resample.h), rotated ones with smooth edges.
// Axis-aligned quads cover the pixels whose centres lie inside them.
//
// The frame is cut into horizontal bands of about equal estimated cost, three a thread,
// drawn in parallel on the machine's cores; a frame with little to draw (a small damage)
// stays on the calling thread. The result is pixel for pixel the one drawn by a single
// thread. What lies outside the target, or under an opaque full-band picture drawn later,
// is skipped. FrameRenderer also keeps the last frame and redraws only the rectangles where
// it changed. Once warm, drawing a frame allocates nothing.

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/DrawList.h"
#include "platform/core/Geometry.h"
#include "platform/draw/Texture.h"

namespace platform {

// An integer pixel rectangle of a target: columns [x0, x1), rows [y0, y1), rows top down.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  long long area() const { return empty() ? 0 : (long long)width() * height(); }
  PixelRect intersect(const PixelRect& o) const;
  PixelRect unite(const PixelRect& o) const;  // bounding rectangle (an empty side is ignored)
  bool contains(const PixelRect& o) const {
    return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
  }
  bool operator==(const PixelRect&) const = default;
};

// A pixel buffer of a size: premultiplied a8r8g8b8, rows top to bottom.
class RenderTarget {
 public:
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  pixman_image_t* image() const { return image_; }
  uint32_t* data() const { return data_; }
  int strideWords() const { return width_; }

  // Fills every pixel (colour components 0..1, not premultiplied).
  void clear(Color4F color);
  void fill(const PixelRect& rect, Color4B premultiplied);
  // Premultiplied RGBA of a pixel, (0, 0) the top-left one.
  Color4B pixel(int x, int y) const;
  Image toImage() const;
  // Copies a picture of the same size in (rows top to bottom).
  void assign(const Image& image);

  // World (y up) to pixel space (y down).
  AffineTransform worldToPixel() const;
  PixelRect bounds() const { return PixelRect{0, 0, width_, height_}; }

  // Drawing helpers for custom commands (wave grids, radial bars): one quad as the renderer
  // draws it, and textured triangles (world coordinates; texture coordinates in texels).
  void drawCommand(const DrawCommand& command);
  struct Vertex {
    Vec2 world;
    Vec2 texel;
  };
  // Each triple of vertices is one triangle mapped affinely from the texture; null texture
  // fills with `color`. Opacity and tint come from `color` as for a quad.
  void drawTriangles(Texture* texture, const std::vector<Vertex>& vertices, Color4B color,
                     BlendMode blend = BlendMode::Normal, const Rect* worldClip = nullptr);

  // Bumped by the renderer after each draw (render textures use it as texture version).
  Texture::Backing* sharedBacking = nullptr;

 private:
  int width_;
  int height_;
  uint32_t* data_ = nullptr;
  pixman_image_t* image_ = nullptr;
};

using Canvas = RenderTarget;

struct RenderOptions {
  // Threads to draw with; 0: every core of the machine; 1: one band, on the calling thread.
  int threads = 0;
  // Height of a band in rows; 0: chosen from the target's height and the threads.
  int bandHeight = 0;
  // Filled before the commands (opaque black for a screen); none: draw over what is there.
  std::optional<Color4F> background;
  // Draw only inside these rectangles (empty list: the whole target).
  std::vector<PixelRect> regions;
};

class Renderer {
 public:
  // Draws the commands (stably sorted by global z, the list itself is left as it is).
  static void render(const DrawList& list, RenderTarget& target, const RenderOptions& options = {});
  // The pixels a command can change in a target (its quad's bounds, clipped); empty when it
  // is invisible there. Custom commands: the whole target.
  static PixelRect commandBounds(const DrawCommand& command, const RenderTarget& target);
  // Cores used when RenderOptions::threads is 0.
  static int hardwareThreads();
};

// Draws frame after frame into the same target and redraws only what changed: commands are
// compared with the previous frame's, position by position; each one that differs damages
// its old and its new bounds. A different command count, a custom command, a resized target
// or damage over most of the screen redraws all of it.
class FrameRenderer {
 public:
  explicit FrameRenderer(RenderOptions options = {});
  // Draws the frame over `background`; returns the rectangles redrawn.
  const std::vector<PixelRect>& renderFrame(const DrawList& list, RenderTarget& target,
                                            Color4F background = Color4F{0, 0, 0, 1});
  // The next frame is drawn whole.
  void invalidate() { valid_ = false; }
  const std::vector<PixelRect>& lastDamage() const { return damage_; }

 private:
  struct Signature {
    RefPtr<Texture> texture;
    uint64_t version;
    Rect source;
    Size quad;
    AffineTransform transform;
    Color4B color;
    BlendMode blend;
    bool clipped;
    Rect clip;
    float globalZ;
    PixelRect bounds;
    bool operator==(const Signature& o) const;
  };
  RenderOptions options_;
  bool valid_ = false;
  const RenderTarget* target_ = nullptr;
  int width_ = 0, height_ = 0;
  Color4F background_{};
  std::vector<Signature> previous_, now_;
  std::vector<std::size_t> order_;
  std::vector<PixelRect> damage_;
};

// Merges overlapping rectangles (and those whose union wastes little) into fewer ones.
std::vector<PixelRect> mergeRects(std::vector<PixelRect> rects);

}  // namespace platform
