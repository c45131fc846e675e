/*
 * Tap tests, press feedback and scene changes for the shop's buttons. A button's state is kept on
 * the node itself: running actions block taps, opacity tells active from greyed, and the tag marks
 * it used.
 */
#include "donut_shop/progression/ShopButtons.h"

#include "app/SceneRegistry.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace donut_shop {

// A button still running an action is not reached, so a second tap during its pulse cannot fire it
// again.
bool reaches(const Node* button, Vec2 point) {
  return button && button->getNumberOfRunningActions() == 0 && button->getBoundingBox().containsPoint(point);
}

bool reachesActive(const Node* button, Vec2 point) { return isActive(button) && reaches(button, point); }

void pulseButton(Node* button, std::function<void()> then) {
  if (!button) return;
  // The pulse returns to the scale read here, so it must start with the button at rest.
  const float sx = button->getScaleX(), sy = button->getScaleY();
  std::vector<Action*> steps{act::scaleTo(kPulseSeconds, sx * kPulseScale, sy * kPulseScale),
                             act::scaleTo(kPulseSeconds, sx, sy)};
  // Last in the sequence, so it runs only after the scale is restored.
  if (then) steps.push_back(act::call(std::move(then)));
  button->runAction(act::sequence(steps));
}

void pressButton(Node* button, std::function<void()> then) {
  audio().playEffect(kShopButtonSound);
  pulseButton(button, std::move(then));
}

bool isActive(const Node* button) { return button && button->getOpacity() == kActiveOpacity; }

void greyButton(Sprite* button, const std::string& greyedPicture) {
  if (!button) return;
  // The picture is only for show; isActive reads the opacity.
  button->setPicture(greyedPicture);
  button->setOpacity(kGreyedOpacity);
}

bool isUsed(const Node* button) { return button && button->getTag() == kUsedButtonTag; }

void markUsed(Node* button) {
  if (button) button->setTag(kUsedButtonTag);
}

// On false the current scene stays.
bool fadeToShopScene(std::string_view className) {
  Scene* scene = createSceneNamed(className);  // logs the class that is not in this build
  if (!scene) return false;
  SceneRunner::instance().replaceScene(scene, kShopFadeSeconds);
  return true;
}

}  // namespace donut_shop
