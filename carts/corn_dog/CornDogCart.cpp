#include "carts/corn_dog/CornDogCart.h"

#include "platform/core/Action.h"

using namespace platform;

namespace corndog {

void runSlides(const carts::CookingScene& scene, std::span<const Slide> slides) {
  for (const Slide& slide : slides) {
    Node* node = scene.named(slide.node);
    if (!node) continue;
    node->runAction(act::sequence({slide.wait > 0 ? act::delay(slide.wait) : nullptr, act::moveTo(slide.seconds, scene.at(slide.to))}));
  }
}

}  // namespace corndog
