// The play area's kitchen taps. When a touch begins, the kitchen's tools are tested in their
// order (the tray, the sprinkle box or the dustbin; the cream bowls; the fryer's donuts; the
// plates; their bin buttons; the glasses; the backdrop; the pause button), each against its
// picture's box in its parent's space, the lowest number first; a step that finishes the touch
// ends it. Moving and ending a touch only note where it is.

#include <algorithm>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

using namespace platform;
using namespace donut_shop::play;
using donut_shop::levels::Condition;

namespace {

constexpr double kPopSeconds = 0.1, kPopBackSeconds = 0.01;
constexpr float kPop = 0.1f;  // a pop widens a picture by this much and flattens it as much
// The fry sound starts this long after a drop.
constexpr double kFrySoundDelay = 0.74;
// MakeDonut follows a drop this long after.
constexpr double kCookingDelay = 0.2;
// A serve tap keeps the bin buttons from answering this long.
constexpr double kBinButtonsBlocked = 0.5;
// A thrown-away picture's jump into the dustbin.
constexpr double kThrowSeconds = 0.3, kThrowShrinkSeconds = 0.1;
constexpr float kThrowHeight = 200;
constexpr float kThrownGlobalZ = 1;
constexpr const char* kServeSound = "snd_ButtonM.mp3";

bool hits(const Node* node, Vec2 inParent) { return node && node->getBoundingBox().containsPoint(inParent); }

// A pop: wider and flatter in 0.1 s, then back to the picture's own scale in `back` seconds.
Action* pop(const Node* node, double back) {
  const float x = node->getScaleX(), y = node->getScaleY();
  return act::sequence({act::scaleTo(kPopSeconds, x + kPop, y - kPop), act::scaleTo(back, x, y)});
}

// The item kind of a donut with cream of bowl b, with or without sprinkles.
const char* creamedKind(int bowl, bool sprinkled) {
  static constexpr const char* kCreamed[4] = {nullptr, "C_D", "ST_D", "G_D"};
  static constexpr const char* kCreamedSprinkled[4] = {nullptr, "SP_CD", "SP_ST_D", "SP_GD"};
  return sprinkled ? kCreamedSprinkled[bowl] : kCreamed[bowl];
}

}  // namespace

// ---- touches ---------------------------------------------------------------------------------

void PlayArea::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  RefPtr<PlayArea> keep(this);  // the pause popup may be opened, a step may end the stage
  touchPoint = convertToNodeSpace(touches.front()->getLocation());
  const Vec2 world = convertToWorldSpace(touchPoint);
  const Vec2 onTable = plateTable->convertToNodeSpace(world);
  const Vec2 inFryer = fryer->convertToNodeSpace(world);
  for (int p = 1; p <= plateCount(); ++p) plateTouchPoint[p] = plateDonut[p]->convertToNodeSpace(world);
  if (donut_shop::isShopPopupUp(this) || isStageDecided()) return;
  if (tapTraySprinklesOrDustbin()) return;
  if (tapCreamBowls()) return;
  if (tapFryer(inFryer)) return;
  tapPlates(onTable);
  if (tapBinButtons()) return;
  tapGlasses();
  // The backdrop: a touch that did not begin on the dustbin closes the throw-away choice.
  if (hits(bg, touchPoint) && !isBinTouch)
    for (int p = 1; p <= plateCount(); ++p) plateBinButton[p]->setVisible(false);
  if (hits(pauseButton, touchPoint) && !blackOverlay->isVisible()) {
    audio().playEffect(donut_shop::kShopButtonSound);
    openPausePopup();
  }
}

void PlayArea::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (!touches.empty()) touchPoint = convertToNodeSpace(touches.front()->getLocation());
}

void PlayArea::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (touches.empty()) return;
  touchPoint = convertToNodeSpace(touches.front()->getLocation());
  FC_LOG("Move: X= %f  and  Y=%f", touchPoint.x, touchPoint.y);
  isBinTouch = false;
}

// ---- step 1: the tray, the sprinkle box or the dustbin ------------------------------------------

bool PlayArea::tapTraySprinklesOrDustbin() {
  if (hits(donutBase, touchPoint) && donutBaseLock == 0) {
    if (donutBase->getNumberOfRunningActions() == 0)
      donutBase->runAction(act::sequence({act::scaleTo(kPopSeconds, 1.1f * sx, 0.9f * sy),
                                          act::scaleTo(kPopBackSeconds, sx, sy)}));
    if (fryerDonutCount >= fryerSlotCount()) return false;  // every slot busy: only the squash
    for (int k = 1; k <= fryerSlotCount(); ++k) {
      if (fryerDonut[k]->isVisible()) continue;
      dropDonut(k);
      return true;
    }
    return false;
  }
  if (hits(sprinkleBox, touchPoint)) {
    for (int p = 1; p <= plateCount(); ++p) {
      if (!plateDonut[p]->isVisible() || plateSprinkle[p]->isVisible()) continue;
      plateSprinkle[p]->setVisible(true);
      plateDonut[p]->runAction(act::sequence({act::show(), pop(plateDonut[p], kPopSeconds)}));
      plateDonut[p]->setName(plateCream[p]->isVisible() ? creamedKind(plateCreamKind[p], true) : "SP_D");
      return true;
    }
    return false;
  }
  if (hits(dustbin, touchPoint)) {
    isBinTouch = true;
    for (int p = 1; p <= plateCount(); ++p)
      if (plateDonut[p]->isVisible() && !plateBinButton[p]->isVisible()) plateBinButton[p]->setVisible(true);
  }
  return false;
}

