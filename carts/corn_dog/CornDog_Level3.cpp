#include "carts/corn_dog/CornDog_Level3.h"

#include "app/AdmobHelper.h"
#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "carts/corn_dog/CornDogCart.h"
#include "carts/frame/ScenePage.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace {

constexpr int kSausage = 1;  // the picked-tool value while the sausage is dragged
constexpr int kOnStick = 1;  // the dragged sausage's tag once skewered

constexpr Pos kPlateOut = design(-400, 281);
constexpr Pos kPlateIn = design(345, 281);
constexpr Pos kPlateHint = design(345, 281 + 120);  // the hand bobbing over the plate
// The stick's tip: the skewer circle's centre, and its radius in min units.
constexpr Pos kTip = work(565, 439);
constexpr float kTipRadius = 60;
constexpr double kBusySeconds = 2;  // the backdrop's delay that blocks the skewer test

const carts::SpriteRow kSprites[] = {
    // The skewer probe (opacity 100) follows the finger less the sausage's tip.
    {"probe", "detectSpr_img.png", nullptr, design(502, 3940), screenScaled(), 20, false, {0.5f, 0.5f}, 0, 100},
    // name          picture                       parent   place             scale        z  shown  anchor      rotation
    {"stick",        "screen3_stick1.png",         nullptr, work(681, 560),   minScaled(), 1, false, {0.5f, 0.5f}, 45},
    {"plate",        "corndog_screen3_plate.png",  nullptr, kPlateOut,        minScaled(), 1},
    {"plateSausage", "corndog_screen3_hotdog.png", "plate", contentCentre("plate")},
    // The sausage the finger drags; its tag is 1 once it is on the stick.             (opacity, tag)
    {"sausage",      "corndog_screen3_hotdog.png", nullptr, design(460, 308), minScaled(), 1, false, {0.5f, 0.5f}, 0, 255, 0},
};

const Tool kTools[] = {
    // node          step no.       home      drag       drag offset probe offset (min units)
    {"plateSausage", 0, kSausage,   kNoPlace, "sausage", {},         {115, 105, Unit::Min, Unit::Min},
     // target (the circle, probeHits)  hints  hit: silent, no jump, no counter
     nullptr,                           {},    {nullptr},
     // lifted look  release: the scene takes it back, silently
     nullptr,        {carts::Release::ByScene, nullptr, false}},
};

// The sticks: tag k (1 to 12) at y 1725 − 150·(k − 1) of the list; the odd ones behind the
// rewarded-video items 56 to 61.
constexpr carts::LockedItem kStickLocks[] = {{1, 56}, {3, 57}, {5, 58}, {7, 59}, {9, 60}, {11, 61}};
constexpr carts::PickerPage kPages[] = {
    // button  thumbnails                   count tags locks        inner first step  x
    {nullptr,  "screen3_stick_thumb%d.png", 12,   0,   kStickLocks, 1800, 1725, 150,  70},
};
const carts::PickerParameters kPicker = {
    .panelAt = design(1200, 384),
    .listAt = {0, 15},
    .listTrim = 32,
    .itemHeight = 150,
    .lockAt = {50, 37},
    .placeFirstPage = true,
    .thumbnailsFollowTouch = true,
    .pages = kPages,
};

const carts::SceneEffect kEffects[] = {corndog::sparkle("successParticles.plist"), corndog::kFireworks};

const carts::SceneParameters kParameters = {
    .backdrop = corndog::kBackdrop,
    .overlay = corndog::kTable,
    .overlayAt = corndog::kTableAt,
    .interstitial = carts::Interstitial::Admob,
    .leave = &ScreenManager::onCornDog_Level4,
    .notes = corndog::notesSheet(),
    .sideMenu = corndog::kSideMenu,
    .next = {920, 70},
    .pickSound = nullptr,
    .completion = {.leadIn = 0.5},
    .sprites = kSprites,
    .tools = kTools,
    .effects = kEffects,
};

}  // namespace

CornDog_Level3::CornDog_Level3() : CookingScene(kParameters), picker_(*this, kPicker) { attachPicker(picker_); }

