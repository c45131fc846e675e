/*
 * Runs the two oil pours of a pan scene as timed action sequences. A fill resets the bowl's oil,
 * and the pour then drains it while the pan's oil grows. The pan oil's tag carries the state
 * between pours and picks the ending: the first hands the bowl and touch back, the second passes
 * control to afterSecondPour.
 */
#include "carts/hot_dog/PanScene.h"

#include <cmath>

#include "carts/frame/NodeBoxes.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace hotdog {

namespace {

constexpr const char* kPourPictures[] = {"burger_screen5_oil_bowl3.png", "burger_screen5_oil_bowl4.png"};
constexpr float kPourFrameSeconds = 0.5f;

}  // namespace

PanScene::PanScene(const carts::SceneParameters& parameters, double pourSeconds)
    : CookingScene(parameters), pourSeconds_(pourSeconds) {}

void PanScene::levelOpening() { pointHint(carts::near("pouringBowl", -40, 90)); }

void PanScene::onToolFilled(const carts::Tool& tool) {
  if (tool.number != kPouringBowl) return;
  Node* oil = named("bowlOil");
  // A pour leaves this sprite scaled to 0, shifted and hidden, so a refill must end any leftover
  // shrink before restoring size and place.
  oil->stopAllActions();
  oil->setScale(1);
  oil->setPosition(55, 106);
  pointHint(above("panTarget", 100));
}

void PanScene::pourOil() {
  Node* bowl = named("pouringBowl");
  Node* panOil = named("panOil");
  const double t = pourSeconds_;

  // The oil runs out of the bowl: two pictures, 0.5 s each, for the pour's length.
  Sprite* pour = addPicture(bowl, kPourPictures[0], carts::contentCentre("pouringBowl"), 1);
  // One play shows both pictures and lasts 1 s, so a 3 s pour gives lround(3 / 1) = 3 plays.
  const unsigned plays = unsigned(std::lround(t / (2 * kPourFrameSeconds)));
  pour->runAction(act::sequence({
      callDelaySound(kCuePour),
      act::animate({kPourPictures[0], kPourPictures[1]}, kPourFrameSeconds, plays),
      callDelaySound(carts::kCueStopEffects),
      act::removeSelf(),
  }));
  named("bowlOil")->runAction(act::sequence({
      act::delay(0.5), act::spawn({act::scaleTo(t, 0), act::moveTo(t, Vec2(65, 116))}), act::hide(),
  }));

  // Tag 0 means no pour yet. Touch returns only after the bowl is home, 1 s after the oil stops
  // growing at the latest step of this branch.
  if (panOil->getTag() == 0) {
    panOil->setTag(1);
    panOil->runAction(act::sequence({act::delay(0.5), act::scaleTo(t, 0.75f)}));
    bowl->runAction(act::sequence({
        act::delay(0.5 + t),
        act::moveTo(0.5, at(kPouringBowlHome)),
        callPointHint(beside("pouringBowl", -40, 90)),
        callTouchStatus(true),
    }));
    return;
  }
  panOil->setTag(2);
  panOil->runAction(act::sequence({
      act::delay(0.5),
      act::scaleTo(t, 1),
      effectOn(*this, carts::kEffectSparkle, panOil),
      act::call([this] { onFeedBackSound(); }),
  }));
  ParticleSystem* fume = ParticleSystem::create("fry_oil.plist");
  fume->setPosition(panOil->getPosition());
  fume->setScale(0.7f);
  fume->setTag(kOilFumeTag);
  named("pan")->addChild(fume, 1);
  // With t = 3 the bowl hides at 4 s and the pot has left at 5 s, the same t + 2 given to
  // afterSecondPour.
  bowl->runAction(act::sequence({act::delay(t + 1), act::hide()}));
  Node* pot = named("oilPot");
  pot->runAction(act::sequence({act::delay(t + 1), act::moveTo(1, Vec2(-200 * sx(), pot->getPositionY()))}));
  afterSecondPour(t + 2);
}

}  // namespace hotdog
