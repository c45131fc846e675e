// The play area's kitchen as the player sees it when the stage is set up: each customer's
// order board, patience bar, coin and like; the order pictures; the counter with the plates;
// the tray, the sprinkle box, the fryer with its slots, the cream bowls, the juicer with its
// glasses, the dustbin and the tutorial overlay. Nothing here moves or answers a tap.

#include <algorithm>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/play/PlayArea.h"
#include "donut_shop/play/PlayAreaLayout.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"

using namespace platform;
using namespace donut_shop::play;

namespace {

// Builds the play area's nodes once and keeps them in members, which serving and payment later
// show, hide, scale or rename by the same customer, plate, slot or glass number, counted from 1.
// The upgrade levels, orders and customer skeletons must be read before these methods run, because
// they decide the counts, picture names and positions. Customers' boards come before the order
// pictures, which hang on them. Nodes put straight on the layer have their design positions scaled
// by sx and sy; children are placed in their parent's own coordinates and take its scale, so they
// are given unscaled points.
Vec2 centreOf(const Node* node) {
  const Size size = node->getContentSize();
  return Vec2(size.width / 2, size.height / 2);
}

// A bar that shows its picture by the percentage, filling along `rate` from `midpoint`.
ProgressBar* barOf(const std::string& picture, Vec2 rate, Vec2 midpoint, float percentage) {
  ProgressBar* bar = ProgressBar::create(picture);
  bar->setType(ProgressBar::Type::Bar);
  bar->setBarChangeRate(rate);
  bar->setMidpoint(midpoint);
  bar->setPercentage(percentage);
  return bar;
}

// A vertical bar filling from its top (the first half of a two-half timer) or its bottom.
constexpr Vec2 kVertical{0, 1}, kFromTheTop{0, 1}, kFromTheBottom{1, 0};

constexpr Color4B kNotesColour{80, 37, 0, 255};

}  // namespace

// The design point is always stretched per axis, but the picture is not: Fit::Min uses one factor
// for both axes and so keeps its proportions, while any other fit stretches it with the screen.
Sprite* PlayArea::addToLayer(const std::string& picture, Vec2 design, Fit fit, int z) {
  Sprite* sprite = Sprite::create(picture);
  sprite->setPosition(design.x * sx, design.y * sy);
  if (fit == Fit::Min)
    sprite->setScale(minScale);
  else
    sprite->setScale(sx, sy);
  addChild(sprite, z);
  return sprite;
}

// Both halves start at 0 and share the back's middle, so they line up as one dial. The timer is a
// child of its station and hides along with it; the caller must store the returned pointers to run
// it.
PlayArea::TwoHalfTimer PlayArea::addTwoHalfTimer(Node* station) {
  TwoHalfTimer timer;
  timer.back = addPicture(station, "timer1_1.png", centreOf(station) + kTimerFromCentre);
  const Vec2 middle = centreOf(timer.back);
  timer.first = barOf("timer1_2.png", kVertical, kFromTheTop, 0);
  timer.first->setPosition(middle);
  timer.back->addChild(timer.first);
  timer.second = barOf("timer1_3.png", kVertical, kFromTheBottom, 0);
  timer.second->setPosition(middle);
  timer.back->addChild(timer.second);
  timer.cover = addPicture(timer.back, "timer1_4.png", middle);
  return timer;
}

// ---- customers --------------------------------------------------------------------------------

void PlayArea::addCustomerBoard(int k) {
  // Board positions are kept per skeleton, not per customer, so customerSkeleton[k] has to be set
  // before this is called, as addCustomer does.
  const int n = customerSkeleton[k];
  orderBoard[k] = addPicture(customer[k], "customer_food_board.png", boardPos[n]);
  // At scale 0 the board also hides its bar, order pictures and like, so none of them needs hiding
  // separately.
  orderBoard[k]->setScale(0);
  patienceBar[k] = barOf("customer_food_progress1.png", kVertical, kFromTheBottom, 100);
  patienceBar[k]->setPosition(kPatienceBarAt);
  orderBoard[k]->addChild(patienceBar[k]);
  // The coin belongs to the layer rather than the board, so it can still pop up while the served
  // customer's board shrinks away.
  coin[k] = addToLayer("coin_1.png", kCoinParked, Fit::Min, kCoinZ);
  coin[k]->setScale(0);
  // With the anchor at the bottom middle, the coin rises from its lower edge when CoinAction
  // scales it up.
  coin[k]->setAnchorPoint(Vec2(0.5f, 0));
  if (isLikeTarget) {
    const float boardHeight = orderBoard[k]->getContentSize().height;
    likeIcon[k] = addPicture(orderBoard[k], "customer_food_like.png",
                             Vec2(kLikeIconX, boardHeight / 2 - kLikeIconBelowMiddle));
  }
}

