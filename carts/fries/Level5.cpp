#include "carts/fries/Level5.h"

#include <array>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/fries/FriesCart.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/input/Touch.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace {

constexpr int kBottle = 1;
// The bottle held in the hand, once picked (its tag); a covered spot (its tag).
constexpr int kInHand = 99;
constexpr int kCovered = 999;
// More than this many covered spots at a release complete the scene.
constexpr int kEnough = 7;

constexpr Pos kBottleHome = fries::packet(795, 235);
constexpr Pos kOverTheBottle = fries::packet(795, 355);

// Chip i's ketchup spot, in packet coordinates.
constexpr std::array<Vec2, fries::kChips> kSpots = {{
    {290, 526}, {330, 569}, {369, 578}, {416, 570}, {477, 586}, {524, 581}, {566, 555}, {613, 549},
    {667, 525}, {333, 455}, {370, 495}, {426, 486}, {499, 470}, {569, 486}, {602, 453},
}};

const Tool kTools[] = {
    // node     step no.      home          drag     drag offset  nozzle: (touch x − 100·min, touch y + 35·sy)
    {"bottle",  0,   kBottle, kBottleHome,  nullptr, {},          {-100, 35, Unit::Min, Unit::Sy},
     // no target: the spots are tested on every move; the scene lets the bottle go itself
     nullptr, {}, {}, nullptr, {.sound = nullptr, .stopsEffects = false, .seconds = 0.5, .upright = true}},
};

// The sparkle without a sound, on the mark's lower edge.
const carts::SceneEffect kEffects[] = {{.code = 1, .particles = "successParticles.plist", .globalZ = 0}};

const carts::TouchLog kTouchLogs[] = {{"nodePump", "packetBack", false}};

const carts::SceneParameters kParameters = {
    .backdrop = "screen5_bg.png",
    .leave = &ScreenManager::onLevel6,
    .nextCode = 3,
    .notes = fries::notesSheet(fries::kRowsOneToThree),
    .probe = "nozzle",
    .completion = {.leadIn = 0.5, .touchOn = false},  // the bottle's flight gives touch back
    .tools = kTools,
    .effects = kEffects,
    .touchLogs = kTouchLogs,
};

}  // namespace

Level5::Level5() : CookingScene(kParameters) {}

void Level5::addSprites() {
  // Every visit starts with clean chips, whatever an earlier one left.
  for (int i = 0; i < fries::kChips; ++i) isAddedWobbin[i] = false;
  if (WrapperIndex < 1) WrapperIndex = 1;
  packet_ = fries::addPacket(*this, {}, WrapperIndex, fries::Marks::Flat);
  for (int i = 0; i < fries::kChips; ++i) {
    const Vec2 at = kSpots[std::size_t(i)];
    Sprite* spot = addPicture(this, "detectSpr_img.png", fries::packet(at.x, at.y), 1, 0,
                              numberedName("spot%d", i).c_str());
    spot->setVisible(false);
  }
  addPicture(this, "screen4_ketchup1.png", kBottleHome, minScale(), 0, "bottle");
  Sprite* nozzle = addPicture(this, "detectSpr_img.png", design(502, 3940), 1, 11, "nozzle");
  nozzle->setScale(sx(), sy());
  nozzle->setVisible(false);
}

void Level5::levelOpening() { pointHint(kOverTheBottle); }

int Level5::coveredSpots() const {
  int covered = 0;
  for (int i = 0; i < fries::kChips; ++i) covered += named(numberedName("spot%d", i).c_str())->getTag() == kCovered;
  return covered;
}

bool Level5::canPick(const Tool& tool) const { return !done_ && CookingScene::canPick(tool); }

void Level5::onToolPicked(const Tool&) {
  Sprite* bottle = named<Sprite>("bottle");
  if (bottle->getTag() != kInHand) {
    // The bottle with its nozzle, over the packet's front from now on.
    bottle->removeFromParent();
    bottle = addPicture(this, "screen4_ketchup2.png", kBottleHome, minScale(), 2, "bottle");
    bottle->setTag(kInHand);
  }
  bottle->runAction(act::rotateTo(0.2, -45));
}

bool Level5::probeHits(const Tool&) {
  Node* nozzle = named(parameters().probe);
  for (int i = 0; i < fries::kChips; ++i) {
    Node* spot = named(numberedName("spot%d", i).c_str());
    if (spot->getTag() != kCovered && carts::boxesMeet(nozzle, spot)) coverSpot(i);
  }
  return false;
}

void Level5::coverSpot(int i) {
  audio().playEffect("add.mp3");
  isAddedWobbin[i] = true;
  showTick(fries::kKetchupRow);
  Sprite* mark = packet_.marks[std::size_t(i)];
  // The line of ketchup runs down the chip; a sparkle on its lower end, as it is now.
  const Vec2 lowerEdge(mark->getContentSize().width / 2, 0);
  mark->runAction(act::sequence({
      act::scaleTo(0.75, 1, 1),
      act::call([this, mark, lowerEdge] { DelayParticle(carts::kEffectSparkle, mark, lowerEdge); }),
  }));
  named(numberedName("spot%d", i).c_str())->setTag(kCovered);
}

void Level5::onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {
  if (!touches.empty() && pickedTool() == kBottle) {
    setPickedTool(-1);
    letGo(touches.front()->getLocation());
  }
  CookingScene::onTouchesEnded(touches, event);
}

void Level5::letGo(Vec2 touch) {
  hideHint();
  TouchStatus(false);
  audio().playEffect(carts::kBackToPlace);
  Node* bottle = named("bottle");
  if (coveredSpots() > kEnough) {
    done_ = true;
    bottle->runAction(act::sequence({
        act::spawn({act::moveTo(0.75, Vec2(1200 * sx(), touch.y)), act::rotateBy(0.75, 360)}),
        callTouchStatus(true),
    }));
    if (!nextButton()->isVisible()) runCompletion();
    return;
  }
  const Vec2 home = at(kBottleHome);
  bottle->runAction(act::sequence({
      act::spawn({act::moveTo(0.5, home), act::rotateTo(0.5, 0)}),
      callPointHint(kOverTheBottle),
      callTouchStatus(true),
  }));
}
