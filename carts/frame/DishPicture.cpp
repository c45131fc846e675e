#include "carts/frame/DishPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneRunner.h"
#include "platform/draw/RenderTexture.h"
#include "platform/draw/Sprite.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

using namespace platform;

namespace carts {

Size dishPictureSize() {
  const Size visible = SceneRunner::instance().getVisibleSize();
  return Size(std::trunc(visible.width), std::trunc(visible.height));
}

namespace {

// Removes a picture left from an earlier dish, so that no reader takes it for this one.
void forgetOlderPicture(const std::string& fileName) {
  if (std::optional<std::string> path = writablePath(fileName)) removeFile(*path);
}

}  // namespace

bool saveDishPicture(const std::string& fileName, std::span<Node* const> nodes, Size pixels) {
  // The render texture is a drawing surface only: it is never added to a scene. A held
  // reference keeps it alive past the autorelease pool for as long as this save runs.
  RefPtr<RenderTexture> canvas = RenderTexture::create(int(pixels.width), int(pixels.height));
  if (!canvas) {
    FC_ERROR("dish picture %s: no picture of %gx%g can be drawn", fileName.c_str(), double(pixels.width),
             double(pixels.height));
    forgetOlderPicture(fileName);
    return false;
  }
  canvas->clear(Color4F{0, 0, 0, 0});
  return saveDishPicture(*canvas, fileName, nodes);
}

bool saveDishPicture(RenderTexture& canvas, const std::string& fileName, std::span<Node* const> nodes) {
  canvas.begin();
  for (Node* node : nodes) canvas.visitNode(node);
  canvas.end();
  if (!canvas.saveToFile(fileName, ImageFormat::PNG, true)) {
    FC_ERROR("dish picture %s could not be written", fileName.c_str());
    forgetOlderPicture(fileName);
    return false;
  }
  return true;
}

Sprite* saveDishIntoCanvas(RenderTexture& canvas, Sprite& dish, float scale, const std::string& fileName) {
  dish.setScale(scale);
  if (const Texture* texture = dish.getTexture()) {
    const int w = int(float(texture->pixelWidth()) * scale), h = int(float(texture->pixelHeight()) * scale);
    dish.setPosition(float(w / 2), float(h / 2));
  }
  Node* const drawn[] = {&dish};
  saveDishPicture(canvas, fileName, drawn);
  dish.setLocalZOrder(-10);
  dish.setVisible(false);
  Sprite* shown = Sprite::createWithTexture(canvas.getTexture());
  shown->setName("dishPicture");
  return shown;
}

bool saveDishPicture(const std::string& fileName, std::span<Node* const> nodes) {
  return saveDishPicture(fileName, nodes, dishPictureSize());
}

bool handOffDishPicture(Node& scene, const std::string& fileName, std::span<Node* const> nodes,
                        std::function<void()> leave, float delay) {
  const bool saved = saveDishPicture(fileName, nodes);
  // The save above has written the whole file (or given up) before the leave is scheduled.
  scene.scheduleOnce([leave = std::move(leave)](float) { if (leave) leave(); }, delay, kDishPictureLeaveKey);
  return saved;
}

Size dishPictureSizeOf(const std::string& picture, float scale, float margin) {
  const Texture* texture = TextureCache::instance().get(picture);
  if (!texture) return Size();
  return Size(std::trunc(float(texture->pixelWidth()) * scale * margin),
              std::trunc(float(texture->pixelHeight()) * scale * margin));
}

Texture* dishStandIn(const std::string& fileName, Size pixels) {
  const int width = std::max(1, int(pixels.width)), height = std::max(1, int(pixels.height));
  return Texture::createFromImage(Image(width, height), fileName);
}

Texture* readDishPicture(const std::string& fileName, Size standIn) {
  if (Texture* picture = loadDishTexture(fileName)) return picture;
  return dishStandIn(fileName, standIn);
}

Texture* cachedDishPicture(const std::string& fileName, Size standIn) {
  if (Texture* picture = TextureCache::instance().getWritable(fileName)) return picture;
  return dishStandIn(fileName, standIn);
}

Texture* loadDishTexture(const std::string& fileName) {
  std::optional<std::string> path = writablePath(fileName);
  if (!path) return nullptr;
  // A dish picture is the screen's size, which may be larger than any asset.
  const Size screen = dishPictureSize();
  const int largest = std::max({kMaxPictureSide, int(screen.width), int(screen.height)});
  return TextureCache::instance().loadUncached(*path, largest);
}

Sprite* loadDishPicture(const std::string& fileName) {
  Texture* texture = loadDishTexture(fileName);
  return texture ? Sprite::createWithTexture(texture) : nullptr;
}

}  // namespace carts
