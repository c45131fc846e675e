/*
 * Runs three rounds of the same play: an uncut bun goes to the dish, the knife cuts it, and the
 * cut bun goes to the serving plate. The step counter gives the round, and the bun's tag decides
 * which of the round's three tool rows is open, so each step must leave the tag that the next one
 * asks for. Buns are looked up by name, since a move to another parent makes a new sprite. Timed
 * action chains carry the steps and turn touch on again near their end, except after the last bun,
 * which leads to the completion.
 */
#include "carts/hot_dog/HotDog_Level5.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/Pictures.h"
#include "app/ScreenManager.h"
#include "carts/frame/ScenePage.h"
#include "carts/hot_dog/HotDogCart.h"
#include "platform/core/Action.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"

using namespace platform;
using hotdog::above;
using hotdog::beside;

namespace {

enum Task { kCompletion = 2 };
enum Cue { kCueCutting = 5 };
// Kept as the bun sprite's tag and raised one at a time: the landing gives 1, the cut 2, the
// laying 3. canPick reads it to tell the rows of a round apart.
enum Stage { kOnPlate = 0, kOnDish = 1, kCut = 2, kLaid = 3 };
enum PickedTool { kBun = 2, kKnife = 3 };
constexpr int kRocking = 1;    // the knife's rocking action
constexpr int kCutLineTag = 501;
constexpr float kBunRestY = 195;  // the dish bun's resting point, in the dish

constexpr const char* kBuns[] = {"bun1", "bun2", "bun3"};

// The hints of the script (the rows hold those of picks and releases).
constexpr Pos kHintKnife = work(905, 335);
constexpr Pos kHintCut = above("dishTarget", 160);
// The raises passed in, 90, 70 and 100 for buns 1 to 3, are the ones in the uncutBun rows; change
// them together.
constexpr Pos hintNextBun(float up) { return design(680, 635 + up); }

// Both plates start hidden at the sides, at x -200 and 1200, and levelOpening slides them in.
// plateTarget already stands at 345, 635, where the serving plate comes to rest.
const carts::SpriteRow kSprites[] = {
    detector("plateTarget", "detectDiff.png", design(345, 635), screenScaled(2, 1)),
    detector("dishTarget", "detectDiff.png", work(515, 335), screenScaled(7, 2.5f)),
    detector("probe", "detectSpr_img.png", design(502, 394)),
    // name          picture                       parent      place              scale               z  shown
    {"dish",         "hotdog_screen5_dish.png",    nullptr,    work(512, 318),    minScaled()},
    {"servingPlate", hotdog::kPlatePicture,        nullptr,    design(-200, 635), minScaled(),        0, false},
    {"bunPlate",     hotdog::kPlatePicture,        nullptr,    design(1200, 635), minScaled(),        0, false},
    // Stacked: bun 1 on top.
    {kBuns[0],       "hotdog_screen5_bread1.png",  "bunPlate", local(148, 168),   fixedScale(0.67f),  3, true,
     {0.5f, 0.5f}, 0, 255, kOnPlate},
    {kBuns[1],       "hotdog_screen5_bread1.png",  "bunPlate", local(153, 99),    fixedScale(0.67f),  2, true,
     {0.5f, 0.5f}, 0, 255, kOnPlate},
    {kBuns[2],       "hotdog_screen5_bread1.png",  "bunPlate", local(151, 152),   fixedScale(0.67f),  1, true,
     {0.5f, 0.5f}, 0, 255, kOnPlate},
    {"knife",        "hotdog_screen5_knife.png",   nullptr,    design(1150, 239), minScaled(),        3},
    hotdog::kGaugeFrame,
    hotdog::kGaugeBar,
};

// Bun k's three rows: uncut from the plate to the dish, the knife, cut from the dish to the plate.
constexpr Tool uncutBun(int k, float hintUp) {
  Tool row;
  row.node = kBuns[k - 1];
  row.step = k;
  row.number = kBun;
  row.target = "dishTarget";
  row.hints = {beside("bunPlate", -46, hintUp), above("dishTarget", 75)};
  // No new counter is given here or in the knife's row, so the round stays at k until the cut bun
  // is laid.
  row.hit = {nullptr};
  row.lifted = "hotdog_screen5_bread0.png";
  row.release = {carts::Release::Home, carts::kBackToPlace, false, 1, true, 0.65f, 0.75};
  return row;
}
constexpr Tool knife(int k) {
  Tool row;
  row.node = "knife";
  row.step = k;
  row.number = kKnife;
  row.probeOffset = {-60, 50, Unit::Min, Unit::Sy};
  row.target = "dishTarget";
  row.hints = {beside("knife", -25, 60), beside("dishTarget", -50, 160)};
  row.hit = {nullptr};
  row.release = {carts::Release::Stays, carts::kBackToPlace, false};  // where it is let go
  return row;
}
constexpr Tool cutBun(int k) {
  Tool row;
  row.node = kBuns[k - 1];
  row.step = k;
  row.number = kBun;
  row.target = "plateTarget";
  row.hints = {kHintCut, above("plateTarget", 80)};
  // Laying the cut bun ends the round. After bun 3 the counter is 4, a step no row has.
  row.hit = {nullptr, kNoPlace, k + 1};
  row.release = {carts::Release::Home, carts::kBackToPlace, false, 0.5, true};
  return row;
}

const Tool kTools[] = {
    uncutBun(1, 90),  knife(1), cutBun(1),
    uncutBun(2, 70),  knife(2), cutBun(2),
    uncutBun(3, 100), knife(3), cutBun(3),
};

const carts::SceneCue kCues[] = {{kCueCutting, "maker_knife_cut.mp3", true}};

const carts::TouchLog kTouchLogs[] = {{"nodeDish1", "bunPlate", false}, {"nodeOil", "dish", false}};

const carts::SceneParameters kParameters = {
    .backdrop = "burger_screen2_bg.png",
    .interstitial = carts::Interstitial::ChartBoost,
    .leave = &ScreenManager::onHotDog_Level6,
    .notes = hotdog::notesSheet(hotdog::kRowsAfterSausages),
    .next = {955, 170},
    .sparkle = hotdog::kSparkle,
    .hintWaitAfterReturn = 0,
    .sprites = kSprites,
    .tools = kTools,
    .cues = kCues,
    .touchLogs = kTouchLogs,
};

// Where bun k rests on the serving plate, and its scale there.
constexpr Vec2 kLaidAt[] = {{148, 168}, {151, 125}, {153, 95}};
// Bun 3, laid last, is a little smaller than the other two.
constexpr float kLaidScale[] = {0.67f, 0.67f, 0.65f};

}  // namespace

