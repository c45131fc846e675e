// The play area's set-up: what depends on the shop level, the stage and the kitchen the
// player has bought (the bowls and sprinkles a level brings, the upgrade levels, the customer
// times, the prices, the stage's orders), then the customers in a drawn order.

#include <algorithm>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"

using namespace platform;
using namespace donut_shop::play;

namespace {

// Entering these levels brings a cream bowl the player has not bought: "NoOfBowl" goes from
// `had` to `has`. Level 31 brings the sprinkle box the same way.
struct BowlGrant {
  int level;
  int had;
  int has;
};
constexpr BowlGrant kBowlGrants[] = {{6, 0, 1}, {11, 1, 2}, {21, 2, 3}};
constexpr int kSprinkleGrantLevel = 31;

}  // namespace

void PlayArea::addSprites() {
  grantBowlsAndSprinkles();
  readUpgradeLevels();
  setCustomerTimes();
  setPrices();
  SetCustomerOrder();
  targetKind = 0;
  if (isCoinTarget) targetKind = 1;
  if (isPlateTarget) targetKind = 2;
  if (isLikeTarget) targetKind = 3;
  addHeaderSprites();
  drawCustomerOrder();
  addCustomers();
  addOrderPictures();
  // The extra customers stand at their sides too, the second on the right; their coins at the
  // coins of places 1 to 3.
  if (extraCustomers > 0) {
    const int regular = CustomerCount[LevelNumber];
    sendToTheRightSide(regular + 2);
    for (int e = 1; e <= 3 && regular + e <= customerTotal(); ++e) placeCoin(regular + e, e);
  }
  addCounterAndPlates();
  addFryer();
  addCreamBowls();
  addJuicer();
  addDustbinAndOverlay();
}

// ---- the kitchen the player has --------------------------------------------------------------

void PlayArea::grantBowlsAndSprinkles() {
  SettingsStore& store = settings();
  const int bowls = store.getInt(SettingKeys::NoOfBowl);
  for (const BowlGrant& grant : kBowlGrants) {
    if (LevelNumber == grant.level) {
      if (bowls == grant.had) store.setInt(SettingKeys::NoOfBowl, grant.has);
      break;
    }
  }
  if (LevelNumber == kSprinkleGrantLevel && store.getInt(SettingKeys::SprinkleBoxValue) == 0)
    store.setInt(SettingKeys::SprinkleBoxValue, 1);
}

void PlayArea::readUpgradeLevels() {
  const SettingsStore& store = settings();
  PlateNo = store.getInt(SettingKeys::NoOfPlate);
  FryerNo = store.getInt(SettingKeys::NoOfFrayer);
  JuiceGlassNo = store.getInt(SettingKeys::JuiceMachineValue);
  JuiceGlassUpgradeNo = store.getInt(SettingKeys::NoOfGlassUpgade);
  BowlNo = store.getInt(SettingKeys::NoOfBowl);
  CreamNo[1] = store.getInt(SettingKeys::BowlValue1);
  CreamNo[2] = store.getInt(SettingKeys::BowlValue2);
  CreamNo[3] = store.getInt(SettingKeys::BowlValue3);
  SprinkleNo = store.getInt(SettingKeys::SprinkleBoxValue);
  DonutNo = store.getInt(SettingKeys::DonutNo);
}

void PlayArea::setCustomerTimes() {
  Ch_Time = customerInterval(LevelNumber, isTimer);
  Ch_StayTime = customerPatience(LevelNumber, isTimer);
}

void PlayArea::setPrices() {
  donutPrice = kDonutPrice.at(DonutNo);
  chocoCreamPrice = kChocoCreamPrice.at(CreamNo[1]);
  strawCreamPrice = kStrawCreamPrice.at(CreamNo[2]);
  grapeCreamPrice = kGrapeCreamPrice.at(CreamNo[3]);
  sprinklePrice = kSprinklePrice.at(SprinkleNo);
  juicePrice = kJuicePrice.at(JuiceGlassUpgradeNo);
}

int PlayArea::itemPrice(const std::string& kind) const {
  const auto row = std::ranges::find(kKindParts, kind, &KindParts::kind);
  if (row == std::end(kKindParts)) return 0;
  const std::pair<Part, int> parts[] = {{Part::Donut, donutPrice},       {Part::Choco, chocoCreamPrice},
                                        {Part::Straw, strawCreamPrice},  {Part::Grape, grapeCreamPrice},
                                        {Part::Sprinkle, sprinklePrice}, {Part::Juice, juicePrice}};
  int price = 0;
  for (const auto& [part, coins] : parts)
    if (row->parts & unsigned(part)) price += coins;
  return price;
}

