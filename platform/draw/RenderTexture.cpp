/*
 * Nodes are drawn off screen into a pixel image that a texture shares, so the result can be shown
 * without a copy. Visited nodes add commands to a pending list, which flush() renders into the
 * target and empties. Clearing, beginning, ending and saving all flush first, keeping results in
 * call order. Drawing needs a successful init(), which makes the target.
 */
#include "platform/draw/RenderTexture.h"

#include "platform/draw/TextureBacking.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace platform {

RenderTexture::RenderTexture() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

RenderTexture::~RenderTexture() {
  // Members are destroyed in reverse order, the texture before the target, so the target must drop
  // its raw pointer to the backing first.
  if (target_) target_->sharedBacking = nullptr;
}

RenderTexture* RenderTexture::create(int width, int height) {
  return createObject<RenderTexture>(width, height);
}

RenderTexture* RenderTexture::createWithFormatOf(const Image& image) {
  return create(image.width, image.height);
}

bool RenderTexture::init(int width, int height) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    FC_WARN("render texture of %dx%d refused", width, height);
    return false;
  }
  target_ = std::make_unique<RenderTarget>(width, height);
  if (!target_->image()) return false;
  texture_ = RefPtr<Texture>::adopt(new Texture());
  texture_->name_ = "RenderTexture";
  // The added reference keeps the pixels alive for a texture that outlasts this node.
  texture_->backing_->image = pixman_image_ref(target_->image());
  target_->sharedBacking = texture_->backing_.get();
  setContentSize(Size(float(width), float(height)));
  return true;
}

void RenderTexture::clear(Color4F color) {
  // Pending commands left until later would land on top of the new colour.
  flush();
  target_->clear(color);
}

void RenderTexture::begin() {
  flush();
  drawing_ = true;
}

void RenderTexture::beginWithClear(Color4F color) {
  clear(color);
  begin();
}

void RenderTexture::visitNode(Node* node) {
  if (!node) return;
  DrawState parent;
  if (Node* p = node->getParent()) parent.world = p->nodeToWorldTransform();
  node->visit(pending_, parent);
  if (!drawing_) flush();
}

void RenderTexture::end() {
  flush();
  drawing_ = false;
}

void RenderTexture::flush() {
  if (pending_.empty()) return;
  Renderer::render(pending_, *target_);
  pending_.clear();
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format, bool withAlpha) {
  std::optional<std::string> path = writablePath(fileName);
  if (!path) return false;
  return saveToPath(*path, format, withAlpha);
}

bool RenderTexture::saveToPath(const std::string& path, ImageFormat format, bool withAlpha) {
  flush();
  return target_->toImage().saveToFile(path, format, withAlpha);
}

Sprite* RenderTexture::getSprite() {
  if (!sprite_) sprite_ = Sprite::createWithTexture(texture_.get());
  return sprite_.get();
}

void RenderTexture::draw(DrawList& list, const DrawState& state) {
  DrawCommand command = DrawList::fromState(state);
  // Visited into its own target, this command draws nothing: the renderer skips a texture whose
  // image is the target's.
  command.texture = texture_;
  command.sourceRect = Rect(0, 0, float(target_->width()), float(target_->height()));
  command.quadSize = getContentSize();
  command.blend = blend_;
  list.add(std::move(command));
}

}  // namespace platform