HotDog_Level5::HotDog_Level5() : CookingScene(kParameters) {}

Sprite* HotDog_Level5::bun(int k) const { return k >= 1 && k <= 3 ? named<Sprite>(kBuns[k - 1]) : nullptr; }

// The rows count their steps from 1, so with a counter of 0 no row would match.
void HotDog_Level5::addSprites() { setStepCounter(1); }

void HotDog_Level5::levelOpening() {
  Node* buns = named("bunPlate");
  // Touch and the first hint come after 1.5 s (0.5 s wait, 1 s slide), when both plates have
  // arrived. Each slide keeps the node's own y and changes only x.
  buns->runAction(act::sequence({
      act::delay(0.5), act::show(), act::moveTo(1, Vec2(740 * sx(), buns->getPositionY())), callTouchStatus(true),
      callPointHint(hintNextBun(90)),
  }));
  Node* plate = named("servingPlate");
  plate->runAction(act::sequence({act::delay(0.5), act::show(), act::moveTo(1, Vec2(345 * sx(), plate->getPositionY()))}));
}

// ---- the step engine's hooks ----------------------------------------------------------------

bool HotDog_Level5::canPick(const Tool& tool) const {
  if (!CookingScene::canPick(tool)) return false;
  const Node* current = bun(tool.step);
  if (!current) return false;
  if (tool.number == kKnife) return current->getTag() == kOnDish;
  // The two bun rows of a round share node, step and number, so the target tells them apart:
  // towards the dish the bun must still be uncut on its plate, towards the serving plate it must
  // be cut. The string_view makes this a comparison of text, not of pointers.
  return current->getTag() == (tool.target == std::string_view("dishTarget") ? kOnPlate : kCut);
}

void HotDog_Level5::onToolPicked(const Tool& tool) {
  Sprite* current = bun(tool.step);
  if (tool.number == kKnife) {
    // A fresh cut line shows where the knife goes.
    const Vec2 middle = carts::centreOf(current);
    // Each pick of the knife adds a line, so both cut() and onToolReleased() take it off again,
    // finding it by this tag.
    addPicture(current, "hotdog_screen5_bread_line.png", local(middle.x, middle.y), 1, 1)->setTag(kCutLineTag);
    return;
  }
  // On the bun plate a bun is drawn at 0.67; it grows to full size in the hand.
  current->runAction(act::scaleTo(0.25, 1));
  if (current->getTag() == kCut) current->setGlobalZOrder(1);  // over everything while carried, and after
}

void HotDog_Level5::useTool(const Tool& tool) {
  if (tool.number == kKnife) {
    cut(tool.step);
  } else if (tool.target == std::string_view("dishTarget")) {
    landOnTheDish(tool.step);
  } else {
    layOnThePlate(tool.step);
  }
}

void HotDog_Level5::onToolReleased(const Tool& tool) {
  if (tool.number == kKnife) bun(tool.step)->removeChildByTag(kCutLineTag);
}