void PlayArea::dropDonut(int k) {
  // The tutorials take one donut: the tray stays locked until they end.
  if (blackOverlay->isVisible()) {
    ++donutBaseLock;
    blackOverlay->setPicture("black_2_1.png");
    notesBoard->setVisible(false);
  }
  if (isCreamTutorialRunning()) ++donutBaseLock;
  ++fryerDonutCount;
  FryAnimation(1, k);
  fryerDonut[k]->setVisible(true);
  audio().playEffect("oil_pot.mp3");
  runAction(act::sequence({act::delay(kFrySoundDelay), act::call([this] { startFrySound(); })}));
  fryerDonut[k]->runAction(pop(fryerDonut[k], kPopSeconds));
  fryTimerBack[k]->setVisible(true);
  fryerDonut[k]->runAction(act::sequence({act::delay(kCookingDelay), act::show(), act::call([this, k] { MakeDonut(k); })}));
}

bool PlayArea::isDonutInTheFryer() const {
  for (int k = 1; k <= fryerSlotCount(); ++k)
    if (fryerDonut[k]->isVisible()) return true;
  return false;
}

void PlayArea::startFrySound() {
  // A drop's sound comes late: by then its donut may have left the fryer, or the stage may be
  // decided and its sounds stopped.
  if (isFrySoundOn || !isDonutInTheFryer() || isStageDecided()) return;
  isFrySoundOn = true;
  soundply = int(audio().playEffect("fry.mp3", true));
}

void PlayArea::stopFrySoundWhenTheFryerIsEmpty() {
  if (isDonutInTheFryer() || !isFrySoundOn) return;
  isFrySoundOn = false;
  audio().stopEffect(EffectId(soundply));
}

// ---- step 2: the cream bowls -----------------------------------------------------------------

bool PlayArea::tapCreamBowls() {
  for (int b = 1; b <= std::min(BowlNo, kMaxBowls); ++b) {
    if (!hits(creamBowl[b], touchPoint)) continue;
    if (creamBowl[b]->getNumberOfRunningActions() == 0)
      creamBowl[b]->runAction(act::sequence({act::scaleTo(kPopSeconds, 1.1f * sx, 0.9f * sy),
                                             act::scaleTo(kPopBackSeconds, sx, sy)}));
    for (int p = 1; p <= plateCount(); ++p) {
      if (!plateDonut[p]->isVisible() || plateCream[p]->isVisible()) continue;
      plateCreamKind[p] = b;
      plateCream[p]->setPicture(numberedName("cream%d_%d.png", b, CreamNo[b]));
      plateCream[p]->setVisible(true);
      if (b == 1 && !settings().getBool(SettingKeys::isCreamHintDone)) endTheCreamTutorial();
      plateDonut[p]->setName(creamedKind(b, plateSprinkle[p]->isVisible()));
      plateDonut[p]->runAction(act::sequence({act::show(), pop(plateDonut[p], kPopSeconds)}));
      return true;
    }
  }
  return false;
}

void PlayArea::endTheCreamTutorial() {
  isGlassTapOn = true;
  endATutorial(SettingKeys::isCreamHintDone.name);
}

void PlayArea::endATutorial(std::string_view doneKey) {
  donutBaseLock = 0;
  settings().setBool(doneKey, true);
  blackOverlay->setVisible(false);
  notesBoard->setVisible(false);
  sendTheOtherCustomers();
}

void PlayArea::sendTheOtherCustomers() {
  runAction(act::sequence({act::call([this] { CharcterEntry(2); }), act::delay(Ch_Time),
                           act::call([this] { CharcterEntry(3); }), act::delay(Ch_Time),
                           act::call([this] { CharcterEntry(4); })}));
}

// ---- step 3: the fryer's donuts --------------------------------------------------------------

bool PlayArea::tapFryer(Vec2 inFryer) {
  for (int k = 1; k <= fryerSlotCount(); ++k) {
    if (!fryerDonut[k]->isVisible() || !hits(fryerDonut[k], inFryer)) continue;
    const std::string& state = fryerDonut[k]->getName();
    if (state == "DonutCooked") {
      if (plateDonutCount >= kMaxPlates) continue;
      for (int p = 1; p <= plateCount(); ++p) {
        if (plateDonut[p]->isVisible()) continue;
        plateTheDonut(k, p);
        return true;
      }
    } else if (state == "DonutBurn") {
      throwTheBurntDonutAway(k);
    }
  }
  return false;
}

