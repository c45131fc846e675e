/*
 * Turns the running play area into plain value snapshots that tests can compare. Each view
 * function starts from a default view, returns it untouched when the index is out of range or the
 * main node is null, and otherwise fills it from the play area's arrays, which are used from index
 * 1. Sprites pass through look(), which works out the world box that the tap points and the
 * on-screen test rest on. The stage and kitchen sizes come from globals such as LevelNumber and
 * FryerNo at the time of the call, so a change to those alters the next answer.
 */
#include "tests/donut_shop/play/PlayAreaProbe.h"

#include <algorithm>

#include "app/Globals.h"
#include "donut_shop/levels/Stages.h"
#include "donut_shop/play/PlayAreaTables.h"
#include "platform/core/SceneRunner.h"
#include "tests/support/SceneTestSupport.h"

using namespace platform;

PlayAreaProbe::PlayAreaProbe() : area_(test_support::runningScreen<PlayArea>()) {}

// Scans the table for a row with this kind and the Donut bit. An unknown kind and a kind without
// that bit both fall through to the default, with donut false.
DonutMakeup donutMakeup(std::string_view kind) {
  using donut_shop::play::Part;
  for (const donut_shop::play::KindParts& row : donut_shop::play::kKindParts) {
    if (row.kind != kind || !(row.parts & unsigned(Part::Donut))) continue;
    // The bits are tested in order, so a row with both Choco and Straw would give bowl 1. No cream
    // bit gives 0.
    const int bowl = (row.parts & unsigned(Part::Choco)) ? 1 : (row.parts & unsigned(Part::Straw)) ? 2
                   : (row.parts & unsigned(Part::Grape)) ? 3 : 0;
    return {true, bowl, (row.parts & unsigned(Part::Sprinkle)) != 0};
  }
  return {};
}

int PlayAreaProbe::customerTotal() const { return CustomerCount[LevelNumber] + area_->extraCustomers; }

// The stage keeps all orders end to end in one list, so customer k's pictures start after the sum
// of the sizes before it. With sizes 2, 1 and 3 for customers 1 to 3, customer 3 starts at index 3
// and takes entries 3, 4 and 5. k isn't checked here; customerView does that before it calls.
std::vector<std::string> PlayAreaProbe::orderPicturesOf(int k) const {
  const auto& sizes = area_->orderSize[SubLevelNumber];
  std::size_t first = 0;
  for (int i = 1; i < k; ++i) first += std::size_t(sizes[i]);
  std::vector<std::string> pictures;
  // A list shorter than the sizes promise gives fewer pictures instead of a read past its end.
  for (int j = 0; j < sizes[k] && first + std::size_t(j) < area_->orderThumbs.size(); ++j)
    pictures.push_back(area_->orderThumbs[first + std::size_t(j)]);
  return pictures;
}

bool PlayAreaProbe::isTouchOn() const { return area_->touchListener && area_->touchListener->isEnabled(); }