// ---- the steps ----------------------------------------------------------------------------------

void HotDog_Level5::landOnTheDish(int k) {
  Node* dish = named("dish");
  const Vec2 rest(dish->getContentSize().width / 2, kBunRestY);
  Sprite* onDish = hotdog::moveIntoParent(*this, kBuns[k - 1], dish, "hotdog_screen5_bread1.png", 1, kOnDish);
  // The overlay sits exactly where the bun will rest and stays hidden for the 1 s the bun needs to
  // get there. The bun is drawn below the knife and the overlay above it, so the blade seems to
  // pass through the bread.
  Sprite* overlay = addPicture(dish, "hotdog_screen5_bread2.png", local(rest.x, rest.y), 1, 0, "bunOverlay");
  overlay->setGlobalZOrder(1);  // over the knife, the hint hand, the menu and the board
  overlay->setVisible(false);
  overlay->runAction(act::sequence({act::delay(1), act::show()}));
  onDish->runAction(act::moveTo(1, rest));
  Node* knife = named("knife");
  // The knife waits for the bun and then takes 0.5 s to come in, so touch is turned on 1.5 s after
  // the landing.
  knife->runAction(act::sequence({
      act::delay(1), act::moveTo(0.5, at(work(905, 305))), callPointHint(kHintKnife), callTouchStatus(true),
  }));
}

void HotDog_Level5::cut(int k) {
  Sprite* current = bun(k);
  current->removeChildByTag(kCutLineTag);
  // The tag says cut from the start of the stroke, though the picture follows only about 2.25 s
  // later. The chain below therefore turns touch on after the picture change, not before.
  current->setTag(kCut);
  Node* knife = named("knife");
  // The knife is first put at a fixed point, wherever the hand had it, so the stroke is the same
  // each time: from 786 to 297 in 2 s. The looping sound needs its own cue to stop it.
  knife->runAction(act::sequence({
      act::place(at(work(786, 284))),
      act::call([this] { KnifeTask(1); }),
      callDelaySound(kCueCutting),
      act::moveTo(2, at(work(297, 300))),
      act::flipX(true),
      act::place(at(work(905, 260))),
      callDelaySound(carts::kCueStopEffects),
      act::flipX(false),
      act::delay(0.25),
      act::call([this, current] { changeTexture(current, 3); }),
      callTouchStatus(true),
      act::call([this] { KnifeTask(2); }),
      callPointHint(kHintCut),
  }));
  // Goes after 2 s, as the stroke ends. The next bun will bring an overlay of the same name, so
  // this one must be gone by then.
  if (Node* overlay = named("bunOverlay")) overlay->runAction(act::sequence({act::delay(2), act::removeSelf()}));
}

void HotDog_Level5::layOnThePlate(int k) {
  Sprite* laid = hotdog::moveIntoParent(*this, kBuns[k - 1], named("servingPlate"), "hotdog_screen5_bread3.png", 1, kLaid);
  std::vector<Action*> steps = hotdog::settleOnPlate(*this, laid, kLaidAt[k - 1], kLaidScale[k - 1]);
  if (k < 3) {
    steps.insert(steps.end(), {callPointHint(hintNextBun(k == 1 ? 70 : 100)), callTouchStatus(true)});
  } else {
    // After the last bun touch is not turned on here; the completion follows, while the empty bun
    // plate slides back out to x 1200.
    steps.insert(steps.end(), {act::delay(0.5), callDelayTask(kCompletion)});
    Node* buns = named("bunPlate");
    buns->runAction(act::sequence({act::delay(1), act::moveTo(0.5, Vec2(1200 * sx(), buns->getPositionY()))}));
  }
  laid->runAction(act::sequence(steps));
  named<ProgressBar>("gaugeBar")->setPercentage(0);
}

// ---- the numbered script ------------------------------------------------------------------------

void HotDog_Level5::KnifeTask(int n) {
  Node* knife = named("knife");
  if (n == 1) {
    // An endless action would never let a sequence go on to its next link, so the rocking runs
    // beside the stroke under its own tag instead of inside the chain.
    Action* rocking = act::repeatForever(act::sequence({act::rotateTo(1, -10), act::rotateTo(1, 10)}));
    rocking->setTag(kRocking);
    knife->runAction(rocking);
  } else if (n == 2) {
    // Stopping by tag spares the cut's own chain, which makes this call and still has its hint to
    // show. The rocking is caught in mid-swing, so the knife has to be set upright by hand.
    knife->stopActionByTag(kRocking);
    knife->setRotation(0);
  }
}

// The number has no effect: there is a single cut picture.
void HotDog_Level5::changeTexture(Sprite* cutBun, int) { cutBun->setPicture("hotdog_screen5_bread3.png"); }

void HotDog_Level5::DelayTask(int n) {
  if (n == kCompletion) runCompletion();
}