// The place is separate from the customer number because places are reused: with 5 regular
// customers, the first extra one is customer 6 and its coin goes to place 1.
void PlayArea::placeCoin(int k, int place) { coin[k]->setPosition(kCoinPlace[place].x * sx, kCoinPlace[place].y * sy); }

void PlayArea::addOrderPictures() {
  // Order pictures form one flat list in customer order. With sizes 2, 1 and 3, customer 1 takes
  // entries 0 and 1, customer 2 takes entry 2, and customer 3 takes entries 3 to 5.
  std::size_t next = 0;  // a running index over the stage's order pictures
  for (int k = 1; k <= customerTotal(); ++k) {
    const int items = std::clamp(orderSize[SubLevelNumber][k], 0, 3);
    // The second condition ends the loop when the list runs out before the order sizes do; later
    // customers then get no pictures here.
    for (int j = 1; j <= items && next < orderThumbs.size(); ++j, ++next) {
      // The spot depends on the size of the order as well as the item's number in it.
      const Vec2 at = kOrderPictureAt[items][j];
      orderThumb[k][j] = addPicture(orderBoard[k], orderThumbs[next], at);
      // The node's name is what findCustomerFor compares with a tapped item's kind, and
      // deliverItem changes it to "Done" so that the item can't be served twice.
      if (const char* kind = donut_shop::levels::orderPictureKind(orderThumbs[next])) orderThumb[k][j]->setName(kind);
      orderTick[k][j] = addPicture(orderBoard[k], "right_sign.png", at);
      orderTick[k][j]->setScale(0);
    }
  }
}

// ---- counter, plates, tray and sprinkles ------------------------------------------------------

void PlayArea::addCounterAndPlates() {
  tableBack = addToLayer("table_back.png", kCounterAt, Fit::Stretch, kTableBackZ);
  tableTop = addToLayer("table_top.png", kCounterAt, Fit::Stretch, kTableTopZ);
  plateTable = addToLayer(numberedName("donut_table_%d.png", PlateNo), kPlateTableAt, Fit::Stretch, kPlateTableZ);
  // The sprinkles show the first box's until a box is bought.
  const int sprinkles = std::max(SprinkleNo, 1);
  for (int p = 1; p <= plateCount(); ++p) {
    platePos[p] = kPlatePos[p];
    Sprite* plate = addPicture(plateTable, numberedName("plate_donut_%d.png", DonutNo), platePos[p]);
    plate->setScale(kPlateScale[p]);
    // Visibility doubles as state: DonutAction treats a hidden plate as empty. The cream,
    // sprinkles and bin button have flags of their own, so a plate can show a plain donut.
    plate->setVisible(false);
    plateDonut[p] = plate;
    plateCream[p] = addPicture(plate, "cream1_1.png", centreOf(plate));
    plateCream[p]->setVisible(false);
    plateSprinkle[p] = addPicture(plate, numberedName("donut_sprinkle_%d.png", sprinkles), centreOf(plate));
    plateSprinkle[p]->setVisible(false);
    plateBinButton[p] = addPicture(plate, "dustbin_food_button.png", centreOf(plate) + kBinButtonFromCentre);
    plateBinButton[p]->setVisible(false);
  }
  donutBase = addToLayer(numberedName("base_donut_%d.png", DonutNo), kDonutBaseAt, Fit::Stretch, kDonutBaseZ);
  // With SprinkleNo 0 the box is still created, with picture 1, but stands at its parked position.
  sprinkleBox = addToLayer(numberedName("sprinkle_%d.png", sprinkles), SprinkleNo >= 1 ? kSprinkleBoxAt : kSprinkleBoxParked,
                           Fit::Stretch, kSprinkleBoxZ);
}

// ---- fryer -----------------------------------------------------------------------------------