int PlayArea::plateCount() const { return std::clamp(PlateNo, 0, kMaxPlates); }
int PlayArea::fryerSlotCount() const { return std::clamp(FryerNo, 0, kMaxFryerSlots); }
int PlayArea::glassCount() const { return std::clamp(JuiceGlassNo, 0, kMaxGlasses); }

// ---- the stage's orders ----------------------------------------------------------------------

void PlayArea::SetCustomerOrder() {
  const int level = LevelNumber, stage = SubLevelNumber;
  const donut_shop::levels::StageOrders orders =
      donut_shop::levels::stageOrders(level, stage, donut_shop::levels::upgradesFromGlobals());
  stageTarget = orders.stageTarget;
  if (!orders.hasRow) return;
  CustomerCount[level] = orders.customerCount;
  timeLeft = orders.timeLeft;
  for (std::size_t k = 1; k <= orders.orderSize.size() && k < orderSize[stage].size(); ++k)
    orderSize[stage][k] = orders.orderSize[k - 1];
  orderThumbs.insert(orderThumbs.end(), orders.orderThumbs.begin(), orders.orderThumbs.end());
  if (isTimer) TimeOutExtraCharacter();
}

void PlayArea::TimeOutExtraCharacter() {
  const std::vector<std::string> extras =
      donut_shop::levels::extraOrderThumbs(LevelNumber, donut_shop::levels::upgradesFromGlobals());
  orderThumbs.insert(orderThumbs.end(), extras.begin(), extras.end());
}

int PlayArea::customerTotal() const { return CustomerCount[LevelNumber] + extraCustomers; }

// ---- the customers -------------------------------------------------------------------------

void PlayArea::generateNumber(int n) {
  // Each entry is a draw that differs from every entry drawn before (those not yet drawn
  // hold -1). A range smaller than the list fills only as many entries as it has values.
  if (n <= 0) return;
  const int entries = std::min(n, int(firstGroup.size()));
  while (firstGroupCount < entries) {
    const int r = int(unsigned(cRandom()) % unsigned(n));
    if (std::ranges::find(firstGroup, r) != firstGroup.end()) continue;
    firstGroup[firstGroupCount++] = r;
  }
}

void PlayArea::drawCustomerOrder() {
  generateNumber(kSkeletonCount);
  for (int i = 0; i < kSkeletonCount; ++i) FC_LOG(" random first group%d", firstGroup[i] + 1);
  for (int i = 0; i < kSkeletonCount; ++i) {
    secondGroup[i] = firstGroup[i] + 1;
    FC_LOG(" random second group%d", secondGroup[i]);
  }
}

std::string PlayArea::moodAnimation(int n, int m) {
  const std::string suffix = m >= 1 && m <= int(AnimationList.size()) ? AnimationList[m - 1] : std::string();
  return std::to_string(n) + suffix;
}

void PlayArea::addCustomers() {
  const int regular = CustomerCount[LevelNumber];
  customersLeft = regular;
  for (int place = 1; place <= kPlaces; ++place) customerX[place] = kPlaceX[place];
  for (const SkeletonRow& row : kSkeletons) {
    skeletonY[row.n] = row.y;
    boardPos[row.n] = row.boardPos;
  }
  extraCustomers = extraCustomerCount(LevelNumber, isTimer);

  const int total = customerTotal();
  int z = total + 1;
  for (int k = 1; k <= total; ++k) addCustomer(k, z--);

  // Customers 2 and 4 walk in from the right; the first four's coins wait at their places.
  sendToTheRightSide(2);
  sendToTheRightSide(4);
  for (int k = 1; k <= kPlaces && k <= total; ++k) placeCoin(k, k);
}

void PlayArea::sendToTheRightSide(int k) {
  if (k <= customerTotal()) customer[k]->setPositionX(kRightSideX * sx);
}

void PlayArea::addCustomer(int k, int z) {
  const int n = secondGroup[(k - 1) % kSkeletonCount];
  SkeletonAnimation* c = SkeletonAnimation::createWithJsonFile(numberedName("%d_character.json", n),
                                                               numberedName("%d_character.atlas", n), 1);
  customer[k] = c;
  c->setPosition(kLeftSideX * sx, float(skeletonY[n]) * sy);
  c->setScale(minScale);
  addChild(c, z);
  customerSkeleton[k] = n;
  c->setAnimation(0, moodAnimation(n, 1), true);
  addCustomerBoard(k);
}