void PlayArea::emptyFryerSlot(int k) {
  fryerDonut[k]->setVisible(false);
  fryerDonut[k]->setName("DonutNotCooked");
  SetNormalDonutProgress(k);
  --fryerDonutCount;
  stopFrySoundWhenTheFryerIsEmpty();
}

void PlayArea::plateTheDonut(int k, int p) {
  ++plateDonutCount;
  emptyFryerSlot(k);
  plateCream[p]->setVisible(false);
  plateSprinkle[p]->setVisible(false);
  plateDonut[p]->runAction(act::sequence({act::show(), pop(plateDonut[p], kPopSeconds)}));
  plateDonut[p]->setName("S_D");
  if (blackOverlay->isVisible() && LevelNumber == 1) {
    blackOverlay->setPicture("black_3.png");
    notesLabel->setString("Tap on ready donut.");
  }
  if (isCreamTutorialRunning()) {
    // The cream tutorial's last step shows half a second later; no tap meanwhile.
    TouchStatus(false);
    blackOverlay->runAction(act::sequence({act::delay(0.5), act::show(), act::call([this] { TouchStatus(true); })}));
    notesBoard->runAction(act::sequence({act::delay(0.5), act::show()}));
  }
}

void PlayArea::throwTheBurntDonutAway(int k) {
  burnSmoke[k]->setVisible(false);
  emptyFryerSlot(k);
  throwIntoTheDustbin(numberedName("donut%d_3_3.png", DonutNo));
  watchTheNoWasteRule();
}

void PlayArea::watchTheNoWasteRule() {
  if (!donut_shop::levels::watchesRule(LevelNumber, SubLevelNumber, Condition::Dustbin)) return;
  wasteRuleBroken = true;
  SetFailCondition();
  CallLevelFail();
}

void PlayArea::throwIntoTheDustbin(const std::string& picture) {
  Sprite* thrown = Sprite::create(picture);
  thrown->setPosition(touchPoint);
  thrown->setScale(minScale);
  thrown->setGlobalZOrder(kThrownGlobalZ);
  addChild(thrown);
  thrown->runAction(act::sequence({act::jumpTo(kThrowSeconds, dustbinPos, kThrowHeight, 1),
                                   act::scaleTo(kThrowShrinkSeconds, 0), act::removeSelf()}));
}

// ---- steps 4 and 5: the plates and their bin buttons ------------------------------------------

void PlayArea::tapPlates(Vec2 onTable) {
  for (int p = 1; p <= plateCount(); ++p) {
    Sprite* plate = plateDonut[p];
    if (!hits(plate, onTable) || plate->getNumberOfRunningActions() != 0 || !plate->isVisible()) continue;
    servePlate = p;
    audio().playEffect(kServeSound);
    // The plate served is this one, even when another is tapped during its pop.
    plate->runAction(act::sequence({pop(plate, kPopBackSeconds), act::call([this, p] {
                                      servePlate = p;
                                      DonutAction();
                                    })}));
    dustbin->runAction(act::delay(kBinButtonsBlocked));
  }
}

bool PlayArea::tapBinButtons() {
  for (int p = 1; p <= plateCount(); ++p) {
    if (!hits(plateBinButton[p], plateTouchPoint[p]) || !plateBinButton[p]->isVisible() ||
        dustbin->getNumberOfRunningActions() != 0)
      continue;
    isBinTouch = true;
    plateBinButton[p]->setVisible(false);
    --plateDonutCount;
    plateDonut[p]->setVisible(false);
    DustbinAction();
    plateCream[p]->setVisible(false);
    plateSprinkle[p]->setVisible(false);
    plateDonut[p]->setPicture(numberedName("plate_donut_%d.png", DonutNo));
    return true;
  }
  return false;
}

void PlayArea::DustbinAction() {
  throwIntoTheDustbin(numberedName("plate_donut_%d.png", DonutNo));
  watchTheNoWasteRule();
}

// ---- step 6: the glasses ---------------------------------------------------------------------

void PlayArea::tapGlasses() {
  for (int j = 1; j <= glassCount(); ++j) {
    Sprite* glass = juiceGlass[j];
    if (!hits(glass, touchPoint) || !glass->isVisible() || !isGlassTapOn) continue;
    if (!settings().getBool(SettingKeys::isHintDone)) endTheFirstTutorial();
    serveGlass = j;
    audio().playEffect(kServeSound);
    // The glass served is this one, even when another is tapped during its squash.
    glass->runAction(act::sequence({act::scaleTo(kPopSeconds, 1.1f * minScale, 0.9f * minScale),
                                    act::scaleTo(kPopBackSeconds, minScale), act::call([this, j] {
                                      serveGlass = j;
                                      JuiceAction();
                                    })}));
    isJuiceRefillOn = true;
  }
}

void PlayArea::endTheFirstTutorial() { endATutorial(SettingKeys::isHintDone.name); }
