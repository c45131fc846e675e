/*
 * Moves three items from a tray to a stove and on to a plate, driven by the step counter. A drop
 * reaches useTool, which swaps the item into its new parent and queues its actions; those later
 * call DelayTask for the jiggle and, after the last item, the completion. An item's tag holds its
 * stage and must agree with the step before it can be picked. Touch and the next hint come back
 * from within the queued sequences, which is what keeps the steps in order.
 */
#include "carts/hot_dog/StovePlay.h"

#include <string>
#include <vector>

#include "carts/frame/NodeBoxes.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Animation.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace hotdog {

namespace {

enum Task { kJiggle = 1, kCompletion = 2 };
enum Cue { kCueFry = 5 };
enum Effect { kEffectSteam = 0, kEffectPuff = 5 };

// One round of the sideways-free bobbing below lasts 4 × 0.25 = 1 s, so this count runs for about
// 136 years.
constexpr unsigned kForever = 4294967295u;  // 2³² − 1 repeats: longer than any visit

const carts::SceneCue kCues[] = {{kCueFry, "fry.mp3", true}};

const carts::SceneEffect kEffects[] = {
    {.code = kEffectSteam, .particles = "ironSteam.plist", .z = -1, .globalZ = 0, .tag = kSteamTag, .opacity = 150},
    {.code = kEffectPuff, .particles = "kouqi.plist", .globalZ = 0, .removeAfter = 1.5},
};

const carts::TouchLog kTouchLogs[] = {{"nodePump", "stove", false}};

}  // namespace

carts::SceneParameters stoveScene(std::span<const carts::SpriteRow> sprites, std::span<const carts::Tool> tools) {
  carts::SceneParameters p;
  p.backdrop = "burger_screen2_bg.png";
  p.notes = notesSheet(0);
  p.sparkle = kSparkle;
  p.hintWaitAfterReturn = 0;
  p.sprites = sprites;
  p.tools = tools;
  p.cues = kCues;
  p.effects = kEffects;
  p.touchLogs = kTouchLogs;
  return p;
}

// The copy of the values still views the caller's array of cooking pictures, so that array must
// outlive the scene.
StovePlay::StovePlay(const carts::SceneParameters& parameters, const StoveValues& values)
    : CookingScene(parameters), values_(values) {}

// An index outside 0 to 2 gives null, which DelayTask relies on to reject a counter that is still
// 0.
Sprite* StovePlay::item(int k) const { return k >= 0 && k < 3 ? named<Sprite>(kItemNames[k]) : nullptr; }

void StovePlay::addSprites() {
  Node* top = named("stoveTop");
  DelayParticle(kEffectSteam, top, carts::centreOf(top));
}

void StovePlay::levelOpening() {
  Node* tray = named("tray");
  // Touch comes back only when the tray has finished its 1 s slide, so an item can't be taken
  // while its tray is moving.
  tray->runAction(act::sequence({
      act::show(),
      act::moveTo(1, Vec2(726 * sx(), tray->getPositionY())),
      callTouchStatus(true),
      callPointHint(carts::design(680, kTrayY + 20)),
  }));
  Node* plate = named("servingPlate");
  plate->runAction(act::sequence({act::show(), act::moveTo(1, Vec2(345 * sx(), plate->getPositionY()))}));
}

bool StovePlay::canPick(const carts::Tool& tool) const {
  if (!CookingScene::canPick(tool)) return false;
  const Node* node = named(tool.node);
  // The same node name serves two steps, such as item0 at steps 0 and 3, so the tag tells whether
  // the item is where this step takes it from.
  return node && node->getTag() == (tool.step < 3 ? kOnTray : kOnStove);
}

void StovePlay::onToolPicked(const carts::Tool& tool) {
  Sprite* carried = item(tool.step % 3);
  if (tool.step < 3) {
    carried->runAction(act::scaleTo(0.25, values_.liftedFromTray));
    carried->setLocalZOrder(values_.liftedTrayZ);
  } else {
    // This has to come before the scaling, which it would otherwise cancel too; a jiggle left
    // running would pull the item back to its place during the drag.
    carried->stopAllActions();  // the jiggle ends for good
    carried->runAction(act::scaleTo(0.25, values_.liftedFromStove));
    carried->setLocalZOrder(1);
  }
}

