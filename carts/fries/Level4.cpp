/*
 * Chips drop one after another into a packet, then a list of designs comes in and the chosen one
 * dresses the packet. The opening turns touch off and starts the drop; the last chip's own actions
 * end in DelayTask(2), which brings the list in. A tap there reaches onWrapper, which stores the
 * design in WrapperIndex and, while Next is hidden, runs the completion through DelayTask(1).
 * Touch state and polling are passed on to the picker, so it follows the scene.
 */
#include "carts/fries/Level4.h"

#include "app/Globals.h"
#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/fries/FriesCart.h"
#include "platform/core/Action.h"
#include "platform/draw/Sprite.h"
#include "platform/ui/Menu.h"

using namespace platform;

namespace {

// Designs 2, 4, 6, 7 and 8 are behind the rewarded-video items 51 to 55.
constexpr carts::LockedItem kLocks[] = {{2, 51}, {4, 52}, {6, 53}, {7, 54}, {8, 55}};

// Tags run from 1 to 8, so design 1 lies at y 1200 and design 8 at y 150.
constexpr carts::PickerPage kDesigns[] = {
    // no category button; design t's thumbnail, tag t, at (70, 1350 − 150·t) in the list
    // button  thumbnails                     count tags locks   inner first step  x
    {nullptr,  "screen4_packet%d_thumb%d.png", 8,   0,   kLocks, 1275, 1200, 150, 70},
};

const carts::PickerParameters kPicker = {
    .panelAt = design(1200, 384),
    .listAt = {0, 15},
    .listTrim = 32,
    .itemHeight = 150,
    .lockAt = {40, 53},
    .placeFirstPage = true,
    .pages = kDesigns,
};

const carts::TouchLog kTouchLogs[] = {{"nodePump", "packetBack", false}};

const carts::SceneParameters kParameters = {
    .backdrop = fries::kBackdrop,
    .overlay = fries::kTable,
    .overlayAt = fries::kTableAt,
    .interstitial = carts::Interstitial::Admob,
    .leave = &ScreenManager::onLevel5,
    .notes = fries::notesSheet(fries::kRowsOneToThree),
    .sparkle = "successParticles.plist",
    .completion = {0.5},
    .touchLogs = kTouchLogs,
};

// The chips wait hidden this far above their places until they drop.
constexpr float kAbove = 800;

}  // namespace

Level4::Level4() : CookingScene(kParameters), picker_(*this, kPicker) {}

void Level4::addSprites() {
  picker_.addPanel();
  picker_.addList(nullptr, {[this](Ref* sender) { onWrapper(sender); }});
  packet_ = fries::addPacket(*this, {}, 1, fries::Marks::None);
  // levelOpening takes the same kAbove off again to find each resting place, so the two must stay
  // in step.
  for (Sprite* chip : packet_.chips) {
    chip->setVisible(false);
    chip->setPositionY(chip->getPositionY() + kAbove);
  }
}

void Level4::TouchStatus(bool on) {
  CookingScene::TouchStatus(on);
  picker_.setTouch(on);
}

void Level4::checkSchedule() {
  CookingScene::checkSchedule();
  picker_.poll();
}

void Level4::levelOpening() {
  TouchStatus(false);
  for (int i = 0; i < fries::kChips; ++i) {
    Sprite* chip = packet_.chips[std::size_t(i)];
    const Vec2 place(chip->getPositionX(), chip->getPositionY() - kAbove);
    const float r = fries::kPacketChips[std::size_t(i)].rotation;
    const double wait = 0.25 * i;
    // Chip i starts 0.25 s times i after the opening, so chip 4 waits 1 s. Its fall and bounce
    // take 2 s.
    chip->runAction(act::sequence({
        act::delay(wait),
        act::show(),
        act::easeBackIn(act::moveTo(1, place)),
        act::moveTo(0.5, place + Vec2(0, 20)),
        act::moveTo(0.5, place),
    }));
    // Runs alongside the fall but takes 1.5 s, so the last chip calls for the list half a second
    // before it settles. The turns are absolute, ending at the chip's own tilt r.
    chip->runAction(act::sequence({
        act::delay(wait),
        act::rotateTo(0.5, r + 2),
        act::rotateTo(0.5, r - 2),
        act::rotateTo(0.5, r),
        i + 1 == fries::kChips ? callDelayTask(2) : nullptr,
    }));
  }
}

void Level4::onWrapper(Ref* sender) {
  const int design = picker_.tapItem(sender);
  // Leaves before WrapperIndex changes, so the earlier choice and the packet's look stay.
  if (design == carts::VideoItemPicker::kNothingChosen) return;  // the video offer opened
  WrapperIndex = design;
  fries::dressPacket(packet_, design);
  DelayParticle(carts::kEffectSparkle, packet_.front, carts::centreOf(packet_.front));
  onFeedBackSound();
  // Once Next shows, another choice redresses the packet without running the completion again.
  if (!nextButton()->isVisible()) DelayTask(1);
  // Every accepted choice keeps the host banner hidden; the scene keeps one house banner.
  switchBanner(carts::AdCall::HideAd);
}

void Level4::DelayTask(int n) {
  switch (n) {
    case 1:
      runCompletion();
      break;
    case 2:
      picker_.bringIn();
      break;
    default:
      break;
  }
}