void CornDog_Level3::addSprites() {
  picker_.addPanel();
  picker_.addList({}, {[this](Ref* sender) { onWrapper(sender); }});
}

bool CornDog_Level3::isSausageOnStick() const { return named("sausage")->getTag() == kOnStick; }

// ---- the level opening -----------------------------------------------------------------------

void CornDog_Level3::levelOpening() {
  TouchStatus(false);
  picker_.bringIn([this] { DelayTask(3); });
}

// ---- the sticks ---------------------------------------------------------------------------

void CornDog_Level3::onWrapper(Ref* sender) {
  const int stick = picker_.tapItem(sender);
  if (stick == carts::VideoItemPicker::kNothingChosen) return;
  CornDog_StickIndex = stick;
  picker_.panel()->stopAllActions();  // the pulse stops where it stands
  auto* shown = named<Sprite>("stick");
  shown->setPicture(numberedName(corndog::kStickPicture, stick));
  DelayParticle(carts::kEffectSparkle, shown, carts::centreOf(shown));
  onFeedBackSound();
  if (!shown->isVisible()) {  // the first stick brings the plate
    TouchStatus(false);
    named("plate")->runAction(act::sequence({
        act::jumpTo(1, at(kPlateIn), 100 * sy(), 1),
        callTouchStatus(true),
        callPointHint(kPlateHint),
    }));
  }
  shown->setVisible(true);
}

// ---- the sausage ----------------------------------------------------------------------------

bool CornDog_Level3::canPick(const Tool& tool) const {
  return CookingScene::canPick(tool) && named("plateSausage")->isVisible() && named("stick")->isVisible();
}

void CornDog_Level3::onToolPicked(const Tool&) {
  named("plateSausage")->setVisible(false);
  Node* sausage = named("sausage");
  dragStart_ = touchPoint();
  sausage->setPosition(dragStart_);
  sausage->setVisible(true);
  sausage->runAction(act::rotateTo(0.25, -45));
}

bool CornDog_Level3::probeHits(const Tool&) {
  const Rect probe = carts::worldBox(named("probe"));
  if (!probe.intersectsCircle(at(kTip), kTipRadius * minScale())) return false;
  if (backdrop()->getNumberOfRunningActions() > 0) return false;
  backdrop()->runAction(act::delay(kBusySeconds));
  return !isSausageOnStick();
}

void CornDog_Level3::useTool(const Tool&) {
  Node* sausage = named("sausage");
  sausage->runAction(act::sequence({
      act::moveTo(1, at(work(523, 397))),
      act::easeBackIn(act::moveTo(1, at(work(606, 480)))),  // it slides along the stick
      callTouchStatus(true),
      callDelayTask(1),
  }));
  Node* plate = named("plate");
  plate->runAction(act::sequence({act::delay(1), act::moveTo(1, Vec2(at(kPlateOut).x, plate->getPositionY()))}));
  sausage->setTag(kOnStick);
  switchBanner(carts::AdCall::HideAd);
}

void CornDog_Level3::returnTool(const Tool&, bool byFinger) {
  if (byFinger) TouchStatus(false);
  Node* sausage = named("sausage");
  sausage->runAction(act::sequence({act::spawn({act::moveTo(0.7, dragStart_), act::rotateTo(0.7, 0)}), act::hide()}));
  Node* onPlate = named("plateSausage");
  onPlate->runAction(act::sequence({
      act::delay(0.7),
      act::place(at(contentCentre("plate"))),
      act::show(),
      byFinger ? callTouchStatus(true) : nullptr,
      callPointHint(kPlateHint),
  }));
}

// ---- the script ---------------------------------------------------------------------------

void CornDog_Level3::DelayTask(int n) {
  switch (n) {
    case 1:  // the completion, the host's banner hidden once more first
      AdmobHelper::hideAd();
      runCompletion();
      break;
    case 3:  // the panel's pulse, until a stick is applied
      picker_.panel()->runAction(act::repeatForever(
          act::sequence({act::scaleTo(0.5, 1.1f * minScale()), act::scaleTo(0.5, minScale())})));
      break;
    default:
      break;
  }
}
