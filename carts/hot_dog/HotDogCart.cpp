#include "carts/hot_dog/HotDogCart.h"

#include "carts/frame/CookingScene.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace hotdog {

Sprite* moveIntoParent(carts::CookingScene& scene, const char* name, Node* parent, const char* picture, float scale,
                       int stage) {
  const Vec2 finger = parent->convertToNodeSpace(scene.touchPoint());
  if (Node* old = scene.named(name)) old->removeFromParent();
  Sprite* moved = Sprite::create(picture);
  moved->setName(name);
  moved->setScale(scale);
  moved->setTag(stage);
  moved->setPosition(finger);
  parent->addChild(moved);
  return moved;
}

}  // namespace hotdog