// Gathers one customer from parallel arrays that share the index k. sentAs and place stay 0 while
// k isn't yet among the first entryCount entries of entryOrder.
CustomerView PlayAreaProbe::customerView(int k) const {
  CustomerView view;
  if (k < 1 || k > customerTotal() || !area_->customer[k]) return view;
  const SkeletonAnimation* c = area_->customer[k];
  view.exists = true;
  view.k = k;
  view.skeleton = area_->customerSkeleton[k];
  view.jsonFile = c->getJsonFile();
  view.animation = c->getCurrentAnimationName(0);
  view.animationLoops = c->isTrackLooping(0);
  view.position = c->getPosition();
  view.z = c->getLocalZOrder();
  view.visible = c->isVisible();
  view.paused = c->isPaused();
  view.walking = c->getNumberOfRunningActions() > 0;
  const auto& order = area_->entryOrder;
  for (int n = 1; n <= area_->entryCount; ++n) {
    if (order[n] != k) continue;
    view.sentAs = n;
    // A continue's extra customers take places 1, 2 and 3 in turn; every other customer the
    // place whose x it holds.
    const int regular = CustomerCount[LevelNumber];
    // With 5 regular customers, extra customer 7 gets place 2. On a timer stage the extras take
    // the x comparison below like the others.
    if (!isTimer && k > regular) {
      view.place = k - regular;
      continue;
    }
    // The comparison is exact, so an x that is slightly off a table value leaves place at 0.
    for (int place = 1; place <= donut_shop::play::kPlaces; ++place)
      if (donut_shop::play::kPlaceX[place] == area_->customerX[k]) view.place = place;
  }
  view.mood = area_->moodStage[k];
  if (const Sprite* board = area_->orderBoard[k]) view.boardUp = board->getScaleX() > 0;
  if (const ProgressBar* bar = area_->patienceBar[k]) {
    view.patience = bar->getPercentage();
    view.servable = bar->getNumberOfRunningActions() > 0;
  }
  view.orderSize = area_->orderSize[SubLevelNumber][k];
  view.orderPictures = orderPicturesOf(k);
  // Entry 0 of the thumbs is skipped. The size check covers a board whose thumbs are fewer than
  // the order size, and a thumb renamed "Done" counts as served.
  for (int j = 1; j <= view.orderSize && j < int(area_->orderThumb[k].size()); ++j) {
    const Sprite* thumb = area_->orderThumb[k][j];
    if (thumb && thumb->getName() != "Done") view.unserved.push_back(thumb->getName());
  }
  view.served = area_->servedCount[k];
  view.completed = area_->orderCompleted[k];
  view.coinValue = area_->coinValue[k];
  return view;
}

// ---- the kitchen ----------------------------------------------------------------------------

namespace {

// Tests the centre of the node's box, not the whole box, and ignores visibility: a hidden node in
// its place counts, and so does one partly past the edge while its centre is inside.
bool onTheScreen(const Node* node) {
  if (!node) return false;
  const Size visible = SceneRunner::instance().getVisibleSize();
  const Vec2 centre = PlayAreaProbe::look(node).centre();
  return Rect(0, 0, visible.width, visible.height).containsPoint(centre);
}

// Keeps a count within the arrays it will index: with a most of 4, a level of 6 gives 4 and -1
// gives 0.
int countOf(int level, int most) { return std::clamp(level, 0, most); }

}  // namespace

int PlayAreaProbe::slotCount() const { return countOf(FryerNo, donut_shop::play::kMaxFryerSlots); }
int PlayAreaProbe::plateCount() const { return countOf(PlateNo, donut_shop::play::kMaxPlates); }
int PlayAreaProbe::glassCount() const { return countOf(JuiceGlassNo, donut_shop::play::kMaxGlasses); }

bool PlayAreaProbe::bowlInTheKitchen(int b) const {
  // The range tests must come first, because they guard the index into creamBowl.
  return b >= 1 && b <= donut_shop::play::kMaxBowls && b <= BowlNo && onTheScreen(area_->creamBowl[b]);
}

bool PlayAreaProbe::sprinklesInTheKitchen() const { return SprinkleNo >= 1 && onTheScreen(area_->sprinkleBox); }

std::vector<donut_shop::levels::Condition> PlayAreaProbe::rules() const {
  const auto rules = donut_shop::levels::stageRules(LevelNumber, SubLevelNumber);
  return {rules.begin(), rules.end()};
}

bool PlayAreaProbe::watches(donut_shop::levels::Condition rule) const {
  return donut_shop::levels::watchesRule(LevelNumber, SubLevelNumber, rule);
}