void StovePlay::useTool(const carts::Tool& tool) {
  if (tool.step < 3) {
    ontoStove(tool.step);
  } else {
    ontoPlate(tool.step - 3);
  }
}

void StovePlay::ontoStove(int k) {
  // The item is a new sprite from here on, so the actions below must run on the returned one.
  Sprite* onStove = moveIntoParent(*this, kItemNames[k], named("stove"), values_.onStove, values_.stoveScale, kOnStove);
  if (k == 0) DelaySound(kCueFry);
  const std::vector<std::string> pictures(values_.cooking.begin(), values_.cooking.end());
  Action* settle = act::moveTo(1, placeFor(onStove, values_.items[std::size_t(k)].onStove));
  Action* cook = act::animate(pictures, float(values_.cookingSeconds));
  // Two sequences run side by side here: touch returns after 1 s, when the item has settled, while
  // it goes on cooking. The next item can therefore be laid beside one that isn't done.
  if (k < 2) {
    onStove->runAction(act::sequence({act::delay(1), callPointHint(trayHintOver(values_, k + 1)), callTouchStatus(true)}));
    onStove->runAction(act::sequence({settle, callDelayTask(kJiggle), cook}));
    return;
  }
  // The last one: the sparkle and a praise voice once it has cooked, then touch again.
  onStove->runAction(act::sequence({
      settle,
      callDelayTask(kJiggle),
      cook,
      effectOn(*this, carts::kEffectSparkle, onStove),
      act::call([this] { onFeedBackSound(); }),
      callPointHint(values_.items[0].stoveHint),
      callTouchStatus(true),
  }));
  Node* tray = named("tray");
  tray->runAction(act::sequence({act::delay(0.5), act::moveTo(0.5, Vec2(1200 * sx(), tray->getPositionY()))}));
}

void StovePlay::ontoPlate(int k) {
  Sprite* laid = moveIntoParent(*this, kItemNames[k], named("servingPlate"), values_.onPlate, 1, kOnPlate);
  // Settling comes first in the list; what follows depends on whether another item is waiting on
  // the stove.
  std::vector<Action*> steps =
      settleOnPlate(*this, laid, placeFor(laid, values_.items[std::size_t(k)].onPlate), values_.plateScale);
  if (k < 2) {
    steps.insert(steps.end(), {effectOn(*this, kEffectPuff, laid), act::delay(0.5),
                               callPointHint(values_.items[std::size_t(k) + 1].stoveHint), callTouchStatus(true)});
  } else {
    // The notes row is ticked by the row's hit; the stove stops steaming.
    named("stoveTop")->removeChildByTag(kSteamTag);
    steps.insert(steps.end(), {act::delay(0.5), effectOn(*this, kEffectPuff, laid), callDelayTask(kCompletion)});
  }
  laid->runAction(act::sequence(steps));
  if (auto* gauge = named<ProgressBar>("gaugeBar")) gauge->setPercentage(0);
}

void StovePlay::DelayTask(int n) {
  switch (n) {
    case kJiggle: {
      // The item that has just reached its place: the step counter has already moved on.
      const int k = stepCounter() - 1;
      Sprite* cooking = item(k);
      if (!cooking || k < 0 || k > 2) return;
      const Vec2 place = placeFor(cooking, values_.items[std::size_t(k)].onStove);
      // The bobbing and the rocking are separate endless actions, both starting 1 s after
      // settling, even if the pictures are still changing. Their targets are absolute, so the item
      // returns to its exact place each round and doesn't drift.
      cooking->runAction(act::sequence({
          act::delay(1),
          act::repeat(act::sequence({act::moveTo(0.25, place - Vec2(0, 2)), act::moveTo(0.25, place),
                                     act::moveTo(0.25, place + Vec2(0, 2)), act::moveTo(0.25, place)}),
                      kForever),
      }));
      cooking->runAction(act::sequence({
          act::delay(1),
          act::repeat(act::sequence({act::rotateTo(0.5, 1), act::rotateTo(0.5, 0), act::rotateTo(0.5, -1),
                                     act::rotateTo(0.5, 0)}),
                      kForever),
      }));
      break;
    }
    case kCompletion:
      runCompletion();
      break;
    default:
      break;
  }
}

}  // namespace hotdog
