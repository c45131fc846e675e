/*
 * Builds the sprites and actions with which the cart's scenes hand food from one parent node to
 * another and finish a step; nothing is kept here between calls.
 */
#include "carts/hot_dog/HotDogCart.h"

#include "carts/frame/CookingScene.h"
#include "carts/frame/FrameTables.h"
#include "carts/frame/NodeBoxes.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace hotdog {

Sprite* moveIntoParent(carts::CookingScene& scene, const char* name, Node* parent, const char* picture, float scale,
                       int stage) {
  const Vec2 finger = parent->convertToNodeSpace(scene.touchPoint());
  // The parent must not be the old item or lie inside it, since the new sprite is added to it
  // afterwards.
  if (Node* old = scene.named(name)) old->removeFromParent();
  Sprite* moved = Sprite::create(picture);
  moved->setName(name);
  moved->setScale(scale);
  moved->setTag(stage);
  moved->setPosition(finger);
  parent->addChild(moved);
  return moved;
}

Action* effectOn(carts::CookingScene& scene, int effect, Node* node) {
  // The middle is worked out when the action runs, so the node must still exist then.
  return act::call([&scene, effect, node] { scene.DelayParticle(effect, node, carts::centreOf(node)); });
}

std::vector<Action*> settleOnPlate(carts::CookingScene& scene, Sprite* laid, Vec2 place, float scale) {
  // The spawn lasts as long as its longer part, 1 s, so the sparkle waits for the move, not the
  // shrink.
  return {
      act::spawn({act::moveTo(1, place), act::scaleTo(0.75, scale)}),
      effectOn(scene, carts::kEffectSparkle, laid),
      act::call([&scene] { scene.onFeedBackSound(); }),
  };
}

}  // namespace hotdog