// The order of the pushes is the contract: where targets overlap, a reader can tell which one is
// tested first. Slots, plates and glasses are listed even while their sprites are hidden. The
// nodes are live pointers, not snapshots, so they must not outlive the play area.
std::vector<TapTarget> PlayAreaProbe::tapTargets() const {
  const PlayArea& a = *area_;
  std::vector<TapTarget> targets = {{"tray", a.donutBase}};
  if (sprinklesInTheKitchen()) targets.push_back({"sprinkle box", a.sprinkleBox});
  targets.push_back({"dustbin", a.dustbin});
  for (int b = 1; b <= donut_shop::play::kMaxBowls; ++b)
    if (bowlInTheKitchen(b)) targets.push_back({"bowl " + std::to_string(b), a.creamBowl[b]});
  for (int k = 1; k <= slotCount(); ++k) targets.push_back({"slot " + std::to_string(k), a.fryerDonut[k]});
  for (int p = 1; p <= plateCount(); ++p) targets.push_back({"plate " + std::to_string(p), a.plateDonut[p]});
  for (int p = 1; p <= plateCount(); ++p) targets.push_back({"bin button " + std::to_string(p), a.plateBinButton[p]});
  for (int j = 1; j <= glassCount(); ++j) targets.push_back({"glass " + std::to_string(j), a.juiceGlass[j]});
  targets.push_back({"pause", a.pauseButton});
  return targets;
}

SlotView PlayAreaProbe::slotView(int k) const {
  SlotView view;
  if (k < 1 || k > slotCount() || !area_->fryerDonut[k]) return view;
  const Sprite* donut = area_->fryerDonut[k];
  view.exists = true;
  view.donut = look(donut);
  // Visibility decides before the name does, since a hidden donut still carries a name. A visible
  // donut with any name other than the two below counts as frying.
  if (!donut->isVisible())
    view.state = SlotState::Empty;
  else if (donut->getName() == "DonutCooked")
    view.state = SlotState::Cooked;
  else if (donut->getName() == "DonutBurn")
    view.state = SlotState::Burnt;
  else
    view.state = SlotState::Frying;
  return view;
}

PlateView PlayAreaProbe::plateView(int p) const {
  PlateView view;
  if (p < 1 || p > plateCount() || !area_->plateDonut[p]) return view;
  const Sprite* donut = area_->plateDonut[p];
  view.exists = true;
  view.donut = look(donut);
  view.full = donut->isVisible();
  if (view.full) view.kind = donut->getName();
  view.cream = area_->plateCream[p]->isVisible();
  // The bowl is reported only while the cream shows, so whatever plateCreamKind holds on a plate
  // without cream stays out of the view.
  view.creamBowl = view.cream ? area_->plateCreamKind[p] : 0;
  view.sprinkles = area_->plateSprinkle[p]->isVisible();
  view.binButton = area_->plateBinButton[p]->isVisible();
  view.busy = donut->getNumberOfRunningActions() > 0;
  return view;
}

GlassView PlayAreaProbe::glassView(int j) const {
  GlassView view;
  if (j < 1 || j > glassCount() || !area_->juiceGlass[j]) return view;
  const Sprite* glass = area_->juiceGlass[j];
  view.exists = true;
  view.glass = look(glass);
  view.full = glass->isVisible();
  // A hidden glass that runs an action is one being filled; a visible one is full even if it is
  // still moving.
  view.filling = !view.full && glass->getNumberOfRunningActions() > 0;
  return view;
}

// Accepts null and answers with exists false, so callers can pass a member that may not have been
// created.
SpriteView PlayAreaProbe::look(const Node* node) {
  SpriteView view;
  if (!node) return view;
  view.exists = true;
  view.name = node->getName();
  if (const auto* sprite = dynamic_cast<const Sprite*>(node)) view.picture = sprite->getPictureName();
  view.visible = node->isVisible();
  view.shownOnScreen = true;
  // One hidden ancestor makes this false. It is about flags alone: a node placed outside the
  // visible area can still pass.
  for (const Node* n = node; n; n = n->getParent()) view.shownOnScreen = view.shownOnScreen && n->isVisible();
  view.runningActions = node->getNumberOfRunningActions();
  const Size size = node->getContentSize();
  // The content size is in the node's own space; the transform brings in its scale and its
  // parents, so the box matches what a tap in world coordinates meets.
  view.worldBox = node->nodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
  view.position = node->getPosition();
  view.scaleX = node->getScaleX();
  view.scaleY = node->getScaleY();
  view.localZ = node->getLocalZOrder();
  view.globalZ = node->getGlobalZOrder();
  return view;
}
