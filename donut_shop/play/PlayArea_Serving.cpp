// The play area's serving: a tapped plate or glass goes to the customer sent earliest among
// those waiting whose order still asks for its kind. The item flies onto the board, its
// picture is ticked off and named "Done", the customer earns its coins; with the last item
// the order is complete: the customer may give a like, leaves, is replaced 2.5 s later and
// pays. An item no one waits for stays where it is.

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaLayout.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"

using namespace platform;
using namespace donut_shop::play;

namespace {

// The served picture's jump onto its order picture, and how it and the picture shrink away.
constexpr double kJumpSeconds = 0.1, kShrinkSeconds = 0.1;
constexpr float kJumpHeight = 100;
constexpr float kFlyingGlobalZ = 1;
// The tick over a served picture: up, held, gone.
constexpr double kTickUpSeconds = 0.2, kTickHeldSeconds = 0.2, kTickDownSeconds = 0.1;
// A served customer walks off after this, and its board goes down.
constexpr double kLeaveDelay = 0.5, kWalkOffSeconds = 2;
constexpr double kBoardDownDelay = 0.4, kBoardDownSeconds = 0.1;
constexpr double kReplacementDelay = 2.5;

constexpr const char* kJuice = "Juice";

// The picture of a served item of the kind, filled with this kitchen's upgrade levels.
std::string servedPictureOf(std::string_view kind) {
  const donut_shop::levels::Upgrades upgrades = donut_shop::levels::upgradesFromGlobals();
  for (const ServedPicture& row : kServedPictures)
    if (row.kind == kind)
      return numberedName(row.picture, donut_shop::levels::fill(row.first, upgrades),
                          donut_shop::levels::fill(row.second, upgrades));
  return {};
}

}  // namespace

PlayArea::OrderItem PlayArea::findCustomerFor(const std::string& kind, bool logKinds) const {
  const int stage = SubLevelNumber;
  for (int n = 1; n <= entryCount; ++n) {
    const int k = entryOrder[n];
    // Waiting: its patience bar runs (not still walking in, not gone, not served in full).
    const bool waiting = patienceBar[k] && patienceBar[k]->getNumberOfRunningActions() > 0;
    for (int j = 1; j <= orderSize[stage][k]; ++j) {
      if (logKinds) FC_LOG("%s", kind.c_str());
      if (orderThumb[k][j] && orderThumb[k][j]->getName() == kind && waiting) return {k, j};
    }
  }
  return {};
}

void PlayArea::DonutAction() {
  Sprite* plate = plateDonut[servePlate];
  // A plate gives one donut: one emptied during its pop (thrown away) gives none.
  if (!plate->isVisible()) return;
  const std::string kind = plate->getName();
  const OrderItem item = findCustomerFor(kind, true);
  if (item.k == 0) return;  // no one wants it: the plate stays full

  // The first tutorial's next step: the juice.
  if (!settings().getBool(SettingKeys::isHintDone)) {
    blackOverlay->setPicture("black_4.png");
    notesLabel->setString("Tap on juice glass.");
    isGlassTapOn = true;
  }
  countTask(kItemsServedTask);
  countTask(kDonutsServedTask);
  --plateDonutCount;
  plate->setVisible(false);
  coinValue[item.k] += itemPrice(kind);
  servedPicture = servedPictureOf(kind);
  deliverItem(item, servedPicture);
}

void PlayArea::JuiceAction() {
  Sprite* glass = juiceGlass[serveGlass];
  // A glass gives one juice: a second tap during its squash finds it empty.
  if (!glass->isVisible()) return;
  const OrderItem item = findCustomerFor(kJuice, false);
  if (item.k == 0) return;  // no one wants it: the glass stays full

  countTask(kItemsServedTask);
  countTask(kJuicesServedTask);
  coinValue[item.k] += juicePrice;
  glass->setVisible(false);
  deliverItem(item, servedPictureOf(kJuice));
}

void PlayArea::deliverItem(OrderItem item, const std::string& picture) {
  const auto [k, j] = item;
  Sprite* thumb = orderThumb[k][j];
  thumb->setName("Done");
  ++servedCount[k];

  // The item flies from the finger onto its picture, which shrinks away under a tick.
  Sprite* flying = Sprite::create(picture);
  flying->setPosition(orderBoard[k]->convertToNodeSpace(convertToWorldSpace(touchPoint)));
  flying->setGlobalZOrder(kFlyingGlobalZ);
  orderBoard[k]->addChild(flying);
  flying->runAction(act::sequence({act::jumpTo(kJumpSeconds, thumb->getPosition(), kJumpHeight, 1),
                                   act::scaleTo(kShrinkSeconds, 0), act::removeSelf()}));
  thumb->runAction(act::sequence({act::delay(kJumpSeconds), act::scaleTo(kShrinkSeconds, 0)}));
  orderTick[k][j]->runAction(act::sequence(
      {act::scaleTo(kTickUpSeconds, 1), act::delay(kTickHeldSeconds), act::scaleTo(kTickDownSeconds, 0)}));

  // A dish stage counts every item served.
  if (isPlateTarget) {
    ++achievedValue;
    FC_LOG("TargetDoneNo is %d", achievedValue);
    PlateMoveAction(k);
  }
  if (servedCount[k] == orderSize[SubLevelNumber][k]) completeOrder(k);
}

void PlayArea::completeOrder(int k) {
  FC_LOG("Order Done");
  CountCustomer();
  if (isLikeTarget && patienceBar[k]->getPercentage() >= kLikePatience) giveALike(k);

  // The patience and the moods end here, a pending angry leave with them; the bar keeps what
  // it shows.
  patienceBar[k]->stopAllActions();
  customer[k]->stopAllActions();
  customer[k]->runAction(act::sequence(
      {act::delay(kLeaveDelay), act::moveTo(kWalkOffSeconds, standingPoint(k, kLeftSideX)), act::hide()}));
  orderBoard[k]->runAction(act::sequence({act::delay(kBoardDownDelay), act::scaleTo(kBoardDownSeconds, 0)}));
  orderCompleted[k] = true;
  FC_LOG("Method done number is %d", k);
  runAction(act::sequence({act::delay(kReplacementDelay), act::call([this, k] { EnterNewChracter(k); })}));

  if (isCoinTarget) {
    CoinAction(k);
    return;
  }
  FC_LOG("coin value  of %d is %d", k, coinValue[k]);
  payAtOnce(k);
}

void PlayArea::giveALike(int k) {
  ++achievedValue;
  likeIcon[k]->setVisible(false);
  MoveLike(k);
  countTask(kLikesTask);
}