void PlayArea::addFryer() {
  fryer = addToLayer("fryer_1.png", kFryerAt, Fit::Stretch, kFryerZ);
  // Opacity is used instead of setVisible(false), which would hide the layers and donuts inside as
  // well.
  fryer->setOpacity(0);  // the picture is its layers; only they show
  for (int i = 1; i <= kFryerLayers; ++i) {
    fryerPart[i] = Sprite::create(numberedName("fryer_%d.png", i));
    fryerPart[i]->setPosition(centreOf(fryer));
    // Each layer's number is its depth, so the slot donuts can be slipped between layers through
    // kFryerSlotZ.
    fryer->addChild(fryerPart[i], i);
  }
  // A cover is hidden once the fryer level exceeds its limit: one with below = 1 shows at level 1
  // and is gone from level 2.
  for (const FryerCover& cover : kFryerCovers)
    if (FryerNo > cover.below) fryerPart[cover.layer]->setVisible(false);

  for (int f = 1; f <= fryerSlotCount(); ++f) {
    fryerSlotPos[f] = kFryerSlotPos[f];
    Sprite* donut = Sprite::create(numberedName("donut%d_1_1.png", DonutNo));
    donut->setPosition(fryerSlotPos[f]);
    donut->setVisible(false);
    fryer->addChild(donut, kFryerSlotZ[f]);
    fryerDonut[f] = donut;
    const TwoHalfTimer timer = addTwoHalfTimer(donut);
    fryTimerBack[f] = timer.back;
    fryTimerFirst[f] = timer.first;
    fryTimerSecond[f] = timer.second;
    fryTimerCover[f] = timer.cover;
    burnSmoke[f] = ParticleSystem::create("AUT1MSteamBlack.plist");
    burnSmoke[f]->setPosition(centreOf(donut) + kSmokeFromCentre);
    burnSmoke[f]->setScale(kSmokeScale);
    // The smoke needs its own flag because it must stay hidden while the donut is shown frying;
    // the fire has none here and appears together with the donut.
    burnSmoke[f]->setVisible(false);
    donut->addChild(burnSmoke[f]);
    fryFire[f] = ParticleSystem::create("BRT1TGrillFire.plist");
    fryFire[f]->setPosition(centreOf(donut) + kFireFromCentre);
    fryFire[f]->setScale(kFireScale);
    donut->addChild(fryFire[f]);
  }
}

// ---- cream bowls, juicer and glasses ----------------------------------------------------------

void PlayArea::addCreamBowls() {
  // Every bowl is made; those the kitchen has stand in it.
  for (int b = 1; b <= kMaxBowls; ++b) {
    creamBowl[b] = addToLayer(numberedName(kCreamBowls[b].picture, CreamNo[b]), kOffScreen, Fit::Stretch, kBowlZ);
    // With BowlNo 2, bowls 1 and 2 move into the kitchen and bowl 3 stays off screen.
    if (BowlNo >= b) creamBowl[b]->setPosition(kCreamBowls[b].at.x * sx, kCreamBowls[b].at.y * sy);
  }
}

void PlayArea::addJuicer() {
  mixer = addToLayer(numberedName("mixer%d_2.png", JuiceGlassNo), kMixerAt, Fit::Min, kMixerZ);
  const TwoHalfTimer timer = addTwoHalfTimer(mixer);
  juiceTimerBack = timer.back;
  juiceTimerFirst = timer.first;
  juiceTimerSecond = timer.second;
  juiceTimerCover = timer.cover;
  glassTable = addToLayer("glass_table.png", kGlassTableAt, Fit::Stretch, kGlassTableZ);
  const int glasses = glassCount();
  for (int g = 1; g <= glasses; ++g) {
    // Two upgrades meet here: JuiceGlassUpgradeNo picks the glass picture, while JuiceGlassNo,
    // clamped by glassCount, sets how many there are.
    juiceGlass[g] = addToLayer(numberedName("juice_%d.png", JuiceGlassUpgradeNo), kOffScreen, Fit::Min, kGlassZ);
    juiceGlass[g]->setVisible(false);  // empty until the juicer fills it
    // The row is chosen by the total, so glass 1 of 2 can stand elsewhere than glass 1 of 3.
    const Vec2 place = kGlassPlaces[glasses][g];
    juiceGlass[g]->setPosition(place.x * sx, place.y * sy);
  }
}

// ---- dustbin and tutorial overlay -------------------------------------------------------------

void PlayArea::addDustbinAndOverlay() {
  dustbin = addToLayer("dustbin.png", kDustbinAt, Fit::Min, kDustbinZ);
  dustbinPos = Vec2(kDustbinPos.x * sx, kDustbinPos.y * sy);
  // Level 6 is where grantBowlsAndSprinkles can bring the first cream bowl, so its overlay and
  // note point to the bowl instead of the donut.
  const bool creamLevel = LevelNumber == 6;
  blackOverlay = addToLayer("black_1.png", kOverlayAt, Fit::Stretch, 0);
  if (creamLevel) blackOverlay->setPicture("black_5.png");
  // Global order lifts the overlay out of the layer's local ordering, which is why its local z can
  // stay 0.
  blackOverlay->setGlobalZOrder(kOverlayGlobalZ);
  blackOverlay->setVisible(false);
  notesBoard = addToLayer("alert_notes.png", kNotesBoardAt, Fit::Min, 0);
  notesBoard->setGlobalZOrder(kNotesGlobalZ);
  notesBoard->setVisible(false);
  notesLabel = Label::createWithTTF(creamLevel ? "Tap on cream bowl." : "Tap on donut.", kFont, kNotesFontSize);
  notesLabel->setTextColor(kNotesColour);
  notesLabel->setPosition(kNotesLabelAt);
  // The label gets the board's global order explicitly, so that it is drawn with the board rather
  // than in the ordinary order beneath the overlay.
  notesLabel->setGlobalZOrder(kNotesGlobalZ);
  notesBoard->addChild(notesLabel);
}
